/*
 * Runs a round by joining touch input, the event bus and per-frame polling. Taps and holds queue a
 * point, which LateUpdate hands to ShootLogic with the Shooter; Update drives the services and the
 * chunk logic and polls the chunks for the win. Bus events bring explosions and fatal hits, and
 * the latter end in GameOver. The flags _winSequenceStarted, _isLevelCompleted and _isGameOver
 * decide which result counts, so at most one of the win and loss lists is invoked. The creating
 * step fills the public fields and calls SetPatterns before Start; DeInit undoes what Start
 * subscribed and kills the delayed calls.
 */
#include "flow/game/GameController.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/contracts/IEnemy.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/events/LevelEndEvents.h"
#include "core/events/RoundStartedEvent.h"
#include "core/scene/Data.h"
#include "core/services/GameServices.h"
#include "core/services/LevelServices.h"
#include "core/services/TouchEvents.h"
#include "core/utils/TransformExtension.h"
#include "chunks/flow/CurveProgress.h"
#include "flow/level/ModeServicesFabric.h"
#include "core/time/TimeController.h"
#include "shooting/aim/ShootLogic.h"
#include "shooting/blast/ExplosionManager.h"
#include "shooting/camera/ZoomCameraAnimator.h"
#include "shooting/enemies/PathSegment.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/projectiles/BulletEvents.h"
#include "shooting/projectiles/EnemyBulletController.h"
#include "shooting/projectiles/ExplosiveProjectile.h"
#include "shooting/weapons/DirectShooter.h"
#include "flow/level/PauseLogic.h"
#include "flow/loading/RuntimePerformance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/LogAnalytics.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"
#include "ui/hud/LevelBar.h"

