#pragma once
// One page on gears, shown by the gun shop the first time a gears gun is on
// offer. Continue plays the exit clip and the screen closes at the clip's
// next animation event, so the clip decides when it is gone. A controller
// whose exit has no such event would leave the page up for ever: it is
// refused when shown, and continue then closes at once.
#include "core/components/AnimationEventHandler.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseScreen.h"

namespace UI {

class GearsTutorialScreen final : public BaseScreen {
 public:
  static inline constexpr const char* kOutTrigger = "Out";
  static inline constexpr const char* kText = "gears_tutor_text";
  // The text renderer's inline icon: the gears icon inside the sentence.
  static inline constexpr const char* kGearsIconTag = "<sprite index=0>";
  [[nodiscard]] static int32_t _out() { return Platform::Animator::StringToHash(kOutTrigger); }

  Platform::Handle<Platform::Button> _continueButton;
  Platform::Handle<Platform::Text> _descriptionText;
  Platform::Handle<Platform::Animator> _animator;
  Platform::Handle<Game::Components::AnimationEventHandler> _animationEventHandler;

  void Show() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::GearsTutorialScreen; }

  // Whether a state the "Out" trigger leads to calls "OnAnimationEvent".
  [[nodiscard]] static bool ExitClipEndsInEvent(const Platform::Animator& animator);

 private:
  void OnContinueButtonClicked();
  void OnAnimationEvent(int eventId);

  bool _exitClipUsable = false;
  bool _waitingForEvent = false;
};

}  // namespace UI
