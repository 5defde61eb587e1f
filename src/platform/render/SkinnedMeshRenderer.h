#pragma once
// A character model made of rigid pieces, one per bone: piece i is drawn with
// bone i's world pose times its offset (the piece's pose in that bone's
// space). Bones, root bone and material are set at run time, so one part
// model can be bound to any skeleton that has bones of the right names. A
// piece whose bone is unbound or gone is not drawn. Looks go through
// `properties` as for MeshRenderer; "_Point" is read in the root bone's space.
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Render.h"

namespace Platform {

class SkinnedMeshRenderer final : public Component, public FrameContributor {
 public:
  struct Piece {
    std::shared_ptr<Mesh> mesh;
    Matrix4 offset{1.0f};
  };

  SkinnedMeshRenderer() { SetFrameHooks(0); }

  // One piece per bone slot; the bone count is the piece count.
  std::vector<Piece> pieces;
  std::shared_ptr<const Material> material;
  PropertyBlock properties;
  bool castShadows = true;

  [[nodiscard]] size_t BoneCount() const noexcept { return pieces.size(); }
  // Bone i of the current binding, null when unbound or destroyed.
  [[nodiscard]] Transform* Bone(size_t i) const;
  // Binds bones[i] to piece i for i below both counts; the rest are unbound.
  void SetBones(std::span<Transform* const> bones);
  [[nodiscard]] Transform* RootBone() const;
  void SetRootBone(Transform* bone);

  void OnEnable() override;
  void OnDisable() override;
  // Off the UI layer only; a preview's pieces reach the frame through the UI.
  void Contribute(FrameData& frame) override;
  // The pieces as draw items with world models.
  void AppendItems(std::vector<DrawItem>& out) const;

 private:
  static Handle<GameObject> HandleOf(Transform* t);
  // Sets each piece's bone to Bone(i), worked out again only when the piece
  // count, the binding or some game object's life has changed since.
  void ResolveBones() const;
  std::vector<Handle<GameObject>> _bones;
  mutable uint64_t _resolvedAtEnds = 0;
  mutable bool _resolvedStale = true;
  Handle<GameObject> _rootBone;
  // Each piece's bone, last model and what it was made of: a still bone's
  // piece is not multiplied again.
  struct CachedModel {
    Transform* bone = nullptr;
    uint64_t boneStamp = 0;
    Matrix4 offset{0.0f};
    Matrix4 model{1.0f};
  };
  mutable std::vector<CachedModel> _models;
};

}  // namespace Platform
