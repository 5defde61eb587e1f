#pragma once
// Kill cameras and the player's death count their time in scaled time: a time
// scale of 0 would freeze them for ever, so their curves are read with a floor.
#include <algorithm>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Log.h"

namespace Game {

inline constexpr float kMinEffectTimeScale = 0.05f;

// The curve at t, at least the floor; `warned` keeps the log to one line per effect.
[[nodiscard]] inline float EffectTimeScale(const Platform::AnimationCurve& curve, float t, const char* effect,
                                           bool& warned) {
  const float v = curve.Evaluate(t);
  if (v >= kMinEffectTimeScale) return v;
  if (!warned) {
    Platform::Log::Warning("{}: time scale {} raised to {}", effect, v, kMinEffectTimeScale);
    warned = true;
  }
  return kMinEffectTimeScale;
}

}  // namespace Game
