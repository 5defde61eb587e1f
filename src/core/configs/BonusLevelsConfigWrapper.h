#pragma once
// The stage's bonus level: which record of the remote rotation a level offers,
// and the bookkeeping after a level that offered one is finished.
#include <cstdint>
#include <memory>
#include <string>

#include "core/configs/BonusLevelsConfig.h"

namespace Game::Configs {

class BonusLevelsConfigWrapper final {
 public:
  BonusLevelsConfigWrapper() = delete;

  // An overridden or tutorial level answers its own record (maybe none);
  // otherwise only the stage's bonus position answers, with the rotation entry
  // at the stored index (reduced modulo a shortened rotation). An empty
  // rotation gives none.
  [[nodiscard]] static std::shared_ptr<BonusLevel> GetBonusLevel(int32_t level);
  // Restores a world switched for a bonus level and forgets the bonus settings.
  static void ClearBonusSettings();
  // Moves the rotation past `level` (a bonus level id); unknown ids change nothing.
  static void UpdateBonusLevelRotationIndex(const std::string& level);
};

}  // namespace Game::Configs
