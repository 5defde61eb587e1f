#include "flow/level/PauseLogic.h"

#include "core/events/GlobalEventDispatcher.h"
#include "core/services/LevelServices.h"
#include "core/time/TimeController.h"

namespace Game {

namespace {
bool g_isGamePaused = false;
int32_t g_pauseTimescaleToken = 0;
constexpr float kPauseSmoothing = 1.0f;
}  // namespace

void PauseLogic::PauseGame() {
  if (g_isGamePaused || !LevelServices::IsActive()) return;
  g_pauseTimescaleToken =
      LevelServices::TimeController().AddRequest(0.0f, TimeController::Priority::GamePause, kPauseSmoothing);
  g_isGamePaused = true;
  GlobalEventDispatcher::Instance().Dispatch(GamePauseEvent(true));
}

void PauseLogic::ResumeGame() {
  if (!g_isGamePaused) return;
  if (LevelServices::IsActive()) LevelServices::TimeController().RemoveRequest(g_pauseTimescaleToken);
  g_isGamePaused = false;
  GlobalEventDispatcher::Instance().Dispatch(GamePauseEvent(false));
}

bool PauseLogic::IsGamePaused() noexcept { return g_isGamePaused; }

}  // namespace Game
