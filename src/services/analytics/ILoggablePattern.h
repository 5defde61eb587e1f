#pragma once
// What analytics reads of one chunk of a level. The classic and cover chunk
// controllers implement it; the facade holds the level's list only between
// LevelStarted and DeInit.
#include <string>

namespace Analytics {

class ILoggablePattern {
 public:
  virtual ~ILoggablePattern() = default;
  // The chunk object's name.
  [[nodiscard]] virtual std::string GetName() const = 0;
  [[nodiscard]] virtual int GetExplosivesCount() const = 0;
  [[nodiscard]] virtual int GetEnemiesCount() const = 0;
  // A classic chunk is inactive until the level activates it, then never again.
  [[nodiscard]] virtual bool IsInactive() const = 0;
};

}  // namespace Analytics
