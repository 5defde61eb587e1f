#pragma once
// The services of one level scene, reached statically, with an explicit life
// driven by the scene's driver: Init at scene start (after Data::Init and
// LevelInitializer::Init), Update first in every frame, DeInit at scene end.
// Gameplay scenes also get the camera mover, boosters, touch input and, in
// cover mode, the cover services; a scene that is not gameplay (the city)
// ticks only the timer and time control. Those four are made by the makers
// installed in LevelServiceFactories.
//
// Accessors other than Timer, IsActive and the four made ones require an
// instance.
#include <memory>

#include "core/services/ILevelService.h"

namespace Game {

class Timer;
class TimeController;
class PoolManager;
class InstanceRenderingService;
class CameraTransformManager;
class BoosterManager;
class TouchController;
class TouchEvents;
class CoverModeLevelServices;

class LevelServices final {
 public:
  static void Init(bool isGameplay);
  static void Update();
  static void DeInit();

  enum class Made { CameraMover, Boosters, Touch, Cover };

  [[nodiscard]] static bool IsActive() noexcept;
  // Null without an instance.
  [[nodiscard]] static Game::Timer* Timer() noexcept;
  [[nodiscard]] static Game::TimeController& TimeController();
  [[nodiscard]] static Game::PoolManager& PoolManager();
  [[nodiscard]] static Game::InstanceRenderingService& InstanceRendering();
  // Null without an instance, outside gameplay, or when the maker was
  // missing (a camera holder without a rig gets no camera mover). The
  // concrete classes live in later areas: the caller includes their header.
  [[nodiscard]] static ILevelService* Get(Made which) noexcept;
  template <class T = Game::CameraTransformManager>
  [[nodiscard]] static T* CameraTransformManager() noexcept {
    return static_cast<T*>(Get(Made::CameraMover));
  }
  template <class T = Game::BoosterManager>
  [[nodiscard]] static T* BoosterManager() noexcept {
    return static_cast<T*>(Get(Made::Boosters));
  }
  template <class T = Game::TouchController>
  [[nodiscard]] static T* TouchController() noexcept {
    return static_cast<T*>(Get(Made::Touch));
  }
  // The touch input's events, for code below the input's own area.
  [[nodiscard]] static TouchEvents* Touches() noexcept;
  // Null outside cover gameplay scenes.
  template <class T = CoverModeLevelServices>
  [[nodiscard]] static T* Cover() noexcept {
    return static_cast<T*>(Get(Made::Cover));
  }
  [[nodiscard]] static bool IsGameplay() noexcept;

  ~LevelServices();
  struct Parts;  // what the instance owns

 private:
  LevelServices();
  std::unique_ptr<Parts> _parts;
};

}  // namespace Game
