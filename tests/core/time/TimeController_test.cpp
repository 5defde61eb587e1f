/*
 * Puts requests to change the game's speed into a TimeController and checks what reaches the
 * engine's global time scale and fixed step. Adding or removing a request settles at once which
 * one is current. The scale itself moves only in Update, except that it snaps back to the defaults
 * when no request is left to choose. The engine values are process-wide state, so each fixture
 * test resets them before building its controller.
 */
#include "core/time/TimeController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

using Game::TimeController;
using Priority = Game::TimeController::Priority;
namespace Time = Platform::Time;

constexpr float kSceneFixedStep = 0.02f;

class TimeControl : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(kSceneFixedStep);
    // The controller takes its defaults from the engine as it is built, so this must follow the
    // two setters. The optional is what delays construction until then.
    controller.emplace();
  }
  Platform::Engine engine;
  std::optional<TimeController> controller;
};

TEST_F(TimeControl, AppliesTheCurrentRequestOnlyAtTheNextUpdate) {
  static_cast<void>(controller->AddRequest(0.5f, Priority::Default));
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  // No smoothing was given, so one Update covers the whole way from 1 to 0.5. The fixed step is
  // scaled along with it, 0.5 * 0.02 = 0.01.
  controller->Update();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.5f * kSceneFixedStep);
}

TEST_F(TimeControl, EqualPrioritiesKeepTheOlderRequestCurrent) {
  const int first = controller->AddRequest(0.5f, Priority::KillCamera);
  const int second = controller->AddRequest(0.25f, Priority::KillCamera);
  controller->Update();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  // Another request is still open, so removal only hands over the current token. The scale stays
  // at 0.5 until the following Update.
  controller->RemoveRequest(first);
  EXPECT_EQ(controller->CurrentToken(), second);
  controller->Update();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
}

TEST_F(TimeControl, OnlyAStrictlyHigherPriorityTakesOver) {
  static_cast<void>(controller->AddRequest(0.5f, Priority::Default));
  const int pause = controller->AddRequest(0.0f, Priority::GamePause);
  // A new request must outrank the current one to replace it, and this one does not outrank
  // GamePause.
  static_cast<void>(controller->AddRequest(0.3f, Priority::BombExplosion));
  EXPECT_EQ(controller->CurrentToken(), pause);
  // Changing an open request's target never changes which one is current.
  controller->UpdateRequest(pause, 0.7f);
  EXPECT_EQ(controller->CurrentToken(), pause);
  EXPECT_FLOAT_EQ(controller->GetRequestTimeScale(pause), 0.7f);
}

TEST_F(TimeControl, RemovingANonCurrentRequestNeverChangesTheTimeScale) {
  const int low = controller->AddRequest(0.8f, Priority::Default);
  static_cast<void>(controller->AddRequest(0.5f, Priority::KillCamera));
  controller->Update();
  controller->RemoveRequest(low);
  // Checked both before and after an Update, since neither the removal nor the next choice may
  // disturb the current request.
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  controller->Update();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(TimeControl, RemovingTheLastRequestRestoresDefaultsAtOnce) {
  const int token = controller->AddRequest(0.1f, Priority::Default, 0.01f);
  // Smoothing is the largest change per Update: 1 to 0.1 in steps of 0.01 takes about 90 updates,
  // so 200 leave ample room.
  for (int i = 0; i < 200; ++i) controller->Update();
  ASSERT_FLOAT_EQ(Time::TimeScale(), 0.1f);
  controller->RemoveRequest(token);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), kSceneFixedStep);
  EXPECT_EQ(controller->CurrentToken(), std::nullopt);
}

// With smoothing 0.1 the first Update may move the scale only from 1 to 0.9, yet a zero target
// must stop the game without a slow-down phase. The scale is therefore compared exactly with 0.
TEST_F(TimeControl, ZeroTargetFreezesAtOnceWhateverTheSmoothing) {
  static_cast<void>(controller->AddRequest(0.0f, Priority::GamePause, 0.1f));
  controller->Update();
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  // The fixed step follows the clamped value for this one update.
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.9f * kSceneFixedStep);
  controller->Update();
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  // Now the walk starts from 0, and the step is held at the minimum instead of becoming 0.
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), TimeController::kMinFixedDeltaTime);
}

TEST_F(TimeControl, RequestWithoutSmoothingWalksWithTheSmoothingLeftInForce) {
  // The target equals the present scale, so this request's only lasting effect is its smoothing.
  // Removing the last request restores the scale but leaves 0.05 in force.
  const int slow = controller->AddRequest(1.0f, Priority::KillCamera, 0.05f);
  controller->Update();
  controller->RemoveRequest(slow);
  ASSERT_FLOAT_EQ(controller->CurrentSmoothing(), 0.05f);

  static_cast<void>(controller->AddRequest(0.15f, Priority::LastEnemyOnChunkKilled));
  std::vector<float> scales;
  // The limit of 20 ends the loop even if the scale never arrives; the expected count is (1 -
  // 0.15) / 0.05 = 17.
  for (int i = 0; i < 20 && !Game::Approximately(Time::TimeScale(), 0.15f); ++i) {
    const float before = Time::TimeScale();
    controller->Update();
    // The small margin absorbs float rounding in the repeated subtraction.
    EXPECT_LE(before - Time::TimeScale(), 0.05f + 1e-6f);
    scales.push_back(Time::TimeScale());
  }
  EXPECT_EQ(scales.size(), 17u);  // 1 -> 0.15 in steps of 0.05
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.15f);
  // On arrival the smoothing returns to 1, so the leftover value slows one walk and not the
  // requests after it.
  EXPECT_FLOAT_EQ(controller->CurrentSmoothing(), 1.0f);
}

