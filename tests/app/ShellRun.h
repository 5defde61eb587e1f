#pragma once
// Runs a shell command line and keeps what it printed, for the tests that
// start the game binary itself.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace AppTests {

struct RunResult {
  int status = -1;     // the exit code; -1 when the command did not end normally
  std::string output;  // stdout and stderr together
};

inline std::string Quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline RunResult RunShell(const std::string& commandLine) {
  RunResult run;
  FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace AppTests
