#include "cover/tutorials/TutorialTemplates.h"

#include "core/utils/Layers.h"
#include "cover/tutorials/ArmoredTutorial.h"
#include "cover/tutorials/CoverModeTutorial.h"
#include "cover/tutorials/EnergySphereTutorial.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"
#include "platform/physics/BoxCollider.h"

namespace CoverMode {

namespace {

using Platform::GameObject;

// Across the street, head high, a short step deep: the hostage cannot pass
// it without entering.
constexpr Platform::Vector3 kZoneSize{8, 3, 2};

GameObject* ArmoredTutorialObject() {
  GameObject* go = Platform::Engine::Current().CreateGameObject("ArmoredTutorial");
  go->AddComponent<ArmoredTutorial>();
  return go;
}

// The live event's sphere, by the template the meta-game registers at
// start-up; before that (the chunk tools) an empty object stands in, which
// still carries the tutorial its chunk records.
constexpr const char* kEnergySphereTemplate = "Prefabs/EnergySphere/Energy_Sphere";

GameObject* EnergySphereTutorialObject() {
  Platform::Engine& engine = Platform::Engine::Current();
  GameObject* go = Platform::Registry::Instance().HasTemplate(kEnergySphereTemplate)
                       ? engine.Instantiate(Platform::Template{kEnergySphereTemplate})
                       : engine.CreateGameObject("Energy_Sphere");
  if (go) go->AddComponent<EnergySphereTutorial>();
  return go;
}

template <typename T>
GameObject* Zone(const char* name, TutorialType type) {
  GameObject* go = Platform::Engine::Current().CreateGameObject(name);
  auto* box = go->AddComponent<Platform::BoxCollider>();
  box->SetSize(kZoneSize);
  box->SetCenter({0, kZoneSize.y / 2, 0});
  box->SetTrigger(true);
  go->AddComponent<T>()->tutorialType = type;
  return go;
}

// The hit box stands on the hard custom-interaction layer, which the shot's casts see, and
// carries no hit target: the let-through bullet goes on to the pane once the
// box is switched off.
GameObject* GlassZone() {
  GameObject* go = Zone<CoverModeSoftTutorial>("CoverTutorialGlass", TutorialType::CoverModeBrokeGlass);
  GameObject* hit = Platform::Engine::Current().CreateGameObject("HitBox", &go->GetTransform());
  hit->SetLayer(Game::LayerIndex(Game::Layers::HardCustomInteraction));
  go->GetComponent<CoverModeSoftTutorial>()->_hitCollider = hit->AddComponent<Platform::BoxCollider>();
  return go;
}

struct Entry {
  const char* path;
  GameObject* (*build)();
};
constexpr Entry kTemplates[] = {
    {"Prefabs/Chunk/ArmoredTutorial", ArmoredTutorialObject},
    {"Prefabs/Chunk/EnergySphereTutorial", EnergySphereTutorialObject},
    {"Prefabs/Chunk/CoverTutorialKill",
     [] { return Zone<CoverModeTutorial>("CoverTutorialKill", TutorialType::CoverModeKillEnemy); }},
    {"Prefabs/Chunk/CoverTutorialExplosion",
     [] { return Zone<CoverModeTutorial>("CoverTutorialExplosion", TutorialType::CoverModeExplosion); }},
    {"Prefabs/Chunk/CoverTutorialGlass", GlassZone},
    {"Prefabs/Chunk/CoverTutorialCrushing",
     [] { return Zone<CoverModeTutorial>("CoverTutorialCrushing", TutorialType::CoverModeCrushing); }},
    {"Prefabs/Chunk/CoverTutorialObstacle",
     [] { return Zone<CoverModeTutorial>("CoverTutorialObstacle", TutorialType::CoverModeObstacle); }},
};

}  // namespace

void RegisterTutorialTemplates() {
  auto& registry = Platform::Registry::Instance();
  for (const Entry& e : kTemplates)
    if (!registry.HasTemplate(e.path)) registry.RegisterTemplate(e.path, e.build);
}

}  // namespace CoverMode
