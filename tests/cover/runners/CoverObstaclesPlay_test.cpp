// The second cover level played headless through its obstacles: the
// hostages stop at the raised bridge until a bullet from the level camera
// hits its button, cross the lowered deck, stop again at the elevator, ride
// it up to the next street when its button is shot and run on to the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../AuthoredLevelFixture.h"
#include "chunks/blocks/ChunkEditor.h"
#include "chunks/props/KillingObjects.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/configs/HealthConfig.h"
#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/chunks/CoverModeExtension.h"
#include "cover/level/CoverPatternController.h"
#include "cover/obstacles/ObstacleLogicElevator.h"
#include "cover/obstacles/Obstacles.h"
#include "cover/reach/BookingManager.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/runners/ChaseBehaviour.h"
#include "cover/shooting/CoverModeShootLogic.h"
#include "cover/templates/CoverObstacleTemplates.h"
#include "cover/tutorials/TutorialExtension.h"
#include "platform/animation/Animator.h"
#include "platform/camera/CameraStages.h"
#include "platform/camera/SmoothPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Files.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Render.h"
#include "shooting/projectiles/BulletController.h"
#include "shooting/weapons/DirectShooter.h"
#include "shooting/weapons/ShotEvents.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"
#include "skins/sources/SkinSources.h"

namespace {

using namespace ChunkSaveSystem;
using Game::BlockedState;
using Game::GlobalEventDispatcher;
using Platform::Vector3;
using Changed = Game::RunBlocker::RunnerBlockedStateChanged;

// What the level told the bus, in order.
struct Journal : Game::HandlerOwner {
  struct Change {
    Platform::GameObject* runner;
    BlockedState state;
  };
  std::vector<Change> changes;
  std::vector<Platform::GameObject*> finishes;
  int downs = 0;

  Journal() {
    auto& bus = GlobalEventDispatcher::Instance();
    bus.AddListener(*this, &Journal::OnChange);
    bus.AddListener(*this, &Journal::OnFinish);
    bus.AddListener(*this, &Journal::OnDown);
  }
  ~Journal() override {
    auto& bus = GlobalEventDispatcher::Instance();
    bus.RemoveListener(*this, &Journal::OnChange);
    bus.RemoveListener(*this, &Journal::OnFinish);
    bus.RemoveListener(*this, &Journal::OnDown);
  }
  void OnChange(const Changed& e) { changes.push_back({&e.Runner->GetGameObject(), e.State}); }
  void OnFinish(const Game::AgentReachedFinish& e) { finishes.push_back(e.Agent.GetAlive()); }
  void OnDown(const Game::HostageDownEvent&) { ++downs; }
  [[nodiscard]] size_t Count(BlockedState state) const {
    return static_cast<size_t>(
        std::count_if(changes.begin(), changes.end(), [&](const Change& c) { return c.state == state; }));
  }
};

class CoverObstaclesPlayTest : public CoverTests::AuthoredLevelTest {
 protected:
  CoverObstaclesPlayTest() : AuthoredLevelTest(false) {}
  void ForgetWatchers() override {
    journal.reset();
  }

  // Builds the level, finds its obstacles and starts it.
  void Start() {
    auto bytes = Platform::Files::ReadBytes(Platform::DefaultAssetsRoot() / "ChunksData/cover_level_2.bytes");
    ASSERT_TRUE(bytes);
    journal = std::make_unique<Journal>();
    Platform::GameObject* holder = Make("Level");
    ChunkBuildResult built = ChunkEditor::InstantiateChunk(*bytes, &holder->GetTransform());
    ASSERT_TRUE(built.Ok()) << built.error;
    level = built.root->GetComponent<Game::CoverPatternController>();
    ASSERT_TRUE(level);
    bridge = engine->FindObjectOfType<Game::ObstacleLogicBridge>();
    elevator = engine->FindObjectOfType<Game::ObstacleLogicElevator>();
    ASSERT_TRUE(bridge);
    ASSERT_TRUE(elevator);
    Tick(1);
    level->StartLevel();
    hostage = level->Agent();
    ASSERT_TRUE(hostage);
  }

  void Seconds(float s) { Tick(static_cast<int>(s * 60 + 0.5f)); }

