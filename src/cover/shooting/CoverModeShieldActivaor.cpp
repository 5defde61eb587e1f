/*
 * Watches the living enemies and fires the shield when one gets too close to this hostage. Spawn
 * and kill events maintain the enemy list, and each late frame ApproachRule picks the closest
 * enemy from it and may call Activate. Activate spawns the wave and the sphere, then sets up two
 * delayed steps: a tween that stuns nearby enemies and a level-timer delay that recharges.
 * _isActive holds from activation to recharge and keeps the approach rule from firing again in
 * between.
 */
#include "cover/shooting/CoverModeShieldActivaor.h"

#include <limits>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/events/StartGameAnimationTriggeredEvent.h"
#include "core/pool/PoolManager.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/Timer.h"
#include "cover/level/CoverPatternController.h"
#include "cover/reach/EnemyReachController.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/shooting/CoverModeShieldActivateEvent.h"
#include "cover/shooting/StunController.h"
#include "cover/spawners/EnemySpawnedEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "shooting/killables/Hostage.h"
#include "shooting/player/ShieldBooster.h"
#include "shooting/projectiles/BulletControllerShield.h"

namespace Game {

CoverModeShieldActivaor::~CoverModeShieldActivaor() { _stunCall.Kill(); }

bool CoverModeShieldActivaor::HasShieldBooster() {
  return Var::ShieldBoosterCount() > 0 || GlobalSettings::Switches.InfiniteShields;
}

Hostage* CoverModeShieldActivaor::GetHostage() const { return _hostage.GetAlive(); }

// Tells whether there is still someone to protect: a hostage must be alive and not killed, while a
// runner with no hostage component only has to exist.
bool CoverModeShieldActivaor::HostageUp() const {
  // A runner without a killable of its own has nothing to be down.
  if (!_hostage.Get()) return _runnerController.GetAlive() != nullptr;
  const Hostage* hostage = GetHostage();
  return hostage && !hostage->IsKilled() && hostage->IsAlive();
}

void CoverModeShieldActivaor::Awake() {
  _hostage = GetGameObject().GetComponentInParent<Hostage>(true);
  _runnerController = GetGameObject().GetComponentInParent<AgentRunnerController>(true);
  InitController();
}

// Any missing link leaves the reach controller null; LateUpdate then tries again, and ApproachRule
// and Stun do nothing until it is found.
void CoverModeShieldActivaor::InitController() {
  auto* cover = DataStorage::Data::SceneLinks().Cover();
  CoverPatternController* pattern = cover ? cover->PatternController() : nullptr;
  _reachController = pattern ? pattern->ReachLogic() : nullptr;
}

void CoverModeShieldActivaor::OnEnable() { Listen(true); }
void CoverModeShieldActivaor::OnDisable() { Listen(false); }

void CoverModeShieldActivaor::OnDestroy() {
  // Does nothing when OnDisable has already stopped the listening.
  Listen(false);
  _stunCall.Kill();
  // The timer calls back into this object, so a pending recharge has to be withdrawn before it
  // goes. The timer itself may already be gone at this point.
  if (_rechargePending)
    if (Timer* timer = LevelServices::Timer()) timer->RemoveDelayListener(*this, &CoverModeShieldActivaor::OnRecharge);
  _rechargePending = false;
}

void CoverModeShieldActivaor::Listen(bool on) {
  // Enabling, disabling and destroying all come through here; the flag keeps each handler
  // registered at most once and removed once.
  if (_listening == on) return;
  _listening = on;
  auto& bus = GlobalEventDispatcher::Instance();
  if (on) {
    bus.AddListener(*this, &CoverModeShieldActivaor::OnEnemySpawned);
    bus.AddListener(*this, &CoverModeShieldActivaor::OnEnemyKilled);
    bus.AddListener(*this, &CoverModeShieldActivaor::OnAgentReachedFinish);
    bus.AddListener(*this, &CoverModeShieldActivaor::OnStartGameAnimation);
  } else {
    bus.RemoveListener(*this, &CoverModeShieldActivaor::OnEnemySpawned);
    bus.RemoveListener(*this, &CoverModeShieldActivaor::OnEnemyKilled);
    bus.RemoveListener(*this, &CoverModeShieldActivaor::OnAgentReachedFinish);
    bus.RemoveListener(*this, &CoverModeShieldActivaor::OnStartGameAnimation);
  }
}

void CoverModeShieldActivaor::OnEnemySpawned(const EnemySpawnedEvent& e) {
  if (e.Enemy) _enemies.emplace_back(e.Enemy);
}

void CoverModeShieldActivaor::OnEnemyKilled(const EnemyKilled& e) {
  // Erasing this way keeps the remaining enemies in spawn order, which the tie-break in
  // ApproachRule relies on.
  std::erase_if(_enemies, [&](const Platform::Handle<EnemyRunnerController>& h) { return h.Get() == e.Enemy; });
}

void CoverModeShieldActivaor::OnAgentReachedFinish(const AgentReachedFinish&) { SetEnabled(false); }

void CoverModeShieldActivaor::OnStartGameAnimation(const StartGameAnimationTriggeredEvent&) {
  if (!HasShieldBooster() || !Configs::RemoteConfigWrapper::CoverShieldsActive()) Platform::Destroy(&GetGameObject());
}

void CoverModeShieldActivaor::LateUpdate() {
  // Made before the level root named itself in the links: ask again.
  if (!_reachController) InitController();
  ApproachRule();
}

// Finds the enemy nearest to any hostage, then fires only if it is within range and this hostage
// is the one it is nearest to.
void CoverModeShieldActivaor::ApproachRule() {
  if (!HasShieldBooster() || !HostageUp() || _isActive || _enemies.empty() || !_reachController) return;
  EnemyRunnerController* candidate = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& handle : _enemies) {
    EnemyRunnerController* enemy = handle.GetAlive();
    if (!enemy) continue;
    const float d = _reachController->GetDistanceToClosestAgent(enemy);
    if (!candidate || d < best) candidate = enemy, best = d;
  }
  if (!candidate) return;
  // With a kill distance of 1.5 and an activation radius of 1, the shield fires below 2.5 and not
  // at exactly 2.5.
  if (best - candidate->KillDistance() >= _tuning.activationRadius) return;
  // Every hostage's shield runs this rule over the same enemies, so without this check several
  // could fire at one enemy.
  if (_reachController->GetClosestAgent(candidate) != _runnerController.GetAlive()) return;
  Activate(candidate->GetTransform().Position() - GetTransform().Position());
  // Activate does not send this event itself, so a direct call to it brings no slow motion from
  // here.
  GlobalEventDispatcher::Instance().Dispatch(CoverModeShieldActivateEvent(this));
}

