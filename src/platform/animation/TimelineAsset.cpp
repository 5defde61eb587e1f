/*
 * Turns a JSON document into a timeline ready to play. Parse reads the tracks, settles the
 * duration, then filters each track against it and merges the unmuted ones into one sorted list.
 * The duration must be known before the filtering, and the sort must come last, because
 * PlayableDirector stops at the first signal past its range.
 */
#include "platform/animation/TimelineAsset.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Platform {

TimelineAsset TimelineAsset::Parse(const nlohmann::json& doc, std::string_view source) {
  if (!doc.is_object()) throw nlohmann::json::type_error::create(302, "a timeline is a JSON object", &doc);
  TimelineAsset a;
  a.name = doc.value("name", std::string(source));
  if (auto tracks = doc.find("tracks"); tracks != doc.end()) {
    for (const auto& tj : *tracks) {
      TimelineTrack track;
      track.name = tj.value("name", std::string());
      track.muted = tj.value("muted", false);
      if (auto sigs = tj.find("signals"); sigs != tj.end()) {
        for (const auto& sj : *sigs) {
          // A missing signal name throws and ends the whole parse, while a negative time costs
          // only that signal.
          TimelineSignal s{sj.value("time", 0.0), sj.at("name").get<std::string>()};
          if (!std::isfinite(s.time) || s.time < 0) {
            Log::Warning("timeline '{}': signal '{}' has a bad time, dropped", source, s.name);
            continue;
          }
          track.signals.push_back(std::move(s));
        }
      }
      a.tracks.push_back(std::move(track));
    }
  }
  double last = 0;
  // Muted tracks count too, so muting one does not shorten the timeline.
  for (const auto& t : a.tracks)
    for (const auto& s : t.signals) last = std::max(last, s.time);
  a.duration = last;
  if (auto d = doc.find("duration"); d != doc.end()) {
    // A value that is not a number becomes -1 and takes the warning path instead of throwing.
    const double given = d->is_number() ? d->get<double>() : -1.0;
    if (std::isfinite(given) && given >= 0)
      a.duration = given;
    else
      Log::Warning("timeline '{}': bad duration, using the last signal's time {}", source, last);
  }
  for (auto& t : a.tracks) {
    std::erase_if(t.signals, [&](const TimelineSignal& s) {
      if (s.time <= a.duration) return false;
      Log::Warning("timeline '{}': signal '{}' at {} s lies after the end ({} s), dropped", source, s.name, s.time,
                   a.duration);
      return true;
    });
    if (t.muted) continue;
    a.signals.insert(a.signals.end(), t.signals.begin(), t.signals.end());
  }
  // Stability keeps signals of equal time in the order they were appended.
  std::stable_sort(a.signals.begin(), a.signals.end(),
                   [](const TimelineSignal& x, const TimelineSignal& y) { return x.time < y.time; });
  return a;
}

void from_json(const nlohmann::json& j, TimelineAsset& asset) {
  asset = TimelineAsset::Parse(j, j.is_object() ? j.value("name", std::string("<unnamed>")) : "<unnamed>");
}

}  // namespace Platform
