/*
 * Holds the texts of one language at a time and fills in their placeholders. SetLanguage builds a
 * complete new table and swaps it in only on success, so a failed load leaves the current language
 * usable. Get loads the initial language if nobody has tried to load one, then passes the found
 * text through Format.
 */
#include "platform/sdk/Localization.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Platform {

Localization::Localization(std::string folder, TolvKitLanguage initial, TolvKitLanguage fallback)
    : _folder(std::move(folder)), _initial(initial), _fallback(fallback) {}

bool Localization::SetLanguage(TolvKitLanguage language) {
  // Set before anything can fail, so that Get does not retry a missing file on every lookup.
  _loadTried = true;
  std::string_view name = LanguageName(language);
  if (name.empty()) {
    Log::Error("localization: language {} is not one of the SDK's languages; keeping {}", static_cast<int>(language),
               LanguageName(_language));
    return false;
  }
  if (!Engine::Exists()) {
    Log::Error("localization: no engine to load {} from", name);
    return false;
  }
  std::string path = _folder + "/" + std::string(name);
  auto doc = Engine::Current().GetResources().Load<nlohmann::json>(path);
  if (!doc || !doc->is_object()) {
    if (doc) Log::Error("localization: {} is not a JSON object of texts", path);
    if (_language == TolvKitLanguage::Unknown && language != _fallback) {
      Log::Error("localization: no texts for {}; using {}", name, LanguageName(_fallback));
      // Recurses once at most: the inner call has language equal to _fallback and skips this
      // branch. The outer call still answers false, even when the fallback loads.
      SetLanguage(_fallback);
    }
    return false;
  }
  std::unordered_map<std::string, std::string> texts;
  for (const auto& [id, value] : doc->items()) {
    if (!value.is_string()) {
      Log::Error("localization: {} text \"{}\" is not a string; skipped", path, id);
      continue;
    }
    texts.emplace(id, value.get<std::string>());
  }
  _texts = std::move(texts);
  _language = language;
  // An id missing in the old language may be reported again for the new one.
  _reportedMissing.clear();
  Log::Info("localization: {} ({} texts)", name, _texts.size());
  return true;
}

std::string Localization::Get(const std::string& id, const Arguments& args) {
  if (_language == TolvKitLanguage::Unknown && !_loadTried) SetLanguage(_initial);
  auto it = _texts.find(id);
  if (it == _texts.end()) {
    if (_reportedMissing.insert(id).second)
      Log::Warning("localization: no text \"{}\" in {}", id, LanguageName(_language));
    return id;
  }
  return Format(it->second, args);
}

std::string Localization::Format(const std::string& text, const Arguments& args) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // "{4}" is replaced, while "{5}" and "{10}" are copied. Inserted arguments are not scanned
    // again, so an argument "{1}" stays literal.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
        text[i + 1] < static_cast<char>('0' + kMaxArguments)) {
      out += args[static_cast<size_t>(text[i + 1] - '0')];
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace Platform
