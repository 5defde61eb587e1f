// Hit absorbers, blast relays, contact handlers, walls, decor and particle props.
#include <vector>

#include "PropFixtures.h"
#include "chunks/props/Handlers.h"
#include "chunks/props/PropTemplates.h"
#include "chunks/props/Walls.h"
#include "platform/physics/Collision.h"

namespace PropTests {
namespace {

// Checks how props answer shots, blasts and contacts, mostly by calling their entry points
// directly and reading back layers, bodies and active flags. Handler lists are observed through a
// counter whose bound handler adds one per firing, so a once-only rule shows as a count that stays
// at one. Wall tests build on the same fixture but first register the prop templates, because they
// instantiate a wall by its path. Several props ignore blasts and shots until they are enabled, so
// the order of Init, Enable and Explode or Shoot matters throughout.
struct Counter : Game::HandlerOwner {
  int n = 0;
  Game::Handler<> Bump() {
    return Game::Handler<>::Bind(*this, [this] { ++n; });
  }
};

class HandlersTest : public LevelPropTest {};

TEST_F(HandlersTest, AbsorberStopsAbsorbingOnceMovedOrTurnedPastItsThresholds) {
  // Both limits are inclusive: a shift of 1.0 or a turn of 15 degrees still absorbs, while 1.01 or
  // 16 ends it. Each row changes one quantity alone, so a failure points at its own threshold.
  const struct {
    float moved, turned;
    bool absorbing;
  } cases[] = {{1.0f, 0, true}, {1.01f, 0, false}, {0, 15, true}, {0, 16, false}};
  for (const auto& t : cases) {
    auto* go = BoxAt("Sofa", {0, 0.5f, 0}, kLayer20);
    auto* absorber = go->AddComponent<Game::HitAbsorber>();
    Tick(1);
    go->GetTransform().SetLocalPosition({t.moved, 0.5f, 0});
    go->GetTransform().SetLocalEulerAngles({0, t.turned, 0});
    // Called by hand so the check sees exactly the pose just written, with no physics step in
    // between to disturb it.
    absorber->FixedUpdate();
    EXPECT_EQ(absorber->IsAbsorbing(), t.absorbing) << t.moved << " " << t.turned;
    EXPECT_EQ(go->Layer(), t.absorbing ? kLayer20 : Game::LayerIndex(Game::Layers::Soft));
    // Removed at once, because the next row puts its box in the same spot.
    engine->DestroyImmediate(go);
  }
}

TEST_F(HandlersTest, InCoverLevelsAnAbsorberKeepsItsLayerButStillTakesShots) {
  // The mode lives in level state reached through a static accessor, not in the absorber, so the
  // last line of the test puts back the value the fixture set.
  Game::DataStorage::Data::LevelState().Mode = Game::GameMode::Cover;
  auto* go = BoxAt("Sofa", {0, 0.5f, 0}, kLayer20);
  auto* absorber = go->AddComponent<Game::HitAbsorber>();
  Tick(1);
  // The absorber starts kinematic, so any velocity along the shot proves that the hit released the
  // body first.
  absorber->Shoot(5, {0, 0.5f, 0}, {0, 0, 1});
  auto* body = go->GetComponent<Platform::Rigidbody>();
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_GT(body->Velocity().z, 0);
  // Three units is far past the one-unit limit that moves an absorber to the Soft layer in the
  // other mode, so an unchanged layer here can only come from the mode.
  go->GetTransform().SetLocalPosition({3, 0.5f, 0});
  absorber->FixedUpdate();
  EXPECT_EQ(go->Layer(), kLayer20);
  Game::DataStorage::Data::LevelState().Mode = Game::GameMode::AroundTower;
}

TEST_F(HandlersTest, ExplosionHandlerRelaysOnlyTheFirstBlastAndSkipsWhatLacksAReceiver) {
  auto* go = Make("Relay");
  go->SetTag(Game::Tags::ITargetExplosion);
  auto* relay = go->AddComponent<Game::ExplosionHandler>();
  auto* target = Make("Target");
  target->AddComponent<Game::ExplosionDestroyer>();
  auto* element = Make("Lamp");
  auto* lamp = element->AddComponent<Game::ImmediateParticleDestroyer>();
  auto* bare = Make("Bare");
  // The order is deliberate: the real target comes last, so it is reached only if the relay
  // neither recurses into itself nor stops at the object without a receiver.
  relay->ExplosionTargets() = {go, bare, target};  // itself first, then one without a receiver
  relay->ActivateElements() = {bare, element};
  Counter exploded;
  relay->OnExplosion.Add(exploded.Bump());
  auto* bomb = Bomb({0, 0, 0});
  relay->Explode(*bomb, 1000000);
  // A repeated blast must leave the count at one, which shows that the relay remembers having
  // fired.
  relay->Explode(*bomb, 1000000);
  EXPECT_EQ(exploded.n, 1);
  EXPECT_FALSE(target->ActiveSelf());
  // This prop ignores shots until it is enabled, so its disappearance is indirect proof that the
  // relay got past the bare object and enabled it.
  lamp->Shoot(1, {0, 0, 0}, {0, 0, 1});  // enabled by the relay, so a shot removes it
  EXPECT_FALSE(element->ActiveSelf());
}

TEST_F(HandlersTest, CollisionHandlerFiresOnceForItsColliderOrItsLayers) {
  auto* go = BoxAt("Gate", {0, 0, 0}, 0, true, false);
  auto* handler = go->AddComponent<Game::CollisionHandler>();
  auto* chosen = BoxAt("Chosen", {0, 0, 0}, 0, true, false);  // on a layer outside the mask
  auto* stranger = BoxAt("Stranger", {0, 0, 0}, 0, true, false);
  // The mask names the Enemy layer while both boxes sit on layer 0, so the chosen one can pass
  // only by being the given collider and the stranger has no way in.
  handler->Setup(static_cast<uint32_t>(Game::LayerMaskCustom::Enemy), chosen->GetComponent<Platform::Collider>());
  Counter fired;
  handler->OnCollision.Add(fired.Bump());
  // BoxAt never sets the trigger flag, so the handler must have turned the collider into a trigger
  // itself.
  EXPECT_TRUE(go->GetComponent<Platform::Collider>()->IsTrigger());
  handler->OnTriggerEnter(*stranger->GetComponent<Platform::Collider>());
  EXPECT_EQ(fired.n, 0);
  handler->OnTriggerEnter(*chosen->GetComponent<Platform::Collider>());
  // The second entry is the same collider again; the count stays at one and the handler's own
  // collider ends up disabled.
  handler->OnTriggerEnter(*chosen->GetComponent<Platform::Collider>());
  EXPECT_EQ(fired.n, 1);
  EXPECT_FALSE(go->GetComponent<Platform::Collider>()->IsEnabled());
}

TEST_F(HandlersTest, EffectSpawnerFiltersAndCapsOncePerCollision) {
  // The collisions below only refer to a range of these records, so the array has to outlive them.
  // The contents stay zero because only the number of contacts matters here.
  static Platform::ContactRecord records[5] = {};
  auto* other = BoxAt("Other", {0, 0, 0}, kLayer20, true, false);
  auto* excluded = BoxAt("Excluded", {0, 0, 0}, kLayer20, true, false);
  auto* wrongLayer = BoxAt("Wrong", {0, 0, 0}, 0, true, false);
  auto hit = [&](Platform::GameObject* who, float impulse, size_t contacts) {
    Platform::Collision c;
    c.gameObject = who;
    c.collider = who->GetComponent<Platform::Collider>();
    c.impulse = {impulse, 0, 0};
    c.records = {records, contacts};
    return c;
  };
  auto* spawner = Make("Spawner")->AddComponent<Game::CollisionEffectSpawner>();
  // An impulse equal to the filter passes: 1.9 is rejected below and 2 is accepted.
  spawner->Setup({.impulseFilter = 2, .maxSpawnCount = 3,
                  .layerMask = static_cast<uint32_t>(Game::LayerMaskCustom::HardCustomInteraction),
                  .effectPrefab = Game::PoolItemType::Papers});
  spawner->AddExclusion(excluded->GetComponent<Platform::Collider>());
  Tick(1);
  spawner->OnCollisionEnter(hit(other, 1.9f, 1));     // too soft
  spawner->OnCollisionEnter(hit(wrongLayer, 5, 1));   // not a layer that counts
  spawner->OnCollisionEnter(hit(excluded, 5, 1));     // never counts
  EXPECT_EQ(spawner->SpawnCount(), 0);
  // Moves only the counter and spawns nothing, which is why five effects are active at the end
  // although the count reads 7.
  spawner->SetSpawnCount(2);
  // The cap is compared before the collision, not per contact: 2 is below 3, so all five contacts
  // spawn and the count becomes 7. The next collision finds 7 and adds nothing.
  spawner->OnCollisionEnter(hit(other, 2, 5));
  EXPECT_EQ(spawner->SpawnCount(), 7);
  spawner->OnCollisionEnter(hit(other, 5, 5));
  EXPECT_EQ(spawner->SpawnCount(), 7);
  EXPECT_EQ(ActiveEffects().size(), 5u);
}

class WallTest : public HandlersTest {
 protected:
  // The base set-up creates the engine and its services first; the templates must be registered
  // before any wall is instantiated by path.
  void SetUp() override {
    HandlersTest::SetUp();
    ChunkSaveSystem::RegisterPropTemplates();
  }
  // Returns a wall that is initialised but not enabled. Callers that want it to break must call
  // Enable themselves.
  Game::WallDestroyer* WallAt(Vector3 position) {
    auto* go = engine->Instantiate(Platform::Template{"Prefabs/Chunk/Wall"});
    go->GetTransform().SetPosition(position);
    Tick(1);
    auto* wall = go->GetComponent<Game::WallDestroyer>();
    wall->Init();
    return wall;
  }
  // The unbroken look is the child named Full, so its active flag tells whether the wall still
  // stands.
  static bool Intact(Game::WallDestroyer& wall) {
    return wall.GetTransform().Find("Full")->GetGameObject().ActiveSelf();
  }
};

TEST_F(WallTest, StaysWholeWithoutAWallBreakingBlastOrWhileItsChunkIsInactive) {
  auto* wall = WallAt({0, 1.2f, 0});
  ASSERT_EQ(wall->Pieces().size(), 12u);
  // This bomb could break the wall, as the last blast of the test shows; only the missing Enable
  // holds it back.
  wall->Explode(*Bomb({0, 1.2f, -1}), 1000000);
  EXPECT_TRUE(Intact(*wall));
  wall->Enable();
  // Same place, force and radius as the others, but the final argument clears the wall-breaking
  // flag.
  wall->Explode(*Bomb({0, 1.2f, -1}, 100, 5, false, false), 1000000);
  EXPECT_TRUE(Intact(*wall));
  wall->Explode(*Bomb({0, 1.2f, -1}), 1000000);
  EXPECT_FALSE(Intact(*wall));
  // Once broken, the collider of the whole wall becomes a trigger, so it no longer blocks what
  // flies through the gap.
  EXPECT_TRUE(wall->GetComponent<Platform::Collider>()->IsTrigger());
}

TEST_F(WallTest, LoosensOnlyThePiecesInsideTheBlastAndHalvesThemOnLowEndDevices) {
  for (bool half : {false, true}) {
    Game::GlobalSettings::Switches.PerformanceHalfPieces = half;
    // The flag doubles as a number: the first wall stands at z 0 and the second at z 10, out of
    // reach of the other's blast radius of 1.2.
    auto* wall = WallAt({0, 1.2f, 10.0f * half});
    wall->Enable();
    // Centred on the wall's left edge: reaches the left half of the bricks.
    wall->Explode(*Bomb({-1.5f, 1.2f, 10.0f * half}, 100, 1.2f), 1000000);
    int loose = 0;
    for (size_t i = 0; i < wall->Pieces().size(); ++i) {
      auto* piece = wall->Pieces()[i].Get();
      // Repeats the distance test the wall is expected to apply, from piece position to blast
      // centre. No tick has run since the blast, so the pieces have not yet moved.
      const bool inside = glm::length(piece->GetTransform().Position() - Vector3(-1.5f, 1.2f, 10.0f * half)) <= 1.2f;
      if (!inside) {
        EXPECT_TRUE(piece->IsKinematic()) << i;
        continue;
      }
      ++loose;
      EXPECT_FALSE(piece->IsKinematic()) << i;
      // With halving on, loosened pieces with an even index are switched off and odd ones fly. The
      // index is the place in the whole list, not among the loosened pieces.
      if (half && i % 2 == 0) {
        EXPECT_FALSE(piece->GetGameObject().ActiveSelf()) << i;
      } else {
        EXPECT_TRUE(piece->GetGameObject().ActiveSelf()) << i;
        EXPECT_EQ(piece->GetGameObject().Layer(), Game::LayerIndex(Game::Layers::Soft)) << i;
        EXPECT_TRUE(piece->UseGravity()) << i;
      }
    }
    // Guards the loop itself: the blast must catch some of the twelve pieces but not all, or one
    // of the two branches would never be checked.
    EXPECT_GT(loose, 0);
    EXPECT_LT(loose, 12);
  }
}

TEST_F(HandlersTest, DecorFliesBackAtTheShooter) {
  auto* go = BoxAt("Decor", {0, 2, 0}, kLayer20);
  auto* decor = go->AddComponent<Game::WallDecor>();
  Tick(1);
  // The shot travels along +z, yet the decor must end up with negative z velocity, towards where
  // the shot came from.
  decor->Shoot(1, {0, 2, 0}, {0, 0, 1});
  auto* body = go->GetComponent<Platform::Rigidbody>();
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(body->UseGravity());
  EXPECT_LT(body->Velocity().z, 0);
}

TEST_F(HandlersTest, ParticleDestroyerVanishesOnlyOnceItsChunkIsEnabled) {
  // The pass with effects on runs first, so exactly one effect exists when its position is looked
  // up.
  for (bool turnOff : {false, true}) {
    Game::GlobalSettings::Switches.PerformanceTurnOff = turnOff;
    auto* go = Make("Lamp");
    go->GetTransform().SetPosition({1, 2, 3});
    auto* lamp = go->AddComponent<Game::ImmediateParticleDestroyer>();
    lamp->Setup(Game::PoolItemType::Papers);
    lamp->Init();
    // The effect of the first pass may still be out during the second, so counts are compared with
    // this baseline rather than with zero.
    const size_t before = ActiveEffects().size();
    lamp->Shoot(1, {}, {0, 0, 1});
    lamp->Explode(*Bomb({0, 0, 0}), 1000000);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(ActiveEffects().size(), before);
    lamp->Enable();
    lamp->Shoot(1, {}, {0, 0, 1});
    EXPECT_FALSE(go->ActiveSelf());
    // The switch suppresses only the effect; the lamp itself vanishes either way.
    EXPECT_EQ(ActiveEffects().size(), before + (turnOff ? 0 : 1));
    if (!turnOff) {
      std::vector<Game::PoolItemParticleSystem*> items;
      engine->FindObjectsOfType(items, false);
      ASSERT_EQ(items.size(), 1u);
      // The effect appears half a unit above the lamp: y 2 becomes 2.5.
      EXPECT_EQ(items[0]->GetGameObject()->GetTransform().Position(), Vector3(1, 2.5f, 3));
    }
  }
}

}  // namespace
}  // namespace PropTests
