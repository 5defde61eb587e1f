/*
 * Listens for the background event from Awake to OnDestroy and answers it by instantiating the
 * current world's backdrop as a child of this object. The world comes from the level state at that
 * moment, not from the event. A missing world, template or instance is logged and ends the
 * handling.
 */
#include "flow/backdrop/BackgroundSwitcher.h"

#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Game {

void BackgroundSwitcher::Awake() {
  GlobalEventDispatcher::Instance().AddListener(*this, &BackgroundSwitcher::UpdateBackgrounds);
}

void BackgroundSwitcher::OnDestroy() {
  GlobalEventDispatcher::Instance().RemoveListener(*this, &BackgroundSwitcher::UpdateBackgrounds);
}

void BackgroundSwitcher::UpdateBackgrounds(const UpdateWorldBackgroundEvent&) {
  const auto& world = DataStorage::Data::LevelState().World();
  if (!world) {
    Platform::Log::Error("BackgroundSwitcher: no current world; no backdrop placed");
    return;
  }
  Platform::Template backdrop = world->Background();
  if (!backdrop.Valid()) {
    Platform::Log::Error("BackgroundSwitcher: world '{}' has no backdrop", world->Id);
    return;
  }
  Platform::GameObject* placed = Platform::Engine::Current().Instantiate(backdrop, &GetGameObject().GetTransform());
  if (!placed) {
    Platform::Log::Error("BackgroundSwitcher: backdrop '{}' of world '{}' could not be made", backdrop.path, world->Id);
    return;
  }
  // Set as a local position, so the world's offset counts from this object.
  placed->GetTransform().SetLocalPosition(world->BackgroundOffset);
}

}  // namespace Game
