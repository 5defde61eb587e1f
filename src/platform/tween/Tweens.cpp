/*
 * Builds tweens and forwards control calls to the manager. An entry point refuses non-finite input
 * and makes a TweenValue that writes one property; Make gives it to the manager as a node and
 * wraps that node in a handle. Transform tweens then pass through OnTransform, which sets the
 * target that later Kill and Complete calls match. Their values keep a reference or pointer to the
 * Transform, so they depend on that target to stop them when the object is destroyed.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSubsystem.h"

namespace Platform {

namespace {

// Used only while no engine exists (plain unit code); never advanced by frames.
TweenManager& StandaloneManager() {
  static TweenManager manager;
  return manager;
}

class AddWorldRotation final : public TweenValue {
 public:
  AddWorldRotation(Transform& t, const Vector3& by) : _t(t), _by(by) {}
  void Begin() override { _applied = 0; }
  void Apply(float e) override {
    // Takes back the turn already applied and adds the turn due now, so only the difference lands
    // on the current rotation: for 90 degrees about one axis, going from progress 0.25 to 0.5 adds
    // 22.5.
    Quaternion delta = QuatFromEuler(_by * e) * glm::inverse(QuatFromEuler(_by * _applied));
    _t.SetRotation(glm::normalize(delta * _t.Rotation()));
    _applied = e;
  }
  // The next loop turns on from here.
  void Increment() override { _applied = 0; }

 private:
  Transform& _t;
  Vector3 _by;
  float _applied = 0;
};

// Owns the rotation while it runs: each update writes the turn so far on top
// of the rotation it began with.
class TurnWorldRotation final : public TweenValue {
 public:
  TurnWorldRotation(Transform& t, const Vector3& by) : _t(t), _by(by) {}
  void Begin() override { _start = _t.Rotation(); }
  // Computed from _start rather than from the last written value, so rounding does not build up
  // over the updates of a loop.
  void Apply(float e) override { _t.SetRotation(glm::normalize(QuatFromEuler(_by * e) * _start)); }
  // The next loop turns on from where this one ended.
  void Increment() override { _start = glm::normalize(QuatFromEuler(_by) * _start); }

 private:
  Transform& _t;
  Vector3 _by;
  Quaternion _start{1, 0, 0, 0};
};

// Offsets through a random zigzag that ends at zero, shared by both shakes.
// Kept for reuse: a shake is made at every blast.
class ShakeValue final : public TweenValue, public SpareValue {
 public:
  ShakeValue(Transform& t, bool rotation, float duration, const Vector3& strength, int vibrato, float randomness,
             bool snapping, bool fadeOut) {
    Reset(t, rotation, duration, strength, vibrato, randomness, snapping, fadeOut);
  }
  // Sets every field, since a spare still holds the state of its last shake. Clearing the points
  // keeps their capacity, so a reuse may need no allocation.
  void Reset(Transform& t, bool rotation, float duration, const Vector3& strength, int vibrato, float randomness,
             bool snapping, bool fadeOut) {
    _t = &t;
    _rotation = rotation;
    _snapping = snapping;
    _startPosition = {0, 0, 0};
    _startRotation = {1, 0, 0, 0};
    // At least two, so that one offset lies between the two rest points; vibrato 10 over 0.5
    // seconds gives 5 shakes and 6 points.
    const int shakes = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * duration)));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    RandomGenerator& rng = Tweens::Manager().Random();
    _points.clear();
    _points.reserve(static_cast<size_t>(shakes) + 1);
    _points.push_back(Vec3::Zero);
    // The small bias keeps a zero random vector from reaching normalize.
    Vector3 dir = glm::normalize(rng.InsideUnitSphere() + Vector3{1e-4f, 2e-4f, 3e-4f});
    for (int k = 1; k < shakes; ++k) {
      if (k > 1) {
        // Swing back across the rest point, turned by up to `randomness`.
        Vector3 side = glm::cross(dir, rng.InsideUnitSphere());
        float len = glm::length(side);
        // A sample parallel to dir gives no usable cross product, so a fixed axis takes over:
        // Right when dir is close to vertical, as Up would then be nearly parallel too.
        side = len > 1e-5f ? side / len : glm::normalize(glm::cross(dir, std::abs(dir.y) < 0.9f ? Vec3::Up : Vec3::Right));
        // side is perpendicular to dir, so the angle is the whole change of direction; at
        // randomness 0 the result is exactly -dir.
        dir = AngleAxis(rng.Range(-randomness, randomness), side) * -dir;
      }
      // With 5 shakes the four offsets are scaled by 0.8, 0.6, 0.4 and 0.2.
      float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(shakes) : 1.0f;
      _points.push_back(strength * dir * fade);
    }
    _points.push_back(Vec3::Zero);
  }
  void Begin() override {
    if (_rotation) _startRotation = _t->LocalRotation();
    else _startPosition = _t->LocalPosition();
  }
  void Apply(float e) override {
    // Clamped because an overshooting ease would index outside the points. With 6 points, progress
    // 0.5 gives x = 2.5, halfway between points 2 and 3.
    float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(_points.size() - 1);
    // At progress 1 x is the last index; holding i at the last segment keeps i + 1 in range, and
    // the blend of 1 then lands on the closing zero.
    size_t i = std::min(static_cast<size_t>(x), _points.size() - 2);
    Vector3 offset = LerpValue(_points[i], _points[i + 1], x - static_cast<float>(i));
    if (_rotation) {
      // Multiplied on the right, so the offset turns about the object's own axes as they stood at
      // the start.
      _t->SetLocalRotation(_startRotation * QuatFromEuler(offset));
      return;
    }
    Vector3 p = _startPosition + offset;
    if (_snapping) p = glm::round(p);
    _t->SetLocalPosition(p);
  }

 private:
  Transform* _t = nullptr;
  bool _rotation = false;
  bool _snapping = false;
  std::vector<Vector3> _points;
  Vector3 _startPosition{0, 0, 0};
  Quaternion _startRotation{1, 0, 0, 0};
};

// A move of the local position, read at the start; kept for reuse like the
// shakes it follows back to rest.
class LocalMoveValue final : public TweenValue, public SpareValue {
 public:
  LocalMoveValue(Transform& t, const Vector3& end) { Reset(t, end); }
  void Reset(Transform& t, const Vector3& end) {
    _t = &t;
    // Both ends hold the end value until Begin reads the real start.
    _start = _end = end;
  }
  void Begin() override { _start = _t->LocalPosition(); }
  void Apply(float e) override { _t->SetLocalPosition(LerpValue(_start, _end, e)); }
  void Increment() override {
    const Vector3 next = AddChange(_end, _start, _end);
    _start = _end;
    _end = next;
  }

 private:
  Transform* _t = nullptr;
  Vector3 _start{0, 0, 0}, _end{0, 0, 0};
};

template <typename T, typename... A>
std::unique_ptr<T> SpareOrNew(A&&... args) {
  // A spare from an earlier tween is used first; Reset must then set all that the constructor
  // would. The arguments are forwarded on one path only, so nothing is moved from twice.
  std::unique_ptr<T> value = Tweens::Manager().TakeSpare<T>();
  if (!value) return std::make_unique<T>(std::forward<A>(args)...);
  value->Reset(std::forward<A>(args)...);
  return value;
}

Tween OnTransform(Tween t, Transform& target) { return t.SetTarget(target); }

}  // namespace

TweenManager& Tweens::Manager() {
  // The subsystem's constructor makes itself the current one, so once it has been added below,
  // later calls take this branch.
  if (TweenSubsystem* s = TweenSubsystem::Current()) return s->Manager();
  if (Engine::Exists()) return Engine::Current().AddSubsystem(std::make_unique<TweenSubsystem>())->Manager();
  return StandaloneManager();
}

Tween Tweens::Refused(const char* what) {
  Log::Warning("Tweens: tween refused, its {} is not finite", what);
  return {};
}

Tween Tweens::Make(float duration, std::unique_ptr<TweenValue> value) {
  // Checked before std::max, which would turn NaN into 0 and let the tween complete at once.
  if (!std::isfinite(duration)) return Refused("duration");
  TweenManager& m = Manager();
  TweenNode& n = m.Create(false, std::max(0.0f, duration), std::move(value));
  return Tween(m.RefOf(n));
}

// The lambdas hold t by reference, reading it at Begin and writing it at each Apply; the target
// set here is what stops them once the object is gone.
Tween Tweens::Move(Transform& t, const Vector3& position, float duration) {
  return OnTransform(To<Vector3>([&t] { return t.Position(); }, [&t](const Vector3& v) { t.SetPosition(v); },
                                 position, duration),
                     t);
}

Tween Tweens::MoveLocal(Transform& t, const Vector3& localPosition, float duration) {
  if (!IsFiniteValue(localPosition)) return Refused("end value");
  return OnTransform(Make(duration, SpareOrNew<LocalMoveValue>(t, localPosition)), t);
}

Tween Tweens::Rotate(Transform& t, const Vector3& eulerDegrees, float duration) {
  // Checked before the conversion, so that QuatFromEuler gets finite angles and the warning speaks
  // of a rotation, not an end value.
  if (!IsFinite(eulerDegrees)) return Refused("rotation");
  return Rotate(t, QuatFromEuler(eulerDegrees), duration);
}

Tween Tweens::Rotate(Transform& t, const Quaternion& rotation, float duration) {
  return OnTransform(To<Quaternion>([&t] { return t.Rotation(); }, [&t](const Quaternion& q) { t.SetRotation(q); },
                                    rotation, duration),
                     t);
}

Tween Tweens::RotateLocal(Transform& t, const Vector3& eulerDegrees, float duration) {
  if (!IsFinite(eulerDegrees)) return Refused("rotation");
  return RotateLocal(t, QuatFromEuler(eulerDegrees), duration);
}

Tween Tweens::RotateLocal(Transform& t, const Quaternion& localRotation, float duration) {
  return OnTransform(To<Quaternion>([&t] { return t.LocalRotation(); },
                                    [&t](const Quaternion& q) { t.SetLocalRotation(q); }, localRotation, duration),
                     t);
}

Tween Tweens::RotateAddWorld(Transform& t, const Vector3& eulerDegrees, float duration) {
  if (!IsFinite(eulerDegrees)) return Refused("rotation");
  return OnTransform(Make(duration, std::make_unique<AddWorldRotation>(t, eulerDegrees)), t);
}

Tween Tweens::TurnWorld(Transform& t, const Vector3& eulerDegrees, float duration) {
  if (!IsFinite(eulerDegrees)) return Refused("rotation");
  return OnTransform(Make(duration, std::make_unique<TurnWorldRotation>(t, eulerDegrees)), t);
}

Tween Tweens::Scale(Transform& t, const Vector3& localScale, float duration) {
  return OnTransform(To<Vector3>([&t] { return t.LocalScale(); }, [&t](const Vector3& v) { t.SetLocalScale(v); },
                                 localScale, duration),
                     t);
}

Tween Tweens::Scale(Transform& t, float uniformScale, float duration) {
  return Scale(t, Vector3(uniformScale), duration);
}

Tween Tweens::ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
  if (!IsFinite(strength) || !std::isfinite(randomness)) return Refused("shake strength");
  // Make checks the duration too, but the shake value rounds it to a shake count before that, and
  // rounding a non-finite number has no defined result.
  if (!std::isfinite(duration)) return Refused("duration");
  auto value = SpareOrNew<ShakeValue>(t, false, duration, strength, vibrato, randomness, snapping, fadeOut);
  // Linear progress spaces the shakes evenly in time; a curved ease would bunch them.
  return OnTransform(Make(duration, std::move(value)), t).SetEase(Ease::Linear);
}

Tween Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
  return ShakePosition(t, duration, Vector3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                            bool fadeOut) {
  if (!IsFinite(strength) || !std::isfinite(randomness)) return Refused("shake strength");
  if (!std::isfinite(duration)) return Refused("duration");
  auto value = SpareOrNew<ShakeValue>(t, true, duration, strength, vibrato, randomness, false, fadeOut);
  return OnTransform(Make(duration, std::move(value)), t).SetEase(Ease::Linear);
}

Tween Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeRotation(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

// The delay becomes the duration of a node without a value, so the callback runs as that node's
// completion.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  if (!std::isfinite(delay)) return Refused("delay");
  TweenManager& m = Manager();
  TweenNode& n = m.Create(false, std::max(0.0f, delay), nullptr);
  n.onComplete = std::move(callback);
  n.ease = Ease::Linear;
  n.ignoreTimeScale = ignoreTimeScale;
  return Tween(m.RefOf(n));
}

Sequence Tweens::CreateSequence() {
  TweenManager& m = Manager();
  // Starts empty, with zero duration and no value of its own.
  TweenNode& n = m.Create(true, 0, nullptr);
  n.ease = Ease::Linear;
  return Sequence(m.RefOf(n));
}

void Tweens::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
  Manager().Update(UpdateType::Manual, deltaTime, unscaledDeltaTime);
}

int Tweens::Kill(const Object* target, bool complete) { return Manager().KillByTarget(target, complete); }
// Goes through the game object because that is the target transform tweens carry. Complete is the
// same search with `complete` set.
int Tweens::Kill(const Transform& target, bool complete) { return Kill(&target.GetGameObject(), complete); }
int Tweens::KillById(std::string_view id, bool complete) { return Manager().KillById(id, complete); }
int Tweens::KillAll(bool complete) { return Manager().KillAll(complete); }
int Tweens::Complete(const Object* target) { return Manager().KillByTarget(target, true); }
int Tweens::Complete(const Transform& target) { return Complete(&target.GetGameObject()); }
int Tweens::CompleteById(std::string_view id) { return Manager().KillById(id, true); }
int Tweens::CompleteAll() { return Manager().KillAll(true); }
size_t Tweens::ActiveCount() { return Manager().ActiveCount(); }

}  // namespace Platform
