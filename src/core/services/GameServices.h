#pragma once
// The services of one game round: the progress through the current chunk
// and the mode's motion service. The game controller calls Init when its
// round starts, Update first in its frame, DeInit when torn down.
// CurveProgress and Motion require an instance.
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
  [[nodiscard]] static Game::CurveProgress& CurveProgress();
  [[nodiscard]] static IMotionService& Motion();
};

}  // namespace Game
