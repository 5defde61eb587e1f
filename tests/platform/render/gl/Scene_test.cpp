/*
 * Each test builds a small 3D frame, draws it and samples a few pixels whose colour tells whether
 * one feature worked: culling, fog, property blocks, blending, particles, shadows or the fallback
 * for a missing texture. Most scenes put one shape before the camera against a flat sky, so a
 * wrong result shows up as the wrong one of two colours. Some tests read the backend's counters as
 * well, which start at zero because the fixture makes a new backend for each test. The shader test
 * stands apart and needs only the shared context.
 */
#include "GlFixture.h"

namespace GlTest {
namespace {

class GlScene : public GlTestBase {
 protected:
  std::shared_ptr<Material> red = std::make_shared<Material>(Flat("Red", {0.9f, 0.1f, 0.1f, 1}));
  // The item points at `m` without owning it, so the material must live until the frame is drawn.
  DrawItem Cube(Vector3 at, const Material& m) {
    DrawItem d;
    d.mesh = Mesh::Builtin(BuiltinMesh::Cube).get();
    d.material = &m;
    d.model = TRS(at, QuatIdentity, Vec3::One);
    return d;
  }
};

TEST_F(GlScene, RedCubeInFrontOfBlueSky) {
  FrameData f = SceneFrame(160, 240);
  f.items.push_back(Cube({0, 0, 3}, *red));
  PixelImage img = Draw(f);
  ASSERT_EQ(img.width, 160);
  ASSERT_EQ(img.height, 240);
  EXPECT_TRUE(IsReddish(img.At(80, 120)));
  // The cube's front face is at z = 2.5, where 0.5 units cover about 42 pixels. It spans roughly x
  // 38 to 122 and y 78 to 162, well clear of the four corners.
  for (auto [x, y] : {std::pair{1, 1}, {158, 1}, {1, 238}, {158, 238}}) EXPECT_TRUE(IsBluish(img.At(x, y)));
  // Drawing the sky does not count as a draw call.
  EXPECT_EQ(backend->LastStats().drawCalls, 1);
}

TEST_F(GlScene, BackFacesAreCulled) {
  // From inside a solid every face points away, so only the sky shows.
  for (BuiltinMesh kind : {BuiltinMesh::Cube, BuiltinMesh::Sphere, BuiltinMesh::Capsule, BuiltinMesh::Cylinder}) {
    // The turns look ahead, down, up and to the right. The walls are farther off than the 0.1 near
    // plane, so it is culling and not clipping that removes them.
    for (Vector3 euler : {Vector3{0, 0, 0}, Vector3{90, 0, 0}, Vector3{-90, 0, 0}, Vector3{0, 90, 0}}) {
      FrameData f = SceneFrame(64, 64);
      f.camera.view = glm::inverse(TRS({0, 0, 0}, QuatFromEuler(euler), Vec3::One));
      f.items.push_back(Item(Mesh::Builtin(kind).get(), red.get(), Matrix4(1.0f)));
      EXPECT_TRUE(IsBluish(Draw(f).At(32, 32))) << static_cast<int>(kind) << " looking " << euler.x << "," << euler.y;
    }
  }
}

TEST_F(GlScene, FogModesTintDistantMeshes) {
  struct Case {
    FogMode mode;
    float start, end, density;
    bool fogged;
  };
  // The cube's face is 2.5 units away: past a linear end of 1 it is all fog, before a start of 50
  // it has none. With density 5 the usual exponential leaves e^-12.5 of the red, practically
  // nothing, and density 0 leaves all of it. Fields a mode does not use are 0.
  for (Case c : {Case{FogMode::Linear, 0, 1, 0, true}, Case{FogMode::Linear, 50, 100, 0, false},
                 Case{FogMode::Exponential, 0, 0, 5, true}, Case{FogMode::ExponentialSquared, 0, 0, 5, true},
                 Case{FogMode::Exponential, 0, 0, 0, false}}) {
    FrameData f = SceneFrame(64, 64);
    f.settings.fog = true;
    f.settings.fogMode = c.mode;
    f.settings.fogStart = c.start;
    f.settings.fogEnd = c.end;
    f.settings.fogDensity = c.density;
    f.settings.fogColor = {0, 1, 0, 1};
    f.items.push_back(Cube({0, 0, 3}, *red));
    auto p = Draw(f).At(32, 32);
    if (c.fogged)
      EXPECT_GT(p[1], 240) << static_cast<int>(c.mode);
    else
      EXPECT_TRUE(IsReddish(p)) << static_cast<int>(c.mode);
  }
}

TEST_F(GlScene, PropertyBlockColourOverridesMaterialAndFillCutsTheQuad) {
  FrameData f = SceneFrame(100, 100);
  DrawItem quad;
  quad.mesh = Mesh::Builtin(BuiltinMesh::Quad).get();
  quad.material = red.get();
  quad.model = TRS({0, 0, 0.5f}, QuatIdentity, Vec3::One);  // fills the view
  quad.props.color = Color{0, 0, 1, 1};
  quad.props.fill = 0.5f;
  f.settings.ambient = {1, 1, 1, 1};
  // A black sky makes a cut-away pixel read as nearly zero in each channel.
  f.settings.skyTop = f.settings.skyHorizon = {0, 0, 0, 1};
  f.items.push_back(quad);
  PixelImage img = Draw(f);
  // At z = 0.5 the view is about 0.58 units high and the quad is 1. Column 25 therefore falls at u
  // = 0.36 and column 75 at u = 0.65, on either side of the fill of 0.5.
  EXPECT_GT(img.At(25, 50)[2], 200);  // uv.x below the fill: drawn blue
  EXPECT_LT(img.At(75, 50)[2], 20);   // past the fill: cut away
  EXPECT_LT(img.At(25, 50)[0], 20);
}

TEST_F(GlScene, NamedLooksDissolveFromThePointAndFlashToTheFinalColour) {
  // Builds a new frame and quad for each look, so no property set by one call is left over in the
  // next.
  auto frame = [&](auto&& set) {
    FrameData f = SceneFrame(100, 100);
    DrawItem quad;
    quad.mesh = Mesh::Builtin(BuiltinMesh::Quad).get();
    quad.material = red.get();
    quad.model = TRS({0, 0, 2}, QuatIdentity, {4, 4, 1});  // fills the view, corners 1.6 m out
    set(quad.props);
    f.settings.ambient = {1, 1, 1, 1};
    f.settings.skyTop = f.settings.skyHorizon = {0, 0, 0, 1};
    f.items.push_back(quad);
    return Draw(f);
  };
  // An eighth of the way: a hole round the origin, the far corners untouched.
  PixelImage dissolving = frame([](PropertyBlock& p) {
    p.SetFloat("_Fill", 0.125f);
    // The point is the quad's own centre in world space. Pixel (50, 50) is almost on it and goes
    // first, while pixel (2, 2) is about 1.55 units away and outlasts an eighth of the fill.
    p.SetVector("_Point", {0, 0, 2, 0});
    p.SetColor("_FinalColor", {0, 1, 0, 1});
  });
  EXPECT_LT(dissolving.At(50, 50)[0], 20) << "eaten at the origin";
  EXPECT_GT(dissolving.At(2, 2)[0], 150) << "still red far from it";
  PixelImage gone = frame([](PropertyBlock& p) {
    p.SetFloat("_Fill", 1.0f);
    p.SetVector("_Point", {0, 0, 2, 0});
  });
  EXPECT_LT(gone.At(2, 2)[0], 20) << "all gone at 1";
  PixelImage flash = frame([](PropertyBlock& p) {
    p.SetColor("_FinalColor", {0, 1, 0, 1});
    p.SetFloat("_PlaneColorPower", 1);
  });
  EXPECT_GT(flash.At(50, 50)[1], 200);
  EXPECT_LT(flash.At(50, 50)[0], 40) << "the flash at full power shows the final colour";
}

TEST_F(GlScene, AMaterialsRimDrawsAsTheSameRimInABlock) {
  auto frame = [&](const Material& m, auto&& set) {
    FrameData f = SceneFrame(100, 100);
    DrawItem ball = Item(Mesh::Builtin(BuiltinMesh::Sphere).get(), &m, TRS({0, 0, 3}, QuatIdentity, Vec3::One));
    set(ball.props);
    f.settings.skyTop = f.settings.skyHorizon = {0, 0, 0, 1};
    f.items.push_back(ball);
    return Draw(f);
  };
  const Color green{0, 1, 0, 1};
  // A copy, so `red` keeps no rim and can serve for the block and plain versions.
  Material rimmed = *red;
  rimmed.floats["_RimSize"] = 0.3f;
  rimmed.colors["_RimColor"] = green;
  const PixelImage fromMaterial = frame(rimmed, [](PropertyBlock&) {});
  const PixelImage fromBlock = frame(*red, [&](PropertyBlock& p) {
    p.SetFloat("_RimSize", 0.3f);
    p.SetColor("_RimColor", green);
  });
  const PixelImage plain = frame(*red, [](PropertyBlock&) {});
  // Byte-for-byte equality needs both routes to give the shader the same values. The comparison
  // with `plain` below rules out that both were simply ignored.
  EXPECT_EQ(fromMaterial.rgba, fromBlock.rgba);
  EXPECT_NE(fromMaterial.rgba, plain.rgba) << "the rim shows";
  // A block's rim still wins over the material's.
  const PixelImage overridden = frame(rimmed, [](PropertyBlock& p) { p.SetColor("_RimColor", {0, 0, 0, 0}); });
  EXPECT_NE(overridden.rgba, fromMaterial.rgba);
}

TEST_F(GlScene, TransparentMaterialBlendsWithWhatIsBehind) {
  FrameData f = SceneFrame(64, 64);
  Material glass = Flat("Glass", {1, 0, 0, 0.5f});
  glass.transparent = true;
  f.settings.ambient = {1, 1, 1, 1};
  f.items.push_back(Cube({0, 0, 3}, glass));
  // Half of the red over half of the sky gives about 140 red and 115 blue. An opaque cube would
  // hide the sky's blue and fail the second check.
  auto p = Draw(f).At(32, 32);
  EXPECT_GT(p[0], 100);
  EXPECT_GT(p[2], 60);  // sky still shows through
}

TEST_F(GlScene, MissingTextureDrawsMagentaAndIsReportedOnce) {
  FrameData f = SceneFrame(64, 64);
  Material m = Flat("Broken", {0.2f, 0.9f, 0.2f, 1});  // whatever its colour, the hole shows
  m.texture = "Textures/DoesNotExist";
  f.items.push_back(Cube({0, 0, 3}, m));
  // IsMagenta wants exact values, so neither light nor the material's green may touch the fallback
  // colour.
  EXPECT_TRUE(IsMagenta(Draw(f).At(32, 32)));
  EXPECT_TRUE(IsMagenta(Draw(f).At(32, 32)));
  // The second frame looks the same name up again without adding to the count.
  EXPECT_EQ(backend->Textures().MissingCount(), 1u);
}

TEST_F(GlScene, ParticlesAndLinesDrawTheirColour) {
  FrameData f = SceneFrame(64, 64);
  // At z = 3, 0.6 units are 0.6 / 1.73 * 32, about 11 pixels from the middle. The samples at 10
  // pixels lie inside both the particle and the line, which is 0.2 units or nearly 4 pixels wide.
  f.particles.push_back({{-0.6f, 0, 3}, 0.6f, {1, 1, 0, 1}});
  f.lines.push_back({{0.6f, -2, 3}, {0.6f, 2, 3}, {0, 1, 0, 1}, 0.2f});
  PixelImage img = Draw(f);
  auto particle = img.At(32 - 10, 32), line = img.At(32 + 10, 32);
  EXPECT_GT(particle[0], 200);
  EXPECT_GT(particle[1], 200);
  EXPECT_LT(line[0], 50);
  EXPECT_GT(line[1], 200);
}

TEST_F(GlScene, MeshesAreUploadedOnce) {
  FrameData f = SceneFrame(32, 32);
  f.items.push_back(Cube({0, 0, 3}, *red));
  f.items.push_back(Cube({1, 0, 3}, *red));
  Draw(f);
  Draw(f);
  // Two items in two frames use the cube four times, yet it is sent to the GPU once.
  EXPECT_EQ(backend->Meshes().Uploads(), 1u);
}

TEST(GlShaderErrors, BrokenShaderReportsTheDriverMessage) {
  // Compiling needs a current context, and SharedWindow provides it without the fixture's backend.
  if (!SharedWindow()) GTEST_SKIP() << "no OpenGL context";
  const char* vs = "#version 450 core\nvoid main() { gl_Position = vec4(0); }\n";
  // The vertex shader is valid, so the failure has to come from the undeclared name in this one.
  const char* fs = "#version 450 core\nout vec4 o;\nvoid main() { o = undefinedThing; }\n";
  try {
    (void)Gl::BuildProgram("broken", vs, fs);
    FAIL() << "a broken shader was accepted";
  } catch (const Gl::GlError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("'broken'"), std::string::npos) << what;
    EXPECT_NE(what.find("failed to compile"), std::string::npos) << what;
    EXPECT_NE(what.find("undefinedThing"), std::string::npos) << what;  // the driver's own words
  }
}

}  // namespace
}  // namespace GlTest

