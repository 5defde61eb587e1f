// The helicopter finish: the look-alike swapped for the real helicopter at
// the finish, each hostage's ballistic jump into its slot (worked in the
// slot's frame, so a moving helicopter still catches it), the flight away,
// the end signal and the skip tap, and the failures of the slot layout.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../support/EngineFixture.h"
#include "core/components/SignalHandler.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/SceneCameras.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "core/services/TouchEvents.h"
#include "core/settings/GlobalSettings.h"
#include "cover/finish/CoverModeWinAnimations.h"
#include "cover/finish/HelicopterJumpTarget.h"
#include "cover/level/CoverPatternController.h"
#include "cover/reach/EnemyReachController.h"
#include "cover/runners/AgentRunnerController.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/animation/TimelineAsset.h"
#include "platform/camera/VirtualCamera.h"
#include "skins/sources/SkinSources.h"

namespace {

using Game::CoverModeWinAnimations;
using Game::GlobalEventDispatcher;
using Platform::Vector3;

// Compares by the distance between the points, so eps bounds the error of the whole vector and not
// of each axis, and prints both points on failure.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(glm::distance(a, b), 0, eps) << a.x << " " << a.y << " " << a.z << " vs " << b.x << " " << b.y << " "
                                           << b.z;
}

// The middle row follows from the formula. To rise 4 in 1 s against -9.8 the jump starts upward at
// 4 + 4.9 = 8.9, and at 0.5 s it is at 8.9 * 0.5 - 4.9 * 0.25 = 3.225. Sideways it moves evenly,
// so x and z are at half.
TEST(WinJumpTest, TheArcLeavesTheStartAndReachesTheEndInTheJumpTime) {
  const Vector3 start{0, 0, 0}, end{3, 4, 4};
  const struct {
    float t;
    Vector3 at;
  } cases[] = {{0, start}, {0.5f, {1.5f, 3.225f, 2}}, {1, end}};
  // After the three rows comes a jump straight up. Its sideways distance is zero, where dividing
  // by that length to get a direction would give NaN.
  for (const auto& c : cases)
    ExpectNear(CoverModeWinAnimations::JumpPosition(start, end, Platform::Vec3::Up, 1, -9.8f, c.t), c.at);
  // Straight up: no sideways motion.
  ExpectNear(CoverModeWinAnimations::JumpPosition(start, {0, 2, 0}, Platform::Vec3::Up, 1, -9.8f, 1), {0, 2, 0});
}

