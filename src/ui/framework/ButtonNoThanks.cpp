/*
 * Keeps two labels on the same text and shows one of them by _isSmall. SetSmall and SetBig apply
 * the choice at once, and the late update applies it again, so a label switched on or off from
 * outside is put right in the same pass.
 */
#include "ui/framework/ButtonNoThanks.h"

#include "platform/engine/GameObject.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

std::string ButtonNoThanks::Text() const {
  // Reading one label is enough, since SetText writes both.
  auto* big = _bigLabel.GetAlive();
  return big ? big->GetText() : std::string();
}

void ButtonNoThanks::SetText(const std::string& text) {
  if (auto* t = _bigLabel.GetAlive()) t->SetText(text);
  if (auto* t = _smallLabel.GetAlive()) t->SetText(text);
}

void ButtonNoThanks::SetTextToNoThanks() { SetText(ScreenServices::Localised("nothanks")); }

void ButtonNoThanks::Start() {
  auto* big = _bigLabel.GetAlive();
  auto* small = _smallLabel.GetAlive();
  // The small label's text wins at start. A SetText made earlier survives, as both labels then
  // hold it.
  if (big && small) big->SetText(small->GetText());
}

void ButtonNoThanks::SetSmall() {
  _isSmall = true;
  ApplySize();
}

void ButtonNoThanks::SetBig() {
  _isSmall = false;
  ApplySize();
}

void ButtonNoThanks::ApplySize() {
  if (auto* t = _bigLabel.GetAlive()) t->GetGameObject().SetActive(!_isSmall);
  if (auto* t = _smallLabel.GetAlive()) t->GetGameObject().SetActive(_isSmall);
}

}  // namespace UI
