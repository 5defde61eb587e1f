#include "cover/chunks/CoverModeExtension.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <typeinfo>

#include "chunks/blocks/ExtensionController.h"
#include "chunks/blocks/TemplateProbes.h"
#include "chunks/props/Handlers.h"
#include "chunks/props/KillingObjects.h"
#include "chunks/props/WorldProps.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/level/CoverModeCheckpoint.h"
#include "cover/level/CoverPatternController.h"
#include "cover/level/LevelFinish.h"
#include "cover/obstacles/BridgeImpulse.h"
#include "cover/obstacles/ObstacleLogicElevator.h"
#include "cover/runners/RunnerController.h"
#include "cover/runners/RunnerWaypoints.h"
#include "cover/spawners/Annihilator.h"
#include "cover/spawners/SecondaryHostageSpawner.h"
#include "cover/spawners/Spawner.h"
#include "platform/camera/CameraStages.h"
#include "platform/camera/SmoothPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "shooting/camera/CameraLookAt.h"

namespace CoverMode {

using namespace ChunkSaveSystem;

namespace {

// What secondary hostages name when their run trigger was not found.
inline constexpr uint16_t kNoTrigger = kNoObjectId;

std::shared_ptr<Game::CoverModeLinks> g_links;

Platform::Vector3 V(const Vec3Data& v) { return {v.x, v.y, v.z}; }
Vec3Data D(const Platform::Vector3& v) { return {v.x, v.y, v.z}; }

// The first enabled T at or below `go`, descending only through objects that
// are active themselves. Template probes sit under an inactive holder, so
// their own flags are what counts, not the hierarchy's.
template <typename T>
T* FirstActiveBelow(const Platform::GameObject& go) {
  if (!go.ActiveSelf()) return nullptr;
  for (const auto& c : go.Components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsEnabled() && !c->IsDestroying()) return t;
  for (Platform::Transform* child : go.GetTransform().Children())
    if (T* t = FirstActiveBelow<T>(child->GetGameObject())) return t;
  return nullptr;
}

template <typename T>
T& Need(Platform::GameObject& go) {
  return *go.GetComponent<T>();  // Check made sure it is there
}

template <typename T>
T& TakeOrAdd(Platform::GameObject& go) {
  if (T* t = go.GetComponent<T>()) return *t;
  return *go.AddComponent<T>();
}

void AddTriggerBox(Platform::GameObject& go, const Vec3Data& size) {
  auto* box = go.AddComponent<Platform::BoxCollider>();
  box->SetSize(V(size));
  box->SetTrigger(true);
}

// The data the record's id answers, as GetNavMeshData would, without its log line.
Game::CoverModeLinks::NavMeshRef QuietNavMeshData(const Game::CoverModeLinks& links, int id) {
  for (const auto& link : links._navMeshLinks)
    if (link.Id == id) return link.NavMeshData;
  return links._navMeshLinks.empty() ? nullptr : links._navMeshLinks.front().NavMeshData;
}

uint16_t IndexOf(ChunkTransforms transforms, const Platform::Transform* t, uint16_t missing) {
  if (!t) return missing;
  for (size_t i = 0; i < transforms.size(); ++i)
    if (transforms[i] == t) return static_cast<uint16_t>(i);
  return missing;
}

class Checker {
 public:
  Checker(const CoverModeExtensionData& d, const Game::CoverModeLinks& links, TemplateProbes& probes)
      : _d(d), _links(links), _probes(probes) {}

  std::string Run() {
    std::string e;
    if (!(e = Record()).empty() || !(e = Floats()).empty() || !(e = LinkIndices()).empty() ||
        !(e = Hostage()).empty() || !(e = Rail()).empty() || !(e = Spawners()).empty() ||
        !(e = Configured()).empty() || !(e = Checkpoints()).empty() || !(e = Elevators()).empty())
      return e;
    return {};
  }