// Sets up a finish, one running hostage and a camera set with a helicopter that has three slots:
// the seat and two bones. Tests add more hostages with Secondary, start the win and move time on
// with Tick, while finished counts how often the win reports its end.
class WinAnimationsTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The switches are static and outlive a test, so they are cleared here and reset again in
    // TearDown.
    Game::GlobalSettings::Switches = {};
    Make("SceneLinks")->AddComponent<Game::DataStorage::SceneLinksAdapter>()->_isGameplayScene = true;
    Game::DataStorage::Data::LevelState().Mode = Game::GameMode::Cover;
    Game::DataStorage::Data::Init();
    Game::LevelServices::Init(true);

    Platform::GameObject* level = Make("Level");
    pattern = level->AddComponent<Game::CoverPatternController>();
    Platform::GameObject* finish = Make("Finish", level);
    // Turning 90 degrees about the up axis makes the finish look along +x, so its centre line is z
    // = 20. The hostage starts at z = 19, one unit beside the line, which makes the alignment
    // visible.
    finish->GetTransform().SetPositionAndRotation({0, 0, 20}, Platform::AngleAxis(90, Platform::Vec3::Up));
    pattern->SetFinish(&finish->GetTransform());
    main = Hostage("Hostage", {1, 0, 19});
    pattern->SetAgent(main);
    pattern->ReachLogic()->AddAgent(main);
    // The count has to match the hostages registered, since the flight waits for that many
    // landings. Secondary raises it by one for each hostage it adds.
    pattern->SetRunningHostages(1);

    Platform::GameObject* set = Make("CameraSet");
    cameras = set->AddComponent<Game::SceneCameras>();
    Platform::GameObject* start = Make("StartTimeline", set);
    cameras->startTimeline = start->AddComponent<Platform::PlayableDirector>(Timeline(3));
    Platform::GameObject* end = Make("EndTimeline", set);
    // The end timeline's object stays inactive until the win starts, so its clock does not run
    // during the setup.
    end->SetActive(false);
    cameras->endTimeline = end->AddComponent<Platform::PlayableDirector>(Timeline(4, kEndSignalAt));
    endSignals = end->AddComponent<Game::Components::SignalHandler>();
    place = Make("HelicopterPlace", end);
    place->GetTransform().SetLocalPosition({0, 3, 2});
    cameras->fakeHelicopter = Make("FakeHelicopter", place);
    flight = place->AddComponent<Platform::Animator>();
    flight->SetEnabled(false);
    cameras->endTimelineHelicopterAnimator = flight;
    Platform::GameObject* follow = Make("FollowCamera", end);
    follow->SetActive(false);
    followCamera = follow->AddComponent<Platform::VirtualCamera>();
    cameras->endTimeleineHelicopterAnimatorCamera = followCamera;

    helicopter = Make("Helicopter", set);
    // Placed far from everything else, so that a local position of zero later proves the
    // helicopter was really moved to its place.
    helicopter->GetTransform().SetPosition({50, 50, 50});
    cameras->helicopter = helicopter;
    target = helicopter->AddComponent<Game::HelicopterJumpTarget>();
    // The seat is a point in the helicopter's own space. The other slots are the bones below, each
    // with the bone offset added in that bone's space.
    target->SetFirstHostagePos({0, 0.5f, 0.9f});
    target->SetHostageBoneOffset({0, 0.2f, 0});
    std::vector<Game::TransformHandle> bones;
    for (float x : {-0.5f, 0.5f}) {
      Platform::GameObject* bone = Make("Bone", helicopter);
      bone->GetTransform().SetLocalPosition({x, 0.5f, 0.3f});
      bones.emplace_back(&bone->GetTransform());
    }
    target->SetBones(bones);
    Platform::GameObject* net = Make("Net", helicopter);
    net->SetActive(false);
    netAnimator = net->AddComponent<Platform::Animator>();
    target->SetNetAnimator(netAnimator);

    // Comes after the camera set and the pattern are built because it takes their pointers, and
    // before the win is created.
    Game::DataStorage::Data::SceneLinks().Cover()->Init(cameras, nullptr, nullptr, pattern, nullptr);
    win = Make("Driver")->AddComponent<CoverModeWinAnimations>();
    win->Finished.Add(Game::Handler<>::Bind(*win, [this] { ++finished; }));
  }
  // The services go first, then the data. The dispatcher is a singleton that would carry this
  // test's handlers into the next one, so it is cleared before the engine takes the objects down.
  void TearDown() override {
    Game::LevelServices::DeInit();
    Game::DataStorage::Data::DeInit();
    GlobalEventDispatcher::Instance().Clear();
    Game::GlobalSettings::ResetForTests();
    EngineTest::TearDown();
  }

  static constexpr float kEndSignalAt = 3.6f;  // seconds into the end timeline

  // A negative endSignalAt means a timeline without an end signal; 0 would still be a valid time
  // for one. The start timeline relies on this default.
  static std::shared_ptr<Platform::TimelineAsset> Timeline(float seconds, float endSignalAt = -1) {
    auto asset = std::make_shared<Platform::TimelineAsset>();
    asset->duration = seconds;
    if (endSignalAt >= 0) asset->signals.push_back({endSignalAt, "CoverEndGame"});
    return asset;
  }
  // The SecondaryHostage component is what marks a hostage as secondary. The main hostage is made
  // without it.
  Game::AgentRunnerController* Hostage(const char* name, const Vector3& at, bool secondary = false) {
    Platform::GameObject* go = Make(name);
    go->GetTransform().SetPosition(at);
    if (secondary) go->AddComponent<Game::Skins::SecondaryHostage>();
    return go->AddComponent<Game::AgentRunnerController>();
  }
  // A secondary hostage has to be known in three places: the pattern's list, the reach logic and
  // the running count.
  Game::AgentRunnerController* Secondary(const char* name, const Vector3& at) {
    Game::AgentRunnerController* h = Hostage(name, at, true);
    pattern->AddSecondaryHostage(h);
    pattern->ReachLogic()->AddAgent(h);
    pattern->SetRunningHostages(pattern->RunningHostages() + 1);
    return h;
  }
  // One tick is a sixtieth of a second, so 30 ticks are 0.5 s. The services are updated before the
  // engine steps in each of them.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Game::LevelServices::Update();
      engine->Step(TestSupport::kFrame);
    }
  }
  // Raises the end signal at once, without playing the timeline up to 3.6 s.
  void EndSignal() { endSignals->SignalReceived.Invoke(*endSignals, Game::Components::SignalHandler::Type::CoverEndGame); }
  static void Arrives(Game::AgentRunnerController* h) {
    GlobalEventDispatcher::Instance().Dispatch(Game::AgentReachedFinish(&h->GetGameObject()));
  }
  // Slot 0 is the seat and slot n is bone n - 1. The point is worked out from the current
  // transforms at each call, so it follows a helicopter that has moved.
  Vector3 SlotPoint(int slot) const {
    if (slot == 0) return helicopter->GetTransform().TransformPoint(target->FirstHostagePos());
    return target->Bones()[static_cast<size_t>(slot - 1)]->TransformPoint(target->HostageBoneOffset());
  }

  Game::CoverPatternController* pattern = nullptr;
  Game::AgentRunnerController* main = nullptr;
  Game::SceneCameras* cameras = nullptr;
  Game::Components::SignalHandler* endSignals = nullptr;
  Platform::GameObject* place = nullptr;
  Platform::Animator* flight = nullptr;
  Platform::VirtualCamera* followCamera = nullptr;
  Platform::GameObject* helicopter = nullptr;
  Game::HelicopterJumpTarget* target = nullptr;
  Platform::Animator* netAnimator = nullptr;
  CoverModeWinAnimations* win = nullptr;
  int finished = 0;
};

