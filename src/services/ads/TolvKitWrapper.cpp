/*
 * Forwards the game's ad and notification calls to the current SDK instance, looked up afresh for
 * each call. The no-ads switch is tested only after the part that must happen either way: the
 * opportunity report for an interstitial, the availability test for a rewarded video. A close
 * callback is either called here at once or handed to the SDK, never both.
 */
#include "services/ads/TolvKitWrapper.h"

#include <fmt/format.h>

#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"
#include "platform/sdk/TolvKit.h"
#include "services/analytics/LogAnalytics.h"

namespace Game {

namespace {
Platform::TolvKit& Sdk() {
  return Platform::TolvKit::Current();
}
}  // namespace

bool TolvKitWrapper::ShowInterstitial(const std::string& place, std::function<void()> onClose) {
  Sdk().ReportInterstitialOpportunity(place);
  if (GlobalSettings::NoAdsMode()) {
    // The callback is empty by default, and calling an empty std::function throws.
    if (onClose) onClose();
    return true;
  }
  // onClose is moved away here, so nothing after this line may use it.
  const bool shown = Sdk().ShowInterstitial(place, std::move(onClose));
  Platform::Log::Info("Interstitial result {}", shown ? "True" : "False");
  return shown;
}

void TolvKitWrapper::ShowBanner() {
  Platform::Log::Info("ShowBanner");
  if (GlobalSettings::NoAdsMode()) return;
  Sdk().ShowBanner();
}

void TolvKitWrapper::HideBanner() {
  Platform::Log::Info("HideBanner");
  Sdk().HideBanner();
}

void TolvKitWrapper::ShowRewarded(const std::string& place, std::function<void(bool)> onClose) {
  if (!CanShowRewarded(place)) return;
  if (GlobalSettings::NoAdsMode()) {
    if (onClose) onClose(true);
    return;
  }
  Sdk().ShowRewarded(place, std::move(onClose));
}

bool TolvKitWrapper::CanShowRewarded(const std::string& place) {
  return Sdk().IsRewardedAvailable(place);
}

std::string TolvKitWrapper::GetAppVersionWithABTest() {
  std::string version = Sdk().GetRuntimeInfo().appVersion;
  const int segment = Sdk().AbTestSegment();
  // Version 1.4 in segment 3 becomes 1.4.3; in segment 0 it stays 1.4.
  if (segment != 0) version += fmt::format(".{}", segment);
  return version;
}

void TolvKitWrapper::SendRequestNotification() {
  DataStorage::Data::Session().IsRequestNotificationSend = true;
  Sdk().RequestNotificationToken();
  auto& prefs = DataStorage::Data::Preferences();
  if (!prefs.RequestNotificationSendLogged()) {
    // The flag before the event: a report that fails must not repeat every run.
    prefs.SetRequestNotificationSendLogged(true);
    Analytics::LogAnalytics::LogPushPopupShown();
  }
}

std::string TolvKitWrapper::GetIdfa() {
  std::string id = Sdk().GetRuntimeInfo().advertisingId;
  return id.empty() ? "N/A" : id;
}

}  // namespace Game
