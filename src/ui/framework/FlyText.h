#pragma once
// A short floating notice that removes itself once its animator reaches
// "Finished".
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"

namespace UI {

class FlyText final : public Platform::Component {
 public:
  FlyText() { SetFrameHooks(0); }
  Platform::Handle<Platform::Animator> _animator;
  void Start() override;

  // Creates the notice from `tpl` under `under` at local (0, 0, -400), writes
  // `text` into its child "Text", then moves it under the scene canvas keeping
  // x and y. Null when the template cannot be built.
  static Platform::GameObject* Spawn(const Platform::Template& tpl, Platform::GameObject& under,
                                     const std::string& text, float scale = 1.0f);

 private:
  Platform::Routine RemoveWhenFinished();
};

}  // namespace UI
