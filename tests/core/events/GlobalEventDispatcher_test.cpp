/*
 * Exercises the process-wide event dispatcher by registering handlers, sending events and
 * comparing a log of what ran with an expected list. Handlers append short strings to one shared
 * vector, so a comparison checks which of them ran, in what order and with what value. The
 * dispatcher and the log both outlive a single test, so the fixture resets them. Later cases
 * change the dispatcher, destroy an owner or throw while a dispatch is running; they pin down that
 * a dispatch works on the list as it stood when it began, minus owners that have died since.
 */
#include "core/events/GlobalEventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/LevelEvents.h"
#include "platform/engine/Engine.h"

namespace {

using Game::GameEvent;
using Game::GlobalEventDispatcher;
using Game::HandlerOwner;

// Left open for inheritance so that DerivedEvent can show that delivery goes by the event's exact
// class.
class BaseEvent : public GameEvent {
 public:
  explicit BaseEvent(int value) : Value(value) {}
  int Value;
};
class DerivedEvent final : public BaseEvent {
 public:
  using BaseEvent::BaseEvent;
};
class OtherEvent final : public GameEvent {};

// The function-local static is built on first use, and captureless lambdas can reach it as easily
// as members can. It is returned by reference so that pushes and clears act on the same vector.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Listener : public HandlerOwner {
 public:
  explicit Listener(std::string name) : Name(std::move(name)) {}
  // Name "a" and Value 1 give "a:1"; the expected lists depend on this exact format.
  void OnBase(const BaseEvent& e) { Calls().push_back(Name + ":" + std::to_string(e.Value)); }
  void OnDerived(const DerivedEvent& e) { Calls().push_back(Name + ":derived" + std::to_string(e.Value)); }
  void OnGameEvent(const GameEvent&) { Calls().push_back(Name + ":game"); }
  void OnOther(const OtherEvent&) const { Calls().push_back(Name + ":other"); }
  std::string Name;
};

class EventBus : public ::testing::Test {
 protected:
  void SetUp() override {
    Bus().Clear();
    Calls().clear();
  }
  // Runs after the test body's locals are destroyed, so the registrations dropped here may belong
  // to listeners that no longer exist.
  void TearDown() override { Bus().Clear(); }
  static GlobalEventDispatcher& Bus() { return GlobalEventDispatcher::Instance(); }
};

TEST_F(EventBus, DeliversToExactClassOnlyInRegistrationOrder) {
  Listener a("a"), b("b");
  Bus().AddListener(a, &Listener::OnBase);
  Bus().AddListener(b, &Listener::OnBase);
  Bus().AddListener(a, &Listener::OnDerived);
  Bus().AddListener<GameEvent>(a, &Listener::OnGameEvent);

  // The derived event is also a BaseEvent, yet only OnDerived gets it. OnGameEvent stays silent
  // because no event of exactly that class is sent, and OtherEvent has no handler at all.
  Bus().Dispatch(BaseEvent(1));
  Bus().Dispatch(DerivedEvent(2));
  Bus().Dispatch(OtherEvent());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:1", "b:1", "a:derived2"}));
}

TEST_F(EventBus, HandlersAreIdentifiedByOwnerAndOperation) {
  Listener a("a"), b("b");
  Bus().AddListener(a, &Listener::OnBase);
  Bus().AddListener(a, &Listener::OnBase);
  Bus().AddListener(b, &Listener::OnBase);
  // Built anew from (owner, operation): removes one of a's two registrations.
  Bus().RemoveListener(a, &Listener::OnBase);
  // Same operation, owner never registered: nothing.
  Listener c("c");
  Bus().RemoveListener(c, &Listener::OnBase);
  // Duplicates are kept, so the list held a, a, b; one removal leaves a single call for a. The log
  // cannot tell which of a's two registrations went.
  Bus().Dispatch(BaseEvent(3));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:3", "b:3"}));
}

TEST_F(EventBus, RemovingTheLastHandlerDropsTheEntryAndAddingCreatesItAgain) {
  Listener a("a");
  Bus().AddListener(a, &Listener::OnBase);
  EXPECT_TRUE(Bus().HasEntry<BaseEvent>());
  Bus().RemoveListener(a, &Listener::OnBase);
  EXPECT_FALSE(Bus().HasEntry<BaseEvent>());
  // Dispatching a class without an entry does nothing, which is why value 1 is missing from the
  // expected log.
  Bus().Dispatch(BaseEvent(1));
  Bus().AddListener(a, &Listener::OnBase);
  Bus().Dispatch(BaseEvent(2));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:2"}));

  Bus().RemoveAllListeners<BaseEvent>();
  EXPECT_FALSE(Bus().HasEntry<BaseEvent>());
}

