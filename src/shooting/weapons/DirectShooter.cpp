/*
 * Turns taps into timed bullet fire. Shoot passes a tap through the live beams, the suppress and
 * force flags, the fire rate and the bullet speed, then queues a tween sequence for the accepted
 * shot. Its callbacks fix one direction per weapon after the delay and fire through FireVolley or
 * FireBurstRound, which both build their bullets in FireBullet. The bullets of one shot share a
 * WeaponBurst that Update polls until it is settled. Turning the player runs on a sequence of its
 * own, so a new turn never disturbs a shot that is still queued.
 */
#include "shooting/weapons/DirectShooter.h"

#include <algorithm>
#include <cmath>

#include "core/audio/AudioManager.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/haptics/Haptics.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "shooting/camera/KillEnemyCameraAnimator.h"
#include "shooting/projectiles/BulletControllerLaser.h"
#include "shooting/projectiles/ShotMath.h"
#include "shooting/weapons/BulletFactory.h"
#include "shooting/weapons/ShotEvents.h"
#include "shooting/weapons/WeaponBurst.h"
#include "shooting/weapons/WeaponData.h"
#include "shooting/weapons/WeaponHolder.h"

namespace Game {

using Configs::RemoteConfigWrapper;

namespace {

using GunType = Configs::WeaponCustomizationConfig::GunType;

WeaponHolder* Holder() { return DataStorage::Data::SceneLinks().WeaponHolderRef; }

// d turned toward world up by `degrees`, keeping its length; never past up.
Platform::Vector3 TurnTowardUp(const Platform::Vector3& d, float degrees) {
  // toUp is world up with its part along n removed, so n and toUp / side are perpendicular unit
  // vectors and the cosine and sine mix rotates n in the plane they span. A level direction raised
  // by 10 degrees ends 10 degrees up; one already 85 degrees up is raised by only 5, because the
  // angle is capped at what is left to vertical.
  const float length = glm::length(d);
  if (length <= 0 || degrees == 0) return d;
  const Platform::Vector3 n = d / length;
  const Platform::Vector3 toUp = Platform::Vec3::Up - n * glm::dot(Platform::Vec3::Up, n);
  const float side = glm::length(toUp);
  // A direction straight up or down leaves no plane to turn in, and the division by side below
  // would blow up.
  if (side < 1e-6f) return d;
  // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents that.
  const float toUpAngle = std::acos(std::clamp(glm::dot(n, Platform::Vec3::Up), -1.0f, 1.0f));
  const float a = std::min(glm::radians(degrees), toUpAngle);
  return (n * std::cos(a) + (toUp / side) * std::sin(a)) * length;
}

}  // namespace

// The weapons listener is added before UpdateWeapon, so an update raised from inside that call is
// not missed. IsContinuousShooting then reads the list as it stands, and the suppress and force
// listeners are added only if the main weapon is not continuous; this is decided once, here.
DirectShooter::DirectShooter(std::shared_ptr<const Configs::ShootModeConfig> config, GameMode gameMode)
    : _config(std::move(config)), _gameMode(gameMode) {
  // A null configuration becomes a default one, so the other methods use _config without a check.
  if (!_config) _config = std::make_shared<Configs::ShootModeConfig>();
  _trailTimeMultiplier = gameMode == GameMode::Cover ? _config->CoverMode.TrailTimeMultiplier : 1.0f;
  _isFullRotationWithoutReset = gameMode == GameMode::Cover;
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &DirectShooter::OnWeaponsUpdated);
  if (WeaponHolder* holder = Holder()) {
    _restRotation = holder->GetTransform().LocalRotation();
    holder->UpdateWeapon();
  } else {
    Platform::Log::Error("DirectShooter: the scene has no weapon holder; the player cannot shoot");
  }
  // Counting from now makes the first tap wait out the fire rate too: at 0.35 seconds, a tap 0.2
  // seconds after construction is dropped and one at 0.4 passes.
  _lastShootTime = Platform::Time::TimeSinceStart();
  if (!IsContinuousShooting()) {
    bus.AddListener(*this, &DirectShooter::OnSuppressNextShot);
    bus.AddListener(*this, &DirectShooter::OnForceNextShot);
  }
}

