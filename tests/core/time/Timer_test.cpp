/*
 * Registers member functions of small Client objects with a Timer and compares the order in which
 * they are called. Each callback writes its name to one shared log, and Tick plays an engine frame
 * before updating the timer. Within a tick the update listeners run first, then the delays are
 * counted down and those that ran out fire. Several tests change the registrations from inside a
 * callback, to pin down whether the change counts in the same tick or the next.
 */
#include "core/time/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

using Game::HandlerOwner;
using Game::Timer;

// The log outlives each test, so SetUp has to empty it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Deriving from HandlerOwner is what lets the timer notice that an owner is gone. Callbacks that
// change registrations need `timer` set, and those that act on another client need `chained` as
// well.
class Client : public HandlerOwner {
 public:
  explicit Client(std::string name, Timer* timer = nullptr) : Name(std::move(name)), timer(timer) {}
  void Tick() { Calls().push_back(Name + ":tick"); }
  void Fire() { Calls().push_back(Name + ":fire"); }
  void FireAndChainZero() {
    Calls().push_back(Name + ":fire");
    timer->AddDelayListener(*chained, &Client::Fire, 0.0f);
  }
  void TickAndAddDelay() {
    Calls().push_back(Name + ":tick");
    timer->AddDelayListener(*chained, &Client::Fire, 0.0f);
    // Removing itself makes this listener add just one delay, however many ticks follow.
    timer->RemoveUpdateListener(*this, &Client::TickAndAddDelay);
  }
  void TickAndRemoveOther() {
    Calls().push_back(Name + ":tick");
    timer->RemoveUpdateListener(*chained, &Client::Tick);
  }
  void FireAndCancel() {
    Calls().push_back(Name + ":fire");
    timer->RemoveDelayListener(*chained, &Client::Fire);
  }
  // Destroys another client in the middle of a tick, while that client's own callback may already
  // be due.
  void FireAndDestroy() {
    Calls().push_back(Name + ":fire");
    doomed.reset();
  }
  std::string Name;
  Timer* timer;
  Client* chained = nullptr;
  std::unique_ptr<Client> doomed;
};

class LevelTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls().clear();
    Platform::Time::SetTimeScale(1.0f);
  }
  // One frame of `seconds` game seconds, then the timer's tick.
  void Tick(float seconds) {
    // The step must come first: Update takes no argument and counts down by the time of the frame
    // just played.
    engine.Step(seconds);
    timer.Update();
  }
  Platform::Engine engine;
  Timer timer;
};

TEST_F(LevelTimer, UpdateListenersRunEveryTickAndDelaysStopWhilePaused) {
  Client a("a");
  timer.AddUpdateListener(a, &Client::Tick);
  timer.AddDelayListener(a, &Client::Fire, 0.1f);
  Platform::Time::SetTimeScale(0.0f);
  // Five frames of 0.05 would outlast the 0.1 delay, but at scale 0 no game time passes. Back at
  // scale 1 two frames use up exactly 0.1, which is enough to fire.
  for (int i = 0; i < 5; ++i) Tick(0.05f);
  EXPECT_EQ(Calls(), std::vector<std::string>(5, "a:tick"));
  EXPECT_EQ(timer.PendingDelayCount(), 1u);
  Platform::Time::SetTimeScale(1.0f);
  Calls().clear();
  Tick(0.05f);
  Tick(0.05f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:tick", "a:tick", "a:fire"}));
}

TEST_F(LevelTimer, DelayedCallbacksFireInTheTickTheirTimeRunsOutInOrderAdded) {
  Client longer("0.5"), shorter("0.2"), same1("same1"), same2("same2");
  timer.AddDelayListener(longer, &Client::Fire, 0.5f);
  timer.AddDelayListener(shorter, &Client::Fire, 0.2f);
  Tick(0.25f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"0.2:fire"}));
  Tick(0.25f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"0.2:fire", "0.5:fire"}));

  Calls().clear();
  timer.AddDelayListener(same1, &Client::Fire, 0.3f);
  timer.AddDelayListener(same2, &Client::Fire, 0.1f);
  // Both run out in this one tick. The 0.3 delay fires before the 0.1 one because it was added
  // first; the length plays no part.
  Tick(0.3f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"same1:fire", "same2:fire"}));
}

