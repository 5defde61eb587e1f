/*
 * Each logic collects candidates as handles, picks the nearest living one as its target and then
 * answers questions about it: whether the message may show, which transform stands for it and
 * which point to aim at. Runners are gathered from spawn events, the other candidates from the
 * objects below the pattern controller in Prepare. A candidate list and the point list made from
 * it share their indices, which is how the winning point leads back to a handle. Handles are
 * resolved again at each question, so a target destroyed in the meantime reads as absent.
 */
#include "cover/tutorials/CoverTutorialLogics.h"

#include "chunks/props/Glass.h"
#include "core/contracts/IEnemy.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/utils/LocalisedString.h"
#include "cover/level/CoverPatternController.h"
#include "cover/obstacles/Obstacles.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/spawners/EnemySpawnedEvent.h"
#include "cover/tutorials/BaseTutorial.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "shooting/explosions/Explosive.h"

namespace CoverMode {

namespace {

// Every component of type T below the pattern controller, by handle.
template <typename T>
std::vector<Platform::Handle<T>> Below(const Game::CoverPatternController* pattern) {
  std::vector<Platform::Handle<T>> out;
  // Without a pattern controller the candidate list is simply empty, and the tutorial has nothing
  // to choose from.
  if (!pattern) return out;
  std::vector<T*> found;
  pattern->GetGameObject().GetComponentsInChildren(found, true);
  out.reserve(found.size());
  for (T* c : found) out.emplace_back(c);
  return out;
}

// A destroyed candidate is skipped.
template <typename T, typename F>
Points PointsOf(const std::vector<Platform::Handle<T>>& candidates, F point) {
  Points out;
  out.reserve(candidates.size());
  for (const auto& h : candidates) {
    const T* c = h.GetAlive();
    // A dead candidate leaves an empty slot instead of being dropped, so indices keep matching the
    // handles. With the first of three destroyed the points are none, B, C, and index 2 still
    // means the third handle.
    out.push_back(c ? std::optional<Platform::Vector3>(point(*c)) : std::nullopt);
  }
  return out;
}

}  // namespace

// --- kill enemy ----------------------------------------------------------------

Game::EnemyRunnerController* CoverModeKillEnemyTutorial::FirstEnemy() const { return _firstEnemy.GetAlive(); }

void CoverModeKillEnemyTutorial::Prepare(BaseTutorial& tutorial) {
  BaseCoverModeShootTutorialLogic::Prepare(tutorial);
  auto& bus = Game::GlobalEventDispatcher::Instance();
  // Both listeners are needed from preparation on, since enemies can spawn or fall before the
  // hostage reaches the zone.
  bus.AddListener(*this, &CoverModeKillEnemyTutorial::OnEnemyDown);
  bus.AddListener(*this, &CoverModeKillEnemyTutorial::OnEnemySpawned);
}

void CoverModeKillEnemyTutorial::Destroy() {
  BaseCoverModeShootTutorialLogic::Destroy();
  auto& bus = Game::GlobalEventDispatcher::Instance();
  // The spawn listener is also dropped in StartTutorial; a logic that never started still has it,
  // so it is removed here in either case.
  bus.RemoveListener(*this, &CoverModeKillEnemyTutorial::OnEnemyDown);
  bus.RemoveListener(*this, &CoverModeKillEnemyTutorial::OnEnemySpawned);
}

void CoverModeKillEnemyTutorial::OnEnemySpawned(const Game::EnemySpawnedEvent& e) {
  // Held by handle: a runner destroyed before the start then counts as an empty point, not as a
  // dangling pointer.
  if (e.Enemy) _activeEnemies.emplace_back(e.Enemy);
}

void CoverModeKillEnemyTutorial::OnEnemyDown(const Game::EnemyDownEvent&) {
  // The event does not say which enemy fell as far as this handler cares, so the victim need not
  // be the chosen target. Time is not restored here and the completion waits for the win.
  if (_tutorial) _tutorial->CompleteTutorial(false, true);
}

void CoverModeKillEnemyTutorial::StartTutorial() {
  // The candidate list is closed before the base start runs, so an enemy that spawns later cannot
  // become the target.
  Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &CoverModeKillEnemyTutorial::OnEnemySpawned);
  BaseCoverModeShootTutorialLogic::StartTutorial();
}

void CoverModeKillEnemyTutorial::ChooseTarget() {
  const Points points =
      PointsOf(_activeEnemies, [](const Game::EnemyRunnerController& r) { return r.GetTransform().Position(); });
  const int i = Nearest(points, HostagePosition());
  // A negative index means that no candidate was usable. The handle is then cleared, not left at
  // an earlier choice, and CanShowMessage answers false.
  _firstEnemy = i >= 0 ? _activeEnemies[static_cast<size_t>(i)] : Platform::Handle<Game::EnemyRunnerController>{};
}

