#include "meta/events/EventHooks.h"

#include "chunks/patterns/GetPrefabsListVisitor.h"
#include "meta/energy/EnergySphereGenerator.h"
#include "meta/events/EventUtils.h"

namespace Game::Meta {

void InstallLiveEventHooks() {
  ChunkSaveSystem::GetPrefabsListVisitor::InstallEventChunkTypes([] { return EventUtils::GetCurrentLevelChunksType(); });
  EnergySphereGenerator::Install();
}

}  // namespace Game::Meta
