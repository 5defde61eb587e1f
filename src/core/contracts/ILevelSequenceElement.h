#pragma once
// One step of the level-start sequence. Steps hand data to each other
// through the shared context record.
#include "core/contracts/LevelSequenceContext.h"
#include "core/events/HandlerList.h"

namespace Game {

class ILevelSequenceElement {
 public:
  virtual ~ILevelSequenceElement() = default;
  // Raised by the step when it is done; subscribers add and remove themselves.
  [[nodiscard]] virtual HandlerList<>& Finished() = 0;
  virtual void Start(LevelSequenceContext& context) = 0;
};

}  // namespace Game
