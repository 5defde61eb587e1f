#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/Render.h"

namespace {

using namespace Platform;

// Previews on the UI layer sit in canvas units under UI elements: drawn by
// the world camera they would fill the scene.
TEST(UiLayerTest, TheWorldCameraSkipsTheUiLayer) {
  Engine engine;
  GameObject* camera = engine.CreateGameObject("Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  auto material = std::make_shared<Material>();
  for (int layer : {0, 5, 12}) {
    GameObject* go = engine.CreateGameObject("Box" + std::to_string(layer));
    go->SetLayer(layer);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin(BuiltinMesh::Cube);
    r->material = material;
  }
  engine.Step(1.0f / 60.0f);
  const auto& items = static_cast<NullRenderBackend&>(engine.RenderBackend()).LastFrame().items;
  std::vector<int> layers;
  for (const auto& item : items) layers.push_back(item.layer);
  std::sort(layers.begin(), layers.end());
  EXPECT_EQ(layers, (std::vector<int>{0, 12}));
}

}  // namespace
