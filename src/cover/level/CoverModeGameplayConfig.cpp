/*
 * Reads the cover tuning from JSON over the struct's own defaults and hands out one shared
 * instance through Get. A key that is left out keeps its default, and a failed load gives defaults
 * throughout.
 */
#include "cover/level/CoverModeGameplayConfig.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Game {

namespace {

// When the key is there it must hold an array of at least three numbers; a shorter one throws.
Platform::Vector3 Vec(const nlohmann::json& j, const char* key, const Platform::Vector3& fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  return {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>()};
}

}  // namespace

void from_json(const nlohmann::json& j, CoverModeGameplayConfig& c) {
  c.MinSqrDistanceForObstacleStand = j.value("MinSqrDistanceForObstacleStand", c.MinSqrDistanceForObstacleStand);
  c.PauseCameraAmplitude = Vec(j, "PauseCameraAmplitude", c.PauseCameraAmplitude);
  c.PauseCameraFrequency = Vec(j, "PauseCameraFrequency", c.PauseCameraFrequency);
  c.PauseCameraPhase = Vec(j, "PauseCameraPhase", c.PauseCameraPhase);
}

const CoverModeGameplayConfig& CoverModeGameplayConfig::Get() {
  // Set once, even after a failed load: a first call before the engine exists fixes the defaults
  // for the rest of the process.
  static const std::shared_ptr<const CoverModeGameplayConfig> s_config = [] {
    std::shared_ptr<const CoverModeGameplayConfig> config;
    if (Platform::Engine::Exists())
      config = Platform::Engine::Current().GetResources().Load<CoverModeGameplayConfig>(kCoverModeGameplayConfigPath);
    if (!config) {
      Platform::Log::Error("'{}' did not load; cover tuning keeps its defaults", kCoverModeGameplayConfigPath);
      config = std::make_shared<CoverModeGameplayConfig>();
    }
    return config;
  }();
  return *s_config;
}

}  // namespace Game