 private:
  std::string Level(const std::string& what) const { return _probes.BlockError(kCoverBlock, 0, what); }
  std::string Item(const char* list, size_t i, const std::string& what) const {
    return _probes.ItemError(kCoverBlock, CoverItemLabel(list, i), what);
  }
  template <typename T>
  T* On(uint16_t id) {
    Platform::GameObject* probe = _probes.ForObject(id);
    return probe ? probe->GetComponent<T>() : nullptr;
  }
  std::string Lacks(uint16_t id, const char* component) const {
    return fmt::format("{} carries no {}", _probes.Describe(id), component);
  }

  std::string Record() const {
    if (_d.ControllerId != 0)
      return Level(fmt::format("ControllerId {} is not object 0, where the level flow looks for the level root",
                               _d.ControllerId));
    return {};
  }

  std::string Floats() const {
    auto finite = [](std::initializer_list<float> values) {
      return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
    };
    auto vec = [](const Vec3Data& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!vec(_d.CameraOffset)) return Level("CameraOffset is not finite");
    if (!finite({_d.CameraDeadZoneWidth, _d.CameraDeadZoneHeight, _d.CameraSoftZoneWidth, _d.CameraSoftZoneHeight}))
      return Level("a camera zone is not finite");
    if (!finite({_d.AgentSpeed})) return Level("AgentSpeed is not finite");
    if (!vec(_d.FinishSize)) return Level("FinishSize is not finite");
    if (!finite({_d.LookAtSmoothing, _d.LookAtLeft, _d.LookAtRight, _d.LookAtUp, _d.LookAtDown}))
      return Level("a look-at value is not finite");
    if (!finite({_d.DistanceToDisableGlass})) return Level("DistanceToDisableGlass is not finite");
    for (size_t i = 0; i < _d.Waypoints.size(); ++i)
      if (!vec(_d.Waypoints[i].Position) || !finite({_d.Waypoints[i].Roll}))
        return Item("waypoint", i, "not finite");
    for (size_t i = 0; i < _d.CamrigPath.size(); ++i) {
      const auto& s = _d.CamrigPath[i];
      if (!std::isfinite(s.Time) || s.Time <= 0)
        return Item("camera path segment", i, fmt::format("time {} is not a positive number of seconds", s.Time));
      for (const auto& k : s.Curve._keyframes)
        if (!finite({k._time, k._value, k._inTangent, k._outTangent, k._inWeight, k._outWeight}))
          return Item("camera path segment", i, "a curve key is not finite");
    }
    for (size_t i = 0; i < _d.SpawnTriggers.size(); ++i)
      if (!vec(_d.SpawnTriggers[i].Size)) return Item("spawn trigger", i, "Size is not finite");
    for (size_t i = 0; i < _d.SpawnPoints.size(); ++i) {
      const auto& p = _d.SpawnPoints[i];
      if (!finite({p.Period, p.SpeedMin, p.SpeedMax})) return Item("spawn point", i, "a period or speed is not finite");
    }
    for (size_t i = 0; i < _d.AgentWaypoints.size(); ++i)
      if (!vec(_d.AgentWaypoints[i])) return Item("hostage waypoint", i, "not finite");
    for (size_t i = 0; i < _d.KillingRigidbodies.size(); ++i) {
      const auto& k = _d.KillingRigidbodies[i];
      if (!finite({k.Impulse}) || !vec(k.StartVelocity)) return Item("killing body", i, "not finite");
    }
    for (size_t i = 0; i < _d.KillingAnimated.size(); ++i) {
      const auto& k = _d.KillingAnimated[i];
      if (!finite({k.Impulse, k.Speed, k.Acceleration}) || !vec(k.TargetPosition) || !vec(k.TargetRotation))
        return Item("animated killing body", i, "not finite");
    }
    for (size_t i = 0; i < _d.Annihilators.size(); ++i)
      if (!finite({_d.Annihilators[i].Distance})) return Item("annihilator", i, "Distance is not finite");
    for (size_t i = 0; i < _d.SecondaryHostages.size(); ++i) {
      const auto& s = _d.SecondaryHostages[i];
      if (!finite({s.InitialSpeed, s.DistanceToEqualSpeed})) return Item("secondary hostage", i, "not finite");
    }
    for (size_t i = 0; i < _d.Elevators.size(); ++i) {
      const auto& e = _d.Elevators[i];
      if (!finite({e.EnterTime, e.ElevateTime, e.ExitTime})) return Item("elevator", i, "a time is not finite");
    }
    for (size_t i = 0; i < _d.BridgeImpulseDatas.size(); ++i) {
      const auto& b = _d.BridgeImpulseDatas[i];
      if (!finite({b.Impulse}) || !vec(b.Direction)) return Item("bridge impulse", i, "not finite");
    }
    for (size_t i = 0; i < _d.GeneratedBuildingDatas.size(); ++i) {
      const auto& g = _d.GeneratedBuildingDatas[i];
      if (!vec(g.ColliderSize) || !vec(g.ColliderCenter)) return Item("generated building", i, "not finite");
    }
    return {};
  }

