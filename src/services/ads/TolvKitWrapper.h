#pragma once
// The game's calls into the publisher SDK's ads and small runtime services.
// The debug no-ads switch (GlobalSettings::NoAdsMode, read at every call)
// suppresses interstitials, rewarded videos and banner requests made here and
// answers success at once.
#include <functional>
#include <string>

namespace Game {

class TolvKitWrapper final {
 public:
  TolvKitWrapper() = delete;

  // Reports the opportunity to the SDK on every call. No-ads: calls
  // `onClose` at once and answers true. Otherwise the SDK's answer (logged);
  // it calls `onClose` when the ad closes.
  static bool ShowInterstitial(const std::string& place, std::function<void()> onClose = {});
  // Nothing under no-ads.
  static void ShowBanner();
  // Also under no-ads: the banner shown at start-up must still go.
  static void HideBanner();
  // Nothing at all (no callback) when no video is ready, no-ads or not.
  // No-ads: `onClose(true)` at once. Otherwise the SDK calls it when the video
  // closes, with whether the reward may be granted.
  static void ShowRewarded(const std::string& place, std::function<void(bool)> onClose = {});
  // The SDK's answer; the no-ads switch is not consulted.
  [[nodiscard]] static bool CanShowRewarded(const std::string& place);
  // The version, and "." and the A/B test segment unless it is 0.
  [[nodiscard]] static std::string GetAppVersionWithABTest();
  // Marks the request sent for this process, asks the SDK for the
  // notification permission and token, and reports the popup to analytics
  // the first time ever.
  static void SendRequestNotification();
  // The advertising id; "N/A" when the SDK has none. Never logged.
  [[nodiscard]] static std::string GetIdfa();
};

}  // namespace Game
