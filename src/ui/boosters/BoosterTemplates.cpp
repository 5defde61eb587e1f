/*
 * Supplies the content of the two booster offers: what they show, what they grant and what they
 * report to analytics. Start sets the slot turning and OnDestroy stops it. Between them the screen
 * reports the outcome through OnVideoSuccess or OnCanceled, and the template does the granting and
 * logging while the screen does the closing. The gun template has already chosen its gun in Awake,
 * and everything later reads that choice.
 */
#include "ui/boosters/BoosterTemplates.h"

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/services/LevelServices.h"
#include "core/utils/TransformExtension.h"
#include "meta/boosters/BoosterManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/LogAnalytics.h"
#include "skins/adapters/SkinInfoCustomizeAdapters.h"

namespace UI {

namespace {
using Game::Var;
using Remote = Game::Configs::RemoteConfigWrapper;
using Analytics::LogAnalytics;
constexpr const char* kScreen = "booster_screen";
constexpr int kUiLayer = 5;
constexpr float kSlotScale = 1.8f;

// A quarter turn about the vertical axis per `seconds`, for ever.
Platform::Tween Turn(Platform::GameObject* slot, float seconds) {
  if (!slot) return {};
  // Incremental loops start each quarter turn where the last one ended, so the slot doesn't snap
  // back. At the default 4 seconds a full circle takes 16; a zero or negative duration also
  // becomes 4.
  Platform::Tween t = Platform::Tweens::RotateAddWorld(slot->GetTransform(), {0, 90, 0}, seconds > 0 ? seconds : 4);
  t.SetEase(Platform::Ease::Linear).SetLoops(-1, Platform::LoopType::Incremental).SetUpdate(true);
  return t;
}

int OwnedWeapons() {
  const auto owned = Var::GetOwnedWeapons();
  // No owned-weapons list counts as 0.
  return owned ? static_cast<int>(owned->size()) : 0;
}
}  // namespace

void ShieldBoosterTemplate::Start() { _turn = Turn(_shieldSlot.GetAlive(), _rotationDurationInSeconds); }
// The turn loops without end, so it has to be stopped along with the component.
void ShieldBoosterTemplate::OnDestroy() { _turn.Kill(); }

int ShieldBoosterTemplate::GetCountForAds() const { return Remote::ShieldBoosterMaxCount(); }
int ShieldBoosterTemplate::GetCountForPurchase() const { return Remote::ShieldsPayedCount(); }
std::string ShieldBoosterTemplate::GetPurchaseId() const { return Remote::ShieldsPayedPurchaseId(); }

void ShieldBoosterTemplate::OnVideoSuccess() {
  // Logged before the grant, so the reported shield count is the one held before the reward.
  LogAnalytics::ItemObtained("shield", "shield", Platform::ItemSource::Ads, Var::ShieldBoosterCount(), kScreen);
  Game::BoosterManager::AddShields(GetCountForAds());
  // Sent after AddShields so that a label refreshing on this event reads the new count.
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::ShouldUpdateShieldsLabelEvent{});
}

void ShieldBoosterTemplate::OnCanceled() {
  LogAnalytics::ItemSkipped("shield", "shield", Platform::ItemSource::Ads, Var::ShieldBoosterCount(), kScreen);
}

// A debug gun wins over the level's gun. Otherwise the lookup uses level plus event wins: level 7
// with 2 wins asks for 9. The choice is made here rather than in Start because the screen tests
// SkinInfo right after instantiating the template.
void NewGunBoosterTemplate::Awake() {
  _skinInfo = Game::GlobalSettings::Switches.DebugTryGun;
  if (!_skinInfo)
    _skinInfo = Game::GlobalSettings::GetBoosterWeaponSkinInfoByLevel(Var::CurrentLevel() + Var::TotalEventLevelsWon());
}

void NewGunBoosterTemplate::Start() {
  PlaceModel();
  _turn = Turn(_gunSlot.GetAlive(), _rotationDurationInSeconds);
}

void NewGunBoosterTemplate::PlaceModel() {
  Platform::GameObject* slot = _gunSlot.GetAlive();
  if (!slot || !_skinInfo) return;
  const Platform::Template model = _skinInfo->Prefab();
  Platform::GameObject* preview = model.Valid() ? Platform::Engine::Current().Instantiate(model, &slot->GetTransform()) : nullptr;
  // Returning before the children are hidden leaves the plain mark on show when there is no model.
  if (!preview) {
    Platform::Log::Error("booster offer: gun {} has no model; the slot keeps its plain mark", _skinInfo->Name);
    return;
  }
  Game::HierarchyUtils::SetLayerRecursively(preview, kUiLayer);
  // SetParams has to come before the scaling below, which multiplies the scale it finds: 0.5
  // becomes 0.9.
  Game::Skins::WeaponSkinInfoCustomizeAdapter(_skinInfo).Get3dUiParams()->SetParams(*preview, false);
  // The shop's card sizes, grown to this screen's larger slot.
  preview->GetTransform().SetLocalScale(preview->GetTransform().LocalScale() * kSlotScale);
  _model = preview;
  // The plain mark stood in for the model.
  for (Platform::Transform* child : slot->GetTransform().Children())
    if (child && &child->GetGameObject() != preview) child->GetGameObject().SetActive(false);
}
void NewGunBoosterTemplate::OnDestroy() { _turn.Kill(); }

void NewGunBoosterTemplate::OnVideoSuccess() {
  if (auto* boosters = Game::LevelServices::BoosterManager()) boosters->AddBooster(Game::BoosterType::Weapon, false);
  // Without a gun the name is empty and the item is logged as plain "try_".
  const std::string name = _skinInfo ? _skinInfo->Name : std::string();
  LogAnalytics::ItemObtained("try_" + name, "weapon", Platform::ItemSource::Ads, OwnedWeapons(), kScreen);
}

void NewGunBoosterTemplate::OnCanceled() {
  const std::string name = _skinInfo ? _skinInfo->Name : std::string();
  LogAnalytics::ItemSkipped("try_" + name, "weapon", Platform::ItemSource::Ads, OwnedWeapons(), kScreen);
}

}  // namespace UI
