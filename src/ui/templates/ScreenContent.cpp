#include "ui/templates/ScreenContent.h"

#include "meta/economy/NotEnoughResourcesResolver.h"
#include "ui/framework/ScreenManager.h"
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
  Templates::RegisterMap();
  // A shortfall opens its popup through the screens of the running scene. The
  // bank shows the shortfall once it has a screen of its own.
  Game::Meta::NotEnoughResourcesResolver::SetOpener([](Game::UIScreens screen, int32_t, int32_t) {
    if (ScreenManager* manager = ScreenManager::Instance()) manager->Show(screen);
  });
}

}  // namespace UI
