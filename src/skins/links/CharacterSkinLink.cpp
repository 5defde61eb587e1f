/*
 * Connects a part's skinned renderer to the bones of whichever skeleton it is attached to. Setup
 * supplies the renderer and the ordered names, and SetBones looks each name up in the caller's
 * map, so one part model fits any skeleton that uses the same names.
 */
#include "skins/links/CharacterSkinLink.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace Game::Skins {

void CharacterSkinLink::Setup(Platform::SkinnedMeshRenderer* renderer, std::vector<std::string> bonesNames) {
  _renderer = renderer;
  _bonesNames = std::move(bonesNames);
}

void CharacterSkinLink::SetBones(const BoneMap& bones) {
  Platform::SkinnedMeshRenderer* renderer = _renderer.Get();
  // The empty check also protects the subtraction below: size() - 1 on an empty list would wrap
  // round to a huge count.
  if (!renderer || _bonesNames.empty()) return;
  auto find = [&](const std::string& name) -> Platform::Transform* {
    if (auto it = bones.find(name); it != bones.end()) return it->second;
    if (!_warnedMissing) {
      _warnedMissing = true;
      Platform::Log::Error("CharacterSkinLink {}: the skeleton has no bone \"{}\"; its piece stays unbound", Name(), name);
    }
    return nullptr;
  };
  renderer->SetRootBone(find(_bonesNames[0]));
  // Names beyond the renderer's bone count have no slot; bones beyond the
  // names stay unbound.
  size_t count = std::min(renderer->BoneCount(), _bonesNames.size() - 1);
  // Clears every slot first, so no bone of an earlier skeleton survives. With three renderer bones
  // and the names {Hips, Spine}, count is min(3, 1) = 1: slot 0 gets Spine, slots 1 and 2 stay
  // null.
  _scratch.assign(renderer->BoneCount(), nullptr);
  for (size_t i = 0; i < count; ++i) _scratch[i] = find(_bonesNames[i + 1]);
  renderer->SetBones(_scratch);
}

void CharacterSkinLink::SetMaterial(std::shared_ptr<const Platform::Material> material) {
  if (auto* r = _renderer.Get()) r->material = std::move(material);
}

}  // namespace Game::Skins
