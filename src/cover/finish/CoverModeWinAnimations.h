#pragma once
// The helicopter finish of a won cover level, on the scene driver's object.
// Time follows the time manager's win curve, the end timeline plays at the
// finish, the real helicopter takes its look-alike's place and each hostage
// jumps on a ballistic arc into its own slot; secondary hostages that arrive
// later jump when they reach the finish. Once every registered hostage has
// landed (several hostages) or at the end signal (one), the helicopter flies
// away behind its follow camera.
//
// Finished is raised at the end timeline's end signal, or earlier by a tap
// after the first second of real time; so it may be raised twice. The flight
// away switches the end timeline off; when that comes before its end signal
// (the last of several hostages landing), the signal is still told at its
// time on the timeline's clock.
//
// A hostage is attached to its slot before it jumps and the arc is worked in
// the slot's parent frame: the helicopter may move meanwhile and the hostage
// still lands on its slot.
#include <vector>

#include "core/components/SignalHandler.h"
#include "core/events/HandlerList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Game {

class AgentReachedFinish;
class AgentRunnerController;
class CoverModeTimeManager;
class CoverPatternController;
class SceneCameras;

class CoverModeWinAnimations final : public Platform::Component {
 public:
  static inline constexpr float kSkipAfter = 1;  // seconds of real time before a tap skips
  static inline constexpr int kFollowCameraPriority = 11;
  static inline constexpr const char* kNetExitTrigger = "Exit";

  CoverModeWinAnimations() { SetFrameHooks(0); }

  void OnDestroy() override;

  HandlerList<> Finished;

  void StartWinAnimation();
  // Ends the win scene: raises Finished.
  void FinishAnimation();

  [[nodiscard]] float JumpTime() const noexcept { return _jumpTime; }
  void SetJumpTime(float seconds) noexcept { _jumpTime = seconds; }
  [[nodiscard]] float GCoeff() const noexcept { return _gCoeff; }
  void SetGCoeff(float g) noexcept { _gCoeff = g; }
  [[nodiscard]] int FinishedAgents() const noexcept { return _finishedAgents; }
  [[nodiscard]] int HelicopterPointIndex() const noexcept { return _helicopterPointIndex; }
  [[nodiscard]] bool FollowCameraEnabled() const noexcept { return _followCameraEnabled; }

  // Where a jump from `start` to `end` of `seconds` under `g` is after `t`
  // seconds; `up` is the vertical of the frame the points are in.
  [[nodiscard]] static Platform::Vector3 JumpPosition(const Platform::Vector3& start, const Platform::Vector3& end,
                                                      const Platform::Vector3& up, float seconds, float g, float t);

 private:
  void PrepareAgentForJump(AgentRunnerController& agent);
  void JumpToHelicopter(AgentRunnerController& agent);
  void JumpToPoint(Platform::Transform& agent, const Platform::Vector3& localEnd);
  void CheckHelicopterFly();
  void EnableFollowCamera();
  void OnEndTimelineSignal(Components::SignalHandler& handler, Components::SignalHandler::Type type);
  void OnWinScenarioTouch(const Platform::Vector3& position);
  void OnAgentReachedFinish(const AgentReachedFinish& e);
  void StopListeningToTouches();
  void StopListeningToSignal();
  void KeepEndSignalDue(const Platform::PlayableDirector& director);
  [[nodiscard]] Platform::Transform* Slot(int index) const;
  [[nodiscard]] Platform::GameObject* Helicopter() const;

  float _jumpTime = 1;
  float _gCoeff = -9.8f;
  int _finishedAgents = 0;
  Platform::Handle<CoverModeTimeManager> _timeManager;
  Platform::Handle<Platform::Component> _patternController;
  Platform::Handle<SceneCameras> _sceneCameras;
  double _winScenarioSkipAvailableSince = 0;  // unscaled seconds
  std::vector<Platform::Handle<Platform::GameObject>> _jumpSecondaryHostages;
  int _helicopterPointIndex = 0;
  Platform::Handle<Components::SignalHandler> _endSignals;
  std::vector<Platform::Tween> _jumps;
  Platform::Tween _endSignalDue;  // stands in for a switched-off end timeline
  bool _listeningTouches = false;
  bool _listeningFinish = false;
  bool _followCameraEnabled = false;
};

}  // namespace Game
