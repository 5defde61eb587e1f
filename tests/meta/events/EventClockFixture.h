#pragma once
// An engine whose wall clock stands still, with the live-event schedule, its
// tables and the remote values forgotten before and after every test.
#include <cstdint>

#include "core/configs/EventTables.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "meta/events/EventManager.h"
#include "platform/engine/Clock.h"
#include "support/EngineFixture.h"

namespace TestSupport {

class EventClockTest : public EngineTest {
 protected:
  static constexpr int64_t kJune2030Noon = 1906545600;  // 2030-06-01 12:00:00 local

  explicit EventClockTest(int64_t now = kJune2030Noon) : clock(now) {}
  void SetUp() override {
    EngineTest::SetUp();
    Reset();
    Platform::Clock::Set(&clock);
  }
  void TearDown() override {
    Platform::Clock::Set(nullptr);
    Reset();
    EngineTest::TearDown();
  }
  virtual void Reset() {
    Game::Meta::EventManager::ResetForTests();
    Game::Configs::EventLevelsConfig::ResetForTests();
    Game::Configs::EventWaveRewardConfigs::ResetForTests();
    Game::Configs::RemoteConfigSource::Reset();
    Game::Var::ResetProcessStateForTests();
    Game::Var::IsEventPlayActive = false;
  }

  Platform::ManualClock clock;
};

}  // namespace TestSupport
