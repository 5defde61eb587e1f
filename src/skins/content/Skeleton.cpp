/*
 * Turns one constant bone table into a live skeleton, and into the meshes and bone names of each
 * outfit part. A bone's index in the table identifies it in parent links, in the part lists and in
 * the array BuildSkeleton returns. Piece and name lists are built on first use and shared after
 * that; both follow BonesOf order, so a model's pieces line up with its link's names after the
 * root.
 */
#include "skins/content/Skeleton.h"

#include "platform/engine/Engine.h"

namespace Game::Skins::Content {

namespace {
using M = Platform::BuiltinMesh;
// Builtin cube: 1 m edges; builtin capsule: 2 m long, 0.5 m radius along y.
constexpr std::array<BoneDef, kBoneCount> kBones{{
    {"Hips", -1, {0, 0.95f, 0}, M::Cube, {0, 0, 0}, {0.34f, 0.2f, 0.2f}},
    {"Spine", 0, {0, 0.12f, 0}, M::Cube, {0, 0.1f, 0}, {0.32f, 0.22f, 0.18f}},
    {"Chest", 1, {0, 0.22f, 0}, M::Cube, {0, 0.12f, 0}, {0.4f, 0.26f, 0.22f}},
    {"Neck", 2, {0, 0.28f, 0}, M::Capsule, {0, 0.04f, 0}, {0.1f, 0.05f, 0.1f}},
    {"Head", 3, {0, 0.1f, 0}, M::Cube, {0, 0.12f, 0}, {0.22f, 0.24f, 0.22f}},
    {"LeftArm", 2, {-0.25f, 0.22f, 0}, M::Capsule, {0, -0.14f, 0}, {0.09f, 0.15f, 0.09f}},
    {"LeftForeArm", 5, {0, -0.3f, 0}, M::Capsule, {0, -0.14f, 0}, {0.08f, 0.15f, 0.08f}},
    {"RightArm", 2, {0.25f, 0.22f, 0}, M::Capsule, {0, -0.14f, 0}, {0.09f, 0.15f, 0.09f}},
    {"RightForeArm", 7, {0, -0.3f, 0}, M::Capsule, {0, -0.14f, 0}, {0.08f, 0.15f, 0.08f}},
    {"LeftUpLeg", 0, {-0.1f, -0.08f, 0}, M::Capsule, {0, -0.2f, 0}, {0.12f, 0.21f, 0.12f}},
    {"LeftLeg", 9, {0, -0.42f, 0}, M::Capsule, {0, -0.2f, 0}, {0.1f, 0.2f, 0.1f}},
    {"LeftFoot", 10, {0, -0.42f, 0}, M::Cube, {0, -0.01f, 0.05f}, {0.1f, 0.06f, 0.22f}},
    {"RightUpLeg", 0, {0.1f, -0.08f, 0}, M::Capsule, {0, -0.2f, 0}, {0.12f, 0.21f, 0.12f}},
    {"RightLeg", 12, {0, -0.42f, 0}, M::Capsule, {0, -0.2f, 0}, {0.1f, 0.2f, 0.1f}},
    {"RightFoot", 13, {0, -0.42f, 0}, M::Cube, {0, -0.01f, 0.05f}, {0.1f, 0.06f, 0.22f}},
}};
// Head, body and legs divide the 15 bones without overlap, 2 + 7 + 6, so the three parts together
// dress a whole figure.
constexpr int kHead[] = {3, 4};
constexpr int kBody[] = {0, 1, 2, 5, 6, 7, 8};
constexpr int kLegs[] = {9, 10, 11, 12, 13, 14};
constexpr int kFull[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
}  // namespace

const std::array<BoneDef, kBoneCount>& Bones() { return kBones; }

std::span<const int> BonesOf(PartKind kind) {
  switch (kind) {
    case PartKind::Head: return kHead;
    case PartKind::Body: return kBody;
    case PartKind::Legs: return kLegs;
    case PartKind::Full: return kFull;
  }
  return kFull;
}

std::array<Platform::GameObject*, kBoneCount> BuildSkeleton(Platform::Transform& parent) {
  std::array<Platform::GameObject*, kBoneCount> out{};
  auto& engine = Platform::Engine::Current();
  for (size_t i = 0; i < kBoneCount; ++i) {
    const BoneDef& b = kBones[i];
    // Parents must precede children in the table, because the parent's object is looked up in the
    // slots already filled: LeftForeArm, index 6, hangs on 5. Offsets are local and add up, which
    // puts the head bone at 0.95 + 0.12 + 0.22 + 0.28 + 0.1 = 1.67 m.
    Platform::Transform* p = b.Parent < 0 ? &parent : &out[static_cast<size_t>(b.Parent)]->GetTransform();
    out[i] = engine.CreateGameObject(std::string(b.Name), p);
    out[i]->GetTransform().SetLocalPosition(b.LocalPosition);
  }
  return out;
}

const std::vector<Platform::SkinnedMeshRenderer::Piece>& PiecesOf(PartKind kind) {
  // Built once per kind: every model of a kind shares its meshes.
  static const auto build = [](PartKind k) {
    std::vector<Platform::SkinnedMeshRenderer::Piece> pieces;
    for (int i : BonesOf(k)) {
      const BoneDef& b = kBones[static_cast<size_t>(i)];
      // An arm's y scale of 0.15 makes the 2 m capsule 0.3 m long, the distance to the forearm
      // bone.
      pieces.push_back(
          {Platform::Mesh::Builtin(b.Mesh), Platform::TRS(b.PieceCenter, Platform::QuatIdentity, b.PieceScale)});
    }
    return pieces;
  };
  // Indexed by the enum's value, so the order here must be that of PartKind.
  static const std::array<std::vector<Platform::SkinnedMeshRenderer::Piece>, 4> all{
      build(PartKind::Head), build(PartKind::Body), build(PartKind::Legs), build(PartKind::Full)};
  return all[static_cast<size_t>(kind)];
}

const std::vector<std::string>& LinkNamesOf(PartKind kind) {
  static const auto build = [](PartKind k) {
    // "Hips" leads as the root bone, so Body and Full, which also cover bone 0, name it twice:
    // Body has 8 names for its 7 pieces.
    std::vector<std::string> names{"Hips"};
    for (int i : BonesOf(k)) names.emplace_back(kBones[static_cast<size_t>(i)].Name);
    return names;
  };
  static const std::array<std::vector<std::string>, 4> all{build(PartKind::Head), build(PartKind::Body),
                                                           build(PartKind::Legs), build(PartKind::Full)};
  return all[static_cast<size_t>(kind)];
}

}  // namespace Game::Skins::Content
