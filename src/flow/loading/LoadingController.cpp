/*
 * Runs start-up as several independent waits that meet in Update. Start launches the bar tween and
 * a coroutine that requests the assets; each sets its own flag when it ends, in whichever order.
 * Update polls those flags and the SDK each frame, then does the final set-up once and loads the
 * level. A failure at either stage goes through Fail, which records the path and so blocks Update
 * for good.
 */
#include "flow/loading/LoadingController.h"

#include "core/catalogs/CharacterCustomizationConfig.h"
#include "core/catalogs/WeaponCustomizationConfig.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/configs/HealthConfig.h"
#include "core/data/Var.h"
#include "core/pool/PoolConfig.h"
#include "core/pool/PoolManager.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/reports/CustomExceptionEvent.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/WorldsSettings.h"
#include "flow/level/LevelConfigWrapper.h"
#include "flow/level/LevelSceneLoader.h"
#include "flow/level/StoreCalls.h"
#include "flow/loading/RuntimePerformance.h"
#include "meta/currency/MoneyAgent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/sdk/TolvKit.h"
#include "platform/tween/Tweens.h"
#include "services/ads/TolvKitWrapper.h"
#include "services/analytics/LogAnalytics.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/UIPrefabMapping.h"

namespace Game {

namespace {
// Naming T explicitly lets the generic lambdas below convert to the typed receiver.
template <typename T>
std::unique_ptr<IAssetAsyncLoader> Loader(const char* path, std::function<void(std::shared_ptr<const T>)> assign) {
  return std::make_unique<AssetAsyncLoader<T>>(path, std::move(assign));
}
}  // namespace

std::vector<std::unique_ptr<IAssetAsyncLoader>> LoadingController::StartupLoaders() {
  std::vector<std::unique_ptr<IAssetAsyncLoader>> loaders;
  // The setters never receive null: the loader skips the receiver when an asset is missing and
  // only reports the failure.
  loaders.push_back(
      Loader<UI::UIPrefabMapping>("Configs/UiPrefabMapping", [](auto a) { UI::ScreenManager::SetMapping(a); }));
  loaders.push_back(Loader<Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig",
                                                               [](auto a) { GlobalSettings::SetWeaponConfig(a); }));
  loaders.push_back(Loader<Configs::CharacterCustomizationConfig>(
      "Configs/CharacterCustomizationConfig", [](auto a) { GlobalSettings::SetCharactersConfig(a); }));
  loaders.push_back(Loader<HealthConfig>("Configs/HealthConfig", [](auto a) { GlobalSettings::SetHealthConfig(a); }));
  loaders.push_back(
      Loader<Configs::WorldsConfig>("Configs/WorldsConfig", [](auto a) { GlobalSettings::Worlds.SetWorldConfig(a); }));
  loaders.push_back(Loader<PoolConfig>("Configs/PoolConfig", [](auto a) { PoolManager::SetPoolConfig(a); }));
  loaders.push_back(Loader<ChunkSaveSystem::ChunkPrefabConfig>(
      "Configs/ChunkPrefabConfig", [](auto a) { GlobalSettings::SetChunkPrefabConfig(a); }));
  return loaders;
}

std::vector<std::string> LoadingController::StartupAssets() {
  std::vector<std::string> paths;
  // Builds the loaders just to read their paths and drops them unstarted, so the asset list is
  // written in one place only.
  for (const auto& loader : StartupLoaders()) paths.push_back(loader->AssetPath());
  return paths;
}

void LoadingController::Start() {
  if (!_keepLogLevel) Platform::Log::SetLevel(Platform::LogLevel::Error);
  RuntimePerformance::InitGlobalSettings();

  _loaders = StartupLoaders();

  StoreCalls::Setup();

  // The tween callbacks hold handles instead of raw pointers, so they do nothing once the
  // controller or the image is gone.
  Platform::Handle<LoadingController> self(this);
  Platform::Handle<Platform::Image> bar = fill_image;
  if (Platform::Image* image = bar.GetAlive()) image->SetFillAmount(0);
  Platform::Tweens::To<float>([bar] { return bar ? bar->FillAmount() : 0.0f; },
                              [bar](const float& v) {
                                if (Platform::Image* image = bar.GetAlive()) image->SetFillAmount(v);
                              },
                              1.0f, kBarSeconds)
      .SetEase(Platform::Ease::Linear)
      .SetTarget(this)
      .OnComplete([self] {
        if (LoadingController* c = self.GetAlive()) c->ui_loading_finished = true;
      });

  StartCoroutine(LoadProgress());
  // Update does nothing until this is set.
  loading = true;
}

