/*
 * Captures log text by adding a sink to spdlog's default logger for the lifetime of an object,
 * then filters it by level on request.
 */
#pragma once
// Lines logged at warning level or above while it lives, by level.
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

namespace TestSupport {

class LogLines {
 public:
  LogLines() : _sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(_out)) {
    _sink->set_pattern("%l|%v");
    spdlog::default_logger()->sinks().push_back(_sink);
  }
  ~LogLines() {
    // Removes just this sink, before the stream it refers to is destroyed.
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
  }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  [[nodiscard]] std::string Of(const char* level) const {
    std::istringstream in(_out.str());
    std::string line, out;
    // The bar closes the level name, so it has to match whole and in spdlog's own spelling:
    // "warning" finds lines, "warn" finds none.
    const std::string prefix = std::string(level) + "|";
    while (std::getline(in, line))
      if (line.starts_with(prefix)) out += line + "\n";
    return out;
  }
  [[nodiscard]] std::string Errors() const { return Of("error"); }
  [[nodiscard]] std::string Warnings() const { return Of("warning"); }

 private:
  std::ostringstream _out;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> _sink;
};

}  // namespace TestSupport
