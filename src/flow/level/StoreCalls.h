#pragma once
// The store work the level flow starts, which the purchases area (above it)
// does: setting up purchasing, and restoring purchases that wait to be
// granted. Installed once at start-up; a call without an installed hook is
// logged and does nothing.
#include <functional>

namespace Game {

class StoreCalls final {
 public:
  StoreCalls() = delete;
  struct Hooks {
    std::function<void()> setup;
    std::function<void()> tryRestore;
  };
  static void Install(Hooks hooks);
  static void Setup();
  static void TryRestore();
};

}  // namespace Game
