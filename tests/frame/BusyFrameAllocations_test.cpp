// Once a level runs, its frames allocate nothing: after the warm-up, three
// hundred busy classic frames (thirty enemies, twenty bullets in flight, a
// barrel blast every three seconds, the HUD) make no heap allocation. On failure the
// call stacks of the first allocations are printed.
#include "support/CountingAllocator.h"

#include <gtest/gtest.h>

#include "frame/BusyClassicLevel.h"

namespace {

using FrameTests::BusyClassicLevel;

constexpr int kWarmUpFrames = 120;
constexpr int kBusyFrames = 300;

TEST(BusyClassicFrame, ThreeHundredBusyFramesAllocateNothing) {
  BusyClassicLevel level;
  ASSERT_EQ(level.Error(), "");
  for (int i = 0; i < kWarmUpFrames; ++i) level.Frame();
  level.RestockBarrels(kBusyFrames / BusyClassicLevel::kFramesPerBlast + 2);
  ASSERT_TRUE(level.RoundRunning()) << level.RoundState();
  ASSERT_EQ(level.LivingEnemies(), BusyClassicLevel::kEnemies);

  const int blastsBefore = level.Blasts();
  long bulletFrames = 0;
  TestSupport::g_allocations = 0;
  TestSupport::StartTracing();
  TestSupport::g_countAllocations = true;
  for (int i = 0; i < kBusyFrames; ++i) {
    level.Frame();
    bulletFrames += level.BulletsInFlight();
  }
  TestSupport::g_countAllocations = false;
  const long allocations = TestSupport::g_allocations.load();
  if (allocations != 0) TestSupport::PrintTraces();
  TestSupport::g_traceAllocations = false;

  EXPECT_EQ(allocations, 0) << "allocations per frame: " << static_cast<double>(allocations) / kBusyFrames;
  // The frames were busy all along.
  EXPECT_TRUE(level.RoundRunning()) << level.RoundState();
  EXPECT_EQ(level.LivingEnemies(), BusyClassicLevel::kEnemies);
  EXPECT_GE(level.Blasts() - blastsBefore, kBusyFrames / BusyClassicLevel::kFramesPerBlast);
  EXPECT_GE(static_cast<double>(bulletFrames) / kBusyFrames, 0.75 * BusyClassicLevel::kBullets);
}

}  // namespace
