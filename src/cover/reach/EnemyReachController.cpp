/*
 * Keeps a table of enemies against hostages and, on each timer update while testing, turns
 * distances and facings into catch and warning events. Spawn events fill _enemies, _nearestSlots
 * and _warnedBits together, so one index means the same enemy in all three. Entries of destroyed
 * runners stay as gaps until Deinit, which keeps those indexes and the hostage bits valid. Test
 * writes the results that the getters read between updates. Its dispatches run listeners in the
 * middle of the loops, so handles are checked again afterwards. Once testing stops, nothing here
 * starts it again.
 */
#include "cover/reach/EnemyReachController.h"

#include <algorithm>
#include <cmath>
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
  auto it = std::find(_agents.begin(), _agents.end(), h);
  const size_t index = static_cast<size_t>(it - _agents.begin());
  if (it == _agents.end()) _agents.push_back(h);
  // Adding a hostage again keeps its index but wipes its warned state, both set and bits, so an
  // enemy still in its cone is announced anew. The third hostage has index 2, so mask 4 is cleared
  // in every enemy's word.
  _warningList[KeyOf(agent)].clear();
  if (index < kBitAgents)
    for (uint32_t& bits : _warnedBits) bits &= ~(1u << index);
}

void EnemyReachController::Deinit() {
  _agents.clear();
  _enemies.clear();
  // These point into _nearest, which stays filled: the distance getter still answers with the last
  // test's figure.
  _nearestSlots.clear();
  _warnedBits.clear();
  _enemyIndex.clear();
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
  // Test calls this after a catch and the end-of-run events call it too; the flag turns repeated
  // calls into no-ops.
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
  // Null as well when the hostage was destroyed after the last test, while the distance getter
  // still returns the old number.
  return it == _nearest.end() ? nullptr : it->second.agent.GetAlive();
}

bool EnemyReachController::InWarning(const AgentRunnerController* agent, const EnemyRunnerController* enemy) const {
  const auto a = std::find_if(_agents.begin(), _agents.end(),
                              [agent](const auto& h) { return agent && h.GetAlive() == agent; });
  // The position in _agents is also the bit number. From index 32 on, or for a hostage not listed,
  // the answer comes from the sets instead.
  const auto agentIndex = static_cast<size_t>(a - _agents.begin());
  if (a != _agents.end() && agentIndex < kBitAgents) {
    const auto e = _enemyIndex.find(KeyOf(enemy));
    return e != _enemyIndex.end() && (_warnedBits[e->second] & (1u << agentIndex)) != 0;
  }
  const auto it = _warningList.find(KeyOf(agent));
  return it != _warningList.end() && it->second.contains(KeyOf(enemy));
}

