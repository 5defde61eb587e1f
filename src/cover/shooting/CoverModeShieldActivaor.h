#pragma once
// A hostage's shield booster. When the enemy closest to any hostage comes
// within its kill distance plus the activation radius of this hostage, the
// shield fires a wave at it, shows the sphere effect, stuns the enemies near
// their hostage once the sphere has grown, and recharges after its interval
// (level timer, game time). Each activation uses one shield booster. Without
// boosters (unless infinite) or with shields switched off remotely it goes
// away when the level's start animation begins. The blast calls Activate too,
// in place of hurting the hostage.
#include <vector>

#include "core/events/Handler.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Game {

class AgentReachedFinish;
class AgentRunnerController;
class EnemyKilled;
class EnemyReachController;
class EnemyRunnerController;
class EnemySpawnedEvent;
class Hostage;
class StartGameAnimationTriggeredEvent;

class CoverModeShieldActivaor : public Platform::Component {
 public:
  // What the template sets.
  struct Tuning {
    float lifeTime = 1;             // seconds; scales the sphere effect
    float activationRadius = 1;     // beyond an enemy's kill distance
    float rechargeInterval = 1;     // seconds of game time
    float stunRadius = 1;           // from an enemy to its closest hostage
    float stunInterval = 1;         // seconds
    float stunSpeed = 1;            // factor of the enemy's speed
    bool slowTime = true;           // the time manager slows time on activation
    Platform::AnimationCurve timescaleCurve = Platform::AnimationCurve::Constant(0, 1, 1);
    float shieldOffset = 0;         // in front of the hostage
    float shieldSpeed = 0;
    float shieldImpulse = 40;
    int shieldDamage = 200;
    float sphereEffectMultiplier = 1;
  };

  CoverModeShieldActivaor() { SetFrameHooks(kLateUpdate); }
  ~CoverModeShieldActivaor() override;

  void SetTuning(const Tuning& tuning) { _tuning = tuning; }
  [[nodiscard]] const Tuning& GetTuning() const noexcept { return _tuning; }

  // direction: from the hostage towards the threat, not normalised.
  void Activate(const Platform::Vector3& direction);

  [[nodiscard]] bool SlowTime() const noexcept { return _tuning.slowTime; }
  [[nodiscard]] const Platform::AnimationCurve& TimescaleCurve() const noexcept { return _tuning.timescaleCurve; }
  [[nodiscard]] float ActivationRadius() const noexcept { return _tuning.activationRadius; }
  [[nodiscard]] float StunRadius() const noexcept { return _tuning.stunRadius; }
  [[nodiscard]] bool IsActive() const noexcept { return _isActive; }
  [[nodiscard]] size_t TrackedEnemies() const noexcept { return _enemies.size(); }
  [[nodiscard]] EnemyReachController* ReachController() const noexcept { return _reachController; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 protected:
  virtual void InitController();
  virtual void SpawnShield(const Platform::Vector3& direction);
  virtual void RechargeShield();
  virtual void Listen(bool on);
  // The enemy-approach rule of the late frame.
  virtual void ApproachRule();

  // A booster to use: owned, or infinite by the debug switch.
  [[nodiscard]] static bool HasShieldBooster();
  [[nodiscard]] Game::Hostage* GetHostage() const;
  [[nodiscard]] bool HostageUp() const;

  Tuning _tuning;
  bool _isActive = false;
  Platform::Handle<Game::Hostage> _hostage;
  Platform::Handle<AgentRunnerController> _runnerController;
  // In spawn order: the closest of equals is the first met.
  std::vector<Platform::Handle<EnemyRunnerController>> _enemies;
  EnemyReachController* _reachController = nullptr;  // the level root's, which outlives its hostages

 private:
  void OnEnemySpawned(const EnemySpawnedEvent& e);
  void OnEnemyKilled(const EnemyKilled& e);
  void OnAgentReachedFinish(const AgentReachedFinish& e);
  void OnStartGameAnimation(const StartGameAnimationTriggeredEvent& e);
  void ShowSphere();
  void Stun();
  void ScheduleRecharge();
  void OnRecharge();

  Platform::Tween _stunCall;
  bool _listening = false;
  bool _rechargePending = false;
};

}  // namespace Game
