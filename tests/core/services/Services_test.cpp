/*
 * Runs the level's service layer inside a real engine and checks what comes up, in which order it
 * ticks and what is left after teardown. Many cases build a small scene whose driver component
 * calls Data, LevelInitializer and LevelServices: one engine step brings the level up, and
 * destroying the driver followed by another step takes it down. Session flags, installed
 * factories, settings switches and remote values are static, so changes to them carry over to
 * later tests unless undone. The last cases do without the fixture and drive camera links, camera
 * movers and touch input on engines of their own.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chunks/flow/CurveProgress.h"
#include "core/audio/AudioManager.h"
#include "core/audio/HelicopterSoundController.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/LevelEvents.h"
#include "core/pool/PoolManager.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/rendering/InstanceRenderingService.h"
#include "core/scene/CoroutineComponent.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinksAdapter.h"
#include "cover/services/CoverModeLevelServices.h"
#include "core/services/GameServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/services/IMotionService.h"
#include "core/services/LevelInitializer.h"
#include "core/services/LevelServices.h"
#include "core/services/LevelServiceFactories.h"
#include "core/services/ResourcesCleaner.h"
#include "core/time/TimeController.h"
#include "core/time/Timer.h"
#include "cover/services/ExplosionLightService.h"
#include "cover/reach/EnemyReachController.h"
#include "cover/time/CoverModeTimeManager.h"
#include "flow/level/ModeServicesFabric.h"
#include "flow/level/PauseLogic.h"
#include "meta/boosters/BoosterManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Time.h"
#include "platform/haptics/Haptics.h"
#include "platform/sdk/TolvKit.h"
#include "platform/tween/Tweens.h"
#include "shooting/camera/CameraTransformManager.h"
#include "shooting/input/TouchController.h"
#include "support/GameWiring.h"

using namespace Game;
using Game::DataStorage::Data;
using Platform::Engine;
using Platform::GameObject;

namespace {

// The scene driver's calls, in the order a level scene makes them.
class TestDriver final : public Platform::Component {
 public:
  explicit TestDriver(bool gameplay) : _gameplay(gameplay) { SetFrameHooks(kUpdate); }
  // Data comes first because the later calls work on it. The mode is read from the level state,
  // where the fixture put it before the scene was built.
  void Start() override {
    Data::Init();
    LevelInitializer::Init(Data::LevelState().Mode);
    LevelServices::Init(_gameplay);
  }
  void Update() override { LevelServices::Update(); }
  // Takes things down in the opposite order: the services go while Data is still there, and the
  // resources are cleared once neither is in use.
  void OnDestroy() override {
    LevelServices::DeInit();
    Data::DeInit();
    ResourcesCleaner::Clear();
  }

 private:
  bool _gameplay;
};

// Records event names in order of arrival, so a test can compare the whole sequence at once.
class Listener final : public HandlerOwner {
 public:
  void OnWorld(const Events::WorldUpdatedEvent&) { seen.push_back("world"); }
  void OnLevel(const Events::LevelStartedEvent&) { seen.push_back("level"); }
  std::vector<std::string> seen;
};

class ServicesTest : public ::testing::Test {
 protected:
  // The engine is built in the initializer list, since the body already needs its resources to
  // load the pool configuration. The mode is set here because the driver's Start reads it.
  ServicesTest() : engine(Config()) {
    Platform::PreferencesStore::SetCurrent(&prefs);
    PoolManager::SetPoolConfig(engine.GetResources().Load<PoolConfig>(PoolConfig::kResourcePath));
    Data::LevelState().Mode = GameMode::AroundTower;
  }
  // The destructor body runs before the members are destroyed, so the static pointers are cleared
  // while the store and the engine still exist.
  ~ServicesTest() override {
    PoolManager::SetPoolConfig(nullptr);
    Platform::PreferencesStore::SetCurrent(nullptr);
  }
  // A portrait screen with height / width = 2048 / 1536 = 1.33, which puts the fixture on the 4:3
  // side of the aspect check. It is static because it runs before the fixture's members exist.
  static Platform::EngineConfig Config() {
    Platform::EngineConfig c;
    c.screenWidth = 1536;
    c.screenHeight = 2048;
    return c;
  }

  // Rig > holder (animator) > pivot > camera, the scene's links and the driver.
  void BuildScene(bool gameplay) {
    rig = engine.CreateGameObject("CameraRig");
    holder = engine.CreateGameObject("CameraHolder", &rig->GetTransform());
    // The controller has a single bool parameter, the one that InitMainCameraAnimator sets from
    // the screen's shape.
    auto controller = std::make_shared<Platform::AnimatorController>(Platform::AnimatorController::Parse(
        nlohmann::json::parse(R"({"name": "Cam", "parameters": [{"name": "Aspect43", "type": "Bool"}]})"), "test"));
    animator = holder->AddComponent<Platform::Animator>(controller);
    GameObject* pivot = engine.CreateGameObject("CameraPivot", &holder->GetTransform());
    GameObject* cam = engine.CreateGameObject("MainCamera", &pivot->GetTransform());
    camera = cam->AddComponent<Platform::Camera>();
    // Differs from the 1000 that a gameplay scene sets, so a test can tell whether the far clip
    // was touched.
    camera->farClip = 50;
    root = engine.CreateGameObject("GameRoot");
    auto* links = engine.CreateGameObject("SceneLinks")->AddComponent<DataStorage::SceneLinksAdapter>();
    // The adapter is filled in by hand, as a scene file would do it. The holder and the animator
    // are left out: in gameplay they are found from the camera, two levels above it.
    links->_mainCamera = camera;
    links->_gameRoot = &root->GetTransform();
    links->_isGameplayScene = gameplay;
    driver = engine.CreateGameObject("Driver");
    driver->AddComponent<TestDriver>(gameplay);
  }

  // Declared before the engine, so it is built first and destroyed after it.
  Platform::MemoryPreferences prefs;
  Engine engine;
  GameObject* rig = nullptr;
  GameObject* holder = nullptr;
  GameObject* root = nullptr;
  GameObject* driver = nullptr;
  Platform::Animator* animator = nullptr;
  Platform::Camera* camera = nullptr;
};

// Follows one gameplay level from first frame to teardown. The mode is AroundTower, which is why
// the cover services stay null while the common ones exist.
TEST_F(ServicesTest, GameplaySceneCreatesEveryServiceAndLinks) {
  Listener listener;
  auto& bus = GlobalEventDispatcher::Instance();
  // Subscribed before the first step, because both events are sent while the level starts and a
  // later listener would miss them.
  bus.AddListener(listener, &Listener::OnWorld);
  bus.AddListener(listener, &Listener::OnLevel);
  BuildScene(true);
  engine.Step(1.0f / 60);

  ASSERT_TRUE(LevelServices::IsActive());
  EXPECT_NE(LevelServices::Timer(), nullptr);
  EXPECT_TRUE(LevelServices::InstanceRendering().IsInitialized());
  EXPECT_EQ(PoolManager::Instance(), &LevelServices::PoolManager());
  // The mover acts on the rig at the top of the camera's hierarchy, not on the camera itself, so
  // the holder's animation can play on top of it.
  EXPECT_EQ(&LevelServices::CameraTransformManager()->CameraTransform(), &rig->GetTransform());
  EXPECT_EQ(LevelServices::Cover(), nullptr);
  EXPECT_NE(AudioManager::Instance(), nullptr);
  EXPECT_NE(HelicopterSoundController::Instance(), nullptr);
  EXPECT_TRUE(AudioManager::MusicIsPlaying());
  EXPECT_EQ(Platform::Haptics::IsEnabled(), Var::HapticEnabled());

  EXPECT_EQ(listener.seen, (std::vector<std::string>{"world", "level"}));
  auto& links = Data::SceneLinks();
  EXPECT_EQ(links.MainCamera(), camera);
  EXPECT_EQ(links.MainCameraHolder, &holder->GetTransform());
  EXPECT_EQ(links.MainCameraAnimator(), animator);
  EXPECT_TRUE(animator->GetBool("Aspect43"));  // 2048 / 1536 = 1.33
  EXPECT_FLOAT_EQ(camera->farClip, 1000);
  EXPECT_NE(links.CoroutineHolder(), nullptr);
  EXPECT_TRUE(Data::LevelState().LevelStarted);
  EXPECT_EQ(Data::LevelState().LevelNumber, Var::CurrentLevel());
  EXPECT_FLOAT_EQ(Platform::Time::FixedDeltaTime(), 0.02f);

  // Destroying the driver runs its OnDestroy, and with it the whole teardown. The step gives the
  // engine a frame to carry the destruction out before the state is checked.
  engine.Destroy(driver);
  engine.Step(1.0f / 60);
  EXPECT_FALSE(LevelServices::IsActive());
  EXPECT_FALSE(Data::LevelState().LevelStarted);
  EXPECT_EQ(Data::SceneLinks().MainCamera(), nullptr);
}


// With an empty set of factories the getters return null, so callers have to check them. The level
// must still start, tick and end without those services.
TEST_F(ServicesTest, WithoutInstalledMakersTheLevelRunsWithoutThoseServices) {
  LevelServiceFactories::Install({});
  BuildScene(true);
  engine.Step(1.0f / 60);
  ASSERT_TRUE(LevelServices::IsActive());
  EXPECT_TRUE(LevelServices::IsGameplay());
  EXPECT_EQ(LevelServices::CameraTransformManager(), nullptr);
  EXPECT_EQ(LevelServices::BoosterManager(), nullptr);
  EXPECT_EQ(LevelServices::TouchController(), nullptr);
  EXPECT_EQ(LevelServices::Touches(), nullptr);
  // A round is run on top of the reduced level: Init, Update and DeInit have to cope with the
  // missing camera manager, and the motion service still exists.
  GameServices::Init();
  GameServices::Update();
  EXPECT_NE(dynamic_cast<MotionService*>(&GameServices::Motion()), nullptr);
  GameServices::DeInit();
  engine.Step(1.0f / 60);
  engine.Destroy(driver);
  engine.Step(1.0f / 60);
  EXPECT_FALSE(LevelServices::IsActive());
  // The factories are static, so later tests would also run without these services if the wiring
  // were not put back.
  Testing::InstallGameWiring();
}

// The links may outlive the objects they point to. They have to read null afterwards, so a plain
// null check is enough for code that runs late in a scene.
TEST_F(ServicesTest, SceneReferencesReadNoneOnceTheirObjectIsGone) {
  BuildScene(true);
  engine.Step(1.0f / 60);
  auto& links = Data::SceneLinks();
  ASSERT_EQ(links.GameRoot, &root->GetTransform());
  ASSERT_EQ(links.MainCameraHolder, &holder->GetTransform());
  // Both getters lead to the same object, so a listener added through one hears the touches seen
  // through the other.
  ASSERT_NE(LevelServices::Touches(), nullptr);
  EXPECT_EQ(LevelServices::Touches(), LevelServices::TouchController());

  engine.Destroy(root);
  engine.Destroy(rig);  // the holder and camera go with it
  engine.Step(1.0f / 60);
  EXPECT_EQ(links.GameRoot, nullptr);
  EXPECT_EQ(links.MainCameraHolder, nullptr);
  EXPECT_EQ(links.MainCameraTransform, nullptr);
  EXPECT_EQ(links.MainCamera(), nullptr);
  engine.Destroy(driver);
  engine.Step(1.0f / 60);
}
// Proves the order from side effects within a single frame: each probe notes a value that another
// service changes, and the old or new value shows which of them ran first.
TEST_F(ServicesTest, UpdateRunsTimerThenTimeThenCameraThenTouchThenTweens) {
  BuildScene(true);
  engine.Step(1.0f / 60);
  ASSERT_TRUE(LevelServices::IsActive());

  struct Seen {
    // -1 marks a probe that has not run. The tween moves from 0 to 100 and can't reach it, so a
    // touch handler that is never called fails the tween comparison below.
    float timeScaleInTimer = -1;
    float rigYawInTouch = -1;
    float tweenInTouch = -1;
  } seen;
  float tweened = 0;
  // A manual tween moves only when its owner ticks it, which makes the moment of that tick
  // visible. Linear easing over 1 s means that a step of 0.1 s already gives a clear change.
  Platform::Tweens::To<float>([&] { return tweened; }, [&](const float& v) { tweened = v; }, 100.0f, 1.0f)
      .SetUpdate(Platform::UpdateType::Manual)
      .SetEase(Platform::Ease::Linear);
  // The unary plus turns the lambda into a plain function pointer, so this also covers a listener
  // without an owner next to the one bound to the probe.
  LevelServices::Timer()->AddUpdateListener(Timer::Callback::Bind(+[] {}));
  // A local struct can't capture the variables around it, so it gets pointers to them before it is
  // bound.
  struct Probe final : HandlerOwner {
    Seen* seen;
    GameObject* rig;
    float* tweened;
    void Timer() { seen->timeScaleInTimer = Platform::Time::TimeScale(); }
    void Touch(const Platform::Vector3&) {
      seen->rigYawInTouch = rig->GetTransform().EulerAngles().y;
      seen->tweenInTouch = *tweened;
    }
  } probe;
  probe.seen = &seen;
  probe.rig = rig;
  probe.tweened = &tweened;
  LevelServices::Timer()->AddUpdateListener(probe, &Probe::Timer);
  LevelServices::TouchController()->OnTouchBegin.Add(Handler<const Platform::Vector3&>::Bind(probe, &Probe::Touch));
  (void)LevelServices::TimeController().AddRequest(0.5f, TimeController::Priority::Default, 1.0f);

  // Taken after the setup and before the only step that counts, so the differences below come from
  // that one frame.
  const float yawBefore = rig->GetTransform().EulerAngles().y;
  const float tweenBefore = tweened;
  // Queued before the step, so the press is delivered in the same frame in which the timer, the
  // camera and the tweens run.
  engine.GetInput().PushPointer({0, Platform::PointerEventType::Down, {100, 100}});
  engine.Step(0.1f);

  EXPECT_FLOAT_EQ(seen.timeScaleInTimer, 1.0f);  // the timer runs before the time scale changes
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.5f);
  EXPECT_NE(seen.rigYawInTouch, yawBefore);      // the camera moved before touch input
  EXPECT_FLOAT_EQ(seen.tweenInTouch, tweenBefore);  // the manual tweens come last
  EXPECT_GT(tweened, tweenBefore);
  engine.Destroy(driver);
  engine.Step(1.0f / 60);
}

// Leaves a bus listener, a slow-motion request and a running tween behind on purpose. Teardown has
// to remove all three, since they live in static state that the next scene would inherit.
TEST_F(ServicesTest, DeInitEmptiesTheBusDropsTheTimerAndRestoresTime) {
  BuildScene(true);
  engine.Step(1.0f / 60);
  struct Hit final : HandlerOwner {
    int calls = 0;
    void On(const Events::WorldUpdatedEvent&) { ++calls; }
  } hit;
  GlobalEventDispatcher::Instance().AddListener(hit, &Hit::On);
  (void)LevelServices::TimeController().AddRequest(0.2f, TimeController::Priority::KillCamera, 1.0f);
  float tweened = 0;
  // Lasts 10 s, far longer than the test, so an active count of 0 can only come from teardown and
  // not from the tween finishing.
  Platform::Tweens::To<float>([&] { return tweened; }, [&](const float& v) { tweened = v; }, 1.0f, 10.0f);
  engine.Step(1.0f / 60);
  EXPECT_LT(Platform::Time::TimeScale(), 1.0f);

  engine.Destroy(driver);
  engine.Step(1.0f / 60);
  EXPECT_EQ(LevelServices::Timer(), nullptr);
  EXPECT_EQ(PoolManager::Instance(), nullptr);
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Platform::Tweens::ActiveCount(), 0u);
  EXPECT_FALSE(GlobalEventDispatcher::Instance().HasEntry<Events::WorldUpdatedEvent>());
  // Sending an event on the emptied bus is allowed. The count stays 0 because the listener was
  // dropped although `hit` itself is still alive.
  GlobalEventDispatcher::Instance().Dispatch(Events::WorldUpdatedEvent{});
  EXPECT_EQ(hit.calls, 0);
  LevelServices::Update();  // without an instance nothing happens
  // A second DeInit does nothing, so callers don't have to keep track of whether the level is
  // still up.
  LevelServices::DeInit();
  // The audio survives the scene.
  EXPECT_NE(AudioManager::Instance(), nullptr);
}

// A menu-like scene still gets its pool and rendering, but the camera must stay where the scene
// put it.
TEST_F(ServicesTest, NonGameplaySceneTicksOnlyTimerAndTime) {
  BuildScene(false);
  engine.Step(1.0f / 60);
  ASSERT_TRUE(LevelServices::IsActive());
  EXPECT_FALSE(LevelServices::IsGameplay());
  EXPECT_TRUE(LevelServices::InstanceRendering().IsInitialized());
  EXPECT_NE(PoolManager::Instance(), nullptr);
  EXPECT_EQ(LevelServices::Cover(), nullptr);
  // No camera holder and no far-clip change outside gameplay.
  EXPECT_EQ(Data::SceneLinks().MainCameraHolder, nullptr);
  EXPECT_FLOAT_EQ(camera->farClip, 50);
  const auto yaw = rig->GetTransform().EulerAngles();
  // Half a second of frames: in a gameplay scene the AroundTower mover would have turned the rig
  // by now.
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_EQ(rig->GetTransform().EulerAngles(), yaw);
  engine.Destroy(driver);
  engine.Step(1.0f / 60);
}

// The pause is static and survives the scene it was set in. Starting the next level has to clear
// it, or that level would begin frozen.
TEST_F(ServicesTest, PauseLeftByTheLastSceneIsClearedByTheNext) {
  BuildScene(true);
  engine.Step(1.0f / 60);
  PauseLogic::PauseGame();
  // The pause shows in the time scale only after a frame, because requests are applied when the
  // time controller ticks.
  engine.Step(1.0f / 60);
  EXPECT_TRUE(PauseLogic::IsGamePaused());
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f);
  engine.Destroy(driver);
  engine.Step(1.0f / 60);
  EXPECT_TRUE(PauseLogic::IsGamePaused());  // exited while paused

  driver = engine.CreateGameObject("Driver2");
  driver->AddComponent<TestDriver>(true);
  engine.Step(1.0f / 60);
  EXPECT_FALSE(PauseLogic::IsGamePaused());
  // No request may be left over either, since an old one would bring the pause's time scale back
  // at the next tick.
  EXPECT_FALSE(LevelServices::TimeController().CurrentToken().has_value());
  engine.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
  engine.Destroy(driver);
  engine.Step(1.0f / 60);
}

TEST_F(ServicesTest, NotificationRequestAtTheConfiguredLevelOncePerProcess) {
  // The flag lasts for the whole process, so an earlier test may have set it, and then no request
  // would be sent here.
  Data::Session().IsRequestNotificationSend = false;
  Var::SetCurrentLevel(1);  // the configured index 0 asks at level 1
  BuildScene(true);
  engine.Step(1.0f / 60);
  EXPECT_TRUE(Data::Session().IsRequestNotificationSend);
  EXPECT_EQ(Platform::TolvKit::Current().NotificationRequestCount(), 1);
  EXPECT_TRUE(Data::Preferences().RequestNotificationSendLogged());
  engine.Destroy(driver);
  engine.Step(1.0f / 60);
  // A second scene at the same level: the session flag is still set, so the count must stay at 1.
  driver = engine.CreateGameObject("Driver2");
  driver->AddComponent<TestDriver>(true);
  engine.Step(1.0f / 60);
  EXPECT_EQ(Platform::TolvKit::Current().NotificationRequestCount(), 1);
  engine.Destroy(driver);
  engine.Step(1.0f / 60);
}

// The request is due at the level one above the remote index, so index 4 asks at level 5 and index
// -1 at level 0.
TEST_F(ServicesTest, NotificationLevelFromRemoteIndexWithoutOverflow) {
  struct Case {
    int remoteIndex;
    int32_t level;
    bool asks;
  };
  // The largest index has no level above it. If the sum wrapped around it would give the smallest
  // int32, so the last row makes sure that this level doesn't ask either.
  const Case cases[] = {
      {4, 5, true},
      {4, 4, false},
      {-1, 0, true},
      {std::numeric_limits<int>::max(), std::numeric_limits<int32_t>::max(), false},
      {std::numeric_limits<int>::max(), std::numeric_limits<int32_t>::min(), false},
  };
  for (const auto& c : cases) {
    // A row that asks sets the flag, which would silence the rows after it.
    Data::Session().IsRequestNotificationSend = false;
    Configs::RemoteConfigSource::SetRemoteData({{"push_notification_popup_level_index", c.remoteIndex}});
    Data::LevelState().LevelNumber = c.level;
    // The counter belongs to the kit and keeps growing across tests, so only the difference
    // counts.
    const int before = Platform::TolvKit::Current().NotificationRequestCount();
    LevelInitializer::SendRequestNotification();
    EXPECT_EQ(Platform::TolvKit::Current().NotificationRequestCount() - before, c.asks ? 1 : 0)
        << c.remoteIndex << " at level " << c.level;
  }
  // The remote value and the level number are static and go back to their defaults for the next
  // test.
  Configs::RemoteConfigSource::Reset();
  Data::LevelState().LevelNumber = 0;
}

// A scene without the adapter component is allowed: the links stay null and the services come up
// all the same.
TEST_F(ServicesTest, MissingAdapterLeavesLinksEmpty) {
  GameObject* d = engine.CreateGameObject("Driver");
  d->AddComponent<TestDriver>(false);
  engine.Step(1.0f / 60);
  EXPECT_EQ(Data::SceneLinks().MainCamera(), nullptr);
  EXPECT_EQ(Data::SceneLinks().CoroutineHolder(), nullptr);
  EXPECT_TRUE(LevelServices::IsActive());
  engine.Destroy(d);
  engine.Step(1.0f / 60);
}

// The round's services have their own lifetime, separate from the level's: no scene and no driver
// are needed to start them.
TEST_F(ServicesTest, GameServicesLiveForOneRound) {
  EXPECT_FALSE(GameServices::IsActive());
  GameServices::Update();  // nothing without a round
  GameServices::Init();
  ASSERT_TRUE(GameServices::IsActive());
  EXPECT_NE(GameServices::CurveProgress<AroundTowerCurveProgress>(), nullptr);
  EXPECT_NE(dynamic_cast<MotionService*>(&GameServices::Motion()), nullptr);
  GameServices::Update();
  ASSERT_NE(GameServices::Progress(), nullptr);
  // The progress object exists from Init on, but no chunk has been entered yet, so the percentage
  // falls back to 0 instead of reading a chunk.
  EXPECT_EQ(GameServices::Progress()->CurrentChunk(), nullptr);
  EXPECT_FLOAT_EQ(GameServices::PatternPercent(), 0);
  GameServices::DeInit();
  EXPECT_FALSE(GameServices::IsActive());
  // Outside a round p reads 0 and there is no progress.
  EXPECT_EQ(GameServices::Progress(), nullptr);
  EXPECT_FLOAT_EQ(GameServices::PatternPercent(), 0);
  // Ending a round that is already over is allowed, as is Update before a round has begun.
  GameServices::DeInit();
}

// Uses the cover services without a driver, so the game root is linked by hand. They look there
// for a time manager that the scene provides and don't create one themselves.
TEST_F(ServicesTest, CoverServicesMarkTheTimeManagerAndTearDownItsResolvers) {
  GameObject* gameRoot = engine.CreateGameObject("GameRoot");
  auto* manager = gameRoot->AddComponent<CoverModeTimeManager>();
  Data::SceneLinks().GameRoot = &gameRoot->GetTransform();

  CoverModeLevelServices cover;
  cover.Init();
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_EQ(cover.TimeManager(), manager);
  ASSERT_NE(cover.ExplosionLight(), nullptr);
  // The resolvers come into being when the manager starts running, not at Init. DeInit then has to
  // remove them along with their listeners on the global bus.
  manager->StartRunning();
  ASSERT_NE(manager->Resolvers(), nullptr);
  cover.DeInit();
  EXPECT_FALSE(manager->IsInitialized());
  EXPECT_EQ(manager->Resolvers(), nullptr);
  EXPECT_EQ(GlobalEventDispatcher::Instance().ListenerCount<EnemyReachedWarningDistance>(), 0u)
      << "the resolvers' container stops listening";
  EXPECT_EQ(cover.TimeManager(), nullptr);
  // The link is static and the test set it itself, so it also clears it.
  Data::SceneLinks().GameRoot = nullptr;
}

TEST_F(ServicesTest, ExplosionLightsAreSpacedTwoSecondsApart) {
  ExplosionLightService light;
  // Runs the clock to about 2.7 s, more than the 2 s gap. The refusal after Init therefore comes
  // from Init starting the gap, not from the clock being young.
  engine.Step(2.5f / 8);
  for (int i = 0; i < 8; ++i) engine.Step(0.3f);  // well past the start
  light.Init();
  EXPECT_EQ(light.GetPrefab(PoolItemType::BarrelExplosion), PoolItemType::BarrelExplosionNoLight);  // within 2 s of Init
  // 8 * 0.3 = 2.4 s, just past the 2 s gap, so the next explosion may have its light.
  for (int i = 0; i < 8; ++i) engine.Step(0.3f);
  // Granting this light starts a new gap, so the small barrel asked for in the same frame gets the
  // variant without a light. A bullet hit has no such variant and comes back unchanged.
  EXPECT_EQ(light.GetPrefab(PoolItemType::C4Explosion), PoolItemType::C4Explosion);
  EXPECT_EQ(light.GetPrefab(PoolItemType::BarrelSmallExplosion), PoolItemType::BarrelSmallExplosionNoLight);
  EXPECT_EQ(light.GetPrefab(PoolItemType::BulletHit), PoolItemType::BulletHit);
  light.DeInit();
  // No time has passed since the last light, yet the item comes back unchanged: after DeInit the
  // spacing no longer applies.
  EXPECT_EQ(light.GetPrefab(PoolItemType::C4Explosion), PoolItemType::C4Explosion);
}

// Only cover mode departs from the usual 0.02 s step. Low effects lengthen it there to 1/30 s, and
// the debug value wins over both, while the other modes ignore these switches.
TEST_F(ServicesTest, PhysicsStepByModeEffectsAndDebugOverride) {
  // Marks the request as already sent, so the repeated Init calls don't send one.
  Data::Session().IsRequestNotificationSend = true;
  struct Case {
    GameMode mode;
    bool lowEffects;
    bool debugChanged;
    float want;
  };
  const Case cases[] = {
      {GameMode::Cover, false, false, 0.02f},       {GameMode::Cover, true, false, 1.0f / 30},
      {GameMode::Cover, true, true, 0.005f},        {GameMode::AroundTower, true, true, 0.02f},
      {GameMode::BetweenBuildings, false, false, 0.02f},
  };
  for (const auto& c : cases) {
    GlobalSettings::Switches.PerformanceLowEffects = c.lowEffects;
    GlobalSettings::Switches.Debug.FixedDeltaTimeChanged = c.debugChanged;
    GlobalSettings::Switches.Debug.FixedDeltaTime = 0.005f;
    GlobalSettings::Switches.PerformanceTargetFps = 30;
    // A leftover slow motion, set anew in each round, shows that Init brings the time scale back
    // to 1.
    Platform::Time::SetTimeScale(0.3f);
    LevelInitializer::Init(c.mode);
    EXPECT_FLOAT_EQ(Platform::Time::FixedDeltaTime(), c.want) << static_cast<int>(c.mode);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 30);
  }
  // The switches are static, so the values changed in the loop are put back by hand.
  GlobalSettings::Switches.PerformanceLowEffects = false;
  GlobalSettings::Switches.Debug = {};
  GlobalSettings::Switches.PerformanceTargetFps = 60;
}

// Tells apart the two owners of a tuning asset: the configs object holds it while the scene lives,
// and the resource cache holds it until unused assets are unloaded.
TEST_F(ServicesTest, TuningAssetsLoadLazilyAndSceneOnesAreForgotten) {
  auto& configs = Data::Configs();
  // Drops whatever earlier reads have loaded, so the cache count below grows by exactly the one
  // asset under test.
  configs.DeInit();
  auto& resources = engine.GetResources();
  resources.UnloadUnusedAssets();
  const size_t cachedBefore = resources.CachedCount();
  // A weak pointer watches the asset without owning it. A shared one would keep it alive and hide
  // whether DeInit lets go.
  std::weak_ptr<const Configs::ShootModeConfig> first = configs.ShootModeConfig();
  ASSERT_FALSE(first.expired());
  EXPECT_EQ(resources.CachedCount(), cachedBefore + 1) << "loaded at the first read";
  EXPECT_EQ(configs.ShootModeConfig(), first.lock()) << "kept between reads";
  resources.UnloadUnusedAssets();
  EXPECT_FALSE(first.expired()) << "the cache holds it while the scene lives";

  // Both calls are needed: DeInit gives up the scene's hold, and the unload then finds the asset
  // unused and removes it from the cache.
  configs.DeInit();
  resources.UnloadUnusedAssets();
  EXPECT_TRUE(first.expired()) << "DeInit lets the asset go";
  EXPECT_NE(configs.ShootModeConfig(), nullptr) << "and the next read loads it again";
}

TEST(SceneLinksAspect, FourThreeLikeScreensUpToTheLimit) {
  struct Case {
    int width, height;
    bool aspect43;
  };
  // Height / width is 1.33, 1.78, 1.51 and 1.52. The last two rows pin the limit down to between
  // 1.51 and 1.52.
  const Case cases[] = {{1536, 2048, true}, {1080, 1920, false}, {1000, 1510, true}, {1000, 1520, false}};
  for (const auto& c : cases) {
    Platform::EngineConfig config;
    config.screenWidth = c.width;
    config.screenHeight = c.height;
    // A new engine for each row, because the screen size is fixed by the configuration it is built
    // with.
    Engine engine(config);
    auto controller = std::make_shared<Platform::AnimatorController>(Platform::AnimatorController::Parse(
        nlohmann::json::parse(R"({"name": "Cam", "parameters": [{"name": "Aspect43", "type": "Bool"}]})"), "test"));
    auto* animator = engine.CreateGameObject("Holder")->AddComponent<Platform::Animator>(controller);
    Data::SceneLinks().InitMainCameraAnimator(animator);
    EXPECT_EQ(animator->GetBool("Aspect43"), c.aspect43) << c.width << "x" << c.height;
    EXPECT_EQ(Data::SceneLinks().MainCameraAnimator(), animator);
    // The links are static while the animator dies with this row's engine, so they are emptied
    // before the iteration ends.
    Data::SceneLinks().DeInit();
  }
  Data::SceneLinks().InitMainCameraAnimator(nullptr);  // logged, nothing set
  EXPECT_EQ(Data::SceneLinks().MainCameraAnimator(), nullptr);
}

// Compares the three movers on one rig: AroundTower turns it, BetweenBuildings slides it and Cover
// leaves it alone.
TEST(CameraMovers, ModesAndSpeeds) {
  Engine engine;
  GameObject* rig = engine.CreateGameObject("Rig");
  GameObject* target = engine.CreateGameObject("Target");
  target->GetTransform().SetPosition({10, 0, 0});
  auto rotation = ModeServicesFabric::GetCameraTransformManager(GameMode::AroundTower, rig->GetTransform());
  auto movement = ModeServicesFabric::GetCameraTransformManager(GameMode::BetweenBuildings, rig->GetTransform());
  auto still = ModeServicesFabric::GetCameraTransformManager(GameMode::Cover, rig->GetTransform());
  // For a turning rig the speed depends on the distance to the target: 20 degrees per second is
  // 0.349 rad/s, and at 10 units that makes 3.49 units/s. The sliding rig has the same speed for
  // any target.
  EXPECT_NEAR(rotation->GetLinearSpeed(target->GetTransform()), 3.49f, 0.01f);
  EXPECT_FLOAT_EQ(movement->GetLinearSpeed(target->GetTransform()), 20);
  EXPECT_FLOAT_EQ(still->GetLinearSpeed(target->GetTransform()), 0);
  // 9 is not a known mode. The fabric throws instead of returning null, so a bad mode shows up
  // where it is used.
  EXPECT_THROW((void)ModeServicesFabric::GetCurveProgress(static_cast<GameMode>(9)), std::invalid_argument);

  Data::LevelState().LevelStartAnimation = false;
  // Only moves the clock on: these movers belong to no level, so each Update is called by hand and
  // works with this 0.25 s.
  engine.Step(0.25f);
  movement->Update();
  EXPECT_EQ(rig->GetTransform().Position(), Platform::Vec3::Zero);  // the slide waits for the start
  rotation->Update();
  // 20 degrees per second for 0.25 s is 5 degrees, and the yaw goes from 0 down to 360 - 5 = 355.
  EXPECT_NEAR(rig->GetTransform().EulerAngles().y, 355, 0.01f);  // forward turns toward the left
  Data::LevelState().OnLevelStartAnimation();
  movement->Update();
  // The rig has been turned by now, so the length is compared and not a single axis.
  EXPECT_NEAR(glm::length(rig->GetTransform().Position()), 5.0f, 1e-4);  // 20 units/s for 0.25 s
  // The level state is static, so the started animation is taken back for later tests.
  Data::LevelState().DeInitLevel();
}

TEST(Touch, TapClickAndDragOnTheMouse) {
  Platform::EngineConfig c;
  c.screenWidth = 1080;
  c.screenHeight = 1920;
  Engine engine(c);
  TouchController touch;
  // The threshold is a squared distance: 116.64 = 10.8 * 10.8, and 10.8 px is 1% of the 1080 px
  // width. The first gesture moves 5 px, 25 squared, and counts as a click. The second moves 40
  // px, 1600 squared, and doesn't.
  EXPECT_NEAR(touch.ClickThreshold(), 116.64f, 1e-3);
  struct Log final : HandlerOwner {
    std::vector<std::string> events;
    void Begin(const Platform::Vector3&) { events.push_back("begin"); }
    void Touch(const Platform::Vector3&) { events.push_back("touch"); }
    void End(const Platform::Vector3&) { events.push_back("end"); }
    void Hold(const Platform::Vector3&) { events.push_back("hold"); }
  } log;
  touch.OnTouchBegin.Add(Handler<const Platform::Vector3&>::Bind(log, &Log::Begin));
  touch.OnTouch.Add(Handler<const Platform::Vector3&>::Bind(log, &Log::Touch));
  touch.OnTouchEnd.Add(Handler<const Platform::Vector3&>::Bind(log, &Log::End));
  touch.OnTouchHoldEnd.Add(Handler<const Platform::Vector3&>::Bind(log, &Log::Hold));
  // The order matters: the event is queued, the step makes it the current input, and only then can
  // the controller read it.
  auto frame = [&](Platform::PointerEventType type, Platform::Vector2 at) {
    engine.GetInput().PushPointer({0, type, at});
    engine.Step(1.0f / 60);
    touch.Update();
  };
  frame(Platform::PointerEventType::Down, {100, 100});
  frame(Platform::PointerEventType::Move, {105, 100});
  frame(Platform::PointerEventType::Up, {105, 100});
  // A press that stays under the threshold reports both "end" and "hold". A drag past it reports
  // only "hold", so listeners for clicks should use OnTouchEnd and those that need each release
  // OnTouchHoldEnd.
  EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "touch", "touch", "end", "hold"}));
  log.events.clear();
  frame(Platform::PointerEventType::Down, {100, 100});
  frame(Platform::PointerEventType::Move, {140, 100});
  frame(Platform::PointerEventType::Up, {140, 100});
  EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "touch", "touch", "hold"}));
  // After DeInit the handlers are gone, so the press that follows reaches nobody even though
  // Update still runs.
  touch.DeInit();
  log.events.clear();
  frame(Platform::PointerEventType::Down, {100, 100});
  EXPECT_TRUE(log.events.empty());
}

}  // namespace
