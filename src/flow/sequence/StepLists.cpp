/*
 * Turns a StepList value into a new vector of step objects, in the order of the Add calls. Each
 * list has its own function that fills a Builder, partly through small helpers for steps that
 * several lists share; these take and return the same Builder, so calls can be chained. The order
 * carries meaning, because steps hand state to later ones through open screens, switches and
 * stored values. Moving a step in one list does not move it in the others.
 */
#include "flow/sequence/StepLists.h"

#include <functional>

#include "flow/sequence/BuildElements.h"
#include "flow/sequence/CoverElements.h"
#include "flow/sequence/EventCoverElements.h"
#include "flow/sequence/EventElements.h"
#include "flow/sequence/LevelElements.h"
#include "flow/sequence/MenuElements.h"
#include "flow/sequence/OfferElements.h"

namespace Game::LevelSequence {

namespace {

using List = InitGameSequence::StepList;
using Steps = InitGameSequence::Steps;

// Collects the steps and owns them until Take. Add returns the builder itself, so the helpers and
// direct Add calls append to one vector.
class Builder {
 public:
  // The caller names the step type and the arguments go on to its constructor, as with the
  // OfferPopupState passed to DefaultChangeOfferStateElement.
  template <typename T, typename... A>
  Builder& Add(A&&... args) {
    _steps.push_back(std::make_unique<T>(std::forward<A>(args)...));
    return *this;
  }
  Builder& Unbuilt(const char* name, const char* missing) { return Add<UnbuiltElement>(name, missing); }
  // Moves the vector out without copying, which unique_ptr elements would not allow, so this has
  // to be the last call on a builder.
  Steps Take() { return std::move(_steps); }

