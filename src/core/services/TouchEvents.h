#pragma once
// The touch events of a gameplay scene, as the level's touch input raises
// them; core's debug views subscribe here without knowing the input itself.
#include "core/events/HandlerList.h"
#include "platform/engine/Math.h"

namespace Game {

class TouchEvents {
 public:
  using PointEvent = HandlerList<const Platform::Vector3&>;
  using SwipeEvent = HandlerList<float>;

  virtual ~TouchEvents() = default;

  PointEvent OnTouchBegin;    // a finger touched down
  SwipeEvent OnSwiped;        // the tracked finger moved; horizontal pixels
  PointEvent OnTouchEnd;      // lifted while still a click
  PointEvent OnTouch;         // down this frame (also in the frame it touched down)
  PointEvent OnTouchHoldEnd;  // lifted, click or not
};

}  // namespace Game
