#pragma once
// Binds a part model's skinned renderer to a skeleton by bone names: the
// root bone's name first, then one name per bone of the renderer in the
// renderer's bone order.
#include <string>
#include <vector>

#include "platform/render/SkinnedMeshRenderer.h"
#include "skins/roles/BaseSkinMeshRenderer.h"

namespace Game::Skins {

class CharacterSkinLink final : public Platform::Component {
 public:
  CharacterSkinLink() { SetFrameHooks(0); }

  void Setup(Platform::SkinnedMeshRenderer* renderer, std::vector<std::string> bonesNames);
  // Root bone from the first name; bone i from name i + 1 for as many as both
  // the renderer and the name list have; a name the map lacks leaves its
  // piece unbound (logged once per link).
  void SetBones(const BoneMap& bones);
  void SetMaterial(std::shared_ptr<const Platform::Material> material);

  [[nodiscard]] Platform::SkinnedMeshRenderer* Renderer() const { return _renderer.Get(); }
  [[nodiscard]] const std::vector<std::string>& BonesNames() const noexcept { return _bonesNames; }

 private:
  Platform::Handle<Platform::SkinnedMeshRenderer> _renderer;
  std::vector<std::string> _bonesNames;
  std::vector<Platform::Transform*> _scratch;  // reused: binding allocates once per link
  bool _warnedMissing = false;
};

// Stun-rim values of a part model; a skin renderer that creates the model
// takes these as its stun rim.
class AdditionalSkinMeshInfo final : public Platform::Component {
 public:
  AdditionalSkinMeshInfo() { SetFrameHooks(0); }
  float StunRimSize = 0.35f;
  Platform::Color StunRimColor{1, 1, 1, 1};
};

}  // namespace Game::Skins
