#pragma once
// The per-mode services of a level. A mode outside GameMode fails with
// std::invalid_argument("Game mode not supported!").
#include <memory>

#include "core/types/LevelType.h"

namespace Platform {
class Transform;
}

namespace Game {

class CameraTransformManager;
class CurveProgress;

class ModeServicesFabric final {
 public:
  ModeServicesFabric() = delete;
  [[nodiscard]] static std::unique_ptr<CameraTransformManager> GetCameraTransformManager(
      GameMode mode, Platform::Transform& cameraTransform);
  [[nodiscard]] static std::unique_ptr<CurveProgress> GetCurveProgress(GameMode mode);
};

}  // namespace Game