DirectShooter::~DirectShooter() {
  // Queued callbacks hold a raw pointer to this object, so their sequences must not outlive it.
  for (auto& s : _shotSequences) s.Kill();
  _weaponRotationSequence.Kill();
}

void DirectShooter::OnWeaponsUpdated(const WeaponsUpdatedEvent& e) {
  _weaponData.clear();
  // Objects that are gone or carry no WeaponData are skipped and the order is kept, so the first
  // usable one becomes the main weapon.
  for (const auto& w : e.Weapons)
    if (Platform::GameObject* go = w.GetAlive())
      if (auto* data = go->GetComponent<WeaponData>()) _weaponData.emplace_back(data);
  if (_weaponData.empty()) Platform::Log::Error("DirectShooter: the weapon models carry no weapon data");
}

void DirectShooter::OnSuppressNextShot(const SuppressNextShot&) { _suppressNextShot = true; }

void DirectShooter::OnForceNextShot(const ForceNextShot& e) {
  _forceNextShot = true;
  _forceNextPoint = e.TargetPoint;
}

WeaponData* DirectShooter::MainWeapon() const {
  // Null both when the list is empty and when the first weapon has been destroyed; a later weapon
  // does not take its place.
  return _weaponData.empty() ? nullptr : _weaponData.front().GetAlive();
}

bool DirectShooter::IsContinuousShooting() const {
  const WeaponData* main = MainWeapon();
  return main && main->IsContinuousShooting();
}

float DirectShooter::GetBulletSpeed() const {
  const WeaponData* main = MainWeapon();
  return main ? main->BulletSpeed() : 0.0f;
}

void DirectShooter::Shoot(const Platform::RaycastHit& hitInfo, const Platform::RaycastHit& touchInfo) {
  WeaponData* main = MainWeapon();
  if (!main) {
    Platform::Log::Warning("DirectShooter: no weapon; shot dropped");
    return;
  }
  Platform::Vector3 p = hitInfo.point;
  const Platform::Vector3 touch = touchInfo.point;
  const Platform::Vector3 aim = ShotMath::Normalized(p - main->ShootPoint()->Position());

  // Live beams: taps only steer them.
  std::erase_if(_lasers, [](const FlightRef& f) { return f.Ended(); });
  if (!_lasers.empty()) {
    Turn(aim);
    for (const FlightRef& f : _lasers) {
      auto* beam = static_cast<BulletControllerLaser*>(f.Current());
      Platform::Transform* parent = beam->GetTransform().Parent();
      const Platform::Vector3 from = parent ? parent->Position() : beam->GetTransform().Position();
      beam->SetDirection(ShotMath::Normalized(p - from));
    }
    return;
  }
  // The first tap to get this far uses up the suppression, even one that the fire rate would have
  // dropped.
  if (_suppressNextShot) {
    _suppressNextShot = false;
    return;
  }
  const double now = Platform::Time::TimeSinceStart();
  // A forced shot skips only the rate test. It still sets _lastShootTime below, so the next
  // ordinary tap waits the full interval after it.
  if (_forceNextShot) {
    _forceNextShot = false;
    p = _forceNextPoint;
  } else if (now - _lastShootTime < main->ShootRate()) {
    return;
  }
  // Written as a negated comparison so that NaN is refused as well. It stands before the time and
  // the counter are updated, so a shot dropped here costs no waiting time and does not count in
  // _shotsMade.
  if (!(main->BulletSpeed() > 0)) {
    Platform::Log::Warning("Weapon '{}' has bullet speed {}; shot dropped", main->Name(), main->BulletSpeed());
    return;
  }
  _lastShootTime = now;
  ++_shotsMade;
  if (WeaponHolder* holder = Holder()) holder->Shoot();
  Turn(aim);

  // The weapons of this shot, kept by handle for its callbacks.
  auto weapons = std::make_shared<std::vector<WeaponRef>>(_weaponData);
  // Filled by the first callback and read by the later ones; shared ownership keeps it alive until
  // the last callback has gone.
  auto directions = std::make_shared<std::vector<Platform::Vector3>>();
  auto burst = std::make_shared<WeaponBurst>();
  // Each callback tests this token before it touches the shooter, since the raw this it captured
  // says nothing about whether the object still exists.
  std::weak_ptr<const void> life = Life();
  const float burstRate = main->BurstRate();
  const int burstCount = main->BurstCount();

  Platform::Sequence seq = Platform::Tweens::CreateSequence();
  seq.SetUpdate(Platform::UpdateType::Manual);
  seq.AppendInterval(_config->ShootDelay);
  seq.AppendCallback([this, life, weapons, directions, burst, p] {
    if (life.expired()) return;
    ShotStarted.Invoke();
    for (const WeaponRef& w : *weapons) {
      WeaponData* weapon = w.GetAlive();
      // A weapon that is gone still gets an entry, so that index j means the same weapon in both
      // lists. The entry is not used, because the firing methods skip dead weapons.
      directions->push_back(weapon ? ShotMath::Normalized(p - weapon->ShootPoint()->Position()) : Platform::Vector3{});
    }
    // Ticked from its first bullet on, so no bullet's result is lost.
    _bursts.push_back(burst);
  });
  // With three rounds at a burst rate of 0.1, rounds fire at 0, 0.1 and 0.2 seconds after the
  // shoot delay and the burst completes at 0.3. Completing it earlier would let Update settle the
  // shot between two rounds, once the bullets fired so far had ended.
  if (burstRate > 0) {
    for (int k = 0; k < burstCount; ++k) {
      seq.AppendCallback([this, life, weapons, directions, burst, touch, k] {
        if (!life.expired()) FireBurstRound(k, *weapons, *directions, touch, *burst);
      });
      seq.AppendInterval(burstRate);
    }
    seq.AppendCallback([life, burst] {
      if (!life.expired()) burst->Complete();
    });
  } else {
    seq.AppendCallback([this, life, weapons, directions, burst, touch] {
      if (life.expired()) return;
      FireVolley(*weapons, *directions, touch, *burst);
      burst->Complete();
    });
  }
  // Finished sequences are dropped whenever a new shot is queued, which keeps the list from
  // growing through the round.
  std::erase_if(_shotSequences, [](const Platform::Sequence& s) { return !s.IsActive(); });
  _shotSequences.push_back(seq);
}

