/*
 * Finds the dummy group of a step and passes spawning or an explosion on to the points under it.
 * SpawnDummies has to fill a group before Explode can throw anything, since points without a dummy
 * are skipped. Fireworks are separate and share one handle between playing and stopping.
 */
#include "meta/events/city/TerroristDummyPath.h"

#include "core/pool/PoolManager.h"
#include "meta/events/city/TerroristDummyPoint.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Game::Meta {

namespace {
// Looks at direct children only; those without a TerroristDummyPoint are passed over.
template <typename F>
void ForEachPoint(Platform::GameObject& group, F&& f) {
  for (Platform::Transform* child : group.GetTransform().Children())
    if (auto* point = child->GetGameObject().GetComponent<TerroristDummyPoint>()) f(*point);
}
}  // namespace

// Step 1 maps to index 0. Steps below 1 or past the list, and groups already destroyed, give null.
Platform::GameObject* TerroristDummyPath::Group(int stepIndex) const {
  if (stepIndex < 1 || static_cast<size_t>(stepIndex) > _groupTransforms.size()) return nullptr;
  return _groupTransforms[static_cast<size_t>(stepIndex) - 1].GetAlive();
}

void TerroristDummyPath::SpawnDummies(int stepIndex, const std::string& skinName,
                                      const Platform::Template& dummyTemplate, bool dead) {
  Platform::GameObject* group = Group(stepIndex);
  if (!group) {
    // Step 11 lies past the last group: nothing stands there.
    if (stepIndex <= static_cast<int>(_groupTransforms.size()))
      Platform::Log::Error("TerroristDummyPath: no group for step {}", stepIndex);
    return;
  }
  ForEachPoint(*group, [&](TerroristDummyPoint& p) { p.Spawn(skinName, dummyTemplate, dead); });
}

void TerroristDummyPath::Explode(int stepIndex) {
  Platform::GameObject* group = Group(stepIndex);
  if (!group) return;
  const Platform::Vector3 bomb = group->GetTransform().Position();
  if (Platform::GameObject* fx = PoolManager::SpawnObject(_explosionPrefab, bomb, group->GetTransform().Rotation()))
    fx->GetTransform().SetLocalScale(fx->GetTransform().LocalScale() * kExplosionPrefabScale);
  ForEachPoint(*group, [&](TerroristDummyPoint& p) {
    if (TerroristDummy* dummy = p.Dummy()) {
      // The ragdoll is switched on before the push, so the impulse meets a body that is no longer
      // held by its animation.
      dummy->EnableAnimation(false);
      dummy->Explode(kDummyImpulse, bomb);
    }
  });
}

void TerroristDummyPath::PlayFirework(const Platform::Template& firework) {
  Platform::GameObject* parent = _fireworkParent.GetAlive();
  // The handle remembers the latest firework, and that is the one StopFireworks destroys. Without
  // a parent it hangs under the path itself.
  _currentFirework =
      Platform::Engine::Current().Instantiate(firework, parent ? &parent->GetTransform() : &GetTransform());
}

void TerroristDummyPath::StopFireworks() {
  if (Platform::GameObject* fx = _currentFirework.GetAlive()) Platform::Engine::Current().Destroy(fx);
  _currentFirework = {};
}

}  // namespace Game::Meta
