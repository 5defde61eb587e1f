#pragma once
// One round of a classic level, from the end of the start animation to the
// win or the loss: counts the enemies and hostages of the level's chunks,
// queues taps as shots, updates the level bar as chunks finish, declares the
// win 1.2 s after the last counted enemy died (unless the round is lost
// first) and the loss at the first fatal hit, saving the wounded armored
// enemies so that a restart finds them so.
#include <memory>
#include <string>
#include <vector>

#include "chunks/flow/PatternController.h"
#include "chunks/flow/PatternEnemies.h"
#include "chunks/flow/PatternsUpdateLogic.h"
#include "core/contracts/IGameController.h"
#include "core/events/Handler.h"
#include "core/scene/TransformHandle.h"
#include "core/configs/TuningAssets.h"
#include "core/settings/GlobalSettings.h"
#include "core/types/KillableTypes.h"
#include "core/types/LevelType.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/render/Render.h"
#include "platform/tween/Tween.h"
#include "services/analytics/FailCharacter.h"

namespace UI {
class LevelBar;
}

namespace Game {

class IEnemy;
class HostageDownEvent;
class DirectShooter;
class ShootLogic;
class ExplosionManager;
class BulletCollideObjectEvent;
class EnemyBulletCollidePlayer;

class GameController final : public IGameController, public HandlerOwner {
 public:
  using GameDifficulty = GlobalSettings::GameDifficulty;
  static constexpr float kWinDelay = 1.2f;       // seconds from the last kill to the win
  static constexpr float kLevelBarDelay = 2.3f;  // unscaled seconds before a finished chunk shows on the bar

  GameController();
  ~GameController() override;
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  // --- set by the creating step ---
  int32_t CurrentLevel = 0;
  GameMode CurrentGameMode = GameMode::AroundTower;
  Platform::Handle<Platform::Camera> Camera;
  TransformHandle CameraParent;
  Platform::Handle<UI::LevelBar> LevelBar;
  GameDifficulty Difficulty = GameDifficulty::Normal;
  // The player's weapon for this mode; none leaves taps unshot (logged at start).
  std::unique_ptr<DirectShooter> Shooter;
  // The level's chunk roots in level order; setting them counts the enemies.
  void SetPatterns(std::vector<ChunkSaveSystem::PatternController*> patterns);
  [[nodiscard]] std::vector<ChunkSaveSystem::PatternController*> Patterns() const;

  [[nodiscard]] int32_t SimpleEnemiesCount() const noexcept { return _simpleEnemiesCount; }
  [[nodiscard]] int32_t ArmoredEnemiesCount() const noexcept { return _armoredEnemiesCount; }
  [[nodiscard]] int32_t BossEnemiesCount() const noexcept { return _bossEnemiesCount; }
  [[nodiscard]] int32_t HostagesCount() const noexcept { return _hostagesCount; }

  [[nodiscard]] HandlerList<>& GameLose() override { return _gameLose; }
  [[nodiscard]] HandlerList<>& GameWin() override { return _gameWin; }
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  // Ends the round; safe to call more than once and without Start.
  void DeInit();

  // The first chunk whose inactive flag is clear, or -1.
  [[nodiscard]] int32_t FirstActiveChunk() const;

  // --- what ends the round (from the bus handlers and the player) ---
  // A loss to `cause`; nothing once the round is won or lost.
  void GameOver(const Analytics::FailCharacter& cause, bool byExplosion);
  // A hostage went down: the loss, then the kill camera is over at once.
  void OnHostageDown(const Analytics::FailCharacter& hostage, DamageCause damageCause);

  // --- touch input ---
  void OnShootClick(const Platform::Vector3& point);
  void OnShootHold(const Platform::Vector3& point);
  void OnShootEnd(const Platform::Vector3& point);

  [[nodiscard]] bool IsStarted() const noexcept { return _started; }
  [[nodiscard]] bool IsLevelCompleted() const noexcept { return _isLevelCompleted; }
  [[nodiscard]] bool IsGameOver() const noexcept { return _isGameOver; }
  [[nodiscard]] bool WinSequenceStarted() const noexcept { return _winSequenceStarted; }
  [[nodiscard]] bool IsShotQueued() const noexcept { return _isNeedShoot; }
  [[nodiscard]] const Platform::Vector3& ShootPoint() const noexcept { return _shootPoint; }
  [[nodiscard]] int32_t LastFinishedPatterns() const noexcept { return _lastFinishedPatterns; }

 private:
  void OnHostageDownEvent(const HostageDownEvent& event);
  void OnBulletCollision(const BulletCollideObjectEvent& event);
  void OnBulletCollidePlayer(const EnemyBulletCollidePlayer& event);
  void OnShotStarted();
  void SubscribeBus();
  void UnsubscribeBus();
  void CountEnemies();
  [[nodiscard]] static bool ShouldCount(Platform::Component& enemy);
  void UpdateLevelBarAndWin();
  void SetBarProgress(int32_t finished);
  void LevelCompleted();
  void SaveHealth();
  void QueueShot(const Platform::Vector3& point);
  void SubscribeTouches();
  void UnsubscribeTouches();
  [[nodiscard]] bool HoldShoots() const;

  HandlerList<> _gameLose, _gameWin;
  std::vector<Platform::Handle<ChunkSaveSystem::PatternController>> _chunks;
  ChunkSaveSystem::PatternEnemies _enemies;
  std::unique_ptr<ChunkSaveSystem::PatternsUpdateLogic> _patternsUpdateLogic;
  std::unique_ptr<ShootLogic> _shootLogic;
  std::unique_ptr<ExplosionManager> _explosionManager;
  // The bomb slow-down and its two later changes.
  int32_t _bombTimeToken = 0;
  Platform::Tween _bombEase, _bombEnd;
  int32_t _simpleEnemiesCount = 0, _armoredEnemiesCount = 0, _bossEnemiesCount = 0, _hostagesCount = 0;
  bool _isLevelCompleted = false;
  bool _winSequenceStarted = false;
  bool _isGameOver = false;
  bool _isNeedShoot = false;
  Platform::Vector3 _shootPoint{0, 0, 0};
  bool _started = false;
  bool _deInited = false;
  bool _holdSubscribed = false;
  Configs::ShootModeConfig::Rect4 _shootScreenRect;
  float _shootScreenRadius = 0;
  int32_t _lastFinishedPatterns = 0;
  Platform::Tween _barCall;
  Platform::Sequence _winSequence;
};

}  // namespace Game