// The callbacks due in a tick are settled before the first one fires, so one added meanwhile waits
// for the next tick even with no delay.
TEST_F(LevelTimer, ZeroDelayAddedByAFiringCallbackFiresNextTick) {
  Client first("first", &timer), second("second");
  first.chained = &second;
  timer.AddDelayListener(first, &Client::FireAndChainZero, 0.0f);
  Tick(0.02f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"first:fire"}));
  Tick(0.02f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"first:fire", "second:fire"}));
}

TEST_F(LevelTimer, DelayAddedByAnUpdateListenerCountsInTheSameTick) {
  Client lister("lister", &timer), delayed("delayed");
  lister.chained = &delayed;
  timer.AddUpdateListener(lister, &Client::TickAndAddDelay);
  Tick(0.02f);
  // The delay is added before this tick's countdown begins, so a zero delay runs out at once.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"lister:tick", "delayed:fire"}));
  Tick(0.02f);
  EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(LevelTimer, UpdateListenerRemovedDuringATickIsStillReachedOnce) {
  Client remover("remover", &timer), victim("victim");
  remover.chained = &victim;
  timer.AddUpdateListener(remover, &Client::TickAndRemoveOther);
  timer.AddUpdateListener(victim, &Client::Tick);
  Tick(0.02f);
  Tick(0.02f);
  // The listeners of a tick are fixed when it starts, so the removal shows only in the second
  // tick. There the remover asks again for a listener already gone, which changes nothing.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"remover:tick", "victim:tick", "remover:tick"}));
}

TEST_F(LevelTimer, CancellingRightAfterAddingPreventsFiring) {
  Client a("a"), b("b");
  timer.AddDelayListener(a, &Client::Fire, 0.1f);
  timer.AddDelayListener(b, &Client::Fire, 0.1f);
  // A removal matches owner and method together, so b's delay on the same method stays.
  timer.RemoveDelayListener(a, &Client::Fire);
  Tick(0.2f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"b:fire"}));
}

TEST_F(LevelTimer, CancelDuringFiringSparesCallbacksAlreadyDue) {
  Client canceller("canceller", &timer), dueToo("due"), later("later");
  canceller.chained = &dueToo;
  timer.AddDelayListener(canceller, &Client::FireAndCancel, 0.1f);
  timer.AddDelayListener(dueToo, &Client::Fire, 0.1f);
  timer.AddDelayListener(dueToo, &Client::Fire, 5.0f);
  Tick(0.2f);
  // The due one still fires; the one still counting is the one cancelled.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"canceller:fire", "due:fire"}));
  EXPECT_EQ(timer.PendingDelayCount(), 0u);
}

// In the first tick doomed still gets its update call, then killer fires and destroys it, and its
// own due callback is passed over. The second tick finds no listener of it, and its entry no
// longer counts.
TEST_F(LevelTimer, CallbackOfAnOwnerDestroyedMeanwhileIsSkipped) {
  Client killer("killer", &timer);
  killer.doomed = std::make_unique<Client>("doomed");
  timer.AddDelayListener(killer, &Client::FireAndDestroy, 0.1f);
  timer.AddDelayListener(*killer.doomed, &Client::Fire, 0.1f);
  timer.AddUpdateListener(*killer.doomed, &Client::Tick);
  Tick(0.2f);
  Tick(0.2f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"doomed:tick", "killer:fire"}));
  EXPECT_EQ(timer.UpdateListenerCount(), 0u);
}

TEST_F(LevelTimer, DeInitDropsUpdateListenersOnly) {
  Client a("a");
  timer.AddUpdateListener(a, &Client::Tick);
  timer.AddDelayListener(a, &Client::Fire, 0.0f);
  // Delays already counting survive DeInit, so the zero delay still fires in the next tick.
  timer.DeInit();
  Tick(0.02f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:fire"}));
}

}  // namespace
