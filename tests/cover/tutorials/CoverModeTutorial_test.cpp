// The cover tutorial zones: the target each logic picks, the shot it lets
// through, and the completion saved only at the win.
#include <gtest/gtest.h>

#include "../../support/EngineFixture.h"
#include "core/data/Var.h"
#include "core/events/CamerasReadyEvent.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/events/LevelEndEvents.h"
#include "core/scene/Data.h"
#include "core/scene/SceneCameras.h"
#include "core/services/LevelServices.h"
#include "core/time/TimeController.h"
#include "core/utils/Layers.h"
#include "cover/camera/CoverModeCameraZoom.h"
#include "cover/camera/DefaultFovUpdater.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/tutorials/CoverModeTutorial.h"
#include "cover/tutorials/CoverTutorialLogics.h"
#include "cover/tutorials/TutorialFovUpdater.h"
#include "cover/tutorials/TutorialMessageLink.h"
#include "chunks/props/Glass.h"
#include "cover/obstacles/Obstacles.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/weapons/ShotEvents.h"

namespace {

using namespace Game;
using CoverMode::TutorialType;

// A host that remembers whether its message is up, how often it was shown and where it last
// pointed. The show count is never reset, so a test with several cases compares differences.
class Host final : public CoverMode::ITutorialMessageHost {
 public:
  bool Show(Handler<> onClose) override {
    ++shows;
    _onClose = std::move(onClose);
    return shown = true;
  }
  void Init(const Platform::Vector3& p, const std::string&, bool) override { at = p; }
  void SetPosition(const Platform::Vector3& p) override { at = p; }
  // The closing animation ends at once.
  void Hide() override {
    // The message counts as hidden before the handler runs, and the handler has left the member by
    // then. A handler that shows a message again therefore ends with shown true and its own
    // callback kept.
    shown = false;
    Handler<> h = std::move(_onClose);
    _onClose = {};
    h.Invoke();
  }
  bool shown = false;
  int shows = 0;
  Platform::Vector3 at{0, 0, 0};

