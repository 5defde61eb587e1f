/*
 * The same cubes are drawn once as instanced batches and once as single items, and the two runs
 * must agree in their pixels while their draw counters differ. A second test gives two instances
 * of one batch their own colours through property blocks.
 */
#include "GlFixture.h"

namespace GlTest {
namespace {

class GlInstancing : public GlTestBase {
 protected:
  static constexpr int kSide = 50;  // 50 x 50 = 2,500 cubes
  Material orange = Flat("Barrel", {1, 0.55f, 0.05f, 1});
  // Cubes 0.4 wide turned by 30 degrees span about 0.55, so a spacing of 0.6 keeps neighbours
  // apart. Each row is higher and farther than the last, which keeps the back rows in sight.
  static std::vector<Matrix4> Grid() {
    std::vector<Matrix4> m;
    for (int z = 0; z < kSide; ++z)
      for (int x = 0; x < kSide; ++x)
        m.push_back(TRS({(x - kSide / 2) * 0.6f, -3.0f + z * 0.05f, 4.0f + z * 0.6f}, QuatFromEuler({0, 30, 0}),
                        Vector3(0.4f)));
    return m;
  }
};

TEST_F(GlInstancing, ManyCubesDrawInBatchesAndMatchSingleDraws) {
  const Mesh* cube = Mesh::Builtin(BuiltinMesh::Cube).get();
  std::vector<Matrix4> grid = Grid();
  ASSERT_EQ(grid.size(), 2500u);

  FrameData batched = SceneFrame(270, 480, {0, 2, -4});
  // The last batch is a partial one, and std::min stops it at the end of the grid. Three draw
  // calls for 2,500 cubes hold for a kMaxInstances from 834 to 1,249.
  for (size_t i = 0; i < grid.size(); i += InstancedBatch::kMaxInstances) {
    InstancedBatch b = Batch(cube, &orange);
    b.matrices.assign(grid.begin() + static_cast<std::ptrdiff_t>(i),
                      grid.begin() + static_cast<std::ptrdiff_t>(std::min(grid.size(), i + InstancedBatch::kMaxInstances)));
    batched.batches.push_back(std::move(b));
  }
  PixelImage instanced = Draw(batched);
  EXPECT_EQ(backend->LastStats().instancedDrawCalls, 3);
  EXPECT_EQ(backend->LastStats().drawCalls, 3);
  EXPECT_EQ(backend->LastStats().instances, 2500);

  FrameData single = SceneFrame(270, 480, {0, 2, -4});
  for (const Matrix4& m : grid) single.items.push_back(Item(cube, &orange, m));
  PixelImage one = Draw(single);
  EXPECT_EQ(backend->LastStats().drawCalls, 2500);
  EXPECT_EQ(backend->LastStats().instancedDrawCalls, 0);

  ASSERT_EQ(instanced.rgba.size(), one.rgba.size());
  size_t differing = 0, orangePixels = 0;
  // Four bytes a pixel, alpha left out. The break counts a pixel once however many channels
  // differ, and a difference of up to 2 is accepted as rounding.
  for (size_t i = 0; i < one.rgba.size(); i += 4) {
    for (size_t k = 0; k < 3; ++k)
      if (std::abs(int(one.rgba[i + k]) - int(instanced.rgba[i + k])) > 2) {
        ++differing;
        break;
      }
    if (one.rgba[i] > 150 && one.rgba[i + 2] < 60) ++orangePixels;
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_GT(orangePixels, one.rgba.size() / 4 / 10);  // the cubes are actually on screen
}

TEST_F(GlInstancing, PerInstanceColoursApply) {
  const Mesh* cube = Mesh::Builtin(BuiltinMesh::Cube).get();
  FrameData f = SceneFrame(100, 100);
  f.settings.ambient = {1, 1, 1, 1};
  InstancedBatch b = Batch(cube, &orange);
  b.matrices = {TRS({-0.8f, 0, 3}, QuatIdentity, Vec3::One), TRS({0.8f, 0, 3}, QuatIdentity, Vec3::One)};
  PropertyBlock green, blue;
  green.color = Color{0, 1, 0, 1};
  blue.color = Color{0, 0, 1, 1};
  // One block per matrix, matched by index: green for the left cube, blue for the right. The
  // batch's orange has too little green to pass the first check.
  b.props = {green, blue};
  f.batches.push_back(b);
  PixelImage img = Draw(f);
  EXPECT_GT(img.At(25, 50)[1], 200);
  EXPECT_GT(img.At(75, 50)[2], 200);
  EXPECT_LT(img.At(75, 50)[1], 60);
}

}  // namespace
}  // namespace GlTest
