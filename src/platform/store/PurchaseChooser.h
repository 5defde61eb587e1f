#pragma once
// Who decides how a purchase ends. Headless and in tests the setting answers
// at once; a window may install a chooser that asks the player in a dialog and
// answers when the player has chosen.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/store/StoreTypes.h"

namespace Platform {

// buy: every purchase goes through; cancel, decline, unknown: every purchase
// fails with that reason; unavailable: the store never initialises.
enum class StoreMode { Buy, Cancel, Decline, Unknown, Unavailable };
// "buy", "cancel", "decline", "unknown", "unavailable"; nullopt for anything else.
[[nodiscard]] std::optional<StoreMode> ParseStoreMode(std::string_view text);

// Nullopt: bought. Otherwise the reason the purchase failed.
using PurchaseChoice = std::optional<PurchaseFailureReason>;

class IPurchaseChooser {
 public:
  virtual ~IPurchaseChooser() = default;
  // Calls `answer` exactly once.
  virtual void Choose(const Product& product, std::function<void(PurchaseChoice)> answer) = 0;
};

class SettingsPurchaseChooser final : public IPurchaseChooser {
 public:
  explicit SettingsPurchaseChooser(StoreMode mode) : _mode(mode) {}
  void Choose(const Product& product, std::function<void(PurchaseChoice)> answer) override;
  void SetMode(StoreMode mode) { _mode = mode; }

 private:
  StoreMode _mode;
};

}  // namespace Platform
