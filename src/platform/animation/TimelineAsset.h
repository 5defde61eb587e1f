#pragma once
// A timed track asset played by a PlayableDirector:
//
//   {"name": "StartFlight", "duration": 6.5,
//    "tracks": [{"name": "Signals", "muted": false,
//                "signals": [{"time": 1.25, "name": "CoverStartGame"}]}]}
//
// Without "duration" (or with a negative one, logged) the duration is the
// time of the last signal. Signals outside 0..duration can never be reached
// and are logged and dropped; muted tracks emit nothing.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct TimelineSignal {
  double time = 0;  // seconds from the start of the timeline
  std::string name;
};

struct TimelineTrack {
  std::string name;
  bool muted = false;
  std::vector<TimelineSignal> signals;
};

struct TimelineAsset {
  std::string name;
  double duration = 0;  // seconds
  std::vector<TimelineTrack> tracks;
  // Every signal of the unmuted tracks by time; equal times keep track order,
  // then the order within the track.
  std::vector<TimelineSignal> signals;

  // Builds the asset, naming `source` in log lines; throws
  // nlohmann::json::exception when the document is not an object.
  [[nodiscard]] static TimelineAsset Parse(const nlohmann::json& doc, std::string_view source);
};

void from_json(const nlohmann::json& j, TimelineAsset& asset);

}  // namespace Platform
