#include "cover/templates/CoverRunnerTemplates.h"

#include <iterator>
#include <vector>

#include "chunks/templates/TemplateParts.h"
#include "core/types/KillableTypes.h"
#include "core/utils/Layers.h"
#include "cover/runners/AgentAnimationsController.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/runners/RunnerCompanions.h"
#include "cover/runners/RunnerController.h"
#include "cover/shooting/StunController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/enemies/SimpleEnemy.h"
#include "shooting/killables/Hostage.h"
#include "shooting/templates/ChunkElementMakers.h"
#include "skins/SkinContainer.h"
#include "skins/sources/SkinSources.h"

namespace CoverMode {

namespace {

using Platform::BuiltinMesh;
using Platform::GameObject;
using Platform::Vector3;
using namespace ChunkSaveSystem::TemplateParts;

constexpr float kAcceleration = 20, kAngularSpeed = 720;
constexpr float kSnapSmoothing = 8;
constexpr float kCharacterHeight = 1.8f;

Platform::NavMeshAgent* Agent(GameObject& go, float radius, float stopping) {
  auto* agent = go.AddComponent<Platform::NavMeshAgent>();
  agent->SetRadius(radius);
  agent->SetStoppingDistance(stopping);
  agent->SetAcceleration(kAcceleration);
  agent->SetAngularSpeed(kAngularSpeed);
  return agent;
}

Platform::Rigidbody* KinematicBody(GameObject& go, float mass) {
  auto* body = go.AddComponent<Platform::Rigidbody>();
  body->SetMass(mass);
  body->SetKinematic(true);
  body->SetUseGravity(false);
  return body;
}

// The child that carries the look: the skin dresses under it, and it tilts
// to the floor slope. Probes fore and aft of the feet.
GameObject* Visual(GameObject& root) {
  GameObject* visual = Create("Visual", &root);
  visual->AddComponent<Game::RunnerSnapToFloor>()->Setup(kSnapSmoothing, {{0, 0, 0.3f}, {0, 0, -0.3f}});
  return visual;
}

// The placeholder body until the skin dresses the character; the skin takes
// the placeholder's parent.
Game::Skins::SkinContainer* Placeholder(GameObject& parent, const char* name, Platform::Color color) {
  GameObject* body = Shape("Placeholder", &parent, BuiltinMesh::Capsule, Flat(name, color), {0, 0.9f, 0},
                           {0.7f, 0.9f, 0.7f});
  return body->AddComponent<Game::Skins::SkinContainer>();
}

// Shots meet the enemy's skin once dressed; until then this body-high capsule.
void EnemyCapsule(GameObject& go) {
  auto* capsule = go.AddComponent<Platform::CapsuleCollider>();
  capsule->SetRadius(kEnemyRadius);
  capsule->SetHeight(kCharacterHeight);
  capsule->SetCenter({0, kCharacterHeight / 2, 0});
}

// Switched on only when the enemy settles in a crowd round a caught hostage.
Platform::NavMeshObstacle* CrowdObstacle(GameObject& go) {
  auto* obstacle = go.AddComponent<Platform::NavMeshObstacle>();
  obstacle->SetCapsule({0, kCharacterHeight / 2, 0}, kEnemyRadius, kCharacterHeight);
  obstacle->SetEnabled(false);
  return obstacle;
}

template <class Runner>
Runner* EnemyRunner(GameObject& go, Platform::Component* enemy) {
  auto* agent = Agent(go, kEnemyRadius, kEnemyStopping);
  auto* body = KinematicBody(go, 70);
  auto* runner = go.AddComponent<Runner>();
  runner->Setup(agent, body);
  runner->SetEnemyComponent(enemy);
  runner->SetNavMeshObstacle(CrowdObstacle(go));
  runner->SetKillDistance(Game::EnemyRunnerController::kDefaultKillDistance);
  // Ready for a shield's stun, so a stun adds nothing in play.
  go.AddComponent<Game::StunController>();
  return runner;
}

// The light crowd enemy: no ragdoll, one hit.
GameObject* LightRunner(const char* name, Game::HealthType type, Platform::Color color) {
  GameObject* go = Create(name);
  go->SetLayer(Game::LayerIndex(Game::Layers::Enemy));
  EnemyCapsule(*go);
  GameObject* visual = Visual(*go);
  auto* enemy = go->AddComponent<Game::SimpleEnemy>();
  enemy->SetHealthType(type);
  enemy->SetDefaultSkinContainer(Placeholder(*visual, name, color));
  enemy->SetExclamationMark(Platform::Template{Game::Enemy::kExclamationMarkTemplate});
  enemy->SetExclamationPosY(kCharacterHeight);
  EnemyRunner<Game::EnemySimpleRunnerController>(*go, enemy);
  return go;
}

GameObject* SimpleRunner() { return LightRunner("SimpleRunner", Game::HealthType::Simple, {0.85f, 0.15f, 0.15f, 1}); }

GameObject* CockroachRunner() {
  return LightRunner("CockroachRunner", Game::HealthType::CoverModeCockroach, {0.35f, 0.22f, 0.1f, 1});
}

// The full enemy with its ragdoll; its health comes from the spawner.
GameObject* ArmoredRunner() {
  GameObject* go = Create("ArmoredRunner");
  go->SetLayer(Game::LayerIndex(Game::Layers::Enemy));
  EnemyCapsule(*go);
  GameObject* visual = Visual(*go);
  auto* enemy = go->AddComponent<Game::Enemy>();
  enemy->SetHealthType(Game::HealthType::CoverModeArmored);
  enemy->SetDefaultSkinContainer(Placeholder(*visual, "ArmoredRunner", {0.45f, 0.1f, 0.1f, 1}));
  enemy->SetActivatedRagdoll(Game::ChunkElementMakers::AddRagdoll(*go));
  enemy->SetExclamationMark(Platform::Template{Game::Enemy::kExclamationMarkTemplate});
  enemy->SetExclamationPosY(kCharacterHeight);
  EnemyRunner<Game::EnemyArmoredRunnerController>(*go, enemy)->SetSlowdown(kArmoredSlowdownSpeed,
                                                                            kArmoredSlowdownTime);
  return go;
}

// A camera that looks at the lost hostage from behind and above.
GameObject* FailCamera(GameObject& hostage) {
  GameObject* go = Create("FailCamera", &hostage);
  go->GetTransform().SetLocalPosition({0, 3, -4});
  auto* camera = go->AddComponent<Platform::VirtualCamera>();
  camera->priority = kFailCameraPriority;
  camera->SetLookAt(&hostage.GetTransform());
  go->SetActive(false);
  return go;
}

}  // namespace

GameObject* HostageRunner() {
  GameObject* go = Platform::Engine::Current().Instantiate(Platform::Template{"Prefabs/Chunk/Hostage"});
  if (!go) return nullptr;
  go->SetName("RunningAgent");
  go->SetTag(Game::Tags::RunningAgent);
  // The root takes the level's triggers, not shots: its capsule is a trigger
  // kept round the feet, below where shots meet the skin, which a body-high
  // capsule would swallow.
  if (auto* capsule = go->GetComponent<Platform::CapsuleCollider>()) {
    capsule->SetTrigger(true);
    capsule->SetRadius(kHostageRadius);
    capsule->SetHeight(2 * kHostageRadius);
    capsule->SetCenter({0, kHostageRadius, 0});
  }
  // A cover hostage's health type follows the girl-skin switch, not the
  // classic template's fixed type; its skin follows from the type.
  std::vector<Game::Skins::HealthTypeSourceBase*> sources;
  go->GetComponents(sources);
  for (Game::Skins::HealthTypeSourceBase* s : sources) Platform::Destroy(s);
  go->AddComponent<Game::Skins::HostageHealthTypeCover>();
  GameObject* visual = Visual(*go);
  if (Platform::Transform* placeholder = go->GetTransform().Find("Placeholder"))
    placeholder->SetParent(&visual->GetTransform(), false);
  auto* agent = Agent(*go, kHostageRadius, kHostageStopping);
  agent->SetSpeed(3);
  auto* body = KinematicBody(*go, 60);
  auto* runner = go->AddComponent<Game::AgentRunnerController>();
  runner->Setup(agent, body);
  auto* hostage = go->GetComponent<Game::Hostage>();
  runner->SetHostage(hostage);
  go->AddComponent<Game::AgentAnimationsController>()->Setup(hostage ? hostage->HelpBanner() : nullptr,
                                                             FailCamera(*go));
  return go;
}

void RegisterCoverRunnerTemplates() {
  auto& registry = Platform::Registry::Instance();
  const struct {
    const char* path;
    GameObject* (*build)();
  } kTemplates[] = {
      {kSecondaryHostageTemplate, HostageRunner},
      {kSimpleRunnerTemplate, SimpleRunner},
      {kArmoredRunnerTemplate, ArmoredRunner},
      {kCockroachRunnerTemplate, CockroachRunner},
  };
  for (const auto& t : kTemplates)
    if (!registry.HasTemplate(t.path)) registry.RegisterTemplate(t.path, t.build);
}

}  // namespace CoverMode
