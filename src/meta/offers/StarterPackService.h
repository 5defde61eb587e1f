#pragma once
// The starter pack's activation and whether it is on offer.
#include <cstdint>

namespace Game::Offers {

class StarterPackService final {
 public:
  StarterPackService() = delete;
  [[nodiscard]] static bool IsStarterPackActivated();
  // Once per installation: false (nothing changes) when activated before.
  static bool TryActivateStarterPack(int32_t weaponId);
  // A new countdown from now for this weapon.
  static void ForceActivateStarterPack(int32_t weaponId);
  // Activated, not refused and not bought.
  [[nodiscard]] static bool IsStarterPackActive();
  // The timer rule with "starter_pack_time_seconds" (see LastChanceTimer).
  static void UpdateStarterPackState();
  [[nodiscard]] static int64_t SecondsLeft();
};

}  // namespace Game::Offers
