#pragma once
// The level's boosters (shields, the weapon booster); one per gameplay scene,
// owned by the level services.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/Handler.h"
#include "core/services/ILevelService.h"
#include "meta/boosters/BoosterDescription.h"

namespace Game {

class ShieldBoosterUsedEvent;

class BoosterManager final : public ILevelService, public HandlerOwner {
 public:
  static constexpr const char* kDescriptionsFolder = "Configs/Boosters";

  // The first one of a run loads the descriptions; later ones share them.
  BoosterManager();

  [[nodiscard]] static const std::vector<std::shared_ptr<const BoosterDescription>>& Descriptions();
  // The first description of that kind, or null.
  [[nodiscard]] static std::shared_ptr<const BoosterDescription> GetDescription(BoosterType boosterType);
  // The booster to offer before the current level, or null. The try gun wins
  // over a shield due on the same level (which then moves the shield period on).
  [[nodiscard]] std::shared_ptr<const BoosterDescription> CurrentBoosterOffer() const;
  // isRemove: take the booster away first. A shield count saturates at the
  // largest int.
  void AddBooster(BoosterType boosterType, bool isRemove);
  // n owned shields more in one write, saturating; n below 0 adds none (logged).
  static void AddShields(int32_t n);
  // Classic and event levels won count together for the weapon rules.
  [[nodiscard]] static int32_t BoosterLevel();
  // Tests load the descriptions again.
  static void ResetForTests();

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
  [[nodiscard]] static bool IsShieldBoosterLevel();
  void OnShieldUsed(const ShieldBoosterUsedEvent& e);
};

}  // namespace Game
