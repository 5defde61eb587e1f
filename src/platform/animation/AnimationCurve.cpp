/*
 * Evaluates keyframed curves and converts them to and from JSON. Evaluate first folds the time
 * into the keyed span with WrapTime, then finds the two keys around it and hands them to
 * EvaluateSegment, which uses a Hermite polynomial or, for weighted tangents, a Bezier solved
 * numerically for the time. The search relies on finite, time-sorted keys: SetKeys and AddKey
 * establish that order, and the constructors with keys and the JSON reader go through SetKeys.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"

namespace Platform {
namespace {

inline constexpr float kBezierTolerance = 1e-6f;  // in normalised segment time
inline constexpr int kBezierMaxIterations = 24;

// Tangents are not checked: a non-finite one is legal and marks a step.
bool Finite(const Keyframe& k) {
  return std::isfinite(k.time) && std::isfinite(k.value);
}

// Weights outside [0, 1] would fold the time axis of the Bezier back on itself.
float SideWeight(float w) {
  // NaN has to be caught before the clamp, which would pass it through.
  return std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : kDefaultKeyWeight;
}

bool HasBit(WeightedMode mode, WeightedMode bit) {
  return (static_cast<int32_t>(mode) & static_cast<int32_t>(bit)) != 0;
}

// fmod keeps the sign of x, so times before the first key need the shift: -0.5 with m = 2 gives
// 1.5.
double PositiveMod(double x, double m) {
  double r = std::fmod(x, m);
  return r < 0 ? r + m : r;
}

// Bezier of the normalised time axis: handles at x1 and x2 in [0, 1], so it
// rises monotonically from 0 to 1 and Newton steps can be kept in a bracket.
float SolveBezierParameter(float s, float x1, float x2) {
  auto x = [&](float u) {
    float v = 1 - u;
    return 3 * v * v * u * x1 + 3 * v * u * u * x2 + u * u * u;
  };
  auto dx = [&](float u) {
    float v = 1 - u;
    return 3 * v * v * x1 + 6 * v * u * (x2 - x1) + 3 * u * u * (1 - x2);
  };
  // Starting at u = s is already exact for unweighted handles: with x1 = 1/3 and x2 = 2/3 the
  // cubic reduces to x(u) = u.
  float lo = 0, hi = 1, u = s;
  for (int i = 0; i < kBezierMaxIterations; ++i) {
    float err = x(u) - s;
    if (std::fabs(err) < kBezierTolerance) break;
    // The axis rises with u, so the sign of the error tells which side of the root u lies on and
    // the bracket can shrink.
    if (err > 0)
      hi = u;
    else
      lo = u;
    float d = dx(u);
    // With both weights 1 (x1 = 1, x2 = 0) the slope is 0 at u = 0.5; dividing by it would throw
    // the step far away, so a flat slope bisects instead.
    float next = d > 1e-6f ? u - err / d : 0.5f * (lo + hi);
    // Fall back to bisection whenever Newton leaves the bracket.
    u = (next > lo && next < hi) ? next : 0.5f * (lo + hi);
  }
  return u;
}

// Once shares its number with Clamp and comes out as "Clamp". A number without an enumerator gives
// nullptr, which makes WrapModeToJson write the integer.
const char* WrapModeName(WrapMode m) {
  switch (m) {
    case WrapMode::Default:
      return "Default";
    case WrapMode::Clamp:
      return "Clamp";
    case WrapMode::Loop:
      return "Loop";
    case WrapMode::PingPong:
      return "PingPong";
    case WrapMode::ClampForever:
      return "ClampForever";
  }
  return nullptr;
}

WrapMode WrapModeFromJson(const nlohmann::json& j) {
  // Unknown integers are kept as they are; WrapTime treats them like a clamp. Unknown names have
  // no number to keep and become Clamp below.
  if (j.is_number_integer()) return static_cast<WrapMode>(Json::GetInteger<int32_t>(j, "wrap mode"));
  const auto name = j.get<std::string>();
  if (name == "Default") return WrapMode::Default;
  if (name == "Once" || name == "Clamp") return WrapMode::Clamp;
  if (name == "Loop") return WrapMode::Loop;
  if (name == "PingPong") return WrapMode::PingPong;
  if (name == "ClampForever") return WrapMode::ClampForever;
  Log::Warning("curve: unknown wrap mode '{}', clamping", name);
  return WrapMode::Clamp;
}

void WrapModeToJson(nlohmann::json& j, WrapMode m) {
  if (const char* name = WrapModeName(m))
    j = name;
  else
    j = static_cast<int32_t>(m);
}

}  // namespace

float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) {
  const float dt = b.time - a.time;
  // Written as a negation so that NaN is caught along with keys at the same time; either would
  // spoil the division.
  if (!(dt > 0)) return a.value;
  const float s = (time - a.time) / dt;
  if (s <= 0) return a.value;
  if (s >= 1) return b.value;
  // Tested after the end checks, so a step still reaches b's value at b's own time.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

  // Tangents are per unit of time, while the polynomial runs over s from 0 to 1. For a line from
  // (0, 0) to (2, 10) the slope 5 becomes 10, and time 0.5 (s = 0.25) gives 2.5.
  const float m0 = a.outTangent * dt;
  const float m1 = b.inTangent * dt;
  const bool weighted = HasBit(a.weightedMode, WeightedMode::Out) || HasBit(b.weightedMode, WeightedMode::In);
  if (!weighted) {
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * m1;
  }
  const float w0 = HasBit(a.weightedMode, WeightedMode::Out) ? SideWeight(a.outWeight) : kDefaultKeyWeight;
  const float w1 = HasBit(b.weightedMode, WeightedMode::In) ? SideWeight(b.inWeight) : kDefaultKeyWeight;
  // The in handle reaches back from the segment's end, hence 1 - w1. The solved u is the Bezier
  // parameter at that time and differs from s once the weights do more than split the axis in
  // thirds.
  const float u = SolveBezierParameter(s, w0, 1 - w1);
  const float v = 1 - u;
  const float y1 = a.value + w0 * m0;
  const float y2 = b.value - w1 * m1;
  return v * v * v * a.value + 3 * v * v * u * y1 + 3 * v * u * u * y2 + u * u * u * b.value;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  // Both tangents default to 0, so the curve starts slowly: from (0, 0) to (1, 1) it is 0.15625 at
  // time 0.25.
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  const size_t before = keys.size();
  // Must come before the sort: a NaN time breaks the ordering the comparison has to provide.
  std::erase_if(keys, [](const Keyframe& k) { return !Finite(k); });
  if (keys.size() != before)
    Log::Warning("curve: dropped {} key(s) with a non-finite time or value", before - keys.size());
  // Equal times are kept, unlike in AddKey. Between the end keys they make a jump: the curve
  // arrives at the first of them and leaves from the last, so their given order matters.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  _keys = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!Finite(key)) return -1;
  auto it =
      std::lower_bound(_keys.begin(), _keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  if (it != _keys.end() && it->time == key.time) return -1;
  it = _keys.insert(it, key);
  return static_cast<int>(it - _keys.begin());
}

void AnimationCurve::RemoveKey(size_t index) {
  if (index < _keys.size()) _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

// Needs at least one key. With keys from 1 to 3, time 3.5 becomes 1.5 under Loop and 2.5 under
// PingPong. The last key's own time is not wrapped, so a loop still shows its end value there.
float AnimationCurve::WrapTime(float time) const {
  const double first = _keys.front().time;
  const double last = _keys.back().time;
  const double span = last - first;
  // A zero span cannot be a modulus, and fmod of an infinite time is NaN; Evaluate answers both
  // with an end key.
  if (span <= 0 || std::isinf(time)) return time;
  const bool before = time < first;
  if (!before && time <= last) return time;
  switch (before ? preWrapMode : postWrapMode) {
    case WrapMode::Loop:
      return static_cast<float>(first + PositiveMod(time - first, span));
    case WrapMode::PingPong: {
      double p = PositiveMod(time - first, 2 * span);
      if (p > span) p = 2 * span - p;
      return static_cast<float>(first + p);
    }
    // The time stays outside the keys, and Evaluate turns that into the end key's value.
    default:
      return time;
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) {
    if (!_warnedEmpty) {
      Log::Warning("curve: evaluated with no keys, answering 0");
      _warnedEmpty = true;
    }
    return 0;
  }
  if (_keys.size() == 1 || std::isnan(time)) return _keys.front().value;
  const float t = WrapTime(time);
  if (t <= _keys.front().time) return _keys.front().value;
  if (t >= _keys.back().time) return _keys.back().value;
  // The two checks above leave t strictly between the end keys, so next has a key before it and is
  // never end().
  auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  return EvaluateSegment(*(next - 1), *next, t);
}

void to_json(nlohmann::json& j, const Keyframe& k) {
  j = nlohmann::json{{"time", k.time},
                     {"value", k.value},
                     {"inTangent", k.inTangent},
                     {"outTangent", k.outTangent},
                     {"inWeight", k.inWeight},
                     {"outWeight", k.outWeight},
                     {"weightedMode", static_cast<int32_t>(k.weightedMode)}};
}

void from_json(const nlohmann::json& j, Keyframe& k) {
  k = Keyframe();
  k.time = j.value("time", 0.0f);
  k.value = j.value("value", 0.0f);
  k.inTangent = j.value("inTangent", 0.0f);
  k.outTangent = j.value("outTangent", 0.0f);
  k.inWeight = j.value("inWeight", kDefaultKeyWeight);
  k.outWeight = j.value("outWeight", kDefaultKeyWeight);
  if (auto it = j.find("weightedMode"); it != j.end()) {
    if (it->is_number_integer()) {
      k.weightedMode = static_cast<WeightedMode>(Json::GetInteger<int32_t>(*it, "weightedMode"));
    } else {
      const auto name = it->get<std::string>();
      k.weightedMode = name == "In"     ? WeightedMode::In
                       : name == "Out"  ? WeightedMode::Out
                       : name == "Both" ? WeightedMode::Both
                                        : WeightedMode::None;
      // None is also the fallback, so the name itself has to be compared to tell a real "None"
      // from an unknown one.
      if (k.weightedMode == WeightedMode::None && name != "None")
        Log::Warning("curve: unknown weighted mode '{}', using None", name);
    }
  }
}

void to_json(nlohmann::json& j, const AnimationCurve& c) {
  j = nlohmann::json::object();
  WrapModeToJson(j["preWrapMode"], c.preWrapMode);
  WrapModeToJson(j["postWrapMode"], c.postWrapMode);
  j["keys"] = c.Keys();
}

void from_json(const nlohmann::json& j, AnimationCurve& c) {
  // Starts from a fresh curve so that nothing of the old one survives where the JSON omits a
  // field.
  c = AnimationCurve();
  if (auto it = j.find("preWrapMode"); it != j.end()) c.preWrapMode = WrapModeFromJson(*it);
  if (auto it = j.find("postWrapMode"); it != j.end()) c.postWrapMode = WrapModeFromJson(*it);
  if (auto it = j.find("keys"); it != j.end()) c.SetKeys(it->get<std::vector<Keyframe>>());
}

}  // namespace Platform
