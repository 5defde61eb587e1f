#pragma once
// Death-look timings of killed enemies and the cover cockroach runner
// template. Loaded once for the process through MotionConfigWrapper.
#include <memory>
#include <utility>
#include <nlohmann/json_fwd.hpp>

#include "core/links/ObjectLink.h"

namespace Game::Skins {

struct MotionConfig {
  float TerroristColorTimeIn = 0.25f;    // seconds
  float TerroristColorTimeStay = 1.0f;   // seconds
  float TerroristColorTimeOut = 1.0f;    // seconds
  bool UseTerroristColorOut = true;
  ChunkSaveSystem::GameObjectLink Cockroach;
};

// Negative durations fail the load with the field named.
void from_json(const nlohmann::json& j, MotionConfig& c);

class MotionConfigWrapper final {
 public:
  static MotionConfigWrapper& Instance();
  // The asset "Configs/MotionConfig", or the defaults (logged) when it cannot load.
  [[nodiscard]] const MotionConfig& Config() const noexcept { return _config; }
  // Tests put a config of their own in its place.
  void Replace(MotionConfig config) { _config = std::move(config); }

 private:
  MotionConfigWrapper();
  MotionConfig _config;
};

}  // namespace Game::Skins
