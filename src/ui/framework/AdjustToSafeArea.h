#pragma once
// Pins an element's vertical anchors to the top or the bottom of the device's
// safe area once, at start; at the bottom it may keep clear of the ad banner.
#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace UI {

enum class SafeAreaAlign { Top = 0, Bottom = 1 };

class AdjustToSafeArea final : public Platform::Component {
 public:
  AdjustToSafeArea() { SetFrameHooks(0); }
  static inline constexpr float TOLVKIT_BANNER_SIZE = 100.0f;  // pixels, the banner strip's height

  SafeAreaAlign align = SafeAreaAlign::Top;
  bool canHaveTolvkitBanner = false;

  void Start() override;
  // The anchor's y for a safe area (pixels) on a screen `screenHeight` high.
  [[nodiscard]] static float AnchorFor(SafeAreaAlign align, bool canHaveBanner, const Platform::Rect& safeArea,
                                       float screenHeight);
};

}  // namespace UI
