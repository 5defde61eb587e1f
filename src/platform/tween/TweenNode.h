#pragma once
// Internal record of one tween or sequence, owned by the TweenManager.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Platform {

// What a tween changes. Begin reads the start value (when the delay ends);
// Apply writes the value at an eased progress; Increment moves start and end on
// by one loop's change (incremental loops).
class TweenValue {
 public:
  virtual ~TweenValue() = default;
  virtual void Begin() {}
  virtual void Apply(float eased) = 0;
  virtual void Increment() {}
};

struct TweenNode;

struct SequenceItem {
  float start = 0;
  TweenNode* child = nullptr;        // a tween or sequence, or
  std::function<void()> callback;    // a callback at `start`
};

struct TweenNode {
  uint32_t index = 0;
  uint32_t serial = 0;
  bool isSequence = false;
  bool inSequence = false;

  float delay = 0;
  float duration = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  EaseParams easeParams;
  EaseCurve curve;
  UpdateType updateType = UpdateType::Normal;
  bool ignoreTimeScale = false;

  std::string id;
  bool hasTarget = false;
  Handle<Object> target;

  std::function<void()> onComplete, onUpdate, onKill;
  std::unique_ptr<TweenValue> value;

  // Playback.
  float delayElapsed = 0;
  float elapsed = 0;      // inside the current loop
  float localTime = 0;    // since the start, inside a parent sequence
  int completedLoops = 0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool targetLost = false;

  // Sequences.
  std::vector<SequenceItem> items;
  float lastAddedStart = 0;
  float position = 0;     // inside the current loop
  bool inclusiveStart = true;

  [[nodiscard]] int EffectiveLoops() const { return (inSequence && loops < 0) ? 1 : loops; }
  // Delay plus every loop; only meaningful for finite loops.
  [[nodiscard]] float TotalTime() const {
    int l = EffectiveLoops();
    return delay + duration * static_cast<float>(l < 1 ? 1 : l);
  }
};

}  // namespace Platform