void EnemyReachController::OnEnemySpawned(const EnemySpawnedEvent& ev) {
  if (!ev.Enemy) return;
  _enemies.emplace_back(ev.Enemy);
  Nearest& nearest = _nearest[KeyOf(ev.Enemy)];
  nearest = {kFar, {}};
  _nearestSlots.push_back(&nearest);
  // Taken before the push below, so the size is the index this enemy gets in _warnedBits and, as
  // they grow together, in _enemies.
  _enemyIndex[KeyOf(ev.Enemy)] = _warnedBits.size();
  _warnedBits.push_back(0);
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
  // The hostages once per frame: where they stand and their warned sets.
  _frameAgents.clear();
  for (const auto& h : _agents) {
    AgentRunnerController* agent = h.GetAlive();
    // A destroyed hostage still gets an entry, so that index a means the same hostage here, in
    // _agents and in the bits.
    _frameAgents.push_back(
        {agent, agent ? agent->GetTransform().Position() : Platform::Vector3{0, 0, 0},
         agent ? &_warningList[KeyOf(agent)] : nullptr});
  }
  // After a dispatch the listeners may have destroyed runners.
  const auto recheck = [&] {
    // Only clears pointers. Hostages added by a listener lie past agentCount and wait for the next
    // update.
    for (size_t a = 0; a < agentCount; ++a)
      if (_frameAgents[a].agent && !_agents[a].GetAlive()) _frameAgents[a].agent = nullptr;
  };
  for (size_t e = 0; e < enemyCount; ++e) {
    EnemyRunnerController* enemy = _enemies[e].GetAlive();
    if (!enemy) continue;
    // A body shot down stays where it fell, often on the hostage's way: it
    // neither catches nor threatens.
    if (const IEnemy* body = enemy->Enemy(); body && body->IsKilled()) continue;
    const Platform::Transform& et = enemy->GetTransform();
    const Platform::Vector3 p = et.Position();
    const Platform::Vector3 f = et.Forward();
    const float killDistance = enemy->KillDistance();
    // Beyond both the warning and the kill distance only a warned pair has
    // anything to do; the margin keeps the exact tests below for the edge.
    const float reach = std::max(warningDistance, killDistance);
    // With a warning distance of 5 and a kill distance of 1, reach is 5 and farSq about 25.025, so
    // pairs beyond roughly 5.0025 are dropped without a square root.
    const float farSq = reach * reach * 1.001f + 1e-6f;
    AgentRunnerController* nearest = nullptr;
    float minSq = kFar;
    bool enemyGone = false;
    for (size_t a = 0; a < agentCount && !enemyGone; ++a) {
      FrameAgent& fa = _frameAgents[a];
      AgentRunnerController* agent = fa.agent;
      if (!agent) continue;
      const Platform::Vector3 offset = fa.position - p;
      const float dSq = glm::dot(offset, offset);
      // Runs before the far check below, so a distant hostage can still be the nearest. On equal
      // distances the one added first wins.
      if (dSq < minSq) {
        nearest = agent;
        minSq = dSq;
      }
      // Hostage 3 gets mask 8; hostage 32 gets 0, which sends the reads and writes below to its
      // warned set.
      const uint32_t bit = a < kBitAgents ? (1u << a) : 0;
      const Key key = KeyOf(enemy);
      // By index: a listener may spawn an enemy and move the bits.
      const bool warned = bit ? (_warnedBits[e] & bit) != 0 : fa.warned->contains(key);
      if (dSq > farSq && !warned) continue;
      const float d = std::sqrt(dSq);
      // Two runners on the same spot give a zero offset; it is kept as it is, since dividing by
      // zero would make the cosine below NaN.
      const Platform::Vector3 dir = d > std::numeric_limits<float>::denorm_min() ? offset / d : offset;
      if (d < killDistance && !switches.ImmortalHostage) {
        GlobalEventDispatcher::Instance().Dispatch(
            EnemyReachedAgentEvent{Platform::Handle<Platform::GameObject>(&agent->GetGameObject()),
                                   Platform::Handle<Platform::GameObject>(&enemy->GetGameObject())});
        // Takes the test off the timer, but this pass runs to its end, so another pair may still
        // report a catch in the same update.
        StopTesting();
        recheck();
        if (!_enemies[e].GetAlive()) {
          enemyGone = true;
          continue;
        }
        if (!fa.agent) continue;
      }
      const float c = glm::dot(f, dir);
      // Here c is the cosine between the enemy's facing and the way to the hostage. Entry and exit
      // both use strict comparisons, so a pair exactly on an edge keeps its state instead of
      // flickering.
      if (d < warningDistance && c > warningDot && !warned) {
        GlobalEventDispatcher::Instance().Dispatch(EnemyReachedWarningDistance{*enemy});
        // Marked after the dispatch: a listener that asks InWarning about this pair still gets
        // false. On leaving, the mark is cleared before the dispatch, so it gets false there too.
        if (bit)
          _warnedBits[e] |= bit;
        else
          fa.warned->insert(key);
        if (switches.CoverModeSlomo)
          if (IEnemy* killable = enemy->Enemy()) killable->ShowExclamationMark();
        recheck();
      } else if ((d > warningDistance || c < warningDot) && warned) {
        if (IEnemy* killable = enemy->Enemy()) killable->HideExclamationMark();
        if (bit)
          _warnedBits[e] &= ~bit;
        else
          fa.warned->erase(key);
        GlobalEventDispatcher::Instance().Dispatch(EnemyLeftWarningDistance{*enemy});
        recheck();
      }
      enemyGone = !_enemies[e].GetAlive();
    }
    // Enemies skipped above, such as the shot ones, don't get here and keep the result of their
    // last full pass.
    if (!enemyGone && _enemies[e].GetAlive())
      *_nearestSlots[e] = {nearest ? std::sqrt(minSq) : kFar, Platform::Handle<AgentRunnerController>(nearest)};
  }
}

}  // namespace Game
