#include "platform/sdk/AnalyticsJournal.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/Clock.h"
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
  _out.open(_file, std::ios::app | std::ios::binary);
  if (!_out.is_open()) Log::Error("analytics: cannot open {}; events are kept in memory only", _file.string());
}

AnalyticsJournal::~AnalyticsJournal() { Release(); }

void AnalyticsJournal::Append(std::string call, nlohmann::ordered_json args) {
  AnalyticsRecord record{Clock::Current().UtcNowSeconds(), std::move(call), std::move(args)};
  if (_out.is_open()) {
    // Invalid UTF-8 in a text is replaced rather than throwing mid-game.
    _waiting += record.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    _waiting += '\n';
    if (!_held) Release();
  }
  _records.push_back(std::move(record));
  while (_records.size() > kAnalyticsMemoryRecords) _records.pop_front();
}

void AnalyticsJournal::Release() {
  _held = false;
  if (_waiting.empty()) return;
  if (_out.is_open() && _out) {
    _out.write(_waiting.data(), static_cast<std::streamsize>(_waiting.size()));
    _out.flush();
    if (!_out && !_warned) {
      _warned = true;
      Log::Error("analytics: writing {} failed; later events are kept in memory only", _file.string());
    }
  }
  _waiting.clear();
}

}  // namespace Platform
