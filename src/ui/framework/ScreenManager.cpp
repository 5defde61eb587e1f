/*
 * Builds screens from templates and tracks the live ones by id. SetMapping must run before Awake,
 * which copies the mapping into lookup tables; Show then resolves a template, instantiates it, and
 * records the screen until its onClose handler removes it. The stack holds ids rather than
 * screens, so popping looks each one up again among those still shown. LateUpdate hides the world
 * widgets while a covering screen is active.
 */
#include "ui/framework/ScreenManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/RoundCover.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

namespace {

// Values 2 and 9 are not ids; 37 is the last.
constexpr int kLastScreenNumber = 37;

bool MappingHasTemplate(const UIPrefabMapping& mapping, Game::UIScreens id) {
  // The last record of an id wins, and a preloaded one over a link, as in Awake.
  for (auto it = mapping.preloaded.rbegin(); it != mapping.preloaded.rend(); ++it)
    if (it->type == id) return Platform::Registry::Instance().HasTemplate(it->prefab.path);
  for (auto it = mapping.mapping.rbegin(); it != mapping.mapping.rend(); ++it)
    if (it->type == id) return it->prefab.Load().Valid();
  return false;
}

}  // namespace

void ScreenManager::SetMapping(std::shared_ptr<const UIPrefabMapping> mapping) {
  _prefabMapping = std::move(mapping);
  // The list is static like the mapping, so a second hand-over has to start it afresh.
  _withoutTemplate.clear();
  if (!_prefabMapping) return;
  std::string names;
  for (int n = 0; n <= kLastScreenNumber; ++n) {
    const std::optional<Game::UIScreens> id = Game::UIScreensFromNumber(n);
    if (!id || MappingHasTemplate(*_prefabMapping, *id)) continue;
    _withoutTemplate.push_back(*id);
    names += names.empty() ? "" : ", ";
    names += ToString(*id);
  }
  // Screens the game does not build yet: said once here, not at every use.
  if (!names.empty()) Platform::Log::Info("ScreenManager: no template yet for {}; showing them does nothing", names);
}

const std::shared_ptr<const UIPrefabMapping>& ScreenManager::Mapping() { return _prefabMapping; }

void ScreenManager::Awake() {
  _instance = this;
  if (!_prefabMapping) {
    Platform::Log::Error("ScreenManager: no screen mapping was handed over; no screen can be shown");
    return;
  }
  // A later record of an id replaces an earlier one.
  for (const auto& m : _prefabMapping->mapping) _screenPrefabs[m.type] = m.prefab;
  for (const auto& m : _prefabMapping->components) _componentPrefabs[m.type] = m.prefab;
  for (const auto& m : _prefabMapping->preloaded) _preloadedScreens[m.type] = m.prefab;
}

void ScreenManager::LateUpdate() {
  bool covered = false;
  for (size_t i = 0; i < _roundCovers.size();) {
    BaseScreen* screen = _roundCovers[i].GetAlive();
    if (!screen) {
      // Fills the gap with the last handle and leaves i alone, so the moved handle is tested next:
      // in {A, gone, C}, slot 1 becomes C, the size drops to 2, and C is checked.
      _roundCovers[i] = _roundCovers.back();
      _roundCovers.pop_back();
      continue;
    }
    // No early exit once covered is true, because the rest of the list still has to be cleared of
    // dead handles. A covering screen that a popup has deactivated does not count.
    covered = covered || screen->GetGameObject().ActiveInHierarchy();
    ++i;
  }
  if (Platform::CanvasGroup* layer = _worldWidgets.GetAlive()) layer->alpha = covered ? 0.0f : 1.0f;
}

void ScreenManager::OnDestroy() {
  // The next scene's manager may already have claimed _instance in its Awake; this one must then
  // leave it alone.
  if (_instance.Get() == this) _instance.Reset();
}

Platform::Template ScreenManager::TemplateFor(Game::UIScreens id) const {
  if (auto it = _preloadedScreens.find(id); it != _preloadedScreens.end()) {
    // A preloaded record decides alone: if its path is not registered the result is invalid, even
    // when a link exists for the same id. MappingHasTemplate follows the same rule, so the
    // start-up list agrees with Show.
    if (Platform::Registry::Instance().HasTemplate(it->second.path)) return it->second;
    return {};
  }
  if (auto it = _screenPrefabs.find(id); it != _screenPrefabs.end()) return it->second.Load();
  return {};
}

