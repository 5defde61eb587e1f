#pragma once
// The debug menu's template: a canvas over every screen with a button per
// tab, the on/off controls of each tab (the menu's switches, the keep flags
// of the overrides and the development aids) and a close button. The menu
// builds it when it opens; its controls call the open menu. The dropdowns,
// fields and actions are on the window's panel only.
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/debug/DebugAids.h"
#include "services/debug/DebugMenu.h"

namespace Game::Debug {

inline constexpr const char* kDebugMenuTemplate = "UI/Debug/DebugMenu";

void RegisterDebugMenuTemplate();

class DebugMenuView final : public Platform::Component {
 public:
  DebugMenuView() { SetFrameHooks(0); }

  struct Tab {
    Platform::Handle<Platform::GameObject> tab;
    Platform::Handle<Platform::Button> button;
  };
  std::vector<Tab> tabs;
  std::vector<std::pair<Platform::Handle<Platform::Toggle>, DebugMenu::Toggle>> switches;
  std::vector<std::pair<Platform::Handle<Platform::Toggle>, const char*>> keepFlags;
  std::vector<std::pair<Platform::Handle<Platform::Toggle>, DebugAids::Aid>> aids;

  // Shows the menu's tab with every control set to its switch.
  void Start() override;
  // Tab `tab` alone shown (none beyond the tabs), its controls read afresh.
  void ShowTab(int tab);

 private:
  void ReadControls();
};

}  // namespace Game::Debug
