/*
 * Picks the two extras of the gun offer and keeps their rotation in the preferences. Roll advances
 * the slot when a renewal is flagged, reads one kind from each remote list at that slot, and then
 * searches for a helicopter or an outfit if either kind asks for it. The searches start at their
 * stored index, pass over what cannot be offered, and store where they stopped, so the next
 * renewal continues from there.
 */
#include "meta/offers/GunOfferExtendedContents.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

#include "core/data/PlayerPreferences.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "platform/engine/Log.h"

namespace Game::Offers {

namespace {

using Remote = Configs::RemoteConfigWrapper;
using DataStorage::PlayerPreferences;

// The casts matter: isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The whole list trimmed, then split at commas; the words stay as written.
std::vector<std::string> Words(const std::string& list) {
  // Empty words are kept so that positions in the two lists still match: "a,,b" gives three words.
  // A space after a comma stays in its word, so " skin" does not equal "skin".
  std::vector<std::string> words;
  const std::string_view all = Trim(list);
  if (all.empty()) return words;
  size_t from = 0;
  while (true) {
    const size_t comma = all.find(',', from);
    words.emplace_back(all.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return words;
}

// Wraps negative values too: -1 with length 3 gives 2. The length must not be 0, so callers leave
// on an empty list first.
int32_t Modulo(int64_t value, size_t length) {
  const auto n = static_cast<int64_t>(length);
  return static_cast<int32_t>(((value % n) + n) % n);
}

// A missing list contains nothing.
bool In(const std::optional<std::vector<int32_t>>& list, int32_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}
bool In(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

GlobalSettings::HelicopterSkin HelicopterWithId(int32_t id) {
  for (const auto& h : GlobalSettings::GetHelicopterInfos())
    if (h->Id == id) return h;
  return nullptr;
}

// Goes round the order once from the stored index. With order {5,6,7}, index 1 and 6 owned, it
// returns 7 and stores 2. If nothing fits, the index stays unchanged.
GlobalSettings::HelicopterSkin FindHelicopter(PlayerPreferences& prefs) {
  const std::vector<int32_t> order = Remote::GunOfferExtendedHelicopterOrder();
  if (order.empty()) return nullptr;
  const auto owned = Var::GetOwnedHelicopters();
  const auto skipped = Var::GetSkipHelicopters();
  for (size_t i = 0; i < order.size(); ++i) {
    const int32_t j = Modulo(int64_t{prefs.GunOfferExtendedHelicopterIndex()} + static_cast<int64_t>(i), order.size());
    const int32_t id = order[static_cast<size_t>(j)];
    if (In(owned, id) || In(skipped, id)) continue;
    GlobalSettings::HelicopterSkin skin = HelicopterWithId(id);
    if (!skin) {
      Platform::Log::Warning("gun_offer_extended_helicopter_order: helicopter {} has no record; passed over", id);
      continue;
    }
    prefs.SetGunOfferExtendedHelicopterIndex(j);
    return skin;
  }
  return nullptr;
}

std::array<GlobalSettings::CharacterSkin, 3> FindOutfit(PlayerPreferences& prefs) {
  std::vector<int32_t> order = Remote::GunOfferExtendedSkinOrder();
  if (order.size() % 3 != 0) {
    Platform::Log::Warning("gun_offer_extended_skin_order: {} ids are no whole triples; the last {} ignored",
                           order.size(), order.size() % 3);
    // Seven ids keep six. A length divisible by 3 also keeps the triples aligned when the index
    // wraps round.
    order.resize(order.size() - order.size() % 3);
  }
  if (order.empty()) return {};
  const auto owned = Var::GetOwnedCharacters();
  const auto skipped = Var::GetSkipCharacters();
  for (size_t k = 0; k < order.size(); k += 3) {
    int32_t j = Modulo(int64_t{prefs.GunOfferExtendedCharacterIndex()} + static_cast<int64_t>(k), order.size());
    // Index 4 becomes 3, the start of the second triple.
    j -= j % 3;  // a damaged index still starts a whole triple
    std::array<GlobalSettings::CharacterSkin, 3> outfit;
    bool whole = true;
    for (size_t p = 0; p < 3 && whole; ++p) {
      const int32_t id = order[static_cast<size_t>(j) + p];
      // One owned, skipped or unknown part rejects the whole triple, so an outfit is never
      // returned in pieces.
      if (In(owned, id) || In(skipped, id)) {
        whole = false;
      } else if (!(outfit[p] = GlobalSettings::GetCharacterSkinInfo(id))) {
        Platform::Log::Warning("gun_offer_extended_skin_order: outfit part {} has no record; its triple passed over", id);
        whole = false;
      }
    }
    if (!whole) continue;
    prefs.SetGunOfferExtendedCharacterIndex(j);
    return outfit;
  }
  return {};
}

}  // namespace

// Each call may write preferences. Without a pending renewal the slot stays the same, yet the
// helicopter or outfit can still change if the player has come to own or skip the last one.
GunOfferExtras GunOfferExtendedContents::Roll() {
  PlayerPreferences& prefs = DataStorage::Data::Preferences();
  GunOfferExtras extras;
  if (prefs.GunOfferExtendedSlotNeedUpdate()) {
    // Clearing the flag makes one renewal advance the rotation once, however often Roll runs
    // afterwards.
    prefs.SetGunOfferExtendedSlotNeedUpdate(false);
    prefs.SetGunOfferExtendedSlotIndex(prefs.GunOfferExtendedSlotIndex() + 1);
    extras.renewed = true;
  }
  const std::vector<std::string> first = Words(Remote::GunOfferExtendedSlot1());
  const std::vector<std::string> second = Words(Remote::GunOfferExtendedSlot2());
  if (first.empty()) {
    Platform::Log::Warning("gun_offer_extended_slot1 is empty; the offer adds two shield packs");
    extras.kind1 = extras.kind2 = "shield";
    return extras;
  }
  const int32_t index = Modulo(prefs.GunOfferExtendedSlotIndex(), first.size());
  // Storing the wrapped index keeps it within the list instead of growing with each renewal.
  prefs.SetGunOfferExtendedSlotIndex(index);
  extras.kind1 = first[static_cast<size_t>(index)];
  if (static_cast<size_t>(index) < second.size()) {
    extras.kind2 = second[static_cast<size_t>(index)];
  } else {
    Platform::Log::Warning("gun_offer_extended_slot2 has no entry {}; a shield pack instead", index);
    extras.kind2 = "shield";
  }
  const auto offers = [&extras](const char* kind) { return extras.kind1 == kind || extras.kind2 == kind; };
  if (offers(kHelicopter)) {
    // Advances only when this kind is on offer, so a helicopter's turn is not used up by showings
    // without one.
    if (extras.renewed) prefs.SetGunOfferExtendedHelicopterIndex(prefs.GunOfferExtendedHelicopterIndex() + 1);
    extras.helicopter = FindHelicopter(prefs);
  }
  if (offers(kSkin)) {
    // Three ids make one outfit: with six ids, index 3 moves to 6 and wraps to the first triple.
    if (extras.renewed) prefs.SetGunOfferExtendedCharacterIndex(prefs.GunOfferExtendedCharacterIndex() + 3);
    extras.outfit = FindOutfit(prefs);
  }
  // The kinds stay as listed even when a search found nothing. ShieldPacks counts found items
  // instead: "helicopter" and "skin" with only an outfit found gives 1.
  return extras;
}

}  // namespace Game::Offers
