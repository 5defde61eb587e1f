// Every prop template carries what bullets, blasts and its own components need.
#include <vector>

#include "PropFixtures.h"
#include "chunks/props/ActivatedBodies.h"
#include "chunks/props/Glass.h"
#include "chunks/props/Handlers.h"
#include "chunks/props/KillingObjects.h"
#include "chunks/props/PropTemplates.h"
#include "chunks/props/RigidbodyActivated.h"
#include "chunks/props/Walls.h"
#include "core/configs/ChunkPrefabConfig.h"

namespace PropTests {
namespace {

// Instantiates each registered prop template and checks that its objects carry what their
// components rely on. The tree is flattened first, then each object is tested against the
// contracts it implements: hit targets need a layer and collider, blast targets a tag, moving
// props a body, and killers a trigger. Glass and walls are also checked for their number of
// pieces. Trace scopes name the template and the object, so a failure inside the loops can be
// placed.
class PropTemplatesTest : public PropTest {};

// Appends the object before its children, depth first, so the root comes first and children hidden
// at start are visited through the transform tree too.
void Walk(Platform::GameObject& go, std::vector<Platform::GameObject*>& out) {
  out.push_back(&go);
  for (auto* c : go.GetTransform().Children()) Walk(c->GetGameObject(), out);
}

TEST_F(PropTemplatesTest, EveryPropTemplateCarriesLayerTagAndBodyItsContractsNeed) {
  ChunkSaveSystem::RegisterPropTemplates();
  auto table = engine->GetResources().Load<ChunkSaveSystem::ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
  ASSERT_NE(table, nullptr);
  for (const char* path : ChunkSaveSystem::kPropTemplatePaths) {
    SCOPED_TRACE(path);
    // An id of 0 stands for a template missing from the table.
    EXPECT_NE(table->GetPrefabId(Platform::Template{path}), 0) << "in the template table";
    auto* root = engine->Instantiate(Platform::Template{path});
    ASSERT_NE(root, nullptr);
    std::vector<Platform::GameObject*> objects;
    Walk(*root, objects);
    // Counts contracts rather than objects: one that takes both shots and blasts adds two. Only a
    // total above zero is required, so this does no harm.
    int props = 0;
    for (auto* go : objects) {
      SCOPED_TRACE(go->Name());
      const int layer = go->Layer();
      // Looked up by interface, so a new kind of hit target is covered without changing this test.
      if (go->GetComponent<Game::IHitTarget>()) {
        ++props;
        EXPECT_TRUE(layer == kLayer20 || layer == kLayer21);
        EXPECT_NE(go->GetComponent<Platform::Collider>(), nullptr);
      }
      if (go->GetComponent<Game::IExplosionTarget>()) {
        ++props;
        EXPECT_TRUE(go->CompareTag(Game::Tags::ITargetExplosion));
      }
      if (go->GetComponent<Game::IActivatedElement>()) ++props;
      // These components push or release a body on their own object, so one on a parent or child
      // would not do. Add new body-driven components to this list.
      const bool needsBody = go->GetComponent<Game::RigidbodyAnyActivated>() ||
                             go->GetComponent<Game::RigidbodyHitActivated>() ||
                             go->GetComponent<Game::RigidbodyExplosionActivated>() ||
                             go->GetComponent<Game::KillingRigidbody>() || go->GetComponent<Game::WallDecor>() ||
                             go->GetComponent<Game::HitAbsorber>() || go->GetComponent<Game::GlassPiece>();
      if (needsBody) {
        EXPECT_NE(go->GetComponent<Platform::Rigidbody>(), nullptr);
      }
      if (auto* killer = go->GetComponent<Game::KillingObject>()) {
        // A kinematic killer without damage switches itself off, so a zero here would make the
        // prop harmless.
        EXPECT_GT(killer->Damage(), 0);
        bool trigger = false;
        std::vector<Platform::Collider*> colliders;
        go->GetComponents(colliders);
        // An object may hold several colliders, solid ones included; a single trigger among them
        // is enough.
        for (auto* c : colliders) trigger |= c->IsTrigger();
        EXPECT_TRUE(trigger) << "a killer finds its victims through a trigger";
      }
    }
    EXPECT_GT(props, 0);
    // Only the root is asked, since the destroyer sits there and owns the list of pieces.
    if (auto* glass = root->GetComponent<Game::GlassDestroyer>()) {
      EXPECT_EQ(glass->Pieces().size(), 8u);
    }
    if (auto* wall = root->GetComponent<Game::WallDestroyer>()) {
      EXPECT_EQ(wall->Pieces().size(), 12u);
    }
    // Destroyed at once so that templates do not pile up in one scene.
    engine->DestroyImmediate(root);
  }
}

}  // namespace
}  // namespace PropTests
