#include <gtest/gtest.h>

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
  EXPECT_FALSE(a.GetFloat("_Fill"));
}

class SkinnedFrame : public TestSupport::EngineTest {};

TEST_F(SkinnedFrame, ThePointReachesTheBackendInWorldSpace) {
  GameObject* go = Make("Model");
  go->GetTransform().SetPosition({10, 0, 0});
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Builtin(BuiltinMesh::Cube);
  r->material = std::make_shared<Material>();
  r->properties.SetVector("_Point", {0, 1, 0, 0});
  GameObject* bone = Make("Bone");
  bone->GetTransform().SetPosition({0, 5, 0});
  auto* skinned = Make("Skinned")->AddComponent<SkinnedMeshRenderer>();
  skinned->material = r->material;
  skinned->pieces = {{Mesh::Builtin(BuiltinMesh::Cube), Matrix4(1.0f)}};
  Transform* bones[] = {&bone->GetTransform()};
  skinned->SetBones(bones);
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
  EXPECT_EQ(r->properties.GetVector("_Point"), Vector4(0, 1, 0, 0)) << "the renderer's own block is untouched";
}

}  // namespace
