// Seeded mutation runs over the loaders of outside data: touch scripts,
// resource and remote-configuration JSON, the install file, the preferences
// and the store ledger. Every input must load or be refused; none may crash,
// throw out of the loader or trip the sanitizers. A failing input is printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Input.h"
#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/InstallationState.h"
#include "platform/sdk/RemoteConfigFile.h"
#include "platform/store/StoreLedger.h"
#include "platform/support/MemoryFolder.h"

namespace {

using namespace Platform;

// Pieces that broke loaders before: numbers beyond double or int range,
// fractions where integers go, NUL, wrong types.
const char* const kTokens[] = {"1e400", "-1e400", "1e20", "3e9",  "2147483648", "-2147483649", "0.5",
                               "-0",    "null",   "true", "\"\"", "[]",         "{}",          "\"\\u0000\"",
                               "\"x\"", ",",      "]",    "}",    "\"t\"",      ":",           "18446744073709551616"};

// Makes damaged inputs in a repeatable way: the same seed and the same calls give the same
// mutants, so a failing index can be run again. The standard does not fix the algorithm of
// uniform_int_distribution, so another standard library may give other mutants.
class Mutator {
 public:
  explicit Mutator(uint32_t seed) : _rng(seed) {}
  std::string Mutate(const std::string& seed) {
    std::string s = seed;
    // Edits stack up: each one works on the result of the one before.
    const int edits = Pick(1, 4);
    for (int i = 0; i < edits; ++i) {
      // An empty string would ask for Pick(0, -1), an invalid range. Position 0 is used instead,
      // where inserting is still allowed.
      const size_t at = s.empty() ? 0 : static_cast<size_t>(Pick(0, static_cast<int>(s.size()) - 1));
      switch (Pick(0, 5)) {
        case 0:
          if (!s.empty()) s[at] = static_cast<char>(Pick(0, 255));
          break;
        case 1:
          s.insert(at, 1, static_cast<char>(Pick(0, 255)));
          break;
        case 2:
          // erase stops at the end of the string, so asking for 8 bytes at the last position
          // removes just that one.
          if (!s.empty()) s.erase(at, static_cast<size_t>(Pick(1, 8)));
          break;
        case 3:
          s.insert(at, kTokens[Pick(0, static_cast<int>(std::size(kTokens)) - 1)]);
          break;
        case 4: {  // replace a number with a token
          // Searches forward from a random position, so it may start inside a number: hitting the
          // 6 of 960 replaces only "60", and with "1e400" the result is "91e400".
          const size_t digit = s.find_first_of("0123456789", at);
          if (digit == std::string::npos) break;
          const size_t end = s.find_first_not_of("0123456789.eE+-", digit);
          // Only indexes 0 to 7 of kTokens, from "1e400" to "-0", are numbers in an unbroken run.
          // Keep them at the front when adding tokens.
          s.replace(digit, (end == std::string::npos ? s.size() : end) - digit, kTokens[Pick(0, 7)]);
          break;
        }
        case 5:
          // Cuts the text off at the chosen position; at 0 it becomes empty, and later edits may
          // still insert into it.
          s.resize(at);
          break;
      }
    }
    return s;
  }
  // Only overwrites or cuts and never inserts, so the bytes that remain keep their offsets in the
  // file. About one edit in ten is a cut.
  std::vector<uint8_t> MutateBytes(const std::vector<uint8_t>& seed) {
    std::vector<uint8_t> b = seed;
    const int edits = Pick(1, 8);
    // A cut at 0 leaves no valid index for another edit, so the loop ends there.
    for (int i = 0; i < edits && !b.empty(); ++i) {
      const size_t at = static_cast<size_t>(Pick(0, static_cast<int>(b.size()) - 1));
      if (Pick(0, 9) == 0)
        b.resize(at);
      else
        b[at] = static_cast<uint8_t>(Pick(0, 255));
    }
    return b;
  }
  // Both ends are included, and lo must not exceed hi.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }

 private:
  std::mt19937 _rng;
};

class LoaderMutation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The level is global to the process, so it is kept here and put back in TearDown for the
    // tests that follow.
    _level = Log::GetLevel();
    Log::SetLevel(LogLevel::Off);  // thousands of refusals, each logged
  }
  void TearDown() override { Log::SetLevel(_level); }
  // Runs `load` on `iterations` mutants of each seed; stops at the first failure.
  template <typename Load>
  void Run(const std::vector<std::string>& seeds, int iterations, uint32_t seed, Load load) {
    Mutator m(seed);
    for (int i = 0; i < iterations; ++i) {
      // Takes the seeds in turn: with three of them, mutant 4 is made from seeds[1].
      const std::string input = m.Mutate(seeds[static_cast<size_t>(i) % seeds.size()]);
      try {
        load(input);
      } catch (const std::exception& e) {
        FAIL() << "mutant " << i << " threw " << e.what() << "\n" << input;
      }
    }
  }
  TestSupport::MemoryFolder data;
  LogLevel _level = LogLevel::Info;
};

