#pragma once
// Small holders that templates carry: a forward direction set by hand, a
// spawn point, a debug tab with its button, and the native alert entry points (they show nothing
// on this platform).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Button.h"

namespace Game::Components {

class CustomForward final : public Platform::Component {
 public:
  CustomForward() { SetFrameHooks(0); }
  explicit CustomForward(const Platform::Vector3& forward) : CustomForward() { _forward = forward; }
  [[nodiscard]] const Platform::Vector3& Forward() const noexcept { return _forward; }

 private:
  Platform::Vector3 _forward{0, 0, 1};
};

struct SpawnPoint {
  Platform::Handle<Platform::GameObject> _targetPoint;
  Platform::Template _targetPrefab;
  // A copy of the template at the point's world pose, under `parent`; null
  // (and a log line) without a point or a template.
  Platform::GameObject* Spawn(Platform::Transform* parent) const;
};

struct TabWithButton {
  Platform::Handle<Platform::GameObject> tab;
  Platform::Handle<Platform::Button> button;
};

class NativePopupsManager final {
 public:
  NativePopupsManager() = delete;
  static void ShowAlert(const std::string& title, const std::string& message);
};

void gpcShowAlert(const std::string& title, const std::string& message);

}  // namespace Game::Components
