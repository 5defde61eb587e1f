// The cover kill counter's windows and tiers, the hazard hints' windows and
// ties, and the stage strip's level arithmetic.
#include <gtest/gtest.h>

#include "core/data/Var.h"
#include "ui/ScreenFixture.h"
#include "ui/hud/CoverModeKillCounter.h"
#include "ui/hud/HintRequests.h"
#include "ui/hud/KillingObjectsHintLogic.h"
#include "ui/hud/LevelProgressScreen.h"

namespace UiTests {
namespace {

using Game::GameHintType;
using Game::KillingObjectType;
using Game::UIScreens;

// Sends kill and hazard events to a shown kill counter and a hand-built hint logic, and collects
// the hints they ask for in one list; the stage strip's arithmetic is checked by plain calls. Both
// widgets gather events over a short window and act when it closes, so a test sends its events,
// lets time pass and only then looks at the result. The hint callback captures the fixture, which
// is why TearDown unbinds it before the fixture goes.
class HudWidgetsTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    UI::HintRequests::Bind([this](GameHintType t, const Platform::Vector3&) { hints.push_back(t); });
  }
  void TearDown() override {
    UI::HintRequests::Unbind();
    ContentScreenTest::TearDown();
  }
  void Kill() { Game::GlobalEventDispatcher::Instance().Dispatch(Game::EnemyDownEvent({}, 0)); }
  std::vector<GameHintType> hints;
};

TEST_F(HudWidgetsTest, TheKillCounterTierDependsOnTheKillsOfOneWindow) {
  auto* counter = dynamic_cast<UI::Elements::CoverModeKillCounter*>(manager->Show(UIScreens::CoverModeKillCounter, true));
  ASSERT_NE(counter, nullptr);
  ASSERT_EQ(counter->_counters.size(), 3u);  // minimum kills 0, 2 and 4
  struct Case {
    int kills;
    size_t tier;
  };
  // A tier needs more kills than its minimum, not just as many: 2 kills stay in tier 0 and 3 reach
  // tier 1, 4 stay there and 5 reach tier 2.
  for (Case c : {Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{4, 1}, Case{5, 2}, Case{9, 2}})
    EXPECT_EQ(counter->TierFor(c.kills), c.tier) << c.kills << " kills";
  // The values lie on a line from 0.6 to 1.2 over 100 kills, so 50 give 0.6 + 0.6 * 50 / 100 =
  // 0.9; beyond 100 the scale stays at 1.2.
  for (auto [kills, scale] : {std::pair{0, 0.6f}, {50, 0.9f}, {100, 1.2f}, {250, 1.2f}})
    EXPECT_NEAR(counter->ScaleFor(kills), scale, 1e-5) << kills << " kills";
}

TEST_F(HudWidgetsTest, KillsWithinAWindowAddUpAndATierAsksForItsHint) {
  Game::Var::SetKillsOnCheckpoint(7);
  auto* counter = dynamic_cast<UI::Elements::CoverModeKillCounter*>(manager->Show(UIScreens::CoverModeKillCounter, true));
  EXPECT_EQ(counter->Shown(), 7) << "kills saved with the checkpoint";
  Kill();
  Seconds(0.25f);
  Kill();  // 0.25 s later: the same window
  Frame();
  EXPECT_EQ(counter->Shown(), 7);
  // The window runs from its first kill. Had the second one restarted it, 0.1 s more would not
  // close it; as it is, both kills arrive together, 7 + 2 = 9.
  Seconds(0.1f);
  EXPECT_EQ(counter->Shown(), 9);
  EXPECT_TRUE(hints.empty()) << "two kills: the default counter";
  Seconds(0.5f);
  // Three kills exceed the middle tier's minimum of 2, and the hint is asked for once per window,
  // not once per kill.
  for (int i = 0; i < 3; ++i) Kill();  // a new window
  Seconds(0.5f);
  EXPECT_EQ(counter->Shown(), 12);
  EXPECT_EQ(hints, (std::vector<GameHintType>{GameHintType::CoverSuperkill}));
  PressBack();
  EXPECT_TRUE(manager->IsScreenShown(UIScreens::CoverModeKillCounter)) << "the counter ignores the back key";
}

TEST_F(HudWidgetsTest, KillWindowsRunOnScaledTime) {
  auto* counter = dynamic_cast<UI::Elements::CoverModeKillCounter*>(manager->Show(UIScreens::CoverModeKillCounter, true));
  Platform::Time::SetTimeScale(0.5f);
  Kill();
  Seconds(0.4f);  // 0.2 s of game time
  EXPECT_TRUE(counter->WindowOpen());
  // Game time is now (0.4 + 0.3) * 0.5 = 0.35 s, past the end of the window. On real time it would
  // have been closed at the check before.
  Seconds(0.3f);
  EXPECT_FALSE(counter->WindowOpen());
  Platform::Time::SetTimeScale(1);
}

