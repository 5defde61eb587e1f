/*
 * Drives the debug overlay: two label strings that hold their text until an Update call rebuilds
 * them, and two jumps that move the stored level and reload. Both jumps first end the weapon
 * booster and the bonus state, and before loading they also clear the chunk start and the restart
 * mark. The load goes through Debug::LoadLevel, which a test can redirect. DifficultyReadout
 * gathers the values for the difficulty label, and FormatReadout needs nothing but its argument.
 */
#include "services/debug/DebugFunctionality.h"

#include <fmt/format.h>

#include "core/configs/BonusLevelsConfigWrapper.h"
#include "core/configs/DifficultyConfig.h"
#include "core/data/Var.h"
#include "core/levels/StagePosition.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "flow/stage/StageStructureManager.h"
#include "meta/boosters/BoosterManager.h"
#include "services/debug/DebugFields.h"
#include "services/debug/DebugLoads.h"

namespace Game {

namespace {

constexpr int kBonusStagesScanned = 10;

const char* TierName(GlobalSettings::GameDifficulty tier) {
  switch (tier) {
    case GlobalSettings::GameDifficulty::Tutorial: return "Tutorial";
    case GlobalSettings::GameDifficulty::Easy: return "Easy";
    case GlobalSettings::GameDifficulty::Normal: return "Normal";
    case GlobalSettings::GameDifficulty::Hard: return "Hard";
  }
  return "Normal";
}

}  // namespace

void DebugFunctionality::Start() {
  _chunkNameText.clear();
  _difficultyText.clear();
}

void DebugFunctionality::EndBoosterAndBonus() {
  if (auto* boosters = LevelServices::BoosterManager()) boosters->RemoveBooster(BoosterType::Weapon, true);
  GlobalSettings::Switches.BonusLevelTerroristSkin.clear();
  Var::SetCurrentBonusLevel("");
  GlobalSettings::Switches.NonLetalExplosions = false;
}

void DebugFunctionality::NextStage() {
  const int32_t stage = Stage::LevelsOnStage();
  EndBoosterAndBonus();
  Var::ResetStartFromChunk();
  Var::SetIsRestarted(false);
  // Integer division finds the stage: with 5 levels a stage, level 7 goes to (1 + 1) * 5 = 10 and
  // level 10 to (2 + 1) * 5 = 15.
  Var::SetCurrentLevel((Var::CurrentLevel() / stage + 1) * stage);
  GlobalSettings::ChangeGameWorld();
  Debug::LoadLevel(Var::CurrentLevel());
}

void DebugFunctionality::NextBonus() {
  const int32_t stage = Stage::LevelsOnStage();
  EndBoosterAndBonus();
  for (int pass = 0; pass < kBonusStagesScanned; ++pass) {
    const int32_t c = Var::CurrentLevel();
    // The minus one keeps a stage's last level in its own stage: with 5 levels a stage, 10 gives
    // (9 / 5 + 1) * 5 = 10, not 15.
    const int32_t last = ((c - 1) / stage + 1) * stage;
    bool found = false;
    // The first pass starts after the current level, so a repeated press moves on from a bonus
    // level; later passes start on a stage's first level, not looked at yet.
    for (int32_t level = pass == 0 ? c + 1 : c; level < last; ++level) {
      if (Configs::BonusLevelsConfigWrapper::GetBonusLevel(level)) {
        Var::SetCurrentLevel(level);
        found = true;
        break;
      }
    }
    if (found) break;
    StageStructureManager::RegenerateStageStructure(c);
    // From level 7, with 5 to a stage, this marks (1 + 2) * 5 + 1 = 16, and the next line steps
    // back one stage to 11, where the next pass looks.
    Var::SetRegenerateStageStructureOnLevel(((c - 1) / stage + 2) * stage + 1);
    Var::SetCurrentLevel(Var::RegenerateStageStructureOnLevel() - stage);
  }
  GlobalSettings::ChangeGameWorld();
  Var::ResetStartFromChunk();
  Var::SetIsRestarted(false);
  Debug::LoadLevel(Var::CurrentLevel());
}

void DebugFunctionality::UpdateChunkName() {
  const auto& chunk = GlobalSettings::Switches.DebugChunk;
  _chunkNameText = GlobalSettings::Switches.ChunkNameEnabled && chunk ? *chunk : std::string();
}

std::string DebugFunctionality::FormatReadout(const ReadoutValues& v) {
  std::string winStep = "-";
  std::string loseStep = "-";
  // Without a lose rate both steps stay "-". With rate 0.4 and multipliers 2 and 3, a win shows
  // 0.4 * 2 = 0.80 and a loss 0.6 * 3 = 1.80.
  if (v.loseRate) {
    winStep = fmt::format("{:.2f}", *v.loseRate * v.winMultiplier);
    loseStep = fmt::format("{:.2f}", (1 - *v.loseRate) * v.loseMultiplier);
  }
  return fmt::format("{} {} {} {} {} {} {:.3f}", v.tier, Debug::ShortestText(v.value), v.winStreak, v.loseStreak,
                     winStep, loseStep, v.deceleration);
}

std::string DebugFunctionality::DifficultyReadout() {
  if (!DataStorage::Data::LevelState().LevelStarted) return {};
  int weaponId = GlobalSettings::BoosterWeaponId();
  // -1 means no booster weapon, so the stored weapon counts.
  if (weaponId == -1) weaponId = Var::WeaponSkinInfoId();
  const bool event = Var::IsEventPlayActive;
  std::optional<float> loseRate;
  if (auto weapon = GlobalSettings::GetWeaponSkinInfo(weaponId))
    loseRate = Configs::DifficultyConfig::GetLoseRate(Var::CurrentLevel(), weapon->Type, Var::GameDifficultyValue());
  return FormatReadout({TierName(GlobalSettings::GetGameDifficulty()),
                        event ? Var::EventGameDifficultyValue() : Var::GameDifficultyValue(),
                        event ? Var::EventWinStreak() : Var::WinStreak(),
                        event ? Var::EventLoseStreak() : Var::LoseStreak(), loseRate,
                        Configs::RemoteConfigWrapper::DifficultyStepWinMultiplier(),
                        Configs::RemoteConfigWrapper::DifficultyStepLoseMultiplier(),
                        GlobalSettings::GetCurrentDecelerationCoefficient()});
}

void DebugFunctionality::UpdateDifficultyText() {
  _difficultyText = GlobalSettings::Switches.PrintDifficulty ? DifficultyReadout() : std::string();
}

void DebugFunctionality::ToEmpty() {
  Debug::LoadScene("Scenes/Empty");
  Debug::CurrentLoads().unloadUnusedAssets();
}

}  // namespace Game
