/*
 * Turns an amount of currency into a series of icons that fly across the canvas from FlySource to
 * FlyTarget. StartMoneyFly works out both end points once, then queues one delayed call to Spawn
 * per icon and a separate timer for the caller's callback. Spawn builds the icon, runs its tweens
 * as one joined sequence and cleans up when that completes. Sequences and icon handles stay in
 * member lists so that OnDestroy can finish and clear whatever is still running.
 */
#include "ui/hud/FlyingMoney.h"

#include "core/scene/Data.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace UI::Elements {

namespace {

// The centre of an element in canvas units from the canvas's centre.
Platform::Vector2 CanvasPoint(const Platform::GameObject* go, const Platform::Canvas& canvas) {
  auto* rect = go ? Platform::RectTransform::Of(*go) : nullptr;
  // A dead element, or one without a RectTransform, counts as sitting at the canvas centre.
  if (!rect) return {0, 0};
  const Platform::Rect r = rect->ScreenRect();
  const float s = canvas.ScaleFactor();
  const Platform::Vector2 size = canvas.Size();
  // Pixels become units first, then move by half the canvas. At scale 2 on a canvas 960 units
  // wide, a rect at x = 1000 that is 200 wide has its centre at 1100 px, giving 1100 / 2 - 480 =
  // 70.
  return {(r.x + r.width / 2) / s - size.x / 2, (r.y + r.height / 2) / s - size.y / 2};
}

// The tween holds a handle, so it may outlive the element: reads then give zero and writes are
// dropped.
Platform::Tween MoveAnchored(Platform::RectTransform* rect, Platform::Vector2 to, float duration) {
  Platform::Handle<Platform::RectTransform> h(rect);
  // UI moves by its anchored position; a Transform tween would not move it.
  return Platform::Tweens::To<Platform::Vector2>(
      [h] { return h.GetAlive() ? h->anchoredPosition : Platform::Vector2{0, 0}; },
      [h](const Platform::Vector2& v) {
        if (auto* r = h.GetAlive()) r->anchoredPosition = v;
      },
      to, duration);
}

}  // namespace

void FlyingMoney::StartMoneyFly(int amount, std::function<void()> finished) {
  // Clears out what earlier bursts left behind, so the lists do not grow with every call.
  std::erase_if(_activeSequences, [](const Platform::Sequence& s) { return !s.IsActive(); });
  std::erase_if(_flyObjects, [](const Platform::Handle<Platform::GameObject>& h) { return !h.GetAlive(); });
  Platform::Canvas* canvas = Game::DataStorage::Data::SceneLinks().Canvas();
  const Platform::Vector2 start = canvas ? CanvasPoint(FlySource.GetAlive(), *canvas) : Platform::Vector2{0, 0};
  const Platform::Vector2 target = canvas ? CanvasPoint(FlyTarget.GetAlive(), *canvas) : Platform::Vector2{0, 0};
  // Integer division drops the remainder: 47 at 10 per icon gives 4 icons, and 9 gives none.
  const int n = _moneyPerSpawn > 0 ? amount / _moneyPerSpawn : 0;
  Platform::Handle<FlyingMoney> self(this);
  for (int i = 0; i < n; ++i) {
    Platform::Sequence wait = Platform::Tweens::CreateSequence();
    // The curve turns an icon's place in the burst into a delay in seconds. With the default line
    // and 4 icons the delays are 0, 0.25, 0.5 and 0.75.
    wait.AppendInterval(_spawnCurve.Evaluate(static_cast<float>(i) / n));
    wait.AppendCallback([self, i, start, target] {
      if (FlyingMoney* s = self.GetAlive()) s->Spawn(i, start, target);
    });
    wait.SetUpdate(true);
    _activeSequences.push_back(wait);
  }
  // Queued even when n is 0, so an amount too small for an icon still gets its callback.
  Platform::Sequence done = Platform::Tweens::CreateSequence();
  done.AppendInterval(_totalDuration);
  done.AppendCallback([finished = std::move(finished)] {
    if (finished) finished();
  });
  done.SetUpdate(true);
  _activeSequences.push_back(done);
}

