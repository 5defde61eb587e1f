#pragma once
// A host for resumable routines of plain objects (which cannot host their own).
#include "platform/engine/Component.h"

namespace Game {

class CoroutineComponent final : public Platform::Component {
 public:
  CoroutineComponent() { SetFrameHooks(0); }
};

}  // namespace Game
