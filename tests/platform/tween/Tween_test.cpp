/*
 * Tests single tweens: values over time, delays, loops, time scale, killing and completing,
 * refused input, and tweens that move, turn, scale or shake a transform. Normal tweens advance
 * with engine.Step, while those set to UpdateType::Manual advance only with Tweens::ManualUpdate,
 * which takes scaled and unscaled seconds. Most tests make a tween, step it by round amounts and
 * compare with a value worked out by hand, using a linear ease so that half the time means half
 * the way. Tweens refer to local variables and fixture fields, which must therefore live until the
 * tween ends or is killed.
 */
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenSubsystem.h"

namespace Platform {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  float value = 0;

  // The start is not passed in: the tween reads it from value through the getter, so what value
  // holds when the tween starts matters. Two such tweens alive together write the same field.
  Tween ManualFloat(float to, float duration) {
    return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, to, duration)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Manual);
  }
};

TEST_F(TweenTest, AFloatRunsToItsEndWithCallbacksInOrder) {
  std::vector<std::string> log;
  int updates = 0;
  // Plain lambdas, and a setter taking its value by copy.
  Tweens::To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 2)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdateType::Manual)
      .Kill();
  // Moves 5 per second: 2.5 after 0.5 s and 7.5 after 1.5 s. The third update runs to 2.5 s, past
  // the end, and the value stops at 10.
  Tween t = ManualFloat(10, 2)
                .OnUpdate([&] { ++updates; })
                .OnComplete([&] { log.push_back("complete"); })
                .OnKill([&] { log.push_back("kill"); });
  Tweens::ManualUpdate(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  Tweens::ManualUpdate(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_TRUE(t.IsActive());
  Tweens::ManualUpdate(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(value, 10.0f);
  // The last update, which also completes the tween, counts as well.
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_FALSE(t.IsActive());
  // A finished handle does nothing.
  t.Kill();
  t.SetEase(Ease::InQuad).Complete();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  value = 0;
  ManualFloat(10, 1).SetDelay(1);
  Tweens::ManualUpdate(0.5f, 0.5f);
  value = 4;  // changed while the tween waits
  // The delay is used up exactly here, so the tween starts from 4 and has not moved yet. Half a
  // second later it is halfway from 4 to 10, at 7.
  Tweens::ManualUpdate(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(value, 4.0f);
  Tweens::ManualUpdate(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // after each 0.5 s
    bool endsActive;
  };
  // With Restart, the value at 1.0 s is already the start of the second loop, 0, but the last loop
  // stays at 10. Yoyo runs every second loop backwards, so two loops end at 0. Incremental starts
  // each loop where the last one ended, so 1.5 s gives 10 + 5 = 15.
  const std::vector<Case> cases = {
      {LoopType::Restart, 2, {5, 0, 5, 10, 10}, false},
      {LoopType::Yoyo, 2, {5, 10, 5, 0, 0}, false},
      {LoopType::Yoyo, 3, {5, 10, 5, 0, 5}, true},
      {LoopType::Incremental, 3, {5, 10, 15, 20, 25}, true},
      {LoopType::Yoyo, kInfiniteLoops, {5, 10, 5, 0, 5}, true},
  };
  for (const Case& c : cases) {
    value = 0;
    Tween t = ManualFloat(10, 1).SetLoops(c.loops, c.type);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      Tweens::ManualUpdate(0.5f, 0.5f);
      EXPECT_NEAR(value, c.expected[i], 1e-4f) << "loop type " << static_cast<int>(c.type) << " loops " << c.loops
                                               << " step " << i;
    }
    EXPECT_EQ(t.IsActive(), c.endsActive);
    // Some cases are still running here, and their tweens would go on writing value during the
    // next case.
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, IncrementalLoopsOfALongFrameAddEveryLoop) {
  value = 1;
  ManualFloat(3, 1).SetLoops(4, LoopType::Incremental);
  Tweens::ManualUpdate(10, 10);
  // Each loop adds 3 - 1 = 2, and four loops on top of the start value 1 give 9, though all of
  // them fall into one update.
  EXPECT_FLOAT_EQ(value, 9.0f);
}

TEST_F(TweenTest, ScaledAndUnscaledTweensAtTimeScaleZero) {
  float normalScaled = 0, normalUnscaled = 0, manualScaled = 0, manualUnscaled = 0;
  // The result is a normal tween on scaled time; the calls below change the update type, the clock
  // or both.
  auto make = [](float& v) {
    return Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1, 1).SetEase(Ease::Linear);
  };
  make(normalScaled);
  make(normalUnscaled).SetUpdate(true);
  make(manualScaled).SetUpdate(UpdateType::Manual);
  make(manualUnscaled).SetUpdate(UpdateType::Manual, true);
  ASSERT_NE(engine.GetSubsystem<TweenSubsystem>(), nullptr);

  Time::SetTimeScale(0);
  engine.Step(0.25f);
  // At time scale 0 the step leaves a scaled delta of 0 and an unscaled one of 0.25. Passing both
  // lets each manual tween take the clock it was set to.
  Tweens::ManualUpdate(Time::DeltaTime(), Time::UnscaledDeltaTime());
  EXPECT_FLOAT_EQ(normalScaled, 0.0f);
  EXPECT_FLOAT_EQ(normalUnscaled, 0.25f);
  EXPECT_FLOAT_EQ(manualScaled, 0.0f);
  EXPECT_FLOAT_EQ(manualUnscaled, 0.25f);

  Time::SetTimeScale(0.5f);
  engine.Step(0.25f);
  // Half speed: the scaled tween gains 0.25 * 0.5 = 0.125, while the unscaled one gains the full
  // 0.25 and reaches 0.5.
  EXPECT_FLOAT_EQ(normalScaled, 0.125f);
  EXPECT_FLOAT_EQ(normalUnscaled, 0.5f);
  // Manual tweens moved only when the game advanced them.
  EXPECT_FLOAT_EQ(manualScaled, 0.0f);
  EXPECT_FLOAT_EQ(manualUnscaled, 0.25f);
}

TEST_F(TweenTest, KillAndCompleteByTargetAndId) {
  GameObject* a = engine.CreateGameObject("a");
  GameObject* b = engine.CreateGameObject("b");
  std::vector<std::string> log;
  Tweens::Move(a->GetTransform(), {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { log.push_back("a done"); })
      .OnKill([&] { log.push_back("a kill"); });
  Tweens::Scale(a->GetTransform(), 3, 1).SetEase(Ease::Linear);
  Tweens::Move(b->GetTransform(), {0, 10, 0}, 1).SetEase(Ease::Linear).SetId("b-move")
      .OnComplete([&] { log.push_back("b done"); });
  engine.Step(0.25f);
  engine.Step(0.25f);
  EXPECT_NEAR(a->GetTransform().Position().x, 5, 1e-4);

  // Both the move and the scale have this transform as their target, so two are killed. The move
  // reports its kill and no completion.
  EXPECT_EQ(Tweens::Kill(a->GetTransform()), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a kill"}));
  engine.Step(0.25f);
  EXPECT_NEAR(a->GetTransform().Position().x, 5, 1e-4) << "killed tweens stay where they were";
  // Halfway from scale 1 to 3, where the kill left it.
  EXPECT_NEAR(a->GetTransform().LocalScale().x, 2, 1e-4);

  EXPECT_EQ(Tweens::CompleteById("b-move"), 1);
  EXPECT_NEAR(b->GetTransform().Position().y, 10, 1e-4);
  EXPECT_EQ(log.back(), "b done");
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  // Completing the tween removed it, so nothing with this id is left to kill.
  EXPECT_EQ(Tweens::KillById("b-move"), 0);
}

TEST_F(TweenTest, KillAllStopsWithoutCompletingAndCompleteJumpsToTheEnd) {
  int completes = 0, kills = 0;
  float other = 0;
  ManualFloat(10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Tweens::To<float>([&] { return other; }, [&](const float& v) { other = v; }, 4, 1).SetLoops(kInfiniteLoops)
      .OnComplete([&] { ++completes; });
  Tweens::ManualUpdate(0.5f, 0.5f);
  engine.Step(0.5f);
  // Counts the manual tween and the endless normal one alike, whichever update drives them.
  EXPECT_EQ(Tweens::KillAll(), 2);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FLOAT_EQ(value, 5);

  value = 0;
  Tween t = ManualFloat(10, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Tweens::ManualUpdate(0.25f, 0.25f);
  t.Complete();
  EXPECT_FLOAT_EQ(value, 10) << "three yoyo loops end at the end value";
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());

  // An endless tween completes at the end of its current loop.
  value = 0;
  Tween endless = ManualFloat(10, 1).SetLoops(kInfiniteLoops, LoopType::Incremental);
  // One full loop gives 10 and half of the second gives 5 more. Completing then ends the second
  // loop at 20.
  Tweens::ManualUpdate(1.5f, 1.5f);
  EXPECT_FLOAT_EQ(value, 15);
  endless.Complete();
  EXPECT_FLOAT_EQ(value, 20);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
  GameObject* go = engine.CreateGameObject("doomed");
  int sets = 0;
  bool completed = false, killed = false;
  Tweens::Move(go->GetTransform(), {10, 0, 0}, 1).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
  auto* cam = go->AddComponent<Camera>();
  // The lambdas hold a bare pointer to the camera. SetTarget ties the tween to that component,
  // which is how the tween can stop before it calls them on a destroyed object.
  Tweens::To<float>([cam] { return cam->fieldOfView; },
                    [cam, &sets](const float& v) {
                      cam->fieldOfView = v;
                      ++sets;
                    },
                    30, 1)
      .SetTarget(cam)
      .SetUpdate(UpdateType::Manual);
  engine.Step(0.1f);
  Tweens::ManualUpdate(0.1f, 0.1f);
  EXPECT_EQ(sets, 1);

  engine.Destroy(go);
  Tweens::ManualUpdate(0.1f, 0.1f);  // marked for destruction: already left alone
  engine.Step(0.1f);                 // freed at the end of this frame
  engine.Step(0.1f);
  Tweens::ManualUpdate(0.1f, 0.1f);
  // Still the single write from before Destroy, after updates both while the object was marked and
  // after it was freed.
  EXPECT_EQ(sets, 1);
  // Losing the target counts as a kill: OnKill runs and OnComplete does not.
  EXPECT_TRUE(killed);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayedCallOnUnscaledTime) {
  int calls = 0;
  Time::SetTimeScale(0);
  Tweens::DelayedCall(2.3f, [&] { ++calls; }, true);
  // Adds 100 rather than 1, so a wrong call of this one could not pass for the other.
  Tweens::DelayedCall(0.5f, [&] { calls += 100; });  // scaled: never at time scale 0
  // 22 steps make 2.2 s, just short of 2.3. Two more steps follow instead of one, because 0.1f
  // added up 23 times may land slightly below 2.3.
  for (int i = 0; i < 22; ++i) engine.Step(0.1f);
  EXPECT_EQ(calls, 0);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 10; ++i) engine.Step(0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, BadInputZeroDurationAndNonFiniteTargets) {
  int completes = 0;
  value = 1;
  Tween zero = ManualFloat(5, 0).OnComplete([&] { ++completes; });
  Tween negative = ManualFloat(7, -3).OnComplete([&] { ++completes; });
  EXPECT_TRUE(zero.IsActive());
  // An update of zero seconds finishes both, as a negative duration counts as zero. The tweens
  // stay active until this update. Both write value, and the one made later writes last, so 7
  // remains.
  Tweens::ManualUpdate(0, 0);
  EXPECT_FLOAT_EQ(value, 7);
  EXPECT_EQ(completes, 2);
  EXPECT_FALSE(zero.IsActive());
  EXPECT_FALSE(negative.IsActive());

  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
  spdlog::default_logger()->sinks().push_back(sink);
  GameObject* go = engine.CreateGameObject("o");
  Tween bad = Tweens::Move(go->GetTransform(), {NAN, 0, 0}, 1);
  // Takes off the sink pushed above, which works as long as no other sink is added in between. The
  // refusals further down are therefore not captured, and exactly one line is expected.
  spdlog::default_logger()->sinks().pop_back();
  ASSERT_EQ(sink->last_formatted().size(), 1u);
  EXPECT_NE(sink->last_formatted()[0].find("tween refused"), std::string::npos);
  Tween badRotation = Tweens::Rotate(go->GetTransform(), Vector3{0, INFINITY, 0}, 1);
  Tween badDuration = ManualFloat(3, NAN);
  Tween badValue = Tweens::Value<float>(0, NAN, 1, [](const float&) {});
  // A refused tween still gives a handle, but an inactive one, so the setters chained onto it in
  // ManualFloat have no effect.
  for (const Tween& t : {bad, badRotation, badDuration, badValue}) EXPECT_FALSE(t.IsActive());
  engine.Step(1);
  Tweens::ManualUpdate(1, 1);
  EXPECT_TRUE(IsFinite(go->GetTransform().Position()));
  EXPECT_EQ(go->GetTransform().Position(), Vec3::Zero);
  EXPECT_FLOAT_EQ(value, 7);
  Tweens::ManualUpdate(NAN, 1);  // ignored
}

TEST_F(TweenTest, StaleHandlesNeverReachTheTweenThatReusedTheirSlot) {
  Tween first = ManualFloat(1, 0.1f);
  Tweens::ManualUpdate(1, 1);
  ASSERT_FALSE(first.IsActive());
  Tween second = ManualFloat(2, 1);
  // Makes sure the test means something: only when both share a slot could the old handle reach
  // the new tween.
  EXPECT_EQ(first.Ref().index, second.Ref().index) << "the slot is reused";
  first.Kill();
  // If this reached the second tween, its value could not be 2 after one second.
  first.SetDelay(5);
  EXPECT_TRUE(second.IsActive());
  Tweens::ManualUpdate(1, 1);
  EXPECT_FLOAT_EQ(value, 2);
}

TEST_F(TweenTest, TransformTweensRotateScaleAndAddWorldRotation) {
  GameObject* go = engine.CreateGameObject("rig");
  Transform& t = go->GetTransform();
  t.SetEulerAngles({0, 30, 0});
  Tweens::RotateAddWorld(t, {0, 90, 0}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
  Tweens::ManualUpdate(0.5f, 0.5f);
  // The tween adds only its own share each frame: 30 + 45 = 75. The outside turn makes that 85,
  // and the second half brings it to 130.
  EXPECT_NEAR(t.EulerAngles().y, 75, 1e-3);
  t.Rotate({0, 10, 0}, true);  // someone else turns it meanwhile: kept
  Tweens::ManualUpdate(0.5f, 0.5f);
  EXPECT_NEAR(t.EulerAngles().y, 130, 1e-3);

  // Turns of more than half a circle add up instead of taking the short way.
  Tweens::RotateAddWorld(t, {0, -360, 0}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
  Tweens::ManualUpdate(0.5f, 0.5f);
  // Half of -360 from 130 is -50, which reads as 310.
  EXPECT_NEAR(t.EulerAngles().y, 310, 1e-3);
  Tweens::ManualUpdate(0.5f, 0.5f);
  EXPECT_NEAR(t.EulerAngles().y, 130, 1e-2);

  Tweens::RotateLocal(t, Vector3{0, 0, 90}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
  Tweens::Scale(t, Vector3{2, 4, 6}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
  Tweens::MoveLocal(t, {0, 2, 0}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
  Tweens::ManualUpdate(1, 1);
  // A quaternion and its negative stand for the same rotation, so the dot product is compared
  // without its sign.
  EXPECT_NEAR(glm::abs(glm::dot(t.LocalRotation(), QuatFromEuler({0, 0, 90}))), 1, 1e-5);
  EXPECT_NEAR(glm::length(t.LocalScale() - Vector3{2, 4, 6}), 0, 1e-5);
  EXPECT_NEAR(glm::length(t.LocalPosition() - Vector3{0, 2, 0}), 0, 1e-5);
}

TEST_F(TweenTest, TurnWorldOwnsTheRotationAndEndsItsTurnPastItsStart) {
  GameObject* go = engine.CreateGameObject("rig");
  Transform& t = go->GetTransform();
  t.SetEulerAngles({0, 30, 0});
  Tweens::TurnWorld(t, {0, 270, 0}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
  Tweens::ManualUpdate(0.5f, 0.5f);
  // 30 + 135 = 165. The short way to the same end would pass 345 at this moment.
  EXPECT_NEAR(t.EulerAngles().y, 165, 1e-3);
  t.Rotate({0, 10, 0}, true);  // someone else turns it meanwhile: overwritten
  Tweens::ManualUpdate(0.25f, 0.25f);
  // Worked out from the start angle alone, 30 + 0.75 * 270, so the 10 degrees added from outside
  // are gone.
  EXPECT_NEAR(t.EulerAngles().y, 232.5f, 1e-2);
  Tweens::ManualUpdate(0.25f, 0.25f);
  EXPECT_NEAR(t.EulerAngles().y, 300, 1e-2) << "more than half a circle, the long way round";
}

TEST_F(TweenTest, ColoursAndValueTweens) {
  Color c{0, 0, 0, 1};
  Tweens::To<Color>([&] { return c; }, [&](const Color& v) { c = v; }, Color{1, 0.5f, 0, 0}, 1)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdateType::Manual);
  std::vector<float> seen;
  Tweens::Value<float>(0, 1, 1, [&](const float& v) { seen.push_back(v); })
      .SetEase(Ease::InQuad)
      .SetUpdate(UpdateType::Manual);
  float curved = 0;
  Tweens::Value<float>(0, 8, 1, [&](const float& v) { curved = v; })
      .SetEase([](float t) { return t * t * t; })
      .SetUpdate(UpdateType::Manual);
  Tweens::ManualUpdate(0.5f, 0.5f);
  EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
  EXPECT_FLOAT_EQ(curved, 1);
  Tweens::ManualUpdate(0.5f, 0.5f);
  // One entry for each update: the setter is not called when the tween is made.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_FLOAT_EQ(curved, 8);
}

TEST_F(TweenTest, ShakesStayWithinStrengthAndComeBackToRest) {
  GameObject* go = engine.CreateGameObject("shaken");
  Transform& t = go->GetTransform();
  t.SetLocalPosition({1, 2, 3});
  Tweens::ShakePosition(t, 1, Vector3{0.5f, 0.25f, 0}, 20, 90).SetUpdate(UpdateType::Manual);
  float maxFirstHalf = 0, maxSecondHalf = 0;
  int moved = 0;
  for (int i = 1; i <= 100; ++i) {
    Tweens::ManualUpdate(0.01f, 0.01f);
    Vector3 off = t.LocalPosition() - Vector3{1, 2, 3};
    EXPECT_LE(std::abs(off.x), 0.5f + 1e-4f);
    EXPECT_LE(std::abs(off.y), 0.25f + 1e-4f);
    // An axis with strength 0 must not move at all, hence no tolerance.
    EXPECT_EQ(off.z, 0.0f);
    if (glm::length(off) > 1e-3f) ++moved;
    (i <= 50 ? maxFirstHalf : maxSecondHalf) = std::max(i <= 50 ? maxFirstHalf : maxSecondHalf, glm::length(off));
  }
  EXPECT_GT(moved, 50);
  EXPECT_GT(maxFirstHalf, maxSecondHalf) << "fades out";
  // A hundred steps of 0.01f may add up to slightly less than 1, so a little extra time makes sure
  // the shake has ended.
  Tweens::ManualUpdate(0.05f, 0.05f);
  // Exact equality: the shake has to put the position back, not merely fade out near it.
  EXPECT_EQ(t.LocalPosition(), (Vector3{1, 2, 3}));

  Tweens::ShakePosition(t, 1, 3.0f, 10, 90, true).SetUpdate(UpdateType::Manual);
  // Ten steps reach 0.7 of the 1 second, so the shake is running at each check. The rest position
  // is made of whole numbers, so snapped positions can be compared with their rounded selves.
  for (int i = 0; i < 10; ++i) {
    Tweens::ManualUpdate(0.07f, 0.07f);
    Vector3 p = t.LocalPosition();
    EXPECT_EQ(p, glm::round(p)) << "snapped";
  }
  Tweens::ManualUpdate(1, 1);

  Quaternion rest = t.LocalRotation();
  Tweens::ShakeRotation(t, 0.5f, 15.0f).SetUpdate(UpdateType::Manual);
  Tweens::ManualUpdate(0.2f, 0.2f);
  // The dot product of two unit quaternions is the cosine of half the angle between them, so a
  // value below 1 means the transform is turned away from rest.
  EXPECT_LT(glm::abs(glm::dot(t.LocalRotation(), rest)), 1 - 1e-6f);
  Tweens::ManualUpdate(0.5f, 0.5f);
  EXPECT_NEAR(glm::abs(glm::dot(t.LocalRotation(), rest)), 1, 1e-6);
}

// Finished shakes and local moves are kept and set up again for the next one:
// the next one drives its own transform from its own start, the old one's stays put.
TEST_F(TweenTest, AShakeOrLocalMoveMadeAfterAFinishedOneDrivesOnlyItsOwnTransform) {
  Transform& first = engine.CreateGameObject("first")->GetTransform();
  Transform& second = engine.CreateGameObject("second")->GetTransform();
  Tweens::ShakePosition(first, 0.5f, 1.0f, 10, 90).SetUpdate(UpdateType::Manual);
  Tweens::MoveLocal(first, {1, 0, 0}, 0.5f).SetUpdate(UpdateType::Manual);
  // Ends the shake and the move together. The transform settles at the move's target, which is the
  // resting place the checks below rely on.
  Tweens::ManualUpdate(1, 1);
  Tweens::ManualUpdate(0, 0);  // the finished ones are freed at the end of an update
  const Vector3 firstAtRest = first.LocalPosition();
  ASSERT_EQ(firstAtRest, (Vector3{1, 0, 0}));

  second.SetLocalPosition({0, 2, 0});
  // Differs from the first shake in transform, start and strength, so anything kept from that one
  // would show: its strength of 1 on x would break the check that x stays at 0.
  Tweens::ShakePosition(second, 0.5f, Vector3{0, 0, 0.25f}, 10, 90).SetUpdate(UpdateType::Manual);
  Tweens::ManualUpdate(0.1f, 0.1f);
  const Vector3 off = second.LocalPosition() - Vector3{0, 2, 0};
  EXPECT_GT(std::abs(off.z), 1e-3f);
  EXPECT_EQ(off.x, 0.0f);
  EXPECT_LE(std::abs(off.z), 0.25f + 1e-4f) << "the new strength, not the old one";
  Tweens::ManualUpdate(1, 1);
  EXPECT_EQ(second.LocalPosition(), (Vector3{0, 2, 0}));

  Tweens::MoveLocal(second, {0, 4, 0}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
  Tweens::ManualUpdate(0.5f, 0.5f);
  // Halfway from 2 to 4, so the start was read from this transform and not kept from the earlier
  // move.
  EXPECT_EQ(second.LocalPosition(), (Vector3{0, 3, 0}));
  EXPECT_EQ(first.LocalPosition(), firstAtRest);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensWhileUpdating) {
  std::vector<int> order;
  // Declared first so that the callback can kill it, although it is made after the tween that owns
  // the callback.
  Tween second;
  ManualFloat(1, 0.5f).OnComplete([&] {
    order.push_back(1);
    second.Kill();
    Tweens::ManualUpdate(1, 1);  // refused from inside an update
    Tweens::DelayedCall(0, [&] { order.push_back(3); }).SetUpdate(UpdateType::Manual);
  });
  second = Tweens::DelayedCall(0.25f, [&] { order.push_back(2); }).SetUpdate(UpdateType::Manual);
  // Both tweens are due in this one update. The first goes first because it was made first,
  // although the second is due earlier, at 0.25 against 0.5, so its callback can still kill the
  // second.
  Tweens::ManualUpdate(1, 1);
  EXPECT_EQ(order, (std::vector<int>{1})) << "killed in a callback: not run; created in one: next update";
  Tweens::ManualUpdate(0, 0);
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

// Tweens created first from inside another subsystem's frame hook add the tween
// subsystem while the engine walks its subsystems.
class TweenOnFirstUpdate final : public EngineSubsystem {
 public:
  explicit TweenOnFirstUpdate(int& fired) : _fired(fired) {}
  void OnUpdate() override {
    // Makes one call for each subsystem; without the flag every frame would add another.
    if (_made) return;
    _made = true;
    Tweens::DelayedCall(0.05f, [this] { ++_fired; });
  }

 private:
  int& _fired;
  bool _made = false;
};

// Four subsystems ask for their first tween in the same frame, so the tween subsystem joins while
// the engine is going through the others. The count of 4 after two steps shows that each call ran
// exactly once, and none was lost or run twice.
TEST(TweenSubsystemTest, AddedFromInsideAnotherSubsystemsHook) {
  Engine engine;
  int fired = 0;
  for (int i = 0; i < 4; ++i) engine.AddSubsystem(std::make_unique<TweenOnFirstUpdate>(fired));
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(fired, 4);
  EXPECT_NE(engine.GetSubsystem<TweenSubsystem>(), nullptr);
}

}  // namespace
}  // namespace Platform
