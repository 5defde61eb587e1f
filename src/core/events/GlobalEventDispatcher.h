#pragma once
// The one game-wide publish/subscribe channel. Handlers are registered for an
// exact event class and called synchronously, in registration order, by
// Dispatch of that class only (no base- or derived-class matching).
//
// A dispatch delivers to the handler list as it stood when it began; handlers
// may dispatch, add and remove meanwhile. A handler whose owner has been
// destroyed is skipped. A failure thrown by a handler ends that dispatch and
// reaches the caller. Cleared when a level scene's services are torn down.
#include <concepts>
#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "core/events/GameEvent.h"
#include "core/events/HandlerList.h"

namespace Game {

template <typename T>
concept BusEvent = std::derived_from<T, GameEvent>;

class GlobalEventDispatcher final {
 public:
  // Created on first use, never destroyed.
  [[nodiscard]] static GlobalEventDispatcher& Instance();

  GlobalEventDispatcher(const GlobalEventDispatcher&) = delete;
  GlobalEventDispatcher& operator=(const GlobalEventDispatcher&) = delete;

  // Appends; a handler added twice is called twice.
  template <BusEvent T>
  void AddListener(Handler<const T&> handler) {
    auto& slot = _lists[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<List<T>>();
    static_cast<List<T>&>(*slot).handlers.Add(std::move(handler));
  }
  template <BusEvent T, TrackedOwner O, typename C>
  void AddListener(O& owner, void (C::*method)(const T&)) {
    AddListener<T>(Handler<const T&>::Bind(owner, method));
  }
  template <BusEvent T, TrackedOwner O, typename C>
  void AddListener(O& owner, void (C::*method)(const T&) const) {
    AddListener<T>(Handler<const T&>::Bind(owner, method));
  }
  template <BusEvent T>
  void AddListener(void (*fn)(const T&)) {
    AddListener<T>(Handler<const T&>::Bind(fn));
  }

  // Removes the last registration equal to the handler; nothing if none.
  template <BusEvent T>
  void RemoveListener(const Handler<const T&>& handler) {
    auto it = _lists.find(std::type_index(typeid(T)));
    if (it == _lists.end()) return;
    static_cast<List<T>&>(*it->second).handlers.RemoveLast(handler);
    DropIfEmpty(it);
  }
  template <BusEvent T, TrackedOwner O, typename C>
  void RemoveListener(O& owner, void (C::*method)(const T&)) {
    RemoveListener<T>(Handler<const T&>::Bind(owner, method));
  }
  template <BusEvent T, TrackedOwner O, typename C>
  void RemoveListener(O& owner, void (C::*method)(const T&) const) {
    RemoveListener<T>(Handler<const T&>::Bind(owner, method));
  }
  template <BusEvent T>
  void RemoveListener(void (*fn)(const T&)) {
    RemoveListener<T>(Handler<const T&>::Bind(fn));
  }

  template <BusEvent T>
  void RemoveAllListeners() {
    auto it = _lists.find(std::type_index(typeid(T)));
    if (it == _lists.end()) return;
    it->second->RemoveAll();
    DropIfEmpty(it);
  }

  // Calls every handler registered for exactly T before returning.
  template <BusEvent T>
  void Dispatch(const T& event) {
    auto it = _lists.find(std::type_index(typeid(T)));
    if (it == _lists.end()) return;
    // The list object stays put while it is being invoked (entries of classes
    // with a running dispatch are never dropped). The entry is dropped once
    // empty even when a handler throws.
    struct DispatchEnd {
      GlobalEventDispatcher& bus;
      ~DispatchEnd() { bus.DropIfEmpty(bus._lists.find(std::type_index(typeid(T)))); }
    } end{*this};
    static_cast<List<T>&>(*it->second).handlers.Invoke(event);
  }

  void Clear();

  // Live registrations for exactly T; whether T has an entry at all.
  template <BusEvent T>
  [[nodiscard]] size_t ListenerCount() const {
    auto it = _lists.find(std::type_index(typeid(T)));
    return it == _lists.end() ? 0 : it->second->Count();
  }
  template <BusEvent T>
  [[nodiscard]] bool HasEntry() const {
    return _lists.contains(std::type_index(typeid(T)));
  }

 private:
  GlobalEventDispatcher() = default;

  struct ListBase {
    virtual ~ListBase() = default;
    virtual void RemoveAll() = 0;
    [[nodiscard]] virtual size_t Count() const = 0;
    [[nodiscard]] virtual bool Invoking() const = 0;
  };
  template <typename T>
  struct List final : ListBase {
    HandlerList<const T&> handlers;
    void RemoveAll() override { handlers.RemoveAll(); }
    [[nodiscard]] size_t Count() const override { return handlers.Count(); }
    [[nodiscard]] bool Invoking() const override { return handlers.Invoking(); }
  };
  using Table = std::unordered_map<std::type_index, std::unique_ptr<ListBase>>;

  // An entry exists only while it holds live handlers; one being dispatched is
  // kept until its dispatch ends.
  void DropIfEmpty(Table::iterator it);

  Table _lists;
};

}  // namespace Game
