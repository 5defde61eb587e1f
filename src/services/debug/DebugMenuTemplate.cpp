#include "services/debug/DebugMenuTemplate.h"

#include <string>

#include "core/components/TestComponent.h"
#include "core/scene/CoroutineComponent.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/templates/UiBuild.h"

namespace Game::Debug {

namespace {

namespace Build = UI::Build;
using Platform::Vector2;

constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kRowSize{500, 84};
constexpr float kRowStep = 94;
constexpr int kRowsPerColumn = 14;
// Over every screen and popup of the level's canvas.
constexpr int kSortingOrder = 100;

// A row with a checkmark and its label; the click flips it.
Platform::Toggle* ToggleRow(const std::string& name, Platform::GameObject& tab, const char* label, int index) {
  const Vector2 pos{index / kRowsPerColumn == 0 ? -260.0f : 260.0f,
                    -60 - kRowStep * static_cast<float>(index % kRowsPerColumn)};
  Platform::Image* row = Build::Panel(name, tab, kRowSize, pos, Build::Palette::Strip, kTop);
  Platform::Image* mark = Build::Icon("Checkmark", row->GetGameObject(), Build::Icons::kStar, {56, 56}, {-205, 0},
                                      Build::Palette::Green);
  Build::Label("Label", row->GetGameObject(), label, 34, {400, 76}, {40, 0});
  auto* toggle = row->GetGameObject().AddComponent<Platform::Toggle>();
  toggle->checkmark = &mark->GetGameObject();
  return toggle;
}

Platform::GameObject* Menu() {
  Platform::Engine& e = Platform::Engine::Current();
  Platform::GameObject* root = e.CreateGameObject("DebugMenu");
  auto* canvas = root->AddComponent<Platform::Canvas>();
  canvas->referenceResolution = Platform::kDefaultReferenceResolution;
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = kSortingOrder;
  root->AddComponent<Platform::RectTransform>();
  auto* view = root->AddComponent<DebugMenuView>();
  // Says in the log when the menu shows and goes.
  auto* probe = root->AddComponent<Components::TestComponent>();
  if (Platform::Component* host = DataStorage::Data::SceneLinks().CoroutineHolder()) probe->_global = host;
  else probe->_global = view;

  Build::Dimmer(*root);  // the game below takes no taps while the menu is open
  Platform::Image* panel = Build::Panel("Panel", *root, {1060, 1860}, {0, 0}, Build::Palette::Panel);
  Platform::GameObject& body = panel->GetGameObject();

  constexpr float kTabWidth = 146;
  for (int i = 0; i < DebugMenu::kTabCount; ++i) {
    const std::string name = DebugMenu::kTabNames[static_cast<size_t>(i)];
    Platform::Button* button =
        Build::Button("TabButton" + std::to_string(i), body, name, {kTabWidth - 6, 90},
                      {kTabWidth * (static_cast<float>(i) - 3), -60}, Build::Palette::Grey, kTop);
    Platform::RectTransform* tab = Build::Rect("Tab" + std::to_string(i), body, {1040, 1500}, {0, -130}, kTop);
    tab->pivot = {0.5f, 1};
    button->onClick.AddListener([i, h = Platform::Handle<DebugMenuView>(view)] {
      if (DebugMenu* menu = DebugMenu::Current()) menu->OnTabClick(i);
      if (DebugMenuView* v = h.GetAlive()) v->ShowTab(i);
    });
    view->tabs.push_back({&tab->GetGameObject(), button});
  }

  std::vector<int> rows(DebugMenu::kTabCount, 0);
  auto tabObject = [&](DebugMenu::Tab t) -> Platform::GameObject& {
    return *view->tabs[static_cast<size_t>(t)].tab.GetAlive();
  };
  for (const auto& info : DebugMenu::Toggles()) {
    const DebugMenu::Tab t = DebugMenu::TabOf(info.toggle);
    Platform::Toggle* toggle =
        ToggleRow(std::string("Toggle") + std::to_string(static_cast<int>(info.toggle)), tabObject(t), info.label,
                  rows[static_cast<size_t>(t)]++);
    toggle->onValueChanged.AddListener([which = info.toggle](bool on) {
      if (DebugMenu* menu = DebugMenu::Current()) menu->OnToggle(which, on);
    });
    view->switches.emplace_back(toggle, info.toggle);
  }
  for (const auto& keep : DebugMenu::KeepFlags()) {
    Platform::Toggle* toggle = ToggleRow(keep.key, tabObject(keep.tab), keep.label, rows[static_cast<size_t>(keep.tab)]++);
    toggle->onValueChanged.AddListener([key = keep.key](bool on) {
      if (DebugMenu* menu = DebugMenu::Current()) menu->OnKeepToggle(key, on);
    });
    view->keepFlags.emplace_back(toggle, keep.key);
  }
  for (const auto& aid : DebugAids::List()) {
    constexpr auto t = DebugMenu::Tab::Switches;
    Platform::Toggle* toggle = ToggleRow(aid.name, tabObject(t), aid.label, rows[static_cast<size_t>(t)]++);
    toggle->onValueChanged.AddListener([which = aid.aid](bool on) { DebugAids::Set(which, on); });
    view->aids.emplace_back(toggle, aid.aid);
  }

  Platform::Button* close = Build::Button("Close", body, "Close", {320, 100}, {0, 90}, Build::Palette::Red, {0.5f, 0});
  close->onClick.AddListener([] {
    if (DebugMenu* menu = DebugMenu::Current()) menu->Close();
  });
  return root;
}

}  // namespace

void RegisterDebugMenuTemplate() {
  auto& registry = Platform::Registry::Instance();
  if (!registry.HasTemplate(kDebugMenuTemplate)) registry.RegisterTemplate(kDebugMenuTemplate, Menu);
}

void DebugMenuView::Start() {
  // The window's panel draws the menu there; two menus would both take clicks.
  if (DebugMenu::DrawnByWindowPanel)
    if (auto* canvas = GetComponent<Platform::Canvas>()) canvas->SetEnabled(false);
  const DebugMenu* menu = DebugMenu::Current();
  ShowTab(menu ? menu->CurrentTab() : 0);
}

void DebugMenuView::ShowTab(int tab) {
  for (size_t i = 0; i < tabs.size(); ++i) {
    const bool shown = static_cast<int>(i) == tab;
    if (Platform::GameObject* go = tabs[i].tab.GetAlive()) go->SetActive(shown);
    if (Platform::Button* b = tabs[i].button.GetAlive())
      if (auto* image = b->GetGameObject().GetComponent<Platform::Image>())
        image->color = shown ? Build::Palette::Blue : Build::Palette::Grey;
  }
  ReadControls();
}

// Without notices: reading a switch is no change to it.
void DebugMenuView::ReadControls() {
  for (auto& [toggle, which] : switches)
    if (Platform::Toggle* t = toggle.GetAlive()) t->SetIsOn(DebugMenu::ToggleState(which), false);
  for (auto& [toggle, key] : keepFlags)
    if (Platform::Toggle* t = toggle.GetAlive())
      t->SetIsOn(Platform::PreferencesStore::Current().GetInt(key, 0) == 1, false);
  for (auto& [toggle, aid] : aids)
    if (Platform::Toggle* t = toggle.GetAlive()) t->SetIsOn(DebugAids::IsOn(aid), false);
}

}  // namespace Game::Debug
