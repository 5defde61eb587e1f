/*
 * Checks the per-renderer property block, first as a plain value and then as it travels through
 * the engine into the draw items of a frame. The value tests cover lookup, equality, erasing and
 * copying. The frame tests change a renderer, bone or piece, step the engine and read the null
 * backend's last frame, so that anything kept from an earlier frame would show up as a stale look,
 * position or piece.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/Render.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

TEST(PropertyBlock, NamedEntriesReadBackAndCountTowardsEquality) {
  PropertyBlock a;
  EXPECT_TRUE(a.Empty());
  a.SetFloat("_PlaneColorPower", 0.5f);
  a.SetVector("_Point", {1, 2, 3, 0});
  a.SetColor("_FinalColor", {0, 1, 0, 1});
  a.SetTexture("_MainTex", "Textures/Terrorist_Simple");
  EXPECT_FALSE(a.Empty());
  // A copy is independent: the changes to b below must leave a as it was.
  PropertyBlock b = a;
  EXPECT_EQ(a, b);
  b.SetFloat("_PlaneColorPower", 0.75f);
  EXPECT_NE(a, b);
  EXPECT_EQ(b.GetFloat("_PlaneColorPower"), 0.75f);
  EXPECT_EQ(b.floats.size(), 1u) << "setting a name again replaces it";
  b.SetTexture("_MainTex", "T");
  EXPECT_EQ(b.GetTexture("_MainTex"), "T");
  EXPECT_EQ(a.GetVector("_Point"), Vector4(1, 2, 3, 0));
  EXPECT_EQ(a.GetColor("_FinalColor"), (Color{0, 1, 0, 1}));
  // The getter's result tests false for a name that was never set, so a missing entry can be told
  // from one that holds a value.
  EXPECT_FALSE(a.GetFloat("_Fill"));
}

// Named tables hold nothing until written; a table emptied again must read
// and compare as one never written, and copying over a block that had
// entries must leave none of them behind.
TEST(PropertyBlock, EmptiedAndOverwrittenTablesKeepNoStaleEntries) {
  PropertyBlock written;
  written.SetFloat("_RimSize", 0.3f);
  // Erasing from a table that was never written must be harmless.
  written.colors.erase("_RimColor");
  EXPECT_EQ(written.floats.erase("_RimSize"), 1u);
  EXPECT_TRUE(written.Empty());
  // Equality goes by the entries held, so a table that was used and emptied must not differ from
  // an untouched one.
  EXPECT_EQ(written, PropertyBlock{}) << "an emptied table equals one never written";
  EXPECT_EQ(written.floats.find("_RimSize"), written.floats.end());

  PropertyBlock target;
  target.SetFloat("_RimSize", 0.3f);
  target.SetColor("_RimColor", {1, 0, 0, 1});
  PropertyBlock source;
  source.SetFloat("_Phase", 0.5f);
  target = source;
  EXPECT_EQ(target, source);
  EXPECT_FALSE(target.GetFloat("_RimSize")) << "the old float is gone";
  EXPECT_FALSE(target.GetColor("_RimColor")) << "the old colour is gone";
  target = PropertyBlock{};
  EXPECT_TRUE(target.Empty());
  // Writing through the table itself, after the block was reset, must work as SetFloat does.
  target.floats["_Fill"] = 0.25f;
  EXPECT_EQ(target.GetFloat("_Fill"), 0.25f);
  EXPECT_EQ(source.GetFloat("_Phase"), 0.5f) << "the source is untouched";
}

class SkinnedFrame : public TestSupport::EngineTest {};

// Each frame's items carry the renderer's block as it is that frame: a
// colour or float set one frame and taken away the next is not drawn again.
TEST_F(SkinnedFrame, ALookTakenAwayIsNotDrawnTheNextFrame) {
  auto* r = Make("Model")->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Builtin(BuiltinMesh::Cube);
  r->material = std::make_shared<Material>();
  auto* skinned = Make("Skinned")->AddComponent<SkinnedMeshRenderer>();
  skinned->material = r->material;
  skinned->pieces = {{Mesh::Builtin(BuiltinMesh::Cube), Matrix4(1.0f)}};
  // Bones pair with pieces by index, so this one bone carries the one piece.
  Transform* bones[] = {&Make("Bone")->GetTransform()};
  skinned->SetBones(bones);
  auto* backend = dynamic_cast<NullRenderBackend*>(&engine->RenderBackend());
  ASSERT_TRUE(backend);
  for (PropertyBlock* block : {&r->properties, &skinned->properties}) {
    // This colour is an optional of its own, apart from the named colours, and so has to be reset
    // separately further down.
    block->color = Color{1, 0, 0, 1};
    block->SetFloat("_RimSize", 0.3f);
    block->SetColor("_FinalColor", {0, 1, 0, 1});
  }
  // Three frames, so that every stored frame has held the look once.
  for (int i = 0; i < 3; ++i) engine->Step(TestSupport::kFrame);
  ASSERT_EQ(backend->LastFrame().items.size(), 2u);
  for (const DrawItem& item : backend->LastFrame().items) EXPECT_EQ(item.props.GetFloat("_RimSize"), 0.3f);
  // The two renderers lose the look in different ways: one block is replaced whole, while the
  // other drops single entries and keeps _FinalColor. Both ways must reach the drawn items.
  r->properties = PropertyBlock{};
  skinned->properties.color.reset();
  skinned->properties.floats.erase("_RimSize");
  // Again three frames, so a stored frame that still held the old look would be caught when its
  // turn came.
  for (int i = 0; i < 3; ++i) {
    engine->Step(TestSupport::kFrame);
    const FrameData& f = backend->LastFrame();
    ASSERT_EQ(f.items.size(), 2u);
    for (const DrawItem& item : f.items) {
      EXPECT_FALSE(item.props.color) << "frame " << i;
      EXPECT_FALSE(item.props.GetFloat("_RimSize")) << "frame " << i;
    }
    // The order of the items is not assumed. Only the skinned renderer still has _FinalColor, so
    // that entry tells which item is which; if neither item had it, the next check would fail.
    const bool skinnedFirst = f.items[0].props.GetColor("_FinalColor").has_value();
    EXPECT_TRUE(f.items[skinnedFirst ? 0 : 1].props.GetColor("_FinalColor")) << "what stays set is still drawn";
    EXPECT_TRUE(f.items[skinnedFirst ? 1 : 0].props.Empty()) << "frame " << i;
  }
}

TEST_F(SkinnedFrame, ThePointReachesTheBackendInWorldSpace) {
  GameObject* go = Make("Model");
  go->GetTransform().SetPosition({10, 0, 0});
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Builtin(BuiltinMesh::Cube);
  r->material = std::make_shared<Material>();
  // The point is given in local space and moved as a position although its w is 0: with the object
  // at x = 10, (0, 1, 0) becomes (10, 1, 0).
  r->properties.SetVector("_Point", {0, 1, 0, 0});
  GameObject* bone = Make("Bone");
  bone->GetTransform().SetPosition({0, 5, 0});
  auto* skinned = Make("Skinned")->AddComponent<SkinnedMeshRenderer>();
  skinned->material = r->material;
  skinned->pieces = {{Mesh::Builtin(BuiltinMesh::Cube), Matrix4(1.0f)}};
  Transform* bones[] = {&bone->GetTransform()};
  skinned->SetBones(bones);
  // With a root bone set, the point is taken in that bone's space and not the skinned object's:
  // the bone at y = 5 turns (0, 1, 0) into (0, 6, 0).
  skinned->SetRootBone(&bone->GetTransform());
  skinned->properties.SetVector("_Point", {0, 1, 0, 0});
  engine->Step(TestSupport::kFrame);
  auto* backend = dynamic_cast<NullRenderBackend*>(&engine->RenderBackend());
  ASSERT_TRUE(backend);
  const FrameData& f = backend->LastFrame();
  ASSERT_EQ(f.items.size(), 2u);
  std::vector<Vector4> points;
  for (const DrawItem& item : f.items) points.push_back(*item.props.GetVector("_Point"));
  EXPECT_NE(std::find(points.begin(), points.end(), Vector4(10, 1, 0, 0)), points.end()) << "renderer's own space";
  EXPECT_NE(std::find(points.begin(), points.end(), Vector4(0, 6, 0, 0)), points.end()) << "root bone's space";
  // The conversion must work on the item's copy. Written back to the renderer, it would be applied
  // again on the next frame and the point would drift.
  EXPECT_EQ(r->properties.GetVector("_Point"), Vector4(0, 1, 0, 0)) << "the renderer's own block is untouched";
}

// Models are kept between frames while the bone stays: whatever moves the
// piece (its bone's parent, its offset, another bone) must still show.
TEST_F(SkinnedFrame, APieceFollowsItsBoneItsParentAndItsOffset) {
  GameObject* hips = Make("Hips");
  GameObject* bone = Make("Bone");
  bone->GetTransform().SetParent(&hips->GetTransform(), false);
  bone->GetTransform().SetLocalPosition({0, 1, 0});
  GameObject* other = Make("Other");
  other->GetTransform().SetPosition({0, 0, 7});
  auto* skinned = Make("Skinned")->AddComponent<SkinnedMeshRenderer>();
  skinned->material = std::make_shared<Material>();
  skinned->pieces = {{Mesh::Builtin(BuiltinMesh::Cube), Matrix4(1.0f)}};
  Transform* bones[] = {&bone->GetTransform()};
  skinned->SetBones(bones);
  auto* backend = dynamic_cast<NullRenderBackend*>(&engine->RenderBackend());
  ASSERT_TRUE(backend);
  // Steps one frame and returns the translation column of the only item's model matrix. Any other
  // number of items gives -1000 on each axis, which matches none of the expected places, so a lost
  // or doubled piece fails the check.
  auto pieceAt = [&] {
    engine->Step(TestSupport::kFrame);
    const FrameData& f = backend->LastFrame();
    return f.items.size() == 1 ? Vector3(f.items[0].model[3]) : Vector3(-1000);
  };
  EXPECT_EQ(pieceAt(), Vector3(0, 1, 0));
  // A second frame with nothing moved must give the same place from whatever was kept.
  EXPECT_EQ(pieceAt(), Vector3(0, 1, 0)) << "a still bone";
  hips->GetTransform().SetPosition({2, 0, 0});
  EXPECT_EQ(pieceAt(), Vector3(2, 1, 0)) << "the bone's parent moved";
  hips->GetTransform().SetRotation(QuatFromEuler({0, 0, 90}));
  // The declarators run in order, so the frame is stepped before the expected place is computed
  // from the turned parent.
  const Vector3 turned = pieceAt(), expected = hips->GetTransform().TransformPoint({0, 1, 0});
  EXPECT_NEAR(glm::length(turned - expected), 0, 1e-5f) << "the bone's parent turned";
  // Guards against a stale model: the quarter turn swings the bone's offset from the y axis to the
  // x axis, which puts the piece about 1.41 away from where it was.
  EXPECT_GT(glm::length(turned - Vector3(2, 1, 0)), 0.5f);
  const Quaternion q = bone->GetTransform().Rotation();
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  EXPECT_NEAR(std::abs(glm::dot(q, QuatFromEuler({0, 0, 90}))), 1, 1e-5f) << "the bone turns with its parent";
  skinned->pieces[0].offset = TRS({0, 0, 3}, QuatIdentity, Vec3::One);
  // With the turn undone the parts simply add up: hips (2, 0, 0), bone (0, 1, 0) and offset (0, 0,
  // 3) give (2, 1, 3).
  hips->GetTransform().SetRotation(QuatIdentity);
  EXPECT_EQ(pieceAt(), Vector3(2, 1, 3)) << "a new offset";
  Transform* rebound[] = {&other->GetTransform()};
  // The offset stays with the piece, so z is 7 + 3 = 10, and nothing of the hips may remain in x
  // or y.
  skinned->SetBones(rebound);
  EXPECT_EQ(pieceAt(), Vector3(0, 0, 10)) << "another bone";
}

// Bones are looked up once and kept while no game object ends: a bone that
// is destroyed, or freed with its slot handed to a newcomer, must drop its
// piece in the very next frame, and pieces added later find their bones.
TEST_F(SkinnedFrame, APieceGoesWithItsBoneAndNewPiecesFindTheirs) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  b->GetTransform().SetPosition({0, 2, 0});
  auto* skinned = Make("Skinned")->AddComponent<SkinnedMeshRenderer>();
  skinned->material = std::make_shared<Material>();
  const auto cube = Mesh::Builtin(BuiltinMesh::Cube);
  skinned->pieces = {{cube, Matrix4(1.0f)}};
  Transform* bones[] = {&a->GetTransform(), &b->GetTransform()};
  skinned->SetBones(bones);
  auto* backend = dynamic_cast<NullRenderBackend*>(&engine->RenderBackend());
  ASSERT_TRUE(backend);
  // Steps one frame and lists the height of each drawn piece in draw order; A stands at 0 and B at
  // 2, so the heights tell which bones are in use.
  auto drawnAt = [&] {
    engine->Step(TestSupport::kFrame);
    std::vector<float> ys;
    for (const DrawItem& item : backend->LastFrame().items) ys.push_back(item.model[3][1]);
    return ys;
  };
  EXPECT_EQ(drawnAt(), std::vector<float>{0});
  skinned->pieces.push_back({cube, Matrix4(1.0f)});
  EXPECT_EQ(drawnAt(), std::vector<float>{0}) << "bound before the piece came: the binding was cut to one piece";
  // Binding again after adding the piece gives it the second bone.
  skinned->SetBones(bones);
  EXPECT_EQ(drawnAt(), (std::vector<float>{0, 2}));
  // The object is only marked here, yet its piece must already be missing from the next frame.
  engine->Destroy(a);
  EXPECT_EQ(drawnAt(), std::vector<float>{2}) << "a bone marked for destruction";
  engine->DestroyImmediate(b);
  // The newcomer stands at y = 5, so a binding that mistook it for B would draw a piece there
  // instead of none.
  GameObject* newcomer = Make("Newcomer");
  newcomer->GetTransform().SetPosition({0, 5, 0});
  EXPECT_EQ(drawnAt(), std::vector<float>{}) << "a freed bone, even when its slot is taken again";
}

}  // namespace
