#include "core/utils/LocalisedString.h"

#include "platform/sdk/TolvKit.h"

namespace Game {

std::string LocalisedString::GetLocalisedString(const std::string& id) {
  std::string text = Platform::TolvKit::Current().GetLocalizedString(id, {}, {}, {}, {}, {});
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) text.replace(at, 2, "\n");
  return text;
}

}  // namespace Game
