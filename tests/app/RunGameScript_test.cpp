// scripts/run-game.sh, which `make run` goes through: without a display the
// demo must play on a throwaway folder with the default remote values (the
// stage plan a fresh install meets), while the player's own flags win.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/support/ServiceTestSupport.h"
#include "platform/engine/DefaultAssets.h"

namespace {

// The path runs through the assets folder and back up with "..", so that folder has to exist for
// the script to be found.
const std::filesystem::path kScript = std::filesystem::path(Platform::DefaultAssetsRoot()) / "../scripts/run-game.sh";

// Runs the script headless-style with a stand-in binary that prints each
// argument on its own line and, with --data-dir, what the folder holds.
std::vector<std::string> ArgumentsPassed(const TestSupport::TempFolder& tmp, const std::string& extra) {
  const std::filesystem::path fake = tmp.Path() / "fake-vantage";
  tmp.Write("fake-vantage",
            "#!/usr/bin/env bash\n"
            "for a in \"$@\"; do echo \"$a\"; done\n"
            "while [ $# -gt 0 ]; do if [ \"$1\" = --data-dir ]; then test -d \"$2\" && echo folder-exists; fi; shift; done\n");
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  // Without the two display variables the script has no display to find, and TMPDIR makes its
  // throwaway folder land inside `tmp`. `extra` is left unquoted so that the shell splits it:
  // "--frames 5" becomes two arguments. The paths stand in plain single quotes and must not
  // contain one.
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR='" + tmp.Path().string() + "' bash '" +
                          kScript.string() + "' '" + fake.string() + "' " + extra + " 2>&1";
  std::vector<std::string> lines;
  FILE* pipe = popen(cmd.c_str(), "r");
  // An empty list fails the checks of every test here, so a shell that did not start cannot pass
  // for a good run.
  if (!pipe) return lines;
  std::array<char, 4096> buffer{};
  std::string out;
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  // pclose waits for the script to end, so its cleanup is over before the caller looks for the
  // folder.
  EXPECT_EQ(pclose(pipe), 0) << out;
  size_t start = 0;
  // Cuts at each newline and keeps empty lines. A last piece without a newline is dropped: "a\nb"
  // gives only "a".
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(out.substr(start, end - start));
  return lines;
}

std::string After(const std::vector<std::string>& args, const std::string& flag) {
  // Writing i + 1 < size() keeps an empty list from wrapping below zero. A flag that is missing or
  // stands last gives an empty string, and of repeated flags the first one counts.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == flag) return args[i + 1];
  return {};
}

TEST(RunGameScript, TheHeadlessDemoPlaysOnAThrowawayFolderWithTheDefaultRemoteValues) {
  TestSupport::TempFolder tmp;
  const auto args = ArgumentsPassed(tmp, "");
  const std::string data = After(args, "--data-dir");
  ASSERT_FALSE(data.empty());
  // The parent must be TMPDIR itself, so a folder nested deeper would fail.
  EXPECT_EQ(std::filesystem::path(data).parent_path(), tmp.Path()) << "a fresh folder under TMPDIR";
  EXPECT_NE(std::find(args.begin(), args.end(), "folder-exists"), args.end()) << "the folder exists while the game runs";
  EXPECT_FALSE(std::filesystem::exists(data)) << "and is gone after";
  EXPECT_NE(std::find(args.begin(), args.end(), "--headless"), args.end());
  EXPECT_EQ(std::find(args.begin(), args.end(), "--remote-config"), args.end()) << "no remote file of the demo's own";
}

TEST(RunGameScript, ThePlayersOwnFolderAndRemoteFileWin) {
  TestSupport::TempFolder tmp;
  const auto args = ArgumentsPassed(tmp, "--data-dir /tmp/mine --remote-config /tmp/remote.json --frames 5");
  // A count of 1 shows that the player's flag replaces the script's own. Passing both would leave
  // the choice to the binary's parser.
  EXPECT_EQ(std::count(args.begin(), args.end(), "--data-dir"), 1);
  EXPECT_EQ(After(args, "--data-dir"), "/tmp/mine");
  EXPECT_EQ(std::count(args.begin(), args.end(), "--remote-config"), 1);
  EXPECT_EQ(After(args, "--remote-config"), "/tmp/remote.json");
  EXPECT_EQ(std::count(args.begin(), args.end(), "--frames"), 1);
}

TEST(RunGameScript, HelpGoesStraightToTheGameBeforeAnythingElseIsSaid) {
  for (const char* flag : {"--help", "-h"}) {
    TestSupport::TempFolder tmp;
    const auto args = ArgumentsPassed(tmp, flag);
    // The whole list is compared, so any line from the script, on stdout or stderr, fails the
    // test.
    EXPECT_EQ(args, std::vector<std::string>{flag}) << "only the flag, and no demo line before it";
  }
}

}  // namespace
