// Whether the event level to play (or just played) is a cover level, read
// from the shipped levels' patterns, where "cover" is the event's cover type.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/configs/EventTables.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Clock.h"
#include "meta/events/EventClockFixture.h"
#include "support/EngineFixture.h"

namespace {

using Game::Var;
using Game::Meta::EventManager;
using Game::Meta::EventUtils;

// Starts an event of one wave with two levels and asks, before and after a win, whether the level
// at hand is a cover level. The base fixture supplies the noon clock and clears schedule, tables
// and remote values. The answer follows the stored progress, so NextLevel alone changes it.
class EventCoverLevelTest : public TestSupport::EventClockTest {
 protected:
};

TEST_F(EventCoverLevelTest, ACoverChunkTypeMakesTheLevelACoverLevel) {
  // Level 2 lists the cover type as well, but second, which tells a look at the first type from a
  // search through the list.
  Game::Configs::RemoteConfigSource::SetRemoteData(
      {{"event_levels_config",
        R"({"config": [{"name": "city", "waves": [{"levels": [
            {"chunks_type": ["cover"], "difficulty": 1}, {"chunks_type": ["simple", "cover"], "difficulty": 1}]}]}]})"},
       {"event_data_config", R"({"config": [{"id": "e", "name": "city", "event_type": "night_city",
            "start_date_time": "2030-06-01 11:00:00", "duration_seconds": 7200}]})"}});
  Var::SetCurrentLevel(21);
  EventManager::Instance().UpdateEventsState();
  EventManager::Instance().StartWaitingEvent();
  ASSERT_TRUE(EventUtils::IsRunningEvent());
  EXPECT_TRUE(EventUtils::IsCoverLevel()) << "level 1 starts with the cover type";
  EventUtils::NextLevel();
  EXPECT_FALSE(EventUtils::IsCoverLevel()) << "level 2 starts with a classic type";
  EXPECT_TRUE(EventUtils::IsCoverPrevLevel());
}

}  // namespace
