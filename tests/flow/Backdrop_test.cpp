/*
 * Checks how a world's look is put together: the backdrop placed under a holder, the facades that
 * replace placeholder meshes, and the animation phases given to crowd figures. The fixture
 * registers plain named objects as templates and sets up two worlds, one complete and one with
 * nothing but an id, so each switcher is tried with and without something to place. A world is
 * chosen first, and then the component is added or the update event dispatched. The last test
 * loads the game's own backdrops and walks their object trees to see facades and crowds work
 * together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "FlowFixture.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/rendering/InstanceRenderingService.h"
#include "core/time/Timer.h"
#include "flow/backdrop/AnimMapBakeRandomizer.h"
#include "flow/backdrop/BackgroundSwitcher.h"
#include "flow/backdrop/WorldFacadeSwitcher.h"
#include "flow/backdrop/WorldTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Render.h"
#include "platform/support/ServiceTestSupport.h"

using namespace Game;
using FlowTest::FlowFixture;

namespace {

class BackdropTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    auto& registry = Platform::Registry::Instance();
    for (const char* name : {"Backdrops/City", "Facades/Plain", "Facades/Corner"})
      if (!registry.HasTemplate(name))
        registry.RegisterTemplate(name, [name] { return Platform::Engine::Current().CreateGameObject(name); });
    auto worlds = std::make_shared<Configs::WorldsConfig>();
    // World "default" has everything, "bare" has only its id. The asset paths lose their
    // "Assets/Resources/" prefix and ".prefab" ending on the way to a template name:
    // "Backdrops/City" here is what the tests find as "Backdrops/City(Clone)".
    nlohmann::json{{"infos",
                    {{{"id", "default"},
                      {"background", "Assets/Resources/Backdrops/City.prefab"},
                      {"backgroundOffset", {1, 2, 3}},
                      {"facade", "Assets/Resources/Facades/Plain.prefab"},
                      {"facadeCorner", "Assets/Resources/Facades/Corner.prefab"}},
                     {{"id", "bare"}}}}}
        .get_to(*worlds);
    GlobalSettings::Worlds.SetWorldConfig(worlds);
  }
  // Stores the id first and then has the level state take it up, so a switcher that runs
  // afterwards sees the new world.
  static void ChooseWorld(const char* id) {
    Var::SetCurrentWorld(id);
    DataStorage::Data::LevelState().UpdateWorld();
  }
  static std::vector<std::string> Children(Platform::GameObject* go) {
    std::vector<std::string> names;
    for (Platform::Transform* t : go->GetTransform().Children()) names.push_back(t->GetGameObject().Name());
    return names;
  }
};

TEST_F(BackdropTest, BackdropPerAnnouncement) {
  ChooseWorld("default");
  Platform::GameObject* holder = Make("Backgrounds");
  holder->AddComponent<BackgroundSwitcher>();
  GlobalEventDispatcher::Instance().Dispatch(BackgroundSwitcher::UpdateWorldBackgroundEvent{});
  ASSERT_EQ(Children(holder), std::vector<std::string>{"Backdrops/City(Clone)"});
  // The config's offset {1, 2, 3} has to arrive as a position local to the holder.
  const Platform::Vector3 at = holder->GetTransform().Children()[0]->LocalPosition();
  EXPECT_FLOAT_EQ(at.x, 1);
  EXPECT_FLOAT_EQ(at.z, 3);

  TestSupport::LogCapture log;
  ChooseWorld("bare");
  GlobalEventDispatcher::Instance().Dispatch(BackgroundSwitcher::UpdateWorldBackgroundEvent{});
  // Still one child: a world without a backdrop adds nothing and leaves the holder from becoming
  // empty, and says so once in the log.
  EXPECT_EQ(Children(holder).size(), 1u);
  EXPECT_EQ(log.Count("world 'bare' has no backdrop"), 1);

  // Destroying the holder must also end the switcher's subscription, or the next dispatch would
  // call into a destroyed component.
  engine->DestroyImmediate(holder);
  GlobalEventDispatcher::Instance().Dispatch(BackgroundSwitcher::UpdateWorldBackgroundEvent{});  // no listener left
}

TEST_F(BackdropTest, FacadesReplacePlaceholders) {
  ChooseWorld("default");
  const std::pair<bool, const char*> cases[] = {{false, "Facades/Plain(Clone)"}, {true, "Facades/Corner(Clone)"}};
  for (auto [corner, facade] : cases) {
    Platform::GameObject* placeholder = Make("Placeholder");
    auto* mesh = placeholder->AddComponent<Platform::MeshRenderer>();
    placeholder->AddComponent<WorldFacadeSwitcher>(corner);
    // No frame has run since the component was added, so the replacement happens while it is being
    // added.
    EXPECT_EQ(Children(placeholder), std::vector<std::string>{facade});
    EXPECT_FALSE(mesh->IsEnabled()) << "the placeholder is no longer drawn";
  }
  ChooseWorld("bare");
  Platform::GameObject* kept = Make("Placeholder");
  auto* mesh = kept->AddComponent<Platform::MeshRenderer>();
  kept->AddComponent<WorldFacadeSwitcher>(false);
  EXPECT_TRUE(Children(kept).empty());
  EXPECT_TRUE(mesh->IsEnabled()) << "without a facade the placeholder stays";
}

TEST_F(BackdropTest, FiguresGetSpacedPhases) {
  // Prepared materials are remembered across tests. Without forgetting them here, the count of one
  // further down could include another test's material.
  AnimMapBakeRandomizer::ForgetPreparedForTests();
  Timer timer;
  InstanceRenderingService service;
  service.Init(timer);
  auto crowd = std::make_shared<Platform::Material>();
  crowd->name = "crowd";
  // A length of 3 split into 3 variants gives a spacing of 3 / 3 = 1, hence the offsets 0, 1 and 2
  // expected below. They are exact as floats, so the sets can be compared directly.
  crowd->floats[AnimMapBakeRandomizer::kAnimLen] = 3;
  auto mesh = std::make_shared<Platform::Mesh>();

  std::set<float> offsets;
  std::vector<InstanceRenderController*> figures;
  // All the figures share one mesh and one material. With 40 of them over three phases, each phase
  // should turn up even if the choice is random.
  for (int i = 0; i < 40; ++i) {
    Platform::GameObject* figure = Make("Figure");
    auto* r = figure->AddComponent<Platform::MeshRenderer>();
    r->mesh = mesh;
    r->material = crowd;
    auto* instanced = figure->AddComponent<InstanceRenderController>();
    figure->AddComponent<AnimMapBakeRandomizer>(3, r, instanced);
    figures.push_back(instanced);
  }
  // A figure drawn without instancing keeps its material as it is.
  Platform::GameObject* plain = Make("Plain");
  auto* plainRenderer = plain->AddComponent<Platform::MeshRenderer>();
  plainRenderer->material = std::make_shared<Platform::Material>();
  plain->AddComponent<AnimMapBakeRandomizer>(3, plainRenderer, nullptr);
  Frames(1);

  EXPECT_EQ(AnimMapBakeRandomizer::PreparedMaterials(), 1u) << "one material, prepared once";
  for (InstanceRenderController* f : figures) {
    // The phase travels in per-instance properties, which is how figures with one shared material
    // can still differ.
    const auto& props = f->RenderData().at(0).MaterialProps;
    ASSERT_TRUE(props.has_value());
    offsets.insert(props->GetFloat(AnimMapBakeRandomizer::kAnimOffset).value());
  }
  EXPECT_EQ(offsets, (std::set<float>{0, 1, 2}));
  EXPECT_TRUE(plainRenderer->properties.Empty());

  TestSupport::LogCapture log;
  Platform::GameObject* odd = Make("Odd");
  // Zero variants would leave nothing to divide the clip by, so it is raised to 1 and logged. The
  // null renderer and controller must be tolerated too.
  odd->AddComponent<AnimMapBakeRandomizer>(0, nullptr, nullptr);
  EXPECT_EQ(log.Count("0 phase variants asked; 1 is used"), 1);
  // Shut down while the timer it was given is still alive, since both are locals of this test.
  service.DeInit();
  AnimMapBakeRandomizer::ForgetPreparedForTests();
}

// The game's own backdrops: the world's facades take the placeholders' place,
// and a crowd is prepared once for its shared material.
TEST_F(BackdropTest, TheGamesBackdropsCarryFacadesAndCrowds) {
  RegisterWorldTemplates();
  AnimMapBakeRandomizer::ForgetPreparedForTests();
  Timer timer;
  InstanceRenderingService service;
  service.Init(timer);
  ChooseWorld("default");
  const struct {
    const char* backdrop;
    size_t figures;
  } cases[] = {{"Worlds/default_background", 0}, {"Worlds/cuba_background", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.backdrop);
    // Forgotten again for each backdrop, so that the prepared count at the end of the loop belongs
    // to this one alone.
    AnimMapBakeRandomizer::ForgetPreparedForTests();
    Platform::GameObject* root = engine->Instantiate(Platform::Template{c.backdrop});
    ASSERT_NE(root, nullptr);
    Frames(1);
    size_t plain = 0, corners = 0, figures = 0;
    // A std::function and not `auto`, because the lambda calls itself to go down the tree.
    std::function<void(Platform::GameObject&)> visit = [&](Platform::GameObject& go) {
      if (go.GetComponent<WorldFacadeSwitcher>()) {
        // The object's name tells whether a corner is expected, and the child's name then shows
        // whether the switcher placed one.
        const bool corner = go.Name().find("_Corner") != std::string::npos;
        EXPECT_EQ(Children(&go), std::vector<std::string>{corner ? "Facades/Corner(Clone)" : "Facades/Plain(Clone)"})
            << go.Name();
        EXPECT_FALSE(go.GetComponent<Platform::MeshRenderer>()->IsEnabled()) << go.Name();
        ++(corner ? corners : plain);
      }
      if (go.GetComponent<AnimMapBakeRandomizer>()) ++figures;
      for (Platform::Transform* t : go.GetTransform().Children()) visit(t->GetGameObject());
    };
    visit(*root);
    // Guards the next check, which a backdrop without any facades would pass as 0 == 2 * 0.
    EXPECT_GT(plain, 0u);
    EXPECT_EQ(corners, 2 * plain) << "a facade between two corners";
    EXPECT_EQ(figures, c.figures);
    // Six figures still mean one prepared material, and a backdrop without a crowd prepares none.
    EXPECT_EQ(AnimMapBakeRandomizer::PreparedMaterials(), c.figures ? 1u : 0u);
    engine->DestroyImmediate(root);
  }
  service.DeInit();
  AnimMapBakeRandomizer::ForgetPreparedForTests();
}

}  // namespace
