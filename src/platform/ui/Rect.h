#pragma once
// An axis-aligned rectangle: (x, y) is the bottom-left corner.
#include <algorithm>

#include "platform/engine/Math.h"

namespace Platform {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  [[nodiscard]] static Rect FromMinMax(const Vector2& min, const Vector2& max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  [[nodiscard]] Vector2 Min() const { return {x, y}; }
  [[nodiscard]] Vector2 Max() const { return {x + width, y + height}; }
  [[nodiscard]] Vector2 Size() const { return {width, height}; }
  [[nodiscard]] Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a tap on a shared border reaches the widget on top.
  [[nodiscard]] bool Contains(const Vector2& p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  [[nodiscard]] Rect Intersect(const Rect& o) const {
    Vector2 lo = glm::max(Min(), o.Min());
    Vector2 hi = glm::max(lo, glm::min(Max(), o.Max()));
    return FromMinMax(lo, hi);
  }
  bool operator==(const Rect&) const = default;
};

inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace Platform