std::string CoverModeKillEnemyTutorial::GetTutorialMessage() const {
  return Game::LocalisedString::GetLocalisedString("tutorial_enemy");
}

bool CoverModeKillEnemyTutorial::CanShowMessage() const {
  const Game::EnemyRunnerController* runner = FirstEnemy();
  const Game::IEnemy* enemy = runner ? runner->Enemy() : nullptr;
  // A living runner may have no enemy or an already killed one; the message is refused in both
  // cases.
  return enemy && !enemy->IsKilled();
}

Platform::Transform* CoverModeKillEnemyTutorial::GetTutorialTarget() const {
  Game::EnemyRunnerController* runner = FirstEnemy();
  return runner ? &runner->GetTransform() : nullptr;
}

Platform::Vector3 CoverModeKillEnemyTutorial::GetTutorialTargetPoint() const {
  const Game::EnemyRunnerController* runner = FirstEnemy();
  const Game::IEnemy* enemy = runner ? runner->Enemy() : nullptr;
  // Falls back in steps: the enemy's centre, the runner's position if it has no enemy, and the
  // origin if the runner is gone. The origin is no real aim point; GetTutorialTarget is null in
  // that case.
  return enemy ? enemy->Center() : runner ? runner->GetTransform().Position() : Platform::Vector3{0, 0, 0};
}

// --- explosion and crushing ------------------------------------------------------

Game::Explosive* CoverModeExplosiveTutorial::TargetExplosive() const { return _targetExplosive.GetAlive(); }

void CoverModeExplosiveTutorial::Prepare(BaseTutorial& tutorial) {
  BaseCoverModeShootTutorialLogic::Prepare(tutorial);
  _explosives = Below<Game::Explosive>(Pattern());
}

void CoverModeExplosiveTutorial::ChooseTarget() {
  const Points points = PointsOf(_explosives, [](const Game::Explosive& e) { return e.GetTransform().Position(); });
  // The measuring point can change the choice. With explosives at 3 and 12 along the route, the
  // hostage at 0 and the zone at 10, the explosion tutorial takes the first (3 against 12) and the
  // crushing one the second (7 against 2).
  const int i = Nearest(points, MeasureFrom());
  _targetExplosive = i >= 0 ? _explosives[static_cast<size_t>(i)] : Platform::Handle<Game::Explosive>{};
}

bool CoverModeExplosiveTutorial::CanShowMessage() const {
  const Game::Explosive* e = TargetExplosive();
  // Two separate tests: the handle can still resolve to an object whose explosive already reports
  // itself destroyed.
  return e && !e->IsDestroyed();
}

Platform::Transform* CoverModeExplosiveTutorial::GetTutorialTarget() const {
  Game::Explosive* e = TargetExplosive();
  return e ? &e->GetTransform() : nullptr;
}

Platform::Vector3 CoverModeExplosiveTutorial::GetTutorialTargetPoint() const {
  const Game::Explosive* e = TargetExplosive();
  return e ? e->GetCenter() : Platform::Vector3{0, 0, 0};
}

std::string CoverModeExplosionTutorial::GetTutorialMessage() const {
  return Game::LocalisedString::GetLocalisedString("tutorial_explosion");
}

std::string CoverModeCrushingTutorial::GetTutorialMessage() const {
  return Game::LocalisedString::GetLocalisedString("tutorial_crushing");
}

// --- broken glass ------------------------------------------------------------------

Game::GlassDestroyer* CoverModeBrokeGlassTutorial::TargetGlass() const { return _targetGlass.GetAlive(); }

void CoverModeBrokeGlassTutorial::Prepare(BaseTutorial& tutorial) {
  BaseCoverModeShootTutorialLogic::Prepare(tutorial);
  _glasses = Below<Game::GlassDestroyer>(Pattern());
}

void CoverModeBrokeGlassTutorial::ChooseTarget() {
  const Points points = PointsOf(_glasses, [](const Game::GlassDestroyer& g) { return g.GetTransform().Position(); });
  const int i = Nearest(points, HostagePosition());
  _targetGlass = i >= 0 ? _glasses[static_cast<size_t>(i)] : Platform::Handle<Game::GlassDestroyer>{};
}