// Leaves the checks for a free booster and a finished recharge to the caller. The active flag is
// set before any event goes out, so a handler already sees the shield as active.
void CoverModeShieldActivaor::Activate(const Platform::Vector3& direction) {
  _isActive = true;
  // The booster manager takes the booster away (never below none).
  GlobalEventDispatcher::Instance().Dispatch(ShieldBoosterUsedEvent{});
  SpawnShield(direction);
  ShowSphere();
  AudioManager::Play("ShieldActivation");
  // A repeated activation restarts the wait, so only one stun is ever pending.
  _stunCall.Kill();
  // The delay equals the sphere's lifetime in ShowSphere: a multiplier of 1.5 and a lifeTime of 2
  // give 3 seconds. The callback holds a handle, so it does nothing if the shield is destroyed
  // meanwhile.
  _stunCall = Platform::Tweens::DelayedCall(_tuning.sphereEffectMultiplier * _tuning.lifeTime, [h = Platform::Handle<CoverModeShieldActivaor>(this)] {
    if (CoverModeShieldActivaor* self = h.GetAlive()) self->Stun();
  });
  GlobalEventDispatcher::Instance().Dispatch(ShouldUpdateShieldsLabelEvent{});
  ScheduleRecharge();
}

void CoverModeShieldActivaor::ShowSphere() {
  Platform::GameObject* sphere = PoolManager::SpawnObject(PoolItemType::ShieldSphere, GetTransform());
  if (!sphere) return;
  const float lifetime = _tuning.sphereEffectMultiplier * _tuning.lifeTime;
  std::vector<Platform::ParticleSystem*> systems;
  sphere->GetComponentsInChildren(systems, true);
  bool first = true;
  for (Platform::ParticleSystem* system : systems) {
    if (first) {
      // Matches the distance the wave covers while the sphere lives: speed 10 over 3 seconds gives
      // a scale of 30. Only the first system found is sized this way.
      const float scale = _tuning.shieldSpeed * lifetime;
      system->GetTransform().SetLocalScale({scale, scale, scale});
      system->startLifetime = lifetime;
      first = false;
    } else {
      system->startLifetime *= _tuning.sphereEffectMultiplier;
    }
    system->Play();
  }
}

