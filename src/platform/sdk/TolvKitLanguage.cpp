/*
 * Maps languages to names and back by linear search through one table, so both directions always
 * agree.
 */
#include "platform/sdk/TolvKitLanguage.h"

#include <array>
#include <utility>

namespace Platform {

namespace {
using L = TolvKitLanguage;
// A new language needs a row here and a larger size. With the size raised but no row, the spare
// entry would be zero-filled, pairing English with an empty name, and an empty text would then
// parse as English.
constexpr std::array<std::pair<L, std::string_view>, 20> kNames{{
    {L::English, "English"},
    {L::Russian, "Russian"},
    {L::German, "German"},
    {L::French, "French"},
    {L::Spanish, "Spanish"},
    {L::Italian, "Italian"},
    {L::Portuguese, "Portuguese"},
    {L::Japanese, "Japanese"},
    {L::Korean, "Korean"},
    {L::ChineseSimplified, "ChineseSimplified"},
    {L::ChineseTraditional, "ChineseTraditional"},
    {L::Turkish, "Turkish"},
    {L::Polish, "Polish"},
    {L::Dutch, "Dutch"},
    {L::Indonesian, "Indonesian"},
    {L::Thai, "Thai"},
    {L::Vietnamese, "Vietnamese"},
    {L::Arabic, "Arabic"},
    {L::Hindi, "Hindi"},
    {L::Ukrainian, "Ukrainian"},
}};
}  // namespace

std::string_view LanguageName(TolvKitLanguage language) {
  for (const auto& [l, name] : kNames)
    if (l == language) return name;
  return {};
}

std::optional<TolvKitLanguage> LanguageFromName(std::string_view name) {
  for (const auto& [l, n] : kNames)
    if (n == name) return l;
  return std::nullopt;
}

}  // namespace Platform
