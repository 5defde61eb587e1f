/*
 * Writes the agent's displayed count once at start and again on each refresh event, listening from
 * Start until OnDestroy.
 */
#include "ui/hud/GearsHeader.h"

#include "core/events/GlobalEventDispatcher.h"

namespace UI::Elements {

void GearsHeader::Start() {
  OnUpdate({});
  Game::GlobalEventDispatcher::Instance().AddListener(*this, &GearsHeader::OnUpdate);
  _listening = true;
}

void GearsHeader::OnUpdate(const Game::Meta::ShouldUpdateGearsLabelEvent&) {
  if (auto* t = _gearsCountText.GetAlive()) t->SetText(std::to_string(Game::Meta::GearsAgent::VisualGearsCount()));
}

void GearsHeader::OnDestroy() {
  // Without a Start there is no listener to remove.
  if (_listening) Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &GearsHeader::OnUpdate);
}

}  // namespace UI::Elements
