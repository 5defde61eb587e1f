#pragma once
// Instanced drawing of the scene's repeated meshes; one per level scene,
// owned by the level services.
namespace Game {

class InstanceRenderingService final {
 public:
  void Init() { _initialized = true; }
  void DeInit() { _initialized = false; }
  [[nodiscard]] bool IsInitialized() const noexcept { return _initialized; }

 private:
  bool _initialized = false;
};

}  // namespace Game
