#pragma once
// The look of each pooled effect kind: one burst of billboard particles when
// the pool hands the effect out (fire keeps burning while it is out). Kinds
// fall into families by name (flashes, shells, hits, blood of each creature,
// explosions, fire, dust, debris); the low-effects replacements burst half as
// many particles, at least one.
#include "core/pool/PoolItemType.h"
#include "platform/engine/Math.h"

namespace Platform {
class ParticleSystem;
}

namespace Game {

struct ParticleTemplate {
  Platform::Color color;
  float size = 0.1f;        // world units
  int burst = 1;            // particles per emission the pool asks for
  float lifetime = 0.5f;    // seconds each particle lives
  float speed = 2.0f;       // world units per second
  float gravity = 0.0f;     // world units per second squared; negative rises
  float coneAngle = 45.0f;  // degrees either side of the object's up axis
  float rate = 0.0f;        // particles per second while the effect is out; 0 for a burst only
};

class EffectParticles final {
 public:
  EffectParticles() = delete;
  [[nodiscard]] static ParticleTemplate For(PoolItemType type, bool low);
  // Sets up an engine particle system to play `t`; it waits for the pool's emission.
  static void Apply(const ParticleTemplate& t, Platform::ParticleSystem& system);
};

}  // namespace Game
