/*
 * Keeps box-check answers in a small set-associative table. A key hashes to one set; Find looks
 * for it there and compares the entry's stamp with the newest change on the layers in the mask,
 * while Store fills or replaces one way. Both advance the same use counter, which decides what is
 * evicted.
 */
#include "platform/physics/CheckCache.h"

#include <bit>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace Platform {

namespace {
uint32_t Bits(float f) noexcept { return std::bit_cast<uint32_t>(f); }
}  // namespace

// Returns the index of the set's first entry, a multiple of 4 from 0 to 252, not the set number.
size_t CheckCache::SetOf(const Key& key) noexcept {
  // Position bits mix best; the size and turn rarely tell two checks apart.
  uint64_t h = 1469598103934665603ull;
  for (float f : {key.center.x, key.center.y, key.center.z, key.orientation.w, key.orientation.y}) {
    h ^= Bits(f);
    h *= 1099511628211ull;
  }
  h ^= key.mask;
  h *= 1099511628211ull;
  return (static_cast<size_t>(h ^ (h >> 29)) % kSets) * kWays;
}

// As a result 0.0 and -0.0 are different questions, while a NaN matches the same NaN.
bool CheckCache::Same(const Key& a, const Key& b) noexcept {
  // Bitwise: a cached answer is only reused for the very same question.
  return std::memcmp(&a.center, &b.center, sizeof(Vector3)) == 0 &&
         std::memcmp(&a.halfExtents, &b.halfExtents, sizeof(Vector3)) == 0 &&
         std::memcmp(&a.orientation, &b.orientation, sizeof(Quaternion)) == 0 && a.mask == b.mask &&
         a.triggers == b.triggers;
}

uint64_t CheckCache::NewestChange(uint32_t mask) const noexcept {
  uint64_t newest = 0;
  // m &= m - 1 clears the lowest set bit, so mask 0b1010 visits layers 1 and 3; an empty mask
  // yields 0.
  for (uint32_t m = mask; m != 0; m &= m - 1) newest = std::max(newest, _layerStamps[static_cast<size_t>(std::countr_zero(m))]);
  return newest;
}

bool CheckCache::Find(const Key& key, bool& answer, Collider*& witness) const noexcept {
  const size_t set = SetOf(key);
  for (size_t w = 0; w < kWays; ++w) {
    Entry& e = _entries[set + w];
    if (!e.used || !Same(e.key, key)) continue;
    // An equal stamp is still fresh, because a later change raises the counter first. Giving up
    // without trying the other ways is enough, since Store keeps a key in one way at most.
    if (e.layerChanges != GameObject::LayerChanges() || NewestChange(key.mask) > e.stamp) return false;
    witness = nullptr;
    if (e.answer) {
      witness = e.witness.Get();
      if (!witness) return false;
    }
    e.lastUse = ++_uses;
    answer = e.answer;
    return true;
  }
  return false;
}

void CheckCache::Store(const Key& key, bool answer, Collider* witness) noexcept {
  // The same question's old entry, else a free way, else the one unused longest.
  const size_t set = SetOf(key);
  Entry* slot = &_entries[set];
  for (size_t w = 0; w < kWays; ++w) {
    Entry& e = _entries[set + w];
    if (e.used && Same(e.key, key)) {
      slot = &e;
      break;
    }
    if (!e.used) {
      // Once slot is a free way it stays put; the loop goes on only to look for the same key.
      if (slot->used) slot = &e;
    } else if (slot->used && e.lastUse < slot->lastUse) {
      slot = &e;
    }
  }
  Entry& e = *slot;
  e.key = key;
  // The stamp is taken here, not when the check ran, so nothing may change between finding an
  // answer and storing it.
  e.stamp = _stamp;
  e.layerChanges = GameObject::LayerChanges();
  e.witness = witness;
  e.lastUse = ++_uses;
  e.answer = answer;
  e.used = true;
}

}  // namespace Platform
