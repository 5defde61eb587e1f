/*
 * Checks when coroutines started on a component resume, wait and stop. The routines bump counters
 * in a Progress that the test owns; a test starts them on a host, steps the engine with Frames and
 * compares the counters with the waits that fit in that time. The routines hold Progress by
 * reference, so it has to outlive their last resume.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

using namespace Platform;
using TestSupport::EngineTest;
using TestSupport::kFrame;

namespace {

class Host final : public Component {};

struct Progress {
  int scaled = 0;
  int unscaled = 0;
  int frames = 0;
  int endOfFrame = 0;
  bool childDone = false;
  bool parentAfterChild = false;
};

Routine ScaledTicks(Progress& p) {
  for (;;) {
    co_await WaitForSeconds(0.1f);
    ++p.scaled;
  }
}
Routine UnscaledTicks(Progress& p) {
  for (;;) {
    co_await WaitForSecondsRealtime(0.1f);
    ++p.unscaled;
  }
}
Routine EveryFrame(Progress& p) {
  for (;;) {
    co_await NextFrame();
    ++p.frames;
  }
}

class RoutineTest : public EngineTest {
 protected:
  Host* NewHost() { return Make("Host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroUnscaledGoOn) {
  Progress p;
  Host* h = NewHost();
  h->StartCoroutine(ScaledTicks(p));
  h->StartCoroutine(UnscaledTicks(p));
  Frames(60);  // 1 s
  // 60 frames of 1/60 s hold ten 0.1 s waits; the tolerance of 1 covers a wait that rounding
  // pushes into a neighbouring frame.
  EXPECT_NEAR(p.scaled, 10, 1);
  EXPECT_NEAR(p.unscaled, 10, 1);
  Time::SetTimeScale(0);
  int scaledBefore = p.scaled;
  Frames(60);
  EXPECT_EQ(p.scaled, scaledBefore);
  EXPECT_NEAR(p.unscaled, 20, 1);
  Time::SetTimeScale(2);
  Frames(30);  // 0.5 s real = 1 s scaled
  EXPECT_NEAR(p.scaled, scaledBefore + 10, 1);
}

TEST_F(RoutineTest, RoutineRunsToItsFirstWaitWhenStartedAndFrameWaitsOneFrame) {
  Progress p;
  Host* h = NewHost();
  h->StartCoroutine(EveryFrame(p));
  // Starting ran the body only as far as its first co_await, and the increment comes after that.
  EXPECT_EQ(p.frames, 0);
  Frames(1);
  EXPECT_EQ(p.frames, 1);
  Frames(3);
  EXPECT_EQ(p.frames, 4);
}

TEST_F(RoutineTest, StoppedWhenHostIsDisabledOrDestroyed) {
  Progress p1, p2;
  Host* a = NewHost();
  Host* b = NewHost();
  a->StartCoroutine(EveryFrame(p1));
  b->StartCoroutine(EveryFrame(p2));
  Frames(2);
  a->SetEnabled(false);
  engine->Destroy(&b->GetGameObject());
  Frames(5);
  EXPECT_EQ(p1.frames, 2);
  EXPECT_EQ(p2.frames, 2) << "a host marked for destruction runs no more routines";
  EXPECT_EQ(engine->RoutineCount(), 0u);
  a->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(p1.frames, 2) << "re-enabling does not resume a stopped routine";
}

Routine Child(Progress& p) {
  co_await WaitForSeconds(0.05f);
  p.childDone = true;
}
Routine Parent(Progress& p) {
  co_await Child(p);
  // Copies the flag instead of setting true, so the result also proves that the child finished
  // before the parent went on.
  p.parentAfterChild = p.childDone;
  co_await WaitUntil([&p] { return p.frames >= 3; });
  co_await WaitForEndOfFrame();
  ++p.endOfFrame;
}

TEST_F(RoutineTest, ChildRoutinesConditionsAndEndOfFrame) {
  Progress p;
  Host* h = NewHost();
  h->StartCoroutine(Parent(p));
  h->StartCoroutine(EveryFrame(p));
  // Two frames are 0.033 s, short of the child's 0.05 s wait; four frames are 0.067 s and past it.
  Frames(2);
  EXPECT_FALSE(p.childDone);
  Frames(2);
  EXPECT_TRUE(p.childDone);
  EXPECT_TRUE(p.parentAfterChild);
  Frames(4);
  EXPECT_EQ(p.endOfFrame, 1);
}

TEST_F(RoutineTest, StopCoroutineById) {
  Progress p;
  Host* h = NewHost();
  RoutineId id = h->StartCoroutine(EveryFrame(p));
  Frames(2);
  h->StopCoroutine(id);
  Frames(2);
  EXPECT_EQ(p.frames, 2);
}

}  // namespace
