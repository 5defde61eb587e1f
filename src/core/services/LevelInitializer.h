#pragma once
// The scene's engine settings, applied before the level services exist:
// time scale, physics step, frame rate and a screen that never sleeps; then
// the notification request of the configured level.
#include "core/types/LevelType.h"

namespace Game {

class LevelInitializer final {
 public:
  LevelInitializer() = delete;
  static inline constexpr float kFixedStep = 0.02f;              // seconds
  static inline constexpr float kLowEffectsCoverStep = 1.0f / 30;  // seconds

  static void Init(GameMode mode);
  // At the configured level, once per process.
  static void SendRequestNotification();
};

}  // namespace Game
