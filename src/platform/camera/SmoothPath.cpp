/*
 * Evaluates a Catmull-Rom curve through waypoints held in the object's local space, and converts
 * positions along it between path units, distance and 0..1. Controls gathers the four points
 * around a position, the Local methods and EvaluateRoll feed them to the spline, and the public
 * evaluators apply the object's transform. Distances come from the table _distances, which
 * PathLength builds when it finds it empty and the setters invalidate. The two unit converters
 * therefore call PathLength before they read the table.
 */
#include "platform/camera/SmoothPath.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace {
template <typename T>
T CatmullRom(const T& p0, const T& p1, const T& p2, const T& p3, float u) {
  // Gives p1 at u 0 and p2 at u 1, so the curve passes through its waypoints; p0 and p3 just shape
  // the bend.
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (u * u) +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * (u * u * u));
}
template <typename T>
T CatmullRomTangent(const T& p0, const T& p1, const T& p2, const T& p3, float u) {
  // The derivative of CatmullRom by u; at u 0 it is half of p2 - p0.
  return 0.5f * ((-p0 + p2) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u +
                 3.0f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * (u * u));
}
}  // namespace

void SmoothPath::SetWaypoints(std::vector<Waypoint> waypoints) {
  size_t before = waypoints.size();
  std::erase_if(waypoints, [](const Waypoint& w) { return !IsFinite(w.position) || !std::isfinite(w.roll); });
  if (waypoints.size() != before)
    Log::Warning("SmoothPath '{}': {} waypoints that are not finite dropped", GetGameObject().Name(),
                 before - waypoints.size());
  _waypoints = std::move(waypoints);
  InvalidateDistanceCache();
}

void SmoothPath::SetLooped(bool looped) {
  _looped = looped;
  InvalidateDistanceCache();
}

void SmoothPath::SetResolution(int samplesPerSegment) {
  // At least 1, because BuildDistances and ToNativePathUnits divide by it.
  _resolution = std::clamp(samplesPerSegment, 1, 1000);
  InvalidateDistanceCache();
}

float SmoothPath::MaxPos() const noexcept {
  const auto n = static_cast<float>(_waypoints.size());
  if (n < 2) return 0;
  // One path unit per segment. A loop adds the segment from the last waypoint back to the first: 4
  // waypoints give 4 looped, 3 open.
  return _looped ? n : n - 1;
}

// Finds the segment holding pos (in path units), the fraction u along it and its four control
// points. Needs at least two waypoints, which the callers check first.
void SmoothPath::Controls(float pos, int& segment, float& u, Vector3 p[4], float r[4]) const {
  const int n = static_cast<int>(_waypoints.size());
  float maxPos = MaxPos();
  pos = std::clamp(pos, 0.0f, maxPos);
  // The end belongs to the last segment: with 4 open waypoints, pos 3 gives segment 2 and u 1, not
  // a segment 3 that does not exist.
  segment = std::min(static_cast<int>(std::floor(pos)), std::max(0, static_cast<int>(maxPos) - 1));
  u = pos - static_cast<float>(segment);
  for (int k = 0; k < 4; ++k) {
    int i = segment - 1 + k;
    if (_looped) {
      // The remainder of a negative number is negative in C++, hence the second step: -1 with n 4
      // gives 3.
      i = ((i % n) + n) % n;
      p[k] = _waypoints[static_cast<size_t>(i)].position;
      r[k] = _waypoints[static_cast<size_t>(i)].roll;
    } else if (i < 0) {  // mirror the first segment past the start
      p[k] = 2.0f * _waypoints[0].position - _waypoints[1].position;
      r[k] = 2.0f * _waypoints[0].roll - _waypoints[1].roll;
    } else if (i > n - 1) {
      // The same mirroring past the end: last waypoints at 4 and 6 give a control point at 8.
      p[k] = 2.0f * _waypoints[static_cast<size_t>(n - 1)].position - _waypoints[static_cast<size_t>(n - 2)].position;
      r[k] = 2.0f * _waypoints[static_cast<size_t>(n - 1)].roll - _waypoints[static_cast<size_t>(n - 2)].roll;
    } else {
      p[k] = _waypoints[static_cast<size_t>(i)].position;
      r[k] = _waypoints[static_cast<size_t>(i)].roll;
    }
  }
}

