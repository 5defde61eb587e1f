#pragma once
// Answers of box checks kept while nothing they could see has changed. Each
// layer carries the stamp of the last change of a collider on it (added,
// removed, moved, reshaped); an answer stands while no layer of its mask
// changed since it was found, no object changed layer, and, for a yes, the
// collider that gave it still counts. Characters standing on their floor ask
// the same question every frame: this makes the repeat nearly free.
#include <array>
#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Platform {

class Collider;

class CheckCache {
 public:
  struct Key {
    Vector3 center;
    Vector3 halfExtents;
    Quaternion orientation;
    uint32_t mask = 0;
    uint8_t triggers = 0;
  };

  void NoteLayerChanged(int layer) noexcept { _layerStamps[static_cast<size_t>(layer) & 31u] = ++_stamp; }
  void NoteAllChanged() noexcept { _layerStamps.fill(++_stamp); }

  // The collider behind a kept yes (null for a kept no); false when there is no kept answer.
  [[nodiscard]] bool Find(const Key& key, bool& answer, Collider*& witness) const noexcept;
  void Store(const Key& key, bool answer, Collider* witness) noexcept;

 private:
  struct Entry {
    Key key;
    uint64_t stamp = 0;
    uint64_t layerChanges = 0;
    Handle<Collider> witness;
    uint64_t lastUse = 0;
    bool answer = false;
    bool used = false;
  };
  // Sets of a few ways: a level's thirty characters must not push each other out.
  static constexpr size_t kSets = 64;
  static constexpr size_t kWays = 4;

  [[nodiscard]] static size_t SetOf(const Key& key) noexcept;
  [[nodiscard]] static bool Same(const Key& a, const Key& b) noexcept;
  [[nodiscard]] uint64_t NewestChange(uint32_t mask) const noexcept;

  std::array<uint64_t, 32> _layerStamps{};
  uint64_t _stamp = 0;
  mutable uint64_t _uses = 0;
  mutable std::array<Entry, kSets * kWays> _entries{};
};

}  // namespace Platform
