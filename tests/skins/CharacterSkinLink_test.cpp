/*
 * Checks how a skin part's renderer gets its bones and what it then draws. Setup hands the link a
 * renderer and a list of names, and SetBones, which needs both, looks the names up in a BoneMap
 * and fills the renderer's slots. The second test skips the link, binds a bone directly and reads
 * the draw items that Contribute adds to a frame.
 */
#include <gtest/gtest.h>

#include "SkinsFixture.h"
#include "skins/links/CharacterSkinLink.h"

using namespace Game::Skins;
using Platform::GameObject;

namespace {

class LinkTest : public SkinsTest::SkinsFixture {};

// The renderer has three bone slots; the names list the root first.
TEST_F(LinkTest, SetBonesFillsTheSmallerCountAndLeavesUnknownNamesUnbound) {
  GameObject* skeleton = Make("Root");
  GameObject* a = Make("A", skeleton);
  GameObject* b = Make("B", a);
  GameObject* c = Make("C", skeleton);
  BoneMap bones{{"Root", &skeleton->GetTransform()}, {"A", &a->GetTransform()}, {"B", &b->GetTransform()},
                {"C", &c->GetTransform()}};
  struct Case {
    const char* what;
    std::vector<std::string> names;
    // Slot i belongs to name i + 1, because name 0 is the root. A null entry means that the slot
    // must stay unbound.
    std::array<GameObject*, 3> expected;
    GameObject* root;
  };
  const Case cases[] = {
      {"exact", {"Root", "A", "B", "C"}, {a, b, c}, skeleton},
      {"missing name", {"Root", "A", "Nowhere", "C"}, {a, nullptr, c}, skeleton},
      {"fewer names", {"Root", "A"}, {a, nullptr, nullptr}, skeleton},
      {"more names than slots", {"Root", "A", "B", "C", "A", "B", "C", "A"}, {a, b, c}, skeleton},
      {"unknown root", {"Nowhere", "C", "B", "A"}, {c, b, a}, nullptr},
  };
  for (const Case& k : cases) {
    GameObject* part = Make("Part");
    auto* renderer = part->AddComponent<Platform::SkinnedMeshRenderer>();
    // The slots follow the pieces. With three of them, the row of eight names uses the root and
    // the next three, and the last four are ignored.
    renderer->pieces.resize(3);
    auto* link = part->AddComponent<CharacterSkinLink>();
    link->Setup(renderer, k.names);
    link->SetBones(bones);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(renderer->Bone(i), k.expected[i] ? &k.expected[i]->GetTransform() : nullptr) << k.what << " bone " << i;
    EXPECT_EQ(renderer->RootBone(), k.root ? &k.root->GetTransform() : nullptr) << k.what;
  }
}

TEST_F(LinkTest, APieceFollowsItsBoneAndAnUnboundPieceIsNotDrawn) {
  GameObject* bone = Make("Bone");
  bone->GetTransform().SetPosition({1, 2, 3});
  GameObject* part = Make("Part");
  auto* renderer = part->AddComponent<Platform::SkinnedMeshRenderer>();
  renderer->material = std::make_shared<Platform::Material>();
  // Two pieces but one bone: the first sits 1 above its bone, the second has no bone at its index.
  renderer->pieces = {{Platform::Mesh::Builtin(Platform::BuiltinMesh::Cube), Platform::TRS({0, 1, 0}, Platform::QuatIdentity, {1, 1, 1})},
                      {Platform::Mesh::Builtin(Platform::BuiltinMesh::Cube), Platform::Matrix4(1.0f)}};
  Platform::Transform* bones[] = {&bone->GetTransform()};
  renderer->SetBones(bones);
  renderer->properties.SetVector("_Point", {0, 1, 0, 0});
  renderer->SetRootBone(&bone->GetTransform());
  Platform::FrameData frame;
  renderer->Contribute(frame);
  ASSERT_EQ(frame.items.size(), 1u) << "the second piece has no bone";
  // Column 3 of the matrix is the translation: the bone at (1, 2, 3) plus the piece's offset (0,
  // 1, 0) gives (1, 3, 3).
  EXPECT_EQ(Platform::Vector3(frame.items[0].model[3]), Platform::Vector3(1, 3, 3));
  // The point is moved with the bone although its w is 0. Multiplying the vector as it stands
  // would lose the translation and leave (0, 1, 0).
  EXPECT_EQ(frame.items[0].props.GetVector("_Point"), Platform::Vector4(1, 3, 3, 0)) << "the dissolve origin in world space";
}

}  // namespace
