/*
 * Matches signal names against a fixed table and raises the typed event on a match. The timeline
 * callback and direct calls both go through OnSignalReceived, so they behave alike.
 */
#include "core/components/SignalHandler.h"

#include <array>
#include <utility>

namespace Game::Components {

std::optional<SignalHandler::Type> SignalHandler::Parse(std::string_view typeName) {
  // A new Type value needs a row here and a larger array size, or its signal is dropped.
  static constexpr std::array<std::pair<std::string_view, Type>, 4> kNames{{
      {"CoverStartGame", Type::CoverStartGame},
      {"CoverEndGame", Type::CoverEndGame},
      {"CoverStartHelicopterArcStart", Type::CoverStartHelicopterArcStart},
      {"CoverStartHelicopterArcEnd", Type::CoverStartHelicopterArcEnd},
  }};
  for (const auto& [name, type] : kNames)
    if (name == typeName) return type;
  return std::nullopt;
}

void SignalHandler::OnSignalReceived(const std::string& typeName) {
  if (std::optional<Type> type = Parse(typeName)) SignalReceived.Invoke(*this, *type);
}

void SignalHandler::OnTimelineSignal(Platform::PlayableDirector& /*director*/, const std::string& signal) {
  OnSignalReceived(signal);
}

}  // namespace Game::Components
