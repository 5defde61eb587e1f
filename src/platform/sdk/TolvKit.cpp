/*
 * Runs the SDK's start-up and basic services on this machine, with answers taken from settings and
 * local files. Start stores the configuration, opens the consent screen, loads the language and
 * posts FinishInitialization, which OnUpdate runs on a later frame. That step takes in the remote
 * configuration, marks the kit initialised and then makes the start-up requests the configuration
 * asks for. In between, the kit is started but not initialised. OnRenderOverlay draws placeholder
 * cards from the state kept here.
 */
#include "platform/sdk/TolvKit.h"

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/sdk/BuildVersion.h"
#include "platform/sdk/RemoteConfigFile.h"

namespace Platform {

namespace {
// A free function over the settings, so the constructor can call it while the kit's own members
// are still being built.
std::filesystem::path FolderOf(const TolvKitSettings& s) {
  return s.dataFolder.empty() ? Files::DataFolder() : s.dataFolder;
}

// The publisher's keys are seven lower-case letters.
bool LooksLikeApplicationKey(const std::string& key) {
  // "abcdefg" passes; "Abcdefg" and "abc1efg" do not. Start only warns about a mismatch and
  // carries on.
  if (key.size() != 7) return false;
  for (char c : key)
    if (c < 'a' || c > 'z') return false;
  return true;
}
}  // namespace

// A value outside the enumerators, such as one cast from an integer, leaves the switch and reads
// "Unknown".
std::string_view ToString(ItemSource source) {
  switch (source) {
    case ItemSource::Free: return "Free";
    case ItemSource::Ads: return "Ads";
    case ItemSource::SoftCurrency: return "SoftCurrency";
    case ItemSource::HardCurrency: return "HardCurrency";
    case ItemSource::IAP: return "IAP";
  }
  return "Unknown";
}

// The later initialisers read the member _settings, not the moved-from parameter, so _settings has
// to be declared before them in the class. Both choosers begin as the same object, which answers
// from the ads setting.
TolvKit::TolvKit(TolvKitSettings settings)
    : _settings(std::move(settings)),
      _journal(FolderOf(_settings) / "analytics.jsonl"),
      _installation(FolderOf(_settings) / "tolvkit-install.json"),
      _localization(_settings.localizationFolder, _settings.defaultLanguage),
      _settingsChooser(std::make_shared<SettingsAdChooser>(_settings.ads)),
      _chooser(_settingsChooser) {}

TolvKit::~TolvKit() = default;

// The engine owns the kit. An app that wants its own settings has to add its kit before the first
// call here, or a default one takes the place.
TolvKit& TolvKit::Current() {
  Engine& engine = Engine::Current();
  if (TolvKit* kit = engine.GetSubsystem<TolvKit>()) return *kit;
  Log::Info("sdk: none added by the app; starting one with default settings");
  return *engine.AddSubsystem(std::make_unique<TolvKit>());
}

std::filesystem::path TolvKit::DataFolder() const { return FolderOf(_settings); }

bool TolvKit::Windowed() const { return Engine::Exists() && !Engine::Current().RenderBackend().IsHeadless(); }

void TolvKit::Start(TolvKitConfig config) {
  // A second Start must not replace the configuration or post a second FinishInitialization.
  if (_started) {
    Log::Warning("sdk: Start called again; the first configuration stays");
    return;
  }
  _started = true;
  if (config.applicationKey.empty()) {
    Log::Warning("sdk: started without an application key");
  } else if (!LooksLikeApplicationKey(config.applicationKey)) {
    Log::Warning("sdk: the application key is not seven lower-case letters");
  }
  _config = std::move(config);
  Log::Info("sdk: starting (custom notification request {}, attribution update {}); ready in {:.2f} s",
            _config.customNotificationRequest, _config.attributionConfigUpdate, _settings.initDelaySeconds);
  _consentScreenOpen = true;
  TolvKitLanguage language =
      _config.languageOverride != TolvKitLanguage::Unknown ? _config.languageOverride : _settings.defaultLanguage;
  // Done at once rather than at the end of initialisation, so lookups work during the delay. It
  // also replaces a language chosen before Start.
  _localization.SetLanguage(language);
  // Even a delay of 0 waits for a later frame, so Start returns before the configuration's
  // callback can run.
  _calls.Post([this] { FinishInitialization(); }, _settings.initDelaySeconds);
}

// The order matters to the game: its remoteConfigUpdated callback runs inside the first step,
// while _initialized is still false, so GetConsentApplies answers Unknown there.
void TolvKit::FinishInitialization() {
  TakeInRemoteConfig();
  _initialized = true;
  CloseConsentScreen();
  Log::Info("sdk: initialised");
  // Unless the game asks for the permission itself, the SDK asks at start-up.
  if (!_config.customNotificationRequest) RequestNotificationToken();
  if (_config.automaticBanner) ShowBanner();
}

void TolvKit::TakeInRemoteConfig() {
  std::filesystem::path file =
      _settings.remoteConfigFile.empty() ? DataFolder() / "remote-config.json" : _settings.remoteConfigFile;
  auto data = ReadRemoteConfigFile(file);
  // With no usable file the current values stay, nothing is marked as delivered and the callback
  // is not called.
  if (!data) return;
  _gameConfig = std::move(data->gameSettings);
  _abTestSegment = data->abTestSegment;
  _remoteDelivered = true;
  // Logs the segment in effect, which is the override when one is set, not necessarily the file's.
  Log::Info("sdk: remote configuration from {} ({} values, segment {})", file.string(), _gameConfig.size(),
            AbTestSegment());
  // Comes last so that the callback can already read the new values and segment.
  if (_config.remoteConfigUpdated) _config.remoteConfigUpdated();
}

// An override wins over the delivered value: file 3 with override 5 gives 5, and without an
// override 3.
int TolvKit::AbTestSegment() const noexcept { return _config.segmentOverride.value_or(_abTestSegment); }

// The setting is held back until initialisation ends, so callers see the same unknown phase as
// with a service that answers late.
ConsentApplies TolvKit::GetConsentApplies() const noexcept {
  return _initialized ? _settings.consentApplies : ConsentApplies::Unknown;
}

void TolvKit::RevokeConsent() {
  ++_consentRevokes;
  Log::Info("sdk: privacy consent revoked; the consent screen asks again");
  // The stand-in's consent screen has nothing to ask; it closes on the next frame.
  _consentScreenOpen = true;
  // Posted rather than called directly, so the game can observe the open screen for the rest of
  // this frame.
  _calls.Post([this] { CloseConsentScreen(); });
}

std::string TolvKit::GetLocalizedString(const std::string& id, const std::string& arg0, const std::string& arg1,
                                        const std::string& arg2, const std::string& arg3, const std::string& arg4) {
  return _localization.Get(id, {arg0, arg1, arg2, arg3, arg4});
}

void TolvKit::ChangeLanguage(TolvKitLanguage language) {
  if (language == TolvKitLanguage::Unknown) {
    Log::Warning("sdk: ChangeLanguage(Unknown) ignored; staying with {}", LanguageName(Language()));
    return;
  }
  // The result is not passed on; if the load fails, Language() shows which language is still in
  // use.
  _localization.SetLanguage(language);
}

void TolvKit::ShowCustomRatePopup() {
  Log::Info("sdk: custom rate popup shown");
  _installation.SetRatePopupShown();
}

void TolvKit::RequestNotificationToken() {
  ++_notificationRequests;
  Log::Info("sdk: notification permission requested (no prompt on this machine)");
}

// Not a plain getter: the first call on a new installation makes the advertising id and writes the
// installation file. A version in the settings takes precedence over the build's.
RuntimeInfo TolvKit::GetRuntimeInfo() {
  std::string version = _settings.appVersion.empty() ? std::string(kAppVersion) : _settings.appVersion;
  return {version, _installation.AdvertisingId()};
}

void TolvKit::ShowCrossPromotion() { _crossPromoShown = true; }
void TolvKit::HideCrossPromotion() { _crossPromoShown = false; }

// Posted work advances only here, the end of start-up and the closing of the consent screen
// included, so a kit that gets no updates stays in its starting phase.
void TolvKit::OnUpdate() { _calls.RunDue(); }

void TolvKit::OnRenderOverlay(FrameData& frame) {
  // Used as the screen size when there is no engine to ask.
  int width = 540, height = 960;
  if (Engine::Exists()) {
    width = Engine::Current().GetInput().ScreenWidth();
    height = Engine::Current().GetInput().ScreenHeight();
  }
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  // A filled rectangle with a centred label, in commands taken from past
  // frames (the renderer's spares come back only through AppendUiCommand).
  auto card = [&frame](Vector2 min, Vector2 max, Color fill, Color ink, const char* text, float fontSize) {
    UiDrawCommand& rect = AppendUiCommand(frame.ui);
    rect.min = min;
    rect.max = max;
    rect.color = fill;
    UiDrawCommand& label = AppendUiCommand(frame.ui);
    label.kind = UiDrawCommand::Kind::Text;
    label.min = min;
    label.max = max;
    label.color = ink;
    label.text = text;
    label.fontSize = fontSize;
  };
  if (_bannerShown) card({0, 0}, {w, kBannerHeightPx}, {0.12f, 0.12f, 0.14f, 1}, {0.8f, 0.8f, 0.8f, 1}, "Ad banner", 28);
  // A placeholder where the publisher's promotion would be: at the right edge,
  // just above the middle, clear of a game's top bar and title.
  if (_crossPromoShown)
    card({w - 180, h * 0.5f}, {w - 20, h * 0.5f + 100}, {0.25f, 0.45f, 0.75f, 1}, {1, 1, 1, 1}, "More games", 22);
  // Unscaled time, so the card also runs out while the game is paused.
  const double now = Engine::Exists() ? Engine::Current().GetTime().unscaledTime : 0;
  // A negative end time means no card. The end itself is excluded: with 12.0 the card shows at
  // 11.9 and is gone at 12.0. It is appended after the banner and promotion because it covers the
  // full screen.
  if (_interstitialCardUntil >= 0 && now < _interstitialCardUntil)
    card({0, 0}, {w, h}, {0.05f, 0.05f, 0.06f, 0.95f}, {1, 1, 1, 1}, "Advertisement", 40);
}

}  // namespace Platform
