#pragma once
// The colours that tell the cast apart at a glance, for scenes drawn from
// primitives. Hues are kept far apart and matched to what players expect:
//   enemy      red          (shoot it)
//   hostage    green        (keep it alive)
//   player     blue         (you)
//   explosive  orange       (barrels, gas tanks: shoot for a blast)
//   boss       dark purple  (a tougher enemy)
//   building   warm greys, ground olive-grey, so characters stand out
//   effect     bright yellow for muzzle flashes, tracers and sparks
//   blood      dark red
#include "platform/engine/Math.h"

namespace Platform::Palette {

inline constexpr Color kEnemy{0.86f, 0.16f, 0.14f, 1};
inline constexpr Color kHostage{0.18f, 0.78f, 0.25f, 1};
inline constexpr Color kPlayer{0.18f, 0.42f, 0.92f, 1};
inline constexpr Color kExplosive{1.0f, 0.55f, 0.05f, 1};
inline constexpr Color kBoss{0.45f, 0.15f, 0.55f, 1};
inline constexpr Color kBuilding{0.72f, 0.68f, 0.62f, 1};
inline constexpr Color kBuildingDark{0.52f, 0.5f, 0.48f, 1};
inline constexpr Color kRoof{0.42f, 0.3f, 0.26f, 1};
inline constexpr Color kGround{0.46f, 0.5f, 0.4f, 1};
inline constexpr Color kRoad{0.3f, 0.3f, 0.32f, 1};
inline constexpr Color kEffect{1.0f, 0.92f, 0.35f, 1};
inline constexpr Color kBlood{0.55f, 0.04f, 0.04f, 1};
inline constexpr Color kMissingTexture{1.0f, 0.0f, 1.0f, 1};

}  // namespace Platform::Palette
