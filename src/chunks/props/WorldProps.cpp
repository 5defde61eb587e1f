/*
 * Keeps decor in step with the level's current world. Event handlers take nothing from the event
 * itself but read the world from the level state again, then show or hide an object or swap the
 * background. The world-bound object listens from Start to OnDestroy, the background loader only
 * while enabled. Building colliders are separate and are rebuilt on request.
 */
#include "chunks/props/WorldProps.h"

#include <vector>

#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace Game {

// --- WorldMonoObject ---

void WorldMonoObject::Start() {
  // The level may have started before this object did, so it catches up here; otherwise it keeps
  // its current state until the next event.
  if (DataStorage::Data::LevelState().LevelStarted) Apply();
  GlobalEventDispatcher::Instance().AddListener(*this, &WorldMonoObject::OnWorldUpdated);
}

// Unsubscribing on disable instead would cut the object off the first time Apply hides it.
void WorldMonoObject::OnDestroy() {
  GlobalEventDispatcher::Instance().RemoveListener(*this, &WorldMonoObject::OnWorldUpdated);
}

void WorldMonoObject::OnWorldUpdated(const Events::WorldUpdatedEvent&) { Apply(); }

void WorldMonoObject::Apply() {
  const auto& world = DataStorage::Data::LevelState().World();
  GetGameObject().SetActive(world && world->Id == _worldId && !GlobalSettings::Switches.PerformanceTurnOff);
}

// --- BackgroundPartLoader ---

void BackgroundPartLoader::Listen(bool on) {
  if (on == _listening) return;
  _listening = on;
  auto& bus = GlobalEventDispatcher::Instance();
  if (on)
    bus.AddListener(*this, &BackgroundPartLoader::OnUpdateBackground);
  else
    bus.RemoveListener(*this, &BackgroundPartLoader::OnUpdateBackground);
}

void BackgroundPartLoader::OnUpdateBackground(const UpdateWorldBackgroundEvent&) {
  auto& engine = Platform::Engine::Current();
  // The old visual goes before the checks below, so a missing world or template leaves no
  // background instead of a stale one.
  if (auto* old = _currentVisualObject.GetAlive()) engine.Destroy(old);
  _currentVisualObject.Reset();
  const auto& world = DataStorage::Data::LevelState().World();
  if (!world) return;
  const Platform::Template tpl = _isStartPart ? world->BackgroundStart() : world->Background();
  if (!tpl.Valid()) return;
  _currentVisualObject = engine.Instantiate(tpl, &GetTransform());
}

// --- GeneratedBuilding ---

void GeneratedBuilding::GenerateColliders() {
  // Gathered before the box is added, so the new box survives.
  std::vector<Platform::Collider*> old;
  GetGameObject().GetComponentsInChildren(old);
  auto& engine = Platform::Engine::Current();
  for (auto* c : old) engine.Destroy(c);
  auto* box = GetGameObject().AddComponent<Platform::BoxCollider>();
  // Size and center are the stored values, not measured from the removed colliders; set them
  // before generating.
  box->SetSize(_colliderSize);
  box->SetCenter(_colliderCenter);
}

}  // namespace Game
