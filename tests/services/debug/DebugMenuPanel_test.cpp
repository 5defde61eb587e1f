/*
 * Draws the debug menu through a headless panel and clicks its buttons by their labels, so drawing
 * and input are tested without a window. A click reaches the menu's handlers, whose effect is then
 * read from the stored values or from the fixture's recorded reloads. The console is installed on
 * top of the base fixture and collects lines in static storage, which has to be emptied after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/Var.h"
#include "platform/sdk/TolvKit.h"
#include "services/ads/TolvKitWrapper.h"
#include "services/debug/DebugMenu.h"
#include "services/debug/DebugMenuFixture.h"
#include "services/debug/panel/DebugConsole.h"
#include "services/debug/panel/HeadlessPanel.h"

using namespace Game;
using DebugMenuTest::DebugMenuFixture;

namespace {

class DebugMenuPanelTest : public DebugMenuFixture {
 protected:
  void SetUp() override {
    DebugMenuFixture::SetUp();
    Debug::DebugConsole::Install();
  }
  // The console's lines and its visibility are static, so they are cleared before the base fixture
  // closes the menu and resets the rest.
  void TearDown() override {
    Debug::DebugConsole::Clear();
    Debug::DebugConsole::Visible = false;
    DebugMenuFixture::TearDown();
  }
  Debug::HeadlessPanel panel{540, 960};
};

TEST_F(DebugMenuPanelTest, EveryTabDrawsForThreeFrames) {
  DebugMenu& menu = Open();
  for (int tab = 0; tab < DebugMenu::kTabCount; ++tab) {
    SCOPED_TRACE(DebugMenu::kTabNames[static_cast<size_t>(tab)]);
    panel.Panel().SelectTab(tab);
    for (int f = 0; f < 3; ++f) panel.Frame();
    EXPECT_EQ(menu.CurrentTab(), tab);
    EXPECT_GT(panel.LastVertexCount(), 0);
  }
  Debug::DebugConsole::Visible = true;
  panel.Frame();
}

TEST_F(DebugMenuPanelTest, AClickOnPlusOneThousandPaysOnce) {
  Var::SetCoins(5);
  Open();
  panel.Panel().SelectTab(static_cast<int>(DebugMenu::Tab::Economy));
  panel.Frame();
  panel.Frame();
  ASSERT_TRUE(panel.Click("+1000"));
  EXPECT_EQ(Var::Coins(), 1005);
  // A further frame without a click must not pay again: 5 + 1000 stays 1005.
  panel.Frame();
  EXPECT_EQ(Var::Coins(), 1005);
}

TEST_F(DebugMenuPanelTest, ClosingFromThePanelReloadsOnce) {
  Var::SetCurrentLevel(4);
  // This switch needs a rebuild, so closing has a reload to ask for.
  Open().OnToggle(DebugMenu::Toggle::KillCounter, false);
  panel.Frame();
  ASSERT_TRUE(panel.Click("Close"));
  panel.Frame();
  EXPECT_EQ(DebugMenu::Current(), nullptr);
  EXPECT_EQ(reloads, std::vector<int32_t>{4});
}

// The advertising id is shown on the panel and goes nowhere else: not to the
// console's lines, standard output or the analytics journal.
TEST_F(DebugMenuPanelTest, TheAdvertisingIdIsShownButNeverLogged) {
  const std::string id = TolvKitWrapper::GetIdfa();
  // An empty id would be found in any text and a very short one could match by chance, so the
  // searches below need a long one.
  ASSERT_GT(id.size(), 8u);
  testing::internal::CaptureStdout();
  Open();
  const char* actions[] = {"Simulate win", "+1000", "Unlock all", "Chest room", "Finish wave", "Next stage"};
  for (int tab = 0; tab < DebugMenu::kTabCount; ++tab) {
    // An action on the previous tab may have closed the menu, and a tab can only be drawn while a
    // menu is open.
    if (!DebugMenu::Current()) Open();
    panel.Panel().SelectTab(tab);
    for (int f = 0; f < 3; ++f) panel.Frame();
    // The result is ignored because a label need not be present on the tab being drawn.
    for (const char* action : actions) panel.Click(action);
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find(id), std::string::npos);
  for (const std::string& line : Debug::DebugConsole::Lines()) EXPECT_EQ(line.find(id), std::string::npos) << line;
  for (const auto& record : Platform::TolvKit::Current().AnalyticsRecords())
    EXPECT_EQ(record.ToJson().dump().find(id), std::string::npos);
  EXPECT_FALSE(Debug::DebugConsole::Lines().empty()) << "the console did hear the actions";
}

}  // namespace
