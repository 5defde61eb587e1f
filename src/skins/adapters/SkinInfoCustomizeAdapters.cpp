/*
 * Lets customization screens drive weapons, outfit parts and helicopters through one interface.
 * The template from Get3DObject, once instantiated, goes to SetParams of the object built by
 * Get3dUiParams, which places it and runs the item's own callbacks. Selecting updates the choice
 * first and then announces it through a hook or an event, while ownership is recorded through
 * hooks alone. The hooks share one process-wide object whose slots may be empty, so they are
 * called through a helper that logs instead of throwing.
 */
#include "skins/adapters/SkinInfoCustomizeAdapters.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HelicopterSkinChangedEvent.h"
#include "core/settings/GlobalSettings.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Render.h"
#include "skins/adapters/CustomizationHooks.h"
#include "skins/links/CharacterPreviews.h"
#include "skins/weapons/ISkinGun.h"

namespace Game::Skins {

// The static is built on first use, so an area can fill its slots without depending on the
// initialisation order of other source files.
CustomizationHooks& CustomizationHooks::Installed() {
  static CustomizationHooks hooks;
  return hooks;
}

namespace {

// An unfilled slot is an empty std::function, and calling it would throw std::bad_function_call,
// so it is tested first.
template <typename F, typename... Args>
void Call(const F& hook, const char* name, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
  else Platform::Log::Error("customization: no {} hook installed; nothing happens", name);
}

bool Contains(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

void UiMaterial(Platform::GameObject& preview) {
  if (auto* gun = preview.GetComponentInChildren<ISkinGun>(true)) gun->EnableUiMaterial();
}

}  // namespace

void SkinInfo3dUiParams::SetParams(Platform::GameObject& target, bool isMask) const {
  // Placement comes first because the double-handed weapon init reads these values back to mirror
  // them. Masking comes last because it needs the second gun that init creates.
  Platform::Transform& t = target.GetTransform();
  t.SetLocalPosition(_position);
  t.SetLocalRotation(_rotation);
  t.SetLocalScale(_scale);
  if (_initAction) _initAction(target);
  if (isMask && _maskingAction) _maskingAction(target);
}

// --- weapons ----------------------------------------------------------------------

Platform::Template WeaponSkinInfoCustomizeAdapter::Get3DObject() const { return _skinInfo->Prefab(); }

// The callbacks capture `this`, so the adapter must outlive the returned parameters. DoubleHanded
// is read now, but the prefab only when the init runs.
std::unique_ptr<SkinInfo3dUiParams> WeaponSkinInfoCustomizeAdapter::Params(const Platform::Vector3& position,
                                                                           const Platform::Vector3& euler,
                                                                           const Platform::Vector3& scale) {
  SkinInfo3dUiParams::Action init = UiMaterial;
  if (_skinInfo->DoubleHanded)
    init = [this](Platform::GameObject& preview) {
      // A mirrored second gun 50 units further back.
      Platform::Transform& p = preview.GetTransform();
      // The copy starts under the preview's own parent, so the local values copied below mean the
      // same for both.
      Platform::GameObject* copy = Platform::Engine::Current().Instantiate(_skinInfo->Prefab(), p.Parent());
      if (!copy) return;
      Platform::Vector3 pos = p.LocalPosition();
      Platform::Vector3 e = Platform::EulerFromQuat(p.LocalRotation());
      // With the preview at (30, 5, 0) and Euler angles (10, 20, 0), the copy lands at (-30, 5,
      // -50) with (10, -20, 0); the scale is copied unchanged.
      copy->GetTransform().SetLocalPosition({-pos.x, pos.y, pos.z - 50});
      copy->GetTransform().SetLocalRotation(Platform::QuatFromEuler({e.x, -e.y, e.z}));
      copy->GetTransform().SetLocalScale(p.LocalScale());
      // Parenting comes last because the values above are relative to the common parent.
      copy->GetTransform().SetParent(&p, true);
      _targetCopyTransform = copy;
      UiMaterial(preview);
      UiMaterial(*copy);
    };
  auto masking = [this](Platform::GameObject& preview) {
    if (auto* gun = preview.GetComponentInChildren<ISkinGun>(true)) gun->EnableMasking();
    // Null for a single-handed weapon, whose init never sets the handle; then only the preview's
    // own gun is masked.
    if (Platform::GameObject* copy = _targetCopyTransform.GetAlive())
      if (auto* gun = copy->GetComponentInChildren<ISkinGun>(true)) gun->EnableMasking();
  };
  return std::make_unique<SkinInfo3dUiParams>(position, Platform::QuatFromEuler(euler), scale, std::move(init),
                                              std::move(masking));
}

std::unique_ptr<SkinInfo3dUiParams> WeaponSkinInfoCustomizeAdapter::Get3dUiParams() {
  return Params(_skinInfo->Ui3dPosition, _skinInfo->Ui3dRotationEuler, _skinInfo->Ui3dScale);
}
std::unique_ptr<SkinInfo3dUiParams> WeaponSkinInfoCustomizeAdapter::Get3dUiParamsSquare() {
  return Params(_skinInfo->Ui3dPositionSquare, _skinInfo->Ui3dRotationSquareEuler, _skinInfo->Ui3dScaleSquare);
}
std::unique_ptr<SkinInfo3dUiParams> WeaponSkinInfoCustomizeAdapter::Get3dUiParamsRotating() {
  return Params(_skinInfo->Ui3dPositionRotating, _skinInfo->Ui3dRotationRotatingEuler, _skinInfo->Ui3dScaleRotating);
}

// The id is stored before the hook runs, because the weapon holder takes whatever weapon is
// current at that moment.
void WeaponSkinInfoCustomizeAdapter::Select() {
  Var::SetWeaponSkinInfoId(_skinInfo->Id);
  AudioManager::Play("WeaponChange");
  Call(CustomizationHooks::Installed().UpdateWeapon, "weapon holder");
}

void WeaponSkinInfoCustomizeAdapter::SetOwned(ItemSourceType sourceType, const std::string& screen) {
  Call(CustomizationHooks::Installed().SetWeaponOwned, "weapon ownership", _skinInfo->Id, sourceType, screen);
}

// Compares ids, not entry objects; with no current weapon the answer is false.
bool WeaponSkinInfoCustomizeAdapter::IsSelected() const {
  auto current = GlobalSettings::GetCurrentWeaponSkinInfo();
  return current && current->Id == _skinInfo->Id;
}

bool WeaponSkinInfoCustomizeAdapter::IsOpen() const { return GlobalSettings::IsWeaponSkinOpen(_skinInfo->Id); }

// A weapon that is not open qualifies only while its level is strictly below the highest level for
// its gun type. With a highest level of 3, level 2 qualifies and level 3 does not; a type without
// an entry counts as 0, so levels from 0 up are refused.
bool WeaponSkinInfoCustomizeAdapter::IsAvailableForSoft() const {
  if (IsOpen()) return false;
  auto highest = GlobalSettings::GetHighestLevelsByGunTypesLookup();
  auto it = highest.find(_skinInfo->Type);
  int top = it == highest.end() ? 0 : it->second;
  return _skinInfo->GunLevel < top;
}

int WeaponSkinInfoCustomizeAdapter::GetPrice() const { return Configs::WeaponCostConfigs::Instance().GetCost(_skinInfo->Name); }
int WeaponSkinInfoCustomizeAdapter::GetGearsPrice() const {
  return Configs::WeaponCostConfigs::Instance().GetGearsCost(_skinInfo->Name);
}

// --- outfit parts -----------------------------------------------------------------

Platform::Template CharacterSkinInfoCustomizeAdapter::Get3DObject() const {
  // Every outfit part shares this one preview template, which the init from Get3dUiParams dresses
  // in the part. A missing config gives an empty template.
  auto outfits = GlobalSettings::GetCharactersConfig();
  return outfits ? outfits->UIPrefab().Load() : Platform::Template{};
}

std::unique_ptr<SkinInfo3dUiParams> CharacterSkinInfoCustomizeAdapter::Get3dUiParams() {
  // The callbacks hold their own shared reference to the part, so they stay valid after this
  // adapter is destroyed.
  Entry part = _skinInfo;
  auto init = [part](Platform::GameObject& preview) {
    auto* adapter = preview.GetComponentInChildren<CharacterSkinObjectAdapter>(true);
    if (!adapter) {
      Platform::Log::Error("customization: outfit preview {} has no CharacterSkinObjectAdapter", preview.Name());
      return;
    }
    adapter->SetUiAnimation();
    adapter->SetMaterial(part->Material());
    adapter->SetPrefab(part->Prefab());
  };
  auto masking = [part](Platform::GameObject& preview) {
    // Replaces the material set by the init and leaves the prefab and animation alone.
    if (auto* adapter = preview.GetComponentInChildren<CharacterSkinObjectAdapter>(true))
      adapter->SetMaterial(part->UIMaskedMaterial());
  };
  return std::make_unique<SkinInfo3dUiParams>(part->Ui3dPosition, part->Ui3dRotation(), part->Ui3dScale,
                                              std::move(init), std::move(masking));
}

void CharacterSkinInfoCustomizeAdapter::Select() {
  _skinInfo->Select();
  AudioManager::Play("OutfitChanged");
  Call(CustomizationHooks::Installed().SetPlayerSkin, "player outfit", _skinInfo);
}

void CharacterSkinInfoCustomizeAdapter::SetOwned(ItemSourceType sourceType, const std::string& screen) {
  Call(CustomizationHooks::Installed().SetCharacterOwned, "outfit ownership", _skinInfo, sourceType, screen);
}

bool CharacterSkinInfoCustomizeAdapter::IsSelected() const { return _skinInfo->IsSelected(); }
bool CharacterSkinInfoCustomizeAdapter::IsOpen() const { return GlobalSettings::IsCharacterSkinOpen(_skinInfo->Id); }
// Depends on the skip list alone; whether the part is already open must be asked through IsOpen.
bool CharacterSkinInfoCustomizeAdapter::IsAvailableForAds() const {
  return Contains(Var::GetSkipCharacters(), _skinInfo->Id);
}

// --- helicopters ------------------------------------------------------------------

Platform::Template HelicopterSkinInfoCustomizeAdapter::Get3DObject() const { return _skinInfo->HelicopterPrefab(); }

std::unique_ptr<SkinInfo3dUiParams> HelicopterSkinInfoCustomizeAdapter::Get3dUiParams() {
  Entry skin = _skinInfo;
  auto masking = [skin](Platform::GameObject& preview) {
    std::vector<Platform::MeshRenderer*> renderers;
    preview.GetComponentsInChildren(renderers, true);
    // The root object's renderer gets MaskedMaterial and the others MaskedVintMaterial. If the
    // root has no renderer, `own` is null and all of them get MaskedVintMaterial.
    auto* own = preview.GetComponent<Platform::MeshRenderer>();
    for (auto* r : renderers) {
      auto material = r == own ? skin->MaskedMaterial() : skin->MaskedVintMaterial();
      // Each renderer gets its own copy, so later changes to one do not reach the catalogue's
      // material. A null material leaves the renderer as it was.
      if (material) r->material = std::make_shared<Platform::Material>(*material);
    }
  };
  // All helicopters share this fixed placement, turned 180 degrees about y, and need no init.
  return std::make_unique<SkinInfo3dUiParams>(Platform::Vector3(-41, -30, 0), Platform::QuatFromEuler({0, 180, 0}),
                                              Platform::Vector3(17.5f, 17.5f, 17.5f), nullptr, std::move(masking));
}

// The id is written before the event goes out, so a listener that reads it gets the new skin.
void HelicopterSkinInfoCustomizeAdapter::Select() {
  Var::SetHelicopterSkinInfoId(_skinInfo->Id);
  GlobalEventDispatcher::Instance().Dispatch(HelicopterSkinChangedEvent{});
}

void HelicopterSkinInfoCustomizeAdapter::SetOwned(ItemSourceType sourceType, const std::string& screen) {
  Call(CustomizationHooks::Installed().SetHelicopterOwned, "helicopter ownership", _skinInfo->Id, sourceType, screen);
}

bool HelicopterSkinInfoCustomizeAdapter::IsSelected() const { return Var::HelicopterSkinInfoId() == _skinInfo->Id; }
bool HelicopterSkinInfoCustomizeAdapter::IsOpen() const { return GlobalSettings::IsHelicopterSkinOpen(_skinInfo->Id); }
bool HelicopterSkinInfoCustomizeAdapter::IsAvailableForAds() const {
  return Contains(Var::GetSkipHelicopters(), _skinInfo->Id);
}

void HelicopterSkinInfoCustomizeAdapter::ProcessInstantiatedObject(Platform::GameObject& object) {
  // Destroys only the animator component; the object itself remains.
  if (auto* animator = object.GetComponentInChildren<Platform::Animator>(true)) Platform::Engine::Current().Destroy(animator);
}

// --- helper -----------------------------------------------------------------------

namespace {
// Null entries are not filtered out and the adapters dereference them unchecked, so the list must
// hold none.
template <typename A, typename E>
std::vector<std::unique_ptr<ISkinInfoCustomizeAdapter>> AdaptAll(const std::vector<E>& entries) {
  std::vector<std::unique_ptr<ISkinInfoCustomizeAdapter>> out;
  out.reserve(entries.size());
  for (const auto& e : entries) out.push_back(std::make_unique<A>(e));
  return out;
}
}  // namespace

std::vector<std::unique_ptr<ISkinInfoCustomizeAdapter>> SkinInfoCustomizeAdaptersHelper::Adapt(
    const std::vector<WeaponSkinInfoCustomizeAdapter::Entry>& entries) {
  return AdaptAll<WeaponSkinInfoCustomizeAdapter>(entries);
}
std::vector<std::unique_ptr<ISkinInfoCustomizeAdapter>> SkinInfoCustomizeAdaptersHelper::Adapt(
    const std::vector<CharacterSkinInfoCustomizeAdapter::Entry>& entries) {
  return AdaptAll<CharacterSkinInfoCustomizeAdapter>(entries);
}
std::vector<std::unique_ptr<ISkinInfoCustomizeAdapter>> SkinInfoCustomizeAdaptersHelper::Adapt(
    const std::vector<HelicopterSkinInfoCustomizeAdapter::Entry>& entries) {
  return AdaptAll<HelicopterSkinInfoCustomizeAdapter>(entries);
}

}  // namespace Game::Skins
