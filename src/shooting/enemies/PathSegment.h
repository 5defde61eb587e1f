#pragma once
// A slow-motion stretch of a chunk's progress and the enemies it belongs to.
// While the camera is inside it (p in [RealStart, segmentEnd), wrapping over
// 1 -> 0 when the start is not below the end) and any of its enemies lives,
// the time scale follows the time curve over the segment's progress, the
// camera zooms in and the music goes quiet; then full speed returns from 0.2
// over `restoreTime` scaled seconds. One segment runs at a time in a scene:
// one entered meanwhile waits for it. Entry is edge-triggered.
#include <optional>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "shooting/enemies/Enemy.h"

namespace Game {

class IPatternChunk;

class PathSegment final : public Platform::Component {
 public:
  // The return to full speed starts here, not at the scale of the moment.
  static inline constexpr float kRestoreStartTimescale = 0.2f;

  PathSegment() { SetFrameHooks(kUpdate); }

  float segmentStart = 0;
  float segmentEnd = 0;
  float restoreTime = 0.1f;  // scaled seconds
  Platform::AnimationCurve timeCurve;

  // An empty handle where the linked object had no enemy.
  [[nodiscard]] const std::vector<Platform::Handle<Enemy>>& LinkedEnemies() const noexcept { return _linkedEnemies; }
  void SetLinkedEnemies(std::vector<Platform::Handle<Enemy>> enemies) { _linkedEnemies = std::move(enemies); }

  // The chunk's physics came on: switches off the enemies the difficulty
  // tier leaves out and drops them from the segment; answers how many.
  int SegmentPatternStarted();

  [[nodiscard]] bool IsInSegment() const;
  [[nodiscard]] float GetSegmentProgress() const;
  [[nodiscard]] bool AreAllEnemiesKilled() const;
  [[nodiscard]] const std::vector<Platform::Handle<Enemy>>& Enemies();
  [[nodiscard]] float RealStart() const noexcept { return _realStart; }
  [[nodiscard]] float SegmentLength() const noexcept { return _segmentLength; }
  void RecalculateSegmentData();

  [[nodiscard]] bool InProcess() const noexcept { return _inProcess; }
  [[nodiscard]] bool IsRestoring() const noexcept { return _isOutTimescaleChange; }
  [[nodiscard]] std::optional<int32_t> TimescaleToken() const noexcept { return _timescaleToken; }
  [[nodiscard]] static bool AnySegmentInProcess() noexcept { return _anySegmentInProcess; }
  // A new scene starts with no segment running.
  static void ResetForScene() noexcept { _anySegmentInProcess = false; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void EnsureEnemies();
  [[nodiscard]] bool IsCurrentPattern() const;
  [[nodiscard]] float CorrectedProgress(float p) const;
  void RequestStart();
  void StartSegment();
  // `restore`: return to full speed; false withdraws the request at once.
  void FinishSegment(bool restore);
  void SendScale(float scale);
  void Withdraw();

  static inline bool _anySegmentInProcess = false;

  std::vector<Platform::Handle<Enemy>> _linkedEnemies;
  std::vector<Platform::Handle<Enemy>> _segmentEnemies;
  bool _enemiesBuilt = false;
  bool _startRequested = false;
  bool _inProcess = false;
  float _realStart = 0;
  float _segmentLength = 0;
  Platform::Handle<Platform::Component> _patternComponent;
  bool _isOutTimescaleChange = false;
  float _currentRestoreTime = 0;
  float _restoreStartTimescale = kRestoreStartTimescale;
  bool _lastInSegment = false;
  std::optional<int32_t> _timescaleToken;
};

}  // namespace Game
