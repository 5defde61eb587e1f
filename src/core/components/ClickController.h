#pragma once
// Tells single, double and triple clicks on its widget apart. A first click
// raises onAtLeastOneClick at once; a single click is reported timeLimit
// seconds after it when no second click came, a double click timeLimit after
// the second click when no third came, and a triple click at once, which
// starts the count again. The waits run in scaled game time, so nothing is
// reported while the game is frozen.
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace Game::Components {

enum class PointerButton { Left, Right, Middle };

class ClickController final : public Platform::Component, public Platform::IPointerClickHandler {
 public:
  ClickController() { SetFrameHooks(0); }

  float timeLimit = 0.25f;  // seconds between clicks of one gesture
  PointerButton button = PointerButton::Left;

  Platform::UiEvent<> onAtLeastOneClick;
  Platform::UiEvent<> onSingleClick;
  Platform::UiEvent<> onDoubleClick;
  Platform::UiEvent<> onTripleClick;

  [[nodiscard]] int ClickCount() const noexcept { return _clickCount; }

  // Touches and the mouse are the primary (left) button.
  void OnPointerClick(const Platform::PointerEventData& e) override;
  void OnClick(PointerButton pressed);

 private:
  Platform::Routine DelayedClick(Platform::UiEvent<>* event, float delay);
  void StopPending();

  int _clickCount = 0;
  Platform::RoutineId _delayedClick;
};

}  // namespace Game::Components
