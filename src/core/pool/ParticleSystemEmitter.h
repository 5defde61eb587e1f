#pragma once
// Lets a pooled effect drive an engine particle system: each emission the
// effect asks for is one burst of the kind's template, a burning template
// keeps emitting until the effect is cleared, and clearing stops the system
// and removes its particles.
#include "core/pool/EffectParticles.h"
#include "core/pool/ParticleEmitter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class ParticleSystem;
}

namespace Game {

class ParticleSystemEmitter final : public Platform::Component, public IParticleEmitter {
 public:
  ParticleSystemEmitter(Platform::ParticleSystem& system, const ParticleTemplate& t);

  void Emit(int count) override;
  void Clear() override;

  [[nodiscard]] const ParticleTemplate& Template() const noexcept { return _template; }

 private:
  Platform::Handle<Platform::ParticleSystem> _system;
  ParticleTemplate _template;
};

}  // namespace Game
