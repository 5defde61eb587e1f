/*
 * Moves a part between two local poses in step with an animator state's normalized time, and
 * builds the state machines for the bridge, doors and buttons. Entering the state sets the first
 * pose and switches the optional component on, each update blends by the elapsed fraction, and
 * leaving sets the second pose and switches the component off. The controllers are parsed from
 * JSON on the first call and then handed out as one shared const copy.
 */
#include "cover/obstacles/ObstacleMotion.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace Game {

ObstacleMotion::ObstacleMotion(Platform::Transform& part, const ObstaclePose& from, const ObstaclePose& to,
                               Platform::Component* activeWhileMoving)
    : _part(&part), _from(from), _to(to), _activeWhileMoving(activeWhileMoving) {}

void ObstacleMotion::Apply(float t) {
  Platform::Transform* part = _part.Get();
  if (!part) return;
  t = std::clamp(t, 0.0f, 1.0f);
  part->SetLocalPosition(glm::mix(_from.position, _to.position, t));
  part->SetLocalRotation(glm::slerp(_from.rotation, _to.rotation, t));
}

// The component is optional and may be destroyed before the part, so a dead or empty handle is
// skipped.
void ObstacleMotion::SetActive(bool on) {
  if (Platform::Component* c = _activeWhileMoving.GetAlive()) c->SetEnabled(on);
}

void ObstacleMotion::OnStateEnter(Platform::Animator&, const Platform::AnimatorStateInfo&, int) {
  Apply(0);
  SetActive(true);
}

void ObstacleMotion::OnStateUpdate(Platform::Animator&, const Platform::AnimatorStateInfo& state, int) {
  Apply(state.normalizedTime);
}

// The last update may stop short of the end, say at 0.97, so the exit sets the final pose itself.
// An early exit also snaps there.
void ObstacleMotion::OnStateExit(Platform::Animator&, const Platform::AnimatorStateInfo&, int) {
  Apply(1);
  SetActive(false);
}

namespace ObstacleAnimators {

namespace {
// Malformed JSON throws here, on the controller's first use.
std::shared_ptr<const Platform::AnimatorController> Make(const char* name, const char* doc) {
  return std::make_shared<const Platform::AnimatorController>(
      Platform::AnimatorController::Parse(nlohmann::json::parse(doc), name));
}
}  // namespace

// One way only: Down has no transition out, so a further Start trigger can't replay the lowering.
std::shared_ptr<const Platform::AnimatorController> Bridge() {
  static const auto controller = Make("CoverBridge", R"({
    "name": "CoverBridge",
    "parameters": [{"name": "Start", "type": "Trigger"}],
    "defaultState": "Raised",
    "states": [
      {"name": "Raised", "loop": true,
       "transitions": [{"to": "Lowering", "conditions": [{"parameter": "Start", "mode": "If"}]}]},
      {"name": "Lowering", "length": 1, "transitions": [{"to": "Down", "exitTime": 1}]},
      {"name": "Down", "loop": true}]})");
  return controller;
}

// A full cycle. Close is only a condition of the Open state, so it can't cut the 0.6 long Opening
// short.
std::shared_ptr<const Platform::AnimatorController> Door() {
  static const auto controller = Make("CoverDoor", R"({
    "name": "CoverDoor",
    "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Close", "type": "Trigger"}],
    "defaultState": "Shut",
    "states": [
      {"name": "Shut", "loop": true,
       "transitions": [{"to": "Opening", "conditions": [{"parameter": "Open", "mode": "If"}]}]},
      {"name": "Opening", "length": 0.6, "transitions": [{"to": "Open", "exitTime": 1}]},
      {"name": "Open", "loop": true,
       "transitions": [{"to": "Closing", "conditions": [{"parameter": "Close", "mode": "If"}]}]},
      {"name": "Closing", "length": 0.6, "transitions": [{"to": "Shut", "exitTime": 1}]}]})");
  return controller;
}

// Pressed has no way out, so the button face stays in after one press.
std::shared_ptr<const Platform::AnimatorController> Button() {
  static const auto controller = Make("CoverButton", R"({
    "name": "CoverButton",
    "parameters": [{"name": "ButtonPress", "type": "Trigger"}],
    "defaultState": "Up",
    "states": [
      {"name": "Up", "loop": true,
       "transitions": [{"to": "Pressing", "conditions": [{"parameter": "ButtonPress", "mode": "If"}]}]},
      {"name": "Pressing", "length": 0.2, "transitions": [{"to": "Pressed", "exitTime": 1}]},
      {"name": "Pressed", "loop": true}]})");
  return controller;
}

}  // namespace ObstacleAnimators

}  // namespace Game
