/*
 * Runs one attempt from Start to a win or a loss. Touch handlers record a point and a request, and
 * LateUpdate turns them into a shot once the driver has allowed shooting. Events from the global
 * bus set off explosives and decide the outcome. Both outcomes pass through EndGame, which halts
 * updates and shots, while DeInit later undoes the subscriptions and services that Start set up.
 */
#include "flow/cover/CoverModeGameController.h"

#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/events/RoundStartedEvent.h"
#include "core/events/ShouldExplodeEvent.h"
#include "core/scene/Data.h"
#include "core/scene/SceneCameras.h"
#include "core/services/GameServices.h"
#include "core/services/LevelServices.h"
#include "core/services/TouchEvents.h"
#include "core/settings/GlobalSettings.h"
#include "cover/finish/ShootOnWinAnimation.h"
#include "cover/finish/SpawnBulletShellOnWinAnimation.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/RunnerController.h"
#include "cover/shooting/CoverModeShootLogic.h"
#include "flow/level/PauseLogic.h"
#include "flow/loading/RuntimePerformance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/LogAnalytics.h"
#include "shooting/aim/ShootLogic.h"
#include "shooting/blast/ExplosionManager.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/player/Player.h"
#include "shooting/projectiles/BulletController.h"
#include "shooting/projectiles/BulletEvents.h"
#include "shooting/projectiles/ExplosiveProjectile.h"
#include "shooting/weapons/DirectShooter.h"
#include "shooting/weapons/WeaponHolder.h"

namespace Game {

using Analytics::LogAnalytics;
using Point = const Platform::Vector3&;

CoverModeGameController::CoverModeGameController() = default;

// Covers a driver that drops the controller without DeInit; after an explicit DeInit this call
// returns at once.
CoverModeGameController::~CoverModeGameController() { DeInit(); }

void CoverModeGameController::SetPattern(CoverPatternController* pattern) { _pattern = pattern; }

// The field holds the base component type, hence the cast. The result is null before SetPattern
// and again once the pattern has died, so callers must check it.
CoverPatternController* CoverModeGameController::Pattern() const {
  return static_cast<CoverPatternController*>(_pattern.GetAlive());
}

bool CoverModeGameController::HoldShoots() const {
  return GlobalSettings::Switches.HoldShoot || (_shooter && _shooter->IsContinuousShooting());
}

void CoverModeGameController::Start() {
  // Never reset, so one instance plays one attempt. _isStarted is a different flag: it falls back
  // to false when the attempt ends.
  if (_everStarted) return;
  _everStarted = true;
  DataStorage::Data::LevelState().InitGame();
  GameServices::Init();
  // Must come before SubscribeOnMainGameEvents, where HoldShoots asks the shooter whether it fires
  // continuously.
  _shooter = ShooterFabric::GetShooter(GameMode::Cover);
  if (!_shooter) Platform::Log::Error("CoverModeGameController: no shooter for cover mode; taps are not shot");
  if (WeaponHolder* holder = DataStorage::Data::SceneLinks().WeaponHolderRef) holder->SetCoverModeCustomPosition();
  SubscribeOnMainGameEvents();
  // Read before the shot logic is made, because that takes both values through its constructor.
  // Without a config the radius stays 0.
  if (auto config = DataStorage::Data::Configs().ShootModeConfig()) {
    _shootScreenRect = config->CoverModeScreenShootRect;
    _shootScreenRadius = config->ScreenShootRadius;
  }
  Platform::Camera* camera = DataStorage::Data::SceneLinks().MainCamera();
  _explosionManager = std::make_unique<ExplosionManager>(camera ? &camera->GetGameObject() : nullptr);
  _shootLogic = std::make_shared<CoverModeShootLogic>(_shootScreenRect, _shootScreenRadius);
  GlobalEventDispatcher::Instance().AddListener(*this, &CoverModeGameController::OnShouldExplodeEvent);
  RuntimePerformance::StartGame();
  // Set before the dispatch: if a listener ended the attempt inside it, setting the flag
  // afterwards would bring the attempt back to life.
  _isStarted = true;
  // One level chunk; its enemies are the spawners' waves.
  const CoverPatternController* pattern = Pattern();
  GlobalEventDispatcher::Instance().Dispatch(
      RoundStartedEvent(Var::CurrentLevel(), pattern ? 1 : 0, pattern ? pattern->GetEnemiesCount() : 0));
}

void CoverModeGameController::SubscribeOnMainGameEvents() {
  if (TouchEvents* touches = LevelServices::Touches()) {
    touches->OnTouchBegin.Add(Handler<Point>::Bind(*this, &CoverModeGameController::OnShootClick));
    touches->OnTouchHoldEnd.Add(Handler<Point>::Bind(*this, &CoverModeGameController::OnShootEnd));
    _tapListening = true;
    // Remembered because the switch or the weapon could answer differently by the time of DeInit,
    // which must remove exactly what was added here.
    _holdSubscribed = HoldShoots();
    if (_holdSubscribed) touches->OnTouch.Add(Handler<Point>::Bind(*this, &CoverModeGameController::OnShootHold));
  } else {
    Platform::Log::Error("CoverModeGameController: the scene has no touch input; taps are not heard");
  }
  // Subscribed even when the scene has no touch input, so the attempt can still be won or lost.
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &CoverModeGameController::OnBulletCollision);
  bus.AddListener(*this, &CoverModeGameController::OnAgentReachedFinish);
  bus.AddListener(*this, &CoverModeGameController::OnEnemyReachedAgent);
  bus.AddListener(*this, &CoverModeGameController::OnHostageDown);
}