  std::string LinkIndices() const {
    if (_d.CamerasPrefabId >= _links._cameraPrefabs.size())
      return Level(fmt::format("camera {} of {} in the cover links", _d.CamerasPrefabId, _links._cameraPrefabs.size()));
    for (size_t i = 0; i < _d.SpawnPoints.size(); ++i)
      if (_d.SpawnPoints[i].PrefabId >= _links._enemyPrefabs.size())
        return Item("spawn point", i,
                    fmt::format("enemy {} of {} in the cover links", _d.SpawnPoints[i].PrefabId,
                                _links._enemyPrefabs.size()));
    for (size_t i = 0; i < _d.SecondaryHostages.size(); ++i) {
      const auto& s = _d.SecondaryHostages[i];
      if (s.PrefabId >= _links._hostagePrefabs.size())
        return Item("secondary hostage", i,
                    fmt::format("hostage {} of {} in the cover links", s.PrefabId, _links._hostagePrefabs.size()));
      if (s.TriggerId != kNoTrigger && s.TriggerId >= _probes.ObjectCount())
        return Item("secondary hostage", i,
                    fmt::format("trigger object {} is not below {}", s.TriggerId, _probes.ObjectCount()));
    }
    if (!QuietNavMeshData(_links, _d.NavMeshDataId))
      return Level(fmt::format("no navigation data for NavMeshDataId {} in the cover links", _d.NavMeshDataId));
    return {};
  }

  std::string Hostage() {
    auto* runner = On<Game::AgentRunnerController>(_d.AgentId);
    if (!runner) return Level(Lacks(_d.AgentId, "AgentRunnerController"));
    if (!On<Platform::NavMeshAgent>(_d.AgentId)) return Level(Lacks(_d.AgentId, "navigation-mesh agent"));
    return {};
  }

  std::string Rail() {
    Platform::GameObject* rail = _probes.ForObject(_d.CameraRailId);
    if (!rail) return Level(_probes.Describe(_d.CameraRailId) + " holds no rail camera");
    auto* camera = FirstActiveBelow<Platform::VirtualCamera>(*rail);
    if (!camera) return Level(_probes.Describe(_d.CameraRailId) + " holds no active virtual camera");
    if (!camera->GetAim<Platform::ComposerAim>()) return Level("the rail camera has no composer");
    if (!camera->GetBody<Platform::TrackedDollyBody>()) return Level("the rail camera has no dolly body");
    if (!camera->GetGameObject().GetComponent<Game::CameraLookAt>()) return Level("the rail camera has no CameraLookAt");
    auto* path = FirstActiveBelow<Platform::SmoothPath>(*rail);
    if (!path) return Level(_probes.Describe(_d.CameraRailId) + " holds no active dolly path");
    if (!path->GetGameObject().GetComponent<Game::CamrigPathAnimator>())
      return Level("the rail's dolly path has no CamrigPathAnimator");
    return {};
  }

