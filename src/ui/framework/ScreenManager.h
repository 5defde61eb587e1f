#pragma once
// Shows and hides the scene's screens by id: at most one live instance per
// id, built from the template the mapping names, and a stack of the screens
// each open popup has covered.
//
// One manager per level scene; Instance is the current scene's and reads
// null once that scene is gone. The mapping is handed over once, at
// start-up, before any level scene starts.
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/types/UIScreens.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/framework/BaseScreen.h"
#include "ui/framework/UIPrefabMapping.h"

namespace UI {

class ScreenManager final : public Platform::Component {
 public:
  ScreenManager() { SetFrameHooks(kLateUpdate); }

  // Also logs, once, the screen ids it has no template for.
  static void SetMapping(std::shared_ptr<const UIPrefabMapping> mapping);
  [[nodiscard]] static const std::shared_ptr<const UIPrefabMapping>& Mapping();
  [[nodiscard]] static ScreenManager* Instance() { return _instance.GetAlive(); }

  // Set in the scene (by the screen root's template).
  Platform::Handle<Platform::GameObject> _screensParent;
  Platform::Handle<Platform::GameObject> _notHideScreensParent;
  // The layer of the round's world widgets, drawn behind every screen; it
  // fades out while a screen with a RoundCover is shown and active.
  Platform::Handle<Platform::CanvasGroup> _worldWidgets;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The shown screen of this id, or a new one. Null (logged, nothing sent to
  // analytics) when the mapping has no template for the id.
  BaseScreen* Show(Game::UIScreens id, bool showInNotHide = false);
  void Hide(Game::UIScreens id);
  [[nodiscard]] BaseScreen* TryGetScreen(Game::UIScreens id) const;
  [[nodiscard]] bool IsScreenShown(Game::UIScreens id) const { return TryGetScreen(id) != nullptr; }
  // The header widget template of an id; invalid when the mapping has none.
  [[nodiscard]] Platform::Template GetComponent(Game::UIComponents id) const;
  [[nodiscard]] Platform::GameObject* GetScreensParent() const { return _screensParent.GetAlive(); }
  // Whether Show of this id would find a template.
  [[nodiscard]] bool HasTemplate(Game::UIScreens id) const { return TemplateFor(id).Valid(); }

  // Deactivates every active shown screen that is not closing and pushes
  // their ids (possibly none) as one entry.
  void PushAllScreensToStack();
  // Activates the still-shown screens of the newest entry; nothing on an
  // empty stack.
  void PopScreensStack();
  [[nodiscard]] size_t StackDepth() const noexcept { return _screensStack.size(); }
  [[nodiscard]] const std::vector<Game::UIScreens>& StackEntry(size_t index) const { return _screensStack.at(index); }

 private:
  [[nodiscard]] Platform::Template TemplateFor(Game::UIScreens id) const;
  void OnScreenClosed(BaseScreen& screen);

  static inline Platform::Handle<ScreenManager> _instance;
  static inline std::shared_ptr<const UIPrefabMapping> _prefabMapping;
  // Ids the handed-over mapping has no template for; Show answers null for
  // them without a log line (the start-up line named them).
  static inline std::vector<Game::UIScreens> _withoutTemplate;

  std::unordered_map<Game::UIScreens, ChunkSaveSystem::GameObjectLink> _screenPrefabs;
  std::unordered_map<Game::UIComponents, ChunkSaveSystem::GameObjectLink> _componentPrefabs;
  std::unordered_map<Game::UIScreens, Platform::Template> _preloadedScreens;
  std::unordered_map<Game::UIScreens, Platform::Handle<BaseScreen>> _shownScreens;
  std::vector<std::vector<Game::UIScreens>> _screensStack;
  std::vector<Platform::Handle<BaseScreen>> _roundCovers;  // shown screens that cover the round
};

}  // namespace UI
