#pragma once
// One attempt at a cover level: the player's weapon, taps queued as shots
// (fired late in the frame once shooting is allowed), explosives set off by
// bullets or triggers, and the end: the first hostage in the finish wins, an
// enemy reaching a hostage or a hostage going down loses (told 2 s later).
#include <memory>

#include "core/configs/TuningAssets.h"
#include "core/contracts/IGameController.h"
#include "core/events/Handler.h"
#include "core/types/KillableTypes.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Game {

class AgentReachedFinish;
class BulletCollideObjectEvent;
class CoverPatternController;
class DirectShooter;
class EnemyReachedAgentEvent;
class ExplosionManager;
class HostageDownEvent;
class ShootLogic;
class ShouldExplodeEvent;

class CoverModeGameController final : public IGameController, public HandlerOwner {
 public:
  static constexpr float kLoseDelay = 2.0f;  // unscaled seconds from the failure to GameLose

  CoverModeGameController();
  ~CoverModeGameController() override;
  CoverModeGameController(const CoverModeGameController&) = delete;
  CoverModeGameController& operator=(const CoverModeGameController&) = delete;

  [[nodiscard]] HandlerList<>& GameLose() override { return _gameLose; }
  [[nodiscard]] HandlerList<>& GameWin() override { return _gameWin; }
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  // Ends the attempt for the driver; safe twice and without Start.
  void DeInit();

  // Set by the driver before Start.
  void SetPattern(CoverPatternController* pattern);
  [[nodiscard]] CoverPatternController* Pattern() const;
  // Shared: the win's celebratory shooting keeps the weapon and the shot
  // logic after the driver has let this controller go.
  [[nodiscard]] const std::shared_ptr<DirectShooter>& Shooter() const noexcept { return _shooter; }
  [[nodiscard]] const std::shared_ptr<ShootLogic>& ShotLogic() const noexcept { return _shootLogic; }

  [[nodiscard]] bool CanShoot() const noexcept { return _canShoot; }
  void SetCanShoot(bool canShoot) noexcept { _canShoot = canShoot; }
  [[nodiscard]] bool IsStarted() const noexcept { return _isStarted; }
  [[nodiscard]] bool IsGameOver() const noexcept { return _isGameOver; }
  [[nodiscard]] bool WinSequenceStarted() const noexcept { return _winSequenceStarted; }
  [[nodiscard]] bool IsShotQueued() const noexcept { return _isNeedShoot; }
  [[nodiscard]] const Platform::Vector3& ShootPoint() const noexcept { return _shootPoint; }

  // --- touch input ---
  void OnShootClick(const Platform::Vector3& position);
  void OnShootHold(const Platform::Vector3& position);
  void OnShootEnd(const Platform::Vector3& position);

 private:
  void SubscribeOnMainGameEvents();
  void OnBulletCollision(const BulletCollideObjectEvent& e);
  void OnShouldExplodeEvent(const ShouldExplodeEvent& e);
  void OnAgentReachedFinish(const AgentReachedFinish& e);
  void OnEnemyReachedAgent(const EnemyReachedAgentEvent& e);
  void OnHostageDown(const HostageDownEvent& e);
  void OnLevelCompleted();
  void WinSequence();
  void LoseGame(DamageCause damageCause);
  void EndGame();
  void RemoveTapListener();
  [[nodiscard]] bool HoldShoots() const;

  HandlerList<> _gameLose, _gameWin;
  std::shared_ptr<DirectShooter> _shooter;
  std::shared_ptr<ShootLogic> _shootLogic;
  std::unique_ptr<ExplosionManager> _explosionManager;
  Platform::Handle<Platform::Component> _pattern;
  Platform::Tween _loseCall;
  bool _winSequenceStarted = false;
  bool _isGameOver = false;
  bool _canShoot = false;
  bool _isNeedShoot = false;
  Platform::Vector3 _shootPoint{0, 0, 0};
  bool _isStarted = false;
  bool _everStarted = false;
  bool _deInited = false;
  bool _tapListening = false;
  bool _holdSubscribed = false;
  Configs::ShootModeConfig::Rect4 _shootScreenRect;
  float _shootScreenRadius = 0;
};

}  // namespace Game