  std::string Spawners() {
    std::set<uint16_t> triggers;
    for (const auto& t : _d.SpawnTriggers) triggers.insert(t.Id);
    for (size_t i = 0; i < _d.SpawnPoints.size(); ++i) {
      const auto& p = _d.SpawnPoints[i];
      if (p.PointType > static_cast<uint8_t>(SpawnPointType::Armored))
        return Item("spawn point", i, fmt::format("point type {} is neither 0 nor 1", p.PointType));
      auto* spawner = On<Game::Spawner>(p.Id);
      const bool armored = p.PointType == static_cast<uint8_t>(SpawnPointType::Armored);
      if (spawner && armored && !dynamic_cast<Game::SpawnerArmored*>(spawner))
        return Item("spawn point", i, _probes.Describe(p.Id) + " is armored but carries a plain Spawner");
      const bool hasTrigger = (spawner && spawner->Trigger()) || triggers.contains(p.TriggerId) ||
                              On<Game::SpawnTrigger>(p.TriggerId);
      if (!hasTrigger)
        return Item("spawn point", i,
                    fmt::format("no spawn trigger: its spawner has none and {} carries none",
                                _probes.Describe(p.TriggerId)));
    }
    return {};
  }

  template <typename T, typename Items>
  std::string Each(const Items& items, const char* list, const char* component) {
    for (size_t i = 0; i < items.size(); ++i)
      if (!On<T>(items[i].Id)) return Item(list, i, Lacks(items[i].Id, component));
    return {};
  }

  std::string Configured() {
    std::string e;
    if (!(e = Each<Game::KillingRigidbody>(_d.KillingRigidbodies, "killing body", "KillingRigidbody")).empty() ||
        !(e = Each<Game::KillingRigidbodyAnimated>(_d.KillingAnimated, "animated killing body",
                                                   "KillingRigidbodyAnimated"))
             .empty() ||
        !(e = Each<Game::CoverModeCheckpoint>(_d.Checkpoints, "checkpoint", "CoverModeCheckpoint")).empty() ||
        !(e = Each<Game::Annihilator>(_d.Annihilators, "annihilator", "Annihilator")).empty() ||
        !(e = Each<Game::ObstacleLogicElevator>(_d.Elevators, "elevator", "ObstacleLogicElevator")).empty() ||
        !(e = Each<Game::BridgeImpulse>(_d.BridgeImpulseDatas, "bridge impulse", "BridgeImpulse")).empty())
      return e;
    return {};
  }

  std::string Checkpoints() const {
    std::set<uint16_t> seen;
    for (size_t i = 0; i < _d.Checkpoints.size(); ++i) {
      const uint16_t n = _d.Checkpoints[i].CheckpointNumber;
      if (n == 0) return Item("checkpoint", i, "number 0 stands for no checkpoint");
      if (!seen.insert(n).second) return Item("checkpoint", i, fmt::format("number {} is used twice", n));
    }
    return {};
  }

  std::string Elevators() const {
    for (size_t i = 0; i < _d.Elevators.size(); ++i)
      if (_d.Elevators[i].HostagePoint >= _d.AgentWaypoints.size())
        return Item("elevator", i,
                    fmt::format("HostagePoint {} of {} hostage waypoints", _d.Elevators[i].HostagePoint,
                                _d.AgentWaypoints.size()));
    return {};
  }

