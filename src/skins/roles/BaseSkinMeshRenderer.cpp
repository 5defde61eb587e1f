/*
 * Fills the bone map from the skeleton root, so SetSkeleton has to run before Init.
 */
#include "skins/roles/BaseSkinMeshRenderer.h"

#include "core/utils/TransformExtension.h"

namespace Game::Skins {

void BaseSkinMeshRenderer::Init() {
  // Without a root nothing is mapped, so parts built later have no bones to bind to.
  if (Platform::Transform* root = SkinRoot()) TransformExtension::FillChildrenNames(*root, _bonesDictionary);
}

Platform::Transform* BaseSkinMeshRenderer::SkinRoot() const {
  auto* go = _skinRoot.Get();
  return go ? &go->GetTransform() : nullptr;
}

Platform::Transform* BaseSkinMeshRenderer::SkinParent() const {
  auto* go = _skinParent.Get();
  return go ? &go->GetTransform() : nullptr;
}

void BaseSkinMeshRenderer::SetSkeleton(Platform::GameObject* skinRoot, Platform::GameObject* skinParent) {
  _skinRoot = skinRoot;
  _skinParent = skinParent;
}

}  // namespace Game::Skins
