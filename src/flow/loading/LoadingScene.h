#pragma once
// The first scene: the start-up driver, the progress bar and the frame-rate
// label, built in code.
namespace Game {

inline constexpr const char* kLoadingScene = "Loading";

// keepLogLevel: the player asked for a log level, so start-up keeps it.
void RegisterLoadingScene(bool keepLogLevel = false);

}  // namespace Game
