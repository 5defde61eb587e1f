#pragma once
// Frame time. Scaled time follows the time scale; unscaled time is the real
// frame time. Inside FixedUpdate and physics steps DeltaTime() is the fixed step.
#include <cstdint>

namespace Platform {

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  // A frame longer than this is cut to it (in scaled seconds) for the game.
  float maximumDeltaTime = 1.0f / 3.0f;
  int maxFixedStepsPerFrame = 8;
  int64_t frameCount = 0;
  double sceneLoadTime = 0;  // scaled time at the last scene load
  int targetFrameRate = 60;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
float FixedDeltaTime();
double TimeSinceStart();
double UnscaledTime();
double TimeSinceLevelLoad();
float TimeScale();
int64_t FrameCount();
int TargetFrameRate();
// Negative and non-finite scales are refused with a log line.
void SetTimeScale(float scale);
// Non-positive and non-finite steps are refused with a log line.
void SetFixedDeltaTime(float seconds);
void SetTargetFrameRate(int fps);
}  // namespace Time

}  // namespace Platform
