/*
 * Checks which contact and trigger hooks fire, in what order and with what data. ContactLog turns
 * hooks into a list of readable events, and the tests compare that list after running the
 * simulation, often from both sides of a pair. SelfDestruct and Meddler instead change the scene
 * from inside a hook, which the step must survive. Timing matters throughout: each run is long
 * enough for the expected event, and some are short enough to rule out a second one.
 */
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Collision.h"

namespace Platform::Testing {
namespace {

// Records every contact and trigger hook it receives.
class ContactLog final : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override { Note("enter", c); }
  void OnCollisionStay(const Collision&) override { ++stays; }
  void OnCollisionExit(const Collision& c) override { Note("exit", c); }
  void OnTriggerEnter(Collider& other) override { events.push_back("trigger enter " + other.GetGameObject().Name()); }
  void OnTriggerExit(Collider& other) override { events.push_back("trigger exit " + other.GetGameObject().Name()); }
  void OnTriggerStay(Collider&) override { ++triggerStays; }

  void Note(const char* what, const Collision& c) {
    // The other object can be null, in which case the event is recorded with a question mark.
    events.push_back(std::string(what) + " " + (c.gameObject ? c.gameObject->Name() : "?"));
    // Without contact points there is nothing to read, so the last values stay as the previous
    // event left them.
    if (c.ContactCount() > 0) {
      lastNormal = c.GetContact(0).normal;
      lastPoint = c.GetContact(0).point;
      lastRelativeVelocity = c.relativeVelocity;
      lastImpulse = c.impulse;
      EXPECT_EQ(c.GetContact(0).thisCollider, c.thisCollider);
    }
  }
  std::vector<std::string> events;
  int stays = 0;
  int triggerStays = 0;
  Vector3 lastNormal{0, 0, 0}, lastPoint{0, 0, 0}, lastRelativeVelocity{0, 0, 0}, lastImpulse{0, 0, 0};
};

using ContactsTest = PhysicsFixture;

TEST_F(ContactsTest, BounceGivesMatchingEnterAndExitOnBothObjects) {
  GameObject* floor = StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorLog = floor->AddComponent<ContactLog>();
  Rigidbody* ball = DynamicSphere("Ball", {0, 2, 0}, 0.5f);
  auto* ballLog = ball->GetGameObject().AddComponent<ContactLog>();
  Run(1.0f);
  // Exactly one enter after a whole second: resting on the floor must show up as stays, not as
  // repeated enters.
  ASSERT_EQ(ballLog->events, (std::vector<std::string>{"enter Floor"}));
  EXPECT_EQ(floorLog->events, (std::vector<std::string>{"enter Ball"}));
  EXPECT_GT(ballLog->stays, 0);
  // Seen from each side, the normal points away from the other collider.
  EXPECT_NEAR(ballLog->lastNormal.y, 1, 1e-3f);
  EXPECT_NEAR(floorLog->lastNormal.y, -1, 1e-3f);
  EXPECT_NEAR(ballLog->lastPoint.y, 0, 0.1f);
  EXPECT_GT(ballLog->lastImpulse.y, 0);
  EXPECT_LT(floorLog->lastImpulse.y, 0);
  // The other body's velocity relative to this one, just before the impact.
  EXPECT_LT(floorLog->lastRelativeVelocity.y, -4);
  // The ball falls 1.5 m before touching, which at 9.81 m/s² gives about 5.4 m/s, so a bound of 4
  // leaves room for stepping error.
  EXPECT_GT(ballLog->lastRelativeVelocity.y, 4);

  // At 8 m/s upwards the ball is still rising after 0.3 s, so it leaves the floor once and cannot
  // land again within the run.
  ball->SetVelocity({0, 8, 0});
  Run(0.3f);
  EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter Floor", "exit Floor"}));
  EXPECT_EQ(floorLog->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

TEST_F(ContactsTest, TriggerReportsEnterAndExitButDoesNotStopTheBody) {
  GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  // Without gravity the probe flies straight along x, from -3 to about 4.5 in 1.5 s, right through
  // the zone between -1 and 1.
  Physics::SetGravity(Vec3::Zero);
  Rigidbody* probe = DynamicSphere("Probe", {-3, 0, 0}, 0.25f);
  auto* probeLog = probe->GetGameObject().AddComponent<ContactLog>();
  probe->SetVelocity({5, 0, 0});
  Run(1.5f);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger enter Probe", "trigger exit Probe"}));
  EXPECT_EQ(probeLog->events, (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone"}));
  // A trigger must not slow the body, so its speed is unchanged after crossing.
  EXPECT_NEAR(probe->Velocity().x, 5, 1e-3f);
}

// A hit box on a still character inside a still boulder: the pair stays as
// long as neither moves, and whichever side moves out ends it, even while
// their bounding boxes still overlap.
TEST_F(ContactsTest, StillTriggerPairsKeepStayingUntilEitherSideMoves) {
  for (bool boulderMoves : {true, false}) {
    SCOPED_TRACE(boulderMoves ? "the boulder moves" : "the hit box moves");
    GameObject* boulder = engine.CreateGameObject("Boulder");
    boulder->AddComponent<SphereCollider>()->SetRadius(1);
    GameObject* hitBox = StaticBox("HitBox", {0, 0, 0}, {0.3f, 0.3f, 0.3f});
    hitBox->GetComponent<BoxCollider>()->SetTrigger(true);
    hitBox->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* log = hitBox->AddComponent<ContactLog>();
    Run(0.2f);
    ASSERT_EQ(log->events, (std::vector<std::string>{"trigger enter Boulder"}));
    const int stays = log->triggerStays;
    Run(0.2f);
    // With steps of 0.02 s, 0.2 s holds ten of them; nine allows for one lost to rounding.
    EXPECT_GE(log->triggerStays, stays + 9);
    // Out of the sphere, still inside its bounding box.
    auto place = [&](const Vector3& offset) {
      // Moving the boulder by the negated offset gives the same relative placement as moving the
      // hit box by the offset, so both passes share the same numbers.
      if (boulderMoves) boulder->GetTransform().SetPosition(-offset);
      else hitBox->GetTransform().SetPosition(offset);
    };
    // The nearest corner of the hit box is then at (0.75, 0.75), about 1.06 m from the centre of a
    // sphere of radius 1, yet within its bounding box, which reaches 1 on each axis.
    place({0.9f, 0.9f, 0});
    Run(0.1f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"trigger enter Boulder", "trigger exit Boulder"}));
    // The near face is 0.35 m from the centre, well inside the sphere, so the pair has to start
    // again with a new enter.
    place({0.5f, 0, 0});
    Run(0.1f);
    EXPECT_EQ(log->events.back(), "trigger enter Boulder");
    // Both objects go at once, so the next pass does not find them still overlapping at the
    // origin.
    engine.DestroyImmediate(boulder);
    engine.DestroyImmediate(hitBox);
  }
}

TEST_F(ContactsTest, IgnoredLayerPairsPassThroughAndReportNothing) {
  engine.Step(kStep);
  Physics::IgnoreLayerCollision(9, 10);
  GameObject* floor = StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10}, 9);
  auto* log = floor->AddComponent<ContactLog>();
  Rigidbody* ghost = DynamicBox("Ghost", {0, 1, 0}, {1, 1, 1}, 10);
  Run(1);
  EXPECT_TRUE(log->events.empty());
  // A solid floor would hold the box at y = 0.5, so a height below -1 shows it fell through.
  EXPECT_LT(ghost->GetTransform().Position().y, -1);
  // The pair was set as 9, 10 and is read in reverse, so the order of the layers must not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
}

// Destroys its own object on the first contact.
class SelfDestruct final : public Component {
 public:
  void OnCollisionEnter(const Collision&) override {
    ++hits;
    // The object is destroyed from within its own hook, while the step that reported the contact
    // is still delivering.
    Engine::Current().Destroy(&GetGameObject());
  }
  int hits = 0;
};

// Turns its body kinematic and removes the other one on contact.
class Meddler final : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override {
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetKinematic(true);
    // Removes the other object immediately, so nothing may use it after this call, including code
    // that runs once the hook returns.
    if (c.gameObject) Engine::Current().DestroyImmediate(c.gameObject);
  }
};

TEST_F(ContactsTest, HooksMayDestroyObjectsAndChangeBodies) {
  Floor();
  Rigidbody* a = DynamicBox("A", {0, 0.6f, 0}, {1, 1, 1});
  auto* boom = a->GetGameObject().AddComponent<SelfDestruct>();
  // B starts 0.1 m above the floor and C 0.1 m above B, so B lands first. Its hook makes it
  // kinematic and removes the floor; C then falls onto B, which stays in place, and is removed in
  // turn.
  Rigidbody* b = DynamicBox("B", {3, 0.6f, 0}, {1, 1, 1});
  b->GetGameObject().AddComponent<Meddler>();
  Rigidbody* c = DynamicBox("C", {3, 1.7f, 0}, {1, 1, 1});
  // Handles are kept because A and C are destroyed during the run, and a raw pointer could not be
  // asked afterwards whether its object is gone.
  Handle<GameObject> ha(&a->GetGameObject()), hc(&c->GetGameObject());
  engine.Step(kStep);
  Run(1);
  EXPECT_FALSE(ha.Get());
  EXPECT_FALSE(hc.Get());
  EXPECT_TRUE(b->IsKinematic());
  (void)boom;
}

}  // namespace
}  // namespace Platform::Testing
