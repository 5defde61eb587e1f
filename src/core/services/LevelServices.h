#pragma once
// The services of one level scene, reached statically, with an explicit life
// driven by the scene's driver: Init at scene start (after Data::Init and
// LevelInitializer::Init), Update first in every frame, DeInit at scene end.
// Gameplay scenes also get the camera mover, boosters, touch input and, in
// cover mode, the cover services; a scene that is not gameplay (the city)
// ticks only the timer and time control.
//
// Accessors other than Timer and IsActive require an instance.
#include <memory>

namespace Game {

class Timer;
class TimeController;
class PoolManager;
class InstanceRenderingService;
class CameraTransformManager;
class BoosterManager;
class TouchController;
class CoverModeLevelServices;

class LevelServices final {
 public:
  static void Init(bool isGameplay);
  static void Update();
  static void DeInit();

  [[nodiscard]] static bool IsActive() noexcept;
  // Null without an instance.
  [[nodiscard]] static Game::Timer* Timer() noexcept;
  [[nodiscard]] static Game::TimeController& TimeController();
  [[nodiscard]] static Game::PoolManager& PoolManager();
  [[nodiscard]] static Game::InstanceRenderingService& InstanceRendering();
  [[nodiscard]] static Game::CameraTransformManager& CameraTransformManager();
  [[nodiscard]] static Game::BoosterManager& BoosterManager();
  [[nodiscard]] static Game::TouchController& TouchController();
  // Null outside cover gameplay scenes.
  [[nodiscard]] static CoverModeLevelServices* Cover() noexcept;
  [[nodiscard]] static bool IsGameplay() noexcept;

  ~LevelServices();
  struct Parts;  // what the instance owns

 private:
  LevelServices();
  std::unique_ptr<Parts> _parts;
};

}  // namespace Game
