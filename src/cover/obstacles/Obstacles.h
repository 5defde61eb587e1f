#pragma once
// Obstacles on a cover hostage's route: a trigger zone that stops the main
// hostage (and the secondary hostages that queue up behind it) until the
// player activates the obstacle's button, a camera that holds and sways
// meanwhile, and the bridge that comes down when the button is used.
#include <memory>
#include <vector>

#include "core/contracts/IExplosionTarget.h"
#include "core/contracts/IHitTarget.h"
#include "core/events/GameEvent.h"
#include "core/events/HandlerList.h"
#include "core/scene/TransformHandle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Object.h"

namespace Platform {
class Collider;
class TrackedDollyBody;
}

namespace Game {

class RunnerController;
class AgentRunnerController;
class CoverPatternController;
class KillingKinematic;

enum class BlockedState { Run = 0, Blocked = 1, Wait = 2 };

// Added to a runner while an obstacle holds it; destroying it lets the runner go.
class RunBlocker final : public Platform::Component {
 public:
  class RunnerBlockedStateChanged final : public GameEvent {
   public:
    RunnerBlockedStateChanged(RunnerController& runner, BlockedState state) : Runner(&runner), State(state) {}
    RunnerController* Runner;
    BlockedState State;
  };

  RunBlocker() { SetFrameHooks(0); }
  void Init(bool isBlock);
  [[nodiscard]] RunnerController* Controller() const;
  void OnDestroy() override;

 private:
  Platform::Handle<RunnerController> _controller;
};

// The zone on the route; only colliders on the hostage layer count.
class ObstacleTrigger final : public Platform::Component {
 public:
  ObstacleTrigger() { SetFrameHooks(0); }
  [[nodiscard]] HandlerList<RunnerController&>& Activated() noexcept { return _activated; }
  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  HandlerList<RunnerController&> _activated;
};

class ButtonActivated : public Platform::Component {
 public:
  ButtonActivated() { SetFrameHooks(0); }
  [[nodiscard]] HandlerList<>& Activated() noexcept { return _activated; }
  [[nodiscard]] bool IsDisabled() const noexcept { return _isDisabled; }
  virtual void Disable() { _isDisabled = true; }

 protected:
  void Activate();

 private:
  HandlerList<> _activated;
  bool _isDisabled = false;
};

class ButtonExplosionActivated : public ButtonActivated, public IExplosionTarget {
 public:
  void Awake() override;
  void Explode(Explosive& bomb, float explosionRadius) override;
  // A tutorial aims here.
  [[nodiscard]] Platform::Vector3 GetCenter() const;

 private:
  Platform::Handle<Platform::Collider> _collider;
};

// Shots press it too, and it plays its press.
class ButtonAnyActivated final : public ButtonExplosionActivated, public IHitTarget {
 public:
  static inline constexpr const char* kPressTrigger = "ButtonPress";
  void SetAnimator(Platform::Animator* animator) { _animator = animator; }
  void Explode(Explosive& bomb, float explosionRadius) override;
  void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction) override;

 private:
  void Press();
  Platform::Handle<Platform::Animator> _animator;
};

// Stops every secondary hostage that comes within the stand distance of a
// hostage already standing, so a line forms behind the main hostage.
class SecondaryHostageObstacleLogic final : public HandlerOwner {
 public:
  explicit SecondaryHostageObstacleLogic(CoverPatternController& level);
  ~SecondaryHostageObstacleLogic() override;
  SecondaryHostageObstacleLogic(const SecondaryHostageObstacleLogic&) = delete;
  SecondaryHostageObstacleLogic& operator=(const SecondaryHostageObstacleLogic&) = delete;
  [[nodiscard]] HandlerList<RunnerController&>& HostageReachedStopDistance() noexcept { return _reached; }
  void Deinit();
  void Tick();

 private:
  Platform::Handle<CoverPatternController> _patternController;
  std::vector<Platform::Handle<AgentRunnerController>> _blockedAgents;
  std::vector<AgentRunnerController*> _collected;
  HandlerList<RunnerController&> _reached;
  bool _listening = false;
};

