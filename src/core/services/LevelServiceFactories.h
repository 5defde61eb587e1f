#pragma once
// How the level and round holders get the services that later areas build.
// The game installs the real makers once at start-up (the flow's
// InstallGameServiceFactories); a maker left empty means that service is not
// made, and the holder logs it.
#include <functional>
#include <memory>

#include "core/types/LevelType.h"

namespace Platform {
class Transform;
}

namespace Game {

class ILevelService;
class IMotionService;
class IPatternProgress;

struct LevelServiceFactories {
  // The camera mover for a mode, turning the given camera rig.
  std::function<std::unique_ptr<ILevelService>(GameMode, Platform::Transform& rig)> cameraMover;
  std::function<std::unique_ptr<ILevelService>()> boosterManager;
  // The touch input; it also derives from TouchEvents.
  std::function<std::unique_ptr<ILevelService>()> touchInput;
  // Cover gameplay scenes only; LevelServices calls its Init.
  std::function<std::unique_ptr<ILevelService>()> coverServices;
  // Clears a pause left over from the previous scene.
  std::function<void()> resumeGame;
  // GameServices: the round's chunk progress and the cover mode's motion.
  std::function<std::unique_ptr<IPatternProgress>(GameMode)> curveProgress;
  std::function<std::unique_ptr<IMotionService>()> coverMotion;

  static void Install(LevelServiceFactories factories);
  [[nodiscard]] static const LevelServiceFactories& Installed();
};

}  // namespace Game
