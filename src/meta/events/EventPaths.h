#pragma once
// Which of the city's camera paths the event uses ("EventPathIndex"): a fresh
// one after each wave.
namespace Game::Meta {

class EventPaths final {
 public:
  EventPaths() = delete;
  // The saved path when the city has it, else path 0 (a city without paths
  // is a content error, logged).
  [[nodiscard]] static int ChoosePathIndex(int pathCount);
  // Draws a path other than the saved one; a lone path is kept.
  static void RegeneratePathIndex(int pathCount);
};

}  // namespace Game::Meta
