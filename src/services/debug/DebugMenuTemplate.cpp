/*
 * Builds the debug menu as a tree of engine objects and keeps it in step with the current
 * DebugMenu. Registration hands the engine a factory that lays out tabs, rows, chooser and keypad
 * and records them in a DebugMenuView, which then handles the clicks. Listeners that need the menu
 * look it up when clicked instead of keeping a pointer. The values live in the menu, the
 * preferences and the debug aids; ReadControls copies them into the controls after tab changes,
 * choices and edits. The view itself holds just the open dropdown, its page and the focused field.
 */
#include "services/debug/DebugMenuTemplate.h"

#include <algorithm>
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

// Anchor in the middle of the parent's top edge: x counts from the centre line and negative y runs
// downwards.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kRowSize{500, 84};
// Rows are 84 high, so a step of 94 leaves a gap of 10 between them.
constexpr float kRowStep = 94;
constexpr int kRowsPerColumn = 14;
// Over every screen and popup of the level's canvas.
constexpr int kSortingOrder = 100;

// Indexes 0 to 13 run down the left column, 14 to 27 down the right one. Index 17 gives 17 / 14 =
// 1 and 17 % 14 = 3, so it sits at x 260, y -60 - 94 * 3 = -342.
Vector2 RowPos(int index) {
  return {index / kRowsPerColumn == 0 ? -260.0f : 260.0f, -60 - kRowStep * static_cast<float>(index % kRowsPerColumn)};
}

// A row with a checkmark and its label; the click flips it.
Platform::Toggle* ToggleRow(const std::string& name, Platform::GameObject& tab, const char* label, int index) {
  Platform::Image* row = Build::Panel(name, tab, kRowSize, RowPos(index), Build::Palette::Strip, kTop);
  Platform::Image* mark = Build::Icon("Checkmark", row->GetGameObject(), Build::Icons::kStar, {56, 56}, {-205, 0},
                                      Build::Palette::Green);
  Build::Label("Label", row->GetGameObject(), label, 34, {400, 76}, {40, 0});
  // The listener is left to the caller, since each list of switches reports its changes to a
  // different target.
  auto* toggle = row->GetGameObject().AddComponent<Platform::Toggle>();
  toggle->checkmark = &mark->GetGameObject();
  return toggle;
}

// Finds the text by its child name, so a renamed child would leave rows and entries without
// updates. Answers null when there is no such child; code that uses the result skips it then.
Platform::Text* LabelOf(const Platform::Button& button) {
  Platform::Transform* label = button.GetGameObject().GetTransform().Find("Label");
  return label ? label->GetGameObject().GetComponent<Platform::Text>() : nullptr;
}

// A dropdown's or field's row shows "label: value"; an action's its label.
std::string RowText(const DebugMenu::Control& c, DebugMenu& menu) {
  using K = DebugMenu::Control::Kind;
  // A selection of -1, or one past the end of the entries, leaves the value empty instead of
  // indexing the vector.
  if (c.kind == K::Dropdown) {
    const DebugMenu::Dropdown& d = menu.*c.dropdown;
    const bool any = d.selected >= 0 && d.selected < static_cast<int>(d.entries.size());
    return std::string(c.label) + ": " + (any ? d.entries[static_cast<size_t>(d.selected)] : std::string());
  }
  // A Field control must supply `text` even when it has `edited` or `entered`, because its value
  // is read back through it here.
  if (c.kind == K::Field) return std::string(c.label) + ": " + c.text(menu.GetFields());
  return c.label;
}