namespace GlTest {
namespace {

TEST_F(GlScene, BuiltinSolidsAreClosedFromEverySide) {
  // Looking at each solid along each axis, its centre shows the solid, not the sky.
  struct View {
    Vector3 eye, euler;
  };
  for (BuiltinMesh kind : {BuiltinMesh::Cube, BuiltinMesh::Sphere, BuiltinMesh::Capsule, BuiltinMesh::Cylinder}) {
    // Each eye stands on an axis and its turn points it back at the origin; from x = 4, for
    // example, a yaw of -90 looks along -X. A missing or inside-out face would let the sky
    // through, because the far side's inner faces are culled.
    for (View v : {View{{0, 0, -4}, {0, 0, 0}}, View{{0, 5, 0}, {90, 0, 0}}, View{{0, -5, 0}, {-90, 0, 0}},
                   View{{4, 0, 0}, {0, -90, 0}}}) {
      FrameData f = SceneFrame(32, 32);
      f.settings.ambient = {1, 1, 1, 1};  // the same red whichever side is lit
      f.camera.position = v.eye;
      f.camera.view = glm::inverse(TRS(v.eye, QuatFromEuler(v.euler), Vec3::One));
      f.items.push_back(Item(Mesh::Builtin(kind).get(), red.get(), Matrix4(1.0f)));
      EXPECT_TRUE(IsReddish(Draw(f).At(16, 16))) << static_cast<int>(kind) << " from " << v.eye.x << ","
                                                 << v.eye.y << "," << v.eye.z;
    }
  }
}

}  // namespace
}  // namespace GlTest

