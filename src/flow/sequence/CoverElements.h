#pragma once
// Level-start steps of a cover level: the level chunk and its camera set,
// the level bar, the booster offer, the game controller, the start animation
// (which lets the controller shoot on the start timeline's signal) and the
// banner.
#include <memory>

#include "core/events/Handler.h"
#include "flow/sequence/MenuElements.h"
#include "flow/sequence/SequenceElement.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Game {
class CoverModeGameController;
class CoverPatternController;
}  // namespace Game

namespace Game::LevelSequence {

class CoverGenerationElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "CoverGenerationElement"; }
  void Start(LevelSequenceContext& context) override;
};

class CoverLevelBarElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "CoverLevelBarElement"; }
  void Start(LevelSequenceContext& context) override;
};

class CoverBonusBoosterElement final : public DefaultBonusBoosterElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "CoverBonusBoosterElement"; }

 protected:
  [[nodiscard]] bool HasBoosterOffer() const override;
};

class CoverGameControllerElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "CoverGameControllerElement"; }
  void Start(LevelSequenceContext& context) override;
};

// Finishes as the camera flight begins; the flight's later callbacks hold
// the controller and the level weakly, as the list frees this step at its end.
class CoverStartAnimationElement : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "CoverStartAnimationElement"; }
  void Start(LevelSequenceContext& context) override;

 protected:
  virtual void ShowMapGpsScreen(LevelSequenceContext& context);

 private:
  void StartInitialCameraAnimation();
  void CheckpointCameraAnimation();
  std::shared_ptr<CoverModeGameController> _gameController;
};

class CoverShowBannerElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "CoverShowBannerElement"; }
  void Start(LevelSequenceContext& context) override;
};

}  // namespace Game::LevelSequence
