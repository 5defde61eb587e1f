#pragma once
// Screen and platform queries. The desktop build is neither Android nor iOS;
// its window's shape answers the screen queries (a portrait window stands in
// for a phone's screen).
namespace Game {

class PlatformUtils final {
 public:
  PlatformUtils() = delete;
  // Screen height / width below 1.6 (tablet-like proportions).
  [[nodiscard]] static bool IsIpadResolution();
  // Height at least the width.
  [[nodiscard]] static bool IsPortraitOrientation();
  [[nodiscard]] static bool IsMobile();
  [[nodiscard]] static bool IsAndroid();
  [[nodiscard]] static bool IsIos();
};

}  // namespace Game
