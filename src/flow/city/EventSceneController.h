#pragma once
// The driver of the city scene, the hub of a live event. At its start it
// reads the event's wave and level and plays what the last visit left to
// show: a plain flight to the current step, a won level (the beaten group
// blows up, then the camera flies on) or a finished wave (fireworks, the
// wave reward, a fresh path; after the last wave, back to the regular game).
// Then it shows the event screens. It polls the schedule once a real second.
//
// The visit keeps nothing itself: the path, whether the last win has been
// animated and the rewards taken are stored keys, so a restart at any point
// replays at most the animation, never the reward.
#include <string>
#include <vector>

#include "meta/events/EventBusEvents.h"
#include "meta/events/city/EventAnimatorController.h"
#include "meta/events/city/TerroristDummyPath.h"
#include "platform/engine/Component.h"
#include "platform/engine/Scenes.h"

namespace Game {

class EventSceneController final : public Platform::Component {
 public:
  static inline constexpr const char* kSceneName = "City";
  static inline constexpr float kEventsUpdateRate = 1.0f;  // real seconds between schedule polls
  static inline constexpr int kCountAnimationSteps = 10;
  static inline constexpr float kExplosionDelay = 1.5f;  // unscaled seconds after the jump
  static inline constexpr float kFlightDelay = 3.5f;
  static inline constexpr float kRewardDelay = 2.0f;  // after the wave's flight
  static inline constexpr float kLevelFade = 0.4f;

  EventSceneController() { SetFrameHooks(kUpdate); }

  Platform::Handle<Meta::EventAnimatorController> _animator;
  std::vector<Platform::Handle<Meta::TerroristDummyPath>> _dummyPaths;
  Platform::Template _terroristDummyPrefab;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The step of a level: the last level of any wave stands at step 10.
  [[nodiscard]] static int StepOf(int levelInWave, int levelsInWave) noexcept {
    return levelInWave - levelsInWave + kCountAnimationSteps;
  }
  [[nodiscard]] int PathIndex() const noexcept { return _pathIndex; }
  [[nodiscard]] Meta::TerroristDummyPath* Path(int index) const;

 private:
  void InitTerroristDummies(int pathIndex, int step, bool dead);
  void InitAnimator(int pathIndex, int step, bool win, bool waveWin);
  void RegeneratePathIndex();
  void OnAnimationFinished(const EventAnimationFinished&);
  void OnLevelWinAnimationFinished(const EventAnimationFinished&);
  void OnWaveWinAnimationFinished(const EventAnimationFinished&);
  void ShowWaveReward();
  void AfterWaveReward(bool last, int oldPath, int newStep);
  void ShowMenuAndLevelBar();

  float _eventsCurrentUpdateTime = kEventsUpdateRate;  // the first frame polls at once
  std::string _skinName;
  int _pathIndex = 0;
  bool _initialised = false;
};

// The scene "City" and the templates it places.
void RegisterCityScene();

}  // namespace Game
