#pragma once
// The level's boosters (shields, the weapon booster); one per gameplay scene,
// owned by the level services.
#include <cstdint>

#include "core/services/ILevelService.h"

namespace Game {

enum class BoosterType { Shield = 0, Weapon = 1 };

class BoosterManager final : public ILevelService {
 public:
  BoosterManager() = default;

  // Whether the try gun is offered at that booster level. A due level may be
  // put off by one (recorded in GlobalSettings' GunBoosterLevelDelayed).
  [[nodiscard]] static bool IsWeaponBoosterLevel(int32_t level);
  // The first level at which a booster of that kind can be offered.
  [[nodiscard]] static int32_t GetBoosterUnlockLevel(BoosterType boosterType);
};

}  // namespace Game
