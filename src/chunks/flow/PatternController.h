#pragma once
// The controller of a classic chunk (one floor). Block 1 adds it to the
// chunk's root; the pattern flow gives it its behaviour.
#include "platform/engine/Component.h"

namespace ChunkSaveSystem {

class PatternController final : public Platform::Component {
 public:
  PatternController() { SetFrameHooks(0); }
};

}  // namespace ChunkSaveSystem