namespace Game {

using Analytics::LogAnalytics;

namespace {
bool IsHostage(HealthType type) { return type == HealthType::Hostage || type == HealthType::HostageGirl; }

}  // namespace

GameController::GameController() = default;

GameController::~GameController() { DeInit(); }

void GameController::SetPatterns(std::vector<ChunkSaveSystem::PatternController*> patterns) {
  _chunks.clear();
  for (ChunkSaveSystem::PatternController* p : patterns) _chunks.emplace_back(p);
  CountEnemies();
}

// Skips chunks already destroyed, so positions here can differ from the indexes FirstActiveChunk
// gives, which count into _chunks: with the first of three gone, the second is 0 here but 1 there.
std::vector<ChunkSaveSystem::PatternController*> GameController::Patterns() const {
  std::vector<ChunkSaveSystem::PatternController*> out;
  out.reserve(_chunks.size());
  for (const auto& c : _chunks)
    if (auto* p = c.GetAlive()) out.push_back(p);
  return out;
}

// An enemy without a DifficultyEnemyEnabler counts; one with it counts only if the enabler would
// enable it.
bool GameController::ShouldCount(Platform::Component& enemy) {
  const auto* enabler = enemy.GetGameObject().GetComponent<DifficultyEnemyEnabler>();
  return !enabler || enabler->ShouldEnable();
}

// Zeroes the counters and clears the map first, so Start can repeat the count SetPatterns made
// without doubling it.
void GameController::CountEnemies() {
  _simpleEnemiesCount = _armoredEnemiesCount = _bossEnemiesCount = _hostagesCount = 0;
  _enemies.clear();
  std::vector<IEnemy*> enemies;
  std::vector<IKillable*> killables;
  for (const auto& handle : _chunks) {
    ChunkSaveSystem::PatternController* pattern = handle.GetAlive();
    if (!pattern) continue;
    auto& kept = _enemies[pattern];
    enemies.clear();
    pattern->GetGameObject().GetComponentsInChildren(enemies);
    for (IEnemy* e : enemies) {
      auto* component = dynamic_cast<Platform::Component*>(e);
      if (!component || !ShouldCount(*component)) continue;
      // Kept whatever its health type, so an enemy outside the three counters can still hold up
      // the win in UpdateLevelBarAndWin.
      kept.emplace_back(*e);
      switch (e->GetHealthType()) {
        case HealthType::Simple: ++_simpleEnemiesCount; break;
        case HealthType::Armored: ++_armoredEnemiesCount; break;
        case HealthType::Heroic: ++_bossEnemiesCount; break;
        default: break;
      }
    }
    // Hostages are only counted: this loop adds nothing to _enemies and does not ask ShouldCount.
    killables.clear();
    pattern->GetGameObject().GetComponentsInChildren(killables);
    for (IKillable* k : killables)
      if (IsHostage(k->GetHealthType())) ++_hostagesCount;
  }
}

int32_t GameController::FirstActiveChunk() const {
  for (size_t i = 0; i < _chunks.size(); ++i) {
    const ChunkSaveSystem::PatternController* p = _chunks[i].GetAlive();
    if (p && !p->isInactivePattern) return static_cast<int32_t>(i);
  }
  return -1;
}

bool GameController::HoldShoots() const {
  return GlobalSettings::Switches.HoldShoot || (Shooter && Shooter->IsContinuousShooting());
}

void GameController::SubscribeTouches() {
  TouchEvents* touches = LevelServices::Touches();
  if (!touches) {
    Platform::Log::Error("GameController: the scene has no touch input; taps are not heard");
    return;
  }
  touches->OnTouchBegin.Add(Handler<const Platform::Vector3&>::Bind(*this, &GameController::OnShootClick));
  touches->OnTouchHoldEnd.Add(Handler<const Platform::Vector3&>::Bind(*this, &GameController::OnShootEnd));
  // The answer is remembered because HoldShoots can change during the round, and
  // UnsubscribeTouches must remove just what was added.
  _holdSubscribed = HoldShoots();
  if (_holdSubscribed) touches->OnTouch.Add(Handler<const Platform::Vector3&>::Bind(*this, &GameController::OnShootHold));
}

void GameController::UnsubscribeTouches() {
  TouchEvents* touches = LevelServices::Touches();
  if (!touches) return;
  touches->OnTouchBegin.RemoveLast(Handler<const Platform::Vector3&>::Bind(*this, &GameController::OnShootClick));
  touches->OnTouchHoldEnd.RemoveLast(Handler<const Platform::Vector3&>::Bind(*this, &GameController::OnShootEnd));
  if (_holdSubscribed)
    touches->OnTouch.RemoveLast(Handler<const Platform::Vector3&>::Bind(*this, &GameController::OnShootHold));
}

// A second call does nothing. The order matters: GameServices::Init comes before CurveProgress is
// asked for, the enemies are counted before the update logic receives _enemies, and the screen
// rectangle is copied before ShootLogic is built from it.
void GameController::Start() {
  if (_started) return;
  DataStorage::Data::LevelState().InitGame();
  GameServices::Init();
  const int32_t first = FirstActiveChunk();
  ChunkSaveSystem::PatternController* firstChunk = first >= 0 ? _chunks[static_cast<size_t>(first)].GetAlive() : nullptr;
  if (auto* progress = GameServices::CurveProgress<CurveProgress>()) progress->SetCurrentPattern(firstChunk);
  SubscribeTouches();
  SubscribeBus();
  CountEnemies();
  if (Shooter) Shooter->ShotStarted.Add(Handler<>::Bind(*this, &GameController::OnShotStarted));
  if (auto config = DataStorage::Data::Configs().ShootModeConfig()) {
    _shootScreenRect = config->ScreenShootRect;
    _shootScreenRadius = config->ScreenShootRadius;
  }
  const std::vector<ChunkSaveSystem::PatternController*> patterns = Patterns();
  std::vector<Analytics::ILoggablePattern*> loggable(patterns.begin(), patterns.end());
  if (!loggable.empty()) LogAnalytics::LevelStarted(CurrentLevel, std::move(loggable), Difficulty);
  if (firstChunk) GlobalSettings::Switches.DebugChunk = firstChunk->GetGameObject().Name();
  Platform::Camera* camera = Camera.GetAlive();
  std::vector<IPatternChunk*> chunks(patterns.begin(), patterns.end());
  _explosionManager = std::make_unique<ExplosionManager>(camera ? &camera->GetGameObject() : nullptr,
                                                         std::span<IPatternChunk* const>(chunks));
  _shootLogic = std::make_unique<ShootLogic>(_shootScreenRect, _shootScreenRadius);
  if (Platform::Transform* parent = CameraParent.Get())
    _patternsUpdateLogic = ModeServicesFabric::GetPatternsUpdateLogic(CurrentGameMode, _enemies, patterns, *parent);
  else
    Platform::Log::Error("GameController: no camera parent; the chunks do not advance");
  if (!Shooter) Platform::Log::Error("GameController: the round has no shooter; taps are not shot");
  ZoomCameraAnimator::Create();
  RuntimePerformance::StartGame();
  // Set before the event goes out, so listeners that ask IsStarted get true, and from here on
  // DeInit also undoes the subscriptions.
  _started = true;
  GlobalEventDispatcher::Instance().Dispatch(RoundStartedEvent(
      CurrentLevel, static_cast<int32_t>(patterns.size()), _simpleEnemiesCount + _armoredEnemiesCount + _bossEnemiesCount));
}

void GameController::Update() {
  GameServices::Update();
  UpdateLevelBarAndWin();
  if (_patternsUpdateLogic) _patternsUpdateLogic->UpdatePatterns(FirstActiveChunk());
  if (Shooter) Shooter->Update();
  RuntimePerformance::UpdateGame();
}

void GameController::LateUpdate() {
  // At most one shot a frame: a later tap in the frame replaced the point.
  if (!_isNeedShoot) return;
  _isNeedShoot = false;
  if (_shootLogic && Shooter) _shootLogic->ShootPositionWithShooter(_shootPoint, *Shooter);
}

void GameController::SubscribeBus() {
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &GameController::OnHostageDownEvent);
  bus.AddListener(*this, &GameController::OnBulletCollision);
  bus.AddListener(*this, &GameController::OnBulletCollidePlayer);
}

