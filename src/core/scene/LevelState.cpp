/*
 * Sets the running level's flags, number, mode and world, and announces them on the global event
 * bus. InitLevel calls UpdateWorld on its way, so WorldUpdatedEvent is dispatched before
 * LevelStartedEvent.
 */
#include "core/scene/LevelState.h"

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/LevelEvents.h"
#include "core/scene/EventWorldQuery.h"
#include "core/levels/LevelChoice.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"

namespace Game::DataStorage {

void LevelState::InitLevel() {
  LevelStarted = true;
  // Must come before UpdateWorld, which looks up the level type by this number.
  LevelNumber = Var::CurrentLevel();
  CountKillEnemyCameras = 0;
  UpdateWorld();
  GlobalEventDispatcher::Instance().Dispatch(Events::LevelStartedEvent{});
}

void LevelState::DeInitLevel() {
  LevelStartAnimation = false;
  LevelStarted = false;
}

namespace {
EventWorldQuery& EventWorldSlot() {
  static EventWorldQuery query;
  return query;
}
}  // namespace

void InstallEventWorldQuery(EventWorldQuery query) { EventWorldSlot() = std::move(query); }

void LevelState::UpdateWorld() {
  if (Var::IsEventPlayActive) {
    // Calling an empty std::function throws, so an empty slot is treated as no event.
    const auto event = EventWorldSlot() ? EventWorldSlot()() : std::nullopt;
    auto world = event ? GlobalSettings::Worlds.GetWorldById(event->id) : nullptr;
    if (world) {
      _world = std::move(world);
      // Here the mode comes from the event; for an ordinary level it is read from the world that
      // was found.
      Mode = event->cover ? GameMode::Cover : GameMode::AroundTower;
    } else {
      Platform::Log::Error("LevelState.UpdateWorld: no world for the live-event level{}; world kept",
                           event ? " (" + event->id + ")" : std::string());
    }
  } else if (std::optional<LevelType> type = LevelChoice::GetLevelType(LevelNumber, false)) {
    GameMode asked = *type == LevelType::CoverMode ? GameMode::Cover : GameMode::AroundTower;
    if (auto world = GlobalSettings::Worlds.GetCurrentWorld(asked)) {
      _world = std::move(world);
      Mode = _world->Mode;
    } else {
      Platform::Log::Error("LevelState.UpdateWorld: no worlds configuration; world kept");
    }
  }
  // Dispatched even when the world was kept, so listeners cannot take it as proof of a change.
  GlobalEventDispatcher::Instance().Dispatch(Events::WorldUpdatedEvent{});
}

}  // namespace Game::DataStorage