class HazardHintsTest : public HudWidgetsTest {
 protected:
  void SetUp() override {
    HudWidgetsTest::SetUp();
    logic = engine->CreateGameObject("Hazards")->AddComponent<UI::Elements::KillingObjectsHintLogic>();
    // Both kinds need 3 hits and rest for 1 s, so neither has an edge over the other in a tie.
    logic->_hintsSettings = {{KillingObjectType::BuildingPiece, 3, GameHintType::CoverBuildingKill, 1.0f},
                             {KillingObjectType::Trap, 3, GameHintType::CoverTrapKill, 1.0f}};
    piece = engine->CreateGameObject("Piece");
    otherPiece = engine->CreateGameObject("Piece2");
    trap = engine->CreateGameObject("Trap");
    Frame();
  }
  void Hit(Platform::GameObject* hazard, KillingObjectType type, int times = 1) {
    for (int i = 0; i < times; ++i)
      Game::GlobalEventDispatcher::Instance().Dispatch(
          Game::CharacterAffectedByKillingObjectEvent({}, hazard, type, false));
  }
  UI::Elements::KillingObjectsHintLogic* logic = nullptr;
  Platform::GameObject* piece = nullptr;
  Platform::GameObject* otherPiece = nullptr;
  Platform::GameObject* trap = nullptr;
};

TEST_F(HazardHintsTest, AHazardBelowItsMinimumShowsNothingAndTakesPartInOneWindowOnly) {
  Hit(piece, KillingObjectType::BuildingPiece, 2);
  Seconds(0.4f);
  EXPECT_TRUE(hints.empty());
  // Five hits would pass the minimum of 3; the silence shows that a piece is spent after its first
  // window even when no hint came of it.
  Hit(piece, KillingObjectType::BuildingPiece, 5);  // the same piece again: ignored
  Seconds(0.4f);
  EXPECT_TRUE(hints.empty());
  Hit(otherPiece, KillingObjectType::BuildingPiece, 3);
  Seconds(0.4f);
  EXPECT_EQ(hints, (std::vector<GameHintType>{GameHintType::CoverBuildingKill}));
}

TEST_F(HazardHintsTest, OnATieTheKindCountedFirstWinsAndThenRests) {
  // The trap is hit first although its settings entry comes second, so a win for the trap shows
  // that the order of the hits decides.
  Hit(trap, KillingObjectType::Trap, 3);
  Hit(piece, KillingObjectType::BuildingPiece, 3);
  Seconds(0.4f);
  EXPECT_EQ(hints, (std::vector<GameHintType>{GameHintType::CoverTrapKill}));
  hints.clear();
  Platform::GameObject* trap2 = engine->CreateGameObject("Trap2");
  Hit(trap2, KillingObjectType::Trap, 4);
  Seconds(0.4f);
  EXPECT_TRUE(hints.empty()) << "the trap hint rests for its refresh time";
  Platform::GameObject* trap3 = engine->CreateGameObject("Trap3");
  // The first hint came within 0.4 s and trap2's window closed by 0.8 s, inside the 1 s rest.
  // Trap3 is hit at 1.2 s, so its window closes after the rest. Each round needs a new trap, since
  // a used one is ignored.
  Seconds(0.4f);
  Hit(trap3, KillingObjectType::Trap, 3);
  Seconds(0.4f);
  EXPECT_EQ(hints, (std::vector<GameHintType>{GameHintType::CoverTrapKill}));
}

TEST(StageStripTest, TheStripCoversTheStageOfTheLevel) {
  auto types = [](int level) { return level % 10 == 0 ? Game::LevelType::Boss : Game::LevelType::Simple; };
  struct Case {
    int level;
    int first;
    int current;
    int passed;
  };
  // For level 17 the stage begins at (17 - 1) / 10 * 10 + 1 = 11, the index is 17 - 11 = 6, and
  // levels 11 to 16 are passed. Level 10 still belongs to the first stage, and level 0 gets the
  // same strip as level 1.
  for (Case c : {Case{1, 1, 0, 0}, Case{10, 1, 9, 9}, Case{11, 11, 0, 0}, Case{17, 11, 6, 6}, Case{0, 1, 0, 0}}) {
    UI::StripLayout s = UI::LevelProgressScreen::StripLevels(c.level, 10, types);
    ASSERT_EQ(s.levels.size(), 10u);
    EXPECT_EQ(s.levels.front().level, c.first) << "level " << c.level;
    EXPECT_EQ(s.currentIndex, c.current) << "level " << c.level;
    int passed = 0;
    for (const auto& l : s.levels) passed += l.passed ? 1 : 0;
    EXPECT_EQ(passed, c.passed) << "level " << c.level;
    EXPECT_TRUE(s.HasBoss());
  }
  EXPECT_FALSE(UI::LevelProgressScreen::StripLevels(3, 10, [](int) { return Game::LevelType::Hard; }).HasBoss());
}

}  // namespace
}  // namespace UiTests