// The main weapon's burst count sets the rounds for all weapons: two guns and a count of 3 give
// six bullets, all in one call. If the main weapon has gone by now, nothing is fired. Effects,
// sound and haptic play once for the whole volley.
void DirectShooter::FireVolley(const std::vector<WeaponRef>& weapons, const std::vector<Platform::Vector3>& directions,
                               const Platform::Vector3& touch, WeaponBurst& burst) {
  WeaponData* main = weapons.empty() ? nullptr : weapons.front().GetAlive();
  if (!main) return;
  const int rounds = main->BurstCount();
  for (int i = 0; i < rounds; ++i) {
    for (size_t j = 0; j < weapons.size(); ++j) {
      WeaponData* weapon = weapons[j].GetAlive();
      if (!weapon) continue;
      // The first round of every rate-th shot flies without dispersion. _shotsMade was already
      // raised in Shoot, so a rate of 3 picks shots 3, 6 and 9, and a rate of 1 picks every shot.
      // SetStats keeps the rate at 1 or more, which the modulo needs.
      const bool straight = i == 0 && _shotsMade % weapon->FirstShotInTapDirectionRate() == 0;
      BulletController* bullet = FireBullet(*weapon, directions[j], touch, burst, straight, i != 0);
      weapon->Shoot();
      KeepBeam(bullet, *weapon);
    }
  }
  main->ShootEffects();
  PlayShotSound();
  PlayHaptic(main->BurstCount() > 1);
}

