/*
 * Lays out the debug windows in immediate mode: each frame reads the state afresh and passes
 * changes to handlers or writes them in place. Draw is the entry point and decides which windows
 * appear. DrawMenu walks the tabs and fills the open one with the toggles and controls that belong
 * to it. Note records where items landed, so that scripted clicks can find them until the next
 * Draw.
 */
#include "services/debug/panel/DebugMenuPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/engine/Preferences.h"
#include "services/ads/TolvKitWrapper.h"
#include "services/debug/DebugAids.h"
#include "services/debug/DebugMenu.h"
#include "services/debug/DebugOverlay.h"
#include "services/debug/panel/DebugConsole.h"

namespace Game::Debug {

namespace {

using T = DebugMenu::Toggle;
using Tab = DebugMenu::Tab;

// A combo over a dropdown; answers the new index on a change.
std::optional<int> Combo(const char* label, const DebugMenu::Dropdown& d) {
  // An index outside the entries, such as -1 or 5 in a list of 5, previews as empty text instead
  // of reading past the list.
  const char* preview = d.selected >= 0 && d.selected < static_cast<int>(d.entries.size())
                            ? d.entries[static_cast<size_t>(d.selected)].c_str()
                            : "";
  std::optional<int> chosen;
  if (ImGui::BeginCombo(label, preview)) {
    for (int i = 0; i < static_cast<int>(d.entries.size()); ++i) {
      // The index as ID keeps entries with equal text apart.
      ImGui::PushID(i);
      const std::string& e = d.entries[static_cast<size_t>(i)];
      if (ImGui::Selectable(e.empty() ? " " : e.c_str(), i == d.selected)) chosen = i;
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  return chosen;
}

}  // namespace

// ImGui reports the rectangle of the last item submitted, so this must directly follow the widget
// it records. A label noted twice in a frame keeps the later rectangle.
void DebugMenuPanel::Note(const char* label) {
  ImVec2 a = ImGui::GetItemRectMin();
  ImVec2 b = ImGui::GetItemRectMax();
  _rects[label] = Rect{a.x, a.y, b.x, b.y};
}

std::optional<DebugMenuPanel::Rect> DebugMenuPanel::LastRectOf(const std::string& label) const {
  auto it = _rects.find(label);
  if (it == _rects.end()) return std::nullopt;
  return it->second;
}

void DebugMenuPanel::Draw() {
  // Controls not drawn this frame then have no rectangle, so a lookup fails instead of answering a
  // stale place.
  _rects.clear();
  DrawLabels();
  if (DebugMenu::Current()) DrawMenu();
  if (DebugConsole::Visible) DrawConsole();
}

void DebugMenuPanel::DrawLabels() {
  DebugFunctionality& overlay = Overlay();
  overlay.UpdateChunkName();
  overlay.UpdateDifficultyText();
  if (overlay.ChunkNameText().empty() && overlay.DifficultyText().empty()) return;
  ImGui::SetNextWindowPos(ImVec2(4, 4), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.4f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoNav;
  if (ImGui::Begin("##debug labels", nullptr, flags)) {
    if (!overlay.ChunkNameText().empty()) ImGui::TextUnformatted(overlay.ChunkNameText().c_str());
    if (!overlay.DifficultyText().empty()) ImGui::TextUnformatted(overlay.DifficultyText().c_str());
  }
  ImGui::End();
}

void DebugMenuPanel::DrawConsole() {
  ImGui::SetNextWindowSize(ImVec2(480, 300), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Console", &DebugConsole::Visible)) {
    if (ImGui::BeginTabBar("console tabs")) {
      if (ImGui::BeginTabItem("Console")) {
        for (const std::string& line : DebugConsole::Lines()) ImGui::TextUnformatted(line.c_str());
        ImGui::EndTabItem();
      }
      ImGui::EndTabBar();
    }
  }
  ImGui::End();
}

void DebugMenuPanel::DrawMenu() {
  DebugMenu& menu = *DebugMenu::Current();
  // A different menu opens on its own tab, unless SelectTab has already asked for one. Resetting
  // _shownTab makes the first open tab count as a change below.
  if (_shownMenu != &menu) {
    _shownMenu = &menu;
    _shownTab = -1;
    if (_selectTab < 0) _selectTab = menu.CurrentTab();
  }
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
  ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
  // ImGui wants End even when Begin returns false. Leaving here skips the reset of _selectTab, so
  // a requested tab waits for a frame that is drawn.
  if (!ImGui::Begin("Debug menu", nullptr, flags)) {
    ImGui::End();
    return;
  }
  if (ImGui::Button("Close")) menu.Close();
  Note("Close");

  auto button = [this](const char* label) {
    bool pressed = ImGui::Button(label);
    Note(label);
    return pressed;
  };
  auto toggles = [&](Tab tab) {
    for (const auto& info : DebugMenu::Toggles()) {
      if (DebugMenu::TabOf(info.toggle) != tab) continue;
      bool on = DebugMenu::ToggleState(info.toggle);
      if (ImGui::Checkbox(info.label, &on)) menu.OnToggle(info.toggle, on);
      Note(info.label);
    }
    for (const auto& keep : DebugMenu::KeepFlags()) {
      if (keep.tab != tab) continue;
      // Just a stored 1 counts as on; a missing key reads as 0, hence off.
      bool on = Platform::PreferencesStore::Current().GetInt(keep.key, 0) == 1;
      if (ImGui::Checkbox(keep.label, &on)) menu.OnKeepToggle(keep.key, on);
    }
  };
  auto& fields = menu.GetFields();

  if (ImGui::BeginTabBar("debug tabs")) {
    for (int i = 0; i < DebugMenu::kTabCount; ++i) {
      const ImGuiTabItemFlags tabFlags = _selectTab == i ? ImGuiTabItemFlags_SetSelected : 0;
      if (!ImGui::BeginTabItem(DebugMenu::kTabNames[static_cast<size_t>(i)], nullptr, tabFlags)) continue;
      // BeginTabItem is true in each frame the tab is open, so _shownTab limits this to changes.
      // Going from tab 0 to tab 1 calls OnTabClick(1) once, and not at all if the menu already
      // reports 1.
      if (_shownTab != i) {
        _shownTab = i;
        if (menu.CurrentTab() != i) menu.OnTabClick(i);
      }
      const Tab tab = static_cast<Tab>(i);
      toggles(tab);
      if (tab == Tab::Switches)
        for (const auto& aid : DebugAids::List()) {
          bool on = DebugAids::IsOn(aid.aid);
          if (ImGui::Checkbox(aid.label, &on)) DebugAids::Set(aid.aid, on);
          Note(aid.label);
        }
      for (const auto& c : DebugMenu::Controls()) {
        if (c.tab != tab) continue;
        using K = DebugMenu::Control::Kind;
        switch (c.kind) {
          case K::Dropdown:
            if (auto v = Combo(c.label, menu.*c.dropdown)) c.choose(menu, *v);
            break;
          case K::Field:
            // With `edited`, ImGui works on a copy and the handler gets each change. With
            // `entered`, the stored text changes during typing and the handler waits for Enter.
            // With neither, the text is simply stored.
            if (c.edited) {
              std::string text = c.text(fields);
              if (ImGui::InputText(c.label, &text)) c.edited(menu, text);
            } else if (c.entered) {
              if (ImGui::InputText(c.label, &c.text(fields), ImGuiInputTextFlags_EnterReturnsTrue))
                c.entered(menu, c.text(fields));
            } else {
              ImGui::InputText(c.label, &c.text(fields));
            }
            break;
          case K::Flag:
            ImGui::Checkbox(c.label, &c.flag(fields));
            break;
          case K::Action:
            // Without an `enabled` test the action can be pressed at any time. A disabled button
            // is still drawn and noted, so a scripted click finds it but presses nothing.
            ImGui::BeginDisabled(c.enabled && !c.enabled(menu));
            if (button(c.label)) c.press(menu);
            ImGui::EndDisabled();
            break;
        }
      }
      if (tab == Tab::Switches) {
        // Shown for testers to read off; never written to the log.
        ImGui::Text("Advertising id: %s", TolvKitWrapper::GetIdfa().c_str());
      } else if (tab == Tab::Levels) {
        ImGui::TextUnformatted(menu.ChunksText().c_str());
      } else if (tab == Tab::Screens) {
        for (const std::string& type : DebugMenu::EventTypes()) {
          ImGui::PushID(type.c_str());
          // Noted under the whole label: type "X" is looked up as "Event X".
          if (button(("Event " + type).c_str())) menu.StartDebugEvent(type);
          ImGui::PopID();
        }
      }
      ImGui::EndTabItem();
    }
    ImGui::EndTabBar();
  }
  // The request lasts one drawn frame; kept longer, it would force the same tab again and undo the
  // user's clicks.
  _selectTab = -1;
  ImGui::End();
}

}  // namespace Game::Debug
