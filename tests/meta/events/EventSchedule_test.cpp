/*
 * Checks how the remote event table becomes an ordered list of events, and how a saved event is
 * picked up again at launch. Schedule hands a table to RemoteConfigSource, Var holds what an
 * earlier session saved, and the first question to EventUtils or EventManager loads and restores.
 * This state is global, so table and saved values must be in place before that question, and a
 * test that loops over cases calls Reset before each. The later tests check that a damaged row
 * does not take a good one with it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/configs/EventTables.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/scene/Data.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Clock.h"
#include "services/analytics/AnalyticsQueries.h"
#include "meta/events/EventClockFixture.h"
#include "support/EngineFixture.h"

namespace {

using Game::Var;
using Game::Meta::EventManager;
using Game::Meta::EventUtils;
using nlohmann::json;

// The format is strict: four-digit year, two-digit month, a space before the time. The date must
// also exist, so 29 February passes in 2024 and fails in 2023. A refusal is nullopt and not 0,
// because 0 is a valid result, the first second of 1970.
TEST(EventDateTime, PlainCalendarSecondsOrNothing) {
  const std::pair<const char*, std::optional<int64_t>> cases[] = {
      {"1970-01-01 00:00:00", 0},
      {"2024-02-29 12:30:15", 1709209815},
      {"2023-02-29 00:00:00", std::nullopt},
      {"2024-13-01 00:00:00", std::nullopt},
      {"2024-01-01T00:00:00", std::nullopt},
      {"2024-1-01 00:00:00", std::nullopt},
      {"", std::nullopt},
  };
  for (auto [text, seconds] : cases) EXPECT_EQ(Game::Meta::ParseEventDateTime(text), seconds) << text;
}

class EventScheduleTest : public TestSupport::EventClockTest {
 protected:
  // Also drops the analytics hook that InstallAnalyticsQuery sets, since it would otherwise stay
  // installed for whatever runs next.
  void Reset() override {
    EventClockTest::Reset();
    Analytics::AnalyticsQueries::InstallEventQuery(nullptr);
  }
  // Sets the given rows together with one level structure, "city", which the rows name. Wave 1 has
  // two levels and wave 2 has one, three in all; the uneven waves let the tests tell a level
  // within a wave from a level counted over the whole event.
  static void Schedule(const json& rows) {
    const json structures = {
        {"config",
         {{{"name", "city"},
           {"waves",
            {{{"levels",
               {{{"chunks_type", {"a", "b"}}, {"difficulty", 1.5}}, {{"chunks_type", {"c"}}, {"difficulty", 2}}}}},
             {{"levels", {{{"chunks_type", {"d", "e", "f"}}, {"difficulty", 0.75}}}}}}}}}}};
    Game::Configs::RemoteConfigSource::SetRemoteData(
        {{"event_data_config", json{{"config", rows}}.dump()}, {"event_levels_config", structures.dump()}});
  }
  // 2030-06-01 12:00:00 local.
};

// Out of order on purpose: "early" stands after "late", "broken" has a date that cannot be parsed,
// and "twin" starts in the same second as "late" to show how ties are ordered. Other tests take
// row 0, "late", as their known good row, so it must stay first and valid.
const json kRows = {
    {{"id", "late"},
     {"name", "city"},
     {"event_type", "night"},
     {"start_date_time", "2030-06-01 11:00:00"},
     {"duration_seconds", 7200}},
    {{"id", "broken"},
     {"name", "city"},
     {"event_type", "night"},
     {"start_date_time", "June 1st"},
     {"duration_seconds", 60}},
    {{"id", "early"},
     {"name", "city"},
     {"event_type", "day"},
     {"start_date_time", "2030-05-01 00:00:00"},
     {"duration_seconds", 60}},
    {{"id", "twin"},
     {"name", "city"},
     {"event_type", "night"},
     {"start_date_time", "2030-06-01 11:00:00"},
     {"duration_seconds", 60}},
};

TEST_F(EventScheduleTest, ScheduleIsOrderedAndASavedStartedEventIsRestoredInItsWindow) {
  Schedule(kRows);
  Var::SetRunningEventId("late");
  Var::SetNightCityEventLevelOld(12);
  // This first question loads the table and restores the saved event; the checks below read what
  // it left behind.
  ASSERT_TRUE(EventUtils::IsRunningEvent());
  std::vector<std::string> order;
  for (const auto& e : EventManager::Instance().OrderedEvents()) order.push_back(e.Id());
  EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "twin"})) << "bad row skipped, equal starts kept";
  EXPECT_EQ(EventUtils::GetCurrentEventData()->EventType(), "night");
  EXPECT_EQ(Var::LastStartedEventId(), "late");
  // The finish time is start plus duration: 11:00 is 3600 s before the noon stamp 1906545600, and
  // 7200 s later is 13:00.
  EXPECT_EQ(Var::LastStartedEventFinishTime(), 1906545600 - 3600 + 7200);
  // Legacy level 12: wave 2, level 2, held to the one level of wave 2.
  EXPECT_EQ(EventUtils::GetCurrentWave(), 2);
  EXPECT_EQ(EventUtils::GetCurrentLevelInWave(), 1);
  // Counted over the whole event: the two levels of wave 1 plus level 1 of wave 2 make 3.
  EXPECT_EQ(EventUtils::GetTotalLevelIndex(), 3);
  // Without an argument, all chunk types of the current level are joined and the difficulty comes
  // last. With an index only that one type is given; 7 is past the three types here, so it is held
  // to the last, "f".
  EXPECT_EQ(EventUtils::GetAnalyticsChunkDifficulty(), "d,e,f,0.75");
  EXPECT_EQ(EventUtils::GetAnalyticsChunkDifficulty(7), "f,0.75") << "past the end: the last type";
  // Running and active are separate: the event has been restored, but it counts as active only
  // once the play flag is set too.
  EXPECT_FALSE(EventUtils::IsActiveCurrentEvent());
  Var::IsEventPlayActive = true;
  EXPECT_TRUE(EventUtils::IsActiveCurrentEvent());

  EventUtils::InstallAnalyticsQuery();
  EXPECT_TRUE(Analytics::AnalyticsQueries::IsRunningEvent());
  EXPECT_EQ(Analytics::AnalyticsQueries::GetCurrentEventData().id, "late");
  EXPECT_EQ(Analytics::AnalyticsQueries::GetCurrentEventData().durationSeconds, 7200);
}

// What decides is whether the saved id still has a row, not what the clock says. An event past its
// end or before its start is restored with its energy and rewards index untouched. If the row is
// gone the event is closed: the saved id goes back to NO_EVENT_RUNNING, energy drops from 7 to 0
// and the rewards index moves from 2 to 3.
TEST_F(EventScheduleTest, ASavedStartedEventIsRestoredWhileItsRowExists) {
  struct Case {
    const char* what;
    const char* saved;
    int64_t now;
    bool running;
    int energy, rewardsIndex;  // after the launch
  };
  // "late" runs 11:00-13:00 on 2030-06-01; the clock stands at 12:00.
  const Case cases[] = {
      {"in the window", "late", 1906545600, true, 7, 2},
      {"window passed while closed", "early", 1906545600, true, 7, 2},
      {"exactly at the end", "late", 1906545600 + 3600, true, 7, 2},
      {"clock set back before its start", "late", 1906545600 - 7200, true, 7, 2},
      {"gone from the table: finished", "gone", 1906545600, false, 0, 3},
      {"nothing saved", "NO_EVENT_RUNNING", 1906545600, false, 7, 2},
  };
  for (const Case& c : cases) {
    Reset();
    Schedule(kRows);
    // The clock and the saved values must be set before IsRunningEvent below, which does the
    // restoring.
    clock.SetUtc(c.now);
    Var::SetRunningEventId(c.saved);
    Var::SetEnergyCount(7);
    Var::SetEventRewardsIndex(2);
    EXPECT_EQ(EventUtils::IsRunningEvent(), c.running) << c.what;
    EXPECT_EQ(Var::RunningEventId(), c.running ? c.saved : "NO_EVENT_RUNNING") << c.what;
    EXPECT_EQ(Var::EnergyCount(), c.energy) << c.what;
    EXPECT_EQ(Var::EventRewardsIndex(), c.rewardsIndex) << c.what;
  }
}

// The old level number is converted at the first launch and set to 0. If it were read again, the
// second launch would put the player back to level 2 of wave 1 and lose the progress made in
// between.
TEST_F(EventScheduleTest, TheLegacyLevelIsReadOnceThenCleared) {
  Schedule(kRows);
  Var::SetRunningEventId("late");
  Var::SetNightCityEventLevelOld(2);
  ASSERT_TRUE(EventUtils::IsRunningEvent());
  EXPECT_EQ(EventUtils::GetCurrentLevelInWave(), 2);
  EXPECT_EQ(Var::NightCityEventLevelOld(), 0);
  Game::DataStorage::Data::Preferences().Events.SetCurrentWave(2);
  Game::DataStorage::Data::Preferences().Events.SetCurrentLevelInWave(1);
  // Drops only the manager's loaded state; Var and the preferences stay, as saved data does
  // between two launches.
  EventManager::ResetForTests();  // the next launch
  ASSERT_TRUE(EventUtils::IsRunningEvent());
  EXPECT_EQ(EventUtils::GetCurrentWave(), 2) << "the progress made since is kept";
  EXPECT_EQ(EventUtils::GetCurrentLevelInWave(), 1);
}

TEST_F(EventScheduleTest, ABadRowIsRefusedAloneAndABadTableGivesNoEvents) {
  const json good = kRows[0];
  // Builds a row that is valid but for the one field replaced, so a refusal can only come from
  // that field.
  auto with = [&](const char* key, const json& value) {
    json row = {{"id", "bad"}, {"name", "city"}, {"event_type", "night"},
                {"start_date_time", "2030-06-01 00:00:00"}, {"duration_seconds", 60}};
    row[key] = value;
    return row;
  };
  // The first row starts within 32-bit time, which ends at 03:14:07 that day, but its 60 seconds
  // carry the end to 03:15:00. So the end has to be checked as well as the start.
  const std::pair<const char*, json> rows[] = {
      {"end beyond the clock", with("start_date_time", "2038-01-19 03:14:00")},
      {"a 2039 row", with("start_date_time", "2039-06-01 00:00:00")},
      {"no duration", with("duration_seconds", 0)},
      {"negative duration", with("duration_seconds", -60)},
      {"empty id", with("id", "")},
      {"wrong-typed field", with("duration_seconds", "60")},
      {"no such date", with("start_date_time", "2024-02-30 10:00:00")},
      {"not a record", json(5)},
  };
  for (const auto& [what, bad] : rows) {
    Reset();
    Schedule(json{good, bad});
    const auto& events = EventManager::Instance().OrderedEvents();
    ASSERT_EQ(events.size(), 1u) << what;
    EXPECT_EQ(events[0].Id(), "late") << what;
  }

  // A number beyond double range fails a whole-text parse: only its row goes.
  Reset();
  const std::string table = R"({"config": [{"id": "huge", "name": "city", "event_type": "night",
      "start_date_time": "2030-06-01 00:00:00", "duration_seconds": 1e400}, )" + good.dump() + "]}";
  Game::Configs::RemoteConfigSource::SetRemoteData({{"event_data_config", table}});
  ASSERT_EQ(EventManager::Instance().OrderedEvents().size(), 1u);
  EXPECT_EQ(EventManager::Instance().OrderedEvents()[0].Id(), "late");

  // Here the table itself is unusable: no JSON, cut short, a list at the top, a "config" that is
  // no list, or text after the closing brace. Each must give an empty schedule and no running
  // event, without an exception reaching the caller.
  for (const char* garbage : {"not json", "{\"config\": [", "[1, 2]", "{\"config\": 5}", "{\"config\": []} x"}) {
    Reset();
    Game::Configs::RemoteConfigSource::SetRemoteData({{"event_data_config", garbage}});
    EXPECT_TRUE(EventManager::Instance().OrderedEvents().empty()) << garbage;
    EXPECT_FALSE(EventUtils::IsRunningEvent()) << garbage;
  }
}

// However a row is spelt (spacing, key order, escapes, other keys, repeated
// keys, long numbers), it reads as the JSON it is, and a row that is no
// sound JSON or has a wrong-typed field is refused.
TEST_F(EventScheduleTest, ARowReadsAsTheJsonItIsHoweverItIsSpelt) {
  // One day after the epoch, 86400 s, so an accepted row sorts before "late" and is found at index
  // 0.
  const std::string start = R"("start_date_time": "1970-01-02 00:00:00")";
  struct Case {
    const char* what;
    std::string row;
    const char* id;  // null: refused
    int32_t seconds;
  };
  const Case cases[] = {
      {"compact", R"({"id":"a","name":"city","event_type":"night",)" + start + R"(,"duration_seconds":60})", "a", 60},
      {"spaced, reordered, other keys", "{\n\t\"duration_seconds\" : 61 ,\r\n \"extra\": {\"x\": [1, \"}\"]}, \"n\": -0, " +
                                            start + R"(, "id" : "b", "name": "city", "event_type": "night" })",
       "b", 61},
      {"escaped id", R"({"id": "c\u0064\"", "name": "city", "event_type": "night", )" + start + R"(, "duration_seconds": 62})",
       "cd\"", 62},
      {"non-ASCII id", R"({"id": "caf)" "\xc3\xa9" R"(", "name": "city", "event_type": "night", )" + start +
                           R"(, "duration_seconds": 63})",
       "caf\xc3\xa9", 63},
      {"repeated key: the last holds", R"({"id": "x", "id": "e", "name": "city", "event_type": "night", )" + start +
                                           R"(, "duration_seconds": 64})",
       "e", 64},
      {"ten-digit duration", R"({"id": "f", "name": "city", "event_type": "night", )" + start +
                                 R"(, "duration_seconds": 2000000000})",
       "f", 2000000000},
      {"null duration", R"({"id": "g", "name": "city", "event_type": "night", )" + start + R"(, "duration_seconds": null})",
       nullptr, 0},
      {"number id", R"({"id": 7, "name": "city", "event_type": "night", )" + start + R"(, "duration_seconds": 60})",
       nullptr, 0},
      {"text duration", R"({"id": "h", "name": "city", "event_type": "night", )" + start + R"(, "duration_seconds": "60"})",
       nullptr, 0},
      {"leading zero", R"({"id": "i", "name": "city", "event_type": "night", )" + start + R"(, "duration_seconds": 060})",
       nullptr, 0},
      {"trailing comma", R"({"id": "j", "name": "city", "event_type": "night", )" + start + R"(, "duration_seconds": 60,})",
       nullptr, 0},
      {"raw line break in a text", "{\"id\": \"k\nl\", \"name\": \"city\", \"event_type\": \"night\", " + start +
                                       ", \"duration_seconds\": 60}",
       nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // The table is joined as text, not built as json, because dump() would tidy away the very
    // spelling under test.
    const std::string table = "{\"config\": [" + c.row + ", " + kRows[0].dump() + "]}";
    Game::Configs::RemoteConfigSource::SetRemoteData({{"event_data_config", table}});
    const auto& events = EventManager::Instance().OrderedEvents();
    ASSERT_EQ(events.size(), c.id ? 2u : 1u);
    EXPECT_EQ(events.back().Id(), "late") << "the good row stays";
    // A refused row has a null id and leaves only "late" at index 0, so there is nothing more to
    // compare.
    if (!c.id) continue;
    EXPECT_EQ(events[0].Id(), c.id);
    EXPECT_EQ(events[0].Name(), "city");
    EXPECT_EQ(events[0].EventType(), "night");
    EXPECT_EQ(events[0].StartTimestamp(), 86400);
    EXPECT_EQ(events[0].DurationInSeconds(), c.seconds);
  }
}

}  // namespace
