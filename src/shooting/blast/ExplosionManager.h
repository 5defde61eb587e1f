#pragma once
// Blows explosives up for one game controller: hurts each character in the
// blast sphere on the explosion's floor once, pushes loose bodies, tells the
// props that react, sets neighbouring explosives off after their delays,
// spawns the effect, plays sound and haptics and shakes the camera.
//
// Each explosive blasts at most once: a second bullet or a chain's delayed
// call on an explosive that has gone off does nothing.
#include <array>
#include <span>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "shooting/explosions/Explosive.h"

namespace Platform {
class Collider;
}

namespace Game {

class IKillable;
class IPatternChunk;

class ExplosionManager final {
 public:
  struct FloorRange {
    float bottom = 0;
    float top = 0;
  };
  static constexpr size_t kMaxColliders = 500;

  // Classic modes: one floor per chunk, from its height up by its YSize.
  ExplosionManager(Platform::GameObject* camera, std::span<IPatternChunk* const> patterns);
  // Cover mode: one floor from -1000 to 1000.
  explicit ExplosionManager(Platform::GameObject* camera);
  // The floors given, in chunk order.
  ExplosionManager(Platform::GameObject* camera, std::vector<FloorRange> floors);

  // Cover mode raises the running hostage's shield in place of hurting it:
  // true when the agent's object carried one and it fired. direction: from
  // the hostage towards the blast, not normalised. Unset, the blast hurts.
  using HostageShieldHook = bool (*)(Platform::GameObject& agent, const Platform::Vector3& direction);
  static void SetHostageShieldHook(HostageShieldHook hook) noexcept;

  // Now. `bullet`: a rocket or a grenade caused it (hostages are spared).
  void ExplodeExplosive(Explosive& explosive, bool bullet);
  // After `delay` seconds of scaled time, as a non-bullet blast.
  void ExplodeBombWithDelay(float delay, Explosive& explosive);

  [[nodiscard]] const std::vector<FloorRange>& Floors() const noexcept { return _floors; }

 private:
  void Blast(Explosive& bomb, bool bullet);
  [[nodiscard]] FloorRange FloorAt(float y) const;
  void ShakeCamera();

  Platform::Handle<Platform::GameObject> _camera;
  std::array<Platform::Collider*, kMaxColliders> _tempColliders{};
  std::vector<IKillable*> _handled;  // kept at capacity: no allocation per blast
  std::vector<FloorRange> _floors;
};

// The sound and haptic of a blast; a power outside the enumeration logs
// "Unsupported explosion haptic power type" (while haptics are on) and plays nothing.
void PlayExplosionFeedback(ExplosionHapticPower power);

}  // namespace Game
