/*
 * Collects bullets in flight from the init and die events and, in Update, compares each one's
 * distance from the hostage's centre with three radii: slow time, activation, ricochet. The first
 * two steps apply only while the shield is down, and the third only while it is up. SpawnShield
 * stores the screen's transform, which LateUpdate then keeps turned to the player, and
 * RechargeShield arms the slow-time request again.
 */
#include "cover/shooting/CoverModeShieldBulletproofActivaor.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/utils/Layers.h"
#include "cover/shooting/CoverModeShieldActivateEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "shooting/killables/Hostage.h"
#include "shooting/player/Player.h"
#include "shooting/projectiles/BulletControllerShield.h"
#include "shooting/projectiles/BulletEvents.h"
#include "shooting/projectiles/ShotMath.h"

namespace Game {

void CoverModeShieldBulletproofActivaor::Awake() {
  CoverModeShieldActivaor::Awake();
  _player = DataStorage::Data::SceneLinks().PlayerRef;
}

void CoverModeShieldBulletproofActivaor::InitController() {
  // Classic levels carry it too; they have no reach logic.
  if (DataStorage::Data::LevelState().Mode == GameMode::Cover) CoverModeShieldActivaor::InitController();
}

void CoverModeShieldBulletproofActivaor::Listen(bool on) {
  CoverModeShieldActivaor::Listen(on);
  // The flag keeps the two bullet listeners registered at most once, however often the same state
  // is requested.
  if (_bulletsListening == on) return;
  _bulletsListening = on;
  auto& bus = GlobalEventDispatcher::Instance();
  if (on) {
    bus.AddListener(*this, &CoverModeShieldBulletproofActivaor::OnBulletInit);
    bus.AddListener(*this, &CoverModeShieldBulletproofActivaor::OnBulletDie);
  } else {
    bus.RemoveListener(*this, &CoverModeShieldBulletproofActivaor::OnBulletInit);
    bus.RemoveListener(*this, &CoverModeShieldBulletproofActivaor::OnBulletDie);
  }
}

void CoverModeShieldBulletproofActivaor::OnBulletInit(const BulletInitEvent& e) {
  // Thrown shields are bullets too, but they must neither raise the screen nor glance off it.
  if (dynamic_cast<const BulletControllerShield*>(&e.Bullet)) return;
  _bullets.emplace_back(&e.Bullet);
}

void CoverModeShieldBulletproofActivaor::OnBulletDie(const BulletDieEvent& e) {
  const FlightRef died(&e.Bullet);
  // Bullet and flight must both match, so an entry for a different flight of the same bullet
  // object stays.
  std::erase_if(_bullets, [&](const FlightRef& f) { return f.bullet == died.bullet && f.flight == died.flight; });
}

Platform::Vector3 CoverModeShieldBulletproofActivaor::HostageCentre() const {
  const Hostage* hostage = GetHostage();
  return hostage ? hostage->Center() : GetTransform().Position();
}

void CoverModeShieldBulletproofActivaor::Update() {
  // Flights that ended without a death (returned, gone) leave the list.
  std::erase_if(_bullets, [](const FlightRef& f) { return f.Ended(); });
  const Player* player = _player.GetAlive();
  // The clean-up above comes before this exit, so ended flights don't pile up while the shield
  // can't be used.
  if (!HasShieldBooster() || !player || !HostageUp() || _bullets.empty()) return;
  const Platform::Vector3 centre = HostageCentre();
  const float dt = Platform::Time::DeltaTime();
  // The size is read anew on each pass and no iterator is held, because the calls below may lead
  // back to the handlers that change the list.
  for (size_t i = 0; i < _bullets.size(); ++i) {
    BulletController* bullet = _bullets[i].Current();
    if (!bullet) continue;
    const Platform::Transform& t = bullet->GetTransform();
    // Distance where the bullet will be one frame on, so a fast one is noticed early. From 6.5
    // units out, flying straight in at 60 units/s with a 1/60 s frame, m is 5.5 and already inside
    // a slow-time radius of 6.
    const float m = glm::length(t.Position() + bullet->CurrVelocity() * dt - centre);
    if (!_isActive) {
      Platform::RaycastHit hit;
      // Triggers must be included, since the guard sphere built for this shield is a trigger. The
      // heading matters only while the screen is down; once it is up, distance alone decides.
      if (!Platform::Physics::Raycast(t.Position(), t.Forward(), hit, kBulletRay, LayerMaskCustom::Shield,
                                      Platform::QueryTriggerInteraction::Collide))
        continue;
      if (!_isSlowTime && m <= _bulletproof.slowTimeRadius) {
        _isSlowTime = true;
        GlobalEventDispatcher::Instance().Dispatch(CoverModeShieldActivateEvent(this));
      }
      if (!_isActive && m <= _tuning.activationRadius)
        Activate(ShotMath::Normalized(player->GetTransform().Position() - centre));
      // Activate may leave the shield down. If it went up, this same bullet can still glance off
      // in this pass.
      if (!_isActive) continue;
    }
    if (m <= _bulletproof.ricochetRadius) {
      const Platform::Vector3 n = ShotMath::Normalized(t.Position() - centre);
      // The contact point is put on the ricochet sphere, whatever the bullet's own depth: with a
      // radius of 1.2, a bullet 0.7 from the centre is turned at 1.2 along the same normal.
      bullet->BulletHitShield(centre + _bulletproof.ricochetRadius * n, n,
                              _bulletproof.ricochetBulletVelocitySlowdown, _bulletproof.ricochetBulletTrail);
      AudioManager::Play("ShieldRicochet");
    }
  }
}

void CoverModeShieldBulletproofActivaor::LateUpdate() {
  CoverModeShieldActivaor::LateUpdate();
  if (!_isActive) return;
  Platform::Transform* shield = _shieldTransform.Get();
  const Player* player = _player.GetAlive();
  if (!shield || !player) return;
  const Platform::Vector3 facing = ShotMath::Normalized(player->GetTransform().Position() - HostageCentre());
  // A zero vector gives no direction to look along, so the screen then keeps its last rotation.
  if (glm::dot(facing, facing) > 0) shield->SetRotation(Platform::LookRotation(facing, Platform::Vec3::Up));
}

void CoverModeShieldBulletproofActivaor::SpawnShield(const Platform::Vector3& direction) {
  const Platform::Vector3 d = ShotMath::Normalized(direction);
  const Platform::Vector3 at = GetTransform().Position() + _tuning.shieldOffset * d;
  Platform::GameObject* decor = PoolManager::SpawnObject(PoolItemType::ShieldDecor, at,
                                                         glm::dot(d, d) > 0 ? Platform::LookRotation(d) : Platform::QuatIdentity);
  // Only the first child is turned later; the spawned root keeps its rotation. Without a child the
  // handle is null and LateUpdate leaves the screen alone.
  Platform::Transform* screen = decor && decor->GetTransform().ChildCount() > 0 ? decor->GetTransform().GetChild(0) : nullptr;
  _shieldTransform = screen;
}

void CoverModeShieldBulletproofActivaor::RechargeShield() {
  CoverModeShieldActivaor::RechargeShield();
  _isSlowTime = false;
}

}  // namespace Game
