/*
 * Checks how navigation data is baked, written to bytes, read back and refused when damaged.
 * Floors are baked from simple geometry, turned into a blob and loaded directly or through
 * Resources. Other tests patch or shorten a good blob, or bake bad geometry, and expect null. The
 * last test bakes from the renderers in a scene and checks where the mesh can be found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "NavTestScene.h"
#include "platform/engine/Resources.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/Render.h"

using namespace Platform;
using NavTest::Scene;

namespace {

TEST(NavigationData, BlobRoundTrip) {
  auto original = NavTest::FloorData(true);
  ASSERT_TRUE(original);
  std::vector<uint8_t> bytes = original->ToBytes();
  auto loaded = NavMeshData::FromBytes("Levels/Test", bytes);
  ASSERT_TRUE(loaded);
  // The name comes from the blob, not from the "Levels/Test" passed to FromBytes.
  EXPECT_EQ(loaded->Name(), "FloorWithWall");
  EXPECT_EQ(loaded->Settings(), original->Settings());
  EXPECT_EQ(loaded->Geometry().vertices, original->Geometry().vertices);
  EXPECT_EQ(loaded->Geometry().indices, original->Geometry().indices);

  Scene s;
  s.nav.AddData(loaded);
  NavMeshPath path;
  EXPECT_TRUE(s.nav.CalculatePath({-5, 0, -5}, {-5, 0, 5}, path));
  // The straight way is 10 m, so a length over 20 shows that the wall survived the round trip.
  EXPECT_GT(path.Length(), 20.0f);
}

TEST(NavigationData, BlobLoadsAsAnAsset) {
  auto root = std::filesystem::temp_directory_path() / "vantage_navigation_assets";
  std::filesystem::create_directories(root / "Navigation");
  std::vector<uint8_t> bytes = NavTest::FloorData(false)->ToBytes();
  // The temporary stream closes at the end of the statement, so the file is complete before
  // Resources reads it.
  std::ofstream(root / "Navigation/Floor.bytes", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Starts like navigation data but ends after four bytes, so the header cannot be read.
  std::ofstream(root / "Navigation/Broken.bytes", std::ios::binary).write("VNAV", 4);
  Resources resources(root);
  auto data = NavMeshData::Load(resources, "Navigation/Floor");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Geometry().TriangleCount(), 2u);
  EXPECT_EQ(NavMeshData::Load(resources, "Navigation/Broken"), nullptr);
  EXPECT_EQ(NavMeshData::Load(resources, "Navigation/Missing"), nullptr);
  std::filesystem::remove_all(root);
}

TEST(NavigationData, DamagedBlobsAreRefused) {
  const std::vector<uint8_t> good = NavTest::FloorData(false)->ToBytes();
  // The fixed part is 48 bytes: two 4-byte fields, six 4-byte settings and four more 4-byte
  // fields.
  const size_t header = 4 + 4 + 6 * 4 + 4 * 4;
  // The cuts fall before and inside the first field, after the second, one byte short of the
  // header, right after it and inside the data behind it.
  for (size_t length : {size_t{0}, size_t{3}, size_t{8}, header - 1, header, good.size() / 2, good.size() - 1})
    EXPECT_EQ(NavMeshData::FromBytes("cut", std::span(good.data(), length)), nullptr) << "length " << length;

  // Overwrites four bytes in a copy, so good stays usable for the next case.
  auto patched = [&](size_t at, uint32_t value) {
    std::vector<uint8_t> b = good;
    std::memcpy(&b[at], &value, 4);
    return b;
  };
  // Byte 36; the index count follows at 40 and the name length at 44, which ends the header at 48.
  const size_t vertexCountAt = 4 + 4 + 6 * 4 + 4;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  std::vector<uint8_t> badIndex = good;
  // The blob ends with its indices, so this turns the last one into 0x7f7f7f7f, far above the
  // vertex count.
  std::memset(&badIndex[badIndex.size() - 4], 0x7f, 4);
  float nan = std::numeric_limits<float>::quiet_NaN();
  uint32_t nanBits;
  // Copies the bit pattern, because patched takes an integer and a conversion would not keep the
  // NaN.
  std::memcpy(&nanBits, &nan, 4);
  // Huge counts have to be refused by comparing them with the bytes present. Sizes need care too:
  // 0x40000000 indices of 4 bytes make 2^32, which wraps to 0 in 32 bits.
  const Case cases[] = {
      {"wrong magic", patched(0, 0x12345678)},
      {"wrong version", patched(4, 99)},
      {"huge vertex count", patched(vertexCountAt, 0xffffffffu)},
      {"huge index count", patched(vertexCountAt + 4, 0x40000000u)},
      {"huge name", patched(vertexCountAt + 8, 0xfffffff0u)},
      {"trailing bytes", trailing},
      {"index out of range", badIndex},
      {"non-finite radius", patched(8, nanBits)},
  };
  for (const Case& c : cases) EXPECT_EQ(NavMeshData::FromBytes("bad", c.bytes), nullptr) << c.what;
}

TEST(NavigationData, BadGeometryBakesNothing) {
  NavMeshGeometry empty;
  EXPECT_EQ(NavMeshData::Bake("Empty", empty), nullptr);
  NavMeshGeometry nan;
  nan.AddQuad({0, 0, 0}, 10, 10);
  nan.vertices[1].x = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(NavMeshData::Bake("NaN", nan), nullptr);
  NavMeshGeometry ragged;
  ragged.AddQuad({0, 0, 0}, 10, 10);
  // Leaves five indices, which do not divide into triangles.
  ragged.indices.pop_back();
  EXPECT_EQ(NavMeshData::Bake("Ragged", ragged), nullptr);
  NavMeshBuildSettings bad;
  bad.cellSize = 0;
  NavMeshGeometry ok;
  ok.AddQuad({0, 0, 0}, 10, 10);
  EXPECT_EQ(NavMeshData::Bake("BadSettings", ok, bad), nullptr);

  // Only walls, nothing to walk on: data exists but builds no mesh.
  NavMeshGeometry wall;
  // All three points have z = 0, so the triangle stands upright and offers no ground.
  wall.AddTriangles(std::vector<Vector3>{{0, 0, 0}, {0, 3, 0}, {3, 0, 0}}, std::vector<uint32_t>{0, 1, 2},
                    Matrix4(1.0f));
  Scene s;
  s.nav.AddData(NavMeshData::Bake("Wall", wall));
  EXPECT_FALSE(s.nav.HasMesh());
  NavMeshPath path;
  EXPECT_FALSE(s.nav.CalculatePath({0, 0, 0}, {1, 0, 0}, path));
}

TEST(NavigationData, SurfaceBakesRenderersOfItsLayers) {
  Scene s;
  GameObject* level = s.engine.CreateGameObject("Level");
  level->GetTransform().SetPosition({50, 0, 0});
  GameObject* floor = s.engine.CreateGameObject("Floor", &level->GetTransform());
  floor->SetLayer(18);
  floor->AddComponent<MeshRenderer>()->mesh = Mesh::Builtin(BuiltinMesh::Plane);  // 10 x 10 m
  GameObject* prop = s.engine.CreateGameObject("Prop", &level->GetTransform());
  prop->SetLayer(5);
  // The parent stands at x = 50, so the prop is at x = 70 and covers x from 65 to 75, with its top
  // at y = 0.5.
  prop->GetTransform().SetLocalPosition({20, 0, 0});
  prop->GetTransform().SetLocalScale({10, 1, 10});
  prop->AddComponent<MeshRenderer>()->mesh = Mesh::Builtin(BuiltinMesh::Cube);

  auto* surface = level->AddComponent<NavMeshSurface>();
  // Bit 18 matches the floor's layer; the prop's layer 5 is not in the mask.
  surface->layerMask = 1u << 18;
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(surface->IsPlaced());
  // Two triangles are the plane alone; the cube would have added twelve.
  EXPECT_EQ(surface->Data()->Geometry().TriangleCount(), 2u);
  NavMeshHit hit;
  // The floor covers x from 45 to 55 in world space, so this also shows that the parent's offset
  // was baked in.
  EXPECT_TRUE(s.nav.SamplePosition({52, 0, 2}, hit, 0.5f));
  EXPECT_FALSE(s.nav.SamplePosition({70, 0.5f, 0}, hit, 1.0f));  // the prop's top is not on a baked layer

  surface->SetEnabled(false);
  // Switching the surface off takes its mesh out at once, and switching it on puts the data back
  // without another build call.
  EXPECT_FALSE(s.nav.HasMesh());
  surface->SetEnabled(true);
  EXPECT_TRUE(s.nav.HasMesh());

  GameObject* bare = s.engine.CreateGameObject("Bare");
  // This object has no renderer and no children, so there is nothing to bake and the build reports
  // false.
  EXPECT_FALSE(bare->AddComponent<NavMeshSurface>()->BuildNavMesh());
}

}  // namespace