TEST_F(EventBus, ClearSilencesEveryHandlerRegisteredBefore) {
  Listener a("a");
  Bus().AddListener(a, &Listener::OnBase);
  // The unary plus turns the captureless lambda into a plain function pointer, giving a handler
  // without an owner that Clear must drop as well.
  Bus().AddListener<Game::Events::LevelStartedEvent>(
      +[](const Game::Events::LevelStartedEvent&) { Calls().push_back("started"); });
  Bus().Clear();
  Bus().Dispatch(BaseEvent(1));
  Bus().Dispatch(Game::Events::LevelStartedEvent());
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(Bus().HasEntry<BaseEvent>());
}

// Changes to the list during a dispatch take effect for the next dispatch only.
class Mutator : public HandlerOwner {
 public:
  // Dereferences later, so a test must set it before dispatching.
  void RemoveLater(const BaseEvent&) {
    Calls().push_back("mutator");
    GlobalEventDispatcher::Instance().RemoveListener(*later, &Listener::OnBase);
  }
  void AddAnother(const BaseEvent&) {
    Calls().push_back("mutator");
    GlobalEventDispatcher::Instance().AddListener(*later, &Listener::OnBase);
  }
  void DestroyLater(const BaseEvent&) {
    Calls().push_back("mutator");
    doomed.reset();
  }
  // Only value 1 removes and dispatches again; the inner event carries 2, which ends the
  // recursion.
  void Nest(const BaseEvent& e) {
    Calls().push_back("nest" + std::to_string(e.Value));
    if (e.Value == 1) {
      GlobalEventDispatcher::Instance().RemoveListener(*later, &Listener::OnBase);
      GlobalEventDispatcher::Instance().Dispatch(BaseEvent(2));
    }
  }
  void ClearAll(const BaseEvent&) {
    Calls().push_back("clear");
    GlobalEventDispatcher::Instance().Clear();
  }
  Listener* later = nullptr;
  // Owned here so that DestroyLater can end the listener's life in the middle of a dispatch.
  std::unique_ptr<Listener> doomed;
};

TEST_F(EventBus, HandlerRemovedDuringDispatchIsStillReachedThenGone) {
  Mutator m;
  Listener later("later");
  m.later = &later;
  Bus().AddListener(m, &Mutator::RemoveLater);
  Bus().AddListener(later, &Listener::OnBase);
  Bus().Dispatch(BaseEvent(1));
  Bus().Dispatch(BaseEvent(2));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"mutator", "later:1", "mutator"}));
}

TEST_F(EventBus, HandlerAddedDuringDispatchWaitsForTheNextDispatch) {
  Mutator m;
  Listener later("later");
  m.later = &later;
  Bus().AddListener(m, &Mutator::AddAnother);
  Bus().Dispatch(BaseEvent(1));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"mutator"}));
  Calls().clear();
  // Without this removal the mutator would run again in the second dispatch and register later
  // once more.
  Bus().RemoveListener(m, &Mutator::AddAnother);
  Bus().Dispatch(BaseEvent(2));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"later:2"}));
}

TEST_F(EventBus, NestedDispatchSeesTheListAsItStoodWhenItBegan) {
  Mutator m;
  Listener later("later");
  m.later = &later;
  Bus().AddListener(m, &Mutator::Nest);
  Bus().AddListener(later, &Listener::OnBase);
  // The outer dispatch starts with Nest and later. Nest logs "nest1", removes later and starts the
  // inner dispatch, which finds only Nest and logs "nest2"; the outer one then resumes and still
  // reaches later.
  Bus().Dispatch(BaseEvent(1));
  // The inner dispatch began after the removal; the outer one before it.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"nest1", "nest2", "later:1"}));
}

TEST_F(EventBus, ClearDuringDispatchKeepsTheRunningDispatchSafe) {
  Mutator m;
  Listener later("later");
  Bus().AddListener(m, &Mutator::ClearAll);
  Bus().AddListener(later, &Listener::OnBase);
  Bus().Dispatch(BaseEvent(1));
  Bus().Dispatch(BaseEvent(2));
  // Clearing does not cut the running dispatch short, so later still gets value 1; the second
  // dispatch finds nothing.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"clear", "later:1"}));
  EXPECT_FALSE(Bus().HasEntry<BaseEvent>());
}

TEST_F(EventBus, HandlerWhoseOwnerDiedDuringDispatchIsNotCalled) {
  Mutator m;
  m.doomed = std::make_unique<Listener>("doomed");
  Bus().AddListener(m, &Mutator::DestroyLater);
  Bus().AddListener(*m.doomed, &Listener::OnBase);
  Bus().Dispatch(BaseEvent(1));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"mutator"}));
  // The dead owner's registration no longer counts, leaving only the mutator's.
  EXPECT_EQ(Bus().ListenerCount<BaseEvent>(), 1u);
}

