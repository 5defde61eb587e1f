/*
 * Picks one of four switches from the current level and difficulty tier, checking the level first
 * so that the tier is not consulted below the start level.
 */
#include "shooting/enemies/DifficultyEnemyEnabler.h"

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"

namespace Game {

bool DifficultyEnemyEnabler::ShouldEnable() const {
  if (Var::CurrentLevel() < Configs::RemoteConfigWrapper::AdaptiveDifficultyStartLevel()) return _enableOnDefault;
  switch (GlobalSettings::GetGameDifficulty()) {
    case GlobalSettings::GameDifficulty::Easy:
      return _enableOnEasy;
    case GlobalSettings::GameDifficulty::Normal:
      return _enableOnNormal;
    case GlobalSettings::GameDifficulty::Hard:
      return _enableOnHard;
    // Tutorial has no switch of its own and takes the default.
    case GlobalSettings::GameDifficulty::Tutorial:
      break;
  }
  return _enableOnDefault;
}

}  // namespace Game
