/*
 * Keeps a single replaceable maker function for the whole program and passes ragdoll requests on
 * to it.
 */
#include "skins/ragdolls/PloughRagdolls.h"

#include "platform/engine/Log.h"

namespace Game::Skins {

namespace {
// A local static is built on first use, so Install works even while other globals are still being
// initialised.
PloughRagdolls::Maker& Installed() {
  static PloughRagdolls::Maker maker;
  return maker;
}
}  // namespace

void PloughRagdolls::Install(Maker maker) { Installed() = std::move(maker); }
bool PloughRagdolls::IsInstalled() noexcept { return static_cast<bool>(Installed()); }

BaseSkinRagdoll* PloughRagdolls::Add(Platform::GameObject& root, const std::vector<Platform::Rigidbody*>& bodies,
                                     const std::vector<Platform::Collider*>& colliders,
                                     const std::vector<Platform::Collider*>& plough) {
  // An empty maker must not be called, as std::function would throw; null is returned instead.
  if (!Installed()) {
    static bool warned = false;
    if (!warned)
      Platform::Log::Warning("PloughRagdolls: no plough ragdoll maker installed; the skin wears a bone ragdoll");
    warned = true;
    return nullptr;
  }
  return Installed()(root, bodies, colliders, plough);
}

}  // namespace Game::Skins
