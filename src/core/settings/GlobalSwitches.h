/*
 * Gathers the switches in one plain struct without methods, so code that reaches
 * GlobalSettings::Switches changes a field directly, with no check and no notification to readers.
 * A new field needs its own initializer here, because assigning a fresh object is what restores
 * the launch values.
 */
#pragma once
// The run-time and debug switches of this process, each with its launch
// value written once here; `GlobalSettings::Switches = {}` puts them all back.
// They live in memory only.
#include <memory>
#include <optional>
#include <string>

#include "core/catalogs/WeaponCustomizationConfig.h"

namespace Game {

class TutorialPatternsConfig;

namespace Settings {
struct DebugSettings {
  float FixedDeltaTime = 0;  // seconds
  bool FixedDeltaTimeChanged = false;
};
}  // namespace Settings

// NotClarified is zero, so a value-initialized state reads as undecided and not as shown or not
// shown.
enum class OfferPopupState { NotClarified = 0, NotShown = 1, Shown = 2 };

struct GlobalSwitches {
  using WeaponSkin = std::shared_ptr<Configs::WeaponCustomizationConfig::SkinInfo>;

  Settings::DebugSettings Debug;
  int LastOpenDebugTab = -1;
  bool FpsEnabled = false;
  bool PrintDifficulty = false;
  bool HudEnabled = true;
  bool KillCounterEnabled = true;
  bool ChunkNameEnabled = false;
  bool DifficultyChangedFromDebug = false;
  bool InteractWithFinishedChunk = true;
  bool HoldShoot = false;
  // Null at launch, so test the pointer before reading the skin.
  WeaponSkin DebugTryGun;
  bool ShowLevelBar = true;
  bool PerformanceHalfPieces = false;
  bool PerformanceTurnOff = false;
  bool DisableTerrorists = false;
  int PerformanceTargetFps = 60;
  bool PerformanceLowEffects = false;
  bool PerformanceHitValues = true;
  bool ShowBanners = false;
  bool ShieldAlways = false;
  bool InfiniteShields = false;
  bool DebugTestChunk = false;
  std::string DebugTestChunkName;
  std::string DebugHeroicSkin;
  bool ForceHideBullets = false;
  bool BloodEnabled = true;
  std::string BonusLevelTerroristSkin;
  float CoverCameraSpring = 2;
  bool EnemiesSpawnCountX2 = false;
  bool HugeCrowds = false;
  bool ImmortalHostage = false;

  int GunBoosterLevelDelayed = -1;
  int PlayerBoughtGunLastLevel = -1;
  bool ShowStarterPackOnLevelStart = false;
  bool ShowGunOfferOnLevelStart = false;
  bool GunOfferShownOnce = false;
  OfferPopupState OfferPopupShownOnHomeScreen = OfferPopupState::NotClarified;
  bool IsFirstHomeScreen = true;
  bool StartImmediately = false;
  bool EventPopupShown = false;
  // Starts as nullopt, which differs from an empty name. DebugTestChunkName is a bare string and
  // cannot make that distinction.
  std::optional<std::string> DebugChunk;
  float InitialAnimationSpeed = 1;
  // Null at launch. The forward declaration above suffices here, but code that uses the object
  // needs the full type.
  std::shared_ptr<TutorialPatternsConfig> CustomLevel;
  bool DecorEnabled = true;
  bool CustomFloorMaterial = true;
  bool GlassEnabled = true;
  bool GlassEnabledAlways = false;
  bool NonLetalExplosions = false;
  bool NonMatureDeath = false;
  bool HintsDisabled = false;
  bool UseSmileHints = false;
  bool EnemyWeaponsEnabled = false;
  bool HostageGirlSkin = true;
  bool CoverModeSlomo = true;
  int CoverModeBulletReversTraceCount = 2;
  int CrowdSize = 1000;
  float CoverPathfindingUpdateInterval = 0.5f;  // seconds
  bool ShootOnWinAnimation = true;
  // Also read and written through GlobalSettings::BoosterWeaponId and SetBoosterWeaponId, which
  // share this one field.
  int BoosterWeaponId = -1;
};

}  // namespace Game
