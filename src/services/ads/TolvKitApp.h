#pragma once
// Starts the publisher SDK once, before the first scene, and names the ad
// placements (passed verbatim to the SDK and to analytics).
namespace Platform {
class TolvKit;
}

namespace Game {

class TolvKitApp final {
 public:
  TolvKitApp() = delete;

  static inline constexpr const char* AD_INTERSTITIAL_LEVEL_COMPLETED = "ad_interstitial_level_completed";
  static inline constexpr const char* AD_INTERSTITIAL_LEVEL_FAILED = "ad_interstitial_level_failed";
  static inline constexpr const char* AD_VIDEO_SKIPLEVEL = "ad_rewarded_skiplevel";
  static inline constexpr const char* AD_VIDEO_MAINMENU_BOOSTER_SHIELD = "ad_rewarded_booster_mainmenu_shield";
  static inline constexpr const char* AD_VIDEO_MAINMENU_BOOSTER_WEAPON = "ad_rewarded_booster_mainmenu_weapon";
  static inline constexpr const char* AD_VIDEO_BONUSLEVEL = "ad_rewarded_bonuslevel";
  static inline constexpr const char* AD_VIDEO_WINSCREEN_CHEST = "ad_rewarded_winscreen_chest";
  static inline constexpr const char* AD_VIDEO_WINSCREEN_BOSS_CHEST = "ad_rewarded_winscreen_boss_chest";
  static inline constexpr const char* AD_VIDEO_WINSCREEN_X3 = "ad_rewarded_winscreen_x3";
  static inline constexpr const char* AD_VIDEO_WINSCREEN_GET_CLOTHES = "ad_rewarded_winscreen_get_clothes";
  static inline constexpr const char* AD_VIDEO_WINSCREEN_GET_HELICOPTER = "ad_rewarded_winscreen_get_helicopter";
  static inline constexpr const char* AD_VIDEO_CUSTOMIZE_GET_CLOTHES = "ad_rewarded_customize_get_clothes";
  static inline constexpr const char* AD_VIDEO_CUSTOMIZE_GET_HELICOPTER = "ad_rewarded_customize_get_helicopter";
  static inline constexpr const char* AD_VIDEO_ENERGY = "ad_rewarded_energy";

  // Configures the SDK (the game asks for the notification permission itself,
  // the application key the build was given, attribution updates on, the
  // remote-configuration callback), starts it and shows the banner straight
  // on the SDK, so the no-ads switch does not apply. The remote record is
  // taken in before OnRemoteConfigUpdated runs.
  static void Init(Platform::TolvKit& sdk);
  // The game needs nothing more when remote configuration arrives.
  static void OnRemoteConfigUpdated();
};

}  // namespace Game
