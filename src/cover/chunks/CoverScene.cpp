/*
 * Turns the JSON values under the cover scene keys into configured components on game objects, and
 * bakes navigation meshes once the scene is posed. RegisterCoverScene hands the chunk scene a
 * table of reader functions, which fetch or add a component and copy settings into it, throwing
 * ChunkWriteError where key and object do not fit. Navigation meshes take two steps through shared
 * state: NavMesh queues a surface in g_pending, and BakeNavMeshes later builds it, registers its
 * data and adds it to g_baked. TakeBakedNavMeshes then empties that list for its caller.
 */
#include "cover/chunks/CoverScene.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "chunks/authoring/ChunkScene.h"
#include "chunks/format/BinaryWriter.h"
#include "chunks/props/Handlers.h"
#include "chunks/props/KillingObjects.h"
#include "core/utils/Layers.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/chunks/CoverModeExtension.h"
#include "cover/level/CoverModeCheckpoint.h"
#include "cover/level/CoverPatternController.h"
#include "cover/level/LevelFinish.h"
#include "cover/obstacles/BridgeImpulse.h"
#include "cover/obstacles/ObstacleLogicElevator.h"
#include "cover/runners/RunnerController.h"
#include "cover/runners/RunnerWaypoints.h"
#include "cover/spawners/Annihilator.h"
#include "cover/spawners/SecondaryHostageSpawner.h"
#include "cover/spawners/SpawnTrigger.h"
#include "cover/spawners/Spawner.h"
#include "platform/camera/CameraStages.h"
#include "platform/camera/SmoothPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "shooting/camera/CameraLookAt.h"

