#pragma once
// Easing functions: a normalised time t in [0, 1] to a progress value that
// starts at 0 and ends at 1 (back and elastic eases leave [0, 1] in between).
#include <functional>

namespace Platform {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// Any function of normalised time (a keyframed curve, a lambda) may replace an ease.
using EaseCurve = std::function<float(float)>;

// Overshoot of the back eases (about 10% past the end).
inline constexpr float kDefaultBackOvershoot = 1.70158f;
// Amplitude of the elastic eases; values below 1 behave as 1.
inline constexpr float kDefaultElasticAmplitude = 1.0f;
// Period of the elastic eases as a share of the duration; 0 picks the ease's own
// (0.3 for In and Out, 0.45 for InOut).
inline constexpr float kDefaultElasticPeriod = 0.0f;

struct EaseParams {
  // Overshoot for back eases, amplitude for elastic eases.
  float overshootOrAmplitude = -1;  // negative: the ease's default
  float period = kDefaultElasticPeriod;
};

// Progress at t; t is clamped to [0, 1] and the ends are exact (0 and 1).
[[nodiscard]] float EvaluateEase(Ease ease, float t, const EaseParams& params = {});

}  // namespace Platform
