// The cover run's slow motion: warning, explosion and shield resolvers, the
// lowest scale at the run's priority, the fail and win scenarios above it.
#include <gtest/gtest.h>

#include "../../support/EngineFixture.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/TimeController.h"
#include "cover/reach/EnemyReachController.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/shooting/CoverModeShieldActivaor.h"
#include "cover/shooting/CoverModeShieldActivateEvent.h"
#include "cover/time/CoverModeTimeManager.h"
#include "cover/time/TimescaleResolvers.h"
#include "platform/engine/Time.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/projectiles/BulletEvents.h"

namespace {

using namespace Game;
using Platform::AnimationCurve;
using Platform::Keyframe;
constexpr float kDt = 0.05f;  // real seconds a frame

// Fixture that runs the manager against the real time controller and feeds it game events by hand.
// The time services come up before the manager and go down after it, because its states hold
// requests in the time controller. All switches return to their defaults, as tests turn some off.
class CoverTimeManagerTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LevelServices::Init(false);
    manager = Make("GameRoot")->AddComponent<CoverModeTimeManager>();
    // The win curve drops from 1 to 0.35 at 0.4 s and is back at 1 at 2.5 s; the win test reads
    // its lowest key.
    manager->Setup({}, AnimationCurve({Keyframe(0, 1), Keyframe(0.4f, 0.35f), Keyframe(2.5f, 1)}));
    manager->Init();
    // Stand-ins the events name; they never run.
    enemy = Make("Enemy")->AddComponent<EnemyRunnerController>();
    other = Make("Other")->AddComponent<EnemyRunnerController>();
    enemy->GetGameObject().SetActive(false);
    other->GetGameObject().SetActive(false);
  }
  void TearDown() override {
    manager->DeInit();
    LevelServices::DeInit();
    GlobalEventDispatcher::Instance().Clear();
    GlobalSettings::Switches = {};
    EngineTest::TearDown();
  }
  // Frames as the scene runs them: the manager, then the time controller.
  void Run(float seconds) {
    // The small margin absorbs rounding in the summed steps. Without it, a sum that lands just
    // under the target would add a frame; Run(1) is meant to be 20 frames.
    for (float t = 0; t < seconds - 1e-4f; t += kDt) {
      engine->Step(kDt);
      LevelServices::Update();
    }
  }
  static TimeController& Time() { return LevelServices::TimeController(); }
  template <class T>
  T* StateAs() const {
    // Gives null when the manager is in another state, so the tests use it both to check the state
    // and to reach its members.
    return dynamic_cast<T*>(manager->State());
  }
  static void Warn(EnemyRunnerController* e) {
    GlobalEventDispatcher::Instance().Dispatch(EnemyReachedWarningDistance(*e));
  }
  static void Release(EnemyRunnerController* e) {
    // Killing the enemy is what ends its warning, so this starts the ease-out and does not remove
    // the slowdown at once.
    GlobalEventDispatcher::Instance().Dispatch(EnemyKilled(*e));
  }
  float MixedScale() const {
    // A token of -1 means that Mixed has made no request yet, which counts as full speed. What is
    // read is the request, not the engine's resulting time scale.
    const auto* mixed = StateAs<MixedTimeManagerState>();
    return mixed && mixed->Token() != -1 ? Time().GetRequestTimeScale(mixed->Token()) : 1.0f;
  }

  CoverModeTimeManager* manager = nullptr;
  EnemyRunnerController* enemy = nullptr;
  EnemyRunnerController* other = nullptr;
};

