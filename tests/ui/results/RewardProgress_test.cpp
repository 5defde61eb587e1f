// The win screen's reward progress: the bar's steps, the reward's choice, the
// helicopter turns, and a due reward kept across a screen left early.
#include <gtest/gtest.h>

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "meta/economy/RewardResolver.h"
#include "platform/animation/Animator.h"
#include "ui/ScreenFixture.h"
#include "ui/hud/LevelProgressScreen.h"
#include "ui/results/Progress.h"
#include "ui/results/ProgressBehaviours.h"
#include "ui/results/WinScreen.h"

namespace UiTests {
namespace {

using Game::UIScreens;
using Game::Var;
using UI::WinScreen;
namespace W = UI::WinScreenElements;

// Outfit parts 1-30, heads, bodies and legs in turn, ordered by id.
void Outfits() {
  // The parts go into the global customization config and their ids into the remote order, joined
  // as "1,2,...,30" with no leading comma. The type cycles 1, 2, 0, so id 3 has type 0 and id 4
  // has type 1 again.
  nlohmann::json infos = nlohmann::json::array();
  std::string order;
  for (int id = 1; id <= 30; ++id) {
    infos.push_back({{"id", id}, {"name", "Part" + std::to_string(id)}, {"type", id % 3}});
    order += (order.empty() ? "" : ",") + std::to_string(id);
  }
  auto c = std::make_shared<Game::Configs::CharacterCustomizationConfig>();
  nlohmann::json{{"skinInfos", infos}}.get_to(*c);
  Game::GlobalSettings::SetCharactersConfig(c);
  Game::Configs::RemoteConfigSource::SetRemoteData({{"character_skin_order", order}});
}

// Opens the win screen with the thirty parts installed. The settings they live in are global and
// outlast a test, so they are set up for each one and reset before the base fixture is torn down.
class RewardProgressTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    Outfits();
    UI::LevelProgressScreen::IsShowed = false;
  }
  void TearDown() override {
    Game::GlobalSettings::ResetForTests();
    ContentScreenTest::TearDown();
  }
  // Plays the win of level currentLevel - 1, since the stored level is already one further when
  // the screen starts. Returns the progress widget after 0.4 s, or null when the screen or the
  // widget is not there; the waits in the tests are counted on top of that time.
  W::Progress* Open(int currentLevel) {
    Var::SetCurrentLevel(currentLevel);
    auto* win = ShowAs<WinScreen>(UIScreens::LevelCompleteScreen);
    if (!win) return nullptr;
    screen = win;
    win->Init(currentLevel - 1, Game::LevelType::Simple, {}, nullptr, false);
    Seconds(0.4f);
    return win->_progress.GetAlive();
  }
  static bool On(const Platform::GameObject* g) { return g && g->ActiveInHierarchy(); }
  Platform::Handle<WinScreen> screen;
};

TEST_F(RewardProgressTest, AStepShortOfTheRewardAdvancesTheBarOnly) {
  W::Progress* progress = Open(5);
  ASSERT_NE(progress, nullptr);
  EXPECT_FALSE(progress->Behaviour()->IsHelicopter());
  EXPECT_FLOAT_EQ(progress->From(), 0.0f);
  // The first reward takes four steps, so one win moves the bar from 0/4 to 1/4, shown as 25%.
  EXPECT_FLOAT_EQ(progress->To(), 0.25f);
  EXPECT_EQ(Var::LevelRewardProgress(), 1) << "stored before the bar moves";
  Seconds(1.5f);
  EXPECT_EQ(progress->_rewardProgressLabel->GetText(), "25%");
  Seconds(1.0f);
  EXPECT_NE(std::find(screen->Steps().begin(), screen->Steps().end(), "last"), screen->Steps().end());
  EXPECT_FALSE(On(progress->_rewardGO.GetAlive()));
}

