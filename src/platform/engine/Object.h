#pragma once
// Every engine object (game object or component) has a slot in one registry.
// Handle<T> names a slot and its generation, so a reference to an object that
// has been destroyed reads as null instead of dangling.
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] uint32_t SlotIndex() const noexcept { return _slot; }
  [[nodiscard]] uint32_t Generation() const noexcept { return _generation; }
  // True once Destroy was called, before the object is really freed.
  [[nodiscard]] bool IsDestroying() const noexcept { return _destroying; }

 protected:
  bool _destroying = false;
  friend class Engine;

 private:
  uint32_t _slot;
  uint32_t _generation;
};

namespace ObjectRegistry {
// The live object in `slot` if its generation still matches, else null.
Object* Resolve(uint32_t slot, uint32_t generation) noexcept;
size_t LiveCount() noexcept;
}  // namespace ObjectRegistry

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
    if (object) {
      _slot = object->SlotIndex();
      _generation = object->Generation();
    }
  }
  [[nodiscard]] T* Get() const noexcept {
    if (_generation == 0) return nullptr;
    return static_cast<T*>(ObjectRegistry::Resolve(_slot, _generation));
  }
  // Alive and not marked for destruction.
  [[nodiscard]] T* GetAlive() const noexcept {
    T* t = Get();
    return (t && !t->IsDestroying()) ? t : nullptr;
  }
  T* operator->() const noexcept { return Get(); }
  explicit operator bool() const noexcept { return GetAlive() != nullptr; }
  bool operator==(const Handle& o) const noexcept { return _slot == o._slot && _generation == o._generation; }
  void Reset() noexcept { _slot = 0, _generation = 0; }

 private:
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

}  // namespace Platform
