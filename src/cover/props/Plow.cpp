/*
 * Keeps two boxes trailing the main hostage and activates the breakable parts they overlap. Start
 * picks the hostage and subscribes to the events that end the plow; Update then moves the boxes
 * and queries them in turn; OnDestroy unsubscribes. Without a hostage, Start disables the
 * component before it subscribes.
 */
#include "cover/props/Plow.h"

#include <glm/glm.hpp>
#include <vector>

#include "chunks/props/PlowParts.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/utils/Layers.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/RunnerController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Game {

void Plow::Start() {
  std::vector<CoverPatternController*> levels;
  Platform::Engine::Current().FindObjectsOfType(levels);
  AgentRunnerController* hostage = levels.empty() ? nullptr : levels.front()->Agent();
  if (!hostage) {
    Platform::Log::Error("Plow '{}': no cover level with a main hostage to trail; the plow stays off",
                         GetGameObject().Name());
    SetEnabled(false);
    return;
  }
  _target = &hostage->GetGameObject();
  // Both boxes begin at the plow's own place and stay there until the hostage is more than
  // parentDistance away.
  _parentPosition = _childPosition = GetTransform().Position();
  _rotation = GetTransform().Rotation();
  Listen(true);
}

void Plow::Listen(bool on) {
  // The flag pairs adds with removes, so OnDestroy may call this even when Start never subscribed.
  if (on == _listening) return;
  _listening = on;
  auto& bus = GlobalEventDispatcher::Instance();
  if (on) {
    bus.AddListener(*this, &Plow::OnFinish);
    bus.AddListener(*this, &Plow::OnHostageDown);
  } else {
    bus.RemoveListener(*this, &Plow::OnFinish);
    bus.RemoveListener(*this, &Plow::OnHostageDown);
  }
}

void Plow::OnFinish(const AgentReachedFinish&) { Platform::Destroy(&GetGameObject()); }

void Plow::OnHostageDown(const HostageDownEvent&) { Platform::Destroy(&GetGameObject()); }

void Plow::OnDestroy() {
  Listen(false);
  _collidesCache.fill(nullptr);
}

void Plow::Update() {
  Platform::GameObject* target = _target.GetAlive();
  if (!target) return;
  const Platform::Vector3 hostage = target->GetTransform().Position();
  const Platform::Vector3 d = hostage - _parentPosition;
  const float m = glm::length(d);
  // Standing on the parent box's centre gives no direction: boxes and rotation stay.
  if (m > 0) {
    const Platform::Vector3 u = d / m;
    // With the default distances 1 and 2, a hostage at z = 5 and a parent box at z = 0 put the
    // boxes at z = 4 and z = 3. Within 1 m the boxes stay, but the rotation is still updated.
    if (m > _boxes.parentDistance) {
      _parentPosition = hostage - _boxes.parentDistance * u;
      _childPosition = hostage - _boxes.childDistance * u;
    }
    _rotation = Platform::LookRotation(-u);
  }
  // Both queries write to this one buffer, so the parent hits must be handled before the child
  // query overwrites them; it holds at most 100 colliders per query.
  const std::span<Platform::Collider*> buffer(_collidesCache);
  int n = Platform::Physics::OverlapBoxNonAlloc(_parentPosition, _boxes.colliderSize, buffer, _rotation,
                                                LayerMaskCustom::Hard);
  for (int i = 0; i < n; ++i)
    if (auto* parent = buffer[static_cast<size_t>(i)]->GetGameObject().GetComponent<ActivatedByPlowParent>())
      parent->Activate();
  n = Platform::Physics::OverlapBoxNonAlloc(_childPosition, _boxes.colliderSize, buffer, _rotation,
                                            LayerMaskCustom::Hard);
  for (int i = 0; i < n; ++i)
    if (auto* child = buffer[static_cast<size_t>(i)]->GetGameObject().GetComponent<ActivatedByPlowChild>())
      child->Activate(false);
}

}  // namespace Game
