#pragma once
// The obstacles a cover street can hold: the drawbridge the button lowers
// across a gap, and the elevator the button calls up to the next street.
namespace Platform {
class GameObject;
}

namespace CoverMode {

// Shared by the obstacle templates and their tests.
inline constexpr float kBridgeLength = 10;       // the gap it spans, along z
inline constexpr float kBridgeRaisedAngle = 80;  // degrees, up from flat
inline constexpr float kElevatorRise = 4;        // metres from the street to the next one

Platform::GameObject* BridgeObstacle();
Platform::GameObject* ElevatorObstacle();

}  // namespace CoverMode