 private:
  Handler<> _onClose;
};

class CoverModeTutorialTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The level services are up before any component is added, and TearDown releases them only
    // after the host is gone.
    LevelServices::Init(false);
    auto h = std::make_unique<Host>();
    host = h.get();
    CoverMode::TutorialMessageLink::Install(std::move(h));
    // The level stands under the scene driver, which carries the camera zoom.
    driver = Make("Driver");
    zoom = driver->AddComponent<CoverModeCameraZoom>();
    level = Make("Level", driver);
    pattern = level->AddComponent<CoverPatternController>();
    Platform::GameObject* hostage = Make("Hostage", level);
    hostage->SetLayer(LayerIndex(Layers::Hostage));
    hostageCollider = hostage->AddComponent<Platform::BoxCollider>();
    agent = hostage->AddComponent<AgentRunnerController>();
    // The pattern controller is given the hostage's runner here, before any zone exists.
    pattern->SetAgent(agent);
    auto& bus = GlobalEventDispatcher::Instance();
    // Both listeners are bound to the level object but capture the fixture, whose counters they
    // raise. TearDown clears the bus so that nothing can call them after the test.
    bus.AddListener<SuppressNextShot>(Handler<const SuppressNextShot&>::Bind(*level, [&](const SuppressNextShot&) { ++suppressed; }));
    bus.AddListener<ForceNextShot>(Handler<const ForceNextShot&>::Bind(*level, [&](const ForceNextShot& f) {
      ++forced;
      forcedAt = f.TargetPoint;
    }));
  }
  void TearDown() override {
    CoverMode::TutorialMessageLink::Install(nullptr);
    LevelServices::DeInit();
    DataStorage::Data::DeInit();
    GlobalEventDispatcher::Instance().Clear();
    EngineTest::TearDown();
  }
  // The collider sits on a child named Body, so a shot at a barrel arrives from below the object
  // that carries the Explosive.
  Explosive* Barrel(const Platform::Vector3& at) {
    Platform::GameObject* go = Make("Barrel", level);
    go->GetTransform().SetPosition(at);
    auto* e = go->AddComponent<Explosive>();
    Make("Body", go)->AddComponent<Platform::BoxCollider>();
    return e;
  }
  CoverMode::CoverModeTutorial* Zone(TutorialType type, const Platform::Vector3& at) {
    Platform::GameObject* go = Make("Zone", level);
    go->GetTransform().SetPosition(at);
    auto* t = go->AddComponent<CoverMode::CoverModeTutorial>();
    t->tutorialType = type;
    // The type is set before this frame, in which the zone starts. Setting it later would leave
    // the start-up with the default type.
    Frames(1);
    return t;
  }
  void Enter(CoverMode::CoverModeTutorial& zone) { zone.OnTriggerEnter(*hostageCollider); }
  // The camera set arrives and the round runs: the zoom drives the cabin camera.
  Platform::VirtualCamera* StartRoundWithCabin(float fieldOfView) {
    Platform::GameObject* set = Make("CameraSet");
    auto* cameras = set->AddComponent<SceneCameras>();
    auto* cabin = Make("CabinCamera", set)->AddComponent<Platform::VirtualCamera>();
    // The view angle and the link to the cabin camera are both in place before the event goes out,
    // since its listeners may read the camera set at once. The round starts only after that.
    cabin->fieldOfView = fieldOfView;
    cameras->cabinCamera = cabin;
    GlobalEventDispatcher::Instance().Dispatch(CamerasReadyEvent(cameras));
    DataStorage::Data::LevelState().InitGame();
    return cabin;
  }
  // Frames as the cover scene runs them, its level services ticked each frame.
  void Play(int frames) {
    // The tests count 60 of these frames as one second: Play(30) is half a second. The services
    // are ticked after each frame, not once at the end, so time requests take effect along the
    // way.
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      LevelServices::Update();
    }
  }
  static void FireAt(const Platform::GameObject& go) {
    Platform::RaycastHit hit;
    // Only the collider is filled in, and the same hit serves for both arguments. No hit point is
    // given, so a forced shot that reaches the right centre owes it to the tutorial and not to
    // this event.
    hit.collider = go.GetComponentInChildren<Platform::Collider>();
    GlobalEventDispatcher::Instance().Dispatch(PlayerFiredEvent(hit, hit));
  }
  float Scale() {
    Frames(1);
    LevelServices::Update();
    return Platform::Time::TimeScale();
  }

  Host* host = nullptr;
  Platform::GameObject* driver = nullptr;
  CoverModeCameraZoom* zoom = nullptr;
  Platform::GameObject* level = nullptr;
  CoverPatternController* pattern = nullptr;
  AgentRunnerController* agent = nullptr;
  Platform::BoxCollider* hostageCollider = nullptr;
  int suppressed = 0, forced = 0;
  Platform::Vector3 forcedAt{0, 0, 0};
};

// The explosion logic measures from the hostage, the crushing one from its zone.
TEST_F(CoverModeTutorialTest, ExplosionAndCrushingPickTheBarrelNearestTheirOrigin) {
  // Both barrels stay for both cases, and only the measuring point changes. From the hostage at
  // the origin they lie 2 and 30 away; from the zone at 28 they lie 26 and 2 away. Each origin
  // thus has a different winner.
  Explosive* nearHostage = Barrel({0, 0, 2});
  Explosive* nearZone = Barrel({0, 0, 30});
  struct Case {
    TutorialType type;
    Explosive* expected;
  } cases[] = {{TutorialType::CoverModeExplosion, nearHostage}, {TutorialType::CoverModeCrushing, nearZone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    CoverMode::CoverModeTutorial* zone = Zone(c.type, {0, 0, 28});
    Enter(*zone);
    auto* logic = dynamic_cast<CoverMode::CoverModeExplosiveTutorial*>(zone->Logic());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->TargetExplosive(), c.expected);
    EXPECT_FLOAT_EQ(Scale(), 0);
    // The shot closes this case's message. Without it the first tutorial's freeze would still hold
    // when the second case checks its own.
    FireAt(c.expected->GetGameObject());
    EXPECT_FLOAT_EQ(Scale(), 1);
  }
}

