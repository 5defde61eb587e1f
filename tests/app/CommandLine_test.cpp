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

#include "ShellRun.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using AppTests::Quote;
using AppTests::RunResult;

RunResult Vantage(const std::vector<std::string>& args) {
  std::string cmd = Quote(VANTAGE_BINARY) + " --headless --log-level warning";
  for (const std::string& a : args) cmd += " " + Quote(a);
  return AppTests::RunShell(cmd);
}

class CommandLine : public ::testing::Test {
 protected:
  TestSupport::TempFolder data;
};

TEST_F(CommandLine, BadValuesAreRefusedWithAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--frames", "-5"}, "--frames takes a whole number from 0, not '-5'"},
      {{"--frames", "many"}, "--frames takes a whole number"},
      {{"--log-level", "verbose"}, "verbose"},
      {{"--dt", "0"}, "--dt takes seconds above 0 and at most 1, not '0'"},
      {{"--dt", "-1"}, "--dt takes seconds"},
      {{"--dt", "nan"}, "--dt takes seconds"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    std::vector<std::string> args = c.args;
    if (c.args.front() != "--data-dir") args.insert(args.end(), {"--data-dir", data.Path().string()});
    RunResult run = Vantage(args);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("1.8e+308"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("headless run"), std::string::npos) << "nothing ran";
  }
}

TEST_F(CommandLine, AnUnusableDataFolderStopsTheStartWithItsName) {
  data.Write("a-file", "not a folder");
  const std::filesystem::path locked = data.Path() / "locked";
  std::filesystem::create_directories(locked);
  ::chmod(locked.c_str(), 0500);
  const bool lockHolds = ::access(locked.c_str(), W_OK) != 0;  // root writes anyway
  struct Case {
    std::filesystem::path folder;
    const char* says;
  } cases[] = {
      {data.Path() / "a-file", "it is not a folder"},
      {data.Path() / "a-file" / "below", "it cannot be created"},
      {locked, "it is not writable"},
      {"/proc/vantage-data", "it cannot be created"},  // a place nobody may write, root included
  };
  for (const Case& c : cases) {
    if (c.folder == locked && !lockHolds) continue;
    SCOPED_TRACE(c.folder.string());
    RunResult run = Vantage({"--frames", "1", "--data-dir", c.folder.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("data folder " + c.folder.string() + " cannot be used: " + c.says), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("kept as"), std::string::npos) << "nothing was moved aside" << run.output;
  }
  ::chmod(locked.c_str(), 0700);
}

TEST_F(CommandLine, AGoodRunStillRunsAndSaves) {
  RunResult run = Vantage({"--frames", "2", "--data-dir", data.Path().string()});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "preferences.db"));
}

TEST_F(CommandLine, AScriptOfTheWrongShapeNamesTheEventAndField) {
  data.Write("script.json", R"({"events": [{"t": 0, "type": "tap"}, {"t": 1, "type": "tap", "finger": "two"}]})");
  RunResult run = Vantage(
      {"--frames", "2", "--data-dir", data.Path().string(), "--script", (data.Path() / "script.json").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("event 1 field 'finger'"), std::string::npos) << run.output;
}

}  // namespace
