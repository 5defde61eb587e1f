/*
 * Free functions that read and set one TimeState: the current engine's, or a static fallback while
 * no engine exists. Nothing here advances the clock; the setters just store values for the code
 * that does.
 */
#include "platform/engine/Time.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace {
TimeState& State() {
  static TimeState fallback;
  return Engine::Exists() ? Engine::Current().GetTime() : fallback;
}
}  // namespace

namespace Time {
float DeltaTime() {
  const TimeState& t = State();
  // With the default step, a call inside a fixed step gives 0.02 whatever the frame took.
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float FixedDeltaTime() { return State().fixedDeltaTime; }
double TimeSinceStart() { return State().time; }
double UnscaledTime() { return State().unscaledTime; }
double TimeSinceLevelLoad() { return State().time - State().sceneLoadTime; }
float TimeScale() { return State().timeScale; }
int64_t FrameCount() { return State().frameCount; }
int TargetFrameRate() { return State().targetFrameRate; }

void SetTimeScale(float scale) {
  // Zero passes, which stops scaled time. The finite test is needed because NaN < 0 is false.
  if (!std::isfinite(scale) || scale < 0) {
    Log::Error("time scale {} refused", scale);
    return;
  }
  State().timeScale = scale;
}

void SetFixedDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) {
    Log::Error("fixed step {} refused", seconds);
    return;
  }
  State().fixedDeltaTime = seconds;
}

void SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
}  // namespace Time

namespace detail {
double ScaledNow() { return State().time; }
double UnscaledNow() { return State().unscaledTime; }
int64_t FrameNow() { return State().frameCount; }
}  // namespace detail

}  // namespace Platform
