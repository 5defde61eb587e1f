/*
 * Reads the tuning assets from JSON and answers lookups in the cottage and event type tables.
 * Scalar members are optional and keep their present value when absent, while vectors, rectangles
 * and view angles pass through helpers that also check shape or range and throw. The lookups do
 * not throw on an unknown key: they log it and return a substitute, so a caller gets a usable
 * value either way.
 */
#include "core/configs/TuningAssets.h"

#include <nlohmann/json.hpp>

#include "core/configs/JsonHelper.h"
#include "platform/engine/Log.h"

namespace Game::Configs {

namespace {
// An absent or null member leaves the vector untouched, but a list of any other length than 3 is
// an error rather than being partly read.
void Vec(const nlohmann::json& j, const char* name, Platform::Vector3& out) {
  if (auto it = j.find(name); it != j.end() && !it->is_null()) {
    if (!it->is_array() || it->size() != 3)
      throw nlohmann::json::type_error::create(302, std::string(name) + " must be [x, y, z]", &*it);
    out = {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>()};
  }
}
void Rect(const nlohmann::json& j, const char* name, ShootModeConfig::Rect4& out) {
  if (auto it = j.find(name); it != j.end() && !it->is_null()) {
    if (!it->is_array() || it->size() != 4)
      throw nlohmann::json::type_error::create(302, std::string(name) + " must be [left, right, down, up]", &*it);
    // The order is left, right, down, up; swapping entries in the data would not be noticed here.
    out = {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>(), it->at(3).get<float>()};
  }
}
// A field of view of 0 or a straight angle leaves no picture to project (the
// projection divides by the tangent of half of it).
void FieldOfView(const nlohmann::json& j, const char* name, float& out) {
  JsonOptional(j, name, out);
  // Tests the final value, so a default left in place by an absent member must pass as well.
  // Written as a negation so that NaN, for which both comparisons are false, is refused too.
  if (!(out > 0 && out < 180))
    throw nlohmann::json::out_of_range::create(
        406, fmt::format("'{}' must be an angle in degrees above 0 and below 180, not {}", name, out), &j);
}
}  // namespace

void from_json(const nlohmann::json& j, ShootModeConfig& c) {
  JsonOptional(j, "ballSpeed", c.BallSpeed);
  JsonOptional(j, "ballSize", c.BallSize);
  JsonOptional(j, "burstReloadTime", c.BurstReload);
  JsonOptional(j, "bombConfigIndex", c.BombConfigIndex);
  JsonOptional(j, "explosionsEnabled", c.ExplosionsEnabled);
  JsonOptional(j, "timescaleRotationDuration", c.TimescaleRotationDuration);
  JsonOptional(j, "timescaleRotationCurve", c.TimescaleRotationCurve);
  JsonOptional(j, "shootDelay", c.ShootDelay);
  JsonOptional(j, "shootAnimationDelay", c.ShootAnimationDelay);
  JsonOptional(j, "shootAnimationWaitTime", c.ShootAnimationWaitTime);
  JsonOptional(j, "shootAnimationResetTime", c.ShootAnimationResetTime);
  Rect(j, "screenShootRect", c.ScreenShootRect);
  Rect(j, "coverModeScreenShootRect", c.CoverModeScreenShootRect);
  JsonOptional(j, "screenShootRadius", c.ScreenShootRadius);
  JsonOptional(j, "shootPointOffset", c.ShootPointOffset);
  // A "coverMode" that is not an object is passed over without an error, leaving both multipliers
  // as they were; wrong types inside the object still throw.
  if (auto cm = j.find("coverMode"); cm != j.end() && cm->is_object()) {
    JsonOptional(*cm, "trailTimeMultiplier", c.CoverMode.TrailTimeMultiplier);
    JsonOptional(*cm, "timeScaleImpulseCompensation", c.CoverMode.TimeScaleImpulseCompensation);
  }
}

void from_json(const nlohmann::json& j, CameraConfig& c) {
  // All four angles are checked on every read, so one bad value rejects the camera configuration.
  FieldOfView(j, "cameraScaleDefault", c.CameraScaleDefault);
  FieldOfView(j, "cameraScaleIpad", c.CameraScaleIpad);
  FieldOfView(j, "cameraScaleLandscapeDefault", c.CameraScaleLandscapeDefault);
  FieldOfView(j, "cameraScaleLandscapeIpad", c.CameraScaleLandscapeIpad);
}

void from_json(const nlohmann::json& j, LevelsConfig& c) {
  JsonOptional(j, "tutorialLevels", c.TutorialLevels);
  JsonOptional(j, "randomLevels", c.RandomLevels);
  JsonOptional(j, "eventLevels", c.EventLevels);
  JsonOptional(j, "coverLevels", c.CoverLevels);
}

CottagesConfig::CottagePoint CottagesConfig::GetPoint(int index) const {
  if (index >= 0 && static_cast<size_t>(index) < _points.size()) return _points[static_cast<size_t>(index)];
  Platform::Log::Error("Unknown cottage points by index: {}", index);
  // The first point stands in for a bad index, and a default point when there are none. With 4
  // points, index 4 gives point 0.
  return _points.empty() ? CottagePoint{} : _points.front();
}

void from_json(const nlohmann::json& j, CottagesConfig& c) {
  // Emptied first so that reading into a used object replaces its points instead of adding to
  // them.
  c._points.clear();
  if (auto pts = j.find("points"); pts != j.end())
    for (const auto& p : *pts) {
      // Constructed anew for each entry, so a missing position or rotation takes the default and
      // not the previous point's value.
      CottagesConfig::CottagePoint cp;
      Vec(p, "position", cp.Position);
      Vec(p, "rotation", cp.RotationEuler);
      c._points.push_back(cp);
    }
  Vec(j, "chunkOffset", c._chunkOffset);
  Vec(j, "cameraOffset", c._cameraOffset);
}

const EventTypeConfig::EventType& EventTypeConfig::GetEventType(const std::string& eventType) const {
  // Built on the first lookup. It holds positions in _types rather than pointers, so it remains
  // right if the configuration is copied or moved.
  if (_typesDictionary.empty())
    for (size_t i = 0; i < _types.size(); ++i) _typesDictionary.emplace(_types[i].Type, i);
  auto it = _typesDictionary.find(eventType);
  if (it != _typesDictionary.end()) return _types[it->second];
  Platform::Log::Error("EventTypeConfig: no entry for event type '{}'", eventType);
  // Static because a reference is returned; a local object would be gone by the time the caller
  // used it.
  static const EventType kEmpty;
  return kEmpty;
}

void from_json(const nlohmann::json& j, EventTypeConfig& c) {
  c._types.clear();
  // Must be cleared together with _types: GetEventType rebuilds only an empty dictionary, so old
  // entries would point at wrong or missing positions.
  c._typesDictionary.clear();
  for (const auto& e : j.at("types")) {
    EventTypeConfig::EventType t;
    // The key of the lookup, and so required: a missing "Type" throws, as does a missing "types"
    // list, while the other members may be absent.
    t.Type = e.at("Type").get<std::string>();
    JsonOptional(e, "SpritePopup", t.SpritePopup);
    JsonOptional(e, "SpriteWin", t.SpriteWin);
    JsonOptional(e, "SpriteWinIcon", t.SpriteWinIcon);
    JsonOptional(e, "SpriteBanner", t.SpriteBanner);
    JsonOptional(e, "SpriteCursor", t.SpriteCursor);
    JsonOptional(e, "SkinVanilla", t.SkinVanilla);
    JsonOptional(e, "SkinCover", t.SkinCover);
    JsonOptional(e, "WorldVanilla", t.WorldVanilla);
    JsonOptional(e, "WorldCover", t.WorldCover);
    JsonOptional(e, "Title", t.Title);
    c._types.push_back(std::move(t));
  }
}

}  // namespace Game::Configs
