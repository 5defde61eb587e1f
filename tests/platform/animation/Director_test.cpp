#include <gtest/gtest.h>

#include <limits>

#include "platform/animation/PlayableDirector.h"
#include "platform/engine/Engine.h"

namespace Platform {
namespace {

struct Heard {
  std::string signal;
  double time;  // the director's time when it arrived
  int64_t frame;
};

class SignalLog final : public Component, public ISignalReceiver {
 public:
  void OnTimelineSignal(PlayableDirector& director, const std::string& signal) override {
    heard.push_back({signal, director.Time(), Time::FrameCount()});
    if (signal == stopOn) director.Stop();
  }
  [[nodiscard]] std::string Names() const {
    std::string s;
    for (const auto& h : heard) s += h.signal;
    return s;
  }
  std::vector<Heard> heard;
  std::string stopOn;
};

// A at the very start, B and C at the same time on two tracks (C's track
// listed first), D at the very end; a muted track that would say M.
std::shared_ptr<const TimelineAsset> Flight() {
  return std::make_shared<const TimelineAsset>(TimelineAsset::Parse(nlohmann::json::parse(R"({
    "name": "Flight", "duration": 1,
    "tracks": [{"name": "Camera", "signals": [{"time": 0.5, "name": "C"}]},
               {"name": "Game", "signals": [{"time": 1, "name": "D"}, {"time": 0, "name": "A"},
                                            {"time": 0.5, "name": "B"}]},
               {"name": "Muted", "muted": true, "signals": [{"time": 0.2, "name": "M"}]}]})"),
                                                                    "Flight.json"));
}

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = engine.CreateGameObject("Timeline");
    log = object->AddComponent<SignalLog>();
    director = object->AddComponent<PlayableDirector>();
    director->SetAsset(Flight());
    director->stopped.push_back([this](PlayableDirector&) { ++stops; });
  }
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  int stops = 0;  // before the engine: its teardown stops the director
  Engine engine;
  GameObject* object = nullptr;
  SignalLog* log = nullptr;
  PlayableDirector* director = nullptr;
};

TEST_F(DirectorTest, SignalsArriveInOrderAtTheirTimesThenItStops) {
  director->SetWrapMode(DirectorWrapMode::None);
  director->Play();
  Frames(1);
  ASSERT_EQ(log->Names(), "A");
  Frames(1);  // 0.5: both signals of that time, in track order
  EXPECT_EQ(log->Names(), "ACB");
  EXPECT_DOUBLE_EQ(log->heard[1].time, 0.5);
  EXPECT_EQ(log->heard[1].frame, log->heard[2].frame);
  EXPECT_EQ(stops, 0);
  Frames(2);  // 1.0: the signal at the very end, then the stop
  EXPECT_EQ(log->Names(), "ACBD");
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(director->State(), PlayState::Stopped);
  EXPECT_EQ(director->Time(), 0.0);
  Frames(4);
  EXPECT_EQ(log->heard.size(), 4u);
}

TEST_F(DirectorTest, GameTimeStandsStillAtTimeScaleZeroButUnscaledRuns) {
  GameObject* other = engine.CreateGameObject("Menu timeline");
  auto* menuLog = other->AddComponent<SignalLog>();
  auto* menu = other->AddComponent<PlayableDirector>(Flight());  // plays as it is enabled
  menu->SetUpdateMode(DirectorUpdateMode::UnscaledGameTime);
  ASSERT_TRUE(menu->IsPlaying());
  director->Play();

  Time::SetTimeScale(0);
  Frames(2);
  EXPECT_EQ(director->Time(), 0.0);
  EXPECT_EQ(log->Names(), "A") << "the signal at 0 is due as soon as it plays";
  EXPECT_EQ(menuLog->Names(), "ACB");
  EXPECT_DOUBLE_EQ(menu->Time(), 0.5);

  Time::SetTimeScale(0.5f);
  Frames(4);  // 4 x 0.125 s of game time
  EXPECT_DOUBLE_EQ(director->Time(), 0.5);
  EXPECT_EQ(log->Names(), "ACB");
  EXPECT_EQ(menuLog->Names(), "ACBD");
}

