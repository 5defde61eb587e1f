/*
 * Simulates a particle effect and copies its live particles into the frame. Update ages and moves
 * the existing particles, removes the expired ones and then emits, so new particles are first
 * drawn unmoved at the object's position. Emit and the continuous emission both go through Spawn,
 * which enforces maxParticles by dropping the surplus.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace Platform {

void ParticleSystem::Awake() {
  if (playOnAwake) _playing = true;
}

void ParticleSystem::OnEnable() {
  // Room taken when it is first shown (a pool fills at load), not in a busy frame's burst.
  _particles.reserve(std::min(maxParticles, kRoomOnEnable));
  Engine::Current().Rendering().AddContributor(this);
}
void ParticleSystem::OnDisable() { Engine::Current().Rendering().RemoveContributor(this); }

void ParticleSystem::Play() { _playing = true; }

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  // Without this, the fraction owed from before would carry into the next Play.
  _emitCarry = 0;
  if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::NextUnit() {
  // xorshift32: each effect has its own cheap, repeatable sequence.
  _rng ^= _rng << 13;
  _rng ^= _rng >> 17;
  _rng ^= _rng << 5;
  // Dropping 8 bits leaves 24, which a float holds exactly, so the result cannot round up to 1.
  return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn() {
  if (_particles.size() >= maxParticles) return;
  const Transform& t = GetTransform();
  float spread = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  // The square root shifts directions outwards, where the rings of the cone are wider, so that
  // they do not bunch up around the axis.
  float polar = spread * std::sqrt(NextUnit());
  float azimuth = 2.0f * static_cast<float>(M_PI) * NextUnit();
  Vector3 local{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
  Particle p;
  p.position = t.Position();
  p.velocity = t.Rotation() * local * startSpeed;
  // The floor keeps the lifetime above zero, since Contribute divides by it.
  p.lifetime = std::max(0.01f, startLifetime);
  p.size = startSize;
  p.color = startColor;
  _particles.push_back(p);
}

void ParticleSystem::Update() {
  float dt = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  // A paused clock stops both motion and emission.
  if (!std::isfinite(dt) || dt <= 0) return;
  for (Particle& p : _particles) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (_playing && emissionRate > 0 && std::isfinite(emissionRate)) {
    _emitCarry += emissionRate * dt;
    // At 10 per second and 0.016 s a frame adds 0.16, so the seventh frame reaches 1.12, emits one
    // particle and keeps 0.12.
    int n = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(n);
    Emit(n);
  }
}

void ParticleSystem::Contribute(FrameData& frame) {
  for (const Particle& p : _particles) {
    ParticleItem item;
    item.position = p.position;
    item.size = p.size;
    item.color = p.color;
    if (fadeOut) item.color.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    frame.particles.push_back(item);
  }
}

}  // namespace Platform
