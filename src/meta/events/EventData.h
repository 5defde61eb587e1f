#pragma once
// One scheduled live event as the remote table "event_data_config" lists it.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Meta {

struct RawEventData {
  std::string id;
  std::string name;
  std::string event_type;
  std::string start_date_time;  // "yyyy-MM-dd HH:mm:ss", local wall-clock time
  int32_t duration_seconds = 0;
};
void from_json(const nlohmann::json& j, RawEventData& r);

// Seconds from 1970-01-01 00:00:00 to a "yyyy-MM-dd HH:mm:ss" text, both read
// as plain calendar values (no time zone); none for any other text.
[[nodiscard]] std::optional<int64_t> ParseEventDateTime(std::string_view text);

class EventData final {
 public:
  EventData(std::string id, std::string name, std::string eventType, int32_t startTimestamp, int32_t durationSeconds)
      : _id(std::move(id)),
        _name(std::move(name)),
        _eventType(std::move(eventType)),
        _startTimestamp(startTimestamp),
        _durationInSeconds(durationSeconds) {}
  [[nodiscard]] const std::string& Id() const noexcept { return _id; }
  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] const std::string& EventType() const noexcept { return _eventType; }
  [[nodiscard]] int32_t StartTimestamp() const noexcept { return _startTimestamp; }
  [[nodiscard]] int32_t DurationInSeconds() const noexcept { return _durationInSeconds; }
  // The debug menu's finish button; a scheduled window is never cut short.
  void DEBUG_SetZeroDuration() const {}
  [[nodiscard]] int64_t EndTimestamp() const noexcept {
    return static_cast<int64_t>(_startTimestamp) + _durationInSeconds;
  }
  // The window is [start, start + duration).
  [[nodiscard]] bool IsTimestampInEventBounds(int64_t timestamp) const noexcept {
    return timestamp >= _startTimestamp && timestamp < static_cast<int64_t>(_startTimestamp) + _durationInSeconds;
  }

 private:
  std::string _id, _name, _eventType;
  int32_t _startTimestamp;
  int32_t _durationInSeconds;
};

}  // namespace Game::Meta
