#pragma once
// The chunk elements the character and barrel templates carry belong to the
// chunks, built above the shooting: the chunks install their makers at
// start-up, before any level is built. Without them the templates are made
// bare (logged once): ragdolls stay where they fell and barrels can be set
// off before their floor is active.
#include <functional>

namespace Platform {
class Collider;
class Component;
class GameObject;
class Rigidbody;
}  // namespace Platform

namespace Game::ChunkElementMakers {

struct Makers {
  // Adds the ragdoll element to a character's object; answers it (an
  // IRagdollElement) for the character to link.
  std::function<Platform::Component*(Platform::GameObject& character)> Ragdoll;
  // Adds the element that keeps an explosive untouchable and frozen until
  // its floor is active; `isKinematic` is the body's state from then on.
  std::function<void(Platform::GameObject& explosive, Platform::Collider* collider, Platform::Rigidbody* body,
                     bool isKinematic)>
      Explosive;
};

void Install(Makers makers);

// Called by the templates while they build.
[[nodiscard]] Platform::Component* AddRagdoll(Platform::GameObject& character);
void AddExplosive(Platform::GameObject& explosive, Platform::Collider* collider, Platform::Rigidbody* body,
                  bool isKinematic);

}  // namespace Game::ChunkElementMakers
