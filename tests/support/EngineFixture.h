/*
 * Base for tests that drive the engine by hand: SetUp puts the preferences in place before it
 * builds the engine, and TearDown releases the two in reverse, so the engine never outlives the
 * store it runs with.
 */
#pragma once
// A fresh engine per test, with in-memory preferences and a fixed frame time.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/DefaultAssets.h"

namespace TestSupport {

inline constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::PreferencesStore::SetCurrent(&prefs);
    Platform::EngineConfig cfg;
    cfg.assetsRoot = Platform::DefaultAssetsRoot();
    engine = std::make_unique<Platform::Engine>(cfg);
  }
  void TearDown() override {
    engine.reset();
    Platform::PreferencesStore::SetCurrent(nullptr);
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }
  Platform::GameObject* Make(const char* name, Platform::GameObject* parent = nullptr) {
    return engine->CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
  }

  Platform::MemoryPreferences prefs;
  // Declared after the preferences, so it is also destroyed before them should TearDown not have
  // reset it.
  std::unique_ptr<Platform::Engine> engine;
};

}  // namespace TestSupport
