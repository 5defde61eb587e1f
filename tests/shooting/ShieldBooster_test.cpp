/*
 * Drives a shield bubble through its two ways in: the camera's ShowShield event, which sets an
 * animator trigger, and a TryActivate call, which raises it for a limited time. The tests prepare
 * shared counters and switches first, then make a bubble, act on it and let frames pass to see
 * when it goes down. Raising and lowering it report through the event dispatcher, where a listener
 * can also hand back another active time. Since counters, switches and listeners outlive a single
 * bubble, rounds in a loop set their values anew and destroy their bubble before the next.
 */
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "platform/animation/Animator.h"
#include "core/settings/GlobalSettings.h"
#include "platform/physics/SphereCollider.h"
#include "shooting/player/ShieldBooster.h"

using namespace Game;

namespace {

class ShieldTest : public WeaponsTest::WeaponsFixture {
 protected:
  // A bubble with no animator: the 0.4 given to Setup is its active time in seconds, and raising
  // and lowering have to work with the animator left null.
  ShieldBooster* Bubble() {
    Platform::GameObject* go = Make("Shield");
    go->SetLayer(LayerIndex(Layers::Shield));
    auto* collider = go->AddComponent<Platform::SphereCollider>();
    collider->SetRadius(0.9f);
    auto* shield = go->AddComponent<ShieldBooster>();
    shield->Setup(collider, nullptr, 0.4f);
    return shield;
  }
  // A bubble whose animator knows the three triggers.
  ShieldBooster* AnimatedBubble() {
    ShieldBooster* shield = Bubble();
    // The controller has a single looping state and no transitions, so nothing in it could use up
    // a trigger.
    nlohmann::json doc = {
        {"name", "TestBubble"},
        {"parameters", nlohmann::json::array({{{"name", "Start"}, {"type", "Trigger"}},
                                              {{"name", "Show"}, {"type", "Trigger"}},
                                              {{"name", "Stop"}, {"type", "Trigger"}}})},
        {"layers", nlohmann::json::array({{{"name", "Base Layer"},
                                           {"defaultState", "Idle"},
                                           {"states", nlohmann::json::array({{{"name", "Idle"}, {"length", 1.0}, {"loop", true}}})}}})}};
    auto* animator = shield->GetGameObject().AddComponent<Platform::Animator>(
        std::make_shared<Platform::AnimatorController>(Platform::AnimatorController::Parse(doc, "test")));
    animator->SetEnabled(false);  // keeps the triggers where the bubble set them
    // A second Setup replaces the null animator from Bubble and keeps the same collider and active
    // time.
    shield->Setup(shield->GetGameObject().GetComponent<Platform::SphereCollider>(), animator, 0.4f);
    return shield;
  }
  // Works only on a bubble made by AnimatedBubble, since the animator is used without a null
  // check.
  static bool Set(ShieldBooster& s, const char* trigger) {
    return s.GetGameObject().GetComponent<Platform::Animator>()->IsTriggerSet(Platform::Animator::StringToHash(trigger));
  }
  static void CameraShowsShield() {
    GlobalEventDispatcher::Instance().Dispatch(CameraAnimationListener::Event{CameraAnimationListener::EventType::ShowShield});
  }
};

TEST_F(ShieldTest, TheCameraShowShieldMomentStartsTheBubbleOnceWhenShieldsAreOwned) {
  struct Case {
    int owned;
    bool always;
    const char* trigger;  // null: none
  };
  // Owned shields give Start and none gives no trigger, while ShieldAlways gives Show even with
  // none owned.
  for (const Case c : {Case{2, false, "Start"}, Case{0, false, nullptr}, Case{0, true, "Show"}}) {
    SCOPED_TRACE(::testing::Message() << c.owned << " owned, always " << c.always);
    Var::SetShieldBoosterCount(c.owned);
    GlobalSettings::Switches.ShieldAlways = c.always;
    ShieldBooster* shield = AnimatedBubble();
    CameraShowsShield();
    // Both triggers are checked in each round, so setting the wrong one fails as well. The test
    // for null comes first because a std::string must not be built from a null pointer.
    for (const char* t : {"Start", "Show"}) EXPECT_EQ(Set(*shield, t), c.trigger && std::string(c.trigger) == t) << t;
    auto* animator = shield->GetGameObject().GetComponent<Platform::Animator>();
    // The disabled animator never clears its triggers, so without these resets the second moment
    // would seem to have set them again.
    animator->ResetTrigger("Start");
    animator->ResetTrigger("Show");
    CameraShowsShield();
    EXPECT_FALSE(Set(*shield, "Start") || Set(*shield, "Show")) << "a second moment does nothing";
    Platform::Destroy(&shield->GetGameObject());
    // Lets the destruction take effect, so the next round's event does not also reach this bubble.
    Tick();
  }
  // The switch is global and is put back for the tests that follow.
  GlobalSettings::Switches.ShieldAlways = false;
  CameraShowsShield();  // the destroyed bubbles no longer listen
}

TEST_F(ShieldTest, TheActiveTimeHandedBackForTheUsedShieldApplies) {
  Var::SetShieldBoosterCount(1);
  Game::HandlerOwner answer;
  GlobalEventDispatcher::Instance().AddListener<ShieldBoosterUsedEvent>(Handler<const ShieldBoosterUsedEvent&>::Bind(
      answer, [](const ShieldBoosterUsedEvent& e) { e.ActiveTime = 0.7f; }));
  ShieldBooster* shield = Bubble();
  shield->TryActivate({0, 0, 10}, 0.5f);  // up for 0.7 + 0.55 s
  // With the original 0.4 the bubble would be down after 0.95 s, so still being up at 1.2 s proves
  // the answer was used. Six more frames reach 1.3 s, past the end at 1.25 s.
  Tick(72);                               // 1.2 s
  EXPECT_TRUE(shield->Activated());
  Tick(6);
  EXPECT_FALSE(shield->Activated());
}

// The flow's answer in a running level: tests/flow/ShieldRun_test.cpp.
TEST_F(ShieldTest, GoingDownUnderShieldsChangeDifficultyCountsALossInShieldsOnce) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    Remote({{"shields_change_difficulty", on ? 1 : 0}});
    Var::SetShieldBoosterCount(3);
    Var::SetWinStreak(4);
    Var::SetShieldLoseStreak(1);
    int changes = 0;
    // Declared after the counter, and so destroyed before it, because the handler bound to it
    // refers to that counter.
    Game::HandlerOwner spy;
    GlobalEventDispatcher::Instance().AddListener<ShieldDifficultyChangeEvent>(
        Handler<const ShieldDifficultyChangeEvent&>::Bind(spy, [&changes](const ShieldDifficultyChangeEvent&) { ++changes; }));
    ShieldBooster* shield = Bubble();
    shield->TryActivate({0, 0, 10}, 0.1f);
    // A full second is well past the active time, so the bubble has gone down by itself.
    Tick(60);
    EXPECT_FALSE(shield->Activated());
    // With the setting on, going down raises one event, the win streak falls from 4 to 0 and the
    // shield lose streak rises from 1 to 2. With it off, the bubble goes down just the same but
    // the numbers stay as they were.
    EXPECT_EQ(changes, on ? 1 : 0);
    EXPECT_EQ(Var::WinStreak(), on ? 0 : 4);
    EXPECT_EQ(Var::ShieldLoseStreak(), on ? 2 : 1);
    Platform::Destroy(&shield->GetGameObject());
    Tick();
  }
}

