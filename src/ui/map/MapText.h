#pragma once
// The map's captions: map unlocked, district completed, world completed.
// One shows at a time; "Out" and "InOut" hide them all once the caption
// animator has finished.
#include <array>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace UI {

class MapText final : public Platform::Component {
 public:
  MapText() { SetFrameHooks(0); }

  Platform::Handle<Platform::GameObject> _mapUnlocked;
  Platform::Handle<Platform::GameObject> _districtCompleted;
  Platform::Handle<Platform::GameObject> _worldCompleted;
  Platform::Handle<Platform::Animator> _animator;

  void Awake() override;

  void ShowMapUnlocked() { ShowOnly(0); }
  void ShowDistrictCompleted() { ShowOnly(1); }
  void ShowWorldCompleted() { ShowOnly(2); }
  void PlayInAnimation();
  void PlayOutAnimation();
  void PlayInOutAnimation();
  void TurnOffAllTexts();

  [[nodiscard]] bool CheckAnimators() const;

 private:
  void ShowOnly(size_t index);
  Platform::Routine HideWhenFinished();
  std::array<Platform::Handle<Platform::GameObject>, 3> _allTexts{};
};

}  // namespace UI
