/*
 * Sends haptic requests through one process-wide state to the current backend. An effect is
 * dropped while haptics are off, checked for finite numbers, clamped and passed on as a
 * HapticCall. The state is made on first use with a desktop backend, and SetBackend() replaces
 * null with a new one, so the backend pointer is used without a null test.
 */
#include "platform/haptics/Haptics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Platform {

namespace {

struct State {
  std::unique_ptr<IHapticsBackend> backend = std::make_unique<DesktopHapticsBackend>();
  bool enabled = true;
};

State& Global() {
  static State state;
  return state;
}

bool Valid(const char* what, float intensity, float sharpness, float duration = 0) {
  // Must run before the clamping, since std::clamp lets NaN through.
  if (std::isfinite(intensity) && std::isfinite(sharpness) && std::isfinite(duration)) return true;
  Log::Error("haptics: {} ({}, {}, {}) refused", what, intensity, sharpness, duration);
  return false;
}

}  // namespace

void DesktopHapticsBackend::Play(const HapticCall& call) {
  if (_calls.capacity() < kKeptCalls) _calls.reserve(kKeptCalls);  // once: the record never grows past it
  // At 256 calls the oldest goes first, leaving 255, and the new one makes it 256 again.
  if (_calls.size() >= kKeptCalls) _calls.erase(_calls.begin());
  _calls.push_back(call);
  switch (call.kind) {
    case HapticCall::Kind::Transient:
      Log::Debug("haptics: transient intensity {:.2f} sharpness {:.2f}", call.intensity, call.sharpness);
      break;
    case HapticCall::Kind::Continuous:
      Log::Debug("haptics: continuous intensity {:.2f} sharpness {:.2f} for {:.3f} s", call.intensity, call.sharpness,
                 call.duration);
      break;
    case HapticCall::Kind::Stop:
      Log::Debug("haptics: stop");
      break;
  }
}

void Haptics::PlayTransient(float intensity, float sharpness) {
  if (!Global().enabled || !Valid("transient", intensity, sharpness)) return;
  Global().backend->Play({HapticCall::Kind::Transient, std::clamp(intensity, 0.0f, 1.0f), std::clamp(sharpness, 0.0f, 1.0f), 0});
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration) {
  if (!Global().enabled || !Valid("continuous", intensity, sharpness, duration)) return;
  // Tested after Valid(), so NaN has already been refused with an error; zero or less gets just a
  // debug line.
  if (duration <= 0) {
    Log::Debug("haptics: continuous effect of {} s ignored", duration);
    return;
  }
  Global().backend->Play(
      {HapticCall::Kind::Continuous, std::clamp(intensity, 0.0f, 1.0f), std::clamp(sharpness, 0.0f, 1.0f), duration});
}

void Haptics::Stop() {
  if (!Global().enabled) return;
  Global().backend->Play({HapticCall::Kind::Stop, 0, 0, 0});
}

// The stop goes out on the change from on to off, so switching off twice sends one.
void Haptics::SetEnabled(bool enabled) {
  // Switching off also ends an effect that is still running.
  if (Global().enabled && !enabled) Global().backend->Play({HapticCall::Kind::Stop, 0, 0, 0});
  Global().enabled = enabled;
}

bool Haptics::IsEnabled() { return Global().enabled; }

void Haptics::SetBackend(std::unique_ptr<IHapticsBackend> backend) {
  Global().backend = backend ? std::move(backend) : std::make_unique<DesktopHapticsBackend>();
}

// The reference lasts until the next SetBackend(), which destroys the backend it replaces.
IHapticsBackend& Haptics::Backend() { return *Global().backend; }

DesktopHapticsBackend* Haptics::Desktop() { return dynamic_cast<DesktopHapticsBackend*>(Global().backend.get()); }

}  // namespace Platform
