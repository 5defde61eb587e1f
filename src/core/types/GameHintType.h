#pragma once
// What a gameplay hint announces; the hint collector picks the picture.
namespace Game {
enum class GameHintType : int {
  HeadShot = 0,
  Kill = 1,
  Explode = 2,
  Checkpoint = 3,
  Hostage = 4,
  CoverSuperkill = 5,
  CoverExterminator = 6,
  CoverDeathAngel = 7,
  CoverBuildingKill = 8,
  CoverLoaderKill = 9,
  CoverTrapKill = 10,
  CoverBridgeKill = 11,
};
}  // namespace Game