void CoverModeBrokeGlassTutorial::StartTutorial() {
  // The pane must be known before the base start, because the box is moved onto it first.
  ChooseTarget();
  Platform::BoxCollider* box = _hitCollider.GetAlive();
  if (const Game::GlassDestroyer* glass = TargetGlass(); glass && box) {
    // The box stands in for the pane as the shot's target.
    box->GetTransform().SetPosition(glass->GetCenter());
    // With a zero local centre the box lies exactly at its transform, which was just put at the
    // pane's centre; an offset left here would shift it off the pane.
    box->SetCenter({0, 0, 0});
    // A pane without a collider gives no size to copy, and the box keeps its own.
    if (const Platform::Collider* pane = glass->HitCollider()) box->SetSize(pane->GetBounds().Size());
  }
  BaseCoverModeShootTutorialLogic::StartTutorial();
}

std::string CoverModeBrokeGlassTutorial::GetTutorialMessage() const {
  return Game::LocalisedString::GetLocalisedString("tutorial_broke_glass");
}

bool CoverModeBrokeGlassTutorial::CanShowMessage() const {
  const Game::GlassDestroyer* g = TargetGlass();
  return g && !g->IsBroken();
}

Platform::Transform* CoverModeBrokeGlassTutorial::GetTutorialTarget() const {
  Platform::BoxCollider* box = _hitCollider.GetAlive();
  // A living box is not enough: without a chosen pane it was never placed, so it is not offered as
  // a target.
  return box && TargetGlass() ? &box->GetTransform() : nullptr;
}

Platform::Vector3 CoverModeBrokeGlassTutorial::GetTutorialTargetPoint() const {
  const Game::GlassDestroyer* g = TargetGlass();
  return g ? g->GetCenter() : Platform::Vector3{0, 0, 0};
}

// --- obstacle ------------------------------------------------------------------------

void CoverModeObstacleTutorial::Prepare(BaseTutorial& tutorial) {
  BaseCoverModeShootTutorialLogic::Prepare(tutorial);
  _obstacles = Below<Game::ObstacleLogicBase>(Pattern());
}

void CoverModeObstacleTutorial::ChooseTarget() {
  const Points points =
      PointsOf(_obstacles, [](const Game::ObstacleLogicBase& o) { return o.GetTransform().Position(); });
  const int i = Nearest(points, ZonePosition());
  _targetObstacle = i >= 0 ? _obstacles[static_cast<size_t>(i)] : Platform::Handle<Game::ObstacleLogicBase>{};
}

std::string CoverModeObstacleTutorial::GetTutorialMessage() const {
  return Game::LocalisedString::GetLocalisedString("tutorial_obstacle");
}

bool CoverModeObstacleTutorial::CanShowMessage() const {
  const Game::ObstacleLogicBase* o = _targetObstacle.GetAlive();
  return o && !o->IsFinished();
}

// The target is the obstacle's own transform, while the aim point below may lie on its button.
Platform::Transform* CoverModeObstacleTutorial::GetTutorialTarget() const {
  Game::ObstacleLogicBase* o = _targetObstacle.GetAlive();
  return o ? &o->GetTransform() : nullptr;
}

Platform::Vector3 CoverModeObstacleTutorial::GetTutorialTargetPoint() const {
  const Game::ObstacleLogicBase* o = _targetObstacle.GetAlive();
  const Game::ButtonActivated* button = o ? o->Button() : nullptr;
  // Without a button the aim falls back to the obstacle's position, and to the origin if the
  // obstacle is gone.
  if (!button) return o ? o->GetTransform().Position() : Platform::Vector3{0, 0, 0};
  // This button type supplies its own centre; for the others the transform's position has to do.
  if (const auto* any = dynamic_cast<const Game::ButtonAnyActivated*>(button)) return any->GetCenter();
  return button->GetTransform().Position();
}

// --- by type -------------------------------------------------------------------------

std::unique_ptr<BaseTutorialLogic> MakeCoverTutorialLogic(const BaseTutorial& tutorial) {
  // The logic is returned unprepared: its tutorial pointer is null and its candidate list empty
  // until Prepare is called.
  switch (tutorial.Type()) {
    case TutorialType::CoverModeKillEnemy: return std::make_unique<CoverModeKillEnemyTutorial>();
    case TutorialType::CoverModeExplosion: return std::make_unique<CoverModeExplosionTutorial>();
    case TutorialType::CoverModeBrokeGlass: return std::make_unique<CoverModeBrokeGlassTutorial>();
    case TutorialType::CoverModeCrushing: return std::make_unique<CoverModeCrushingTutorial>();
    case TutorialType::CoverModeObstacle: return std::make_unique<CoverModeObstacleTutorial>();
    default: return nullptr;
  }
}

}  // namespace CoverMode