namespace CoverMode {

namespace {

using ChunkSaveSystem::ChunkWriteError;
using ChunkSaveSystem::FindObject;
using nlohmann::json;
using Platform::GameObject;

// The surface is held by handle because its object may be gone by the time the finisher runs; the
// entry is then skipped.
struct PendingBake {
  Platform::Handle<Platform::NavMeshSurface> surface;
  std::string path;
};
// Both lists outlive a single scene build: g_pending can still hold surfaces of a build that
// stopped before its finisher, and g_baked grows until TakeBakedNavMeshes is called.
std::vector<PendingBake> g_pending;
std::vector<BakedNavMesh> g_baked;

// An array of fewer than three elements throws, and further elements are ignored; Rail relies on
// that to read a position from a four-number waypoint.
Platform::Vector3 V3(const json& v) {
  return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

// Throws rather than adding the component, so a key on an object built from an unsuitable template
// stops the build with a message naming that key.
template <typename T>
T& Need(GameObject& go, const char* key, const char* component) {
  T* t = go.GetComponent<T>();
  if (!t) throw ChunkWriteError(fmt::format("'{}' on an object whose template has no {}", key, component));
  return *t;
}

template <typename T>
T& TakeOrAdd(GameObject& go) {
  if (T* t = go.GetComponent<T>()) return *t;
  return *go.AddComponent<T>();
}

// Depth-first, testing the object itself before its children: a match under an earlier child wins
// over one in a later child, even if it lies deeper.
template <typename T>
T* FirstBelow(GameObject& go) {
  if (T* t = go.GetComponent<T>()) return t;
  for (Platform::Transform* child : go.GetTransform().Children())
    if (T* t = FirstBelow<T>(child->GetGameObject())) return t;
  return nullptr;
}

// `what` tells the reader of the error which role the missing name was meant to fill.
GameObject& Named(const FindObject& find, const json& name, const char* what) {
  GameObject* go = find(name.get<std::string>());
  if (!go) throw ChunkWriteError(fmt::format("{} '{}' is not an object of the scene", what, name.get<std::string>()));
  return *go;
}

// Creates the trigger on first use, so 'spawnTrigger' and the spawners naming the same object can
// come in any order and share one trigger. The 10 x 3 x 1 box stays unless a 'spawnTrigger' key
// sizes it.
Game::SpawnTrigger& TriggerOf(GameObject& go) {
  if (auto* t = go.GetComponent<Game::SpawnTrigger>()) return *t;
  auto* t = go.AddComponent<Game::SpawnTrigger>();
  auto* box = go.AddComponent<Platform::BoxCollider>();
  box->SetSize({10, 3, 1});
  box->SetTrigger(true);
  return *t;
}

Game::CoverModeLinks& Links() {
  return *CoverModeExtension::SharedLinks();
}

// Every setting is optional: an empty object gives no camera offset, camera prefab 0 and the
// controller's default glass distance.
void Level(GameObject& go, const json& v, const FindObject&) {
  auto* root = go.AddComponent<Game::CoverPatternController>();
  root->SetCameraOffset(V3(v.value("cameraOffset", json::array({0, 0, 0}))));
  root->SetCameraPrefab(Links().GetCameraPrefab(v.value("camera", 0)));
  root->SetDistanceToDisableGlass(
      v.value("glassDistance", Game::CoverPatternController::kDefaultDistanceToDisableGlass));
}

void Hostage(GameObject& go, const json& v, const FindObject&) {
  Need<Game::AgentRunnerController>(go, "hostage", "AgentRunnerController");
  auto& agent = Need<Platform::NavMeshAgent>(go, "hostage", "navigation-mesh agent");
  agent.SetSpeed(v.value("speed", 3.0f));
  agent.SetEnabled(v.value("enabled", true));
  std::vector<Platform::Vector3> route;
  for (const json& w : v.value("waypoints", json::array())) route.push_back(V3(w));
  // Without waypoints in the scene, a RunnerWaypoints the template already has keeps its route.
  if (!route.empty()) TakeOrAdd<Game::RunnerWaypoints>(go).SetWaypoints(std::move(route));
}

void Finish(GameObject& go, const json& v, const FindObject&) {
  go.AddComponent<Game::LevelFinish>();
  auto* box = go.AddComponent<Platform::BoxCollider>();
  // Unlike a spawn trigger, the finish has no default box: leaving out 'size' throws.
  box->SetSize(V3(v.at("size")));
  box->SetTrigger(true);
}

// Only queues the surface; BakeNavMeshes does the work. An empty path is refused here because the
// path later names the data in the links.
void NavMesh(GameObject& go, const json& v, const FindObject&) {
  const std::string path = v.at("data").get<std::string>();
  if (path.empty()) throw ChunkWriteError("'navMesh' needs the asset path of its data");
  g_pending.push_back({go.AddComponent<Platform::NavMeshSurface>(), path});
}

// Camera and path may sit anywhere at or below the keyed object. The parts are all looked up and
// checked before the first setting is written, so an object lacking one is left unchanged.
void Rail(GameObject& go, const json& v, const FindObject&) {
  auto* camera = FirstBelow<Platform::VirtualCamera>(go);
  auto* path = FirstBelow<Platform::SmoothPath>(go);
  if (!camera || !path) throw ChunkWriteError("'rail' on an object with no virtual camera and dolly path below it");
  auto* composer = camera->GetAim<Platform::ComposerAim>();
  auto* lookAt = camera->GetGameObject().GetComponent<Game::CameraLookAt>();
  auto* animator = path->GetGameObject().GetComponent<Game::CamrigPathAnimator>();
  if (!composer || !lookAt || !animator)
    throw ChunkWriteError(
        "'rail' needs a composer and CameraLookAt on its camera and a CamrigPathAnimator on its path");
  std::vector<Platform::SmoothPath::Waypoint> waypoints;
  // A waypoint is x, y, z and an optional fourth number that defaults to 0, so [1, 2, 3] and [1,
  // 2, 3, 0] mean the same.
  for (const json& w : v.at("waypoints")) waypoints.push_back({V3(w), w.size() > 3 ? w.at(3).get<float>() : 0.0f});
  path->SetWaypoints(std::move(waypoints));
  std::vector<Game::CamrigPathAnimator::PathCurve> curves;
  // A segment must give its time; without a curve it gets a straight line from (0, 0) to (1, 1).
  for (const json& s : v.at("segments"))
    curves.push_back({s.contains("curve") ? s.at("curve").get<Platform::AnimationCurve>()
                                          : Platform::AnimationCurve::Linear(0, 0, 1, 1),
                      s.at("time").get<float>()});
  animator->SetCurves(std::move(curves));
  const json dead = v.value("deadZone", json::array({0.1, 0.1}));
  const json soft = v.value("softZone", json::array({0.6, 0.6}));
  composer->deadZoneWidth = dead.at(0), composer->deadZoneHeight = dead.at(1);
  composer->softZoneWidth = soft.at(0), composer->softZoneHeight = soft.at(1);
  // Five numbers in fixed order: smoothing, then the left, right, up and down offsets. An array in
  // the scene replaces the default as a whole, so a shorter one throws instead of being filled up
  // from the defaults. The two zones above, width then height, behave the same way.
  const json look = v.value("lookAt", json::array({0.1, 0.3, 0.3, 0.3, 0.3}));
  lookAt->Smoothing = look.at(0), lookAt->OffsetLeft = look.at(1), lookAt->OffsetRight = look.at(2);
  lookAt->OffsetUp = look.at(3), lookAt->OffsetDown = look.at(4);
}

void Trigger(GameObject& go, const json& v, const FindObject&) {
  // Must come before the resize, since it adds the box when the object has no trigger yet.
  TriggerOf(go);
  go.GetComponent<Platform::BoxCollider>()->SetSize(V3(v.at("size")));
}

void SpawnerKey(GameObject& go, const json& v, const FindObject& find) {
  auto& spawner = Need<Game::Spawner>(go, "spawner", "Spawner");
  // The named object need not have a trigger yet; TriggerOf adds one.
  spawner.SetTrigger(&TriggerOf(Named(find, v.at("trigger"), "spawn trigger")));
  spawner.SetEnemyPrefab(Links().GetEnemyPrefab(v.value("enemy", 0)));
  spawner.SetSpawnCount(v.value("count", 1));
  spawner.SetSpawnPeriodSeconds(v.value("period", 0.3f));
  const json speed = v.value("speed", json::array({3, 4}));
  spawner.SetEnemySpeedRange({speed.at(0).get<float>(), speed.at(1).get<float>()});
  spawner.SetSpawnEnemiesCount(v.value("enemies", 1));
  if (v.contains("health")) {
    // Health exists only on the armored kind, and Need returned the base type, so the cast finds
    // out which one this is. Giving health to a plain spawner is an error, not a setting quietly
    // dropped.
    auto* armored = dynamic_cast<Game::SpawnerArmored*>(&spawner);
    if (!armored) throw ChunkWriteError("'health' on a spawner that is not armored");
    armored->SetHealthPoints(v.at("health").get<int>());
  }
  // The presence of SpawnerPath is the whole setting: false and absent both add nothing.
  if (v.value("path", false)) go.AddComponent<Game::SpawnerPath>();
}

void Secondary(GameObject& go, const json& v, const FindObject& find) {
  // In contrast to 'spawner', this key works on an object whose template lacks the component.
  auto& spawner = TakeOrAdd<Game::SecondaryHostageSpawner>(go);
  spawner.SetTrigger(&TriggerOf(Named(find, v.at("trigger"), "run trigger")));
  spawner.SetHostagePrefab(Links().GetHostagePrefab(v.value("hostage", 0)));
  spawner.SetInitialSpeed(v.value("initialSpeed", 3.0f));
  spawner.SetDistanceForEqualSpeed(v.value("equalSpeedDistance", 3.0f));
  // An unset spawner id travels as 65535.
  spawner.SetSpawnerId(v.value("spawnerId", 65535));
}

void Killing(GameObject& go, const json& v, const FindObject&) {
  auto& k = Need<Game::KillingRigidbody>(go, "killing", "KillingRigidbody");
  // Impulse and damage fall back to the component's current values, so the template's numbers
  // survive. Start velocity and annihilation do not: leaving them out resets them to zero and
  // false.
  k.SetImpulse(v.value("impulse", k.Impulse()));
  k.SetDamage(v.value("damage", k.Damage()));
  k.SetStartVelocity(V3(v.value("startVelocity", json::array({0, 0, 0}))));
  k.SetEnemyAnnihilation(v.value("annihilation", false));
}

void KillingAnimated(GameObject& go, const json& v, const FindObject&) {
  auto& k = Need<Game::KillingRigidbodyAnimated>(go, "killingAnimated", "KillingRigidbodyAnimated");
  k.SetImpulse(v.value("impulse", k.Impulse()));
  k.SetDamage(v.value("damage", k.Damage()));
  // Only the target position is required; the rotation defaults to zeros, speed and acceleration
  // to 1.
  k.SetPath({V3(v.at("targetPosition")), V3(v.value("targetRotation", json::array({0, 0, 0}))), v.value("speed", 1.0f),
             v.value("acceleration", 1.0f)});
  k.SetEnemyAnnihilation(v.value("annihilation", false));
}

// The value is the bare index, as in "checkpoint": 2, not an object with fields.
void Checkpoint(GameObject& go, const json& v, const FindObject&) {
  Need<Game::CoverModeCheckpoint>(go, "checkpoint", "CoverModeCheckpoint").SetCheckpointIndex(v.get<int>());
}

// Appends to both lists, so entries already on the handler stay and a name listed twice is added
// twice.
void Handler(GameObject& go, const json& v, const FindObject& find) {
  auto& handler = TakeOrAdd<Game::ExplosionHandler>(go);
  for (const json& n : v.value("targets", json::array()))
    handler.ExplosionTargets().emplace_back(&Named(find, n, "explosion target"));
  for (const json& n : v.value("activate", json::array()))
    handler.ActivateElements().emplace_back(&Named(find, n, "activated element"));
}

void AnnihilatorKey(GameObject& go, const json& v, const FindObject&) {
  Need<Game::Annihilator>(go, "annihilator", "Annihilator").SetDistance(v.get<float>());
}

// None of the four fields has a default; a missing one throws.
void ElevatorKey(GameObject& go, const json& v, const FindObject&) {
  auto& e = Need<Game::ObstacleLogicElevator>(go, "elevator", "ObstacleLogicElevator");
  e.SetEnterTime(v.at("enter").get<float>());
  e.SetElevateTime(v.at("elevate").get<float>());
  e.SetExitTime(v.at("exit").get<float>());
  e.SetHostagePathPoint(v.at("hostagePoint").get<int>());
}

void BridgeKey(GameObject& go, const json& v, const FindObject&) {
  auto& b = Need<Game::BridgeImpulse>(go, "bridge", "BridgeImpulse");
  b.SetImpulse(v.at("impulse").get<float>());
  // The direction is passed on as written, without being normalized here.
  b.SetDirection(V3(v.at("direction")));
}

// The floors are posed only once every object is: bake then, into data
// named by its asset path, and register it under that name.
void BakeNavMeshes(const std::vector<Platform::Transform*>& objects) {
  std::vector<PendingBake> pending;
  // Taking the whole queue first leaves it empty even if a bake below throws, so leftovers of a
  // failed build do not reach the next one.
  pending.swap(g_pending);
  for (auto& p : pending) {
    Platform::NavMeshSurface* surface = p.surface.GetAlive();
    if (!surface) continue;
    bool inScene = false;
    // A surface can be alive and yet belong to objects other than the ones being finished. Such an
    // entry is dropped for good, as it has already left g_pending.
    for (const auto* t : objects) inScene = inScene || &t->GetGameObject() == &surface->GetGameObject();
    if (!inScene) continue;
    // Has to be set before the build, which takes its floors from these layers.
    surface->layerMask = static_cast<uint32_t>(Game::LayerMaskCustom::CoverModeFloor);
    if (!surface->BuildNavMesh(p.path))
      throw ChunkWriteError(
          fmt::format("'{}': no floor below it to bake '{}' from", surface->GetGameObject().Name(), p.path));
    // Only a successful build gets this far, so neither the links nor g_baked receives data from a
    // failed one.
    Links().RegisterNavMeshData(p.path, p.path, surface->Data());
    g_baked.push_back({p.path, surface->Data()});
  }
}

}  // namespace

void RegisterCoverScene() {
  using ChunkSaveSystem::ChunkScene;
  // Plain function pointers are enough because the readers carry no state of their own beyond the
  // lists above. A new key takes a reader with this signature and one more row.
  const struct {
    const char* key;
    void (*read)(GameObject&, const json&, const FindObject&);
  } kKeys[] = {
      {"coverLevel", Level},
      {"hostage", Hostage},
      {"finish", Finish},
      {"navMesh", NavMesh},
      {"rail", Rail},
      {"spawnTrigger", Trigger},
      {"spawner", SpawnerKey},
      {"secondaryHostage", Secondary},
      {"killing", Killing},
      {"killingAnimated", KillingAnimated},
      {"checkpoint", Checkpoint},
      {"explosionHandler", Handler},
      {"annihilator", AnnihilatorKey},
      {"elevator", ElevatorKey},
      {"bridge", BridgeKey},
  };
  for (const auto& k : kKeys) ChunkScene::RegisterComponentReader(k.key, k.read);
  ChunkScene::RegisterFinisher("coverNavMesh", BakeNavMeshes);
}

std::vector<BakedNavMesh> TakeBakedNavMeshes() {
  std::vector<BakedNavMesh> out;
  // The swap leaves g_baked empty, so a second call with no bake in between returns nothing.
  out.swap(g_baked);
  return out;
}

}  // namespace CoverMode
