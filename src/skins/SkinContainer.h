#pragma once
// The root of every character skin template: it holds the six roles and the
// owning killable. Init initialises the roles in a fixed order (body, mesh
// renderer, effects, animator, ragdoll, weapon when present): the effects keep
// the initialised body and renderer, the ragdoll keeps the body, and renderers
// that build part models bind them through the bone map the renderer's base
// Init fills. A container is initialised once, right after its template is
// created; re-skinning destroys the whole skin and creates a new one.
#include "platform/engine/GameObject.h"

namespace Game {
class IKillable;
}

namespace Game::Skins {

class BaseSkinBody;
class BaseSkinMeshRenderer;
class BaseSkinEffects;
class BaseSkinAnimator;
class BaseSkinRagdoll;
class BaseSkinWeapon;

class SkinContainer final : public Platform::Component {
 public:
  SkinContainer() { SetFrameHooks(0); }

  struct Roles {
    BaseSkinBody* Body = nullptr;
    BaseSkinAnimator* SkinAnimator = nullptr;
    BaseSkinRagdoll* Ragdoll = nullptr;
    BaseSkinMeshRenderer* MeshRenderer = nullptr;
    BaseSkinWeapon* Weapon = nullptr;  // may be absent
    BaseSkinEffects* Effects = nullptr;
  };
  void SetRoles(const Roles& roles) { _roles = roles; }

  // Stores the owner, then Init(). False (and nothing initialised) when a
  // required role is missing.
  bool Init(IKillable& killable);
  // Owners that are not killables (the player, the event dummy) call this
  // directly; Killable then stays empty.
  bool Init();
  void Hide();
  void Show();

  [[nodiscard]] BaseSkinBody* Body() const noexcept { return _roles.Body; }
  [[nodiscard]] BaseSkinRagdoll* Ragdoll() const noexcept { return _roles.Ragdoll; }
  [[nodiscard]] BaseSkinMeshRenderer* MeshRenderer() const noexcept { return _roles.MeshRenderer; }
  [[nodiscard]] BaseSkinEffects* Effects() const noexcept { return _roles.Effects; }
  [[nodiscard]] BaseSkinAnimator* SkinAnimator() const noexcept { return _roles.SkinAnimator; }
  [[nodiscard]] BaseSkinWeapon* Weapon() const noexcept { return _roles.Weapon; }
  [[nodiscard]] IKillable* Killable() const noexcept { return _killable; }
  [[nodiscard]] bool IsInitialised() const noexcept { return _initialised; }

 private:
  Roles _roles;
  // The owner outlives its skin: it destroys the skin before itself.
  IKillable* _killable = nullptr;
  bool _initialised = false;
};

}  // namespace Game::Skins