Platform::Routine LoadingController::LoadProgress() {
  // Suspends before touching the loaders, so Start finishes first and no load is requested before
  // the end of the frame.
  co_await Platform::WaitForEndOfFrame();
  _loadersComplete = 0;
  for (auto& loader : _loaders) {
    // The callback keeps its own copy of the path, so the text passed to Fail does not depend on
    // the loader.
    const std::string path = loader->AssetPath();
    loader->StartLoading([this, path](bool loaded) { OnLoadingComplete(path, loaded); });
  }
}

void LoadingController::OnLoadingComplete(const std::string& path, bool loaded) {
  if (!loaded) Fail(path, "the configuration did not load");
  // A failed asset counts too, so this flag means that every loader has answered, not that every
  // asset arrived. With one of the seven missing, the count still reaches 7, and it is the entry
  // in _failed that holds start-up back.
  if (++_loadersComplete == static_cast<int>(_loaders.size())) _loadingComplete = true;
}

void LoadingController::Fail(const std::string& path, const std::string& why) {
  Platform::Log::Error("LoadingController: {}: {}; start-up stops", path, why);
  Analytics::CustomExceptionEvent::Send(kAssetNotLoaded, path);
  _failed.push_back(path);
  if (Platform::Text* label = error_label.GetAlive()) {
    // The text is rebuilt from the whole list each time, so a second failure shows both paths
    // instead of replacing the first.
    std::string text = "The game cannot start: missing";
    for (const auto& p : _failed) text += " " + p;
    label->SetText(std::move(text));
    label->GetGameObject().SetActive(true);
  }
}

void LoadingController::Update() {
  // Nothing empties _failed, so after one failure this returns on every later frame.
  if (!loading || !_failed.empty()) return;
  Platform::TolvKit& sdk = Platform::TolvKit::Current();
  if (sdk.IsConsentScreenOpen() || !ui_loading_finished || !_loadingComplete || !sdk.IsInitialized()) return;
  // Cleared before the work below, so the steps run a single time even though the conditions stay
  // true on later frames.
  loading = false;
  // The levels configuration's path comes with the remote record, now in.
  if (!LevelConfigWrapper::Instance().GetLevelsConfig()) {
    // The path is put together at this point because its last part comes from the settings.
    Fail(std::string(LevelConfigWrapper::kFolder) + GlobalSettings::LevelConfigPath(), "the levels configuration is missing");
    return;
  }
  // Only an index of 0 asks for notifications during start-up.
  if (Configs::RemoteConfigWrapper::PushNotificationPopupLevelIndex() == 0) TolvKitWrapper::SendRequestNotification();
  RuntimePerformance::LoadingComplete();
  GlobalSettings::Switches.ShowBanners = RuntimePerformance::IsShowBanners();
  GlobalSettings::Switches.BloodEnabled = Var::BloodEnabled();
  // Unknown means that no language was chosen for debugging, and the SDK keeps its own.
  if (Var::DebugLanguage() != TolvKitLanguage::Unknown) sdk.ChangeLanguage(Var::DebugLanguage());
  StoreCalls::TryRestore();
  // A kill on the win screen before its plate paid leaves the level's coins owed.
  Meta::MoneyAgent::PayOwedLevelCoins();
  // Comes last, so the switches, the language, the restore call and the owed coins are dealt with
  // before the scene change is requested. The callback captures nothing, so it does not need this
  // controller to outlive the loading scene.
  LevelSceneLoader::LoadLevel(Var::CurrentLevel(), kLevelFade, [] { Analytics::LogAnalytics::ApplicationLoaded(); });
}

}  // namespace Game
