/*
 * Draws a character as separate rigid pieces, each hung on one bone, rather than by blending
 * vertices. While enabled it is a frame contributor: each frame it resolves the bones, then
 * appends one draw item per piece that has both a live bone and a mesh. Bone pointers and world
 * matrices are cached between frames and redone only when something they depend on changes.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/ObjectEnds.h"

namespace Platform {

Handle<GameObject> SkinnedMeshRenderer::HandleOf(Transform* t) {
  return t ? Handle<GameObject>(&t->GetGameObject()) : Handle<GameObject>();
}

Transform* SkinnedMeshRenderer::Bone(size_t i) const {
  if (i >= _bones.size()) return nullptr;
  GameObject* go = _bones[i].GetAlive();
  return go ? &go->GetTransform() : nullptr;
}

// Bones pair with pieces by index, so fill the pieces first: with 3 pieces and 5 bones the last
// two are dropped, and with 2 bones the third piece has none and is not drawn.
void SkinnedMeshRenderer::SetBones(std::span<Transform* const> bones) {
  _bones.assign(pieces.size(), Handle<GameObject>());
  size_t n = std::min(bones.size(), pieces.size());
  for (size_t i = 0; i < n; ++i) _bones[i] = HandleOf(bones[i]);
  _resolvedStale = true;
}

void SkinnedMeshRenderer::ResolveBones() const {
  const uint64_t ends = ObjectRegistry::GameObjectEnds();
  // The raw bone pointers are reused only while the count of ended GameObjects stands still;
  // otherwise one could dangle.
  if (!_resolvedStale && _resolvedAtEnds == ends && _models.size() == pieces.size()) return;
  _models.resize(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) _models[i].bone = Bone(i);
  _resolvedAtEnds = ends;
  _resolvedStale = false;
}

Transform* SkinnedMeshRenderer::RootBone() const {
  GameObject* go = _rootBone.GetAlive();
  return go ? &go->GetTransform() : nullptr;
}

void SkinnedMeshRenderer::SetRootBone(Transform* bone) { _rootBone = HandleOf(bone); }

void SkinnedMeshRenderer::OnEnable() { Engine::Current().Rendering().AddContributor(this); }
void SkinnedMeshRenderer::OnDisable() { Engine::Current().Rendering().RemoveContributor(this); }

void SkinnedMeshRenderer::Contribute(FrameData& frame) {
  // A preview's model: the UI draws it in its element.
  if (GetGameObject().Layer() == kUiLayer) return;
  AppendItems(frame.items);
}

void SkinnedMeshRenderer::AppendItems(std::vector<DrawItem>& out) const {
  if (!material) return;
  // Most characters carry no properties: nothing to copy or move into world space.
  const bool hasProps = !properties.Empty();
  Matrix4 rootSpace{1.0f};
  if (hasProps) {
    Transform* root = RootBone();
    rootSpace = (root ? *root : GetTransform()).LocalToWorldMatrix();
  }
  int layer = GetGameObject().Layer();
  ResolveBones();
  for (size_t i = 0; i < pieces.size(); ++i) {
    CachedModel& cached = _models[i];
    Transform* bone = cached.bone;
    if (!bone || !pieces[i].mesh) continue;
    DrawItem& item = out.emplace_back();
    // The item borrows mesh and material, so both must outlive the frame's drawing.
    item.mesh = pieces[i].mesh.get();
    item.material = material.get();
    // The offset is compared bit for bit: an equal but different zero gives another model.
    const uint64_t stamp = bone->WorldStamp();
    if (cached.boneStamp != stamp || std::memcmp(&cached.offset, &pieces[i].offset, sizeof(Matrix4)) != 0) {
      // The offset applies first, placing the piece in bone space, then the bone takes it to the
      // world.
      cached.model = bone->LocalToWorldMatrix() * pieces[i].offset;
      cached.offset = pieces[i].offset;
      cached.boneStamp = stamp;
    }
    item.model = cached.model;
    if (hasProps) {
      item.props = properties;
      // Converts the item's copy; converting the member would move the point again every frame.
      PropertyBlock::PointToWorld(item.props, rootSpace);
    }
    item.layer = layer;
    item.castShadows = castShadows;
  }
}

}  // namespace Platform