namespace GlTest {
namespace {

TEST_F(GlScene, ShadowsDarkenWhatTheLightCannotSee) {
  Material ground = Flat("Ground", {0.8f, 0.8f, 0.8f, 1});
  // Projects a world point to the pixel that shows it: clip space, division by w, then -1..1
  // stretched to the image size. No flip is needed since row 0 is the bottom row.
  auto pixel = [](const FrameData& f, Vector3 world) {
    Vector4 clip = f.camera.projection * f.camera.view * Vector4(world, 1);
    Vector2 ndc = Vector2(clip) / clip.w;
    return std::pair{static_cast<int>((ndc.x + 1) * 0.5f * f.width), static_cast<int>((ndc.y + 1) * 0.5f * f.height)};
  };
  for (bool shadows : {false, true}) {
    FrameData f = SceneFrame(128, 128, {0, 6, 0});
    f.camera.view = glm::inverse(TRS({0, 6, 0}, QuatFromEuler({90, 0, 0}), Vec3::One));
    f.settings.shadows = shadows;
    // Light moves one unit along +X for each unit it falls. The cube spans y 0.5 to 1.5, so its
    // shadow on the ground runs from x = 0 to x = 2.
    f.settings.lightDirection = {1, -1, 0};
    f.items.push_back(Item(Mesh::Builtin(BuiltinMesh::Plane).get(), &ground, Matrix4(1.0f)));
    f.items.push_back(Item(Mesh::Builtin(BuiltinMesh::Cube).get(), red.get(), TRS({0, 1, 0}, QuatIdentity, Vec3::One)));
    DrawItem ghost = Item(Mesh::Builtin(BuiltinMesh::Cube).get(), red.get(), TRS({0, 1, 3}, QuatIdentity, Vec3::One));
    ghost.castShadows = false;
    f.items.push_back(ghost);
    PixelImage img = Draw(f);
    // x = 1.5 lies in the shadow and is not hidden by the cube from above; x = -1.5 is its lit
    // mirror point. The third point is where the ghost's shadow would fall if it cast one.
    auto [sx, sy] = pixel(f, {1.5f, 0, 0});
    auto [lx, ly] = pixel(f, {-1.5f, 0, 0});
    auto [gx, gy] = pixel(f, {1.5f, 0, 3});
    int shaded = img.At(sx, sy)[0], lit = img.At(lx, ly)[0], ghostShadow = img.At(gx, gy)[0];
    if (shadows) {
      EXPECT_LT(shaded, lit - 40);
    } else {
      // The run without shadows is the control: both points must match, so the darkening in the
      // other run comes from the shadow alone.
      EXPECT_NEAR(shaded, lit, 2);
    }
    EXPECT_NEAR(ghostShadow, lit, 2) << "a renderer that casts no shadows left one";
  }
}

}  // namespace
}  // namespace GlTest
