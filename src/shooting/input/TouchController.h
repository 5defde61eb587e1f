#pragma once
// Turns the screen input of a gameplay scene into touch events, following one
// finger at a time: the platform's touch list on phones, the primary mouse
// button elsewhere. Made by the level services in gameplay scenes and ticked
// by them every frame.
#include "core/events/HandlerList.h"
#include "platform/engine/Math.h"

namespace Game {

class TouchController final {
 public:
  using PointEvent = HandlerList<const Platform::Vector3&>;
  using SwipeEvent = HandlerList<float>;

  // Reads the platform and the screen size once.
  TouchController();

  PointEvent OnTouchBegin;    // a finger touched down
  SwipeEvent OnSwiped;        // the tracked finger moved; horizontal pixels
  PointEvent OnTouchEnd;      // lifted while still a click
  PointEvent OnTouch;         // down this frame (also in the frame it touched down)
  PointEvent OnTouchHoldEnd;  // lifted, click or not

  // Only the events stop while disabled; tracking goes on.
  void Enable(bool isEnabled) noexcept { _isEnabled = isEnabled; }
  void Update();
  // Drops every subscriber.
  void DeInit();

  [[nodiscard]] float ClickThreshold() const noexcept { return _clickThreshold; }
  [[nodiscard]] bool IsTouch() const noexcept { return _isTouch; }

 private:
  void TouchStep();
  void MouseStep();
  void TouchDown(const Platform::Vector3& point);
  void PerFrameTouch(const Platform::Vector3& point);
  void Move(const Platform::Vector3& delta);
  void ClickCheck(const Platform::Vector3& point);
  void Lift(const Platform::Vector3& point);

  bool _isMobile;
  Platform::Vector3 _touchBeginPosition{0, 0, 0};
  Platform::Vector3 _oldMousePosition{0, 0, 0};
  int _currentFingerId = 0;
  bool _isTouch = false;
  bool _isClick = false;
  float _clickThreshold = 0;
  bool _isEnabled = true;
};

}  // namespace Game