TEST_F(CoverTimeManagerTest, WithoutResolversNothingIsAskedAndTheCameraHearsNothing) {
  EXPECT_FLOAT_EQ(manager->ScalePercent(), 0) << "before the run";
  manager->StartRunning();
  Run(1);
  EXPECT_NE(StateAs<IdleTimeManagerState>(), nullptr);
  // At rest there must be no request at all, not one that asks for 1, since a standing request
  // would still take part in the controller's choice.
  EXPECT_FALSE(Time().CurrentToken().has_value());
  EXPECT_FLOAT_EQ(manager->ScalePercent(), 0);
  // TearDown calls DeInit again, so a second call must be harmless.
  manager->DeInit();
  EXPECT_FLOAT_EQ(manager->ScalePercent(), 0) << "after the scene's end";
}

TEST_F(CoverTimeManagerTest, AWarningEasesInHoldsAndEasesOutFromWhereItIsReleased) {
  manager->StartRunning();
  Warn(enemy);
  Run(kDt);  // Idle sees the resolver and hands over
  ASSERT_NE(StateAs<MixedTimeManagerState>(), nullptr);
  Run(0.25f);  // half way in (0.3 s): 1 - 0.5 * 0.8
  EXPECT_NEAR(MixedScale(), 0.6f, 0.03f);
  // The camera gets the depth of the slowdown, one minus the warning's scale: 1 - 0.6 = 0.4. Zero
  // therefore means no slowdown.
  EXPECT_NEAR(manager->ScalePercent(), 0.4f, 0.03f);
  Release(enemy);
  // Easing out from 0.6 gives 0.6 + 0.5 * 0.4 = 0.8 half way. Starting from the target 0.2 would
  // give 0.6, well outside the tolerance.
  Run(0.5f);  // half way out from 0.6 or so: about 0.8
  EXPECT_NEAR(MixedScale(), 0.8f, 0.04f) << "out from the value reached, not from the target";
  Run(0.6f);
  // The last resolver completes: Mixed turns Idle and its request goes.
  EXPECT_NE(StateAs<IdleTimeManagerState>(), nullptr);
  EXPECT_FALSE(Time().CurrentToken().has_value());
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1);
}

TEST_F(CoverTimeManagerTest, TheLowestScaleWinsAndTheCameraFollowsOnlyTheWarning) {
  manager->StartRunning();
  Warn(enemy);
  Run(1);  // the warning holds at 0.2
  Platform::GameObject* barrel = Make("Barrel");
  barrel->AddComponent<Explosive>()->SetCoverModeTimescaleCurve(AnimationCurve::Constant(0, 2, 0.1f));
  GlobalEventDispatcher::Instance().Dispatch(BulletCollideObjectEvent(barrel, nullptr));
  Run(kDt);
  EXPECT_NEAR(MixedScale(), 0.1f, 1e-4f);
  // The camera value stays at 1 - 0.2 = 0.8 from the warning, although the barrel has pulled the
  // game's scale down to 0.1.
  EXPECT_NEAR(manager->ScalePercent(), 0.8f, 1e-4f) << "curve resolvers tell the camera 1";
  // A resolver above 1 never speeds the game up.
  Release(enemy);
  // Long enough for the warning's ease-out and the barrel's 2 s curve to finish. If the first
  // curve were still running, its 0.1 would win over the new 3.
  Run(2.5f);
  barrel->GetComponent<Explosive>()->SetCoverModeTimescaleCurve(AnimationCurve::Constant(0, 2, 3));
  GlobalEventDispatcher::Instance().Dispatch(BulletCollideObjectEvent(barrel, nullptr));
  // One frame for Idle to hand over to Mixed, and one more for Mixed to work with the resolver.
  Run(2 * kDt);
  EXPECT_FLOAT_EQ(MixedScale(), 1);
}

