#pragma once
// What the publisher SDK stand-in is started with (the game's configuration
// record) and how it behaves on this machine (settings the app fills from its
// command line).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/TolvKitLanguage.h"

namespace Platform {

// The configuration record the game builds before starting the SDK. Fields the
// game does not set keep these defaults.
struct TolvKitConfig {
  // The publisher's key for this game; a secret: never logged, never stored.
  std::string applicationKey;
  // The game asks for the notification permission itself (RequestNotificationToken);
  // otherwise the SDK asks once it has initialised.
  bool customNotificationRequest = false;
  bool attributionConfigUpdate = false;
  // Called (on a later frame) each time remote configuration data is taken in.
  std::function<void()> remoteConfigUpdated;
  // Forces the SDK's language; Unknown leaves the SDK's own choice.
  TolvKitLanguage languageOverride = TolvKitLanguage::Unknown;
  // Replaces the A/B test segment of the remote data when set.
  std::optional<int> segmentOverride;
  // Shows the banner as soon as the SDK has initialised.
  bool automaticBanner = false;
};

// What ads answer headless and by default: every ad is watched to the end,
// every rewarded video is closed early, or no ad is ever available.
enum class AdsMode { Watch, Skip, Unavailable };
// "watch", "skip", "unavailable"; nullopt for anything else.
[[nodiscard]] std::optional<AdsMode> ParseAdsMode(std::string_view text);

enum class ConsentApplies { Unknown, Yes, No };

struct TolvKitSettings {
  AdsMode ads = AdsMode::Watch;
  // Seconds of unscaled time from Start to the initialised flag.
  double initDelaySeconds = 0.5;
  // The remote configuration file; empty means "remote-config.json" in the
  // data folder, which may be absent.
  std::filesystem::path remoteConfigFile;
  // Empty means Files::DataFolder().
  std::filesystem::path dataFolder;
  // The application key as the build was given it (the app reads it from
  // the environment); the game copies it into TolvKitConfig.
  std::string applicationKey;
  // Whether privacy consent applies to this player, known once initialised.
  ConsentApplies consentApplies = ConsentApplies::Yes;
  TolvKitLanguage defaultLanguage = TolvKitLanguage::English;
  // Where the language texts live, below the assets folder.
  std::string localizationFolder = "Localization";
  std::string appVersion;  // empty means the build's version
  // In a window an interstitial shows a stand-in card for a moment. A replayed
  // touch script was recorded headless, where the ad closes at once, and its
  // taps would come late by the card's time.
  bool interstitialCard = true;
};

}  // namespace Platform
