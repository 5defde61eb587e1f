#include "PlayBot.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "core/contracts/IEnemy.h"
#include "core/contracts/IKillable.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLoader.h"
#include "core/utils/Layers.h"
#include "cover/camera/CoverModeCameraZoom.h"
#include "cover/level/CoverPatternController.h"
#include "cover/obstacles/Obstacles.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/tutorials/ArmoredTutorial.h"
#include "cover/tutorials/BaseCoverModeShootTutorialLogic.h"
#include "cover/tutorials/EnergySphereTutorial.h"
#include "cover/tutorials/Tutorial.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "shooting/enemies/Enemy.h"
#include "ui/framework/ScreenManager.h"

namespace PlayScript {

namespace {

// The button the last press was given for, to tell it.
std::string& LastPressed() {
  static std::string pressed;
  return pressed;
}

// The buttons the road presses, by screen and button name, first match wins:
// a popup above a result screen above the menu.
struct Press {
  std::string_view screen;
  std::string_view button;
};
constexpr Press kPresses[] = {
    {"AndroidRateGameScreen", "CloseButton"},
    {"GameOverScreen", "RestartButton"},
    // The booster offer before a level is declined once its no-thanks shows.
    {"BuyBoosterScreen", "NoThanks"},
    {"LevelCompleteScreen", "ContinueButton"},
    // The win screen's map waits for a tap after a boss.
    {"LevelCompleteScreen", "TapToContinue"},
    // The win screen's offers (a gun to buy, a chest, a reward) are declined,
    // and a free chest is opened.
    {"LevelCompleteScreen", "NoThanks"},
    {"LevelCompleteScreen", "OpenFree"},
    // The home screen's offer popups are closed.
    {"StarterPackScreen", "CloseButton"},
    {"StarterPackExtendedScreen", "CloseButton"},
    {"GunOfferScreen", "CloseButton"},
    {"GunOfferExtendedScreen", "CloseButton"},
    // A bank or a purchase's shortage popup is left as it came.
    {"BankScreen", "CloseButton"},
    {"NotEnoughGears", "CloseButton"},
    // The live event: its home popup leads to the city, the city's play
    // button into its level, the reward screen back to the city.
    {"EventPopup", "ContinueButton"},
    {"EventReward", "ContinueButton"},
    // Out of energy: the free energy's video, else the popup is closed.
    {"EventNoEnergy", "FreeEnergyButton"},
    {"EventNoEnergy", "CloseButton"},
    {"EventMain", "PlayButton"},
    {"MainMenu", "StartButton"},
};

// What a spending player takes before declining: the booster screen's offer,
// the win screen's outfit.
constexpr Press kTakes[] = {
    {"BuyBoosterScreen", "GetFree"},
    {"BuyBoosterScreen", "Video"},
    // The shield offer's video gives its count of shields.
    {"BuyBoosterScreen", "VideoWithCount"},
    {"LevelCompleteScreen", "GetFree"},
    {"LevelCompleteScreen", "GetButton"},
};

// The name of the screen (the root below the canvas) a widget belongs to.
bool OnScreen(const Platform::GameObject& widget, std::string_view screen) {
  for (const Platform::Transform* t = &widget.GetTransform(); t; t = t->Parent()) {
    std::string_view name = t->GetGameObject().Name();
    if (name.starts_with(screen)) return true;
  }
  return false;
}

// In a cover round the zoom hands the main camera its view in the frame's
// updates, where the shot reads it, and the camera brain puts the live
// camera's view back by the frame's end, where this bot looks. A target as
// small as a pane seen edge on, or a runner far off, is met only with the
// view the shot will see.
Platform::Vector3 ScreenPointForTheShot(const Platform::Camera& camera, const Platform::Vector3& world) {
  std::vector<Game::CoverModeCameraZoom*> zooms;
  Platform::Engine::Current().FindObjectsOfType(zooms);
  const Platform::VirtualCamera* cabin = zooms.empty() ? nullptr : zooms.front()->Camera();
  Platform::Camera* main = Platform::Camera::Main();
  if (!cabin || main != &camera) return camera.WorldToScreenPoint(world);
  const float seen = main->fieldOfView;
  main->fieldOfView = cabin->fieldOfView;
  const Platform::Vector3 s = main->WorldToScreenPoint(world);
  main->fieldOfView = seen;
  return s;
}

// No hostage on the finger's ray to `target`, nor on the rays the shot's aim
// assist tries around it.
bool ClearOfHostages(const Platform::Camera& camera, Platform::Vector2 finger, const Platform::Vector3& target) {
  const auto ray = camera.ScreenPointToRay(finger);
  const float reach = glm::length(target - ray.origin) + 0.5f;
  const Platform::Vector3 side = glm::normalize(glm::cross(ray.direction, Platform::Vector3{0, 1, 0}));
  const Platform::Vector3 up = glm::cross(side, ray.direction);
  for (int i = -1; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    const Platform::Vector3 d =
        i < 0 ? ray.direction : glm::normalize(ray.direction + 0.06f * (std::cos(a) * side + std::sin(a) * up));
    if (Platform::Physics::Raycast(ray.origin, d, reach, Game::LayerMaskCustom::Hostage)) return false;
  }
  return true;
}

// A button of the screens (the pause button over the top of the view) would
// take a shot's tap there.
bool OnAButton(Platform::Vector2 at) {
  const Platform::UiSystem* ui = Platform::UiSystem::Find();
  const Platform::GameObject* hit = ui ? ui->Raycast(at) : nullptr;
  for (const Platform::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
    if (const auto* b = t->GetGameObject().GetComponent<Platform::Button>(); b && b->IsInteractable()) return true;
  return false;
}

}  // namespace

std::optional<Platform::Vector2> PlayBot::NextTap(double now) {
  const double since = now - _lastTap;
  if (LosingThisAttempt())
    if (const UI::ScreenManager* screens = UI::ScreenManager::Instance();
        screens && screens->IsScreenShown(Game::UIScreens::GameOverScreen))
      _lostOnce = true;
  std::optional<Platform::Vector2> tap;
  _lastAim = "button";
  if (since >= _plan.secondsBetweenTaps) tap = ButtonToPress();
  if (tap) _lastAim = LastPressed();
  else _lastAim = "shot";
  if (!tap && since >= _plan.secondsBetweenShots && Game::DataStorage::Data::LevelState().GameStarted)
    tap = TargetToShoot();
  if (tap) _lastTap = now;
  return tap;
}

namespace {

std::string PathOf(const Platform::GameObject& go) {
  std::string path;
  for (const Platform::Transform* t = &go.GetTransform(); t; t = t->Parent())
    path = std::string(t->GetGameObject().Name()) + (path.empty() ? "" : "/" + path);
  return path;
}

// What a touch at the button's centre meets when that is not the button (or
// a part of it): a screen or a veil above it.
const Platform::GameObject* CoveredBy(const Platform::Button& b, Platform::Vector2 at) {
  const Platform::UiSystem* ui = Platform::UiSystem::Find();
  const Platform::GameObject* hit = ui ? ui->Raycast(at) : nullptr;
  if (!hit) return nullptr;
  for (const Platform::Transform* t = &hit->GetTransform(); t; t = t->Parent())
    if (&t->GetGameObject() == &b.GetGameObject()) return nullptr;
  return hit;
}

// The centre of the interactable button `press` names, if one shows.
std::optional<Platform::Vector2> Find(const std::vector<Platform::Button*>& buttons, const Press& press) {
  for (Platform::Button* b : buttons) {
    if (b->GetGameObject().Name() != press.button || !b->IsInteractable() ||
        !b->GetGameObject().ActiveInHierarchy() || !OnScreen(b->GetGameObject(), press.screen))
      continue;
    auto* rect = b->GetGameObject().GetComponent<Platform::RectTransform>();
    if (!rect) continue;
    const Platform::Rect r = rect->ScreenRect();
    const Platform::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    if (CoveredBy(*b, at)) continue;  // a tap there would not reach it
    LastPressed() = std::string(press.screen) + "/" + std::string(press.button);
    return at;
  }
  return std::nullopt;
}

std::vector<Platform::Button*> Buttons() {
  std::vector<Platform::Button*> buttons;
  Platform::Engine::Current().FindObjectsOfType(buttons);
  return buttons;
}

}  // namespace

std::optional<Platform::Vector2> PlayBot::ButtonToPress() {
  if (_plan.errands)
    if (auto errand = ErrandToRun()) return errand;
  const std::vector<Platform::Button*> buttons = Buttons();
  for (const Press& press : kPresses)
    if (auto at = Find(buttons, press)) {
      if (press.screen == "StarterPackScreen") _starterPackClosed = true;
      return at;
    }
  return std::nullopt;
}

std::optional<Platform::Vector2> PlayBot::ErrandToRun() {
  const std::vector<Platform::Button*> buttons = Buttons();
  // A coin pack from the bank the gun shop's shortage opened.
  if (!_coinPackBought)
    if (auto at = Find(buttons, {"BankScreen", "Buy"})) {
      _coinPackBought = true;
      return at;
    }
  // The starter pack, once its popup was closed: from the home banner.
  if (_starterPackClosed && !_starterPackBought) {
    if (auto at = Find(buttons, {"StarterPackScreen", "BuyButton"})) {
      _starterPackBought = true;
      return at;
    }
    if (auto at = Find(buttons, {"MainMenu", "StarterPackBanner"})) return at;
  }
  // The win screen's gun shop, once a win, until the bank was used.
  if (!_coinPackBought && _shopTriedOnLevel != Game::Var::CurrentLevel())
    if (auto at = Find(buttons, {"LevelCompleteScreen", "BuyButton"})) {
      _shopTriedOnLevel = Game::Var::CurrentLevel();
      return at;
    }
  for (const Press& take : kTakes)
    if (auto at = Find(buttons, take)) return at;
  return std::nullopt;
}

std::optional<Platform::Vector2> PlayBot::TargetToShoot() {
  Platform::Camera* camera = Platform::Camera::Main();
  if (!camera) return std::nullopt;
  if (auto answer = TutorialAnswer(*camera)) return answer;
  if (auto button = ObstacleButton(*camera)) return button;
  const bool cover = Game::DataStorage::Data::LevelState().Mode == Game::GameMode::Cover;
  const bool tapHostage = LosingThisAttempt() && (!cover || Game::Var::CurrentCoverCheckpoint() >= 1);
  std::vector<Game::IKillable*> characters;
  Platform::Engine::Current().FindObjectsOfType(characters);
  // Of those in reach, the one that fires soonest: a player downs the enemy
  // about to shoot before the tough one that shoots later.
  std::optional<Platform::Vector2> best;
  float bestShot = 2;
  for (Game::IKillable* k : characters) {
    const bool hostage = k->CharacterObject().Layer() == Game::LayerIndex(Game::Layers::Hostage);
    if (!k->IsAlive() || hostage != tapHostage) continue;
    // The body's centre, else its head: an enemy holding a hostage before it
    // is shot above the hostage, so that neither the ray nor the shot's aim
    // assist meets the hostage.
    std::optional<Platform::Vector2> aim;
    for (const float up : {0.0f, 0.55f, 0.85f}) {
      const Platform::Vector3 point = k->Center() + Platform::Vector3{0, up, 0};
      const Platform::Vector3 s = ScreenPointForTheShot(*camera, point);
      if (s.z <= 0) break;  // behind the camera
      const Platform::Vector2 p{s.x, s.y};
      if (!InTapArea(p) || OnAButton(p)) continue;
      if (tapHostage || ClearOfHostages(*camera, p, point)) {
        aim = p;
        break;
      }
    }
    if (!aim) continue;
    const Platform::Vector2 p = *aim;
    const auto* enemy = dynamic_cast<const Game::Enemy*>(k);
    const float shot = !enemy                    ? 1.0f
                       : enemy->Phases().empty() ? enemy->ShootPercent()
                                                 : enemy->Phases().front()._startShootPercent;
    if (!best || shot < bestShot) best = p, bestShot = shot;
  }
  return best;
}

// An obstacle holding the hostages waits for a shot at its button: the
// hostages stand still meanwhile, and the chasers close in.
std::optional<Platform::Vector2> PlayBot::ObstacleButton(const Platform::Camera& camera) const {
  std::vector<Game::ObstacleLogicBase*> obstacles;
  Platform::Engine::Current().FindObjectsOfType(obstacles);
  for (const Game::ObstacleLogicBase* o : obstacles) {
    const auto* button = dynamic_cast<const Game::ButtonExplosionActivated*>(o->Button());
    if (o->IsFinished() || o->Blockers().empty() || !button || button->IsDisabled()) continue;
    const Platform::Vector3 s = ScreenPointForTheShot(camera, button->GetCenter());
    if (s.z > 0 && InTapArea({s.x, s.y}) && !OnAButton({s.x, s.y})) return Platform::Vector2{s.x, s.y};
  }
  return std::nullopt;
}

// A frozen tutorial waits for its answer: a shot at what it points at (its
// enemy, the damaged armored enemy, the energy sphere), or any tap to close
// the explosion message.
std::optional<Platform::Vector2> PlayBot::TutorialAnswer(const Platform::Camera& camera) {
  std::vector<CoverMode::BaseTutorial*> tutorials;
  Platform::Engine::Current().FindObjectsOfType(tutorials);
  for (const CoverMode::BaseTutorial* t : tutorials) {
    if (!t->Frozen()) continue;
    std::optional<Platform::Vector3> aim;
    if (const auto* classic = dynamic_cast<const CoverMode::Tutorial*>(t)) {
      if (classic->tutorialType == CoverMode::TutorialType::Explosion) {
        const Platform::Input& input = Platform::Engine::Current().GetInput();
        return Platform::Vector2{input.ScreenWidth() / 2.0f, input.ScreenHeight() / 2.0f};
      }
      const Platform::GameObject* target = classic->targetObject.GetAlive();
      const auto* k = target ? target->GetComponent<Game::IKillable>() : nullptr;
      if (k && k->IsAlive()) aim = k->Center();
    } else if (const auto* armored = dynamic_cast<const CoverMode::ArmoredTutorial*>(t)) {
      if (const Game::IEnemy* e = armored->TargetEnemy(); e && e->IsAlive()) aim = e->Center();
    } else if (dynamic_cast<const CoverMode::EnergySphereTutorial*>(t)) {
      aim = t->GetTransform().Position();
    } else if (const auto* cover = dynamic_cast<const CoverMode::BaseCoverModeShootTutorialLogic*>(t->Logic())) {
      // A cover tutorial lets through only a shot whose touch meets its target.
      if (cover->Showing() && cover->GetTutorialTarget()) aim = cover->GetTutorialTargetPoint();
    }
    if (!aim) continue;
    // Centre first, then up and down the body, then to its sides.
    static constexpr Platform::Vector3 kParts[] = {{0, 0, 0}, {0, 0.5f, 0}, {0, -0.5f, 0}, {0, 0.9f, 0},
                                                   {0.3f, 0, 0}, {-0.3f, 0, 0}};
    if (dynamic_cast<const CoverMode::ArmoredTutorial*>(t)) *aim += kParts[_answerTries++ % std::size(kParts)];
    const Platform::Vector3 s = ScreenPointForTheShot(camera, *aim);
    if (s.z > 0) return Platform::Vector2{s.x, s.y};
  }
  return std::nullopt;
}

std::string PlayBot::CoverLevel() {
  const auto* level = Platform::Engine::Current().FindObjectOfType<Game::CoverPatternController>();
  if (!level) return {};
  // The level's root has no name of its own: what stands on its way tells it.
  std::vector<Game::ObstacleLogicBase*> obstacles;
  Platform::Engine::Current().FindObjectsOfType(obstacles);
  std::string out = level->GetName() + " with " + std::to_string(obstacles.size()) + " obstacle(s)";
  for (const Game::ObstacleLogicBase* o : obstacles) out += " " + std::string(o->GetGameObject().Name());
  return out;
}

std::string PlayBot::ShownScreens() {
  std::string out;
  if (const UI::ScreenManager* screens = UI::ScreenManager::Instance())
    if (const Platform::GameObject* parent = screens->GetScreensParent())
      for (const Platform::Transform* t : parent->GetTransform().Children())
        if (t && t->GetGameObject().ActiveSelf()) out += (out.empty() ? "" : ", ") + std::string(t->GetGameObject().Name());
  return out;
}

std::string PlayBot::DescribeStall() const {
  std::string out;
  if (const UI::ScreenManager* screens = UI::ScreenManager::Instance())
    if (const Platform::GameObject* parent = screens->GetScreensParent())
      for (const Platform::Transform* t : parent->GetTransform().Children())
        if (t && t->GetGameObject().ActiveSelf()) out += fmt::format("  screen {}\n", t->GetGameObject().Name());
  out += fmt::format("  time scale {:.2f}\n", Platform::Time::TimeScale());
  if (Game::SceneLoader::IsActive()) out += "  a scene change runs (new scene loads are ignored)\n";

  std::vector<CoverMode::BaseTutorial*> tutorials;
  Platform::Engine::Current().FindObjectsOfType(tutorials);
  for (const CoverMode::BaseTutorial* t : tutorials) {
    if (!t->Frozen()) continue;
    const Platform::Vector3 p = t->GetTransform().Position();
    out += fmt::format("  frozen tutorial {} of type {} at ({:.2f}, {:.2f}, {:.2f})\n", t->GetGameObject().Name(),
                       static_cast<int>(t->Type()), p.x, p.y, p.z);
    if (const auto* cover = dynamic_cast<const CoverMode::BaseCoverModeShootTutorialLogic*>(t->Logic())) {
      const Platform::Transform* target = cover->GetTutorialTarget();
      out += fmt::format("    waits for a shot at {}{}\n", target ? target->GetGameObject().Name() : "nothing",
                         cover->Showing() ? "" : " (its message not shown)");
      if (const Platform::Camera* camera = Platform::Camera::Main(); camera && target) {
        const Platform::Vector3 s = camera->WorldToScreenPoint(cover->GetTutorialTargetPoint());
        out += fmt::format("    its point on screen ({:.0f}, {:.0f}); a touch there meets:", s.x, s.y);
        const auto ray = camera->ScreenPointToRay({s.x, s.y});
        for (const Platform::RaycastHit& hit : Platform::Physics::RaycastAll(ray.origin, ray.direction, 60))
          if (const Platform::Collider* c = hit.GetCollider())
            out += fmt::format(" {} (layer {}, {:.1f})", PathOf(c->GetGameObject()), c->GetGameObject().Layer(),
                               hit.distance);
        out += "\n";
      }
    }
  }
  std::vector<Platform::Button*> buttons;
  Platform::Engine::Current().FindObjectsOfType(buttons);
  for (Platform::Button* b : buttons) {
    if (!b->IsInteractable() || !b->GetGameObject().ActiveInHierarchy()) continue;
    out += "  button " + PathOf(b->GetGameObject());
    if (auto* rect = b->GetGameObject().GetComponent<Platform::RectTransform>()) {
      const Platform::Rect r = rect->ScreenRect();
      if (const Platform::GameObject* cover = CoveredBy(*b, {r.x + r.width / 2, r.y + r.height / 2}))
        out += ", covered by " + PathOf(*cover);
    }
    out += "\n";
  }
  const Platform::Camera* camera = Platform::Camera::Main();
  std::vector<Game::IKillable*> characters;
  Platform::Engine::Current().FindObjectsOfType(characters);
  for (Game::IKillable* k : characters) {
    if (!k->IsAlive()) continue;
    const Platform::Vector3 c = k->Center();
    const Platform::Vector3 s = camera ? camera->WorldToScreenPoint(c) : Platform::Vector3{};
    out += fmt::format("  alive {} at ({:.2f}, {:.2f}, {:.2f}), screen ({:.0f}, {:.0f}, depth {:.2f}){}\n",
                       k->CharacterObject().Name(), c.x, c.y, c.z, s.x, s.y, s.z,
                       InTapArea({s.x, s.y}) && s.z > 0 ? "" : ", off the tap area");
  }
  // Obstacles holding runners, with their button.
  std::vector<Game::ObstacleLogicBase*> obstacles;
  Platform::Engine::Current().FindObjectsOfType(obstacles);
  for (const Game::ObstacleLogicBase* o : obstacles) {
    if (o->IsFinished() || o->Blockers().empty()) continue;
    const Platform::Vector3 p = o->GetTransform().Position();
    const auto* button = dynamic_cast<const Game::ButtonExplosionActivated*>(o->Button());
    out += fmt::format("  obstacle {} at ({:.2f}, {:.2f}, {:.2f}) holds {} runner(s)", o->GetGameObject().Name(), p.x, p.y,
                       p.z, o->Blockers().size());
    if (!button) out += ", no button to press\n";
    else if (button->IsDisabled()) out += ", its button disabled\n";
    else if (camera) {
      const Platform::Vector3 s = camera->WorldToScreenPoint(button->GetCenter());
      out += fmt::format(", its button on screen ({:.0f}, {:.0f}, depth {:.2f}){}\n", s.x, s.y, s.z,
                         InTapArea({s.x, s.y}) && s.z > 0 ? "" : ", off the tap area");
    } else out += "\n";
  }
  // Cover runners still on their way, with or without a living body.
  std::vector<Game::EnemyRunnerController*> runners;
  Platform::Engine::Current().FindObjectsOfType(runners);
  for (const Game::EnemyRunnerController* r : runners) {
    if (!r->GetGameObject().ActiveInHierarchy()) continue;
    const Platform::Vector3 p = r->GetTransform().Position();
    const Game::IEnemy* e = r->Enemy();
    out += fmt::format("  runner {} at ({:.2f}, {:.2f}, {:.2f}){}{}\n", r->GetGameObject().Name(), p.x, p.y, p.z,
                       !e ? ", no enemy" : e->IsAlive() ? "" : ", its enemy dead", r->ChaseRunning() ? ", chasing" : "");
  }
  return out.empty() ? "  nothing to press or shoot\n" : out;
}

bool PlayBot::LosingThisAttempt() const {
  return Game::Var::CurrentLevel() == _plan.loseOnLevel && Game::Var::LevelAttempt() <= 1 && !_lostOnce;
}

bool PlayBot::InTapArea(Platform::Vector2 p) const {
  const Platform::Input& input = Platform::Engine::Current().GetInput();
  const float w = static_cast<float>(input.ScreenWidth()), h = static_cast<float>(input.ScreenHeight());
  return p.x >= w / 2 - _tapArea.left * w && p.x <= w / 2 + _tapArea.right * w && p.y >= h / 2 - _tapArea.down * h &&
         p.y <= h / 2 + _tapArea.up * h;
}

}  // namespace PlayScript
