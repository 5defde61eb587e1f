/*
 * Buffers formatted log lines in a spdlog ring sink that the functions below share. Install
 * creates and attaches it, Lines copies its contents out, and Clear detaches and drops it, so
 * capturing resumes only after another Install.
 */
#include "services/debug/panel/DebugConsole.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace Game::Debug {

namespace {
std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt>& Ring() {
  static std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> ring;
  return ring;
}
}  // namespace

void DebugConsole::Install() {
  auto logger = spdlog::default_logger();
  auto& sinks = logger->sinks();
  // Already attached: a second push would store each line twice.
  if (Ring() && std::find(sinks.begin(), sinks.end(), Ring()) != sinks.end()) return;
  if (!Ring()) {
    Ring() = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kLines);
    Ring()->set_pattern("%H:%M:%S %l %v");
  }
  sinks.push_back(Ring());
}

std::vector<std::string> DebugConsole::Lines() { return Ring() ? Ring()->last_formatted() : std::vector<std::string>{}; }

void DebugConsole::Clear() {
  if (!Ring()) return;
  auto& sinks = spdlog::default_logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), Ring()), sinks.end());
  Ring().reset();
}

}  // namespace Game::Debug
