#pragma once
// The mark an enemy shows over its head just before it shoots. Both enemy
// kinds carry one; a shown mark is replaced, never stacked.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"

namespace Game {

class ExclamationMark final {
 public:
  static inline constexpr const char* kTemplate = "Prefabs/ExclamationMark";

  void SetTemplate(Platform::Template mark) { _prefab = std::move(mark); }
  void SetPosY(float y) noexcept { _posY = y; }
  [[nodiscard]] float PosY() const noexcept { return _posY; }

  // Under parent, at the mark's height.
  void Show(Platform::Transform& parent);
  void Hide();
  [[nodiscard]] Platform::GameObject* Object() const { return _shown.GetAlive(); }

 private:
  Platform::Template _prefab{kTemplate};
  float _posY = 1.8f;
  float _scale = 1;
  Platform::Handle<Platform::GameObject> _shown;
};

}  // namespace Game
