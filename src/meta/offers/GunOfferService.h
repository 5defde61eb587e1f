#pragma once
// The gun offer's activation and whether it is on offer.
#include <cstdint>

namespace Game::Offers {

class GunOfferService final {
 public:
  GunOfferService() = delete;
  [[nodiscard]] static bool IsGunOfferActivated();
  // Always activates: a running offer is replaced and its countdown restarts.
  static bool TryActivateGunOffer(int32_t weaponId);
  static void ForceActivateGunOffer(int32_t weaponId);
  // The countdown starts again; the state stays.
  static void UpdateGunOfferTimestamp();
  // The countdown counts as long run out: the next state update makes a
  // running offer a one-time offer.
  static void SetToOneTime();
  // Activated, not refused, and the offered weapon is not owned yet.
  [[nodiscard]] static bool IsGunOfferActive();
  // The timer rule with "gun_offer_time_seconds" (see LastChanceTimer).
  static void UpdateGunOfferState();
  [[nodiscard]] static int64_t SecondsLeft();
};

}  // namespace Game::Offers
