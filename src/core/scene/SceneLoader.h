#pragma once
// Every scene change goes through here: the screen fades to near black, the
// named scene replaces the current one, one frame is skipped, the screen fades
// back in; the callback runs once, after the new scene's objects exist.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Game {

class SceneLoader final : public Platform::Component {
 public:
  static void Load(const std::string& sceneName, float fadeTime, std::function<void()> onLoaded);
  [[nodiscard]] static bool IsActive() noexcept { return isActive; }
  // The fade colour's alpha this frame (0 clear, 1 covered).
  [[nodiscard]] float FadeAlpha() const noexcept { return _currentColor.a; }

  static constexpr const char* kTemplatePath = "Prefabs/SceneLoader";
  static constexpr float kMaxFadeStep = 0.035f;  // seconds: a long frame advances the fade at most this much
  // Registers the loader's template; safe to call more than once.
  static void RegisterTemplate();

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void StartFade(const std::string& sceneName, float fadeTime, std::function<void()> onLoaded);
  void OnSceneLoaded();

  bool _isStarted = false;
  bool _isLoadingScene = false;
  bool _isExitFromScene = false;
  bool _skipFrame = false;
  std::string _sceneName;
  float _fadeTime = 0;
  float _transitionTime = 0;
  Platform::Color _currentColor{0.05f, 0.05f, 0.05f, 0};
  double _startLoadingTime = 0;
  std::function<void()> _onLoadedCallback;
  static inline bool isActive = false;
};

}  // namespace Game