void GameController::UnsubscribeBus() {
  auto& bus = GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &GameController::OnHostageDownEvent);
  bus.RemoveListener(*this, &GameController::OnBulletCollision);
  bus.RemoveListener(*this, &GameController::OnBulletCollidePlayer);
}

void GameController::OnShotStarted() { LogAnalytics::ShotPerformed(); }

void GameController::OnBulletCollision(const BulletCollideObjectEvent& event) {
  Platform::GameObject* other = event.Other.Get();
  auto* explosive = other ? other->GetComponent<Explosive>() : nullptr;
  if (!explosive) return;
  const IPatternProgress* progress = GameServices::Progress();
  // While the progress is moving between chunks explosives are ignored, unless the switch allows
  // hits on finished chunks.
  if (progress && progress->InTransition() && !GlobalSettings::Switches.InteractWithFinishedChunk) return;
  if (explosive->SlowTime() && LevelServices::IsActive()) {
    TimeController& time = LevelServices::TimeController();
    // A new slow-time hit replaces the running slow-down: both delayed calls are killed and the
    // old request is removed before a new one is added, so the round holds one bomb request at a
    // time.
    _bombEase.Kill();
    _bombEnd.Kill();
    if (_bombTimeToken) time.RemoveRequest(_bombTimeToken);
    _bombTimeToken = time.AddRequest(0.15f, TimeController::Priority::BombExplosion, 1.0f);
    const int32_t token = _bombTimeToken;
    // Timed from the latest such hit, the request is changed after 1.0 s and removed after 1.15 s.
    // This call captures only the token, while the next one also captures this and must be killed
    // in DeInit before the controller goes.
    _bombEase = Platform::Tweens::DelayedCall(
        1.0f, [token] {
          if (LevelServices::IsActive()) LevelServices::TimeController().UpdateRequest(token, 0.15f, 0.05f);
        },
        true);
    _bombEnd = Platform::Tweens::DelayedCall(
        1.15f, [this, token] {
          if (LevelServices::IsActive()) LevelServices::TimeController().RemoveRequest(token);
          if (_bombTimeToken == token) _bombTimeToken = 0;
        },
        true);
    time.ForceUpdate();
  }
  Platform::GameObject* bullet = event.Bullet.Get();
  const bool rocketOrGrenade =
      bullet && (bullet->GetComponent<RocketController>() || bullet->GetComponent<GrenadeController>());
  if (_explosionManager) _explosionManager->ExplodeExplosive(*explosive, rocketOrGrenade);
  // A bullet that set off an explosive is not a miss; projectiles without a BulletController have
  // nothing to mark.
  if (auto* controller = bullet ? bullet->GetComponent<BulletController>() : nullptr) controller->SetMiss(false);
}

