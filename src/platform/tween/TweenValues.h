/*
 * Blends typed values between two ends and hands the result to a setter or callback. Begin fixes a
 * start that is read late, Apply blends at the eased progress, and Increment moves both ends on by
 * one loop's change. Overloads of LerpValue, IsFiniteValue and AddChange let the same templates
 * serve floats, vectors, colours and quaternions.
 */
#pragma once
// The value kinds a tween can drive, and how each is blended.
#include <cmath>
#include <functional>

#include "platform/engine/Math.h"
#include "platform/tween/TweenNode.h"

namespace Platform {

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 LerpValue(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector3 LerpValue(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector4 LerpValue(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
inline Color LerpValue(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Shortest way round; an overshooting ease extrapolates along the same arc.
inline Quaternion LerpValue(const Quaternion& a, const Quaternion& b, float t) {
  // q and -q are the same rotation; taking the sign with a non-negative dot keeps the arc at 180
  // degrees or less.
  Quaternion to = glm::dot(a, b) < 0 ? -b : b;
  if (t >= 0 && t <= 1) return glm::normalize(glm::slerp(a, to, t));
  // Outside 0 to 1 the turn from a is raised to the power t: a 90 degree turn at 1.1 gives 99
  // degrees.
  return glm::normalize(a * glm::pow(glm::inverse(a) * to, t));
}

inline bool IsFiniteValue(float v) { return std::isfinite(v); }
inline bool IsFiniteValue(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFiniteValue(const Vector3& v) { return IsFinite(v); }
inline bool IsFiniteValue(const Vector4& v) { return IsFiniteValue(Vector3(v)) && std::isfinite(v.w); }
inline bool IsFiniteValue(const Color& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}
inline bool IsFiniteValue(const Quaternion& q) { return IsFinite(q); }

// The change of one loop, for incremental loops.
template <typename T>
T AddChange(const T& end, const T& start, const T& value) {
  return value + (end - start);
}
inline Color AddChange(const Color& end, const Color& start, const Color& v) {
  return {v.r + end.r - start.r, v.g + end.g - start.g, v.b + end.b - start.b, v.a + end.a - start.a};
}
inline Quaternion AddChange(const Quaternion& end, const Quaternion& start, const Quaternion& v) {
  // The turn from start to end is applied on the left: 0 to 90 degrees about one axis moves on to
  // 180.
  return glm::normalize(end * glm::inverse(start) * v);
}

// Reads the start from a getter when the tween starts and writes through a setter.
template <typename T>
class GetSetValue final : public TweenValue {
 public:
  GetSetValue(std::function<T()> getter, std::function<void(const T&)> setter, T end)
      : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}
  // Without a getter the start equals the end, so each Apply writes the end value.
  void Begin() override { _start = _getter ? _getter() : _end; }
  void Apply(float e) override {
    if (_setter) _setter(LerpValue(_start, _end, e));
  }
  void Increment() override {
    // Worked out before either end changes, since it needs both old values: 10 to 15 becomes 15 to
    // 20.
    T next = AddChange(_end, _start, _end);
    _start = _end;
    _end = next;
  }

 private:
  std::function<T()> _getter;
  std::function<void(const T&)> _setter;
  T _start{}, _end{};
};

// A plain value from `from` to `to` handed to a callback.
template <typename T>
class FromToValue final : public TweenValue {
 public:
  // Both ends are known at creation, so Begin stays the base's no-op.
  FromToValue(T from, T to, std::function<void(const T&)> onValue) : _from(from), _to(to), _onValue(std::move(onValue)) {}
  void Apply(float e) override {
    if (_onValue) _onValue(LerpValue(_from, _to, e));
  }
  void Increment() override {
    T next = AddChange(_to, _from, _to);
    _from = _to;
    _to = next;
  }

 private:
  T _from, _to;
  std::function<void(const T&)> _onValue;
};

}  // namespace Platform
