#pragma once
// All slow motion of a running cover level, on the scene's game root. While
// the run goes on it collects short-lived resolvers (a warned enemy, a
// slowing explosive hit, a shield) and asks the time controller for the
// lowest scale any of them wants; a loss plays the fail curve and the win
// its win curve, above everything else of the run. It never writes the
// engine's time scale itself.
//
// The level services mark it initialised at scene start and tear its
// resolvers down at the end; the start step starts the run once the start
// (or checkpoint) camera has finished; the win animations start the win.
#include <memory>

#include "cover/time/ResolversContainer.h"
#include "cover/time/TimeManagerStates.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"

namespace Game {

class CoverModeTimeManager final : public Platform::Component {
 public:
  struct Tuning {
    float failTimeScale = 0.6f;
    float timeScaleChangeTimeIn = 0.6f;    // unscaled seconds
    float timeScaleChangeTimeOut = 1.0f;   // unscaled seconds
    float timeScaleChangeTimeFail = 0.5f;  // unscaled seconds
  };

  CoverModeTimeManager() { SetFrameHooks(kUpdate); }
  ~CoverModeTimeManager() override;

  void Setup(const Tuning& tuning, Platform::AnimationCurve winAnimationCurve);

  void Init() noexcept { _initialized = true; }
  // Drops the resolvers; the state keeps its request (the bus and the time
  // controller are cleared with the scene).
  void DeInit();
  void StartRunning();
  void Stop() noexcept;
  // Whatever the run's state, initialised or not.
  void StartWinScenario();
  // Stops the current state, then makes `state` current.
  void SetState(std::unique_ptr<BaseTimeManagerState> state);

  // 0..1: how strong the warning slow motion is now, for the camera zoom.
  [[nodiscard]] float ScalePercent() const;

  [[nodiscard]] bool IsInitialized() const noexcept { return _initialized; }
  [[nodiscard]] bool IsRunning() const noexcept { return _running; }
  [[nodiscard]] ResolversContainer* Resolvers() const noexcept { return _resolvers.get(); }
  [[nodiscard]] BaseTimeManagerState* State() const noexcept { return _state.get(); }
  [[nodiscard]] float FailTimeScale() const noexcept { return _tuning.failTimeScale; }
  [[nodiscard]] float TimeScaleChangeTimeIn() const noexcept { return _tuning.timeScaleChangeTimeIn; }
  [[nodiscard]] float TimeScaleChangeTimeOut() const noexcept { return _tuning.timeScaleChangeTimeOut; }
  [[nodiscard]] float TimeScaleChangeTimeFail() const noexcept { return _tuning.timeScaleChangeTimeFail; }
  [[nodiscard]] const Platform::AnimationCurve& WinAnimationCurve() const noexcept { return _winAnimationCurve; }

  void Update() override;

 private:
  Tuning _tuning;
  Platform::AnimationCurve _winAnimationCurve;
  bool _initialized = false;
  bool _running = false;
  std::unique_ptr<BaseTimeManagerState> _state;
  // A state replaced from inside its own update or bus handler lives to the
  // next frame: its call is still on the stack.
  std::unique_ptr<BaseTimeManagerState> _retired;
  std::unique_ptr<ResolversContainer> _resolvers;
};

}  // namespace Game