// The list a dropdown opens, over the tabs: a page of entries, paging and cancel.
void BuildChooser(DebugMenuView& view, Platform::GameObject& body) {
  Platform::Image* panel = Build::Panel("Chooser", body, {1040, 1560}, {0, -130}, Build::Palette::Panel, kTop);
  // With the pivot on the top edge, y -130 is where the list's top lies, the same as for the tab
  // areas it covers.
  panel->GetComponent<Platform::RectTransform>()->pivot = {0.5f, 1};
  Platform::GameObject& list = panel->GetGameObject();
  view.chooser = &list;
  view.chooserTitle = Build::Label("Title", list, "", 40, {1000, 80}, {0, -50}, kTop);
  // The first half of the slots fills the left column, the second half the right. The order in
  // `choices` matters: ShowPage and Choose both turn a slot number into an entry number.
  for (int i = 0; i < DebugMenuView::kChoicesPerPage; ++i) {
    const Vector2 pos{i < DebugMenuView::kChoicesPerPage / 2 ? -260.0f : 260.0f,
                      -140 - 100.0f * static_cast<float>(i % (DebugMenuView::kChoicesPerPage / 2))};
    Platform::Button* b = Build::Button("Entry" + std::to_string(i), list, " ", {500, 90}, pos, Build::Palette::Grey, kTop);
    // The handle makes a click do nothing once the view is gone; a plain reference to the view
    // would dangle.
    b->onClick.AddListener([i, h = Platform::Handle<DebugMenuView>(&view)] {
      if (DebugMenuView* v = h.GetAlive()) v->Choose(i);
    });
    view.choices.emplace_back(b);
  }
  const std::pair<const char*, int> paging[] = {{"Previous", -1}, {"Next", 1}};
  // `by` is both the page step and the side: -1 puts Previous at x -340, 1 puts Next at x 340, and
  // Cancel takes the middle.
  for (const auto& [name, by] : paging) {
    Platform::Button* b = Build::Button(name, list, name, {300, 90}, {by * 340.0f, 70}, Build::Palette::Blue, {0.5f, 0});
    b->onClick.AddListener([by, h = Platform::Handle<DebugMenuView>(&view)] {
      if (DebugMenuView* v = h.GetAlive()) v->TurnPage(by);
    });
  }
  Platform::Button* cancel = Build::Button("Cancel", list, "Cancel", {300, 90}, {0, 70}, Build::Palette::Red, {0.5f, 0});
  cancel->onClick.AddListener([h = Platform::Handle<DebugMenuView>(&view)] {
    if (DebugMenuView* v = h.GetAlive()) v->CloseChooser();
  });
  list.SetActive(false);
}

// The key pad of the text fields, at the bottom of the screen: what is typed, Delete, Enter and the keys.
void BuildKeypad(DebugMenuView& view, Platform::GameObject& root) {
  Platform::Image* panel = Build::Panel("Keypad", root, {1060, 560}, {0, 10}, Build::Palette::Strip, {0.5f, 0});
  panel->GetComponent<Platform::RectTransform>()->pivot = {0.5f, 0};
  Platform::GameObject& pad = panel->GetGameObject();
  view.keypad = &pad;
  view.keypadText = Build::Label("Text", pad, "", 40, {640, 90}, {-190, -55}, kTop);
  // Shared by all keys of the pad. The action is copied into the listener, while `pad` is captured
  // by reference for the building calls alone and must not be passed on to a listener.
  auto press = [&pad, h = Platform::Handle<DebugMenuView>(&view)](const std::string& name, const std::string& label,
                                                                   Vector2 size, Vector2 pos, Platform::Color color,
                                                                   auto action) {
    Platform::Button* b = Build::Button(name, pad, label, size, pos, color, kTop);
    b->onClick.AddListener([h, action] {
      if (DebugMenuView* v = h.GetAlive()) action(*v);
    });
  };
  press("Delete", "Del", {170, 90}, {240, -55}, Build::Palette::Orange, [](DebugMenuView& v) { v.Backspace(); });
  press("Enter", "Enter", {170, 90}, {430, -55}, Build::Palette::Green, [](DebugMenuView& v) { v.Enter(); });
  const std::string keys = DebugMenuView::kKeys;
  for (size_t i = 0; i < keys.size(); ++i) {
    const char key = keys[i];
    // Ten keys to a row, with x from -468 to 468, even about the centre. Key 13 falls in column 3
    // of the second row: x -468 + 312 = -156, y -160 - 104 = -264.
    const Vector2 pos{-468 + 104.0f * static_cast<float>(i % 10), -160 - 104.0f * static_cast<float>(i / 10)};
    press(std::string("Key") + key, std::string(1, key), {96, 96}, pos, Build::Palette::Grey,
          [key](DebugMenuView& v) { v.Type(key); });
  }
  pad.SetActive(false);
}

