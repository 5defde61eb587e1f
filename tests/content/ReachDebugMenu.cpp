#include "content/ReachDebugMenu.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/ui/Text.h"  // before the debug buttons header, which needs it whole
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/scene/SceneLoader.h"
#include "cover/props/CoverProps.h"
#include "flow/cover/CoverModeController.h"
#include "flow/cover/CoverModeGameController.h"
#include "flow/debug/CoverModeDebugFunctionality.h"
#include "integration/StandInPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Render.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "services/debug/DebugMenu.h"
#include "services/debug/DebugMenuTemplate.h"
#include "shooting/projectiles/CallbackOnDisable.h"
#include "shooting/projectiles/BoltController.h"
#include "shooting/enemies/Enemy.h"
#include "core/scene/LevelState.h"

namespace ReachTests {

namespace {

using Game::DebugMenu;

constexpr float kFrame = 1.0f / 60.0f;
// The crowd the huge-crowds switch lets loose: a few runners a spawner, so the round stays quick.
constexpr const char* kCrowdSize = "60";
constexpr std::string_view kCrossbow = "Crossbow1";
constexpr const char* kClassicLevel = "3";

Platform::Vector2 CentreOf(const Platform::GameObject& go) {
  Platform::Rect r = Platform::RectTransform::Of(go)->ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

void TapAt(Platform::Engine& engine, Platform::Vector2 at) {
  engine.GetInput().PushPointer({0, Platform::PointerEventType::Down, at});
  engine.Step(kFrame);
  engine.GetInput().PushPointer({0, Platform::PointerEventType::Up, at});
  engine.Step(kFrame);
}

Platform::GameObject* MenuObject(const Platform::Engine& engine) {
  for (Platform::GameObject* root : engine.Roots())
    if (root && std::string_view(root->Name()).starts_with("DebugMenu")) return root;  // "DebugMenu(Clone)"
  return nullptr;
}

// A tap on the menu's control at `path`; false when it is not shown.
bool Tap(Platform::Engine& engine, Platform::GameObject& menu, const std::string& path) {
  Platform::Transform* t = menu.GetTransform().Find(path);
  if (!t || !t->GetGameObject().ActiveInHierarchy()) return false;
  TapAt(engine, CentreOf(t->GetGameObject()));
  return true;
}

std::string TabPath(DebugMenu::Tab tab) { return "Panel/Tab" + std::to_string(static_cast<int>(tab)); }
std::string TabButton(DebugMenu::Tab tab) { return "Panel/TabButton" + std::to_string(static_cast<int>(tab)); }

// The aids of the first tab, each by a tap on its toggle; how many came on.
int SwitchOnTheAids(Platform::Engine& engine, Platform::GameObject& menu) {
  std::vector<Platform::Toggle*> toggles;
  menu.GetComponentsInChildren(toggles);
  int switched = 0;
  for (Platform::Toggle* toggle : toggles) {
    if (!std::string_view(toggle->GetGameObject().Name()).starts_with("Aid") || toggle->IsOn()) continue;
    TapAt(engine, CentreOf(toggle->GetGameObject()));
    switched += toggle->IsOn() ? 1 : 0;
  }
  return switched;
}

// The crowd size typed on the key pad, then huge crowds switched on.
bool SwitchOnHugeCrowds(Platform::Engine& engine, Platform::GameObject& menu) {
  constexpr auto tab = DebugMenu::Tab::Cover;
  if (!Tap(engine, menu, TabButton(tab)) || !Tap(engine, menu, TabPath(tab) + "/Crowd size")) return false;
  for (int i = 0; i < 6; ++i) Tap(engine, menu, "Keypad/Delete");
  for (const char key : std::string_view(kCrowdSize)) Tap(engine, menu, std::string("Keypad/Key") + key);
  Tap(engine, menu, "Keypad/Enter");
  const auto huge = static_cast<int>(DebugMenu::Toggle::CoverModeHugeCrowds);
  return Tap(engine, menu, TabPath(tab) + "/Toggle" + std::to_string(huge)) && DebugMenu::ToggleState(DebugMenu::Toggle::CoverModeHugeCrowds);
}

// The crossbow from the weapon dropdown's list, paged to.
bool ChooseTheCrossbow(Platform::Engine& engine, Platform::GameObject& menu) {
  constexpr auto tab = DebugMenu::Tab::Skins;
  const DebugMenu* open = DebugMenu::Current();
  if (!open) return false;
  const auto& entries = open->weapons.entries;
  const auto it = std::find(entries.begin(), entries.end(), kCrossbow);
  if (it == entries.end()) return false;
  const int index = static_cast<int>(it - entries.begin());
  if (!Tap(engine, menu, TabButton(tab)) || !Tap(engine, menu, TabPath(tab) + "/Weapon")) return false;
  for (int page = 0; page < index / Game::Debug::DebugMenuView::kChoicesPerPage; ++page)
    Tap(engine, menu, "Panel/Chooser/Next");
  Tap(engine, menu, "Panel/Chooser/Entry" + std::to_string(index % Game::Debug::DebugMenuView::kChoicesPerPage));
  return open->weapons.selected == index;
}

bool RoundRuns(Platform::Engine& engine) {
  auto* driver = engine.FindObjectOfType<Game::CoverModeController>();
  return driver && driver->Controller() && driver->Controller()->IsStarted();
}

// Scenes the engine loaded since the menu was first used.
int& SceneLoads() {
  static int loads = 0;
  return loads;
}

// Frames until the round the menu's close asked for runs: the reload fades
// out first, and the old round runs on until the scene goes; the loader
// fades in after, and refuses another load until it is done.
bool WaitForTheRebuiltRound(Platform::Engine& engine, int loadsBefore, bool cover) {
  for (int frames = 0; frames < 60 * 15; ++frames) {
    const bool runs = cover ? RoundRuns(engine) : Game::DataStorage::Data::LevelState().LevelStarted;
    if (SceneLoads() > loadsBefore && !Game::SceneLoader::IsActive() && runs) return true;
    RoadTests::StartFromTheMenu();
    engine.Step(kFrame);
  }
  return false;
}

// A tap on the first enemy in view that is up; false when none is.
bool ShootAnEnemy(Platform::Engine& engine) {
  Platform::Camera* camera = Game::DataStorage::Data::SceneLinks().MainCamera();
  if (!camera) return false;
  std::vector<Game::Enemy*> enemies;
  engine.FindObjectsOfType(enemies);
  const auto& input = engine.GetInput();
  for (Game::Enemy* enemy : enemies) {
    if (!enemy->IsAlive()) continue;
    const Platform::Vector3 at = camera->WorldToScreenPoint(enemy->Center());
    if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x > static_cast<float>(input.ScreenWidth()) ||
        at.y > static_cast<float>(input.ScreenHeight()))
      continue;
    TapAt(engine, {at.x, at.y});
    return true;
  }
  return false;
}

// The rebuilt round until `done`, at most `maxFrames`; with `shoot`, a tap on
// an enemy in view every tenth of a second. How many shots it took.
template <typename Done>
int PlayUntil(Platform::Engine& engine, Done done, int maxFrames, bool shoot) {
  int shots = 0;
  for (int frames = 0; frames < maxFrames && !done(); ++frames) {
    engine.Step(kFrame);
    if (shoot && frames % 6 == 0 && ShootAnEnemy(engine)) {
      frames += 2;
      ++shots;
    }
  }
  return shots;
}

// Taps the round's debug button; the menu's object, or null with a line on `log`.
Platform::GameObject* OpenTheMenu(Platform::Engine& engine, std::string& log) {
  auto* debug = engine.FindObjectOfType<Game::CoverModeDebugFunctionality>();
  Platform::Transform* open = debug ? debug->GetTransform().Find("DebugMenu") : nullptr;
  if (!open) {
    log += "no debug button in this scene\n";
    return nullptr;
  }
  TapAt(engine, CentreOf(open->GetGameObject()));
  Platform::GameObject* menu = MenuObject(engine);
  if (!menu) {
    const Platform::Rect r = Platform::RectTransform::Of(open->GetGameObject())->ScreenRect();
    log += fmt::format("the debug button opened no menu (button at {} {} {} {}, shown {})\n", r.x, r.y, r.width,
                       r.height, open->GetGameObject().ActiveInHierarchy());
  }
  return menu;
}

// Closes the menu, whose changes ask for the level again, and waits for the new round.
bool CloseAndRebuild(Platform::Engine& engine, Platform::GameObject& menu, std::string& log, bool cover = true) {
  const int loads = SceneLoads();
  Tap(engine, menu, "Panel/Close");
  if (WaitForTheRebuiltRound(engine, loads, cover)) return true;
  auto* driver = engine.FindObjectOfType<Game::CoverModeController>();
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  std::string shown;
  if (screens)
    for (int id = 0; id < 60; ++id)
      if (screens->TryGetScreen(static_cast<Game::UIScreens>(id))) shown += std::to_string(id) + " ";
  log += fmt::format("the rebuilt round never started (loads {} -> {}, driver {}, controller {}, screens {})\n", loads,
                     SceneLoads(), driver != nullptr, driver && driver->Controller(), shown);
  return false;
}

}  // namespace

void UseTheDebugMenu(Platform::Engine& engine, std::string& log) {
  engine.sceneLoaded.push_back([](const std::string&) { ++SceneLoads(); });
  Platform::GameObject* menu = OpenTheMenu(engine, log);
  if (!menu) return;
  // The first opening shows the first tab, where the aids sit.
  const int aids = SwitchOnTheAids(engine, *menu);
  // One of each kind besides the toggles: a field, a dropdown and an action.
  const bool crowds = SwitchOnHugeCrowds(engine, *menu);
  const bool crossbow = ChooseTheCrossbow(engine, *menu);
  Tap(engine, *menu, TabButton(DebugMenu::Tab::Economy));
  const bool paid = Tap(engine, *menu, TabPath(DebugMenu::Tab::Economy) + "/+1000");
  log += fmt::format("debug menu: {} aids switched on, huge crowds {}, crossbow {}, coins {}\n", aids, crowds,
                     crossbow, paid);
  if (!CloseAndRebuild(engine, *menu, log)) return;
  PlayUntil(engine, [&] { return engine.FindObjectOfType<Game::AnimatorDistanceController>() != nullptr; }, 60 * 8,
            false);
  const bool crowd = engine.FindObjectOfType<Game::AnimatorDistanceController>() != nullptr;

  // The crossbow plays a classic level, whose enemies stand before walls:
  // huge crowds off, and a jump to it.
  menu = OpenTheMenu(engine, log);
  if (!menu) return;
  const auto huge = static_cast<int>(DebugMenu::Toggle::CoverModeHugeCrowds);
  Tap(engine, *menu, TabButton(DebugMenu::Tab::Cover));
  Tap(engine, *menu, TabPath(DebugMenu::Tab::Cover) + "/Toggle" + std::to_string(huge));
  Tap(engine, *menu, TabButton(DebugMenu::Tab::Levels));
  Tap(engine, *menu, TabPath(DebugMenu::Tab::Levels) + "/Go to level");
  for (const char key : std::string_view(kClassicLevel)) Tap(engine, *menu, std::string("Keypad/Key") + key);
  Tap(engine, *menu, "Keypad/Enter");
  if (!CloseAndRebuild(engine, *menu, log, false)) return;
  auto pinned = [&] { return engine.FindObjectOfType<Game::CallbackOnDisable>() != nullptr; };
  const int shots = PlayUntil(engine, pinned, 60 * 8, true);
  // How many bolts stayed in a body, for the line below.
  std::vector<Game::BoltController*> bolts;
  engine.FindObjectsOfType(bolts, true);
  int inBodies = 0;
  for (Game::BoltController* bolt : bolts) {
    const Platform::Transform* parent = bolt->GetTransform().Parent();
    inBodies += parent && parent->GetGameObject().GetComponentInParent<Game::Enemy>(true) ? 1 : 0;
  }
  log += fmt::format("rebuilt rounds: crowd controller {}; crossbow {} shots, {} bolts in bodies, a part pinned {}\n",
                     crowd, shots, inBodies, pinned());
}

}  // namespace ReachTests
