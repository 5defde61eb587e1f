#pragma once
// How the bank and the shortage popups are opened: the bank is always told
// who opened it, and a shortage carries what is missing.
#include <cstdint>

#include "core/types/UIScreens.h"

namespace UI {

class BankScreen;

namespace EconomyOpeners {

// The bank as the home and level-bar buttons open it; null when it cannot be shown.
BankScreen* OpenBankFromButton();
// The shortage decided below: the not-enough-gears popup, or the bank with the shortfall plate.
void OpenShortage(Game::UIScreens screen, int32_t neededMoney, int32_t neededGears);
// Installs OpenShortage as the opener of the shortage decisions.
void Install();

}  // namespace EconomyOpeners
}  // namespace UI
