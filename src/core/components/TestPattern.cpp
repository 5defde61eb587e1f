/*
 * Steps through three stages over the bodies gathered in Awake: release them, wait for sleep,
 * report the time. The two flags hold the stage, and neither is ever reset.
 */
#include "core/components/TestPattern.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Game::Components {

void TestPattern::Awake() {
  std::vector<Platform::Rigidbody*> bodies;
  GetGameObject().GetComponentsInChildren(bodies, true);
  rigidbodies.assign(bodies.begin(), bodies.end());
}

void TestPattern::Update() {
  if (!isSimulationBegin) {
    isSimulationBegin = true;
    startTime = Platform::Time::TimeSinceStart();
    // Bodies here are never interpolated, so only the other three settings apply.
    for (const auto& handle : rigidbodies) {
      if (Platform::Rigidbody* body = handle.GetAlive()) {
        body->SetUseGravity(true);
        body->SetKinematic(false);
        body->SetCollisionDetection(Platform::CollisionDetectionMode::ContinuousDynamic);
      }
    }
    // Sleep is not checked in the frame that releases the bodies; polling starts with the next
    // Update.
    return;
  }
  if (isSimulationEnd) return;
  // One awake body ends the check for this frame. Destroyed bodies count as settled, so an empty
  // list finishes on the second Update.
  for (const auto& handle : rigidbodies)
    if (const Platform::Rigidbody* body = handle.GetAlive(); body && !body->IsSleeping()) return;
  isSimulationEnd = true;
  Platform::Log::Info("Simulation time: {}", Platform::Time::TimeSinceStart() - startTime);
}

}  // namespace Game::Components
