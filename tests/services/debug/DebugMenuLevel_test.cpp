// The menu over a level the game itself loaded, headless: closing after a
// switch that needs a rebuild reloads the level scene once, after one that
// does not it reloads nothing.
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <string>

#include "GameSetup.h"
#include "flow/level/LevelSceneLoader.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Preferences.h"
#include "services/debug/DebugLoads.h"
#include "core/settings/GlobalSettings.h"
#include "services/debug/DebugMenu.h"
#include "support/InstalledGame.h"

using namespace Game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(DebugMenuLevel, OnlyARebuildingSwitchReloadsTheLevel) {
  const auto logLevel = spdlog::get_level();
  TestSupport::InstalledGame game{"vantage-debugmenu-level"};
  // Empty hooks, so that closing the menu really loads the scene here instead of being counted by
  // another test's callbacks.
  Debug::SetLoads({});
  int gameplayLoads = 0;
  game.engine->sceneLoaded.push_back([&](const std::string& scene) {
    if (scene == LevelSceneLoader::kGameplayScene) ++gameplayLoads;
  });
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) game.engine->Step(kFrame);
  };
  ASSERT_TRUE(game.engine->LoadScene("Loading"));
  // Gives the loading scene up to 1200 frames, 20 simulated seconds, to reach the level.
  for (int i = 0; i < 1200 && gameplayLoads == 0; ++i) frames(1);
  ASSERT_EQ(gameplayLoads, 1) << "the loading scene did not reach the level";
  frames(30);

  DebugMenu& menu = DebugMenu::Show();
  EXPECT_TRUE(menu.ChunksText().starts_with("Chunks: "));
  // The prefix alone would satisfy the check above, so the text must also be longer than it.
  EXPECT_GT(menu.ChunksText().size(), std::string("Chunks: ").size()) << "the level's chunk roots are listed";
  menu.OnToggle(DebugMenu::Toggle::Fps, true);
  DebugMenu::Current()->Close();
  // Two simulated seconds give an unwanted reload time to show; the count must still be 1.
  frames(120);
  EXPECT_EQ(gameplayLoads, 1);

  DebugMenu::Show().OnToggle(DebugMenu::Toggle::KillCounter, false);
  DebugMenu::Current()->Close();
  frames(120);
  // Exactly 2: the kill counter's change brings one further load, and the 120 frames would reveal
  // a repeated one.
  EXPECT_EQ(gameplayLoads, 2);
  EXPECT_EQ(game.engine->ActiveSceneName(), LevelSceneLoader::kGameplayScene);
  // The switches are global, so the kill counter turned off above would carry over into later
  // tests.
  GlobalSettings::Switches = {};
  spdlog::set_level(logLevel);
}

}  // namespace
