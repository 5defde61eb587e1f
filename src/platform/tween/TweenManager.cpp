/*
 * Stores tween nodes in reusable slots, plays them and lays out sequences. Update walks the
 * top-level nodes and hands each due one to Step, which uses up the delay, counts loops and has
 * RenderAt write the value; for a sequence, RenderAt moves the timeline, which steps the children
 * in turn. Ending a node only marks it killed and lists it as dead. Compact later takes the dead
 * out of the running list and frees their slots, and it waits until _updating is back at zero, so
 * that lists and nodes stay in place while they are being walked. A fresh serial per tween makes
 * handles to a reused slot stale.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"

namespace Platform {

namespace {
// Shorter loops count as zero length: they complete at once instead of
// spinning through thousands of loops in one update.
constexpr float kMinDuration = 1e-5f;
// A jump far past any real timeline, used to complete.
constexpr float kToEnd = std::numeric_limits<float>::max() / 4;

// The counter is shared by the whole process, so a handle kept across Clear does not match a later
// tween in the same slot.
uint32_t NextSerial() {
  static uint32_t serial = 0;
  if (++serial == 0) ++serial;  // 0 names no tween
  return serial;
}

void Call(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

TweenManager::TweenManager() { _spareValues.reserve(kMostSpareValues); }
TweenManager::~TweenManager() { Clear(); }

TweenNode& TweenManager::Create(bool sequence, float duration, std::unique_ptr<TweenValue> value) {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
    // The item list is taken out before the node is reset and put back empty, so its storage
    // survives.
    std::vector<SequenceItem> items = std::move(_slots[index]->items);
    items.clear();
    *_slots[index] = TweenNode{};
    _slots[index]->items = std::move(items);
  } else {
    index = static_cast<uint32_t>(_slots.size());
    // Nodes are allocated one by one, so pointers to them stay valid when _slots grows.
    _slots.push_back(std::make_unique<TweenNode>());
    // Room for a short sequence, kept by the slot from tween to tween.
    _slots.back()->items.reserve(kSequenceRoom);
    // The lists of nodes never hold more than there are slots.
    _free.reserve(_slots.capacity());
    _running.reserve(_slots.capacity());
    _dead.reserve(_slots.capacity());
    _freeing.reserve(_slots.capacity());
  }
  TweenNode& n = *_slots[index];
  n.index = index;
  n.serial = NextSerial();
  n.isSequence = sequence;
  n.duration = duration;
  n.value = std::move(value);
  _running.push_back(&n);
  return n;
}

TweenRef TweenManager::RefOf(const TweenNode& node) const { return {node.index, node.serial}; }

TweenNode* TweenManager::Resolve(TweenRef ref) const {
  // The index is checked too, because a handle may outlive Clear, which empties the slots.
  if (ref.serial == 0 || ref.index >= _slots.size()) return nullptr;
  TweenNode* n = _slots[ref.index].get();
  // A killed node still waiting for compaction already counts as gone.
  if (n->serial != ref.serial || n->killed) return nullptr;
  return n;
}

bool TweenManager::TargetAlive(TweenNode& node) const {
  if (!node.hasTarget) return true;
  return node.target.GetAlive() != nullptr;
}

// --- playback ---------------------------------------------------------------

void TweenManager::RenderAt(TweenNode& node, float pos) {
  // Here pos is a time within the current loop, from 0 to the duration.
  if (node.isSequence) {
    SequenceGoto(node, pos);
    return;
  }
  if (!node.value) return;
  float t = node.duration > 0 ? pos / node.duration : 1.0f;
  // Odd loops run backwards: with a duration of 2, pos 0.5 and one completed loop, t goes from
  // 0.25 to 0.75.
  if (node.loopType == LoopType::Yoyo && (node.completedLoops & 1)) t = 1 - t;
  float e = node.curve ? node.curve(std::clamp(t, 0.0f, 1.0f)) : EvaluateEase(node.ease, t, node.easeParams);
  // A custom curve may return NaN or infinity; linear progress is used then, so that it does not
  // reach the value.
  if (!std::isfinite(e)) e = t;
  node.value->Apply(e);
}

void TweenManager::LoopRestart(TweenNode& node) {
  // Restart and Yoyo need nothing here, because RenderAt works from the position and the loop
  // count alone.
  if (node.isSequence) {
    Rewind(node);
  } else if (node.loopType == LoopType::Incremental && node.value) {
    node.value->Increment();
  }
}

bool TweenManager::Step(TweenNode& node, float dt) {
  // True means the node has reached its end, so one that was killed midway gives false.
  if (node.completed || node.killed) return node.completed;
  if (!TargetAlive(node)) {
    // Gone: nothing more is written, and a parent sequence goes on without it.
    node.targetLost = true;
    node.completed = true;
    return true;
  }
  // Counts the delay as well; a parent sequence compares it with its own time to find how far to
  // step this child.
  node.localTime += dt;
  if (node.delayElapsed < node.delay) {
    node.delayElapsed += dt;
    if (node.delayElapsed < node.delay) return false;
    // Time left over from the delay is played at once: with a delay of 0.5 and 0.6 elapsed, the
    // tween starts with 0.1.
    dt = node.delayElapsed - node.delay;
    node.delayElapsed = node.delay;
  }
  if (!node.started) {
    node.started = true;
    // Begin waits for the end of the delay and runs once, since Rewind leaves started set.
    if (node.value) node.value->Begin();
    node.position = 0;
    node.inclusiveStart = true;
  }
  const int loops = node.EffectiveLoops();
  if (node.duration < kMinDuration) {
    RenderAt(node, node.duration);
    // Callbacks run inside RenderAt may kill the node; it then stops here without completing.
    if (node.killed) return false;
    // Set before the callbacks, so a Complete called from one of them finds the node done and does
    // not play it again.
    node.completed = true;
    node.completedLoops = std::max(loops, 1);
    Call(node.onUpdate);
    Call(node.onComplete);
    return true;
  }
  node.elapsed += dt;
  // Passes one loop end per turn. With a duration of 1, three loops and a first step of 2.5, it
  // renders the end twice, then leaves 0.5 for the render below. onUpdate still runs once for the
  // whole step.
  while (node.elapsed >= node.duration) {
    const bool last = loops >= 0 && node.completedLoops + 1 >= loops;
    // The end is drawn before completedLoops goes up, because Yoyo takes its direction from that
    // count.
    RenderAt(node, node.duration);
    if (node.killed) return false;
    if (last) {
      node.elapsed = node.duration;
      node.completedLoops++;
      node.completed = true;
      Call(node.onUpdate);
      Call(node.onComplete);
      return true;
    }
    node.completedLoops++;
    node.elapsed -= node.duration;
    LoopRestart(node);
  }
  RenderAt(node, node.elapsed);
  if (node.killed) return false;
  Call(node.onUpdate);
  return false;
}

// Moves in steps, each to the nearest child end or callback time ahead. With a tween from 0 to 1
// and a callback at 1.5, going from 0 to 2 stops at 1, 1.5 and 2.
void TweenManager::SequenceGoto(TweenNode& seq, float pos) {
  // A long frame may pass several callbacks and tween ends: visit them one
  // time after another, so they happen in timeline order.
  for (;;) {
    float next = pos;
    for (const SequenceItem& item : seq.items) {
      float t = item.child ? item.start + item.child->TotalTime() : item.start;
      // A callback exactly at the position counts only while inclusiveStart is set. The step
      // clears that flag, so the loop cannot stop at the same time again.
      bool ahead = t > seq.position || (!item.child && seq.inclusiveStart && t == seq.position);
      if (ahead && t < next) next = t;
    }
    SequenceGotoStep(seq, next);
    if (seq.killed || next >= pos) return;
  }
}

void TweenManager::SequenceGotoStep(TweenNode& seq, float pos) {
  const float from = seq.position;
  const bool inclusive = seq.inclusiveStart;
  seq.position = pos;
  seq.inclusiveStart = false;
  for (size_t i = 0; i < seq.items.size(); ++i) {
    SequenceItem& item = seq.items[i];
    if (item.start > pos) break;  // items are sorted by start time
    if (!item.child) {
      // The start of a step is left out and its end included, so a callback at 1 runs when moving
      // from 0.5 to 1 and not again from 1 to 1.2. The first step of a play also includes its
      // start, for callbacks at 0.
      if (inclusive ? from <= item.start : from < item.start) {
        Call(item.callback);
        if (seq.killed) return;
      }
      continue;
    }
    TweenNode& c = *item.child;
    if (c.completed) continue;
    // The child gets the difference to its own clock, capped at its length: starting at 2 with 0.5
    // already played, it is stepped by 0.5 when the sequence reaches 3.
    float local = std::min(pos - item.start, c.TotalTime());
    float d = local - c.localTime;
    // An unstarted child is stepped even by zero time, so that one without a delay begins and
    // shows its first value as soon as it is reached.
    if (d > 0 || !c.started) Step(c, std::max(d, 0.0f));
    if (seq.killed) return;
  }
}

void TweenManager::Rewind(TweenNode& seq) {
  // Back to the start of the timeline: children that have begun show their
  // start values again (keeping the start values they read) and replay.
  for (auto it = seq.items.rbegin(); it != seq.items.rend(); ++it) {
    TweenNode* c = it->child;
    // A child whose target was lost keeps its completed flag, and the replay skips it.
    if (!c || !c->started || c->targetLost) continue;
    c->completedLoops = 0;
    c->elapsed = 0;
    c->localTime = 0;
    c->delayElapsed = 0;
    c->completed = false;
    if (c->isSequence) Rewind(*c);
    else if (TargetAlive(*c)) RenderAt(*c, 0);
  }
  seq.position = 0;
  // Lets callbacks at time 0 run again in the next loop.
  seq.inclusiveStart = true;
}

void TweenManager::Update(UpdateType type, float deltaTime, float unscaledDeltaTime) {
  if (!std::isfinite(deltaTime) || !std::isfinite(unscaledDeltaTime)) {
    Log::Warning("Tweens: update with a non-finite delta time ignored");
    return;
  }
  if (_inUpdate) {
    // Re-entering from a callback would advance tweens that are mid-update.
    Log::Warning("Tweens: update called from inside a tween callback ignored");
    return;
  }
  // Negative time counts as zero, so tweens are not moved backwards.
  deltaTime = std::max(0.0f, deltaTime);
  unscaledDeltaTime = std::max(0.0f, unscaledDeltaTime);
  _inUpdate = true;
  ++_updating;
  // The count is taken once, so tweens created by callbacks land behind it and wait for the next
  // update. Indexing is needed because such additions may move the list's storage.
  const size_t count = _running.size();
  for (size_t i = 0; i < count; ++i) {
    TweenNode* n = _running[i];
    if (n->killed || n->updateType != type) continue;
    if (!TargetAlive(*n)) {
      // A tween whose target is gone runs onKill but not onComplete.
      MarkKilled(*n, true);
      continue;
    }
    if (Step(*n, n->ignoreTimeScale ? unscaledDeltaTime : deltaTime) && !n->killed) MarkKilled(*n, true);
  }
  --_updating;
  _inUpdate = false;
  // _updating also counts kills and completions in progress, so an update called from one of their
  // callbacks leaves the compaction to the outer call.
  if (_updating == 0) Compact();
}

// --- kill and complete --------------------------------------------------------

void TweenManager::MarkKilled(TweenNode& node, bool callOnKill) {
  if (node.killed) return;
  // Set before onKill runs, so killing the same tween from that callback does nothing.
  node.killed = true;
  for (SequenceItem& item : node.items)
    if (item.child) MarkKilled(*item.child, false);
  // Children are not listed, because Free reaches them through their sequence.
  if (!node.inSequence) _dead.push_back(&node);
  if (callOnKill) Call(node.onKill);
}

void TweenManager::Complete(TweenNode& node) {
  if (node.killed) return;
  if (node.inSequence) {
    Log::Warning("Tweens: a tween inside a sequence is completed through its sequence");
    return;
  }
  // Makes the current loop the last one: with 4 completed, loops becomes 5 and Step ends at the
  // next loop end.
  if (node.loops < 0) node.loops = node.completedLoops + 1;
  // Holds compaction back, so a kill made by a callback cannot free this node while Step is using
  // it.
  ++_updating;
  Step(node, kToEnd);
  --_updating;
  MarkKilled(node, true);
  if (_updating == 0) Compact();
}

int TweenManager::Kill(TweenNode& node, bool complete) {
  // The result is 1 only if this call ended the tween, which lets KillWhere add up its count.
  if (node.killed) return 0;
  if (node.inSequence) {
    Log::Warning("Tweens: a tween inside a sequence is killed through its sequence");
    return 0;
  }
  if (complete) {
    Complete(node);
  } else {
    MarkKilled(node, true);
    if (_updating == 0) Compact();
  }
  return 1;
}

bool TweenManager::Matches(const TweenNode& node, const Object* target, std::string_view id, bool byTarget) const {
  if (byTarget) {
    if (node.hasTarget && target && node.target.Get() == target) return true;
  } else if (!node.id.empty() && node.id == id) {
    return true;
  }
  // A sequence matches if any item at any depth does, so one matching child ends the whole
  // sequence.
  for (const SequenceItem& item : node.items)
    if (item.child && Matches(*item.child, target, id, byTarget)) return true;
  return false;
}

template <typename Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  // Collect first: callbacks may create or kill tweens while we go.
  std::vector<TweenRef> hits;
  for (TweenNode* n : _running)
    if (!n->killed && pred(*n)) hits.push_back(RefOf(*n));
  int count = 0;
  ++_updating;
  // Handles are resolved again one by one, so a tween that an earlier callback already killed is
  // skipped and not counted.
  for (TweenRef r : hits)
    if (TweenNode* n = Resolve(r)) count += Kill(*n, complete);
  --_updating;
  if (_updating == 0) Compact();
  return count;
}

int TweenManager::KillByTarget(const Object* target, bool complete) {
  if (!target) return 0;
  return KillWhere([&](const TweenNode& n) { return Matches(n, target, {}, true); }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
  if (id.empty()) return 0;
  return KillWhere([&](const TweenNode& n) { return Matches(n, nullptr, id, false); }, complete);
}

int TweenManager::KillAll(bool complete) {
  // Tweens created by callbacks during the call were not collected and keep running.
  return KillWhere([](const TweenNode&) { return true; }, complete);
}

void TweenManager::Clear() {
  for (auto& s : _slots) s->killed = true;
  _running.clear();
  _dead.clear();
  _free.clear();
  _slots.clear();
}

size_t TweenManager::ActiveCount() const {
  // Killed tweens stay in _running until the next compaction, so the size of the list would be too
  // high.
  size_t n = 0;
  for (const TweenNode* t : _running)
    if (!t->killed) ++n;
  return n;
}

void TweenManager::Free(TweenNode& node) {
  for (SequenceItem& item : node.items)
    if (item.child) Free(*item.child);
  uint32_t index = node.index;
  // Only values that derive from SpareValue are kept, up to 16; others are destroyed by the reset
  // below.
  if (node.value && _spareValues.size() < kMostSpareValues && dynamic_cast<SpareValue*>(node.value.get()))
    _spareValues.push_back(std::move(node.value));
  // The slot's sequence list keeps its storage for the next tween made there.
  std::vector<SequenceItem> items = std::move(node.items);
  items.clear();
  *_slots[index] = TweenNode{};
  _slots[index]->items = std::move(items);
  _slots[index]->index = index;
  _slots[index]->killed = true;
  // Released last: the reset may run destructors of captured state, and a tween created from one
  // of them must not be given this slot half cleared.
  _free.push_back(index);
}

void TweenManager::Compact() {
  if (_dead.empty()) return;
  // Dead nodes leave the list before their slots are released. A reused node would otherwise be
  // listed twice, by its old entry and its new one.
  std::erase_if(_running, [](const TweenNode* n) { return n->killed; });
  // Freeing may run destructors of captured state, which must not reach us
  // (one that does anyway leaves its dead for the next compaction).
  if (!_freeing.empty()) return;
  // Nodes killed while freeing go to the now empty _dead, not into the list being walked.
  _freeing.swap(_dead);
  for (TweenNode* n : _freeing) Free(*n);
  _freeing.clear();
}

// --- sequences ----------------------------------------------------------------

namespace {
void InsertSorted(std::vector<SequenceItem>& items, SequenceItem item) {
  // The upper bound places an item after those with the same start, which keeps callbacks due
  // together in the order they were added.
  auto it = std::upper_bound(items.begin(), items.end(), item.start,
                             [](float s, const SequenceItem& i) { return s < i.start; });
  items.insert(it, std::move(item));
}
void ShiftAll(TweenNode& seq, float by) {
  for (SequenceItem& i : seq.items) i.start += by;
  // Moves along with the items, so a following Join still lines up with the same tween. The
  // duration is left to the caller.
  seq.lastAddedStart += by;
}
}  // namespace

bool TweenManager::AddToSequence(TweenNode& seq, TweenRef childRef, int where, float seconds) {
  // A nested sequence is closed because its parent has already measured its length. This also
  // keeps two sequences from containing each other.
  if (seq.started || seq.inSequence) {
    Log::Warning("Tweens: a sequence cannot take new items once it has started or been nested");
    return false;
  }
  TweenNode* child = Resolve(childRef);
  if (!child) {
    Log::Warning("Tweens: a tween added to a sequence is not active");
    return false;
  }
  if (child == &seq || child->inSequence || child->started) {
    Log::Warning("Tweens: a tween that is nested or already playing cannot join a sequence");
    return false;
  }
  if (!std::isfinite(seconds)) {
    Log::Warning("Tweens: sequence insert time is not finite");
    return false;
  }
  child->inSequence = true;
  // From here only the sequence advances the child, which would otherwise be stepped twice per
  // update. Its slot and handle stay valid.
  std::erase(_running, child);
  const float length = child->TotalTime();
  float start = 0;
  // For a sequence of duration 3 whose last tween starts at 1, a child of length 2 starts at 3
  // when appended (duration 5), at 1 when joined (still 3), at 0 when prepended (others move by 2,
  // duration 5), and at 2 when inserted there (duration 4).
  switch (where) {
    case 0: start = seq.duration; break;        // end
    case 1: start = seq.lastAddedStart; break;  // join
    case 2: ShiftAll(seq, length); seq.duration += length; start = 0; break;
    default: start = std::max(0.0f, seconds); break;
  }
  seq.lastAddedStart = start;
  seq.duration = std::max(seq.duration, start + length);
  InsertSorted(seq.items, SequenceItem{start, child, {}});
  return true;
}

bool TweenManager::AddCallback(TweenNode& seq, float seconds, bool atEnd, std::function<void()> callback) {
  if (seq.started || seq.inSequence) {
    Log::Warning("Tweens: a sequence cannot take new items once it has started or been nested");
    return false;
  }
  if (!std::isfinite(seconds)) {
    Log::Warning("Tweens: sequence callback time is not finite");
    return false;
  }
  float start = atEnd ? seq.duration : std::max(0.0f, seconds);
  // A callback past the end lengthens the timeline: at 5 in a sequence of 2, the duration becomes
  // 5. lastAddedStart stays, so Join still refers to a tween.
  seq.duration = std::max(seq.duration, start);
  InsertSorted(seq.items, SequenceItem{start, nullptr, std::move(callback)});
  return true;
}

bool TweenManager::AddInterval(TweenNode& seq, float seconds, bool prepend) {
  if (seq.started || seq.inSequence) {
    Log::Warning("Tweens: a sequence cannot take new items once it has started or been nested");
    return false;
  }
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::Warning("Tweens: sequence interval {} refused", seconds);
    return false;
  }
  // An interval is not stored as an item, only as time. Prepending 0.5 to tweens at 0 and 1 moves
  // them to 0.5 and 1.5; appending only grows the duration, so the next append starts later.
  if (prepend) ShiftAll(seq, seconds);
  seq.duration += seconds;
  return true;
}

}  // namespace Platform
