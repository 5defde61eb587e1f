#pragma once
// A hostage's skin animations and help balloon, played from the level's
// events: run, idle while held (the main hostage asks for help), stunned
// while it waits in a lift, fallen when caught, the finish pose; the fail
// camera comes on when this hostage is lost. And a trigger that switches
// scene parts when a hostage runs through it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Game {

class Hostage;
class AgentRunnerController;
class AgentReachedFinish;
class EnemyReachedAgentEvent;
class HostageDownEvent;

namespace Skins {
class BaseSkinAnimator;
}

class AgentAnimationsController final : public Platform::Component {
 public:
  static inline constexpr float kDefaultHelpBannerDelay = 2;  // seconds
  static inline constexpr float kBlockedBalloonScale = 1.5f;

  AgentAnimationsController() { SetFrameHooks(0); }
  void Setup(Platform::GameObject* helpBalloon, Platform::GameObject* failCamera) {
    _helpBalloon = helpBalloon;
    _failCamera = failCamera;
  }
  void ShowHelpBanner(float scale);
  [[nodiscard]] bool FinishStarted() const noexcept { return _finishStarted; }

  void Start() override;
  void OnDestroy() override;

 private:
  Platform::Routine IdleIfSecondary();
  Platform::Routine HelpBanner(float scale);
  void ShowBalloon(float scale);
  void HideBalloon();
  [[nodiscard]] Skins::BaseSkinAnimator* Animator() const;
  [[nodiscard]] bool IsThis(const Platform::Handle<Platform::GameObject>& go) const;
  void StopListening();
  void OnAgentReachedFinish(const AgentReachedFinish& ev);
  void OnEnemyReachedAgent(const EnemyReachedAgentEvent& ev);
  void OnHostageDown(const HostageDownEvent& ev);
  template <typename E>
  void OnBlockedStateChanged(const E& ev);
  template <typename E>
  void OnRunStarted(const E& ev);

  Platform::Handle<Platform::GameObject> _helpBalloon;
  float _helpBannerDelay = kDefaultHelpBannerDelay;
  Platform::Handle<Platform::GameObject> _failCamera;
  Platform::Handle<Game::Hostage> _hostage;
  Platform::Handle<AgentRunnerController> _agent;
  bool _finishStarted = false;
  bool _finishListening = false, _reachListening = false, _downListening = false, _blockedListening = false,
       _runListening = false;
};

class AgentTriggerActivator final : public Platform::Component {
 public:
  AgentTriggerActivator() { SetFrameHooks(0); }
  void Setup(std::vector<Platform::Component*> toEnable, std::vector<Platform::Component*> toDisable,
             std::vector<Platform::GameObject*> objectsToEnable, std::vector<Platform::GameObject*> objectsToDisable);
  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  std::vector<Platform::Handle<Platform::Component>> _componentsToEnable, _componentsToDisable;
  std::vector<Platform::Handle<Platform::GameObject>> _objectsToEnable, _objectsToDisable;
};

}  // namespace Game