// Follows a lone hostage through the whole sequence: the swap of helicopters, the boarding, the
// jump, and then a flight that starts only with the end signal.
TEST_F(WinAnimationsTest, OneHostageJumpsIntoTheSeatAndTheFlightStartsWithTheEndSignal) {
  win->StartWinAnimation();
  EXPECT_FALSE(cameras->startTimeline->GetGameObject().ActiveSelf());
  Platform::GameObject& end = cameras->endTimeline->GetGameObject();
  EXPECT_TRUE(end.ActiveSelf());
  ExpectNear(end.GetTransform().Position(), {0, 0, 20});
  ExpectNear(end.GetTransform().Forward(), pattern->Finish()->Forward());
  EXPECT_FALSE(cameras->fakeHelicopter->ActiveSelf());
  // The real helicopter hangs under the place of the look-alike with no offset, so whatever moves
  // the place carries it along.
  EXPECT_EQ(helicopter->GetTransform().Parent(), &place->GetTransform());
  ExpectNear(helicopter->GetTransform().LocalPosition(), {0, 0, 0});
  EXPECT_FALSE(netAnimator->GetGameObject().ActiveSelf()) << "one hostage: no net";
  EXPECT_EQ(main->GetTransform().Parent(), &helicopter->GetTransform());
  EXPECT_FALSE(main->CanFall());
  // On the finish's centre line, facing along it: the finish looks along +x.
  EXPECT_NEAR(main->GetTransform().Position().z, 20, 1e-3f);
  ExpectNear(main->GetTransform().Forward(), pattern->Finish()->Forward());

  // The jump takes about a second. 30 ticks are halfway, and the 32 after them make 62, two more
  // than the 60 of a full second.
  Tick(30);
  EXPECT_EQ(win->FinishedAgents(), 0) << "in the air";
  Tick(32);
  EXPECT_EQ(win->FinishedAgents(), 1);
  ExpectNear(main->GetTransform().Position(), SlotPoint(0));
  EXPECT_FALSE(win->FollowCameraEnabled()) << "one hostage waits for the end signal";
  EXPECT_EQ(finished, 0);

  EndSignal();
  EXPECT_TRUE(win->FollowCameraEnabled());
  EXPECT_EQ(finished, 1) << "in the same call";
  // The flight takes over from the timeline: the director is switched off while the follow camera
  // and the flight animator are switched on.
  EXPECT_FALSE(cameras->endTimeline->IsEnabled());
  EXPECT_TRUE(followCamera->GetGameObject().ActiveSelf());
  EXPECT_EQ(followCamera->priority, CoverModeWinAnimations::kFollowCameraPriority);
  EXPECT_TRUE(flight->IsEnabled());
  EndSignal();  // no longer heard
  EXPECT_EQ(finished, 1);
}

