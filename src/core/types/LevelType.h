/*
 * Numbers level and mode kinds explicitly, so reordering the enumerators changes no value.
 */
#pragma once
#include <cstdint>

namespace Game {

enum class LevelType : int32_t { Simple = 0, Hostage = 1, Boss = 2, Hard = 3, CoverMode = 4 };

enum class GameMode : int32_t { AroundTower = 0, BetweenBuildings = 1, Cottages = 2, Cover = 3 };

}  // namespace Game
