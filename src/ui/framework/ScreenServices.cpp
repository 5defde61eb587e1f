#include "ui/framework/ScreenServices.h"

#include "platform/sdk/TolvKit.h"

namespace UI::ScreenServices {

namespace {
Platform::TolvKit& Sdk() { return Platform::TolvKit::Current(); }
}  // namespace

void HideBanner() { Sdk().HideBanner(); }
void ShowBanner() { Sdk().ShowBanner(); }
bool RatePopupWasShown() { return Sdk().WasRatePopupShown(); }
void NotifyCustomRatePopupShown() { Sdk().ShowCustomRatePopup(); }

void LogScreen(const std::string& screenName) { Sdk().TrackScreen(screenName); }
void LogClick(const std::string& screen, const std::string& element) { Sdk().TrackClick(screen, element); }

void SlotOnScreen(const std::vector<std::string>& placements) {
  std::string joined;
  for (const auto& p : placements) joined += (joined.empty() ? "" : ",") + p;
  Sdk().TrackEvent("slot_on_screen", joined, "");
}

void LogRestart(Game::GameOverReason reason) {
  Sdk().TrackEvent("restart", reason == Game::GameOverReason::HostageDown ? "HostageDown" : "PlayerKilled", "");
}

void ShowInterstitial(const std::string& placement) { Sdk().ShowInterstitial(placement); }
bool CanShowRewarded(const std::string& placement) { return Sdk().IsRewardedAvailable(placement); }
void ShowRewarded(const std::string& placement, std::function<void(bool)> done) {
  Sdk().ShowRewarded(placement, std::move(done));
}

void ShowCrossPromotion() { Sdk().ShowCrossPromotion(); }
void HideCrossPromotion() { Sdk().HideCrossPromotion(); }

std::string GetIdfa() { return Sdk().GetRuntimeInfo().advertisingId; }
std::string GetAppVersionWithABTest() {
  return Sdk().GetRuntimeInfo().appVersion + "." + std::to_string(Sdk().AbTestSegment());
}
bool ConsentApplies() { return Sdk().GetConsentApplies() == Platform::ConsentApplies::Yes; }
void RevokeConsent() { Sdk().RevokeConsent(); }

std::string Localised(const std::string& id, const std::string& arg0, const std::string& arg1) {
  return Sdk().GetLocalizedString(id, arg0, arg1);
}

}  // namespace UI::ScreenServices
