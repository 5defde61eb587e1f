#pragma once
// The two extras of the extended gun offer: which kinds (a shield pack, an
// outfit of three parts, a helicopter skin) rotate through two parallel
// remote lists; which outfit and helicopter rotate through two remote
// orders, passing over what the player owns or skipped. An extra that finds
// nothing becomes a shield pack. The rotation lives in four preferences.
#include <array>
#include <string>

#include "core/settings/GlobalSettings.h"

namespace Game::Offers {

struct GunOfferExtras {
  std::string kind1, kind2;
  GlobalSettings::HelicopterSkin helicopter;        // none when not offered or not found
  std::array<GlobalSettings::CharacterSkin, 3> outfit;  // all none when not offered or not found
  bool renewed = false;                            // this showing rolled new extras

  [[nodiscard]] bool HasOutfit() const noexcept { return outfit[0] != nullptr; }
  [[nodiscard]] bool HasHelicopter() const noexcept { return helicopter != nullptr; }
  // Shield packs in the offer: 0 with both, 2 with neither, else 1.
  [[nodiscard]] int ShieldPacks() const noexcept { return 2 - HasOutfit() - HasHelicopter(); }
};

class GunOfferExtendedContents final {
 public:
  GunOfferExtendedContents() = delete;
  // Rolls (and stores) the extras of one showing. Bad remote values are
  // logged and read safely: a list of kinds that is empty gives two shield
  // packs, a second list shorter than the first gives "shield" for its
  // missing entries, an outfit order keeps whole triples only, ids without
  // records are passed over, damaged stored indices count modulo the list.
  [[nodiscard]] static GunOfferExtras Roll();
  // The kind words as the remote lists are compared: untrimmed, exact.
  static inline constexpr const char* kHelicopter = "helicopter";
  static inline constexpr const char* kSkin = "skin";
};

}  // namespace Game::Offers
