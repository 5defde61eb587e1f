/*
 * Subscribes to the palette changer on waking and copies each announced texture into the floor
 * material. Setup has to come before Awake, which reads the changer's handle once and does not
 * listen if it is empty. OnDestroy undoes the subscription.
 */
#include "cover/props/FloorMaterialChanger.h"

#include "core/palette/WorldPaletteChanger.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/render/Render.h"

namespace Game {

void FloorMaterialChanger::Setup(std::shared_ptr<Platform::Material> floorMaterial,
                                 WorldPaletteChanger* paletteChanger, Platform::MeshRenderer* renderer) {
  _floorMaterial = std::move(floorMaterial);
  _paletteChanger = paletteChanger;
  _renderer = renderer;
}

void FloorMaterialChanger::Awake() {
  if (DataStorage::Data::LevelState().Mode != GameMode::Cover || !GlobalSettings::Switches.CustomFloorMaterial) {
    Platform::Destroy(this);
    return;
  }
  WorldPaletteChanger* changer = _paletteChanger.GetAlive();
  if (!changer) return;
  changer->PaletteChanged.Add(Handler<const std::string&>::Bind(*this, &FloorMaterialChanger::OnPaletteChanged));
  _listening = true;
}

void FloorMaterialChanger::OnDestroy() {
  // A component that removed itself in Awake, or found no changer, has nothing to unsubscribe.
  if (!_listening) return;
  _listening = false;
  if (WorldPaletteChanger* changer = _paletteChanger.GetAlive())
    changer->PaletteChanged.RemoveLast(
        Handler<const std::string&>::Bind(*this, &FloorMaterialChanger::OnPaletteChanged));
}

void FloorMaterialChanger::OnPaletteChanged(const std::string& texture) {
  if (!_floorMaterial) return;
  // The material is shared, so its other holders see the new texture too, even when the renderer
  // is gone.
  _floorMaterial->texture = texture;
  if (Platform::MeshRenderer* renderer = _renderer.GetAlive()) renderer->material = _floorMaterial;
}

}  // namespace Game