// Each hostage jumps at its own time, so the landings come apart and the test can look between
// them. The flight must wait for the last.
TEST_F(WinAnimationsTest, ThreeHostagesTakeSeatThenBonesAndTheLastLandingStartsTheFlight) {
  auto* second = Secondary("Second", {0, 0, 10});
  auto* third = Secondary("Third", {0, 0, 5});
  // Both points are taken before the call because it moves and turns the main hostage. From (1, 0,
  // 19), looking along +z, they are (1, 0, 18) and (1, 0, 17).
  const Vector3 behind1 = main->GetTransform().TransformPoint({0, 0, -1});
  const Vector3 behind2 = main->GetTransform().TransformPoint({0, 0, -2});
  win->StartWinAnimation();
  // Lined up behind the main hostage, a unit apart.
  ExpectNear(second->GetTransform().Position(), behind1);
  ExpectNear(third->GetTransform().Position(), behind2);
  EXPECT_TRUE(netAnimator->GetGameObject().ActiveSelf());
  Tick(20);
  Arrives(second);
  Arrives(second);  // once only
  Arrives(main);    // not a secondary hostage
  Tick(20);
  Arrives(third);
  // The index is the next slot to hand out. The main hostage took 0 and the two arrivals 1 and 2;
  // a repeated arrival or one by the main hostage would have pushed it past 3.
  EXPECT_EQ(win->HelicopterPointIndex(), 3);
  EXPECT_EQ(second->GetTransform().Parent(), target->Bones()[0].Get());
  EXPECT_EQ(third->GetTransform().Parent(), target->Bones()[1].Get());
  // This is tick 85. The second hostage left at tick 20 and has had 65 ticks, enough to land; the
  // third left at tick 40 and is still in the air after 45. The 20 ticks that follow bring it
  // down.
  Tick(45);
  EXPECT_EQ(win->FinishedAgents(), 2);
  EXPECT_FALSE(win->FollowCameraEnabled());
  Tick(20);
  EXPECT_EQ(win->FinishedAgents(), 3);
  EXPECT_TRUE(win->FollowCameraEnabled()) << "the third landing";
  ExpectNear(second->GetTransform().Position(), SlotPoint(1));
  ExpectNear(third->GetTransform().Position(), SlotPoint(2));
  // The flight has begun, but the end is reported only with the end signal.
  EXPECT_EQ(finished, 0);
  EndSignal();
  EXPECT_EQ(finished, 1);
}

// The timeline itself plays on to its end signal: the last of several landings
// switches it off before then, and the signal is still told at its time.
class WinEndSignalTest : public WinAnimationsTest, public testing::WithParamInterface<int> {};

// Runs one timeline with and without secondary hostages. With none the flight starts at the
// signal, with two it starts earlier, and Finished must come at the same time in both.
TEST_P(WinEndSignalTest, TheEndSignalComesAtItsTimeWhetherTheFlightStartedBeforeOrWithIt) {
  const int secondaries = GetParam();
  std::vector<Game::AgentRunnerController*> late;
  for (int i = 0; i < secondaries; ++i) late.push_back(Secondary("Secondary", {0, 0, 10.0f - static_cast<float>(i)}));
  win->StartWinAnimation();
  Tick(20);
  for (auto* h : late) Arrives(h);
  // Tick 100: the secondary hostages jumped at tick 20 and have had 80 ticks, so each jump is
  // over.
  Tick(80);
  const bool flightFirst = secondaries > 0;  // several hostages: the last landing starts it
  EXPECT_EQ(win->FollowCameraEnabled(), flightFirst);
  EXPECT_EQ(cameras->endTimeline->IsEnabled(), !flightFirst) << "the flight switches the timeline off";
  // 20 + 80 + 110 = 210 ticks are 3.5 s, just short of the signal at 3.6 s. The 12 ticks after
  // that reach 3.7 s, so the signal has to fall between the two checks.
  Tick(110);  // 3.5 s
  EXPECT_EQ(finished, 0) << "not before the end signal";
  Tick(12);  // 3.7 s
  EXPECT_EQ(finished, 1) << "the end signal raised Finished";
  EXPECT_TRUE(win->FollowCameraEnabled());
  Tick(60);
  EXPECT_EQ(finished, 1) << "once";
}

// 0 leaves only the main hostage, where flight and signal coincide. 2 fills both bones and makes
// the flight come first.
INSTANTIATE_TEST_SUITE_P(Secondaries, WinEndSignalTest, testing::Values(0, 2));