 private:
  Steps _steps;
};

// Steps shared by several lists.
Builder& Init(Builder& b) { return b.Add<DefaultInitElement>(); }
Builder& LevelGenerator(Builder& b) { return b.Add<DefaultLevelGeneratorElement>(); }
Builder& LevelBar(Builder& b) { return b.Add<DefaultLevelBarElement>(); }
Builder& RestorePurchases(Builder& b) { return b.Add<DefaultRestorePurchasesElement>(); }
Builder& MainMenu(Builder& b) { return b.Add<DefaultMainMenuElement>(); }
Builder& EventUpdater(Builder& b) { return b.Add<CreateEventUpdaterElement>(); }
Builder& Purchasing(Builder& b) { return b.Add<DefaultPurchasingElement>(); }
Builder& StartOffer(Builder& b) { return b.Add<DefaultStartOfferElement>(); }
Builder& PostInit(Builder& b) { return b.Add<DefaultPostInitElement>(); }
Builder& Generation(Builder& b) { return b.Add<DefaultGenerationElement>(); }
Builder& WaitStart(Builder& b) { return b.Add<DefaultWaitStartElement>(); }
Builder& BonusBooster(Builder& b) { return b.Add<DefaultBonusBoosterElement>(); }
Builder& StartAnimation(Builder& b) { return b.Add<DefaultStartAnimationElement>(); }
Builder& GameController(Builder& b) { return b.Add<DefaultGameControllerElement>(); }
Builder& EventStartWave(Builder& b) { return b.Add<EventStartWaveElement>(); }
Builder& EventBooster(Builder& b) { return b.Add<EventBoosterElement>(); }
Builder& CoverGeneration(Builder& b) { return b.Add<CoverGenerationElement>(); }
Builder& CoverLevelBar(Builder& b) { return b.Add<CoverLevelBarElement>(); }
Builder& CoverBonusBooster(Builder& b) { return b.Add<CoverBonusBoosterElement>(); }
Builder& CoverGameController(Builder& b) { return b.Add<CoverGameControllerElement>(); }
Builder& CoverStartAnimation(Builder& b) { return b.Add<CoverStartAnimationElement>(); }
Builder& CoverShowBanner(Builder& b) { return b.Add<CoverShowBannerElement>(); }

// The normal start with the home screen. The offer state is NotClarified before the menu opens and
// NotShown just before Purchasing, which may then set Shown; a change step placed after Purchasing
// would overwrite that result.
Steps Default() {
  Builder b;
  Init(b).Add<DefaultClearReviveElement>().Add<DefaultPatternsElement>();
  LevelGenerator(b);
  LevelBar(b).Add<DefaultLastChanceElement>().Add<DefaultChangeOfferStateElement>(OfferPopupState::NotClarified);
  RestorePurchases(b);
  // Has to come before Purchasing, which reads from the open menu which offers it displays, and
  // before WaitStart, which needs its start button.
  MainMenu(b);
  EventUpdater(b).Add<DefaultEventPopupElement>().Add<DefaultChangeOfferStateElement>(OfferPopupState::NotShown);
  Purchasing(b).Add<DefaultSkyboxElement>();
  StartOffer(b).Add<DefaultBannerElement>();
  PostInit(b);
  Generation(b);
  // The steps below run after the player has pressed start; generation is placed above so that it
  // is started before this wait.
  WaitStart(b);
  BonusBooster(b);
  StartAnimation(b);
  GameController(b).Add<ShowBannerElement>();
  return b.Take();
}

// Goes straight into the level: no home screen and no wait for the start button. It also leaves
// out DefaultClearReviveElement and the bonus or booster offer, which the otherwise similar
// StartImmediately list has.
Steps Revive() {
  Builder b;
  Init(b).Add<DefaultPatternsElement>();
  LevelGenerator(b);
  LevelBar(b).Add<DefaultLastChanceElement>().Add<DefaultSkyboxElement>();
  StartOffer(b);
  EventUpdater(b).Add<DefaultBannerElement>();
  PostInit(b);
  Generation(b);
  StartAnimation(b);
  GameController(b).Add<ShowBannerElement>();
  return b.Take();
}

Steps StartImmediately() {
  Builder b;
  Init(b).Add<DefaultClearReviveElement>().Add<DefaultPatternsElement>();
  LevelGenerator(b);
  LevelBar(b).Add<DefaultLastChanceElement>().Add<DefaultSkyboxElement>();
  StartOffer(b);
  EventUpdater(b).Add<DefaultBannerElement>();
  PostInit(b);
  // This extra step belongs to this list alone and stands between generation and the bonus or
  // booster offer.
  Generation(b).Add<StartImmediatelyPostGenerationElement>();
  BonusBooster(b);
  StartAnimation(b);
  GameController(b).Add<ShowBannerElement>();
  return b.Take();
}

// Uses the event's own generator, level bar, booster and start animation, but shares PostInit,
// Generation and GameController with the regular lists.
Steps Event() {
  Builder b;
  Init(b).Add<DefaultClearReviveElement>().Add<DefaultPatternsElement>();
  b.Add<EventLevelGeneratorElement>().Add<EventLevelBarElement>();
  b.Add<DefaultLastChanceElement>();
  EventStartWave(b).Add<DefaultSkyboxElement>();
  StartOffer(b);
  EventUpdater(b).Add<DefaultBannerElement>();
  PostInit(b);
  Generation(b);
  EventBooster(b).Add<EventStartAnimationElement>();
  GameController(b).Add<ShowBannerElement>();
  return b.Take();
}

// Has the same home-screen steps as Default, but generates the level before the menu opens and has
// no PostInit. The controller step comes before the start animation here, the reverse of Default.
Steps Cover() {
  Builder b;
  b.Add<CoverInitElement>();
  CoverGeneration(b);
  CoverLevelBar(b).Add<DefaultLastChanceElement>().Add<DefaultChangeOfferStateElement>(OfferPopupState::NotClarified);
  RestorePurchases(b);
  MainMenu(b).Add<DefaultSkyboxElement>();
  EventUpdater(b).Add<DefaultEventPopupElement>().Add<DefaultChangeOfferStateElement>(OfferPopupState::NotShown);
  Purchasing(b);
  StartOffer(b).Add<DefaultBannerElement>();
  WaitStart(b);
  CoverBonusBooster(b);
  CoverGameController(b);
  CoverStartAnimation(b);
  CoverShowBanner(b);
  return b.Take();
}

Steps CoverRevive() {
  Builder b;
  b.Add<CoverInitElement>();
  // The one cover list with PostInit, placed ahead of generation as in the regular lists.
  PostInit(b);
  CoverGeneration(b);
  CoverLevelBar(b).Add<DefaultLastChanceElement>().Add<DefaultSkyboxElement>();
  EventUpdater(b);
  StartOffer(b).Add<DefaultBannerElement>();
  CoverBonusBooster(b);
  CoverGameController(b).Add<CoverDelayElement>(0.1f);
  CoverStartAnimation(b);
  CoverShowBanner(b);
  return b.Take();
}

// Combines the event's wave and booster steps with the cover controller, start animation and
// banner.
Steps CoverEvent() {
  Builder b;
  b.Add<CoverInitElement>();
  b.Add<EventCoverGenerationElement>().Add<EventCoverLevelBarElement>();
  b.Add<DefaultLastChanceElement>();
  EventStartWave(b).Add<DefaultSkyboxElement>();
  StartOffer(b);
  EventUpdater(b).Add<DefaultBannerElement>();
  EventBooster(b);
  CoverGameController(b);
  CoverStartAnimation(b);
  CoverShowBanner(b);
  return b.Take();
}

}  // namespace

// The switch has no default case, so a compiler can warn when a new StepList value is not handled;
// a value outside the enum gives an empty list.
Steps MakeStepList(List list) {
  switch (list) {
    case List::Default: return Default();
    case List::Revive: return Revive();
    case List::StartImmediately: return StartImmediately();
    case List::Event: return Event();
    case List::Cover: return Cover();
    case List::CoverRevive: return CoverRevive();
    case List::CoverEvent: return CoverEvent();
  }
  return {};
}

}  // namespace Game::LevelSequence
