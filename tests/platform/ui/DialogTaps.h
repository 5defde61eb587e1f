#pragma once
// Finding the open dialog and tapping its buttons the way a player would:
// through the input's pointer events at the button's place on screen.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ChoiceDialog.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace DialogTests {

inline constexpr float kFrame = 1.0f / 60.0f;

inline Platform::ChoiceDialog* OpenDialog(Platform::Engine& engine) {
  return engine.FindObjectOfType<Platform::ChoiceDialog>();
}

inline void TapAt(Platform::Engine& engine, Platform::Vector2 at) {
  using Platform::PointerEventType;
  engine.GetInput().PushPointer({0, PointerEventType::Down, at});
  engine.Step(kFrame);
  engine.GetInput().PushPointer({0, PointerEventType::Up, at});
  engine.Step(kFrame);
}

inline Platform::Vector2 CentreOf(const Platform::Button& button) {
  Platform::Rect r = Platform::RectTransform::Of(button.GetGameObject())->ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Taps the centre of option `index` of the open dialog.
inline void TapOption(Platform::Engine& engine, size_t index) {
  Platform::ChoiceDialog* dialog = OpenDialog(engine);
  ASSERT_NE(dialog, nullptr) << "no dialog is open";
  Platform::Button* button = dialog->OptionButton(index);
  ASSERT_NE(button, nullptr) << "the dialog has no option " << index;
  TapAt(engine, CentreOf(*button));
}

}  // namespace DialogTests
