#pragma once
// Turns the screen input of a gameplay scene into touch events, following one
// finger at a time: the platform's touch list on phones, the primary mouse
// button elsewhere. Made by the level services in gameplay scenes and ticked
// by them every frame.
#include "core/services/ILevelService.h"
#include "core/services/TouchEvents.h"
#include "platform/engine/Math.h"

namespace Game {

class TouchController final : public ILevelService, public TouchEvents {
 public:
  // Reads the platform and the screen size once.
  TouchController();

  // Only the events stop while disabled; tracking goes on.
  void Enable(bool isEnabled) noexcept { _isEnabled = isEnabled; }
  void Update() override;
  // Drops every subscriber.
  void DeInit() override;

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
