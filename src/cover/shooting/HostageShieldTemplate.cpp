#include "cover/shooting/HostageShieldTemplate.h"

#include "core/pool/PoolEffectTemplates.h"
#include "core/utils/Layers.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/shooting/CoverModeShieldActivaor.h"
#include "cover/shooting/CoverModeShieldBulletproofActivaor.h"
#include "cover/shooting/ShieldController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/SphereCollider.h"

namespace Game {

namespace {
CoverModeShieldActivaor::Tuning HostageTuning() {
  CoverModeShieldActivaor::Tuning t;
  t.lifeTime = 1;
  t.activationRadius = 1.5f;
  t.rechargeInterval = 3;
  t.stunRadius = 4;
  t.stunInterval = 2;
  t.stunSpeed = 0.3f;
  t.shieldSpeed = 12;
  t.shieldImpulse = 40;
  t.shieldDamage = 200;
  return t;
}

Platform::GameObject* HostageShield() {
  Platform::GameObject* go = Platform::Engine::Current().CreateGameObject("HostageShield");
  go->AddComponent<CoverModeShieldActivaor>()->SetTuning(HostageTuning());
  return go;
}

// Slows time once a bullet heading for the hostage is 6 units off, raises the
// screen within 3, and turns bullets away 1.2 from the hostage's centre at
// half their speed. It throws no wave: its speed only sizes the sphere.
Platform::GameObject* HostageBulletproofShield() {
  Platform::Engine& e = Platform::Engine::Current();
  Platform::GameObject* go = e.CreateGameObject("HostageBulletproofShield");
  go->GetTransform().SetLocalPosition({0, kBulletproofShieldHeight, 0});
  Platform::GameObject* guard = e.CreateGameObject("Guard", &go->GetTransform());
  guard->SetLayer(LayerIndex(Layers::Shield));
  auto* sphere = guard->AddComponent<Platform::SphereCollider>();
  sphere->SetRadius(kShieldGuardRadius);
  sphere->SetTrigger(true);
  CoverModeShieldActivaor::Tuning t = HostageTuning();
  t.activationRadius = 3;
  t.shieldOffset = 0.8f;
  t.shieldSpeed = 4;
  auto* shield = go->AddComponent<CoverModeShieldBulletproofActivaor>();
  shield->SetTuning(t);
  shield->SetBulletproofTuning({6, 1.2f, true, 0.5f});
  return go;
}

// Raised toward the player's camera, the screen stands on the floor below
// where it was raised.
Platform::GameObject* ShieldDecor() {
  Platform::GameObject* go = PoolEffectTemplates::ShieldPlate(PoolEffectTemplates::LifeTime(PoolItemType::ShieldDecor, false));
  go->AddComponent<ShieldController>();
  return go;
}
}  // namespace

void RegisterHostageShieldTemplate() {
  auto& registry = Platform::Registry::Instance();
  if (!registry.HasTemplate(kHostageShieldTemplate)) registry.RegisterTemplate(kHostageShieldTemplate, HostageShield);
  if (!registry.HasTemplate(kHostageBulletproofShieldTemplate))
    registry.RegisterTemplate(kHostageBulletproofShieldTemplate, HostageBulletproofShield);
  // Always this richer plate, even where the pool's plain one was registered
  // first: a level's pool builds from whatever the path holds when it fills.
  registry.RegisterTemplate(kShieldDecorTemplate, ShieldDecor);
}

void AttachHostageShield(CoverPatternController& pattern) {
  AgentRunnerController* agent = pattern.Agent();
  if (!agent) {
    Platform::Log::Error("Cover level '{}' has no main hostage to carry the shield", pattern.GetName());
    return;
  }
  RegisterHostageShieldTemplate();
  for (const char* shield : {kHostageShieldTemplate, kHostageBulletproofShieldTemplate})
    Platform::Engine::Current().Instantiate(Platform::Template{shield}, &agent->GetTransform());
}

}  // namespace Game
