/*
 * Gives a test its own folder on disk and lets it read back what was logged through spdlog's
 * default logger. Both helpers work by scope: the constructor sets up and the destructor undoes
 * it. A test therefore keeps the object alive for as long as it needs the files or the log text.
 */
#pragma once
// Shared by the SDK and store tests: a fresh data folder per test and a
// capture of the log lines written meanwhile.
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace TestSupport {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    _path = std::filesystem::temp_directory_path() /
            ("vantage-svc-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left behind by an earlier process with the same pid would otherwise bring its old
    // files into this test.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    // The error code overload keeps a failed delete from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((_path / name).parent_path());
    std::ofstream(_path / name, std::ios::binary) << text;
  }

 private:
  std::filesystem::path _path;
};

class LogCapture {
 public:
  LogCapture() : _sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(_out)) {
    // Message text alone, so tests can match it without time or level.
    _sink->set_pattern("%v");
    spdlog::default_logger()->sinks().push_back(_sink);
  }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  [[nodiscard]] std::string Text() const { return _out.str(); }
  [[nodiscard]] int Count(const std::string& needle) const {
    std::string text = _out.str();
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
    return n;
  }

 private:
  // The sink writes through a reference to this stream, so the stream is declared first and
  // destroyed last.
  std::ostringstream _out;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> _sink;
};

}  // namespace TestSupport
