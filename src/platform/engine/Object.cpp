/*
 * Gives each live object a slot in one shared table and turns a slot and generation pair back into
 * a pointer. Construction takes a slot and copies its generation; destruction empties the slot and
 * raises the generation, so pairs taken earlier stop matching in Resolve. A separate counter
 * tallies the game object ends that callers report.
 */
#include "platform/engine/Object.h"

#include <cassert>

#include "platform/engine/ObjectEnds.h"

namespace Platform {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Registry {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
  size_t live = 0;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

Object::Object() {
  Registry& r = Reg();
  if (!r.free.empty()) {
    // The slot freed last is reused first. Its generation was raised on release, so a slot first
    // used at 1 returns at 2.
    _slot = r.free.back();
    r.free.pop_back();
  } else {
    _slot = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  Slot& s = r.slots[_slot];
  s.object = this;
  _generation = s.generation;
  ++r.live;
}

Object::~Object() {
  Registry& r = Reg();
  Slot& s = r.slots[_slot];
  assert(s.object == this);
  s.object = nullptr;
  // Generation 0 is never handed out, so a default handle never resolves.
  if (++s.generation == 0) s.generation = 1;
  r.free.push_back(_slot);
  --r.live;
}

Object* ObjectRegistry::Resolve(uint32_t slot, uint32_t generation) noexcept {
  Registry& r = Reg();
  if (slot >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

size_t ObjectRegistry::LiveCount() noexcept { return Reg().live; }

namespace {
uint64_t g_gameObjectEnds = 0;
}  // namespace

uint64_t ObjectRegistry::GameObjectEnds() noexcept { return g_gameObjectEnds; }
void ObjectRegistry::CountGameObjectEnd() noexcept { ++g_gameObjectEnds; }

}  // namespace Platform
