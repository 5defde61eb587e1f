/*
 * Answers scene set-up's questions from GlobalSettings, reading the switches afresh on every call
 * and keeping nothing here, so a changed switch shows at the next read.
 */
#include "core/scene/SceneSwitches.h"

#include "core/settings/GlobalSettings.h"

namespace Game::SceneSwitches {

bool LowEffects() { return GlobalSettings::Switches.PerformanceLowEffects; }
int TargetFps() { return GlobalSettings::Switches.PerformanceTargetFps; }

std::optional<float> DebugFixedDeltaTime() {
  if (!GlobalSettings::Switches.Debug.FixedDeltaTimeChanged) return std::nullopt;
  return GlobalSettings::Switches.Debug.FixedDeltaTime;
}

// Asking for the helicopter list loads its catalogue if it is not loaded yet.
void ClearSkinCaches() {
  for (const auto& skin : GlobalSettings::GetCharacterInfos())
    if (skin) skin->Clear();
  for (const auto& skin : GlobalSettings::GetWeaponInfos())
    if (skin) skin->Clear();
  for (const auto& skin : GlobalSettings::GetHelicopterInfos())
    if (skin) skin->Clear();
}

}  // namespace Game::SceneSwitches
