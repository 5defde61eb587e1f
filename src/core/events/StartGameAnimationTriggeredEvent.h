#pragma once
#include "core/events/GameEvent.h"

namespace Game {

// A level's start animation began (classic or cover).
class StartGameAnimationTriggeredEvent final : public GameEvent {};

}  // namespace Game
