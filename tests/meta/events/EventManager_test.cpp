// The live-event schedule against a manual local clock: waiting, starting,
// time-up, finishing, restoring, and bad rows.
#include <gtest/gtest.h>

#include "core/configs/EventTables.h"
#include "core/data/PlayerPreferences.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/scene/Data.h"
#include "meta/events/EventBusEvents.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Clock.h"
#include "support/EngineFixture.h"

namespace {

using Game::Var;
using Game::Meta::EventData;
using Game::Meta::EventManager;
using Game::Meta::EventState;

// Moves a manual clock around event windows and counts what EventManager announces on the global
// bus. A test writes its schedule and stored values first, then takes Instance(), polls it with
// UpdateEventsState and starts, finishes or wins the event by a separate call. A window includes
// its first second and excludes the second at start plus duration. At dereferences the parser's
// result unchecked, so it needs a valid date.
long long At(const char* text) { return *Game::Meta::ParseEventDateTime(text); }

class EventManagerTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Game::Configs::RemoteConfigSource::Reset();
    EventManager::ResetForTests();
    Platform::Clock::Set(&clock);
    clock.SetUtc(At("2030-01-01 12:00:00"));
    auto& bus = Game::GlobalEventDispatcher::Instance();
    bus.AddListener<Game::NewWaitingEventAppeared>(Game::Handler<const Game::NewWaitingEventAppeared&>::Bind(owner, [this](const auto&) { ++appeared; }));
    bus.AddListener<Game::EventStarted>(Game::Handler<const Game::EventStarted&>::Bind(owner, [this](const auto&) { ++started; }));
    bus.AddListener<Game::EventWaitsToFinish>(Game::Handler<const Game::EventWaitsToFinish&>::Bind(owner, [this](const auto&) { ++timeUp; }));
    bus.AddListener<Game::EventFinished>(Game::Handler<const Game::EventFinished&>::Bind(owner, [this](const auto&) { ++finished; }));
  }
  void TearDown() override {
    // The bus outlives the fixture and its handlers capture this, so they are dropped before the
    // counters go away.
    Game::GlobalEventDispatcher::Instance().Clear();
    EventManager::ResetForTests();
    Game::Configs::RemoteConfigSource::Reset();
    Platform::Clock::Set(nullptr);
    EngineTest::TearDown();
  }
  // Has to come before the first Instance() of a test: the restoring tests read the started event
  // straight from it, with no poll in between.
  static void Schedule(const std::string& rows) {
    Game::Configs::RemoteConfigSource::SetRemoteData({{"event_data_config", R"({"config": [)" + rows + "]}"}});
  }
  // The text is joined without escaping, so id and start must hold no quotes. The start is local
  // time, and the duration is in seconds.
  static std::string Row(const char* id, const char* start, int duration) {
    return std::string(R"({"id": ")") + id + R"(", "name": "night_city", "event_type": "night_city", "start_date_time": ")" +
           start + R"(", "duration_seconds": )" + std::to_string(duration) + "}";
  }
  Platform::ManualClock clock;
  Game::HandlerOwner owner;
  int appeared = 0, started = 0, timeUp = 0, finished = 0;
};

TEST_F(EventManagerTest, BadRowsAreSkippedAndEqualStartsKeepTheirOrder) {
  // Four rows go in and three stay, as "yesterday" is no date. Sorted by start, a and b share
  // 11:00 and keep their row order, and "late" moves from first to last.
  Schedule(Row("late", "2030-01-02 00:00:00", 60) + "," + Row("a", "2030-01-01 11:00:00", 7200) + "," +
           R"({"id": "bad", "name": "x", "event_type": "t", "start_date_time": "yesterday", "duration_seconds": 5},)" +
           Row("b", "2030-01-01 11:00:00", 7200));
  auto& m = EventManager::Instance();
  ASSERT_EQ(m.OrderedEvents().size(), 3u);
  EXPECT_EQ(m.OrderedEvents()[0].Id(), "a");
  EXPECT_EQ(m.OrderedEvents()[1].Id(), "b");
  m.UpdateEventsState();
  ASSERT_NE(m.GetRunningOrWaitingEvent(), nullptr);
  EXPECT_EQ(m.GetRunningOrWaitingEvent()->ConnectedEventData().Id(), "a");
  EXPECT_EQ(appeared, 1);
  EXPECT_EQ(m.GetRunningEvent(), nullptr) << "waiting, not started";
  ASSERT_NE(m.GetNextEventData(), nullptr);
  // b is passed over because it opened together with a, so the next event is the one at midnight.
  EXPECT_EQ(m.GetNextEventData()->Id(), "late");
}

