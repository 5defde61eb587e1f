/*
 * Opens a three-option choice dialog on a bare engine and checks which integers its callback hands
 * back. The usual path is to open the dialog, step the engine in 1/60 s frames, answer by a tap or
 * by invoking a button directly, and compare the collected answers with an exact list, so that a
 * wrong value and a repeated call both fail. Other cases take the dialog away unanswered, by a
 * scene change, an explicit close or the engine's end, and expect the dismissed value.
 */
#include <optional>
#include <vector>

#include "DialogTaps.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace DialogTests {
namespace {

using namespace Platform;

class ChoiceDialogTest : public ::testing::Test {
 protected:
  Handle<ChoiceDialog> Ask() {
    return ChoiceDialog::Open("Pick one", {"First", "Second", "Third"},
                              [this](int choice) { answers.push_back(choice); });
  }
  Engine engine;
  std::vector<int> answers;
};

TEST_F(ChoiceDialogTest, EachOptionAnswersItsIndexOnceAndTheDialogGoes) {
  for (int option = 0; option < 3; ++option) {
    answers.clear();
    // The handle may outlive its dialog: Get() turns null once the dialog is gone, which the
    // checks after the tap rely on.
    Handle<ChoiceDialog> dialog = Ask();
    engine.Step(kFrame);
    ASSERT_EQ(dialog.Get()->OptionCount(), 3u);
    EXPECT_TRUE(answers.empty()) << "nothing is chosen before a tap";
    TapOption(engine, static_cast<size_t>(option));
    EXPECT_EQ(answers, std::vector<int>{option});
    EXPECT_EQ(dialog.Get(), nullptr);
    EXPECT_EQ(OpenDialog(engine), nullptr);
    // One more frame gives a late second answer, such as a dismissal sent during teardown, the
    // chance to show up.
    engine.Step(kFrame);
    EXPECT_EQ(answers.size(), 1u);
  }
}

TEST_F(ChoiceDialogTest, ShowsTheTitleAndLabels) {
  Handle<ChoiceDialog> dialog = Ask();
  std::vector<Text*> texts;
  dialog.Get()->GetGameObject().GetComponentsInChildren<Text>(texts);
  std::vector<std::string> strings;
  for (Text* t : texts) strings.push_back(t->GetText());
  EXPECT_EQ(strings, (std::vector<std::string>{"Pick one", "First", "Second", "Third"}));
}

TEST_F(ChoiceDialogTest, TheBlockerSwallowsTapsAroundThePanel) {
  Ask();
  engine.Step(kFrame);
  // Bottom-left corner: on the dimmed blocker, outside the panel.
  engine.GetInput().PushPointer({0, PointerEventType::Down, {4, 4}});
  engine.Step(kFrame);
  EXPECT_TRUE(engine.GetInput().IsFingerBlocked(0)) << "gameplay must not see the touch";
  engine.GetInput().PushPointer({0, PointerEventType::Up, {4, 4}});
  engine.Step(kFrame);
  EXPECT_TRUE(answers.empty());
  EXPECT_NE(OpenDialog(engine), nullptr);
}

TEST_F(ChoiceDialogTest, SecondClickInTheSameFrameIsIgnored) {
  Handle<ChoiceDialog> dialog = Ask();
  // The buttons live until the end of the frame, so they can still be clicked.
  Button* first = dialog.Get()->OptionButton(0);
  Button* second = dialog.Get()->OptionButton(1);
  // Option 1 goes first, so the list must stay {1}; if the later clicks were let through it would
  // read {1, 0, 1}.
  second->onClick.Invoke();
  ASSERT_TRUE(dialog.Get()->Answered());
  first->onClick.Invoke();
  second->onClick.Invoke();
  engine.Step(kFrame);
  EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(ChoiceDialogTest, GoingAwayUnansweredAnswersDismissedOnce) {
  Registry::Instance().RegisterScene("DialogTestEmpty", [] {});
  // A scene change, then an explicit close.
  Ask();
  engine.Step(kFrame);
  ASSERT_TRUE(engine.LoadScene("DialogTestEmpty"));
  engine.Step(kFrame);
  EXPECT_EQ(answers, std::vector<int>{ChoiceDialog::kDismissed});
  EXPECT_EQ(OpenDialog(engine), nullptr);

  // Drops the scene change's answer, so the list below holds only what Close brings.
  answers.clear();
  Handle<ChoiceDialog> closed = Ask();
  closed.Get()->Close();
  engine.Step(kFrame);
  EXPECT_EQ(answers, std::vector<int>{ChoiceDialog::kDismissed});
}

TEST(ChoiceDialogShutdown, AnEngineStoppingWithTheDialogOpenAnswersDismissed) {
  // Declared outside the engine's scope because the callback writes it while the engine is being
  // destroyed.
  std::optional<int> answer;
  {
    Engine engine;
    ChoiceDialog::Open("Quit?", {"Yes"}, [&](int choice) { answer = choice; });
    engine.Step(kFrame);
  }
  EXPECT_EQ(answer, ChoiceDialog::kDismissed);
}

}  // namespace
}  // namespace DialogTests
