#pragma once
// The services of one game round: the progress through the current chunk
// and the mode's motion service. The game controller calls Init when its
// round starts, Update first in its frame, DeInit when torn down.
// The chunk progress and the cover motion are made by the makers installed
// in LevelServiceFactories; tests may hand a progress in.
#include <memory>

#include "core/contracts/IPatternProgress.h"

namespace Game {

class IMotionService;

class GameServices final {
 public:
  GameServices() = delete;
  static void Init();
  // A round whose chunk progress is the one given (tests drive p with it).
  static void Init(std::unique_ptr<IPatternProgress> progress);
  static void Update();
  static void DeInit();
  [[nodiscard]] static bool IsActive() noexcept;
  // The round's progress; none outside a round or when no maker is installed.
  [[nodiscard]] static IPatternProgress* Progress() noexcept;
  // The concrete progress (the class lives in chunks: the caller includes its
  // header); none as above or when the round's progress is of another kind.
  template <class T>
  [[nodiscard]] static T* CurveProgress() noexcept {
    return dynamic_cast<T*>(Progress());
  }
  // p of the current chunk; 0 outside a round.
  [[nodiscard]] static float PatternPercent() noexcept;
  [[nodiscard]] static IMotionService& Motion();
};

}  // namespace Game
