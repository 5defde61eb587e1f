/*
 * Turns failure reasons into the names of their enumerators, for logs and the like, with a
 * fallback for values outside the enum.
 */
#include "platform/store/StoreTypes.h"

namespace Platform {

std::string_view ToString(PurchaseFailureReason reason) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // newly added one.
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

std::string_view ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  // This enum has no Unknown, so an unlisted value such as 9 reads as PurchasingUnavailable.
  return "PurchasingUnavailable";
}

}  // namespace Platform
