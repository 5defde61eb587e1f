#pragma once
// Names that reach the skins from preferences or remote data are only looked
// up in the template registry and the catalogues; a name that could climb out
// of a folder is refused.
#include <string_view>

namespace Game::Skins::SkinNames {

// False (logged, naming `what`) for names with "/", "\\" or "..".
[[nodiscard]] bool IsSafe(std::string_view name, std::string_view what);

}  // namespace Game::Skins::SkinNames
