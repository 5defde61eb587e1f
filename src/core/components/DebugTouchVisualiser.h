#pragma once
// Development aid: marks the finger on screen while it is down. Once the level
// has started it follows the level's touch input: a touch puts a marker under
// the UI camera, moving the finger moves it, lifting it removes it. The marker
// is drawn as a ring of debug lines, touchSphereScale across. A scene without
// a UI camera (the level scenes draw their HUD on a screen canvas) gets a
// ring image on its canvas instead, which takes no taps. The level
// announces its start before its touch input exists, so the subscription
// waits for the first frame that has one.
#include "core/events/LevelEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Game::Components {

class DebugTouchVisualiser final : public Platform::Component {
 public:
  static inline constexpr int kRingSegments = 16;
  static inline constexpr Platform::Color kRingColor{1, 0, 1, 1};

  DebugTouchVisualiser() { SetFrameHooks(kUpdate | kLateUpdate); }

  float touchSphereScale = 1;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  [[nodiscard]] Platform::GameObject* Marker() const { return _touchSphere.GetAlive(); }

 private:
  void OnLevelStarted(const Events::LevelStartedEvent& e);
  void Subscribe();
  void OnTouchBegin(const Platform::Vector3& point);
  void OnTouchMove(const Platform::Vector3& point);
  void OnTouchEnd(const Platform::Vector3& point);
  void DropMarker();

  bool _levelStarted = false;
  bool _subscribed = false;
  Platform::Handle<Platform::GameObject> _touchSphere;
};

}  // namespace Game::Components
