#pragma once
// The level scene's one entry point for hints: gameplay asks ShowHint with a
// kind and a world point; the collector counts kill and explosion streaks,
// shows banners on its banner widget (cover titles queue behind a playing
// banner; other banners restart it), puts head-shot and smiley hints over
// their world points, and remembers the world hints on screen so the kill
// cameras can clear them. Streaks never reset during the scene.
//
// The texts are prepared one kind per frame from the scene's start; a hint
// asked before its kind is ready is skipped.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/types/GameHintType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "shooting/hints/GameHint.h"

namespace Game {

class GameHintCollector final : public Platform::Component {
 public:
  struct Settings {
    float doubleKillDelay = 1;    // game seconds between two kills of one streak
    float delayBeforeSmile = 0.5f;  // real seconds
    float rampageDelay = 2;       // game seconds between two explosions of one rampage
    int rampageCount = 3;
    int textureWidth = 512;
    int textureHeight = 128;
  };
  static inline constexpr const char* kWorldHintTemplate = "UI/Widgets/GameHint";
  static inline constexpr const char* kSmileHintTemplate = "UI/Widgets/SmileHint";
  // Seconds a world hint lives.
  static inline constexpr float kWorldHintLifetime = 10;

  GameHintCollector() { SetFrameHooks(kUpdate); }

  // Before the first frame: the banner widgets and the templates of the
  // head-shot hint and of the kill smiley.
  void Setup(const Settings& settings, GameHint* globalHint, GameHint* checkpointHint,
             Platform::Template worldHint = Platform::Template{kWorldHintTemplate},
             Platform::Template smileHint = Platform::Template{kSmileHintTemplate});
  void SetSmileTextures(std::vector<HintTexture> textures) { _smileTextures = std::move(textures); }

  [[nodiscard]] static GameHintCollector* Instance() noexcept { return _instance.GetAlive(); }
  static void ShowHint(GameHintType type, const Platform::Vector3& worldPosition);
  static void DestroyHintsByType(GameHint::HintType type);
  void ShowHostageHint();

  [[nodiscard]] bool TexturesReady() const noexcept { return _renderIndex >= kRenderOrder.size(); }
  [[nodiscard]] const HintTexture* Texture(GameHint::HintType type) const;
  [[nodiscard]] const std::vector<Platform::Handle<GameHint>>& ShownHints() const noexcept { return _shownHints; }
  [[nodiscard]] bool GlobalHintAnimationInProgress() const noexcept { return _globalHintAnimationInProgress; }
  [[nodiscard]] size_t WaitingBanners() const noexcept { return _waitingGlobalHints.size(); }

  struct TextId {
    GameHint::HintType type;
    const char* id;
  };
  // The kinds in the order their texts are prepared, with their text ids.
  static const std::array<TextId, 14> kRenderOrder;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowHintInternal(GameHintType type, const Platform::Vector3& worldPosition);
  void KillStreak(const Platform::Vector3& position);
  void ExplosionStreak();
  void ShowGlobalHint(GameHint::HintType type, bool queued);
  void ShowWorldHint(const Platform::Template& prefab, GameHint::HintType type, const Platform::Vector3& position,
                     bool keepOnPoint, const HintTexture* texture);
  void OnGlobalHintAnimationFinished(GameHint& hint);
  void OnWorldHintDestroyed(GameHint& hint);
  void RenderNextText();

  static inline Platform::Handle<GameHintCollector> _instance;

  Settings _settings;
  Platform::Handle<GameHint> _globalHint;
  Platform::Handle<GameHint> _checkpointHint;
  Platform::Template _hintPrefab{kWorldHintTemplate};
  Platform::Template _smileHintPrefab{kSmileHintTemplate};
  std::vector<HintTexture> _smileTextures;
  std::array<std::optional<HintTexture>, GameHint::kHintTypeCount> _textures;
  size_t _renderIndex = 0;
  bool _subscribed = false;

  double _lastKillTime = 0;
  int _killCount = 0;
  double _lastExplosionTime = 0;
  int _explosionCount = 0;
  bool _globalHintAnimationInProgress = false;
  std::vector<GameHint::HintType> _waitingGlobalHints;
  std::vector<Platform::Handle<GameHint>> _shownHints;

  struct PendingSmile {
    double dueAt = 0;  // unscaled time
    Platform::Vector3 position{0, 0, 0};
  };
  std::vector<PendingSmile> _pendingSmiles;
};

}  // namespace Game
