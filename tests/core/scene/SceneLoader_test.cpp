/*
 * Steps an engine frame by frame through fade-out, scene load and fade-in, counting frames instead
 * of measuring time. The loader is static and runs one transition at a time, so each case steps
 * until it is idle again before it ends.
 */
#include "core/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/support/ServiceTestSupport.h"
#include "support/EngineFixture.h"

using Game::SceneLoader;

namespace {

class SceneLoaderTest : public TestSupport::EngineTest {
 protected:
  // The target scenes are registered with empty builders, because only the change of scene matters
  // here.
  void SetUp() override {
    EngineTest::SetUp();
    Platform::Registry::Instance().RegisterScene("Next", [] {});
    Platform::Registry::Instance().RegisterScene("Other", [] {});
  }
  // Checked after the engine has gone down: a transition still active here would make the next
  // test's Load be ignored.
  void TearDown() override {
    EngineTest::TearDown();
    EXPECT_FALSE(SceneLoader::IsActive());
  }
  // Frames until the named scene is loaded; -1 if it never is.
  int FramesUntilLoaded(const char* scene, float dt, int limit = 200) {
    std::string loaded;
    engine->sceneLoadedOnce.push_back([&](const std::string& name) { loaded = name; });
    for (int frame = 1; frame <= limit; ++frame) {
      engine->Step(dt);
      if (loaded == scene) return frame;
    }
    return -1;
  }
  // Counts from the current frame, so after FramesUntilLoaded it measures the fade-in alone. -1
  // means the loader was still busy at the limit.
  int FramesUntilDone(float dt, int limit = 200) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine->Step(dt);
      if (!SceneLoader::IsActive()) return frame;
    }
    return -1;
  }
};

TEST_F(SceneLoaderTest, FadeLengths) {
  struct Case {
    float fade, dt;
    int minOut, maxOut;
    const char* why;
  };
  // At 0.1 s a frame counts as 0.035 s, and 0.4 / 0.035 = 11.4 gives 12 frames. At 1/60 s the fade
  // takes 0.4 * 60 = 24. The upper bounds leave a little room for the frame in which the load
  // itself happens.
  const Case cases[] = {
      {0.0f, 1.0f / 60, 1, 2, "fade 0: the load is asked in the first counted frame"},
      {0.4f, 0.1f, 12, 13, "long frames advance the fade by 0.035 s at most"},
      {0.4f, 1.0f / 60, 24, 26, "short frames count fully"},
  };
  for (const Case& c : cases) {
    int calls = 0;
    SceneLoader::Load("Next", c.fade, [&calls] { ++calls; });
    EXPECT_TRUE(SceneLoader::IsActive());
    const int out = FramesUntilLoaded("Next", c.dt);
    EXPECT_GE(out, c.minOut) << c.why;
    EXPECT_LE(out, c.maxOut) << c.why;
    EXPECT_EQ(calls, 1) << "the callback runs with the load";
    const int in = FramesUntilDone(c.dt);
    EXPECT_GT(in, 0) << c.why;
    if (c.fade == 0) {
      EXPECT_LE(in, 2) << "the skipped frame, then the fade-in ends";
    }
    EXPECT_EQ(calls, 1) << "and only then";
  }
}

TEST_F(SceneLoaderTest, SecondLoadDuringATransitionIsIgnored) {
  TestSupport::LogCapture log;
  int first = 0, second = 0;
  SceneLoader::Load("Next", 0.4f, [&first] { ++first; });
  // One frame covers at most 0.035 s of the 0.4 s fade, so the second request arrives well before
  // the first scene loads.
  engine->Step(0.1f);
  SceneLoader::Load("Other", 0.4f, [&second] { ++second; });
  EXPECT_EQ(log.Count("'Other' asked while a scene change runs; ignored"), 1);
  std::vector<std::string> loads;
  engine->sceneLoadedOnce.push_back([&](const std::string& name) { loads.push_back(name); });
  ASSERT_GT(FramesUntilDone(0.1f), 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(loads, std::vector<std::string>{"Next"});

  SceneLoader::Load("Other", 0, [&second] { ++second; });
  ASSERT_GT(FramesUntilDone(0.1f), 0);
  EXPECT_EQ(second, 1) << "once the change is over a new one starts";
}

// A missing scene must still release the loader, or later requests would be ignored. The callback
// belongs to a load that happened, so it is not called.
TEST_F(SceneLoaderTest, AnUnknownSceneEndsTheTransition) {
  TestSupport::LogCapture log;
  int calls = 0;
  SceneLoader::Load("Nowhere", 0, [&calls] { ++calls; });
  EXPECT_GT(FramesUntilDone(0.1f), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.Count("scene 'Nowhere' does not exist"), 1);
}

}  // namespace