  const CoverModeExtensionData& _d;
  const Game::CoverModeLinks& _links;
  TemplateProbes& _probes;
};

}  // namespace

void CoverModeExtension::SetSharedLinks(std::shared_ptr<Game::CoverModeLinks> links) { g_links = std::move(links); }

std::shared_ptr<Game::CoverModeLinks> CoverModeExtension::SharedLinks() {
  if (!g_links)
    g_links = std::make_shared<Game::CoverModeLinks>(
        Game::CoverModeLinks::Load(Platform::Engine::Current().GetResources()));
  return g_links;
}

Game::CoverModeLinks& CoverModeExtension::Links() const {
  if (!_config) _config = SharedLinks();
  return *_config;
}

std::string CoverModeExtension::Check(TemplateProbes& probes) const {
  if (!_data.IsCorrect) return {};
  return Checker(_data, Links(), probes).Run();
}

void CoverModeExtension::WriteToTransforms(ChunkTransforms t) {
  if (!_data.IsCorrect) return;
  const auto& d = _data;
  Game::CoverModeLinks& links = Links();
  auto go = [&](uint16_t id) -> Platform::GameObject& { return t[id]->GetGameObject(); };

  // The root wakes as it is added, before anything below is configured.
  auto* root = go(d.ControllerId).AddComponent<Game::CoverPatternController>();
  root->SetCameraOffset(V(d.CameraOffset));
  root->SetCameraPrefab(links.GetCameraPrefab(d.CamerasPrefabId));
  root->SetDistanceToDisableGlass(d.DistanceToDisableGlass);

  Platform::GameObject& agent = go(d.AgentId);
  root->SetAgent(&Need<Game::AgentRunnerController>(agent));
  auto& navAgent = Need<Platform::NavMeshAgent>(agent);
  navAgent.SetSpeed(d.AgentSpeed);
  navAgent.SetEnabled(d.AgentEnabled);
  if (!d.AgentWaypoints.empty()) {
    std::vector<Platform::Vector3> route;
    route.reserve(d.AgentWaypoints.size());
    for (const auto& w : d.AgentWaypoints) route.push_back(V(w));
    TakeOrAdd<Game::RunnerWaypoints>(agent).SetWaypoints(std::move(route));
  }

  Platform::GameObject& finish = go(d.FinishId);
  finish.AddComponent<Game::LevelFinish>();
  root->SetFinish(&finish.GetTransform());
  AddTriggerBox(finish, d.FinishSize);

  go(d.NavMeshId).AddComponent<Platform::NavMeshSurface>()->SetData(links.GetNavMeshData(d.NavMeshDataId));

  Platform::GameObject& rail = go(d.CameraRailId);
  auto& camera = *FirstActiveBelow<Platform::VirtualCamera>(rail);
  camera.SetFollow(&agent.GetTransform());
  camera.SetLookAt(&agent.GetTransform());
  auto& composer = *camera.GetAim<Platform::ComposerAim>();
  composer.deadZoneWidth = d.CameraDeadZoneWidth;
  composer.deadZoneHeight = d.CameraDeadZoneHeight;
  composer.softZoneWidth = d.CameraSoftZoneWidth;
  composer.softZoneHeight = d.CameraSoftZoneHeight;
  auto& path = *FirstActiveBelow<Platform::SmoothPath>(rail);
  std::vector<Platform::SmoothPath::Waypoint> waypoints;
  waypoints.reserve(d.Waypoints.size());
  for (const auto& w : d.Waypoints) waypoints.push_back({V(w.Position), w.Roll});
  path.SetWaypoints(std::move(waypoints));
  path.InvalidateDistanceCache();
  std::vector<Game::CamrigPathAnimator::PathCurve> curves;
  curves.reserve(d.CamrigPath.size());
  for (const auto& s : d.CamrigPath) curves.push_back({s.Curve.ToAnimationCurve(), s.Time});
  Need<Game::CamrigPathAnimator>(path.GetGameObject()).SetCurves(std::move(curves));
  auto& lookAt = Need<Game::CameraLookAt>(camera.GetGameObject());
  lookAt.Smoothing = d.LookAtSmoothing;
  lookAt.OffsetLeft = d.LookAtLeft;
  lookAt.OffsetRight = d.LookAtRight;
  lookAt.OffsetUp = d.LookAtUp;
  lookAt.OffsetDown = d.LookAtDown;

  for (const auto& s : d.SpawnTriggers) {
    go(s.Id).AddComponent<Game::SpawnTrigger>();
    AddTriggerBox(go(s.Id), s.Size);
  }
  for (const auto& p : d.SpawnPoints) {
    Platform::GameObject& point = go(p.Id);
    const bool armored = p.PointType == static_cast<uint8_t>(SpawnPointType::Armored);
    Game::Spawner* spawner = point.GetComponent<Game::Spawner>();
    if (!spawner) spawner = armored ? point.AddComponent<Game::SpawnerArmored>() : point.AddComponent<Game::Spawner>();
    if (!spawner->Trigger()) spawner->SetTrigger(go(p.TriggerId).GetComponent<Game::SpawnTrigger>());
    spawner->SetEnemyPrefab(links.GetEnemyPrefab(p.PrefabId));
    spawner->SetSpawnCount(p.Count);
    spawner->SetEnemySpeedRange({p.SpeedMin, p.SpeedMax});
    spawner->SetSpawnPeriodSeconds(p.Period);
    spawner->SetSpawnEnemiesCount(p.SpawnEnemiesCount);
    if (armored) static_cast<Game::SpawnerArmored*>(spawner)->SetHealthPoints(p.ArmoredHealth);
  }
  for (const auto& s : d.SecondaryHostages) {
    auto& spawner = TakeOrAdd<Game::SecondaryHostageSpawner>(go(s.Id));
    if (!spawner.Trigger() && s.TriggerId != kNoTrigger)
      spawner.SetTrigger(go(s.TriggerId).GetComponent<Game::SpawnTrigger>());
    spawner.SetHostagePrefab(links.GetHostagePrefab(s.PrefabId));
    spawner.SetInitialSpeed(s.InitialSpeed);
    spawner.SetDistanceForEqualSpeed(s.DistanceToEqualSpeed);
    spawner.SetSpawnerId(s.SpawnerId);
  }
  for (uint16_t id : d.SpawnPath) go(id).AddComponent<Game::SpawnerPath>();
  for (const auto& k : d.KillingRigidbodies) {
    auto& body = Need<Game::KillingRigidbody>(go(k.Id));
    body.SetImpulse(k.Impulse);
    body.SetDamage(k.Damage);
    body.SetStartVelocity(V(k.StartVelocity));
    body.SetEnemyAnnihilation(k.Annihilation);
  }
  for (const auto& k : d.KillingAnimated) {
    auto& body = Need<Game::KillingRigidbodyAnimated>(go(k.Id));
    body.SetImpulse(k.Impulse);
    body.SetDamage(k.Damage);
    body.SetPath({V(k.TargetPosition), V(k.TargetRotation), k.Speed, k.Acceleration});
    body.SetEnemyAnnihilation(k.Annihilation);
  }
  for (const auto& c : d.Checkpoints) Need<Game::CoverModeCheckpoint>(go(c.Id)).SetCheckpointIndex(c.CheckpointNumber);
  for (const auto& h : d.ExplosionHandlers) {
    auto& handler = TakeOrAdd<Game::ExplosionHandler>(go(h.Id));
    for (uint16_t id : h.ExplosionTargetIds) handler.ExplosionTargets().emplace_back(&go(id));
    for (uint16_t id : h.ActivateElementIds) handler.ActivateElements().emplace_back(&go(id));
  }
  for (const auto& a : d.Annihilators) Need<Game::Annihilator>(go(a.Id)).SetDistance(a.Distance);
  for (const auto& e : d.Elevators) {
    auto& elevator = Need<Game::ObstacleLogicElevator>(go(e.Id));
    elevator.SetEnterTime(e.EnterTime);
    elevator.SetElevateTime(e.ElevateTime);
    elevator.SetExitTime(e.ExitTime);
    elevator.SetHostagePathPoint(e.HostagePoint);
  }
  for (const auto& b : d.BridgeImpulseDatas) {
    auto& bridge = Need<Game::BridgeImpulse>(go(b.Id));
    bridge.SetImpulse(b.Impulse);
    bridge.SetDirection(V(b.Direction));
  }
  for (const auto& g : d.GeneratedBuildingDatas) {
    auto& building = TakeOrAdd<Game::GeneratedBuilding>(go(g.Id));
    building.SetColliderCenter(V(g.ColliderCenter));
    building.SetColliderSize(V(g.ColliderSize));
    building.GenerateColliders();
  }
}

void CoverModeExtension::ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms t,
                                            std::span<const ChunkTransformData>) {
  _data = CoverModeExtensionData{};
  auto& d = _data;
  size_t rootIndex = t.size();
  for (size_t i = 0; i < t.size() && rootIndex == t.size(); ++i)
    if (t[i]->GetGameObject().GetComponent<Game::CoverPatternController>()) rootIndex = i;
  if (rootIndex == t.size()) return;
  Game::CoverModeLinks& links = Links();
  const auto& root = *t[rootIndex]->GetGameObject().GetComponent<Game::CoverPatternController>();
  d.IsCorrect = true;
  d.ControllerId = static_cast<uint16_t>(rootIndex);
  d.CameraOffset = D(root.CameraOffset());
  d.DistanceToDisableGlass = root.DistanceToDisableGlass();
  d.CamerasPrefabId = static_cast<uint16_t>(links.GetCameraPrefabId(root.CameraPrefab()));

  for (size_t i = 0; i < t.size(); ++i) {
    Platform::GameObject& go = t[i]->GetGameObject();
    const auto id = static_cast<uint16_t>(i);
    if (go.GetComponent<Game::AgentRunnerController>()) {
      d.AgentId = id;
      if (auto* agent = go.GetComponent<Platform::NavMeshAgent>()) {
        d.AgentSpeed = agent->Speed();
        d.AgentEnabled = agent->IsEnabled();
      }
      if (auto* route = go.GetComponent<Game::RunnerWaypoints>()) {
        d.AgentWaypoints.clear();
        for (const auto& w : route->Waypoints()) d.AgentWaypoints.push_back(D(w));
      }
    }
    if (go.GetComponent<Game::LevelFinish>()) {
      d.FinishId = id;
      auto* box = go.GetComponent<Platform::BoxCollider>();
      d.FinishSize = box ? D(box->Size()) : Vec3Data{};
    }
    if (auto* surface = go.GetComponent<Platform::NavMeshSurface>()) {
      d.NavMeshId = id;
      d.NavMeshDataId = static_cast<uint16_t>(links.GetNavMeshDataId(surface->Data()));
    }
    if (go.GetComponent<Game::SpawnTrigger>()) {
      auto* box = go.GetComponent<Platform::BoxCollider>();
      d.SpawnTriggers.push_back({id, box ? D(box->Size()) : Vec3Data{}});
    }
    if (!go.GetComponent<Game::CoverPatternController>()) {
      if (auto* camera = FirstActiveBelow<Platform::VirtualCamera>(go)) {
        d.CameraRailId = id;
        d.Waypoints.clear();
        d.CamrigPath.clear();
        if (auto* path = FirstActiveBelow<Platform::SmoothPath>(go)) {
          for (const auto& w : path->Waypoints()) d.Waypoints.push_back({D(w.position), w.roll});
          if (auto* animator = path->GetGameObject().GetComponent<Game::CamrigPathAnimator>())
            for (const auto& c : animator->Curves())
              d.CamrigPath.push_back({AnimationCurveData::FromAnimationCurve(c.Curve), c.Time});
        }
        if (auto* lookAt = camera->GetGameObject().GetComponent<Game::CameraLookAt>()) {
          d.LookAtSmoothing = lookAt->Smoothing;
          d.LookAtLeft = lookAt->OffsetLeft;
          d.LookAtRight = lookAt->OffsetRight;
          d.LookAtUp = lookAt->OffsetUp;
          d.LookAtDown = lookAt->OffsetDown;
        }
        if (auto* composer = camera->GetAim<Platform::ComposerAim>()) {
          d.CameraDeadZoneWidth = composer->deadZoneWidth;
          d.CameraDeadZoneHeight = composer->deadZoneHeight;
          d.CameraSoftZoneWidth = composer->softZoneWidth;
          d.CameraSoftZoneHeight = composer->softZoneHeight;
        }
      }
    }
    if (auto* s = go.GetComponent<Game::Spawner>()) {
      SpawnPointData p;
      p.Id = id;
      p.PrefabId = static_cast<uint16_t>(links.GetEnemyPrefabId(s->EnemyPrefab()));
      p.Count = static_cast<uint16_t>(s->SpawnCount());
      p.Period = s->SpawnPeriodSeconds();
      p.SpeedMin = s->EnemySpeedRange().x;
      p.SpeedMax = s->EnemySpeedRange().y;
      p.SpawnEnemiesCount = static_cast<uint16_t>(s->SpawnEnemiesCount());
      p.TriggerId = IndexOf(t, s->Trigger() ? &s->Trigger()->GetTransform() : nullptr, 0);
      if (typeid(*s) == typeid(Game::SpawnerArmored)) {
        p.ArmoredHealth = static_cast<Game::SpawnerArmored*>(s)->HealthPoints();
        p.PointType = static_cast<uint8_t>(SpawnPointType::Armored);
      }
      d.SpawnPoints.push_back(p);
    }
    if (auto* s = go.GetComponent<Game::SecondaryHostageSpawner>()) {
      SecondaryHostageData h;
      h.Id = id;
      h.TriggerId = IndexOf(t, s->Trigger() ? &s->Trigger()->GetTransform() : nullptr, kNoTrigger);
      h.PrefabId = static_cast<uint16_t>(links.GetHostagePrefabId(s->HostagePrefab()));
      h.InitialSpeed = s->InitialSpeed();
      h.DistanceToEqualSpeed = s->DistanceForEqualSpeed();
      h.SpawnerId = static_cast<uint16_t>(s->SpawnerId());
      d.SecondaryHostages.push_back(h);
    }
    if (go.GetComponent<Game::SpawnerPath>()) d.SpawnPath.push_back(id);
    if (auto* k = go.GetComponent<Game::KillingRigidbody>())
      d.KillingRigidbodies.push_back({id, k->Impulse(), k->Damage(), D(k->StartVelocity()), k->EnemyAnnihilation()});
    if (auto* k = go.GetComponent<Game::KillingRigidbodyAnimated>()) {
      const auto& p = k->GetPath();
      d.KillingAnimated.push_back({id, k->Impulse(), k->Damage(), D(p.targetPosition), D(p.targetRotation), p.speed,
                                   p.acceleration, k->EnemyAnnihilation()});
    }
    if (auto* c = go.GetComponent<Game::CoverModeCheckpoint>())
      d.Checkpoints.push_back({id, static_cast<uint16_t>(c->CheckpointIndex())});
    if (auto* h = go.GetComponent<Game::ExplosionHandler>()) {
      ExplosionHandlerData e;
      e.Id = id;
      for (const auto& target : h->ExplosionTargets())
        if (Platform::GameObject* g = target.Get(); g && IndexOf(t, &g->GetTransform(), kNoObjectId) != kNoObjectId)
          e.ExplosionTargetIds.push_back(IndexOf(t, &g->GetTransform(), kNoObjectId));
      for (const auto& element : h->ActivateElements())
        if (Platform::GameObject* g = element.Get(); g && IndexOf(t, &g->GetTransform(), kNoObjectId) != kNoObjectId)
          e.ActivateElementIds.push_back(IndexOf(t, &g->GetTransform(), kNoObjectId));
      d.ExplosionHandlers.push_back(std::move(e));
    }
    if (auto* a = go.GetComponent<Game::Annihilator>()) d.Annihilators.push_back({id, a->Distance()});
    if (auto* e = go.GetComponent<Game::ObstacleLogicElevator>())
      d.Elevators.push_back(
          {id, e->EnterTime(), e->ElevateTime(), e->ExitTime(), static_cast<uint16_t>(e->HostagePathPoint())});
    if (auto* b = go.GetComponent<Game::BridgeImpulse>()) {
      const Platform::Vector3 dir = b->Direction();
      const float len = glm::length(dir);
      d.BridgeImpulseDatas.push_back({id, b->Impulse(), D(len > 0 ? dir / len : dir)});
    }
    if (auto* g = go.GetComponent<Game::GeneratedBuilding>())
      d.GeneratedBuildingDatas.push_back({id, D(g->ColliderSize()), D(g->ColliderCenter())});
  }
}

void RegisterCoverModeExtension() {
  CoverModeExtension::SetSharedLinks(nullptr);
  ExtensionController::RegisterSlot(
      kCoverBlock, []() -> std::unique_ptr<IChunkSaveExtension> { return std::make_unique<CoverModeExtension>(); });
}

}  // namespace CoverMode
