// Frame time of a busy level: 5,000 instanced cubes and 200 UI widgets at
// 540 x 960, drawn by the OpenGL renderer (llvmpipe when there is no GPU) and
// by the null renderer. The GL run reports its time as a ratio to the null one.
// Also a frame of 2,000 mesh renderers gathered by the engine and drawn by
// OpenGL, half of them outside the camera's view.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Render.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/window/Window.h"

namespace {

using namespace Platform;

constexpr int kWidth = 540, kHeight = 960;
constexpr int kCubes = 5000;
constexpr int kWidgets = 200;

// The frame holds bare pointers to the material in this same object and to the built-in cube, and
// owns neither. A copied or moved Scene would still point at the old object's material, so it is
// built in place and shared by reference.
struct Scene {
  Material material;
  FrameData frame;
  Scene() {
    material.color = {1, 0.55f, 0.05f, 1};
    FrameData& f = frame;
    f.width = kWidth;
    f.height = kHeight;
    f.hasCamera = true;
    Vector3 eye{0, 8, -12};
    f.camera.position = eye;
    // The view matrix is the inverse of the camera's own placement: it takes world points into the
    // camera's space.
    f.camera.view = glm::inverse(TRS(eye, QuatFromEuler({25, 0, 0}), Vec3::One));
    // Left-handed, so the camera looks along +z, where the cubes lie, with depth running from -1
    // to 1 as OpenGL expects by default.
    f.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), float(kWidth) / kHeight, 0.3f, 200.0f);
    const Mesh* cube = Mesh::Builtin(BuiltinMesh::Cube).get();
    for (int i = 0; i < kCubes; ++i) {
      // The empty test must come first, because back() on an empty vector is undefined. Every
      // batch but the last ends up full.
      if (f.batches.empty() || f.batches.back().matrices.size() == InstancedBatch::kMaxInstances) {
        f.batches.emplace_back();
        f.batches.back().mesh = cube;
        f.batches.back().material = &material;
      }
      // Fifty cubes across and a hundred deep: x runs from -20 to 19.2 and z from 0 to 79.2. At
      // half scale they stay clear of each other at any turn about y, since a diagonal of 0.71 is
      // less than the 0.8 spacing.
      float x = static_cast<float>(i % 50 - 25) * 0.8f, z = static_cast<float>(i / 50) * 0.8f;
      f.batches.back().matrices.push_back(TRS({x, 0, z}, QuatFromEuler({0, float(i % 90), 0}), Vector3(0.5f)));
    }
    for (int i = 0; i < kWidgets; ++i) {
      UiDrawCommand c;
      // Ten columns of 54 and twenty rows of 48 tile the 540 x 960 frame exactly. The last widget
      // starts at (486, 912) and ends at (536, 952).
      float x = static_cast<float>(i % 10) * 54, y = static_cast<float>(i / 10) * 48;
      c.min = {x, y};
      c.max = {x + 50, y + 40};
      // The kinds take turns, so no two neighbouring commands are alike: 67 rectangles, 67 images
      // and 66 texts.
      switch (i % 3) {
        case 0: c.kind = UiDrawCommand::Kind::Rect; c.color = {0, 0, 0, 0.5f}; break;
        case 1:
          c.kind = UiDrawCommand::Kind::Image;
          c.fillMethod = 3;
          c.fillAmount = 0.7f;
          break;
        default:
          c.kind = UiDrawCommand::Kind::Text;
          // The number makes each text different: x2, x5, x8 and on to x197.
          c.text = fmt::format("x{}", i);
          c.fontSize = 18;
          break;
      }
      f.ui.push_back(c);
    }
  }
};

// Built on the first call and kept until the program ends, so both renderers draw the very same
// frame.
Scene& SharedScene() {
  static Scene scene;
  return scene;
}