void CoverModeGameController::Update() {
  // False before Start and after EndGame, so services and shooter get no more updates while a win
  // or loss plays out.
  if (!_isStarted) return;
  GameServices::Update();
  if (_shooter) _shooter->Update();
  RuntimePerformance::UpdateGame();
}

void CoverModeGameController::LateUpdate() {
  // One shot a frame at the last touch; a tap before shooting is allowed waits.
  if (!_isNeedShoot || !_canShoot || !_isStarted) return;
  // Cleared before the shot, and even when there is no shooter, so one request is used up once.
  // While the finger stays down, the next hold event sets it again.
  _isNeedShoot = false;
  if (_shootLogic && _shooter) _shootLogic->ShootPositionWithShooter(_shootPoint, *_shooter);
}

void CoverModeGameController::OnShootClick(Point position) {
  // A tap during a pause is dropped rather than queued; otherwise it would fire on resuming.
  if (PauseLogic::IsGamePaused()) return;
  _isNeedShoot = true;
  _shootPoint = position;
}

void CoverModeGameController::OnShootHold(Point position) {
  if (PauseLogic::IsGamePaused()) return;
  // The hold listener outlives the end of the attempt, unlike the tap listener. During the win
  // sequence it therefore only moves the point, without turning the weapon or asking for a shot.
  if (!_winSequenceStarted) {
    if (_shootLogic && _shooter) _shootLogic->RotateWeapon(position, *_shooter);
    _isNeedShoot = true;
  }
  _shootPoint = position;
}

void CoverModeGameController::OnShootEnd(Point position) {
  if (_shootLogic && _shooter) _shootLogic->ShootEnd(position, *_shooter);
}

void CoverModeGameController::OnBulletCollision(const BulletCollideObjectEvent& e) {
  Platform::GameObject* other = e.Other.Get();
  auto* explosive = other ? other->GetComponent<Explosive>() : nullptr;
  // Hits on anything but an explosive stop here and leave the bullet's miss mark as it was.
  if (!explosive) return;
  Platform::GameObject* bullet = e.Bullet.Get();
  const bool rocketOrGrenade =
      bullet && (bullet->GetComponent<RocketController>() || bullet->GetComponent<GrenadeController>());
  if (_explosionManager) _explosionManager->ExplodeExplosive(*explosive, rocketOrGrenade);
  // Setting off an explosive does not count as a miss. Rockets and grenades may lack a
  // BulletController, hence the check.
  if (auto* controller = bullet ? bullet->GetComponent<BulletController>() : nullptr) controller->SetMiss(false);
}

void CoverModeGameController::OnShouldExplodeEvent(const ShouldExplodeEvent& e) {
  if (!_explosionManager) return;
  // Null entries are skipped. The others take the delayed path with 0.01, whereas a bullet's hit
  // goes to ExplodeExplosive directly.
  for (Explosive* explosive : e.Explosives)
    if (explosive) _explosionManager->ExplodeBombWithDelay(0.01f, *explosive);
}

void CoverModeGameController::OnAgentReachedFinish(const AgentReachedFinish&) { OnLevelCompleted(); }

void CoverModeGameController::OnEnemyReachedAgent(const EnemyReachedAgentEvent&) { LoseGame(DamageCause::Eaten); }

void CoverModeGameController::OnHostageDown(const HostageDownEvent& e) { LoseGame(e.Cause); }

