/*
 * Connects the shooting code to cover mode through three static hooks, which are set and cleared
 * together. Two are small lookups from a hit object to its shield or its armored runner. The third
 * decides on the kill camera by casting along the shot twice, first for explosives and then for
 * enemies, with the first cast able to shorten the second.
 */
#include "cover/shooting/CoverShootingHooks.h"

#include <algorithm>
#include <array>

#include "core/contracts/IEnemy.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/utils/Layers.h"
#include "cover/reach/BookingManager.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/shooting/CoverModeShieldActivaor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "shooting/blast/ExplosionManager.h"
#include "shooting/camera/KillEnemyCameraAnimator.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/projectiles/BulletControllerShield.h"

namespace Game {

namespace {

constexpr float kPathFrom = 0.35f, kPathTo = 0.85f;  // share of the cover path a camera may start in
constexpr int kBlastRunners = 7;                      // more than this many runners in the blasts
constexpr size_t kLineEnemies = 4;                    // more than this many enemies in the line
// Also the size of the hit buffer, so the line rule is met only when all five hits are different
// killable enemies.
constexpr size_t kMaxHits = 5;

bool RaiseHostageShield(Platform::GameObject& agent, const Platform::Vector3& direction) {
  auto* shield = agent.GetComponentInChildren<CoverModeShieldActivaor>(true);
  if (!shield) return false;
  shield->Activate(direction);
  return true;
}

// Zero means the object is not part of an armored runner, or the runner has no enemy.
int32_t ArmoredHealth(const Platform::GameObject& hitObject) {
  const auto* armored = hitObject.GetComponentInParent<EnemyArmoredRunnerController>(true);
  const IEnemy* enemy = armored ? armored->Enemy() : nullptr;
  return enemy ? enemy->MaxHealth() : 0;
}

}  // namespace

void InstallCoverShootingHooks() {
  ExplosionManager::SetHostageShieldHook(RaiseHostageShield);
  BulletControllerShield::SetArmoredHealthQuery(ArmoredHealth);
  KillEnemyCameraAnimator::SetCoverCheck(CoverKillCameraCheck);
}

void RemoveCoverShootingHooks() {
  ExplosionManager::SetHostageShieldHook(nullptr);
  BulletControllerShield::SetArmoredHealthQuery(nullptr);
  KillEnemyCameraAnimator::SetCoverCheck(nullptr);
}

// Both reach and target are outputs as well: each pass narrows them to the nearest hit that
// counts, and they may have changed even when the result is false.
bool CoverKillCameraCheck(const Platform::Vector3& from, const Platform::Vector3& v, float& reach,
                          Platform::Vector3& target, int damage) {
  const auto& state = DataStorage::Data::LevelState();
  if (state.CountKillEnemyCameras >= 1 || state.LevelNumber == 1) return false;
  const DataStorage::CoverData* cover = DataStorage::Data::Cover();
  // Keeps the division below from a zero path time.
  if (!cover || !(cover->FullPathTime > 0)) return false;
  const float progress = cover->CurrentPathTime / cover->FullPathTime;
  // Both ends are included: 30 s of a 60 s path is 0.5 and passes, 54 s is 0.9 and does not.
  if (progress < kPathFrom || progress > kPathTo) return false;

  std::array<Platform::RaycastHit, kMaxHits> hits{};
  int count = Platform::Physics::RaycastNonAlloc(from, v, hits, reach, LayerMaskCustom::Explosive);
  int runners = 0;
  float best = reach;
  for (int i = 0; i < count; ++i) {
    const Platform::RaycastHit& hit = hits[static_cast<size_t>(i)];
    Platform::GameObject* go = hit.GetGameObject();
    const auto* explosive = go ? go->GetComponentInParent<Explosive>(true) : nullptr;
    if (!explosive || explosive->IsDestroyed()) continue;
    // Hits are not relied on to come sorted, so the nearest is searched for.
    if (hit.distance < best) {
      best = hit.distance;
      target = hit.point;
      // The enemy cast below uses this shortened reach, so enemies behind the nearest intact
      // explosive don't count towards the line.
      reach = hit.distance;
    }
    if (!BookingManager::HasInstance()) continue;
    const Platform::Vector3 at = explosive->GetTransform().Position();
    const float r2 = explosive->ExplosionRadius() * explosive->ExplosionRadius();
    for (const EnemyRunnerController* runner : BookingManager::Instance().Enemies()) {
      const Platform::Vector3 d = runner->GetTransform().Position() - at;
      // Squared lengths save the root: with a radius of 3, a runner offset by (2, 0, 2) gives 8 <
      // 9 and counts. The sum runs on over all explosives hit.
      if (glm::dot(d, d) < r2) ++runners;
    }
  }
  if (runners > kBlastRunners) return true;

  // The buffer is reused, so only the first count entries belong to this cast.
  count = Platform::Physics::RaycastNonAlloc(from, v, hits, reach, LayerMaskCustom::Enemy);
  std::array<const IEnemy*, kMaxHits> distinct{};
  size_t found = 0;
  float nearest = reach;
  bool any = false;
  for (int i = 0; i < count; ++i) {
    const Platform::RaycastHit& hit = hits[static_cast<size_t>(i)];
    Platform::Collider* collider = hit.GetCollider();
    const IEnemy* enemy = collider ? collider->GetGameObject().GetComponentInParent<IEnemy>(true) : nullptr;
    if (!enemy || !enemy->IsAlive() || !enemy->CanKill(damage)) continue;
    // One enemy can be hit on several colliders but must count once. The array can't overflow, as
    // it is as long as the hit buffer.
    if (std::find(distinct.begin(), distinct.begin() + static_cast<std::ptrdiff_t>(found), enemy) !=
        distinct.begin() + static_cast<std::ptrdiff_t>(found))
      continue;
    distinct[found++] = enemy;
    // The flag lets the first enemy set the target even when it lies exactly at the full reach.
    if (!any || hit.distance < nearest) {
      any = true;
      nearest = hit.distance;
      target = hit.point;
      reach = hit.distance;
    }
  }
  return found > kLineEnemies;
}

}  // namespace Game
