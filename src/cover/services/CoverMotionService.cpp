/*
 * Adjusts the scene's spawners once at Init, according to the debug switches. In huge-crowd mode
 * it also listens for spawned enemies and strips each one down to make it cheaper; DeInit ends
 * that listening.
 */
#include "cover/services/CoverMotionService.h"

#include <vector>

#include "core/events/GlobalEventDispatcher.h"
#include "core/settings/GlobalSettings.h"
#include "cover/props/CoverProps.h"
#include "cover/runners/RunnerController.h"
#include "cover/spawners/EnemySpawnedEvent.h"
#include "cover/spawners/Spawner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/killables/Killable.h"

namespace Game {

void CoverMotionService::Init() {
  const auto& switches = GlobalSettings::Switches;
  if (!switches.HugeCrowds && !switches.EnemiesSpawnCountX2) return;
  std::vector<Spawner*> spawners;
  Platform::Engine::Current().FindObjectsOfType(spawners);
  if (switches.HugeCrowds) {
    GlobalEventDispatcher::Instance().AddListener(&CoverMotionService::OnEnemySpawned);
    _listening = true;
    // The crowd is shared by every spawner found, armored ones included, but
    // only the plain ones release it.
    const int perSpawner = spawners.empty() ? 0 : switches.CrowdSize / static_cast<int>(spawners.size());
    for (Spawner* s : spawners) {
      if (dynamic_cast<SpawnerArmored*>(s)) continue;
      // One spawn releases the whole share. A crowd of 1000 over 6 spawners gives 166 each, the
      // remainder being dropped; if 2 of them are armored, the other 4 release 664 in all.
      s->SetupSpawnCount(1, perSpawner);
      if (!s->GetGameObject().GetComponent<SpawnerPath>()) s->GetGameObject().AddComponent<SpawnerPath>();
    }
    return;
  }
  // Doubles how often a spawner fires, not how many enemies come at once: a spawn count of 3
  // becomes 6.
  for (Spawner* s : spawners)
    if (!dynamic_cast<SpawnerArmored*>(s)) s->SetupSpawnCount(s->SpawnCount() * 2, s->SpawnEnemiesCount());
}

void CoverMotionService::DeInit() {
  // Init adds the listener only for huge crowds, so the flag keeps the removal matched to it.
  if (_listening) GlobalEventDispatcher::Instance().RemoveListener(&CoverMotionService::OnEnemySpawned);
  _listening = false;
}

void CoverMotionService::OnEnemySpawned(const EnemySpawnedEvent& ev) {
  if (!ev.Enemy) return;
  EnemyRunnerController& runner = *ev.Enemy;
  // Crowd runners do without the floor probe's fall, and their physics body is destroyed below.
  runner.SetCanFall(false);
  Platform::GameObject& go = runner.GetGameObject();
  if (auto* enemy = go.GetComponent<Enemy>()) enemy->DisableSecondaryColliders();
  // Far crowds stop animating: a thousand animators would cost the frame.
  go.AddComponent<AnimatorDistanceController>()->Init(runner.Animator(), go.GetComponentInChildren<Killable>(true));
  if (Platform::Rigidbody* body = runner.Rigidbody()) Platform::Destroy(body);
}

}  // namespace Game
