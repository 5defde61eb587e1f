#pragma once
// What a won level counted; the win screen turns it into coins.
#include <cstdint>

namespace Game {

struct WinResultData {
  int32_t SimpleEnemiesCount = 0;
  int32_t ArmoredEnemiesCount = 0;
  int32_t BossCount = 0;
  int32_t HostagesCount = 0;
  int32_t CoverModeBigEnemiesCount = 0;
  bool IsCoverMode = false;
};

}  // namespace Game
