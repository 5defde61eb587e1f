#pragma once
// The plough ragdoll puts the plough's trigger on its character, and that
// trigger belongs to the chunk props above the skins: the cover code installs
// the maker at start-up. Until then a skin that wears it gets a plain bone
// ragdoll (logged once), so it falls like any other and breaks nothing.
#include <functional>
#include <vector>

namespace Platform {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace Platform

namespace Game::Skins {

class BaseSkinRagdoll;

class PlowRagdolls final {
 public:
  PlowRagdolls() = delete;
  // Adds the ragdoll to `root`: `bodies` and `colliders` are its bones, the
  // `plough` colliders stay solid whatever the ragdoll's state.
  using Maker = std::function<BaseSkinRagdoll*(Platform::GameObject& root, const std::vector<Platform::Rigidbody*>& bodies,
                                               const std::vector<Platform::Collider*>& colliders,
                                               const std::vector<Platform::Collider*>& plough)>;
  static void Install(Maker maker);
  [[nodiscard]] static bool IsInstalled() noexcept;
  // Null when no maker is installed (logged once).
  static BaseSkinRagdoll* Add(Platform::GameObject& root, const std::vector<Platform::Rigidbody*>& bodies,
                              const std::vector<Platform::Collider*>& colliders,
                              const std::vector<Platform::Collider*>& plough);
};

}  // namespace Game::Skins
