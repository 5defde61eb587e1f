// Trigger pairs: when they touch, and which of them form at all.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform::Testing {
namespace {

// Writes the trigger hooks it hears into a journal that outlives it.
class TriggerLog final : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { journal->push_back(who + " enter " + other.GetGameObject().Name()); }
  void OnTriggerStay(Collider& other) override { journal->push_back(who + " stay " + other.GetGameObject().Name()); }
  void OnTriggerExit(Collider& other) override { journal->push_back(who + " exit " + other.GetGameObject().Name()); }
  std::vector<std::string>* journal = nullptr;
  std::string who;
};

enum class Shape { Box, Capsule, Sphere };

const char* NameOf(Shape s) { return s == Shape::Box ? "box" : s == Shape::Capsule ? "capsule" : "sphere"; }

// Half of each shape's width along X: gaps are between the surfaces.
float HalfWidth(Shape s) { return s == Shape::Sphere ? 0.6f : 0.5f; }

Collider* AddShape(GameObject& go, Shape s) {
  switch (s) {
    case Shape::Box: {
      auto* box = go.AddComponent<BoxCollider>();
      box->SetSize({1, 1, 1});
      return box;
    }
    case Shape::Capsule: {
      auto* capsule = go.AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.5f);
      capsule->SetHeight(2);
      return capsule;
    }
    case Shape::Sphere: break;
  }
  auto* sphere = go.AddComponent<SphereCollider>();
  sphere->SetRadius(0.6f);
  return sphere;
}

class TriggersTest : public PhysicsFixture {
 protected:
  TriggersTest() { Physics::SetGravity(Vec3::Zero); }

