/*
 * Builds sequences of tweens, pauses and callbacks, moves them on by hand and compares the order
 * and time of what ran. The sequences under test use UpdateType::Manual, so time passes only
 * through Advance, which adds to the fixture's clock and then calls Tweens::ManualUpdate.
 * Callbacks go through Mark, which stores a name and the clock in hundredths of a second. The
 * stamp is thus the end of the frame in which something ran, not its place on the timeline, and
 * the order of the list shows what ran first within a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace Platform {
namespace {

// Records what happened at which sequence time.
class SequenceTest : public ::testing::Test {
 protected:
  Engine engine;
  float now = 0;
  std::vector<std::string> events;
  float a = 0, b = 0, c = 0;

  // The tween keeps a reference to v, so v must outlive it; the tests pass the fixture's own
  // fields.
  Tween Linear(float& v, float to, float duration, const std::string& name) {
    return Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, to, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this, name] { Mark(name + " done"); });
  }
  std::function<void()> At(const std::string& name) {
    return [this, name] { Mark(name); };
  }
  // Adding 0.5 before the cast rounds to the nearest hundredth, so a clock a hair under 0.75 still
  // gives 75.
  void Mark(const std::string& name) { events.push_back(name + "@" + std::to_string(static_cast<int>(now * 100 + 0.5f))); }
  void Advance(float dt) {
    // The clock moves first, so callbacks run by the update see the end of this frame.
    now += dt;
    Tweens::ManualUpdate(dt, dt);
  }
};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksAtExactTimes) {
  Sequence s = Tweens::CreateSequence().SetUpdate(UpdateType::Manual);
  s.Append(Linear(a, 1, 1, "a"))               // 0 .. 1
      .Join(Linear(b, 2, 0.5f, "b"))           // 0 .. 0.5
      .AppendInterval(0.5f)                    // 1 .. 1.5
      .AppendCallback(At("cb end"))            // 1.5
      .Insert(0.25f, Linear(c, 1, 0.5f, "c"))  // 0.25 .. 0.75
      .InsertCallback(0.75f, At("cb 0.75"))
      .InsertCallback(0, At("cb 0"))
      .OnComplete(At("sequence done"));
  // The inserted tween ends at 0.75, inside the timeline, so it adds nothing to the 1 + 0.5
  // seconds.
  EXPECT_NEAR(s.Duration(), 1.5f, 1e-6);

  Advance(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  // The frame ends exactly where c begins, so c is still at its start value.
  EXPECT_FLOAT_EQ(c, 0.0f);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  EXPECT_FLOAT_EQ(b, 2.0f);
  Advance(0.25f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_TRUE(s.IsActive());
  Advance(0.25f);
  EXPECT_FALSE(s.IsActive());
  // Tween a ends at 1.0, but the frame that passes this point runs from 0.75 to 1.25, hence the
  // stamp 125. At 0.75 two things fall together, and c, which was added first, reports first.
  EXPECT_EQ(events, (std::vector<std::string>{"cb 0@25", "b done@50", "c done@75", "cb 0.75@75", "a done@125",
                                              "cb end@150", "sequence done@150"}));
}

TEST_F(SequenceTest, OneLongFrameRunsEverythingInTimeOrder) {
  Sequence s = Tweens::CreateSequence().SetUpdate(UpdateType::Manual);
  s.AppendCallback(At("first"))
      .Append(Linear(a, 1, 1, "a"))
      .AppendCallback(At("between"))
      .Append(Linear(b, 1, 1, "b"))
      .InsertCallback(0.5f, At("half"));
  // One frame covers the whole two seconds. The callback inserted last still runs second, since
  // its place at 0.5 counts and not the order of the calls that built the sequence.
  Advance(10);
  EXPECT_EQ(events, (std::vector<std::string>{"first@1000", "half@1000", "a done@1000", "between@1000", "b done@1000"}));
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(SequenceTest, LaterTweensReadTheirStartWhenTheyStart) {
  // A kick out and back: the second move starts where the first ended.
  GameObject* holder = engine.CreateGameObject("holder");
  Transform& t = holder->GetTransform();
  Sequence s = Tweens::CreateSequence().SetUpdate(UpdateType::Manual);
  s.Append(Tweens::MoveLocal(t, {0, -1, 1}, 0.5f).SetEase(Ease::OutCubic))
      .Append(Tweens::MoveLocal(t, {0, 0, 0}, 0.5f).SetEase(Ease::Linear));
  Advance(0.5f);
  EXPECT_NEAR(glm::length(t.LocalPosition() - Vector3{0, -1, 1}), 0, 1e-5);
  // Halfway from (0, -1, 1) to the origin. Had the second move read its start when it was made, it
  // would run from the origin to the origin and show no movement.
  Advance(0.25f);
  EXPECT_NEAR(glm::length(t.LocalPosition() - Vector3{0, -0.5f, 0.5f}), 0, 1e-5);
  Advance(0.25f);
  EXPECT_NEAR(glm::length(t.LocalPosition()), 0, 1e-6);
}

TEST_F(SequenceTest, PrependShiftsAndDelaysOffsetItems) {
  Sequence s = Tweens::CreateSequence().SetUpdate(UpdateType::Manual);
  s.AppendCallback(At("x"))
      .Append(Linear(a, 1, 0.5f, "a").SetDelay(0.25f))
      .Prepend(Linear(b, 1, 0.5f, "b"))
      .PrependInterval(0.25f);
  // First x is at 0 and a runs from 0.25 to 0.75. Prepending b moves both by 0.5, and the interval
  // in front moves all three by 0.25. So b ends at 0.75, x falls there too, and a runs from 1.0 to
  // 1.5.
  EXPECT_NEAR(s.Duration(), 1.5f, 1e-6);
  for (int i = 0; i < 6; ++i) Advance(0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"b done@75", "x@75", "a done@150"}));
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacksAndTweens) {
  Sequence s = Tweens::CreateSequence().SetUpdate(UpdateType::Manual).SetLoops(2);
  s.Append(Linear(a, 1, 1, "a")).AppendCallback(At("end"));
  Advance(0.5f);
  // Now at 1.25: the frame finishes the first pass, runs its callback and goes 0.25 into the
  // second.
  Advance(0.75f);
  EXPECT_FLOAT_EQ(a, 0.25f) << "second pass from the start value";
  Advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"a done@125", "end@125", "a done@225", "end@225"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KilledInsideItsOwnCallbackStopsThere) {
  // Declared before it is assigned, because the callback below captures the handle by reference
  // and kills through it.
  Sequence s;
  s = Tweens::CreateSequence().SetUpdate(UpdateType::Manual);
  s.AppendInterval(0.5f).AppendCallback([&] {
    Mark("stop");
    s.Kill();
  });
  s.AppendInterval(0.5f).AppendCallback(At("never")).Join(Linear(a, 1, 1, "a"));
  // The frame is long enough to reach every item, so only the kill keeps the later ones from
  // running.
  Advance(5);
  EXPECT_EQ(events, (std::vector<std::string>{"stop@500"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweensBelongToTheSequence) {
  GameObject* go = engine.CreateGameObject("parent");
  Tween inner = Tweens::MoveLocal(go->GetTransform(), {4, 0, 0}, 1).SetEase(Ease::Linear);
  Sequence s = Tweens::CreateSequence().SetUpdate(UpdateType::Manual);
  s.AppendInterval(1).Append(inner);
  Sequence outer = Tweens::CreateSequence().SetUpdate(UpdateType::Manual);
  outer.Append(s).AppendCallback(At("outer"));
  // The inner tween and the nested sequence are no longer counted by themselves; only the outer
  // sequence is.
  EXPECT_EQ(Tweens::ActiveCount(), 1u);

  inner.Kill();  // refused: only through the sequence
  Advance(1.5f);
  // After the one second pause the move has run for 0.5 of its 1 second, half of the way to 4.
  EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 2);
  // Adding after the start, or to a nested sequence, is refused.
  outer.AppendCallback(At("late"));
  s.AppendCallback(At("nested late"));

  // Killing by the nested tween's target stops the outer sequence.
  EXPECT_EQ(Tweens::Kill(go->GetTransform()), 1);
  Advance(5);
  EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 2);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, ADestroyedTargetInsideASequenceDoesNotStopItsTimeline) {
  GameObject* go = engine.CreateGameObject("gone");
  Sequence s = Tweens::CreateSequence().SetUpdate(UpdateType::Manual);
  s.Append(Tweens::Move(go->GetTransform(), {1, 0, 0}, 1)).AppendCallback(At("still on time"));
  Advance(0.25f);
  engine.DestroyImmediate(go);
  // The frame passes 1.0, where the callback stands, though the tween before it lost its target at
  // 0.25.
  Advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"still on time@125"}));
}

TEST_F(SequenceTest, CompleteRunsTheRemainingCallbacksInOrder) {
  Sequence s = Tweens::CreateSequence().SetUpdate(UpdateType::Manual);
  s.AppendCallback(At("0")).Append(Linear(a, 1, 1, "a")).AppendCallback(At("1")).OnComplete(At("done"));
  Advance(0.5f);
  s.Complete();
  // The callback at 0 ran in the update; the other entries come from Complete, which moves no
  // clock, so they carry 50 as well.
  EXPECT_EQ(events, (std::vector<std::string>{"0@50", "a done@50", "1@50", "done@50"}));
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AnEmptyOrCallbackOnlySequenceCompletesAtOnce) {
  Tweens::CreateSequence().SetUpdate(UpdateType::Manual).AppendCallback(At("cb")).OnComplete(At("done"));
  // The timeline has no length, so an update of zero seconds is enough to run the callback and
  // finish.
  Advance(0);
  EXPECT_EQ(events, (std::vector<std::string>{"cb@0", "done@0"}));
}

}  // namespace
}  // namespace Platform
