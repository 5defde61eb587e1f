/*
 * Takes a won level through to the next scene. OnGameWin updates streaks and progress, clears
 * per-level state and then opens the win screen, or loads the next level directly when the HUD is
 * off in regular play. Closing the win screen runs a handler that requests an interstitial and
 * loads the next scene, in some cases after a rate popup. Var::IsEventPlayActive selects the event
 * or regular path at several points, so it has to keep its value until the win screen has been set
 * up.
 */
#include "flow/win/CommonWinLogic.h"

#include "core/audio/HelicopterSoundController.h"
#include "core/configs/BonusLevelsConfigWrapper.h"
#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLoader.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "flow/difficulty/DifficultyController.h"
#include "flow/level/LevelConfigWrapper.h"
#include "flow/level/LevelSceneLoader.h"
#include "flow/win/WinScreenContent.h"
#include "meta/boosters/BoosterManager.h"
#include "meta/events/EventUtils.h"
#include "meta/offers/GunOfferService.h"
#include "meta/offers/StarterPackService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "services/ads/TolvKitApp.h"
#include "shooting/player/Player.h"
#include "services/ads/TolvKitWrapper.h"
#include "services/analytics/LogAnalytics.h"
#include "ui/framework/PopupScreen.h"
#include "ui/framework/ScreenManager.h"

