/*
 * Turns hits and kills into pooled effects and sounds, and for the player into a push on the
 * ragdoll's head. The kill and damage effects check the blood setting before they spawn anything.
 * The configurable variants look their effects and sounds up in skin data that Init fetches, so
 * the source has to be set before Init runs. The alien, robot and zombie variants share one
 * implementation and differ only in the table their constructors pass. SkinBody and MeshRenderer
 * may be null throughout: the step that needs the missing one is then left out.
 */
#include "skins/effects/SkinEffects.h"

#include "core/audio/AudioManager.h"
#include "core/pool/PoolManager.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/Timer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "skins/catalogs/SkinCatalogs.h"
#include "skins/renderers/EnemyPartsSkinMeshRenderer.h"
#include "skins/roles/BaseSkinBody.h"

namespace Game::Skins {

// --- player -----------------------------------------------------------------------

void PlayerSkinEffects::KillEffect(const Platform::Vector3& direction) {
  Platform::Transform* head = SkinBody ? SkinBody->HeadTransform() : nullptr;
  // The push comes before the blood check, so the ragdoll still reacts when blood is switched off.
  if (Platform::Rigidbody* body = SkinBody ? SkinBody->HeadRigidbody() : nullptr)
    body->AddForce(direction * Platform::Random::Range(15.0f, 30.0f), Platform::ForceMode::Impulse);
  if (!GlobalSettings::Switches.BloodEnabled || !head || !_bloodEffect.Valid()) return;
  // The blood goes under this object's grandparent, so it is not a child of the character itself.
  // With fewer than two ancestors the parent passed on is null.
  Platform::Transform* parent = GetTransform().Parent();
  parent = parent ? parent->Parent() : nullptr;
  // Starts a quarter unit back towards the shooter and slightly above the head, facing against the
  // shot. With the head at (0, 2, 5) and direction (0, 0, 1) the blood appears at (0, 2.1, 4.75).
  Platform::Vector3 at = head->Position() - 0.25f * direction + 0.1f * Platform::Vec3::Up;
  Platform::Engine::Current().Instantiate(_bloodEffect, at, Platform::LookRotation(-direction), parent);
}

// --- configurable -------------------------------------------------------------------

void ConfigurableSkinEffects::Init(BaseSkinBody& skinBody, BaseSkinMeshRenderer& meshRenderer) {
  BaseSkinEffects::Init(skinBody, meshRenderer);
  _catalogue = SkinCatalogs::SkinPrefabConfig();
  // The source is a handle and may be empty; _data then stays null, which the effect methods read
  // as "show nothing" and the sound methods as "play the default".
  auto* source = _source.Get();
  _data = source ? source->GetData() : nullptr;
}

void ConfigurableSkinEffects::KillEffect(const PlayerBulletEffect& /*effects*/, const Platform::Vector3& position,
                                         const Platform::Vector3& direction, bool /*isHeadShot*/) {
  if (_data && GlobalSettings::CanInstantiateBlood()) SpawnAlongBullet(_data->KillEffect, position, direction);
}

// Same conditions as the kill effect, but with the effect the skin data names for a hit that does
// not kill.
void ConfigurableSkinEffects::DamageEffect(const PlayerBulletEffect& /*effects*/, const Platform::Vector3& position,
                                           const Platform::Vector3& direction) {
  if (_data && GlobalSettings::CanInstantiateBlood()) SpawnAlongBullet(_data->DamageEffect, position, direction);
}

// Without skin data the generic enemy sounds play, so a figure with no source is still heard.
void ConfigurableSkinEffects::KillSound() { AudioManager::Play(_data ? _data->DeathSound : "EnemyDeath"); }
void ConfigurableSkinEffects::DamageSound() { AudioManager::Play(_data ? _data->DamageSound : "EnemyDamage"); }

// Ignores where the bullet struck and spawns at the head's transform; without a head nothing
// appears. The effect kind is fixed here, so this one works even when _data is null.
void BeanSkinEffects::KillEffect(const PlayerBulletEffect& /*effects*/, const Platform::Vector3& /*position*/,
                                 const Platform::Vector3& /*direction*/, bool /*isHeadShot*/) {
  if (!GlobalSettings::CanInstantiateBlood()) return;
  if (Platform::Transform* head = SkinBody ? SkinBody->HeadTransform() : nullptr)
    PoolManager::SpawnObject(PoolItemType::BeanDeath, *head);
}

void BlockySkinEffects::KillEffect(const PlayerBulletEffect& /*effects*/, const Platform::Vector3& /*position*/,
                                   const Platform::Vector3& direction, bool /*isHeadShot*/) {
  // Leaving here also means KillEnd is never scheduled, so with blood off only the sound from
  // KillSound marks the kill.
  if (!GlobalSettings::CanInstantiateBlood()) return;
  // KillEnd takes no arguments, so the direction has to be kept until the timer fires.
  _killDirection = direction;
  if (Timer* timer = LevelServices::Timer()) timer->AddDelayListener(*this, &BlockySkinEffects::KillEnd, _deathDelay);
}

// Plays the damage sound at the moment of the kill, because the death sound belongs to KillEnd and
// follows after the delay.
void BlockySkinEffects::KillSound() { AudioManager::Play(_data ? _data->DamageSound : "EnemyDamage"); }

void BlockySkinEffects::KillEnd() {
  if (!_data) return;
  AudioManager::Play(_data->DeathSound);
  // The position is read now and not at the kill, so the effect appears where the ragdoll's body
  // has moved during the delay. The object's own position stands in when there is no body.
  Platform::Rigidbody* body = SkinBody ? SkinBody->BodyRigidbody() : nullptr;
  Platform::Vector3 at = body ? body->Position() : GetTransform().Position();
  SpawnAlongBullet(_data->KillEffect, at, _killDirection);
}

// --- alien, robot, zombie -----------------------------------------------------------

AlienSkinEffects::AlienSkinEffects()
    : FamilySkinEffects({PoolItemType::AlienDamage, PoolItemType::AlienDamage, PoolItemType::AlienHeadShot,
                         PoolItemType::AlienHeadFountain, "AlienDeath"}) {}
// The values fill Family in its declared order: hit, hit in a cover scene, head-shot burst, head
// fountain, death sound. Robots, like aliens, give the same effect for both kinds of hit, so the
// scene makes no difference to them.
RobotSkinEffects::RobotSkinEffects()
    : FamilySkinEffects({PoolItemType::RobotDamage, PoolItemType::RobotDamage, PoolItemType::RobotHeadShot,
                         PoolItemType::RobotHeadFountain, "RobotDeath"}) {}
// Zombies have a separate hit effect for cover scenes, which DamageEffect picks through
// InCoverScene.
ZombieSkinEffects::ZombieSkinEffects()
    : FamilySkinEffects({PoolItemType::ZombieDamage, PoolItemType::ZombieDamageCover, PoolItemType::ZombieHeadShot,
                         PoolItemType::ZombieHeadFountain, "ZombieDeath"}) {}

void FamilySkinEffects::DamageEffect(const PlayerBulletEffect& /*effects*/, const Platform::Vector3& position,
                                     const Platform::Vector3& direction) {
  if (!GlobalSettings::CanInstantiateBlood()) return;
  SpawnAlongBullet(InCoverScene() ? _family.DamageCover : _family.Damage, position, direction);
}

// A body kill looks just like a hit. A head shot takes the head off in steps: its collider is
// disabled, its mesh hidden, a burst spawned at the hit point and a fountain at the head's
// transform. With blood off none of this happens and the head stays on.
void FamilySkinEffects::KillEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                                   const Platform::Vector3& direction, bool isHeadShot) {
  if (!GlobalSettings::CanInstantiateBlood()) return;
  if (!isHeadShot) {
    DamageEffect(effects, position, direction);
    return;
  }
  // Without this the hidden head would go on colliding.
  if (SkinBody) SkinBody->DisableHeadCollider();
  // The cast gives null for a null renderer or one of another type; the head then stays visible
  // while the burst and fountain still play.
  if (auto* parts = dynamic_cast<EnemyPartsSkinMeshRenderer*>(MeshRenderer)) parts->HideHead();
  PoolManager::SpawnObject(_family.HeadShot, position, Platform::QuatIdentity);
  if (Platform::Transform* head = SkinBody ? SkinBody->HeadTransform() : nullptr)
    PoolManager::SpawnObject(_family.HeadFountain, *head);
}

