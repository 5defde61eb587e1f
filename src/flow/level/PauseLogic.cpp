/*
 * Keeps one pause flag and the token of the time request behind it. Pausing adds a zero time scale
 * request and resuming removes it by that token, so both calls must go through here. A
 * GamePauseEvent follows each real change, after the flag is set, so a listener that asks
 * IsGamePaused sees the new state.
 */
#include "flow/level/PauseLogic.h"

#include "chunks/flow/StartGameAnimation.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/TimeController.h"
#include "flow/level/ModeServicesFabric.h"
#include "platform/engine/GameObject.h"
#include "ui/hud/LevelBar.h"

namespace Game {

namespace {
// Lives outside any scene, so a pause lasts until ResumeGame clears it.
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
  // Without level services there is no controller to ask, but the flag is still cleared; otherwise
  // the next PauseGame would return early.
  if (LevelServices::IsActive()) LevelServices::TimeController().RemoveRequest(g_pauseTimescaleToken);
  g_isGamePaused = false;
  GlobalEventDispatcher::Instance().Dispatch(GamePauseEvent(false));
}

bool PauseLogic::IsGamePaused() noexcept { return g_isGamePaused; }

std::unique_ptr<ChunkSaveSystem::StartGameAnimation> CustomGameLogic::StartLevelAnimation(
    GameMode mode, const std::vector<ChunkSaveSystem::PatternController*>& patterns, Platform::Transform& cameraParent,
    std::optional<float> rotateTo, std::function<void()> onEnded) {
  auto animation = ModeServicesFabric::GetStartGameAnimation(mode, patterns, cameraParent, rotateTo);
  animation->Play(std::move(onEnded));
  return animation;
}

void CustomGameLogic::StartLevel(UI::LevelBar* levelBar) {
  // This only ever hides the bar; with the switch on, its active state is left as it was.
  if (levelBar && !GlobalSettings::Switches.ShowLevelBar) levelBar->GetGameObject().SetActive(false);
}

}  // namespace Game
