// Props whose parts are wired to one another in their templates: each part
// reacts to what its template tied it to, once.
#include <string_view>

#include "PropFixtures.h"
#include "chunks/props/ContraptionTemplates.h"
#include "chunks/props/Handlers.h"
#include "chunks/props/KillingObjects.h"
#include "chunks/props/SmallProps.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/data/Var.h"
#include "core/levels/LevelChoice.h"

namespace PropTests {
namespace {

// Answers "simple" for any level number and offers no tutorial level, so the props under test
// never meet a special level.
class PlainLevels final : public Game::ILevelChoice {
 public:
  Game::LevelType GetLevelType(int32_t, bool) override { return Game::LevelType::Simple; }
  std::shared_ptr<const Game::TutorialPatternsConfig> GetTutorialLevel(int32_t) override { return nullptr; }
};

// Supplies the level choice and templates that contraptions need, plus helpers to place one and
// reach its named parts.
class ContraptionsTest : public LevelPropTest {
 protected:
  void SetUp() override {
    LevelPropTest::SetUp();
    // Only a pointer to a fixture member is handed over, so `TearDown` has to take it back before
    // the fixture is destroyed.
    Game::LevelChoice::Install(&levels);
    ChunkSaveSystem::RegisterContraptionTemplates();
  }
  void TearDown() override {
    Game::LevelChoice::Install(nullptr);
    LevelPropTest::TearDown();
  }
  // The tick after positioning gives the new object its first frame at the right place, so tests
  // start from a prop that has already woken and settled.
  Platform::GameObject* Place(const char* path, Vector3 at = {0, 0, 0}) {
    Platform::GameObject* go = engine->Instantiate(Platform::Template{path});
    go->GetTransform().SetPosition(at);
    Tick(1);
    return go;
  }
  // Looks at direct children only and returns null when there is no match. One test uses that null
  // to show that a part has been removed.
  static Platform::GameObject* Part(Platform::GameObject& root, std::string_view name) {
    for (Platform::Transform* t : root.GetTransform().Children())
      if (t->GetGameObject().Name() == name) return &t->GetGameObject();
    return nullptr;
  }
  // Storing the id is not enough; `UpdateWorld` is what makes the level state pick it up.
  static void ChooseWorld(const char* id) {
    Game::Var::SetCurrentWorld(id);
    Game::DataStorage::Data::LevelState().UpdateWorld();
  }
  PlainLevels levels;
};

TEST_F(ContraptionsTest, EveryContraptionIsInTheTemplateTable) {
  auto table = engine->GetResources().Load<ChunkSaveSystem::ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
  ASSERT_NE(table, nullptr);
  for (const char* path : ChunkSaveSystem::kContraptionTemplatePaths) {
    SCOPED_TRACE(path);
    // An id of 0 means the path is not in the table. The line below checks separately that the
    // template can really be built.
    EXPECT_NE(table->GetPrefabId(Platform::Template{path}), 0);
    EXPECT_NE(engine->Instantiate(Platform::Template{path}), nullptr);
  }
}

TEST_F(ContraptionsTest, ASignShotByItsChainFallsAndGoesDarkAfterItsFirstVictim) {
  Platform::GameObject* sign = Place("Prefabs/Chunk/Sign", {0, 3, 0});
  EXPECT_EQ(Part(*sign, "FallGuide"), nullptr) << "the placing guide is gone in play";
  auto* body = sign->GetComponent<Platform::Rigidbody>();
  Platform::GameObject* chain = Part(*sign, "Chain");
  ASSERT_NE(chain, nullptr);
  ASSERT_TRUE(body->IsKinematic());

  // The hit goes to the chain's own target, not the sign's, so what follows proves the wiring
  // between the two parts.
  chain->GetComponent<Game::IHitTarget>()->Shoot(1, chain->GetTransform().Position(), {0, 0, 1});
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(body->UseGravity());
  EXPECT_FALSE(chain->ActiveSelf()) << "the shot chain is gone";

  auto* killer = sign->GetComponent<Game::KillingRigidbody>();
  Platform::GameObject* crash = Part(*sign, "Crash");
  Platform::GameObject* bulbs = Part(*sign, "Bulbs");
  for (const char* name : {"First", "Second"}) {
    TestKillable* victim = Character(name, {0, 1, 0});
    // Sets the falling speed by hand before each victim, as no real fall is simulated here and the
    // trigger is called directly. The second victim shows that the sign still strikes after its
    // first hit.
    body->SetVelocity({0, -6, 0});
    killer->OnTriggerEnter(*victim->GetGameObject().GetComponent<Platform::Collider>());
    EXPECT_TRUE(!victim->hits.empty() || victim->annihilations > 0) << name << " is struck";
  }
  EXPECT_TRUE(crash->ActiveSelf());
  EXPECT_TRUE(bulbs->ActiveSelf()) << "the bulbs go out a moment later";
  // Forty frames at 60 a second are about 0.67 s, enough for the delayed switch-off.
  Tick(40);
  EXPECT_FALSE(bulbs->ActiveSelf());
}

TEST_F(ContraptionsTest, AGasCylinderRelaysOneBlastToItsCapAndBurnsAMomentLater) {
  Platform::GameObject* gas = Place("Prefabs/Chunk/GasCylinder");
  Platform::GameObject* cap = Part(*gas, "Cap");
  // A handle, because the flame is destroyed later in the test and a plain pointer could not be
  // asked whether it is still alive.
  const Platform::Handle<Platform::GameObject> flame(Part(*gas, "Flame"));
  Game::Explosive* bomb = Bomb({1, 0.5f, 0});
  auto* relay = gas->GetComponent<Game::ExplosionHandler>();
  ASSERT_NE(relay, nullptr);
  struct Count : Game::HandlerOwner {
    int n = 0;
  } relayed;
  relay->OnExplosion.Add(Game::Handler<>::Bind(relayed, [&relayed] { ++relayed.n; }));
  // The cap reacts within this call, while the flame stays dark until the half second of frames
  // below has passed.
  relay->Explode(*bomb, 1000000);
  EXPECT_FALSE(cap->GetComponent<Platform::Rigidbody>()->IsKinematic()) << "the blast reached the cap";
  EXPECT_FALSE(flame->ActiveSelf());
  Tick(30);
  ASSERT_TRUE(flame.GetAlive());
  EXPECT_TRUE(flame->ActiveSelf());
  relay->Explode(*bomb, 1000000);
  EXPECT_EQ(relayed.n, 1) << "a second blast is not relayed";
  // Eight seconds of frames, enough for the flame to burn out and be destroyed, not merely hidden.
  Tick(60 * 8);
  EXPECT_EQ(flame.GetAlive(), nullptr) << "the flame burns out";
}

TEST_F(ContraptionsTest, AnAwningTearsOnceUnderAFallingCharacterButNotUnderDecor) {
  Platform::GameObject* awning = Place("Prefabs/Chunk/Awning");
  Platform::GameObject* cloth = Part(*awning, "Cloth");
  Platform::GameObject* torn = Part(*awning, "Torn");
  auto* handler = awning->GetComponent<Game::CollisionHandler>();
  // Decor on the `IgnoreRaycast` layer; touching it must leave the cloth whole, and the awning
  // must still be able to tear afterwards.
  Platform::GameObject* leaf = BoxAt("Leaf", {0, 1, 0}, Game::LayerIndex(Game::Layers::IgnoreRaycast), false, false);
  handler->OnTriggerEnter(*leaf->GetComponent<Platform::Collider>());
  EXPECT_TRUE(cloth->ActiveSelf());
  TestKillable* body = Character("Falling", {0, 1, 0}, Game::Layers::Enemy);
  handler->OnTriggerEnter(*body->GetGameObject().GetComponent<Platform::Collider>());
  EXPECT_FALSE(cloth->ActiveSelf());
  EXPECT_TRUE(torn->ActiveSelf());
  // World height of a point near the flap's top edge, taken right after the tear. A flap that came
  // loose would drop about 1.2 m in the half second below under normal gravity, far beyond the
  // 0.05 allowed.
  const float top = torn->GetTransform().TransformPoint({0, 0.45f, 0}).y;
  Tick(30);
  EXPECT_NEAR(torn->GetTransform().TransformPoint({0, 0.45f, 0}).y, top, 0.05f) << "the flap hangs from its top edge";
  EXPECT_FALSE(awning->GetComponent<Platform::Collider>()->IsEnabled()) << "it tears once";
}

TEST_F(ContraptionsTest, WorldDecorShowsOnlyInItsOwnWorld) {
  Game::DataStorage::Data::LevelState().LevelStarted = true;
  const struct {
    const char* path;
    const char* world;
  } cases[] = {{"Prefabs/Chunk/PalmPlanter", "cuba"},
               {"Prefabs/Chunk/SnowDrift", "winter"},
               {"Prefabs/Chunk/FlowerBox", "cottages"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The prop is placed in a foreign world first and must hide itself. The world then changes
    // around the same live object, which has to show itself at once, with no frame in between.
    ChooseWorld("default");
    Platform::GameObject* decor = Place(c.path);
    EXPECT_FALSE(decor->ActiveSelf());
    ChooseWorld(c.world);
    EXPECT_TRUE(decor->ActiveSelf());
  }
}

TEST_F(ContraptionsTest, TheStartMarkerBreathesUntilTheRoundBegins) {
  Platform::GameObject* marker = Place("Prefabs/Chunk/StartMarker");
  const Platform::Handle<Platform::GameObject> handle(marker);
  Platform::Transform* pulse = marker->GetTransform().Find("Pulse");
  ASSERT_NE(pulse, nullptr);
  Tick(24);  // 0.4 s: down to its smallest
  EXPECT_NEAR(pulse->LocalScale().x, 0.9f, 0.02f);
  Tick(24);
  EXPECT_NEAR(pulse->LocalScale().x, 1.0f, 0.02f) << "and back";
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::StartGameAnimationTriggeredEvent{});
  // Removal is given one frame to take effect before the handle is asked.
  Tick(1);
  EXPECT_EQ(handle.GetAlive(), nullptr);
}

}  // namespace
}  // namespace PropTests