// Engine objects as owners: checked through their handles.
class ComponentListener final : public Platform::Component {
 public:
  void OnBase(const BaseEvent& e) { Calls().push_back(Name() + ":" + std::to_string(e.Value)); }
  // Destroys the whole game object at once, so the component on it is gone before the dispatch
  // reaches that component's handler.
  void DestroyOther(const BaseEvent&) {
    Calls().push_back("destroyer");
    Platform::Engine::Current().DestroyImmediate(other);
  }
  Platform::GameObject* other = nullptr;
};

TEST_F(EventBus, ComponentDestroyedDuringDispatchIsSkipped) {
  // Has to live through the dispatch, because DestroyOther goes through Engine::Current().
  Platform::Engine engine;
  auto* first = engine.CreateGameObject("first")->AddComponent<ComponentListener>();
  auto* secondObject = engine.CreateGameObject("second");
  auto* second = secondObject->AddComponent<ComponentListener>();
  first->other = secondObject;
  Bus().AddListener(*first, &ComponentListener::DestroyOther);
  Bus().AddListener(*second, &ComponentListener::OnBase);
  Bus().Dispatch(BaseEvent(1));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"destroyer"}));
}

TEST_F(EventBus, ConstOperationsAndOperationsOfABaseClassKeepTheirIdentity) {
  class Special final : public Listener {
   public:
    Special() : Listener("special") {}
  };
  Special s;
  Bus().AddListener(s, &Listener::OnOther);
  Bus().AddListener(s, &Listener::OnBase);
  Bus().Dispatch(OtherEvent());
  // Named through the base class or the derived one, it is the same owner.
  Listener& asBase = s;
  Bus().RemoveListener(asBase, &Listener::OnOther);
  Bus().Dispatch(OtherEvent());
  // Removing OnOther leaves the same owner's OnBase registered, hence "special:4".
  Bus().Dispatch(BaseEvent(4));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"special:other", "special:4"}));
}

TEST_F(EventBus, ClosuresAreRemovedThroughTheHandlerTheyWereBoundTo) {
  Listener owner("owner");
  // The handler is kept in a variable because binding a closure again yields a different handler,
  // which would not match on removal.
  auto handler = Game::Handler<const BaseEvent&>::Bind(
      owner, [](const BaseEvent& e) { Calls().push_back("closure" + std::to_string(e.Value)); });
  Bus().AddListener<BaseEvent>(handler);
  // An identical-looking closure is another handler.
  Bus().RemoveListener<BaseEvent>(Game::Handler<const BaseEvent&>::Bind(owner, [](const BaseEvent&) {}));
  Bus().Dispatch(BaseEvent(1));
  Bus().RemoveListener<BaseEvent>(handler);
  Bus().Dispatch(BaseEvent(2));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"closure1"}));
}

TEST_F(EventBus, FailureInAHandlerEndsThatDispatchAndReachesTheCaller) {
  Listener later("later");
  Bus().AddListener<BaseEvent>(+[](const BaseEvent&) { throw std::runtime_error("boom"); });
  Bus().AddListener(later, &Listener::OnBase);
  // The throwing handler was registered first, so later is not reached and the log stays empty.
  EXPECT_THROW(Bus().Dispatch(BaseEvent(1)), std::runtime_error);
  EXPECT_TRUE(Calls().empty());
  // The bus is still usable and its handlers intact.
  EXPECT_EQ(Bus().ListenerCount<BaseEvent>(), 2u);
}

TEST_F(EventBus, AHandlerThatRemovesItselfAndThrowsLeavesNoEntry) {
  // Static so that the captureless lambda below can name it; a captured local would rule out the
  // conversion to a function pointer.
  static Game::Handler<const BaseEvent&> self;
  self = Game::Handler<const BaseEvent&>::Bind(+[](const BaseEvent&) {
    GlobalEventDispatcher::Instance().RemoveListener<BaseEvent>(self);
    throw std::runtime_error("boom");
  });
  Bus().AddListener<BaseEvent>(self);
  EXPECT_THROW(Bus().Dispatch(BaseEvent(1)), std::runtime_error);
  // The removal made before the throw still takes effect, and the emptied entry goes with it.
  EXPECT_EQ(Bus().ListenerCount<BaseEvent>(), 0u);
  EXPECT_FALSE(Bus().HasEntry<BaseEvent>());
  // Nested: the inner dispatch throws through the outer one; both end clean.
  Bus().AddListener<OtherEvent>(+[](const OtherEvent&) { GlobalEventDispatcher::Instance().Dispatch(BaseEvent(2)); });
  // Needed again because the handler removed itself during the first dispatch.
  Bus().AddListener<BaseEvent>(self);
  EXPECT_THROW(Bus().Dispatch(OtherEvent()), std::runtime_error);
  EXPECT_FALSE(Bus().HasEntry<BaseEvent>());
  // The outer handler did not remove itself, so its entry outlasts the exception.
  EXPECT_TRUE(Bus().HasEntry<OtherEvent>());
}

}  // namespace