Vector3 SmoothPath::LocalPosition(float pos) const {
  if (_waypoints.empty()) return Vec3::Zero;
  if (_waypoints.size() == 1) return _waypoints[0].position;
  int segment;
  float u;
  Vector3 p[4];
  float r[4];
  Controls(pos, segment, u, p, r);
  return CatmullRom(p[0], p[1], p[2], p[3], u);
}

Vector3 SmoothPath::LocalTangent(float pos) const {
  if (_waypoints.size() < 2) return Vec3::Zero;
  int segment;
  float u;
  Vector3 p[4];
  float r[4];
  Controls(pos, segment, u, p, r);
  return CatmullRomTangent(p[0], p[1], p[2], p[3], u);
}

float SmoothPath::EvaluateRoll(float pos, PathPositionUnits units) const {
  if (_waypoints.empty()) return 0;
  if (_waypoints.size() == 1) return _waypoints[0].roll;
  int segment;
  float u;
  Vector3 p[4];
  float r[4];
  // Controls takes path units, so other units are converted here, unlike in the Local methods,
  // which expect path units already.
  Controls(ToNativePathUnits(pos, units), segment, u, p, r);
  return CatmullRom(r[0], r[1], r[2], r[3], u);
}

void SmoothPath::BuildDistances() const {
  // Entry k is the length travelled up to path position k / _resolution: 3 segments at resolution
  // 10 make 31 entries.
  const int steps = static_cast<int>(MaxPos()) * _resolution;
  _distances.assign(static_cast<size_t>(steps) + 1, 0.0f);
  Vector3 prev = LocalPosition(0);
  for (int k = 1; k <= steps; ++k) {
    Vector3 p = LocalPosition(static_cast<float>(k) / static_cast<float>(_resolution));
    // Sums straight chords, so a higher resolution follows the curve more closely. Lengths are in
    // local space and do not include the object's scale.
    _distances[static_cast<size_t>(k)] = _distances[static_cast<size_t>(k - 1)] + glm::length(p - prev);
    prev = p;
  }
}

float SmoothPath::PathLength() const {
  if (_waypoints.size() < 2) return 0;
  if (_distances.empty()) BuildDistances();
  return _distances.back();
}

float SmoothPath::StandardizePos(float pos, PathPositionUnits units) const {
  if (!std::isfinite(pos)) return 0;
  float max = units == PathPositionUnits::PathUnits ? MaxPos()
              : units == PathPositionUnits::Distance ? PathLength()
                                                      : 1.0f;
  if (max <= 0) return 0;
  if (_looped) {
    // With max 4, -1 wraps to 3 and 4 wraps to 0, the same point of the loop. An open path clamps
    // instead.
    float r = std::fmod(pos, max);
    return r < 0 ? r + max : r;
  }
  return std::clamp(pos, 0.0f, max);
}

float SmoothPath::ToNativePathUnits(float pos, PathPositionUnits units) const {
  if (units == PathPositionUnits::PathUnits) return StandardizePos(pos, units);
  float length = PathLength();
  if (length <= 0) return 0;
  float d = units == PathPositionUnits::Normalized ? StandardizePos(pos, units) * length
                                                   : StandardizePos(pos, PathPositionUnits::Distance);
  // Finds the first entry not below d, so d lies between entries k - 1 and k. The table is sorted
  // because lengths only add up.
  auto it = std::lower_bound(_distances.begin(), _distances.end(), d);
  if (it == _distances.begin()) return 0;
  if (it == _distances.end()) return MaxPos();
  size_t k = static_cast<size_t>(it - _distances.begin());
  float d0 = _distances[k - 1], d1 = _distances[k];
  float f = d1 > d0 ? (d - d0) / (d1 - d0) : 0.0f;
  // At resolution 10, k 13 and f 0.5 give 12.5 / 10, path position 1.25.
  return (static_cast<float>(k - 1) + f) / static_cast<float>(_resolution);
}

