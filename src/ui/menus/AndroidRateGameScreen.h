#pragma once
// The rate-the-game screen: five stars, a rate button that opens the store
// page once a star is tapped, and a close button that appears after a delay
// of real time. It cannot be left by the back key before that.
#include "platform/ui/Button.h"
#include "ui/framework/BaseScreen.h"
#include "ui/menus/RateStar.h"

namespace UI {

class AndroidRateGameScreen final : public BaseScreen {
 public:
  static inline constexpr float kCloseAfterRate = 0.5f;  // seconds of real time

  Platform::Handle<Platform::Button> _closeButton;
  Platform::Handle<Platform::Button> _rateButton;
  Platform::Handle<RateStarsController> _rateStars;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::AndroidRateGameScreen; }
  [[nodiscard]] bool CloseButtonShown() const noexcept { return _closeButtonShown; }

 private:
  void OnClickRateButton();
  void OnStarClicked();
  float _secondUntilShowCloseButton = 0;
  bool _closeButtonShown = false;
};

}  // namespace UI
