/*
 * Runs a chunk through set-up, activation and finish. StartInit strips decor and measures the
 * height, then a coroutine caches the counts and gathers the elements and path segments that the
 * later stages walk. ActivatePhysics lowers the enemy count by those the difficulty leaves out and
 * enables the elements in batches over several frames. Finish disables them and may start a timed
 * phase that Update drives. Elements are reached through handles, so ones destroyed between stages
 * are skipped.
 */
#include "chunks/flow/PatternController.h"

#include "chunks/props/Glass.h"
#include "chunks/props/SmallProps.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"

#include <exception>
#include <limits>

#include "core/configs/BonusLevelsConfigWrapper.h"
#include "core/contracts/IEnemy.h"
#include "core/data/Var.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "shooting/camera/CameraTransformManager.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"
#include "shooting/enemies/PathSegment.h"
#include "shooting/explosions/Explosive.h"

namespace ChunkSaveSystem {

namespace {

template <typename T>
int CountActive(const Platform::GameObject& root) {
  std::vector<T*> found;
  root.GetComponentsInChildren(found);
  return static_cast<int>(found.size());
}

}  // namespace

void PatternController::StartInit(std::function<void()> onComplete) {
  // Kept in a member because the second step calls it on a later frame, after this call has
  // returned.
  _initCallback = std::move(onComplete);
  RemoveDecor();
  MeasureHeight();
  // The engine drops a routine on a host that is not live; say so rather than
  // leave the level waiting for a callback that never comes.
  if (!StartCoroutine(SecondInitStep()))
    Platform::Log::Error("PatternController '{}': set-up cannot continue, the chunk root is not live", GetName());
}

void PatternController::RemoveDecor() {
  const auto& world = Game::DataStorage::Data::LevelState().World();
  // Either the world's flag or the global decor switch is enough; with no world loaded, the switch
  // alone decides.
  const bool simple = (world && world->IsSimpleFurniture) || !Game::GlobalSettings::Switches.DecorEnabled;
  if (!simple) return;
  std::vector<Game::WorldLogicObject*> decor;
  GetGameObject().GetComponentsInChildren(decor, true);
  for (Game::WorldLogicObject* d : decor)
    if (d->IsSimpleFurniture()) Platform::Destroy(&d->GetGameObject());
}

void PatternController::MeasureHeight() {
  std::vector<Platform::Collider*> colliders;
  GetGameObject().GetComponentsInChildren(colliders);
  // Infinity doubles as the mark that no collider was accepted, which is tested after the loop.
  float lowest = std::numeric_limits<float>::infinity();
  // The top counts from the root's own height, even when every collider lies below it.
  float highest = GetTransform().Position().y;
  for (const Platform::Collider* c : colliders) {
    const int layer = c->GetGameObject().Layer();
    // Characters are left out, or the chunk's height would depend on where they happen to stand.
    if (layer == Game::LayerIndex(Game::Layers::Enemy) || layer == Game::LayerIndex(Game::Layers::Hostage)) continue;
    const Platform::Bounds b = c->GetBounds();
    lowest = std::min(lowest, b.Min().y);
    highest = std::max(highest, b.Max().y);
  }
  if (lowest == std::numeric_limits<float>::infinity()) {
    Platform::Log::Error("PatternController '{}': no collider to measure the chunk's height; height 0", GetName());
    ySize = 0;
    return;
  }
  // With the root at y 10 and colliders from 8 to 9, the top stays at 10 and the height is 2;
  // colliders from 10 to 13.5 give 3.5.
  ySize = highest - lowest;
}

Platform::Routine PatternController::SecondInitStep() {
  co_await Platform::NextFrame();
  const Platform::GameObject& root = GetGameObject();
  // Replaces whatever an earlier call to the count getters may have cached.
  _explosivesCountCached = CountExplosives();
  _enemiesCountCached = CountEnemies();

  std::vector<Game::IActivatedElement*> elements;
  root.GetComponentsInChildren(elements, true);
  _activatedElements.clear();
  _activatedElements.reserve(elements.size());
  // The interface is not itself a component, so the cast finds the object the handle can watch. If
  // the cast fails, the handle is empty and Alive skips the element.
  for (Game::IActivatedElement* e : elements)
    _activatedElements.push_back({dynamic_cast<Platform::Component*>(e), e});

  std::vector<Game::PathSegment*> segments;
  root.GetComponentsInChildren(segments);
  _pathSegments.assign(segments.begin(), segments.end());

  _activatedElementsForDisable.clear();
  _activatedElementsForDisable.reserve(_activatedElements.size() / 2);
  // Init starts once the whole list is gathered, so an element's Init cannot disturb the search.
  for (const Element& e : _activatedElements)
    if (auto* alive = e.Alive()) alive->Init();
  // Set before the callback, so code run by it already sees the chunk as initialised.
  _initialised = true;
  if (_initCallback) _initCallback();
}

namespace {
// One slot shared by every chunk. As a function-local static it is built on first use, so
// installing a request does not depend on the initialisation order of other globals.
PatternController::SphereRequest& SphereRequestSlot() {
  static PatternController::SphereRequest request;
  return request;
}
}  // namespace

void PatternController::InstallSphereRequest(SphereRequest request) { SphereRequestSlot() = std::move(request); }

// Marks the chunk active, asks for a sphere, sets the camera speed, corrects the enemy count and
// then starts enabling elements. It relies on the lists and counts from the second set-up step.
void PatternController::ActivatePhysics(bool isFirstChunk) {
  isInactivePattern = false;
  if (const auto& request = SphereRequestSlot())
    if (auto hide = request(GetTransform())) _sphereHides.push_back(std::move(hide));

  const bool isBonusLevel = Game::Configs::BonusLevelsConfigWrapper::GetBonusLevel(Game::Var::CurrentLevel()) != nullptr;
  if (auto* camera = Game::LevelServices::CameraTransformManager()) {
    camera->UpdateMoveSpeed(isBonusLevel);
    Platform::Log::Info("Current speed is: {}", camera->MoveSpeed);
  } else {
    Platform::Log::Warning("PatternController '{}': no camera mover to set the speed of", GetName());
  }

  // The first chunk's glass shows as soon as it is enabled.
  if (isFirstChunk)
    for (const Element& e : _activatedElements)
      if (auto* glass = dynamic_cast<Game::ActivatedGlass*>(e.Alive())) glass->ImmediatelyEnable();

  // Both subtractions keep the cached count equal to the enemies left in play: with 12 counted, 3
  // taken out by segments and 1 below, 8 remain.
  for (const auto& handle : _pathSegments)
    if (Game::PathSegment* segment = handle.GetAlive()) _enemiesCountCached -= segment->SegmentPatternStarted();
  _enemiesCountCached -= DeactivateLeftOutEnemies();

  if (!_activatedElements.empty()) StartCoroutine(EnableElements());
}

int PatternController::DeactivateLeftOutEnemies() {
  // The round never counted these; an enemy outside every slow-motion segment
  // would otherwise stay in play uncounted.
  std::vector<Game::IEnemy*> enemies;
  GetGameObject().GetComponentsInChildren(enemies);
  int removed = 0;
  for (Game::IEnemy* enemy : enemies) {
    auto* component = dynamic_cast<Platform::Component*>(enemy);
    const auto* enabler = component ? component->GetGameObject().GetComponent<Game::DifficultyEnemyEnabler>() : nullptr;
    // An enemy without an enabler is not subject to difficulty and stays. One already killed is
    // not taken off the count again.
    if (!enabler || enabler->ShouldEnable() || enemy->IsKilled()) continue;
    enemy->DeactivateByDifficulty();
    ++removed;
  }
  return removed;
}

Platform::Routine PatternController::EnableElements() {
  // Copied: the chunk's list may be rebuilt while the routine waits.
  const std::vector<Element> elements = _activatedElements;
  for (size_t i = 0; i < elements.size(); ++i) {
    // The wait comes before elements 0, 50, 100 and so on, so 120 elements are enabled over three
    // frames as 50, 50 and 20.
    if (i % kElementsPerFrame == 0) co_await Platform::NextFrame();
    // Liveness is checked here and not when copying, since an element may be destroyed during the
    // waits.
    if (auto* e = elements[i].Alive()) e->Enable();
  }
}

void PatternController::Finish() {
  _finished = true;
  for (const auto& hide : _sphereHides) hide();
  // Emptied so that a second Finish would not call the same hides again.
  _sphereHides.clear();
  // With interaction allowed, elements stay enabled but are still asked whether they want the
  // timed phase.
  const bool disable = !Game::GlobalSettings::Switches.InteractWithFinishedChunk;
  try {
    for (const Element& e : _activatedElements) {
      auto* alive = e.Alive();
      if (!alive) continue;
      // Asked before Disable, while the element is still in its enabled state.
      if (alive->PrepareForUpdateDisable()) _activatedElementsForDisable.push_back(e);
      if (disable) alive->Disable();
    }
  } catch (const std::exception& ex) {
    Platform::Log::Error("{}", ex.what());
  }
  if (!_activatedElementsForDisable.empty()) {
    _disableUpdateTimer = kDisableUpdateSeconds;
    _isDisableUpdate = true;
  }
}

// Idle until Finish arms the timer. The elements are updated before the time is taken off, so they
// also get the frame in which it runs out: at 0.5 s per frame, 2.1 s gives five calls.
void PatternController::Update() {
  if (!_isDisableUpdate) return;
  const float dt = Platform::Time::DeltaTime();
  for (const Element& e : _activatedElementsForDisable)
    if (auto* alive = e.Alive()) alive->UpdateDisable(dt);
  _disableUpdateTimer -= dt;
  if (_disableUpdateTimer <= 0) _isDisableUpdate = false;
}

std::string PatternController::GetName() const { return GetGameObject().Name(); }

int PatternController::GetExplosivesCount() const {
  // A negative value means not counted yet; the cache is mutable so this const getter can fill it.
  if (_explosivesCountCached < 0) _explosivesCountCached = CountExplosives();
  return _explosivesCountCached;
}

int PatternController::GetEnemiesCount() const {
  // Once cached, the value is not recounted, so it keeps the reductions made by ActivatePhysics
  // but does not fall as enemies are killed.
  if (_enemiesCountCached < 0) _enemiesCountCached = CountEnemies();
  return _enemiesCountCached;
}

int PatternController::CountExplosives() const { return CountActive<Game::Explosive>(GetGameObject()); }
int PatternController::CountEnemies() const { return CountActive<Game::IEnemy>(GetGameObject()); }

}  // namespace ChunkSaveSystem
