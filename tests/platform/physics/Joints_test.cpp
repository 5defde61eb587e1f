#include "PhysicsFixture.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Ragdoll.h"

namespace Platform::Testing {
namespace {

using JointsTest = PhysicsFixture;

TEST_F(JointsTest, RagdollOfCapsulesFallsAndStaysConnected) {
  Floor();
  // A chain of four bones hanging down from a hip 2 m up, each 0.5 m long.
  GameObject* character = engine.CreateGameObject("Character");
  Transform* parent = &character->GetTransform();
  std::vector<Transform*> bones;
  for (int i = 0; i < 4; ++i) {
    GameObject* bone = engine.CreateGameObject("Bone", parent);
    bone->GetTransform().SetLocalPosition(i == 0 ? Vector3(0, 2, 0) : Vector3(0, -0.5f, 0));
    bones.push_back(&bone->GetTransform());
    parent = &bone->GetTransform();
  }
  std::vector<RagdollBone> desc(4);
  for (int i = 0; i < 4; ++i) {
    desc[static_cast<size_t>(i)].bone = bones[static_cast<size_t>(i)];
    desc[static_cast<size_t>(i)].parent = i - 1;
    desc[static_cast<size_t>(i)].center = {0, -0.25f, 0};
    desc[static_cast<size_t>(i)].radius = 0.1f;
    desc[static_cast<size_t>(i)].height = 0.45f;
    desc[static_cast<size_t>(i)].twistAxis = {0, 1, 0};
    desc[static_cast<size_t>(i)].swingAxis = {1, 0, 0};
  }
  desc[3].shape = RagdollShape::Box;
  desc[3].size = {0.2f, 0.2f, 0.2f};
  desc[3].center = {0, -0.1f, 0};
  auto* ragdoll = character->AddComponent<Ragdoll>();
  ASSERT_TRUE(ragdoll->Build(desc));
  ASSERT_EQ(ragdoll->Bodies().size(), 4u);

  // Not physical: the animated pose holds.
  Run(0.5f);
  EXPECT_NEAR(bones[0]->Position().y, 2, 1e-4f);

  ragdoll->SetPhysical(true);
  ragdoll->SetVelocity({1, 0, 0});
  Run(3);
  EXPECT_LT(bones[0]->Position().y, 0.5f);  // on the floor
  for (int i = 1; i < 4; ++i) {
    // Each bone's origin is its joint: it must stay at the end of its parent.
    Vector3 parentEnd = bones[static_cast<size_t>(i - 1)]->TransformPoint({0, -0.5f, 0});
    EXPECT_LT(glm::distance(bones[static_cast<size_t>(i)]->Position(), parentEnd), 0.05f) << "bone " << i;
  }
  for (Transform* b : bones) EXPECT_GT(b->Position().y, -0.01f);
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

TEST_F(JointsTest, FixedJointCarriesTheConnectedBody) {
  Physics::SetGravity(Vec3::Zero);
  Rigidbody* a = DynamicBox("A", {0, 0, 0}, {1, 1, 1});
  Rigidbody* b = DynamicBox("B", {1.5f, 0, 0}, {1, 1, 1});
  b->GetGameObject().AddComponent<FixedJoint>()->SetConnectedBody(a);
  engine.Step(kStep);
  a->SetVelocity({0, 2, 0});
  Run(1);
  // The pair moves and turns as one piece.
  Vector3 bInA = a->GetTransform().InverseTransformPoint(b->GetTransform().Position());
  EXPECT_LT(glm::distance(bInA, Vector3(1.5f, 0, 0)), 0.02f);
  EXPECT_GT(std::abs(glm::dot(a->GetTransform().Rotation(), b->GetTransform().Rotation())), 0.999f);
  EXPECT_GT(b->GetTransform().Position().y, 0.3f);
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
