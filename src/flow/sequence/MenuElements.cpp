/*
 * Level-start steps around the menus: restoring purchases, opening the home screen, waiting for
 * its start button, marking the start as done, and offering a bonus level or booster. The home
 * screen step opens the menu and finishes at once; the wait step then finds that open menu and
 * holds the sequence until the click. The offer step likewise waits for its screen to close. When
 * an expected screen does not open, the step logs it and goes on, so the level still starts.
 */
#include "flow/sequence/MenuElements.h"

#include <utility>

#include "core/configs/BonusLevelsConfigWrapper.h"
#include "core/data/Var.h"
#include "core/scene/SceneLoader.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "flow/level/LevelConfigWrapper.h"
#include "flow/level/StoreCalls.h"
#include "flow/loading/RuntimePerformance.h"
#include "meta/boosters/BoosterManager.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/BossMessage.h"
#include "ui/menus/BonusLevelOffer.h"
#include "ui/menus/MainMenu.h"

namespace Game::LevelSequence {

void DefaultRestorePurchasesElement::Start(LevelSequenceContext&) {
  StoreCalls::TryRestore();
  Finish();
}

// Finishes with the menu still open, so the steps between this one and the wait for the start
// button run behind it.
void DefaultMainMenuElement::Start(LevelSequenceContext&) {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  UI::BaseScreen* menu = screens ? screens->Show(UIScreens::MainMenu) : nullptr;
  if (menu)
    menu->onClose.Add(Handler<UI::BaseScreen&>::Bind(*this, &DefaultMainMenuElement::OnMainClose));
  else
    Platform::Log::Error("Level start: {}: the home screen did not open; going on without it", Name());
  Finish();
}

void DefaultMainMenuElement::OnMainClose(UI::BaseScreen&) {
  // The lambda captures nothing, so the delayed call does not depend on this step still existing
  // when it fires.
  Platform::Tweens::DelayedCall(
      kFirstHomeScreenDelay, [] { GlobalSettings::Switches.IsFirstHomeScreen = false; }, true);
}

void DefaultWaitStartElement::Start(LevelSequenceContext&) {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  auto* menu = screens ? dynamic_cast<UI::MainMenu*>(screens->TryGetScreen(UIScreens::MainMenu)) : nullptr;
  if (!menu) {
    // Without the home screen there is no start button to wait for.
    Platform::Log::Error("Level start: {}: no home screen is open; the level starts at once", Name());
    Finish();
    return;
  }
  // Kept as a handle that can be asked whether the menu is still alive, since an unknown time
  // passes before the click.
  _mainMenu = menu;
  menu->StartClicked.Add(Handler<>::Bind(*this, &DefaultWaitStartElement::OnStartClicked));
}

// The handler is removed before the menu closes, so another click cannot finish the step twice. If
// the menu is already gone, the step still finishes.
void DefaultWaitStartElement::OnStartClicked() {
  if (UI::MainMenu* menu = _mainMenu.GetAlive()) {
    menu->StartClicked.RemoveLast(Handler<>::Bind(*this, &DefaultWaitStartElement::OnStartClicked));
    menu->Close();
  }
  _mainMenu.Reset();
  Finish();
}

void DefaultPostInitElement::Start(LevelSequenceContext&) {
  Var::SetIsRestarted(true);
  RuntimePerformance::LogLoadingTime();
  Finish();
}

}  // namespace Game::LevelSequence

namespace Game::LevelSequence {

namespace {
// Null both without a screen manager and when the screen does not open. A dynamic_cast of null is
// null too, so callers need just one check.
UI::BaseScreen* ShowScreen(UIScreens id) {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  return screens ? screens->Show(id) : nullptr;
}
}  // namespace

bool DefaultBonusBoosterElement::HasBoosterOffer() const {
  const BoosterManager* boosters = LevelServices::BoosterManager();
  return boosters && boosters->CurrentBoosterOffer() != nullptr;
}

// std::exchange returns the old flag: the first call reads false and finishes, and each later one
// reads true and returns. This keeps the several paths that lead here from advancing the sequence
// more than once.
void DefaultBonusBoosterElement::Done() {
  if (std::exchange(_done, true)) return;
  Finish();
}

void DefaultBonusBoosterElement::ShowBonusOffer(const std::shared_ptr<Configs::BonusLevel>& bonus) {
  auto* screen = dynamic_cast<UI::BonusLevelOffer*>(ShowScreen(UIScreens::BonusLevelScreen));
  if (!screen) {
    Platform::Log::Error("Level start: {}: the bonus level offer did not open; going on without it", Name());
    Done();
    return;
  }
  screen->Init(bonus);
  screen->onClose.Add(Handler<UI::BaseScreen&>::Bind(*this, &DefaultBonusBoosterElement::OnBonusLevelOfferClosed));
}

// A bonus level takes precedence, and a booster is considered only when this level has none.
// Without an offer to show, Done() is called directly; otherwise the close handler of the opened
// screen calls it.
void DefaultBonusBoosterElement::Start(LevelSequenceContext&) {
  const int32_t level = Var::CurrentLevel();
  std::shared_ptr<Configs::BonusLevel> bonus = Configs::BonusLevelsConfigWrapper::GetBonusLevel(level);
  if (bonus) {
    // A bonus id not seen before is stored and its skip mark reset before the offer. For a known
    // id the level of the last choice decides: if the player chose at level 12, a restart of 12
    // reuses that choice, while level 13 shows the offer again.
    if (bonus->id != Var::CurrentBonusLevel()) {
      Var::SetCurrentBonusLevel(bonus->id);
      Var::SetCurrentBonusLevelSkipped(false);
      ShowBonusOffer(bonus);
    } else if (Var::LastBonusLevelChoiceLevel() == level) {
      // The player chose at this level already.
      if (!Var::CurrentBonusLevelSkipped()) Configs::BonusLevelsConfig::Instance().ApplyBonusLevel(bonus, false);
      Done();
    } else {
      ShowBonusOffer(bonus);
    }
  } else {
    Configs::BonusLevelsConfigWrapper::ClearBonusSettings();
    if (!HasBoosterOffer()) {
      Done();
    } else if (UI::BaseScreen* screen = ShowScreen(UIScreens::BuyBoosterScreen)) {
      screen->onClose.Add(Handler<UI::BaseScreen&>::Bind(*this, &DefaultBonusBoosterElement::OnBoosterScreenClosed));
    } else {
      Platform::Log::Error("Level start: {}: the booster screen did not open; going on without it", Name());
      Done();
    }
  }
  // This part runs even when Done() has been called above and the next steps have already started
  // inside that call. It uses Name(), so it relies on the sequence not freeing a step while one of
  // its calls is running.
  const LevelType type = LevelConfigWrapper::Instance().GetLevelType(level, false);
  if (type == LevelType::Boss || type == LevelType::Hard) {
    if (auto* message = dynamic_cast<UI::BossMessage*>(ShowScreen(UIScreens::BossMessage)))
      message->Init(type);
    else
      Platform::Log::Error("Level start: {}: the boss message did not open", Name());
  }
}

void DefaultBonusBoosterElement::OnBoosterScreenClosed(UI::BaseScreen&) { Done(); }

void DefaultBonusBoosterElement::OnBonusLevelOfferClosed(UI::BaseScreen&) {
  // Taking the bonus level reloads the scene: this level does not go on.
  if (SceneLoader::IsActive()) return;
  Done();
}

}  // namespace Game::LevelSequence
