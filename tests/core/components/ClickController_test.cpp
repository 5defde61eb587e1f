/*
 * Feeds clicks straight into ClickController and checks which gesture is reported and when. The
 * fixture's listeners write each report into a log with its game time, so one comparison covers
 * kind, order and moment. The first click is reported at once, a single or double click once 250
 * ms pass without another, and a third click ends the gesture immediately.
 */
#include "core/components/ClickController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using Game::Components::ClickController;
using Game::Components::PointerButton;

inline constexpr float kStep = 0.05f;  // seconds per frame in these tests

class ClickControllerTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    click = Make("Button")->AddComponent<ClickController>();
    click->onAtLeastOneClick.AddListener([this] { Record("first"); });
    click->onSingleClick.AddListener([this] { Record("single"); });
    click->onDoubleClick.AddListener([this] { Record("double"); });
    click->onTripleClick.AddListener([this] { Record("triple"); });
    // Lets the component start and puts the clock at 50 ms, the time of the first click in the
    // tests.
    Frames(1, kStep);
  }
  void Record(const char* what) {
    // Adding 0.5 before the cast rounds to the nearest millisecond; a float sum of 299.99 would
    // otherwise be logged as 299.
    log.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(Platform::Time::TimeSinceStart() * 1000 + 0.5)));
  }
  // Runs frames until `seconds` of game time have passed since the start.
  void RunTo(double seconds) {
    while (Platform::Time::TimeSinceStart() + 1e-6 < seconds) engine->Step(kStep);
  }

  ClickController* click = nullptr;
  std::vector<std::string> log;
};

TEST_F(ClickControllerTest, SingleClickIsReportedAfterTheTimeLimit) {
  click->OnClick(PointerButton::Left);  // at 50 ms
  RunTo(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"first@50"}));
  RunTo(0.35);
  EXPECT_EQ(log, (std::vector<std::string>{"first@50", "single@300"}));
  EXPECT_EQ(click->ClickCount(), 0);
}

TEST_F(ClickControllerTest, DoubleClickIsReportedAfterTheSecondClickOnly) {
  click->OnClick(PointerButton::Left);  // 50 ms
  RunTo(0.15);
  click->OnClick(PointerButton::Left);  // 150 ms
  RunTo(1.0);
  // The second click restarts the wait: 150 + 250 = 400 ms, not 300 as counted from the first
  // click.
  EXPECT_EQ(log, (std::vector<std::string>{"first@50", "double@400"}));
  EXPECT_EQ(click->ClickCount(), 0);
}

TEST_F(ClickControllerTest, TripleClickIsReportedAtOnceAndStartsAgain) {
  click->OnClick(PointerButton::Left);
  engine->Step(kStep);
  click->OnClick(PointerButton::Left);
  engine->Step(kStep);
  click->OnClick(PointerButton::Left);  // 150 ms
  // Already zero with no frame in between, so the third click itself resets the count.
  EXPECT_EQ(click->ClickCount(), 0);
  RunTo(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"first@50", "triple@150"}));

  click->OnClick(PointerButton::Left);  // a fresh gesture
  RunTo(1.5);
  EXPECT_EQ(log.back(), "single@1250");
}

TEST_F(ClickControllerTest, OtherButtonsAreIgnored) {
  click->OnClick(PointerButton::Right);
  click->OnClick(PointerButton::Middle);
  RunTo(1.0);
  EXPECT_TRUE(log.empty());
  click->button = PointerButton::Right;
  click->OnClick(PointerButton::Right);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ClickControllerTest, NothingIsReportedWhileTimeIsFrozen) {
  click->OnClick(PointerButton::Left);
  engine->Step(kStep);
  click->OnClick(PointerButton::Left);
  Platform::Time::SetTimeScale(0);
  // 40 frames of 0.05 s are 2 s of real time, far beyond the limit, but the wait runs on scaled
  // time and stands still.
  Frames(40, kStep);
  EXPECT_EQ(log, (std::vector<std::string>{"first@50"}));
  Platform::Time::SetTimeScale(1);
  Frames(10, kStep);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].rfind("double@", 0), 0u);
}

}  // namespace
