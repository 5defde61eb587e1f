#pragma once
// The win screen's reward progress: a bar that advances one step per won
// level towards the next outfit part or helicopter skin; a full bar presents
// the reward, got by a rewarded video (or free, by a remote switch) or turned
// down with a no-thanks button shown after a delay.
#include <memory>

#include "core/events/HandlerList.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/ButtonNoThanks.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"
#include "ui/results/ProgressBehaviours.h"

namespace UI {
class WinScreen;
}

namespace UI::WinScreenElements {

class Progress final : public Platform::Component {
 public:
  Progress() { SetFrameHooks(kUpdate); }
  static inline constexpr const char* kClothesPlacement = "ad_rewarded_winscreen_get_clothes";
  static inline constexpr const char* kHelicopterPlacement = "ad_rewarded_winscreen_get_helicopter";

  // The outfit bar group and the helicopter bar group.
  Platform::Handle<Platform::GameObject> _chest;
  Platform::Handle<Platform::Animator> _chestAnimator;
  Platform::Handle<Platform::Image> _rewardProgressImage;
  Platform::Handle<Platform::Text> _rewardProgressLabel;
  Platform::Handle<Platform::GameObject> _helicopterProgressParent;
  Platform::Handle<Platform::Animator> _helicopterAnimator;
  Platform::Handle<Platform::Image> _rewardProgressImageHelicopter;
  Platform::Handle<Platform::Text> _rewardProgressLabelHelicopter;
  float _rewardProgressTime = 0.6f;  // seconds the bar takes to advance
  Platform::Handle<Platform::GameObject> _dummyHolder;
  Platform::Handle<SimpleRewardedButtonHandler> _getButton;
  Platform::Handle<Platform::Button> _getFreeButton;
  Platform::Handle<ButtonNoThanks> _noThanksButton;
  Platform::Handle<Platform::GameObject> _equipped;
  Platform::Handle<Platform::GameObject> _rewardGO;
  Platform::Handle<Platform::Text> _rewardTitleText;
  Platform::Template _dummyPrefab;
  Platform::Handle<Platform::GameObject> _starsPrefab;
  float _noThanksDelayInSeconds = 2;
  float _delayAfterProgress = 0.3f;
  float _textScaleDuration = 0.15f;
  float _textScaleValue = 1.2f;

  Game::HandlerList<> Finished;

  void Init(WinScreen& screen);
  void Update() override;
  void OnDestroy() override;

  [[nodiscard]] float From() const noexcept { return _rewardProgressFrom; }
  [[nodiscard]] float To() const noexcept { return _rewardProgressTo; }
  [[nodiscard]] bool RewardDue() const noexcept { return _shouldShowReward; }
  [[nodiscard]] bool NoThanksShown() const noexcept { return _noThanksShown; }
  [[nodiscard]] const IProgressRewardBehaviour* Behaviour() const { return _screenBehaviour.get(); }
  // The bar's label: the value in whole percent.
  [[nodiscard]] static std::string Label(float value);

 private:
  void Show(float value);
  Platform::Routine Out();
  Platform::Routine StarsAtIdle();
  void ShowNoThanks();
  void Skip();
  void OnGet(bool success);
  void FreeGet();
  void Finish();
  [[nodiscard]] Platform::Animator* BarAnimator() const;

  Platform::Handle<WinScreen> _parentScreen;
  std::unique_ptr<IProgressRewardBehaviour> _screenBehaviour;
  bool _helicopter = false;
  float _rewardProgressFrom = 0, _rewardProgressTo = 0, _rewardProgressTimer = 0;
  bool _advancing = false;
  bool _shouldShowReward = false;
  bool _noThanksShown = false;
  bool _taken = false;
  bool _finished = false;
  float _startDelay = 0;
  Platform::Tween _noThanksTween, _labelTween, _endTween;
};

}  // namespace UI::WinScreenElements