TEST_F(RewardProgressTest, AFullBarPresentsTheRewardAndTheVideoGivesIt) {
  // Three of the four steps are stored, so this win fills the bar, from 3/4 to 4/4.
  Var::SetLevelRewardProgress(3);
  W::Progress* progress = Open(5);
  ASSERT_NE(progress, nullptr);
  EXPECT_FLOAT_EQ(progress->From(), 0.75f);
  EXPECT_FLOAT_EQ(progress->To(), 1.0f);
  EXPECT_EQ(Var::LevelRewardProgress(), 4) << "a full bar is stored while its reward is due";
  EXPECT_EQ(Var::LevelRewardsCount(), 0);
  Seconds(2.0f);
  ASSERT_TRUE(On(progress->_rewardGO.GetAlive()));
  EXPECT_EQ(progress->_rewardTitleText->GetText(), "NEW OUTFIT!");
  PressBack();
  EXPECT_TRUE(On(progress->_rewardGO.GetAlive())) << "no back before the no-thanks button";
  // Read before the tap, so the checks below name the skin that was on offer and do not depend on
  // what comes next after the claim.
  const auto reward = Game::RewardResolver::NextCharacterSkinId();
  ASSERT_NE(reward, nullptr);
  Tap(*progress->_getButton->_button.GetAlive());
  Seconds(0.3f);
  const Platform::GameObject* badge = progress->_equipped.GetAlive();
  ASSERT_TRUE(On(badge));
  const auto* badgeAnimator = badge->GetComponent<Platform::Animator>();
  ASSERT_NE(badgeAnimator, nullptr);
  EXPECT_TRUE(badgeAnimator->HasParameter(Platform::Animator::StringToHash("Checkpoint")))
      << "the equipped badge's trigger is in its controller";
  EXPECT_TRUE(Game::GlobalSettings::IsCharacterSkinOpen(reward->Id));
  EXPECT_EQ(Var::LevelRewardsCount(), 1);
  EXPECT_EQ(Var::LevelRewardProgress(), 0);
  // With the reward claimed, the back key must not act as a refusal and put the skin on the skip
  // list.
  PressBack();
  EXPECT_TRUE(Game::GlobalSettings::IsCharacterSkinOpen(reward->Id)) << "nothing to turn down once got";
  EXPECT_TRUE(Var::GetSkipCharacters().empty());
}

TEST_F(RewardProgressTest, LeavingWhileTheRewardIsShownKeepsItForTheNextWin) {
  Var::SetLevelRewardProgress(3);
  Open(5);
  Seconds(2.0f);
  // The screen closes with the reward neither claimed nor refused, so the full bar stays stored
  // and the reward count does not rise.
  screen->Close();
  Seconds(0.5f);
  EXPECT_EQ(Var::LevelRewardProgress(), 4);
  EXPECT_EQ(Var::LevelRewardsCount(), 0);
  W::Progress* again = Open(6);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->RewardDue());
  EXPECT_FLOAT_EQ(again->From(), 1.0f);
  Seconds(2.0f);
  EXPECT_TRUE(On(again->_rewardGO.GetAlive()));
}

TEST_F(RewardProgressTest, TheNoThanksButtonSkipsAfterItsDelayAndTheFreeModeGives) {
  Var::SetLevelRewardProgress(3);
  W::Progress* progress = Open(5);
  Seconds(2.0f);
  EXPECT_FALSE(progress->NoThanksShown());
  // About 2.4 s after the start the button is still hidden; at about 4.5 s it is there, and from
  // then on the back key counts as a refusal.
  Seconds(2.1f);
  ASSERT_TRUE(progress->NoThanksShown());
  const auto reward = Game::RewardResolver::NextCharacterSkinId();
  PressBack();
  EXPECT_EQ(Var::GetSkipCharacters(), (std::vector<int32_t>{reward->Id}));
  EXPECT_EQ(Var::LevelRewardsCount(), 1) << "the next reward's bar starts empty";
  screen->Close();
  Seconds(0.5f);

  Remote({{"character_skin_order", "20,21"}, {"free_customization", 1}});
  // Six of the seven steps are stored, so the next win fills the longer bar.
  Var::SetLevelRewardProgress(6);  // count 1: 7 steps
  W::Progress* free = Open(6);
  Seconds(2.0f);
  ASSERT_TRUE(On(&free->_getFreeButton->GetGameObject()));
  EXPECT_FALSE(On(&free->_getButton->GetGameObject()));
  // This goes past the moment the button appeared in the first half, so its absence is not just a
  // matter of looking too early.
  Seconds(2.5f);
  EXPECT_FALSE(free->NoThanksShown()) << "no no-thanks button in the free mode";
  Tap(*free->_getFreeButton.GetAlive());
  EXPECT_TRUE(Game::GlobalSettings::IsCharacterSkinOpen(20));
}

