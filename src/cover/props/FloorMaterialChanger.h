#pragma once
// Gives a cover floor the texture of the world's palette: on each new
// palette the floor material takes its main texture and the renderer takes
// the material. Outside cover levels, or with custom floor materials off, it
// removes itself.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class MeshRenderer;
struct Material;
}  // namespace Platform

namespace Game {

class WorldPaletteChanger;

class FloorMaterialChanger final : public Platform::Component {
 public:
  FloorMaterialChanger() { SetFrameHooks(0); }
  void Setup(std::shared_ptr<Platform::Material> floorMaterial, WorldPaletteChanger* paletteChanger,
             Platform::MeshRenderer* renderer);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnPaletteChanged(const std::string& texture);

  std::shared_ptr<Platform::Material> _floorMaterial;
  Platform::Handle<WorldPaletteChanger> _paletteChanger;
  Platform::Handle<Platform::MeshRenderer> _renderer;
  bool _listening = false;
};

}  // namespace Game
