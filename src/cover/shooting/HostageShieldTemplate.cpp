#include "cover/shooting/HostageShieldTemplate.h"

#include "cover/level/CoverPatternController.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/shooting/CoverModeShieldActivaor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Game {

namespace {
Platform::GameObject* HostageShield() {
  Platform::GameObject* go = Platform::Engine::Current().CreateGameObject("HostageShield");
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
  go->AddComponent<CoverModeShieldActivaor>()->SetTuning(t);
  return go;
}
}  // namespace

void RegisterHostageShieldTemplate() {
  auto& registry = Platform::Registry::Instance();
  if (!registry.HasTemplate(kHostageShieldTemplate)) registry.RegisterTemplate(kHostageShieldTemplate, HostageShield);
}

void AttachHostageShield(CoverPatternController& pattern) {
  AgentRunnerController* agent = pattern.Agent();
  if (!agent) {
    Platform::Log::Error("Cover level '{}' has no main hostage to carry the shield", pattern.GetName());
    return;
  }
  RegisterHostageShieldTemplate();
  Platform::Engine::Current().Instantiate(Platform::Template{kHostageShieldTemplate}, &agent->GetTransform());
}

}  // namespace Game