void GameController::OnBulletCollidePlayer(const EnemyBulletCollidePlayer& event) {
  Analytics::FailCharacter cause{Analytics::FailCharacter::Kind::Enemy, "", ""};
  if (IEnemy* enemy = event.Bullet.Enemy()) {
    cause.objectName = enemy->CharacterObject().Name();
    if (auto* segment = enemy->CharacterObject().GetComponentInParent<PathSegment>())
      cause.pathSegmentName = segment->GetGameObject().Name();
  }
  GameOver(cause, false);
  AudioManager::Play("PlayerDamage");
}

void GameController::UpdateLevelBarAndWin() {
  int32_t finished = 0;
  for (const auto& c : _chunks)
    if (const auto* p = c.GetAlive(); p && p->IsFinished()) ++finished;
  if (finished != _lastFinishedPatterns) {
    // The last chunk shows at once. An earlier one waits, and a newer finish kills the waiting
    // call: if the second of three chunks finishes 1 s after the first, the bar goes straight to
    // 2, 2.3 s after the second.
    if (finished == static_cast<int32_t>(_chunks.size())) {
      SetBarProgress(finished);
    } else {
      _barCall.Kill();
      // The bar is held by handle since it may be destroyed before the delay ends.
      Platform::Handle<UI::LevelBar> bar = LevelBar;
      _barCall = Platform::Tweens::DelayedCall(
          kLevelBarDelay, [bar, finished] {
            if (UI::LevelBar* b = bar.GetAlive()) b->SetProgress(finished);
          },
          true);
    }
    _lastFinishedPatterns = finished;
  }
  // One living enemy in an unfinished chunk stops the win; finished chunks and chunks without an
  // entry are passed over. With none left this reaches LevelCompleted every frame, and its flag
  // lets only the first call act.
  for (const auto& c : _chunks) {
    const auto* p = c.GetAlive();
    if (!p || p->IsFinished()) continue;
    auto it = _enemies.find(p);
    if (it == _enemies.end()) continue;
    for (const ChunkSaveSystem::EnemyRef& e : it->second)
      if (IEnemy* enemy = e.Alive(); enemy && !enemy->IsKilled()) return;
  }
  LevelCompleted();
}

void GameController::SetBarProgress(int32_t finished) {
  _barCall.Kill();
  if (UI::LevelBar* bar = LevelBar.GetAlive()) bar->SetProgress(finished);
}

// Starting the sequence does not settle the result: it blocks new shots through QueueShot, but a
// loss within the delay still counts. The saved health is cleared now, and such a loss may write
// it again in SaveHealth.
void GameController::LevelCompleted() {
  if (_isGameOver || _winSequenceStarted) return;
  _winSequenceStarted = true;
  Var::SetHealthList(std::vector<PersistentHealth>{});
  _winSequence = Platform::Tweens::CreateSequence();
  _winSequence.AppendInterval(kWinDelay).AppendCallback([this] {
    // Checked again because the round may have been lost during the delay; past this point
    // _isLevelCompleted makes GameOver do nothing.
    if (_isGameOver) return;
    _isLevelCompleted = true;
    Var::SetGameoversInARowCount(0);
    Var::ResetStartFromChunk();
    Var::SetIsRestarted(false);
    LogAnalytics::ClassicChunkFinished(true, true, nullptr, false);
    LogAnalytics::LevelComplete();
    _gameWin.Invoke();
  });
}

