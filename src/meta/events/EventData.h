#pragma once
// One scheduled live event: its window runs from StartTimestamp (included)
// for DurationInSeconds (excluded), in local-clock seconds since 1970.
#include <optional>
#include <string>
#include <string_view>

namespace Game::Events {

class EventData final {
 public:
  EventData(std::string id, std::string name, std::string eventType, int startTimestamp, int durationInSeconds)
      : _id(std::move(id)),
        _name(std::move(name)),
        _eventType(std::move(eventType)),
        _start(startTimestamp),
        _duration(durationInSeconds) {}

  [[nodiscard]] const std::string& Id() const noexcept { return _id; }
  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] const std::string& EventType() const noexcept { return _eventType; }
  [[nodiscard]] int StartTimestamp() const noexcept { return _start; }
  [[nodiscard]] int DurationInSeconds() const noexcept { return _duration; }
  [[nodiscard]] long long EndTimestamp() const noexcept { return static_cast<long long>(_start) + _duration; }
  [[nodiscard]] bool IsTimestampInEventBounds(int timestamp) const noexcept {
    return timestamp >= _start && timestamp < EndTimestamp();
  }

  // Seconds from 1970-01-01 00:00:00 to "yyyy-MM-dd HH:mm:ss", both taken
  // as plain calendar values; none for any other form.
  [[nodiscard]] static std::optional<long long> ParseDateTime(std::string_view text);

 private:
  std::string _id;
  std::string _name;
  std::string _eventType;
  int _start;
  int _duration;
};

}  // namespace Game::Events