void CoverModeGameController::OnLevelCompleted() {
  // Several hostages can reach the finish, and only the first counts. A finish after a loss is
  // ignored too.
  if (_isGameOver || _winSequenceStarted) return;
  EndGame();
  // Set before WinSequence, since a handler that reports another finish during its dispatch would
  // otherwise start the sequence a second time.
  _winSequenceStarted = true;
  WinSequence();
}

void CoverModeGameController::WinSequence() {
  Var::SetGameoversInARowCount(0);
  // The driver lets this controller go inside the dispatch: what follows
  // reads only what it held before.
  std::shared_ptr<DirectShooter> shooter = _shooter;
  std::shared_ptr<ShootLogic> shootLogic = _shootLogic;
  // The list is copied because the member would be destroyed while it is still being invoked if a
  // handler lets the controller go.
  HandlerList<> win = _gameWin;
  win.Invoke();
  // From here on, use only the locals above and static data; touching a member could read a
  // destroyed controller.
  if (!GlobalSettings::Switches.ShootOnWinAnimation) return;
  auto& links = DataStorage::Data::SceneLinks();
  auto* cover = links.Cover();
  SceneCameras* cameras = cover ? cover->SceneCamerasSet.GetAlive() : nullptr;
  Platform::PlayableDirector* end = cameras ? cameras->endTimeline.GetAlive() : nullptr;
  // The end timeline is built inactive, so the search has to include inactive objects.
  if (auto* shells = end ? end->GetGameObject().GetComponentInChildren<SpawnBulletShellOnWinAnimation>(true) : nullptr)
    shells->Init(shooter);
  if (Player* player = links.PlayerRef.GetAlive())
    player->GetGameObject().AddComponent<ShootOnWinAnimation>()->Init(shooter, shootLogic);
}

void CoverModeGameController::LoseGame(DamageCause damageCause) {
  if (_isGameOver) return;
  EndGame();
  _isGameOver = true;
  // The callback captures this, so DeInit has to kill the call before the controller goes away.
  // The delay runs in unscaled time, so slow motion does not stretch the 2 seconds.
  _loseCall = Platform::Tweens::DelayedCall(
      kLoseDelay, [this] { _gameLose.Invoke(); }, true);
  // Analytics hears of the loss at once, so leaving during the delay does not lose the record.
  LogAnalytics::CoverModeChunkFinished(false, true, damageCause);
  LogAnalytics::CoverModeLevelFailed(damageCause);
}

// A request still queued stays set but cannot fire. Even a later SetCanShoot(true) changes
// nothing, because LateUpdate also needs _isStarted, and Start will not set that twice.
void CoverModeGameController::EndGame() {
  _canShoot = false;
  _isStarted = false;
  RemoveTapListener();
}

void CoverModeGameController::RemoveTapListener() {
  // EndGame and DeInit both come here, and the flag keeps the second call from removing a handler
  // again.
  if (!_tapListening) return;
  _tapListening = false;
  if (TouchEvents* touches = LevelServices::Touches())
    touches->OnTouchBegin.RemoveLast(Handler<Point>::Bind(*this, &CoverModeGameController::OnShootClick));
}

void CoverModeGameController::DeInit() {
  if (_deInited) return;
  _deInited = true;
  // A loss told after the driver let go would reach nobody.
  _loseCall.Kill();
  // Without Start this controller set up no services and no listeners, so there is nothing to
  // undo.
  if (!_everStarted) return;
  RemoveTapListener();
  if (TouchEvents* touches = LevelServices::Touches()) {
    touches->OnTouchHoldEnd.RemoveLast(Handler<Point>::Bind(*this, &CoverModeGameController::OnShootEnd));
    if (_holdSubscribed) touches->OnTouch.RemoveLast(Handler<Point>::Bind(*this, &CoverModeGameController::OnShootHold));
  }
  // The reverse of the order in Start: services go down first, then the level state they were
  // started on top of.
  GameServices::DeInit();
  DataStorage::Data::LevelState().DeInitGame();
  auto& bus = GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &CoverModeGameController::OnBulletCollision);
  bus.RemoveListener(*this, &CoverModeGameController::OnAgentReachedFinish);
  bus.RemoveListener(*this, &CoverModeGameController::OnShouldExplodeEvent);
  bus.RemoveListener(*this, &CoverModeGameController::OnEnemyReachedAgent);
  bus.RemoveListener(*this, &CoverModeGameController::OnHostageDown);
  RuntimePerformance::EndGame();
}

}  // namespace Game