TEST_F(TimeControl, NonePriorityIsCurrentOnlyWhenAddedToAnIdleController) {
  const int none = controller->AddRequest(0.5f, Priority::None);
  EXPECT_EQ(controller->CurrentToken(), none);

  const int other = controller->AddRequest(0.3f, Priority::Default);
  EXPECT_EQ(controller->CurrentToken(), other);
  controller->RemoveRequest(other);
  // The None request is still open but is never chosen after a removal.
  EXPECT_EQ(controller->CurrentToken(), std::nullopt);
  EXPECT_FLOAT_EQ(controller->GetRequestTimeScale(none), 0.5f);
  // With no request chosen the defaults apply, even though one is still open.
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

// The choice after a removal scans the table in slot order, not by age. Here c sits in the first
// slot and b in the second, so c wins although b is older.
TEST_F(TimeControl, TieAfterRemovalGoesToTheEarlierTableSlot) {
  const int a = controller->AddRequest(0.1f, Priority::Default);
  const int b = controller->AddRequest(0.2f, Priority::Default);
  const int top = controller->AddRequest(0.3f, Priority::GamePause);
  controller->RemoveRequest(a);
  // Takes a's vacated slot, which comes before b's.
  const int c = controller->AddRequest(0.4f, Priority::Default);
  controller->RemoveRequest(top);
  EXPECT_EQ(controller->CurrentToken(), c);
  EXPECT_NE(controller->CurrentToken(), b);
}

// Numbering goes on after Clear, so a token kept from before it cannot match a later request.
TEST_F(TimeControl, ClearRestoresDefaultsAndTokensKeepCounting) {
  const int first = controller->AddRequest(0.5f, Priority::Default);
  const int second = controller->AddRequest(0.2f, Priority::GamePause);
  controller->Update();
  controller->Clear();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), kSceneFixedStep);
  EXPECT_EQ(controller->CurrentToken(), std::nullopt);
  const int third = controller->AddRequest(0.5f, Priority::Default);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(third, 3);
}

TEST_F(TimeControl, UnknownTokensChangeNothing) {
  const int token = controller->AddRequest(0.5f, Priority::Default);
  controller->Update();
  controller->UpdateRequest(99, 0.1f);
  controller->RemoveRequest(99);
  controller->RemoveRequest(token);
  // The second removal of the same token is ignored, just like one that was never handed out.
  // Asking for the scale of a closed token gives 1.
  controller->RemoveRequest(token);
  EXPECT_EQ(controller->CurrentToken(), std::nullopt);
  EXPECT_FLOAT_EQ(controller->GetRequestTimeScale(token), 1.0f);
  controller->Update();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeControl, UpdateRequestReplacesTheSmoothingOnlyWhenGiven) {
  const int token = controller->AddRequest(0.5f, Priority::Default, 0.1f);
  controller->UpdateRequest(token, 0.0f);
  controller->Update();
  // Still smoothing 0.1: the clamped value 0.9 drives the fixed step.
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.9f * kSceneFixedStep);
  // Smoothing 1 lets the scale go from 0 to 1 in a single Update; with the earlier 0.1 it would
  // only reach 0.1.
  controller->UpdateRequest(token, 1.0f, 1.0f);
  controller->Update();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeControl, DefaultsAreTheEngineValuesAtConstruction) {
  Time::SetTimeScale(1.0f);
  Time::SetFixedDeltaTime(1.0f / 30.0f);
  // A second controller is needed because the fixture's own was built while the step was 0.02.
  // Getting 1/30 back shows that the default is read at construction.
  TimeController cover;
  const int token = cover.AddRequest(0.5f, Priority::Default);
  cover.Update();
  cover.RemoveRequest(token);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 1.0f / 30.0f);
}

// The tolerance grows with the values: 0.5 in a million is a relative difference of 5e-7 and
// passes, while 1e-5 at 1 does not. Near zero there is no fixed allowance, so 0 and 1e-30 differ.
TEST(Approximately, ComparesRelativeToTheLargerMagnitude) {
  EXPECT_TRUE(Game::Approximately(0.15f, 0.15f));
  EXPECT_TRUE(Game::Approximately(1000000.0f, 1000000.5f));
  EXPECT_FALSE(Game::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Game::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Game::Approximately(0.0f, 1e-30f));
}

}  // namespace
