#pragma once
#include <cstdint>

namespace Game {

// Why a level attempt was lost.
enum class GameOverReason : int32_t { PlayerKilled = 0, HostageDown = 1 };

}  // namespace Game
