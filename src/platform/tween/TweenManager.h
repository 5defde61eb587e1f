#pragma once
// Owns every tween and sequence and advances them. One manager belongs to the
// TweenSubsystem of the running engine; game code reaches it through Tweens.
//
// An update visits the running tweens in creation order. Tweens created while
// an update runs (in callbacks) are first advanced by the next update; tweens
// killed in a callback stop at once and are never touched again.
#include <memory>
#include <typeinfo>
#include <string_view>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/tween/TweenNode.h"

namespace Platform {

// A value kind made again and again (a camera shake at every blast): kept
// when its tween is freed and handed out again, so that making one allocates
// nothing once the first is made. It must hold no captured state.
class SpareValue {
 public:
  virtual ~SpareValue() = default;
};

class TweenManager final {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // A new running tween (a sequence when asked); its serial is unique in the process.
  TweenNode& Create(bool sequence, float duration, std::unique_ptr<TweenValue> value);
  [[nodiscard]] TweenRef RefOf(const TweenNode& node) const;
  // The live node of a handle, or null.
  [[nodiscard]] TweenNode* Resolve(TweenRef ref) const;

  // Advances the tweens of one update type: scaled ones by deltaTime,
  // time-scale-independent ones by unscaledDeltaTime.
  void Update(UpdateType type, float deltaTime, float unscaledDeltaTime);

  // Counted on top-level tweens; a sequence counts as one.
  int Kill(TweenNode& node, bool complete);
  void Complete(TweenNode& node);
  int KillByTarget(const Object* target, bool complete);
  int KillById(std::string_view id, bool complete);
  int KillAll(bool complete);
  // Frees everything without any callback (engine shutdown).
  void Clear();

  // Running top-level tweens and sequences.
  [[nodiscard]] size_t ActiveCount() const;
  RandomGenerator& Random() { return _random; }

  // A kept value of exactly T, or null; the caller sets it up anew.
  template <typename T>
  [[nodiscard]] std::unique_ptr<T> TakeSpare() {
    for (auto it = _spareValues.begin(); it != _spareValues.end(); ++it)
      if (typeid(**it) == typeid(T)) {
        std::unique_ptr<T> value(static_cast<T*>(it->release()));
        _spareValues.erase(it);
        return value;
      }
    return nullptr;
  }

  // Sequence building.
  bool AddToSequence(TweenNode& sequence, TweenRef child, int where, float seconds);
  // atEnd: at the end of the timeline, else at `seconds`.
  bool AddCallback(TweenNode& sequence, float seconds, bool atEnd, std::function<void()> callback);
  bool AddInterval(TweenNode& sequence, float seconds, bool prepend);

 private:
  // Advances one node; true when it reached its end.
  bool Step(TweenNode& node, float dt);
  void RenderAt(TweenNode& node, float pos);
  void SequenceGoto(TweenNode& seq, float pos);
  void SequenceGotoStep(TweenNode& seq, float pos);
  void Rewind(TweenNode& seq);
  void LoopRestart(TweenNode& node);
  bool TargetAlive(TweenNode& node) const;
  bool Matches(const TweenNode& node, const Object* target, std::string_view id, bool byTarget) const;
  template <typename Pred>
  int KillWhere(Pred pred, bool complete);
  void MarkKilled(TweenNode& node, bool callOnKill);
  void Compact();
  void Free(TweenNode& node);

  std::vector<std::unique_ptr<TweenNode>> _slots;
  std::vector<uint32_t> _free;
  std::vector<TweenNode*> _running;  // top level, in creation order
  std::vector<TweenNode*> _dead;     // killed, freed at the next compaction
  std::vector<TweenNode*> _freeing;  // the compaction's copy of _dead, keeping its storage
  static constexpr size_t kMostSpareValues = 16;
  static constexpr size_t kSequenceRoom = 4;
  std::vector<std::unique_ptr<TweenValue>> _spareValues;
  int _updating = 0;
  bool _inUpdate = false;
  RandomGenerator _random{0x7d3e1u};
};

}  // namespace Platform
