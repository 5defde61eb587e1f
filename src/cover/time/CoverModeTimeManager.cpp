/*
 * Advances the current time state and the slow-motion resolvers once a frame, but only while
 * initialised and running. StartRunning builds the container and an idle state. Later states
 * replace it through SetState, which stops the old one first.
 */
#include "cover/time/CoverModeTimeManager.h"

namespace Game {

CoverModeTimeManager::~CoverModeTimeManager() = default;

void CoverModeTimeManager::Setup(const Tuning& tuning, Platform::AnimationCurve winAnimationCurve) {
  _tuning = tuning;
  _winAnimationCurve = std::move(winAnimationCurve);
}

void CoverModeTimeManager::DeInit() {
  _initialized = false;
  if (_resolvers) _resolvers->Deinit();
  _resolvers.reset();
}

void CoverModeTimeManager::StartRunning() {
  _resolvers = std::make_unique<ResolversContainer>(*this);
  auto idle = std::make_unique<IdleTimeManagerState>(*this);
  _running = true;
  SetState(std::move(idle));
}

// Ignored unless initialised; the state and resolvers stay, merely no longer updated.
void CoverModeTimeManager::Stop() noexcept {
  if (_initialized) _running = false;
}

void CoverModeTimeManager::StartWinScenario() {
  SetState(std::make_unique<WinTimeManagerState>(*this, _winAnimationCurve));
}

void CoverModeTimeManager::SetState(std::unique_ptr<BaseTimeManagerState> state) {
  if (_state) _state->Stop();
  _retired = std::move(_state);
  _state = std::move(state);
}

float CoverModeTimeManager::ScalePercent() const {
  if (!_initialized || !_state) return 0;
  return _state->GetTimescalePercentForCamera();
}

// The retired state is freed before the guards, so it goes even when the run has stopped.
void CoverModeTimeManager::Update() {
  _retired.reset();
  if (!_initialized || !_running) return;
  if (_resolvers) _resolvers->Update();
  if (_state) _state->Update();
}

}  // namespace Game
