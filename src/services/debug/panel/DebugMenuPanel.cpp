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
  const char* preview = d.selected >= 0 && d.selected < static_cast<int>(d.entries.size())
                            ? d.entries[static_cast<size_t>(d.selected)].c_str()
                            : "";
  std::optional<int> chosen;
  if (ImGui::BeginCombo(label, preview)) {
    for (int i = 0; i < static_cast<int>(d.entries.size()); ++i) {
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
  if (_shownMenu != &menu) {
    _shownMenu = &menu;
    _shownTab = -1;
    if (_selectTab < 0) _selectTab = menu.CurrentTab();
  }
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
  ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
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
      bool on = Platform::PreferencesStore::Current().GetInt(keep.key, 0) == 1;
      if (ImGui::Checkbox(keep.label, &on)) menu.OnKeepToggle(keep.key, on);
    }
  };
  auto& fields = menu.GetFields();

  if (ImGui::BeginTabBar("debug tabs")) {
    for (int i = 0; i < DebugMenu::kTabCount; ++i) {
      const ImGuiTabItemFlags tabFlags = _selectTab == i ? ImGuiTabItemFlags_SetSelected : 0;
      if (!ImGui::BeginTabItem(DebugMenu::kTabNames[static_cast<size_t>(i)], nullptr, tabFlags)) continue;
      if (_shownTab != i) {
        _shownTab = i;
        if (menu.CurrentTab() != i) menu.OnTabClick(i);
      }
      const Tab tab = static_cast<Tab>(i);
      toggles(tab);
      switch (tab) {
        case Tab::Switches:
          for (const auto& aid : DebugAids::List()) {
            bool on = DebugAids::IsOn(aid.aid);
            if (ImGui::Checkbox(aid.label, &on)) DebugAids::Set(aid.aid, on);
            Note(aid.label);
          }
          if (auto v = Combo("Language", menu.language)) menu.OnLanguageSelected(*v);
          if (auto v = Combo("Difficulty", menu.difficulty)) menu.OnDifficultySelected(*v);
          if (button("Simulate win")) menu.DifficultySimulateWin();
          ImGui::SameLine();
          if (button("Simulate lose")) menu.DifficultySimulateLose();
          // Shown for testers to read off; never written to the log.
          ImGui::Text("Advertising id: %s", TolvKitWrapper::GetIdfa().c_str());
          break;
        case Tab::Performance:
          ImGui::InputText("Physics step (s)", &fields.fixedUpdate);
          break;
        case Tab::Cover:
          ImGui::InputText("Reverse trace count", &fields.reverseTraceCount);
          ImGui::InputText("Pathfinding interval (s)", &fields.pathfindingInterval);
          ImGui::InputText("Camera spring", &fields.cameraSpring);
          ImGui::InputText("Crowd size", &fields.enemyCount);
          if (auto v = Combo("Cover level", menu.coverLevels)) menu.OnCoverLevelSelected(*v);
          break;
        case Tab::Levels:
          ImGui::InputText("Go to level", &fields.goToLevels[0]);
          ImGui::InputText("Go to level (wins)", &fields.goToLevels[1]);
          ImGui::Checkbox("Test chunk", &fields.testChunk);
          ImGui::InputText("Test chunk name", &fields.testChunkName);
          if (auto v = Combo("World", menu.world)) menu.OnWorldSelected(*v);
          if (auto v = Combo("Tutorial level", menu.tutorialLevel)) menu.OnLevelSelected(*v);
          if (button("Next stage")) menu.OnNextStageButton();
          ImGui::SameLine();
          if (button("Next bonus")) menu.OnNextBonusButton();
          if (button("Win")) menu.OnWinButton();
          ImGui::SameLine();
          if (button("Lose")) menu.OnLoseButton();
          ImGui::TextUnformatted(menu.ChunksText().c_str());
          break;
        case Tab::Economy:
          if (button("+1000")) menu.OnPlusCoins(1000);
          ImGui::SameLine();
          if (button("+10000")) menu.OnPlusCoins(10000);
          ImGui::SameLine();
          if (button("-1000")) menu.OnPlusCoins(-1000);
          if (ImGui::InputText("Coins", &fields.money, ImGuiInputTextFlags_EnterReturnsTrue))
            menu.OnMoneyEndEdit(fields.money);
          if (button("+100 gears")) menu.ChangeGearsCount(100);
          ImGui::SameLine();
          if (button("-100 gears")) menu.ChangeGearsCount(-100);
          if (button("+10 energy")) menu.OnAddEnergy(10);
          ImGui::SameLine();
          if (button("+100 energy")) menu.OnAddEnergy(100);
          {
            std::string skip = fields.skipTime;
            if (ImGui::InputText("Skip minutes", &skip)) menu.OnSkipTimeValueChanged(skip);
            ImGui::BeginDisabled(!menu.SkipTimeEnabled());
            if (button("Skip time")) menu.OnSkipTime();
            ImGui::EndDisabled();
          }
          if (auto v = Combo("Gun offer", menu.gunOffer)) menu.OnGunOfferSelected(*v);
          if (auto v = Combo("Starter pack", menu.starterPack)) menu.OnStarterPackSelected(*v);
          if (auto v = Combo("Try gun", menu.tryGun)) menu.OnTryGunSelected(*v);
          if (button("Reset gears tutorial")) menu.ResetGearsTutorial();
          if (button("Reset progress")) menu.OnResetProgress();
          break;
        case Tab::Skins:
          if (auto v = Combo("Weapon", menu.weapons)) menu.OnWeaponSelected(*v);
          if (auto v = Combo("Heroic skin", menu.heroicSkin)) menu.OnHeroicSkinSelected(*v);
          if (auto v = Combo("Enemy skin", menu.enemySkin)) menu.OnSkinSelected(DebugMenu::SkinOverride::Enemy, *v);
          if (auto v = Combo("Hostage skin", menu.hostageSkin))
            menu.OnSkinSelected(DebugMenu::SkinOverride::Hostage, *v);
          if (auto v = Combo("Second hostage skin", menu.secondaryHostageSkin))
            menu.OnSkinSelected(DebugMenu::SkinOverride::SecondaryHostage, *v);
          if (auto v = Combo("Cover heroic skin", menu.coverHeroicSkin))
            menu.OnSkinSelected(DebugMenu::SkinOverride::CoverHeroic, *v);
          if (button("Unlock all skins")) menu.UnlockAllSkins();
          if (button("Unlock all weapons")) menu.UnlockAllWeapons();
          if (button("Unlock all helicopters")) menu.UnlockAllHelicopters();
          if (button("Unlock all")) menu.UnlockAll();
          break;
        case Tab::Screens:
          if (button("Chest room")) menu.OnChestRoom();
          if (button("Win screen")) menu.OnWinScreen();
          if (button("Rate game")) menu.OnRateGame();
          if (button("Settings")) menu.OnSettingsScreen();
          if (button("Customize")) menu.OnCustomizeScreen();
          if (button("Map")) menu.OnMapScreen();
          for (const std::string& type : DebugMenu::EventTypes()) {
            ImGui::PushID(type.c_str());
            if (button(("Event " + type).c_str())) menu.StartDebugEvent(type);
            ImGui::PopID();
          }
          if (button("Finish event")) menu.FinishEvent();
          if (button("Finish wave")) menu.FinishWave();
          if (button("Last level of wave")) menu.GoToLastLevelOnWave();
          if (button("Console")) DebugConsole::Visible = true;
          break;
        case Tab::Count:
          break;
      }
      ImGui::EndTabItem();
    }
    ImGui::EndTabBar();
  }
  _selectTab = -1;
  ImGui::End();
}

}  // namespace Game::Debug
