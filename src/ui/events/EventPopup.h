#pragma once
// The live event's popup: what the event is, what its waves pay (an outfit
// on a dummy, or cash), and its countdown. How it was opened decides its
// continue button: into the city at the event's start or at a level start,
// none when asked for from the city's info buttons, a plain close once the
// event's time is over. At the start it can be closed only after a few
// seconds, so the player reads it first.
#include "platform/animation/Animator.h"
#include "platform/engine/Scenes.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/PopupScreen.h"

namespace UI {

enum class EventPopupState : int { FirstShow = 0, StartGameShow = 1, InfoShow = 2, TimeOver = 3 };

class EventPopup final : public PopupScreen {
 public:
  static inline constexpr const char* kOnInTrigger = "on_in";
  static inline constexpr const char* kNormalTrigger = "Normal";

  Platform::Handle<Platform::Button> _buttonClose;
  Platform::Handle<Platform::Animator> _buttonCloseAnimator;
  Platform::Handle<Platform::Button> _continueButton;
  Platform::Handle<Platform::Text> _continueButtonText;
  Platform::Handle<Platform::Text> _descriptionText;
  Platform::Handle<Platform::Text> _headerText;
  Platform::Handle<Platform::GameObject> _timerIcon;
  Platform::Handle<Platform::Text> _timerText;
  Platform::Handle<Platform::GameObject> _lastChanceObject;
  Platform::Handle<Platform::GameObject> _eventOverRibbon;
  Platform::Handle<Platform::GameObject> _dummyParent;
  Platform::Template _dummyPrefab;
  Platform::Handle<Platform::GameObject> _moneyObject;
  Platform::Handle<Platform::Text> _rewardTypeText;
  Platform::Handle<Platform::Image> _icon;

  // Called right after the screen manager has shown the popup.
  void Init(EventPopupState state);
  // The back key, then the countdown.
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::EventPopup; }
  [[nodiscard]] EventPopupState State() const noexcept { return _state; }

 private:
  void SetContinue(const char* labelId, void (*action)(EventPopup&));
  void ShowRewardPreview();
  void HideCloseButtonForAWhile();
  void UpdateTimer();

  EventPopupState _state = EventPopupState::InfoShow;
  Platform::Tween _closeButtonTween;
};

}  // namespace UI