TEST_F(LoaderMutation, TouchScripts) {
  const std::vector<std::string> seeds = {
      R"({"screen": [540, 960], "events": [{"t": 1.0, "type": "tap", "x": 270, "y": 480},
         {"t": 2.0, "type": "down", "x": 100, "y": 200, "finger": 1}, {"t": 2.1, "type": "move", "x": 120, "y": 200},
         {"t": 2.2, "type": "up", "x": 120, "y": 200, "finger": 1}, {"t": 3.0, "type": "back"}]})"};
  Run(seeds, 4000, 1, [](const std::string& text) {
    auto script = InputScript::Parse(text, "mutant");
    // Refusing the input is a valid outcome; only an exception or a crash fails the run.
    if (!script) return;
    // A script that parsed is also played, so a value that passes the parser but upsets the code
    // using it is found too.
    Input input;
    input.SetScreenSize(540, 960);
    // Far beyond the seed's last event at 3.0, so events with ordinary times are all due in one
    // call.
    script->Feed(input, 1e9);
    input.BeginFrame();
    input.BeginFrame();
  });
}

TEST_F(LoaderMutation, ResourceAndRemoteConfigurationJson) {
  const std::vector<std::string> seeds = {
      R"({"ab_test_segment": 3, "game_settings": {"rate_us_after_level": 5, "levels_config_path": "Levels", "f": 0.5}})",
      R"({"config": [{"id": 3, "cost": 100, "name": "rocket"}, {"id": 4, "cost": 2.5}]})",
      R"({"data": [{"type": 1, "healthByLevel": [1, 2, 3]}]})"};
  const std::filesystem::path file = data.Path() / "remote-config.json";
  Run(seeds, 3000, 2, [&](const std::string& text) {
    // Writing the document out visits every value in it, so one that parsed but cannot be written
    // fails here.
    if (auto doc = Resources::ParseJson(text, "mutant")) (void)doc->dump();
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the reader opens it. Truncating removes the tail of a longer earlier mutant.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    (void)ReadRemoteConfigFile(file);
  });
}

TEST_F(LoaderMutation, InstallFile) {
  const std::vector<std::string> seeds = {R"({"advertising_id": "0a1b2c3d-0000-4000-8000-000000000000",
                                             "rate_popup_shown": true})"};
  const std::filesystem::path file = data.Path() / "tolvkit-install.json";
  Run(seeds, 3000, 3, [&](const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    // Built anew for each mutant, so nothing held in memory carries over from the last one.
    InstallationState state(file);
    (void)state.RatePopupShown();
  });
}

// Mutants of a real file of `name` made by `make`, opened by `open`.
template <typename Make, typename Open>
void RunFile(const std::filesystem::path& folder, const std::string& name, int iterations, uint32_t seed, Make make,
             Open open) {
  const std::filesystem::path original = folder / ("seed-" + name);
  // Runs once. It must have closed the file by the time it returns, because the bytes are read
  // straight afterwards and serve as the seed for all mutants.
  make(original);
  auto bytes = Files::ReadBytes(original);
  ASSERT_TRUE(bytes && !bytes->empty());
  Mutator m(seed);
  for (int i = 0; i < iterations; ++i) {
    // A folder for each mutant keeps files that the opened store puts beside its own from reaching
    // the next run.
    const std::filesystem::path sub = folder / ("run-" + std::to_string(i));
    std::filesystem::create_directories(sub);
    const auto mutant = m.MutateBytes(*bytes);
    std::ofstream(sub / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(mutant.data()), static_cast<std::streamsize>(mutant.size()));
    try {
      open(sub / name);
    } catch (const std::exception& e) {
      FAIL() << "mutant " << i << " threw " << e.what();
    }
    // Reached only when open did not throw, since FAIL returns first.
    std::filesystem::remove_all(sub);
  }
}

TEST_F(LoaderMutation, PreferencesFile) {
  RunFile(
      data.Path(), "preferences.db", 1000, 4,
      [](const std::filesystem::path& file) {
        // Destroyed when the lambda ends, which closes the database before its bytes are read.
        SqlitePreferences p(file);
        for (int i = 0; i < 40; ++i) p.SetInt("level" + std::to_string(i), i);
        // The length is given because a plain literal would end at the NUL: 4 + 1 + 4 = 9 bytes.
        p.SetString("world", std::string("city\0evil", 9));
        p.SetFloat("volume", 0.5f);
        p.Save();
      },
      [](const std::filesystem::path& file) {
        SqlitePreferences p(file);
        for (const auto& [key, value] : p.Values()) (void)key.size();
        // Writes after reading, since damage that loading passes over may only show when the file
        // is changed.
        p.SetInt("after", 1);
        p.Save();
      });
}

TEST_F(LoaderMutation, StoreLedgerFile) {
  RunFile(
      data.Path(), "store-ledger.db", 1000, 5,
      [](const std::filesystem::path& file) {
        StoreLedger ledger(file);
        // The remainders by 2 and 3 give all four combinations of the two flags within the first
        // four entries.
        for (int i = 0; i < 20; ++i)
          ASSERT_TRUE(ledger.Add({"LOCAL." + std::to_string(i), "in.app.coins", i % 2 == 0, i % 3 == 0, "{}", i}));
      },
      [](const std::filesystem::path& file) {
        StoreLedger ledger(file);
        // The answers are thrown away: a damaged ledger may give any, so long as no call throws.
        for (const LedgerEntry& e : ledger.OpenEntries()) (void)ledger.Find(e.transactionId);
        (void)ledger.OwnedNonConsumables();
        (void)ledger.Add({"LOCAL.new", "in.app.coins", true, false, "{}", 1});
      });
}

}  // namespace
