#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/sdk/TolvKit.h"
#include "platform/support/ServiceTestSupport.h"

namespace SdkTests {

inline constexpr float kFrame = 1.0f / 60.0f;

class SdkTest : public ::testing::Test {
 protected:
  Platform::TolvKitSettings BaseSettings() const {
    Platform::TolvKitSettings s;
    s.dataFolder = data.Path();
    s.initDelaySeconds = 0.25;
    return s;
  }
  // A fresh engine with the SDK added; the previous one (if any) is gone first.
  Platform::TolvKit& Boot(Platform::TolvKitSettings s, Platform::EngineConfig config = {}) {
    engine.reset();
    engine = std::make_unique<Platform::Engine>(config);
    return *engine->AddSubsystem(std::make_unique<Platform::TolvKit>(std::move(s)));
  }
  Platform::TolvKit& Boot() { return Boot(BaseSettings()); }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }
  // Starts the SDK and runs frames until it has initialised.
  void StartAndInitialize(Platform::TolvKit& kit, Platform::TolvKitConfig config = {}) {
    kit.Start(std::move(config));
    for (int i = 0; i < 600 && !kit.IsInitialized(); ++i) engine->Step(kFrame);
    ASSERT_TRUE(kit.IsInitialized());
  }

  TestSupport::TempFolder data;
  std::unique_ptr<Platform::Engine> engine;
};

}  // namespace SdkTests