// The factory of the template. The order of the steps matters: the view comes first because the
// later steps fill its lists, and the tabs come before the rows because each row is made as a
// child of its tab's object.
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
  // Prefers the scene's coroutine holder and falls back to the view, so the probe has a component
  // in either case.
  if (Platform::Component* host = DataStorage::Data::SceneLinks().CoroutineHolder()) probe->_global = host;
  else probe->_global = view;

  Build::Dimmer(*root);  // the game below takes no taps while the menu is open
  Platform::Image* panel = Build::Panel("Panel", *root, {1060, 1860}, {0, 0}, Build::Palette::Panel);
  Platform::GameObject& body = panel->GetGameObject();

  constexpr float kTabWidth = 146;
  for (int i = 0; i < DebugMenu::kTabCount; ++i) {
    const std::string name = DebugMenu::kTabNames[static_cast<size_t>(i)];
    // Centres step by 146 about index 3, the middle of the seven tabs: tab 0 lies at x -438 and
    // tab 6 at 438. Another tab would need both the width and the 3 changed.
    Platform::Button* button =
        Build::Button("TabButton" + std::to_string(i), body, name, {kTabWidth - 6, 90},
                      {kTabWidth * (static_cast<float>(i) - 3), -60}, Build::Palette::Grey, kTop);
    Platform::RectTransform* tab = Build::Rect("Tab" + std::to_string(i), body, {1040, 1500}, {0, -130}, kTop);
    tab->pivot = {0.5f, 1};
    button->onClick.AddListener([i, h = Platform::Handle<DebugMenuView>(view)] {
      if (DebugMenu* menu = DebugMenu::Current()) menu->OnTabClick(i);
      if (DebugMenuView* v = h.GetAlive()) v->ShowTab(i);
    });
    // Filled in the order of the Tab enum, because tabObject indexes this list with the enum's
    // value.
    view->tabs.push_back({&tab->GetGameObject(), button});
  }

  // The next free row of each tab, shared by the loops below so that each kind of row continues
  // where the previous one stopped. After five toggles in a tab, its first keep flag gets row 5.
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
    // The listener keeps the key's pointer, not a copy of its text, so the key must outlive the
    // menu.
    toggle->onValueChanged.AddListener([key = keep.key](bool on) {
      if (DebugMenu* menu = DebugMenu::Current()) menu->OnKeepToggle(key, on);
    });
    view->keepFlags.emplace_back(toggle, keep.key);
  }
  // These switches act on DebugAids directly, so their listeners need no current menu.
  for (const auto& aid : DebugAids::List()) {
    constexpr auto t = DebugMenu::Tab::Switches;
    Platform::Toggle* toggle = ToggleRow(aid.name, tabObject(t), aid.label, rows[static_cast<size_t>(t)]++);
    toggle->onValueChanged.AddListener([which = aid.aid](bool on) { DebugAids::Set(which, on); });
    view->aids.emplace_back(toggle, aid.aid);
  }

  // The dropdowns, fields and actions, after each tab's switches.
  using K = DebugMenu::Control::Kind;
  auto actionRow = [&](DebugMenu::Tab t, const std::string& name) {
    Platform::Button* b = Build::Button(name, tabObject(t), name, kRowSize, RowPos(rows[static_cast<size_t>(t)]++),
                                        Build::Palette::Blue, kTop);
    return b;
  };
  // The listeners and the view keep the address of each control, so the list behind the span must
  // outlive the view.
  for (const auto& c : DebugMenu::Controls()) {
    if (c.kind == K::Flag) {
      Platform::Toggle* toggle = ToggleRow(c.label, tabObject(c.tab), c.label, rows[static_cast<size_t>(c.tab)]++);
      // Writes the switch straight into the menu's fields, where Close finds it.
      toggle->onValueChanged.AddListener([flag = c.flag](bool on) {
        if (DebugMenu* menu = DebugMenu::Current()) flag(menu->GetFields()) = on;
      });
      view->flags.emplace_back(toggle, &c);
      continue;
    }
    Platform::Button* b = actionRow(c.tab, c.label);
    // Dropdown and field rows take the strip colour, which leaves blue to the rows that act at
    // once.
    if (c.kind != K::Action)
      if (auto* image = b->GetGameObject().GetComponent<Platform::Image>()) image->color = Build::Palette::Strip;
    b->onClick.AddListener([control = &c, h = Platform::Handle<DebugMenuView>(view)] {
      DebugMenuView* v = h.GetAlive();
      DebugMenu* menu = DebugMenu::Current();
      if (!v || !menu) return;
      switch (control->kind) {
        case K::Dropdown: v->OpenChooser(*control); break;
        case K::Field: v->Focus(*control); break;
        case K::Action:
          control->press(*menu);
          // The press may have closed the menu, whose view then goes.
          if (DebugMenu::Current() == menu) v->ShowTab(menu->CurrentTab());
          break;
        case K::Flag: break;
      }
    });
    view->rows.push_back({b, LabelOf(*b), &c});
  }
  for (const std::string& type : DebugMenu::EventTypes()) {
    Platform::Button* b = actionRow(DebugMenu::Tab::Screens, "Event " + type);
    // The type is copied into the listener, since the vector that EventTypes returns is gone after
    // the loop.
    b->onClick.AddListener([type] {
      if (DebugMenu* menu = DebugMenu::Current()) menu->StartDebugEvent(type);
    });
  }
  BuildChooser(*view, body);
  BuildKeypad(*view, *root);

  Platform::Button* close = Build::Button("Close", body, "Close", {320, 100}, {0, 90}, Build::Palette::Red, {0.5f, 0});
  close->onClick.AddListener([] {
    if (DebugMenu* menu = DebugMenu::Current()) menu->Close();
  });
  return root;
}

}  // namespace

