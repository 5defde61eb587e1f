#pragma once
// The per-mode services of a level. A mode outside GameMode fails with
// std::invalid_argument("Game mode not supported!").
#include <memory>
#include <optional>
#include <vector>

#include "chunks/flow/PatternEnemies.h"
#include "core/types/LevelType.h"

namespace Platform {
class Transform;
}

namespace ChunkSaveSystem {
class PatternController;
class PatternsUpdateLogic;
class StartGameAnimation;
}  // namespace ChunkSaveSystem

namespace Game {

class CameraTransformManager;
class CurveProgress;

class ModeServicesFabric final {
 public:
  ModeServicesFabric() = delete;
  [[nodiscard]] static std::unique_ptr<CameraTransformManager> GetCameraTransformManager(
      GameMode mode, Platform::Transform& cameraTransform);
  [[nodiscard]] static std::unique_ptr<CurveProgress> GetCurveProgress(GameMode mode);
  [[nodiscard]] static std::unique_ptr<ChunkSaveSystem::PatternsUpdateLogic> GetPatternsUpdateLogic(
      GameMode mode, ChunkSaveSystem::PatternEnemies enemies,
      const std::vector<ChunkSaveSystem::PatternController*>& patterns, Platform::Transform& cameraParent);
  // rotateTo: the target facing, for AroundTower only.
  [[nodiscard]] static std::unique_ptr<ChunkSaveSystem::StartGameAnimation> GetStartGameAnimation(
      GameMode mode, const std::vector<ChunkSaveSystem::PatternController*>& patterns,
      Platform::Transform& cameraParent, std::optional<float> rotateTo);
};

}  // namespace Game
