#pragma once
// A level prop its chunk's controller prepares when the chunk is loaded,
// switches on when the chunk becomes active and switches off when the chunk
// is finished.
namespace Game {

class IActivatedElement {
 public:
  virtual ~IActivatedElement() = default;
  // Once per level, after the chunk is loaded and before it is active.
  virtual void Init() = 0;
  // The chunk became active (or the cover level started).
  virtual void Enable() = 0;
  // The chunk is finished.
  virtual void Disable() = 0;
  // Asked at the finish, before Disable; true asks for UpdateDisable calls.
  [[nodiscard]] virtual bool PrepareForUpdateDisable() = 0;
  // Each frame for a while after the finish; scaled frame time.
  virtual void UpdateDisable(float deltaTime) = 0;
};

}  // namespace Game