// Repeated calls keep the first registration. Menu is passed as a function, so registering builds
// nothing yet.
void RegisterDebugMenuTemplate() {
  auto& registry = Platform::Registry::Instance();
  if (!registry.HasTemplate(kDebugMenuTemplate)) registry.RegisterTemplate(kDebugMenuTemplate, Menu);
}

void DebugMenuView::Start() {
  // The window's panel draws the menu there; two menus would both take clicks.
  if (DebugMenu::DrawnByWindowPanel)
    if (auto* canvas = GetComponent<Platform::Canvas>()) canvas->SetEnabled(false);
  // The view opens on the tab the menu remembers, or on the first one when there is no menu.
  const DebugMenu* menu = DebugMenu::Current();
  ShowTab(menu ? menu->CurrentTab() : 0);
}

// Shows one tab and resets whatever was open over it. A field that loses focus here keeps its
// typed text, since each key stores it, but its `entered` handler does not run. A number outside
// the list hides all the tabs.
void DebugMenuView::ShowTab(int tab) {
  CloseChooser();
  if (Platform::GameObject* pad = keypad.GetAlive()) pad->SetActive(false);
  _focused = nullptr;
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
  // A key that was never stored reads as 0, so its switch shows off.
  for (auto& [toggle, key] : keepFlags)
    if (Platform::Toggle* t = toggle.GetAlive())
      t->SetIsOn(Platform::PreferencesStore::Current().GetInt(key, 0) == 1, false);
  for (auto& [toggle, aid] : aids)
    if (Platform::Toggle* t = toggle.GetAlive()) t->SetIsOn(DebugAids::IsOn(aid), false);
  // The switches above are read without a menu; the flags and rows below take their values from
  // its fields and dropdowns.
  DebugMenu* menu = DebugMenu::Current();
  if (!menu) return;
  for (auto& [toggle, control] : flags)
    if (Platform::Toggle* t = toggle.GetAlive()) t->SetIsOn(control->flag(menu->GetFields()), false);
  for (Row& row : rows) {
    if (Platform::Text* label = row.label.GetAlive()) label->SetText(RowText(*row.control, *menu));
    if (Platform::Button* b = row.button.GetAlive()) b->interactable = !row.control->enabled || row.control->enabled(*menu);
  }
}

void DebugMenuView::OpenChooser(const DebugMenu::Control& dropdown, int page) {
  Platform::GameObject* list = chooser.GetAlive();
  if (!list || dropdown.kind != DebugMenu::Control::Kind::Dropdown) return;
  _choosing = &dropdown;
  // The lower bound is applied here, the upper one in ShowPage, which knows the number of entries.
  _page = std::max(page, 0);
  if (Platform::Text* title = chooserTitle.GetAlive()) title->SetText(dropdown.label);
  list->SetActive(true);
  ShowPage();
}

