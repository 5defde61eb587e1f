// Banner, interstitials and rewarded videos of the SDK stand-in.
#include "platform/engine/Log.h"
#include "platform/sdk/TolvKit.h"

namespace Platform {

void TolvKit::SetAdChooser(std::shared_ptr<IAdChooser> chooser) {
  _chooser = chooser ? std::move(chooser) : _settingsChooser;
}

void TolvKit::ShowBanner() {
  // No ad may show before the player has answered the consent screen: the
  // request waits for it to close.
  if (_consentScreenOpen) {
    if (!_bannerHeld) Log::Info("sdk: banner held until the consent screen closes");
    _bannerHeld = true;
    return;
  }
  if (!_bannerShown) Log::Info("sdk: banner shown");
  _bannerShown = true;
}

void TolvKit::HideBanner() {
  if (_bannerShown) Log::Info("sdk: banner hidden");
  _bannerShown = false;
  _bannerHeld = false;
}

void TolvKit::CloseConsentScreen() {
  _consentScreenOpen = false;
  if (_bannerHeld) {
    _bannerHeld = false;
    ShowBanner();
  }
}

void TolvKit::ReportInterstitialOpportunity(const std::string& placement) {
  Track("interstitial_opportunity", {{"placement", placement}});
}

bool TolvKit::ShowInterstitial(const std::string& placement, std::function<void()> onClose) {
  if (_adShowing) {
    Log::Info("sdk: interstitial {} not shown: another ad is showing", placement);
    return false;
  }
  if (!_chooser->IsInterstitialAvailable(placement)) {
    Log::Info("sdk: no interstitial available for {}", placement);
    return false;
  }
  Log::Info("sdk: interstitial {} shown", placement);
  _adShowing = true;
  // Headless there is nothing to look at: the ad closes on the next frame.
  double seconds = 0;
  if (Windowed() && _settings.interstitialCard) {
    seconds = kInterstitialCardSeconds;
    _interstitialCardUntil = Engine::Current().GetTime().unscaledTime + seconds;
  }
  _calls.Post(
      [this, placement, onClose = std::move(onClose)] {
        _adShowing = false;
        _interstitialCardUntil = -1;
        Log::Info("sdk: interstitial {} closed", placement);
        if (onClose) onClose();
      },
      seconds);
  return true;
}

bool TolvKit::IsRewardedAvailable(const std::string& placement) const {
  return !_adShowing && _chooser->IsRewardedAvailable(placement);
}

void TolvKit::ShowRewarded(const std::string& placement, std::function<void(bool)> onClose) {
  auto deliver = [this, placement](std::function<void(bool)> callback, bool watched) {
    _calls.Post([placement, callback = std::move(callback), watched] {
      Log::Info("sdk: rewarded {} closed, {}", placement, watched ? "watched" : "not watched");
      if (callback) callback(watched);
    });
  };
  if (!IsRewardedAvailable(placement)) {
    Log::Info("sdk: no rewarded video available for {}", placement);
    deliver(std::move(onClose), false);
    return;
  }
  Log::Info("sdk: rewarded {} shown", placement);
  _adShowing = true;
  // The chooser may answer at once or when a player has chosen; either way the
  // game hears of it on a later frame.
  auto answered = std::make_shared<bool>(false);
  _chooser->ChooseRewarded(placement, [this, answered, deliver, onClose = std::move(onClose)](bool watched) mutable {
    if (*answered) return;
    *answered = true;
    _adShowing = false;
    deliver(std::move(onClose), watched);
  });
}

}  // namespace Platform
