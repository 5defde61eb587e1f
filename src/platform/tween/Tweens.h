#pragma once
// The tweening entry points game code calls.
//
// Tweens run on one of two clocks. Normal tweens are advanced every frame by
// the TweenSubsystem (added to the engine on first use) with the frame's
// scaled delta, or its unscaled delta for tweens set to ignore the time scale.
// Manual tweens are advanced only when the game calls ManualUpdate; each picks
// the scaled or unscaled delta in the same way.
//
// A tween starts at its first update after creation: its start value is read
// then (after its delay), not when it is created. A duration of zero or less
// completes at that first update. An end value that is not finite is refused
// with a log line and gives an inactive handle.
//
// Transform tweens take the transform's game object as their target: killing
// by that object stops them, and when the object is destroyed they stop
// without touching it (OnKill runs, OnComplete does not).
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenValues.h"

namespace Platform {

class TweenManager;

class Tweens final {
 public:
  Tweens() = delete;

  // Any getter/setter pair (UI fill and alpha, mixer parameters, fields...).
  // T: float, Vector2, Vector3, Vector4, Color or Quaternion (slerped); the
  // getter answers a T, the setter takes one.
  template <typename T, typename Getter, typename Setter>
  static Tween To(Getter&& getter, Setter&& setter, T endValue, float duration) {
    if (!IsFiniteValue(endValue)) return Refused("end value");
    return Make(duration, std::make_unique<GetSetValue<T>>(std::function<T()>(std::forward<Getter>(getter)),
                                                           std::function<void(const T&)>(std::forward<Setter>(setter)),
                                                           endValue));
  }
  // A value from `from` to `to` handed to onValue.
  template <typename T, typename OnValue>
  static Tween Value(T from, T to, float duration, OnValue&& onValue) {
    if (!IsFiniteValue(from) || !IsFiniteValue(to)) return Refused("value");
    return Make(duration, std::make_unique<FromToValue<T>>(
                              from, to, std::function<void(const T&)>(std::forward<OnValue>(onValue))));
  }

  static Tween Move(Transform& t, const Vector3& position, float duration);
  static Tween MoveLocal(Transform& t, const Vector3& localPosition, float duration);
  // World rotation to Euler degrees or a quaternion, the shortest way round.
  static Tween Rotate(Transform& t, const Vector3& eulerDegrees, float duration);
  static Tween Rotate(Transform& t, const Quaternion& rotation, float duration);
  static Tween RotateLocal(Transform& t, const Vector3& eulerDegrees, float duration);
  static Tween RotateLocal(Transform& t, const Quaternion& localRotation, float duration);
  // Turns by `eulerDegrees` about the world axes, on top of the rotation the
  // transform has at each update (other changes made meanwhile are kept).
  static Tween RotateAddWorld(Transform& t, const Vector3& eulerDegrees, float duration);
  // Turns by `eulerDegrees` about the world axes from the rotation the
  // transform has when the tween begins, and owns the rotation meanwhile
  // (other changes are overwritten): it ends exactly that turn past its start.
  static Tween TurnWorld(Transform& t, const Vector3& eulerDegrees, float duration);
  static Tween Scale(Transform& t, const Vector3& localScale, float duration);
  static Tween Scale(Transform& t, float uniformScale, float duration);

  // Shakes the local position (units) or local rotation (degrees) about where
  // it stood at the start and comes back there at the end. vibrato: shakes per
  // second; randomness: 0 (back and forth on one line) to 180 degrees of
  // change of direction between shakes; snapping rounds positions to whole
  // units; fadeOut lets the strength decay to 0. Linear unless eased.
  static Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);

  // Calls `callback` once after `delay` seconds.
  static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
  static Sequence CreateSequence();

  // Advances the manual tweens by scaled and unscaled seconds.
  static void ManualUpdate(float deltaTime, float unscaledDeltaTime);

  // Kill or complete the tweens whose target (or any tween inside a sequence)
  // matches; answers how many top-level tweens and sequences ended.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const Transform& target, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  // Every tween; `complete` false stops them where they are.
  static int KillAll(bool complete = false);
  static int Complete(const Object* target);
  static int Complete(const Transform& target);
  static int CompleteById(std::string_view id);
  static int CompleteAll();
  // Running top-level tweens and sequences.
  [[nodiscard]] static size_t ActiveCount();

  // The manager of the running engine's tween subsystem (created on first use),
  // or a stand-alone one when no engine exists (then only ManualUpdate and
  // explicit updates advance it).
  static TweenManager& Manager();

 private:
  static Tween Make(float duration, std::unique_ptr<TweenValue> value);
  static Tween Refused(const char* what);
};

}  // namespace Platform
