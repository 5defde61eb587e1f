#pragma once
// What a selling screen adds to a product it sells (the extended offers'
// outfits, helicopter and shields), and the starter-pack gun it showed. The
// purchase wrapper stores them before the store is asked, so a kill between
// the payment and the screen's callback loses nothing: the product's first
// grant applies them and deletes them in the same commit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace UI {

struct PurchaseExtras {
  // The screen names whose grant also renews the extended gun offer's extras.
  static inline constexpr const char* kGunOfferExtendedScreen = "gun_offer_extended";

  std::vector<int32_t> outfits;  // outfit-part ids: owned and selected
  int32_t helicopter = -1;       // a helicopter skin id, or none
  int32_t shields = 0;           // added to the shield count
  bool shieldOfferShown = false;
  std::string screen;  // names the screen in the ownership reports

  [[nodiscard]] bool Empty() const noexcept {
    return outfits.empty() && helicopter < 0 && shields <= 0 && !shieldOfferShown;
  }
};

struct PurchaseContext {
  int32_t gun = -1;  // the starter pack's gun when it was bought, or none
  PurchaseExtras extras;
};

class PurchaseContextStore final {
 public:
  PurchaseContextStore() = delete;
  // "iap.context.<id>"
  [[nodiscard]] static std::string Key(const std::string& productId);
  static void Save(const std::string& productId, const PurchaseContext& context);
  // None when nothing is stored; a damaged record is logged, dropped and reads as none.
  [[nodiscard]] static std::optional<PurchaseContext> Load(const std::string& productId);
  static void Delete(const std::string& productId);
};

}  // namespace UI