TEST_F(CoverTimeManagerTest, ResolverEdges) {
  struct Case {
    const char* name;
    float in, out;
    float releaseAfter;       // seconds of ease-in before the release
    float expectAtRelease;    // the scale the ease-out starts from
    bool completedAfterOneFrame;
  } cases[] = {
      {"no ease-in time: the target at once", 0, 1, kDt, 0.2f, false},
      {"no ease-out time: done on its first frame out", 0.6f, 0, 0.3f, 0.6f, true},
  };
  for (const Case& c : cases) {
    // The resolver is built and updated here without the manager, so it must hear the kill events
    // itself and match them to its own enemy.
    WarningEnemiesResolver r(enemy, 0.2f, c.in, c.out);
    for (float t = 0; t < c.releaseAfter - 1e-4f; t += kDt) {
      engine->Step(kDt);
      r.Update();
    }
    // In the second row 0.3 s of a 0.6 s ease-in is half way to 0.2: 1 - 0.5 * 0.8 = 0.6. In the
    // first row the target is reached in a single frame.
    EXPECT_NEAR(r.Resolve(), c.expectAtRelease, 0.03f) << c.name;
    Release(other);
    EXPECT_TRUE(r.EasingIn()) << c.name << ": another enemy's release is not ours";
    Release(enemy);
    engine->Step(kDt);
    r.Update();
    EXPECT_EQ(r.IsCompleted(), c.completedAfterOneFrame) << c.name;
    if (c.completedAfterOneFrame) {
      EXPECT_FLOAT_EQ(r.Resolve(), 1) << c.name;
    }
  }
  // A curve without keys would read 0: it ends at once and wants 1.
  ExplosionResolver keyless{AnimationCurve()};
  EXPECT_TRUE(keyless.IsCompleted());
  EXPECT_FLOAT_EQ(keyless.Resolve(), 1);
  ShieldResolver shield{AnimationCurve::Linear(0, 0.3f, 1, 1)};
  EXPECT_FALSE(shield.IsCompleted());
  // The curve's first value is there right after construction, before any Update.
  EXPECT_FLOAT_EQ(shield.Resolve(), 0.3f);
}

TEST_F(CoverTimeManagerTest, SlowingSourcesAreHeardOnlyWhenSwitchedOn) {
  manager->StartRunning();
  // This silences the enemy warning. The sources after it are refused for reasons of their own: a
  // flag on the explosive, an object that is no explosive, a shield tuned not to slow, and a null
  // shield.
  GlobalSettings::Switches.CoverModeSlomo = false;
  Warn(enemy);
  Platform::GameObject* barrel = Make("Barrel");
  barrel->AddComponent<Explosive>()->SetSlowTime(false);
  GlobalEventDispatcher::Instance().Dispatch(BulletCollideObjectEvent(barrel, nullptr));
  GlobalEventDispatcher::Instance().Dispatch(BulletCollideObjectEvent(Make("Wall"), nullptr));
  auto* shield = Make("Shield")->AddComponent<CoverModeShieldActivaor>();
  CoverModeShieldActivaor::Tuning quiet;
  quiet.slowTime = false;
  shield->SetTuning(quiet);
  GlobalEventDispatcher::Instance().Dispatch(CoverModeShieldActivateEvent(shield));
  GlobalEventDispatcher::Instance().Dispatch(CoverModeShieldActivateEvent(nullptr));
  EXPECT_EQ(manager->Resolvers()->Count(), 0u);
  shield->SetTuning({});
  GlobalEventDispatcher::Instance().Dispatch(CoverModeShieldActivateEvent(shield));
  // The default tuning slows time, and CoverModeSlomo is still off, so that switch has no say over
  // shields.
  EXPECT_EQ(manager->Resolvers()->Count(), 1u);
}

