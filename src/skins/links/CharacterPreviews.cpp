/*
 * Dresses preview figures by attaching part models and binding them to the figure's skeleton by
 * bone name. The adapter and the dummy both create a part from a template through Attach, while
 * the hostage link binds a renderer it was given. In each case the skeleton's names are gathered
 * into a bone map before a link is bound. Setup only stores references, so it has to come before
 * the calls that use them.
 */
#include "skins/links/CharacterPreviews.h"

#include "core/utils/TransformExtension.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Game::Skins {

namespace {
// An empty root handle leaves the map as it was; binding then finds no bones and the link logs the
// first missing name.
void FillBones(const Platform::Handle<Platform::GameObject>& root, BoneMap& bones) {
  if (auto* go = root.Get()) TransformExtension::FillChildrenNames(go->GetTransform(), bones);
}
// Returns the new part's link, already bound to the bones, or null after logging. Callers must
// check for null before setting a material.
CharacterSkinLink* Attach(const Platform::Template& tpl, const Platform::Handle<Platform::GameObject>& parent,
                          const BoneMap& bones, const char* who) {
  auto* p = parent.Get();
  // With the parent gone the part is still created, just without a parent.
  Platform::GameObject* part = tpl.Valid() ? Platform::Engine::Current().Instantiate(tpl, p ? &p->GetTransform() : nullptr)
                                           : nullptr;
  if (!part) {
    Platform::Log::Error("{}: no part template {}", who, tpl.path);
    return nullptr;
  }
  auto* link = part->GetComponentInChildren<CharacterSkinLink>(true);
  if (link) link->SetBones(bones);
  else Platform::Log::Error("{}: part {} has no CharacterSkinLink", who, tpl.path);
  return link;
}
}  // namespace

void CharacterSkinObjectAdapter::Setup(Platform::Animator* animator, Platform::GameObject* skinParent,
                                       Platform::GameObject* skinRoot) {
  _animator = animator;
  _skinParent = skinParent;
  _skinRoot = skinRoot;
}

void CharacterSkinObjectAdapter::Awake() { FillBones(_skinRoot, _bonesDictionary); }

void CharacterSkinObjectAdapter::SetUiAnimation() {
  if (auto* a = _animator.Get()) a->SetTrigger(kUiTrigger);
}

void CharacterSkinObjectAdapter::SetMaterial(std::shared_ptr<const Platform::Material> material) {
  if (auto* link = _skinLink.Get()) link->SetMaterial(std::move(material));
}

void CharacterSkinObjectAdapter::SetPrefab(const Platform::Template& tpl) {
  // Covers a call made before Awake has filled the map; once it holds names the skeleton is not
  // walked again.
  if (_bonesDictionary.empty()) FillBones(_skinRoot, _bonesDictionary);
  _skinLink = Attach(tpl, _skinParent, _bonesDictionary, "CharacterSkinObjectAdapter");
}

void CharacterSkinDummy::Setup(const Refs& r) {
  _skinParent = r.SkinParent;
  _skinRoot = r.SkinRoot;
  _head = r.Head;
  _body = r.Body;
  _legs = r.Legs;
}

// The dummy's own part is hidden first, so the old and new models do not overlap. It stays hidden
// even if the new part cannot be attached.
void CharacterSkinDummy::Init(const Configs::CharacterCustomizationConfig::SkinInfo& part, bool withMask) {
  using SkinType = Configs::CharacterCustomizationConfig::SkinType;
  FillBones(_skinRoot, _bonesDictionary);
  // Any type other than legs or body counts as the head slot.
  auto& own = part.Type == SkinType::Legs ? _legs : part.Type == SkinType::Body ? _body : _head;
  if (auto* go = own.Get()) go->SetActive(false);
  if (auto* link = Attach(part.Prefab(), _skinParent, _bonesDictionary, "CharacterSkinDummy"))
    link->SetMaterial(withMask ? part.UIMaskedMaterial() : part.Material());
}

void HostageSkinLink::Setup(Platform::GameObject* skinRoot, CharacterSkinLink* link,
                            Platform::SkinnedMeshRenderer* renderer, std::vector<Platform::SkinnedMeshRenderer::Piece> mesh,
                            std::shared_ptr<const Platform::Material> material) {
  _skinRoot = skinRoot;
  _skinLink = link;
  _renderer = renderer;
  _mesh = std::move(mesh);
  _material = std::move(material);
}

// Applies what Setup stored: mesh pieces, then bones, then material. A missing renderer or link
// skips only its own steps.
void HostageSkinLink::EnableSkin() {
  FillBones(_skinRoot, _bonesDictionary);
  if (auto* r = _renderer.Get()) r->pieces = _mesh;
  if (auto* link = _skinLink.Get()) {
    link->SetBones(_bonesDictionary);
    link->SetMaterial(_material);
  }
}

}  // namespace Game::Skins