void FlyingMoney::Spawn(int index, Platform::Vector2 start, Platform::Vector2 target) {
  Platform::Canvas* canvas = Game::DataStorage::Data::SceneLinks().Canvas();
  Platform::Transform* under = canvas ? &canvas->GetGameObject().GetTransform() : &GetTransform();
  Platform::GameObject* icon = Platform::Engine::Current().Instantiate(_flyMoneyPrefab, under);
  auto* rect = icon ? Platform::RectTransform::Of(*icon) : nullptr;
  if (!rect) return;
  _flyObjects.emplace_back(icon);
  // Centre anchors match the origin that CanvasPoint measures from.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->anchoredPosition = start;
  Platform::Transform& t = icon->GetTransform();
  // Later icons are drawn in front (later siblings draw over earlier ones).
  t.SetLocalPosition({0, 0, -500.0f - index});
  t.SetLocalScale({1, 1, 1});
  if (Platform::Random::Value() <= 0.5f) t.SetLocalEulerAngles({0, 180, 0});
  const float T = _totalDuration;
  Platform::RectTransform* child =
      t.Children().empty() ? nullptr : Platform::RectTransform::Of(t.Children().front()->GetGameObject());
  const Platform::Vector2 dir = Platform::Random::InsideUnitCircle();
  if (child) child->anchoredPosition = dir * _spawnRadius;

  // The parts are timed to end together at T. With T = 1.4 the icon waits 0.28 s and travels for
  // 1.12 s, while the shrink fills the last 0.28 s.
  Platform::Sequence flight = Platform::Tweens::CreateSequence();
  flight.AppendInterval(0.2f * T);
  flight.Append(MoveAnchored(rect, target, 0.8f * T).SetEase(Platform::Ease::InSine));
  Platform::Sequence shrink = Platform::Tweens::CreateSequence();
  shrink.AppendInterval(0.8f * T);
  shrink.Append(Platform::Tweens::Scale(t, 0.5f, 0.2f * T).SetEase(Platform::Ease::InOutSine));
  flight.Join(shrink);
  // The child moves relative to the flying icon, so its scatter adds to the path: outwards from
  // 0.15 T to 0.55 T, held until 0.95 T, then back to the centre for the landing.
  if (child) {
    Platform::Sequence burst = Platform::Tweens::CreateSequence();
    burst.AppendInterval(0.15f * T);
    burst.Append(MoveAnchored(child, dir * 250.0f, 0.4f * T).SetEase(Platform::Ease::InOutSine));
    burst.AppendInterval(0.4f * T);
    burst.Append(MoveAnchored(child, {0, 0}, 0.05f * T).SetEase(Platform::Ease::InSine));
    flight.Join(burst);
  }
  // Counted before the callback, so a handler that reads InFlight sees this icon included.
  ++_activeSequencesCount;
  if (ElementAppearedAction) ElementAppearedAction();
  Platform::Handle<FlyingMoney> self(this);
  Platform::Handle<Platform::GameObject> iconHandle(icon);
  flight.OnComplete([self, iconHandle] {
    if (Platform::GameObject* g = iconHandle.GetAlive()) Platform::Engine::Current().Destroy(g);
    FlyingMoney* s = self.GetAlive();
    if (!s) return;
    // Lowered before the callbacks for the same reason; AllElementsDestroyed follows when the
    // number in flight falls back to zero.
    --s->_activeSequencesCount;
    if (s->ElementDestroyedAction) s->ElementDestroyedAction();
    if (s->_activeSequencesCount == 0 && s->AllElementsDestroyed) s->AllElementsDestroyed();
  });
  flight.SetUpdate(true);
  _activeSequences.push_back(flight);
}

void FlyingMoney::OnDestroy() {
  // Their end steps run, then whatever icon is left goes.
  std::vector<Platform::Sequence> sequences = std::move(_activeSequences);
  // Walks a local list, because an end callback that added to _activeSequences would otherwise
  // upset the loop.
  for (auto& s : sequences)
    if (s.IsActive()) s.Complete();
  for (auto& h : _flyObjects)
    if (Platform::GameObject* g = h.GetAlive()) Platform::Engine::Current().Destroy(g);
}

}  // namespace UI::Elements