TEST_F(DirectorTest, WrapModes) {
  // Hold: stays at the end, still playing, no stop notice.
  director->Play();
  Frames(6);
  EXPECT_EQ(director->Time(), 1.0);
  EXPECT_TRUE(director->IsPlaying());
  EXPECT_EQ(log->Names(), "ACBD");
  EXPECT_EQ(stops, 0);
  director->Stop();
  director->Stop();
  EXPECT_EQ(stops, 1);

  // Loop: every pass emits its signals again.
  log->heard.clear();
  director->SetWrapMode(DirectorWrapMode::Loop);
  director->Play();
  Frames(9);                             // 2.25 s
  EXPECT_EQ(log->Names(), "ACBDACBDA");  // the end's D, then the next pass's A
  EXPECT_DOUBLE_EQ(director->Time(), 0.25);
  EXPECT_TRUE(director->IsPlaying());

  // One long frame goes round more than once.
  log->heard.clear();
  director->Advance(2.5);  // 0.25 -> 2.75
  EXPECT_EQ(log->Names(), "CBDACBDACB");
  EXPECT_DOUBLE_EQ(director->Time(), 0.75);
}

TEST_F(DirectorTest, PauseResumeAndSetTime) {
  director->Play();
  Frames(1);
  director->Pause();
  Frames(4);
  EXPECT_DOUBLE_EQ(director->Time(), 0.25);
  EXPECT_EQ(log->Names(), "A");
  director->Play();  // resumes, does not restart
  Frames(1);
  EXPECT_EQ(log->Names(), "ACB");

  director->SetTime(0.2);  // jumping back does not replay A
  Frames(1);
  EXPECT_EQ(log->Names(), "ACB");
  director->SetTime(0.5);  // a signal at exactly the new time is still due
  Frames(1);
  EXPECT_EQ(log->Names(), "ACBCB");
  director->SetTime(-4);
  EXPECT_EQ(director->Time(), 0.0);
}

TEST_F(DirectorTest, ReceiversMayStopItAndBoundObjectsHearToo) {
  GameObject* hud = engine.CreateGameObject("Hud");
  auto* hudLog = hud->AddComponent<SignalLog>();
  director->AddReceiver(hud);
  log->stopOn = "C";
  director->Play();
  Frames(4);
  EXPECT_EQ(log->Names(), "AC") << "B, due in the same update, is dropped after the stop";
  EXPECT_EQ(hudLog->Names(), "A");
  EXPECT_EQ(stops, 1);

  // A destroyed bound receiver is simply gone.
  log->stopOn.clear();
  engine.Destroy(hud);
  Frames(1);
  director->Play();
  Frames(1);
  EXPECT_EQ(log->Names(), "ACA");
}

TEST_F(DirectorTest, BadInputIsRefusedQuietly) {
  director->SetAsset(nullptr);
  director->Play();
  EXPECT_EQ(director->State(), PlayState::Stopped);
  director->SetTime(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(director->Time(), 0.0);

  const auto asset = TimelineAsset::Parse(nlohmann::json::parse(R"({"duration": -1,
    "tracks": [{"signals": [{"time": 3, "name": "Late"}, {"time": -1, "name": "Early"}]}]})"),
                                          "Odd.json");
  EXPECT_EQ(asset.duration, 3.0) << "a bad duration falls back to the last signal";
  ASSERT_EQ(asset.signals.size(), 1u);
  EXPECT_EQ(asset.signals[0].name, "Late");

  const auto shortOne = TimelineAsset::Parse(
      nlohmann::json::parse(R"({"duration": 1, "tracks": [{"signals": [{"time": 2, "name": "X"}]}]})"), "Short.json");
  EXPECT_TRUE(shortOne.signals.empty());
}

TEST_F(DirectorTest, DisablingStopsIt) {
  director->Play();
  Frames(1);
  director->SetEnabled(false);
  EXPECT_EQ(director->State(), PlayState::Stopped);
  EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace Platform
