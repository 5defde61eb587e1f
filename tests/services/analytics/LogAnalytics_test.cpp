/*
 * Drives the LogAnalytics facade through level, chunk, currency, event, offer and shop reports and
 * checks which SDK calls land in the journal, with their key order and values. FacadeTest holds a
 * three-chunk level and counts the dispatched ChunkCompletedEvents. Start() opens that level, and
 * tests then flip the chunks' inactive flags to move the active position before reporting a finish
 * or a start. Level type, event and price answers come from query objects that a test installs
 * itself. A last test runs the facade on an engine without the SDK.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "core/configs/WeaponCostConfigs.h"
#include "core/events/ChunkCompletedEvent.h"
#include "core/events/GlobalEventDispatcher.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace AnalyticsTest {
namespace {

using Analytics::FailCharacter;
using Analytics::LogAnalytics;
using Difficulty = Game::GlobalSettings::GameDifficulty;
using Json = nlohmann::ordered_json;

// The tests compare these lists with Keys() position by position, so a field that moves fails just
// as a missing one does. The level lists describe `extra`, which is sent as a JSON string.
const std::vector<std::string> kLevelStartedKeys = {"level_tnt",  "enemies", "gun_name", "shields",
                                                    "difficulty", "speed",   "type",     "match_type",
                                                    "lvl_num",    "id",      "wave",     "difficulty_chunk"};
const std::vector<std::string> kLevelEndKeys = {"last_chunk_name",
                                                "last_chunk_number",
                                                "level_tnt",
                                                "level_tnt_used",
                                                "shields_lost",
                                                "enemies",
                                                "shots",
                                                "gun_name",
                                                "misses",
                                                "fail_reason",
                                                "taps",
                                                "shields",
                                                "difficulty",
                                                "speed",
                                                "type",
                                                "match_type",
                                                "lvl_num",
                                                "id",
                                                "wave",
                                                "difficulty_chunk"};
// The chunk lists describe args["data"], which is a nested object and needs no second parse,
// unlike the level's `extra`.
const std::vector<std::string> kChunkStartedKeys = {
    "difficulty", "chunk_tnt", "enemies",    "gun_name", "shields", "speed",           "type",
    "skin",       "lvl_num",   "match_type", "wave",     "id",      "difficulty_chunk"};
// The tail is ordered differently from the started list: lvl_num follows wave here but precedes
// match_type there, so the two lists can't share a common ending.
const std::vector<std::string> kChunkFinishedKeys = {"difficulty",
                                                     "chunk_tnt",
                                                     "chunk_tnt_used",
                                                     "shields_lost",
                                                     "enemies",
                                                     "shots",
                                                     "misses",
                                                     "gun_name",
                                                     "fail_reason",
                                                     "taps",
                                                     "shields",
                                                     "speed",
                                                     "kill2x",
                                                     "kill3x",
                                                     "rmpg",
                                                     "head",
                                                     "type",
                                                     "skin",
                                                     "match_type",
                                                     "wave",
                                                     "lvl_num",
                                                     "id",
                                                     "difficulty_chunk"};

// Ignores both arguments, so a "boss" text in a report can come from the installed query alone.
class Boss final : public Analytics::ILevelTypeQuery {
 public:
  Game::LevelType GetLevelType(int, bool) override { return Game::LevelType::Boss; }
};

// A level of three chunks, latest first: the first one played is the last element.
class FacadeTest : public AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    // The dispatcher is a process-wide singleton, so the listener outlives the fixture unless
    // TearDown removes it.
    Game::GlobalEventDispatcher::Instance().AddListener<Game::Events::ChunkCompletedEvent>(&CountCompleted);
    // Static, so the count of the previous test in the same process would otherwise still be in
    // it.
    completed = 0;
  }
  void TearDown() override {
    Game::GlobalEventDispatcher::Instance().RemoveAllListeners<Game::Events::ChunkCompletedEvent>();
    AnalyticsFixture::TearDown();
  }
  // A static function, since the listener is registered without an instance; that is why the
  // counter is static too.
  static void CountCompleted(const Game::Events::ChunkCompletedEvent&) { ++completed; }
  // The order of the pointers is part of the setup: chunk numbers and the step back to the chunk
  // just left are both worked out from positions in this list.
  void Start() { LogAnalytics::LevelStarted(5, {&roof, &middle, &entrance}, Difficulty::Easy); }
  // Parsing into ordered_json keeps the fields in the order they were sent, which the key checks
  // rely on.
  static Json Extra(const Platform::AnalyticsRecord& r) { return Json::parse(r.args["extra"].get<std::string>()); }

  // At first the entrance alone is active. The numbers differ per chunk so that a report shows
  // which one it read; the level totals are 3 + 2 + 1 = 6 explosives and 2 + 4 + 5 = 11 enemies.
  TestChunk roof{"Roof", 3, 2, true}, middle{"Middle", 2, 4, true}, entrance{"Entrance", 1, 5, false};
  static inline int completed = 0;
};

// Sets the attempt and shield counts before Start(), because the level report goes out during that
// call. One call to LevelStarted yields two records, the level and then its active chunk.
TEST_F(FacadeTest, StartSendsLevelAndActiveChunkWithTheirShapes) {
  Game::Var::SetLevelAttempt(4);
  Game::Var::SetShieldBoosterCount(2);
  Start();
  auto r = Records();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].call, "level_started");
  EXPECT_EQ(Keys(r[0].args), (std::vector<std::string>{"tag", "level", "score", "extra"}));
  EXPECT_EQ(r[0].args["tag"], "");
  EXPECT_EQ(r[0].args["level"], 5);
  EXPECT_EQ(r[0].args["score"], 4) << "the attempt number";
  Json extra = Extra(r[0]);
  EXPECT_EQ(Keys(extra), kLevelStartedKeys);
  EXPECT_EQ(extra["level_tnt"], 6) << "every chunk, active or not";
  EXPECT_EQ(extra["enemies"], 11);
  EXPECT_EQ(extra["gun_name"], "Pistol1");
  EXPECT_EQ(extra["shields"], 2);
  // Checks the JSON number kind and not the value: speed has to arrive as a float even if it
  // happens to be whole.
  EXPECT_TRUE(extra["speed"].is_number_float());
  EXPECT_EQ(extra["type"], "unknown") << "no level choice installed";
  EXPECT_EQ(extra["match_type"], "classic");
  EXPECT_EQ(extra["lvl_num"], -1);
  EXPECT_EQ(extra["id"], "");
  EXPECT_EQ(extra["wave"], 0);
  EXPECT_EQ(extra["difficulty_chunk"], "");

  EXPECT_EQ(r[1].call, "chunk_started");
  EXPECT_EQ(r[1].args["name"], "Entrance");
  // Numbers count from the end of the list: the entrance is at index 2 of 3, so 3 - 2 = 1, while
  // the roof at index 0 is number 3.
  EXPECT_EQ(r[1].args["number"], 1);
  const Json& data = r[1].args["data"];
  EXPECT_EQ(Keys(data), kChunkStartedKeys);
  EXPECT_EQ(data["difficulty"], "easy") << "the tier given at start";
  EXPECT_EQ(data["chunk_tnt"], 1);
  EXPECT_EQ(data["enemies"], 5);
  EXPECT_TRUE(data["shields"].is_number_integer());
  EXPECT_TRUE(data["skin"].is_string());
}

// Plays the level to a win in three finishes. The first two are not the last chunk, so each
// reports the chunk before the active one; the third is the last and reports the active chunk
// itself.
TEST_F(FacadeTest, TransitionsCarryTheChunkJustLeftAndTheWinTheWholeLevel) {
  Start();
  LogAnalytics::ShotPerformed();
  LogAnalytics::ShotPerformed();
  LogAnalytics::PlayerShotMissed();
  LogAnalytics::LogTap();
  LogAnalytics::TntUsed();
  LogAnalytics::LogDoubleKill();
  size_t mark = Mark();
  // The flow activates the next chunk, then reports the finish.
  middle.inactive = false;
  LogAnalytics::ClassicChunkFinished(true, false, nullptr, false);
  LogAnalytics::ChunkStarted();
  auto r = Records(mark);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].call, "chunk_completed");
  const Json& left = r[0].args["data"];
  EXPECT_EQ(Keys(left), kChunkFinishedKeys);
  EXPECT_EQ(left["chunk_tnt"], 1) << "the entrance, just left";
  EXPECT_EQ(left["shots"], 2);
  EXPECT_EQ(left["misses"], 1);
  EXPECT_EQ(left["taps"], 1);
  EXPECT_EQ(left["chunk_tnt_used"], 1);
  EXPECT_EQ(left["kill2x"], 1);
  // A won chunk still carries the fail_reason key, with an empty text, so the shape is the same
  // for wins and losses.
  EXPECT_EQ(left["fail_reason"], "");
  EXPECT_EQ(r[1].call, "chunk_started");
  EXPECT_EQ(r[1].args["name"], "Middle");
  EXPECT_EQ(r[1].args["number"], 2);

  // Falls in the middle chunk, so it must show up in the level's total but not in the roof's own
  // counter.
  LogAnalytics::ShotPerformed();
  roof.inactive = false;
  LogAnalytics::ClassicChunkFinished(true, false, nullptr, false);
  LogAnalytics::ChunkStarted();
  // Taken after the roof has started, which leaves its finish and the level's win as the two
  // records to check.
  mark = Mark();
  // The second argument marks the last chunk, so no step back is made and the roof, at index 0, is
  // the one reported.
  LogAnalytics::ClassicChunkFinished(true, true, nullptr, false);
  LogAnalytics::LevelComplete();
  r = Records(mark);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].call, "chunk_completed");
  EXPECT_EQ(r[0].args["data"]["chunk_tnt"], 3) << "the roof";
  EXPECT_EQ(r[0].args["data"]["shots"], 0) << "counters restart with each chunk";
  EXPECT_EQ(r[1].call, "level_completed");
  EXPECT_EQ(Keys(r[1].args), (std::vector<std::string>{"tag", "level", "score", "extra", "int_param", "text_param"}));
  EXPECT_EQ(r[1].args["int_param"], 1);
  EXPECT_EQ(r[1].args["text_param"], "");
  EXPECT_TRUE(r[1].args["score"].is_number_integer());
  Json extra = Extra(r[1]);
  EXPECT_EQ(Keys(extra), kLevelEndKeys);
  EXPECT_EQ(extra["last_chunk_name"], "Roof") << "list[0]";
  EXPECT_EQ(extra["last_chunk_number"], 3);
  // Two shots in the entrance plus one in the middle: the level keeps its own counters, which the
  // chunk restarts leave alone.
  EXPECT_EQ(extra["shots"], 3) << "the level's counters";
  EXPECT_EQ(extra["misses"], 1);
  EXPECT_EQ(extra["level_tnt_used"], 1);
  EXPECT_EQ(completed, 3) << "every finish is dispatched";
}

// Loses in the entrance and then reports restart and revive after DeInit, as those come when the
// level is already closed. The name and number of the failed chunk therefore have to be kept apart
// from the level state that DeInit ends.
TEST_F(FacadeTest, LossInTheFirstChunkNamesItForRestartAndRevive) {
  Start();
  FailCharacter enemy{FailCharacter::Kind::Enemy, "Enemy7", "Segment2"};
  size_t mark = Mark();
  // A loss is reported with the last-chunk flag set, although two chunks were not played: it names
  // the chunk that is active now instead of the one before it.
  LogAnalytics::ClassicChunkFinished(false, true, &enemy, false);
  LogAnalytics::ClassicLevelFailed(&enemy, false);
  LogAnalytics::DeInit();
  LogAnalytics::LogRestart(Game::GameOverReason::HostageDown);
  LogAnalytics::LogRevive(Game::GameOverReason::PlayerKilled);
  auto r = Records(mark);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].call, "chunk_failed");
  EXPECT_EQ(r[0].args["data"]["fail_reason"], "Enemy7_Segment2");
  EXPECT_EQ(r[1].call, "level_failed");
  Json extra = Extra(r[1]);
  // On a loss this is the chunk where the player failed, whereas a win takes the front of the
  // list, here the roof.
  EXPECT_EQ(extra["last_chunk_name"], "Entrance");
  EXPECT_EQ(extra["last_chunk_number"], 1);
  EXPECT_EQ(extra["fail_reason"], "Enemy7_Segment2");
  for (size_t i : {2u, 3u}) {
    EXPECT_EQ(Keys(r[i].args), (std::vector<std::string>{"name", "int1", "int2", "text1", "text2"}));
    EXPECT_EQ(r[i].args["int1"], 1) << "the failed chunk outlives DeInit";
    EXPECT_EQ(r[i].args["text1"], "Entrance");
    EXPECT_EQ(r[i].args["text2"], "Pistol1");
  }
  EXPECT_EQ(r[2].args["name"], "level_restart");
  // int2 tells the game-over reason: 1 for the hostage here, 0 for the killed player below. int1
  // is the chunk number in both.
  EXPECT_EQ(r[2].args["int2"], 1) << "hostage down";
  EXPECT_EQ(r[3].args["name"], "level_revive");
  EXPECT_EQ(r[3].args["int2"], 0);
}

// Walks the edges of the position lookup: no level at all, a level with no active chunk, a
// position beyond the list, and a level already closed. In these cases a chunk report may be
// dropped, but the finish event is still dispatched to the game.
TEST_F(FacadeTest, AllInactivePastTheEndAndCallsOutsideALevel) {
  // Outside a level: nothing reaches the SDK, the finish is still dispatched.
  LogAnalytics::ChunkStarted();
  LogAnalytics::ClassicChunkFinished(true, true, nullptr, false);
  LogAnalytics::LevelComplete();
  LogAnalytics::CoverModeLevelFailed(Game::DamageCause::Shot);
  EXPECT_TRUE(Records().empty());
  // Of the four calls above, the chunk finish alone dispatches the event; completing or failing a
  // level does not.
  EXPECT_EQ(completed, 1);
  // Unlike the calls above, a restart is sent even outside a level, with -1 and an empty name in
  // place of a failed chunk.
  LogAnalytics::LogRestart(Game::GameOverReason::PlayerKilled);
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].args["int1"], -1) << "no level lost yet";
  EXPECT_EQ(Records()[0].args["text1"], "");

  // Every chunk inactive: none started at the level start, position 0 afterwards.
  entrance.inactive = true;
  size_t mark = Mark();
  Start();
  // Just the level record: the start looks for an active chunk and finds none, so it skips the
  // chunk record.
  ASSERT_EQ(Records(mark).size(), 1u);
  LogAnalytics::ChunkStarted();
  auto r = Records(mark);
  ASSERT_EQ(r.size(), 2u);
  // A later ChunkStarted does not skip. It falls back to index 0, the roof, whose number is 3 - 0
  // = 3.
  EXPECT_EQ(r[1].args["name"], "Roof");
  EXPECT_EQ(r[1].args["number"], 3);

  // A non-last finish from the first chunk points past the list's end.
  entrance.inactive = false;
  mark = Mark();
  completed = 0;
  // The entrance is active at index 2, so the chunk just left would be at index 3 of a
  // three-element list. Nothing is sent, yet the event still goes out.
  LogAnalytics::ClassicChunkFinished(true, false, nullptr, false);
  EXPECT_TRUE(Records(mark).empty());
  EXPECT_EQ(completed, 1);

  LogAnalytics::DeInit();
  // Even a finish marked as last sends nothing here, since DeInit has ended the level opened by
  // Start().
  LogAnalytics::ClassicChunkFinished(false, true, nullptr, false);
  LogAnalytics::ClassicLevelFailed(nullptr, false);
  EXPECT_TRUE(Records(mark).empty()) << "after DeInit";
}

// A chunk that is a scene component, as the chunk controllers are.
class ChunkComponent final : public Platform::Component, public Analytics::ILoggablePattern {
 public:
  std::string GetName() const override { return "Scene chunk"; }
  int GetExplosivesCount() const override { return 0; }
  int GetEnemiesCount() const override { return 1; }
  bool IsInactive() const override { return false; }
};

// Chunks can be scene objects that go away while the facade still holds the level. Reports after
// that must be dropped without calling into the chunk.
TEST_F(FacadeTest, ChunksDestroyedWithTheirSceneAreNotRead) {
  auto* chunk = Make("Chunk")->AddComponent<ChunkComponent>();
  LogAnalytics::LevelStarted(2, {chunk}, Difficulty::Normal);
  // The level and its chunk are both recorded while the object exists, which shows that the later
  // silence comes from the destruction.
  ASSERT_EQ(Records().size(), 2u);
  // `chunk` is not used past this point; the facade still has the level that was started with it.
  engine->DestroyImmediate(&chunk->GetGameObject());
  const size_t mark = Mark();
  LogAnalytics::ChunkStarted();
  LogAnalytics::CoverModeChunkFinished(true, true, Game::DamageCause::Other);
  LogAnalytics::LevelComplete();
  EXPECT_TRUE(Records(mark).empty());
  // The cover-mode finish dispatches its event although its chunk is gone.
  EXPECT_EQ(completed, 1);
}

// Covers the texts that depend on overrides: a booster weapon, a bonus level, a skin preference
// and an installed level type. The first start has the bonus level and no usable skin preference,
// the second a preference and the Boss query.
TEST_F(FacadeTest, GunSkinAndTypeTexts) {
  // A booster weapon takes the place of selected skin 1 in the reports and adds the "try_" prefix.
  Game::GlobalSettings::SetBoosterWeaponId(20);
  Game::Var::SetCurrentBonusLevel("b1");
  Analytics::AnalyticsQueries::InstallLevelTypeQuery(nullptr);
  Game::DataStorage::Data::Preferences().SetEnemyCustomSkin("default");
  Game::GlobalSettings::Switches.BonusLevelTerroristSkin = "Clown";
  Start();
  FailCharacter hostage{FailCharacter::Kind::Hostage, "Hostage", ""};
  // The explosive flag is false, so the hostage's fail reason names the gun.
  LogAnalytics::ClassicChunkFinished(false, true, &hostage, false);
  auto r = Records();
  ASSERT_EQ(r.size(), 3u);
  Json extra = Extra(r[0]);
  EXPECT_EQ(extra["gun_name"], "try_Rocket1");
  EXPECT_EQ(extra["type"], "bonus") << "whatever the configured type";
  EXPECT_EQ(r[1].args["data"]["skin"], "Clown") << "\"default\" is no override";
  // The fail reason has the gun without the skin's number, "try_Rocket", while gun_name above
  // carries the skin name, "try_Rocket1".
  EXPECT_EQ(r[2].args["data"]["fail_reason"], "Hostage_try_Rocket");

  Game::Var::SetCurrentBonusLevel("");
  Game::DataStorage::Data::Preferences().SetEnemyCustomSkin("Zombie");
  // Has to outlive the Start() below, which asks it for the level type through the installed
  // pointer.
  Boss boss;
  Analytics::AnalyticsQueries::InstallLevelTypeQuery(&boss);
  Start();
  r = Records();
  // The first start and its finish filled records 0 to 2, so the second start's level is at 3 and
  // its chunk at 4.
  EXPECT_EQ(Extra(r[3])["type"], "boss");
  EXPECT_EQ(r[4].args["data"]["skin"], "Zombie");
  // Switches is static state that this test changed directly, so it is put back by hand.
  Game::GlobalSettings::Switches.BonusLevelTerroristSkin.clear();
}

// Runs each currency report through one table. The sign picks the event name, int1 holds the
// amount without its sign and int2 the balance.
TEST_F(FacadeTest, CurrencyEventsByDeltaSign) {
  // Money reports take their balance from here, which is why int2 is 70 in those rows; energy and
  // gears are passed theirs as the second argument.
  Game::Var::SetCoins(70);
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* name;  // nullptr: nothing sent
    std::vector<std::string> keys;
    int int1, int2;
    const char* text1;
  };
  using S = std::vector<std::string>;
  // Most events carry one text; gears_outcome has a second and so lists its own keys.
  const S three = {"name", "int1", "int2", "text1"};
  // Income is labelled by its source and spending by the text passed in. A zero change sends
  // nothing for money and gears but counts as an outcome for energy. INT32_MIN has no positive
  // counterpart in 32 bits, so -2147483648 is reported as 2147483647. Money sources are only
  // lower-cased, giving "level_mult", while energy and gears sources go through the underscore
  // form.
  const Case cases[] = {
      {"income", [] { LogAnalytics::MoneyAmountChanged(5, Game::MoneyChangeSource::Level_Mult, "win"); }, "soft_income",
       three, 5, 70, "level_mult"},
      {"spend", [] { LogAnalytics::MoneyAmountChanged(-3, Game::MoneyChangeSource::Outcome, "Pistol1"); },
       "soft_outcome", three, 3, 70, "Pistol1"},
      {"no money change",
       [] { LogAnalytics::MoneyAmountChanged(0, Game::MoneyChangeSource::Bank, "bank"); },
       nullptr,
       {},
       0,
       0,
       ""},
      {"spend of INT32_MIN", [] { LogAnalytics::MoneyAmountChanged(INT32_MIN, Game::MoneyChangeSource::Debug, "x"); },
       "soft_outcome", three, INT32_MAX, 70, "x"},
      {"energy in", [] { LogAnalytics::EnergyAmountChanged(2, 9, Game::EnergyChangeSource::NoEnergyAds, ""); },
       "energy_income", three, 2, 9, "no_energy_ads"},
      {"no energy change", [] { LogAnalytics::EnergyAmountChanged(0, 9, Game::EnergyChangeSource::LevelStart, "n"); },
       "energy_outcome", three, 0, 9, "n"},
      {"gears in", [] { LogAnalytics::GearsAmountChanged(4, 1, Game::GearsChangeSource::PurchaseRestore, "", ""); },
       "gears_income", three, 4, 1, "purchase_restore"},
      {"gears out",
       [] { LogAnalytics::GearsAmountChanged(-4, 9, Game::GearsChangeSource::GunPurchaseShop, "ev", "g"); },
       "gears_outcome", S{"name", "int1", "int2", "text1", "text2"}, 4, 9, "ev"},
      {"no gears change",
       [] { LogAnalytics::GearsAmountChanged(0, 9, Game::GearsChangeSource::Boss, "", ""); },
       nullptr,
       {},
       0,
       0,
       ""},
  };
  for (const Case& c : cases) {
    // The journal keeps growing across the rows, so a fresh mark is needed for each.
    size_t mark = Mark();
    c.call();
    auto r = Records(mark);
    if (!c.name) {
      EXPECT_TRUE(r.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(r.size(), 1u) << c.what;
    EXPECT_EQ(r[0].args["name"], c.name) << c.what;
    EXPECT_EQ(Keys(r[0].args), c.keys) << c.what;
    EXPECT_EQ(r[0].args["int1"], c.int1) << c.what;
    EXPECT_EQ(r[0].args["int2"], c.int2) << c.what;
    EXPECT_EQ(r[0].args["text1"], c.text1) << c.what;
  }
}

// Gives fixed answers that are easy to tell from the defaults a level reports outside an event,
// such as index 12 against -1 and wave 2 against 0.
class RunningEvent final : public Analytics::IEventQuery {
 public:
  bool IsRunningEvent() override { return true; }
  // The last value is a time in seconds that the report turns into hours: 7200 / 3600 = 2.0, as
  // checked on event_time below.
  Analytics::RunningEventInfo GetCurrentEventData() override { return {"night_city", "ev-7", 7200}; }
  int GetTotalLevelIndex() override { return 12; }
  int GetCurrentWave() override { return 2; }
  std::string GetAnalyticsChunkDifficulty() override { return "roof,middle,1.5"; }
  // Puts the index into the text so that the test can see which numbering the caller used.
  std::string GetAnalyticsChunkDifficulty(int index) override { return "chunk" + std::to_string(index); }
};

// Counts its calls so that a test can tell a price of 0 that was answered from one that was not
// asked for.
class CountingPrices final : public Analytics::IPriceQuery {
 public:
  float GetPrice(const std::string&) override {
    ++asked;
    return 2.99f;
  }
  int asked = 0;
};

// First checks the status event without and with a running event, then starts a level in event
// play to see the same query feed the level and chunk data.
TEST_F(FacadeTest, EventStatusNeedsARunningEventAndStepsItsCounter) {
  LogAnalytics::LogEventStatus("popup_show");
  EXPECT_TRUE(Records().empty()) << "no running event";

  RunningEvent event;
  Analytics::AnalyticsQueries::InstallEventQuery(&event);
  Game::Var::SetEventRewardedWatched(3);
  Game::Var::SetEventInapps(1);
  Game::Var::SetCurrentEventSkinRewards({4, 5, -1});
  // Sends the watched-ad and purchase counts and then zeroes them, so the next status starts
  // counting afresh. The logging step goes from 0 to 1 and is what int1 carries.
  LogAnalytics::LogEventStatus("wave_started");
  auto r = Records();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].args["name"], "event_status");
  EXPECT_EQ(r[0].args["int1"], 1);
  EXPECT_EQ(r[0].args["int2"], 0);
  EXPECT_EQ(r[0].args["text1"], "wave_started");
  Json data = Json::parse(r[0].args["text2"].get<std::string>());
  EXPECT_EQ(Keys(data), (std::vector<std::string>{"eventId", "id", "start_type", "event_time", "start_time", "wave",
                                                  "level", "reward", "ad_rewarded", "inapp", "energy", "gears"}));
  EXPECT_EQ(data["eventId"], "night_city");
  EXPECT_FLOAT_EQ(data["event_time"].get<float>(), 2.0f);
  // The query would answer 2, but its wave is used only while IsEventPlayActive is set, which
  // happens further down.
  EXPECT_EQ(data["wave"], 0) << "no event level in play";
  EXPECT_EQ(data["reward"], "4,5,-1");
  EXPECT_EQ(data["ad_rewarded"], 3);
  EXPECT_EQ(Game::Var::EventLoggingStep(), 1);
  EXPECT_EQ(Game::Var::EventRewardedWatched(), 0);
  EXPECT_EQ(Game::Var::EventInapps(), 0);

  // In event play the level values come from the event.
  Game::Var::IsEventPlayActive = true;
  Start();
  // Record 0 is the status event, so the level start is at 1, its chunk at 2 and the finish at 3.
  Json extra = Extra(Records()[1]);
  EXPECT_EQ(extra["match_type"], "night_city");
  EXPECT_EQ(extra["lvl_num"], 12);
  EXPECT_EQ(extra["wave"], 2);
  // The level takes the difficulty text from the overload without an index; the chunk reports use
  // the indexed one.
  EXPECT_EQ(extra["difficulty_chunk"], "roof,middle,1.5");
  EXPECT_EQ(Records()[2].args["data"]["difficulty_chunk"], "chunk1") << "1-based at the start";
  LogAnalytics::ClassicChunkFinished(true, true, nullptr, false);
  EXPECT_EQ(Records()[3].args["data"]["difficulty_chunk"], "chunk0") << "0-based at the finish";
}

// Sends seven calls in a row and reads them back by position, so adding a call in the middle
// shifts the indices that follow. The slot call has two placements and makes two records, hence
// eight in total.
TEST_F(FacadeTest, OfferBankShopAndPassThroughs) {
  CountingPrices prices;
  Analytics::AnalyticsQueries::InstallPriceQuery(&prices);
  LogAnalytics::LogBankEvent(LogAnalytics::BankEventType::bank_show, false, "coins", "");
  LogAnalytics::LogBankEvent(LogAnalytics::BankEventType::bank_buy_click, true, "coins", "in.app.money.opt1.usd3");
  LogAnalytics::LogWeaponOfferEvent(LogAnalytics::OfferEventType::iap_offer_show,
                                    Game::GlobalSettings::GetWeaponSkinInfo(20));
  LogAnalytics::LogPerformance(true, "start");
  LogAnalytics::LogNotEnoughGearsPopup(2, true, LogAnalytics::NotEnoughGearsPopupActionType::Skip);
  LogAnalytics::ItemObtained("Shield", "booster", Platform::ItemSource::Ads, 3, "booster_screen");
  LogAnalytics::SlotOnScreen(std::vector<std::string>{"a", "b"});
  auto r = Records();
  ASSERT_EQ(r.size(), 8u);
  // The purchase click and the weapon offer ask once each; bank_show has no product id, so its
  // price stays 0 without a question.
  EXPECT_EQ(prices.asked, 2) << "an empty product id is not asked";
  EXPECT_EQ(r[0].args["name"], "bank_show");
  EXPECT_EQ(r[0].args["text1"], "");
  Json bank = Json::parse(r[0].args["text2"].get<std::string>());
  EXPECT_EQ(Keys(bank), (std::vector<std::string>{"open_type", "show_number", "item_name", "product_id", "price"}));
  // The flag passed to LogBankEvent picks this text: false gives the one here, true gives "from
  // button" in the next record.
  EXPECT_EQ(bank["open_type"], "not enogh money");
  EXPECT_EQ(bank["price"], 0);
  EXPECT_EQ(Json::parse(r[1].args["text2"].get<std::string>())["open_type"], "from button");
  EXPECT_EQ(r[2].args["name"], "iap_offer_show");
  EXPECT_EQ(r[2].args["text1"], "gunoffer");
  Json offer = Json::parse(r[2].args["text2"].get<std::string>());
  EXPECT_EQ(Keys(offer), (std::vector<std::string>{"open_type", "offer_timer", "show_number", "time_left",
                                                   "offer_content", "product_id", "price"}));
  EXPECT_EQ(offer["offer_content"], "Rocket1");
  EXPECT_EQ(offer["open_type"], "auto");
  EXPECT_EQ(Keys(r[3].args), (std::vector<std::string>{"name", "int1", "text1", "text2"}));
  EXPECT_EQ(r[3].args["name"], "performance_config");
  EXPECT_EQ(r[3].args["int1"], 1);
  EXPECT_EQ(r[4].args["text1"], "skip");
  // The flag goes out as the integer 1, and the action's name goes to text1 in lower case.
  EXPECT_EQ(r[4].args["int2"], 1);
  EXPECT_EQ(r[5].call, "item_obtained");
  EXPECT_EQ(r[5].args["data"], (Json{{"type", "booster"}, {"source", "booster_screen"}}));
  // A list of slots becomes one record per entry, in list order.
  EXPECT_EQ(r[6].args["placement"], "a");
  EXPECT_EQ(r[7].args["placement"], "b");
}

// Fixes the clock so that the starter pack's remaining time can be worked out exactly, and checks
// three reports whose payloads differ in shape.
TEST_F(FacadeTest, ShopResultStarterPackAndWorldChange) {
  Platform::ManualClock clock(1'800'000'000);
  // The clock is a local object installed by pointer, so it has to be uninstalled again before the
  // test returns.
  Platform::Clock::Set(&clock);
  Game::Configs::WeaponCostConfigs::ResetForTests();
  Game::Var::SetCoins(640);
  const auto pistol = Game::GlobalSettings::GetWeaponSkinInfo(1);
  // One weapon offered and none chosen: the report still has two slots on each side, and the
  // unused ones must come out as empty texts.
  LogAnalytics::LogShopResult(1, {pistol}, {});
  // Started two hours past its 8-hour window: negative time left.
  Game::Var::SetStarterPackInitTimestamp(1'800'000'000 - 10 * 3600);
  Game::Var::SetStarterPackGunId(20);
  LogAnalytics::LogStarterpackEvent(LogAnalytics::OfferEventType::iap_offer_buy_click, true);
  LogAnalytics::LogWorldChange("winter", "cuba");
  Platform::Clock::Set(nullptr);
  Game::Configs::WeaponCostConfigs::ResetForTests();

  auto r = Records();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(Keys(r[0].args), (std::vector<std::string>{"name", "int1", "text1", "text2"}));
  EXPECT_EQ(r[0].args["name"], "shop_result");
  EXPECT_EQ(r[0].args["int1"], 1);
  EXPECT_EQ(r[0].args["text2"], "");
  // Costs and the coin balance travel as strings inside the JSON, so 640 is expected as "640".
  EXPECT_EQ(Json::parse(r[0].args["text1"].get<std::string>()), (Json{{"offered_1", "Pistol1"},
                                                                      {"offered_2", ""},
                                                                      {"choosed_1", ""},
                                                                      {"choosed_2", ""},
                                                                      {"cost_1", "250"},
                                                                      {"cost_2", ""},
                                                                      {"soft_currency", "640"}}))
      << "a missing weapon gives empty fields";

  EXPECT_EQ(r[1].args["name"], "iap_offer_buy_click");
  EXPECT_EQ(r[1].args["text1"], "starterpack");
  Json offer = Json::parse(r[1].args["text2"].get<std::string>());
  EXPECT_EQ(offer["open_type"], "from button");
  EXPECT_EQ(offer["offer_timer"], 28800);
  // The window is 8 * 3600 = 28800 seconds and 36000 have passed, so 28800 - 36000 = -7200. The
  // value is not cut off at zero.
  EXPECT_EQ(offer["time_left"], -7200);
  EXPECT_EQ(offer["offer_content"], "Rocket1");
  EXPECT_EQ(offer["product_id"], "in.app.starter.usd1");
  // No price query is installed in this test, so the product id is sent with a price of 0.
  EXPECT_EQ(offer["price"], 0) << "no store installed";

  EXPECT_EQ(Keys(r[2].args), (std::vector<std::string>{"name", "text1", "text2"}));
  EXPECT_EQ(r[2].args["text1"], "winter");
  EXPECT_EQ(r[2].args["text2"], "cuba");
}

// Derives from the plain engine fixture, so TolvKit is not added to the engine.
class NoSdkTest : public TestSupport::EngineTest {};

TEST_F(NoSdkTest, ReportsWithoutTheSdkAreDroppedAndStartNone) {
  LogAnalytics::LogWorldChange("winter", "cuba");
  LogAnalytics::MoneyAmountChanged(5, Game::MoneyChangeSource::Bank, "bank");
  // The reports must not create the subsystem on demand either; it is still absent after both
  // calls.
  EXPECT_EQ(engine->GetSubsystem<Platform::TolvKit>(), nullptr);
}

}  // namespace
}  // namespace AnalyticsTest
