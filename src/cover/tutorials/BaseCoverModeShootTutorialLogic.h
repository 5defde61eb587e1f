#pragma once
// The shared run of the cover tutorials: when the hostage enters the zone the
// logic picks its target; without one (or one that can no longer be shown)
// the tutorial completes unseen. Otherwise the game freezes, the message
// points at the target and follows it each frame, and only a shot whose
// touch hit is the target (or below it) goes through, steered onto the
// target point. Meanwhile the camera zooms in, on real time. The message's
// closing thaws the game and zooms back out; the completion is saved only at
// the level win.
#include <memory>

#include "core/events/Handler.h"
#include "cover/tutorials/BaseTutorialLogic.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Platform {
class Transform;
}
namespace Game {
class CoverModeCameraZoom;
class CoverPatternController;
class ICameraFovUpdater;
class PlayerFiredEvent;
}  // namespace Game

namespace CoverMode {

class BaseCoverModeShootTutorialLogic : public BaseTutorialLogic, public Game::HandlerOwner {
 public:
  // Candidates at this squared distance or farther are never chosen.
  static inline constexpr float kMaxSquaredDistance = 100000;
  // The zoomed-in view, of the zoom's initial one.
  static inline constexpr float kZoomShare = 0.85f;

  void Prepare(BaseTutorial& tutorial) override;
  void Destroy() override;
  void StartTutorial() override;
  void OnTutorialMessageClosed() override;
  void Update() override;
  [[nodiscard]] bool WaitForWin() const override { return true; }

  [[nodiscard]] virtual bool CanShowMessage() const = 0;
  // The transform a shot must hit (itself or a child).
  [[nodiscard]] virtual Platform::Transform* GetTutorialTarget() const = 0;
  // Where the message points and the let-through shot goes.
  [[nodiscard]] virtual Platform::Vector3 GetTutorialTargetPoint() const = 0;
  void DefaultComplete();

  [[nodiscard]] bool Showing() const noexcept { return _showing; }

 protected:
  // Picks the target among the candidates; called at the start.
  virtual void ChooseTarget() = 0;
  [[nodiscard]] Game::CoverPatternController* Pattern() const;
  [[nodiscard]] Game::CoverModeCameraZoom* Zoom() const;
  // The main hostage's position; the tutorial's own when there is none.
  [[nodiscard]] Platform::Vector3 HostagePosition() const;
  [[nodiscard]] Platform::Vector3 ZonePosition() const;
  // Index of the nearest of `points` to `from` within kMaxSquaredDistance, or -1;
  // the first of equals wins.
  template <typename Points>
  [[nodiscard]] static int Nearest(const Points& points, const Platform::Vector3& from) {
    int best = -1;
    float bestDistance = kMaxSquaredDistance;
    for (size_t i = 0; i < points.size(); ++i) {
      if (!points[i]) continue;
      const Platform::Vector3 d = *points[i] - from;
      const float sq = glm::dot(d, d);
      if (sq < bestDistance) best = static_cast<int>(i), bestDistance = sq;
    }
    return best;
  }

 private:
  void OnPlayerFiredDuringTutorial(const Game::PlayerFiredEvent& e);
  void StopListening();
  void ZoomIn();
  void ZoomOut();
  void ResetZoom();

  Platform::Handle<Game::CoverPatternController> _pattern;
  Platform::Handle<Game::CoverModeCameraZoom> _zoom;
  // The zoom out this logic handed the zoom; only that one is reset.
  std::shared_ptr<Game::ICameraFovUpdater> _zoomOut;
  bool _showing = false;
  bool _listening = false;
};

}  // namespace CoverMode
