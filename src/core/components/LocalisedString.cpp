/*
 * Fetches the label once at start, then looks up the id and writes the text; after SetId, Localise
 * must be called again.
 */
#include "core/components/LocalisedString.h"

#include "core/utils/LocalisedString.h"
#include "platform/engine/GameObject.h"

namespace Game::Components {

void LocalisedString::Start() {
  _text = GetComponent<Platform::Text>();
  Localise();
}

void LocalisedString::Localise() {
  if (_id.empty()) return;
  std::string text = Game::LocalisedString::GetLocalisedString(_id);
  // Keeps the label's present text instead of blanking it.
  if (text.empty()) return;
  if (Platform::Text* label = _text.GetAlive()) label->SetText(std::move(text));
}

}  // namespace Game::Components
