/*
 * Fades the screen to near black, loads a scene and fades back, using one object that outlives the
 * scene change. Load creates it and StartFade arms it. Update then runs both halves, told apart by
 * _isExitFromScene, and stands still while _isLoadingScene is set; OnSceneLoaded starts the second
 * half. LateUpdate draws the colour Update has computed.
 */
#include "core/scene/SceneLoader.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Game {

using Platform::Engine;

void SceneLoader::RegisterTemplate() {
  if (Platform::Registry::Instance().HasTemplate(kTemplatePath)) return;
  Platform::Registry::Instance().RegisterTemplate(kTemplatePath, [] {
    Platform::GameObject* go = Engine::Current().CreateGameObject("SceneLoader");
    go->AddComponent<SceneLoader>();
    return go;
  });
}

void SceneLoader::Load(const std::string& sceneName, float fadeTime, std::function<void()> onLoaded) {
  RegisterTemplate();
  Platform::GameObject* go = Engine::Current().Instantiate(Platform::Template{kTemplatePath});
  if (!go) return;
  go->GetComponent<SceneLoader>()->StartFade(sceneName, fadeTime, std::move(onLoaded));
  isActive = true;
}

void SceneLoader::StartFade(const std::string& sceneName, float fadeTime, std::function<void()> onLoaded) {
  _startLoadingTime = Platform::Time::UnscaledTime();
  _sceneName = sceneName;
  _fadeTime = std::max(0.0f, fadeTime);
  _isStarted = true;
  _isExitFromScene = true;
  _transitionTime = 0;
  _currentColor = {0.05f, 0.05f, 0.05f, 0};
  _onLoadedCallback = std::move(onLoaded);
  // Without this the fade object would go with the old scene, leaving nothing to fade the new one
  // in.
  Engine::Current().DontDestroyOnLoad(&GetGameObject());
}

void SceneLoader::Update() {
  if (!_isStarted || _isLoadingScene) return;
  // The first frame after a load is not counted, as its delta time can include the loading.
  if (_skipFrame) {
    _skipFrame = false;
    return;
  }
  _transitionTime += std::min(Platform::Time::UnscaledDeltaTime(), kMaxFadeStep);
  // With a fade time of 0.5 and 0.2 elapsed, k is 0.4: alpha 0.4 on the way out, 0.6 on the way
  // in. A zero fade time finishes at once without dividing.
  float k = _fadeTime > 0 ? std::clamp(_transitionTime / _fadeTime, 0.0f, 1.0f) : 1.0f;
  _currentColor.a = _isExitFromScene ? k : 1.0f - k;
  if (_transitionTime < _fadeTime) return;
  if (_isExitFromScene) {
    // Set before LoadScene, since OnSceneLoaded ignores a call that finds the flag false.
    _isLoadingScene = true;
    // A handle instead of a bare pointer, because the queued callback may run after this object is
    // gone.
    Platform::Handle<SceneLoader> self(this);
    Engine::Current().sceneLoadedOnce.push_back([self](const std::string&) {
      if (SceneLoader* s = self.GetAlive()) s->OnSceneLoaded();
    });
    if (!Engine::Current().LoadScene(_sceneName)) {
      Platform::Log::Error("SceneLoader: scene '{}' does not exist", _sceneName);
      // The current scene is faded back in, and the caller's callback is not run.
      _isLoadingScene = false;
      _isExitFromScene = false;
      _transitionTime = 0;
    }
  } else {
    Platform::Log::Info("Scene loading time: {}", Platform::Time::UnscaledTime() - _startLoadingTime);
    isActive = false;
    _isStarted = false;
    Engine::Current().Destroy(&GetGameObject());
  }
}

void SceneLoader::OnSceneLoaded() {
  if (!_isLoadingScene) return;
  _skipFrame = true;
  _isLoadingScene = false;
  _isExitFromScene = false;
  _transitionTime = 0;
  // Emptied before the call, so the callback cannot run twice.
  if (auto cb = std::exchange(_onLoadedCallback, nullptr)) cb();
}

void SceneLoader::LateUpdate() {
  if (!_isStarted || _currentColor.a <= 0) return;
  // The full-screen fade, drawn over everything.
  Platform::Engine& e = Engine::Current();
  Platform::UiDrawCommand cmd;
  cmd.kind = Platform::UiDrawCommand::Kind::Rect;
  cmd.min = {0, 0};
  cmd.max = {static_cast<float>(e.GetInput().ScreenWidth()), static_cast<float>(e.GetInput().ScreenHeight())};
  cmd.color = _currentColor;
  e.Rendering().UiCommands().push_back(cmd);
}

void SceneLoader::OnDestroy() {
  // For an object destroyed in mid-fade. After a normal end _isStarted is already false, so a
  // loader started meanwhile keeps its isActive.
  if (_isStarted) isActive = false;
}

}  // namespace Game
