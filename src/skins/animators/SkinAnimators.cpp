/*
 * Translates actions such as aiming, stunning or showing a gun into animator triggers, with a
 * separate mapping for each kind of character. The animator is fetched from its handle at the time
 * of a call, and the call does nothing when there is none. Blends, controller and skin number are
 * set apart from the triggers, so they can be prepared before a motion starts.
 */
#include "skins/animators/SkinAnimators.h"

#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"
#include "skins/renderers/HeroicSkinMeshRenderer.h"

namespace Game::Skins {

namespace {
using Platform::StringToHash;
const int32_t kShoot = StringToHash("Shoot"), kAim = StringToHash("Aim"), kIdle = StringToHash("Idle"),
              kStun = StringToHash("Stun"), kIdleBlend = StringToHash("IdleBlend"),
              kAimShootBlend = StringToHash("AimShootBlend"), kAfterShootBlend = StringToHash("AfterShootBlend"),
              kFinish = StringToHash("Finish"), kFall = StringToHash("Fall"), kRun = StringToHash("Run"),
              kWait = StringToHash("Wait"), kDrawGun = StringToHash("DrawGun"), kHit = StringToHash("Hit"),
              kRunSpeed = StringToHash("RunSpeed"), kSkin = StringToHash("Skin");

using Handle = Configs::WeaponCustomizationConfig::GunHandleType;
using InMenu = Configs::WeaponCustomizationConfig::GunHandleInMenu;

// Rifle and Rocket share a show pose but not an aim pose, so the two mappings cannot be merged. A
// value outside the enum falls back to the pistol pose.
const char* ShowTrigger(Handle h) {
  switch (h) {
    case Handle::Pistol: return "Show1";
    case Handle::Rifle: return "Show2";
    case Handle::Rocket: return "Show2";
    case Handle::Minigun: return "Stay_minigun";
  }
  return "Show1";
}
const char* AimTrigger(Handle h) {
  switch (h) {
    case Handle::Pistol: return "Aim1";
    case Handle::Rifle: return "Aim2";
    case Handle::Rocket: return "Aim4";
    case Handle::Minigun: return "Aim_minigun";
  }
  return "Aim1";
}
}  // namespace

float EnemySkinAnimator::IdleBlend(EnemyIdleState state) {
  return static_cast<float>(static_cast<int>(state) - 1) / static_cast<float>(kEnemyIdleStateCount - 1);
}

// States count from 0 here, unlike the idle ones: with a count of 3, state 1 gives 1 / 2 = 0.5.
float EnemySkinAnimator::AimShootBlend(EnemyAimShootState state) {
  return static_cast<float>(static_cast<int>(state)) / static_cast<float>(kEnemyAimShootStateCount - 1);
}

void EnemySkinAnimator::SetBlends(EnemyIdleState idle, EnemyAimShootState aim, EnemyIdleState afterShoot) {
  auto* a = _animator.Get();
  if (!a) return;
  a->SetFloat(kIdleBlend, IdleBlend(idle), "IdleBlend");
  a->SetFloat(kAimShootBlend, AimShootBlend(aim), "AimShootBlend");
  a->SetFloat(kAfterShootBlend, IdleBlend(afterShoot), "AfterShootBlend");
}

void EnemySkinAnimator::Shoot() {
  if (auto* a = _animator.Get()) a->SetTrigger(kShoot, "Shoot");
}
void EnemySkinAnimator::Aim() {
  if (auto* a = _animator.Get()) a->SetTrigger(kAim, "Aim");
}
void EnemySkinAnimator::Idle() {
  if (auto* a = _animator.Get()) a->SetTrigger(kIdle, "Idle");
}
void EnemySkinAnimator::Stun() {
  if (auto* a = _animator.Get()) a->SetTrigger(kStun, "Stun");
}

// The arguments are ignored, because the catalogue entry for ClassicBossName() supplies all three
// states. Without a catalogue or a matching entry the blends keep their previous values.
void HeroicSkinAnimator::SetBlends(EnemyIdleState, EnemyAimShootState, EnemyIdleState) {
  auto config = LoadBossCatalogue();
  const HeroicSkinConfig::SkinInfo* boss = config ? config->TryGetSkinInfo(ClassicBossName()) : nullptr;
  if (!boss) return;
  EnemySkinAnimator::SetBlends(boss->IdleState, boss->AimShootState, boss->AfterShootState);
}

// The level mode is read only here, so a later mode change needs another Init. Rebind follows the
// swap so that it applies to the new controller.
void GameModeSkinAnimator::Init() {
  auto* a = _animator.Get();
  if (!a) return;
  bool cover = DataStorage::Data::LevelState().Mode == GameMode::Cover;
  a->SetController(cover ? _coverController : _defaultController);
  a->Rebind();
}
void GameModeSkinAnimator::Idle() {
  if (auto* a = _animator.Get()) a->SetTrigger(kIdle, "Idle");
}
void GameModeSkinAnimator::Run() {
  if (auto* a = _animator.Get()) a->SetTrigger(kRun, "Run");
}
void GameModeSkinAnimator::Stun() {
  if (auto* a = _animator.Get()) a->SetTrigger(kWait, "Wait");
}
void GameModeSkinAnimator::Fall() {
  if (auto* a = _animator.Get()) a->SetTrigger(kFall, "Fall");
}
void GameModeSkinAnimator::Finish() {
  if (auto* a = _animator.Get()) a->SetTrigger(kFinish, "Finish");
}

// Reads HandleInMenu, not the HandleType that UpdateGunPose uses, so a weapon can be held
// differently in the menu.
void PlayerSkinAnimator::InitGunPose() {
  auto* a = _animator.Get();
  auto weapon = GlobalSettings::GetCurrentWeaponSkinInfo();
  if (!a || !weapon) return;
  a->SetTrigger(weapon->HandleInMenu == InMenu::Minigun ? "Stay_minigun"
                : weapon->HandleInMenu == InMenu::Rifle ? "Show2"
                                                        : "Stay");
}

// DoubleHanded outranks the handle type: a double-handed Pistol is shown with Show3, a single one
// with Show1.
void PlayerSkinAnimator::UpdateGunPose(const Configs::WeaponCustomizationConfig::SkinInfo& skinInfo, bool isShow) {
  auto* a = _animator.Get();
  if (!a) return;
  if (skinInfo.DoubleHanded) a->SetTrigger(isShow ? "Show3" : "Aim3");
  else a->SetTrigger(isShow ? ShowTrigger(skinInfo.HandleType) : AimTrigger(skinInfo.HandleType));
}

// SkinIndex must be set before this call, since nothing here passes on a later change.
void RunningSkinAnimator::Init() {
  if (auto* a = _animator.Get()) a->SetInteger(kSkin, SkinIndex, "Skin");
}
void RunningSkinAnimator::Aim() {
  if (auto* a = _animator.Get()) a->SetTrigger(kDrawGun, "DrawGun");
}
void RunningSkinAnimator::Stun() {
  if (auto* a = _animator.Get()) a->SetTrigger(kHit, "Hit");
}
void RunningSkinAnimator::Finish() {
  if (auto* a = _animator.Get()) a->SetTrigger(kFinish, "Finish");
}
void RunningSkinAnimator::SetSpeed(float speed) {
  if (auto* a = _animator.Get()) a->SetFloat(kRunSpeed, speed, "RunSpeed");
}

}  // namespace Game::Skins
