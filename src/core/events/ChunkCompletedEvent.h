#pragma once
#include "core/events/GameEvent.h"

namespace Game::Events {

// Raised after every chunk finish has been reported (also one past the list's end).
class ChunkCompletedEvent final : public GameEvent {};

}  // namespace Game::Events
