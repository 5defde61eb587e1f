/*
 * Picks the concrete camera, curve progress, pattern update or start animation class for a game
 * mode. Each method is a switch of its own that builds a new object and gives the caller
 * ownership; nothing is stored between calls. The modes are grouped differently from one switch to
 * the next, so a new mode needs a deliberate place in all four.
 */
#include "flow/level/ModeServicesFabric.h"

#include <stdexcept>

#include "chunks/flow/CurveProgress.h"
#include "chunks/flow/ModePatternsUpdateLogics.h"
#include "chunks/flow/StartCottagesGameAnimation.h"
#include "chunks/flow/StartGameAnimation.h"
#include "shooting/camera/CameraTransformManager.h"

namespace Game {

namespace {
// Because it never returns, the methods below can end with it instead of a return value. It is
// reached when the mode matches no case, for example an out-of-range integer cast to GameMode.
[[noreturn]] void Unsupported() { throw std::invalid_argument("Game mode not supported!"); }
}  // namespace

std::unique_ptr<CameraTransformManager> ModeServicesFabric::GetCameraTransformManager(
    GameMode mode, Platform::Transform& cameraTransform) {
  // There is no default label, so a compiler can warn when a new GameMode value has no case here.
  switch (mode) {
    case GameMode::AroundTower:
    // Cottages shares the rotating camera with AroundTower, yet it has its own update logic and
    // start animation further down.
    case GameMode::Cottages: return std::make_unique<CameraRotation>(cameraTransform);
    case GameMode::BetweenBuildings: return std::make_unique<CameraMovement>(cameraTransform);
    case GameMode::Cover: return std::make_unique<CameraDefault>(cameraTransform);
  }
  Unsupported();
}

std::unique_ptr<CurveProgress> ModeServicesFabric::GetCurveProgress(GameMode mode) {
  switch (mode) {
    case GameMode::AroundTower:
    case GameMode::Cottages:
    case GameMode::Cover: return std::make_unique<AroundTowerCurveProgress>();
    case GameMode::BetweenBuildings: return std::make_unique<BetweenBuildingsCurveProgress>();
  }
  Unsupported();
}

std::unique_ptr<ChunkSaveSystem::PatternsUpdateLogic> ModeServicesFabric::GetPatternsUpdateLogic(
    GameMode mode, ChunkSaveSystem::PatternEnemies enemies,
    const std::vector<ChunkSaveSystem::PatternController*>& patterns, Platform::Transform& cameraParent) {
  using namespace ChunkSaveSystem;
  switch (mode) {
    case GameMode::AroundTower:
    case GameMode::Cover:
      // The enemies arrive by value and are moved on; just one case runs, so they are moved once.
      return std::make_unique<AroundTowerPatternUpdateLogic>(std::move(enemies), patterns, cameraParent);
    case GameMode::BetweenBuildings:
      return std::make_unique<BetweenBuildingsPatternsUpdateLogic>(std::move(enemies), patterns, cameraParent);
    case GameMode::Cottages:
      return std::make_unique<CottagesPatternsUpdateLogic>(std::move(enemies), patterns, cameraParent);
  }
  Unsupported();
}

std::unique_ptr<ChunkSaveSystem::StartGameAnimation> ModeServicesFabric::GetStartGameAnimation(
    GameMode mode, const std::vector<ChunkSaveSystem::PatternController*>& patterns,
    Platform::Transform& cameraParent, std::optional<float> rotateTo) {
  using namespace ChunkSaveSystem;
  switch (mode) {
    case GameMode::AroundTower:
    // Cover takes the AroundTower animation, and rotateTo is passed on unchecked, also when it is
    // empty.
    case GameMode::Cover: return std::make_unique<StartAroundTowerGameAnimation>(patterns, cameraParent, rotateTo);
    case GameMode::BetweenBuildings:
      return std::make_unique<StartBetweenBuildingsGameAnimation>(patterns, cameraParent, rotateTo);
    case GameMode::Cottages: return std::make_unique<StartCottagesGameAnimation>(patterns, cameraParent, rotateTo);
  }
  Unsupported();
}

}  // namespace Game
