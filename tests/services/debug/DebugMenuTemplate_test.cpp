// The menu's template as a player of a debug build meets it: a toggle per
// switch, keep flag and development aid on the tabs, tapped through the UI's
// pointer dispatch.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "services/debug/DebugAids.h"
#include "services/debug/DebugMenu.h"
#include "services/debug/DebugMenuFixture.h"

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
            DebugMenu::Toggles().size() + DebugMenu::KeepFlags().size() + Debug::DebugAids::List().size());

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

TEST_F(DebugMenuTemplateTest, UnderTheWindowPanelTheTemplateStaysHidden) {
  DebugMenu::DrawnByWindowPanel = true;
  DebugMenu& menu = Open();
  Frame();
  ASSERT_NE(menu.View(), nullptr);
  EXPECT_FALSE(menu.View()->GetComponent<Platform::Canvas>()->IsEnabled()) << "two menus would both take the click";
}

}  // namespace