  TriggerLog* Listen(GameObject& go, const char* who) {
    auto* log = go.AddComponent<TriggerLog>();
    log->journal = &journal;
    log->who = who;
    return log;
  }
  // Pairs in Bullet's broadphase, trigger or not.
  static int Pairs() { return PhysicsWorld::Get().Bullet().getPairCache()->getNumOverlappingPairs(); }
  void Step() {
    journal.clear();
    engine.Step(kStep);
  }

  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

// A trigger and a kinematic body's collider at each gap, as full contacts
// answered: within the 1 cm slop most pairs touch, but box on box, sphere on
// sphere and a part of a compound (whose bounding box must overlap first)
// only once they meet. The body's collider sits on its own object (the body's
// shape) or on a child beside another one (a part of a compound).
TEST_F(TriggersTest, ShapePairsTouchAsFullContactsDid) {
  const Shape shapes[] = {Shape::Box, Shape::Capsule, Shape::Sphere};
  enum Touch { kYes, kNo, kFromAfar };  // kFromAfar: yes unless the pair must meet first
  const struct {
    float gap;
    Touch touch;
  } gaps[] = {{-0.2f, kYes}, {0, kYes}, {0.009f, kFromAfar}, {0.011f, kNo}, {0.05f, kNo}};
  for (Shape triggerShape : shapes)
    for (Shape bodyShape : shapes)
      for (bool onChild : {false, true})
        for (const auto& g : gaps) {
          SCOPED_TRACE(std::string(NameOf(triggerShape)) + " trigger, " + NameOf(bodyShape) +
                       (onChild ? " on a child of the body" : " on the body") + ", gap " + std::to_string(g.gap));
          const bool meetFirst = onChild || (triggerShape == bodyShape && triggerShape != Shape::Capsule);
          const bool touching = g.touch == kYes || (g.touch == kFromAfar && !meetFirst);
          GameObject* zone = engine.CreateGameObject("Zone");
          AddShape(*zone, triggerShape)->SetTrigger(true);
          Listen(*zone, "zone");
          GameObject* probe = engine.CreateGameObject("Probe");
          probe->GetTransform().SetPosition({5, 0, 0});
          probe->AddComponent<Rigidbody>()->SetKinematic(true);
          GameObject* part = probe;
          if (onChild) {
            // A second part far above makes the body's shape a compound.
            part = engine.CreateGameObject("Part", &probe->GetTransform());
            part->GetTransform().SetLocalPosition({0, 0, 0.3f});
            GameObject* far = engine.CreateGameObject("Far", &probe->GetTransform());
            far->GetTransform().SetLocalPosition({0, 4, 0});
            far->AddComponent<SphereCollider>()->SetRadius(0.2f);
          }
          AddShape(*part, bodyShape);
          const std::string other = part->Name();
          Step();
          ASSERT_EQ(journal, Journal{});

          const float x = HalfWidth(triggerShape) + HalfWidth(bodyShape) + g.gap;
          probe->GetTransform().SetPosition({x, 0, onChild ? -0.3f : 0.0f});
          Step();
          EXPECT_EQ(journal, touching ? Journal{"zone enter " + other} : Journal{});
          Step();
          EXPECT_EQ(journal, touching ? Journal{"zone stay " + other} : Journal{});
          probe->GetTransform().SetPosition({5, 0, 0});
          Step();
          EXPECT_EQ(journal, touching ? Journal{"zone exit " + other} : Journal{});
          engine.DestroyImmediate(zone);
          engine.DestroyImmediate(probe);
        }
}

// A box backing away from a trigger along the normal of their contact, 4 mm
// a step: the touch holds until the gap passes the slop, then exits once, for
// box on box too, which only began touching when they met.
TEST_F(TriggersTest, APairSeparatingAlongItsNormalExitsPastTheSlop) {
  for (Shape triggerShape : {Shape::Sphere, Shape::Box}) {
    SCOPED_TRACE(NameOf(triggerShape));
    GameObject* zone = engine.CreateGameObject("Zone");
    AddShape(*zone, triggerShape)->SetTrigger(true);
    Listen(*zone, "zone");
    GameObject* probe = engine.CreateGameObject("Probe");
    const Vector3 normal = glm::normalize(Vector3(1, 1, 0.5f));
    const Quaternion facing = glm::rotation(Vector3(1, 0, 0), normal);
    if (triggerShape == Shape::Box) zone->GetTransform().SetRotation(facing);
    probe->GetTransform().SetRotation(facing);
    probe->GetTransform().SetPosition(normal * 5.0f);
    probe->AddComponent<Rigidbody>()->SetKinematic(true);
    AddShape(*probe, Shape::Box);
    Step();
    std::vector<std::string> seen;
    for (int k = 0; k <= 11; ++k) {
      const float gap = -0.031f + 0.004f * static_cast<float>(k);  // ..., 0.009, 0.013
      probe->GetTransform().SetPosition(normal * (HalfWidth(triggerShape) + 0.5f + gap));
      Step();
      seen.insert(seen.end(), journal.begin(), journal.end());
    }
    Journal expected{"zone enter Probe"};
    expected.insert(expected.end(), 10, "zone stay Probe");
    expected.push_back("zone exit Probe");
    EXPECT_EQ(seen, expected);
    engine.DestroyImmediate(zone);
    engine.DestroyImmediate(probe);
  }
}

// Nobody hears the zone or the probe: no pair. A listener added while they
// overlap gets its enter at the next step; once the last one is removed the
// pair ends, and the next listener starts with an enter, not a stale stay.
TEST_F(TriggersTest, OnlyPairsSomebodyHearsFormAndListenersComeAndGo) {
  GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  // The probe's collider is on a child of its body, as a character's bones are.
  GameObject* probe = engine.CreateGameObject("Probe");
  probe->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* part = engine.CreateGameObject("Part", &probe->GetTransform());
  part->AddComponent<SphereCollider>()->SetRadius(0.3f);
  Step();
  Step();
  EXPECT_EQ(Pairs(), 0);

  TriggerLog* first = Listen(*zone, "first");
  EXPECT_EQ(journal, Journal{});
  Step();
  EXPECT_EQ(journal, Journal{"first enter Part"});
  Step();
  EXPECT_EQ(journal, Journal{"first stay Part"});

  engine.Destroy(first);
  Step();
  EXPECT_EQ(journal, Journal{});
  EXPECT_EQ(Pairs(), 0);

  TriggerLog* second = Listen(*zone, "second");
  Step();
  EXPECT_EQ(journal, Journal{"second enter Part"});

  // Within one frame the pair never stopped being heard: it goes on, and a
  // newcomer joins it with a stay, as one on the body's object does.
  engine.Destroy(second);
  Listen(*zone, "third");
  Step();
  EXPECT_EQ(journal, Journal{"third stay Part"});
  Listen(*probe, "probe");
  Step();
  std::sort(journal.begin(), journal.end());
  EXPECT_EQ(journal, (Journal{"probe stay Zone", "third stay Part"}));
}

// A character's hit boxes (triggers on kinematic bone bodies) sit inside the
// capsules of its root, which turns every frame. No component hears them:
// no pair reaches the narrowphase until one does.
TEST_F(TriggersTest, HitBoxesInsideTheirOwnCapsulesMakeNoPair) {
  GameObject* root = engine.CreateGameObject("Enemy");
  auto* capsule = root->AddComponent<CapsuleCollider>();
  capsule->SetCenter({0, 0.9f, 0});
  capsule->SetHeight(1.8f);
  capsule->SetRadius(0.3f);
  GameObject* chest = engine.CreateGameObject("Chest", &root->GetTransform());
  chest->GetTransform().SetLocalPosition({0, 1.2f, 0});
  chest->AddComponent<Rigidbody>()->SetKinematic(true);
  chest->AddComponent<BoxCollider>()->SetSize({0.4f, 0.3f, 0.22f});
  chest->GetComponent<BoxCollider>()->SetTrigger(true);
  for (int i = 0; i < 10; ++i) {
    root->GetTransform().SetRotation(AngleAxis(10.0f * static_cast<float>(i), Vec3::Up));
    Step();
    ASSERT_EQ(Pairs(), 0) << "step " << i;
  }
  Listen(*root, "enemy");
  Step();
  EXPECT_EQ(Pairs(), 1);
  EXPECT_EQ(journal, Journal{"enemy enter Chest"});
}

// A collider without a body that moves is kinematic: a box asleep on the
// floor is pushed away by it, not left inside it.
TEST_F(TriggersTest, AMovingStaticColliderPushesASleepingBody) {
  Physics::SetGravity({0, -9.81f, 0});
  Floor();
  Rigidbody* crate = DynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Run(3);
  ASSERT_TRUE(crate->IsSleeping());
  GameObject* arm = StaticBox("Arm", {-2, 0.5f, 0}, {1, 0.6f, 0.6f});
  for (int i = 0; i < 50; ++i) {
    arm->GetTransform().SetPosition({-2 + 0.03f * static_cast<float>(i), 0.5f, 0});
    engine.Step(kStep);
  }
  Run(0.5f);
  // The arm's front face ends near x = 0; the crate was pushed clear of it.
  EXPECT_GT(crate->GetTransform().Position().x, 0.45f);
}

}  // namespace
}  // namespace Platform::Testing