void DirectShooter::FireBurstRound(int k, const std::vector<WeaponRef>& weapons,
                                   const std::vector<Platform::Vector3>& directions, const Platform::Vector3& touch,
                                   WeaponBurst& burst) {
  for (size_t j = 0; j < weapons.size(); ++j) {
    WeaponData* weapon = weapons[j].GetAlive();
    if (!weapon) continue;
    // The kick is worked out from the shot's fixed direction and does not add up from round to
    // round: at 2 degrees per round, rounds 0, 1 and 2 climb by 0, 2 and 4 degrees.
    const Platform::Vector3 d = TurnTowardUp(directions[j], static_cast<float>(k) * weapon->BurstRecoilAdditionalAngle());
    // Unlike in the volley, only the first weapon's opening bullet can be straight.
    const bool straight = k == 0 && j == 0 && _shotsMade % weapon->FirstShotInTapDirectionRate() == 0;
    BulletController* bullet = FireBullet(*weapon, d, touch, burst, straight, k != 0);
    // Must come before Shoot, which moves on to the next muzzle; the flash then appears at the
    // muzzle the bullet left.
    weapon->ShootEffects();
    weapon->Shoot();
    KeepBeam(bullet, *weapon);
  }
  PlayHaptic(false);
  PlayShotSound();
}

BulletController* DirectShooter::FireBullet(WeaponData& weapon, const Platform::Vector3& direction,
                                            const Platform::Vector3& touch, WeaponBurst& burst, bool straight,
                                            bool secondary) {
  const float speed = weapon.BulletSpeed();
  // Shoot checked only the main weapon's speed, and did so before the delay; each weapon has its
  // own, so it is tested again here.
  if (!(speed > 0)) return nullptr;
  BulletController* bullet = BulletFactory::CreateBullet(weapon, _config->ShootPointOffset);
  if (!bullet) return nullptr;
  // BulletsCount is read before AddBullet, so it equals the index this bullet is about to take in
  // the burst: 0 for the first one.
  if (bullet->HasKillcam())
    KillEnemyCameraAnimator::TryStart(*bullet, direction, touch, speed, weapon.Damage(), burst.BulletsCount());
  Platform::Vector3 d = direction;
  if (!straight) {
    const float s = weapon.Dispersion();
    // Averaging n random offsets draws the bullets toward the centre: with n = 4 the typical
    // spread is half that of a single sample, while the limit s stays the same. For a unit
    // direction and s = 0.1, a bullet strays at most about 5.7 degrees. SetStats keeps n at 1 or
    // more, so the division holds.
    if (weapon.IsNormalDistribution()) {
      Platform::Vector3 sum{0, 0, 0};
      const int n = weapon.NormalDistributionN();
      for (int i = 0; i < n; ++i) sum += Platform::Random::InsideUnitSphere();
      d += s * (sum / static_cast<float>(n));
    } else {
      d += s * Platform::Random::InsideUnitSphere();
    }
  }
  bullet->Init(speed * d, weapon.BulletImpulse(), weapon.Damage(), weapon.IsFakeDamage(), weapon.UpBodyImpulse(),
               weapon.ForwardBodyImpulse(), _trailTimeMultiplier, secondary);
  burst.AddBullet(bullet);
  return bullet;
}

void DirectShooter::KeepBeam(BulletController* bullet, WeaponData& weapon) {
  // The cast also yields null for a null bullet, so callers may pass on FireBullet's result
  // unchecked.
  if (!dynamic_cast<BulletControllerLaser*>(bullet)) return;
  bullet->GetTransform().SetParent(weapon.ShootPoint(), true);
  // From here on Shoot steers the beam instead of firing, until its flight ends or EndShoot clears
  // the list.
  _lasers.emplace_back(bullet);
}

