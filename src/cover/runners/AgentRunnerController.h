#pragma once
// A hostage runner: the main hostage runs the level's route to the finish, a
// secondary one chases it. Caught or at the finish it stops; a fall kills it.
#include "cover/runners/RunnerController.h"
#include "shooting/killables/Hostage.h"

namespace Game {

class AgentReachedFinish;
class EnemyReachedAgentEvent;
class HostageDownEvent;

class AgentRunnerController : public RunnerController {
 public:
  void SetHostage(Hostage* hostage) noexcept { _hostage = hostage; }
  [[nodiscard]] Game::Hostage* Hostage() const;
  [[nodiscard]] bool FinishReached() const noexcept { return _finishReached; }
  // The point ahead of the hostage that enemies crowd round.
  [[nodiscard]] Platform::Vector3 FallOffset() const;
  // Straight along the facing at the agent's speed; where it stands when its
  // agent is off or stopped.
  [[nodiscard]] Platform::Vector3 GetPositionOverTime(float time) const;

  void OnDestroy() override;

 protected:
  void OnStart() override;
  void Fall() override;

 private:
  void OnHostageDown(const HostageDownEvent& ev);
  void OnEnemyReachedAgent(const EnemyReachedAgentEvent& ev);
  void OnAgentReachedFinish(const AgentReachedFinish& ev);
  void StopListening();

  Platform::Handle<Game::Hostage> _hostage;
  bool _finishReached = false;
  bool _busListening = false;
  bool _downListening = false;
  bool _finishListening = false;
};

}  // namespace Game
