// Integer fields of outside tables: a number that is no integer of the
// field's range is the table's error, never undefined behaviour.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/configs/HealthConfig.h"
#include "core/configs/JsonHelper.h"

namespace {

using nlohmann::json;

// The defaults are -1, a value no input here contains, so a field that was left alone can be told
// from one that was read.
struct Record {
  int cost = -1;
  int64_t big = -1;
  float share = -1;
};

Record Read(const json& j) {
  Record r;
  Game::JsonOptional(j, "cost", r.cost);
  Game::JsonOptional(j, "big", r.big);
  Game::JsonOptional(j, "share", r.share);
  return r;
}

TEST(JsonIntegers, IntegerMembersAcceptOnlyWholeNumbersInRange) {
  // Written as a float, 3e9 is still a whole number and fits 64 bits. The same text under "cost"
  // is refused below, because it exceeds a 32-bit int.
  EXPECT_EQ(Read(json::parse(R"({"cost": 100, "big": 3e9, "share": 0.5})")).big, 3000000000LL);
  EXPECT_EQ(Read(json::parse(R"({"cost": 100.0})")).cost, 100);
  EXPECT_EQ(Read(json::parse(R"({"cost": null})")).cost, -1) << "null keeps the default";
  // The last entry is the largest unsigned 64-bit value; a plain narrowing cast would turn it into
  // -1, which looks just like the default.
  for (const char* bad : {R"({"cost": 1e20})", R"({"cost": 3e9})", R"({"cost": 2.5})", R"({"cost": "5"})",
                          R"({"big": 1e300})", R"({"cost": 18446744073709551615})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Read(json::parse(bad)), json::exception);
  }
}

TEST(JsonIntegers, HealthRowsRefuseNumbersThatAreNoIntegers) {
  const auto health = json::parse(R"({"type": 1.0, "healthByLevel": [1, 2.0, 3]})").get<Game::HealthConfigData>();
  EXPECT_EQ(static_cast<int>(health.Type()), 1);
  // Levels index the list from 0, so level 1 is the second entry, and 2.0 is accepted as the
  // integer 2.
  EXPECT_EQ(health.GetHealth(1), 2);
  for (const char* bad : {R"({"type": 1e20})", R"({"type": 3e9})", R"({"type": 0.5})",
                          R"({"type": 0, "healthByLevel": [1, 1e20]})", R"({"type": 0, "healthByLevel": 5})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW((void)json::parse(bad).get<Game::HealthConfigData>(), json::exception);
  }
}

}  // namespace
