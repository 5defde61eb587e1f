#pragma once
// What a chunk's enemies, path segments and blasts read of the chunk they
// stand in. The controller on each chunk root implements it; tests use a
// fixture.
#include <string>

namespace Platform {
class GameObject;
}

namespace Game {

class IPatternChunk {
 public:
  virtual ~IPatternChunk() = default;
  // The chunk's height, measured when its start-up begins; 0 before that.
  [[nodiscard]] virtual float YSize() const = 0;
  // The chunk has been cleared and left.
  [[nodiscard]] virtual bool IsFinished() const = 0;
  // Scenery only: never the current chunk.
  [[nodiscard]] virtual bool IsInactive() const = 0;
  // The chunk root; the chunk's enemies and segments are its descendants.
  [[nodiscard]] virtual Platform::GameObject& ChunkObject() = 0;
};

}  // namespace Game
