#pragma once
// Enemy poses, stored as int32 in chunk files.
#include <cstdint>

namespace Game {

enum class EnemyIdleState : int32_t {
  Stay = 1,
  Stay2 = 2,
  Sit = 3,
  SitOn = 4,
  StayAutomate = 5,
  StayMiniGun = 6,
  SitLow = 7,
  AimHostage = 8,
  Thinking = 9,
  DoubleHanded = 10,
  Sniper = 11,
  Shotgun = 12,
};

enum class EnemyAimShootState : int32_t {
  Stay = 0,
  StayHandUp = 1,
  SitHandUp = 2,
  StayAutomate = 3,
  StayMiniGun = 4,
  SittingAim = 5,
  DoubleHanded = 6,
  Sniper = 7,
  Shotgun = 8,
};

[[nodiscard]] constexpr bool IsEnemyIdleState(int32_t v) noexcept {
  return v >= 1 && v <= 12;
}
[[nodiscard]] constexpr bool IsEnemyAimShootState(int32_t v) noexcept {
  return v >= 0 && v <= 8;
}

}  // namespace Game
