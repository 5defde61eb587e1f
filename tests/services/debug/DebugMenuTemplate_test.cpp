// The menu's template as a player of a debug build meets it: a toggle per
// switch, keep flag and development aid on the tabs, and a row per dropdown,
// text field and action, tapped through the UI's pointer dispatch.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/debug/DebugAids.h"
#include "services/debug/DebugMenu.h"
#include "services/debug/DebugMenuFixture.h"
#include "services/debug/DebugMenuTemplate.h"

using namespace Game;
using DebugMenuTest::DebugMenuFixture;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DebugMenuTemplateTest : public DebugMenuFixture {
 protected:
  void TearDown() override {
    DebugMenu::DrawnByWindowPanel = false;
    Debug::DebugAids::Reset();
    DebugMenuFixture::TearDown();
  }
  void Frame() { game.engine->Step(kFrame); }
  void TapAt(const Platform::GameObject& go) {
    const Platform::Rect r = Platform::RectTransform::Of(go)->ScreenRect();
    const Platform::Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    game.engine->GetInput().PushPointer({0, Platform::PointerEventType::Down, c});
    Frame();
    game.engine->GetInput().PushPointer({0, Platform::PointerEventType::Up, c});
    Frame();
  }
  static Platform::GameObject& Child(Platform::GameObject& root, const std::string& path) {
    Platform::Transform* t = root.GetTransform().Find(path);
    if (!t) throw std::runtime_error("the menu has no " + path);
    return t->GetGameObject();
  }
  static Platform::Toggle* ToggleOf(Platform::GameObject& root, const std::string& path) {
    return Child(root, path).GetComponent<Platform::Toggle>();
  }
  static std::string SwitchPath(int tab, DebugMenu::Toggle t) {
    return "Panel/Tab" + std::to_string(tab) + "/Toggle" + std::to_string(static_cast<int>(t));
  }
  static std::string RowPath(DebugMenu::Tab tab, const std::string& label) {
    return "Panel/Tab" + std::to_string(static_cast<int>(tab)) + "/" + label;
  }
  // Opens the tab by its button, as a player does.
  Platform::GameObject& OnTab(DebugMenu::Tab tab) {
    Platform::GameObject& view = *DebugMenu::Current()->View();
    TapAt(Child(view, "Panel/TabButton" + std::to_string(static_cast<int>(tab))));
    return view;
  }
  static std::string RowText(Platform::GameObject& view, DebugMenu::Tab tab, const std::string& label) {
    return Child(view, RowPath(tab, label) + "/Label").GetComponent<Platform::Text>()->GetText();
  }
  // A tap on the field's row, then on each key and on Enter.
  void Type(DebugMenu::Tab tab, const std::string& field, const std::string& keys, bool enter = true) {
    Platform::GameObject& view = OnTab(tab);
    TapAt(Child(view, RowPath(tab, field)));
    for (char key : keys) TapAt(Child(view, key == '\b' ? std::string("Keypad/Delete") : std::string("Keypad/Key") + key));
    if (enter) TapAt(Child(view, "Keypad/Enter"));
  }
  void Choose(DebugMenu::Tab tab, const std::string& dropdown, int entry) {
    Platform::GameObject& view = OnTab(tab);
    TapAt(Child(view, RowPath(tab, dropdown)));
    for (int page = 0; page < entry / Debug::DebugMenuView::kChoicesPerPage; ++page)
      TapAt(Child(view, "Panel/Chooser/Next"));
    TapAt(Child(view, "Panel/Chooser/Entry" + std::to_string(entry % Debug::DebugMenuView::kChoicesPerPage)));
  }
};

