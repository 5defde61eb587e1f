#pragma once
// The cover scene's debug buttons, "UI/Debug/CoverModeButtons": next level,
// restart and the debug menu in a strip at the top, with the chunk-name and
// difficulty labels below it. Debug builds put it on the cover scene's HUD.
namespace Game {

inline constexpr const char* kCoverModeDebugButtonsTemplate = "UI/Debug/CoverModeButtons";

void RegisterCoverModeDebugButtons();

}  // namespace Game