TEST_F(EventManagerTest, APlayerBelowTheEventLevelNeverStartsItAndItLapsesAtItsLastSecond) {
  // 3660 seconds from 11:00:00 put the end at 12:01:00, which makes 12:00:59 the last second
  // inside.
  Schedule(Row("a", "2030-01-01 11:00:00", 3600 + 60));
  Var::SetCurrentLevel(20);
  auto& m = EventManager::Instance();
  m.UpdateEventsState();
  // Does nothing at level 20. The other tests start the same kind of event at level 21.
  m.StartWaitingEvent();
  EXPECT_EQ(started, 0);
  clock.SetUtc(At("2030-01-01 12:01:00"));  // start + duration: outside the window
  m.UpdateEventsState();
  EXPECT_EQ(m.GetRunningOrWaitingEvent(), nullptr);
  EXPECT_EQ(Var::RunningEventId(), Var::NoEventRunningId());
}

TEST_F(EventManagerTest, StartTimeUpAndFinishByTimeout) {
  // b opens at 12:30, inside the window of a, and lasts until 14:30, so it is ready to take over
  // when a ends at 13:00.
  Schedule(Row("a", "2030-01-01 11:00:00", 7200) + "," + Row("b", "2030-01-01 12:30:00", 7200));
  Var::SetCurrentLevel(21);
  auto& m = EventManager::Instance();
  m.UpdateEventsState();
  m.StartWaitingEvent();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(Game::Meta::EventUtils::IsRunningEvent());
  EXPECT_EQ(Var::RunningEventId(), "a");
  EXPECT_EQ(Var::EnergyCount(), 18) << "the start energy";
  EXPECT_TRUE(Var::CanShowGearsHeader());
  EXPECT_EQ(Game::Meta::EventUtils::GetCurrentWave(), 1);
  // The window ends at 13:00, so at noon 3600 seconds are left, the same as the 60 minutes stored
  // at the start.
  EXPECT_EQ(m.GetRunningEventSecondsLeft(), 3600);
  EXPECT_EQ(Var::EventInitialLeftTimeMinutes(), 60);

  clock.SetUtc(At("2030-01-01 13:00:00"));  // exactly the end
  m.UpdateEventsState();
  m.UpdateEventsState();
  // A poll only announces that time is up and leaves the event in place until FinishWaitingEvent,
  // so listeners must cope with repeats.
  EXPECT_EQ(timeUp, 2) << "asked again at every poll";
  EXPECT_TRUE(m.DoesEventWaitToFinish());
  const int rewards = Var::EventRewardsIndex();
  m.FinishWaitingEvent();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Var::EnergyCount(), 0);
  EXPECT_EQ(Var::EventRewardsIndex(), rewards + 1);
  ASSERT_NE(m.GetRunningOrWaitingEvent(), nullptr) << "the overlapping event waits within the same call";
  EXPECT_EQ(m.GetRunningOrWaitingEvent()->ConnectedEventData().Id(), "b");
}

TEST_F(EventManagerTest, AWonEventIsNotOfferedAgainInsideItsWindow) {
  Schedule(Row("a", "2030-01-01 11:00:00", 7200));
  Var::SetCurrentLevel(30);
  auto& m = EventManager::Instance();
  m.UpdateEventsState();
  m.StartWaitingEvent();
  // A win finishes the event at once, with no time-up step before it.
  m.WinRunningEvent();
  EXPECT_EQ(finished, 1);
  // It is still noon and the window is open until 13:00, so only the record of the finished event
  // keeps it from waiting again.
  m.UpdateEventsState();
  EXPECT_EQ(m.GetRunningOrWaitingEvent(), nullptr);
  EXPECT_EQ(appeared, 1);
}