// The flight may start while a hostage is in the air: it lands on its seat all the same.
TEST_F(WinAnimationsTest, AJumpLandsOnTheSeatOfAMovingHelicopter) {
  win->StartWinAnimation();
  for (int i = 0; i < 60; ++i) {
    // Moved before each tick, so every step of the jump meets a new position. After 60 ticks the
    // seat is 6 units along and 3 up from where it was at take-off, and an arc fixed in world
    // space would miss it by that much.
    place->GetTransform().SetPosition(place->GetTransform().Position() + Vector3{0.1f, 0.05f, 0});
    Tick(1);
  }
  Tick(2);
  EXPECT_EQ(win->FinishedAgents(), 1);
  ExpectNear(main->GetTransform().Position(), SlotPoint(0));
}

// Taps at 0.5 s and at 1.2 s, on either side of the one-second limit, then taps once more to show
// that the skip works a single time.
TEST_F(WinAnimationsTest, ATapSkipsOnlyAfterTheFirstRealSecond) {
  win->StartWinAnimation();
  Game::TouchEvents* touches = Game::LevelServices::Touches();
  ASSERT_NE(touches, nullptr);
  Tick(30);
  touches->OnTouchBegin.Invoke({0, 0, 0});
  EXPECT_EQ(finished, 0) << "0.5 s";
  Tick(42);
  touches->OnTouchBegin.Invoke({0, 0, 0});
  EXPECT_EQ(finished, 1) << "1.2 s";
  touches->OnTouchBegin.Invoke({0, 0, 0});
  EXPECT_EQ(finished, 1) << "one skip";
  // The tap does not stop listening for the end signal, so a handler of Finished has to cope with
  // being called twice.
  EndSignal();
  EXPECT_EQ(finished, 2) << "the timeline's end tells it again";
}

TEST_F(WinAnimationsTest, WithoutJumpTargetsTheHostageBoardsButDoesNotJump) {
  engine->Destroy(target);
  // Destroy takes effect with an engine step and not at once, so one tick passes before the win
  // looks for the jump target.
  Tick(1);
  auto* second = Secondary("Second", {0, 0, 10});
  win->StartWinAnimation();
  const Vector3 at = main->GetTransform().Position();
  EXPECT_EQ(main->GetTransform().Parent(), &helicopter->GetTransform());
  Arrives(second);
  EXPECT_EQ(second->GetTransform().Parent(), &helicopter->GetTransform()) << "no bone either";
  // With no jump target no slot is handed out, so the index stays 0 even though both hostages were
  // attached to the helicopter.
  EXPECT_EQ(win->HelicopterPointIndex(), 0);
  Tick(90);
  EXPECT_EQ(win->FinishedAgents(), 0);
  // The position was read after boarding, so staying there for 90 ticks shows that no jump ever
  // began.
  ExpectNear(main->GetTransform().Position(), at);
  EndSignal();
  EXPECT_EQ(finished, 1) << "the end signal still ends it";
}

TEST_F(WinAnimationsTest, AHostageBeyondTheBonesStaysWhereItIs) {
  // One bone leaves two slots for three hostages. The second arrival takes that bone and the third
  // finds nothing left.
  target->SetBones({target->Bones()[0]});
  auto* second = Secondary("Second", {0, 0, 10});
  auto* third = Secondary("Third", {0, 0, 5});
  win->StartWinAnimation();
  Arrives(second);
  Arrives(third);
  EXPECT_EQ(win->HelicopterPointIndex(), 2);
  EXPECT_EQ(third->GetTransform().Parent(), nullptr);
  Tick(90);
  // Two landings out of three running hostages: the count is never reached, so the landings alone
  // do not start the flight.
  EXPECT_EQ(win->FinishedAgents(), 2);
  EXPECT_FALSE(win->FollowCameraEnabled()) << "the third never lands";
}

// With no end timeline there is no end signal to wait for. The 90 ticks are 1.5 s, past the first
// second in which a tap is ignored, so this tap ends the win.
TEST_F(WinAnimationsTest, WithoutAnEndTimelineOnlyATapEndsTheWin) {
  cameras->endTimeline = nullptr;
  win->StartWinAnimation();
  Tick(90);
  Game::LevelServices::Touches()->OnTouchBegin.Invoke({0, 0, 0});
  EXPECT_EQ(finished, 1);
}

}  // namespace
