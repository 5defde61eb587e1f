/*
 * Adds up frame time and calls FakeShoot with a fixed direction whenever the sum passes the
 * weapon's rate plus a fixed interval. Init must come first, since Update does nothing without a
 * shooter.
 */
#include "cover/finish/ShootOnWinAnimation.h"

#include "platform/engine/Time.h"
#include "shooting/aim/ShootLogic.h"
#include "shooting/weapons/DirectShooter.h"
#include "shooting/weapons/WeaponData.h"

namespace Game {

namespace {
constexpr float kFirstShotAtOnce = 100;  // seconds: past any weapon's rate
}

void ShootOnWinAnimation::Init(std::shared_ptr<DirectShooter> shooter, std::shared_ptr<ShootLogic> logic) {
  _shooter = std::move(shooter);
  _shootLogic = std::move(logic);
  _timePassed = kFirstShotAtOnce;
  Platform::Transform& t = GetTransform();
  // The rotation is reset first because the forward read next depends on it.
  t.SetLocalRotation(Platform::QuatIdentity);
  _playerForward = Platform::AngleAxis(kUpTilt, -Platform::Vec3::Right) * t.Forward();
}

void ShootOnWinAnimation::Update() {
  if (!_shooter) return;
  _timePassed += Platform::Time::DeltaTime();
  _shooter->Update();
  const WeaponData* weapon = _shooter->MainWeapon();
  const float rate = weapon ? weapon->ShootRate() : 0;
  // With a rate of 0.2 the next shot needs more than 0.3 seconds.
  if (_timePassed > rate + SHOOT_INTERVAL && _shootLogic) {
    _shootLogic->FakeShoot(_playerForward, *_shooter);
    _timePassed = 0;
  }
}

void ShootOnWinAnimation::OnDestroy() {
  if (_shooter) _shooter->EndShoot();
}

}  // namespace Game
