/*
 * Maps progress from 0 to 1 onto an eased fraction for a chosen curve. The back and elastic curves
 * use tweeny when the parameters ask for the defaults and are otherwise computed here; the other
 * curves come straight from tweeny, run from 0 to 1 so that its result is the fraction itself.
 * Back and elastic results can leave the range 0 to 1 on the way.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <cstdint>
// tweeny's headers use fixed-width integers without including their header.
#include <tweeny/tweeny.h>

namespace Platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// A period of 0 or less selects the default; InOutElastic gets one and a half times that of the
// others.
float ElasticPeriod(Ease ease, float period) {
  if (period > 0) return period;
  return ease == Ease::InOutElastic ? 0.45f : 0.3f;
}

// The elastic and back families with chosen parameters; with the default
// parameters the library's own functions are used.
float Elastic(Ease ease, float t, float a, float p) {
  float s;
  // asin(1 / a) has no value for an amplitude between 0 and 1, so a is raised to 1, where the
  // shift is a quarter period. The shift makes the curve meet its ends: for OutElastic at 0, a *
  // sin(-asin(1 / a)) + 1 is -1 + 1 = 0.
  if (a < 1) {
    a = 1;
    s = p / 4;
  } else {
    s = p / (2 * kPi) * std::asin(1 / a);
  }
  switch (ease) {
    case Ease::InElastic:
      t -= 1;
      return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
    case Ease::OutElastic:
      return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
    default:
      t *= 2;
      if (t < 1) {
        t -= 1;
        return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
      }
      t -= 1;
      return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
  }
}

// s sets how far the curve overshoots. InBack with s = 2 at t = 0.5 gives 0.25 * (1.5 - 2) =
// -0.125, and s = 0 leaves a plain cubic.
float Back(Ease ease, float t, float s) {
  switch (ease) {
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack:
      t -= 1;
      return t * t * ((s + 1) * t + s) + 1;
    default:
      s *= 1.525f;
      t *= 2;
      if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
      t -= 2;
      return 0.5f * (t * t * ((s + 1) * t + s) + 2);
  }
}

}  // namespace

float EvaluateEase(Ease ease, float t, const EaseParams& params) {
  if (!(t > 0)) return 0;  // also NaN
  // With both ends answered here, they are exact for every curve, and the formulas below only see
  // values strictly between 0 and 1.
  if (t >= 1) return 1;
  using e = tweeny::easing;
  const float a = params.overshootOrAmplitude;
  switch (ease) {
    case Ease::Linear: return e::linearEasing::run(t, 0.0f, 1.0f);
    case Ease::InSine: return e::sinusoidalInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutSine: return e::sinusoidalOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return e::sinusoidalInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InQuad: return e::quadraticInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return e::quadraticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return e::quadraticInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InCubic: return e::cubicInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return e::cubicOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutCubic: return e::cubicInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InQuart: return e::quarticInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutQuart: return e::quarticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutQuart: return e::quarticInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InQuint: return e::quinticInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutQuint: return e::quinticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutQuint: return e::quinticInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InExpo: return e::exponentialInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutExpo: return e::exponentialOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutExpo: return e::exponentialInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InCirc: return e::circularInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutCirc: return e::circularOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutCirc: return e::circularInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InBounce: return e::bounceInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return e::bounceOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutBounce: return e::bounceInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      // A negative value asks for the library's default overshoot; 0 is a real value and gives no
      // overshoot.
      if (a < 0) {
        if (ease == Ease::InBack) return e::backInEasing::run(t, 0.0f, 1.0f);
        if (ease == Ease::OutBack) return e::backOutEasing::run(t, 0.0f, 1.0f);
        return e::backInOutEasing::run(t, 0.0f, 1.0f);
      }
      return Back(ease, t, a);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      // The library curve serves only when both parameters are left at their defaults. With
      // amplitude 1.5 and period 0, InElastic is computed here with 1.5 and 0.3.
      if (a < 0 && params.period <= 0) {
        if (ease == Ease::InElastic) return e::elasticInEasing::run(t, 0.0f, 1.0f);
        if (ease == Ease::OutElastic) return e::elasticOutEasing::run(t, 0.0f, 1.0f);
        return e::elasticInOutEasing::run(t, 0.0f, 1.0f);
      }
      return Elastic(ease, t, a < 0 ? kDefaultElasticAmplitude : a, ElasticPeriod(ease, params.period));
  }
  // A value outside the enum behaves as linear.
  return t;
}

}  // namespace Platform
