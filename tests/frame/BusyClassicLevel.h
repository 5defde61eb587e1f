#pragma once
// A classic level at its busiest, built the way the game builds it: the
// game's start-up and its loading scene, then a tower of three authored
// chunks started straight away; on the floor being played thirty enemies, a
// player's bullet in flight from the pool for each of twenty slots and a
// barrel set off by one of them every three seconds, under the round's HUD. Shared
// by the no-allocation test and the frame benchmark; one per process at a
// time (the game's settings and services are process-wide).
#include <filesystem>
#include <memory>
#include <string>

namespace FrameTests {

class BusyClassicLevel {
 public:
  static constexpr int kEnemies = 30;
  static constexpr int kBullets = 20;
  // A blast slows time for a little over a second and shakes the camera for
  // about two: one every three seconds lets each end before the next.
  static constexpr int kFramesPerBlast = 180;
  static constexpr int kFirstBlastFrame = 60;
  static constexpr float kFrame = 1.0f / 60.0f;

  BusyClassicLevel();
  ~BusyClassicLevel();
  BusyClassicLevel(const BusyClassicLevel&) = delete;
  BusyClassicLevel& operator=(const BusyClassicLevel&) = delete;

  // Empty once the round runs busy; otherwise why it does not.
  [[nodiscard]] const std::string& Error() const;

  // One busy frame: bullets topped up to twenty, now and then a barrel, the engine's step.
  void Frame();
  // Barrels waiting to be set off; each blast uses one. Making them allocates,
  // so callers top them up outside what they measure.
  void RestockBarrels(int count);

  [[nodiscard]] int LivingEnemies() const;
  [[nodiscard]] int BulletsInFlight() const;
  [[nodiscard]] int Blasts() const;
  // The round neither won nor lost.
  [[nodiscard]] bool RoundRunning() const;
  // "running", "lost", "won", "ended" or "no round".
  [[nodiscard]] const char* RoundState() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace FrameTests
