#include "meta/events/EventPaths.h"

#include "core/data/Var.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Game::Meta {

int EventPaths::ChoosePathIndex(int pathCount) {
  if (pathCount < 1) {
    Platform::Log::Error("EventPaths: the city has no camera path");
    return 0;
  }
  const int saved = Var::EventPathIndex();
  return saved >= 0 && saved < pathCount ? saved : 0;
}

void EventPaths::RegeneratePathIndex(int pathCount) {
  const int old = ChoosePathIndex(pathCount);
  // With one path there is nothing else to draw: drawing would never end.
  if (pathCount < 2) {
    Var::SetEventPathIndex(old);
    return;
  }
  int next = Platform::Random::Range(0, pathCount - 1);
  if (next >= old) ++next;
  Var::SetEventPathIndex(next);
}

}  // namespace Game::Meta
