#include "ui/templates/ScreenContent.h"

#include "ui/templates/UiStateBehaviours.h"

namespace UI {

void RegisterScreenContent() {
  StateLook::Register();
  Templates::RegisterFramework();
  Templates::RegisterHud();
  Templates::RegisterMenus();
  Templates::RegisterResults();
}

}  // namespace UI
