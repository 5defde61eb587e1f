#pragma once
// Owned by the level root: the running hostages, main first, in the order
// they started. Reach and warning detection come with the enemy runners.
#include <vector>

#include "platform/engine/Object.h"

namespace Game {

class AgentRunnerController;

class EnemyReachController final {
 public:
  void AddAgent(AgentRunnerController* agent);
  // Entries whose hostage is gone read as null.
  [[nodiscard]] const std::vector<Platform::Handle<AgentRunnerController>>& Agents() const noexcept { return _agents; }
  void Deinit() { _agents.clear(); }

 private:
  std::vector<Platform::Handle<AgentRunnerController>> _agents;
};

}  // namespace Game
