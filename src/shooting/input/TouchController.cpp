/*
 * Turns raw touches or the mouse into one stream of begin, move, hold and lift events. Update
 * picks TouchStep or MouseStep by platform, and both feed the same helpers, which raise the events
 * while the controller is enabled. A press counts as a click until ClickCheck sees it stray too
 * far from where it began, and Lift reports the click only if that never happened.
 */
#include "shooting/input/TouchController.h"

#include <algorithm>

#include "core/utils/PlatformUtils.h"
#include "platform/engine/Engine.h"

namespace Game {
using Platform::Vector3;

namespace {
// The click tolerance as a share of the shorter screen side.
constexpr float kClickToleranceShare = 0.01f;

Vector3 Point(const Platform::Vector2& p) { return {p.x, p.y, 0}; }
}  // namespace

TouchController::TouchController() : _isMobile(PlatformUtils::IsMobile()) {
  const auto& input = Platform::Engine::Current().GetInput();
  // On a 1080 by 1920 screen this is 10.8 pixels. The threshold is kept squared, 116.64, so
  // ClickCheck can compare squared distances without a root.
  const float side = kClickToleranceShare * static_cast<float>(std::min(input.ScreenHeight(), input.ScreenWidth()));
  _clickThreshold = side * side;
}

void TouchController::Update() {
  if (_isMobile) TouchStep();
  else MouseStep();
}

void TouchController::DeInit() {
  OnTouchBegin.RemoveAll();
  OnSwiped.RemoveAll();
  OnTouchEnd.RemoveAll();
  OnTouch.RemoveAll();
  OnTouchHoldEnd.RemoveAll();
}

void TouchController::TouchStep() {
  const auto& touches = Platform::Engine::Current().GetInput().Touches();
  using Platform::TouchPhase;
  if (!_isTouch) {
    for (const auto& t : touches) {
      if (t.phase != TouchPhase::Began) continue;
      _isTouch = true;
      _currentFingerId = t.fingerId;
      TouchDown(Point(t.position));
      PerFrameTouch(Point(t.position));
    }
    return;
  }
  for (const auto& t : touches) {
    _isTouch = false;
    if (t.fingerId != _currentFingerId) continue;
    switch (t.phase) {
      case TouchPhase::Ended:
      // _isTouch stays false here, so the next Update looks for a finger that has just begun.
      case TouchPhase::Canceled: Lift(Point(t.position)); break;
      case TouchPhase::Stationary:
        _isTouch = true;
        PerFrameTouch(Point(t.position));
        break;
      case TouchPhase::Moved:
        _isTouch = true;
        Move(Point(t.deltaPosition));
        ClickCheck(Point(t.position));
        PerFrameTouch(Point(t.position));
        break;
      case TouchPhase::Began: break;
    }
  }
}

void TouchController::MouseStep() {
  const auto& input = Platform::Engine::Current().GetInput();
  const Vector3 pointer = Point(input.MousePosition());
  // The engine still reports the button held in the frame it is released,
  // so the release is tested before the hold.
  if (input.GetMouseButtonDown(0)) {
    // Seeds the drag, so the first delta is measured from the press and not from where the last
    // drag ended.
    _oldMousePosition = pointer;
    TouchDown(pointer);
    PerFrameTouch(pointer);
  } else if (input.GetMouseButtonUp(0)) {
    Lift(pointer);
  } else if (input.GetMouseButton(0)) {
    const Vector3 delta = pointer - _oldMousePosition;
    _oldMousePosition = pointer;
    Move(delta);
    PerFrameTouch(pointer);
    ClickCheck(pointer);
  }
}

void TouchController::TouchDown(const Vector3& point) {
  if (!_isEnabled) return;
  _isClick = true;
  _touchBeginPosition = point;
  OnTouchBegin.Invoke(point);
}

void TouchController::PerFrameTouch(const Vector3& point) {
  if (_isEnabled) OnTouch.Invoke(point);
}

void TouchController::Move(const Vector3& delta) {
  if (_isEnabled) OnSwiped.Invoke(delta.x);
}

// Once lost, the click does not return when the pointer comes back; only the next TouchDown
// restores it. Enable has no say here, so straying while disabled still costs the click.
void TouchController::ClickCheck(const Vector3& point) {
  const Vector3 d = point - _touchBeginPosition;
  if (_isClick && glm::dot(d, d) > _clickThreshold) _isClick = false;
}

// A click raises both events, OnTouchEnd first; a drag raises only OnTouchHoldEnd.
void TouchController::Lift(const Vector3& point) {
  if (!_isEnabled) return;
  if (_isClick) OnTouchEnd.Invoke(point);
  OnTouchHoldEnd.Invoke(point);
}

}  // namespace Game
