/*
 * Turns calls on tween and sequence handles into changes to the nodes the manager owns. A call
 * first looks up its node through Find; if the handle no longer resolves, setters just return the
 * handle and queries report false or zero. Setters store plain settings in the node, which the
 * manager reads when it next steps it, while Kill, Complete and the sequence builders go to the
 * manager because they alter its lists or a timeline. Delay and loops are refused once a tween has
 * joined a sequence.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace Platform {

namespace {
// Serial 0 is answered here, so a default-made handle never asks for the manager.
TweenNode* Find(TweenRef ref) { return ref.serial ? Tweens::Manager().Resolve(ref) : nullptr; }
}  // namespace

template <typename Self>
bool TweenApi<Self>::IsActive() const {
  return Find(_ref) != nullptr;
}

template <typename Self>
bool TweenApi<Self>::IsPlaying() const {
  TweenNode* n = Find(_ref);
  return n && n->started;
}

template <typename Self>
float TweenApi<Self>::Duration() const {
  TweenNode* n = Find(_ref);
  return n ? n->duration : 0.0f;
}

template <typename Self>
Self& TweenApi<Self>::SetEase(Ease ease) {
  if (TweenNode* n = Find(_ref)) {
    n->ease = ease;
    n->easeParams = {};
    // RenderAt prefers a curve over the ease, so a curve left here would hide the new ease.
    n->curve = nullptr;
  }
  return Me();
}

template <typename Self>
Self& TweenApi<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (TweenNode* n = Find(_ref)) {
    n->ease = ease;
    // Non-finite arguments fall back to the defaults; -1 means the ease's own overshoot or
    // amplitude.
    n->easeParams = {std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : -1.0f,
                     std::isfinite(period) ? period : kDefaultElasticPeriod};
    n->curve = nullptr;
  }
  return Me();
}

template <typename Self>
Self& TweenApi<Self>::SetEase(EaseCurve curve) {
  // An empty curve brings back the ease and parameters set before, since these are left untouched.
  if (TweenNode* n = Find(_ref)) n->curve = std::move(curve);
  return Me();
}

template <typename Self>
Self& TweenApi<Self>::SetDelay(float seconds) {
  TweenNode* n = Find(_ref);
  if (!n) return Me();
  if (!std::isfinite(seconds)) {
    // The sequence measured this tween's length when it joined, so a later delay would not fit the
    // timeline.
    Log::Warning("Tweens: delay {} refused", seconds);
  } else if (n->started || n->inSequence) {
    Log::Warning("Tweens: delay set after the tween started or joined a sequence is ignored");
  } else {
    n->delay = std::max(0.0f, seconds);
  }
  return Me();
}

template <typename Self>
Self& TweenApi<Self>::SetLoops(int loops, LoopType type) {
  TweenNode* n = Find(_ref);
  if (!n) return Me();
  if (n->inSequence) {
    Log::Warning("Tweens: loops set after the tween joined a sequence are ignored");
    return Me();
  }
  // Any negative count means endless and 0 plays once: -5 becomes kInfiniteLoops, 0 becomes 1.
  n->loops = loops < 0 ? kInfiniteLoops : std::max(loops, 1);
  n->loopType = type;
  if (n->isSequence && type != LoopType::Restart) {
    Log::Warning("Tweens: sequences loop by restarting");
    n->loopType = LoopType::Restart;
  }
  return Me();
}

template <typename Self>
Self& TweenApi<Self>::SetId(std::string id) {
  if (TweenNode* n = Find(_ref)) n->id = std::move(id);
  return Me();
}

template <typename Self>
Self& TweenApi<Self>::SetTarget(const Object* target) {
  if (TweenNode* n = Find(_ref)) {
    // Kept apart from the handle, so that a tween without a target is not mistaken for one whose
    // target was destroyed.
    n->hasTarget = target != nullptr;
    n->target = Handle<Object>(const_cast<Object*>(target));
  }
  return Me();
}

template <typename Self>
Self& TweenApi<Self>::SetTarget(const Transform& target) {
  // Stores the game object, so a kill by target must be given that object.
  return SetTarget(&target.GetGameObject());
}

template <typename Self>
Self& TweenApi<Self>::SetUpdate(UpdateType type, bool ignoreTimeScale) {
  if (TweenNode* n = Find(_ref)) {
    n->updateType = type;
    n->ignoreTimeScale = ignoreTimeScale;
  }
  return Me();
}

template <typename Self>
Self& TweenApi<Self>::SetUpdate(bool ignoreTimeScale) {
  // Also returns a tween set to Manual to the normal update.
  return SetUpdate(UpdateType::Normal, ignoreTimeScale);
}

template <typename Self>
Self& TweenApi<Self>::OnComplete(std::function<void()> callback) {
  if (TweenNode* n = Find(_ref)) n->onComplete = std::move(callback);
  return Me();
}

template <typename Self>
Self& TweenApi<Self>::OnUpdate(std::function<void()> callback) {
  if (TweenNode* n = Find(_ref)) n->onUpdate = std::move(callback);
  return Me();
}

template <typename Self>
Self& TweenApi<Self>::OnKill(std::function<void()> callback) {
  if (TweenNode* n = Find(_ref)) n->onKill = std::move(callback);
  return Me();
}

template <typename Self>
void TweenApi<Self>::Kill(bool complete) {
  if (TweenNode* n = Find(_ref)) Tweens::Manager().Kill(*n, complete);
}

template <typename Self>
void TweenApi<Self>::Complete() {
  if (TweenNode* n = Find(_ref)) Tweens::Manager().Complete(*n);
}

// The member bodies live in this source file and the header declares these extern, so another
// handle type needs its own line here.
template class TweenApi<Tween>;
template class TweenApi<Sequence>;

// --- Sequence -------------------------------------------------------------------

Sequence& Sequence::AddAt(TweenRef child, Where where, float seconds) {
  // The number passed is the order of Where (End 0, Join 1, Start 2, Time 3), which the switch in
  // AddToSequence relies on. A refused child is only logged, and the chain goes on.
  if (TweenNode* n = Find(_ref)) Tweens::Manager().AddToSequence(*n, child, static_cast<int>(where), seconds);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenNode* n = Find(_ref)) Tweens::Manager().AddInterval(*n, seconds, false);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenNode* n = Find(_ref)) Tweens::Manager().AddInterval(*n, seconds, true);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // The time 0 is not used, because the callback goes to the current end.
  if (TweenNode* n = Find(_ref)) Tweens::Manager().AddCallback(*n, 0, true, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  if (TweenNode* n = Find(_ref)) Tweens::Manager().AddCallback(*n, seconds, false, std::move(callback));
  return *this;
}

}  // namespace Platform
