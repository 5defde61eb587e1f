#pragma once
// The scene's arbiter of the engine time scale. Nothing else writes the time
// scale: every slow motion, freeze and pause is a prioritised request here.
// The current request (the highest priority; the older one on a tie) moves the
// time scale towards its target by at most the smoothing per frame, the fixed
// step follows the time scale, and the scene's defaults come back when no
// request is left.
//
// Requests change the engine only at the next Update or ForceUpdate; removing
// the last request and Clear restore the defaults at once.
#include <cstdint>
#include <optional>
#include <vector>

namespace Game {

class TimeController final {
 public:
  enum class Priority : int32_t {
    None = 0,
    Default = 10,
    BombExplosion = 100,
    CoverModeTimeManager = 500,
    LastEnemyOnChunkKilled = 1000,
    TutorialPause = 2000,
    KillCamera = 3000,
    CoverEndgameScenario = 4000,
    GamePause = 10000,
  };

  struct TimeScaleChangeRequest {
    int32_t Token = 0;
    float TimeScale = 1;
    Priority RequestPriority = Priority::None;
    // Largest change of the time scale per frame while current; none keeps the
    // smoothing in force.
    std::optional<float> Smoothing;
  };

  // Never below this, in seconds, however slow time runs.
  static inline constexpr float kMinFixedDeltaTime = 0.002f;
  // Per-frame bound used until a request brings its own.
  static inline constexpr float kDefaultSmoothing = 1.0f;

  // Takes the engine's current time scale and fixed step as the defaults.
  TimeController();

  [[nodiscard]] int32_t AddRequest(float timeScale, Priority priority, std::optional<float> smoothing = std::nullopt);
  // Logs an error for a token that is not open. An absent smoothing keeps the stored one.
  void UpdateRequest(int32_t token, float timeScale, std::optional<float> smoothing = std::nullopt);
  void RemoveRequest(int32_t token);
  // The stored target of an open request; for any other token an error line
  // and the default time scale.
  [[nodiscard]] float GetRequestTimeScale(int32_t token) const;

  void Update();
  void ForceUpdate();
  void Clear();
  void DeInit();

  [[nodiscard]] std::optional<int32_t> CurrentToken() const noexcept { return _currentToken; }
  [[nodiscard]] float CurrentSmoothing() const noexcept { return _currentSmoothing; }
  [[nodiscard]] float DefaultTimeScale() const noexcept { return _defaultTimeScale; }
  [[nodiscard]] float DefaultFixedDeltaTime() const noexcept { return _defaultFixedDeltaTime; }

 private:
  TimeScaleChangeRequest* Find(int32_t token);
  [[nodiscard]] const TimeScaleChangeRequest* Find(int32_t token) const;
  void Apply(float target);
  void RestoreDefaults();

  float _defaultTimeScale;
  float _defaultFixedDeltaTime;
  int32_t _nextToken = 1;
  std::optional<int32_t> _currentToken;
  float _currentSmoothing = kDefaultSmoothing;
  // Slots in table order; a new request reuses the most recently vacated slot,
  // which decides ties between equal priorities after removals.
  std::vector<std::optional<TimeScaleChangeRequest>> _slots;
  std::vector<size_t> _vacated;
};

// The engine's float comparison: equal within a millionth of the larger magnitude.
[[nodiscard]] bool Approximately(float a, float b) noexcept;

}  // namespace Game
