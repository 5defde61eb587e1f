#pragma once
// The mesh-renderer role: the visible model and its looks (death, stun). Init
// maps every node of the skeleton by name, breadth first from the skeleton's
// root (the first node of a name wins); part models created later bind their
// bones through that map.
#include <string>
#include <unordered_map>

#include "core/types/PlayerBulletEffect.h"
#include "platform/engine/GameObject.h"

namespace Game::Skins {

using BoneMap = std::unordered_map<std::string, Platform::Transform*>;

class BaseSkinMeshRenderer : public Platform::Component {
 public:
  BaseSkinMeshRenderer() { SetFrameHooks(0); }

  virtual void Init();
  virtual void Hide() = 0;
  virtual void Show() = 0;
  // `effects` is null for a death without a bullet (the event dummy's blast).
  virtual void DeathEffect(const PlayerBulletEffect* /*effects*/, const Platform::Vector3& /*position*/) {}
  virtual void StunEnableEffect() {}
  virtual void StunDisableEffect() {}

  [[nodiscard]] const BoneMap& Bones() const noexcept { return _bonesDictionary; }
  [[nodiscard]] Platform::Transform* SkinRoot() const;
  [[nodiscard]] Platform::Transform* SkinParent() const;
  void SetSkeleton(Platform::GameObject* skinRoot, Platform::GameObject* skinParent);

 protected:
  Platform::Handle<Platform::GameObject> _skinRoot, _skinParent;
  BoneMap _bonesDictionary;
};

}  // namespace Game::Skins
