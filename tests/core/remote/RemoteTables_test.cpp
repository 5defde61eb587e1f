/*
 * Checks how getters for table keys turn their stored text into a table. Text that starts with
 * "outfile:" names a file in the Configs folder of the assets, and other text is the table itself.
 * A bad name or a missing file sends an exception event and leads to the key's default table, then
 * to empty text. The fixture packs a few small files, starts an engine on them and clears both the
 * shared record and the list of sent events, so each test counts only its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/remote/RemoteConfigSource.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "platform/engine/Engine.h"
#include "core/reports/CustomExceptionEvent.h"

namespace {

using namespace Game::Configs;
namespace fs = std::filesystem;

// Gives each test its own asset folder, named after the test. Files are written before the engine
// starts on that folder, and the engine is gone before the folder is deleted.
class RemoteTables : public ::testing::Test {
 protected:
  void SetUp() override {
    _root = fs::path(::testing::TempDir()) /
            ("remote_tables_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removes what an interrupted earlier run may have left.
    fs::remove_all(_root);
    fs::create_directories(_root / "Configs");
    Write("Configs/bonus_levels.json", R"({"config":[{"id":"b1"}]})");
    // A .txt file next to the .json ones: a reference gives no extension, and both kinds must be
    // found.
    Write("Configs/other_bonus.txt", R"({"config":[]})");
    Write("Configs/weapons_cost.json", R"({"config":[{"id":3,"cost":100}]})");
    // Lies outside Configs, so "outfile:../secret" points at a file that really exists.
    Write("secret.json", R"({"secret":true})");
    Platform::EngineConfig config;
    config.assetsRoot = _root;
    _engine = std::make_unique<Platform::Engine>(config);
    RemoteConfigSource::Reset();
    Analytics::CustomExceptionEvent::ForgetSent();
  }
  void TearDown() override {
    RemoteConfigSource::Reset();
    _engine.reset();
    fs::remove_all(_root);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line runs.
  void Write(const std::string& path, const std::string& text) { std::ofstream(_root / path) << text; }
  // Replaces all remote data with this one key; the other keys return to their defaults.
  static void Set(const char* key, const std::string& text) { RemoteConfigSource::SetRemoteData({{key, text}}); }
  static const std::vector<Analytics::CustomExceptionReport>& Reports() {
    return Analytics::CustomExceptionEvent::Sent();
  }

  fs::path _root;
  std::unique_ptr<Platform::Engine> _engine;
};

TEST_F(RemoteTables, DefaultReferenceAnswersTheWholePackedTable) {
  EXPECT_EQ(RemoteConfigWrapper::BonusLevels(), R"({"config":[{"id":"b1"}]})");
  EXPECT_EQ(RemoteConfigWrapper::WeaponsCostConfig(), R"({"config":[{"id":3,"cost":100}]})");
  EXPECT_TRUE(Reports().empty());
}

// The prefix inside the JSON text must not trigger a lookup.
TEST_F(RemoteTables, InlineJsonIsAnsweredAsIs) {
  const std::string inlineTable = R"({"config":[{"name":"outfile:bonus_levels"}]})";
  Set("bonus_levels", inlineTable);
  // Only a value that starts with the reference prefix is a reference.
  EXPECT_EQ(RemoteConfigWrapper::BonusLevels(), inlineTable);
}

TEST_F(RemoteTables, ReferenceToAnotherPackedTable) {
  Set("bonus_levels", "outfile:other_bonus");
  EXPECT_EQ(RemoteConfigWrapper::BonusLevels(), R"({"config":[]})");
  // A further ':' ends the name.
  Set("bonus_levels", "outfile:other_bonus:v2");
  EXPECT_EQ(RemoteConfigWrapper::BonusLevels(), R"({"config":[]})");
}

TEST_F(RemoteTables, RefusedNamesFallBackToTheDefaultWithAnEvent) {
  for (const std::string value : {"outfile:../secret", "outfile:", "outfile:bad name", "outfile:/etc/passwd",
                                  "outfile:Configs/bonus_levels", "outfile:..\\secret"}) {
    // Cleared for each value, so the size of 1 below means one event per refused name.
    Analytics::CustomExceptionEvent::ForgetSent();
    Set("bonus_levels", value);
    EXPECT_EQ(RemoteConfigWrapper::BonusLevels(), R"({"config":[{"id":"b1"}]})") << value;
    ASSERT_EQ(Reports().size(), 1u) << value;
    EXPECT_EQ(Reports()[0].label, "RemoteConfigWrapper;Incorrect_table_name");
    // "bonus_levels" has to appear even for names that do not contain it, such as "bad name", so
    // the detail must identify the key.
    EXPECT_NE(Reports()[0].detail.find("bonus_levels"), std::string::npos);
  }
}

TEST_F(RemoteTables, MissingTableFallsBackToTheDefaultThenToEmpty) {
  Set("bonus_levels", "outfile:no_such_table");
  EXPECT_EQ(RemoteConfigWrapper::BonusLevels(), R"({"config":[{"id":"b1"}]})");
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].label, "RemoteConfigWrapper;Table_not_exists");

  // The default's own table is not packed here.
  Analytics::CustomExceptionEvent::ForgetSent();
  // The default is itself a reference, "outfile:overridden_levels", and no such file was written.
  // With nothing further to fall back on, the getter answers empty text and sends one event.
  EXPECT_EQ(RemoteConfigWrapper::OverriddenLevels(), "");
  EXPECT_EQ(Reports().size(), 1u);
  Set("overridden_levels", "outfile:no_such_table");
  EXPECT_EQ(RemoteConfigWrapper::OverriddenLevels(), "");
}

TEST(RemoteTableNames, OnlyLettersDigitsUnderscoreAndDash) {
  for (const char* ok : {"bonus_levels", "event-data-2", "A"})
    EXPECT_TRUE(RemoteConfigWrapper::IsValidTableName(ok)) << ok;
  // The last entry ends in a two-byte UTF-8 letter: only ASCII letters count. The dot is refused
  // too, so a name cannot carry an extension.
  for (const char* bad : {"", "..", "a/b", "a.b", "a b", "a\\b", "caf\xc3\xa9"})
    EXPECT_FALSE(RemoteConfigWrapper::IsValidTableName(bad)) << bad;
}

}  // namespace
