/*
 * Checks the analytics journal from both sides, as lines in analytics.jsonl and as records in
 * memory. Tracking calls on the kit become one JSON object a line, with time, call and args in
 * that order, and the tests read the file back and parse it. Others use AnalyticsJournal directly
 * to see what it does after a torn line, on a full disk, with a symbolic link in the file's place
 * and with more records than memory keeps. The fixture sets the clock by hand, so the time stamps
 * are known.
 */
#include <nlohmann/json.hpp>

#include "SdkFixture.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/store/StoreTypes.h"
#include "platform/support/FullDisk.h"

namespace SdkTests {
namespace {

using namespace Platform;
using Json = nlohmann::ordered_json;

// A last line without its newline still counts as a line, so a torn end shows up in the number of
// lines.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::istringstream in(Files::ReadText(file).value_or(""));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns the keys in stored order. This relies on ordered_json, which keeps the order of
// insertion; plain nlohmann::json sorts its keys and would hide a wrong order.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : object.items()) keys.push_back(k);
  return keys;
}

// Runs each test on a manual clock that starts at 1750000000, the time the records are expected to
// carry. TearDown takes the clock out again because Clock was given the address of a member that
// goes away with the fixture.
class AnalyticsTest : public SdkTest {
 protected:
  void SetUp() override { Clock::Set(&clock); }
  void TearDown() override { Clock::Set(nullptr); }
  ManualClock clock{1'750'000'000};
};

TEST_F(AnalyticsTest, EveryCallIsOneJsonLineWithOrderedFields) {
  TolvKit& kit = Boot();
  // Keys deliberately out of alphabetical order: the order of insertion must survive.
  AnalyticsDictionary chunk{{"difficulty", std::string("easy")}, {"chunk_tnt", 2}, {"speed", 0.1f},
                            {"enemies", 7}, {"difficulty", std::string("hard")}};
  kit.TrackLevelStarted("", 4, 2, R"({"level_tnt":2})");
  kit.TrackChunkStarted("Chunk_A", 1, chunk);
  kit.TrackChunkCompleted(chunk);
  kit.TrackChunkFailed({});
  kit.TrackLevelCompleted("", 4, 31, "{}", 2, "");
  kit.TrackLevelFailed("", 4, 12, "{}", 3, "x");
  kit.TrackEvent("push_popup_shown");
  kit.TrackEvent("world_change", "desert", "city");
  kit.TrackEvent("soft_income", 50, 120, "level");
  kit.TrackEvent("performance_config", 1, "start", "");
  kit.TrackEvent("level_restart", 1, 0, "Chunk_A", "pistol");
  kit.TrackCustomException("GetLocalisedPrice;price is null", "in.app.gears.opt1.usd5");
  kit.TrackItemObtained("shield", 3, ItemSource::Ads, {{"type", std::string("booster")}, {"source", std::string("win")}});
  kit.TrackItemLost("helmet", 1, ItemSource::IAP, {});
  kit.TrackScreen("MainMenu");
  kit.TrackClick("MainMenu", "start");
  kit.TrackRewardedPlacementShown("ad_rewarded_energy");
  kit.TrackApplicationLoaded();
  kit.ReportInterstitialOpportunity("ad_interstitial_level_failed");
  Product bought;
  bought.definition.id = "in.app.gears.opt1.usd5";
  bought.transactionId = "T-1";
  bought.hasReceipt = true;
  bought.receipt = "RECEIPT-BODY";
  bought.metadata = ProductMetadata{"$4.99", 4.99, "USD", ""};
  kit.TrackPurchase(bought);

  const auto lines = Lines(data.Path() / "analytics.jsonl");
  // The indexes below follow the order of the calls above: 0 is TrackLevelStarted, 6 to 10 are the
  // TrackEvent overloads and 19 is the purchase. A call added in the middle shifts the ones after
  // it.
  ASSERT_EQ(lines.size(), 20u);
  ASSERT_EQ(kit.AnalyticsRecords().size(), 20u);
  std::vector<Json> parsed;
  for (const std::string& line : lines) {
    ASSERT_TRUE(Json::accept(line)) << line;
    parsed.push_back(Json::parse(line));
    EXPECT_EQ(Keys(parsed.back()), (std::vector<std::string>{"time", "call", "args"}));
    EXPECT_EQ(parsed.back()["time"], 1'750'000'000);
  }
  // File and memory must agree record by record. Objects of ordered_json compare as sequences, so
  // a different key order fails here too.
  for (size_t i = 0; i < parsed.size(); ++i) EXPECT_EQ(parsed[i], kit.AnalyticsRecords()[i].ToJson()) << i;

  EXPECT_EQ(parsed[0]["call"], "level_started");
  EXPECT_EQ(Keys(parsed[0]["args"]), (std::vector<std::string>{"tag", "level", "score", "extra"}));
  EXPECT_EQ(parsed[0]["args"]["extra"], R"({"level_tnt":2})") << "extra text stays a text";

  const Json& data1 = parsed[1]["args"]["data"];
  EXPECT_EQ(Keys(parsed[1]["args"]), (std::vector<std::string>{"name", "number", "data"}));
  // Five entries went in and four keys come out, because "difficulty" was given both first and
  // last.
  EXPECT_EQ(Keys(data1), (std::vector<std::string>{"difficulty", "chunk_tnt", "speed", "enemies"}));
  EXPECT_EQ(data1["difficulty"], "hard") << "a repeated key keeps its place and takes the later value";
  // Widened to double, 0.1f prints as 0.10000000149011612, so the raw line is searched for the
  // short form. The comma in the pattern relies on "enemies" following "speed".
  EXPECT_NE(lines[1].find("\"speed\":0.1,"), std::string::npos) << "floats are written as written: " << lines[1];
  EXPECT_EQ(parsed[3]["args"]["data"], Json::object());

  EXPECT_EQ(Keys(parsed[4]["args"]),
            (std::vector<std::string>{"tag", "level", "score", "extra", "int_param", "text_param"}));
  EXPECT_EQ(parsed[5]["call"], "level_failed");

  struct Shape {
    size_t line;
    std::vector<std::string> keys;
  };
  // The argument types choose the overload and with it the keys: ("soft_income", 50, 120, "level")
  // gives name, int1, int2 and text1.
  for (const Shape& s : std::vector<Shape>{{6, {"name"}},
                                           {7, {"name", "text1", "text2"}},
                                           {8, {"name", "int1", "int2", "text1"}},
                                           {9, {"name", "int1", "text1", "text2"}},
                                           {10, {"name", "int1", "int2", "text1", "text2"}}}) {
    EXPECT_EQ(parsed[s.line]["call"], "event");
    EXPECT_EQ(Keys(parsed[s.line]["args"]), s.keys) << lines[s.line];
  }
  EXPECT_EQ(parsed[11]["args"], (Json{{"name", kCustomExceptionEvent},
                                      {"text1", "GetLocalisedPrice;price is null"},
                                      {"text2", "in.app.gears.opt1.usd5"}}));
  EXPECT_EQ(parsed[12]["args"]["source"], "Ads");
  EXPECT_EQ(Keys(parsed[12]["args"]["data"]), (std::vector<std::string>{"type", "source"}));
  EXPECT_EQ(parsed[13]["call"], "item_lost");
  EXPECT_EQ(parsed[16]["args"]["placement"], "ad_rewarded_energy");
  EXPECT_EQ(parsed[17]["args"], Json::object());
  EXPECT_EQ(parsed[18]["call"], "interstitial_opportunity");
  EXPECT_EQ(parsed[19]["args"]["transaction_id"], "T-1");
  // Searches the whole raw line, so the receipt would be found under any key.
  EXPECT_EQ(lines[19].find("RECEIPT-BODY"), std::string::npos) << "receipts are not written";
}

TEST_F(AnalyticsTest, LaterStartsAppendAndOddTextsStayValidJson) {
  Boot().TrackScreen("first");
  // Boot destroys the first engine and its kit but keeps the data folder. The file therefore ends
  // up with 1 + 2 = 3 lines, while the new kit remembers only its own 2 records.
  TolvKit& kit = Boot();
  // An unescaped newline would split this record over two lines. The bytes ff and fe never occur
  // in UTF-8, and nlohmann's dump throws on them by default, so the writer has to handle them.
  kit.TrackEvent("quote\"and\nnewline", std::string("\xff\xfe broken utf8"), "ok");
  // JSON has no NaN, so the value has to come back as null for the line to stay valid.
  kit.TrackChunkCompleted({{"nan", std::numeric_limits<float>::quiet_NaN()}});
  const auto lines = Lines(data.Path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_TRUE(Json::accept(line)) << line;
  EXPECT_EQ(Json::parse(lines[0])["args"]["name"], "first");
  EXPECT_EQ(Json::parse(lines[1])["args"]["name"], "quote\"and\nnewline");
  EXPECT_TRUE(Json::parse(lines[2])["args"]["data"]["nan"].is_null());
  EXPECT_EQ(kit.AnalyticsRecords().size(), 2u) << "memory holds this run only";
}

TEST_F(AnalyticsTest, AnAppendAfterATornLineStartsOnALineOfItsOwn) {
  const std::filesystem::path file = data.Path() / "analytics.jsonl";
  // A run killed (or out of room) in the middle of its last line.
  data.Write("analytics.jsonl", R"({"time":1,"call":"screen","args":{"name":"a"}})"
                                "\n"
                                R"({"time":2,"call":"scr)");
  {
    // One journal object is used for all three appends. It has to notice a torn end both in a file
    // it inherits and after a write of its own that was cut short.
    AnalyticsJournal journal(file);
    journal.Append("after_kill", {});
    {
      // Room for part of the next line only, then room again.
      TestSupport::FullDisk full(std::filesystem::file_size(file) + 10);
      // The hundred x's alone need far more than the 10 bytes left, so only the start of the
      // record reaches the file. The limit ends with this block, which gives the last append its
      // room back.
      journal.Append("cut_short", {{"text", std::string(100, 'x')}});
    }
    journal.Append("after_full_disk", {});
  }
  const auto lines = Lines(file);
  // The whole line, the torn one, after_kill, the cut one and after_full_disk. Without a newline
  // put in first, the two good records would be glued to broken text and could not be parsed.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(Json::parse(lines[2])["call"], "after_kill");
  EXPECT_FALSE(Json::accept(lines[3])) << "the cut line stays as it was";
  EXPECT_EQ(Json::parse(lines[4])["call"], "after_full_disk");
}

TEST_F(AnalyticsTest, TheJournalIsPrivateAndNeverWrittenThroughALink) {
  TestSupport::TempFolder elsewhere;
  elsewhere.Write("victim", "keep me");
  std::filesystem::create_symlink(elsewhere.Path() / "victim", data.Path() / "analytics.jsonl");
  // An ordinary open for appending would follow the link and add the record to "victim".
  AnalyticsJournal(data.Path() / "analytics.jsonl").Append("screen", {});
  EXPECT_EQ(Files::ReadText(elsewhere.Path() / "victim"), "keep me");

  // The test does not make the folder "fresh", so the journal has to create it along with the
  // file.
  const std::filesystem::path fresh = data.Path() / "fresh" / "analytics.jsonl";
  AnalyticsJournal(fresh).Append("screen", {});
  // The mask keeps the nine permission bits, which must be exactly 0600: nothing for the group or
  // for others.
  EXPECT_EQ(std::filesystem::status(fresh).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(AnalyticsTest, MemoryKeepsOnlyTheMostRecentRecords) {
  AnalyticsJournal journal;  // memory only
  // Numbers the records from 0 to kAnalyticsMemoryRecords + 4. The five oldest, 0 to 4, have to
  // go, which leaves 5 at the front.
  for (size_t i = 0; i < kAnalyticsMemoryRecords + 5; ++i) journal.Append("event", {{"i", i}});
  ASSERT_EQ(journal.Records().size(), kAnalyticsMemoryRecords);
  EXPECT_EQ(journal.Records().front().args["i"], 5);
}

}  // namespace
}  // namespace SdkTests
