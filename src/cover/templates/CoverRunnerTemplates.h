#pragma once
// The characters that run a cover level: the hostages (main and secondary)
// and the enemy runners the spawners release (the light crowd enemy, the
// armored one and the cockroach the motion config names).
namespace Platform {
class GameObject;
}

namespace CoverMode {

inline constexpr const char* kSecondaryHostageTemplate = "Prefabs/Cover/SecondaryHostage";
inline constexpr const char* kSimpleRunnerTemplate = "Prefabs/Cover/SimpleRunner";
inline constexpr const char* kArmoredRunnerTemplate = "Prefabs/Cover/ArmoredRunner";
inline constexpr const char* kCockroachRunnerTemplate = "Prefabs/Cover/CockroachRunner";

// Agent values of the runners, as their templates set them.
inline constexpr float kHostageRadius = 0.4f, kHostageStopping = 0.3f;
inline constexpr float kEnemyRadius = 0.35f, kEnemyStopping = 0.2f;
inline constexpr float kArmoredSlowdownSpeed = 1.2f, kArmoredSlowdownTime = 0.6f;
inline constexpr int kFailCameraPriority = 20;

// A hostage made a runner: the hostage character with its agent, kinematic
// body, route-less runner, animations, fail camera and floor snap.
[[nodiscard]] Platform::GameObject* HostageRunner();

void RegisterCoverRunnerTemplates();

}  // namespace CoverMode
