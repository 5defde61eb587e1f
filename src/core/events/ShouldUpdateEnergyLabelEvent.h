#pragma once
#include "core/events/GameEvent.h"

namespace Game::Events {

// The displayed live-event energy changed: energy counters redraw.
class ShouldUpdateEnergyLabelEvent final : public GameEvent {};

}  // namespace Game::Events
