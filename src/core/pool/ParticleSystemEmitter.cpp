/*
 * Forwards a pooled effect's emit and clear requests to an engine particle system held by handle,
 * so both do nothing once that system is gone.
 */
#include "core/pool/ParticleSystemEmitter.h"

#include "platform/render/ParticleSystem.h"

namespace Game {

ParticleSystemEmitter::ParticleSystemEmitter(Platform::ParticleSystem& system, const ParticleTemplate& t)
    : _system(&system), _template(t) {
  SetFrameHooks(0);
  EffectParticles::Apply(_template, system);
}

void ParticleSystemEmitter::Emit(int count) {
  Platform::ParticleSystem* system = _system.GetAlive();
  if (!system || count <= 0) return;
  // The count multiplies the burst: Emit(1) with a burst of 8 asks for 8 particles.
  system->Emit(count * _template.burst);
  if (_template.rate > 0) system->Play();
}

void ParticleSystemEmitter::Clear() {
  if (Platform::ParticleSystem* system = _system.GetAlive()) system->Stop(true);
}

}  // namespace Game
