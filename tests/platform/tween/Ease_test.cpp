/*
 * Checks EvaluateEase against formulas written out here a second time, in double precision. Cases
 * pairs each ease with its name and formula, and the first test walks that table at seven inner
 * times, then at both ends, outside the range and with NaN. The second test passes its own
 * parameters for the back and elastic eases and compares them with the general formulas. The
 * formulas serve inner times only, because some of them miss 0 or 1 slightly at the ends.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace Platform {
namespace {

constexpr double kPi = 3.14159265358979323846;

double BounceOut(double t) {
  const double n1 = 7.5625, d1 = 2.75;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5 / d1;
    return n1 * t * t + 0.75;
  }
  if (t < 2.5 / d1) {
    t -= 2.25 / d1;
    return n1 * t * t + 0.9375;
  }
  t -= 2.625 / d1;
  return n1 * t * t + 0.984375;
}

struct EaseCase {
  Ease ease;
  const char* name;
  std::function<double(double)> formula;
};

// The table is built on the first call and outlives it, so the lambdas that use s, c2, c3, c4 or
// c5 copy them with [=]; references would dangle. With c3 = s + 1, InBack ends at c3 - s = 1.
const std::vector<EaseCase>& Cases() {
  const double s = 1.70158, c3 = s + 1, c2 = s * 1.525;
  const double c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
  static const std::vector<EaseCase> cases = {
      {Ease::Linear, "Linear", [](double t) { return t; }},
      {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
      {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
      {Ease::InOutSine, "InOutSine", [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
      {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
      {Ease::OutQuad, "OutQuad", [](double t) { return 1 - (1 - t) * (1 - t); }},
      {Ease::InOutQuad, "InOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
      {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
      {Ease::OutCubic, "OutCubic", [](double t) { return 1 - std::pow(1 - t, 3); }},
      {Ease::InOutCubic, "InOutCubic", [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
      {Ease::InQuart, "InQuart", [](double t) { return std::pow(t, 4); }},
      {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(1 - t, 4); }},
      {Ease::InOutQuart, "InOutQuart", [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
      {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
      {Ease::OutQuint, "OutQuint", [](double t) { return 1 - std::pow(1 - t, 5); }},
      {Ease::InOutQuint, "InOutQuint", [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
      {Ease::InExpo, "InExpo", [](double t) { return std::pow(2, 10 * t - 10); }},
      {Ease::OutExpo, "OutExpo", [](double t) { return 1 - std::pow(2, -10 * t); }},
      {Ease::InOutExpo, "InOutExpo",
       [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
      {Ease::InCirc, "InCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
      {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
      {Ease::InOutCirc, "InOutCirc",
       [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
       }},
      {Ease::InBack, "InBack", [=](double t) { return c3 * t * t * t - s * t * t; }},
      {Ease::OutBack, "OutBack", [=](double t) { return 1 + c3 * std::pow(t - 1, 3) + s * std::pow(t - 1, 2); }},
      {Ease::InOutBack, "InOutBack",
       [=](double t) {
         // Dips below 0 before it rises: at t = 0.25 the first half gives about -0.0997.
         return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
       }},
      {Ease::InElastic, "InElastic", [=](double t) { return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4); }},
      {Ease::OutElastic, "OutElastic", [=](double t) { return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1; }},
      {Ease::InOutElastic, "InOutElastic",
       [=](double t) {
         // Both halves meet at 0.5: there the power is 1 and the sine is that of a quarter turn
         // back, -1, so the second half gives -1 / 2 + 1.
         return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
       }},
      {Ease::InBounce, "InBounce", [](double t) { return 1 - BounceOut(1 - t); }},
      {Ease::OutBounce, "OutBounce", [](double t) { return BounceOut(t); }},
      {Ease::InOutBounce, "InOutBounce",
       [](double t) { return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2; }},
  };
  return cases;
}

TEST(Ease, EveryEaseMatchesItsFormulaInsideAndIsExactAtTheEnds) {
  for (const EaseCase& c : Cases()) {
    for (double t : {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9}) {
      EXPECT_NEAR(EvaluateEase(c.ease, static_cast<float>(t)), c.formula(t), 2e-4) << c.name << " at " << t;
    }
    // Exact equality, where the plain formula would not do: InExpo gives 2 to the power -10, about
    // 0.00098, at time 0.
    EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f) << c.name;
    EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f) << c.name;
    EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f) << c.name << " clamps below";
    EXPECT_EQ(EvaluateEase(c.ease, 2.0f), 1.0f) << c.name << " clamps above";
    EXPECT_EQ(EvaluateEase(c.ease, std::nanf("")), 0.0f) << c.name << " NaN time";
  }
  // Fails when an ease is dropped from the table or added to it, so the count has to change
  // together with the table.
  EXPECT_EQ(Cases().size(), 31u);
}

TEST(Ease, BackOvershootAndElasticAmplitudeAndPeriodAreHonoured) {
  const double s = 3;
  for (double t : {0.2, 0.5, 0.8}) {
    double outBack = 1 + (s + 1) * std::pow(t - 1, 3) + s * std::pow(t - 1, 2);
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, static_cast<float>(t), {3.0f, 0}), outBack, 1e-4);
    double inBack = (s + 1) * t * t * t - s * t * t;
    EXPECT_NEAR(EvaluateEase(Ease::InBack, static_cast<float>(t), {3.0f, 0}), inBack, 1e-4);

    // The shift makes the curve start at 0: at t = 0 the sine is -1/a, so the product is -1 and
    // the added 1 cancels it. With a = 2 and p = 0.5 the shift is about 0.0417. An amplitude below
    // 1 would have no arcsine here.
    const double a = 2, p = 0.5, shift = p / (2 * kPi) * std::asin(1 / a);
    double outElastic = a * std::pow(2, -10 * t) * std::sin((t - shift) * 2 * kPi / p) + 1;
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, static_cast<float>(t), {2.0f, 0.5f}), outElastic, 1e-4);
  }
  // A stronger overshoot goes further past the end.
  float peakDefault = 0, peakStrong = 0;
  for (float t = 0; t <= 1; t += 0.01f) {
    peakDefault = std::max(peakDefault, EvaluateEase(Ease::OutBack, t));
    peakStrong = std::max(peakStrong, EvaluateEase(Ease::OutBack, t, {3.0f, 0}));
  }
  // The highest point of OutBack is 1 + 4s³ / (27(s + 1)²). That is about 1.1 for s = 1.70158 and
  // 1.25 for s = 3, which leaves room for the 0.1 margin below.
  EXPECT_NEAR(peakDefault, 1.1f, 0.01f);
  EXPECT_GT(peakStrong, peakDefault + 0.1f);
}

}  // namespace
}  // namespace Platform
