// The scenery every world of the packed worlds configuration names: it is
// made, frames the level without standing in it, and gives bullets nothing
// to hit.
#include "flow/backdrop/WorldTemplates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FlowFixture.h"
#include "core/settings/WorldsSettings.h"
#include "platform/physics/Collider.h"
#include "platform/render/Render.h"

using namespace Game;

namespace {

class WorldTemplatesTest : public FlowTest::FlowFixture {};

TEST_F(WorldTemplatesTest, EveryWorldsBackdropAndFacadeIsMadeAndKeepsClearOfTheTower) {
  RegisterWorldTemplates();
  auto worlds = engine->GetResources().Load<Configs::WorldsConfig>("Configs/WorldsConfig");
  ASSERT_TRUE(worlds);
  constexpr float kTowerClearance = 25;  // metres round the tower's axis that stay free
  for (const auto& world : worlds->Infos()) {
    SCOPED_TRACE(world->Id);
    for (Platform::Template t : {world->Background(), world->BackgroundStart(), world->Facade(), world->FacadeCorner()}) {
      if (t.path.empty()) continue;  // only cover worlds have a street start
      SCOPED_TRACE(t.path);
      Platform::GameObject* made = engine->Instantiate(t);
      ASSERT_TRUE(made);
      std::vector<Platform::Collider*> colliders;
      made->GetComponentsInChildren(colliders);
      EXPECT_TRUE(colliders.empty()) << "scenery must not stop bullets";
      std::vector<Platform::MeshRenderer*> meshes;
      made->GetComponentsInChildren(meshes);
      EXPECT_FALSE(meshes.empty());
      if (t.path == world->Background().path)
        for (Platform::MeshRenderer* m : meshes) {
          const Platform::Vector3 p = m->GetTransform().Position();
          if (p.y < 0) continue;  // the ground
          EXPECT_GT(std::hypot(p.x, p.z), kTowerClearance) << m->GetGameObject().Name();
        }
      engine->DestroyImmediate(made);
    }
  }
}

}  // namespace
