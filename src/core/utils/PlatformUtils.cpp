/*
 * The shape queries read the engine's current screen size on each call, so their answers can
 * change at run time, while the platform queries are fixed when the code is compiled.
 */
#include "core/utils/PlatformUtils.h"

#include "platform/engine/Engine.h"

namespace Game {

namespace {

struct ScreenSize {
  float width = 0, height = 0;
};

ScreenSize Screen() {
  if (!Platform::Engine::Exists()) return {};
  const auto& input = Platform::Engine::Current().GetInput();
  return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

constexpr float kTabletAspectLimit = 1.6f;

}  // namespace

bool PlatformUtils::IsIpadResolution() {
  ScreenSize s = Screen();
  // The width test guards the division: without an engine the size is 0 by 0, which is no tablet,
  // yet counts as portrait below because 0 >= 0.
  return s.width > 0 && s.height / s.width < kTabletAspectLimit;
}

bool PlatformUtils::IsPortraitOrientation() {
  ScreenSize s = Screen();
  return s.height >= s.width;
}

bool PlatformUtils::IsMobile() { return IsAndroid() || IsIos(); }

bool PlatformUtils::IsAndroid() {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}

bool PlatformUtils::IsIos() { return false; }

}  // namespace Game
