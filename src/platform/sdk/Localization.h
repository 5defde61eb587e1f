#pragma once
// Localised texts by id, one flat JSON object per language
// (assets/<folder>/<Language>.json: {"id": "text", ...}). Texts may hold the
// placeholders {0} to {4}, replaced by the arguments of a lookup.
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/sdk/TolvKitLanguage.h"

namespace Platform {

class Localization final {
 public:
  static constexpr size_t kMaxArguments = 5;
  using Arguments = std::array<std::string, kMaxArguments>;

  // `initial` is loaded on the first lookup unless a language was set before;
  // `fallback` replaces a first language that has no texts.
  explicit Localization(std::string folder = "Localization", TolvKitLanguage initial = TolvKitLanguage::English,
                        TolvKitLanguage fallback = TolvKitLanguage::English);

  // Loads the language's texts through the engine's resources. A language
  // without a readable file keeps the current texts and answers false (logged).
  bool SetLanguage(TolvKitLanguage language);
  [[nodiscard]] TolvKitLanguage Language() const noexcept { return _language; }

  // The text of `id` with {0}..{4} replaced by the arguments. A missing id
  // answers the id itself and is logged the first time it is asked for.
  [[nodiscard]] std::string Get(const std::string& id, const Arguments& args = {});
  [[nodiscard]] bool Has(const std::string& id) const { return _texts.contains(id); }

  // Replaces {0}..{4}; any other brace text stays as it is.
  [[nodiscard]] static std::string Format(const std::string& text, const Arguments& args);

 private:
  std::string _folder;
  TolvKitLanguage _language = TolvKitLanguage::Unknown;
  TolvKitLanguage _initial;
  TolvKitLanguage _fallback;
  bool _loadTried = false;
  std::unordered_map<std::string, std::string> _texts;
  std::unordered_set<std::string> _reportedMissing;
};

}  // namespace Platform
