// A started event's progress: the walk through waves and levels, the wave
// rewards chosen at the start and granted at a wave's end, and leaving play.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "core/configs/EventTables.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/scene/Data.h"
#include "meta/currency/GearsAgent.h"
#include "meta/currency/MoneyAgent.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventPaths.h"
#include "meta/events/EventUtils.h"
#include "meta/events/EventWaveRewards.h"
#include "platform/engine/Clock.h"
#include "skins/KillableSkinGenerator.h"
#include "meta/events/EventClockFixture.h"
#include "support/EngineFixture.h"

namespace {

using Game::Var;
using Game::Meta::EventManager;
using Game::Meta::EventUtils;
using Game::Meta::EventWaveRewards;
using nlohmann::json;

// Tests the reward choice and the city path on their own, then a started event through its levels,
// grants, popup, skins and exit. StartEvent in the fixture turns a list of wave lengths into
// remote tables and starts the event, which also picks its rewards. NextLevel then moves the
// stored position, and GrantWaveReward pays for the wave just left. The set is at file level so
// that IsOwned, passed to Choose as a plain function, can read it.
std::set<int32_t> owned;
bool IsOwned(int32_t id) { return owned.contains(id); }

TEST(EventWaveRewardChoice, OwnedPartsPayCoinsAndTheListHasOneEntryPerWave) {
  struct Case {
    const char* what;
    std::vector<std::vector<int32_t>> entries;
    std::set<int32_t> owned;
    int index, waves;
    // When set, parts not yet owned move to the front in their order and the coins go to the end.
    bool shift;
    // current has one entry per wave, with -1 for coins. initial is the chosen entry as
    // configured, neither cut, padded nor marked for owned parts.
    std::vector<int32_t> current, initial;
    // Moves only when a fully owned entry is stepped over. Wrapping alone leaves it: index 3 with
    // two entries picks entry 1 and stays 3.
    int newIndex;
  };
  // Stepping, traced: entry 0 is {1, 2, 3} and all owned, so entry 1 is taken and the index
  // becomes 1. Part 4 is owned too, which makes the result {-1, 5, 6}. One owned part is not
  // enough to step, as the first row shows.
  const Case cases[] = {
      {"an owned part pays coins", {{101, 102, 103}}, {101}, 0, 3, false, {-1, 102, 103}, {101, 102, 103}, 0},
      {"shifted to the first part", {{101, 102, 103}}, {101}, 0, 3, true, {102, 103, -1}, {101, 102, 103}, 0},
      {"shift keeps the length", {{1, 2, 103}}, {1, 2}, 0, 3, true, {103, -1, -1}, {1, 2, 103}, 0},
      {"an owned entry steps to the next", {{1, 2, 3}, {4, 5, 6}}, {1, 2, 3, 4}, 0, 3, false, {-1, 5, 6}, {4, 5, 6}, 1},
      {"the index wraps", {{1, 2, 3}, {4, 5, 6}}, {}, 3, 3, false, {4, 5, 6}, {4, 5, 6}, 3},
      {"all owned: coins, index kept", {{1, 2}, {3}}, {1, 2, 3}, 1, 2, true, {-1, -1}, {3}, 1},
      {"a short entry is padded", {{7}}, {}, 0, 3, false, {7, -1, -1}, {7}, 0},
      {"a long entry is cut", {{7, 8, 9}}, {}, 0, 2, false, {7, 8}, {7, 8, 9}, 0},
      {"no entries: all coins", {}, {}, 5, 3, false, {-1, -1, -1}, {}, 5},
  };
  for (const Case& c : cases) {
    // Must be set before Choose, which asks IsOwned about this row's parts.
    owned = c.owned;
    const auto choice = EventWaveRewards::Choose(c.entries, c.index, c.waves, c.shift, &IsOwned);
    EXPECT_EQ(choice.current, c.current) << c.what;
    EXPECT_EQ(choice.initial, c.initial) << c.what;
    EXPECT_EQ(choice.index, c.newIndex) << c.what;
  }
}

TEST(EventCityPaths, TheSavedPathWhileItExistsAndAlwaysAnotherOneAfterAWave) {
  using Game::Meta::EventPaths;
  struct Case {
    int saved, count, chosen;
  };
  // With two paths the valid indexes are 0 and 1, so 2 and -3 fall back to 0. No paths at all also
  // give 0, so the result alone does not prove that a path exists.
  for (Case c : {Case{1, 2, 1}, Case{2, 2, 0}, Case{-3, 2, 0}, Case{0, 0, 0}}) {
    Var::SetEventPathIndex(c.saved);
    EXPECT_EQ(EventPaths::ChoosePathIndex(c.count), c.chosen) << c.saved << " of " << c.count;
  }
  Var::SetEventPathIndex(2);
  std::set<int> drawn;
  // The draw is random, so it is repeated often enough to reach all three paths, and each result
  // is compared with the one before it.
  for (int i = 0; i < 60; ++i) {
    const int old = Var::EventPathIndex();
    EventPaths::RegeneratePathIndex(3);
    EXPECT_NE(Var::EventPathIndex(), old);
    drawn.insert(Var::EventPathIndex());
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
  // The index left by the loop may be 1 or 2, which a single path does not have. The rule of
  // always changing gives way here.
  EventPaths::RegeneratePathIndex(1);
  EXPECT_EQ(Var::EventPathIndex(), 0) << "a lone path is kept";
}

class EventProgressTest : public TestSupport::EventClockTest {
 protected:
  // An event "e" open now with waves of `lengths` levels, started.
  void StartEvent(const std::vector<int>& lengths, json extra = json::object(), const char* type = "night") {
    // One entry per wave: {3, 2} gives a first wave of three levels and a second of two.
    json waves = json::array();
    for (int n : lengths) {
      json levels = json::array();
      for (int i = 0; i < n; ++i) levels.push_back({{"chunks_type", {"simple"}}, {"difficulty", 1}});
      waves.push_back({{"levels", levels}});
    }
    // Remote values are strings, so each table is dumped to text. The caller's own values are in
    // extra already and go out in the same call, before the start reads them.
    extra["event_levels_config"] = json{{"config", {{{"name", "city"}, {"waves", waves}}}}}.dump();
    extra["event_data_config"] = json{{"config",
                                       {{{"id", "e"},
                                         {"name", "city"},
                                         {"event_type", type},
                                         {"start_date_time", "2030-06-01 11:00:00"},
                                         {"duration_seconds", 7200}}}}}
                                     .dump();
    Game::Configs::RemoteConfigSource::SetRemoteData(extra);
    Var::SetCurrentLevel(21);
    EventManager::Instance().UpdateEventsState();
    EventManager::Instance().StartWaitingEvent();
    ASSERT_TRUE(EventUtils::IsRunningEvent());
  }
  // Wave and level within it, both counted from 1.
  static std::pair<int, int> At() { return {EventUtils::GetCurrentWave(), EventUtils::GetCurrentLevelInWave()}; }
  // 2030-06-01 12:00:00 local.
};

TEST_F(EventProgressTest, WinsWalkThroughTheWavesAndOnePastTheLast) {
  StartEvent({3, 2});
  EXPECT_TRUE(EventUtils::IsFirstLevel());
  // Three levels and two make five wins. The fifth has no level left and lands on wave 3, level 1,
  // one past the end.
  const std::pair<int, int> walk[] = {{1, 2}, {1, 3}, {2, 1}, {2, 2}, {3, 1}};
  for (auto expected : walk) {
    EventUtils::NextLevel();
    EXPECT_EQ(At(), expected);
  }
  // Steps back from (3, 1) to the last level played, (2, 2).
  EXPECT_EQ(EventUtils::GetPrevLevelWave(), 2);
  EXPECT_EQ(EventUtils::GetPrevLevelInWave(), 2);
  EXPECT_EQ(EventUtils::GetPrevCountLevelsInWave(), 2);
  EXPECT_EQ(EventUtils::GetCountWaves(), 2);
  EXPECT_EQ(EventUtils::GetCountLevelsInWave(), 2) << "past the last wave: the last wave's length";

  // Writes the wave directly, so the jump has to look up its length, 3, to find the last level.
  Game::DataStorage::Data::Preferences().Events.SetCurrentWave(1);
  EventUtils::GoToLastLevelOfWave();
  EXPECT_EQ(At(), std::make_pair(1, 3));
  EXPECT_TRUE(EventUtils::IsLastLevelOnWave());
}

TEST_F(EventProgressTest, AWaveTooLongForTheCityIsRefused) {
  // The wave of 11 is dropped and the later one closes up, so the wave of 2 levels becomes wave 2.
  StartEvent({3, 11, 2});
  EXPECT_EQ(EventUtils::GetCountWaves(), 2);
  Game::DataStorage::Data::Preferences().Events.SetCurrentWave(2);
  EXPECT_EQ(EventUtils::GetCountLevelsInWave(), 2);
}

TEST_F(EventProgressTest, TheStartChoosesOneRewardAWave) {
  // Two skins for four waves: the list in use is filled up with -1, while the initial one keeps
  // its two entries.
  StartEvent({2, 2, 2, 2}, {{"event_wave_rewards_config", json{{"config", {{{"skins", {301, 302}}}}}}.dump()}});
  EXPECT_EQ(Var::CurrentEventSkinRewards(), (std::vector<int32_t>{301, 302, -1, -1}));
  EXPECT_EQ(Var::InitialEventSkinRewards(), (std::vector<int32_t>{301, 302}));
}

TEST_F(EventProgressTest, AWaveEndPaysOnceWhateverTheAnimationFlag) {
  // Each wave has one level, so every NextLevel ends a wave and makes a reward due.
  StartEvent({1, 1, 1}, {{"event_wave_money_rewards", "100,200"},
                         {"event_wave_gears_rewards", "5"},
                         {"event_wave_rewards_config", R"({"config": []})"}});
  EXPECT_EQ(Var::CurrentEventSkinRewards(), (std::vector<int32_t>{-1, -1, -1})) << "an empty reward table: coins";
  EXPECT_FALSE(EventWaveRewards::IsWaveRewardPending());
  EventUtils::NextLevel();
  // The flight already marked the win as animated; the game was closed before the grant.
  Var::SetNightCityEventWinAnimationPlayed(true);
  // A reward is due because a wave was finished and not yet granted. The animation flag has no say
  // in it.
  ASSERT_TRUE(EventWaveRewards::IsWaveRewardPending());
  const int money = Game::Meta::MoneyAgent::GetCurrentAmountOfMoney();
  const int gears = Game::Meta::GearsAgent::GetRealGearsCount();
  EventWaveRewards::GrantWaveReward(EventUtils::GetPrevLevelWave());
  EXPECT_FALSE(EventWaveRewards::IsWaveRewardPending()) << "granted and counted together";
  // The second call for the same wave changes nothing: the count stays 1 and the money rises by
  // 100 once.
  EventWaveRewards::GrantWaveReward(EventUtils::GetPrevLevelWave());
  EXPECT_EQ(Var::EventWaveRewardsGot(), 1) << "the city and its reward screen may both ask";
  EXPECT_EQ(Game::Meta::MoneyAgent::GetCurrentAmountOfMoney(), money + 100);
  EXPECT_EQ(Game::Meta::GearsAgent::GetRealGearsCount(), gears + 5);

  // Two wins lead from wave 2 to wave 4, so wave 3 is the one paid. The list has two amounts and
  // its last, 200, is used: 100 + 200 = 300. Wave 2 gets no grant here, so the count ends at 2.
  EventUtils::NextLevel();
  EventUtils::NextLevel();
  ASSERT_TRUE(EventWaveRewards::IsWaveRewardPending()) << "the last wave pays too";
  EventWaveRewards::GrantWaveReward(EventUtils::GetPrevLevelWave());
  EXPECT_EQ(Game::Meta::MoneyAgent::GetCurrentAmountOfMoney(), money + 300) << "past the list: its last value";
  EXPECT_EQ(Var::EventWaveRewardsGot(), 2);
}

TEST_F(EventProgressTest, TheStartShowsItsPopupOverTheRewardsJustChosen) {
  // Static so that the lambda can use it without a capture. It therefore keeps its content between
  // runs and is cleared first.
  static std::vector<std::vector<int32_t>> shown;
  shown.clear();
  // Installed before the start, which calls it. Copying the rewards at that moment proves that
  // they were chosen before the popup opened.
  Game::Meta::NightCityEvent::InstallPopupOpener([] { shown.push_back(Var::CurrentEventSkinRewards()); });
  StartEvent({2, 2, 2}, {{"event_wave_rewards_config", json{{"config", {{{"skins", {301}}}}}}.dump()}});
  Game::Meta::NightCityEvent::InstallPopupOpener({});
  EXPECT_EQ(shown, (std::vector<std::vector<int32_t>>{{301, -1, -1}})) << "once, with one reward a wave";

  // Uninstalled, the start goes on without it.
  Reset();
  // Reset has forgotten the first event, so the same id can start again.
  StartEvent({2});
  EXPECT_EQ(At(), std::make_pair(1, 1));
}

TEST_F(EventProgressTest, EventLevelsTakeTheEnemySkinOfTheEventsType) {
  using Game::Skins::KillableSkinGenerator;
  Game::DataStorage::Data::Preferences().SetEnemyCustomSkin("cuba");
  StartEvent({2}, json::object(), "night_city");
  EXPECT_EQ(KillableSkinGenerator::EnemySkinName(), "cuba") << "a regular level while the event runs";
  // This flag alone switches the skin. The type "night_city" gives "night", and the player's own
  // choice stays stored.
  Var::IsEventPlayActive = true;
  EXPECT_EQ(KillableSkinGenerator::EnemySkinName(), "night");
  Game::DataStorage::Data::Preferences().SetEnemyCustomSkin("");
}

TEST_F(EventProgressTest, LeavingEventPlayRestoresTheWorldBeforeIt) {
  StartEvent({2});
  Var::SetPrevEventWorld("cuba");
  Var::SetCurrentWorld("night");
  Var::SetStartFromChunk(4);
  Var::IsEventPlayActive = true;
  // The lines above set up play by hand: world "night" entered from "cuba", at chunk 4. Leaving
  // puts the old world back, clears the flag and returns to chunk 1, but does not end the event.
  EventUtils::ResetEvent();
  EXPECT_EQ(Var::CurrentWorld(), "cuba");
  EXPECT_FALSE(Var::IsEventPlayActive);
  EXPECT_EQ(Var::StartFromChunk(), 1);
  EXPECT_EQ(At(), std::make_pair(1, 1)) << "the progress stays";
}

}  // namespace
