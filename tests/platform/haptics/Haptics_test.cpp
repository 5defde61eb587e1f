/*
 * Checks the static haptics calls through the desktop backend, which records calls instead of
 * shaking anything. Tests send calls with good, out-of-range or non-finite values, or with haptics
 * switched off, and compare the recorded list. The on/off switch is shared by all tests, so SetUp
 * and TearDown both turn it on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/haptics/Haptics.h"

namespace Platform {
namespace {

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Setting null makes the desktop backend current; the assertion below relies on that.
    Haptics::SetBackend(nullptr);
    Haptics::SetEnabled(true);
    desktop = Haptics::Desktop();
    ASSERT_TRUE(desktop);
  }
  void TearDown() override { Haptics::SetEnabled(true); }
  DesktopHapticsBackend* desktop = nullptr;
  using K = HapticCall::Kind;
};

TEST_F(HapticsTest, RecordsCallsWithValuesClamped) {
  Haptics::PlayTransient(0.7f, 0.2f);
  // Out-of-range strengths are clamped: 2 becomes 1 and -1 becomes 0, while the duration stays
  // 0.4.
  Haptics::PlayContinuous(2, -1, 0.4f);
  Haptics::Stop();
  const std::vector<HapticCall> expected = {
      {K::Transient, 0.7f, 0.2f, 0}, {K::Continuous, 1, 0, 0.4f}, {K::Stop, 0, 0, 0}};
  EXPECT_EQ(desktop->Calls(), expected);
}

TEST_F(HapticsTest, RefusesBadValuesAndEmptyDurations) {
  Haptics::PlayTransient(NAN, 0.5f);
  // Infinity is refused, not clamped to 1 like other large values.
  Haptics::PlayContinuous(0.5f, INFINITY, 1);
  Haptics::PlayContinuous(0.5f, 0.5f, NAN);
  Haptics::PlayContinuous(0.5f, 0.5f, 0);
  Haptics::PlayContinuous(0.5f, 0.5f, -2);
  EXPECT_TRUE(desktop->Calls().empty());
}

TEST_F(HapticsTest, SwitchedOffIgnoresEverythingAndStopsWhatRuns) {
  Haptics::PlayContinuous(1, 1, 5);
  Haptics::SetEnabled(false);
  EXPECT_FALSE(Haptics::IsEnabled());
  Haptics::PlayTransient(1, 1);
  Haptics::PlayContinuous(1, 1, 1);
  Haptics::Stop();
  // The one Stop comes from switching off; the explicit Stop made while off leaves no record.
  const std::vector<HapticCall> expected = {{K::Continuous, 1, 1, 5}, {K::Stop, 0, 0, 0}};
  EXPECT_EQ(desktop->Calls(), expected);
  Haptics::SetEnabled(false);  // already off: nothing more
  Haptics::SetEnabled(true);
  Haptics::PlayTransient(0.5f, 0.5f);
  EXPECT_EQ(desktop->Calls().size(), 3u);
}

}  // namespace
}  // namespace Platform

namespace Platform {
namespace {

TEST_F(HapticsTest, DesktopKeepsOnlyTheLatestCalls) {
  const size_t total = DesktopHapticsBackend::kKeptCalls * 4 + 3;
  // The duration numbers the calls, starting at 1 because a zero duration would be refused.
  for (size_t i = 0; i < total; ++i) Haptics::PlayContinuous(0.5f, 0.5f, static_cast<float>(i + 1));
  ASSERT_EQ(desktop->Calls().size(), DesktopHapticsBackend::kKeptCalls);
  EXPECT_EQ(desktop->Calls().back().duration, static_cast<float>(total));
  // With a cap of 4, for example, total is 19 and the durations 16 to 19 remain.
  EXPECT_EQ(desktop->Calls().front().duration, static_cast<float>(total - DesktopHapticsBackend::kKeptCalls + 1));
}

}  // namespace
}  // namespace Platform
