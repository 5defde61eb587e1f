#pragma once
// One step of the level-start sequence. Steps hand data to each other
// through the shared context (the game controller under "GameController").
#include <any>
#include <string>
#include <unordered_map>

#include "core/events/HandlerList.h"

namespace Game {

using LevelSequenceContext = std::unordered_map<std::string, std::any>;

class ILevelSequenceElement {
 public:
  virtual ~ILevelSequenceElement() = default;
  // Raised by the step when it is done; subscribers add and remove themselves.
  [[nodiscard]] virtual HandlerList<>& Finished() = 0;
  virtual void Start(LevelSequenceContext& context) = 0;
};

}  // namespace Game
