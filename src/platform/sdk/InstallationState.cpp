/*
 * Keeps an advertising id and a popup flag in memory and writes both to one JSON file when either
 * changes. The constructor takes what a readable file holds; an id that is still empty is made and
 * saved by its getter. A failed save is logged and the values in memory stay in use.
 */
#include "platform/sdk/InstallationState.h"

#include <nlohmann/json.hpp>
#include <random>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Platform {

std::string MakeAdvertisingId() {
  // Not the game's shared generator: that one is seeded for repeatable levels,
  // and every installation needs an id of its own.
  std::random_device device;
  // Two draws of 32 bits each fill both halves of the 64-bit seed.
  std::mt19937_64 rng((static_cast<uint64_t>(device()) << 32) ^ device());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int group : {8, 4, 4, 4, 12}) {
    if (!id.empty()) id += '-';
    // The low four bits pick one of 16 digits; 32 digits and four dashes give 36 characters.
    for (int i = 0; i < group; ++i) id += kHex[rng() & 0xF];
  }
  return id;
}

InstallationState::InstallationState(std::filesystem::path file) : _file(std::move(file)) {
  std::error_code ec;
  if (!std::filesystem::exists(_file, ec)) return;
  auto text = Files::ReadText(_file);
  auto doc = text ? Resources::ParseJson(*text, _file.string()) : std::nullopt;
  if (!doc || !doc->is_object()) {
    Log::Error("sdk: {} is damaged; a new advertising id will be made", _file.string());
    return;
  }
  // Each member is checked by itself, so one that is absent or of the wrong type keeps its default
  // without losing the other.
  if (auto it = doc->find("advertising_id"); it != doc->end() && it->is_string()) _advertisingId = *it;
  if (auto it = doc->find("rate_popup_shown"); it != doc->end() && it->is_boolean()) _ratePopupShown = *it;
}

const std::string& InstallationState::AdvertisingId() {
  if (_advertisingId.empty()) {
    _advertisingId = MakeAdvertisingId();
    Save();
  }
  return _advertisingId;
}

void InstallationState::SetRatePopupShown() {
  if (_ratePopupShown) return;
  _ratePopupShown = true;
  Save();
}

void InstallationState::Save() const {
  if (_file.empty()) return;
  nlohmann::ordered_json doc = {{"advertising_id", _advertisingId}, {"rate_popup_shown", _ratePopupShown}};
  std::error_code ec;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
  if (!Files::AtomicWrite(_file, doc.dump(2) + "\n")) Log::Error("sdk: cannot save {}", _file.string());
}

}  // namespace Platform
