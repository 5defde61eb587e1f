#pragma once
// Small navigation scenes shared by the navigation tests.
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationSystem.h"

namespace NavTest {

using namespace Platform;

// A 20 x 20 m floor at y = 0; with `wall`, a 2 m high wall along z = 0 from
// x = -10 to x = 4, so crossing from z < 0 to z > 0 means going round x = 4.
inline std::shared_ptr<NavMeshData> FloorData(bool wall) {
  NavMeshGeometry g;
  g.AddQuad({0, 0, 0}, 20, 20);
  if (wall) g.AddBox({-3, 1, 0}, {14, 2, 0.4f});
  return NavMeshData::Bake(wall ? "FloorWithWall" : "Floor", std::move(g));
}

// Two 8 x 8 m floors 4 m apart, centred at x = -6 and x = 6.
inline std::shared_ptr<NavMeshData> IslandsData() {
  NavMeshGeometry g;
  g.AddQuad({-6, 0, 0}, 8, 8);
  g.AddQuad({6, 0, 0}, 8, 8);
  return NavMeshData::Bake("Islands", std::move(g));
}

struct Scene {
  Engine engine;
  NavigationSystem& nav = NavigationSystem::Of(engine);
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
};

}  // namespace NavTest
