#pragma once
#include <cstdint>

namespace CoverMode {

// Bit numbers of the completed-tutorials mask.
enum class TutorialType : int32_t {
  KillEnemy = 0,
  Explosion = 1,
  Hostage = 2,
  Armored = 3,
  EnergySphere = 4,
  GearsTutorial = 5,
  CoverModeKillEnemy = 6,
  CoverModeExplosion = 7,
  CoverModeBrokeGlass = 8,
  CoverModeCrushing = 9,
  CoverModeObstacle = 10,
};

}  // namespace CoverMode
