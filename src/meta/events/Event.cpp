/*
 * Starts a live event once and resets the stored progress that goes with it. The base class guards
 * the change of state, and NightCityEvent adds the rewards, the popup and the reset. An event
 * built as already started is refused by Start, so its stored progress stays as it was.
 */
#include "meta/events/Event.h"

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "meta/currency/EnergyAgent.h"
#include "services/analytics/LogAnalytics.h"
#include "meta/events/EventUtils.h"
#include "meta/events/EventWaveRewards.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Game::Meta {

namespace {
std::function<void()>& PopupOpener() {
  static std::function<void()> opener;
  return opener;
}
}  // namespace

void NightCityEvent::InstallPopupOpener(std::function<void()> opener) { PopupOpener() = std::move(opener); }

void Event::Start() {
  if (_eventState != EventState::WaitingToStart) {
    Platform::Log::Error("Can't start already started event");
    return;
  }
  _eventState = EventState::Started;
}

void NightCityEvent::Start() {
  // Event::Start returns nothing, so a refusal must be caught here; otherwise the reset below
  // would wipe the progress of a running event.
  if (State() != EventState::WaitingToStart) {
    Event::Start();  // logs
    return;
  }
  Event::Start();
  // Before the popup, which shows the lists just chosen.
  EventWaveRewards::Generate(EventUtils::GetCountWaves());
  Platform::Log::Info("NightCityEvent {} started", ConnectedEventData().Id());
  // The opener runs before the wave, energy and streaks are set below, so the popup cannot count
  // on their new values.
  if (const auto& open = PopupOpener()) open();
  else Platform::Log::Error("NightCityEvent: no popup opener installed; the event starts without its popup");
  Analytics::LogAnalytics::LogEventStatus("popup_show");
  EventUtils::InitEventWaveAndLevel();
  Var::SetNightCityEventWinAnimationPlayed(false);
  Var::SetEventRandomSeed(Platform::Random::Range(0, 1000000));
  EnergyAgent::SetRealEnergyCount(Configs::RemoteConfigWrapper::EventStartEnergy(), false);
  Var::SetEventLoseStreak(0);
  Var::SetEventWinStreak(0);
  // Read after InitEventWaveAndLevel, so that the difficulty belongs to the level just set up.
  Var::SetEventGameDifficultyValue(EventUtils::GetCurrentLevelDifficulty());
}

void NightCityEvent::Finish() { EnergyAgent::SetRealEnergyCount(0, false); }

}  // namespace Game::Meta
