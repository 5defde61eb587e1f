#pragma once
// Handles to running tweens and sequences. A handle is a slot index and a
// serial number, so a handle to a tween that has finished or been killed reads
// as inactive and every call on it does nothing: game code may keep handles as
// long as it likes. Setters return the handle for chaining and take effect at
// the tween's next update (set them in the frame the tween is created).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/tween/Ease.h"

namespace Platform {

class Object;
class Transform;

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // odd loops run backwards
  Incremental,  // each loop continues from where the last one ended
};

enum class UpdateType {
  Normal,  // advanced every frame by the tween subsystem
  Manual,  // advanced only by Tweens::ManualUpdate
};

inline constexpr int kInfiniteLoops = -1;
// Ease of a tween that was given none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

struct TweenRef {
  uint32_t index = 0;
  uint32_t serial = 0;  // 0: no tween
  bool operator==(const TweenRef&) const = default;
};

template <typename Self>
class TweenApi {
 public:
  // Running (or waiting for its delay), neither completed nor killed.
  [[nodiscard]] bool IsActive() const;
  // Played past its delay at least once.
  [[nodiscard]] bool IsPlaying() const;
  [[nodiscard]] TweenRef Ref() const noexcept { return _ref; }
  // Seconds of one loop (without delay).
  [[nodiscard]] float Duration() const;

  // Ignored by sequences, which run their items in plain time.
  Self& SetEase(Ease ease);
  // overshootOrAmplitude: back overshoot or elastic amplitude; period: elastic period.
  Self& SetEase(Ease ease, float overshootOrAmplitude, float period = kDefaultElasticPeriod);
  Self& SetEase(EaseCurve curve);
  // Seconds before the tween starts; its start value is read when the delay ends.
  Self& SetDelay(float seconds);
  // loops: number of plays (1 = once) or kInfiniteLoops. Inside a sequence an
  // endless tween plays once. Sequences loop by restarting only.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  Self& SetId(std::string id);
  // The object the tween belongs to: kill or complete it by this object; when
  // the object is destroyed the tween stops without touching it.
  Self& SetTarget(const Object* target);
  Self& SetTarget(const Transform& target);
  Self& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
  // Normal update; true: advanced by unscaled time.
  Self& SetUpdate(bool ignoreTimeScale);
  // After the last value is applied.
  Self& OnComplete(std::function<void()> callback);
  // After each update that applied a value.
  Self& OnUpdate(std::function<void()> callback);
  // When the tween ends for any reason (after OnComplete when it completed).
  Self& OnKill(std::function<void()> callback);

  // Stops the tween where it is (or completes it first).
  void Kill(bool complete = false);
  // Jumps to the end (an endless tween to the end of its current loop), runs
  // callbacks still due and OnComplete, then kills it.
  void Complete();

 protected:
  TweenApi() = default;
  explicit TweenApi(TweenRef ref) : _ref(ref) {}
  Self& Me() { return static_cast<Self&>(*this); }
  TweenRef _ref;
};

class Tween final : public TweenApi<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenRef ref) : TweenApi(ref) {}
};

// A timeline of tweens, intervals and callbacks. Items are added before the
// sequence first updates (the frame it is created); added tweens belong to the
// sequence from then on and are killed or completed through it. A sequence
// nested in another is complete when it is added. Callbacks due at the same
// time run in the order they were added; a long frame runs everything it
// passes in timeline order.
class Sequence final : public TweenApi<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenRef ref) : TweenApi(ref) {}
  operator Tween() const { return Tween(_ref); }  // NOLINT(google-explicit-constructor)

  // At the end of the timeline.
  template <typename T>
  Sequence& Append(const TweenApi<T>& t) { return AddAt(t.Ref(), Where::End, 0); }
  // At the same time as the item appended or joined last.
  template <typename T>
  Sequence& Join(const TweenApi<T>& t) { return AddAt(t.Ref(), Where::Join, 0); }
  // At the start; everything else moves later by its length.
  template <typename T>
  Sequence& Prepend(const TweenApi<T>& t) { return AddAt(t.Ref(), Where::Start, 0); }
  // At `seconds` from the start of the timeline.
  template <typename T>
  Sequence& Insert(float seconds, const TweenApi<T>& t) { return AddAt(t.Ref(), Where::Time, seconds); }
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float seconds, std::function<void()> callback);

 private:
  enum class Where { End, Join, Start, Time };
  Sequence& AddAt(TweenRef child, Where where, float seconds);
};

extern template class TweenApi<Tween>;
extern template class TweenApi<Sequence>;

}  // namespace Platform
