#pragma once
// A label that shows the localised text of its id. At start it finds the text
// on its object and localises it; an empty id or an id without a text leaves
// the label as it is. The lookup itself is Game::LocalisedString.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace Game::Components {

class LocalisedString final : public Platform::Component {
 public:
  LocalisedString() { SetFrameHooks(0); }
  explicit LocalisedString(std::string id) : LocalisedString() { _id = std::move(id); }

  void SetId(std::string id) { _id = std::move(id); }
  [[nodiscard]] const std::string& Id() const noexcept { return _id; }

  void Start() override;
  void Localise();

 private:
  std::string _id;
  Platform::Handle<Platform::Text> _text;
};

}  // namespace Game::Components
