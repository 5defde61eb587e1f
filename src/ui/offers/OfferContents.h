#pragma once
// The remote lists of the extended offers, read as the screens and the
// grants need them: bad entries are passed over and logged, never fatal.
#include <string>
#include <vector>

#include "core/settings/GlobalSettings.h"

namespace UI::Offers {

using CharacterSkin = Game::GlobalSettings::CharacterSkin;

// The outfit parts of the extended starter pack ("start_pack_extended_skin"):
// entries that are not numbers or have no record are passed over.
[[nodiscard]] std::vector<CharacterSkin> StarterPackExtendedParts();

// Dresses the scene's player with `part` (nothing outside a level scene).
void DressPlayer(const CharacterSkin& part);

}  // namespace UI::Offers
