// A steady tick of the timer and a dispatch of the bus allocate nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/events/GlobalEventDispatcher.h"
#include "core/time/Timer.h"
#include "platform/engine/Engine.h"

namespace {
std::atomic<size_t> g_allocations{0};
}  // namespace

// Replaces the global allocation function, so allocations through plain new anywhere in the
// program raise the counter. A size of 0 asks for one byte, because malloc(0) may return null,
// which would look like a failure.
void* operator new(size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

namespace {

class Ticker : public Game::HandlerOwner {
 public:
  // The handler is bound once here and reused by Arm, so arming again does not build a new one.
  explicit Ticker(Game::Timer& timer) : _timer(timer), _fire(Game::Handler<>::Bind(*this, &Ticker::Fire)) {}
  void Tick() { ++ticks; }
  void Arm() { _timer.AddDelayListener(_fire, 0.05f); }
  // Re-arms itself each time it fires, as a repeating effect would.
  void Fire() {
    ++fired;
    Arm();
  }
  void OnEvent(const Game::GameEvent&) { ++events; }
  int ticks = 0, fired = 0, events = 0;

 private:
  Game::Timer& _timer;
  Game::Handler<> _fire;
};

class PingEvent final : public Game::GameEvent {};

TEST(TickAllocations, SteadyTimerTicksAllocateNothing) {
  Platform::Engine engine;
  Game::Timer timer;
  Ticker a(timer), b(timer);
  timer.AddUpdateListener(a, &Ticker::Tick);
  timer.AddUpdateListener(b, &Ticker::Tick);
  a.Arm();
  b.Arm();
  // A total run of 130 * 0.02 = 2.6 s never reaches this delay, so one listener stays pending
  // throughout.
  timer.AddDelayListener(a, &Ticker::Tick, 1000.0f);
  // Warm-up: containers may grow here, before counting starts.
  for (int i = 0; i < 30; ++i) {
    engine.Step(0.02f);
    timer.Update();
  }
  const size_t before = g_allocations.load();
  for (int i = 0; i < 100; ++i) {
    engine.Step(0.02f);
    timer.Update();
  }
  EXPECT_EQ(g_allocations.load() - before, 0u);
  EXPECT_EQ(a.ticks, 130);
  // At 0.02 s a step, a 0.05 s delay fires about every third step, roughly 43 times in 130.
  EXPECT_GE(a.fired, 40);
}

TEST(TickAllocations, DispatchAllocatesNothing) {
  auto& bus = Game::GlobalEventDispatcher::Instance();
  // The bus is shared by the process, and the handlers refer to locals of this test, so it is
  // cleared before and after.
  bus.Clear();
  Platform::Engine engine;
  Game::Timer timer;
  Ticker a(timer), b(timer);
  bus.AddListener<PingEvent>(Game::Handler<const PingEvent&>::Bind(a, [&a](const PingEvent& e) { a.OnEvent(e); }));
  bus.AddListener<PingEvent>(Game::Handler<const PingEvent&>::Bind(b, [&b](const PingEvent& e) { b.OnEvent(e); }));
  const PingEvent ping;
  // One dispatch before counting, which makes the total 101.
  bus.Dispatch(ping);
  const size_t before = g_allocations.load();
  for (int i = 0; i < 100; ++i) bus.Dispatch(ping);
  EXPECT_EQ(g_allocations.load() - before, 0u);
  EXPECT_EQ(a.events, 101);
  bus.Clear();
}

}  // namespace
