#pragma once
// Components that dress previews and figures with outfit parts: the outfit
// preview of the customization grid, the full-body dummy of offer and reward
// screens, and a hostage model bound from a scene or animation binding.
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "core/catalogs/CharacterCustomizationConfig.h"
#include "skins/links/CharacterSkinLink.h"

namespace Game::Skins {

class CharacterSkinObjectAdapter final : public Platform::Component {
 public:
  inline static const char* const kUiTrigger = "UI";
  CharacterSkinObjectAdapter() { SetFrameHooks(0); }
  void Setup(Platform::Animator* animator, Platform::GameObject* skinParent, Platform::GameObject* skinRoot);
  void Awake() override;
  void SetUiAnimation();
  // The attached part's material, when a part is attached.
  void SetMaterial(std::shared_ptr<const Platform::Material> material);
  // Attaches a part model to the preview's skeleton.
  void SetPrefab(const Platform::Template& tpl);
  [[nodiscard]] CharacterSkinLink* SkinLink() const { return _skinLink.Get(); }

 private:
  Platform::Handle<Platform::Animator> _animator;
  Platform::Handle<Platform::GameObject> _skinParent, _skinRoot;
  Platform::Handle<CharacterSkinLink> _skinLink;
  BoneMap _bonesDictionary;
};

class CharacterSkinDummy final : public Platform::Component {
 public:
  CharacterSkinDummy() { SetFrameHooks(0); }
  struct Refs {
    Platform::GameObject* SkinParent = nullptr;
    Platform::GameObject* SkinRoot = nullptr;
    Platform::GameObject* Head = nullptr;
    Platform::GameObject* Body = nullptr;
    Platform::GameObject* Legs = nullptr;
  };
  void Setup(const Refs& refs);
  // Hides the dummy's own part of that slot and wears `part` instead.
  void Init(const Configs::CharacterCustomizationConfig::SkinInfo& part, bool withMask);

 private:
  Platform::Handle<Platform::GameObject> _skinParent, _skinRoot, _head, _body, _legs;
  BoneMap _bonesDictionary;
};

class HostageSkinLink final : public Platform::Component {
 public:
  HostageSkinLink() { SetFrameHooks(0); }
  void Setup(Platform::GameObject* skinRoot, CharacterSkinLink* link, Platform::SkinnedMeshRenderer* renderer,
             std::vector<Platform::SkinnedMeshRenderer::Piece> mesh, std::shared_ptr<const Platform::Material> material);
  void EnableSkin();

 private:
  Platform::Handle<Platform::GameObject> _skinRoot;
  Platform::Handle<CharacterSkinLink> _skinLink;
  Platform::Handle<Platform::SkinnedMeshRenderer> _renderer;
  std::vector<Platform::SkinnedMeshRenderer::Piece> _mesh;
  std::shared_ptr<const Platform::Material> _material;
  BoneMap _bonesDictionary;
};

}  // namespace Game::Skins