void DirectShooter::Turn(const Platform::Vector3& direction) {
  WeaponHolder* holder = Holder();
  // A zero direction defines no rotation to look along.
  if (!holder || glm::dot(direction, direction) <= 0) return;
  Platform::Transform& player = holder->GetTransform();
  Platform::Quaternion q = Platform::LookRotation(direction);
  // The tween sets a local rotation, so the world rotation is first brought into the parent's
  // space.
  if (const Platform::Transform* parent = player.Parent()) q = glm::inverse(parent->Rotation()) * q;
  // Outside cover mode the player turns only half way: a target 40 degrees from the rest pose
  // gives a turn of 20.
  if (!_isFullRotationWithoutReset) q = glm::slerp(_restRotation, q, 0.5f);
  // Two running tweens would fight over the same rotation, so the older turn ends first.
  _weaponRotationSequence.Kill();
  _weaponRotationSequence = Platform::Tweens::CreateSequence();
  _weaponRotationSequence.Append(Platform::Tweens::RotateLocal(player, q, _config->ShootAnimationDelay));
  if (!_isFullRotationWithoutReset) {
    const WeaponData* main = MainWeapon();
    // The wait grows by the length of the burst, 0.3 seconds for three rounds at 0.1, so the
    // player does not swing back while rounds are still due.
    const float wait = _config->ShootAnimationWaitTime +
                       (main ? main->BurstRate() * static_cast<float>(main->BurstCount()) : 0.0f);
    _weaponRotationSequence.AppendInterval(wait).Append(
        Platform::Tweens::RotateLocal(player, _restRotation, _config->ShootAnimationResetTime)
            .SetEase(Platform::Ease::InOutSine));
  }
}

void DirectShooter::UpdateWeaponRotation(const Platform::RaycastHit& hitInfo) {
  if (const WeaponData* main = MainWeapon()) Turn(ShotMath::Normalized(hitInfo.point - main->ShootPoint()->Position()));
}

Platform::Vector3 DirectShooter::PlayerPosition() const {
  const WeaponHolder* holder = Holder();
  return holder ? holder->GetTransform().Position() : Platform::Vector3{0, 0, 0};
}

void DirectShooter::EndShoot() {
  // A beam may have ended by itself since Shoot last purged the list, hence the null test.
  for (const FlightRef& f : _lasers)
    if (auto* beam = static_cast<BulletControllerLaser*>(f.Current())) beam->Stop();
  _lasers.clear();
}

void DirectShooter::Update() {
  for (size_t i = 0; i < _bursts.size();) {
    _bursts[i]->Update();
    if (!_bursts[i]->IsAlive()) {
      // The last burst fills the gap, so i stays put to let that burst be updated this frame too.
      // The order of the list is not kept, and nothing relies on it.
      _bursts[i] = std::move(_bursts.back());
      _bursts.pop_back();
    } else {
      ++i;
    }
  }
}

void DirectShooter::PlayShotSound() const {
  // A booster id of -1 means that none is active, and the id from Var is used. The skin's own
  // sound wins over the one chosen by gun type, with the pistol sound for types not listed.
  const int boosterId = GlobalSettings::BoosterWeaponId();
  const GlobalSettings::WeaponSkin skin =
      GlobalSettings::GetWeaponSkinInfo(boosterId != -1 ? boosterId : Var::WeaponSkinInfoId());
  if (!skin) return;
  if (!skin->ShotSound.empty()) {
    AudioManager::Play(skin->ShotSound);
    return;
  }
  const char* sound = "ShotPistol";
  switch (skin->Type) {
    case GunType::Automate:
    case GunType::Smg: sound = "ShotAuto"; break;
    case GunType::Shotgun: sound = "ShotShotgun"; break;
    case GunType::Laser: sound = "ShotLaser"; break;
    case GunType::Rocket:
    case GunType::Special: sound = "ShotRPG"; break;
    case GunType::Grenade: sound = "ShotGrenade"; break;
    case GunType::Crossbow: sound = "ShotCrossbow"; break;
    default: break;
  }
  AudioManager::Play(sound);
}

void DirectShooter::PlayHaptic(bool shotgun) {
  if (!RemoteConfigWrapper::ShotsHapticEnabled()) return;
  if (shotgun) Platform::Haptics::PlayTransient(0.7f, 0);
  else Platform::Haptics::PlayTransient(0.6f, 0.2f);
}

std::unique_ptr<DirectShooter> ShooterFabric::GetShooter(GameMode gameMode) {
  auto shooter = std::make_unique<DirectShooter>(DataStorage::Data::Configs().ShootModeConfig(), gameMode);
  // The switch is global, so a value set earlier would otherwise carry over to this shooter.
  GlobalSettings::Switches.ForceHideBullets = false;
  return shooter;
}

}  // namespace Game
