// The cover scene's debug buttons.
#include <gtest/gtest.h>

#include "../FlowFixture.h"
#include "core/data/Var.h"
#include "flow/debug/CoverModeDebugFunctionality.h"
#include "flow/level/LevelSceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/support/ServiceTestSupport.h"
#include "platform/ui/Text.h"

namespace {

using Game::CoverModeDebugFunctionality;
using Game::Var;

class CoverModeDebugTest : public FlowTest::FlowFixture {
 protected:
  void TearDown() override {
    // The opener is static and the test's one captures a local counter by reference, so it is
    // taken out here, before a later call could reach a variable that is gone.
    CoverModeDebugFunctionality::SetMenuOpener(nullptr);
    FlowFixture::TearDown();
  }
};

TEST_F(CoverModeDebugTest, TheButtonsRestartOrGoOnALevelAndOpenTheMenuOnlyOnceOneIsInstalled) {
  Platform::GameObject* go = engine->CreateGameObject("Debug");
  auto* chunkName = engine->CreateGameObject("ChunkName", &go->GetTransform())->AddComponent<Platform::Text>();
  chunkName->SetText("cover_level_1");
  auto* debug = go->AddComponent<CoverModeDebugFunctionality>();
  debug->SetLabels(chunkName, nullptr);
  // The name label was filled beforehand, so an empty text after this frame shows that the
  // component cleared it. The second label is null, which the frame has to get through.
  Frames(1);
  EXPECT_EQ(chunkName->GetText(), "") << "labels start empty";

  TestSupport::LogCapture log;
  int opened = 0;
  debug->ShowDebugMenu();
  EXPECT_EQ(opened, 0);
  CoverModeDebugFunctionality::SetMenuOpener([&opened] { ++opened; });
  debug->ShowDebugMenu();
  EXPECT_EQ(opened, 1);
  EXPECT_NE(log.Text().find("no debug menu is installed"), std::string::npos) << log.Text();

  std::string loaded;
  // Both scenes get empty builders, so the test depends on the reported scene name and not on
  // which of the two the level needs.
  Platform::Registry::Instance().RegisterScene(Game::LevelSceneLoader::kGameplayScene, [] {});
  Platform::Registry::Instance().RegisterScene(Game::LevelSceneLoader::kCoverScene, [] {});
  engine->sceneLoadedOnce.push_back([&](const std::string& name) { loaded = name; });
  const int level = Var::CurrentLevel();
  debug->OnRestartLevel();
  Frames(3);
  EXPECT_EQ(Var::CurrentLevel(), level);
  EXPECT_FALSE(loaded.empty()) << "the same level's scene loads again";

  // The scene change took the first buttons with it.
  loaded.clear();
  engine->sceneLoadedOnce.push_back([&](const std::string& name) { loaded = name; });
  auto* again = engine->CreateGameObject("Debug")->AddComponent<CoverModeDebugFunctionality>();
  // No labels are set and no frame has run, so the button has to work on a bare component. The
  // level number moves within this call, before the frames that load the scene.
  again->OnNextLevel();
  EXPECT_EQ(Var::CurrentLevel(), level + 1);
  Frames(3);
  EXPECT_FALSE(loaded.empty()) << "the next level's scene loads";
}

}  // namespace
