#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/animation/AnimationCurve.h"

namespace Platform {
namespace {

// Straight line from (0, 0) to (2, 4): easy to read wrapped values off.
AnimationCurve Ramp(WrapMode pre, WrapMode post) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 4);
  c.preWrapMode = pre;
  c.postWrapMode = post;
  return c;
}

struct WrapCase {
  const char* name;
  WrapMode pre;
  WrapMode post;
  float time;
  float expected;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << c.name;
}

class CurveWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(CurveWrap, EvaluatesWrappedTime) {
  const WrapCase& c = GetParam();
  EXPECT_NEAR(Ramp(c.pre, c.post).Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CurveWrap,
    ::testing::Values(WrapCase{"inside", WrapMode::Clamp, WrapMode::Clamp, 0.5f, 1.0f},
                      WrapCase{"at first key", WrapMode::Loop, WrapMode::Loop, 0.0f, 0.0f},
                      WrapCase{"at last key", WrapMode::Loop, WrapMode::Loop, 2.0f, 4.0f},
                      WrapCase{"clamp before", WrapMode::Clamp, WrapMode::Clamp, -1.0f, 0.0f},
                      WrapCase{"clamp after", WrapMode::Clamp, WrapMode::Clamp, 3.0f, 4.0f},
                      WrapCase{"default after", WrapMode::Default, WrapMode::Default, 7.0f, 4.0f},
                      WrapCase{"clamp forever after", WrapMode::ClampForever, WrapMode::ClampForever, 7.0f, 4.0f},
                      WrapCase{"loop after", WrapMode::Clamp, WrapMode::Loop, 3.0f, 2.0f},
                      WrapCase{"loop after, whole span", WrapMode::Clamp, WrapMode::Loop, 4.0f, 0.0f},
                      WrapCase{"loop before", WrapMode::Loop, WrapMode::Clamp, -0.5f, 3.0f},
                      WrapCase{"ping-pong coming back", WrapMode::Clamp, WrapMode::PingPong, 2.5f, 3.0f},
                      WrapCase{"ping-pong back at start", WrapMode::Clamp, WrapMode::PingPong, 4.0f, 0.0f},
                      WrapCase{"ping-pong second pass", WrapMode::Clamp, WrapMode::PingPong, 5.0f, 2.0f},
                      WrapCase{"ping-pong before", WrapMode::PingPong, WrapMode::Clamp, -0.5f, 1.0f},
                      WrapCase{"pre loop, post clamp", WrapMode::Loop, WrapMode::Clamp, 10.0f, 4.0f},
                      WrapCase{"unknown mode clamps", static_cast<WrapMode>(3), static_cast<WrapMode>(3), 3.0f, 4.0f}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(AnimationCurve, HermiteBetweenKeysAndExactAtKeys) {
  // Flat tangents: the smooth step 3s^2 - 2s^3.
  AnimationCurve flat({Keyframe(0, 0), Keyframe(1, 1)});
  EXPECT_FLOAT_EQ(flat.Evaluate(0.0f), 0.0f);
  EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);
  EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(flat.Evaluate(1.0f), 1.0f);

  // Three keys with uneven spacing and values: every key is hit exactly.
  AnimationCurve bumpy({Keyframe(0, 1, 0, 5), Keyframe(0.3f, -2, 7, -3), Keyframe(2, 10, 1, 1)});
  EXPECT_FLOAT_EQ(bumpy.Evaluate(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(bumpy.Evaluate(0.3f), -2.0f);
  EXPECT_FLOAT_EQ(bumpy.Evaluate(2.0f), 10.0f);
  // Tangents scale with the segment length: slope 2 over a span of 4.
  AnimationCurve line({Keyframe(1, 0, 2, 2), Keyframe(5, 8, 2, 2)});
  EXPECT_NEAR(line.Evaluate(2.0f), 2.0f, 1e-5f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, WeightedKeys) {
  Keyframe a(0, 0), b(1, 1);
  a.weightedMode = WeightedMode::Out;
  b.weightedMode = WeightedMode::In;

  // Weights of 1/3 on both sides are the plain Hermite segment.
  AnimationCurve plain({Keyframe(0, 0, 0, 0.7f), Keyframe(1, 1, 1.4f, 0)});
  Keyframe a3(0, 0, 0, 0.7f), b3(1, 1, 1.4f, 0);
  a3.weightedMode = WeightedMode::Both;
  b3.weightedMode = WeightedMode::Both;
  AnimationCurve thirds({a3, b3});
  for (float t = 0; t <= 1.0f; t += 0.05f) EXPECT_NEAR(thirds.Evaluate(t), plain.Evaluate(t), 1e-4f) << t;

  // Full weights with flat tangents: handles at (1, 0) and (0, 1). At the
  // Bezier parameter u = 1/4 the time is 3u - 6u^2 + 4u^3 = 0.4375 and the
  // value 3u^2 - 2u^3 = 0.15625.
  a.outWeight = 1;
  b.inWeight = 1;
  AnimationCurve heavy({a, b});
  EXPECT_NEAR(heavy.Evaluate(0.4375f), 0.15625f, 1e-4f);
  EXPECT_NEAR(heavy.Evaluate(0.5f), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(heavy.Evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(heavy.Evaluate(1.0f), 1.0f);

  // A weight on a side the mode does not weight is ignored.
  Keyframe c(0, 0), d(1, 1);
  c.outWeight = 1;
  d.inWeight = 1;
  const AnimationCurve flat({Keyframe(0, 0), Keyframe(1, 1)});
  EXPECT_NEAR(AnimationCurve({c, d}).Evaluate(0.4375f), flat.Evaluate(0.4375f), 1e-6f);

  // Weights out of range are held to 0..1, so the value stays finite and in the keys' range.
  a.outWeight = 40;
  b.inWeight = -3;
  AnimationCurve wild({a, b});
  for (float t = 0; t <= 1.0f; t += 0.01f) {
    const float v = wild.Evaluate(t);
    ASSERT_TRUE(std::isfinite(v)) << t;
    EXPECT_GE(v, -1e-4f);
    EXPECT_LE(v, 1.0f + 1e-4f);
  }
}

TEST(AnimationCurve, BadInputGivesDefinedAnswers) {
  AnimationCurve none;
  EXPECT_EQ(none.Evaluate(0.5f), 0.0f);
  EXPECT_EQ(none.Evaluate(7.0f), 0.0f);

  AnimationCurve single({Keyframe(3, 42)});
  single.postWrapMode = WrapMode::Loop;
  EXPECT_EQ(single.Evaluate(-10.0f), 42.0f);
  EXPECT_EQ(single.Evaluate(100.0f), 42.0f);

  AnimationCurve loop = Ramp(WrapMode::Loop, WrapMode::Loop);
  EXPECT_EQ(loop.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(loop.Evaluate(std::numeric_limits<float>::infinity()), 4.0f);

  // Keys are sorted on the way in; keys with a NaN are dropped.
  AnimationCurve messy({Keyframe(2, 4), Keyframe(std::nanf(""), 1), Keyframe(0, 0, 0, 0)});
  ASSERT_EQ(messy.Length(), 2u);
  EXPECT_EQ(messy.Keys()[0].time, 0.0f);
  EXPECT_EQ(messy.AddKey(2, 9), -1);  // a key already sits there
  EXPECT_EQ(messy.AddKey(1, 2), 1);
  EXPECT_EQ(messy.Keys()[1].value, 2.0f);
}

TEST(AnimationCurve, JsonRoundTripKeepsEveryField) {
  Keyframe a(0.5f, 1.5f, 0.25f, -2);
  a.inWeight = 0.1f;
  a.outWeight = 0.9f;
  a.weightedMode = WeightedMode::Both;
  AnimationCurve c({a, Keyframe(2, 3)});
  c.preWrapMode = WrapMode::PingPong;
  c.postWrapMode = static_cast<WrapMode>(3);  // not a mode we know, kept as stored
  const nlohmann::json j = c;
  EXPECT_EQ(j["preWrapMode"], "PingPong");
  EXPECT_EQ(j["postWrapMode"], 3);
  EXPECT_EQ(j.get<AnimationCurve>(), c);

  const auto parsed = nlohmann::json::parse(
                          R"({"preWrapMode": 2, "postWrapMode": "ClampForever",
                              "keys": [{"time": 1, "value": 2, "weightedMode": "In", "inWeight": 0.5}]})")
                          .get<AnimationCurve>();
  EXPECT_EQ(parsed.preWrapMode, WrapMode::Loop);
  EXPECT_EQ(parsed.postWrapMode, WrapMode::ClampForever);
  ASSERT_EQ(parsed.Length(), 1u);
  EXPECT_EQ(parsed.Keys()[0].weightedMode, WeightedMode::In);
  EXPECT_EQ(parsed.Keys()[0].outWeight, kDefaultKeyWeight);
}

}  // namespace
}  // namespace Platform
