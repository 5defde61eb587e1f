#pragma once
// Localised texts through the publisher SDK.
#include <string>

namespace Game {

class LocalisedString final {
 public:
  LocalisedString() = delete;
  // The SDK's text for `id`, with every backslash-n pair made a line break.
  [[nodiscard]] static std::string GetLocalisedString(const std::string& id);
};

}  // namespace Game
