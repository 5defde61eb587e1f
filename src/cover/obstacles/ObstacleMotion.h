#pragma once
// Moves an obstacle part (a bridge deck, a door, a button face) between two
// local poses while its animator plays one state, and switches a component on
// for just that time (a deck kills only while it comes down).
#include <memory>

#include "core/scene/TransformHandle.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Platform {
class AnimatorController;
class Component;
}  // namespace Platform

namespace Game {

struct ObstaclePose {
  Platform::Vector3 position{0, 0, 0};
  Platform::Quaternion rotation{1, 0, 0, 0};
};

class ObstacleMotion final : public Platform::StateMachineBehaviour {
 public:
  ObstacleMotion(Platform::Transform& part, const ObstaclePose& from, const ObstaclePose& to,
                 Platform::Component* activeWhileMoving = nullptr);
  void OnStateEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
  void OnStateUpdate(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
  void OnStateExit(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;

 private:
  void Apply(float t);
  void SetActive(bool on);
  TransformHandle _part;
  ObstaclePose _from, _to;
  Platform::Handle<Platform::Component> _activeWhileMoving;
};

// The obstacles' state machines: the bridge ("Start" brings it down), the
// doors ("Open", "Close") and the button ("ButtonPress"), one shared copy each.
namespace ObstacleAnimators {
inline constexpr const char* kLowering = "Lowering";
inline constexpr const char* kOpening = "Opening";
inline constexpr const char* kClosing = "Closing";
inline constexpr const char* kPressing = "Pressing";
[[nodiscard]] std::shared_ptr<const Platform::AnimatorController> Bridge();
[[nodiscard]] std::shared_ptr<const Platform::AnimatorController> Door();
[[nodiscard]] std::shared_ptr<const Platform::AnimatorController> Button();
}  // namespace ObstacleAnimators

}  // namespace Game
