#pragma once
// The publisher SDK's language enumeration. The numbers are part of the
// contract (the game stores them in its preferences); only Unknown has a
// meaning of its own: no language chosen.
#include <optional>
#include <string_view>

namespace Platform {

enum class TolvKitLanguage : int {
  English = 0,
  Russian = 1,
  German = 2,
  French = 3,
  Spanish = 4,
  Italian = 5,
  Portuguese = 6,
  Japanese = 7,
  Korean = 8,
  ChineseSimplified = 9,
  ChineseTraditional = 10,
  Turkish = 11,
  Polish = 12,
  Dutch = 13,
  Indonesian = 14,
  Thai = 15,
  Vietnamese = 16,
  Arabic = 17,
  Hindi = 18,
  Ukrainian = 19,
  Unknown = 42,
};

// "English", "ChineseSimplified"...; also the file name of the language's
// texts. Empty for Unknown and for numbers outside the enumeration.
[[nodiscard]] std::string_view LanguageName(TolvKitLanguage language);
// The language with that name; nullopt for an unknown name.
[[nodiscard]] std::optional<TolvKitLanguage> LanguageFromName(std::string_view name);

}  // namespace Platform
