// A button and its press-scaling on one object both hear the same touch
// through the UI's own dispatch (no direct handler calls).
#include <gtest/gtest.h>

#include "core/components/ButtonScale.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFixture.h"

namespace {

using namespace Platform;

class ButtonScaleUiTest : public Testing::UiFixture {};

TEST_F(ButtonScaleUiTest, PressShrinksAndReleaseRestoresWhileTheButtonClicks) {
  Image* image = ImageElement("Play", nullptr, {300, 120});
  GameObject& go = image->GetGameObject();
  auto* button = go.AddComponent<Button>();
  auto* scale = go.AddComponent<Game::Components::ButtonScale>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Frame();  // starts: the rest scale is taken

  const Vector2 centre{270, 480};
  Down(centre);
  Frame();
  EXPECT_NEAR(go.GetTransform().LocalScale().x, scale->scaleTo, 1e-4) << "pressed";
  Up(centre);
  Frame();
  EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.0f, 1e-4) << "released";
  EXPECT_EQ(clicks, 1);
}

}  // namespace
