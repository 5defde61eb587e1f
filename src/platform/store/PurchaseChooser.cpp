/*
 * Parses the store mode by exact text and answers purchases from that fixed mode, without looking
 * at the product.
 */
#include "platform/store/PurchaseChooser.h"

namespace Platform {

std::optional<StoreMode> ParseStoreMode(std::string_view text) {
  if (text == "buy") return StoreMode::Buy;
  if (text == "cancel") return StoreMode::Cancel;
  if (text == "decline") return StoreMode::Decline;
  if (text == "unknown") return StoreMode::Unknown;
  if (text == "unavailable") return StoreMode::Unavailable;
  return std::nullopt;
}

// The answer runs before Choose returns, so a caller must have its own state ready first.
void SettingsPurchaseChooser::Choose(const Product&, std::function<void(PurchaseChoice)> answer) {
  switch (_mode) {
    case StoreMode::Buy: answer(std::nullopt); return;
    case StoreMode::Cancel: answer(PurchaseFailureReason::UserCancelled); return;
    case StoreMode::Decline: answer(PurchaseFailureReason::PaymentDeclined); return;
    case StoreMode::Unknown: answer(PurchaseFailureReason::Unknown); return;
    case StoreMode::Unavailable: answer(PurchaseFailureReason::PurchasingUnavailable); return;
  }
  // Reached only when _mode holds a number outside the enumeration; it keeps the promise of
  // exactly one answer.
  answer(PurchaseFailureReason::Unknown);
}

}  // namespace Platform