TEST_F(EventManagerTest, AStartedEventIsRestoredWithoutAnotherStartAndItsProgressMigrates) {
  Schedule(Row("a", "2030-01-01 11:00:00", 7200));
  // The stored id is what marks the event as started, so it must be set before Instance() restores
  // from it.
  Var::SetRunningEventId("a");
  Var::SetEnergyCount(7);
  Var::SetNightCityEventLevelOld(23);
  auto& m = EventManager::Instance();
  ASSERT_NE(m.GetRunningOrWaitingEvent(), nullptr);
  EXPECT_EQ(m.GetRunningOrWaitingEvent()->State(), EventState::Started);
  EXPECT_EQ(Var::EnergyCount(), 7) << "no reset of energy";
  // Restoring stays silent on the bus, since listeners would otherwise take it for a fresh start.
  EXPECT_EQ(started, 0);
  EXPECT_EQ(Var::LastStartedEventId(), "a");
  auto structure = Game::Meta::EventUtils::GetCurrentEventStructure();
  ASSERT_NE(structure, nullptr);
  // The old number 23 leads to wave 3 and level 3, each cut to what the loaded structure has: with
  // two waves it would be wave 2.
  const int wave = std::min(3, structure->GetCountWaves());
  EXPECT_EQ(Game::Meta::EventUtils::GetCurrentWave(), wave);
  EXPECT_EQ(Game::Meta::EventUtils::GetCurrentLevelInWave(), std::min(3, structure->GetWaveLength(wave)));
}

TEST_F(EventManagerTest, AStartedEventWhoseWindowPassedWhileClosedTimesOutAtTheHomeScreen) {
  Schedule(Row("a", "2029-12-31 00:00:00", 3600));
  Var::SetRunningEventId("a");
  Var::SetEnergyCount(7);
  Var::SetEventRewardsIndex(2);
  auto& m = EventManager::Instance();
  // The window closed at 01:00 the day before, yet loading does not drop the event, so its finish
  // can still advance the rewards.
  ASSERT_NE(m.GetRunningEvent(), nullptr) << "kept while its row exists";
  EXPECT_EQ(Var::EnergyCount(), 7);
  m.UpdateEventsState();
  EXPECT_EQ(timeUp, 1) << "the first poll asks for its finish";
  EXPECT_TRUE(m.DoesEventWaitToFinish());
  m.FinishWaitingEvent();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Var::EnergyCount(), 0);
  EXPECT_EQ(Var::EventRewardsIndex(), 3);
  EXPECT_EQ(Var::RunningEventId(), Var::NoEventRunningId());
  // -1 means that no event runs, as distinct from 0 seconds left.
  EXPECT_EQ(m.GetRunningEventSecondsLeft(), -1);
}

TEST_F(EventManagerTest, AWaitingEventLapsesWhenTheClockGoesBackBeforeItsWindow) {
  Schedule(Row("a", "2030-01-01 11:00:00", 7200));
  // Level 20 keeps the event waiting. A waiting event that leaves its window lapses without a
  // time-up call, unlike a started one.
  Var::SetCurrentLevel(20);
  auto& m = EventManager::Instance();
  m.UpdateEventsState();
  ASSERT_NE(m.GetRunningOrWaitingEvent(), nullptr);
  clock.SetUtc(At("2030-01-01 10:59:59"));
  m.UpdateEventsState();
  EXPECT_EQ(m.GetRunningOrWaitingEvent(), nullptr);
  EXPECT_EQ(timeUp, 0);
  Var::SetCurrentLevel(21);
  // The first second of the window already counts as inside.
  clock.SetUtc(At("2030-01-01 11:00:00"));
  m.UpdateEventsState();
  EXPECT_EQ(appeared, 2) << "offered again once its window holds";
}

TEST_F(EventManagerTest, OnlyAStartedEventCanBeWon) {
  Schedule(Row("a", "2030-01-01 11:00:00", 7200));
  Var::SetCurrentLevel(20);
  Var::SetEventRewardsIndex(4);
  auto& m = EventManager::Instance();
  m.UpdateEventsState();
  // The event only waits here, so the win must leave the rewards index at 4 and the state as it
  // was.
  m.WinRunningEvent();
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(Var::EventRewardsIndex(), 4);
  ASSERT_NE(m.GetRunningOrWaitingEvent(), nullptr) << "still waiting";
  EXPECT_EQ(m.GetRunningOrWaitingEvent()->State(), EventState::WaitingToStart);
}

}  // namespace
