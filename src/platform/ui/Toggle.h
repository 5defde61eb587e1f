#pragma once
// An on/off switch: a click flips it; the checkmark object is shown while on.
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Platform {

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;
  // Shown while on, hidden while off.
  Handle<GameObject> checkmark;

  [[nodiscard]] bool IsOn() const noexcept { return _isOn; }
  // Listeners run only when the value changes and `notify` is set.
  void SetIsOn(bool on, bool notify = true);

  void OnPointerClick(const PointerEventData& e) override;
  void OnEnable() override;

 private:
  void ShowCheckmark();
  bool _isOn = false;
};

}  // namespace Platform
