#pragma once
// Bus events of a cover level's root, checkpoints and finish.
#include "core/events/GameEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Game {

// A running hostage entered the finish; every one that enters raises its own.
class AgentReachedFinish final : public GameEvent {
 public:
  explicit AgentReachedFinish(Platform::Handle<Platform::GameObject> agent) : Agent(agent) {}
  Platform::Handle<Platform::GameObject> Agent;
};

// The main hostage has been put on the checkpoint the level resumes at.
class RestoreFromCheckpointEvent final : public GameEvent {};

// The main hostage took checkpoint `Number`; the level bar shows it as progress.
class CoverCheckpointTakenEvent final : public GameEvent {
 public:
  explicit CoverCheckpointTakenEvent(int number) : Number(number) {}
  int Number;
};

}  // namespace Game
