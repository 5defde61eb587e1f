#include "cover/reach/EnemyReachController.h"

#include <algorithm>
#include <limits>

#include "core/contracts/IEnemy.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/Timer.h"
#include "cover/runners/RunnerController.h"
#include "cover/spawners/EnemySpawnedEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace Game {

namespace {
constexpr float kFar = std::numeric_limits<float>::max();
}

EnemyReachController::EnemyReachController() {
  if (Timer* timer = LevelServices::Timer()) {
    timer->AddUpdateListener(*this, &EnemyReachController::Test);
    _testing = true;
  } else {
    Platform::Log::Warning("EnemyReachController: no level timer, catches are never tested");
  }
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &EnemyReachController::OnEnemySpawned);
  bus.AddListener(*this, &EnemyReachController::OnHostageDown);
  bus.AddListener(*this, &EnemyReachController::OnAgentReachedFinish);
  _listening = true;
}

EnemyReachController::~EnemyReachController() { Deinit(); }

void EnemyReachController::AddAgent(AgentRunnerController* agent) {
  if (!agent) return;
  const Platform::Handle<AgentRunnerController> h(agent);
  if (std::find(_agents.begin(), _agents.end(), h) == _agents.end()) _agents.push_back(h);
  _warningList[KeyOf(agent)].clear();
}

void EnemyReachController::Deinit() {
  _agents.clear();
  _enemies.clear();
  StopTesting();
  if (_listening) {
    auto& bus = GlobalEventDispatcher::Instance();
    bus.RemoveListener(*this, &EnemyReachController::OnEnemySpawned);
    bus.RemoveListener(*this, &EnemyReachController::OnHostageDown);
    bus.RemoveListener(*this, &EnemyReachController::OnAgentReachedFinish);
  }
  _listening = false;
}

void EnemyReachController::StopTesting() {
  if (!_testing) return;
  if (Timer* timer = LevelServices::Timer()) timer->RemoveUpdateListener(*this, &EnemyReachController::Test);
  _testing = false;
}

float EnemyReachController::GetDistanceToClosestAgent(const EnemyRunnerController* enemy) const {
  const auto it = _nearest.find(KeyOf(enemy));
  return it == _nearest.end() ? kFar : it->second.distance;
}

AgentRunnerController* EnemyReachController::GetClosestAgent(const EnemyRunnerController* enemy) const {
  const auto it = _nearest.find(KeyOf(enemy));
  return it == _nearest.end() ? nullptr : it->second.agent.GetAlive();
}

bool EnemyReachController::InWarning(const AgentRunnerController* agent, const EnemyRunnerController* enemy) const {
  const auto it = _warningList.find(KeyOf(agent));
  return it != _warningList.end() && it->second.contains(KeyOf(enemy));
}

void EnemyReachController::OnEnemySpawned(const EnemySpawnedEvent& ev) {
  if (!ev.Enemy) return;
  _enemies.emplace_back(ev.Enemy);
  _nearest[KeyOf(ev.Enemy)] = {kFar, {}};
}

void EnemyReachController::OnHostageDown(const HostageDownEvent& /*ev*/) { StopTesting(); }

void EnemyReachController::OnAgentReachedFinish(const AgentReachedFinish& /*ev*/) { StopTesting(); }

void EnemyReachController::Test() {
  const float warningDistance = Configs::RemoteConfigWrapper::AgentWarningDistance();
  const float warningDot = Configs::RemoteConfigWrapper::AgentWarningDot();
  const auto& switches = GlobalSettings::Switches;
  // A listener may add a hostage or an enemy: walk by index over the sizes of now.
  const size_t enemyCount = _enemies.size();
  const size_t agentCount = _agents.size();
  for (size_t e = 0; e < enemyCount; ++e) {
    EnemyRunnerController* enemy = _enemies[e].GetAlive();
    if (!enemy) continue;
    const Platform::Transform& et = enemy->GetTransform();
    const Platform::Vector3 p = et.Position();
    const Platform::Vector3 f = et.Forward();
    AgentRunnerController* nearest = nullptr;
    float min = kFar;
    for (size_t a = 0; a < agentCount; ++a) {
      AgentRunnerController* agent = _agents[a].GetAlive();
      if (!agent) continue;
      const Platform::Vector3 offset = agent->GetTransform().Position() - p;
      const float d = glm::length(offset);
      const Platform::Vector3 dir = d > std::numeric_limits<float>::denorm_min() ? offset / d : offset;
      if (d < min) {
        nearest = agent;
        min = d;
      }
      if (d < enemy->KillDistance() && !switches.ImmortalHostage) {
        GlobalEventDispatcher::Instance().Dispatch(
            EnemyReachedAgentEvent{Platform::Handle<Platform::GameObject>(&agent->GetGameObject()),
                                   Platform::Handle<Platform::GameObject>(&enemy->GetGameObject())});
        StopTesting();
        // The listeners may have destroyed either runner.
        if (!_enemies[e].GetAlive() || !_agents[a].GetAlive()) continue;
      }
      const float c = glm::dot(f, dir);
      EnemySet& warned = _warningList[KeyOf(agent)];
      const Key key = KeyOf(enemy);
      IEnemy* killable = enemy->Enemy();
      if (d < warningDistance && c > warningDot && !warned.contains(key)) {
        GlobalEventDispatcher::Instance().Dispatch(EnemyReachedWarningDistance{*enemy});
        warned.insert(key);
        if (switches.CoverModeSlomo && killable) killable->ShowExclamationMark();
      } else if ((d > warningDistance || c < warningDot) && warned.contains(key)) {
        if (killable) killable->HideExclamationMark();
        warned.erase(key);
        GlobalEventDispatcher::Instance().Dispatch(EnemyLeftWarningDistance{*enemy});
      }
    }
    if (_enemies[e].GetAlive()) _nearest[KeyOf(enemy)] = {min, Platform::Handle<AgentRunnerController>(nearest)};
  }
}

}  // namespace Game
