#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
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

// A routine-local guard whose destructor uses its host, as a routine that
// restores state on exit does. The host's destructor raises a flag, so the
// guard can tell (without touching freed memory) whether its host still lived.
struct TeardownLog {
  bool hostFreed = false;
  bool guardRan = false;
  bool hostAliveAtGuard = false;
  int hostValueSeen = 0;
};

class GuardedHost final : public Component {
 public:
  explicit GuardedHost(TeardownLog& log) : log(log) {}
  ~GuardedHost() override { log.hostFreed = true; }
  TeardownLog& log;
  int value = 7;
  std::function<void()> inRoutine;  // run once, from inside the routine
};

struct HostGuard {
  GuardedHost* host;
  ~HostGuard() {
    host->log.guardRan = true;
    host->log.hostAliveAtGuard = !host->log.hostFreed;
    if (!host->log.hostFreed) host->log.hostValueSeen = host->value;
  }
};

Routine Guarded(GuardedHost* host) {
  HostGuard guard{host};
  for (;;) {
    co_await NextFrame();
    if (auto fn = std::exchange(host->inRoutine, nullptr)) fn();
  }
}

class Actor final : public Component {
 public:
  std::function<void()> update, lateUpdate;
  void Update() override {
    if (auto fn = std::exchange(update, nullptr)) fn();
  }
  void LateUpdate() override {
    if (auto fn = std::exchange(lateUpdate, nullptr)) fn();
  }
};

TEST_F(RoutineTest, RoutineFramesAreDestroyedBeforeTheirHostOnEveryPath) {
  Registry::Instance().RegisterScene("RoutineTeardownScene", [] {});
  struct Case {
    const char* path;
    // Takes the host's object, its parent and an actor that runs in the frame.
    std::function<void(Engine&, GameObject& hostGo, GameObject& parent, Actor& actor, GuardedHost& host)> act;
    bool hostFreed;
  };
  const Case cases[] = {
      {"DestroyImmediate from another component's Update",
       [](Engine& e, GameObject& go, GameObject&, Actor& a, GuardedHost&) { a.update = [&e, &go] { e.DestroyImmediate(&go); }; },
       true},
      {"DestroyImmediate of the parent between frames",
       [](Engine& e, GameObject&, GameObject& parent, Actor&, GuardedHost&) { e.DestroyImmediate(&parent); }, true},
      {"DestroyImmediate of the host from inside its own routine",
       [](Engine& e, GameObject& go, GameObject&, Actor&, GuardedHost& h) { h.inRoutine = [&e, &go] { e.DestroyImmediate(&go); }; },
       true},
      {"Destroy from LateUpdate",
       [](Engine& e, GameObject& go, GameObject&, Actor& a, GuardedHost&) { a.lateUpdate = [&e, &go] { e.Destroy(&go); }; },
       true},
      {"Destroy of the parent from inside the routine",
       [](Engine& e, GameObject&, GameObject& parent, Actor&, GuardedHost& h) { h.inRoutine = [&e, &parent] { e.Destroy(&parent); }; },
       true},
      {"scene load",
       [](Engine& e, GameObject&, GameObject&, Actor&, GuardedHost&) { e.LoadScene("RoutineTeardownScene"); }, true},
      {"host disabled", [](Engine&, GameObject&, GameObject&, Actor&, GuardedHost& h) { h.SetEnabled(false); }, false},
      {"parent deactivated", [](Engine&, GameObject&, GameObject& parent, Actor&, GuardedHost&) { parent.SetActive(false); },
       false},
      {"StopAllCoroutines from inside the routine",
       [](Engine&, GameObject&, GameObject&, Actor&, GuardedHost& h) { h.inRoutine = [&h] { h.StopAllCoroutines(); }; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TeardownLog log;
    {
      Engine& e = *engine;
      GameObject* parent = Make("Parent");
      GameObject* go = Make("Host", parent);
      auto* host = go->AddComponent<GuardedHost>(log);
      auto* actor = Make("Actor")->AddComponent<Actor>();
      Frames(1);
      host->StartCoroutine(Guarded(host));
      Frames(1);
      c.act(e, *go, *parent, *actor, *host);
      Frames(3);
    }
    EXPECT_EQ(log.hostFreed, c.hostFreed);
    EXPECT_TRUE(log.guardRan) << "the routine's frame was never destroyed";
    EXPECT_TRUE(log.hostAliveAtGuard) << "the frame outlived its host";
    EXPECT_EQ(log.hostValueSeen, 7);
    EXPECT_EQ(engine->RoutineCount(), 0u);
    // Fresh engine for the next path.
    TearDown();
    SetUp();
  }
}

TEST_F(RoutineTest, EngineShutdownDestroysRoutineFramesBeforeTheirHosts) {
  TeardownLog log;
  auto* host = Make("Host")->AddComponent<GuardedHost>(log);
  Frames(1);
  host->StartCoroutine(Guarded(host));
  Frames(2);
  engine.reset();
  EXPECT_TRUE(log.hostFreed);
  EXPECT_TRUE(log.guardRan);
  EXPECT_TRUE(log.hostAliveAtGuard);
}

TEST_F(RoutineTest, ManyRoutinesStopAndFinishIndependently) {
  // Slots are reused: a stale id must not stop the routine that took its slot.
  Progress a, b;
  Host* h = NewHost();
  RoutineId first = h->StartCoroutine(EveryFrame(a));
  h->StopCoroutine(first);
  RoutineId second = h->StartCoroutine(EveryFrame(b));
  EXPECT_FALSE(first == second);
  h->StopCoroutine(first);
  Frames(3);
  EXPECT_EQ(a.frames, 0);
  EXPECT_EQ(b.frames, 3);
  // Hosts stopped in the middle of a long list leave the others running in order.
  std::vector<Host*> hosts;
  std::vector<Progress> progress(50);
  for (int i = 0; i < 50; ++i) {
    hosts.push_back(NewHost());
    hosts.back()->StartCoroutine(EveryFrame(progress[static_cast<size_t>(i)]));
  }
  for (int i = 0; i < 50; i += 3) hosts[static_cast<size_t>(i)]->SetEnabled(false);
  Frames(2);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(progress[static_cast<size_t>(i)].frames, i % 3 == 0 ? 0 : 2) << i;
  EXPECT_EQ(engine->RoutineCount(), 1u + 50u - 17u);
}

}  // namespace
