#pragma once
// The store purchasing service's records: product definitions, products with
// their store data, and the reasons a store gives when something fails.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

// The store's description of a product (from its catalogue).
struct ProductMetadata {
  std::string localizedPriceString;  // "$4.99", "299 ₽"...
  double localizedPrice = 0;         // the amount in the store's currency
  std::string isoCurrencyCode;
  std::string localizedTitle;
};

struct Product {
  ProductDefinition definition;
  // Absent when the catalogue does not list the product: it cannot be bought.
  std::optional<ProductMetadata> metadata;
  bool availableToPurchase = false;
  // Set while a purchase of the product is being delivered.
  std::string transactionId;
  bool hasReceipt = false;
  std::string receipt;
};

enum class PurchaseFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

enum class InitializationFailureReason {
  PurchasingUnavailable = 0,
  NoProductsAvailable = 1,
  AppNotKnown = 2,
};

// What the listener answers for a delivered purchase: Complete ends the
// transaction; Pending keeps it open until ConfirmPendingPurchase, and the
// store delivers it again at the next start.
enum class PurchaseProcessingResult { Complete, Pending };

[[nodiscard]] std::string_view ToString(PurchaseFailureReason reason);
[[nodiscard]] std::string_view ToString(InitializationFailureReason reason);

}  // namespace Platform
