#pragma once
// The mark an enemy shows over its head just before it shoots. Both enemy
// kinds carry one; the mark is made at its first showing and then only
// switched on and off, so an enemy that aims again makes nothing new.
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
  // The mark while shown; none while hidden.
  [[nodiscard]] Platform::GameObject* Object() const { return _shown ? _mark.GetAlive() : nullptr; }

 private:
  Platform::Template _prefab{kTemplate};
  float _posY = 1.8f;
  float _scale = 1;
  Platform::Handle<Platform::GameObject> _mark;
  Platform::Vector3 _templatePosition{};  // the template's own x and z are kept
  bool _shown = false;
};

}  // namespace Game
