/*
 * Answers the analytics questions about one chunk through a handle that can outlive it: once the
 * chunk is destroyed it reads as nameless, without explosives and inactive, instead of being
 * reached through a dangling pointer.
 */
#include "flow/game/LoggableChunk.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "shooting/explosions/Explosive.h"

namespace Game {

std::string LoggableChunk::GetName() const {
  const auto* p = _pattern.GetAlive();
  return p ? p->GetGameObject().Name() : std::string{};
}

int LoggableChunk::GetExplosivesCount() const {
  const auto* p = _pattern.GetAlive();
  if (!p) return 0;
  std::vector<Explosive*> explosives;
  p->GetGameObject().GetComponentsInChildren(explosives);
  return static_cast<int>(explosives.size());
}

bool LoggableChunk::IsInactive() const {
  const auto* p = _pattern.GetAlive();
  return !p || p->isInactivePattern;
}

}  // namespace Game
