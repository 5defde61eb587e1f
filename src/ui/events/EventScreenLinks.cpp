#include "ui/events/EventScreenLinks.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/scene/SceneLoader.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"
#include "ui/framework/LevelFlowLink.h"

namespace UI::EventScreens {

bool OpenCity(const std::string& startType) {
  if (!Platform::Registry::Instance().FindScene(kCityScene)) {
    Platform::Log::Error("Event screens: no scene \"{}\" to play the event in; staying", kCityScene);
    return false;
  }
  // The scene loader drops a load asked while a scene change still fades (a
  // tap on the home's popup as the level scene comes in): the caller must
  // keep its button for the next tap.
  if (Game::SceneLoader::IsActive()) return false;
  Game::Var::TrySetEventStartType(startType);
  LevelFlowLink::LoadScene(kCityScene, kSceneFade);
  return true;
}

void LoadCurrentLevelScene() {
  const int level = Game::Var::CurrentLevel();
  LevelFlowLink::CheckRegenerateStageStructure(level);
  const bool cover = LevelFlowLink::GetLevelType(level, false) == Game::LevelType::CoverMode;
  LevelFlowLink::LoadScene(cover ? "CoverMode" : "GameplayScene", kSceneFade);
}

Game::Configs::EventTypeConfig::EventType RunningEventType() {
  const auto* event = Game::Meta::EventUtils::GetCurrentEventData();
  auto config = Game::Meta::EventUtils::GetEventTypeConfig();
  if (!event || !config) return {};
  return config->GetEventType(event->EventType());
}

int64_t RunningSecondsLeft() {
  if (!Game::Meta::EventUtils::IsRunningEvent()) return 0;
  return std::max<int64_t>(0, Game::Meta::EventManager::Instance().GetRunningEventSecondsLeft());
}

}  // namespace UI::EventScreens