  // A player's bullet from the level camera at the obstacle's button, flown
  // until it is spent.
  void ShootButton(Game::ObstacleLogicBase& obstacle) {
    auto* button = dynamic_cast<Game::ButtonAnyActivated*>(obstacle.Button());
    ASSERT_TRUE(button);
    Platform::VirtualCamera* camera = level->LevelCamera();
    ASSERT_TRUE(camera);
    // Headless no camera brain moves the camera: the dolly's point on its rail.
    auto* dolly = camera->GetBody<Platform::TrackedDollyBody>();
    ASSERT_TRUE(dolly && dolly->Path());
    const Vector3 from = dolly->Path()->EvaluatePosition(dolly->pathPosition, dolly->positionUnits);
    const Vector3 direction = glm::normalize(button->GetCenter() - from);
    Platform::GameObject* go = Make("Bullet");
    go->GetTransform().SetPosition(from);
    auto* bullet = go->AddComponent<Game::BulletController>();
    bullet->Init(direction * 150.0f, 1, 1, false, 0, 0, 1, false);
    for (int i = 0; i < 30 && !bullet->Dead() && go->ActiveSelf(); ++i) Tick(1);
  }

  [[nodiscard]] std::vector<Game::AgentRunnerController*> Secondaries() const {
    std::vector<Game::AgentRunnerController*> out;
    for (const auto& h : level->SecondaryHostages())
      if (auto* s = h.GetAlive()) out.push_back(s);
    return out;
  }
  [[nodiscard]] static bool Held(Game::AgentRunnerController* h) {
    return h->GetGameObject().GetComponent<Game::RunBlocker>() != nullptr;
  }

