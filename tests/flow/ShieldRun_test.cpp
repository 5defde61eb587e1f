// The shield bubble in a running level: it shows at the level start's
// shield moment when shields are owned, and a shield going down under
// "shields_change_difficulty" changes the difficulty once and the camera's speed.
#include <gtest/gtest.h>

#include "LevelRunFixture.h"
#include "core/services/LevelServices.h"
#include "flow/difficulty/DifficultyController.h"
#include "shooting/camera/CameraTransformManager.h"
#include "shooting/player/Player.h"
#include "shooting/player/ShieldBooster.h"

using namespace Game;
using FlowTest::LevelRunTest;

namespace {

TEST_F(LevelRunTest, OwnedShieldsShowAtTheStartAndALostOneLowersTheDifficulty) {
  Set({{"shields_change_difficulty", 1}});
  Var::SetCurrentLevel(6);
  Var::SetShieldBoosterCount(2);
  Var::SetWinStreak(3);
  Var::SetShieldLoseStreak(0);
  ASSERT_TRUE(OpenLevel());
  bool bubbleSeen = false;
  const auto bubble = [&]() -> Platform::GameObject* {
    auto* player = engine->FindObjectOfType<Player>();
    ShieldBooster* shield = player ? player->Shield() : nullptr;
    Platform::Transform* t = shield ? shield->GetGameObject().GetTransform().Find("Bubble") : nullptr;
    return t ? &t->GetGameObject() : nullptr;
  };
  ASSERT_TRUE(Until(
      [&] {
        if (UI::MainMenu* menu = Menu()) menu->OnStartClick();
        DeclineTheBoosterOffer();
        if (Platform::GameObject* b = bubble()) bubbleSeen |= b->ActiveInHierarchy();
        return Round() && Round()->IsStarted();
      },
      14));
  EXPECT_TRUE(bubbleSeen) << "the bubble shows at the start";
  ShieldBooster* shield = engine->FindObjectOfType<Player>()->Shield();
  auto* mover = LevelServices::CameraTransformManager();
  ASSERT_NE(mover, nullptr);
  const float before = Var::GameDifficultyValue();
  mover->MoveSpeed = -1;
  shield->TryActivate(shield->GetTransform().Position() + Platform::Vector3{0, 0, 5}, 0.1f);
  ASSERT_TRUE(shield->Activated());
  EXPECT_EQ(Var::ShieldBoosterCount(), 1);
  Frames(2);
  EXPECT_TRUE(bubble()->ActiveInHierarchy());
  ASSERT_TRUE(Until([&] { return !shield->Activated(); }, 2));
  EXPECT_EQ(Var::WinStreak(), 0);
  EXPECT_EQ(Var::ShieldLoseStreak(), 1);
  // The same change made once by hand from the value before.
  const float after = Var::GameDifficultyValue();
  EXPECT_NE(after, before);
  Var::SetGameDifficultyValue(before);
  DifficultyController::ChangeGameDifficulty(6, false, true);
  EXPECT_FLOAT_EQ(after, Var::GameDifficultyValue()) << "one change, counted in shields";
  EXPECT_NE(mover->MoveSpeed, -1) << "the camera's speed is worked out again";
}

}  // namespace
