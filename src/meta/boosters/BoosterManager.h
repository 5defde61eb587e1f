#pragma once
// The level's boosters (shields, the weapon booster); one per gameplay scene,
// owned by the level services.
#include <cstdint>

#include "core/events/Handler.h"
#include "core/services/ILevelService.h"

namespace Game {

enum class BoosterType { Shield = 0, Weapon = 1 };

class ShieldBoosterUsedEvent;

class BoosterManager final : public ILevelService, public HandlerOwner {
 public:
  BoosterManager() = default;

  // Listens for the player's shield being used up.
  void Init() override;
  // Shield: one owned shield fewer (never below 0), logged as lost. Weapon:
  // the booster weapon is cleared (the player's holder rebuilds its gun).
  void RemoveBooster(BoosterType type, bool isRemove);

  // Whether the try gun is offered at that booster level. A due level may be
  // put off by one (recorded in GlobalSettings' GunBoosterLevelDelayed).
  [[nodiscard]] static bool IsWeaponBoosterLevel(int32_t level);
  // The first level at which a booster of that kind can be offered.
  [[nodiscard]] static int32_t GetBoosterUnlockLevel(BoosterType boosterType);

 private:
  void OnShieldUsed(const ShieldBoosterUsedEvent& e);
};

}  // namespace Game
