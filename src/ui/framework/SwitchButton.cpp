/*
 * Connects the button on the same object to the switch while the switch is enabled, and mirrors
 * the state into the two state objects.
 */
#include "ui/framework/SwitchButton.h"

namespace UI {

void SwitchButton::Awake() {
  _button = GetGameObject().GetComponent<Platform::Button>();
  if (auto* t = _onTextField.GetAlive()) t->SetText(_onText);
  if (auto* t = _offTextField.GetAlive()) t->SetText(_offText);
}

void SwitchButton::OnEnable() {
  if (auto* b = _button.GetAlive()) b->onClick.AddListener([this] { ToggleState(); });
}

void SwitchButton::OnDisable() {
  // Without a removal here, each new enable would add one more toggle, and two toggles on one tap
  // cancel out.
  if (auto* b = _button.GetAlive()) b->onClick.RemoveAllListeners();
}

void SwitchButton::SetState(bool on) {
  _isOn = on;
  if (auto* g = _onState.GetAlive()) g->SetActive(on);
  if (auto* g = _offState.GetAlive()) g->SetActive(!on);
  // Raised last, so listeners already read the new value from IsOn; it also fires when the state
  // did not change.
  StateChanged.Invoke(on);
}

}  // namespace UI
