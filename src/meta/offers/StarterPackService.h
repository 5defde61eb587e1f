#pragma once
// The starter pack's activation and whether it is on offer.
namespace Game::Offers {

class StarterPackService final {
 public:
  StarterPackService() = delete;
  [[nodiscard]] static bool IsStarterPackActivated();
  // Activated, not refused and not bought.
  [[nodiscard]] static bool IsStarterPackActive();
};

}  // namespace Game::Offers
