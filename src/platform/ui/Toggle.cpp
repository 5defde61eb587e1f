/*
 * Keeps the flag and the checkmark object in step: both are updated before the listeners run, so a
 * listener that reads the toggle sees the new state.
 */
#include "platform/ui/Toggle.h"

namespace Platform {

void Toggle::SetIsOn(bool on, bool notify) {
  bool changed = on != _isOn;
  _isOn = on;
  ShowCheckmark();
  if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheckmark();
}

void Toggle::ShowCheckmark() {
  if (GameObject* go = checkmark.GetAlive(); go && go->ActiveSelf() != _isOn) go->SetActive(_isOn);
}

}  // namespace Platform
