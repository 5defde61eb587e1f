#pragma once
// The debug menu's template: a canvas over every screen with a button per
// tab, the on/off controls of each tab (the menu's switches, the keep flags
// of the overrides and the development aids), a row per dropdown, text field
// and action of the menu's control list, and a close button. The menu builds
// it when it opens; its controls call the open menu. A dropdown's row opens
// a list of its entries, a page at a time; a field's row opens a key pad
// that types into it, for touch screens have no keyboard.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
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
  // The rows of the menu's control list, flags aside.
  struct Row {
    Platform::Handle<Platform::Button> button;
    Platform::Handle<Platform::Text> label;
    const DebugMenu::Control* control = nullptr;
  };
  std::vector<Row> rows;
  std::vector<std::pair<Platform::Handle<Platform::Toggle>, const DebugMenu::Control*>> flags;

  // The entry list of a dropdown.
  static constexpr int kChoicesPerPage = 24;
  Platform::Handle<Platform::GameObject> chooser;
  Platform::Handle<Platform::Text> chooserTitle;
  std::vector<Platform::Handle<Platform::Button>> choices;  // kChoicesPerPage slots
  // The key pad of a text field.
  static constexpr const char* kKeys = "1234567890-.qwertyuiopasdfghjklzxcvbnm_";
  Platform::Handle<Platform::GameObject> keypad;
  Platform::Handle<Platform::Text> keypadText;

  // Shows the menu's tab with every control set to its switch.
  void Start() override;
  // Tab `tab` alone shown (none beyond the tabs), its controls read afresh.
  void ShowTab(int tab);

  // The dropdown's entries from page `page` on; a choice runs its handler.
  void OpenChooser(const DebugMenu::Control& dropdown, int page = 0);
  void Choose(int slot);
  void TurnPage(int by);
  void CloseChooser();
  // Keys type into the field until Enter.
  void Focus(const DebugMenu::Control& field);
  void Type(char key);
  void Backspace();
  void Enter();
  [[nodiscard]] const DebugMenu::Control* Focused() const noexcept { return _focused; }
  [[nodiscard]] const DebugMenu::Control* Choosing() const noexcept { return _choosing; }

 private:
  void ReadControls();
  void ShowPage();
  void SetFieldText(std::string text);
  void ShowKeypadText();

  const DebugMenu::Control* _choosing = nullptr;
  int _page = 0;
  const DebugMenu::Control* _focused = nullptr;
};

}  // namespace Game::Debug
