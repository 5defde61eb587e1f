#pragma once
// Calls back when its object stops being active (also on the way to being
// destroyed): a bolt learns so that a body part it pinned was switched off.
#include <functional>

#include "platform/engine/Component.h"

namespace Game {

class CallbackOnDisable final : public Platform::Component {
 public:
  CallbackOnDisable() { SetFrameHooks(0); }
  void Init(std::function<void()> callback) { _callback = std::move(callback); }
  void OnDisable() override {
    if (_callback) _callback();
  }

 private:
  std::function<void()> _callback;
};

}  // namespace Game
