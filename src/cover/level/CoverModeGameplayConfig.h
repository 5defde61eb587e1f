#pragma once
// "Configs/CoverModeGameplayConfig": the cover tuning the obstacles read.
//
//   {"MinSqrDistanceForObstacleStand": 1, "PauseCameraAmplitude": [0.05, 0.03, 0],
//    "PauseCameraFrequency": [1.3, 1.7, 0], "PauseCameraPhase": [0, 1.57, 0]}
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace Game {

inline constexpr const char* kCoverModeGameplayConfigPath = "Configs/CoverModeGameplayConfig";

struct CoverModeGameplayConfig {
  // Squared metres: a secondary hostage nearer its obstacle place than this stands.
  float MinSqrDistanceForObstacleStand = 1;
  // The obstacle camera's sway while a run is held: metres, hertz, radians per axis.
  Platform::Vector3 PauseCameraAmplitude{0, 0, 0};
  Platform::Vector3 PauseCameraFrequency{0, 0, 0};
  Platform::Vector3 PauseCameraPhase{0, 0, 0};

  // Loaded on first use and kept; defaults (logged) when the asset is missing.
  [[nodiscard]] static const CoverModeGameplayConfig& Get();
};

void from_json(const nlohmann::json& j, CoverModeGameplayConfig& c);

}  // namespace Game
