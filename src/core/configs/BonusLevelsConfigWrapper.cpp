/*
 * Chooses the bonus level for a stage, moves the stored rotation index and undoes the settings a
 * bonus level leaves behind. The index lives in Var and links two methods: GetBonusLevel reads and
 * repairs it, UpdateBonusLevelRotationIndex sets it past a given entry.
 */
#include "core/configs/BonusLevelsConfigWrapper.h"

#include "core/configs/OverriddenLevelsConfig.h"
#include "core/configs/PatternsConfig.h"
#include "core/data/Var.h"
#include "core/levels/LevelChoice.h"
#include "core/levels/StagePosition.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"

namespace Game::Configs {

std::shared_ptr<BonusLevel> BonusLevelsConfigWrapper::GetBonusLevel(int32_t level) {
  if (!RemoteConfigWrapper::BonusLevelsEnabled()) return nullptr;
  // Sources come in order of priority: an override hides a tutorial, and either hides the
  // rotation, even when its record is null.
  if (auto overridden = OverriddenLevelsConfig::Instance().GetPatternsConfig(level)) return overridden->BonusLevel();
  if (auto tutorial = LevelChoice::GetTutorialLevel(level)) return tutorial->BonusLevel();
  if (Stage::Position(level) != Var::BonusLevelStage()) return nullptr;

  const std::vector<std::string> rotation = RemoteConfigWrapper::BonusLevelsRotation();
  if (rotation.empty()) {
    // The default remote values have no rotation: no bonus level, and no fault.
    Platform::Log::Info("GetBonusLevel: bonus_levels_rotation is empty; level {} offers no bonus level", level);
    return nullptr;
  }
  int32_t index = Var::BonusLevelRotationIndex();
  const auto size = static_cast<int32_t>(rotation.size());
  if (index < 0 || index >= size) {
    // C++ remainders keep the sign, so size is added before the second one: with size 3, 7 becomes
    // 1 and -1 becomes 2.
    index = ((index % size) + size) % size;
    Var::SetBonusLevelRotationIndex(index);
  }
  return BonusLevelsConfig::Instance().GetBonusLevel(rotation[static_cast<size_t>(index)]);
}

void BonusLevelsConfigWrapper::ClearBonusSettings() {
  // An empty previous world means there is nothing to restore. Clearing it afterwards keeps a
  // second call from switching worlds again.
  if (std::string prev = Var::PrevBonusWorld(); !prev.empty()) {
    Var::SetCurrentWorld(prev);
    Var::SetPrevBonusWorld("");
    DataStorage::Data::LevelState().UpdateWorld();
  }
  GlobalSettings::Switches.BonusLevelTerroristSkin.clear();
  Var::SetCurrentBonusLevel("");
  GlobalSettings::Switches.NonLetalExplosions = false;
}

void BonusLevelsConfigWrapper::UpdateBonusLevelRotationIndex(const std::string& level) {
  const std::vector<std::string> rotation = RemoteConfigWrapper::BonusLevelsRotation();
  // The first match wins, so in a rotation of a, b, a either a stores 1; a match at the last
  // position wraps to 0.
  for (size_t k = 0; k < rotation.size(); ++k) {
    if (rotation[k] != level) continue;
    Var::SetBonusLevelRotationIndex(k + 1 == rotation.size() ? 0 : static_cast<int32_t>(k + 1));
    return;
  }
}

}  // namespace Game::Configs
