#pragma once
// Owned by the level root: every frame it measures each enemy runner against
// each running hostage (main first), reports a catch when an enemy comes
// within its kill distance, and the entries and exits of the hostages'
// warning cones. It also keeps each enemy's nearest hostage for the shields.
// Testing stops at the first catch, hostage down or hostage at the finish.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/events/GameEvent.h"
#include "core/events/Handler.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Game {

class AgentRunnerController;
class EnemyRunnerController;
class EnemySpawnedEvent;
class HostageDownEvent;
class AgentReachedFinish;

// An enemy entered a hostage's warning cone.
class EnemyReachedWarningDistance final : public GameEvent {
 public:
  explicit EnemyReachedWarningDistance(EnemyRunnerController& enemy) : Enemy(&enemy) {}
  EnemyRunnerController* Enemy;
};

// An enemy left a hostage's warning cone.
class EnemyLeftWarningDistance final : public GameEvent {
 public:
  explicit EnemyLeftWarningDistance(EnemyRunnerController& enemy) : Enemy(&enemy) {}
  EnemyRunnerController* Enemy;
};

class EnemyReachController final : public HandlerOwner {
 public:
  EnemyReachController();
  ~EnemyReachController() override;
  EnemyReachController(const EnemyReachController&) = delete;
  EnemyReachController& operator=(const EnemyReachController&) = delete;

  void AddAgent(AgentRunnerController* agent);
  // Entries whose hostage is gone read as null.
  [[nodiscard]] const std::vector<Platform::Handle<AgentRunnerController>>& Agents() const noexcept { return _agents; }
  void Deinit();

  // As of the last test; the largest finite float before it, or with no hostage.
  [[nodiscard]] float GetDistanceToClosestAgent(const EnemyRunnerController* enemy) const;
  [[nodiscard]] AgentRunnerController* GetClosestAgent(const EnemyRunnerController* enemy) const;
  [[nodiscard]] bool IsTesting() const noexcept { return _testing; }
  [[nodiscard]] bool InWarning(const AgentRunnerController* agent, const EnemyRunnerController* enemy) const;

  // One frame's test (the level timer calls it while testing).
  void Test();

 private:
  struct Nearest {
    float distance;
    Platform::Handle<AgentRunnerController> agent;
  };
  // An object's slot and generation: never reused by a later runner.
  using Key = uint64_t;
  using EnemySet = std::unordered_set<Key>;
  [[nodiscard]] static Key KeyOf(const Platform::Object* o) noexcept {
    return o ? (static_cast<uint64_t>(o->SlotIndex()) << 32) | o->Generation() : 0;
  }

  void OnEnemySpawned(const EnemySpawnedEvent& ev);
  void OnHostageDown(const HostageDownEvent& ev);
  void OnAgentReachedFinish(const AgentReachedFinish& ev);
  void StopTesting();

  std::vector<Platform::Handle<EnemyRunnerController>> _enemies;
  std::vector<Platform::Handle<AgentRunnerController>> _agents;
  std::unordered_map<Key, EnemySet> _warningList;
  std::unordered_map<Key, Nearest> _nearest;
  // Beside _enemies: each enemy's entry in _nearest (map nodes stay put),
  // and a bit per hostage, which for the first 32 hostages stands for the
  // warned sets: the frame's test then neither looks up nor allocates.
  static constexpr size_t kBitAgents = 32;
  std::vector<Nearest*> _nearestSlots;
  std::vector<uint32_t> _warnedBits;
  std::unordered_map<Key, size_t> _enemyIndex;  // position in _enemies
  struct FrameAgent {
    AgentRunnerController* agent;
    Platform::Vector3 position;
    EnemySet* warned;
  };
  std::vector<FrameAgent> _frameAgents;  // kept between frames for its room
  bool _testing = false;
  bool _listening = false;
};

}  // namespace Game
