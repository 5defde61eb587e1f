// Our own screen content: every mapped template builds the screen of its
// id, every closing controller reaches "Finished", every label has a text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "ui/ScreenFixture.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"
#include "platform/engine/DefaultAssets.h"

namespace UiTests {
namespace {

class ScreenContentTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The mapping's entries name templates, which must be registered before a test instantiates
    // them.
    UI::RegisterScreenContent();
    mapping = engine->GetResources().Load<UI::UIPrefabMapping>(UI::UIPrefabMapping::kResourcePath);
  }
  std::shared_ptr<const UI::UIPrefabMapping> mapping;
};

TEST_F(ScreenContentTest, EachMappedTemplateBuildsTheScreenOfItsId) {
  ASSERT_NE(mapping, nullptr);
  EXPECT_GE(mapping->mapping.size() + mapping->preloaded.size(), 11u);
  // ASSERT macros inside the lambda leave only the lambda, so one broken id is reported and the
  // loops go on to the next.
  auto check = [&](Game::UIScreens id, const Platform::Template& tpl) {
    ASSERT_TRUE(tpl.Valid()) << ToString(id) << " names no registered template";
    Platform::GameObject* go = engine->Instantiate(tpl);
    ASSERT_NE(go, nullptr) << ToString(id);
    auto* screen = go->GetComponent<UI::BaseScreen>();
    ASSERT_NE(screen, nullptr) << ToString(id);
    EXPECT_EQ(screen->GetScreenType(), id);
    engine->Destroy(go);
  };
  for (const auto& m : mapping->mapping) check(m.type, m.prefab.Load());
  for (const auto& m : mapping->preloaded) check(m.type, m.prefab);
  // Components are only checked for a registered template; they are not built.
  for (const auto& c : mapping->components) EXPECT_TRUE(c.prefab.Load().Valid()) << ToString(c.type);
  Frame();
}

TEST_F(ScreenContentTest, EveryClosingControllerReachesFinished) {
  const auto folder = std::filesystem::path(Platform::DefaultAssetsRoot()) / "UI" / "Animators";
  int closing = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The stem drops the extension, so a file Panel.json would load as UI/Animators/Panel.
    const std::string name = "UI/Animators/" + entry.path().stem().string();
    auto* go = engine->CreateGameObject(name);
    auto* animator = go->AddComponent<Platform::Animator>();
    ASSERT_TRUE(animator->LoadController(name)) << name;
    // Controllers without the Disappear trigger have no closing to test and stay out of the count.
    if (!animator->HasParameter(Platform::Animator::StringToHash("Disappear"))) continue;
    ++closing;
    Frames(30);
    animator->SetTrigger("Disappear");
    // Finished must be reached within these 60 frames; a longer closing animation fails here.
    Frames(60);
    EXPECT_EQ(animator->CurrentStateName(), "Finished") << name;
  }
  // Keeps the test from passing with hardly anything checked, should the folder hold few closing
  // controllers or none.
  EXPECT_GE(closing, 3);
}

TEST_F(ScreenContentTest, EveryTextIdOfTheTemplatesHasAnEnglishText) {
  // Build every template once so each asks for its texts.
  for (const auto& m : mapping->mapping) engine->Instantiate(m.prefab.Load());
  for (const auto& m : mapping->preloaded) engine->Instantiate(m.prefab);
  std::ifstream in(std::filesystem::path(Platform::DefaultAssetsRoot()) / "Localization" / "English.json");
  const nlohmann::json english = nlohmann::json::parse(in);
  // The builds above fill UsedTextIds; an empty list would let the loop below pass without
  // checking a single id.
  ASSERT_FALSE(UI::Build::UsedTextIds().empty());
  for (const std::string& id : UI::Build::UsedTextIds()) EXPECT_TRUE(english.contains(id)) << id;
  // These ids are checked by name, whether or not a template asked for them.
  for (const char* id : {"levelbar_level", "event_level_name", "noads", "nothanks", "copied"})
    EXPECT_TRUE(english.contains(id)) << id;
}

TEST_F(ScreenContentTest, TheScheduleTableIsAuthored) {
  auto text = engine->GetResources().Load<nlohmann::json>("Configs/event_data_config");
  ASSERT_NE(text, nullptr);
  // at() throws when the key is missing, so a table without "config" fails as well as an empty
  // one.
  EXPECT_FALSE(text->at("config").empty());
}

}  // namespace
}  // namespace UiTests
