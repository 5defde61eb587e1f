// The armored tutorial: the first enemy on screen that survives a hit.
#include <gtest/gtest.h>

#include "FixtureKillables.h"
#include "../support/EngineFixture.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/services/LevelServices.h"
#include "core/utils/Layers.h"
#include "cover/tutorials/ArmoredTutorial.h"
#include "cover/tutorials/TutorialMessageLink.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Render.h"
#include "shooting/weapons/ShotEvents.h"

namespace {

using namespace Game;

// Records visibility only, since these tests never look at the message's text or position.
class Host final : public CoverMode::ITutorialMessageHost {
 public:
  bool Show(Handler<>) override { return shown = true; }
  void Init(const Platform::Vector3&, const std::string&, bool) override {}
  void SetPosition(const Platform::Vector3&) override {}
  void Hide() override { shown = false; }
  bool shown = false;
};

// Sets up a camera and a waiting tutorial but no enemies. Each test places its own, because their
// positions relative to the camera decide the outcome.
class ArmoredTutorialTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LevelServices::Init(false);
    auto h = std::make_unique<Host>();
    host = h.get();
    CoverMode::TutorialMessageLink::Install(std::move(h));
    Make("Main Camera")->AddComponent<Platform::Camera>();  // at the origin, looking along +z
    tutorial = Make("ArmoredTutorial")->AddComponent<CoverMode::ArmoredTutorial>();
    Frames(1);
  }
  void TearDown() override {
    CoverMode::TutorialMessageLink::Install(nullptr);
    LevelServices::DeInit();
    // Drops the listeners that tests bound to their own local counters, which would otherwise stay
    // on the shared bus.
    GlobalEventDispatcher::Instance().Clear();
    EngineTest::TearDown();
  }
  // The collider sits on a child named Body and not on the enemy's own object. FireAt therefore
  // searches the children, and a test that changes the layer has to change it on the first child.
  FlowTest::FixtureEnemy* Enemy(const Platform::Vector3& at) {
    Platform::GameObject* go = Make("Enemy");
    go->GetTransform().SetPosition(at);
    Platform::GameObject* part = Make("Body", go);
    part->AddComponent<Platform::BoxCollider>();
    return go->AddComponent<FlowTest::FixtureEnemy>();
  }
  static void Damaged(IEnemy& e) { GlobalEventDispatcher::Instance().Dispatch(EnemyDamagedEvent(e)); }
  // Fills in only the collider, so the tutorial has to recognise its target from the collider that
  // was hit, with no useful hit point to go by.
  static void FireAt(const Platform::GameObject& go) {
    Platform::RaycastHit hit;
    hit.collider = go.GetComponentInChildren<Platform::Collider>();
    GlobalEventDispatcher::Instance().Dispatch(PlayerFiredEvent(hit, hit));
  }
  // A frame and a service update both pass before the time scale is read, so a freeze or thaw
  // asked for just before has had time to take effect.
  float Scale() {
    Frames(1);
    LevelServices::Update();
    return Platform::Time::TimeScale();
  }

  Host* host = nullptr;
  CoverMode::ArmoredTutorial* tutorial = nullptr;
};

TEST_F(ArmoredTutorialTest, OffScreenDamageIsIgnoredThenOnlyTheDamagedEnemyGoesThrough) {
  FlowTest::FixtureEnemy* behind = Enemy({0, 0, -5});
  // Two ways to be off screen: the first enemy is behind the camera, the second is in front of it
  // but about 84 degrees to the side (50 across, 5 ahead).
  FlowTest::FixtureEnemy* aside = Enemy({50, 0, 5});
  Damaged(*behind);
  Damaged(*aside);
  EXPECT_FALSE(host->shown) << "off-screen damage keeps it waiting";
  FlowTest::FixtureEnemy* front = Enemy({0, 0, 5});
  Damaged(*front);
  ASSERT_TRUE(host->shown);
  EXPECT_FLOAT_EQ(Scale(), 0);

  int suppressed = 0, forced = 0;
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener<SuppressNextShot>(Handler<const SuppressNextShot&>::Bind(*behind, [&](const SuppressNextShot&) { ++suppressed; }));
  bus.AddListener<ForceNextShot>(Handler<const ForceNextShot&>::Bind(*behind, [&](const ForceNextShot&) { ++forced; }));
  // A real enemy, but not the one whose damage started the tutorial, so the shot is suppressed.
  FireAt(aside->GetGameObject());
  EXPECT_EQ(suppressed, 1);
  FireAt(front->GetGameObject());
  EXPECT_EQ(forced, 1);
  EXPECT_FALSE(host->shown);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_TRUE(Var::IsTutorialComplete(CoverMode::TutorialType::Armored)) << "saved at once";
}

// A ragdoll killed by the same bullet stands frozen before the enemy behind
// it, and a wall may hide it: no tap could reach either, so it keeps waiting.
TEST_F(ArmoredTutorialTest, DamageToAnEnemyNoShotCanReachIsIgnored) {
  FlowTest::FixtureEnemy* front = Enemy({0, 0, 5});
  // Puts the front body on the enemy layer so that it can block the line to the enemy at z = 9
  // straight behind it.
  front->GetGameObject().GetTransform().Children()[0]->GetGameObject().SetLayer(LayerIndex(Layers::Enemy));
  Platform::GameObject* wall = Make("Wall");
  // The wall is exactly halfway to the enemy it hides: (6, 0, 10) is twice (3, 0, 5), so both lie
  // on one line from the camera.
  wall->GetTransform().SetPosition({3, 0, 5});
  wall->SetLayer(LayerIndex(Layers::Hard));
  wall->AddComponent<Platform::BoxCollider>();
  FlowTest::FixtureEnemy* behindTheBody = Enemy({0, 0, 9});
  FlowTest::FixtureEnemy* behindTheWall = Enemy({6, 0, 10});
  Frames(1);
  Damaged(*behindTheBody);
  Damaged(*behindTheWall);
  EXPECT_FALSE(host->shown);
  EXPECT_EQ(tutorial->TargetEnemy(), nullptr);
  // Nothing stands nearer on this enemy's line. That it still starts the tutorial shows the two
  // ignored hits did not use it up.
  Damaged(*front);
  EXPECT_TRUE(host->shown);
  EXPECT_EQ(tutorial->TargetEnemy(), front);
}

TEST_F(ArmoredTutorialTest, ATargetDownWhileFrozenThaws) {
  FlowTest::FixtureEnemy* front = Enemy({0, 0, 5});
  Damaged(*front);
  EXPECT_FLOAT_EQ(Scale(), 0);
  // The target goes down without any shot being fired. If the tutorial waited for a shot at it,
  // the game would stay frozen for good.
  front->SetFullDamage(DamageCause::Cheat);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(host->shown);
}

TEST_F(ArmoredTutorialTest, AlreadyCompleteRemovesItsObject) {
  Var::CompleteTutorial(CoverMode::TutorialType::Armored);
  auto* again = Make("Again")->AddComponent<CoverMode::ArmoredTutorial>();
  // Taken before the frames run, because `again` may not be touched once its object is destroyed.
  Platform::Handle<Platform::GameObject> go = &again->GetGameObject();
  Frames(2);
  EXPECT_EQ(go.GetAlive(), nullptr);
}

}  // namespace
