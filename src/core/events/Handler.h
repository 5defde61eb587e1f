#pragma once
// A callback with an identity: two handlers are equal when they call the same
// operation on the same owner, however and whenever each was built. That lets an
// owner unregister by naming (owner, operation) again.
//
// Owners must be able to tell whether they are still alive, so that a handler
// whose owner is gone is skipped instead of called on freed memory:
//   - engine objects (components, game objects): checked through their handle;
//   - plain objects: derive from Game::HandlerOwner;
//   - free functions have no owner and never die.
// Closures (Bind(owner, lambda)) are equal only to copies of themselves: keep the
// returned handler to remove it later.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/engine/Object.h"

namespace Game {

// Base of plain objects that register handlers. Copies get a life of their own.
class HandlerOwner {
 public:
  HandlerOwner() : _life(std::make_shared<char>(0)) {}
  HandlerOwner(const HandlerOwner&) : HandlerOwner() {}
  HandlerOwner& operator=(const HandlerOwner&) noexcept { return *this; }
  virtual ~HandlerOwner() = default;

  [[nodiscard]] std::weak_ptr<const void> Life() const noexcept { return _life; }

 private:
  std::shared_ptr<char> _life;
};

template <typename T>
concept TrackedOwner = std::derived_from<T, Platform::Object> || std::derived_from<T, HandlerOwner>;

namespace detail {

// Tells whether an owner still exists.
class OwnerProbe {
 public:
  OwnerProbe() = default;
  template <TrackedOwner T>
  explicit OwnerProbe(T& owner) {
    if constexpr (std::derived_from<T, Platform::Object>) {
      _probe = Platform::Handle<Platform::Object>(static_cast<Platform::Object*>(&owner));
    } else {
      _probe = static_cast<const HandlerOwner&>(owner).Life();
    }
  }
  [[nodiscard]] bool Alive() const noexcept {
    if (auto* h = std::get_if<Platform::Handle<Platform::Object>>(&_probe)) return h->Get() != nullptr;
    if (auto* w = std::get_if<std::weak_ptr<const void>>(&_probe)) return !w->expired();
    return true;
  }

 private:
  std::variant<std::monostate, Platform::Handle<Platform::Object>, std::weak_ptr<const void>> _probe;
};

// Address of the whole object, whatever base the owner was named through.
template <typename T>
const void* Identity(const T& owner) noexcept {
  if constexpr (std::is_polymorphic_v<T>)
    return dynamic_cast<const void*>(&owner);
  else
    return &owner;
}

template <typename... Args>
class Operation {
 public:
  virtual ~Operation() = default;
  virtual void Call(Args... args) const = 0;
  [[nodiscard]] virtual bool Same(const Operation& other) const noexcept = 0;
};

template <typename C, typename M, typename... Args>
class MemberOperation final : public Operation<Args...> {
 public:
  MemberOperation(C* target, const void* identity, M method) : _target(target), _identity(identity), _method(method) {}
  void Call(Args... args) const override { (_target->*_method)(std::forward<Args>(args)...); }
  [[nodiscard]] bool Same(const Operation<Args...>& other) const noexcept override {
    auto* o = dynamic_cast<const MemberOperation*>(&other);
    return o && o->_identity == _identity && o->_method == _method;
  }

 private:
  C* _target;
  const void* _identity;
  M _method;
};

template <typename... Args>
class FunctionOperation final : public Operation<Args...> {
 public:
  using Fn = void (*)(Args...);
  explicit FunctionOperation(Fn fn) : _fn(fn) {}
  void Call(Args... args) const override { _fn(std::forward<Args>(args)...); }
  [[nodiscard]] bool Same(const Operation<Args...>& other) const noexcept override {
    auto* o = dynamic_cast<const FunctionOperation*>(&other);
    return o && o->_fn == _fn;
  }

 private:
  Fn _fn;
};

template <typename... Args>
class ClosureOperation final : public Operation<Args...> {
 public:
  explicit ClosureOperation(std::function<void(Args...)> fn) : _fn(std::move(fn)) {}
  void Call(Args... args) const override { _fn(std::forward<Args>(args)...); }
  [[nodiscard]] bool Same(const Operation<Args...>& other) const noexcept override { return &other == this; }

 private:
  std::function<void(Args...)> _fn;
};

}  // namespace detail

template <typename... Args>
class Handler {
 public:
  Handler() = default;

  template <TrackedOwner O, typename C>
  requires std::derived_from<O, C>
  [[nodiscard]] static Handler Bind(O& owner, void (C::*method)(Args...)) {
    return Handler(std::make_shared<detail::MemberOperation<C, void (C::*)(Args...), Args...>>(
                       static_cast<C*>(&owner), detail::Identity(owner), method),
                   detail::OwnerProbe(owner));
  }
  template <TrackedOwner O, typename C>
  requires std::derived_from<O, C>
  [[nodiscard]] static Handler Bind(O& owner, void (C::*method)(Args...) const) {
    return Handler(std::make_shared<detail::MemberOperation<const C, void (C::*)(Args...) const, Args...>>(
                       static_cast<const C*>(&owner), detail::Identity(owner), method),
                   detail::OwnerProbe(owner));
  }
  [[nodiscard]] static Handler Bind(void (*fn)(Args...)) {
    return Handler(std::make_shared<detail::FunctionOperation<Args...>>(fn), detail::OwnerProbe());
  }
  template <TrackedOwner O, typename F>
  requires std::invocable<F&, Args...>
  [[nodiscard]] static Handler Bind(O& owner, F&& closure) {
    return Handler(
        std::make_shared<detail::ClosureOperation<Args...>>(std::function<void(Args...)>(std::forward<F>(closure))),
        detail::OwnerProbe(owner));
  }

  [[nodiscard]] bool IsBound() const noexcept { return _operation != nullptr; }
  // False once the owner has been destroyed.
  [[nodiscard]] bool OwnerAlive() const noexcept { return _operation && _owner.Alive(); }
  // Same owner and operation (closures: a copy of the same Bind).
  [[nodiscard]] bool Matches(const Handler& other) const noexcept {
    return _operation && other._operation && _operation->Same(*other._operation);
  }
  // Calls the operation if the owner is alive. The operation stays allocated for
  // the whole call even if every copy of this handler is dropped meanwhile.
  void Invoke(Args... args) const {
    if (!OwnerAlive()) return;
    std::shared_ptr<const detail::Operation<Args...>> keep = _operation;
    keep->Call(std::forward<Args>(args)...);
  }

 private:
  Handler(std::shared_ptr<const detail::Operation<Args...>> op, detail::OwnerProbe owner)
      : _operation(std::move(op)), _owner(std::move(owner)) {}

  std::shared_ptr<const detail::Operation<Args...>> _operation;
  detail::OwnerProbe _owner;
};

}  // namespace Game