// Sways the level camera's dolly while an obstacle holds the run.
class ObstacleCameraAnimator final : public Platform::Component {
 public:
  static inline constexpr float kAmplitudeChangeTime = 0.3f;  // seconds
  ObstacleCameraAnimator() { SetFrameHooks(kUpdate); }
  void Awake() override;
  void Update() override;
  void StopAnimator();
  [[nodiscard]] const Platform::Vector3& PathOffset() const noexcept { return _pathOffset; }

 private:
  void Write();
  Platform::TrackedDollyBody* Dolly() const;
  float _timer = 0;
  float _fade = 1;
  bool _stopping = false;
  Platform::Vector3 _pathOffset{0, 0, 0};
  Platform::Vector3 _amplitude{0, 0, 0}, _frequency{0, 0, 0}, _phase{0, 0, 0};
};

class ObstacleLogicBase : public Platform::Component {
 public:
  static inline constexpr float kHostageRotateTime = 1;  // seconds

  ObstacleLogicBase();
  ~ObstacleLogicBase() override;
  void Setup(ObstacleTrigger* trigger, ButtonActivated* button) {
    _trigger = trigger;
    _button = button;
  }
  [[nodiscard]] ButtonActivated* Button() const { return _button.GetAlive(); }
  [[nodiscard]] bool IsFinished() const noexcept { return _isFinished; }
  [[nodiscard]] bool IsActivated() const noexcept { return _isActivated; }
  [[nodiscard]] const std::vector<Platform::Handle<RunBlocker>>& Blockers() const noexcept { return _blockers; }
  [[nodiscard]] bool HoldsSecondaryLogic() const noexcept { return _secondaryHostageObstacleLogic != nullptr; }

  void Start() override;
  void OnDestroy() override;

 protected:
  virtual void ButtonActionBeforeActivation();
  virtual void FinishLogic();

  void OnTriggerActivated(RunnerController& runner);
  void OnButtonActivated();
  void OnSecondaryHostageStop(RunnerController& runner);
  void StopHostageRun(RunnerController& runner);
  void StopCamera();
  void FreeCamera();
  void FreeSingleBlocker(RunBlocker& blocker, bool updateAnimation);
  void FreeHostageRun(bool updateAnimation);
  void RotateHostageToTarget(RunnerController& controller, const Platform::Vector3& target);
  void DisableSecondaryHostageBlockerLogic();
  void UnsubscribeTrigger();
  void UnsubscribeButton();
  [[nodiscard]] bool Holds(RunnerController& runner) const;

  Platform::Handle<ObstacleTrigger> _trigger;
  Platform::Handle<ButtonActivated> _button;
  std::vector<Platform::Handle<RunBlocker>> _blockers;
  Platform::Handle<ObstacleCameraAnimator> _cameraAnimator;
  bool _isActivated = false;
  bool _isFinished = false;
  Platform::Handle<CoverPatternController> _patternController;
  std::unique_ptr<SecondaryHostageObstacleLogic> _secondaryHostageObstacleLogic;
  bool _triggerListening = false;
  bool _buttonListening = false;
};

class ObstacleLogicBridge final : public ObstacleLogicBase {
 public:
  static inline constexpr const char* kStartTrigger = "Start";
  void SetBridge(Platform::GameObject* hiddenObject, Platform::Animator* bridgeAnimator);
  void Start() override;

 protected:
  void ButtonActionBeforeActivation() override;
  void FinishLogic() override;

 private:
  Platform::Handle<Platform::GameObject> _hiddenObject;
  Platform::Handle<Platform::Animator> _bridgeAnimator;
};

// Centres a cable between two points and stretches it along them.
class CableScaler final : public Platform::Component {
 public:
  CableScaler() { SetFrameHooks(0); }
  void Setup(Platform::Transform* start, Platform::Transform* end) {
    _startTransform = start;
    _endTransform = end;
  }
  void Start() override;

 private:
  TransformHandle _startTransform, _endTransform;
};

}  // namespace Game
