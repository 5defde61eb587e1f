/*
 * Supplies the plain functions that MainMenu::SetupBottomButton takes as button actions. Four log
 * the click and then open their screen through the shared helper, while the bank uses its own
 * opener.
 */
#include "ui/menus/MenuTargets.h"

#include "ui/economy/EconomyOpeners.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/ScreenServices.h"

namespace UI::MenuTargets {

namespace {
void Open(Game::UIScreens id) {
  // Without a manager the request is dropped, though the caller has already logged the click.
  if (ScreenManager* manager = ScreenManager::Instance()) manager->Show(id);
}
}  // namespace

void OpenBank() { EconomyOpeners::OpenBankFromButton(); }

void OpenGarage() {
  ScreenServices::LogClick("MainMenu", "Helicopter");
  Open(Game::UIScreens::HelicopterCustomiseScreen);
}

void OpenLook() {
  ScreenServices::LogClick("MainMenu", "Outfits");
  Open(Game::UIScreens::CharactersScreen);
}

void OpenGuns() {
  ScreenServices::LogClick("MainMenu", "Guns");
  Open(Game::UIScreens::GunsScreen);
}

void OpenMap() {
  ScreenServices::LogClick("MainMenu", "Map");
  Open(Game::UIScreens::MapHomeScreen);
}

}  // namespace UI::MenuTargets
