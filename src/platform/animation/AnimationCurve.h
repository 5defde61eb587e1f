#pragma once
// A keyframed curve of one float over time: tuning curves of weapons and
// cameras, time-scale curves, and the curves stored in chunk files.
//
// Between two keys the curve is a cubic Hermite segment built from the first
// key's out tangent and the second key's in tangent (value per second). When
// the first key weights its out side or the second its in side, the segment is
// a Bezier in (time, value) whose handles reach weight × segment length along
// the tangents; the weight of an unweighted side is 1/3, so a segment without
// weights is the same curve either way. A non-finite tangent makes the segment
// a step that holds the first key's value. The curve passes exactly through
// every key.
//
// Outside the keys the pre-wrap mode (before the first key) and the post-wrap
// mode (after the last key) apply: Loop repeats the keyed span, PingPong
// repeats it back and forth, and every other mode (Default, Once, Clamp,
// ClampForever, or a value this build does not know) holds the end key's
// value. Wrap and weight modes keep their stored integer, so a curve read from
// a file writes back the same numbers.
//
// No keys: Evaluate answers 0 and logs once per curve. One key: its value.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Platform {

enum class WrapMode : int32_t {
  Default = 0,
  Once = 1,
  Clamp = 1,
  Loop = 2,
  PingPong = 4,
  ClampForever = 8,
};

// Bit 1: the in side is weighted; bit 2: the out side is weighted.
enum class WeightedMode : int32_t { None = 0, In = 1, Out = 2, Both = 3 };

// Weight of a side whose handle is not weighted.
inline constexpr float kDefaultKeyWeight = 1.0f / 3.0f;

struct Keyframe {
  float time = 0;  // seconds (or whatever unit the curve's owner uses)
  float value = 0;
  float inTangent = 0;   // value per unit of time, arriving at the key
  float outTangent = 0;  // value per unit of time, leaving the key
  float inWeight = kDefaultKeyWeight;
  float outWeight = kDefaultKeyWeight;
  WeightedMode weightedMode = WeightedMode::None;

  Keyframe() = default;
  Keyframe(float t, float v, float inTan = 0, float outTan = 0)
      : time(t), value(v), inTangent(inTan), outTangent(outTan) {}
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve final {
 public:
  AnimationCurve() = default;
  // Keys are kept sorted by time (stable for equal times).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
  [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  [[nodiscard]] static AnimationCurve Constant(float t0, float t1, float value);
  // Flat tangents at both ends: a smooth step from v0 to v1.
  [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  [[nodiscard]] float Evaluate(float time) const;

  [[nodiscard]] const std::vector<Keyframe>& Keys() const noexcept { return _keys; }
  [[nodiscard]] size_t Length() const noexcept { return _keys.size(); }
  void SetKeys(std::vector<Keyframe> keys);
  // Inserts in time order; answers the key's index, or -1 (nothing added)
  // when a key already sits at that time or the key is not finite.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  void RemoveKey(size_t index);
  void ClearKeys() { _keys.clear(); }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  bool operator==(const AnimationCurve& o) const {
    return _keys == o._keys && preWrapMode == o.preWrapMode && postWrapMode == o.postWrapMode;
  }

 private:
  [[nodiscard]] float WrapTime(float time) const;

  std::vector<Keyframe> _keys;
  mutable bool _warnedEmpty = false;
};

// Value of the segment from key a to key b at `time` (a.time <= time <= b.time).
[[nodiscard]] float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time);

// JSON form: {"preWrapMode": "Clamp" | 1, "postWrapMode": ..., "keys": [{"time", "value",
// "inTangent", "outTangent", "inWeight", "outWeight", "weightedMode": "None" | 0}]}.
// Missing fields take the defaults above; wrap modes are written as names.
void to_json(nlohmann::json& j, const Keyframe& k);
void from_json(const nlohmann::json& j, Keyframe& k);
void to_json(nlohmann::json& j, const AnimationCurve& c);
void from_json(const nlohmann::json& j, AnimationCurve& c);

}  // namespace Platform
