#pragma once
// The one skeleton every human skin shares: 15 bones in metres, standing on
// the origin facing +z, about 1.8 m tall; and the box and capsule pieces that
// part models hang on those bones.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Game::Skins::Content {

struct BoneDef {
  std::string_view Name;
  int Parent;  // index, -1 for the root
  Platform::Vector3 LocalPosition;
  Platform::BuiltinMesh Mesh;  // the piece a part model hangs on it
  Platform::Vector3 PieceCenter;
  Platform::Vector3 PieceScale;
};

inline constexpr size_t kBoneCount = 15;
[[nodiscard]] const std::array<BoneDef, kBoneCount>& Bones();

// Which bones each outfit part covers.
enum class PartKind { Head, Body, Legs, Full };
[[nodiscard]] std::span<const int> BonesOf(PartKind kind);

// Builds the bones under `parent` (the root bone is "Hips"); the bone objects
// by index.
std::array<Platform::GameObject*, kBoneCount> BuildSkeleton(Platform::Transform& parent);

// A renderer's pieces for a part kind, in BonesOf order (bosses are scaled by
// their whole object, not here).
[[nodiscard]] const std::vector<Platform::SkinnedMeshRenderer::Piece>& PiecesOf(PartKind kind);
// A part link's bone names: the root bone, then the part's bones in BonesOf order.
[[nodiscard]] const std::vector<std::string>& LinkNamesOf(PartKind kind);

}  // namespace Game::Skins::Content
