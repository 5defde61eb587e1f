// The cover tutorial zones: the target each logic picks, the shot it lets
// through, and the completion saved only at the win.
#include <gtest/gtest.h>

#include "../../support/EngineFixture.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/events/LevelEndEvents.h"
#include "core/services/LevelServices.h"
#include "core/utils/Layers.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/tutorials/CoverModeTutorial.h"
#include "cover/tutorials/CoverTutorialLogics.h"
#include "cover/tutorials/TutorialMessageLink.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/weapons/ShotEvents.h"

namespace {

using namespace Game;
using CoverMode::TutorialType;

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
    LevelServices::Init(false);
    auto h = std::make_unique<Host>();
    host = h.get();
    CoverMode::TutorialMessageLink::Install(std::move(h));
    level = Make("Level");
    pattern = level->AddComponent<CoverPatternController>();
    Platform::GameObject* hostage = Make("Hostage", level);
    hostage->SetLayer(LayerIndex(Layers::Hostage));
    hostageCollider = hostage->AddComponent<Platform::BoxCollider>();
    agent = hostage->AddComponent<AgentRunnerController>();
    pattern->SetAgent(agent);
    auto& bus = GlobalEventDispatcher::Instance();
    bus.AddListener<SuppressNextShot>(Handler<const SuppressNextShot&>::Bind(*level, [&](const SuppressNextShot&) { ++suppressed; }));
    bus.AddListener<ForceNextShot>(Handler<const ForceNextShot&>::Bind(*level, [&](const ForceNextShot& f) {
      ++forced;
      forcedAt = f.TargetPoint;
    }));
  }
  void TearDown() override {
    CoverMode::TutorialMessageLink::Install(nullptr);
    LevelServices::DeInit();
    GlobalEventDispatcher::Instance().Clear();
    EngineTest::TearDown();
  }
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
    Frames(1);
    return t;
  }
  void Enter(CoverMode::CoverModeTutorial& zone) { zone.OnTriggerEnter(*hostageCollider); }
  static void FireAt(const Platform::GameObject& go) {
    Platform::RaycastHit hit;
    hit.collider = go.GetComponentInChildren<Platform::Collider>();
    GlobalEventDispatcher::Instance().Dispatch(PlayerFiredEvent(hit, hit));
  }
  float Scale() {
    Frames(1);
    LevelServices::Update();
    return Platform::Time::TimeScale();
  }

  Host* host = nullptr;
  Platform::GameObject* level = nullptr;
  CoverPatternController* pattern = nullptr;
  AgentRunnerController* agent = nullptr;
  Platform::BoxCollider* hostageCollider = nullptr;
  int suppressed = 0, forced = 0;
  Platform::Vector3 forcedAt{0, 0, 0};
};

// The explosion logic measures from the hostage, the crushing one from its zone.
TEST_F(CoverModeTutorialTest, ExplosionAndCrushingPickTheBarrelNearestTheirOrigin) {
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
    FireAt(c.expected->GetGameObject());
    EXPECT_FLOAT_EQ(Scale(), 1);
  }
}

// Only a hit on the target or below it goes through, steered to its centre;
// the closing thaws the game and the bit waits for the win.
TEST_F(CoverModeTutorialTest, OnlyAHitOnTheTargetGoesThroughAndTheWinSavesIt) {
  Explosive* barrel = Barrel({0, 0, 4});
  Explosive* other = Barrel({0, 0, 9});
  CoverMode::CoverModeTutorial* zone = Zone(TutorialType::CoverModeExplosion, {0, 0, 1});
  Enter(*zone);
  ASSERT_TRUE(host->shown);
  EXPECT_FLOAT_EQ(Scale(), 0);
  FireAt(other->GetGameObject());
  EXPECT_EQ(suppressed, 1);
  EXPECT_EQ(forced, 0);
  EXPECT_FLOAT_EQ(Scale(), 0);
  FireAt(barrel->GetGameObject());  // its child collider
  EXPECT_EQ(forced, 1);
  EXPECT_EQ(forcedAt, barrel->GetCenter());
  EXPECT_FALSE(host->shown);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(Var::IsTutorialComplete(TutorialType::CoverModeExplosion)) << "saved only at the win";
  Enter(*zone);
  EXPECT_EQ(host->shows, 1) << "once per level";
  GlobalEventDispatcher::Instance().Dispatch(LevelWinEvent{});
  EXPECT_TRUE(Var::IsTutorialComplete(TutorialType::CoverModeExplosion));
}

// A target gone while frozen closes the message, and the game thaws.
TEST_F(CoverModeTutorialTest, ATargetDestroyedWhileFrozenThaws) {
  Explosive* barrel = Barrel({0, 0, 4});
  CoverMode::CoverModeTutorial* zone = Zone(TutorialType::CoverModeCrushing, {0, 0, 1});
  Enter(*zone);
  EXPECT_FLOAT_EQ(Scale(), 0);
  Platform::Destroy(&barrel->GetGameObject());
  Frames(1);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(host->shown);
}

// No candidate, or a type with no cover logic: nothing freezes.
TEST_F(CoverModeTutorialTest, NoCandidateOrNoLogicNeverFreezes) {
  CoverMode::CoverModeTutorial* empty = Zone(TutorialType::CoverModeExplosion, {0, 0, 1});
  Enter(*empty);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_EQ(host->shows, 0);
  EXPECT_TRUE(empty->IsTutorialComplete()) << "done unseen";

  Barrel({0, 0, 4});
  CoverMode::CoverModeTutorial* armored = Zone(TutorialType::Armored, {0, 0, 1});
  EXPECT_EQ(armored->Logic(), nullptr);
  Enter(*armored);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_EQ(host->shows, 0);
}

// Any enemy down before the zone completes the kill tutorial unseen.
TEST_F(CoverModeTutorialTest, AnEnemyDownBeforeTheZoneCompletesTheKillTutorial) {
  CoverMode::CoverModeTutorial* zone = Zone(TutorialType::CoverModeKillEnemy, {0, 0, 1});
  GlobalEventDispatcher::Instance().Dispatch(EnemyDownEvent(Platform::Handle<Platform::GameObject>{}, 0));
  EXPECT_TRUE(zone->IsTutorialComplete());
  Enter(*zone);
  EXPECT_EQ(host->shows, 0);
  EXPECT_FALSE(Var::IsTutorialComplete(TutorialType::CoverModeKillEnemy));
  GlobalEventDispatcher::Instance().Dispatch(LevelWinEvent{});
  EXPECT_TRUE(Var::IsTutorialComplete(TutorialType::CoverModeKillEnemy));
}

}  // namespace
