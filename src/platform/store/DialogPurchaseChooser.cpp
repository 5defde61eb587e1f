/*
 * Builds a dialog from the product and the fixed option table, then turns the clicked index into a
 * purchase choice for the caller's callback.
 */
#include "platform/store/DialogPurchaseChooser.h"

#include <iterator>
#include <vector>

namespace Platform {

void DialogPurchaseChooser::Choose(const Product& product, std::function<void(PurchaseChoice)> answer) {
  std::string name = product.definition.id;
  std::string price;
  if (product.metadata) {
    if (!product.metadata->localizedTitle.empty()) name = product.metadata->localizedTitle;
    price = product.metadata->localizedPriceString;
  }
  // Title "Gem Pack" at "$4.99" reads "Buy Gem Pack", then "for $4.99?" on a second line; without
  // metadata, id "gems" reads "Buy gems?".
  std::string title = "Buy " + name + (price.empty() ? "?" : "\nfor " + price + "?");
  std::vector<std::string> options(std::begin(kPurchaseOptionLabels), std::end(kPurchaseOptionLabels));
  _dialog = ChoiceDialog::Open(std::move(title), options, [answer = std::move(answer)](int choice) {
    const auto count = static_cast<int>(std::size(kPurchaseOptionChoices));
    // An index outside the table counts as cancelled.
    answer(choice >= 0 && choice < count ? kPurchaseOptionChoices[choice] : PurchaseFailureReason::UserCancelled);
  });
}

}  // namespace Platform
