#include "ui/templates/ScreenContent.h"

#include "ui/economy/EconomyOpeners.h"
#include "ui/framework/TutorialMessageHost.h"
#include "ui/hud/LiveEventOpeners.h"
#include "ui/templates/UiStateBehaviours.h"

namespace UI {

void RegisterScreenContent() {
  StateLook::Register();
  Templates::RegisterFramework();
  Templates::RegisterHud();
  Templates::RegisterMenus();
  Templates::RegisterResults();
  Templates::RegisterWinScreen();
  Templates::RegisterBonusOffer();
  Templates::RegisterBoosterScreen();
  Templates::RegisterCustomize();
  Templates::RegisterOffers();
  Templates::RegisterMap();
  Templates::RegisterEvents();
  // A shortfall opens its popup through the screens of the running scene. The
  // bank is told who opened it and what is missing.
  Templates::RegisterEconomy();
  EconomyOpeners::Install();
  InstallTutorialMessageHost();
  Templates::RegisterFlyingEnergy();
  LiveEventOpeners::Install();
}

}  // namespace UI