namespace Game {

using Configs::RemoteConfigWrapper;

namespace {
UI::BaseScreen* Show(UIScreens id) {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  return screens ? screens->Show(id) : nullptr;
}
}  // namespace

void CommonWinLogic::OnGameWin() {
  HelicopterSoundController::SetHelicopterSound(HelicopterSoundController::HelicopterSoundVolume::WinLose);
  UI::TweenMainThemeVolume(true);
  if (Player* player = DataStorage::Data::SceneLinks().PlayerRef.GetAlive()) player->Deactivate();
  if (!Var::IsEventPlayActive) Var::SetLevelAttempt(1);
  // Runs before the level counter moves, so the difficulty controller receives the number of the
  // level just won.
  SetupGameDifficulty();
  // The win screen pays the bonus level just played: read it before the rotation moves on.
  if (!Var::IsEventPlayActive) _wonBonusLevel = Configs::BonusLevelsConfigWrapper::GetBonusLevel(Var::CurrentLevel());
  // An event win counts in its own total and leaves the regular level where it was.
  if (Var::IsEventPlayActive)
    Var::SetTotalEventLevelsWon(Var::TotalEventLevelsWon() + 1);
  else
    Var::SetCurrentLevel(Var::CurrentLevel() + 1);
  Var::ResetCoverCheckpoint();
  Configs::BonusLevelsConfigWrapper::UpdateBonusLevelRotationIndex(Var::CurrentBonusLevel());
  Configs::BonusLevelsConfigWrapper::ClearBonusSettings();
  LevelConfigWrapper::ClearOverrideWorld();
  GlobalSettings::ChangeGameWorld();
  if (Var::IsEventPlayActive)
    EndEvent();
  else if (GlobalSettings::Switches.HudEnabled)
    ShowWinScreen();
  else
    LevelSceneLoader::LoadLevel(Var::CurrentLevel(), kLevelFade, {});
  // Placed after the win screen is set up, because ShowWinScreen reads the booster weapon id to
  // decide on an offer.
  if (BoosterManager* boosters = LevelServices::BoosterManager()) boosters->RemoveBooster(BoosterType::Weapon, true);
}

void CommonWinLogic::SetupGameDifficulty() {
  // Cover-mode wins change neither the streaks nor the difficulty.
  if (_winResultData.IsCoverMode) return;
  if (Var::IsEventPlayActive) {
    Var::SetEventWinStreak(Var::EventWinStreak() + 1);
    Var::SetEventLoseStreak(0);
  } else {
    Var::SetWinStreak(Var::WinStreak() + 1);
    Var::SetLoseStreak(0);
    Var::SetShieldLoseStreak(0);
  }
  DifficultyController::ChangeGameDifficulty(Var::CurrentLevel(), true, false);
}

void CommonWinLogic::EndEvent() {
  Var::SetNightCityEventWinAnimationPlayed(false);
  // Asked before NextLevel moves the event on, so it refers to the level just won.
  if (Meta::EventUtils::IsLastLevelOnWave()) {
    Analytics::LogAnalytics::LogEventStatus("wave_finished");
    Var::SetEventWaveStarted(false);
  }
  Meta::EventUtils::NextLevel();
  Var::SetLastEventPatterns("");
  // Needs IsEventPlayActive still true, since CommonWinScenario uses it to pick the event screen
  // and its close handler. Once that handler is bound, clearing the flag below no longer affects
  // the choice.
  ShowWinScreen();
  Var::SetCurrentWorld(Var::PrevEventWorld());
  Var::IsEventPlayActive = false;
  Var::SetStartFromChunk(1);
}

void CommonWinLogic::ShowWinScreen() {
  // Counts wins of both modes as one progress number. From level 12 with 4 event wins, a regular
  // win gives 13 + 4 - 1 = 16 and an event win gives 12 + 5 - 1 = 16.
  const int32_t n = Var::CurrentLevel() + Var::TotalEventLevelsWon() - 1;
  GlobalSettings::WeaponSkin skin = GlobalSettings::GetBoosterWeaponSkinInfoByLevel(n);
  DisableLevelbar();
  if (skin) {
    const bool canBuy = Configs::WeaponCostConfigs::Instance().CanBuyForReal(skin->Name);
    // In this order: the weapon-booster check may record a put-off level.
    const auto offered = [n] { return GlobalSettings::BoosterWeaponId() != -1 || BoosterManager::IsWeaponBoosterLevel(n); };
    // The starter pack has priority while the weapon can be bought and the pack was neither
    // activated nor purchased. Otherwise the gun offer is considered; canBuy is tested again
    // because a weapon that cannot be bought also lands in this branch and gets no offer.
    if (!canBuy || Offers::StarterPackService::IsStarterPackActivated() || Var::StarterPackPurchased()) {
      // offered() stands last so that its booster check, which can record a level, is skipped when
      // the cheaper conditions already fail.
      if (n >= RemoteConfigWrapper::PurchasesGunOfferFromLevel() && canBuy && offered()) {
        Offers::GunOfferService::TryActivateGunOffer(skin->Id);
        // DefaultPurchasingElement reads this switch at a later level start and clears it when it
        // opens the offer.
        GlobalSettings::Switches.ShowGunOfferOnLevelStart = true;
      }
    } else if (offered()) {
      Offers::StarterPackService::TryActivateStarterPack(skin->Id);
      GlobalSettings::Switches.ShowStarterPackOnLevelStart = true;
    }
  }
  CommonWinScenario();
}

// The event path calls this twice, from ShowWinScreen and from EventWinScenario, so it has to stay
// repeatable.
void CommonWinLogic::DisableLevelbar() {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  if (!screens) return;
  if (UI::BaseScreen* bar = screens->TryGetScreen(UIScreens::LevelBar)) bar->GetGameObject().SetActive(false);
  screens->Hide(UIScreens::CoverModeKillCounter);
}

void CommonWinLogic::CommonWinScenario() {
  if (Var::IsEventPlayActive)
    EventWinScenario();
  else
    RegularWinScenario();
}

void CommonWinLogic::RegularWinScenario() {
  // The counter has already moved on, so one less is the level just won.
  const int32_t level = Var::CurrentLevel() - 1;
  UI::BaseScreen* screen = Show(UIScreens::LevelCompleteScreen);
  if (screen)
    InitWinScreen(*screen, level, LevelConfigWrapper::Instance().GetLevelType(level, false), _winResultData,
                  _wonBonusLevel, false);
  OnClose(screen, &CommonWinLogic::OnLevelCompletedNextButton);
}

void CommonWinLogic::EventWinScenario() {
  DisableLevelbar();
  const int32_t level = Var::CurrentLevel() - 1;
  UI::BaseScreen* screen = Show(UIScreens::LevelCompleteScreen);
  if (screen)
    InitWinScreen(*screen, level, LevelConfigWrapper::Instance().GetLevelType(level, true), _winResultData, nullptr,
                  true);
  OnClose(screen, &CommonWinLogic::OnEventLevelCompleteNextButton);
}

// Both scenarios call this even without a screen. In that case the handler runs at once, inside
// the call, so the player is not left on a finished level.
void CommonWinLogic::OnClose(UI::BaseScreen* screen, void (CommonWinLogic::*handler)()) {
  if (!screen) {
    Platform::Log::Error("CommonWinLogic: the win screen did not open; going on to the next level");
    (this->*handler)();
    return;
  }
  // The captured shared_ptr keeps this object alive while the screen holds the handler. The object
  // must already be owned by a shared_ptr, or shared_from_this throws.
  std::shared_ptr<CommonWinLogic> self = shared_from_this();
  screen->onClose.Add(Handler<UI::BaseScreen&>::Bind(*screen, [self, handler](UI::BaseScreen&) { ((*self).*handler)(); }));
}

void CommonWinLogic::OnLevelCompletedNextButton() {
  const int32_t level = Var::CurrentLevel();
  // The level is already the next one: with a setting of 5, winning level 5 makes it 6 and the
  // popup is due.
  if (level == RemoteConfigWrapper::RateUsAfterLevel() + 1) {
    if (GlobalSettings::Switches.ShowBanners) TolvKitWrapper::ShowBanner();
    if (UI::BaseScreen* rate = Show(UIScreens::AndroidRateGameScreen)) {
      rate->onClose.Add(Handler<UI::BaseScreen&>::Bind(*rate, [level](UI::BaseScreen&) {
        TolvKitWrapper::ShowInterstitial(TolvKitApp::AD_INTERSTITIAL_LEVEL_COMPLETED);
        LevelSceneLoader::LoadLevel(level, kLevelFade, {});
      }));
      // The popup's close handler now does the interstitial and the load; going on here would do
      // both twice.
      return;
    }
    Platform::Log::Error("CommonWinLogic: the rate popup did not open; going on to the next level");
  }
  TolvKitWrapper::ShowInterstitial(TolvKitApp::AD_INTERSTITIAL_LEVEL_COMPLETED);
  LevelSceneLoader::LoadLevel(level, kLevelFade, {});
}

void CommonWinLogic::OnEventLevelCompleteNextButton() {
  TolvKitWrapper::ShowInterstitial(TolvKitApp::AD_INTERSTITIAL_LEVEL_COMPLETED);
  // An event win returns to the city scene instead of loading a next level.
  SceneLoader::Load(kCityScene, kLevelFade, {});
}

}  // namespace Game
