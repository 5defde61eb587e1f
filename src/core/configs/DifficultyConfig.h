#pragma once
// Measured lose rates by level, weapon family and difficulty (speed) bin, from
// the remote tables "predefined_levels_loserates" and "random_levels_loserates".
// Parsed once per process; families without data fall back to the pistol.
#include <map>
#include <string>
#include <vector>

#include "core/catalogs/WeaponCustomizationConfig.h"

namespace Game::Configs {

class DifficultyConfig final {
 public:
  DifficultyConfig() = delete;
  struct SingleDifficultyPoint {
    float SpeedBin;
    float LoseRate;  // percent
  };

  // Fractions in [0, 1].
  [[nodiscard]] static float GetLoseRate(int level, GunType gunType, float currentSpeed);
  [[nodiscard]] static float GetEventLoseRate(GunType gunType, float currentSpeed);
  // Percent.
  [[nodiscard]] static float GetPredefinedLevelLoseRate(int level, GunType gunType, float currentSpeed);
  [[nodiscard]] static float GetRandomLevelLoseRate(GunType gunType, float currentSpeed);
  // Letter case ignored; unknown names give Pistol.
  [[nodiscard]] static GunType GetGunTypeFromString(const std::string& gunTypeString);

  static void ResetForTests();

 private:
  friend struct DifficultyTablesAccess;

 public:
  struct Tables {
    std::map<int, std::map<GunType, std::vector<SingleDifficultyPoint>>> structured;
    std::map<GunType, std::vector<SingleDifficultyPoint>> random;
  };
  static Tables& Data();
};

}  // namespace Game::Configs
