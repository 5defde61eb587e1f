// The data folder and the files written into it: nothing is written through a
// link planted among the saves, a folder someone else controls is refused, and
// what the game writes is private to the user.
#include "platform/engine/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/support/FullDisk.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace Platform;

// Another user's id for a file or folder; only root can hand one over.
constexpr uid_t kOtherUser = 65534;

// Uses lstat, so a symbolic link reports its own mode and not its target's. A path that can't be
// read gives 0.
unsigned ModeOf(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// A file that can't be opened reads as an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FilesTest : public ::testing::Test {
 protected:
  // The record of failed saves is shared by the whole process, so it is cleared on both sides of
  // each test; otherwise the counts below would depend on which tests ran earlier.
  void SetUp() override { Files::ResetFailedSaves(); }
  void TearDown() override { Files::ResetFailedSaves(); }
  TestSupport::TempFolder data;
  // Where a planted link points: a file the game must never write.
  TestSupport::TempFolder elsewhere;
};

TEST_F(FilesTest, AtomicWriteNeverWritesThroughAPlantedTemporary) {
  // The victim lies outside the data folder, and the link to it sits at the save's name plus
  // ".tmp". Opening that name in the ordinary way would follow the link and put "saved" into the
  // victim.
  const fs::path victim = elsewhere.Path() / "victim";
  elsewhere.Write("victim", "keep me");
  const fs::path file = data.Path() / "healthList.txt";
  fs::create_symlink(victim, data.Path() / "healthList.txt.tmp");

  ASSERT_TRUE(Files::AtomicWrite(file, std::string("saved")));
  EXPECT_EQ(Read(victim), "keep me");
  EXPECT_EQ(Read(file), "saved");
  EXPECT_EQ(ModeOf(file), 0600u);
  // symlink_status looks at the link itself. A plain exists would follow it and answer for the
  // victim, which is still there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(data.Path() / "healthList.txt.tmp")));

  // A temporary left by a killed run is no obstacle either.
  data.Write("healthList.txt.tmp", "half a save");
  ASSERT_TRUE(Files::AtomicWrite(file, std::string("saved again")));
  EXPECT_EQ(Read(file), "saved again");
  EXPECT_EQ(Files::FailedSaves(), 0);
}

