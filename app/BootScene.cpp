/*
 * Registers a scene named "Boot" whose build function lays out a preview street from builtin
 * meshes in flat colours and then adds the components that make it move and respond. Prop creates
 * and places each mesh object and hands it back, so the build function can hang an Idle on it or
 * parent the smoke to it. From then on the components work by themselves: Idle moves its own
 * transform, BootHud queues draw commands from the screen size, and TapReporter turns input into
 * log lines. They share no state beyond the current engine.
 */
#include "BootScene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Palette.h"

namespace App {

using namespace Platform;

namespace {
class TapReporter final : public Component {
 public:
  void Update() override {
    const Input& in = Engine::Current().GetInput();
    for (const Touch& t : in.Touches()) {
      // Other phases are passed over, so a finger held or dragged for many frames gives one line
      // when it lands and one when it lifts.
      if (t.phase == TouchPhase::Began)
        Log::Info("frame {}: touch {} began at ({:.0f}, {:.0f})", Time::FrameCount(), t.fingerId, t.position.x,
                  t.position.y);
      if (t.phase == TouchPhase::Ended) Log::Info("frame {}: touch {} ended", Time::FrameCount(), t.fingerId);
    }
    if (in.BackKeyDown()) {
      Log::Info("frame {}: back key", Time::FrameCount());
      // This asks rather than stops: the run loop in main.cpp tests QuitRequested between steps,
      // so the current step still finishes.
      Engine::Current().RequestQuit();
    }
  }
};

// A bobbing idle so the characters read as alive.
class Idle final : public Component {
 public:
  float phase = 0;
  // The resting place is read once, so the object must be positioned before Start runs. Prop does
  // that before its caller can add this component.
  void Start() override { _base = GetTransform().Position(); }
  void Update() override {
    // The factor 2 gives a full bob about every 3.14 seconds. A phase of 1.5 puts a character 0.75
    // seconds ahead of one with phase 0.
    float t = static_cast<float>(Time::TimeSinceStart()) * 2.0f + phase;
    // Each frame is computed from _base and not from the last position, so no error builds up, but
    // a move made by other code is overwritten at the next Update.
    GetTransform().SetPosition(_base + Vector3{0, 0.05f * std::sin(t), 0});
  }

