#pragma once
// Where the SDK stand-in's tracking calls end up: one JSON line per call in a
// file of the data folder, and the most recent calls in memory. A line reads
//   {"time":1700000000,"call":"level_started","args":{"tag":"","level":3,...}}
// with the arguments in the order of the call and dictionaries in insertion
// order.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

using AnalyticsValue = std::variant<int, float, std::string>;
// Insertion order is kept; a repeated key keeps its first place and takes the
// later value.
using AnalyticsDictionary = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsRecord {
  int64_t time = 0;  // UTC seconds
  std::string call;
  nlohmann::ordered_json args = nlohmann::ordered_json::object();
  [[nodiscard]] nlohmann::ordered_json ToJson() const;
};

// Recent records kept in memory; older ones are only in the file.
inline constexpr size_t kAnalyticsMemoryRecords = 4096;

[[nodiscard]] nlohmann::ordered_json ToJson(const AnalyticsDictionary& dictionary);
// A float as the shortest decimal that reads back as it; null when not finite.
[[nodiscard]] nlohmann::ordered_json ToJson(float value);

class AnalyticsJournal final {
 public:
  // Appends to `file` (created private with its folder when missing, never
  // through a link). An empty path keeps records in memory only. A line cut
  // short (a full disk, a kill mid-write) is left as it is; the next record
  // starts on a line of its own.
  explicit AnalyticsJournal(std::filesystem::path file = {});
  ~AnalyticsJournal();
  AnalyticsJournal(const AnalyticsJournal&) = delete;
  AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;
  void Append(std::string call, nlohmann::ordered_json args);
  // While held, lines wait in memory and reach the file, in order, at
  // Release. The SDK holds them over each frame until after the frame's
  // preferences commit, so a kill cannot leave a line telling of progress
  // (a level won, coins paid) that was never stored.
  void Hold() noexcept { _held = true; }
  void Release();
  [[nodiscard]] const std::deque<AnalyticsRecord>& Records() const noexcept { return _records; }
  [[nodiscard]] const std::filesystem::path& File() const noexcept { return _file; }
  void ClearMemory() { _records.clear(); }
  // Records appended since the journal was made, those dropped from memory too.
  [[nodiscard]] uint64_t Appended() const noexcept { return _appended; }

 private:
  std::filesystem::path _file;
  int _fd = -1;
  bool _midLine = false;  // the file ends inside a line
  bool _held = false;
  std::string _waiting;   // lines not yet written; keeps its room between frames
  std::deque<AnalyticsRecord> _records;
  uint64_t _appended = 0;
};

}  // namespace Platform
