#pragma once
// The player chose or was granted another helicopter skin.
#include "core/events/GameEvent.h"

namespace Game {

class HelicopterSkinChangedEvent final : public GameEvent {};

}  // namespace Game
