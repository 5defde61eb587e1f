/*
 * Keeps the player on a rating prompt until a countdown uncovers the close button and lets the
 * back key work. OnEnable loads the delay and wires the buttons, a tapped star enables the rate
 * button, and that button opens the store page and closes the screen shortly after. OnDisable
 * takes the handlers off again.
 */
#include "ui/menus/AndroidRateGameScreen.h"

#include "core/remote/RemoteConfigWrapper.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/window/StorePage.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

void AndroidRateGameScreen::OnEnable() {
  _secondUntilShowCloseButton = Game::Configs::RemoteConfigWrapper::SecondsUntilShowCloseButtonRateGameAndroid();
  if (auto* b = _closeButton.GetAlive()) {
    b->GetGameObject().SetActive(false);
    b->onClick.AddListener([this] { Close(); });
  }
  if (auto* b = _rateButton.GetAlive()) {
    b->onClick.AddListener([this] { OnClickRateButton(); });
    b->interactable = false;
  }
  if (auto* s = _rateStars.GetAlive()) s->StarClicked.Add(Game::Handler<>::Bind(*this, &AndroidRateGameScreen::OnStarClicked));
}

void AndroidRateGameScreen::OnDisable() {
  for (auto* b : {_closeButton.GetAlive(), _rateButton.GetAlive()})
    if (b) b->onClick.RemoveAllListeners();
  if (auto* s = _rateStars.GetAlive())
    s->StarClicked.RemoveLast(Game::Handler<>::Bind(*this, &AndroidRateGameScreen::OnStarClicked));
}

void AndroidRateGameScreen::Start() {
  // The SDK now counts its rate popup as shown, which lets closing screens
  // bring the banner back.
  ScreenServices::NotifyCustomRatePopupShown();
}

void AndroidRateGameScreen::Update() {
  BaseScreen::Update();
  if (_closeButtonShown) return;
  // Unscaled time keeps the countdown running while the game's time scale is zero. From 3 seconds
  // with frames of 0.5, the sixth update reaches 0 and shows the button at once; a configured
  // value of zero or less shows it on the first update.
  if (_secondUntilShowCloseButton > 0) _secondUntilShowCloseButton -= Platform::Time::UnscaledDeltaTime();
  if (_secondUntilShowCloseButton <= 0) {
    _closeButtonShown = true;
    if (auto* b = _closeButton.GetAlive()) b->GetGameObject().SetActive(true);
    CloseOnBack = true;
  }
}

void AndroidRateGameScreen::OnStarClicked() {
  if (auto* b = _rateButton.GetAlive()) b->interactable = true;
}

void AndroidRateGameScreen::OnClickRateButton() {
  Platform::StorePage::OpenApplicationPage();
  // The delayed call may fire after the screen is gone, so it holds a handle and does nothing
  // then.
  Platform::Handle<AndroidRateGameScreen> self(this);
  Platform::Tweens::DelayedCall(
      kCloseAfterRate,
      [self] {
        if (AndroidRateGameScreen* s = self.GetAlive()) s->Close();
      },
      true);
}

}  // namespace UI
