/*
 * Replaces a placeholder once, in Awake, with the plain or corner facade of the current world,
 * made as its child. The failure paths return before the placeholder's renderer is touched, so the
 * spot does not go blank.
 */
#include "flow/backdrop/WorldFacadeSwitcher.h"

#include "core/scene/Data.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Render.h"

namespace Game {

void WorldFacadeSwitcher::Awake() {
  const auto& world = DataStorage::Data::LevelState().World();
  if (!world) {
    Platform::Log::Error("WorldFacadeSwitcher on '{}': no world chosen yet; placeholder kept", GetGameObject().Name());
    return;
  }
  Platform::Template facade = _corner ? world->FacadeCorner() : world->Facade();
  if (!facade.Valid()) {
    Platform::Log::Error("WorldFacadeSwitcher: world '{}' has no {} facade; placeholder kept", world->Id,
                         _corner ? "corner" : "plain");
    return;
  }
  Platform::GameObject* placed = Platform::Engine::Current().Instantiate(facade, &GetGameObject().GetTransform());
  if (!placed) {
    Platform::Log::Error("WorldFacadeSwitcher: facade '{}' could not be made; placeholder kept", facade.path);
    return;
  }
  placed->GetTransform().SetLocalPosition({0, 0, 0});
  // Only the renderer is switched off: the new facade is a child, so deactivating the whole object
  // would hide it too.
  if (auto* own = GetComponent<Platform::MeshRenderer>()) own->SetEnabled(false);
}

}  // namespace Game
