#pragma once
// The store's own price list, a packed asset:
//   {"currency": "USD",
//    "products": [{"id": "in.app...", "price": 4.99, "price_text": "$4.99", "title": "..."}]}
// "title" is optional. Bad entries are logged with the file and their index
// and left out; their products then cannot be bought.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/StoreTypes.h"

namespace Platform {

class StoreCatalog final {
 public:
  // Through the engine's resources; an unreadable asset gives an empty catalogue.
  static StoreCatalog Load(const std::string& assetPath);
  // From an already parsed document; `name` is used in log lines.
  static StoreCatalog FromJson(const nlohmann::json& doc, const std::string& name);

  [[nodiscard]] const ProductMetadata* Find(const std::string& productId) const;
  [[nodiscard]] size_t Size() const noexcept { return _entries.size(); }

 private:
  std::map<std::string, ProductMetadata> _entries;
};

}  // namespace Platform
