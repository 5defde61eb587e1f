#pragma once
// The gears counter: shows the gears agent's displayed count whenever told
// to refresh; the agent decides when the displayed count moves.
#include "meta/currency/GearsAgent.h"
#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace UI::Elements {

class GearsHeader final : public Platform::Component {
 public:
  GearsHeader() { SetFrameHooks(0); }
  Platform::Handle<Platform::Text> _gearsCountText;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnUpdate(const Game::Meta::ShouldUpdateGearsLabelEvent&);
  bool _listening = false;
};

}  // namespace UI::Elements
