// The waking props and the bodies their chunk switches.
#include <cmath>
#include <string>
#include <vector>

#include "PropFixtures.h"
#include "chunks/props/ActivatedBodies.h"
#include "chunks/props/RigidbodyActivated.h"
#include "skins/roles/BaseSkinBody.h"
#include "skins/roles/BaseSkinRagdoll.h"
#include "support/CountingAllocator.h"

namespace PropTests {
namespace {

using Game::RigidbodyAnyActivated;

// Checks how sleeping props wake and how bodies switched by their chunk are shown, frozen and
// hidden. WakeUpTest places crates whose activation spheres overlap, shoots one, and reads the
// spread from their bodies and from the names this recorder collects in the order the wake events
// arrive. SwitchedBodyTest takes a body through Init, Enable, PrepareForUpdateDisable and
// UpdateDisable, in that order. The tests pass the elapsed time to UpdateDisable themselves, so no
// frames have to run for a timeout to end.
struct Recorder : Game::HandlerOwner {
  std::vector<std::string> order;
  void Watch(Game::RigidbodyActivatedBase& prop) {
    std::string name = prop.Name();
    prop.Activated().Add(Game::Handler<>::Bind(*this, [this, name] { order.push_back(name); }));
  }
};

class WakeUpTest : public PropTest {
 protected:
  // The sphere's centre is an offset from the crate, so zero puts it on the crate itself; the
  // radius decides which neighbours a waking crate takes along.
  RigidbodyAnyActivated* Crate(const char* name, Vector3 position, float radius) {
    auto* go = BoxAt(name, position, kLayer20);
    auto* prop = go->AddComponent<RigidbodyAnyActivated>();
    prop->SetBody(go->GetComponent<Platform::Rigidbody>());
    prop->SetActivationSphere({0, 0, 0}, radius);
    return prop;
  }
  static Platform::Rigidbody& BodyOf(Platform::Component& c) { return *c.GetGameObject().GetComponent<Platform::Rigidbody>(); }
};

// The crates stand 1 apart with spheres of 1.2, so A's sphere takes in the centre of B but not
// that of C, 2 away. A wakes B and B wakes C; each raises its event only after those it reached,
// which gives C, B, A.
TEST_F(WakeUpTest, ShootingWakesTheChainInnermostFirstAndLaterShotsOnlyPush) {
  auto* a = Crate("A", {0, 5, 0}, 1.2f);
  auto* b = Crate("B", {1, 5, 0}, 1.2f);
  auto* c = Crate("C", {2, 5, 0}, 1.2f);
  Platform::Physics::SyncTransforms();
  Recorder rec;
  for (auto* p : {a, b, c}) rec.Watch(*p);

  a->Shoot(2, {0, 5, 0}, {0, 0, 1});
  EXPECT_EQ(rec.order, (std::vector<std::string>{"C", "B", "A"}));
  for (auto* p : {a, b, c}) {
    EXPECT_TRUE(p->IsActivated()) << p->Name();
    EXPECT_FALSE(BodyOf(*p).IsKinematic()) << p->Name();
    EXPECT_TRUE(BodyOf(*p).UseGravity()) << p->Name();
  }
  // The queue is shared by all props of this type, so anything left in it would carry over into
  // the next activation.
  EXPECT_EQ(RigidbodyAnyActivated::QueuedCount(), 0);

  // A sleeping crate placed beside the awake one is not reached by a second shot.
  auto* late = Crate("Late", {-1, 5, 0}, 1.2f);
  Platform::Physics::SyncTransforms();
  const float before = BodyOf(*a).Velocity().z;
  // Late is 1 away from A, inside its radius of 1.2, so it would wake if an awake crate searched
  // its surroundings again.
  a->Shoot(2, {0, 5, 0}, {0, 0, 1});
  EXPECT_EQ(rec.order.size(), 3u);
  EXPECT_FALSE(late->IsActivated());
  // The shot points along z, so the push shows on that axis.
  EXPECT_GT(BodyOf(*a).Velocity().z, before);
}

// All eleven neighbours lie inside the radius of 3, at distances from 1.0 to 2.5, so only the
// limit of ten can leave some asleep. The centre's own collider takes one place, which leaves
// nine.
TEST_F(WakeUpTest, OneQueryReachesOnlyTheTenNearestCollidersItsOwnIncluded) {
  auto* centre = Crate("Centre", {0, 5, 0}, 3);
  std::vector<RigidbodyAnyActivated*> around;
  for (int i = 0; i < 11; ++i) {  // nearest first, apart on a ring; tiny spheres that reach no one
    // Steps of about 33 degrees keep the crates from overlapping while the distance grows by 0.15
    // each time, so the order by distance is never in doubt.
    const float angle = glm::radians(360.0f / 11 * static_cast<float>(i));
    const float distance = 1.0f + 0.15f * static_cast<float>(i);
    around.push_back(Crate(("N" + std::to_string(i)).c_str(),
                           {distance * std::cos(angle), 5, distance * std::sin(angle)}, 0.01f));
  }
  Platform::Physics::SyncTransforms();

  centre->Shoot(1, {0, 5, 0}, {1, 0, 0});
  // N8, at 2.2, is the last to wake; N9 at 2.35 and N10 at 2.5 stay asleep.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(around[i]->IsActivated(), i < 9) << i;
}

TEST_F(WakeUpTest, ExplosionActivatedHonoursItsIgnoreFlags) {
  const struct {
    bool ignoreBullets, ignoreForce, bulletBomb;
    bool wakes, pushed;
  } cases[] = {
      {false, false, false, true, true},
      {true, false, true, false, false},  // a bullet's blast is ignored entirely
      {true, false, false, true, true},   // a barrel's blast still counts
      {false, true, false, true, false},  // wakes and falls under gravity alone
  };
  // A case makes its own prop and bomb and destroys both at once, so nothing is left to act on the
  // next case.
  for (const auto& t : cases) {
    auto* go = BoxAt("Prop", {0, 5, 0}, kLayer20);
    auto* prop = go->AddComponent<Game::RigidbodyExplosionActivated>();
    prop->SetBody(go->GetComponent<Platform::Rigidbody>());
    prop->SetIgnoreExplosionFromBullets(t.ignoreBullets);
    prop->SetIgnoreExplosionForce(t.ignoreForce);
    // The bomb is on the negative x side, so its push goes towards positive x.
    auto* bomb = Bomb({-2, 5, 0}, 500, 5, t.bulletBomb);
    Frames(1);
    prop->Explode(*bomb, 1000000);
    Frames(2);
    EXPECT_EQ(prop->IsActivated(), t.wakes);
    // Only x is read, because gravity moves a woken prop along y even when the blast's force is
    // ignored.
    EXPECT_EQ(BodyOf(*prop).Velocity().x > 0.1f, t.pushed);
    engine->DestroyImmediate(go);
    engine->DestroyImmediate(&bomb->GetGameObject());
  }
}

// A chain wakes only once, so the measured call can't be rehearsed on its own props. The first
// chain warms up whatever is shared, and the second, 50 away, is out of its reach.
TEST_F(WakeUpTest, AWarmChainAllocatesNothing) {
  auto chain = [&](float z) {
    std::vector<RigidbodyAnyActivated*> v;
    for (int i = 0; i < 4; ++i) v.push_back(Crate("Link", {static_cast<float>(i), 5, z}, 1.2f));
    return v;
  };
  auto first = chain(0);
  auto second = chain(50);
  Platform::Physics::SyncTransforms();
  first[0]->Shoot(1, {0, 5, 0}, {0, 0, 1});
  const long allocations = TestSupport::CountAllocations([&] { second[0]->Shoot(1, {0, 5, 50}, {0, 0, 1}); }, 0, 1);
  EXPECT_EQ(allocations, 0);
  // Shows that the second chain really woke; a shot that did nothing would allocate nothing
  // either.
  for (auto* p : second) EXPECT_TRUE(p->IsActivated());
}

TEST_F(WakeUpTest, ScriptActivatedRaisesOnce) {
  auto* prop = Make("Script")->AddComponent<Game::RigidbodyScriptActivated>();
  Recorder rec;
  rec.Watch(*prop);
  prop->Activate();
  prop->Activate();
  EXPECT_EQ(rec.order.size(), 1u);
}

// --- bodies switched by their chunk ---

class SwitchedBodyTest : public PropTest {
 protected:
  // Builds a body ready for Enable. The extra renderer has to be added before Init, which is
  // expected to hide it together with the body's own.
  template <typename T>
  T* Switched(Platform::MeshRenderer** extra = nullptr) {
    auto* go = BoxAt("Body", {0, 20, 0}, kLayer20, false);
    go->AddComponent<Platform::MeshRenderer>();
    auto* prop = go->AddComponent<T>();
    if (extra) {
      *extra = Make("Extra", go)->AddComponent<Platform::MeshRenderer>();
      prop->AddAdditionalRenderer(*extra);
    }
    prop->Init();
    return prop;
  }
  static Platform::Rigidbody& BodyOf(Platform::Component& c) { return *c.GetGameObject().GetComponent<Platform::Rigidbody>(); }
  // Looks only at the renderer on the prop's own object; an extra one sits on a child and is
  // checked separately.
  static bool Shown(Platform::Component& c) { return c.GetGameObject().GetComponent<Platform::MeshRenderer>()->IsEnabled(); }
};

TEST_F(SwitchedBodyTest, HiddenAndFrozenUntilEnabledThenFree) {
  Platform::MeshRenderer* extra = nullptr;
  auto* prop = Switched<Game::ActivatedRigidbody>(&extra);
  EXPECT_FALSE(Shown(*prop));
  EXPECT_FALSE(extra->IsEnabled());
  EXPECT_TRUE(BodyOf(*prop).IsKinematic());
  EXPECT_FALSE(BodyOf(*prop).UseGravity());
  prop->Enable();
  EXPECT_TRUE(Shown(*prop));
  EXPECT_TRUE(extra->IsEnabled());
  EXPECT_FALSE(BodyOf(*prop).IsKinematic());
  // The place where the body was set up, not one it reached later; the fall at the finish can be
  // measured from it.
  EXPECT_EQ(prop->StartPosition, Vector3(0, 20, 0));
}

// PrepareForUpdateDisable sorts out bodies that fell too far: a fall of 12 is refused updates, one
// of 5 gets them. UpdateDisable then waits two seconds and judges the rest by speed.
TEST_F(SwitchedBodyTest, AtTheFinishByHowFarItFellAndHowFastItMoves) {
  const struct {
    float fall, speed;
    bool asksForUpdates, activeAfterDisable, activeAfterTimeout;
  } cases[] = {
      {12, 0, false, false, false},  // left the level: only Disable hides it
      {5, 0.5f, true, true, false},  // still rolling two seconds later
      {5, 0, true, true, true},      // at rest: frozen and left in view
  };
  for (const auto& t : cases) {
    auto* prop = Switched<Game::ActivatedRigidbody>();
    prop->Enable();
    prop->GetTransform().SetPosition({0, 20 - t.fall, 0});
    // No frames run after this, so the speed stays as set until the timeout reads it.
    BodyOf(*prop).SetVelocity({t.speed, 0, 0});
    EXPECT_EQ(prop->PrepareForUpdateDisable(), t.asksForUpdates) << t.fall;
    // Nothing happens until the timeout runs out.
    prop->UpdateDisable(1);
    EXPECT_TRUE(prop->GetGameObject().ActiveSelf());
    prop->UpdateDisable(1);
    // The body that fell 12 never asked for updates, so the two calls leave it active although it
    // has left the level.
    EXPECT_EQ(prop->GetGameObject().ActiveSelf(), t.activeAfterTimeout || !t.asksForUpdates) << t.fall;
    if (t.asksForUpdates) {
      // Both bodies are frozen, the rolling one as well, although that one is also hidden.
      EXPECT_TRUE(BodyOf(*prop).IsKinematic());
      if (t.activeAfterTimeout) {
        EXPECT_TRUE(Shown(*prop));
      }
    }
    // Shown again whatever the timeout did, so that the next check sees the effect of Disable
    // alone: it hides the body that fell 12 and leaves the two that fell 5.
    prop->GetGameObject().SetActive(true);
    prop->Disable();
    EXPECT_EQ(prop->GetGameObject().ActiveSelf(), t.activeAfterDisable) << t.fall;
    engine->DestroyImmediate(&prop->GetGameObject());
  }
}

TEST_F(SwitchedBodyTest, NotReallyActivatedShowsOnlyItsOwnRendererAndNeverFalls) {
  Platform::MeshRenderer* extra = nullptr;
  auto* prop = Switched<Game::NotReallyActivatedRigidbody>(&extra);
  prop->Enable();
  EXPECT_TRUE(Shown(*prop));
  EXPECT_FALSE(extra->IsEnabled());
  EXPECT_TRUE(BodyOf(*prop).IsKinematic());
  // Ten frames would be enough for a body under gravity to leave its height of 20.
  Frames(10);
  EXPECT_FLOAT_EQ(prop->GetTransform().Position().y, 20);
}

// A ragdoll reduced to a list of bodies that the test fills in; Enable does nothing, so any change
// to the bodies comes from the prop under test.
class TestRagdoll final : public Game::Skins::BaseSkinRagdoll {
 public:
  void Enable(bool) override {}
  std::vector<Platform::Rigidbody*> GetRigidbodies() const override { return bodies; }
  std::vector<Platform::Rigidbody*> bodies;
};

TEST_F(SwitchedBodyTest, RagdollTwoSecondsAfterTheFinish) {
  const struct {
    float headSpeed;
    bool disableRender;
    bool active, frozen;
  } cases[] = {
      {0, false, true, true},     // resting: frozen and left in view
      {0, true, false, true},     // resting, hidden with its bodies
      {0.5f, false, false, false},  // still moving: hidden as it is
  };
  for (const auto& t : cases) {
    auto* go = Make("Dead");
    auto* head = BoxAt("Head", {0, 1, 0}, 0, false)->GetComponent<Platform::Rigidbody>();
    auto* limb = BoxAt("Limb", {0, 0.5f, 2}, 0, false)->GetComponent<Platform::Rigidbody>();
    // Only the head is given a speed; the limb stays at rest in every case, so the last case shows
    // that a moving head is enough to count as moving.
    head->SetVelocity({t.headSpeed, 0, 0});
    auto* body = go->AddComponent<Game::Skins::BaseSkinBody>();
    body->SetRefs({.HeadRigidbody = head});
    auto* ragdoll = go->AddComponent<TestRagdoll>();
    ragdoll->bodies = {head, limb};
    auto* prop = go->AddComponent<Game::ActivatedRagdoll>();
    prop->SetDisableRenderWithRigidbody(t.disableRender);
    prop->Init(body, ragdoll);
    EXPECT_TRUE(prop->PrepareForUpdateDisable());
    prop->UpdateDisable(1.5f);
    EXPECT_TRUE(go->ActiveSelf());
    // Together with the 1.5 before it this makes exactly 2, with no rounding, so the timeout ends
    // on this call.
    prop->UpdateDisable(0.5f);
    EXPECT_EQ(go->ActiveSelf(), t.active) << t.headSpeed << t.disableRender;
    // Freezing covers the whole ragdoll or none of it, so the limb has to match the head.
    EXPECT_EQ(limb->IsKinematic(), t.frozen);
    EXPECT_EQ(head->IsKinematic(), t.frozen);
  }
}

// The flag given to Setup is the state the body takes on Enable. Before that it is kinematic
// either way, with its collider off.
TEST_F(SwitchedBodyTest, ExplosiveCannotBeTouchedUntilItsChunkIsActive) {
  for (bool kinematic : {false, true}) {
    auto* go = BoxAt("Barrel", {0, 1, 0}, Game::LayerIndex(Game::Layers::Explosive), false);
    auto* prop = go->AddComponent<Game::ActivatedExplosive>();
    auto* collider = go->GetComponent<Platform::BoxCollider>();
    auto* body = go->GetComponent<Platform::Rigidbody>();
    prop->Setup(collider, body, kinematic);
    prop->Init();
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_TRUE(body->IsKinematic());
    // Unlike the other switched bodies, it has nothing to wait for at the finish.
    EXPECT_FALSE(prop->PrepareForUpdateDisable());
    prop->Enable();
    EXPECT_TRUE(collider->IsEnabled());
    EXPECT_EQ(body->IsKinematic(), kinematic);
  }
}

}  // namespace
}  // namespace PropTests
