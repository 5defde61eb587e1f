/*
 * Drives an engine through object creation, switching, reparenting, instantiation and destruction,
 * and checks which component hooks run, in what order and how often. The hook tests attach a
 * Recorder, which appends "tag.Hook" strings to the shared g_log, then compare the log with an
 * exact sequence or count its entries. The log is emptied before each test and again between
 * phases, so an expectation covers only what happened since the last clear. Callbacks stored on a
 * Recorder run inside a hook, which lets a test change the object tree while the engine is at work
 * on it. Further tests cover component lookups, transform math, application notices and contact
 * hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

using namespace Platform;
using TestSupport::EngineTest;

namespace {

// Shared by all Recorders, so it shows the order of hooks across objects as well as within one. It
// outlives a single test and must be emptied before each.
std::vector<std::string> g_log;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override {
    // Logged before the callback runs, so entries that the callback causes on other objects come
    // after this one.
    Note("OnEnable");
    // Calling an empty std::function throws std::bad_function_call; the check lets a Recorder go
    // without a callback.
    if (onEnable) onEnable(*this);
  }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override {
    Note("OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override { Note("OnDestroy"); }
  // A test sets these after AddComponent has returned. On an active object the first OnEnable has
  // already passed by then, so onEnable catches the first one only if the object was inactive.
  std::function<void(Recorder&)> onUpdate, onEnable, onDisable;

 private:
  // Builds entries such as "a.Awake" from the tag "a". The tests compare these strings literally,
  // so the dot and the spelling of the hook are part of each expectation.
  void Note(const char* hook) { g_log.push_back(_tag + "." + hook); }
  std::string _tag;
};

// Has no tie to Component, so a lookup by this type can succeed only through a concrete class that
// inherits both.
struct IShootable {
  virtual ~IShootable() = default;
  virtual int Points() const = 0;
};
class Target final : public Component, public IShootable {
 public:
  int Points() const override { return 5; }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base fixture goes first; clearing afterwards drops what the previous test left as well
    // as anything logged while the base sets up.
    EngineTest::SetUp();
    g_log.clear();
  }
};

TEST_F(LifecycleTest, HooksRunInOrderOverAnObjectsLife) {
  GameObject* go = Make("A");
  auto* r = go->AddComponent<Recorder>("a");
  // The object is active, so AddComponent itself runs Awake and OnEnable; Start waits for the next
  // step.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_log.clear();

  engine->Step(0.02f);  // exactly one fixed step at the default 0.02 s
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  g_log.clear();

  // The step between the two switches must leave no trace while the component is off, and
  // switching it on again must not bring a second Awake.
  r->SetEnabled(false);
  engine->Step(0.02f);
  r->SetEnabled(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
  g_log.clear();

  engine->Destroy(go);
  EXPECT_TRUE(g_log.empty()) << "destroy is deferred to the end of the frame";
  engine->Step(0.02f);
  // A marked object gets no more frame hooks, only its teardown.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameStartOnTheNextOne) {
  GameObject* spawner = Make("Spawner");
  auto* r = spawner->AddComponent<Recorder>("s");
  GameObject* spawned = nullptr;
  r->onUpdate = [&](Recorder&) {
    // The callback runs on every Update, so without this guard the second frame would make another
    // child with the same tag "c".
    if (spawned) return;
    spawned = Make("Child");
    spawned->AddComponent<Recorder>("c");
  };
  Frames(1);
  ASSERT_NE(spawned, nullptr);
  // Awake and OnEnable at once; no Update in the frame that made it.
  auto count = [](const char* s) { return std::count(g_log.begin(), g_log.end(), std::string(s)); };
  EXPECT_EQ(count("c.Awake"), 1);
  EXPECT_EQ(count("c.Update"), 0);
  Frames(1);
  // The second frame gives the child its delayed Start together with its first Update.
  EXPECT_EQ(count("c.Start"), 1);
  EXPECT_EQ(count("c.Update"), 1);
}

TEST_F(LifecycleTest, DestroyDuringIterationIsSafeAndDeferred) {
  std::vector<GameObject*> objs;
  for (int i = 0; i < 5; ++i) {
    // All five objects share the name "O"; the tags "o0" to "o4" are what tells them apart in the
    // log.
    objs.push_back(Make("O"));
    objs.back()->AddComponent<Recorder>("o" + std::to_string(i));
  }
  // Gets every Start and a first Update out of the way, so that after the clear the log holds only
  // the frame under test.
  Frames(1);
  g_log.clear();
  // The first object destroys all the others (and itself) from its Update.
  objs[0]->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
    // The list includes objs[0], so the running component destroys its own object. Because Destroy
    // only marks, the lambda, its Recorder and the remaining objects stay allocated until the
    // frame ends.
    for (GameObject* o : objs) engine->Destroy(o);
  };
  Frames(1);
  auto count = [](const std::string& s) { return std::count(g_log.begin(), g_log.end(), s); };
  // Marked objects get no further hooks this frame, then are destroyed once each.
  EXPECT_EQ(count("o1.Update"), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(count("o" + std::to_string(i) + ".OnDestroy"), 1);
  // All five were made without a parent, so an empty list means the engine has dropped each of
  // them.
  EXPECT_TRUE(engine->Roots().empty());
}

TEST_F(LifecycleTest, HandlesReadNullAfterDestroy) {
  GameObject* go = Make("A");
  auto* r = go->AddComponent<Recorder>("a");
  Handle<GameObject> hg(go);
  // Only the object is destroyed below; the handle to its component must go null along with it.
  Handle<Recorder> hr(r);
  engine->Destroy(go);
  EXPECT_TRUE(hg.Get()) << "still allocated until the end of the frame";
  // Between marking and freeing the two checks differ: Get() still returns the pointer, while the
  // handle itself already tests false. Code that wants to skip doomed objects must test the
  // handle, not Get().
  EXPECT_FALSE(hg) << "but no longer alive";
  Frames(1);
  EXPECT_EQ(hg.Get(), nullptr);
  EXPECT_EQ(hr.Get(), nullptr);
  // A new object reusing the slot does not revive the old handle.
  Make("B");
  EXPECT_EQ(hg.Get(), nullptr);
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
  GameObject* root = Make("Root");
  GameObject* mid = Make("Mid", root);
  GameObject* leaf = Make("Leaf", mid);
  leaf->AddComponent<Recorder>("leaf");
  g_log.clear();

  // Only mid's own flag changes. The leaf keeps its flag, but being active in the hierarchy needs
  // every ancestor active too, so its component is disabled.
  mid->SetActive(false);
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_EQ(g_log, (std::vector<std::string>{"leaf.OnDisable"}));
  g_log.clear();

  // The leaf is already off through mid, so switching root off adds no second OnDisable.
  root->SetActive(false);
  mid->SetActive(true);  // still under an inactive root: nothing wakes
  EXPECT_TRUE(g_log.empty());
  root->SetActive(true);
  // One OnEnable once the whole chain is active again, and no second Awake.
  EXPECT_EQ(g_log, (std::vector<std::string>{"leaf.OnEnable"}));

  // A component on an inactive object wakes only when the object first becomes active.
  GameObject* dormant = Make("Dormant");
  // Switched off before the component is added, so AddComponent has to hold back both Awake and
  // OnEnable.
  dormant->SetActive(false);
  g_log.clear();
  dormant->AddComponent<Recorder>("d");
  EXPECT_TRUE(g_log.empty());
  dormant->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"d.Awake", "d.OnEnable"}));
}

// A hook run while a tree switches may move the tree's other children away or
// switch another tree: every object of both is still reached exactly once.
TEST_F(LifecycleTest, HooksThatMoveSiblingsOrSwitchOtherTreesMidActivationMissNobody) {
  GameObject* root = Make("Root");
  // Root is off before its children get components, so their Awake and OnEnable all wait for the
  // single switch further down. The tree under "Other" is held back the same way.
  root->SetActive(false);
  GameObject* a = Make("A", root);
  GameObject* b = Make("B", root);
  GameObject* c = Make("C", root);
  GameObject* elsewhere = Make("Elsewhere");
  GameObject* other = Make("Other");
  other->SetActive(false);
  GameObject* otherLeaf = Make("OtherLeaf", other);
  auto* first = a->AddComponent<Recorder>("a");
  b->AddComponent<Recorder>("b");
  c->AddComponent<Recorder>("c");
  otherLeaf->AddComponent<Recorder>("o");
  // Set while a is still inactive, so the very first OnEnable, the one run by root's switch,
  // triggers it. It changes root's list of children in the middle of that switch and starts a
  // second switch inside the first.
  first->onEnable = [&](Recorder&) {
    // The new parent is active, so b could be woken by the move or by the switch of root; it must
    // happen through exactly one of them.
    b->GetTransform().SetParent(&elsewhere->GetTransform());
    other->SetActive(true);
  };
  first->onDisable = [&](Recorder&) { other->SetActive(false); };
  auto times = [](const std::string& entry) { return std::count(g_log.begin(), g_log.end(), entry); };

  g_log.clear();
  root->SetActive(true);
  // The counts catch a missed object (0) as well as one visited twice (2).
  for (const char* tag : {"a", "b", "c", "o"}) {
    EXPECT_EQ(times(std::string(tag) + ".Awake"), 1) << tag;
    EXPECT_EQ(times(std::string(tag) + ".OnEnable"), 1) << tag;
  }

  g_log.clear();
  root->SetActive(false);
  for (const char* tag : {"a", "c", "o"}) EXPECT_EQ(times(std::string(tag) + ".OnDisable"), 1) << tag;
  EXPECT_EQ(times("b.OnDisable"), 0) << "b left the tree before it switched off";
  EXPECT_TRUE(b->ActiveInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject* off = Make("Off");
  off->SetActive(false);
  GameObject* child = Make("Child");
  child->AddComponent<Recorder>("c");
  g_log.clear();
  // The move alone must cause the hook: the child's own active flag is never touched.
  child->GetTransform().SetParent(&off->GetTransform());
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
  // Both objects began as roots; after the move only "Off" is left in the list.
  EXPECT_EQ(engine->Roots().size(), 1u);
}

TEST_F(LifecycleTest, ComponentLookupsHonourInactiveObjectsAndInterfaces) {
  GameObject* root = Make("Root");
  GameObject* a = Make("A", root);
  GameObject* b = Make("B", a);
  b->AddComponent<Target>();
  // Makes b inactive in the hierarchy although its own flag stays on, so lookups must judge by the
  // hierarchy and not by the flag.
  a->SetActive(false);

  EXPECT_EQ(root->GetComponentInChildren<Target>(), nullptr);
  // Passing true takes in inactive objects; the default leaves them out.
  EXPECT_NE(root->GetComponentInChildren<Target>(true), nullptr);
  EXPECT_NE(root->GetComponentInChildren<IShootable>(true), nullptr) << "interfaces are found too";
  // IShootable is a second base of Target, so its address usually differs from that of the
  // Component part. Reading 5 through the virtual call shows that the pointer was converted
  // properly.
  EXPECT_EQ(root->GetComponentInChildren<IShootable>(true)->Points(), 5);
  EXPECT_EQ(b->GetComponentInParent<Target>(), nullptr) << "b is inactive in the hierarchy";
  EXPECT_NE(b->GetComponentInParent<Target>(true), nullptr);

  std::vector<IShootable*> all;
  root->GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 1u);
  // Emptied by hand, so the next call is not judged by the entry the first one left.
  all.clear();
  root->GetComponentsInChildren(all);
  EXPECT_TRUE(all.empty());
}

TEST_F(LifecycleTest, TemplatesBuildWholeTreesBeforeAnyHook) {
  // Awake of the root must already see the child's component.
  struct Root final : Component {
    bool sawChild = false;
    // Looks up without asking for inactive objects, so the child has to be active by now, not
    // merely attached.
    void Awake() override { sawChild = GetGameObject().GetComponentInChildren<Target>() != nullptr; }
  };
  Registry::Instance().RegisterTemplate("Test/Enemy", [this] {
    GameObject* r = engine->CreateGameObject("Enemy");
    // Added before "Body" exists. If Awake ran inside AddComponent here, as it does on a plain
    // active object, sawChild would stay false; the hooks must wait until the builder has returned
    // the whole tree.
    r->AddComponent<Root>();
    engine->CreateGameObject("Body", &r->GetTransform())->AddComponent<Target>();
    return r;
  });
  GameObject* parent = Make("Level");
  GameObject* copy = engine->Instantiate(Template{"Test/Enemy"}, {1, 2, 3}, QuatIdentity, &parent->GetTransform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Enemy(Clone)");
  EXPECT_TRUE(copy->GetComponent<Root>()->sawChild);
  EXPECT_EQ(copy->GetTransform().Parent(), &parent->GetTransform());
  EXPECT_FLOAT_EQ(copy->GetTransform().Position().y, 2.0f);
  // An unregistered name gives null, not an empty object.
  EXPECT_EQ(engine->Instantiate(Template{"Test/Missing"}), nullptr);
}

TEST_F(LifecycleTest, SetParentKeepsWorldPoseWhenAsked) {
  GameObject* p = Make("P");
  p->GetTransform().SetPosition({10, 0, 0});
  p->GetTransform().SetEulerAngles({0, 90, 0});
  p->GetTransform().SetLocalScale({2, 2, 2});
  GameObject* c = Make("C");
  c->GetTransform().SetPosition({10, 0, 4});
  // With true the local pose is worked out anew. The world offset from the parent is (0, 0, 4);
  // undoing the +90 yaw gives (-4, 0, 0), and dividing by the scale of 2 gives (-2, 0, 0).
  c->GetTransform().SetParent(&p->GetTransform(), true);
  Vector3 w = c->GetTransform().Position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.z, 4, 1e-4);
  // +90 yaw turns forward (+Z) into right (+X): the child 4 m ahead of the parent in world
  // lies at local -X / 2 (scale 2).
  EXPECT_NEAR(c->GetTransform().LocalPosition().x, -2, 1e-4);
  GameObject* d = Make("D");
  // The local position of d is zero, so the parent's rotation and scale have nothing to act on and
  // only its x of 10 shows.
  d->GetTransform().SetParent(&p->GetTransform(), false);
  EXPECT_NEAR(d->GetTransform().Position().x, 10, 1e-4) << "local pose kept: sits at the parent's origin";
}

TEST_F(LifecycleTest, EulerAnglesRoundTrip) {
  struct Case {
    Vector3 euler;
  };
  const Case cases[] = {{{0, 0, 0}}, {{30, 0, 0}}, {{0, 45, 0}}, {{0, 0, 60}}, {{10, 20, 30}}, {{350, 270, 15}}};
  for (const Case& c : cases) {
    Quaternion q = QuatFromEuler(c.euler);
    Quaternion back = QuatFromEuler(EulerFromQuat(q));
    // Compares rotations, not angles, since one rotation can be written as several angle triples.
    // q and -q are the same rotation as well, hence the absolute value: equal rotations give 1
    // whichever sign comes back.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  // A round trip would also pass if both conversions had a sign reversed, so these two checks pin
  // down the actual directions.
  Vector3 f = QuatFromEuler({0, 90, 0}) * Vec3::Forward;
  EXPECT_NEAR(f.x, 1, 1e-5);
  Vector3 down = QuatFromEuler({90, 0, 0}) * Vec3::Forward;
  EXPECT_NEAR(down.y, -1, 1e-5) << "positive pitch looks down";
}

}  // namespace

namespace {

class NoticeRecorder final : public Component {
 public:
  explicit NoticeRecorder(bool frameHooks) {
    // With its frame hooks cleared the component has nothing to do in a frame, yet the notices
    // must still find it.
    if (!frameHooks) SetFrameHooks(0);
  }
  // Kept per component rather than in g_log, so each one can be checked alone for missing,
  // repeated or swapped notices.
  std::vector<std::string> notices;
  void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { notices.push_back(focused ? "focus" : "blur"); }
};

TEST_F(LifecycleTest, PauseAndFocusReachEveryLiveComponent) {
  GameObject* root = engine->CreateGameObject("Root");
  auto* hooked = root->AddComponent<NoticeRecorder>(true);
  auto* quiet = root->AddComponent<NoticeRecorder>(false);
  auto* child = engine->CreateGameObject("Child", &root->GetTransform())->AddComponent<NoticeRecorder>(false);
  GameObject* off = engine->CreateGameObject("Off");
  auto* inactive = off->AddComponent<NoticeRecorder>(false);
  // This object and the component disabled below were both live first, so the test covers leaving
  // the set of receivers, once through the object and once through the component.
  off->SetActive(false);
  auto* disabled = engine->CreateGameObject("Disabled")->AddComponent<NoticeRecorder>(false);
  disabled->SetEnabled(false);
  Frames(1);
  engine->SendApplicationPause(true);
  engine->SendApplicationFocus(false);
  // In the order of the two sends above: pause first, then the loss of focus.
  const std::vector<std::string> both{"pause", "blur"};
  EXPECT_EQ(hooked->notices, both);
  EXPECT_EQ(quiet->notices, both) << "a component without frame hooks";
  EXPECT_EQ(child->notices, both);
  EXPECT_TRUE(inactive->notices.empty());
  EXPECT_TRUE(disabled->notices.empty());
}

}  // namespace

namespace {

// The empty override is enough: what counts is that the class overrides a contact hook, not what
// the hook does.
class StayHearer : public Component {
 public:
  void OnTriggerStay(Collider&) override {}
};
// Overrides nothing itself; the hook it inherits must count as its own.
class InheritedHearer final : public StayHearer {};
class ExitHearer final : public Component {
 public:
  void OnCollisionExit(const Collision&) override {}
};
// Overrides a frame hook but no contact hook, so it must answer 0.
class Deaf final : public Component {
 public:
  void Update() override {}
};

// The physics forms trigger pairs only where somebody hears them: an object
// knows from its components' classes, and forgets one marked for destruction.
TEST_F(LifecycleTest, ObjectsKnowWhetherAComponentHearsContacts) {
  EXPECT_EQ(Component::ContactHooksOf<Deaf>(), 0);
  EXPECT_EQ(Component::ContactHooksOf<InheritedHearer>(), Component::kTriggerHooks);
  EXPECT_EQ(Component::ContactHooksOf<ExitHearer>(), Component::kCollisionHooks);

  GameObject* go = engine->CreateGameObject("Ear");
  go->AddComponent<Deaf>();
  EXPECT_FALSE(go->HearsTriggers());
  EXPECT_FALSE(go->HearsCollisions());
  // Two trigger hearers, so that removing one can be told apart from removing the last.
  auto* first = go->AddComponent<InheritedHearer>();
  auto* second = go->AddComponent<StayHearer>();
  go->AddComponent<ExitHearer>();
  EXPECT_TRUE(go->HearsTriggers());
  EXPECT_TRUE(go->HearsCollisions());
  // Marks a single component, not the object. No step runs from here on, so the answers must
  // change on the marking itself and not on the later teardown.
  engine->Destroy(first);
  EXPECT_TRUE(go->HearsTriggers());
  engine->Destroy(second);
  EXPECT_FALSE(go->HearsTriggers()) << "one marked for destruction no longer hears";
  EXPECT_TRUE(go->HearsCollisions());
}

}  // namespace
