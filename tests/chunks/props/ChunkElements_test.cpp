// The chunk elements the shooting's templates carry: a character hands each
// skin it makes to its ragdoll element, and a barrel waits for its floor.
#include <vector>

#include "PropFixtures.h"
#include "chunks/props/ActivatedBodies.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/HealthConfig.h"
#include "core/utils/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/killables/Hostage.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"

namespace PropTests {
namespace {

class ChunkElementsTest : public LevelPropTest {
 protected:
  void SetUp() override {
    LevelPropTest::SetUp();
    ChunkSaveSystem::RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    Game::Skins::SkinTemplates::EnsureRegistered();
    Game::GlobalSettings::SetHealthConfig(engine->GetResources().Load<Game::HealthConfig>("Configs/HealthConfig"));
  }
};

TEST_F(ChunkElementsTest, EveryCharacterTemplateLinksItsRagdollElement) {
  for (const char* path : {"Prefabs/Chunk/SimpleEnemy", "Prefabs/Chunk/ArmoredEnemy", "Prefabs/Chunk/HeroicEnemy",
                           "Prefabs/Chunk/Hostage", "Prefabs/Chunk/HostageGirl"}) {
    Platform::GameObject* go = engine->Instantiate(Platform::Template{path});
    ASSERT_TRUE(go) << path;
    EXPECT_TRUE(go->GetComponent<Game::ActivatedRagdoll>()) << path;
  }
  for (const char* path : {"Prefabs/Chunk/Barrel", "Prefabs/Chunk/Explosive"}) {
    Platform::GameObject* go = engine->Instantiate(Platform::Template{path});
    ASSERT_TRUE(go) << path;
    EXPECT_TRUE(go->GetComponent<Game::ActivatedExplosive>()) << path;
  }
}

// With no floor below, the dead body still falls when its floor is done: the
// element hides it, which it can only do with the skin the character made
// last (on activation, after the one it made when it woke).
TEST_F(ChunkElementsTest, ABodyStillFallingWhenItsFloorIsDoneIsHidden) {
  Platform::GameObject* go = engine->Instantiate(Platform::Template{"Prefabs/Chunk/SimpleEnemy"});
  auto* enemy = go->GetComponent<Game::Enemy>();
  auto* element = go->GetComponent<Game::ActivatedRagdoll>();
  ASSERT_TRUE(enemy && element);
  go->GetTransform().SetPosition({0, 20, 0});
  Tick(1);
  enemy->Activate();
  Tick(1);
  enemy->SetFullDamage(Game::DamageCause::Cheat);
  Tick(10);
  ASSERT_TRUE(element->PrepareForUpdateDisable());
  for (int frame = 0; frame < 130 && go->ActiveSelf(); ++frame) {
    Tick(1);
    element->UpdateDisable(TestSupport::kFrame);
  }
  EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(ChunkElementsTest, ABarrelCannotBeHitBeforeItsFloorIsActive) {
  Platform::GameObject* go = engine->Instantiate(Platform::Template{"Prefabs/Chunk/Barrel"});
  auto* element = go->GetComponent<Game::ActivatedExplosive>();
  ASSERT_TRUE(element);
  go->GetTransform().SetPosition({0, 0, 5});
  Tick(1);
  element->Init();
  Platform::Physics::SyncTransforms();
  const auto mask = Game::LayerMaskCustom::Explosive;
  EXPECT_FALSE(Platform::Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 10, mask)) << "untouchable while its floor waits";
  element->Enable();
  Platform::Physics::SyncTransforms();
  EXPECT_TRUE(Platform::Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 10, mask));
  EXPECT_TRUE(go->GetComponent<Platform::Rigidbody>()->IsKinematic()) << "a barrel stands still till set off";
}

}  // namespace
}  // namespace PropTests
