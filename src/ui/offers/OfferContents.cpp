/*
 * Turns the remotely configured list of outfit part ids into skin records, and puts a part on the
 * player in the scene. A bad entry is logged and skipped, so the rest of the list still counts.
 */
#include "ui/offers/OfferContents.h"

#include <charconv>

#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "platform/engine/Log.h"
#include "shooting/player/Player.h"

namespace UI::Offers {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

std::vector<CharacterSkin> StarterPackExtendedParts() {
  std::vector<CharacterSkin> parts;
  parts.reserve(3);
  // Kept in a named string because the views below point into it and must not outlive it.
  const std::string list = Game::Configs::RemoteConfigWrapper::StarterPackExtendedSkin();
  std::string_view rest = Trim(list);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view entry = Trim(rest.substr(0, comma));
    // "12, 15" yields "12" and then "15". A trailing comma leaves nothing and ends the loop
    // quietly, while an empty entry between two commas is warned about.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    int id = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
    // The whole entry must be consumed: "12a" parses as 12 but stops before the "a", so it is
    // refused.
    if (error != std::errc() || end != entry.data() + entry.size()) {
      Platform::Log::Warning("start_pack_extended_skin: \"{}\" is not a part id; passed over", entry);
      continue;
    }
    if (CharacterSkin part = Game::GlobalSettings::GetCharacterSkinInfo(id))
      parts.push_back(std::move(part));
    else
      Platform::Log::Warning("start_pack_extended_skin: outfit part {} has no record; passed over", id);
  }
  return parts;
}

void DressPlayer(const CharacterSkin& part) {
  if (!part) return;
  // Without a live player in the scene nothing is changed.
  if (Game::Player* player = Game::DataStorage::Data::SceneLinks().PlayerRef.GetAlive()) player->SetSkin(*part);
}

}  // namespace UI::Offers
