#pragma once
// Where the live-event screens lead: into the city, back to the level scene
// of the player's level, and what they show of the running event's type.
#include <cstdint>
#include <string>

#include "core/configs/TuningAssets.h"

namespace UI::EventScreens {

inline constexpr const char* kCityScene = "City";
inline constexpr float kSceneFade = 0.4f;  // seconds

// The city, after noting how the player came ("banner", "popup_first"...).
// False (logged, nothing noted) while the scene is not part of the game.
bool OpenCity(const std::string& startType);
// The level scene of the player's level, as the level flow chooses it.
void LoadCurrentLevelScene();
// The running event's type entry; empty without a started event or its type.
[[nodiscard]] Game::Configs::EventTypeConfig::EventType RunningEventType();
// The started event's seconds left, 0 without one; never below 0.
[[nodiscard]] int64_t RunningSecondsLeft();

}  // namespace UI::EventScreens
