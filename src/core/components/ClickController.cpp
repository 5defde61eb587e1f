/*
 * Counts clicks and lets a restartable timer decide which gesture they made. With a limit of 0.25,
 * clicks at 0 and 0.2 seconds report a double click at 0.45.
 */
#include "core/components/ClickController.h"

namespace Game::Components {

void ClickController::OnPointerClick(const Platform::PointerEventData& /*e*/) { OnClick(PointerButton::Left); }

void ClickController::OnClick(PointerButton pressed) {
  if (pressed != button || !IsActiveAndEnabled()) return;
  const int before = _clickCount++;
  if (before == 0) {
    _delayedClick = StartCoroutine(DelayedClick(&onSingleClick, timeLimit));
    onAtLeastOneClick.Invoke();
  } else if (before == 1) {
    // Without this the waiting single click would be reported as well.
    StopPending();
    _delayedClick = StartCoroutine(DelayedClick(&onDoubleClick, timeLimit));
  } else {
    StopPending();
    onTripleClick.Invoke();
    _clickCount = 0;
  }
}

void ClickController::StopPending() {
  if (_delayedClick) StopCoroutine(_delayedClick);
  _delayedClick = {};
}

Platform::Routine ClickController::DelayedClick(Platform::UiEvent<>* event, float delay) {
  co_await Platform::WaitForSeconds{delay};
  // Cleared before the event, so a listener that clicks again starts a new gesture.
  _delayedClick = {};
  _clickCount = 0;
  event->Invoke();
}

}  // namespace Game::Components
