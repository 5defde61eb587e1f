/*
 * Keeps one current configuration record, which starts as the defaults and is replaced whole by
 * each accepted delivery.
 */
#include "core/remote/RemoteConfigSource.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Game::Configs {

namespace {
TolvKitGameConfig& Current() {
  static TolvKitGameConfig record;
  return record;
}
}  // namespace

const TolvKitGameConfig& RemoteConfigSource::Record() {
  return Current();
}

const TolvKitGameConfig& RemoteConfigSource::Defaults() {
  static const TolvKitGameConfig defaults;
  return defaults;
}

void RemoteConfigSource::SetRemoteData(const nlohmann::json& gameSettings) {
  if (!gameSettings.is_object()) {
    Platform::Log::Error("remote config: game settings are {}, not an object; record kept", gameSettings.type_name());
    return;
  }
  // Starts from fresh defaults, so keys from an earlier delivery do not linger. The current record
  // is replaced only after the overlay is complete.
  TolvKitGameConfig record;
  OverlayJson(record, gameSettings, "game_settings");
  Current() = std::move(record);
}

void RemoteConfigSource::Reset() {
  Current() = TolvKitGameConfig{};
}

}  // namespace Game::Configs