void DebugMenuView::ShowPage() {
  DebugMenu* menu = DebugMenu::Current();
  if (!menu || !_choosing) return;
  const DebugMenu::Dropdown& d = menu->*_choosing->dropdown;
  // Rounds up, so one entry more than a full page makes two pages. An empty dropdown still counts
  // as one page, which keeps the clamp's range valid and shows no entries.
  const int pages = std::max(1, (static_cast<int>(d.entries.size()) + kChoicesPerPage - 1) / kChoicesPerPage);
  _page = std::clamp(_page, 0, pages - 1);
  for (int slot = 0; slot < static_cast<int>(choices.size()); ++slot) {
    Platform::Button* b = choices[static_cast<size_t>(slot)].GetAlive();
    if (!b) continue;
    const int entry = _page * kChoicesPerPage + slot;
    const bool shown = entry < static_cast<int>(d.entries.size());
    b->GetGameObject().SetActive(shown);
    if (!shown) continue;
    if (Platform::Text* label = LabelOf(*b)) label->SetText(d.entries[static_cast<size_t>(entry)]);
    if (auto* image = b->GetGameObject().GetComponent<Platform::Image>())
      image->color = entry == d.selected ? Build::Palette::Blue : Build::Palette::Grey;
  }
}

// May step past either end; the clamp in ShowPage brings it back, so Next on the last page shows
// that page again.
void DebugMenuView::TurnPage(int by) {
  _page += by;
  ShowPage();
}

// The entry number has no check here: it relies on ShowPage hiding the slots past the last entry.
// The control is copied first because CloseChooser clears `_choosing`; `_page` survives it and is
// still valid for the sum.
void DebugMenuView::Choose(int slot) {
  DebugMenu* menu = DebugMenu::Current();
  const DebugMenu::Control* dropdown = _choosing;
  if (!menu || !dropdown) return;
  CloseChooser();
  dropdown->choose(*menu, _page * kChoicesPerPage + slot);
  // Some choices close the menu (the offers, the try gun).
  if (DebugMenu::Current() == menu) ReadControls();
}

void DebugMenuView::CloseChooser() {
  _choosing = nullptr;
  if (Platform::GameObject* list = chooser.GetAlive()) list->SetActive(false);
}

// Opens the keypad on a field with its present text, to which typing appends. Moving from one
// field to another does not run the first one's `entered`.
void DebugMenuView::Focus(const DebugMenu::Control& field) {
  Platform::GameObject* pad = keypad.GetAlive();
  if (!pad || field.kind != DebugMenu::Control::Kind::Field) return;
  _focused = &field;
  pad->SetActive(true);
  ShowKeypadText();
}

// The one path by which the keypad changes a field. An `edited` handler replaces the store, so it
// has to store the text itself: the next key starts from what `text` returns. The rows are read
// again because a changed field can alter which actions are enabled.
void DebugMenuView::SetFieldText(std::string text) {
  DebugMenu* menu = DebugMenu::Current();
  if (!menu || !_focused) return;
  if (_focused->edited)
    _focused->edited(*menu, text);
  else
    _focused->text(menu->GetFields()) = std::move(text);
  ShowKeypadText();
  ReadControls();
}

void DebugMenuView::Type(char key) {
  DebugMenu* menu = DebugMenu::Current();
  if (!menu || !_focused) return;
  // Builds on the stored text, not on the keypad's label: "12" and the key 5 give "125".
  SetFieldText(_focused->text(menu->GetFields()) + key);
}

void DebugMenuView::Backspace() {
  DebugMenu* menu = DebugMenu::Current();
  if (!menu || !_focused) return;
  std::string text = _focused->text(menu->GetFields());
  // An empty text stays empty but still goes through SetFieldText, so an `edited` handler runs for
  // it too.
  if (!text.empty()) text.pop_back();
  SetFieldText(std::move(text));
}

// Ends the typing. The focus and the pad are dropped before the checks, so the pad closes even
// without a menu. The text is already stored by then; what remains is to run `entered`, for fields
// that have it.
void DebugMenuView::Enter() {
  DebugMenu* menu = DebugMenu::Current();
  const DebugMenu::Control* field = _focused;
  _focused = nullptr;
  if (Platform::GameObject* pad = keypad.GetAlive()) pad->SetActive(false);
  if (!menu || !field) return;
  if (field->entered) field->entered(*menu, field->text(menu->GetFields()));
  ReadControls();
}

void DebugMenuView::ShowKeypadText() {
  DebugMenu* menu = DebugMenu::Current();
  Platform::Text* text = keypadText.GetAlive();
  // Shows the text as the row does, with an underscore as the cursor: a field holding 125 reads
  // "label: 125_".
  if (menu && text && _focused) text->SetText(RowText(*_focused, *menu) + "_");
}

}  // namespace Game::Debug
