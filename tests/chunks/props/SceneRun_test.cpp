// The prop chunk played through: loaded, activated, every prop hit and blown
// up, finished and unloaded, leaving no error, nothing scheduled and no
// listener behind.
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "PropFixtures.h"
#include "chunks/blocks/ChunkEditor.h"
#include "chunks/props/Glass.h"
#include "chunks/props/RigidbodyActivated.h"
#include "chunks/props/Walls.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/configs/HealthConfig.h"
#include "core/contracts/IActivatedElement.h"
#include "core/contracts/IExplosionTarget.h"
#include "core/contracts/IHitTarget.h"
#include "core/events/HudEvents.h"
#include "core/events/LevelEvents.h"
#include "core/events/UpdateWorldBackgroundEvent.h"
#include "core/time/Timer.h"
#include "cover/tutorials/TutorialExtension.h"
#include "platform/engine/Files.h"
#include "platform/tween/Tweens.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"
#include "platform/engine/DefaultAssets.h"

namespace PropTests {
namespace {

// Plays one stored chunk from load to unload and checks that nothing is left over. An extra log
// sink collects error lines for as long as its object lives. The fixture registers the templates
// and configs that building the chunk draws on, then the test initialises, enables, shoots,
// blasts, disables and destroys the props in that order, ticking between stages. At the end, the
// log, tweens, timer and event bus are compared with their state before loading.
class ErrorLines {
 public:
  // The sink writes into the stream member, which is declared first and therefore already exists
  // when the sink is built.
  ErrorLines() : _sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(_out)) {
    _sink->set_level(spdlog::level::err);
    // Message text alone, without time or level, so an empty string means no errors.
    _sink->set_pattern("%v");
    spdlog::default_logger()->sinks().push_back(_sink);
  }
  // The default logger shares ownership of the sink, so it would go on writing into a destroyed
  // stream if the sink were not taken out.
  ~ErrorLines() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
  }
  [[nodiscard]] std::string Text() const { return _out.str(); }

 private:
  std::ostringstream _out;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> _sink;
};

class SceneRunTest : public LevelPropTest {
 protected:
  // Registration comes before the test body because the chunk names its objects by template and is
  // built from them on loading.
  void SetUp() override {
    LevelPropTest::SetUp();
    ChunkSaveSystem::RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    // The chunk's enemies build their skins when activated.
    Game::Skins::SkinTemplates::EnsureRegistered();
    Game::GlobalSettings::SetHealthConfig(engine->GetResources().Load<Game::HealthConfig>("Configs/HealthConfig"));
    CoverMode::RegisterChunkExtensions();
    config = engine->GetResources().Load<ChunkSaveSystem::ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
    // A fatal failure here makes the test framework skip the body, so it never runs without the
    // table.
    ASSERT_TRUE(config);
    Game::GlobalSettings::SetChunkPrefabConfig(config);
  }
  void TearDown() override {
    // The global settings hold this table too; it is released while the engine still exists.
    Game::GlobalSettings::SetChunkPrefabConfig(nullptr);
    LevelPropTest::TearDown();
  }
  // Includes inactive objects, so parts that start hidden or were switched off by an earlier stage
  // are still found.
  template <typename T>
  static std::vector<T*> All(Platform::GameObject& root) {
    std::vector<T*> out;
    root.GetComponentsInChildren(out, true);
    return out;
  }
  std::shared_ptr<const ChunkSaveSystem::ChunkPrefabConfig> config;
};

TEST_F(SceneRunTest, ThePropChunkPlaysThroughAndLeavesNothingBehind) {
  // Created before the chunk is read, so errors from loading and building are caught as well.
  ErrorLines errors;
  auto bytes = Platform::Files::ReadBytes(std::filesystem::path(Platform::DefaultAssetsRoot()) / "ChunksData/middle_3.bytes");
  ASSERT_TRUE(bytes);
  auto* level = Make("Level");
  // Services may have listeners of their own, so the final count is compared with this number
  // instead of zero.
  const size_t timerListeners = Game::LevelServices::Timer()->UpdateListenerCount();
  auto built = ChunkSaveSystem::ChunkEditor::InstantiateChunk(*bytes, &level->GetTransform());
  ASSERT_TRUE(built.Ok()) << built.error;
  Tick(2);

  auto elements = All<Game::IActivatedElement>(*level);
  ASSERT_FALSE(elements.empty());
  // A separate pass, so every element is initialised before the first one is enabled.
  for (auto* e : elements) e->Init();
  for (auto* e : elements) e->Enable();
  Tick(150);  // the glass switches on after two real seconds

  auto* bomb = Bomb({0, 1, 0}, 400, 8);
  // The hit interface is not a component, so the cast is needed to reach the transform; each
  // target is shot at its own position.
  for (auto* t : All<Game::IHitTarget>(*level)) t->Shoot(3, dynamic_cast<Platform::Component*>(t)->GetTransform().Position(), {0, 0, 1});
  Tick(5);
  // Collected afresh, since the shots and the ticks after them may have changed the tree.
  for (auto* t : All<Game::IExplosionTarget>(*level)) t->Explode(*bomb, 1000000);
  Tick(60);
  for (auto* glass : All<Game::GlassDestroyer>(*level)) EXPECT_TRUE(glass->IsBroken()) << glass->Name();
  for (auto* prop : All<Game::RigidbodyActivatedBase>(*level)) EXPECT_TRUE(prop->IsActivated()) << prop->Name();
  for (auto* wall : All<Game::WallDestroyer>(*level))
    EXPECT_FALSE(wall->GetTransform().Find("Full")->GetGameObject().ActiveSelf()) << wall->Name();

  std::vector<Game::IActivatedElement*> lingering;
  // A true result means the element wants to wind down over several frames; the others are
  // finished with this call.
  for (auto* e : All<Game::IActivatedElement>(*level))
    if (e->PrepareForUpdateDisable()) lingering.push_back(e);
  for (int frame = 0; frame < 130; ++frame) {
    Tick(1);
    // Driven by hand once per frame, because the test takes the place of the chunk's own driver.
    for (auto* e : lingering) e->UpdateDisable(TestSupport::kFrame);
  }

  engine->Destroy(level);
  engine->Destroy(&bomb->GetGameObject());
  // Must come before the checks: effects still playing could hold timers or tweens.
  Tick(300);  // pooled bursts go back to the pool
  EXPECT_EQ(errors.Text(), "");
  EXPECT_EQ(Platform::Tweens::ActiveCount(), 0u);
  EXPECT_EQ(Game::LevelServices::Timer()->UpdateListenerCount(), timerListeners);
  EXPECT_EQ(Game::LevelServices::Timer()->PendingDelayCount(), 0u);
  auto& bus = Game::GlobalEventDispatcher::Instance();
  // Checked inside the test because tear-down clears the bus, which would hide a listener left
  // behind.
  EXPECT_EQ(bus.ListenerCount<Game::StartGameAnimationTriggeredEvent>(), 0u);
  EXPECT_EQ(bus.ListenerCount<Game::UpdateWorldBackgroundEvent>(), 0u);
  EXPECT_EQ(bus.ListenerCount<Game::Events::WorldUpdatedEvent>(), 0u);
}

}  // namespace
}  // namespace PropTests