// Only a hit on the target or below it goes through, steered to its centre;
// the closing thaws the game and the bit waits for the win.
TEST_F(CoverModeTutorialTest, OnlyAHitOnTheTargetGoesThroughAndTheWinSavesIt) {
  Explosive* barrel = Barrel({0, 0, 4});
  // Farther from the hostage than the first barrel, 9 against 4, so it is never the target and
  // serves as the wrong thing to hit.
  Explosive* other = Barrel({0, 0, 9});
  CoverMode::CoverModeTutorial* zone = Zone(TutorialType::CoverModeExplosion, {0, 0, 1});
  Enter(*zone);
  ASSERT_TRUE(host->shown);
  EXPECT_FLOAT_EQ(Scale(), 0);
  // The wrong barrel swallows the shot and changes nothing else: the message stays up and the game
  // stays frozen for another try.
  FireAt(other->GetGameObject());
  EXPECT_EQ(suppressed, 1);
  EXPECT_EQ(forced, 0);
  EXPECT_FLOAT_EQ(Scale(), 0);
  FireAt(barrel->GetGameObject());  // its child collider
  EXPECT_EQ(forced, 1);
  // The bullet is sent to the centre of the whole barrel, even though the collider hit was its
  // child's.
  EXPECT_EQ(forcedAt, barrel->GetCenter());
  EXPECT_FALSE(host->shown);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(Var::IsTutorialComplete(TutorialType::CoverModeExplosion)) << "saved only at the win";
  // The type is not saved yet, so the saved mask cannot be what stops this second entry. The zone
  // has to remember its own completion.
  Enter(*zone);
  EXPECT_EQ(host->shows, 1) << "once per level";
  GlobalEventDispatcher::Instance().Dispatch(LevelWinEvent{});
  EXPECT_TRUE(Var::IsTutorialComplete(TutorialType::CoverModeExplosion));
}

// The zoom runs on real time: in to 0.85 of the view in a second while the
// game is frozen, back out in a second after the close even at time scale 0;
// the slow-motion zoom returns only after a second of game time.
TEST_F(CoverModeTutorialTest, TheZoomRunsOnRealTimeAndHandsBackAfterAGameSecond) {
  // The camera set arrives and the round runs before the zone is entered, so the zoom has a camera
  // to move.
  Platform::VirtualCamera* cabin = StartRoundWithCabin(60);
  Explosive* barrel = Barrel({0, 0, 4});
  CoverMode::CoverModeTutorial* zone = Zone(TutorialType::CoverModeExplosion, {0, 0, 1});
  Play(1);
  EXPECT_FLOAT_EQ(cabin->fieldOfView, 60);
  Enter(*zone);
  Play(30);
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0);
  // The goal is 60 * 0.85 = 51, so half way lies at 55.5. The time scale is already 0 here, so a
  // zoom on game time would still stand at 60.
  EXPECT_NEAR(cabin->fieldOfView, 0.5f * (60 + 51), 0.05f) << "half way after half a real second";
  Play(30);
  EXPECT_NEAR(cabin->fieldOfView, 51, 1e-3f);
  Play(30);
  EXPECT_NEAR(cabin->fieldOfView, 51, 1e-3f) << "held while the message shows";

  // Another freeze right after the close: game time stands still.
  FireAt(barrel->GetGameObject());
  // Added straight after the shot, before another frame can run, so that no game time slips in
  // between the tutorial's thaw and this freeze. The id is kept because removal needs it.
  const int32_t freeze = LevelServices::TimeController().AddRequest(0, TimeController::Priority::TutorialPause);
  Play(60);
  EXPECT_NEAR(cabin->fieldOfView, 60, 1e-3f) << "back out after a real second";
  // The view is back at 60 but the tutorial's updater is still in charge: the view returns on real
  // time, the handover waits for game time.
  EXPECT_NE(dynamic_cast<CoverMode::TutorialFovUpdater*>(zoom->FovUpdater()), nullptr) << "no game time has passed";
  LevelServices::TimeController().RemoveRequest(freeze);
  // 50 frames are about 0.83 seconds of game time, just short of the handover. The next 15 bring
  // it to 65 frames, about 1.08 seconds, just past it.
  Play(50);
  EXPECT_NE(dynamic_cast<CoverMode::TutorialFovUpdater*>(zoom->FovUpdater()), nullptr);
  Play(15);
  EXPECT_NE(dynamic_cast<DefaultFovUpdater*>(zoom->FovUpdater()), nullptr) << "the slow-motion zoom again";
  EXPECT_FLOAT_EQ(cabin->fieldOfView, 60);
}

