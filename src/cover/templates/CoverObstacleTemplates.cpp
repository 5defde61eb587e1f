#include "cover/templates/CoverObstacleTemplates.h"

#include <memory>

#include "chunks/props/KillingObjects.h"
#include "chunks/templates/TemplateParts.h"
#include "core/utils/Layers.h"
#include "cover/obstacles/BridgeImpulse.h"
#include "cover/obstacles/ObstacleLogicElevator.h"
#include "cover/obstacles/ObstacleMotion.h"
#include "cover/obstacles/Obstacles.h"
#include "cover/runners/AgentAnimationsController.h"
#include "cover/runners/RunnerCompanions.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"

namespace CoverMode {

namespace {

using Game::ObstaclePose;
using Platform::BuiltinMesh;
using Platform::GameObject;
using Platform::Vector3;
using namespace ChunkSaveSystem::TemplateParts;

constexpr int kHard = Game::LayerIndex(Game::Layers::Hard);
constexpr int kHardCustom = Game::LayerIndex(Game::Layers::HardCustomInteraction);

GameObject* Node(const char* name, GameObject* parent, const Vector3& position = {0, 0, 0}) {
  GameObject* go = Platform::Engine::Current().CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
  go->GetTransform().SetLocalPosition(position);
  return go;
}

Platform::BoxCollider* TriggerBox(GameObject& go, const Vector3& size, const Vector3& center = {0, 0, 0}) {
  auto* box = go.AddComponent<Platform::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  box->SetTrigger(true);
  return box;
}

Platform::Animator* Animated(GameObject& go, std::shared_ptr<const Platform::AnimatorController> controller) {
  return go.AddComponent<Platform::Animator>(std::move(controller));
}

// The zone across the street where the hostages stop, `at` its centre on the ground.
Game::ObstacleTrigger* StopZone(GameObject& root, const Vector3& at, float width) {
  GameObject* go = Node("Trigger", &root, at);
  TriggerBox(*go, {width, 3, 1}, {0, 1.5f, 0});
  return go->AddComponent<Game::ObstacleTrigger>();
}

// The button on its post, facing back down the street where the player
// stands; shots and blasts press it. It is solid to the touch, so that the
// tap the obstacle tutorial waits for meets it. The lamp over it lights as
// the hostages come near (`approach`, a zone ahead of the stop).
Game::ButtonAnyActivated* CallButton(GameObject& root, const Vector3& post, const Vector3& approach, float width) {
  Shape("Post", &root, BuiltinMesh::Cube, Flat("CoverButtonPost", {0.3f, 0.3f, 0.32f, 1}), post + Vector3{0, 0.8f, 0},
        {0.2f, 1.6f, 0.2f});
  GameObject* go = Node("Button", &root, post + Vector3{0, 1.7f, -0.15f});
  go->SetLayer(kHardCustom);
  auto* box = go->AddComponent<Platform::BoxCollider>();
  box->SetSize({0.6f, 0.6f, 0.3f});
  GameObject* face =
      Shape("Face", go, BuiltinMesh::Cube, Flat("CoverButton", {0.9f, 0.15f, 0.1f, 1}), {0, 0, 0}, {0.5f, 0.5f, 0.2f});
  auto* button = go->AddComponent<Game::ButtonAnyActivated>();
  Platform::Animator* animator = Animated(*go, Game::ObstacleAnimators::Button());
  animator->AddBehaviour(
      Game::ObstacleAnimators::kPressing,
      std::make_unique<Game::ObstacleMotion>(face->GetTransform(), ObstaclePose{}, ObstaclePose{{0, 0, 0.12f}}));
  button->SetAnimator(animator);

  GameObject* lamp = Shape("Lamp", &root, BuiltinMesh::Sphere, Flat("CoverButtonLamp", {1, 0.85f, 0.2f, 1}),
                           post + Vector3{0, 2.25f, -0.15f}, {0.25f, 0.25f, 0.25f});
  lamp->SetActive(false);
  GameObject* near = Node("Approach", &root, approach);
  TriggerBox(*near, {width, 3, 1}, {0, 1.5f, 0});
  near->AddComponent<Game::AgentTriggerActivator>()->Setup({}, {}, {lamp}, {});
  return button;
}

}  // namespace

// A drawbridge hinged on the far bank, standing up until the button lowers
// it over the gap; the deck crushes what it lands on. The navigation mesh is
// baked from the flat slab the deck will lie on, hidden at the start. On the
// narrow deck the runners do not push each other aside (over its edges).
GameObject* BridgeObstacle() {
  constexpr float half = kBridgeLength / 2, width = 6;
  GameObject* root = Node("CoverBridge", nullptr);
  auto* logic = root->AddComponent<Game::ObstacleLogicBridge>();
  auto* impulse = root->AddComponent<Game::BridgeImpulse>();

  GameObject* slab = Shape("NavMeshDeck", root, BuiltinMesh::Cube, Flat("CoverBridge", {0.4f, 0.3f, 0.25f, 1}),
                           {0, 0, 0}, {width, 0.3f, kBridgeLength});
  AddBox(*slab, {1, 1, 1}, {0, 0, 0}, kHard);

  GameObject* hinge = Node("Hinge", root, {0, 0, half});
  const ObstaclePose raised{{0, 0, half}, Platform::AngleAxis(kBridgeRaisedAngle, {1, 0, 0})};
  const ObstaclePose down{{0, 0, half}, Platform::Quaternion{1, 0, 0, 0}};
  hinge->GetTransform().SetLocalRotation(raised.rotation);
  GameObject* deck = Node("Deck", hinge, {0, 0, -half});
  Shape("Mesh", deck, BuiltinMesh::Cube, Flat("CoverBridge", {0.4f, 0.3f, 0.25f, 1}), {0, 0, 0},
        {width, 0.3f, kBridgeLength});
  AddBox(*deck, {width, 0.3f, kBridgeLength}, {0, 0, 0}, kHard);
  auto* crush = TriggerBox(*deck, {width + 0.2f, 1.2f, kBridgeLength + 0.2f}, {0, 0.5f, 0});
  auto* killer = deck->AddComponent<Game::KillingKinematic>();
  killer->SetCollider(crush);
  killer->SetStrike({.objectType = Game::KillingObjectType::BuildingPiece, .impulse = 6, .damage = 1000});
  killer->SetEnabled(false);
  impulse->SetTarget(killer);
  Platform::Animator* animator = Animated(*hinge, Game::ObstacleAnimators::Bridge());
  animator->AddBehaviour(Game::ObstacleAnimators::kLowering,
                         std::make_unique<Game::ObstacleMotion>(hinge->GetTransform(), raised, down, killer));

  // Guy wires from the towers on the far bank to the ground behind them.
  for (const float x : {-width / 2 - 0.3f, width / 2 + 0.3f}) {
    const Vector3 top{x, 6, half}, anchor{x, 0, half + 4};
    Shape("Tower", root, BuiltinMesh::Cube, Flat("CoverBridgeTower", {0.35f, 0.3f, 0.28f, 1}), {x, 3, half},
          {0.4f, 6, 0.4f});
    GameObject* cable = Node("Cable", root, top);
    GameObject* start = Node("Start", root, top);
    GameObject* end = Node("End", root, anchor);
    Shape("Wire", cable, BuiltinMesh::Cube, Flat("CoverCable", {0.1f, 0.1f, 0.1f, 1}), {0, 0, 0}, {0.05f, 0.05f, 2});
    cable->AddComponent<Game::CableScaler>()->Setup(&start->GetTransform(), &end->GetTransform());
  }

  GameObject* lane = Node("DeckLane", root);
  TriggerBox(*lane, {width, 3, kBridgeLength}, {0, 1.5f, 0});
  lane->AddComponent<Game::ObstacleAvoidanceChanger>()->Setup(Game::LayerMaskCustom::Character,
                                                              Platform::ObstacleAvoidanceType::None);

  // Far enough back that a released hostage meets the deck already down.
  Game::ObstacleTrigger* zone = StopZone(*root, {0, 0, -half - 4.5f}, width);
  Game::ButtonAnyActivated* button = CallButton(*root, {width / 2 + 0.6f, 0, -half - 0.5f}, {0, 0, -half - 8}, width);
  logic->Setup(zone, button);
  logic->SetBridge(slab, animator);
  return root;
}

// A cabin at street level with a door on each side; the call button opens
// the near one, and once everybody is in the cabin rises to the next street
// and lets them out of the far one.
GameObject* ElevatorObstacle() {
  constexpr float size = 3, half = size / 2;
  GameObject* root = Node("CoverElevator", nullptr);
  auto* logic = root->AddComponent<Game::ObstacleLogicElevator>();

  GameObject* cabin = Node("Cabin", root);
  GameObject* floor = Shape("Floor", cabin, BuiltinMesh::Cube, Flat("CoverElevator", {0.6f, 0.6f, 0.65f, 1}),
                            {0, 0.1f, 0}, {size, 0.2f, size});
  AddBox(*floor, {1, 1, 1}, {0, 0, 0}, kHard);
  GameObject* begin = Node("Places", cabin, {0, 0.2f, 0});
  const auto door = [&](const char* name, float z) {
    GameObject* hinge = Node(name, cabin, {0, 0.2f, z});
    GameObject* panel = Shape("Panel", hinge, BuiltinMesh::Cube, Flat("CoverElevatorDoor", {0.45f, 0.5f, 0.55f, 1}),
                              {0, 1.2f, 0}, {size, 2.4f, 0.1f});
    Platform::Animator* animator = Animated(*hinge, Game::ObstacleAnimators::Door());
    const ObstaclePose shut{{0, 1.2f, 0}}, open{{0, 3.5f, 0}};
    animator->AddBehaviour(Game::ObstacleAnimators::kOpening,
                           std::make_unique<Game::ObstacleMotion>(panel->GetTransform(), shut, open));
    animator->AddBehaviour(Game::ObstacleAnimators::kClosing,
                           std::make_unique<Game::ObstacleMotion>(panel->GetTransform(), open, shut));
    return animator;
  };
  Platform::Animator* enterDoor = door("EnterDoor", -half);
  Platform::Animator* exitDoor = door("ExitDoor", half);

  GameObject* stop = Node("Stop", root, {0, kElevatorRise, 0});
  GameObject* exit = Node("Exit", root, {0, kElevatorRise + 0.2f, half + 3.5f});

  Game::ObstacleTrigger* zone = StopZone(*root, {0, 0, -half - 1.5f}, size);
  Game::ButtonAnyActivated* button = CallButton(*root, {half + 0.8f, 0, -half - 0.3f}, {0, 0, -half - 5}, size + 2);
  logic->Setup(zone, button);
  logic->SetParts({&begin->GetTransform(), &exit->GetTransform(), &cabin->GetTransform(), &stop->GetTransform(),
                   enterDoor, exitDoor});
  return root;
}

}  // namespace CoverMode
