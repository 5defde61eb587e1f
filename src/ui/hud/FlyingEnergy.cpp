/*
 * Flies a collected energy picture from a world point to the level bar and then adds it to the
 * visual count. Collect works out both ends in canvas units and starts sequences side by side for
 * the path, the shrinking and, if there is a child picture, a sideways swing; each lasts
 * _totalDuration. When the path ends, Land raises the count and destroys the object.
 */
#include "ui/hud/FlyingEnergy.h"

#include <algorithm>

#include "core/scene/Data.h"
#include "meta/currency/EnergyAgent.h"
#include "platform/engine/Engine.h"
#include "platform/render/Render.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/LevelBar.h"

namespace UI::Elements {

namespace {

// Screen pixels (origin bottom-left) to canvas units from the canvas's centre.
Platform::Vector2 FromScreen(Platform::Vector2 screen, const Platform::Canvas& canvas) {
  // A factor of 0 would break the division, so 1 stands in. At factor 2 on a 960 by 540 canvas,
  // pixel (1440, 540) becomes (720 - 480, 270 - 270) = (240, 0).
  const float s = canvas.ScaleFactor() > 0 ? canvas.ScaleFactor() : 1.0f;
  const Platform::Vector2 size = canvas.Size();
  return {screen.x / s - size.x / 2, screen.y / s - size.y / 2};
}

Platform::Vector2 CentreOf(Platform::Transform* t, const Platform::Canvas& canvas) {
  auto* rect = t ? Platform::RectTransform::Of(t->GetGameObject()) : nullptr;
  if (!rect) return {0, 0};
  const Platform::Rect r = rect->ScreenRect();
  return FromScreen({r.x + r.width / 2, r.y + r.height / 2}, canvas);
}

Platform::Tween MoveAnchored(Platform::RectTransform* rect, Platform::Vector2 to, float duration) {
  // The tween may outlive the rect, so the getter and setter look it up through a handle each
  // time.
  Platform::Handle<Platform::RectTransform> h(rect);
  return Platform::Tweens::To<Platform::Vector2>(
      [h] {
        return h.GetAlive() ? h->anchoredPosition : Platform::Vector2{0, 0};
      },
      [h](const Platform::Vector2& v) {
        if (auto* r = h.GetAlive()) r->anchoredPosition = v;
      },
      to, duration);
}

}  // namespace

void FlyingEnergy::Collect(const Platform::Vector3& spherePosition) {
  Platform::Canvas* canvas = Game::DataStorage::Data::SceneLinks().Canvas();
  Platform::Camera* camera = Game::DataStorage::Data::SceneLinks().MainCamera();
  Platform::Vector2 start{0, 0};
  if (canvas && camera) {
    const Platform::Vector3 screen = camera->WorldToScreenPoint(spherePosition);
    start = FromScreen({screen.x, screen.y}, *canvas);
  }
  Platform::Vector2 target{0, 0};
  ScreenManager* manager = ScreenManager::Instance();
  // Without a level bar the target stays (0, 0), the canvas centre, and the flight still ends in
  // Land.
  if (auto* bar = manager ? dynamic_cast<LevelBar*>(manager->TryGetScreen(Game::UIScreens::LevelBar)) : nullptr) {
    bar->EnergyGoIn();
    bar->EnergyGoOutAfterChanged();
    if (canvas) target = CentreOf(bar->EnergyTransform(), *canvas);
  }

  Platform::RectTransform* rect = Platform::RectTransform::Of(GetGameObject());
  if (rect) {
    // Anchoring at the parent's centre makes anchoredPosition count from the same origin as
    // FromScreen, provided the parent fills the canvas.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = start;
  }
  Platform::Transform& t = GetTransform();
  // Comes after the anchored position and carries x and y over, so only z changes.
  t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y, -500});
  t.SetLocalScale({1, 1, 1});
  t.SetLocalEulerAngles({0, 0, 0});

  const float T = _totalDuration;
  Platform::Handle<FlyingEnergy> self(this);
  Platform::Sequence flight = Platform::Tweens::CreateSequence();
  // With a duration of 1 s, it rests until 0.2 and moves until 1.0. The branch without a rect
  // waits just as long, so Land comes at the same time.
  flight.AppendInterval(0.2f * T);
  if (rect)
    flight.Append(MoveAnchored(rect, target, 0.8f * T).SetEase(Platform::Ease::InSine));
  else
    flight.AppendInterval(0.8f * T);
  flight.OnComplete([self] {
    if (FlyingEnergy* s = self.GetAlive()) s->Land();
  });
  flight.SetUpdate(true);

  Platform::Sequence shrink = Platform::Tweens::CreateSequence();
  // The shrinking fills the last fifth, ending together with the path.
  shrink.AppendInterval(0.8f * T);
  shrink.Append(Platform::Tweens::Scale(t, 0.5f, 0.2f * T).SetEase(Platform::Ease::InOutSine));
  shrink.SetUpdate(true);

  // A sideways swing of the picture on the way.
  Platform::RectTransform* child =
      t.Children().empty() ? nullptr : Platform::RectTransform::Of(t.Children().front()->GetGameObject());
  if (child) {
    Platform::Sequence swing = Platform::Tweens::CreateSequence();
    // The parts add up to the whole flight, 0.15 + 0.4 + 0.4 + 0.05 = 1, so the picture is back in
    // line just as the path ends.
    swing.AppendInterval(0.15f * T);
    swing.Append(MoveAnchored(child, {-50, 0}, 0.4f * T).SetEase(Platform::Ease::InOutSine));
    swing.AppendInterval(0.4f * T);
    swing.Append(MoveAnchored(child, {0, 0}, 0.05f * T).SetEase(Platform::Ease::InSine));
    swing.SetUpdate(true);
  }
}

void FlyingEnergy::Land() {
  // Keeps one flight from being counted twice.
  if (_landed) return;
  _landed = true;
  using Game::Meta::EnergyAgent;
  // Capped at the real count: 4 shown of 5 becomes 5, while 5 of 5 stays 5.
  EnergyAgent::SetVisualEnergyCount(std::min(EnergyAgent::VisualEnergyCount() + 1, EnergyAgent::GetRealEnergyCount()));
  Platform::Engine::Current().Destroy(&GetGameObject());
}

}  // namespace UI::Elements
