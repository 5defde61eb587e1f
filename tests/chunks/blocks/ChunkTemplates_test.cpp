// The chunk templates carry what chunk files and level code find them by,
// and the template table answers lookups and sorts as the tools expect.
#include <gtest/gtest.h>

#include "../ChunkEngineFixture.h"
#include "chunks/blocks/ChildTransformLink.h"
#include "core/utils/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/explosions/Explosive.h"

using namespace ChunkSaveSystem;
using namespace ChunkTests;

namespace {

class ChunkTemplatesTest : public ChunkEngineTest {};

// Looks each path up in the packed table, builds the template through the id found there, and
// compares the result with its row. An id that maps to another template therefore fails on layer,
// tag or parts.
TEST_F(ChunkTemplatesTest, EveryPackedTemplateIdBuildsWithItsLayerTagAndParts) {
  auto table = engine->GetResources().Load<ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
  ASSERT_TRUE(table);
  struct Expect {
    const char* path;
    Game::Layers layer;  // of the object holding the collider
    const char* tag;
    bool body, link, enemy, explosive;
  };
  using L = Game::Layers;
  // The Default layer in a row means that no collider is looked up, so the window is checked by
  // its components alone.
  const Expect expects[] = {
      {"Prefabs/Chunk/Floor", L::Hard, Game::Tags::Floor, false, false, false, false},
      {"Prefabs/Chunk/Roof", L::Hard, Game::Tags::Floor, false, false, false, false},
      {"Prefabs/Chunk/Window", L::Default, "Untagged", false, true, false, false},
      {"Prefabs/Chunk/Door", L::Hard, "Untagged", true, true, false, false},
      {"Prefabs/Chunk/SimpleEnemy", L::Enemy, "Untagged", false, false, true, false},
      {"Prefabs/Chunk/ArmoredEnemy", L::Enemy, "Untagged", false, false, true, false},
      {"Prefabs/Chunk/HeroicEnemy", L::Enemy, "Untagged", false, false, true, false},
      {"Prefabs/Chunk/Hostage", L::Hostage, "Untagged", false, false, false, false},
      {"Prefabs/Chunk/HostageGirl", L::Hostage, "Untagged", false, false, false, false},
      {"Prefabs/Chunk/Barrel", L::Explosive, "Untagged", true, false, false, true},
      {"Prefabs/Chunk/Explosive", L::Explosive, "Untagged", true, false, false, true},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.path);
    // 0 marks "not found", which works because the table hands out 0 for unknown prefabs and
    // resolves 0 to an invalid template.
    uint16_t id = 0;
    for (const auto& p : table->Prefabs())
      if (p.Prefab.ResourcePath() == e.path) id = p.Id;
    ASSERT_NE(id, 0);
    Platform::GameObject* go = engine->Instantiate(table->TryGetPrefab(id), &root->GetTransform());
    ASSERT_TRUE(go);
    if (e.layer != L::Default) {
      auto* collider = go->GetComponentInChildren<Platform::Collider>();
      ASSERT_TRUE(collider);
      EXPECT_EQ(collider->Layer(), Game::LayerIndex(e.layer));
      EXPECT_EQ(collider->GetGameObject().Tag(), e.tag);
    }
    // False here claims nothing about a rigidbody, unlike the flags below, which are compared both
    // ways and so also prove that a part is absent.
    if (e.body) {
      EXPECT_TRUE(go->GetComponent<Platform::Rigidbody>()->IsKinematic());
    }
    EXPECT_EQ(go->GetComponent<ChildTransformLink>() != nullptr, e.link);
    EXPECT_EQ(go->GetComponent<Game::Enemy>() != nullptr, e.enemy);
    // Shares the enemy flag: an enemy template must carry its difficulty switch as well, and the
    // other templates must have neither.
    EXPECT_EQ(go->GetComponent<Game::DifficultyEnemyEnabler>() != nullptr, e.enemy);
    EXPECT_EQ(go->GetComponent<Game::Explosive>() != nullptr, e.explosive);
  }
  EXPECT_TRUE(table->TryGetPrefab(19).Valid());  // the chunk root
  EXPECT_TRUE(table->TryGetPrefab(7).Valid());   // the crate
  EXPECT_TRUE(table->TryGetPrefab(18).Valid());  // the table
  // Id 0 has to stay unused, since lookups return it for "no such prefab".
  EXPECT_FALSE(table->TryGetPrefab(0).Valid());
}

TEST_F(ChunkTemplatesTest, TableLookupsAndStableSorts) {
  // Ids are added out of order and 3 is used twice, Floor before Door, so both the lookup rule for
  // equal ids and the stability of the sort become visible.
  ChunkPrefabConfig t;
  t.Add(9, ChunkPath("Chunk/Window"));
  t.Add(3, ChunkPath("Chunk/Floor"));
  t.Add(5, ChunkPath("Chunk/Crate"));  // no template: sorts as ""
  t.Add(3, ChunkPath("Chunk/Door"));
  EXPECT_EQ(t.TryGetPrefab(3).path, "Prefabs/Chunk/Floor");  // first of equal ids
  EXPECT_EQ(t.GetPrefabId(Platform::Template{"Prefabs/Chunk/Door"}), 3);
  // Roof was not added to this table, so its id reads 0 rather than raising an error.
  EXPECT_EQ(t.GetPrefabId(Platform::Template{"Prefabs/Chunk/Roof"}), 0);

  t.SortById();
  std::vector<std::string> paths;
  for (const auto& p : t.Prefabs()) paths.push_back(p.Prefab.GetName());
  // Floor and Door share id 3 and keep the order they were added in; Crate (5) and Window (9)
  // follow. An unstable sort could swap the first two.
  EXPECT_EQ(paths, (std::vector<std::string>{"Floor", "Door", "Crate", "Window"}));
  t.SortByName();
  paths.clear();
  for (const auto& p : t.Prefabs()) paths.push_back(p.Prefab.GetName());
  // Crate leads because its sort key is empty, though GetName still returns its name from the
  // path.
  EXPECT_EQ(paths, (std::vector<std::string>{"Crate", "Door", "Floor", "Window"}));
}

}  // namespace
