// The shipped schedule: every row loads, and at every hour of 2023-2037 an
// event is open or announced, so the banner always has something to show.
// Every event type dresses its enemies in a skin the catalogue has.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "core/configs/EventTables.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/data/Var.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Clock.h"
#include "meta/events/EventClockFixture.h"
#include "skins/catalogs/SkinCatalogs.h"
#include "support/EngineFixture.h"

namespace {

using Game::Meta::EventManager;

class EventScheduleContentTest : public TestSupport::EventClockTest {
 protected:
  EventScheduleContentTest() : EventClockTest(1'700'000'000) {}
};

TEST_F(EventScheduleContentTest, EveryRowLoadsWithUniqueIdsAndKnownNamesAndTypes) {
  const auto table = nlohmann::json::parse(Game::Configs::RemoteConfigWrapper::EventDataConfig());
  const auto& events = EventManager::Instance().OrderedEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.size(), table.at("config").size()) << "a row was refused";
  auto types = Game::Meta::EventUtils::GetEventTypeConfig();
  ASSERT_NE(types, nullptr);
  std::set<std::string> ids;
  for (const auto& e : events) {
    EXPECT_TRUE(ids.insert(e.Id()).second) << e.Id() << " twice";
    EXPECT_NE(Game::Configs::EventLevelsConfig::Instance().GetEventStructure(e.Name()), nullptr) << e.Id();
    EXPECT_EQ(types->GetEventType(e.EventType()).Type, e.EventType()) << e.Id();
  }
}

TEST_F(EventScheduleContentTest, EveryEventTypesEnemySkinsAreCatalogueEntries) {
  auto types = Game::Meta::EventUtils::GetEventTypeConfig();
  ASSERT_NE(types, nullptr);
  auto enemies = Game::Skins::SkinCatalogs::EnemySkinConfig();
  ASSERT_NE(enemies, nullptr);
  for (const auto& type : types->Types())
    for (const std::string& skin : {type.SkinVanilla, type.SkinCover})
      EXPECT_NE(enemies->TryGetSkinByName(skin), nullptr) << type.Type << " names the enemy skin " << skin;
}

TEST_F(EventScheduleContentTest, EachHourOf2023To2037HasAnOpenOrANextEvent) {
  const auto& events = EventManager::Instance().OrderedEvents();
  ASSERT_FALSE(events.empty());
  constexpr int64_t k2023 = 1'672'531'200, k2038 = 2'145'916'800;  // 1 January 00:00:00
  size_t first = 0;  // the first event not yet over at `hour`
  int uncovered = 0;
  for (int64_t hour = k2023; hour < k2038; hour += 3600) {
    while (first < events.size() && events[first].EndTimestamp() <= hour) ++first;
    if (first == events.size()) {
      ++uncovered;
      continue;
    }
    const auto& e = events[first];
    if (!e.IsTimestampInEventBounds(hour) && e.StartTimestamp() <= hour) ++uncovered;
  }
  EXPECT_EQ(uncovered, 0);
  // Windows do not overlap: one event at a time.
  for (size_t i = 1; i < events.size(); ++i)
    EXPECT_GE(events[i].StartTimestamp(), events[i - 1].EndTimestamp()) << events[i].Id();
}

}  // namespace
