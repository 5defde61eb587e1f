#include "cover/reach/EnemyReachController.h"

#include <algorithm>

#include "cover/runners/RunnerController.h"

namespace Game {

void EnemyReachController::AddAgent(AgentRunnerController* agent) {
  if (!agent) return;
  const Platform::Handle<AgentRunnerController> h(agent);
  if (std::find(_agents.begin(), _agents.end(), h) == _agents.end()) _agents.push_back(h);
}

}  // namespace Game
