#pragma once
// The level's boosters (shields, the weapon booster); one per gameplay scene,
// owned by the level services.
#include "core/services/ILevelService.h"

namespace Game {

enum class BoosterType { Shield = 0, Weapon = 1 };

class BoosterManager final : public ILevelService {
 public:
  BoosterManager() = default;
};

}  // namespace Game
