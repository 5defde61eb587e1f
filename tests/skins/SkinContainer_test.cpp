/*
 * Checks how a skin container starts its roles and what the role base classes do by default. Small
 * recording roles override the virtual calls and append a word to a shared log, which the fixture
 * clears the way for by pointing a file-level pointer at its own vector before it creates them. A
 * test then hands the roles to the container, calls Init() and compares the log with the expected
 * sequence, so order, omissions and repeats all show up as a different vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkinsFixture.h"
#include "platform/physics/SphereCollider.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "skins/roles/BaseSkinBody.h"
#include "skins/roles/BaseSkinEffects.h"
#include "skins/roles/BaseSkinMeshRenderer.h"
#include "skins/roles/BaseSkinRagdoll.h"
#include "skins/roles/BaseSkinWeapon.h"

using namespace Game::Skins;
using Platform::GameObject;

namespace {

// Not owned. It is set only between SetUp and TearDown of the fixture, and a role called while it
// is null records nothing.
std::vector<std::string>* g_calls = nullptr;
void Note(const std::string& s) {
  if (g_calls) g_calls->push_back(s);
}

class Body final : public BaseSkinBody {
 public:
  void Init() override { Note("body"); }
};
class Renderer final : public BaseSkinMeshRenderer {
 public:
  void Init() override {
    // The base step runs as well, because Effects::Init later reads this renderer's bone map.
    BaseSkinMeshRenderer::Init();
    Note("renderer");
  }
  void Hide() override { Note("hide"); }
  void Show() override { Note("show"); }
};
class Effects final : public BaseSkinEffects {
 public:
  void Init(BaseSkinBody& b, BaseSkinMeshRenderer& r) override {
    BaseSkinEffects::Init(b, r);
    // The text depends on the map at the moment of the call, so one note shows both that effects
    // ran and whether the renderer was ready before them.
    Note(r.Bones().count("Bone") ? "effects after bone map" : "effects before bone map");
  }
};
class Animator final : public BaseSkinAnimator {
 public:
  void Init() override { Note("animator"); }
};
class Ragdoll final : public BaseSkinRagdoll {
 public:
  void Enable(bool on) override {
    enabled = on;
    Note(on ? "ragdoll on" : "ragdoll off");
  }
  void Init(BaseSkinBody& b) override {
    body = &b;
    Note("ragdoll");
  }
  // Starts as true so that RoleDefaults can see Deactivate() change it; with false, a call that
  // did nothing would pass.
  bool enabled = true;
  BaseSkinBody* body = nullptr;
};
class Weapon final : public BaseSkinWeapon {
 public:
  void Init() override { Note("weapon"); }
};

class RigTest : public SkinsTest::SkinsFixture {
 protected:
  void SetUp() override {
    SkinsFixture::SetUp();
    g_calls = &calls;
    root = Make("Skin");
    bone = Make("Bone", root);
    // Filled by position, so the sequence must match the member order of Roles. That order differs
    // from the one Init() has to follow, so walking the members in turn would fail the first test.
    roles = {root->AddComponent<Body>(), root->AddComponent<Animator>(), root->AddComponent<Ragdoll>(),
             root->AddComponent<Renderer>(), root->AddComponent<Weapon>(), root->AddComponent<Effects>()};
    roles.MeshRenderer->SetSkeleton(root, root);
    container = root->AddComponent<SkinContainer>();
  }
  void TearDown() override {
    // Cleared before the base teardown, so a role called during it leaves no note.
    g_calls = nullptr;
    SkinsFixture::TearDown();
  }
  std::vector<std::string> calls;
  GameObject* root = nullptr;
  GameObject* bone = nullptr;
  SkinContainer::Roles roles;
  SkinContainer* container = nullptr;
};

TEST_F(RigTest, InitRunsTheRolesInOrderAndKeepsThePartnersTheyNeed) {
  container->SetRoles(roles);
  ASSERT_TRUE(container->Init());
  EXPECT_EQ(calls, (std::vector<std::string>{"body", "renderer", "effects after bone map", "animator", "ragdoll",
                                             "weapon"}));
  EXPECT_EQ(roles.Effects->SkinBody, roles.Body);
  EXPECT_EQ(roles.Effects->MeshRenderer, roles.MeshRenderer);
  EXPECT_EQ(static_cast<Ragdoll*>(roles.Ragdoll)->body, roles.Body);
  EXPECT_EQ(container->Killable(), nullptr) << "Init() without an owner leaves the killable empty";

  // Six roles less the weapon leave five notes, so a repeated Init() after SetRoles() must run the
  // others again instead of returning early.
  calls.clear();
  roles.Weapon = nullptr;
  container->SetRoles(roles);
  ASSERT_TRUE(container->Init()) << "the weapon role is optional";
  EXPECT_EQ(calls.size(), 5u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "weapon"), 0);
}

// The check for missing roles has to come before the first role starts. Without a ragdoll, for
// example, a check made role by role would already have logged body, renderer, effects and
// animator.
TEST_F(RigTest, AMissingRequiredRoleRefusesTheWholeInit) {
  const std::vector<std::pair<const char*, BaseSkinBody* SkinContainer::Roles::*>> none;
  for (int missing = 0; missing < 5; ++missing) {
    SkinContainer::Roles r = roles;
    if (missing == 0) r.Body = nullptr;
    if (missing == 1) r.MeshRenderer = nullptr;
    if (missing == 2) r.Effects = nullptr;
    if (missing == 3) r.SkinAnimator = nullptr;
    if (missing == 4) r.Ragdoll = nullptr;
    calls.clear();
    container->SetRoles(r);
    EXPECT_FALSE(container->Init()) << "role " << missing;
    EXPECT_TRUE(calls.empty()) << "role " << missing << ": nothing may be half initialised";
    EXPECT_FALSE(container->IsInitialised());
  }
}

TEST_F(RigTest, RoleDefaults) {
  auto* head = bone->AddComponent<Platform::SphereCollider>();
  auto* neck = root->AddComponent<Platform::SphereCollider>();
  auto* other = root->AddComponent<Platform::SphereCollider>();
  roles.Body->SetRefs({.HeadCollider = head, .NeckCollider = neck});
  struct Case {
    Platform::Collider* target;
    bool head;
  };
  // The neck counts as head, while null does not, yet IsSolidCollider() is true for all four
  // targets, null included.
  for (Case c : {Case{head, true}, Case{neck, true}, Case{other, false}, Case{nullptr, false}}) {
    EXPECT_EQ(roles.Body->IsHeadCollider(c.target), c.head);
    EXPECT_TRUE(roles.Body->IsSolidCollider(c.target));
  }
  roles.Body->TriggerHeadCollider(true);
  EXPECT_TRUE(head->IsTrigger());
  roles.Body->DisableHeadCollider();
  EXPECT_FALSE(head->IsEnabled());
  EXPECT_TRUE(neck->IsEnabled());

  EXPECT_TRUE(roles.Effects->IsNeedKillImpulse(true));
  EXPECT_TRUE(roles.Effects->IsNeedKillImpulse(false));
  EXPECT_TRUE(roles.Ragdoll->Deactivate());
  EXPECT_FALSE(static_cast<Ragdoll*>(roles.Ragdoll)->enabled) << "the default Deactivate turns the ragdoll off";
  EXPECT_TRUE(roles.Ragdoll->GetRigidbodies().empty());

  // Init() has not run in this test, so the container must pass both calls to its renderer without
  // it.
  container->SetRoles(roles);
  calls.clear();
  container->Hide();
  container->Show();
  EXPECT_EQ(calls, (std::vector<std::string>{"hide", "show"}));
}

}  // namespace
