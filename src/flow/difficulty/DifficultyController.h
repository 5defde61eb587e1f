#pragma once
// Moves the stored difficulty value after a finished classic level: up after
// a win, down after a loss or a used-up shield. By the expected lose rate at
// the current value with the current weapon (default), or by a remote step
// per streak length. Callers update the streak counters first.
#include <cstdint>

namespace Game {

class DifficultyController final {
 public:
  DifficultyController() = delete;
  static void ChangeGameDifficulty(int32_t level, bool isWin, bool isShield);
};

}  // namespace Game
