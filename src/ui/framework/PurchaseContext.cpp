/*
 * Keeps one JSON record per product in the preferences, holding the gun and the extras of a
 * purchase. Save writes it, Load reads it back under the same field names, and Delete removes it;
 * a new Save for a product replaces its earlier record.
 */
#include "ui/framework/PurchaseContext.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"

namespace UI {

std::string PurchaseContextStore::Key(const std::string& productId) { return "iap.context." + productId; }

void PurchaseContextStore::Save(const std::string& productId, const PurchaseContext& context) {
  const PurchaseExtras& e = context.extras;
  const nlohmann::json record = {{"gun", context.gun},          {"outfits", e.outfits},
                                 {"helicopter", e.helicopter},  {"shields", e.shields},
                                 {"shieldOffer", e.shieldOfferShown}, {"screen", e.screen}};
  // This only sets the value; PurchaseWrapper::StartPurchase calls the preferences' own Save right
  // afterwards.
  Platform::PreferencesStore::Current().SetString(Key(productId), record.dump());
}

std::optional<PurchaseContext> PurchaseContextStore::Load(const std::string& productId) {
  Platform::PreferencesStore& prefs = Platform::PreferencesStore::Current();
  const std::string key = Key(productId);
  if (!prefs.HasKey(key)) return std::nullopt;
  try {
    const nlohmann::json j = nlohmann::json::parse(prefs.GetString(key));
    PurchaseContext c;
    // A missing field takes the same default as in the structs, so a partial record still loads; a
    // field of the wrong type throws and ends in the catch below.
    c.gun = j.value("gun", -1);
    c.extras.outfits = j.value("outfits", std::vector<int32_t>{});
    c.extras.helicopter = j.value("helicopter", -1);
    c.extras.shields = j.value("shields", 0);
    c.extras.shieldOfferShown = j.value("shieldOffer", false);
    c.extras.screen = j.value("screen", std::string());
    return c;
  } catch (const nlohmann::json::exception& ex) {
    Platform::Log::Error("IAP {} is damaged ({}); dropped", key, ex.what());
    prefs.DeleteKey(key);
    return std::nullopt;
  }
}

void PurchaseContextStore::Delete(const std::string& productId) {
  Platform::PreferencesStore::Current().DeleteKey(Key(productId));
}

}  // namespace UI