TEST_F(FilesTest, ADataFolderThatSavesCouldEscapeIsRefused) {
  const bool root = ::geteuid() == 0;
  fs::create_directories(elsewhere.Path() / "real");
  struct Case {
    const char* name;
    bool needsRoot;  // handing a file to another user
    // Returns void, which the ASSERT macros inside the lambdas need, since they leave the function
    // with a bare return.
    void (*plant)(const fs::path& folder, const fs::path& elsewhere);
    const char* says;  // empty: the folder is good
  } cases[] = {
      {"the folder is a link", false,
       [](const fs::path& f, const fs::path& e) { fs::create_symlink(e / "real", f); }, "it is a symbolic link"},
      {"the folder is another user's", true,
       [](const fs::path& f, const fs::path&) {
         fs::create_directories(f);
         ASSERT_EQ(::chown(f.c_str(), kOtherUser, kOtherUser), 0);
       },
       "it belongs to another user"},
      {"a link among the saves", false,
       [](const fs::path& f, const fs::path& e) {
         fs::create_directories(f);
         // Nothing has been created at the target in this test, so the link dangles and must be
         // refused all the same.
         fs::create_symlink(e / "victim", f / "preferences.db");
       },
       "its preferences.db is a symbolic link"},
      {"another user's file among the saves", true,
       [](const fs::path& f, const fs::path&) {
         fs::create_directories(f);
         std::ofstream(f / "analytics.jsonl") << "{}\n";
         ASSERT_EQ(::chown((f / "analytics.jsonl").c_str(), kOtherUser, kOtherUser), 0);
       },
       "its analytics.jsonl belongs to another user"},
      {"a folder of the user's own", false, [](const fs::path& f, const fs::path&) { fs::create_directories(f); }, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ordinary users still run the three cases that need no change of owner.
    if (c.needsRoot && !root) continue;  // without root no file can be given away
    const fs::path folder = data.Path() / ("case-" + std::to_string(n++));
    c.plant(folder, elsewhere.Path());
    const std::optional<std::string> why = Files::CheckDataFolder(folder);
    // An empty text marks the good folder, for which the check must return nothing at all.
    if (*c.says) {
      ASSERT_TRUE(why.has_value());
      EXPECT_EQ(*why, c.says);
    } else {
      EXPECT_EQ(why, std::nullopt);
    }
  }
  // The first case links its data folder to this one, so a check that created files before
  // refusing would leave them here.
  EXPECT_TRUE(fs::is_empty(elsewhere.Path() / "real")) << "nothing was made through the link";
}

TEST_F(FilesTest, TheDataFolderIsPrivateAndAFolderTheUserLockedStaysLocked) {
  // Neither level exists yet, so the check has to create the parent as well as the folder.
  const fs::path made = data.Path() / "new" / "vantage";
  EXPECT_EQ(Files::CheckDataFolder(made), std::nullopt);
  EXPECT_EQ(ModeOf(made), 0700u);

  const fs::path open = data.Path() / "open";
  // The mode given to a new directory is cut by the process's umask, so chmod sets it afterwards
  // to be exactly 0777.
  fs::create_directories(open);
  ::chmod(open.c_str(), 0777);
  EXPECT_EQ(Files::CheckDataFolder(open), std::nullopt);
  EXPECT_EQ(ModeOf(open), 0700u);

  const fs::path locked = data.Path() / "locked";
  fs::create_directories(locked);
  ::chmod(locked.c_str(), 0555);
  (void)Files::CheckDataFolder(locked);
  // The old mode is masked, not replaced: 0555 & 0700 = 0500. Setting 0700 outright would hand
  // back the write permission that the user took away.
  EXPECT_EQ(ModeOf(locked), 0500u) << "access is only taken away";
  ::chmod(locked.c_str(), 0700);
}

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : _name(name) {
    // Copies the text, because the pointer from getenv may no longer hold after a later setenv or
    // unsetenv. A variable that was not set leaves _value empty, which differs from one set to an
    // empty string.
    if (const char* v = std::getenv(name)) _value = v;
  }
  ~EnvGuard() {
    if (_value)
      ::setenv(_name, _value->c_str(), 1);
    else
      ::unsetenv(_name);
  }
  // A copy would restore the variable a second time, possibly after other code had changed it.
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  // Keeps only the pointer, so the name must outlive the guard; the string literals used here do.
  const char* _name;
  std::optional<std::string> _value;
};

TEST_F(FilesTest, WithoutAHomeTheDefaultFolderIsTheUsersOwnInTheTempFolder) {
  // The guards must exist before the variables are changed. Their destructors also run when the
  // skip or a failed assertion leaves the test early.
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME"), tmp("TMPDIR");
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  ::setenv("TMPDIR", data.Path().c_str(), 1);
  const fs::path folder = Files::DefaultDataFolder();
  // The user id in the name keeps users who share a temp folder apart: id 1000 gets vantage-1000.
  EXPECT_EQ(folder, data.Path() / ("vantage-" + std::to_string(::geteuid())));
  if (::geteuid() != 0) GTEST_SKIP() << "without root no folder can be given away";
  // Someone else made it first, to read the saves or plant links in it.
  fs::create_directories(folder);
  ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
  EXPECT_EQ(Files::CheckDataFolder(folder), "it belongs to another user");
}

TEST_F(FilesTest, FailedWritesAreLoggedOnceAndCounted) {
  TestSupport::LogCapture log;
  {
    // Writes of 64 bytes fail while this object lives. The block ends its life, so that the last
    // write of the test can succeed.
    TestSupport::FullDisk full(16);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Files::AtomicWrite(data.Path() / "state.json", std::string(64, 'x')));
  }
  // Each failure is counted, but the log gets a single line, so a game that saves often can't
  // flood it.
  EXPECT_EQ(Files::FailedSaves(), 5);
  EXPECT_EQ(log.Count("saving failed"), 1) << log.Text();
  EXPECT_NE(Files::FirstFailedSave().find("state.json"), std::string::npos);
  EXPECT_FALSE(fs::exists(data.Path() / "state.json.tmp")) << "no half-written temporary is left";
  EXPECT_TRUE(Files::AtomicWrite(data.Path() / "state.json", std::string(64, 'x'))) << "room again";
}

}  // namespace
