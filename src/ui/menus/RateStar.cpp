/*
 * Carries a tap from a star's button to the row and on to the row's listeners. Both types add
 * their handlers on enable and remove them on disable, and enabling the row turns its stars off.
 */
#include "ui/menus/RateStar.h"

namespace UI {

void RateStar::OnEnable() {
  if (auto* b = _button.GetAlive()) b->onClick.AddListener([this] { StarClicked.Invoke(*this); });
}

void RateStar::OnDisable() {
  if (auto* b = _button.GetAlive()) b->onClick.RemoveAllListeners();
}

void RateStar::SetState(bool on) {
  _on = on;
  if (auto* g = _onImage.GetAlive()) g->SetActive(on);
  if (auto* g = _offImage.GetAlive()) g->SetActive(!on);
}

void RateStarsController::OnEnable() {
  _starsOn = 0;
  for (const auto& s : _stars) {
    if (RateStar* star = s.GetAlive()) {
      star->StarClicked.Add(Game::Handler<RateStar&>::Bind(*this, &RateStarsController::OnStar));
      star->SetState(false);
    }
  }
}

void RateStarsController::OnDisable() {
  for (const auto& s : _stars)
    if (RateStar* star = s.GetAlive())
      star->StarClicked.RemoveLast(Game::Handler<RateStar&>::Bind(*this, &RateStarsController::OnStar));
}

void RateStarsController::OnStar(RateStar& tapped) {
  _starsOn = 0;
  for (const auto& s : _stars) {
    RateStar* star = s.GetAlive();
    if (!star) continue;
    // With indices 0 to 4, tapping 2 lights 0, 1 and 2 and counts 3; tapping 0 afterwards leaves
    // one lit.
    const bool on = tapped.Index() >= star->Index();
    star->SetState(on);
    if (on) ++_starsOn;
  }
  // Raised after the loop, so a listener that reads StarsOn gets the new count.
  StarClicked.Invoke();
}

}  // namespace UI
