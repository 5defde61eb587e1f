#pragma once
// The window's purchase chooser: each purchase opens a small dialog in which
// the player picks how it ends, as a store's payment sheet would.
#include "platform/engine/Object.h"
#include "platform/store/PurchaseChooser.h"
#include "platform/ui/ChoiceDialog.h"

namespace Platform {

// The options top to bottom; each maps to the choice of the same index.
inline constexpr const char* kPurchaseOptionLabels[] = {"Buy", "Cancel", "Payment declined", "Unknown failure"};
inline constexpr PurchaseChoice kPurchaseOptionChoices[] = {std::nullopt, PurchaseFailureReason::UserCancelled,
                                                            PurchaseFailureReason::PaymentDeclined,
                                                            PurchaseFailureReason::Unknown};

class DialogPurchaseChooser final : public IPurchaseChooser {
 public:
  // Answers when the player clicks a button; a dialog that goes away
  // unanswered is a cancelled purchase.
  void Choose(const Product& product, std::function<void(PurchaseChoice)> answer) override;
  // The dialog of the last request (empty once it has gone).
  [[nodiscard]] Handle<ChoiceDialog> Dialog() const noexcept { return _dialog; }

 private:
  Handle<ChoiceDialog> _dialog;
};

}  // namespace Platform
