#pragma once
// The controller of a classic chunk (one floor). Block 1 adds it to the
// chunk's root; the pattern flow gives it its behaviour.
#include "core/contracts/IPatternChunk.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ChunkSaveSystem {

class PatternController final : public Platform::Component, public Game::IPatternChunk {
 public:
  PatternController() { SetFrameHooks(0); }

  [[nodiscard]] float YSize() const override { return ySize; }
  [[nodiscard]] bool IsFinished() const override { return finished; }
  [[nodiscard]] bool IsInactive() const override { return isInactivePattern; }
  [[nodiscard]] Platform::GameObject& ChunkObject() override { return GetGameObject(); }

  float ySize = 0;
  bool finished = false;
  bool isInactivePattern = false;
};

}  // namespace ChunkSaveSystem