// A target gone while frozen closes the message, and the game thaws.
TEST_F(CoverModeTutorialTest, ATargetDestroyedWhileFrozenThaws) {
  Explosive* barrel = Barrel({0, 0, 4});
  CoverMode::CoverModeTutorial* zone = Zone(TutorialType::CoverModeCrushing, {0, 0, 1});
  Enter(*zone);
  EXPECT_FLOAT_EQ(Scale(), 0);
  // No shot is fired in this test, so only the loss of the target can close the message. The extra
  // frame lets the destruction and the tutorial's reaction to it happen before the scale is read.
  Platform::Destroy(&barrel->GetGameObject());
  Frames(1);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(host->shown);
}

// No candidate, or a type with no cover logic: nothing freezes.
TEST_F(CoverModeTutorialTest, NoCandidateOrNoLogicNeverFreezes) {
  // No barrel exists yet, which is what leaves this zone without a candidate. It must be entered
  // before the barrel below is made.
  CoverMode::CoverModeTutorial* empty = Zone(TutorialType::CoverModeExplosion, {0, 0, 1});
  Enter(*empty);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_EQ(host->shows, 0);
  EXPECT_TRUE(empty->IsTutorialComplete()) << "done unseen";

  // With a barrel in reach, the lack of a target can no longer explain why the next zone does
  // nothing. That leaves its type, which has no cover logic.
  Barrel({0, 0, 4});
  CoverMode::CoverModeTutorial* armored = Zone(TutorialType::Armored, {0, 0, 1});
  EXPECT_EQ(armored->Logic(), nullptr);
  Enter(*armored);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_EQ(host->shows, 0);
}

