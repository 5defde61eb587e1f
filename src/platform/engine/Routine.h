#pragma once
// Resumable routines as C++20 coroutines. A routine runs on a host component
// until its first wait when started, then resumes when its wait is over:
//
//   Routine Blink(Light* light) {
//     co_await WaitForSeconds(0.5f);       // scaled time
//     co_await WaitForSecondsRealtime(1);  // unscaled time
//     co_await WaitUntil([&] { return ready; });
//     co_await NextFrame();
//     co_await WaitForEndOfFrame();
//     co_await Child();                    // another Routine, to its end
//   }
//
// A routine is stopped (its frame destroyed at the next safe point) when its
// host is disabled or destroyed, or by StopCoroutine.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Platform {

enum class WaitKind : uint8_t { None, Frame, Scaled, Unscaled, Until, EndOfFrame, Child };

struct RoutineState;

namespace detail {
// Routine frames come from kept blocks of a few sizes, so a routine started in
// play reuses the frame of one that ended instead of allocating.
void* TakeRoutineFrame(std::size_t size);
void GiveBackRoutineFrame(void* frame, std::size_t size) noexcept;
// Room up front for this many frames of each size up to upToBytes.
void ReserveRoutineFrames(std::size_t perSize, std::size_t upToBytes);
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;   // for Scaled and Unscaled waits: the time to resume at
    int64_t frame = 0;  // for Frame waits: the frame that asked
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> child;
    bool done = false;

    static void* operator new(std::size_t size) { return detail::TakeRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::GiveBackRoutineFrame(frame, size); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  [[nodiscard]] bool Valid() const noexcept { return static_cast<bool>(_h); }
  Handle Release() noexcept { return std::exchange(_h, {}); }

  // Awaiting a routine from another: the child runs inside the parent's slot.
  bool await_ready() const noexcept { return !_h || _h.done(); }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& pp = parent.promise();
    pp.wait = WaitKind::Child;
    pp.child = _h;
  }
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (_h) _h.destroy();
    _h = {};
  }
  Handle _h;
};

namespace detail {
double ScaledNow();
double UnscaledNow();
int64_t FrameNow();
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Frame;
    h.promise().frame = detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

// Constructors, not aggregates: clang 14 has no parenthesised aggregate init.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) noexcept : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Scaled;
    h.promise().until = detail::ScaledNow() + seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) noexcept : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Unscaled;
    h.promise().until = detail::UnscaledNow() + seconds;
  }
  void await_resume() const noexcept {}
};

// GCC 12 may destroy a co_await temporary twice; the awaiters below empty
// their std::function before that can happen, so a second destruction is harmless.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() {
    if (predicate && predicate()) {
      predicate = nullptr;
      return true;
    }
    return false;
  }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() {
    if (!predicate || !predicate()) {
      predicate = nullptr;
      return true;
    }
    return false;
  }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    auto p = std::move(predicate);
    h.promise().predicate = [p = std::move(p)] { return !p(); };
  }
  void await_resume() const noexcept {}
};

// Identifies a started routine for StopCoroutine.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const noexcept { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace Platform
