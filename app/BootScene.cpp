#include "BootScene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace App {

using namespace Platform;

namespace {
class Spinner final : public Component {
 public:
  void Update() override { GetTransform().Rotate({0, 90.0f * Time::DeltaTime(), 0}); }
};

class TapReporter final : public Component {
 public:
  void Update() override {
    const Input& in = Engine::Current().GetInput();
    for (const Touch& t : in.Touches()) {
      if (t.phase == TouchPhase::Began)
        Log::Info("frame {}: touch {} began at ({:.0f}, {:.0f})", Time::FrameCount(), t.fingerId, t.position.x,
                  t.position.y);
      if (t.phase == TouchPhase::Ended) Log::Info("frame {}: touch {} ended", Time::FrameCount(), t.fingerId);
    }
    if (in.BackKeyDown()) {
      Log::Info("frame {}: back key", Time::FrameCount());
      Engine::Current().RequestQuit();
    }
  }
};
}  // namespace

void RegisterBootScene() {
  Registry::Instance().RegisterScene("Boot", [] {
    Engine& e = Engine::Current();
    GameObject* cam = e.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->GetTransform().SetPosition({0, 2, -6});
    cam->GetTransform().LookAt({0, 0.5f, 0});

    GameObject* cube = e.CreateGameObject("Cube");
    auto* r = cube->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin(BuiltinMesh::Cube);
    r->material = std::make_shared<Material>();
    r->material->color = {0.85f, 0.2f, 0.2f, 1};
    cube->AddComponent<Spinner>();
    cube->GetTransform().SetPosition({0, 0.5f, 0});

    GameObject* floor = e.CreateGameObject("Floor");
    auto* fr = floor->AddComponent<MeshRenderer>();
    fr->mesh = Mesh::Builtin(BuiltinMesh::Plane);
    fr->material = std::make_shared<Material>();
    fr->material->color = {0.4f, 0.45f, 0.4f, 1};

    e.CreateGameObject("Input")->AddComponent<TapReporter>();
  });
}

}  // namespace App
