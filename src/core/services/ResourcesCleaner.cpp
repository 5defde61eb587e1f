/*
 * Empties the skin caches before the unload, so assets held only by them can go too.
 */
#include "core/services/ResourcesCleaner.h"

#include "core/scene/SceneSwitches.h"
#include "platform/engine/Engine.h"

namespace Game {

void ResourcesCleaner::Clear() {
  SceneSwitches::ClearSkinCaches();
  if (Platform::Engine::Exists()) Platform::Engine::Current().GetResources().UnloadUnusedAssets();
}

}  // namespace Game
