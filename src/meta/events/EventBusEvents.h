#pragma once
// Bus events of the live-event schedule; none carries data.
#include "core/events/GameEvent.h"

namespace Game {

class NewWaitingEventAppeared final : public GameEvent {};
class EventStarted final : public GameEvent {};
class EventWaitsToFinish final : public GameEvent {};
class EventFinished final : public GameEvent {};

}  // namespace Game

namespace Game {
// The city's camera reached the step it was sent to.
class EventAnimationFinished final : public GameEvent {};
}  // namespace Game
