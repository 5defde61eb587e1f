#pragma once
#include "core/events/GameEvent.h"

namespace Game {

// A level's start animation began (classic or cover): the pause button
// turns from gear to pause.
class StartGameAnimationTriggeredEvent final : public GameEvent {};

}  // namespace Game
