#pragma once
// Events raised by the scene data when a level starts and when its world is
// chosen again.
#include "core/events/GameEvent.h"

namespace Game::Events {

// Once per level scene, after the level number and world of the new level are set.
class LevelStartedEvent final : public GameEvent {};

// Each time the level's world and game mode have been chosen again; world-bound
// scene objects re-evaluate whether they are shown.
class WorldUpdatedEvent final : public GameEvent {};

}  // namespace Game::Events