// Averages 200 frames, because a single one may be too short for the clock to measure well.
double NullFrameSeconds() {
  NullRenderBackend null;
  constexpr int kRuns = 200;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) null.Render(SharedScene().frame);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void BM_NullRenderer(benchmark::State& state) {
  NullRenderBackend null;
  for (auto _ : state) {
    null.Render(SharedScene().frame);
    benchmark::DoNotOptimize(null.Frames());
  }
}
BENCHMARK(BM_NullRenderer)->Unit(benchmark::kMillisecond);

void BM_GlRenderer(benchmark::State& state) {
  // Must run before the window opens, which is when SDL picks its driver. A driver already named
  // in the environment is kept.
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions options;
  options.hidden = true;
  // With vsync on, the time would include waiting for the display.
  options.vsync = false;
  std::string error;
  auto window = Platform::Window::Open(options, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Declared after the window, so it is destroyed first, while the window is still open.
  Gl::GlRenderBackend gl;
  gl.Render(SharedScene().frame);  // uploads and compiles outside the timing
  glFinish();
  // The loop keeps its own clock because the ratio below needs the mean frame time inside this
  // function.
  double totalSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    gl.Render(SharedScene().frame);
    glFinish();  // count the drawing, not just the queueing
    totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  double nullSeconds = NullFrameSeconds();
  double perFrame = totalSeconds / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["draw_calls"] = gl.LastStats().drawCalls + gl.LastStats().uiDrawCalls;
  state.counters["null_ms"] = nullSeconds * 1000;
  // For example, 5 ms against 0.001 ms gives 5000. It is 0 when the null time is too small to
  // measure.
  state.counters["ratio_to_null"] = nullSeconds > 0 ? perFrame / nullSeconds : 0;
}
BENCHMARK(BM_GlRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GlMeshRenderers(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Log::SetLevel(LogLevel::Error);
  WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  options.width = kWidth;
  options.height = kHeight;
  std::string error;
  auto window = Platform::Window::Open(options, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  MemoryPreferences prefs;
  // The store is a local whose address is handed out, so it has to be withdrawn before this
  // function returns, as the last line does.
  PreferencesStore::SetCurrent(&prefs);
  {
    // The inner block destroys the engine, and the backend it owns, while the window is still open
    // and the preferences are still set.
    Engine e;
    e.SetRenderBackend(std::make_unique<Gl::GlRenderBackend>());
    GameObject* cam = e.CreateGameObject("Camera");
    cam->GetTransform().SetPositionAndRotation({0, 8, -12}, QuatFromEuler({25, 0, 0}));
    cam->AddComponent<Camera>()->farClip = 200;
    auto cube = Mesh::Builtin(BuiltinMesh::Cube);
    auto material = std::make_shared<Material>();
    material->color = {0.3f, 0.6f, 0.9f, 1};
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
      GameObject* go = e.CreateGameObject("Prop");
      // Forty across, so 2000 props make fifty rows. Prop 41 gets x = -22.8 and z = 1.2, and being
      // odd it moves to z = -21.2, behind the camera at -12.
      float x = static_cast<float>(i % 40 - 20) * 1.2f, z = static_cast<float>(i / 40) * 1.2f;
      // Every other one behind the camera.
      if (i % 2) z = -z - 20;
      go->GetTransform().SetPosition({x, 0, z});
      auto* r = go->AddComponent<MeshRenderer>();
      r->mesh = cube;
      r->material = material;
    }
    e.Step(1.0f / 60);  // uploads and compiles outside the timing
    glFinish();
    for (auto _ : state) {
      e.Step(1.0f / 60);
      glFinish();
    }
    // The cast holds because this engine was given a GlRenderBackend above. The figures are read
    // before the block ends and destroys it.
    auto& gl = static_cast<Gl::GlRenderBackend&>(e.RenderBackend());
    state.counters["draw_calls"] = gl.LastStats().drawCalls;
  }
  PreferencesStore::SetCurrent(nullptr);
}
BENCHMARK(BM_GlMeshRenderers)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
