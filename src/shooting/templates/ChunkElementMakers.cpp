/*
 * Keeps the installed makers in one shared place and passes the templates' calls on to them, or
 * warns once and does without.
 */
#include "shooting/templates/ChunkElementMakers.h"

#include "platform/engine/Log.h"

namespace Game::ChunkElementMakers {

namespace {

// Created at first use, so it exists however early Install is called.
Makers& Installed() {
  static Makers makers;
  return makers;
}

// Each caller owns its flag, so one missing maker doesn't silence the warning about the other.
void WarnOnce(bool& warned, const char* what) {
  if (warned) return;
  warned = true;
  Platform::Log::Warning("templates: no {} maker installed; the templates are made without it", what);
}

}  // namespace

// Replaces both makers together; one left empty in the argument is uninstalled.
void Install(Makers makers) { Installed() = std::move(makers); }

Platform::Component* AddRagdoll(Platform::GameObject& character) {
  static bool warned = false;
  if (const auto& make = Installed().Ragdoll) return make(character);
  WarnOnce(warned, "ragdoll element");
  return nullptr;
}

void AddExplosive(Platform::GameObject& explosive, Platform::Collider* collider, Platform::Rigidbody* body,
                  bool isKinematic) {
  static bool warned = false;
  if (const auto& make = Installed().Explosive) return make(explosive, collider, body, isKinematic);
  WarnOnce(warned, "explosive element");
}

}  // namespace Game::ChunkElementMakers
