/*
 * Two helpers work beside the runners. The tilt sums floor normals from downward probes each
 * physics step and eases the local pitch of its transform towards that slope. The trigger code
 * lowers or raises an agent's avoidance quality on entry, remembering the old value in a shared
 * list so that the exit can put it back.
 */
#include "cover/runners/RunnerCompanions.h"

#include <algorithm>

#include "core/utils/Layers.h"
#include "core/utils/VectorExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Game {

void RunnerSnapToFloor::FixedUpdate() {
  Platform::Transform& t = GetTransform();
  Platform::Vector3 sum{0, 0, 0};
  const Platform::Vector3 base = t.Position() + Platform::Vector3{0, 1, 0};
  for (const Platform::Vector3& p : _snapPoint) {
    // The ray starts one unit above the position, so with a level offset it reaches four units
    // below. Offsets are added in world axes and do not turn with the runner.
    const int hits = Platform::Physics::RaycastNonAlloc(base + p, {0, -1, 0}, _raycastHits, kProbeLength,
                                                        LayerMaskCustom::CoverModeFloor,
                                                        Platform::QueryTriggerInteraction::Ignore);
    // A miss leans forward, not up: that is how the visual reads over a gap.
    sum += hits > 0 ? _raycastHits[0].normal : Platform::Vec3::Forward;
  }
  // With no snap points, or normals that cancel out, there is nothing to normalize and the current
  // tilt stays.
  if (glm::dot(sum, sum) < 1e-12f) return;
  sum = glm::normalize(sum);
  Platform::Transform* parent = t.Parent();
  const Platform::Vector3 up = parent ? parent->Up() : Platform::Vec3::Up;
  const Platform::Vector3 right = parent ? parent->Right() : Platform::Vec3::Right;
  // Signed angle about the parent's right axis, as the rotation below turns.
  const Platform::Vector3 a = glm::normalize(up - right * glm::dot(up, right));
  Platform::Vector3 b = sum - right * glm::dot(sum, right);
  if (glm::dot(b, b) < 1e-12f) return;
  b = glm::normalize(b);
  float angle = glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
  // acos gives no direction, so the cross product supplies the sign. Under an unrotated parent, a
  // normal of (0, 0.87, 0.5) gives a cross x of 0.5 and an angle of +30.
  if (glm::dot(glm::cross(a, b), right) < 0) angle = -angle;
  const Platform::Quaternion target = Platform::AngleAxis(angle, Platform::Vec3::Right);
  const float step = std::clamp(Platform::Time::FixedDeltaTime() * _smoothing, 0.0f, 1.0f);
  t.SetLocalRotation(glm::slerp(t.LocalRotation(), target, step));
}

Platform::NavMeshAgent* ObstacleAvoidanceChanger::AgentOf(Platform::Collider& other) const {
  if (!LayerMaskExtention::Contains(_layerMask, other.GetGameObject().Layer())) return nullptr;
  return other.GetGameObject().GetComponentInParent<Platform::NavMeshAgent>(true);
}

void ObstacleAvoidanceChanger::OnTriggerEnter(Platform::Collider& other) {
  Platform::NavMeshAgent* agent = AgentOf(other);
  if (!agent) return;
  const Platform::Handle<Platform::NavMeshAgent> h(agent);
  // A second entry must not be stored, because it would save the already changed quality as the
  // one to restore.
  if (std::any_of(_agents.begin(), _agents.end(), [&](const Held& e) { return e.agent == h; })) return;
  _agents.push_back({h, agent->AvoidanceQuality()});
  agent->SetAvoidanceQuality(_avoidanceType);
}

void ObstacleAvoidanceChanger::OnTriggerExit(Platform::Collider& other) {
  Platform::NavMeshAgent* agent = AgentOf(other);
  if (!agent) return;
  const Platform::Handle<Platform::NavMeshAgent> h(agent);
  const auto it = std::find_if(_agents.begin(), _agents.end(), [&](const Held& e) { return e.agent == h; });
  if (it == _agents.end()) return;
  agent->SetAvoidanceQuality(it->quality);
  _agents.erase(it);
}

}  // namespace Game
