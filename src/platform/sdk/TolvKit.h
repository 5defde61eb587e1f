#pragma once
// The publisher services SDK as an honest local service. It answers every call
// the game makes of the real one; results that a device would get later (the
// initialised flag, ad results, remote data) arrive on later frames, never
// inside the call.
//
// Life: the app adds it to the engine with its settings; the game calls Start
// with its configuration record; after TolvKitSettings::initDelaySeconds of
// unscaled time the remote configuration is taken in (callback), then
// IsInitialized turns true and the consent screen closes.
//
// Files in the data folder: analytics.jsonl (every tracking call, one JSON
// line each), tolvkit-install.json (advertising id, rate popup flag) and the
// optional remote-config.json.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdk/AdChooser.h"
#include "platform/sdk/AnalyticsJournal.h"
#include "platform/sdk/DeferredCalls.h"
#include "platform/sdk/InstallationState.h"
#include "platform/sdk/Localization.h"
#include "platform/sdk/TolvKitConfig.h"

namespace Platform {

struct Product;

// How an obtained or lost item was paid for.
enum class ItemSource { Free = 1, Ads = 2, SoftCurrency = 3, HardCurrency = 4, IAP = 5 };
[[nodiscard]] std::string_view ToString(ItemSource source);

struct RuntimeInfo {
  std::string appVersion;
  std::string advertisingId;
};

// The event name the SDK gives custom exceptions (label, detail).
inline constexpr const char* kCustomExceptionEvent = "custom_exception";
// Height of the ad banner strip at the bottom of the screen, in pixels.
inline constexpr float kBannerHeightPx = 100.0f;
// How long the interstitial card shows in a window, unscaled seconds.
inline constexpr double kInterstitialCardSeconds = 1.0;

class TolvKit final : public EngineSubsystem {
 public:
  explicit TolvKit(TolvKitSettings settings = {});
  ~TolvKit() override;

  // The SDK of the current engine; one with default settings is added when
  // the app has not added one.
  static TolvKit& Current();

  // --- start-up ---
  // Only the first call counts; later ones are logged and ignored.
  void Start(TolvKitConfig config);
  [[nodiscard]] bool IsStarted() const noexcept { return _started; }
  [[nodiscard]] bool IsInitialized() const noexcept { return _initialized; }
  [[nodiscard]] bool HasApplicationKey() const noexcept { return !_config.applicationKey.empty(); }
  [[nodiscard]] const TolvKitSettings& Settings() const noexcept { return _settings; }

  // --- consent ---
  // Open from Start until the SDK has initialised, and again after a revoke
  // until the next frame.
  [[nodiscard]] bool IsConsentScreenOpen() const noexcept { return _consentScreenOpen; }
  // Unknown until initialised.
  [[nodiscard]] ConsentApplies GetConsentApplies() const noexcept;
  void RevokeConsent();
  [[nodiscard]] int ConsentRevokeCount() const noexcept { return _consentRevokes; }

  // --- ads ---
  // While the consent screen is open the request is held and the banner
  // shows when the screen closes (unless hidden meanwhile).
  void ShowBanner();
  void HideBanner();
  [[nodiscard]] bool IsBannerShown() const noexcept { return _bannerShown; }
  [[nodiscard]] bool IsBannerHeld() const noexcept { return _bannerHeld; }
  // An analytics call: the game reached a place where an interstitial may show.
  void ReportInterstitialOpportunity(const std::string& placement);
  // True when an interstitial is shown; `onClose` then runs on a later frame
  // (after the one-second card in a window). False: nothing shown, `onClose`
  // is not called.
  bool ShowInterstitial(const std::string& placement, std::function<void()> onClose = {});
  [[nodiscard]] bool IsRewardedAvailable(const std::string& placement) const;
  // The result (true: watched to the end) arrives on a later frame; an
  // unavailable video answers false, also on a later frame.
  void ShowRewarded(const std::string& placement, std::function<void(bool)> onClose = {});
  [[nodiscard]] bool IsAdShowing() const noexcept { return _adShowing; }
  // The setting's chooser unless replaced (null restores it).
  void SetAdChooser(std::shared_ptr<IAdChooser> chooser);

