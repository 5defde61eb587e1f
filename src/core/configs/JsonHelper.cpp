/*
 * Checks names character by character, as unsigned char because std::isalnum is undefined for
 * negative values.
 */
#include "core/configs/JsonHelper.h"

#include <cctype>

namespace Game {

bool IsPlainAssetName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_' && c != '-') return false;
  return true;
}

}  // namespace Game
