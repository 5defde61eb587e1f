/*
 * Sets up an engine with one canvas for the UI tests and gives them short ways to build elements,
 * send touches and compare rectangles. Touches go to the engine's input, and Frame() then steps
 * the engine by a sixtieth of a second, so a test sends its input first and checks after the
 * frame.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/engine/DefaultAssets.h"

namespace Platform::Testing {

// An engine with a portrait screen and one canvas authored at 1080x1920.
class UiFixture : public ::testing::Test {
 protected:
  // At the default size the canvas scale is 540/1080 = 0.5: 100 canvas units are 50 pixels.
  explicit UiFixture(int width = 540, int height = 960) {
    EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    config.assetsRoot = Platform::DefaultAssetsRoot();
    engine = std::make_unique<Engine>(config);
    canvasObject = engine->CreateGameObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvas->referenceResolution = {1080, 1920};
    ui = &UiSystem::Ensure(*engine);
  }

  // A child element with the given placement (anchors default to the centre).
  RectTransform* Element(const std::string& name, GameObject* parent, Vector2 size, Vector2 position = {0, 0}) {
    // A null parent puts the element directly under the canvas.
    GameObject* go = engine->CreateGameObject(name, parent ? &parent->GetTransform() : &canvasObject->GetTransform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
  }
  Image* ImageElement(const std::string& name, GameObject* parent, Vector2 size, Vector2 position = {0, 0}) {
    RectTransform* rt = Element(name, parent, size, position);
    return rt->GetGameObject().AddComponent<Image>();
  }

  void Down(Vector2 p, int finger = 0) { engine->GetInput().PushPointer({finger, PointerEventType::Down, p}); }
  void MoveTo(Vector2 p, int finger = 0) { engine->GetInput().PushPointer({finger, PointerEventType::Move, p}); }
  void Up(Vector2 p, int finger = 0) { engine->GetInput().PushPointer({finger, PointerEventType::Up, p}); }
  void Frame() { engine->Step(1.0f / 60.0f); }
  // Down, a frame, up, a frame.
  void Tap(Vector2 p) {
    // Press and release get a frame each, so that they arrive in separate steps.
    Down(p);
    Frame();
    Up(p);
    Frame();
  }

  // Owns everything the pointers below refer to; they are dead once it is reset.
  std::unique_ptr<Engine> engine;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  UiSystem* ui = nullptr;
};

// Inline, as several test files include this header.
inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace Platform::Testing
