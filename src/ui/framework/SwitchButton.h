/*
 * Holds one boolean and passes every change through SetState, which keeps the state objects, IsOn
 * and StateChanged in agreement. Awake finds the button, and OnEnable and OnDisable connect and
 * disconnect the tap.
 */
#pragma once
// An on/off switch: a tap toggles it; SetState shows the matching state
// object and raises StateChanged.
#include "core/events/HandlerList.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace UI {

class SwitchButton final : public Platform::Component {
 public:
  // No per-frame hook is needed: the state changes only through a tap or a SetState call.
  SwitchButton() { SetFrameHooks(0); }
  static inline constexpr const char* _onText = "on";
  static inline constexpr const char* _offText = "off";

  Game::HandlerList<bool> StateChanged;
  Platform::Handle<Platform::GameObject> _onState;
  Platform::Handle<Platform::GameObject> _offState;
  Platform::Handle<Platform::Text> _onTextField;
  Platform::Handle<Platform::Text> _offTextField;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void SetState(bool on);
  void ToggleState() { SetState(!_isOn); }
  [[nodiscard]] bool IsOn() const noexcept { return _isOn; }
  [[nodiscard]] Platform::Button* GetButton() const { return _button.GetAlive(); }

 private:
  Platform::Handle<Platform::Button> _button;
  // The state objects are not touched before the first SetState, so an owner calls it once to make
  // them match.
  bool _isOn = false;
};

}  // namespace UI
