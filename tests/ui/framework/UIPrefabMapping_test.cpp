// Reading the screen mapping asset: good records kept, bad ones skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Resources.h"
#include "platform/support/ServiceTestSupport.h"

#include "ui/framework/UIPrefabMapping.h"

namespace UiTests {
namespace {

using Game::UIComponents;
using Game::UIScreens;

// JSON text is turned into a mapping in memory, and the tests count which records survive the
// conversion. A bad record is dropped on its own, without an exception and without losing its
// neighbours. Text that is not valid JSON is a different case, tested through the resource loader,
// which gives back null for the whole asset.
UI::UIPrefabMapping Read(const std::string& text) {
  return nlohmann::json::parse(text).get<UI::UIPrefabMapping>();
}

TEST(UIPrefabMappingTest, RecordsByNameOrNumberAreKept) {
  // The first record names its screen and the second gives the number 4, which must come out as
  // GameOverScreen.
  auto m = Read(R"({"mapping": [{"type": "MainMenu", "prefab": "Assets/Resources/UI/Screens/MainMenu.prefab"},
                                {"type": 4, "prefab": "Assets/Resources/UI/Screens/Lose.prefab"}],
                    "components": [{"type": "Gears", "prefab": "Assets/Resources/UI/Widgets/Gears.prefab"}],
                    "preloaded": [{"type": "LevelBar", "prefab": "UI/Screens/LevelBar"}]})");
  ASSERT_EQ(m.mapping.size(), 2u);
  EXPECT_EQ(m.mapping[0].type, UIScreens::MainMenu);
  // The resource path drops the leading Assets/Resources/ and the .prefab ending. The preloaded
  // record below is already in the short form and is kept as written.
  EXPECT_EQ(m.mapping[0].prefab.ResourcePath(), "UI/Screens/MainMenu");
  EXPECT_EQ(m.mapping[1].type, UIScreens::GameOverScreen);
  ASSERT_EQ(m.components.size(), 1u);
  EXPECT_EQ(m.components[0].type, UIComponents::Gears);
  ASSERT_EQ(m.preloaded.size(), 1u);
  EXPECT_EQ(m.preloaded[0].prefab.path, "UI/Screens/LevelBar");
}

struct BadCase {
  const char* what;
  const char* json;
  // These are the numbers of records expected to survive in each list, not the numbers given in
  // the JSON.
  size_t mapping, components, preloaded;
};

class UIPrefabMappingBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(UIPrefabMappingBadTest, BadRecordsAreSkippedAndTheRestKept) {
  const BadCase c = GetParam();
  auto m = Read(c.json);
  EXPECT_EQ(m.mapping.size(), c.mapping) << c.what;
  EXPECT_EQ(m.components.size(), c.components) << c.what;
  EXPECT_EQ(m.preloaded.size(), c.preloaded) << c.what;
}

// In the case of unknown ids, all three screens are dropped, while component 0 is a valid id and
// stays, which gives 0, 1, 0. In the case of missing templates, an absent and an empty prefab are
// both dropped and the third record remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIPrefabMappingBadTest,
    ::testing::Values(
        BadCase{"not an object", R"([1, 2])", 0, 0, 0},
        BadCase{"a list that is not a list", R"({"mapping": {"type": "MainMenu"}, "preloaded": []})", 0, 0, 0},
        BadCase{"a record naming no template",
                R"({"mapping": [{"type": "MainMenu"}, {"type": "LevelBar", "prefab": ""},
                                {"type": "GameOverScreen", "prefab": "Assets/Resources/UI/Lose.prefab"}]})",
                1, 0, 0},
        BadCase{"ids that do not exist",
                R"({"mapping": [{"type": 2, "prefab": "a"}, {"type": 9, "prefab": "b"}, {"type": "Shop", "prefab": "c"}],
                    "components": [{"type": 0, "prefab": "d"}, {"type": "Energy", "prefab": "e"}]})",
                0, 1, 0},
        BadCase{"records that are not objects", R"({"preloaded": ["UI/Screens/LevelBar", null, 3]})", 0, 0, 0}));

TEST(UIPrefabMappingTest, AMalformedAssetLoadsAsNothing) {
  TestSupport::TempFolder root;
  std::filesystem::create_directories(root.Path() / "Configs");
  // The stream is a temporary, so it is closed and flushed at the end of this statement, before
  // the loader reads the file. The text breaks off inside a record.
  std::ofstream(root.Path() / "Configs" / "UiPrefabMapping.json") << R"({"mapping": [{"type": "MainMenu", )";
  Platform::Resources resources(root.Path());
  // The loader must answer with null and not let the parse error escape.
  EXPECT_EQ(resources.Load<UI::UIPrefabMapping>(UI::UIPrefabMapping::kResourcePath), nullptr);
}

}  // namespace
}  // namespace UiTests
