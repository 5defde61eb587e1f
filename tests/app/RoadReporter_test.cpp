// The road's narration: what a player reads on stdout of a headless run.
#include "RoadReporter.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/events/KillableEvents.h"
#include "core/events/LevelEndEvents.h"
#include "core/events/RoundStartedEvent.h"
#include "core/settings/GlobalSettings.h"
#include "flow/level/LevelSceneLoader.h"
#include "meta/currency/MoneyAgent.h"
#include "platform/engine/Scenes.h"
#include "support/EngineFixture.h"

namespace {

using namespace Game;

// A reporter writing into memory.
class Narration {
 public:
  // Members are set up in the order they are declared: the empty buffer and size, then the stream
  // that is given their addresses, then the reporter that writes to the stream. Moving reporter
  // above _stream would hand it a pointer not yet set.
  Narration() : _stream(open_memstream(&_buffer, &_size)), reporter(_stream) {}
  ~Narration() {
    // Closing comes before freeing, because fclose may still write to the buffer and move it.
    // After that the memory belongs to the caller of open_memstream.
    std::fclose(_stream);
    std::free(_buffer);
  }
  // The stream keeps the addresses of this object's _buffer and _size, and a copy would close the
  // stream and free the buffer a second time.
  Narration(const Narration&) = delete;
  Narration& operator=(const Narration&) = delete;
  std::string Said() {
    // _buffer and _size are only up to date after a flush. The result is all the text since
    // construction, not just what came after the last call.
    std::fflush(_stream);
    return std::string(_buffer, _size);
  }

 private:
  char* _buffer = nullptr;
  size_t _size = 0;
  std::FILE* _stream;

 public:
  App::RoadReporter reporter;
};

class RoadReporterTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The bus and the switches are shared by the whole process, so they are reset both before and
    // after each test.
    GlobalEventDispatcher::Instance().Clear();
    GlobalSettings::Switches = {};
  }
  void TearDown() override {
    GlobalEventDispatcher::Instance().Clear();
    GlobalSettings::Switches = {};
    EngineTest::TearDown();
  }
  template <typename T>
  static void Send(const T& e) {
    GlobalEventDispatcher::Instance().Dispatch(e);
  }
  static EnemyDownEvent Down() { return EnemyDownEvent({}, 0); }
};

