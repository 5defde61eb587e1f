#include "flow/level/ModeServicesFabric.h"

#include <stdexcept>

#include "chunks/flow/CurveProgress.h"
#include "shooting/camera/CameraTransformManager.h"

namespace Game {

namespace {
[[noreturn]] void Unsupported() { throw std::invalid_argument("Game mode not supported!"); }
}  // namespace

std::unique_ptr<CameraTransformManager> ModeServicesFabric::GetCameraTransformManager(
    GameMode mode, Platform::Transform& cameraTransform) {
  switch (mode) {
    case GameMode::AroundTower:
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

}  // namespace Game
