/*
 * Checks that SqlitePreferences serves values from memory, writes them to its database at a commit
 * and returns them with their types after a reopen. Each test gets a folder of its own, and the
 * durability checks read through a second object, so what they compare has come from the file. The
 * other tests make things go wrong: a writer killed while it runs, damaged bytes, planted links,
 * an unusable folder, a full disk and rows of the wrong shape. In those cases the store must keep
 * running, and saves already in the file must not be lost to a passing fault.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include "platform/engine/Files.h"
#include "platform/engine/Preferences.h"
#include "platform/support/FullDisk.h"
#include "platform/support/ServiceTestSupport.h"

using namespace Platform;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir = std::filesystem::temp_directory_path() /
          ("vantage-prefs-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An aborted run may have left a folder behind under a process id that is now in use again.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = dir / "preferences.db";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir, file;
};

TEST_F(PreferencesTest, ValuesSurviveReopenWithTheirTypes) {
  {
    SqlitePreferences p(file);
    p.SetInt("level", 7);
    p.SetFloat("Volume", 0.5f);
    p.SetString("OwnedSkins", "1,2,3");
    p.SetString("Quote", "it's \"fine\"; DROP TABLE prefs;--");
    p.SetInt("Gone", 1);
    p.Save();
    // Deleted only after a Save, so the row has to vanish from the file and not just from memory.
    p.DeleteKey("Gone");
    p.Save();
  }
  SqlitePreferences p(file);
  EXPECT_EQ(p.GetInt("level"), 7);
  EXPECT_FLOAT_EQ(p.GetFloat("Volume"), 0.5f);
  EXPECT_EQ(p.GetString("OwnedSkins"), "1,2,3");
  EXPECT_EQ(p.GetString("Quote"), "it's \"fine\"; DROP TABLE prefs;--");
  EXPECT_FALSE(p.HasKey("Gone"));
  EXPECT_EQ(p.GetInt("level_missing", -1), -1);
  EXPECT_EQ(p.GetInt("Volume", 3), 3) << "a key of another type answers the default";
}

TEST_F(PreferencesTest, DeleteAllThenWritesAreDurable) {
  {
    SqlitePreferences p(file);
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.Save();
    p.DeleteAll();
    // Shares one Save with the DeleteAll before it, so the order must hold: clearing after this
    // write would lose "c".
    p.SetInt("c", 3);
    p.Save();
  }
  SqlitePreferences p(file);
  EXPECT_FALSE(p.HasKey("a"));
  EXPECT_FALSE(p.HasKey("b"));
  EXPECT_EQ(p.GetInt("c"), 3);
}

TEST_F(PreferencesTest, KilledWriterLosesNothingItCommitted) {
  int pipeFd[2];
  ASSERT_EQ(::pipe(pipeFd), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFd[0]);
    SqlitePreferences p(file);
    // Has no end of its own: the child runs until it is killed or its write to the pipe fails.
    for (int32_t i = 1;; ++i) {
      p.SetInt("level", i);
      p.SetString("Plan", std::to_string(i) + "," + std::to_string(i * 2));
      p.CommitIfDirty();  // what the engine does at the end of every frame
      // Sent only after the commit, so each number the parent reads stands for a commit already
      // made. _exit leaves without running the test framework's cleanup, which would delete the
      // folder the parent still needs.
      if (::write(pipeFd[1], &i, sizeof i) != sizeof i) ::_exit(1);
    }
  }
  ::close(pipeFd[1]);
  // Holds the last number read. The loop stops at 200, or earlier if the child dies and the pipe
  // closes.
  int32_t acknowledged = 0, v = 0;
  while (acknowledged < 200 && ::read(pipeFd[0], &v, sizeof v) == sizeof v) acknowledged = v;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(pipeFd[0]);

  SqlitePreferences p(file);
  EXPECT_FALSE(p.RecoveredFromDamage());
  int32_t level = p.GetInt("level");
  // The child may commit further between the last read and the kill, so the file can be ahead of
  // the acknowledged number but never behind it.
  EXPECT_GE(level, acknowledged);
  // The two keys depend on each other: level 200 must come with "200,400". A commit torn in two
  // would leave a pair that does not match.
  EXPECT_EQ(p.GetString("Plan"), std::to_string(level) + "," + std::to_string(level * 2))
      << "both keys of a commit land together";
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndDefaultsServe) {
  {
    std::ofstream out(file, std::ios::binary);
    out << "SQLite format 3";
    // The first byte written is 0, which completes SQLite's 16-byte magic string. The file
    // therefore passes for a database until the rest of its header is read.
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(i * 37));
  }
  SqlitePreferences p(file);
  EXPECT_TRUE(p.RecoveredFromDamage());
  EXPECT_EQ(p.GetInt("level", 1), 1);
  p.SetInt("level", 2);
  p.Save();
  bool aside = false;
  for (auto& e : std::filesystem::directory_iterator(dir))
    aside = aside || e.path().filename().string().find("preferences.db.damaged-1") == 0;
  EXPECT_TRUE(aside) << "the damaged file is kept for inspection";
  SqlitePreferences again(file);
  EXPECT_FALSE(again.RecoveredFromDamage());
  EXPECT_EQ(again.GetInt("level"), 2);
}

TEST_F(PreferencesTest, ReadsComeFromMemoryAndWritesWaitForCommit) {
  SqlitePreferences writer(file);
  writer.SetInt("coins", 10);
  EXPECT_EQ(writer.GetInt("coins"), 10);
  EXPECT_TRUE(writer.IsDirty());
  {
    // A second object shares no memory with the writer, so it sees only what the file holds.
    SqlitePreferences reader(file);
    EXPECT_FALSE(reader.HasKey("coins")) << "nothing reached the file before the commit";
  }
  writer.CommitIfDirty();
  EXPECT_FALSE(writer.IsDirty());
  SqlitePreferences reader(file);
  EXPECT_EQ(reader.GetInt("coins"), 10);
}

}  // namespace

namespace {

TEST_F(PreferencesTest, NulBytesInKeysAndValuesSurviveReopen) {
  // The lengths are given because a plain literal would end at the NUL: 4 + 1 + 4 = 9 here and 3 +
  // 1 + 6 = 10 below.
  const std::string world("city\0evil", 9);
  const std::string longKey("key\0suffix", 10);
  {
    SqlitePreferences p(file);
    p.SetString("world", world);
    p.SetInt("key", 1);
    // Were the key cut at its NUL, this would overwrite "key" and leave two values instead of
    // three.
    p.SetInt(longKey, 2);
    p.Save();
  }
  SqlitePreferences p(file);
  EXPECT_EQ(p.GetString("world"), world);
  EXPECT_EQ(p.GetInt("key"), 1) << "a longer key with a NUL is another key";
  EXPECT_EQ(p.GetInt(longKey), 2);
  EXPECT_EQ(p.Values().size(), 3u);
}

TEST_F(PreferencesTest, AnUnusableFolderIsReportedAndNothingClaimsAMove) {
  // A regular file stands where a folder is needed, so no database can be created beneath it.
  std::ofstream(dir / "a-file") << "x";
  TestSupport::LogCapture log;
  SqlitePreferences p(dir / "a-file" / "preferences.db");
  p.SetInt("level", 2);
  p.Save();
  EXPECT_EQ(log.Count("kept as"), 0) << log.Text();
  EXPECT_EQ(log.Count("will not be saved"), 1) << log.Text();
}

TEST_F(PreferencesTest, APlantedLinkIsNeverWrittenThroughAndTheFilesArePrivate) {
  // SQLite keeps a write-ahead log and a shared-memory file beside the database, so a link can
  // wait under any of the three names.
  for (const char* planted : {"preferences.db", "preferences.db-wal", "preferences.db-shm"}) {
    SCOPED_TRACE(planted);
    // Starts each round with an empty folder, so that just one of the names is a link.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    TestSupport::TempFolder elsewhere;
    elsewhere.Write("victim", "keep me");
    std::filesystem::create_symlink(elsewhere.Path() / "victim", dir / planted);
    {
      SqlitePreferences p(file);
      p.SetInt("level", 3);
      p.Save();
    }
    std::ifstream in(elsewhere.Path() / "victim", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "keep me");
  }
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  SqlitePreferences p(file);
  p.SetInt("level", 3);
  p.Save();
  // p is still open here on purpose: SQLite normally removes the -wal and -shm files when the last
  // connection closes.
  for (const char* name : {"preferences.db", "preferences.db-wal", "preferences.db-shm"})
    EXPECT_EQ(std::filesystem::status(dir / name).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << name;
}

TEST_F(PreferencesTest, AFullDiskIsLoggedOnceAndEveryFailedCommitCounted) {
  // The counter is shared by the whole process, so it is reset before the test and again after it.
  Files::ResetFailedSaves();
  SqlitePreferences p(file);
  p.SetInt("level", 1);
  // Saved while there is room, so the database already exists and only later commits fail.
  p.Save();
  TestSupport::LogCapture log;
  constexpr int kFrames = 20;
  {
    TestSupport::FullDisk full(64 * 1024);
    for (int i = 0; i < kFrames; ++i) {
      // 256 KiB cannot fit into the 64 KiB allowed. A new letter in each frame makes every value
      // differ from the last, and the final one is 'a' + 19 = 't'.
      p.SetString("Plan", std::string(256 * 1024, static_cast<char>('a' + i)));
      p.CommitIfDirty();  // what the engine does at the end of every frame
    }
    EXPECT_TRUE(p.IsDirty());
  }
  EXPECT_EQ(log.Count("\n"), 1) << "one line for them all:\n" << log.Text();
  EXPECT_EQ(Files::FailedSaves(), kFrames);
  p.CommitIfDirty();
  EXPECT_FALSE(p.IsDirty()) << "with room again everything held is written";
  SqlitePreferences again(file);
  EXPECT_EQ(again.GetString("Plan"), std::string(256 * 1024, static_cast<char>('a' + kFrames - 1)));
  Files::ResetFailedSaves();
}

TEST_F(PreferencesTest, AFullDiskAtTheStartKeepsTheSavesWhereTheyAre) {
  {
    SqlitePreferences p(file);
    // There is no Save here: the 5 expected at the end shows that the value reaches the file when
    // p goes out of scope.
    p.SetInt("level", 5);
  }
  std::filesystem::remove(dir / "preferences.db-shm");  // to be made again, which needs room
  {
    TestSupport::FullDisk full(1024);
    SqlitePreferences p(file);
    EXPECT_FALSE(p.RecoveredFromDamage());
    // Set on a store that could not open its file properly; this 1 must not replace the 5 already
    // saved.
    p.SetInt("level", 1);
    p.Save();
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "preferences.db.damaged-1"));
  SqlitePreferences p(file);
  EXPECT_EQ(p.GetInt("level"), 5);
}

TEST_F(PreferencesTest, UnreadableRowsAreSkippedAndTheRestLoads) {
  {
    // A file made elsewhere, without the NOT NULL of ours.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const char* sql =
        "CREATE TABLE prefs(key TEXT, kind INTEGER, ivalue INTEGER, fvalue REAL, svalue TEXT);"
        "INSERT INTO prefs VALUES(NULL, 0, 5, NULL, NULL);"
        "INSERT INTO prefs VALUES('odd kind', 9, 5, NULL, NULL);"
        "INSERT INTO prefs VALUES('no kind', NULL, 5, NULL, NULL);"
        "INSERT INTO prefs VALUES('name', 2, NULL, NULL, NULL);"
        "INSERT INTO prefs VALUES('level', 0, 4, NULL, NULL);";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  SqlitePreferences p(file);
  EXPECT_EQ(p.GetInt("level"), 4);
  EXPECT_EQ(p.GetString("name", "x"), "") << "a NULL string value reads as empty";
  EXPECT_FALSE(p.HasKey("odd kind"));
  EXPECT_FALSE(p.HasKey("no kind"));
  // Only "name" and "level" count. The rows with a NULL key, with kind 9 and with a NULL kind are
  // left out.
  EXPECT_EQ(p.Values().size(), 2u);
  // Saving has to work on this table too, although it was created without the usual constraints.
  p.SetInt("level", 5);
  p.Save();
  SqlitePreferences again(file);
  EXPECT_EQ(again.GetInt("level"), 5);
}

}  // namespace