float SmoothPath::FromPathNativeUnits(float pathUnits, PathPositionUnits units) const {
  pathUnits = StandardizePos(pathUnits, PathPositionUnits::PathUnits);
  if (units == PathPositionUnits::PathUnits) return pathUnits;
  float length = PathLength();
  if (length <= 0) return 0;
  float x = pathUnits * static_cast<float>(_resolution);
  // Capped so that k + 1 is still an entry: at the very end the last interval is used with a
  // fraction of 1. A length above 0 guarantees at least two entries.
  size_t k = std::min(static_cast<size_t>(x), _distances.size() - 2);
  float d = _distances[k] + (_distances[k + 1] - _distances[k]) * (x - static_cast<float>(k));
  return units == PathPositionUnits::Distance ? d : d / length;
}

Vector3 SmoothPath::EvaluatePosition(float pos, PathPositionUnits units) const {
  return GetTransform().TransformPoint(LocalPosition(ToNativePathUnits(pos, units)));
}

Vector3 SmoothPath::EvaluateTangent(float pos, PathPositionUnits units) const {
  return GetTransform().TransformDirection(LocalTangent(ToNativePathUnits(pos, units)));
}

Quaternion SmoothPath::EvaluateOrientation(float pos, PathPositionUnits units) const {
  float native = ToNativePathUnits(pos, units);
  const Transform& t = GetTransform();
  Vector3 forward = t.TransformDirection(LocalTangent(native));
  // Waypoints on the same spot can leave no tangent to look along; the object's own rotation
  // stands in.
  Quaternion q = glm::length(forward) > 1e-6f ? LookRotation(forward, t.Up()) : t.Rotation();
  // Multiplied on the right, so the roll turns about the path's own forward axis.
  return glm::normalize(q * AngleAxis(EvaluateRoll(native), Vec3::Forward));
}

// Returns path units. Samples the whole path first, since a curve can come near the point in
// several places, then narrows down around the best sample. Distances are compared in local space.
float SmoothPath::FindClosestPoint(const Vector3& world, int samplesPerSegment) const {
  if (_waypoints.size() < 2 || !IsFinite(world)) return 0;
  const Vector3 p = GetTransform().InverseTransformPoint(world);
  const int perSegment = std::max(2, samplesPerSegment);
  const float step = 1.0f / static_cast<float>(perSegment);
  const int samples = static_cast<int>(MaxPos()) * perSegment;
  float best = 0, bestD = INFINITY;
  for (int k = 0; k <= samples; ++k) {
    float u = static_cast<float>(k) * step;
    float d = glm::length(LocalPosition(u) - p);
    // Strictly less, so of equally near samples the earliest wins.
    if (d < bestD) bestD = d, best = u;
  }
  // Refine inside the neighbouring samples (golden-section search).
  float lo = std::max(0.0f, best - step), hi = std::min(MaxPos(), best + step);
  constexpr float kGolden = 0.618034f;
  // Each round keeps about 0.618 of the bracket, so 30 leave under a millionth of it.
  for (int i = 0; i < 30; ++i) {
    float a = hi - (hi - lo) * kGolden, b = lo + (hi - lo) * kGolden;
    if (glm::length(LocalPosition(a) - p) < glm::length(LocalPosition(b) - p)) hi = b;
    else lo = a;
  }
  // On a loop, a result at MaxPos becomes 0, the same point.
  return StandardizePos(0.5f * (lo + hi), PathPositionUnits::PathUnits);
}

}  // namespace Platform