TEST_F(RewardProgressTest, HelicopterTurnsComeAtSixElevenAndSixteen) {
  struct Case {
    int seen, helicopters;
    bool turn;
  };
  // Each turn falls at exactly 1 + 5 * helicopters parts: 6 with one, 11 with two, 16 with three.
  // Seven parts with one helicopter has passed the mark, and six with two has not reached its own.
  const Case cases[] = {{5, 1, false}, {6, 1, true},  {7, 1, false}, {6, 2, false},
                        {11, 2, true}, {11, 3, false}, {16, 3, true}};
  const auto order = Game::Configs::RemoteConfigWrapper::HelicopterSkinsOrder();
  ASSERT_GE(order.size(), 4u);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seen << " outfit parts, " << c.helicopters << " helicopters");
    // Ownership is kept in the preferences and would add up from case to case. The skipped
    // progress is written after the wipe, which would otherwise remove it.
    prefs.DeleteAll();
    Var::SetSkippedHelicopterProgress(0);
    for (int id = 1; id <= c.seen; ++id) Var::SetOwnedCharacter(id);
    for (int i = 0; i < c.helicopters; ++i) Var::SetOwnedHelicopters(order[static_cast<size_t>(i)]);
    EXPECT_EQ(W::HelicopterTurn(), c.turn);
  }
  prefs.DeleteAll();
  Var::SetSkippedHelicopterProgress(0);
  // Repeats the case of six parts and one helicopter, which gives a turn above, so that the
  // frequency alone can account for the different answer.
  for (int id = 1; id <= 6; ++id) Var::SetOwnedCharacter(id);
  Var::SetOwnedHelicopters(order[0]);
  Remote({{"winscreen_helicopter_frequency", 0}});
  EXPECT_FALSE(W::HelicopterTurn()) << "a frequency below 1 stops the periodic turn";
}

TEST_F(RewardProgressTest, AFreshInstallRecordsItsHelicopterStartAtTheFirstShowing) {
  for (int id = 1; id <= 3; ++id) Var::SetOwnedCharacter(id);
  Open(5);
  EXPECT_EQ(Var::SkippedHelicopterProgress(), 0);
}

TEST_F(RewardProgressTest, TheHelicopterRewardTurnsAQuarterEveryTwoSecondsWithoutEnd) {
  Platform::GameObject* holder = engine->CreateGameObject("Holder");
  W::HelicopterProgressBehaviour behaviour;
  behaviour.ShowReward(*holder);
  ASSERT_NE(behaviour.Reward(), nullptr);
  Platform::GameObject* spin = UI::BaseScreen::FindChild(*holder, "HelicopterHolder");
  ASSERT_NE(spin, nullptr);
  // The holder's forward axis after its rotation: z is the cosine of the angle and x its sine. The
  // tests take the size of x, which leaves the direction of the spin open.
  auto forward = [&] { return spin->GetTransform().LocalRotation() * Platform::Vector3{0, 0, 1}; };
  Seconds(1.0f);
  EXPECT_NEAR(std::abs(forward().x), 0.707f, 0.05f) << "45 degrees after 1 s";
  EXPECT_NEAR(forward().z, 0.707f, 0.05f);
  // Three seconds make one and a half quarter turns, 135 degrees, where z is -0.707. A loop that
  // started again from zero would stand at 45 degrees with z at +0.707.
  Seconds(2.0f);
  EXPECT_NEAR(std::abs(forward().x), 0.707f, 0.05f);
  EXPECT_NEAR(forward().z, -0.707f, 0.05f) << "135 degrees after 3 s: each loop goes on from the last";
}

TEST_F(RewardProgressTest, StepsBelowOneCountOne) {
  // One zero and one negative value, so both kinds of bad setting are raised to a single step.
  Remote({{"level_ball_unlock_steps_1", 0}, {"winscreen_helicopter_steps", -3}});
  EXPECT_EQ(W::NormalProgressBehaviour({}).GetMaxProgressSteps(), 1);
  EXPECT_EQ(W::HelicopterProgressBehaviour().GetMaxProgressSteps(), 1);
}

}  // namespace
}  // namespace UiTests
