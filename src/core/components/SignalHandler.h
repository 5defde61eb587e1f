#pragma once
// Turns timeline signals into a typed notice. A signal whose name is one of
// the Type names (exact case) raises SignalReceived with this handler and the
// value; other names are ignored.
#include <optional>
#include <string>
#include <string_view>

#include "core/events/HandlerList.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/engine/Component.h"

namespace Game::Components {

class SignalHandler final : public Platform::Component, public Platform::ISignalReceiver {
 public:
  enum class Type { CoverStartGame = 0, CoverEndGame = 1, CoverStartHelicopterArcStart = 2, CoverStartHelicopterArcEnd = 3 };

  SignalHandler() { SetFrameHooks(0); }

  HandlerList<SignalHandler&, Type> SignalReceived;

  [[nodiscard]] static std::optional<Type> Parse(std::string_view typeName);

  void OnSignalReceived(const std::string& typeName);
  void OnTimelineSignal(Platform::PlayableDirector& director, const std::string& signal) override;
};

}  // namespace Game::Components
