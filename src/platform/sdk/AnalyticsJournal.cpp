#include "platform/sdk/AnalyticsJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Platform {

nlohmann::ordered_json AnalyticsRecord::ToJson() const {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["time"] = time;
  line["call"] = call;
  line["args"] = args;
  return line;
}

nlohmann::ordered_json ToJson(float value) {
  // Widening 0.1f to double would print 0.10000000149011612; go through the
  // shortest text that reads back as the same float instead.
  if (!std::isfinite(value)) return nullptr;
  return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

nlohmann::ordered_json ToJson(const AnalyticsDictionary& dictionary) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& entry : dictionary) {
    // Named members, not a structured binding: clang 14 cannot capture those.
    const auto& key = entry.first;
    const auto& value = entry.second;
    if (const float* f = std::get_if<float>(&value)) {
      out[key] = ToJson(*f);
    } else {
      std::visit([&](const auto& v) { out[key] = v; }, value);
    }
  }
  return out;
}

AnalyticsJournal::AnalyticsJournal(std::filesystem::path file) : _file(std::move(file)) {
  if (_file.empty()) return;
  std::error_code ec;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
  _fd = ::open(_file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (_fd < 0) {
    Log::Error("analytics: cannot open {}: {}; events are kept in memory only", _file.string(), std::strerror(errno));
    return;
  }
  // A torn last line of an earlier run is not appended onto.
  const off_t size = ::lseek(_fd, 0, SEEK_END);
  char last = '\n';
  if (size > 0 && ::pread(_fd, &last, 1, size - 1) == 1) _midLine = last != '\n';
}

AnalyticsJournal::~AnalyticsJournal() {
  Release();
  if (_fd >= 0) ::close(_fd);
}

void AnalyticsJournal::Append(std::string call, nlohmann::ordered_json args) {
  AnalyticsRecord record{Clock::Current().UtcNowSeconds(), std::move(call), std::move(args)};
  if (_fd >= 0) {
    // Invalid UTF-8 in a text is replaced rather than throwing mid-game.
    _waiting += record.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    _waiting += '\n';
    if (!_held) Release();
  }
  _records.push_back(std::move(record));
  ++_appended;
  while (_records.size() > kAnalyticsMemoryRecords) _records.pop_front();
}

void AnalyticsJournal::Release() {
  _held = false;
  if (_waiting.empty()) return;
  if (_fd < 0) {
    _waiting.clear();
    return;
  }
  // A torn last line (an earlier run's, or a failed write's) is not appended onto.
  if (_midLine) _waiting.insert(_waiting.begin(), '\n');
  size_t written = 0;
  int error = 0;
  while (written < _waiting.size()) {
    const ssize_t n = ::write(_fd, _waiting.data() + written, _waiting.size() - written);
    if (n <= 0) {
      error = n < 0 ? errno : 0;
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (written < _waiting.size()) {
    if (written > 0) _midLine = _waiting[written - 1] != '\n';
    Files::NoteFailedSave("analytics: appending to " + _file.string() +
                          " failed: " + (error ? std::strerror(error) : "nothing written"));
  } else {
    _midLine = false;
  }
  _waiting.clear();
}

}  // namespace Platform
