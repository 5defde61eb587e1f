#pragma once
// A slow-motion stretch of a chunk's progress and the enemies it belongs to.
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "shooting/enemies/Enemy.h"

namespace Game {

class PathSegment final : public Platform::Component {
 public:
  PathSegment() { SetFrameHooks(0); }

  float segmentStart = 0;
  float segmentEnd = 0;
  float restoreTime = 0;
  Platform::AnimationCurve timeCurve;

  // An empty handle where the linked object had no enemy.
  [[nodiscard]] const std::vector<Platform::Handle<Enemy>>& LinkedEnemies() const noexcept { return _linkedEnemies; }
  void SetLinkedEnemies(std::vector<Platform::Handle<Enemy>> enemies) { _linkedEnemies = std::move(enemies); }

 private:
  std::vector<Platform::Handle<Enemy>> _linkedEnemies;
};

}  // namespace Game
