#pragma once
// The services of one game round: the progress through the current chunk
// and the mode's motion service. The game controller calls Init when its
// round starts, Update first in its frame, DeInit when torn down.
// CurveProgress and Motion require an instance; the chunk progress and the
// cover motion are made by the makers installed in LevelServiceFactories.
#include "core/services/ILevelService.h"

namespace Game {

class CurveProgress;
class IMotionService;

class GameServices final {
 public:
  GameServices() = delete;
  static void Init();
  static void Update();
  static void DeInit();
  [[nodiscard]] static bool IsActive() noexcept;
  // The concrete class lives in chunks: the caller includes its header.
  template <class T = Game::CurveProgress>
  [[nodiscard]] static T& CurveProgress() {
    return static_cast<T&>(Progress());
  }
  [[nodiscard]] static IMotionService& Motion();

 private:
  [[nodiscard]] static ILevelService& Progress();
};

}  // namespace Game