// The obstacle tutorial points at its button; a button already pressed
// before the hostage came leaves nothing to teach.
TEST_F(CoverModeTutorialTest, TheObstacleTutorialPointsAtItsButtonUnlessItWasPressedFirst) {
  struct Case {
    const char* name;
    bool pressedFirst;
  } cases[] = {{"button waiting", false}, {"button pressed first", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::GameObject* obstacleObject = Make("Obstacle", level);
    obstacleObject->GetTransform().SetPosition({0, 0, 12});
    auto* obstacle = obstacleObject->AddComponent<ObstacleLogicBase>();
    Platform::GameObject* buttonObject = Make("Button", obstacleObject);
    buttonObject->GetTransform().SetPosition({2, 1, 14});
    // The offset lifts the box's centre half a unit above the button's own position.
    buttonObject->AddComponent<Platform::BoxCollider>()->SetCenter({0, 0.5f, 0});
    auto* button = buttonObject->AddComponent<ButtonAnyActivated>();
    // The obstacle learns of its button here, before the zone is made and started.
    obstacle->Setup(nullptr, button);
    CoverMode::CoverModeTutorial* zone = Zone(TutorialType::CoverModeObstacle, {0, 0, 10});
    // Taken before the zone is entered, since the host goes on counting from the case before.
    const int shows = host->shows;
    // The press has to come before the hostage enters: it finishes the obstacle, and the check
    // below makes sure of that first.
    if (c.pressedFirst) button->Shoot(1, {}, {0, 0, 1});
    ASSERT_EQ(obstacle->IsFinished(), c.pressedFirst);
    Enter(*zone);
    EXPECT_EQ(host->shows - shows, c.pressedFirst ? 0 : 1);
    EXPECT_FLOAT_EQ(Scale(), c.pressedFirst ? 1 : 0);
    // Reads as "pressed first implies complete". With the button still waiting the check holds
    // whatever the zone says.
    EXPECT_TRUE(zone->IsTutorialComplete() || !c.pressedFirst);
    if (c.pressedFirst) continue;
    EXPECT_EQ(host->at, button->GetCenter()) << "the button, not the obstacle";
    FireAt(*buttonObject);
    EXPECT_EQ(forcedAt, button->GetCenter());
    EXPECT_FLOAT_EQ(Scale(), 1);
    // The next case builds its obstacle and zone at the same places, so this pair has to be gone
    // first, or the old obstacle would remain a candidate. The other case is the last one and
    // skips this.
    Platform::Destroy(obstacleObject);
    Platform::Destroy(&zone->GetGameObject());
    Frames(1);
  }
}

// The glass tutorial's shot target is its hit box, laid over the pane nearest
// the hostage; without one it has nothing to point at.
TEST_F(CoverModeTutorialTest, TheGlassTutorialNeedsItsHitBox) {
  Platform::GameObject* paneObject = Make("Pane", level);
  paneObject->GetTransform().SetPosition({5, 0, 6});
  auto* paneBox = paneObject->AddComponent<Platform::BoxCollider>();
  paneBox->SetSize({2, 2.5f, 0.05f});
  // The box is raised by half its height, so the pane's centre lies well above its object's
  // position. A hit box laid on the bare position would fail the centre check below.
  paneBox->SetCenter({0, 1.25f, 0});
  auto* glass = paneObject->AddComponent<GlassDestroyer>();
  glass->Setup({nullptr, paneBox, nullptr}, {});

  Platform::GameObject* bare = Make("BareZone", level);
  // The plain zone type is given no hit box. The soft zone below has the same tutorial type and
  // gets one, so the box is the difference that decides.
  auto* without = bare->AddComponent<CoverMode::CoverModeTutorial>();
  without->tutorialType = TutorialType::CoverModeBrokeGlass;
  Platform::GameObject* soft = Make("SoftZone", level);
  auto* with = soft->AddComponent<CoverMode::CoverModeSoftTutorial>();
  with->tutorialType = TutorialType::CoverModeBrokeGlass;
  Platform::GameObject* boxObject = Make("HitBox", soft);
  // Linked before the frame below, in which both zones start.
  with->_hitCollider = boxObject->AddComponent<Platform::BoxCollider>();
  Frames(1);

  Enter(*without);
  EXPECT_EQ(host->shows, 0);
  EXPECT_FLOAT_EQ(Scale(), 1);
  // This completion must stay unsaved before the win, or the second zone, being of the same type,
  // would count as complete and show nothing.
  EXPECT_TRUE(without->IsTutorialComplete()) << "done unseen";

  Enter(*with);
  ASSERT_EQ(host->shows, 1);
  EXPECT_FLOAT_EQ(Scale(), 0);
  const Platform::BoxCollider* box = with->_hitCollider.GetAlive();
  // Position and size both have to match: the box takes the pane's place as the thing to be hit,
  // so it must cover the same area.
  EXPECT_EQ(boxObject->GetTransform().Position(), glass->GetCenter());
  EXPECT_EQ(box->GetBounds().Size(), paneBox->GetBounds().Size());
  // The real pane is refused like any wrong target, which leaves the message up for the next shot.
  FireAt(*paneObject);
  EXPECT_EQ(suppressed, 1) << "the pane itself is not the target: its stand-in is";
  FireAt(*boxObject);
  // The box was hit, but the forced point is the pane's centre.
  EXPECT_EQ(forcedAt, glass->GetCenter()) << "the let-through bullet goes to the pane";
  EXPECT_FLOAT_EQ(Scale(), 1);
  // The forced bullet still has to reach the pane, and an active box over it would stop the bullet
  // first.
  EXPECT_FALSE(boxObject->ActiveSelf()) << "out of the bullet's way";
}

// Any enemy down before the zone completes the kill tutorial unseen.
TEST_F(CoverModeTutorialTest, AnEnemyDownBeforeTheZoneCompletesTheKillTutorial) {
  CoverMode::CoverModeTutorial* zone = Zone(TutorialType::CoverModeKillEnemy, {0, 0, 1});
  // The event names no enemy and carries an empty handle, so the tutorial has to react to the
  // event itself and not to who fell.
  GlobalEventDispatcher::Instance().Dispatch(EnemyDownEvent(Platform::Handle<Platform::GameObject>{}, 0));
  EXPECT_TRUE(zone->IsTutorialComplete());
  // The hostage still walks in, but a zone that is already complete shows nothing.
  Enter(*zone);
  EXPECT_EQ(host->shows, 0);
  // Completion by the event follows the same rule as completion by a shot: the zone knows at once,
  // the saved mask only after the win.
  EXPECT_FALSE(Var::IsTutorialComplete(TutorialType::CoverModeKillEnemy));
  GlobalEventDispatcher::Instance().Dispatch(LevelWinEvent{});
  EXPECT_TRUE(Var::IsTutorialComplete(TutorialType::CoverModeKillEnemy));
}

}  // namespace
