/*
 * Switches a character between animation and physics and turns hits into impulses and effects. A
 * fatal hit runs from Shoot through SetDamage to Kill, which turns the ragdoll on before Shoot
 * applies its forces; OnKilled then ends the stun and plays the death effect. With the
 * NonMatureDeath switch on, the ragdoll, impulses, kill effect and kill sound are left out, but
 * OnKilled still runs.
 */
#include "shooting/killables/KillableRagdoll.h"

#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "skins/SkinContainer.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "skins/roles/BaseSkinBody.h"
#include "skins/roles/BaseSkinEffects.h"
#include "skins/roles/BaseSkinMeshRenderer.h"
#include "skins/roles/BaseSkinRagdoll.h"

namespace Game {

namespace {
// The kill impulse is shared between the part hit and the other body part.
constexpr float kMainImpulseShare = 0.75f;
constexpr float kOtherImpulseShare = 0.25f;

bool NonMatureDeath() { return GlobalSettings::Switches.NonMatureDeath; }
}  // namespace

void KillableRagdoll::Awake() {
  Killable::Awake();
  EnableAnimation(true);
}

// Each activation replaces the skin made in Awake, so a body that has already fallen comes back
// fresh. Health is not read again, and without a skin the character stays removed.
void KillableRagdoll::Activate() {
  if (!InstantiateSkin()) return;
  EnableAnimation(true);
  SetActiveFlags();
  ShowHealthBar();
}

void KillableRagdoll::Deactivate() {
  if (Skins::SkinContainer* skin = SkinContainer()) skin->SkinAnimator()->Enable(false);
}

// Sets animator and ragdoll to opposite states, since both would otherwise move the same body.
void KillableRagdoll::EnableAnimation(bool on) {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin) return;
  skin->SkinAnimator()->Enable(on);
  skin->Ragdoll()->Enable(!on);
}

float KillableRagdoll::GetImpulseMultiplier() {
  if (DataStorage::Data::LevelState().Mode != GameMode::Cover) return 1;
  const float scale = Platform::Time::TimeScale();
  // A stopped clock gives no usable point on the curve, so the impulse stays unscaled. Otherwise,
  // if the curve holds 3 at scale 0.2, an impulse of 10 becomes 30.
  if (scale <= 0) return 1;
  const auto config = DataStorage::Data::Configs().ShootModeConfig();
  if (!config || config->CoverMode.TimeScaleImpulseCompensation.Length() == 0) return 1;
  return config->CoverMode.TimeScaleImpulseCompensation.Evaluate(scale);
}

Platform::Transform* KillableRagdoll::GetBaseTransform(const Platform::Collider* collider) const {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin) return nullptr;
  if (IsHeadCollider(collider)) return skin->Body()->HeadTransform();
  Platform::Rigidbody* body = skin->Body()->BodyRigidbody();
  return body ? &body->GetTransform() : nullptr;
}

void KillableRagdoll::SetVelocity(const Platform::Vector3& velocity) {
  if (Skins::SkinContainer* skin = SkinContainer()) skin->Ragdoll()->SetVelocity(velocity);
}

void KillableRagdoll::Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction,
                            float upImpulse, float forwardImpulse, Platform::Collider* target, int32_t damage,
                            bool isFakeDamage, const PlayerBulletEffect& effects, bool /*secondaryBullet*/,
                            DamageCause damageCause) {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin) return;
  // Taken before SetDamage can drop the flag; it tells the killing hit from later hits on the
  // body, which still get impulses and effects below.
  const bool wasAlive = IsAlive();
  if (wasAlive && !isFakeDamage) SetDamage(damage, position, damageCause);

  if (!IsKilled()) {
    if (IsHeadCollider(target)) OnHeadShot(position);
    skin->Effects()->DamageEffect(effects, position, direction);
    skin->Effects()->DamageSound();
    return;
  }

  if (!NonMatureDeath()) {
    Skins::BaseSkinBody& body = *skin->Body();
    const bool isHead = IsHeadCollider(target);
    Platform::Rigidbody* main = nullptr;
    Platform::Rigidbody* other = nullptr;
    // The full collider names no single part, so such a hit, blasts included, counts as a torso
    // hit with the head taking the smaller share.
    if (target && target == body.FullCollider()) {
      main = body.BodyRigidbody();
      other = body.HeadRigidbody();
    } else if (isHead) {
      main = body.HeadRigidbody();
      other = body.BodyRigidbody();
      // Non-fatal head shots were reported in the branch above; this one covers only the hit that
      // killed.
      if (wasAlive) OnHeadShot(position);
    } else {
      // For a collider attached to the torso, main and other are the same body, which then
      // receives both shares.
      main = target ? target->AttachedRigidbody() : nullptr;
      other = body.BodyRigidbody();
    }
    // The effects role can refuse the push, yet the kill effect and sound still follow. With an
    // impulse of 8 and a multiplier of 1, the part hit gets 6 and the other 2.
    if (main && skin->Effects()->IsNeedKillImpulse(isHead)) {
      const float m = GetImpulseMultiplier();
      main->AddForceAtPosition(direction * bulletImpulse * m * kMainImpulseShare, position, Platform::ForceMode::Impulse);
      if (other)
        other->AddForceAtPosition(direction * bulletImpulse * m * kOtherImpulseShare, position,
                                  Platform::ForceMode::Impulse);
      if (Platform::Rigidbody* torso = body.BodyRigidbody()) {
        // The upward and forward throws go whole to the torso, whichever part was hit.
        torso->AddForce(Platform::Vec3::Up * upImpulse * m, Platform::ForceMode::Impulse);
        torso->AddForce(direction * forwardImpulse * m, Platform::ForceMode::Impulse);
      }
    }
    skin->Effects()->KillEffect(effects, position, direction, isHead);
    skin->Effects()->KillSound();
  }
  if (wasAlive) OnKilled(position, effects);
}

void KillableRagdoll::StunEnable(float stunSpeed) {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin || !IsAlive() || IsStun()) return;
  SetStunFlag(true);
  skin->SkinAnimator()->Stun();
  skin->SkinAnimator()->SetSpeed(stunSpeed);
  skin->MeshRenderer()->StunEnableEffect();
}

void KillableRagdoll::StunDisable() {
  Skins::SkinContainer* skin = SkinContainer();
  // Being alive is not required, unlike in the base version, because OnKilled calls this when the
  // character is already dead.
  if (!skin || !IsStun()) return;
  SetStunFlag(false);
  skin->SkinAnimator()->SetSpeed(1);
  skin->MeshRenderer()->StunDisableEffect();
}

void KillableRagdoll::OnKilled(const Platform::Vector3& position, const PlayerBulletEffect& effects) {
  StunDisable();
  if (Skins::SkinContainer* skin = SkinContainer()) skin->MeshRenderer()->DeathEffect(&effects, position);
}

void KillableRagdoll::Kill(DamageCause damageCause, int32_t damage, const Platform::Vector3& position) {
  // Runs inside SetDamage, so the bodies are already physical when Shoot adds forces to them.
  if (!NonMatureDeath()) EnableAnimation(false);
  Killable::Kill(damageCause, damage, position);
}

}  // namespace Game
