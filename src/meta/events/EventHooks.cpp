/*
 * Plugs live-event answers into the chunk, skin and world code as callbacks. Each lambda here
 * looks up the started event when it is called, so one installation serves every later event, and
 * a waiting event counts as none.
 */
#include "meta/events/EventHooks.h"

#include "chunks/patterns/GetPrefabsListVisitor.h"
#include "core/scene/EventWorldQuery.h"
#include "meta/energy/EnergySphereGenerator.h"
#include "meta/events/EventUtils.h"
#include "skins/KillableSkinGenerator.h"

namespace Game::Meta {

void InstallLiveEventHooks() {
  ChunkSaveSystem::GetPrefabsListVisitor::InstallEventChunkTypes([] { return EventUtils::GetCurrentLevelChunksType(); });
  EnergySphereGenerator::Install();
  Skins::KillableSkinGenerator::InstallEventSkinQuery([]() -> std::string {
    const EventData* event = EventUtils::GetCurrentEventData();
    auto config = EventUtils::GetEventTypeConfig();
    // An empty name answers when no event has started or the type config has not loaded.
    return event && config ? config->GetSkinVanilla(event->EventType()) : std::string();
  });
  DataStorage::InstallEventWorldQuery([]() -> std::optional<DataStorage::EventWorld> {
    const EventData* event = EventUtils::GetCurrentEventData();
    auto config = EventUtils::GetEventTypeConfig();
    if (!event || !config) return std::nullopt;
    // The flag picks which of the type's two worlds is named and travels with it in the answer.
    const bool cover = EventUtils::IsCoverLevel();
    return DataStorage::EventWorld{
        cover ? config->GetWorldCover(event->EventType()) : config->GetWorldVanilla(event->EventType()), cover};
  });
}

}  // namespace Game::Meta
