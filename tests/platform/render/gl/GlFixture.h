/*
 * Small builders here make frames, materials and draw commands, and Draw sends a frame through a
 * real OpenGL backend and hands back its pixels. The window is opened on first use and shared
 * until the program ends, while each test gets a new backend, so its caches and counters start
 * empty. A test fills a FrameData, passes it to Draw and judges the image, often with the colour
 * helpers at the end.
 */
#pragma once
// One hidden window and OpenGL context for the whole test program, on SDL's
// offscreen driver so no X server is needed. Tests skip only when no context
// can be made at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "platform/render/Render.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/window/Window.h"

namespace GlTest {

using namespace Platform;

inline Platform::Window* SharedWindow(std::string* why = nullptr) {
  static std::string error;
  // Runs once: a failed open leaves null here and its message in `error`, and later calls return
  // both without trying again. `error` is declared first because this initialiser writes to it.
  static std::unique_ptr<Platform::Window> window = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    return Platform::Window::Open(o, error);
  }();
  if (why) *why = error;
  return window.get();
}

class GlTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // The skip returns from this SetUp only, with backend still null; an overriding SetUp that
    // called it carries on.
    if (!SharedWindow(&why)) GTEST_SKIP() << "no OpenGL context could be made: " << why;
    backend = std::make_unique<Gl::GlRenderBackend>();
  }
  void TearDown() override { backend.reset(); }

  // A frame of width x height with a camera at `eye` looking along +Z and a flat sky.
  static FrameData SceneFrame(int width, int height, Vector3 eye = {0, 0, 0}, Color sky = {0.1f, 0.2f, 0.9f, 1}) {
    FrameData f;
    f.width = width;
    f.height = height;
    f.hasCamera = true;
    f.camera.position = eye;
    f.camera.view = glm::inverse(TRS(eye, QuatIdentity, Vec3::One));
    // The cast keeps 270 / 480 from becoming integer 0. At depth z the view reaches z * tan(30
    // degrees) up and down, about 1.73 units at z = 3.
    f.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), static_cast<float>(width) / height, 0.1f, 100.0f);
    f.settings.skyTop = f.settings.skyHorizon = sky;
    return f;
  }
  static FrameData UiFrame(int width, int height) {
    FrameData f;
    f.width = width;
    f.height = height;
    return f;
  }
  PixelImage Draw(const FrameData& f) {
    backend->Render(f);
    PixelImage img;
    EXPECT_TRUE(backend->ReadPixels(img));
    return img;
  }

  std::unique_ptr<Gl::GlRenderBackend> backend;
};

inline Material Flat(std::string name, Color color) {
  Material m;
  m.name = std::move(name);
  m.color = color;
  return m;
}

// Keeps bare pointers, so the mesh and material must outlive the Draw call.
inline DrawItem Item(const Mesh* mesh, const Material* material, const Matrix4& model) {
  DrawItem d;
  d.mesh = mesh;
  d.material = material;
  d.model = model;
  return d;
}

inline InstancedBatch Batch(const Mesh* mesh, const Material* material) {
  InstancedBatch b;
  b.mesh = mesh;
  b.material = material;
  return b;
}

inline UiDrawCommand Ui(UiDrawCommand::Kind kind, Vector2 min = {0, 0}, Vector2 max = {0, 0},
                        Color color = {1, 1, 1, 1}) {
  UiDrawCommand c;
  c.kind = kind;
  c.min = min;
  c.max = max;
  c.color = color;
  return c;
}

inline bool IsReddish(std::array<uint8_t, 4> p) { return p[0] > 100 && p[1] < 60 && p[2] < 60; }
inline bool IsBluish(std::array<uint8_t, 4> p) { return p[2] > 150 && p[0] < 60 && p[1] < 80; }
inline bool IsMagenta(std::array<uint8_t, 4> p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; }

}  // namespace GlTest
