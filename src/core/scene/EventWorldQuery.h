#pragma once
// The world of the live-event level being played: its id and whether it is a
// cover level; none without a started event. The live events install the
// query; LevelState asks it while event play is on.
#include <functional>
#include <optional>
#include <string>

namespace Game::DataStorage {

struct EventWorld {
  std::string id;
  bool cover = false;
};
using EventWorldQuery = std::function<std::optional<EventWorld>()>;

void InstallEventWorldQuery(EventWorldQuery query);

}  // namespace Game::DataStorage