TEST_F(DebugMenuTemplateTest, OpeningBuildsOneTemplateWhoseTogglesShowTheSwitchesAndSetThem) {
  GlobalSettings::Switches.FpsEnabled = true;
  DebugMenu& menu = Open();
  Frame();
  Platform::GameObject* view = menu.View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Open().View(), view) << "one menu, one template";
  std::vector<Platform::Toggle*> toggles;
  view->GetComponentsInChildren(toggles, true);
  EXPECT_EQ(toggles.size(),
            DebugMenu::Toggles().size() + DebugMenu::KeepFlags().size() + Debug::DebugAids::List().size() + 1)
      << "and the test-chunk flag";

  // The first tab shows its switches as they stand; reading them asks for no restart.
  Platform::Toggle* fps = ToggleOf(*view, SwitchPath(0, DebugMenu::Toggle::Fps));
  EXPECT_TRUE(fps->IsOn());
  EXPECT_EQ(ToggleOf(*view, SwitchPath(0, DebugMenu::Toggle::Hud))->IsOn(), GlobalSettings::Switches.HudEnabled);
  EXPECT_FALSE(menu.RestartNeeded());
  TapAt(fps->GetGameObject());
  EXPECT_FALSE(GlobalSettings::Switches.FpsEnabled);
  EXPECT_FALSE(menu.RestartNeeded());

  // The cover tab: only its own controls show, and its kill counter needs a rebuild.
  TapAt(Child(*view, "Panel/TabButton2"));
  EXPECT_EQ(menu.CurrentTab(), 2);
  EXPECT_TRUE(Child(*view, "Panel/Tab2").ActiveSelf());
  EXPECT_FALSE(Child(*view, "Panel/Tab0").ActiveSelf());
  const bool killCounter = GlobalSettings::Switches.KillCounterEnabled;
  TapAt(ToggleOf(*view, SwitchPath(2, DebugMenu::Toggle::KillCounter))->GetGameObject());
  EXPECT_NE(GlobalSettings::Switches.KillCounterEnabled, killCounter);
  EXPECT_TRUE(menu.RestartNeeded());
  // A tap on a row's label flips the row.
  TapAt(Child(*view, "Panel/Tab2/DebugSaveCoverLevelIndex/Label"));
  EXPECT_EQ(Platform::PreferencesStore::Current().GetInt("DebugSaveCoverLevelIndex", 0), 1);

  Platform::Handle<Platform::GameObject> shown(view);
  TapAt(Child(*view, "Panel/Close"));
  EXPECT_EQ(DebugMenu::Current(), nullptr);
  EXPECT_EQ(shown.GetAlive(), nullptr) << "closing takes the template's object";
  EXPECT_EQ(reloads.size(), 1u) << "the kill counter asked for the level again";
}

// Every dropdown, field and action of the menu's list has its row on its tab.
TEST_F(DebugMenuTemplateTest, EachControlOfTheMenusListHasItsRowOnItsTab) {
  DebugMenu& menu = Open();
  Frame();
  for (const auto& c : DebugMenu::Controls()) {
    SCOPED_TRACE(c.label);
    Platform::GameObject& row = Child(*menu.View(), RowPath(c.tab, c.label));
    const bool flag = c.kind == DebugMenu::Control::Kind::Flag;
    EXPECT_EQ(row.GetComponent<Platform::Toggle>() != nullptr, flag);
    EXPECT_EQ(row.GetComponent<Platform::Button>() != nullptr, !flag);
  }
  for (const std::string& type : DebugMenu::EventTypes())
    EXPECT_NE(menu.View()->GetTransform().Find(RowPath(DebugMenu::Tab::Screens, "Event " + type)), nullptr) << type;
}

TEST_F(DebugMenuTemplateTest, ChoosingAnEntryRunsTheDropdownsHandlerAndShowsTheChoice) {
  const auto weapons = GlobalSettings::GetWeaponInfos();
  ASSERT_GE(weapons.size(), 2u);
  DebugMenu& menu = Open();
  Frame();
  Choose(DebugMenu::Tab::Skins, "Weapon", 1);
  EXPECT_EQ(Var::WeaponSkinInfoId(), weapons[1]->Id);
  EXPECT_TRUE(menu.RestartNeeded());
  EXPECT_EQ(RowText(*menu.View(), DebugMenu::Tab::Skins, "Weapon"), "Weapon: " + weapons[1]->Name);
  EXPECT_FALSE(Child(*menu.View(), "Panel/Chooser").ActiveSelf()) << "a choice closes the list";

  // The difficulty's "hard" entry, which needs no rebuild.
  Var::SetWinStreak(3);
  Choose(DebugMenu::Tab::Switches, "Difficulty", 3);
  EXPECT_EQ(Var::GameDifficultyValue(), Configs::RemoteConfigWrapper::HardModeThreshold());
  EXPECT_EQ(Var::WinStreak(), 0);

  // A list longer than a page: the entry past the first page is reached by paging.
  const auto& enemies = menu.enemySkin.entries;
  if (enemies.size() > static_cast<size_t>(Debug::DebugMenuView::kChoicesPerPage)) {
    const int last = static_cast<int>(enemies.size()) - 1;
    Choose(DebugMenu::Tab::Skins, "Enemy skin", last);
    EXPECT_EQ(menu.enemySkin.selected, last);
  }

  // Cancel leaves the choice as it was.
  Platform::GameObject& view = OnTab(DebugMenu::Tab::Skins);
  TapAt(Child(view, RowPath(DebugMenu::Tab::Skins, "Weapon")));
  TapAt(Child(view, "Panel/Chooser/Cancel"));
  EXPECT_EQ(Var::WeaponSkinInfoId(), weapons[1]->Id);
}

