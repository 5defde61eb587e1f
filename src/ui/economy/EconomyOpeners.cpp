/*
 * Shows the bank or a shortage screen through the screen manager and, right after showing it,
 * tells the bank why it was opened.
 */
#include "ui/economy/EconomyOpeners.h"

#include "meta/economy/NotEnoughResourcesResolver.h"
#include "ui/economy/BankScreen.h"
#include "ui/framework/ScreenManager.h"

namespace UI::EconomyOpeners {

BankScreen* OpenBankFromButton() {
  ScreenManager* manager = ScreenManager::Instance();
  auto* bank = manager ? dynamic_cast<BankScreen*>(manager->Show(Game::UIScreens::BankScreen)) : nullptr;
  if (bank) bank->SetOpenFromButton(true);
  return bank;
}

void OpenShortage(Game::UIScreens screen, int32_t neededMoney, int32_t neededGears) {
  ScreenManager* manager = ScreenManager::Instance();
  if (!manager) return;
  BaseScreen* shown = manager->Show(screen);
  // Only a bank takes the shortfall; another screen is just shown, and a null result fails the
  // cast and is ignored.
  if (auto* bank = dynamic_cast<BankScreen*>(shown)) {
    bank->SetOpenFromButton(false);
    bank->SetNotEnoughResources(neededMoney, neededGears);
  }
}

void Install() { Game::Meta::NotEnoughResourcesResolver::SetOpener(&OpenShortage); }

}  // namespace UI::EconomyOpeners