  // --- analytics (each appends one record) ---
  void TrackLevelStarted(const std::string& tag, int level, int score, const std::string& extra);
  void TrackLevelCompleted(const std::string& tag, int level, int score, const std::string& extra, int intParam,
                           const std::string& textParam);
  void TrackLevelFailed(const std::string& tag, int level, int score, const std::string& extra, int intParam,
                        const std::string& textParam);
  void TrackChunkStarted(const std::string& name, int number, const AnalyticsDictionary& data);
  void TrackChunkCompleted(const AnalyticsDictionary& data);
  void TrackChunkFailed(const AnalyticsDictionary& data);
  void TrackEvent(const std::string& name);
  void TrackEvent(const std::string& name, const std::string& text1, const std::string& text2);
  void TrackEvent(const std::string& name, int int1, int int2, const std::string& text);
  void TrackEvent(const std::string& name, int int1, const std::string& text1, const std::string& text2);
  void TrackEvent(const std::string& name, int int1, int int2, const std::string& text1, const std::string& text2);
  // The custom exception event: TrackEvent(kCustomExceptionEvent, label, detail).
  void TrackCustomException(const std::string& label, const std::string& detail);
  void TrackItemObtained(const std::string& item, int count, ItemSource source, const AnalyticsDictionary& data);
  void TrackItemLost(const std::string& item, int count, ItemSource source, const AnalyticsDictionary& data);
  void TrackScreen(const std::string& name);
  void TrackClick(const std::string& screen, const std::string& element);
  void TrackRewardedPlacementShown(const std::string& placement);
  void TrackApplicationLoaded();
  // The product with its transaction; the receipt is never written.
  void TrackPurchase(const Product& product);
  [[nodiscard]] const std::deque<AnalyticsRecord>& AnalyticsRecords() const noexcept { return _journal.Records(); }
  [[nodiscard]] const AnalyticsJournal& Journal() const noexcept { return _journal; }

  // --- remote configuration ---
  // The game's values as delivered ("game_settings"); an empty object until
  // remote data has been taken in, or when there is none.
  [[nodiscard]] const nlohmann::json& GameConfig() const noexcept { return _gameConfig; }
  [[nodiscard]] bool HasRemoteConfig() const noexcept { return _remoteDelivered; }
  // 0 until remote data with a segment arrives.
  [[nodiscard]] int AbTestSegment() const noexcept;

  // --- localisation ---
  [[nodiscard]] std::string GetLocalizedString(const std::string& id, const std::string& arg0 = {},
                                               const std::string& arg1 = {}, const std::string& arg2 = {},
                                               const std::string& arg3 = {}, const std::string& arg4 = {});
  // Unknown and unavailable languages leave the language as it is (logged).
  void ChangeLanguage(TolvKitLanguage language);
  [[nodiscard]] TolvKitLanguage Language() const noexcept { return _localization.Language(); }

  // --- popups, permissions, runtime ---
  // The game shows its own rate popup; the SDK remembers (per installation).
  void ShowCustomRatePopup();
  [[nodiscard]] bool WasRatePopupShown() const noexcept { return _installation.RatePopupShown(); }
  // The system's permission prompt; here a log line.
  void RequestNotificationToken();
  [[nodiscard]] int NotificationRequestCount() const noexcept { return _notificationRequests; }
  [[nodiscard]] RuntimeInfo GetRuntimeInfo();
  void ShowCrossPromotion();
  void HideCrossPromotion();
  [[nodiscard]] bool IsCrossPromotionShown() const noexcept { return _crossPromoShown; }

  // --- engine hooks ---
  // The journal's lines of a frame reach its file after the frame's
  // preferences commit (end of frame).
  void OnFrameBegin() override { _journal.Hold(); }
  void OnUpdate() override;
  void OnRenderOverlay(FrameData& frame) override;
  void OnEndOfFrame() override { _journal.Release(); }

 private:
  void Track(std::string call, nlohmann::ordered_json args);
  void FinishInitialization();
  void CloseConsentScreen();
  void TakeInRemoteConfig();
  [[nodiscard]] std::filesystem::path DataFolder() const;
  [[nodiscard]] bool Windowed() const;

  TolvKitSettings _settings;
  TolvKitConfig _config;
  AnalyticsJournal _journal;
  InstallationState _installation;
  Localization _localization;
  DeferredCalls _calls;
  std::shared_ptr<SettingsAdChooser> _settingsChooser;
  std::shared_ptr<IAdChooser> _chooser;

  bool _started = false;
  bool _initialized = false;
  bool _consentScreenOpen = false;
  int _consentRevokes = 0;
  bool _bannerShown = false;
  bool _bannerHeld = false;
  bool _adShowing = false;
  double _interstitialCardUntil = -1;
  bool _crossPromoShown = false;
  int _notificationRequests = 0;
  nlohmann::json _gameConfig = nlohmann::json::object();
  bool _remoteDelivered = false;
  int _abTestSegment = 0;
};

}  // namespace Platform