TEST_F(RoadReporterTest, NarratesEachRoundFromItsEvents) {
  struct Case {
    const char* name;
    // Run only once the case's reporter is attached, so that it hears every event sent here.
    std::function<void()> play;
    const char* says;
  } cases[] = {
      {"a won level",
       [] {
         // Level 1, 3 chunks, 2 enemies: the last number becomes the total in "1/2" and "2/2".
         Send(RoundStartedEvent(1, 3, 2));
         Send(Down());
         Send(Down());
         Send(LevelWinEvent());
       },
       "level 1 started, 3 chunks\nenemy down 1/2\nenemy down 2/2\nlevel 1 won\n"},
      {"a hostage loss reported twice is one loss, and later kills are not counted",
       [] {
         Send(RoundStartedEvent(2, 1, 4));
         // The first loss ends the round, so the second loss, the kill and the win after it add no
         // lines.
         Send(KillCameraFinished(GameOverReason::HostageDown));
         Send(KillCameraFinished(GameOverReason::HostageDown));
         Send(Down());
         Send(LevelWinEvent());
       },
       "level 2 started, 1 chunk\nlevel 2 lost: hostage down\n"},
      {"the player's death", [] {
         Send(RoundStartedEvent(4, 2, 5));
         Send(KillCameraFinished(GameOverReason::PlayerKilled));
       },
       "level 4 started, 2 chunks\nlevel 4 lost: player killed\n"},
      {"a cover round's losses come without a kill camera", [] {
         Send(RoundStartedEvent(12, 1, 9));
         // Prints nothing of its own; the hostage's fall ends the round. The second start of level
         // 12 opens a new round, and there a shot hostage gives the same line as an eaten one.
         Send(EnemyReachedAgentEvent({}));
         Send(HostageDownEvent({}, DamageCause::Eaten));
         Send(RoundStartedEvent(12, 1, 9));
         Send(HostageDownEvent({}, DamageCause::Shot));
       },
       "level 12 started, 1 chunk\nlevel 12 lost: hostage down\nlevel 12 started, 1 chunk\nlevel 12 lost: hostage down\n"},
      {"nothing is told outside a round", [] {
         Send(Down());
         Send(LevelWinEvent());
       },
       ""},
      {"the counts start again with the next round", [] {
         Send(RoundStartedEvent(1, 2, 1));
         Send(Down());
         Send(LevelWinEvent());
         // The kill after this start reads 1/3: the count is back at zero and the total is the new
         // round's.
         Send(RoundStartedEvent(2, 2, 3));
         Send(Down());
       },
       "level 1 started, 2 chunks\nenemy down 1/1\nlevel 1 won\nlevel 2 started, 2 chunks\nenemy down 1/3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Narration n;
    n.reporter.Attach(*engine);
    c.play();
    EXPECT_EQ(n.Said(), c.says);
    // Takes this case's reporter off the bus before the next one attaches, so that no event is
    // told by two.
    GlobalEventDispatcher::Instance().Clear();
  }
}

TEST_F(RoadReporterTest, TheSummaryCountsTheRoundsToldAndTheCoinsNow) {
  Narration n;
  n.reporter.Attach(*engine);
  Send(RoundStartedEvent(1, 2, 1));
  Send(LevelWinEvent());
  Send(RoundStartedEvent(2, 2, 1));
  Send(KillCameraFinished(GameOverReason::HostageDown));
  Send(KillCameraFinished(GameOverReason::HostageDown));  // the same loss
  // A retry of the lost level counts as a round of its own. With level 1 won, level 2 lost once
  // and then won, the summary has 2 won and 1 lost.
  Send(RoundStartedEvent(2, 2, 1));
  Send(LevelWinEvent());
  n.reporter.Summary(1800, 30.04);
  const std::string said = n.Said();
  // The text ends in a newline, so the search starts one character before it. In "a\nb\n" it
  // starts at index 2, finds the newline at 1 and keeps "b\n". With a single line rfind gives
  // npos, and npos + 1 is 0, the whole text.
  const std::string last = said.substr(said.rfind('\n', said.size() - 2) + 1);
  // 30.04 seconds is told with one decimal, as 30.0.
  EXPECT_EQ(last, fmt::format("summary: 2 levels won, 1 lost, {} coins, 1800 frames, 30.0 s played\n",
                              Meta::MoneyAgent::GetCurrentAmountOfMoney()));
}

TEST_F(RoadReporterTest, LevelScenesAreToldWithTheRestartThatLedThere) {
  Narration n;
  App::RoadReporter& reporter = n.reporter;
  reporter.Attach(*engine);
  Var::SetCurrentLevel(2);
  reporter.OnSceneLoaded(LevelSceneLoader::kGameplayScene);
  // The same scene loaded with this switch on gets a "restart" line before its "loaded" line.
  GlobalSettings::Switches.StartImmediately = true;
  reporter.OnSceneLoaded(LevelSceneLoader::kGameplayScene);
  GlobalSettings::Switches.StartImmediately = false;
  Var::SetCurrentLevel(3);
  // A scene other than the gameplay one adds nothing to the narration, and the level's number is
  // the one set in Var.
  reporter.OnSceneLoaded("Loading");
  reporter.OnSceneLoaded(LevelSceneLoader::kGameplayScene);
  EXPECT_EQ(n.Said(), "level 2 loaded\nrestart\nlevel 2 loaded\nlevel 3 loaded\n");
}

TEST_F(RoadReporterTest, KeepsListeningAfterASceneEndClearsTheBus) {
  Platform::Registry::Instance().RegisterScene("ReporterTestScene", [] {});
  Narration n;
  n.reporter.Attach(*engine);
  GlobalEventDispatcher::Instance().Clear();  // what a level scene's teardown does
  // The clear above took the reporter's own listeners too. After a scene load and one frame it
  // must be listening again.
  ASSERT_TRUE(engine->LoadScene("ReporterTestScene"));
  Frames(1);
  Send(RoundStartedEvent(1, 2, 2));
  Send(Down());
  EXPECT_EQ(n.Said(), "level 1 started, 2 chunks\nenemy down 1/2\n");
  EXPECT_EQ(GlobalEventDispatcher::Instance().ListenerCount<EnemyDownEvent>(), 1u) << "listening once, not twice";
}

}  // namespace
