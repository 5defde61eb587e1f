/*
 * Reads the stored difficulty value, moves it by one step for the finished level, clamps the
 * result to the remote bounds and stores it. The step comes from a streak counter or from a
 * clamped lose rate, as remote config chooses. During event play nothing is touched.
 */
#include "flow/difficulty/DifficultyController.h"

#include <algorithm>

#include "core/configs/DifficultyConfig.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"

namespace Game {

using Configs::RemoteConfigWrapper;

void DifficultyController::ChangeGameDifficulty(int32_t level, bool isWin, bool isShield) {
  if (Var::IsEventPlayActive) return;
  // Below the start level the streaks the caller has just updated go back to zero. The debug
  // switch skips this check for one call, as it is cleared just after.
  if (!GlobalSettings::Switches.DifficultyChangedFromDebug && level < RemoteConfigWrapper::AdaptiveDifficultyStartLevel()) {
    Var::SetWinStreak(0);
    Var::SetLoseStreak(0);
    return;
  }
  GlobalSettings::Switches.DifficultyChangedFromDebug = false;
  float v = Var::GameDifficultyValue();

  if (RemoteConfigWrapper::UseDefaultDifficultySystem()) {
    const int32_t streak = isWin ? Var::WinStreak() : (isShield ? Var::ShieldLoseStreak() : Var::LoseStreak());
    v += RemoteConfigWrapper::GetDifficultyStep(isWin, isShield, streak);
  } else {
    const int weapon = GlobalSettings::BoosterWeaponId() != -1 ? GlobalSettings::BoosterWeaponId() : Var::WeaponSkinInfoId();
    GlobalSettings::WeaponSkin skin = GlobalSettings::GetWeaponSkinInfo(weapon);
    const GlobalSettings::GunType family = skin ? skin->Type : GlobalSettings::GunType::Pistol;
    if (!skin) Platform::Log::Warning("DifficultyController: weapon {} is not in the catalogue; pistol rates used", weapon);
    // The tables are measured data: keep a stray value from pushing the step past its bounds.
    const float r = std::clamp(Configs::DifficultyConfig::GetLoseRate(level, family, v), 0.0f, 1.0f);
    // With r = 0.3 a win adds 0.3 of the win multiplier and a loss takes off 0.7 of the lose
    // multiplier, so an unexpected result moves the value further.
    if (isWin)
      v += r * RemoteConfigWrapper::DifficultyStepWinMultiplier();
    else
      v -= (1 - r) * RemoteConfigWrapper::DifficultyStepLoseMultiplier();
  }

  if (v > RemoteConfigWrapper::DifficultyMax()) v = RemoteConfigWrapper::DifficultyMax();
  if (v < RemoteConfigWrapper::DifficultyMin()) v = RemoteConfigWrapper::DifficultyMin();
  Var::SetGameDifficultyValue(v);
}

}  // namespace Game
