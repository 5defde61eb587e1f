// The binary's command line: bad values are refused with a message that says
// what is wrong, before anything runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ShellRun.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using AppTests::Quote;
using AppTests::RunResult;

// Puts the binary's path, two fixed flags and the test's own arguments into one shell line. Each
// argument is quoted on its own, so an empty one still arrives, as '', and a path with spaces
// stays whole. The fixed flags come first, so the --log-level case below gives that flag a second
// time.
RunResult Vantage(const std::vector<std::string>& args) {
  std::string cmd = Quote(VANTAGE_BINARY) + " --headless --log-level warning";
  for (const std::string& a : args) cmd += " " + Quote(a);
  return AppTests::RunShell(cmd);
}

class CommandLine : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each TEST_F, so no test sees another's saves. The cases
  // inside one test do share this folder.
  TestSupport::TempFolder data;
};

TEST_F(CommandLine, BadValuesAreRefusedWithTheFlagsRange) {
  struct Case {
    // The flag first and its value last: front() and back() below rely on that order.
    std::vector<std::string> args;
    // A piece of the expected message, found anywhere in the output.
    const char* says;
  } cases[] = {
      {{"--frames", "-5"}, "--frames takes a whole number from 0 to 1000000000, not '-5'"},
      {{"--frames", "many"}, "--frames takes a whole number from 0 to 1000000000, not 'many'"},
      {{"--frames", "99999999999999999999"}, "--frames takes a whole number from 0 to 1000000000"},
      {{"--frames", "1000000001"}, "--frames takes a whole number from 0 to 1000000000"},
      {{"--log-level", "verbose"}, "verbose"},
      {{"--dt", "0"}, "--dt takes seconds from 0.0001 to 1, not '0'"},
      {{"--dt", "-1"}, "--dt takes seconds from 0.0001 to 1"},
      {{"--dt", "nan"}, "--dt takes seconds from 0.0001 to 1"},
      {{"--dt", "1e-50"}, "--dt takes seconds from 0.0001 to 1, not '1e-50'"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, not '-1'"},
      {{"--seed", "18446744073709551616"}, "--seed takes a whole number from 0 to 18446744073709551615"},
      {{"--sdk-init-delay", "nan"}, "--sdk-init-delay takes seconds from 0 to 3600, not 'nan'"},
      {{"--sdk-init-delay", "inf"}, "--sdk-init-delay takes seconds from 0 to 3600"},
      {{"--sdk-init-delay", "-0.5"}, "--sdk-init-delay takes seconds from 0 to 3600"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--assets", "/no/such/folder"}, "/no/such/folder"},
      {{"--render-scale", "0"}, "--render-scale takes a share from 0.1 to 1, not '0'"},
      {{"--render-scale", "2"}, "--render-scale takes a share from 0.1 to 1, not '2'"},
      {{"--screenshot-on", "BankScreen:bank.png"}, "--screenshot-on takes SCREEN+FRAMES:PNG, not 'BankScreen:bank.png'"},
      {{"--screenshot-on", "BankScreen+60"}, "--screenshot-on takes SCREEN+FRAMES:PNG"},
      {{"--screenshot-on", "+60:bank.png"}, "--screenshot-on takes SCREEN+FRAMES:PNG"},
      {{"--screenshot-on", "BankScreen+-1:bank.png"}, "--screenshot-on takes SCREEN+FRAMES:PNG"},
      {{"--screenshot-on", "BankScreen+60:bank.png"}, "need the OpenGL renderer: drop --headless"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    std::vector<std::string> args = c.args;
    // A value that got through by mistake would then save in the test's folder. The empty
    // --data-dir case goes without this, because a second, good folder would follow the bad one on
    // the same line.
    if (c.args.front() != "--data-dir") args.insert(args.end(), {"--data-dir", data.Path().string()});
    RunResult run = Vantage(args);
    // 2 is the code these tests expect for a refused start. A crash gives -1 from RunShell and so
    // fails here too.
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    // The largest double, about 1.798e+308, reads like this when rounded to two digits. A flag's
    // range must show its real upper end and not the limit of the number type.
    EXPECT_EQ(run.output.find("1.8e+308"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("headless run"), std::string::npos) << "nothing ran";
  }
}

TEST_F(CommandLine, HelpShowsTheDefaultsAndTheSceneNames) {
  const RunResult run = Vantage({"--help"});
  EXPECT_EQ(run.status, 0) << run.output;
  // Each string is looked for by itself, so the help's order and layout may change. 0.0166667 is
  // 1/60 in six significant digits, a step of one frame at 60 a second.
  for (const char* shown : {"--dt", "0.0166667", "--ads", "watch", "--store", "buy", "--sdk-init-delay", "0.5",
                            "Loading", "GameplayScene"})
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << " in\n" << run.output;
}

TEST_F(CommandLine, AnAssetsFolderWithoutTheGameStopsTheStart) {
  // One config file is present, so the refusal has to tell what is there from what is missing.
  data.Write("assets/Configs/UiPrefabMapping.json", "{}");
  RunResult run = Vantage(
      {"--frames", "2", "--data-dir", (data.Path() / "saves").string(), "--assets", (data.Path() / "assets").string()});
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("does not hold the game's assets; missing Configs/WeaponCustomizationConfig"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("UiPrefabMapping"), std::string::npos) << "only what is missing is named\n" << run.output;
  EXPECT_EQ(run.output.find("headless run"), std::string::npos) << "nothing ran";
  // Looks for the database and not for the folder, which leaves open whether "saves" itself was
  // made before the refusal.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "saves" / "preferences.db")) << "nothing was saved";
}

TEST_F(CommandLine, AnUnusableDataFolderStopsTheStartWithItsName) {
  // Serves two cases: the file given as the folder itself, and a path below it, where no folder
  // can be made.
  data.Write("a-file", "not a folder");
  const std::filesystem::path locked = data.Path() / "locked";
  std::filesystem::create_directories(locked);
  ::chmod(locked.c_str(), 0500);
  // Mode 0500 lets the owner list and enter the folder but not write to it. Where access() still
  // reports it writable, the case has nothing to show and is skipped in the loop.
  const bool lockHolds = ::access(locked.c_str(), W_OK) != 0;  // root writes anyway
  // Saves that would go through a link or into a folder another user controls.
  data.Write("victim", "keep me");
  // "real" would do as a data folder, so the link leading to it is the only reason to refuse
  // "linked". It must still be empty at the end.
  std::filesystem::create_directories(data.Path() / "real");
  std::filesystem::create_symlink(data.Path() / "real", data.Path() / "linked");
  // Here the folder is genuine and the database inside it is the link. A save that followed it
  // would overwrite "victim", whose text is compared after the loop.
  std::filesystem::create_directories(data.Path() / "planted");
  std::filesystem::create_symlink(data.Path() / "victim", data.Path() / "planted" / "preferences.db");
  const std::filesystem::path foreign = data.Path() / "foreign";
  std::filesystem::create_directories(foreign);
  // The && stops before chown for an ordinary user, which leaves givenAway false and the case
  // skipped. So an ordinary account normally tests the locked folder, and root the foreign one.
  const bool givenAway = ::geteuid() == 0 && ::chown(foreign.c_str(), 65534, 65534) == 0;  // only root can
  struct Case {
    std::filesystem::path folder;
    // The reason, which has to follow "cannot be used: " directly in the message.
    const char* says;
  } cases[] = {
      {data.Path() / "a-file", "it is not a folder"},
      {data.Path() / "a-file" / "below", "it cannot be created"},
      {locked, "it is not writable"},
      {"/proc/vantage-data", "it cannot be created"},  // a place nobody may write, root included
      {data.Path() / "linked", "it is a symbolic link"},
      {data.Path() / "planted", "its preferences.db is a symbolic link"},
      {foreign, "it belongs to another user"},
  };
  for (const Case& c : cases) {
    if (c.folder == locked && !lockHolds) continue;
    if (c.folder == foreign && !givenAway) continue;
    SCOPED_TRACE(c.folder.string());
    RunResult run = Vantage({"--frames", "1", "--data-dir", c.folder.string()});
    EXPECT_EQ(run.status, 2);
    // The whole sentence is put together with the folder's path, so a right reason given for a
    // wrong folder fails too.
    EXPECT_NE(run.output.find("data folder " + c.folder.string() + " cannot be used: " + c.says), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("kept as"), std::string::npos) << "nothing was moved aside" << run.output;
  }
  ::chmod(locked.c_str(), 0700);
  // Read after all the cases have run. A changed, emptied or deleted file each gives a text other
  // than "keep me", since a stream that cannot open reads as empty.
  std::ifstream victim(data.Path() / "victim");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(victim)), std::istreambuf_iterator<char>()), "keep me");
  EXPECT_TRUE(std::filesystem::is_empty(data.Path() / "real"));
}

TEST_F(CommandLine, AGoodRunStillRunsAndSavesPrivately) {
  // The test does not create this folder, so the mode checked below is the one the binary gave it.
  const std::filesystem::path folder = data.Path() / "saves";
  RunResult run = Vantage({"--frames", "60", "--data-dir", folder.string()});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(folder / "preferences.db"));
  using std::filesystem::perms;
  // The mask keeps the nine permission bits and drops set-id and sticky ones. The rest must be
  // exactly 0700.
  EXPECT_EQ(std::filesystem::status(folder).permissions() & perms::all, perms::owner_all);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++files;
    // An exact match with 0600: 0640 would let the group read, and 0400 would fail as well.
    EXPECT_EQ(entry.status().permissions() & perms::all, perms::owner_read | perms::owner_write)
        << entry.path().filename() << " is private";
  }
  // Without this the loop would pass on an empty folder. It is a lower bound, so further files may
  // appear as long as they are private too.
  EXPECT_GE(files, 3) << "the preferences, the analytics journal and the SDK's installation file";
}

