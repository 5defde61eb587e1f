#include "core/utils/LocalisedString.h"

#include "platform/sdk/TolvKit.h"

namespace Game {

std::string LocalisedString::GetLocalisedString(const std::string& id) {
  const std::string text = Platform::TolvKit::Current().GetLocalizedString(id, {}, {}, {}, {}, {});
  // The texts write a line break as the two characters backslash and n.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace Game
