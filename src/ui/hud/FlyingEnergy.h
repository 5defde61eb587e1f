#pragma once
// The icon a broken energy sphere sends to the level bar's energy counter.
// The energy itself is paid at the break; the landing only moves the shown
// count on by one (never past the real count). Unscaled time throughout.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace UI::Elements {

class FlyingEnergy final : public Platform::Component {
 public:
  static inline constexpr const char* kTemplate = "UI/Widgets/FlyingEnergy";

  FlyingEnergy() { SetFrameHooks(0); }

  float _totalDuration = 1.0f;  // seconds from launch to landing

  // Starts at the sphere's place on screen, shows the level bar's counter
  // and flies into it; the icon is destroyed when it lands.
  void Collect(const Platform::Vector3& spherePosition);
  [[nodiscard]] bool Landed() const noexcept { return _landed; }

 private:
  void Land();
  bool _landed = false;
};

}  // namespace UI::Elements
