/*
 * Gives the screens plain functions for ads, analytics, the rating popup, cross-promotion, consent
 * and localised text. Each call goes straight to the SDK, the ads wrapper or the analytics module,
 * and nothing is stored here.
 */
#include "ui/framework/ScreenServices.h"

#include "platform/sdk/TolvKit.h"
#include "services/ads/TolvKitWrapper.h"
#include "services/analytics/LogAnalytics.h"

namespace UI::ScreenServices {

namespace {
// Looked up at each call rather than kept, so the functions use whichever instance is current at
// that moment.
Platform::TolvKit& Sdk() { return Platform::TolvKit::Current(); }
using Analytics::LogAnalytics;
using Game::TolvKitWrapper;
}  // namespace

void HideBanner() { TolvKitWrapper::HideBanner(); }
void ShowBanner() { TolvKitWrapper::ShowBanner(); }
bool RatePopupWasShown() { return Sdk().WasRatePopupShown(); }
void NotifyCustomRatePopupShown() { Sdk().ShowCustomRatePopup(); }

// ScreenManager::Show calls this once for each screen it builds, after AfterShown.
void LogScreen(const std::string& screenName) { LogAnalytics::Screen(screenName); }
void LogClick(const std::string& screen, const std::string& element) { LogAnalytics::LogClick(screen, element); }
void SlotOnScreen(const std::vector<std::string>& placements) { LogAnalytics::SlotOnScreen(placements); }
void LogRestart(Game::GameOverReason reason) { LogAnalytics::LogRestart(reason); }

void ShowInterstitial(const std::string& placement) { TolvKitWrapper::ShowInterstitial(placement); }
bool CanShowRewarded(const std::string& placement) { return TolvKitWrapper::CanShowRewarded(placement); }
void ShowRewarded(const std::string& placement, std::function<void(bool)> done) {
  // The callback is handed on and not called here; when it runs, and with what value, is up to the
  // wrapper.
  TolvKitWrapper::ShowRewarded(placement, std::move(done));
}

void ShowCrossPromotion() { Sdk().ShowCrossPromotion(); }
void HideCrossPromotion() { Sdk().HideCrossPromotion(); }

std::string GetIdfa() { return TolvKitWrapper::GetIdfa(); }
std::string GetAppVersionWithABTest() { return TolvKitWrapper::GetAppVersionWithABTest(); }
// Any answer other than Yes reads as false.
bool ConsentApplies() { return Sdk().GetConsentApplies() == Platform::ConsentApplies::Yes; }
void RevokeConsent() { Sdk().RevokeConsent(); }

std::string Localised(const std::string& id, const std::string& arg0, const std::string& arg1) {
  return Sdk().GetLocalizedString(id, arg0, arg1);
}

}  // namespace UI::ScreenServices
