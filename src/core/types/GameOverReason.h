#pragma once
// Why a level attempt was lost.
namespace Game {
enum class GameOverReason : int { PlayerKilled = 0, HostageDown = 1 };
}  // namespace Game
