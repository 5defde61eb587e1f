/*
 * Links two components by events: a star passes itself to its StarClicked, and the row answers
 * with a StarClicked of its own that has no argument. The row decides which stars are lit, and a
 * star merely displays the state it is given.
 */
#pragma once
// One star of the rate screen and the row that lights stars up to the tapped one.
#include <vector>

#include "core/events/HandlerList.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace UI {

class RateStar final : public Platform::Component {
 public:
  RateStar() { SetFrameHooks(0); }
  Game::HandlerList<RateStar&> StarClicked;
  // Must rise along the row, because a tap lights the stars whose index is not above the tapped
  // one.
  int _index = 0;
  Platform::Handle<Platform::GameObject> _onImage;
  Platform::Handle<Platform::GameObject> _offImage;

  [[nodiscard]] int Index() const noexcept { return _index; }
  void Awake() override { _button = GetGameObject().GetComponent<Platform::Button>(); }
  void OnEnable() override;
  void OnDisable() override;
  void SetState(bool on);
  [[nodiscard]] bool IsOn() const noexcept { return _on; }
  [[nodiscard]] Platform::Button* GetButton() const { return _button.GetAlive(); }

 private:
  Platform::Handle<Platform::Button> _button;
  bool _on = false;
};

class RateStarsController final : public Platform::Component {
 public:
  RateStarsController() { SetFrameHooks(0); }
  Game::HandlerList<> StarClicked;
  // The order in this list does not affect the lighting, which compares Index().
  std::vector<Platform::Handle<RateStar>> _stars;

  [[nodiscard]] int StarsOn() const noexcept { return _starsOn; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStar(RateStar& star);
  int _starsOn = 0;
};

}  // namespace UI
