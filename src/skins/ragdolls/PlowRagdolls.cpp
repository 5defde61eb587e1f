/*
 * Forwards requests for a plough ragdoll to whichever maker was installed last.
 */
#include "skins/ragdolls/PlowRagdolls.h"

#include "platform/engine/Log.h"

namespace Game::Skins {

namespace {
PlowRagdolls::Maker& Installed() {
  static PlowRagdolls::Maker maker;
  return maker;
}
}  // namespace

// A later call replaces the earlier maker, and an empty one makes IsInstalled false again.
void PlowRagdolls::Install(Maker maker) { Installed() = std::move(maker); }
bool PlowRagdolls::IsInstalled() noexcept { return static_cast<bool>(Installed()); }

BaseSkinRagdoll* PlowRagdolls::Add(Platform::GameObject& root, const std::vector<Platform::Rigidbody*>& bodies,
                                     const std::vector<Platform::Collider*>& colliders,
                                     const std::vector<Platform::Collider*>& plough) {
  if (!Installed()) {
    // The flag is shared by all callers, so many skins built without a maker log one warning
    // between them.
    static bool warned = false;
    if (!warned)
      Platform::Log::Warning("PlowRagdolls: no plough ragdoll maker installed; the skin wears a bone ragdoll");
    warned = true;
    return nullptr;
  }
  return Installed()(root, bodies, colliders, plough);
}

}  // namespace Game::Skins
