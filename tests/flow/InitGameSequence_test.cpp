/*
 * Checks which list of steps starts a level, what each list holds, and how the sequence runs it. A
 * sequence starts a step, moves on when that step reports that it has finished, and announces the
 * game controller it finds in the context once the list is through. Scripted steps with a journal
 * show the order of starts, returns and frees. Built steps are then run one at a time on a context
 * that the test fills in place of earlier steps.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "flow/sequence/BuildElements.h"
#include "flow/sequence/InitGameSequence.h"
#include "flow/sequence/OfferElements.h"
#include "platform/sdk/TolvKit.h"
#include "platform/support/ServiceTestSupport.h"

using namespace Game;
using FlowTest::FlowFixture;
using List = InitGameSequence::StepList;

namespace {

// The extra space at the end flushes the last word. Empty items are dropped, so repeated spaces
// give no empty names.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::string item;
  for (char ch : text + " ") {
    if (ch == ' ') {
      if (!item.empty()) out.push_back(item);
      item.clear();
    } else {
      item += ch;
    }
  }
  return out;
}

class SequenceTest : public FlowFixture {};

// The rows fix the precedence. Event play beats everything, then cover mode decides between its
// normal and its revive list and ignores the immediate start. Outside cover, an immediate start
// beats a revive, and the default list remains for the rest.
TEST_F(SequenceTest, ListChoice) {
  struct Case {
    bool eventPlay, cover, startImmediately, revived;
    List expected;
  };
  const Case cases[] = {
      {false, false, false, false, List::Default},
      {false, false, false, true, List::Revive},
      {false, false, true, false, List::StartImmediately},
      {false, false, true, true, List::StartImmediately},
      {false, true, false, false, List::Cover},
      {false, true, false, true, List::CoverRevive},
      {false, true, true, true, List::CoverRevive},
      {true, true, true, true, List::Event},
  };
  for (const Case& c : cases) {
    Var::IsEventPlayActive = c.eventPlay;
    // The choice reads shared state and takes no arguments, so each row writes all four inputs,
    // leaving nothing over from the row before.
    DataStorage::Data::LevelState().Mode = c.cover ? GameMode::Cover : GameMode::AroundTower;
    GlobalSettings::Switches.StartImmediately = c.startImmediately;
    Var::SetIsRevived(c.revived);
    EXPECT_EQ(InitGameSequence::ChooseList(), c.expected)
        << c.eventPlay << c.cover << c.startImmediately << c.revived;
  }
  // The last row leaves cover mode in the shared level state, so the mode is put back by hand.
  DataStorage::Data::LevelState().Mode = GameMode::AroundTower;
}

// The order inside a list matters as much as its members, because a step may read from the context
// what an earlier one has put there. Adding, moving or removing a step has to be repeated here.
TEST_F(SequenceTest, TheSevenLists) {
  const std::pair<List, const char*> lists[] = {
      {List::Default,
       "DefaultInitElement DefaultClearReviveElement DefaultPatternsElement DefaultLevelGeneratorElement "
       "DefaultLevelBarElement DefaultLastChanceElement DefaultChangeOfferStateElement DefaultRestorePurchasesElement "
       "DefaultMainMenuElement CreateEventUpdaterElement DefaultEventPopupElement DefaultChangeOfferStateElement "
       "DefaultPurchasingElement DefaultSkyboxElement DefaultStartOfferElement DefaultBannerElement "
       "DefaultPostInitElement DefaultGenerationElement DefaultWaitStartElement DefaultBonusBoosterElement "
       "DefaultStartAnimationElement DefaultGameControllerElement ShowBannerElement"},
      {List::Revive,
       "DefaultInitElement DefaultPatternsElement DefaultLevelGeneratorElement DefaultLevelBarElement "
       "DefaultLastChanceElement DefaultSkyboxElement DefaultStartOfferElement CreateEventUpdaterElement "
       "DefaultBannerElement DefaultPostInitElement DefaultGenerationElement DefaultStartAnimationElement "
       "DefaultGameControllerElement ShowBannerElement"},
      {List::StartImmediately,
       "DefaultInitElement DefaultClearReviveElement DefaultPatternsElement DefaultLevelGeneratorElement "
       "DefaultLevelBarElement DefaultLastChanceElement DefaultSkyboxElement DefaultStartOfferElement "
       "CreateEventUpdaterElement DefaultBannerElement DefaultPostInitElement DefaultGenerationElement "
       "StartImmediatelyPostGenerationElement DefaultBonusBoosterElement DefaultStartAnimationElement "
       "DefaultGameControllerElement ShowBannerElement"},
      {List::Event,
       "DefaultInitElement DefaultClearReviveElement DefaultPatternsElement EventLevelGeneratorElement "
       "EventLevelBarElement DefaultLastChanceElement EventStartWaveElement DefaultSkyboxElement "
       "DefaultStartOfferElement CreateEventUpdaterElement DefaultBannerElement DefaultPostInitElement "
       "DefaultGenerationElement EventBoosterElement EventStartAnimationElement DefaultGameControllerElement "
       "ShowBannerElement"},
      {List::Cover,
       "CoverInitElement CoverGenerationElement CoverLevelBarElement DefaultLastChanceElement "
       "DefaultChangeOfferStateElement DefaultRestorePurchasesElement DefaultMainMenuElement DefaultSkyboxElement "
       "CreateEventUpdaterElement DefaultEventPopupElement DefaultChangeOfferStateElement DefaultPurchasingElement "
       "DefaultStartOfferElement DefaultBannerElement DefaultWaitStartElement CoverBonusBoosterElement "
       "CoverGameControllerElement CoverStartAnimationElement CoverShowBannerElement"},
      {List::CoverRevive,
       "CoverInitElement DefaultPostInitElement CoverGenerationElement CoverLevelBarElement DefaultLastChanceElement "
       "DefaultSkyboxElement CreateEventUpdaterElement DefaultStartOfferElement DefaultBannerElement "
       "CoverBonusBoosterElement CoverGameControllerElement CoverDelayElement CoverStartAnimationElement "
       "CoverShowBannerElement"},
      {List::CoverEvent,
       "CoverInitElement EventCoverGenerationElement EventCoverLevelBarElement DefaultLastChanceElement "
       "EventStartWaveElement DefaultSkyboxElement DefaultStartOfferElement CreateEventUpdaterElement "
       "DefaultBannerElement EventBoosterElement CoverGameControllerElement CoverStartAnimationElement "
       "CoverShowBannerElement"},
  };
  // In the same order as the lists above. A changed list needs both its names and its length
  // updated.
  const size_t lengths[] = {23, 14, 17, 17, 19, 14, 13};
  for (size_t i = 0; i < std::size(lists); ++i) {
    InitGameSequence::Steps steps = InitGameSequence::MakeSteps(lists[i].first);
    EXPECT_EQ(StepNames(steps), Split(lists[i].second)) << "list " << i;
    EXPECT_EQ(steps.size(), lengths[i]) << "list " << i;
  }

  // The steps that carry data.
  auto states = [](List list) {
    // Collects, in list order, the state held by each offer step. Names alone cannot tell the two
    // offer steps of a list apart.
    std::vector<OfferPopupState> out;
    // MakeSteps returns the list by value. It lives until the loop ends, so the raw pointers taken
    // from it are valid inside the body.
    for (const auto& s : InitGameSequence::MakeSteps(list))
      if (auto* c = dynamic_cast<LevelSequence::DefaultChangeOfferStateElement*>(s.get())) out.push_back(c->State());
    return out;
  };
  // The first offer step, ahead of the main menu, sets NotClarified, and the second, after the
  // event popup, sets NotShown. Swapping them would still pass the comparison of names.
  const std::vector<OfferPopupState> expected = {OfferPopupState::NotClarified, OfferPopupState::NotShown};
  EXPECT_EQ(states(List::Default), expected);
  EXPECT_EQ(states(List::Cover), expected);
  // The names compared above already prove that this list has a delay step, so only its length is
  // left to check.
  for (const auto& s : InitGameSequence::MakeSteps(List::CoverRevive))
    if (auto* d = dynamic_cast<LevelSequence::CoverDelayElement*>(s.get())) { EXPECT_FLOAT_EQ(d->Delay(), 0.1f); }
}

// Test steps: finish at once or when told; record starts and frees.
struct Journal {
  // Steps keep a reference to the journal and write to it even in their destructors, so a test
  // declares it before the sequence that owns them.
  std::vector<std::string> started, freed;
};

// With waits false the step finishes inside its own Start; with waits true it stays open until the
// test calls Done. A controller, if given, is what the step puts into the context.
class ScriptStep final : public LevelSequence::SequenceElement {
 public:
  ScriptStep(Journal& journal, std::string name, bool waits, std::shared_ptr<IGameController> controller = nullptr)
      : _journal(journal), _name(std::move(name)), _waits(waits), _controller(std::move(controller)) {}
  // The only trace of the moment at which the sequence frees a step.
  ~ScriptStep() override { _journal.freed.push_back(_name); }
  const char* Name() const noexcept override { return _name.c_str(); }
  void Start(LevelSequenceContext& context) override {
    _journal.started.push_back(_name);
    // Has to come before Finish, since Finish can run the remaining steps and announce the
    // controller before it returns.
    if (_controller) context.GameController.Set(_controller);
    if (!_waits) Finish();
    // Still running after Finish: the sequence must not have freed this step.
    _journal.started.push_back(_name + " returns");
  }
  // Finishes the step from outside Start, as a tap on a menu would.
  void Done() { Finish(); }

 private:
  Journal& _journal;
  std::string _name;
  bool _waits;
  std::shared_ptr<IGameController> _controller;
};

// A controller that does nothing. The tests only need an object whose pointer they can recognise
// when it is announced.
class NullController final : public IGameController {
 public:
  HandlerList<>& GameLose() override { return _lose; }
  HandlerList<>& GameWin() override { return _win; }
  void Start() override {}
  void Update() override {}
  void LateUpdate() override {}

 private:
  HandlerList<> _lose, _win;
};

// Counts the announcements and keeps the controller that came with the last one, so a test can
// check both how often and with what the sequence reported.
struct ReadyCount : HandlerOwner {
  int count = 0;
  std::shared_ptr<IGameController> controller;
  void OnReady(std::shared_ptr<IGameController> c) {
    ++count;
    controller = std::move(c);
  }
};

TEST_F(SequenceTest, SynchronousListIsReadyInsideStart) {
  Journal journal;
  auto controller = std::make_shared<NullController>();
  InitGameSequence::Steps steps;
  steps.push_back(std::make_unique<ScriptStep>(journal, "a", false));
  steps.push_back(std::make_unique<ScriptStep>(journal, "b", false, controller));
  steps.push_back(std::make_unique<ScriptStep>(journal, "c", false));
  InitGameSequence sequence(std::move(steps));
  ReadyCount ready;
  sequence.GameReady.Add(Handler<std::shared_ptr<IGameController>>::Bind(ready, &ReadyCount::OnReady));
  sequence.Start();
  EXPECT_EQ(ready.count, 1);
  EXPECT_EQ(ready.controller, controller);
  // The steps nest: Finish in a starts b, and Finish in b starts c. The returns therefore come in
  // reverse, and each needs its step to be still alive.
  EXPECT_EQ(journal.started, (std::vector<std::string>{"a", "b", "c", "c returns", "b returns", "a returns"}));
  EXPECT_EQ(journal.freed.size(), 3u) << "freed once Start has returned";
  EXPECT_TRUE(sequence.IsDone());
  // The sequence lets go of the controller after handing it over. From then on it lives through
  // whoever received it, here the listener and the test's own pointer.
  EXPECT_FALSE(sequence.Context().GameController.IsSet()) << "the context is emptied";
}

TEST_F(SequenceTest, WaitingStepsAndBreak) {
  Journal journal;
  auto controller = std::make_shared<NullController>();
  InitGameSequence::Steps steps;
  steps.push_back(std::make_unique<ScriptStep>(journal, "a", false));
  steps.push_back(std::make_unique<ScriptStep>(journal, "menu", true));
  steps.push_back(std::make_unique<ScriptStep>(journal, "c", false, controller));
  // Taken before the list is moved into the sequence. The move passes on ownership and leaves the
  // step at the same address, so the pointer stays good as long as the sequence keeps the step.
  auto* menu = static_cast<ScriptStep*>(steps[1].get());
  {
    // The block ends the sequence's life early, so that the frees can be counted after it.
    InitGameSequence sequence(std::move(steps));
    ReadyCount ready;
    sequence.GameReady.Add(Handler<std::shared_ptr<IGameController>>::Bind(ready, &ReadyCount::OnReady));
    sequence.Start();
    EXPECT_EQ(sequence.CurrentElement(), 1) << "waiting on the menu";
    sequence.Break();
    // The step finishes after Break, which must neither start c nor announce anything. That is why
    // c is absent from the journal below.
    menu->Done();
    EXPECT_EQ(ready.count, 0) << "no GameReady after Break";
    EXPECT_EQ(journal.started, (std::vector<std::string>{"a", "menu", "menu returns", "a returns"}));
    // No handler is left on the step, yet the sequence still owns it, so the second Done works on
    // a live object and reaches nobody.
    EXPECT_EQ(menu->Finished().Count(), 0u) << "the sequence let go of the step";
    menu->Done();
    EXPECT_EQ(ready.count, 0);
  }
  EXPECT_EQ(journal.freed.size(), 3u);

  // The same list without Break goes on when the menu finishes, from outside Start.
  Journal second;
  InitGameSequence::Steps again;
  again.push_back(std::make_unique<ScriptStep>(second, "menu", true));
  again.push_back(std::make_unique<ScriptStep>(second, "c", false, controller));
  // Fetched before the move for the same reason as above.
  auto* waiting = static_cast<ScriptStep*>(again[0].get());
  InitGameSequence sequence(std::move(again));
  ReadyCount ready;
  sequence.GameReady.Add(Handler<std::shared_ptr<IGameController>>::Bind(ready, &ReadyCount::OnReady));
  sequence.Start();
  // The rest of the list runs inside this call, so the controller has been announced by the time
  // it returns.
  waiting->Done();
  EXPECT_EQ(ready.count, 1);
  // Finish of the waiting step is still on the stack while the list completes. Freeing the steps
  // at that point would destroy an object whose method is running, so they stay until later.
  EXPECT_TRUE(second.freed.empty()) << "a step that finished from its own code is not freed under it";
}

// A faulty list must not crash or announce a game. It logs the reason once, and a step that cannot
// go on leaves the sequence standing at its index.
TEST_F(SequenceTest, FaultsOfAList) {
  TestSupport::LogCapture log;
  Journal journal;
  InitGameSequence::Steps steps;
  steps.push_back(std::make_unique<ScriptStep>(journal, "a", false));
  InitGameSequence noController(std::move(steps));
  ReadyCount ready;
  noController.GameReady.Add(Handler<std::shared_ptr<IGameController>>::Bind(ready, &ReadyCount::OnReady));
  noController.Start();
  // The only step ran and finished, but none put a controller into the context, so there is
  // nothing to announce.
  EXPECT_EQ(ready.count, 0);
  EXPECT_EQ(log.Count("\"GameController\", which no earlier step has set"), 1);
  EXPECT_EQ(log.Count("no GameReady"), 1);

  // A step reading what no step wrote stops there.
  InitGameSequence::Steps unset;
  // This step needs the current level, which an init step normally puts into the context. Without
  // one it does not finish, so the step behind it is never reached.
  unset.push_back(std::make_unique<LevelSequence::DefaultPatternsElement>());
  unset.push_back(std::make_unique<ScriptStep>(journal, "after", false));
  InitGameSequence stops(std::move(unset));
  stops.Start();
  EXPECT_EQ(log.Count("DefaultPatternsElement reads \"CurrentLevel\""), 1);
  EXPECT_EQ(stops.CurrentElement(), 0);
  EXPECT_FALSE(stops.IsDone());

  // An event cover level outside a cover scene stops at its level the same way.
  InitGameSequence coverEvent(InitGameSequence::MakeSteps(List::CoverEvent));
  coverEvent.Start();
  // Index 1 is the generation step: the cover init step before it finishes without a cover scene.
  EXPECT_EQ(coverEvent.CurrentElement(), 1);
  EXPECT_EQ(log.Count("CoverGenerationElement: the scene has no game root or cover links"), 1);

  // Outside a cover scene the level cannot be built: the list stops, logged.
  InitGameSequence cover(InitGameSequence::MakeSteps(List::Cover));
  cover.Start();
  EXPECT_EQ(cover.CurrentElement(), 1);
  // The capture counts over the whole test, so this is one message from the event cover list and
  // one from this list.
  EXPECT_EQ(log.Count("CoverGenerationElement: the scene has no game root or cover links"), 2);
}

// The built steps, run on a context the test fills.
TEST_F(SequenceTest, BuiltSteps) {
  // Shared by the steps below, so a value set for one remains for the next. The cover init check
  // uses a context of its own for that reason.
  LevelSequenceContext context;
  // Runs one step and returns how often it finished during Start. The 1 expected throughout means
  // that the step finished at once and only once.
  auto run = [&](LevelSequence::SequenceElement& step) {
    int finished = 0;
    auto counter = [&finished] { ++finished; };
    HandlerOwner owner;
    step.Finished().Add(Handler<>::Bind(owner, counter));
    step.Start(context);
    return finished;
  };

  // Leftovers of an earlier try, set so that the clearing shows.
  Var::SetLastBossHealth(70);
  Var::SetHealthList(std::vector<PersistentHealth>{{"Root/Boss", 5}});
  LevelSequence::DefaultClearReviveElement clear;
  EXPECT_EQ(run(clear), 1);
  EXPECT_EQ(Var::LastBossHealth(), 0);
  // The cleared list is present but empty, which is not the same as having no list.
  ASSERT_TRUE(Var::HealthList().has_value());
  EXPECT_TRUE(Var::HealthList()->empty());

  // Levels 2 and 3 are still tutorial levels and give 0. Level 12 is the ninth after the three
  // tutorials, 12 - 3 = 9.
  const std::pair<int, int> randomLevels[] = {{2, 0}, {3, 0}, {12, 9}};  // three tutorial levels
  for (auto [level, random] : randomLevels) {
    context.CurrentLevel.Set(level);
    LevelSequence::DefaultPatternsElement patterns;
    EXPECT_EQ(run(patterns), 1);
    ASSERT_TRUE(context.RandomPatternLevel.IsSet());
    EXPECT_EQ(*context.RandomPatternLevel.Get("test"), random) << level;
    EXPECT_TRUE(context.PatternsConfig.IsSet());
  }

  // An offer still marked as showed when a level list starts becomes refused. For the gun offer
  // the step also asks for an update of its extended slot.
  Var::SetStarterPackLastChanceState(LastChanceState::Showed);
  Var::SetGunOfferLastChanceState(LastChanceState::Showed);
  LevelSequence::DefaultLastChanceElement lastChance;
  EXPECT_EQ(run(lastChance), 1);
  EXPECT_EQ(Var::StarterPackLastChanceState(), LastChanceState::Refused);
  EXPECT_EQ(Var::GunOfferLastChanceState(), LastChanceState::Refused);
  EXPECT_TRUE(DataStorage::Data::Preferences().GunOfferExtendedSlotNeedUpdate());
  // Only the showed state is turned into a refusal; an offer that ran out of time keeps its state
  // when the step runs again.
  Var::SetGunOfferLastChanceState(LastChanceState::TimeExceeded);
  EXPECT_EQ(run(lastChance), 1);
  EXPECT_EQ(Var::GunOfferLastChanceState(), LastChanceState::TimeExceeded);

  LevelSequence::DefaultChangeOfferStateElement shown(OfferPopupState::Shown);
  EXPECT_EQ(run(shown), 1);
  EXPECT_EQ(GlobalSettings::Switches.OfferPopupShownOnHomeScreen, OfferPopupState::Shown);

  // The switch serves for one start. The step turns it off, so the next choice of a list does not
  // take the immediate start again.
  GlobalSettings::Switches.StartImmediately = true;
  LevelSequence::StartImmediatelyPostGenerationElement consumed;
  EXPECT_EQ(run(consumed), 1);
  EXPECT_FALSE(GlobalSettings::Switches.StartImmediately);

  // A revived flag and a level the step has to deal with: it clears the flag and copies 17 from
  // the saved state into the context.
  Var::SetIsRevived(true);
  Var::SetCurrentLevel(17);
  // A fresh context, since the shared one already holds a current level from the loop above and
  // would hide a step that set none.
  LevelSequenceContext cover;
  LevelSequence::CoverInitElement coverInit;
  int finished = 0;
  HandlerOwner owner;
  coverInit.Finished().Add(Handler<>::Bind(owner, [&finished] { ++finished; }));
  coverInit.Start(cover);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Var::IsRevived());
  EXPECT_EQ(*cover.CurrentLevel.Get("test"), 17);
  EXPECT_FALSE(cover.GameDifficulty.IsSet()) << "cover levels put no difficulty in the context";

  // With banners off the banner goes at the list's start and does not come back at its end.
  for (bool showBanners : {true, false}) {
    // Each pass begins with the banner requested. The first step must leave it alone when banners
    // are on and take it away when they are off.
    GlobalSettings::Switches.ShowBanners = showBanners;
    Platform::TolvKit& sdk = Platform::TolvKit::Current();
    sdk.ShowBanner();
    LevelSequence::DefaultBannerElement hide;
    EXPECT_EQ(run(hide), 1);
    EXPECT_EQ(sdk.IsBannerShown() || sdk.IsBannerHeld(), showBanners);
    // Hidden by hand, so the last step starts without a banner in both passes and its own effect
    // can be seen. A banner that is held counts the same as one that is shown.
    sdk.HideBanner();
    LevelSequence::ShowBannerElement show;
    EXPECT_EQ(run(show), 1);
    EXPECT_EQ(sdk.IsBannerShown() || sdk.IsBannerHeld(), showBanners);
  }
}

TEST_F(SequenceTest, SkyAndDelay) {
  auto worlds = std::make_shared<Configs::WorldsConfig>();
  nlohmann::json{{"infos",
                  {{{"id", "default"},
                    {"skybox", "Assets/Resources/Materials/Sky.mat"},
                    {"fogStart", 7},
                    {"fogEnd", 70}}}}}
      .get_to(*worlds);
  GlobalSettings::Worlds.SetWorldConfig(worlds);
  // The worlds were replaced just above, so the level state has to look up its world again before
  // the sky step reads it.
  DataStorage::Data::LevelState().UpdateWorld();
  LevelSequenceContext context;
  LevelSequence::DefaultSkyboxElement sky;
  sky.Start(context);
  const Platform::RenderSettings& settings = engine->Rendering().settings;
  EXPECT_FLOAT_EQ(settings.fogStart, 7);
  EXPECT_FLOAT_EQ(settings.fogEnd, 70);

  // At 60 frames a second, 0.1 s is about 6 frames. After 3 the step must still wait, and after 8
  // it must have finished.
  LevelSequence::CoverDelayElement delay(0.1f);
  int finished = 0;
  HandlerOwner owner;
  delay.Finished().Add(Handler<>::Bind(owner, [&finished] { ++finished; }));
  delay.Start(context);
  Frames(3);
  EXPECT_EQ(finished, 0);
  Frames(5);
  EXPECT_EQ(finished, 1);
  // Further frames show that the delay fires once and does not repeat.
  Frames(10);
  EXPECT_EQ(finished, 1);
}

}  // namespace
