#pragma once
// The gun offer's activation and whether it is on offer.
namespace Game::Offers {

class GunOfferService final {
 public:
  GunOfferService() = delete;
  [[nodiscard]] static bool IsGunOfferActivated();
  // Activated, not refused, and the offered weapon is not owned yet.
  [[nodiscard]] static bool IsGunOfferActive();
};

}  // namespace Game::Offers
