#pragma once
// The gears offer: runs for a remote duration from its start on the device's
// local clock and becomes due again a remote interval after it ended.
#include <cstdint>

namespace Game::Offers {

class GearsOfferService final {
 public:
  GearsOfferService() = delete;
  // Local wall-clock seconds since 1970, in 64 bits (no wrap in 2038).
  [[nodiscard]] static int64_t GetTimestamp();
  // Started, not later than now (a clock set back does not run it early),
  // and not ended.
  [[nodiscard]] static bool IsOfferActive();
  // Seconds left of a running offer; 0 otherwise.
  [[nodiscard]] static int32_t GetSecondsLeft();
  // Starts a new offer when one is due, no live event runs and the offer is unlocked.
  static void TryStartOffer();
};

}  // namespace Game::Offers
