/*
 * Steps a whole engine and checks what particles, lines and trails leave in the frame that the
 * null render backend records. Each test gets a fresh engine from the fixture, and Run advances it
 * in fixed steps of 1/60 s. A change to a component shows in LastFrame only after another step,
 * while ParticleCount already reflects Emit and Clear without one.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace {

using namespace Platform;

constexpr float kDt = 1.0f / 60.0f;

class Effects : public ::testing::Test {
 protected:
  Engine engine;
  NullRenderBackend& Null() { return static_cast<NullRenderBackend&>(engine.RenderBackend()); }
  // Rounds to the nearest whole step, so a quotient that lands just under an integer does not lose
  // one: 0.4 s gives 24 steps.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) engine.Step(kDt);
  }
  ParticleSystem* MakeParticles(bool playOnAwake) {
    // The fields are set before construction ends, so playOnAwake already has the wanted value by
    // then.
    engine.BeginConstruction();
    auto* ps = engine.CreateGameObject("Sparks")->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->emissionRate = 30;
    ps->startLifetime = 0.5f;
    ps->startColor = {1, 0.5f, 0, 1};
    engine.EndConstruction();
    return ps;
  }
};

TEST_F(Effects, ParticlesEmitAtTheirRateAndDieAfterTheirLifetime) {
  ParticleSystem* ps = MakeParticles(true);
  Run(0.4f);
  // 30 per second for 0.4 s, none old enough to die yet.
  EXPECT_NEAR(static_cast<double>(ps->ParticleCount()), 12.0, 1.0);
  Run(1.0f);
  // Steady state: rate x lifetime.
  EXPECT_NEAR(static_cast<double>(ps->ParticleCount()), 15.0, 1.0);
  EXPECT_EQ(Null().LastFrame().particles.size(), ps->ParticleCount());
  EXPECT_EQ(Null().LastFrame().particles[0].color.r, 1.0f);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
  // 36 steps outlast the 0.5 s lifetime, so the particles left by Stop() die of age; Stop(true)
  // removes them at once.
  Run(0.6f);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_TRUE(Null().LastFrame().particles.empty());
}

TEST_F(Effects, BurstsStopAndClear) {
  ParticleSystem* ps = MakeParticles(false);
  Run(0.2f);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  ps->Emit(20);
  EXPECT_EQ(ps->ParticleCount(), 20u);
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0u);
  ps->maxParticles = 5;
  ps->Emit(20);
  EXPECT_EQ(ps->ParticleCount(), 5u);
  ps->Play();
  Run(0.1f);
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  // A disabled effect contributes nothing.
  ps->Emit(3);
  ps->SetEnabled(false);
  Run(kDt);
  EXPECT_TRUE(Null().LastFrame().particles.empty());
}

TEST_F(Effects, ParticlesFadeAndFall) {
  ParticleSystem* ps = MakeParticles(false);
  ps->gravity = 10;
  ps->startSpeed = 0;
  ps->Emit(1);
  Run(0.25f);
  // After 15 steps the fall is about 0.5 x 10 x 0.25 x 0.25 = 0.31, and half of the 0.5 s lifetime
  // is gone, so alpha is near 0.5.
  const ParticleItem& p = Null().LastFrame().particles.at(0);
  EXPECT_LT(p.position.y, -0.2f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.05f);
}

TEST_F(Effects, LineRendererGivesOneSegmentPerPairWithBlendedColour) {
  auto* go = engine.CreateGameObject("Laser");
  auto* line = go->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  line->startColor = {1, 0, 0, 1};
  line->endColor = {0, 0, 1, 1};
  // The points are now local, so the object's height of 5 is added to them.
  line->useWorldSpace = false;
  go->GetTransform().SetPosition({0, 5, 0});
  engine.Step(kDt);
  const auto& lines = Null().LastFrame().lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].from, Vector3(0, 5, 0));
  EXPECT_EQ(lines[1].to, Vector3(2, 5, 0));
  EXPECT_GT(lines[0].color.r, lines[1].color.r);
  EXPECT_LT(lines[0].color.b, lines[1].color.b);
  // A single point makes no pair, so nothing is drawn.
  line->positions.resize(1);
  engine.Step(kDt);
  EXPECT_TRUE(Null().LastFrame().lines.empty());
}

TEST_F(Effects, TrailFollowsTheObjectAndForgetsOldPoints) {
  auto* go = engine.CreateGameObject("Bullet");
  auto* trail = go->AddComponent<TrailRenderer>();
  // 0.1 s is six steps, so the points laid by the five steps below are all still young enough to
  // draw.
  trail->time = 0.1f;
  for (int i = 0; i < 5; ++i) {
    go->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
    engine.Step(kDt);
  }
  EXPECT_GE(Null().LastFrame().lines.size(), 4u);
  EXPECT_EQ(Null().LastFrame().lines.front().from, Vector3(4, 0, 0));  // newest end first
  // Standing still: the old points expire, leaving only the head.
  Run(0.3f);
  EXPECT_EQ(trail->PointCount(), 1u);
  trail->Clear();
  trail->emitting = false;
  engine.Step(kDt);
  EXPECT_TRUE(Null().LastFrame().lines.empty());
}

}  // namespace