TEST_F(ShieldTest, RaisingUsesOneShieldThroughTheBoosterManager) {
  struct Case {
    int owned;
    bool infinite;
    bool raised;
    int left;
    int lost;
  };
  // Two owned leave one and count one as lost. With none owned the raise is refused and nothing is
  // counted. Infinite shields raise the bubble from a count of 0, which stays 0, yet the use is
  // still counted as lost.
  for (const Case c : {Case{2, false, true, 1, 1}, Case{0, false, false, 0, 0}, Case{0, true, true, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.owned << " owned, infinite " << c.infinite);
    // The count of lost shields adds up across bubbles, so it starts from zero in each round.
    Analytics::LogAnalytics::ResetForTests();
    Var::SetShieldBoosterCount(c.owned);
    GlobalSettings::Switches.InfiniteShields = c.infinite;
    ShieldBooster* shield = Bubble();
    shield->TryActivate({0, 0, 10}, 0.25f);
    EXPECT_EQ(shield->Activated(), c.raised);
    EXPECT_EQ(Var::ShieldBoosterCount(), c.left);
    EXPECT_EQ(Analytics::LogAnalytics::LostShields(), c.lost);
    // The radius comes from the collider and is the same whether or not the bubble was raised.
    EXPECT_FLOAT_EQ(shield->Radius(), 0.9f);
    Platform::Destroy(&shield->GetGameObject());
    Tick();
  }
}

TEST_F(ShieldTest, EachShotAtTheRaisedBubbleKeepsItUpLonger) {
  Var::SetShieldBoosterCount(1);
  ShieldBooster* shield = Bubble();
  shield->TryActivate({0, 0, 10}, 0.5f);  // up for 0.4 + 0.55 s
  Tick(54);                               // 0.9 s
  EXPECT_TRUE(shield->Activated());
  // Called at 0.9 s, just before the first end at 0.95 s. The only shield is already spent, so
  // this call succeeds in prolonging the bubble because it is still up.
  shield->TryActivate({0, 0, 10}, 0.5f);  // another 0.55 s, no shield used
  EXPECT_EQ(Var::ShieldBoosterCount(), 0);
  // Now at 1.4 s, well past the first end. Ten more frames reach about 1.57 s, by which time the
  // added 0.55 s has run out too.
  Tick(30);
  EXPECT_TRUE(shield->Activated());
  Tick(10);
  EXPECT_FALSE(shield->Activated());
  EXPECT_FALSE(shield->GetGameObject().GetComponent<Platform::SphereCollider>()->IsEnabled())
      << "no shield left: the bubble stops catching bullets";
}

}  // namespace
