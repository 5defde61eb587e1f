/*
 * Turns hits, kills and blasts into pooled blood, named sounds and a push on the body. KillEffect
 * and DamageEffect first ask whether blood may be shown, then choose a pool item and hand it to
 * SpawnAlongBullet. Init has to run before DummyExplode can reach the rigidbody; the blood and
 * sound methods here use neither of the stored pointers.
 */
#include "skins/roles/BaseSkinEffects.h"

#include "core/audio/AudioManager.h"
#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "skins/roles/BaseSkinBody.h"

namespace Game::Skins {

void BaseSkinEffects::Init(BaseSkinBody& skinBody, BaseSkinMeshRenderer& meshRenderer) {
  SkinBody = &skinBody;
  MeshRenderer = &meshRenderer;
}

Platform::GameObject* BaseSkinEffects::SpawnAlongBullet(PoolItemType item, const Platform::Vector3& position,
                                                        const Platform::Vector3& direction) {
  return PoolManager::SpawnObject(item, position, Platform::LookRotation(-direction));
}

bool BaseSkinEffects::InCoverScene() { return DataStorage::Data::SceneLinks().Cover() != nullptr; }

void BaseSkinEffects::KillEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                                 const Platform::Vector3& direction, bool /*isHeadShot*/) {
  if (!GlobalSettings::CanInstantiateBlood()) return;
  // The bullet's own blood wins over the scene: a custom bullet in a cover scene spawns
  // KillBloodEffect, not EnemyBloodCover.
  PoolItemType item = effects.IsCustomBlood ? effects.KillBloodEffect
                      : InCoverScene()      ? PoolItemType::EnemyBloodCover
                                            : PoolItemType::EnemyBlood;
  SpawnAlongBullet(item, position, direction);
}

void BaseSkinEffects::DamageEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                                   const Platform::Vector3& direction) {
  if (!GlobalSettings::CanInstantiateBlood()) return;
  SpawnAlongBullet(effects.IsCustomBlood ? effects.DamageBloodEffect : PoolItemType::EnemyDamaged, position,
                   direction);
}

void BaseSkinEffects::KillSound() { AudioManager::Play("EnemyDeath"); }
void BaseSkinEffects::DamageSound() { AudioManager::Play("EnemyDamage"); }

void BaseSkinEffects::DummyExplode(const Platform::Vector3& impulse) {
  // Does nothing before Init or for a body without a rigidbody. As an impulse, the push changes
  // speed by impulse over mass, so 10 on a mass of 5 adds 2.
  if (SkinBody)
    if (auto* body = SkinBody->BodyRigidbody()) body->AddForce(impulse, Platform::ForceMode::Impulse);
}

}  // namespace Game::Skins