void FamilySkinEffects::KillSound() { AudioManager::Play(_family.DeathSound); }
void FamilySkinEffects::DamageSound() { AudioManager::Play("EnemyDamage"); }

// --- cockroach ----------------------------------------------------------------------

namespace {
// Lifts the explosion's blood a little above the object's origin.
constexpr Platform::Vector3 kDummyBloodOffset{0, 0.15f, 0};
constexpr Platform::Vector3 kDummyBloodScale{2.5f, 2.5f, 2.5f};
}  // namespace

// Kill and hit use the same effect, started at the cockroach's own position; the bullet's hit
// point is ignored.
void CockroachSkinEffects::KillEffect(const PlayerBulletEffect& /*effects*/, const Platform::Vector3& /*position*/,
                                      const Platform::Vector3& direction, bool /*isHeadShot*/) {
  if (GlobalSettings::CanInstantiateBlood())
    SpawnAlongBullet(PoolItemType::CockroachDamage, GetTransform().Position(), direction);
}

void CockroachSkinEffects::DamageEffect(const PlayerBulletEffect& /*effects*/, const Platform::Vector3& /*position*/,
                                        const Platform::Vector3& direction) {
  if (GlobalSettings::CanInstantiateBlood())
    SpawnAlongBullet(PoolItemType::CockroachDamage, GetTransform().Position(), direction);
}

void CockroachSkinEffects::KillSound() { AudioManager::Play("CockroachDeath"); }
void CockroachSkinEffects::DamageSound() { AudioManager::Play("CockroachDeath"); }

// Spawns one enlarged splash and starts the renderer's death effect with no source and a zero
// vector, since the impulse is not used. The pool may return null, in which case only the scaling
// is skipped.
void CockroachSkinEffects::DummyExplode(const Platform::Vector3& /*impulse*/) {
  if (auto* blood = PoolManager::SpawnObject(PoolItemType::CockroachDamage, GetTransform().Position() + kDummyBloodOffset,
                                             Platform::QuatIdentity))
    blood->GetTransform().SetLocalScale(kDummyBloodScale);
  if (MeshRenderer) MeshRenderer->DeathEffect(nullptr, Platform::Vector3(0, 0, 0));
}

// Only the kill sound differs from the base class; effects and damage sound are inherited.
void HeroicSkinEffects::KillSound() { AudioManager::Play("BossDeath"); }

}  // namespace Game::Skins
