#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform::Testing {
namespace {

using JointsTest = PhysicsFixture;

// A character's bone ragdoll as the game builds it: kinematic bone bodies
// whose colliders are triggers, joined by joints. While kinematic they cost
// the solver nothing; when they go dynamic they fall onto the floor and onto
// each other, and a bone keeps the speed its animation gave it.
TEST_F(JointsTest, TriggerBonesLeaveTheSolverUntilTheyGoDynamic) {
  Floor();
  btDiscreteDynamicsWorld& bullet = PhysicsWorld::Get().Bullet();
  struct Chain {
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
  };
  // Three 0.4 m boxes in a row along X, joined end to end.
  auto chain = [&](const char* name, float height) {
    Chain c;
    GameObject* root = engine.CreateGameObject(name);
    Transform* parent = &root->GetTransform();
    for (int i = 0; i < 3; ++i) {
      GameObject* bone = engine.CreateGameObject("Bone", parent);
      bone->GetTransform().SetLocalPosition(i == 0 ? Vector3(0, height, 0) : Vector3(0.4f, 0, 0));
      auto* box = bone->AddComponent<BoxCollider>();
      box->SetCenter({0.2f, 0, 0});
      box->SetSize({0.4f, 0.2f, 0.2f});
      box->SetTrigger(true);
      auto* body = bone->AddComponent<Rigidbody>();
      body->SetKinematic(true);
      if (!c.bodies.empty()) bone->AddComponent<CharacterJoint>()->SetConnectedBody(c.bodies.back());
      c.bodies.push_back(body);
      c.colliders.push_back(box);
      parent = &bone->GetTransform();
    }
    return c;
  };
  auto fall = [](Chain& c) {
    for (Rigidbody* b : c.bodies) b->SetKinematic(false);
    for (Collider* col : c.colliders) col->SetTrigger(false);
  };
  Chain below = chain("Below", 0.5f);
  Chain above = chain("Above", 1.5f);
  Chain thrown = chain("Thrown", 0.5f);
  Transform* thrownRoot = thrown.bodies[0]->GetTransform().Parent();
  thrownRoot->SetPosition({0, 0, 5});
  Run(0.2f);
  EXPECT_EQ(bullet.getNumConstraints(), 0);
  EXPECT_EQ(bullet.getNonStaticRigidBodies().size(), 0);

  // The animation carries one chain along X at 2 m/s before it falls: let go,
  // it starts at rest where the animation left it, not flung by its last move.
  for (int i = 1; i <= 5; ++i) {
    thrownRoot->SetPosition({0.04f * static_cast<float>(i), 0, 5});
    engine.Step(kStep);
  }
  fall(thrown);
  EXPECT_NEAR(thrown.bodies[0]->Velocity().x, 0, 1e-3f);
  EXPECT_NEAR(thrown.bodies[0]->GetTransform().Position().x, 0.2f, 1e-3f);
  fall(below);
  fall(above);
  Run(3);
  EXPECT_EQ(bullet.getNumConstraints(), 6);
  EXPECT_EQ(bullet.getNonStaticRigidBodies().size(), 9);
  for (Rigidbody* b : below.bodies) EXPECT_NEAR(b->GetTransform().Position().y, 0.1f, 0.03f);
  // The upper chain lies across the lower one, not through it or the floor.
  float highest = 0;
  for (Rigidbody* b : above.bodies) highest = std::max(highest, b->GetTransform().Position().y);
  EXPECT_GT(highest, 0.25f);
  for (Rigidbody* b : above.bodies) EXPECT_GT(b->GetTransform().Position().y, 0.05f);
}

TEST_F(JointsTest, HingeTurnsAboutItsAxisWithinLimits) {
  Physics::SetGravity({0, -9.81f, 0});
  Rigidbody* door = DynamicBox("Door", {0.5f, 0, 0}, {1, 2, 0.1f});
  auto* hinge = door->GetGameObject().AddComponent<HingeJoint>();
  hinge->SetAnchor({-0.5f, 0, 0});
  hinge->SetAxis({0, 1, 0});
  hinge->SetLimits(-45, 45);
  door->SetAngularVelocity({0, 3, 0});
  Run(2);
  // The hinge line stays put and the door cannot sag or swing past 45 degrees.
  Vector3 anchor = door->GetTransform().TransformPoint({-0.5f, 0, 0});
  EXPECT_LT(glm::length(anchor), 0.02f);
  Vector3 forward = door->GetTransform().Right();
  EXPECT_NEAR(forward.y, 0, 0.02f);
  EXPECT_GT(forward.x, std::cos(glm::radians(47.0f)));
}

// A joint whose bodies are not there yet waits, stepping after stepping, and
// holds from the step after they come: its connected body enabled late, or
// its own body added after it.
TEST_F(JointsTest, AJointWaitsForItsBodiesAndHoldsOnceTheyCome) {
  Physics::SetGravity(Vec3::Zero);
  Rigidbody* a = DynamicBox("A", {0, 0, 0}, {1, 1, 1});
  Rigidbody* b = DynamicBox("B", {1.5f, 0, 0}, {1, 1, 1});
  a->SetEnabled(false);
  b->GetGameObject().AddComponent<CharacterJoint>()->SetConnectedBody(a);
  GameObject* c = StaticBox("C", {-1.5f, 0, 0}, {1, 1, 1});
  c->AddComponent<CharacterJoint>()->SetConnectedBody(a);
  Run(0.5f);
  a->SetEnabled(true);
  engine.Step(kStep);
  c->AddComponent<Rigidbody>();
  engine.Step(kStep);
  a->SetVelocity({0, 2, 0});
  Run(1);
  EXPECT_GT(a->GetTransform().Position().y, 0.3f);
  for (GameObject* held : {&b->GetGameObject(), c}) {
    SCOPED_TRACE(held->Name());
    Vector3 inA = a->GetTransform().InverseTransformPoint(held->GetTransform().Position());
    EXPECT_LT(glm::distance(glm::abs(inA), Vector3(1.5f, 0, 0)), 0.02f);
  }
}

TEST_F(JointsTest, ConnectedAnchorPullsTheBodiesTogether) {
  Physics::SetGravity(Vec3::Zero);
  Rigidbody* a = DynamicBox("A", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  a->SetKinematic(true);
  Rigidbody* b = DynamicBox("B", {3, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto* joint = b->GetGameObject().AddComponent<CharacterJoint>();
  joint->SetConnectedBody(a);
  EXPECT_LT(glm::distance(joint->ConnectedAnchor(), Vector3(3, 0, 0)), 1e-4f);
  joint->SetConnectedAnchor({1, 0, 0});  // one metre from A instead of three
  Run(3);
  EXPECT_LT(glm::distance(b->GetTransform().Position(), Vector3(1, 0, 0)), 0.05f);
}

}  // namespace
}  // namespace Platform::Testing
