/*
 * Level-start steps for a classic level played in a live event: they create the generator, label
 * the level bar, report the start of a wave and offer a booster. They work on the shared context
 * and on stored Var values, and pass control on through Finish(). The generator step withholds
 * that call when patterns or difficulty are missing from the context, and the booster step delays
 * it until its screen closes.
 */
#include "flow/sequence/EventElements.h"

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/services/LevelServices.h"
#include "flow/level/ModeServicesFabric.h"
#include "meta/boosters/BoosterManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "services/analytics/LogAnalytics.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/LevelBar.h"

namespace Game::LevelSequence {

// The random number is drawn here instead of being read from the context's RandomPatternLevel, so
// unlike the default generator step this one does not need that value to be set.
void EventLevelGeneratorElement::Start(LevelSequenceContext& context) {
  const LevelPatterns* patterns = context.PatternsConfig.Get(Name());
  const auto* difficulty = context.GameDifficulty.Get(Name());
  if (!patterns || !difficulty) return;
  // The tier in the context came from the init step; the event's own value is stored here.
  Var::SetEventGameDifficultyValue(Meta::EventUtils::GetCurrentLevelDifficulty());
  // Always the tower, whatever the world's own layout.
  context.LevelGenerator.Set(ModeServicesFabric::GetLevelGenerator(GameMode::AroundTower, *patterns,
                                                                  DataStorage::Data::SceneLinks().GameRoot, *difficulty,
                                                                  LevelType::Simple, Platform::Random::Range(1, 1000)));
  Finish();
}

// Called from the base class's Start() once the bar is open; floors and progress are still filled
// in there.
void EventLevelBarElement::SetLevel(UI::LevelBar& levelBar, LevelSequenceContext&) {
  levelBar.SetEventLevel(Meta::EventUtils::GetCurrentWave(), Meta::EventUtils::GetCurrentLevelInWave());
}

void EventStartWaveElement::Start(LevelSequenceContext&) {
  // The stored flag stops a replay of the wave's first level from reporting the start again.
  // Nothing in this step clears it.
  if (Meta::EventUtils::GetCurrentLevelInWave() == 1 && !Var::EventWaveStarted()) {
    Analytics::LogAnalytics::LogEventStatus("wave_started");
    Var::SetEventWaveStarted(true);
  }
  Finish();
}

void EventBoosterElement::Start(LevelSequenceContext&) {
  const BoosterManager* boosters = LevelServices::BoosterManager();
  const auto offer = boosters ? boosters->CurrentBoosterOffer() : nullptr;
  // A weapon offer is shown whenever there is one, a shield offer only while the remote switch
  // allows it. Any other type, or no offer, finishes the step at once.
  const bool shown = offer && (offer->Type == BoosterType::Weapon ||
                               (offer->Type == BoosterType::Shield && Configs::RemoteConfigWrapper::EventShieldsActive()));
  if (!shown) {
    Finish();
    return;
  }
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  UI::BaseScreen* screen = screens ? screens->Show(UIScreens::BuyBoosterScreen) : nullptr;
  if (!screen) {
    Platform::Log::Error("Level start: {}: the booster screen did not open; going on without it", Name());
    Finish();
    return;
  }
  screen->onClose.Add(Handler<UI::BaseScreen&>::Bind(*this, &EventBoosterElement::OnBoosterScreenClosed));
}

void EventBoosterElement::OnBoosterScreenClosed(UI::BaseScreen&) { Finish(); }

}  // namespace Game::LevelSequence
