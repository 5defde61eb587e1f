#pragma once
// The level's world is settled: backdrops place the world's background anew.
#include "core/events/GameEvent.h"

namespace Game {

class UpdateWorldBackgroundEvent final : public GameEvent {};

}  // namespace Game
