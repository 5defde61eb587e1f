#pragma once
// Designer tuning kept in configuration assets under "Configs/": shooting,
// camera fields of view, the levels configuration, cottage placements and
// live-event types; plus the try-gun sequence element built from remote text.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/configs/PatternsConfig.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "core/catalogs/WeaponCustomizationConfig.h"

namespace Game::Configs {

struct ShootModeConfig {
  struct CoverModeSettings {
    float TrailTimeMultiplier = 2;
    Platform::AnimationCurve TimeScaleImpulseCompensation;
  };
  // Tap area: fractions of the screen width (left, right) and height (down, up)
  // measured from the screen centre.
  struct Rect4 {
    float left = 0, right = 0, down = 0, up = 0;
  };
  float BallSpeed = 5;
  float BallSize = 0.5f;
  float BurstReload = 0.1f;  // seconds
  int BombConfigIndex = 8;
  bool ExplosionsEnabled = false;
  float TimescaleRotationDuration = 0;  // seconds
  Platform::AnimationCurve TimescaleRotationCurve;
  float ShootDelay = 0;              // seconds
  float ShootAnimationDelay = 0;     // seconds
  float ShootAnimationWaitTime = 0;  // seconds
  float ShootAnimationResetTime = 0; // seconds
  Rect4 ScreenShootRect;
  Rect4 CoverModeScreenShootRect;
  float ScreenShootRadius = 0;
  float ShootPointOffset = 0;
  CoverModeSettings CoverMode;
};

// Fields of view in degrees (resource "Configs/CameraSettings"); the load
// refuses one outside (0, 180), naming the field.
struct CameraConfig {
  float CameraScaleDefault = 37;
  float CameraScaleIpad = 45;
  float CameraScaleLandscapeDefault = 34;
  float CameraScaleLandscapeIpad = 34;
};

struct LevelsConfig {
  std::vector<TutorialPatternsConfig> TutorialLevels;
  RandomPatternsConfig RandomLevels;
  EventPatternsConfig EventLevels;
  CoverPatternsConfig CoverLevels;
};

class CottagesConfig {
 public:
  struct CottagePoint {
    Platform::Vector3 Position{0, 0, 0};
    Platform::Vector3 RotationEuler{0, 0, 0};
    [[nodiscard]] Platform::Quaternion Rotation() const { return Platform::QuatFromEuler(RotationEuler); }
  };
  // Past the end: logs "Unknown cottage points by index: N" and answers the
  // first point (a default point when there is none).
  [[nodiscard]] CottagePoint GetPoint(int index) const;
  [[nodiscard]] Platform::Vector3 GetPosition(int index) const { return GetPoint(index).Position; }
  [[nodiscard]] Platform::Quaternion GetRotation(int index) const { return GetPoint(index).Rotation(); }
  [[nodiscard]] const Platform::Vector3& ChunkOffset() const noexcept { return _chunkOffset; }
  [[nodiscard]] const Platform::Vector3& CameraOffset() const noexcept { return _cameraOffset; }
  [[nodiscard]] size_t PointCount() const noexcept { return _points.size(); }

 private:
  friend void from_json(const nlohmann::json& j, CottagesConfig& c);
  std::vector<CottagePoint> _points;
  Platform::Vector3 _chunkOffset{0, 0, 0};
  Platform::Vector3 _cameraOffset{0, 0, 0};
};

class EventTypeConfig {
 public:
  struct EventType {
    std::string Type;
    std::string SpritePopup, SpriteWin, SpriteWinIcon, SpriteBanner, SpriteCursor;
    std::string SkinVanilla, SkinCover;
    std::string WorldVanilla, WorldCover;
    std::string Title;
  };
  // An event type the asset lacks answers an empty entry with a log line.
  [[nodiscard]] const EventType& GetEventType(const std::string& eventType) const;
  [[nodiscard]] std::string GetSpritePopup(const std::string& t) const { return GetEventType(t).SpritePopup; }
  [[nodiscard]] std::string GetSpriteWin(const std::string& t) const { return GetEventType(t).SpriteWin; }
  [[nodiscard]] std::string GetSpriteWinIcon(const std::string& t) const { return GetEventType(t).SpriteWinIcon; }
  [[nodiscard]] std::string GetSpriteBanner(const std::string& t) const { return GetEventType(t).SpriteBanner; }
  [[nodiscard]] std::string GetSpriteCursor(const std::string& t) const { return GetEventType(t).SpriteCursor; }
  [[nodiscard]] std::string GetSkinVanilla(const std::string& t) const { return GetEventType(t).SkinVanilla; }
  [[nodiscard]] std::string GetSkinCover(const std::string& t) const { return GetEventType(t).SkinCover; }
  [[nodiscard]] std::string GetWorldVanilla(const std::string& t) const { return GetEventType(t).WorldVanilla; }
  [[nodiscard]] std::string GetWorldCover(const std::string& t) const { return GetEventType(t).WorldCover; }
  [[nodiscard]] std::string GetTitle(const std::string& t) const { return GetEventType(t).Title; }
  [[nodiscard]] const std::vector<EventType>& Types() const noexcept { return _types; }

 private:
  friend void from_json(const nlohmann::json& j, EventTypeConfig& c);
  std::vector<EventType> _types;
  mutable std::map<std::string, size_t> _typesDictionary;
};

}  // namespace Game::Configs

namespace Game {

class TryGunSequenceElement {
 public:
  TryGunSequenceElement(Configs::GunType gunType, int startLevel) : _gunType(gunType), _startLevel(startLevel) {}
  [[nodiscard]] Configs::GunType GunType() const noexcept { return _gunType; }
  [[nodiscard]] int StartLevel() const noexcept { return _startLevel; }

 private:
  Configs::GunType _gunType;
  int _startLevel;
};

}  // namespace Game

namespace Game::Configs {
void from_json(const nlohmann::json& j, ShootModeConfig& c);
void from_json(const nlohmann::json& j, CameraConfig& c);
void from_json(const nlohmann::json& j, LevelsConfig& c);
void from_json(const nlohmann::json& j, CottagesConfig& c);
void from_json(const nlohmann::json& j, EventTypeConfig& c);
}  // namespace Game::Configs
