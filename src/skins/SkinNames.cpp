/*
 * Screens a name by plain substring search, so "a..b" is refused while "a.b" and an empty name
 * pass.
 */
#include "skins/SkinNames.h"

#include "platform/engine/Log.h"

namespace Game::Skins::SkinNames {

bool IsSafe(std::string_view name, std::string_view what) {
  bool bad = name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
             name.find("..") != std::string_view::npos;
  if (bad) Platform::Log::Error("{}: refused the name \"{}\"", what, name);
  return !bad;
}

}  // namespace Game::Skins::SkinNames
