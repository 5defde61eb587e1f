#pragma once
// Pointer events of the UI. A component receives them by implementing the
// handler interfaces; an event goes to the nearest object, from the widget
// hit upwards through its parents, that has an enabled handler of that kind,
// and to every such handler on that object.
//   down   when a touch begins on the widget
//   up     to the object that got the down, when that touch ends or is cancelled
//   click  when the touch ends over the same click handler it began on, with
//          no drag in between
//   drag   begin, each move, end: once the touch has moved kDragThresholdPixels
//          from where it began
#include "platform/engine/Math.h"

namespace Platform {

class GameObject;

inline constexpr float kDragThresholdPixels = 10.0f;

struct PointerEventData {
  int fingerId = 0;
  Vector2 position{0, 0};       // screen pixels
  Vector2 pressPosition{0, 0};  // where the touch began
  Vector2 delta{0, 0};          // since the last event of this touch, pixels
  float canvasScale = 1;        // screen pixels per canvas unit of the widget's canvas
  GameObject* target = nullptr;  // the widget hit when the touch began
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData& /*e*/) {}
};

}  // namespace Platform
