/*
 * Builds a small skeleton with joint records and checks the ragdoll made from it. WriteToObjects
 * turns the records into components and fills the Colliders and Rigidbodies lists, which are empty
 * until then; Deactivate works on those lists, freezing the parts and telling whether the ragdoll
 * had come to rest. The last test goes through RunningSkinRagdoll, which puts the rebuild off
 * until it is first switched on.
 */
#include <gtest/gtest.h>

#include "SkinsFixture.h"
#include "support/LogLines.h"
#include "platform/physics/Physics.h"
#include "skins/ragdolls/RagdollCollector.h"
#include "skins/ragdolls/SkinRagdolls.h"

using namespace Game::Skins;
using Platform::GameObject;

namespace {

class CollectorTest : public SkinsTest::SkinsFixture {
 protected:
  // A root with two capsule bones and one box bone, and a head, as records.
  RagdollCollector* Build(bool headConnectsToBodylessBone = false) {
    root = Make("Root");
    GameObject* a = Make("A", root);
    GameObject* b = Make("B", a);
    GameObject* c = Make("C", root);
    GameObject* head = Make("Head", b);
    GameObject* bodyless = Make("Loose", root);
    auto* collector = root->AddComponent<RagdollCollector>();
    RagdollCollector::CapsuleJointData ca, cb;
    ca.Target = a;
    cb.Target = b;
    cb.Joint.ConnectedBody = a;
    // A connects to C, whose record comes later, and C connects back to A. No order of records
    // satisfies both, so a rebuild that made each body and joint together would leave one of them
    // without its connected body.
    ca.Joint.ConnectedBody = c;
    RagdollCollector::BoxJointData bc;
    bc.Target = c;
    bc.Joint.ConnectedBody = a;
    RagdollCollector::HeadJointData h;
    h.Target = head;
    // Loose has no record of its own, so the rebuild gives it no body and the head's joint has
    // nothing to hold on to.
    h.Joint.ConnectedBody = headConnectsToBodylessBone ? bodyless : b;
    collector->SetRecords({ca, cb}, {bc}, h, {});
    collector->SetMainRigidbody(root->AddComponent<Platform::Rigidbody>());
    bones = {a, b, c, head};
    return collector;
  }
  GameObject* root = nullptr;
  std::vector<GameObject*> bones;
};

TEST_F(CollectorTest, RebuildOrderAndASecondRebuildDoesNothing) {
  RagdollCollector* collector = Build();
  collector->WriteToObjects();
  ASSERT_EQ(collector->Colliders().size(), 4u);
  EXPECT_EQ(&collector->Colliders()[0]->GetGameObject(), root) << "the body collider first";
  EXPECT_EQ(&collector->Colliders()[1]->GetGameObject(), bones[0]);
  EXPECT_EQ(&collector->Colliders()[2]->GetGameObject(), bones[1]);
  EXPECT_EQ(&collector->Colliders()[3]->GetGameObject(), bones[2]);
  // Three bodies, for A, B and C. The main body on the root and the head are not in this list, so
  // code that loops over it does not reach them.
  ASSERT_EQ(collector->Rigidbodies().size(), 3u);
  EXPECT_EQ(&collector->Rigidbodies()[0]->GetGameObject(), bones[0]);
  // Every joint found its connected body: all bodies existed first.
  for (GameObject* bone : bones) {
    auto* joint = bone->GetComponent<Platform::CharacterJoint>();
    ASSERT_TRUE(joint) << bone->Name();
    EXPECT_TRUE(joint->ConnectedBody()) << bone->Name();
  }
  collector->WriteToObjects();
  EXPECT_EQ(collector->Colliders().size(), 4u);
  std::vector<Platform::CharacterJoint*> joints;
  root->GetComponentsInChildren(joints, true);
  // One joint each for A, B, C and the head; a repeated rebuild would have added a second set.
  EXPECT_EQ(joints.size(), 4u);
}

TEST_F(CollectorTest, AJointToABoneWithoutBodyIsSkipped) {
  RagdollCollector* collector = Build(true);
  TestSupport::LogLines log;
  collector->WriteToObjects();
  EXPECT_FALSE(bones[3]->GetComponent<Platform::CharacterJoint>()) << "it would pin the head in space";
  EXPECT_NE(log.Warnings().find("the joint of Head has no connected body"), std::string::npos) << log.Warnings();
}

TEST_F(CollectorTest, RestIsJudgedByTheFirstBodysSpeed) {
  for (auto [speed, rest] : {std::pair{0.3f, true}, std::pair{0.4f, false}}) {
    // Each pass builds a new skeleton, because the previous one has been frozen by Deactivate.
    RagdollCollector* collector = Build();
    collector->WriteToObjects();
    // Only the first body moves. At 0.3 the ragdoll counts as resting and at 0.4 it does not, so
    // the limit lies between them, and the downward sign shows that speed is compared, not the
    // signed value.
    collector->Rigidbodies()[0]->SetVelocity({0, -speed, 0});
    EXPECT_EQ(collector->Deactivate(), rest) << speed;
    // The parts are frozen in both cases: the returned flag reports the state before the call and
    // does not decide whether to freeze.
    for (auto* b : collector->Rigidbodies()) EXPECT_TRUE(b->IsKinematic());
    for (auto* c : collector->Colliders()) EXPECT_FALSE(c->IsEnabled());
  }
  RagdollCollector* empty = Make("Empty")->AddComponent<RagdollCollector>();
  EXPECT_TRUE(empty->Deactivate()) << "no bodies: nothing to freeze";
}

TEST_F(CollectorTest, TheRunnerRagdollRebuildsOnceAndOnlyWhenSwitchedOn) {
  SkinContainer* runner = Dress({"Skins/Enemies/TerroristCover"});
  ASSERT_TRUE(runner);
  // The cast is unchecked, so this template must be one that carries a RunningSkinRagdoll.
  auto* ragdoll = static_cast<RunningSkinRagdoll*>(runner->Ragdoll());
  auto* collector = runner->GetGameObject().GetComponent<RagdollCollector>();
  // Switching off a ragdoll that was not yet written must not trigger the rebuild.
  ragdoll->Enable(false);
  EXPECT_FALSE(ragdoll->Written());
  EXPECT_TRUE(collector->Rigidbodies().empty());
  TestSupport::LogLines log;
  ragdoll->Enable(true);
  // The second call finds the ragdoll written and must add nothing to the two bodies.
  ragdoll->Enable(true);
  EXPECT_TRUE(ragdoll->Written());
  EXPECT_EQ(collector->Rigidbodies().size(), 2u) << "rebuilt once";
  EXPECT_FALSE(runner->Body()->HeadCollider()->IsTrigger()) << "on: the head collider is solid";
  EXPECT_FALSE(collector->Rigidbodies()[0]->GetGameObject().GetComponent<Platform::CharacterJoint>())
      << "the hips are the root: no joint";
  EXPECT_EQ(log.Warnings(), "") << "the hips' record names no body on purpose";
}

}  // namespace