// Distances are measured when the tween fires, not at activation, so enemies that came close in
// the meantime are stunned and those that moved off are not. The distance is to the enemy's
// closest hostage, which need not be this one.
void CoverModeShieldActivaor::Stun() {
  if (!_reachController) return;
  for (const auto& handle : _enemies) {
    EnemyRunnerController* enemy = handle.GetAlive();
    if (!enemy || _reachController->GetDistanceToClosestAgent(enemy) > _tuning.stunRadius) continue;
    auto* stun = enemy->GetGameObject().GetComponent<StunController>();
    // The component stays on the enemy and is reused by a later stun.
    if (!stun) stun = enemy->GetGameObject().AddComponent<StunController>();
    stun->Activate(enemy, _tuning.stunInterval, _tuning.stunSpeed);
  }
}

void CoverModeShieldActivaor::SpawnShield(const Platform::Vector3& direction) {
  // Height is dropped so the wave travels level. A direction of (3, 5, 4) has a flat length of 5
  // and becomes (0.6, 0, 0.8); one that is straight up or zero has no flat part and falls back to
  // forward instead of dividing by zero.
  Platform::Vector3 flat{direction.x, 0, direction.z};
  const float length = glm::length(flat);
  flat = length > 0 ? flat / length : Platform::Vec3::Forward;
  const Platform::Vector3 at = GetTransform().Position() + _tuning.shieldOffset * flat;
  Platform::GameObject* shield =
      PoolManager::SpawnObject(PoolItemType::Shield, at, Platform::LookRotation(flat, Platform::Vec3::Up));
  auto* bullet = shield ? shield->GetComponent<BulletControllerShield>() : nullptr;
  if (!bullet) return;
  bullet->Init(_tuning.shieldSpeed * flat, _tuning.shieldImpulse, _tuning.shieldDamage, false, 0, 1, 1, false);
}

void CoverModeShieldActivaor::ScheduleRecharge() {
  Timer* timer = LevelServices::Timer();
  if (!timer) return;
  // Replaces a pending delay, so the interval counts from the latest activation.
  if (_rechargePending) timer->RemoveDelayListener(*this, &CoverModeShieldActivaor::OnRecharge);
  timer->AddDelayListener(*this, &CoverModeShieldActivaor::OnRecharge, _tuning.rechargeInterval);
  _rechargePending = true;
}

void CoverModeShieldActivaor::OnRecharge() {
  // Cleared first because the delay has just fired, so RechargeShield has no listener left to
  // remove.
  _rechargePending = false;
  RechargeShield();
}

// Makes the shield ready again. When called ahead of the timer it also cancels the pending delay,
// which could otherwise end a later activation too soon.
void CoverModeShieldActivaor::RechargeShield() {
  _isActive = false;
  if (_rechargePending)
    if (Timer* timer = LevelServices::Timer()) timer->RemoveDelayListener(*this, &CoverModeShieldActivaor::OnRecharge);
  _rechargePending = false;
}

}  // namespace Game