TEST_F(DebugMenuTemplateTest, TypingOnTheKeypadFillsTheFieldsAsThePanelDoes) {
  Var::SetCurrentLevel(5);
  Var::SetCoins(40);
  Var::SetStarterPackInitTimestamp(1'000'000);
  DebugMenu& menu = Open();
  Frame();

  // Coins take effect on Enter only; Delete takes the last key back.
  Type(DebugMenu::Tab::Economy, "Coins", "2506\b", false);
  EXPECT_EQ(Var::Coins(), 40);
  EXPECT_EQ(Child(*menu.View(), "Keypad/Text").GetComponent<Platform::Text>()->GetText(), "Coins: 250_");
  TapAt(Child(*menu.View(), "Keypad/Enter"));
  EXPECT_EQ(Var::Coins(), 250);
  EXPECT_FALSE(Child(*menu.View(), "Keypad").ActiveSelf());

  // The time skip is pressable once the field holds a whole number.
  Platform::GameObject& skip = Child(*menu.View(), RowPath(DebugMenu::Tab::Economy, "Skip time"));
  EXPECT_FALSE(skip.GetComponent<Platform::Button>()->interactable);
  Type(DebugMenu::Tab::Economy, "Skip minutes", "30");
  ASSERT_TRUE(skip.GetComponent<Platform::Button>()->interactable);
  TapAt(skip);
  EXPECT_EQ(Var::StarterPackInitTimestamp(), 998'200);

  // A go-to level is read when the menu closes, which then loads it.
  Type(DebugMenu::Tab::Levels, "Go to level", "30");
  EXPECT_EQ(RowText(*menu.View(), DebugMenu::Tab::Levels, "Go to level"), "Go to level: 30");
  EXPECT_EQ(Var::CurrentLevel(), 5);
  TapAt(Child(*menu.View(), "Panel/Close"));
  EXPECT_EQ(Var::CurrentLevel(), 30);
  EXPECT_EQ(reloads, std::vector<int32_t>{30});
}

TEST_F(DebugMenuTemplateTest, PressingAnActionRunsItAndAScreenActionClosesTheMenu) {
  Var::SetCoins(5);
  DebugMenu& menu = Open();
  Frame();
  Platform::GameObject& view = OnTab(DebugMenu::Tab::Economy);
  TapAt(Child(view, RowPath(DebugMenu::Tab::Economy, "+1000")));
  EXPECT_EQ(Var::Coins(), 1005);
  OnTab(DebugMenu::Tab::Skins);
  TapAt(Child(view, RowPath(DebugMenu::Tab::Skins, "Unlock all weapons")));
  EXPECT_FALSE(Platform::PreferencesStore::Current().GetString("ownedWeapons", "").empty());
  EXPECT_TRUE(menu.RestartNeeded());

  // "Win" drops the pending rebuild and closes.
  OnTab(DebugMenu::Tab::Levels);
  TapAt(Child(view, RowPath(DebugMenu::Tab::Levels, "Win")));
  EXPECT_EQ(DebugMenu::Current(), nullptr);
  EXPECT_TRUE(reloads.empty());
}

TEST_F(DebugMenuTemplateTest, UnderTheWindowPanelTheTemplateStaysHidden) {
  DebugMenu::DrawnByWindowPanel = true;
  DebugMenu& menu = Open();
  Frame();
  ASSERT_NE(menu.View(), nullptr);
  EXPECT_FALSE(menu.View()->GetComponent<Platform::Canvas>()->IsEnabled()) << "two menus would both take the click";
}

}  // namespace
