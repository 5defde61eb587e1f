#pragma once
// Where the remote configuration getters take their record from: the defaults,
// overlaid by the remote data handed in by the publisher SDK (its
// "game_settings" object). Delivered keys replace the defaults; absent keys
// keep them. The record may be replaced at any time; getters read it anew at
// each call.
#include <nlohmann/json_fwd.hpp>

#include "core/remote/TolvKitGameConfig.h"

namespace Game::Configs {

class RemoteConfigSource final {
 public:
  RemoteConfigSource() = delete;

  [[nodiscard]] static const TolvKitGameConfig& Record();
  // A record holding every default.
  [[nodiscard]] static const TolvKitGameConfig& Defaults();
  // The record becomes the defaults overlaid with `gameSettings`. A value that
  // is not a JSON object is logged and leaves the record as it was.
  static void SetRemoteData(const nlohmann::json& gameSettings);
  // Back to the defaults.
  static void Reset();
};

}  // namespace Game::Configs