 private:
  Vector3 _base{0, 0, 0};
};

// The level's heads-up text until the game's own HUD exists.
class BootHud final : public Component {
 public:
  BootHud() { SetFrameHooks(kLateUpdate); }
  void LateUpdate() override {
    auto& ui = Engine::Current().Rendering().UiCommands();
    const Input& in = Engine::Current().GetInput();
    auto w = static_cast<float>(in.ScreenWidth()), h = static_cast<float>(in.ScreenHeight());
    UiDrawCommand bar;
    bar.kind = UiDrawCommand::Kind::Rect;
    bar.min = {0, h - 70};
    bar.max = {w, h};
    bar.color = {0, 0, 0, 0.45f};
    ui.push_back(bar);
    UiDrawCommand title;
    title.kind = UiDrawCommand::Kind::Text;
    title.min = {0, h - 70};
    title.max = {w, h};
    title.text = "LEVEL 1";
    title.fontSize = 34;
    ui.push_back(title);
    // Copying the bar keeps its Rect kind. The progress command below copies this one for the same
    // bounds, and the hint copies the title for its Text kind, so a field added to a source
    // reaches its copies too.
    UiDrawCommand track = bar;
    track.min = {w * 0.2f, 90};
    track.max = {w * 0.8f, 110};
    track.color = {0.1f, 0.1f, 0.1f, 0.7f};
    ui.push_back(track);
    UiDrawCommand progress = track;
    progress.kind = UiDrawCommand::Kind::Image;
    progress.color = Palette::kHostage;
    progress.fillMethod = 1;
    // A fixed sample value, tied to no game state.
    progress.fillAmount = 0.35f;
    ui.push_back(progress);
    UiDrawCommand hint = title;
    hint.min = {20, 20};
    hint.max = {w - 20, 85};
    hint.text = "Preview street: touches are logged, shots come later.";
    hint.fontSize = 20;
    ui.push_back(hint);
  }
};

// Each call makes a new material. Objects given the same returned pointer share it, so recolouring
// one recolours them all.
std::shared_ptr<Material> Flat(Color c) {
  auto m = std::make_shared<Material>();
  m->color = c;
  return m;
}

GameObject* Prop(const char* name, BuiltinMesh mesh, std::shared_ptr<Material> material, Vector3 position,
                 Vector3 scale, Vector3 euler = {0, 0, 0}) {
  GameObject* go = Engine::Current().CreateGameObject(name);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Builtin(mesh);
  r->material = std::move(material);
  go->GetTransform().SetPosition(position);
  go->GetTransform().SetLocalScale(scale);
  go->GetTransform().SetRotation(QuatFromEuler(euler));
  return go;
}
}  // namespace

void RegisterBootScene() {
  Registry::Instance().RegisterScene("Boot", [] {
    Engine& e = Engine::Current();
    RenderSettings& look = e.Rendering().settings;
    look.fog = true;
    look.fogMode = FogMode::Linear;
    look.fogStart = 25;
    look.fogEnd = 80;
    // Fog in the horizon's colour lets far geometry fade into the sky. It is complete at 80, well
    // inside the camera's far clip of 200, so the clipping edge does not show.
    look.fogColor = look.skyHorizon;
    look.shadows = true;

    GameObject* cam = e.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->farClip = 200;
    cam->GetTransform().SetPosition({0, 6, -10});
    cam->GetTransform().LookAt({0, 1, 6});

    Prop("Ground", BuiltinMesh::Plane, Flat(Palette::kGround), {0, 0, 10}, {4, 1, 6});
    // The slab is 0.02 thick and centred at 0.01, so its top lies just above the ground plane and
    // the two surfaces do not flicker through each other.
    Prop("Road", BuiltinMesh::Cube, Flat(Palette::kRoad), {0, 0.01f, 10}, {4, 0.02f, 60});
    auto wall = Flat(Palette::kBuilding), dark = Flat(Palette::kBuildingDark), roof = Flat(Palette::kRoof);
    // The initialisers below rely on this field order, with height last, while the scale passed to
    // Prop takes height second.
    struct Block {
      float x, z, width, depth, height;
    };
    int n = 0;
    for (Block b : {Block{-5.5f, 4, 4, 5, 5}, Block{-6, 11, 5, 6, 9}, Block{-5, 19, 4, 6, 6}, Block{5.5f, 5, 4, 4, 7},
                    Block{6, 12, 5, 7, 4}, Block{5.5f, 21, 4, 6, 11}, Block{0, 30, 9, 4, 8}}) {
      // The count alternates the materials: the first block gets wall, the second dark, the third
      // wall again.
      auto& body = (n++ % 2) ? dark : wall;
      // Meshes are placed by their centre. A block of height 5 sits at y 2.5 and spans 0 to 5; its
      // roof, 0.3 thick and centred at 5.15, spans 5 to 5.3 and overhangs by 0.15 on each side.
      Prop("Building", BuiltinMesh::Cube, body, {b.x, b.height / 2, b.z}, {b.width, b.height, b.depth});
      Prop("Roof", BuiltinMesh::Cube, roof, {b.x, b.height + 0.15f, b.z}, {b.width + 0.3f, 0.3f, b.depth + 0.3f});
    }
    Prop("Crate", BuiltinMesh::Cube, Flat({0.55f, 0.4f, 0.25f, 1}), {-2.4f, 0.5f, 3}, {1, 1, 1}, {0, 20, 0});

    Prop("Enemy", BuiltinMesh::Capsule, Flat(Palette::kEnemy), {1.3f, 1, 9}, {1, 1, 1})->AddComponent<Idle>();
    // Setting phase after AddComponent is in time, since Idle reads it in Update and not in Start.
    // The differing phases keep the characters from bobbing in step.
    Prop("Enemy", BuiltinMesh::Capsule, Flat(Palette::kEnemy), {-2.8f, 1, 14}, {1, 1, 1})
        ->AddComponent<Idle>()
        ->phase = 1.5f;
    Prop("Hostage", BuiltinMesh::Capsule, Flat(Palette::kHostage), {-0.6f, 0.9f, 8.5f}, {0.9f, 0.9f, 0.9f})
        ->AddComponent<Idle>()
        ->phase = 0.7f;
    Prop("Player", BuiltinMesh::Capsule, Flat(Palette::kPlayer), {0.8f, 1, -3}, {1, 1, 1});
    GameObject* barrel =
        Prop("Barrel", BuiltinMesh::Cylinder, Flat(Palette::kExplosive), {2.8f, 0.5f, 6}, {0.8f, 0.5f, 0.8f});
    Prop("Barrel Lid", BuiltinMesh::Cube, Flat(Palette::kExplosive), {2.8f, 1.0f, 6}, {0.55f, 0.02f, 0.55f},
         {0, 45, 0});

    // The smoke is the barrel's child and follows it, while the lid is a separate object that
    // would stay behind if the barrel moved.
    GameObject* smoke = e.CreateGameObject("Smoke", &barrel->GetTransform());
    smoke->GetTransform().SetPosition({2.8f, 1.1f, 6});
    auto* ps = smoke->AddComponent<ParticleSystem>();
    ps->startColor = {0.35f, 0.35f, 0.35f, 0.6f};
    ps->startSize = 0.5f;
    ps->startSpeed = 1.2f;
    ps->startLifetime = 1.6f;
    ps->emissionRate = 12;
    ps->coneAngle = 15;

    e.CreateGameObject("Input")->AddComponent<TapReporter>();
    e.CreateGameObject("Hud")->AddComponent<BootHud>();
  });
}

}  // namespace App