  std::unique_ptr<Journal> journal;
  Game::CoverPatternController* level = nullptr;
  Game::ObstacleLogicBridge* bridge = nullptr;
  Game::ObstacleLogicElevator* elevator = nullptr;
  Game::AgentRunnerController* hostage = nullptr;
};

TEST_F(CoverObstaclesPlayTest, TheHostagesWaitAtEachObstacleUntilItsButtonIsShotAndThenRunOnToTheFinish) {
  Start();
  const float bridgeNear = bridge->GetTransform().Position().z - CoverMode::kBridgeLength / 2;

  // The raised bridge stops the main hostage short of the gap, and the two
  // secondary hostages chasing it queue up behind.
  ASSERT_TRUE(RunUntil(40, [&] { return Held(hostage); })) << "the bridge never held the hostage";
  EXPECT_LT(hostage->GetTransform().Position().z, bridgeNear);
  EXPECT_EQ(level->RunningHostages(), 3);
  ASSERT_EQ(Secondaries().size(), 2u);
  for (auto* s : Secondaries()) EXPECT_TRUE(s->GetGameObject().GetComponent<Game::ChaseBehaviour>());
  EXPECT_TRUE(level->PathAnimator()->IsPaused()) << "the camera holds while the hostages wait";
  EXPECT_TRUE(level->LevelCamera()->GetGameObject().GetComponent<Game::ObstacleCameraAnimator>()) << "and sways";
  Platform::Transform* lamp = bridge->GetTransform().Find("Lamp");
  ASSERT_TRUE(lamp);
  EXPECT_TRUE(lamp->GetGameObject().ActiveSelf()) << "the lamp over the button lit as the hostages came near";
  Seconds(5);
  EXPECT_TRUE(Held(hostage)) << "nobody goes on before the button";
  EXPECT_LT(hostage->GetTransform().Position().z, bridgeNear);
  EXPECT_EQ(bridge->Blockers().size(), 3u) << "both followers stand in line";
  EXPECT_FALSE(bridge->IsFinished());

  ShootButton(*bridge);
  EXPECT_TRUE(bridge->IsFinished()) << "the bullet pressed the button";
  EXPECT_FALSE(level->PathAnimator()->IsPaused());
  Tick(1);
  EXPECT_FALSE(Held(hostage));
  for (auto* s : Secondaries()) EXPECT_FALSE(Held(s));

  // Over the lowered deck (nobody falls into the gap) and on to the
  // elevator, which holds them at street level.
  ASSERT_TRUE(RunUntil(40, [&] { return Held(hostage) && elevator->Blockers().size() == 3; }))
      << "the elevator never held all three";
  EXPECT_EQ(journal->downs, 0);
  EXPECT_FALSE(hostage->Fallen());
  const float street = hostage->GetTransform().Position().y;
  EXPECT_LT(street, 0.5f);
  Seconds(3);
  EXPECT_TRUE(Held(hostage));
  EXPECT_EQ(journal->Count(BlockedState::Wait), 0u);

  // Called: all three board, ride up together and leave, main hostage first.
  const size_t before = journal->changes.size();
  ShootButton(*elevator);
  EXPECT_TRUE(elevator->Button()->IsDisabled()) << "the bullet pressed the button";
  ASSERT_TRUE(RunUntil(6, [&] { return journal->Count(BlockedState::Wait) == 3; })) << "not all three boarded";
  Platform::Transform* cabin = elevator->StartElevatorTransform();
  ASSERT_TRUE(cabin);
  for (auto* h : std::vector<Game::AgentRunnerController*>{hostage, Secondaries()[0], Secondaries()[1]})
    EXPECT_EQ(h->GetTransform().Parent(), cabin) << "rides in the cabin";
  ASSERT_TRUE(RunUntil(elevator->ElevateTime() + elevator->ExitTime() + 1, [&] { return !Held(hostage); }))
      << "the main hostage never left";
  EXPECT_TRUE(Held(Secondaries()[0]) || Held(Secondaries()[1])) << "the main hostage leaves first";
  EXPECT_GT(hostage->GetTransform().Position().y, street + CoverMode::kElevatorRise - 0.5f) << "on the upper street";
  EXPECT_EQ(hostage->Waypoints()->CurrentWaypointIndex(), elevator->HostagePathPoint());
  std::vector<BlockedState> afterCall;
  for (size_t i = before; i < journal->changes.size(); ++i)
    if (journal->changes[i].runner == &hostage->GetGameObject()) afterCall.push_back(journal->changes[i].state);
  EXPECT_EQ(afterCall, (std::vector<BlockedState>{BlockedState::Run, BlockedState::Wait, BlockedState::Run}));

  ASSERT_TRUE(RunUntil(30, [&] { return !journal->finishes.empty(); })) << "the hostage never reached the finish";
  EXPECT_EQ(journal->finishes.front(), &hostage->GetGameObject());
  EXPECT_EQ(journal->downs, 0);
  for (auto* s : Secondaries()) EXPECT_FALSE(Held(s));
}

// Both buttons shot before anybody comes: the bridge is down when the
// hostage gets there and nobody is stopped at it; the elevator's door stands
// open and each hostage walks in as it arrives, keeping its run.
TEST_F(CoverObstaclesPlayTest, ButtonsShotBeforeTheHostagesArriveStopNobodyAtTheBridgeAndBoardThemAsTheyCome) {
  Start();
  Seconds(1);
  ShootButton(*bridge);
  EXPECT_TRUE(bridge->IsFinished());
  // On the narrow deck the runners stop making way for each other, and
  // take it up again beyond it.
  const Platform::ObstacleAvoidanceType avoidance = hostage->NavMeshAgent()->AvoidanceQuality();
  ASSERT_NE(avoidance, Platform::ObstacleAvoidanceType::None);
  const float middle = bridge->GetTransform().Position().z;
  ASSERT_TRUE(RunUntil(30, [&] { return hostage->GetTransform().Position().z > middle; }));
  EXPECT_EQ(hostage->NavMeshAgent()->AvoidanceQuality(), Platform::ObstacleAvoidanceType::None);
  ASSERT_TRUE(RunUntil(40, [&] { return hostage->GetTransform().Position().z > 60; }));
  EXPECT_EQ(hostage->NavMeshAgent()->AvoidanceQuality(), avoidance);
  EXPECT_TRUE(bridge->Blockers().empty());
  EXPECT_EQ(journal->Count(BlockedState::Blocked), 0u);
  EXPECT_FALSE(level->PathAnimator()->IsPaused());
  // In sight of the elevator's button once over the bridge.
  ShootButton(*elevator);
  EXPECT_TRUE(elevator->IsFinished());
  EXPECT_EQ(elevator->WaitHostagesCount(), 3) << "the three running hostages are expected on board";
  ASSERT_TRUE(RunUntil(60, [&] { return !journal->finishes.empty(); })) << "the hostage never reached the finish";
  EXPECT_EQ(journal->Count(BlockedState::Blocked), 0u);
  EXPECT_EQ(journal->Count(BlockedState::Wait), 3u) << "all three rode up";
  EXPECT_EQ(journal->downs, 0);
}

// The bridge stands raised over its gap with the flat slab the mesh is baked
// from hidden; the deck crushes only while the button's press brings it down.
TEST_F(CoverObstaclesPlayTest, TheBridgeDeckComesDownOnItsButtonAndCrushesOnlyOnTheWay) {
  Platform::GameObject* root = engine->Instantiate(Platform::Template{"Prefabs/Chunk/CoverBridge"});
  ASSERT_TRUE(root);
  Tick(1);
  auto* logic = root->GetComponent<Game::ObstacleLogicBridge>();
  ASSERT_TRUE(logic);
  Platform::Transform* slab = root->GetTransform().Find("NavMeshDeck");
  ASSERT_TRUE(slab);
  EXPECT_FALSE(slab->GetGameObject().ActiveSelf());
  auto* killer = root->GetComponentInChildren<Game::KillingKinematic>(true);
  ASSERT_TRUE(killer);
  Platform::Transform& deck = killer->GetTransform();
  EXPECT_GT(deck.Position().y, 3.0f) << "raised";
  EXPECT_FALSE(killer->IsEnabled());

  auto* button = dynamic_cast<Game::ButtonAnyActivated*>(logic->Button());
  ASSERT_TRUE(button);
  button->Shoot(1, button->GetCenter(), {0, 0, 1});
  Seconds(0.5f);
  EXPECT_TRUE(killer->IsEnabled()) << "coming down";
  Seconds(0.6f);
  EXPECT_NEAR(deck.Position().y, 0, 1e-3f);
  EXPECT_NEAR(deck.Position().z, 0, 1e-3f) << "over the gap";
  EXPECT_FALSE(killer->IsEnabled()) << "the hostages cross the deck at rest";
}

// Each elevator door slides up on "Open" and back down on "Close".
TEST_F(CoverObstaclesPlayTest, TheElevatorDoorsSlideOpenAndShutOnTheirTriggers) {
  Platform::GameObject* root = engine->Instantiate(Platform::Template{"Prefabs/Chunk/CoverElevator"});
  ASSERT_TRUE(root);
  Tick(1);
  for (const char* name : {"EnterDoor", "ExitDoor"}) {
    SCOPED_TRACE(name);
    Platform::Transform* door = root->GetTransform().Find(std::string("Cabin/") + name);
    ASSERT_TRUE(door);
    auto* animator = door->GetGameObject().GetComponent<Platform::Animator>();
    Platform::Transform* panel = door->Find("Panel");
    ASSERT_TRUE(animator && panel);
    const float shut = panel->LocalPosition().y;
    animator->SetTrigger(Game::ObstacleLogicElevator::kOpen);
    Seconds(0.7f);
    EXPECT_GT(panel->LocalPosition().y, shut + 2) << "open: above the doorway";
    animator->SetTrigger(Game::ObstacleLogicElevator::kClose);
    Seconds(0.7f);
    EXPECT_NEAR(panel->LocalPosition().y, shut, 1e-4f);
  }
}

// The obstacle tutorial lets through only a tap whose touch meets the
// obstacle, and it points at the button: a tap on either button, the way a
// player's finger goes through the cover shot, must meet that button.
TEST_F(CoverObstaclesPlayTest, ATapOnEitherButtonMeetsThatButton) {
  Game::Var::CompleteTutorial(CoverMode::TutorialType::Hostage);
  Platform::GameObject* cameraObject = Make("Main Camera");
  cameraObject->SetTag("MainCamera");
  Platform::Camera* camera = cameraObject->AddComponent<Platform::Camera>();
  std::vector<Platform::RaycastHit> touches;
  GlobalEventDispatcher::Instance().AddListener<Game::PlayerFiredEvent>(Game::Handler<const Game::PlayerFiredEvent&>::Bind(
      *cameraObject, [&](const Game::PlayerFiredEvent& e) { touches.push_back(e.InfoBeforeCorrection); }));
  Game::CoverModeShootLogic logic({0.5f, 0.5f, 0.5f, 0.5f}, 0.05f);
  Game::DirectShooter shooter(std::make_shared<Game::Configs::ShootModeConfig>(), Game::GameMode::Cover);
  for (const char* name : {"Prefabs/Chunk/CoverBridge", "Prefabs/Chunk/CoverElevator"}) {
    SCOPED_TRACE(name);
    Platform::GameObject* root = engine->Instantiate(Platform::Template{name});
    ASSERT_TRUE(root);
    Tick(1);
    auto* obstacle = root->GetComponent<Game::ObstacleLogicBase>();
    ASSERT_TRUE(obstacle);
    auto* button = dynamic_cast<Game::ButtonAnyActivated*>(obstacle->Button());
    ASSERT_TRUE(button);
    // Down the street before the obstacle, where the player stands.
    const Vector3 at = button->GetCenter();
    cameraObject->GetTransform().SetPosition(at + Vector3{0, 1, -8});
    cameraObject->GetTransform().LookAt(at);
    const Vector3 s = camera->WorldToScreenPoint(at);
    touches.clear();
    logic.ShootPositionWithShooter({s.x, s.y, 0}, shooter);
    ASSERT_EQ(touches.size(), 1u);
    const Platform::Collider* met = touches[0].GetCollider();
    EXPECT_TRUE(met && &met->GetGameObject() == &button->GetGameObject())
        << "met " << (met ? met->GetGameObject().Name() : std::string("nothing"));
    Platform::Destroy(root);
    Tick(1);
  }
}

}  // namespace
