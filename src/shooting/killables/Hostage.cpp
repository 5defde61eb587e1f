/*
 * Adds to KillableRagdoll what sets a hostage apart: a help balloon, a health type read from a
 * component on the same object, and global events. The balloon is hidden in Awake, shown by
 * Activate and hidden again by Kill, which also announces the death. The listener for enemies
 * reaching an agent lives from Awake to OnDestroy.
 */
#include "shooting/killables/Hostage.h"

#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/scene/Data.h"
#include "core/utils/TransformExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "skins/SkinContainer.h"
#include "skins/roles/BaseSkinAnimator.h"

namespace Game {

// Takes the first source in component order that is not being destroyed. When there is none, the
// type read earlier stays in force.
bool Hostage::ReadHealthType(bool activeOnly) {
  for (const auto& component : GetGameObject().Components()) {
    auto* source = dynamic_cast<Skins::HealthTypeSourceBase*>(component.get());
    if (!source || source->IsDestroying() || (activeOnly && !source->IsActiveAndEnabled())) continue;
    _healthType = source->GetHealthType();
    return true;
  }
  Platform::Log::Error("Hostage {}: no {}health-type source; it keeps type {}", TransformExtension::GetFullPath(GetTransform()),
                       activeOnly ? "active " : "", static_cast<int>(_healthType));
  return false;
}

void Hostage::Awake() {
  // Read before the base class's Awake, so whatever that runs already sees this type. Inactive
  // sources count here, unlike in Activate.
  ReadHealthType(false);
  KillableRagdoll::Awake();
  ShowBalloon(false);
  GlobalEventDispatcher::Instance().AddListener<EnemyReachedAgentEvent>(*this, &Hostage::OnEnemyReachedAgent);
}

void Hostage::OnDestroy() {
  GlobalEventDispatcher::Instance().RemoveListener<EnemyReachedAgentEvent>(*this, &Hostage::OnEnemyReachedAgent);
  KillableRagdoll::OnDestroy();
}

void Hostage::ShowBalloon(bool show) {
  if (_ignoreHelpBalloon) return;
  if (Platform::GameObject* banner = _helpBanner.Get()) banner->SetActive(show);
}

void Hostage::Activate() {
  ReadHealthType(true);
  KillableRagdoll::Activate();
  // Without a skin there is no balloon and no animator to rebind.
  if (!SkinContainer()) return;
  ShowBalloon(true);
  SkinContainer()->SkinAnimator()->Rebind();
}

void Hostage::Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction,
                    float upImpulse, float forwardImpulse, Platform::Collider* target, int32_t damage,
                    bool isFakeDamage, const PlayerBulletEffect& effects, bool secondaryBullet,
                    DamageCause damageCause) {
  // In Cover mode a secondary bullet ends here, so the base class never sees the hit.
  if (secondaryBullet && DataStorage::Data::LevelState().Mode == GameMode::Cover) return;
  KillableRagdoll::Shoot(bulletImpulse, position, direction, upImpulse, forwardImpulse, target, damage, isFakeDamage,
                         effects, secondaryBullet, damageCause);
}

void Hostage::Kill(DamageCause damageCause, int32_t damage, const Platform::Vector3& position) {
  KillableRagdoll::Kill(damageCause, damage, position);
  ShowBalloon(false);
  // Sent last, so listeners find the base class's Kill done and the balloon already told to hide.
  GlobalEventDispatcher::Instance().Dispatch(HostageDownEvent(&GetGameObject(), damageCause));
}

void Hostage::Annihilate(bool /*withPoints*/, DamageCause damageCause) { SetFullDamage(damageCause); }

// The event is not inspected: any enemy reaching any agent removes every listening hostage.
void Hostage::OnEnemyReachedAgent(const EnemyReachedAgentEvent& /*event*/) { SetRemoved(); }

}  // namespace Game