TEST_F(CommandLine, AFullDiskFailsTheRunWithOneLineForAllItsLostSaves) {
  // Files cannot grow past 32 KB (in blocks of 512 bytes): the preferences
  // open and take their first commits, later ones do not fit. An ignored
  // SIGXFSZ makes the writes fail instead of the process.
  std::string cmd = "trap '' XFSZ; ulimit -f 64; exec " + AppTests::Quote(VANTAGE_BINARY) +
                    " --headless --log-level error --frames 600 --data-dir " + AppTests::Quote(data.Path().string());
  // Two layers of quoting: the paths for the inner sh, then the whole line for the shell that
  // popen starts. The trap and the limit belong to the inner sh and pass through exec to the
  // binary, whose exit code becomes that of sh.
  RunResult run = AppTests::RunShell("sh -c " + AppTests::Quote(cmd));
  EXPECT_EQ(run.status, 5) << run.output;
  size_t first = run.output.find("saving failed");
  // Must stop the test here: npos + 1 wraps to 0, so the search below would start at the
  // beginning, find nothing and pass.
  ASSERT_NE(first, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("saving failed", first + 1), std::string::npos)
      << "one line, not one a frame\n"
      << run.output;
  EXPECT_NE(run.output.find("saves failed this run"), std::string::npos) << run.output;
}

TEST_F(CommandLine, AScriptOfTheWrongShapeNamesTheEventAndField) {
  // Events count from 0, so "event 1" is the second one, whose finger is a string. The sound event
  // before it shows that the message carries the right index and not just the first.
  data.Write("script.json", R"({"events": [{"t": 0, "type": "tap"}, {"t": 1, "type": "tap", "finger": "two"}]})");
  RunResult run = Vantage(
      {"--frames", "2", "--data-dir", data.Path().string(), "--script", (data.Path() / "script.json").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("event 1 field 'finger'"), std::string::npos) << run.output;
}

}  // namespace