// The flag is set before anything else so a second fatal hit cannot report or save twice. Health
// is saved and the restart marked before _gameLose is invoked, because its listeners may end the
// round.
void GameController::GameOver(const Analytics::FailCharacter& cause, bool byExplosion) {
  if (_isLevelCompleted || _isGameOver) return;
  _isGameOver = true;
  SaveHealth();
  Var::SetIsRestarted(true);
  LogAnalytics::ClassicChunkFinished(false, true, &cause, byExplosion);
  LogAnalytics::ClassicLevelFailed(&cause, byExplosion);
  _gameLose.Invoke();
}

void GameController::OnHostageDown(const Analytics::FailCharacter& hostage, DamageCause damageCause) {
  GameOver(hostage, damageCause == DamageCause::Explosion);
  // Also after a loss that came first: the driver waits for one.
  GlobalEventDispatcher::Instance().Dispatch(KillCameraFinished(GameOverReason::HostageDown));
}

void GameController::OnHostageDownEvent(const HostageDownEvent& event) {
  Platform::GameObject* hostage = event.Hostage.Get();
  OnHostageDown({Analytics::FailCharacter::Kind::Hostage, hostage ? hostage->Name() : std::string{}, ""}, event.Cause);
}

void GameController::SaveHealth() {
  // Only the first active chunk is saved; with none the earlier list stays as it was.
  const int32_t first = FirstActiveChunk();
  if (first < 0) return;
  ChunkSaveSystem::PatternController* pattern = _chunks[static_cast<size_t>(first)].GetAlive();
  if (!pattern) return;
  std::vector<IKillable*> killables;
  pattern->GetGameObject().GetComponentsInChildren(killables);
  std::vector<PersistentHealth> list;
  for (IKillable* k : killables) {
    // Only armored enemies persist. A dead one with 50 maximum health is saved with 5, one with 8
    // gets 1 since 8 / 10 is 0 in whole numbers, and a wounded one keeps its current health.
    if (k->GetHealthType() != HealthType::Armored) continue;
    // A killed armored enemy comes back with a tenth of its health, at least 1.
    const int32_t health = k->CurrentHealth() > 0 ? k->CurrentHealth() : std::max(1, k->MaxHealth() / 10);
    list.emplace_back(TransformExtension::GetFullPath(k->CharacterObject().GetTransform()), health);
  }
  Var::SetHealthList(std::move(list));
}

void GameController::QueueShot(const Platform::Vector3& point) {
  if (_winSequenceStarted) return;
  _isNeedShoot = true;
  _shootPoint = point;
}

// Each tap is logged, even one that is not shot. HandleClick is asked before the pause check, so
// it sees taps during a pause; a tap it takes is not queued.
void GameController::OnShootClick(const Platform::Vector3& point) {
  LogAnalytics::LogTap();
  if ((_patternsUpdateLogic && _patternsUpdateLogic->HandleClick(FirstActiveChunk())) || PauseLogic::IsGamePaused())
    return;
  QueueShot(point);
}

void GameController::OnShootHold(const Platform::Vector3& point) {
  if (PauseLogic::IsGamePaused()) return;
  QueueShot(point);
}

void GameController::OnShootEnd(const Platform::Vector3& point) {
  if (_shootLogic && Shooter) _shootLogic->ShootEnd(point, *Shooter);
}

// The latch makes the destructor's call do nothing after an explicit one. A round that was never
// started only loses its delayed calls, since the subscriptions and services below are made in
// Start.
void GameController::DeInit() {
  if (_deInited) return;
  _deInited = true;
  // Nothing of this round may run after it.
  _barCall.Kill();
  _winSequence.Kill();
  if (!_started) return;
  UnsubscribeTouches();
  UnsubscribeBus();
  if (Shooter) Shooter->ShotStarted.RemoveLast(Handler<>::Bind(*this, &GameController::OnShotStarted));
  _bombEase.Kill();
  _bombEnd.Kill();
  // The time request lives outside this object, so it is taken back here in case its own delayed
  // call was just killed.
  if (_bombTimeToken && LevelServices::IsActive()) LevelServices::TimeController().RemoveRequest(_bombTimeToken);
  _bombTimeToken = 0;
  GameServices::DeInit();
  DataStorage::Data::LevelState().DeInitGame();
  LogAnalytics::DeInit();
  RuntimePerformance::EndGame();
}

}  // namespace Game
