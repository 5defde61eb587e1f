/*
 * Checks that a LocalisedString puts the text of its id into the Text on the same object when it
 * starts.
 */
#include <gtest/gtest.h>

#include "core/components/LocalisedString.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using LocalisedLabelTest = TestSupport::EngineTest;

TEST_F(LocalisedLabelTest, LabelsShowTheTextOfTheirIdAtStart) {
  struct Case {
    const char* id;
    const char* shown;
  };
  const Case cases[] = {
      {"nothanks", "No, thanks"},
      {"noads", "No video available right now.\nTry again later."},
      {"", "placeholder"},  // no id: the label keeps its text
  };
  for (const Case& c : cases) {
    Platform::GameObject* go = Make("Label");
    auto* text = go->AddComponent<Platform::Text>();
    text->SetText("placeholder");
    go->AddComponent<Game::Components::LocalisedString>(c.id);
    // Adding the component must not touch the text yet; the change comes with the next frame, when
    // the component starts.
    EXPECT_EQ(text->GetText(), "placeholder") << c.id;
    Frames(1);
    EXPECT_EQ(text->GetText(), c.shown) << c.id;
  }
  // Without a text on its object the label does nothing.
  Make("Bare")->AddComponent<Game::Components::LocalisedString>("nothanks");
  // Passes if the start without a Text does not crash.
  Frames(1);
}

}  // namespace