TEST_F(CoverTimeManagerTest, AFailureMovesFromTheCurrentScaleToTheFailScaleThenStops) {
  // Half way is the middle between the scale at failure and 0.6: (1 + 0.6) / 2 = 0.8 and (0.2 +
  // 0.6) / 2 = 0.4. With no fail time the request is at 0.6 already.
  struct Case {
    const char* name;
    float scaleAtFailure;
    float failTime;
    float halfWay;  // the request after 0.25 s
  } cases[] = {
      {"at full speed it falls", 1, 0.5f, 0.8f},
      {"during a 0.2 warning it rises", 0.2f, 0.5f, 0.4f},
      {"no fail time: at once", 1, 0, 0.6f},
  };
  for (const Case& c : cases) {
    manager->Setup({0.6f, 0.6f, 1, c.failTime}, {});
    manager->StartRunning();
    // Set before the event, because the failure takes the scale in force at that moment as its
    // starting point.
    Platform::Time::SetTimeScale(c.scaleAtFailure);
    GlobalEventDispatcher::Instance().Dispatch(HostageDownEvent({}, DamageCause::Shot));
    auto* failed = StateAs<FailedTimeManagerState>();
    ASSERT_NE(failed, nullptr) << c.name;
    const int32_t token = failed->Token();
    EXPECT_FLOAT_EQ(Time().GetRequestTimeScale(token), c.scaleAtFailure) << c.name;
    for (int i = 0; i < 5; ++i) {
      engine->Step(kDt);  // the controller is not ticked: the request's own target is read
    }
    // Five steps make 0.25 s of real time. The 0.2 row is half way by then too, so the move runs
    // on real time; on game time it would have covered just 0.05 s.
    EXPECT_NEAR(Time().GetRequestTimeScale(token), c.halfWay, 0.02f) << c.name;
    // Thirteen steps in all make 0.65 s, past the 0.5 s fail time with frames left over for the
    // stop.
    for (int i = 0; i < 8; ++i) engine->Step(kDt);
    EXPECT_FALSE(manager->IsRunning()) << c.name << ": stops the frame after it arrives";
    EXPECT_NEAR(Time().GetRequestTimeScale(token), 0.6f, 1e-5f) << c.name;
    // A second hostage down changes nothing.
    GlobalEventDispatcher::Instance().Dispatch(HostageDownEvent({}, DamageCause::Shot));
    EXPECT_EQ(StateAs<FailedTimeManagerState>(), failed) << c.name;
    // The win replaces it; its stop sets the request to 1 and keeps it.
    manager->StartWinScenario();
    EXPECT_FLOAT_EQ(Time().GetRequestTimeScale(token), 1) << c.name;
    // The stopped states leave their requests behind, so they are dropped here to keep them out of
    // the next row.
    Time().Clear();
  }
}

TEST_F(CoverTimeManagerTest, AFailureAtTheFailScaleStopsOnItsFirstUpdate) {
  manager->StartRunning();
  // The scale already equals the default fail scale, so there is no distance to cover and the
  // first update ends the run.
  Platform::Time::SetTimeScale(0.6f);
  GlobalEventDispatcher::Instance().Dispatch(EnemyReachedAgentEvent({}));
  engine->Step(kDt);
  EXPECT_FALSE(manager->IsRunning());
}

TEST_F(CoverTimeManagerTest, TheWinCurveRunsOnGameTimeAndAKeylessOneHolds1) {
  manager->StartRunning();
  manager->StartWinScenario();
  auto* win = StateAs<WinTimeManagerState>();
  ASSERT_NE(win, nullptr);
  const int32_t token = win->Token();
  engine->Step(0.2f);
  engine->Step(0.2f);
  EXPECT_NEAR(Time().GetRequestTimeScale(token), 0.35f, 1e-4f) << "0.4 s of game time at scale 1";
  // The win slows the game to 0.35 but is no warning, so the camera still hears nothing.
  EXPECT_FLOAT_EQ(manager->ScalePercent(), 0);

  manager->Setup({}, AnimationCurve());
  manager->StartWinScenario();
  EXPECT_FLOAT_EQ(Time().GetRequestTimeScale(token), 1) << "the old win state's stop sets 1";
  // The new win state makes a request of its own, so its token is fetched anew; the earlier token
  // still reads the old state's request.
  const int32_t keyless = StateAs<WinTimeManagerState>()->Token();
  engine->Step(0.4f);
  EXPECT_FLOAT_EQ(Time().GetRequestTimeScale(keyless), 1);
}

}  // namespace
