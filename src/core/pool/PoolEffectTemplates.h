#pragma once
// The templates of the pooled effects ("Pool/<Kind>", and "Pool/Low/<Kind>"
// for the low-effects replacements): timed effect objects carrying a
// PoolItemParticleSystem that drives an engine particle system with the
// kind's particle template (EffectParticles); the guard's shield plate is a
// timed mesh instead. Bullets, health bars, hit labels and the thrown
// shield bring their own templates. Registration skips paths already taken,
// so a richer template registered earlier stays.
#include <string>

#include "core/pool/PoolItemType.h"

namespace Platform {
class GameObject;
}

namespace Game {

class PoolEffectTemplates final {
 public:
  PoolEffectTemplates() = delete;
  static void EnsureRegistered();
  // Seconds an effect of this kind stays out (its template's life time).
  [[nodiscard]] static float LifeTime(PoolItemType type, bool low);
  // Kinds whose template is not a plain timed effect.
  [[nodiscard]] static bool IsOwnedElsewhere(PoolItemType type);
  [[nodiscard]] static std::string PathOf(PoolItemType type, bool low);
  // The guard's plate alone: a root whose first child is the plate, standing
  // on the root, back to the pool after `life` game seconds.
  [[nodiscard]] static Platform::GameObject* ShieldPlate(float life);
};

}  // namespace Game
