#pragma once
// The controller of one level attempt. The scene driver calls Start once,
// Update each frame and LateUpdate each late frame step while the round runs.
#include "core/events/HandlerList.h"

namespace Game {

class IGameController {
 public:
  virtual ~IGameController() = default;
  // Subscribers add and remove themselves.
  [[nodiscard]] virtual HandlerList<>& GameLose() = 0;
  [[nodiscard]] virtual HandlerList<>& GameWin() = 0;
  virtual void Start() = 0;
  virtual void Update() = 0;
  virtual void LateUpdate() = 0;
};

}  // namespace Game
