/*
 * Walks the remote orders for the next outfit part or helicopter to give, and records newly gained
 * weapons, outfit parts and helicopters. The searches read the owned and skipped lists from Var at
 * each call, so a gain recorded here moves the next search on. The setters report to analytics
 * before they write to Var, so the count they send leaves out the new item unless it was owned
 * already.
 */
#include "meta/economy/RewardResolver.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/remote/RemoteLists.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"
#include "services/analytics/LogAnalytics.h"
#include "skins/adapters/CustomizationHooks.h"

namespace Game {

namespace {
bool Has(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
// A missing list counts as owning nothing, and Count gives 0 for it.
bool Owns(const std::optional<std::vector<int32_t>>& owned, int32_t id) { return owned && Has(*owned, id); }
int Count(const std::optional<std::vector<int32_t>>& owned) { return owned ? static_cast<int>(owned->size()) : 0; }
}  // namespace

std::vector<int32_t> RewardResolver::GetOrderCharacters() {
  // A malformed order is logged by the parser and offers nothing.
  return Configs::Lists::ParseIntegers("character_skin_order", Configs::RemoteConfigWrapper::CharacterSkinOrder(), true,
                                       Configs::Lists::EmptyText::EmptyList)
      .value_or(std::vector<int32_t>{});
}

RewardResolver::OutfitPart RewardResolver::NextCharacterSkinId() {
  const auto owned = Var::GetOwnedCharacters();
  const auto skipped = Var::GetSkipCharacters();
  const auto catalogue = GlobalSettings::GetCharacterInfos();
  for (int32_t id : GetOrderCharacters()) {
    if (Owns(owned, id) || Has(skipped, id)) continue;
    // An id the catalogue lacks does not end the search: with the order 5, 7, 9, where 5 is owned
    // and 7 is unknown, the result is the record of 9.
    for (const auto& skin : catalogue)
      if (skin && skin->Id == id) return skin;
  }
  return nullptr;
}

RewardResolver::HelicopterSkin RewardResolver::NextHelicopterSkinId() {
  const auto owned = Var::GetOwnedHelicopters();
  const auto skipped = Var::GetSkipHelicopters();
  for (int32_t id : Configs::RemoteConfigWrapper::HelicopterSkinsOrder()) {
    if (Owns(owned, id) || Has(skipped, id)) continue;
    for (const auto& skin : GlobalSettings::GetHelicopterInfos())
      if (skin && skin->Id == id) return skin;
    // Stops here, unlike the outfit search: with the order 4, 6, where 4 is neither owned nor
    // skipped but unknown to the catalogue, the result is null and 6 is not tried.
    return nullptr;
  }
  return nullptr;
}

void RewardResolver::SetWeaponOwned(int32_t id, ItemSourceType source, const std::string& screen) {
  const auto owned = Var::GetOwnedWeapons();
  if (Owns(owned, id)) return;
  const auto weapon = GlobalSettings::GetWeaponSkinInfo(id);
  // An id without a catalogue record is reported with its number as the name, and is still marked
  // as owned below.
  Analytics::LogAnalytics::ItemObtained(weapon ? weapon->Name : std::to_string(id), "weapon", source, Count(owned), screen);
  Var::SetOwnedWeapon(id);
}

void RewardResolver::SetCharacterOwned(const OutfitPart& skin, ItemSourceType source, const std::string& screen) {
  // Without a record there is no id to store, so a null part changes nothing and reports nothing.
  if (!skin) {
    Platform::Log::Error("RewardResolver: no outfit part to own");
    return;
  }
  Analytics::LogAnalytics::ItemObtained(skin->Name, "character", source, Count(Var::GetOwnedCharacters()), screen);
  Var::SetOwnedCharacter(skin->Id);
  Var::RemoveSkipCharacter(skin->Id);
}

void RewardResolver::SetHelicopterOwned(int32_t id, ItemSourceType source, const std::string& screen) {
  const auto helicopter = GlobalSettings::GetHelicopterSkinInfo(id);
  Analytics::LogAnalytics::ItemObtained(helicopter ? helicopter->Name : std::to_string(id), "helicopter", source,
                             Count(Var::GetOwnedHelicopters()), screen);
  Var::SetOwnedHelicopters(id);
  Var::RemoveSkipHelicopter(id);
}

void RewardResolver::Install() {
  // These are static functions, so the hooks refer to no object whose lifetime matters.
  auto& hooks = Skins::CustomizationHooks::Installed();
  hooks.SetWeaponOwned = &RewardResolver::SetWeaponOwned;
  hooks.SetCharacterOwned = &RewardResolver::SetCharacterOwned;
  hooks.SetHelicopterOwned = &RewardResolver::SetHelicopterOwned;
}

}  // namespace Game