BaseScreen* ScreenManager::Show(Game::UIScreens id, bool showInNotHide) {
  Platform::Log::Info("Show screen {}", ToString(id));
  // A screen already shown is returned as it is: its Show does not run again, it keeps its parent
  // whatever showInNotHide says, and no analytics event is sent.
  if (BaseScreen* shown = TryGetScreen(id)) return shown;

  Platform::GameObject* parent = showInNotHide ? _notHideScreensParent.GetAlive() : _screensParent.GetAlive();
  Platform::Template tpl = TemplateFor(id);
  if (!tpl.Valid()) {
    if (std::find(_withoutTemplate.begin(), _withoutTemplate.end(), id) == _withoutTemplate.end())
      Platform::Log::Error("ScreenManager: no template for screen {} ({}); not shown", ToString(id),
                           static_cast<int>(id));
    return nullptr;
  }
  Platform::GameObject* go =
      Platform::Engine::Current().Instantiate(tpl, parent ? &parent->GetTransform() : &GetTransform());
  BaseScreen* screen = go ? go->GetComponent<BaseScreen>() : nullptr;
  // The types must match because the screen is stored under the requested id but OnScreenClosed
  // looks it up by GetScreenType.
  if (!screen || screen->GetScreenType() != id) {
    Platform::Log::Error("ScreenManager: the template of screen {} holds no screen of that id; not shown",
                         ToString(id));
    if (go) Platform::Engine::Current().Destroy(go);
    return nullptr;
  }
  screen->onClose.Add(Game::Handler<BaseScreen&>::Bind(*this, &ScreenManager::OnScreenClosed));
  screen->Show();
  // Recorded only after the screen's own Show returns, so a PushAllScreensToStack made during that
  // Show covers the other screens and not this one.
  _shownScreens[id] = screen;
  if (go->GetComponentInChildren<RoundCover>(true)) _roundCovers.emplace_back(screen);
  screen->AfterShown();
  ScreenServices::LogScreen(std::string(ToString(id)));
  return screen;
}

void ScreenManager::OnScreenClosed(BaseScreen& screen) {
  screen.onClose.RemoveLast(Game::Handler<BaseScreen&>::Bind(*this, &ScreenManager::OnScreenClosed));
  auto it = _shownScreens.find(screen.GetScreenType());
  // Erases the entry only if it still points to this screen, so a late close cannot remove a newer
  // instance of the same id.
  if (it != _shownScreens.end() && it->second.Get() == &screen) _shownScreens.erase(it);
}

void ScreenManager::Hide(Game::UIScreens id) {
  if (BaseScreen* screen = TryGetScreen(id)) screen->Close();
}

BaseScreen* ScreenManager::TryGetScreen(Game::UIScreens id) const {
  auto it = _shownScreens.find(id);
  return it == _shownScreens.end() ? nullptr : it->second.GetAlive();
}

Platform::Template ScreenManager::GetComponent(Game::UIComponents id) const {
  auto it = _componentPrefabs.find(id);
  if (it == _componentPrefabs.end()) return {};
  return it->second.Load();
}

void ScreenManager::PushAllScreensToStack() {
  std::vector<Game::UIScreens> entry;
  for (const auto& [id, handle] : _shownScreens) {
    BaseScreen* screen = handle.GetAlive();
    // Screens already inactive belong to an older entry. With A open, popup B pushes {A} and popup
    // C then pushes {B}; popping twice brings back B, then A.
    if (!screen || screen->IsClosing() || !screen->GetGameObject().ActiveSelf()) continue;
    entry.push_back(id);
  }
  // Map order is arbitrary; deactivate in id order so logs and tests are stable.
  std::sort(entry.begin(), entry.end());
  for (Game::UIScreens id : entry) _shownScreens[id]->Deactivate();
  // Pushed even when empty, so that each push has one entry for its pop to take.
  _screensStack.push_back(std::move(entry));
}

void ScreenManager::PopScreensStack() {
  if (_screensStack.empty()) return;
  // The entry leaves the stack before any screen is activated, so an Activate that pushes or pops
  // works on a consistent stack.
  std::vector<Game::UIScreens> entry = std::move(_screensStack.back());
  _screensStack.pop_back();
  for (Game::UIScreens id : entry)
    if (BaseScreen* screen = TryGetScreen(id)) screen->Activate();
}

}  // namespace UI
