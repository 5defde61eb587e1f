#pragma once
// One dot of the level progress row. Its animator shows it lit or dark;
// a change is animated ("to_in", "off") or set at once ("on", "off").
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"

namespace UI {

class ProgressPoint final : public Platform::Component {
 public:
  ProgressPoint() { SetFrameHooks(0); }
  static inline constexpr const char* kOn = "on";
  static inline constexpr const char* kOff = "off";
  static inline constexpr const char* kIn = "to_in";

  Platform::Handle<Platform::Animator> _animator;

  void SetState(bool on);
  void SetStateNoAnimation(bool on);
  [[nodiscard]] bool IsOn() const noexcept { return _isOn; }
  void OnEnable() override;

 private:
  void ResetAll(Platform::Animator& a);
  bool _isOn = false;
};

}  // namespace UI
