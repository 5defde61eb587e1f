/*
 * Reads the price list from an engine asset or a parsed document into a map from product id to
 * metadata. Load fetches the document and hands it to FromJson, which checks the outer shape, then
 * each product by itself, so one bad entry does not cost the others.
 */
#include "platform/store/StoreCatalog.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Platform {

StoreCatalog StoreCatalog::Load(const std::string& assetPath) {
  // Without an engine there are no resources to ask, so the catalogue is empty and nothing is
  // logged.
  if (!Engine::Exists()) return {};
  auto doc = Engine::Current().GetResources().Load<nlohmann::json>(assetPath);
  if (!doc) {
    Log::Error("store: no catalogue {}; no product has a price", assetPath);
    return {};
  }
  return FromJson(*doc, assetPath);
}

StoreCatalog StoreCatalog::FromJson(const nlohmann::json& doc, const std::string& name) {
  StoreCatalog catalog;
  if (!doc.is_object() || !doc.contains("products") || !doc["products"].is_array()) {
    Log::Error("store: catalogue {} needs an object with a \"products\" array", name);
    return catalog;
  }
  std::string currency = "USD";
  if (auto it = doc.find("currency"); it != doc.end()) {
    if (it->is_string()) {
      currency = *it;
    } else {
      Log::Error("store: catalogue {} \"currency\" is not a string; USD used", name);
    }
  }
  const auto& products = doc["products"];
  for (size_t i = 0; i < products.size(); ++i) {
    const auto& p = products[i];
    // The order matters: each key is tested before it is read, since operator[] on a const json
    // must not be given a missing key.
    bool ok = p.is_object() && p.contains("id") && p["id"].is_string() && !p["id"].get<std::string>().empty() &&
              p.contains("price") && p["price"].is_number() && p.contains("price_text") &&
              p["price_text"].is_string();
    if (ok) {
      double price = p["price"].get<double>();
      // A price of 0 is kept, -1 is left out.
      ok = std::isfinite(price) && price >= 0;
    }
    if (!ok) {
      Log::Error("store: catalogue {} product {} needs \"id\", a non-negative \"price\" and \"price_text\"; left out",
                 name, i);
      continue;
    }
    ProductMetadata meta;
    meta.localizedPrice = p["price"].get<double>();
    meta.localizedPriceString = p["price_text"].get<std::string>();
    meta.isoCurrencyCode = currency;
    if (auto t = p.find("title"); t != p.end() && t->is_string()) meta.localizedTitle = *t;
    std::string id = p["id"].get<std::string>();
    // emplace does not overwrite an existing id, which is why the first entry wins.
    if (!catalog._entries.emplace(id, std::move(meta)).second)
      Log::Error("store: catalogue {} lists {} twice; the first entry stays", name, id);
  }
  return catalog;
}

// The pointer refers into the map, so it must not outlive this catalogue; null means the id is not
// listed.
const ProductMetadata* StoreCatalog::Find(const std::string& productId) const {
  auto it = _entries.find(productId);
  return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace Platform
