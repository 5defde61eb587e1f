/*
 * Builds, ticks and tears down the services of a level scene. Init fills one Parts object in a
 * fixed order, stopping after the common services when the scene is not gameplay; Update and
 * DeInit then walk the same parts, skipping makers' services that are null. The static accessors
 * read the parts through g_parts, which is set before the first service is built and cleared just
 * before the object is destroyed.
 */
#include "core/services/LevelServices.h"

#include <cassert>

#include "core/audio/AudioManager.h"
#include "core/audio/HelicopterSoundController.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/pool/PoolManager.h"
#include "core/rendering/InstanceRenderingService.h"
#include "core/scene/Data.h"
#include "core/scene/SceneSwitches.h"
#include "core/services/LevelServiceFactories.h"
#include "core/services/TouchEvents.h"
#include "core/time/TimeController.h"
#include "core/time/Timer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/haptics/Haptics.h"
#include "platform/tween/Tweens.h"

namespace Game {

// Members are destroyed in reverse order, so the timer, declared first, outlives the others.
struct LevelServices::Parts {
  std::unique_ptr<Game::Timer> timer;
  std::unique_ptr<Game::TimeController> timeController;
  std::unique_ptr<Game::PoolManager> poolManager;
  std::unique_ptr<InstanceRenderingService> instanceRendering;
  std::unique_ptr<ILevelService> cameraTransformManager;
  std::unique_ptr<ILevelService> boosterManager;
  std::unique_ptr<ILevelService> touchController;
  std::unique_ptr<ILevelService> coverMode;
  bool isGameplay = false;
};

LevelServices::LevelServices() : _parts(std::make_unique<Parts>()) {}
// Defaulted here and not in the header because unique_ptr needs the complete Parts type to delete
// it.
LevelServices::~LevelServices() = default;

namespace {
std::unique_ptr<LevelServices> g_instance;
// Set while the instance exists; accessors other than Timer assume it.
LevelServices::Parts* g_parts = nullptr;
// The assert disappears under NDEBUG; a call without an instance would then dereference null.
LevelServices::Parts& P() {
  assert(g_parts && "LevelServices used outside a level scene");
  return *g_parts;
}

// A missing maker leaves the service unmade, with a log line.
template <class Maker, class... Args>
std::unique_ptr<ILevelService> Make(const char* what, const Maker& maker, Args&&... args) {
  // Calling an empty std::function throws std::bad_function_call, so it is tested first. Callers
  // must accept null.
  if (!maker) {
    Platform::Log::Error("LevelServices: no {} installed; the level runs without it", what);
    return nullptr;
  }
  return maker(std::forward<Args>(args)...);
}

// The manager must exist before the saved sound and music choices can be applied to it.
void ApplyAudio() {
  AudioManager::Create();
  AudioManager::EnableSounds(Var::SoundEnabled());
  AudioManager::EnableMusic(Var::MusicEnabled());
  // Music already playing from the previous scene carries on without restarting.
  if (!AudioManager::MusicIsPlaying()) AudioManager::Play(Sounds::MainTheme);
  if (const AudioConfig* config = AudioManager::Config())
    if (Platform::AudioMixer* mixer = config->MasterMixer())
      mixer->SetFloat(config->MainThemeTag(), config->MusicSoundDefault());
}
}  // namespace

void LevelServices::Init(bool isGameplay) {
  if (g_instance) {
    Platform::Log::Warning("LevelServices: Init while an instance exists; the old one is torn down first");
    // This also clears the global event dispatcher and kills the tweens, so handlers subscribed
    // before a repeated Init are lost.
    DeInit();
  }
  g_instance.reset(new LevelServices());
  // Set before any service is built, so a service that looks up another one during its own set-up
  // finds those made before it.
  g_parts = g_instance->_parts.get();
  Parts& p = *g_parts;
  p.isGameplay = isGameplay;
  p.timer = std::make_unique<Game::Timer>();
  p.timeController = std::make_unique<Game::TimeController>();
  p.poolManager = std::make_unique<Game::PoolManager>(SceneSwitches::LowEffects());
  p.instanceRendering = std::make_unique<InstanceRenderingService>();
  p.instanceRendering->Init();
  ApplyAudio();
  Platform::Haptics::SetEnabled(Var::HapticEnabled());
  HelicopterSoundController::Create();
  HelicopterSoundController::SetHelicopterSound(HelicopterSoundController::HelicopterSoundVolume::Menu);
  const LevelServiceFactories& make = LevelServiceFactories::Installed();
  // Runs for scenes without gameplay too, and after the time controller has been made.
  if (make.resumeGame) make.resumeGame();
  // The four made services stay null from here on; Update, DeInit and Get all allow for that.
  if (!isGameplay) return;

  auto& links = DataStorage::Data::SceneLinks();
  // Both the holder and its parent may be missing. The camera mover's maker takes the rig by
  // reference, so it is called only with a real one.
  Platform::Transform* rig = links.MainCameraHolder ? links.MainCameraHolder->Parent() : nullptr;
  if (rig) {
    p.cameraTransformManager = Make("camera mover", make.cameraMover, DataStorage::Data::LevelState().Mode, *rig);
  } else {
    Platform::Log::Error("LevelServices: the main camera holder has no rig above it; the camera stays still");
  }
  p.boosterManager = Make("booster manager", make.boosterManager);
  if (p.boosterManager) p.boosterManager->Init();
  p.touchController = Make("touch input", make.touchInput);
  if (DataStorage::Data::LevelState().Mode == GameMode::Cover) {
    p.coverMode = Make("cover services", make.coverServices);
    if (p.coverMode) p.coverMode->Init();
  }
}

void LevelServices::Update() {
  if (!g_parts) return;
  Parts& p = *g_parts;
  p.timer->Update();
  p.timeController->Update();
  // Outside gameplay the tweens are not advanced from here.
  if (!p.isGameplay) return;
  if (p.cameraTransformManager) p.cameraTransformManager->Update();
  if (p.touchController) p.touchController->Update();
  // Comes last, so tweens started by the camera or touch update get their first step in the same
  // frame.
  Platform::Tweens::ManualUpdate(Platform::Time::DeltaTime(), Platform::Time::UnscaledDeltaTime());
}

// The services shut down while g_parts is still set, so they can reach each other through the
// accessors. The dispatcher and the tweens are cleared only after those calls, when the services
// have had their chance to unsubscribe.
void LevelServices::DeInit() {
  if (!g_parts) return;
  Parts& p = *g_parts;
  p.timer->DeInit();
  p.timeController->DeInit();
  p.poolManager->DeInit();
  if (p.touchController) p.touchController->DeInit();
  p.instanceRendering->DeInit();
  p.instanceRendering.reset();
  if (p.coverMode) p.coverMode->DeInit();
  GlobalEventDispatcher::Instance().Clear();
  Platform::Tweens::KillAll(false);
  // Cleared before the object is destroyed, so a destructor that asks sees IsActive false and a
  // null Timer instead of half-destroyed parts.
  g_parts = nullptr;
  g_instance.reset();
}

bool LevelServices::IsActive() noexcept { return g_parts != nullptr; }
Timer* LevelServices::Timer() noexcept { return g_parts ? g_parts->timer.get() : nullptr; }
TimeController& LevelServices::TimeController() { return *P().timeController; }
PoolManager& LevelServices::PoolManager() { return *P().poolManager; }
InstanceRenderingService& LevelServices::InstanceRendering() { return *P().instanceRendering; }
ILevelService* LevelServices::Get(Made which) noexcept {
  if (!g_parts) return nullptr;
  switch (which) {
    case Made::CameraMover: return g_parts->cameraTransformManager.get();
    case Made::Boosters: return g_parts->boosterManager.get();
    case Made::Touch: return g_parts->touchController.get();
    case Made::Cover: return g_parts->coverMode.get();
  }
  // Reached only by a value outside the enumerators.
  return nullptr;
}
// A cross-cast from the service interface to the events interface; it gives null when there is no
// touch input or when it does not derive from TouchEvents.
TouchEvents* LevelServices::Touches() noexcept { return dynamic_cast<TouchEvents*>(Get(Made::Touch)); }
bool LevelServices::IsGameplay() noexcept { return g_parts && g_parts->isGameplay; }

}  // namespace Game
