#pragma once
// A billboard particle effect (sparks, blood, smoke, muzzle flashes). Particles
// are simulated in world space from the object's position, launched in a cone
// around the object's up axis, and drawn as camera-facing squares that fade
// out over their life.
//
// Play starts continuous emission at `emissionRate` per second; Stop ends it
// and lets live particles finish (Stop(true) also clears them); Emit adds a
// burst at once, playing or not; Clear removes every live particle.
#include <cstdint>
#include <vector>

#include "platform/render/Render.h"

namespace Platform {

class ParticleSystem final : public Component, public FrameContributor {
 public:
  ParticleSystem() { SetFrameHooks(kUpdate); }

  Color startColor{1, 1, 1, 1};
  float startSize = 0.25f;      // world units
  float startLifetime = 1.0f;   // seconds
  float startSpeed = 3.0f;      // world units per second
  float emissionRate = 10.0f;   // particles per second while playing
  float gravity = 0.0f;         // world units per second squared, pulling down
  float coneAngle = 25.0f;      // degrees either side of the object's up axis
  size_t maxParticles = 1000;
  bool playOnAwake = true;
  bool fadeOut = true;          // alpha falls to zero over each particle's life
  bool useUnscaledTime = false;

  void Play();
  void Stop(bool clear = false);
  void Emit(int count);
  void Clear();
  [[nodiscard]] bool IsPlaying() const noexcept { return _playing; }
  // Playing, or particles still alive.
  [[nodiscard]] bool IsAlive() const noexcept { return _playing || !_particles.empty(); }
  [[nodiscard]] size_t ParticleCount() const noexcept { return _particles.size(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Contribute(FrameData& frame) override;

 private:
  struct Particle {
    Vector3 position, velocity;
    float age = 0, lifetime = 1, size = 0.25f;
    Color color;
  };
  static constexpr size_t kRoomOnEnable = 64;
  void Spawn();
  float NextUnit();  // uniform in [0, 1)

  std::vector<Particle> _particles;
  bool _playing = false;
  float _emitCarry = 0;  // fraction of a particle owed to the next frame
  uint32_t _rng = 0x9e3779b9u;
};

}  // namespace Platform
