// Lookups, caches and JSON readers of the three customization catalogues.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumber.h"

#include "core/configs/JsonHelper.h"

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "core/catalogs/CharacterCustomizationConfig.h"
#include "core/catalogs/HelicopterCustomizationConfig.h"
#include "core/catalogs/WeaponCustomizationConfig.h"

namespace Game::Configs {

namespace {
// Leaves the output as it was unless the entry is an array of exactly three elements, so [1, 2]
// keeps the default. A text element inside such an array throws.
void OptVec(const nlohmann::json& j, const char* name, Platform::Vector3& out) {
  if (auto it = j.find(name); it != j.end() && it->is_array() && it->size() == 3)
    out = {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>()};
}
// Enumerations are read by number only; a missing entry or one written as text keeps the field's
// initial value.
template <typename E>
void OptEnum(const nlohmann::json& j, const char* name, E& out) {
  if (auto it = j.find(name); it != j.end() && it->is_number()) out = static_cast<E>(Platform::Json::GetInteger<int32_t>(*it, name));
}

// Loads on first use and again whenever the cached template is no longer valid, so callers should
// fetch it through the getter each time instead of keeping their own copy.
Platform::Template CachedTemplate(const ChunkSaveSystem::GameObjectLink& link, std::optional<Platform::Template>& cache) {
  if (!cache || !cache->Valid()) cache = link.Load();
  return *cache;
}
// A null result is not remembered as final: the next call tries the link again. A loaded material
// stays referenced here until Unload drops it.
std::shared_ptr<const Platform::Material> CachedMaterial(const ChunkSaveSystem::MaterialLink& link,
                                                         std::shared_ptr<const Platform::Material>& cache) {
  if (!cache) cache = link.Load();
  return cache;
}
// The reference must go before the sweep, or the material would still count as used. Anyone else
// holding the shared pointer keeps it alive regardless. The engine check lets this run when no
// engine exists, and an empty cache returns early to spare a needless sweep.
void Unload(std::shared_ptr<const Platform::Material>& cache) {
  if (!cache) return;
  cache.reset();
  if (Platform::Engine::Exists()) Platform::Engine::Current().GetResources().UnloadUnusedAssets();
}

}  // namespace

// --- gun types ------------------------------------------------------------------

std::optional<GunType> GunTypeFromName(std::string_view name) {
  // Compares against GunTypeName for each listed type, so the two directions cannot drift apart.
  // The match is exact: "pistol" is found, while "Pistol" and "unknown" give no value. A new type
  // must be added both to kAllGunTypes and to the switch below.
  for (GunType t : kAllGunTypes)
    if (name == GunTypeName(t)) return t;
  return std::nullopt;
}

const char* GunTypeName(GunType type) {
  switch (type) {
    case GunType::Pistol: return "pistol";
    case GunType::Automate: return "automate";
    case GunType::Shotgun: return "shotgun";
    case GunType::Smg: return "smg";
    case GunType::Laser: return "laser";
    case GunType::Rocket: return "rocket";
    case GunType::Grenade: return "grenade";
    case GunType::Crossbow: return "crossbow";
    case GunType::Minigun: return "minigun";
    case GunType::Special: return "special";
  }
  // Reached only by a value outside the enumeration, such as a number cast from data.
  return "unknown";
}

// --- weapons --------------------------------------------------------------------

Platform::Template WeaponCustomizationConfig::SkinInfo::Prefab() const {
  return CachedTemplate(SkinPrefabLink, _prefabCache);
}

// Together with NonPremiumSkinInfos this splits the catalogue in two, each half in catalogue
// order. The lists share the catalogue's records, so a change made through one is seen everywhere.
std::vector<std::shared_ptr<WeaponCustomizationConfig::SkinInfo>> WeaponCustomizationConfig::PremiumSkinInfos() const {
  std::vector<std::shared_ptr<SkinInfo>> out;
  for (auto& s : _skinInfos)
    if (s->IsPremium) out.push_back(s);
  return out;
}

std::vector<std::shared_ptr<WeaponCustomizationConfig::SkinInfo>> WeaponCustomizationConfig::NonPremiumSkinInfos() const {
  std::vector<std::shared_ptr<SkinInfo>> out;
  for (auto& s : _skinInfos)
    if (!s->IsPremium) out.push_back(s);
  return out;
}

// The lookup can write saved state. An exact match returns at once; only the fallback to the
// default records that weapon as owned. With ids 1 and 5 and default 5, asking for 9 marks 5 as
// owned and returns it, while asking for 5 changes nothing. Null when the default is absent too.
std::shared_ptr<WeaponCustomizationConfig::SkinInfo> WeaponCustomizationConfig::GetSkinInfo(int32_t skinId) const {
  for (auto& s : _skinInfos)
    if (s->Id == skinId) return s;
  for (auto& s : _skinInfos)
    if (s->Id == _defaultSkinId) {
      Var::SetOwnedWeapon(s->Id);
      return s;
    }
  return nullptr;
}

void from_json(const nlohmann::json& j, WeaponCustomizationConfig& c) {
  JsonOptional(j, "defaultSkinId", c._defaultSkinId);
  JsonOptional(j, "rewardOrder", c._rewardOrder);
  // Emptied first so that reading into a filled catalogue replaces its records instead of
  // appending to them.
  c._skinInfos.clear();
  // The list and each record's id are required: at throws when either is missing, and the records
  // read up to then stay in the catalogue.
  for (const auto& e : j.at("skinInfos")) {
    auto s = std::make_shared<WeaponCustomizationConfig::SkinInfo>();
    s->Id = Platform::Json::GetInteger<int32_t>(e.at("id"), "id");
    OptEnum(e, "gunType", s->Type);
    JsonOptional(e, "name", s->Name);
    JsonOptional(e, "visibleName", s->VisibleName);
    JsonOptional(e, "isPremium", s->IsPremium);
    JsonOptional(e, "skinPrefabLink", s->SkinPrefabLink);
    OptVec(e, "ui3dPosition", s->Ui3dPosition);
    OptVec(e, "ui3dRotation", s->Ui3dRotationEuler);
    OptVec(e, "ui3dScale", s->Ui3dScale);
    // A record without a square or turning placement shows the gun as in its normal one.
    s->Ui3dPositionSquare = s->Ui3dPositionRotating = s->Ui3dPosition;
    // These copies must come after the normal placement is read and before the specific ones. A
    // record giving only ui3dPositionSquare thus gets its own square position but keeps the normal
    // rotation and scale there.
    s->Ui3dRotationSquareEuler = s->Ui3dRotationRotatingEuler = s->Ui3dRotationEuler;
    s->Ui3dScaleSquare = s->Ui3dScaleRotating = s->Ui3dScale;
    OptVec(e, "ui3dPositionSquare", s->Ui3dPositionSquare);
    OptVec(e, "ui3dRotationSquare", s->Ui3dRotationSquareEuler);
    OptVec(e, "ui3dScaleSquare", s->Ui3dScaleSquare);
    OptVec(e, "ui3dPositionRotating", s->Ui3dPositionRotating);
    OptVec(e, "ui3dRotationRotating", s->Ui3dRotationRotatingEuler);
    OptVec(e, "ui3dScaleRotating", s->Ui3dScaleRotating);
    JsonOptional(e, "useCoverModeCustomPosition", s->UseCoverModeCustomPosition);
    OptVec(e, "coverModeCustomPosition", s->CoverModeCustomPosition);
    JsonOptional(e, "gunLevel", s->GunLevel);
    JsonOptional(e, "availableInShop", s->AvailableInShop);
    JsonOptional(e, "doubleHanded", s->DoubleHanded);
    OptEnum(e, "gunHandleType", s->HandleType);
    OptEnum(e, "gunHandleInMenu", s->HandleInMenu);
    JsonOptional(e, "purchasePrefix", s->PurchasePrefix);
    JsonOptional(e, "shotSound", s->ShotSound);
    c._skinInfos.push_back(std::move(s));
  }
}

// --- outfits --------------------------------------------------------------------

Platform::Template CharacterCustomizationConfig::SkinInfo::Prefab() const { return CachedTemplate(PrefabLink, _prefabCache); }
std::shared_ptr<const Platform::Material> CharacterCustomizationConfig::SkinInfo::Material() const {
  return CachedMaterial(MaterialLinkRef, _materialCache);
}
std::shared_ptr<const Platform::Material> CharacterCustomizationConfig::SkinInfo::UIMaskedMaterial() const {
  return CachedMaterial(UiMaskedMaterialLink, _uiMaskedMaterialCache);
}

// Head, body and legs each have their own saved id, so choosing one part leaves the other two as
// they were. IsSelected reads the same three slots; a new part type needs a case in both.
void CharacterCustomizationConfig::SkinInfo::Select() const {
  switch (Type) {
    case SkinType::Head: Var::SetCharacterHeadSkinInfoId(Id); return;
    case SkinType::Body: Var::SetCharacterBodySkinInfoId(Id); return;
    case SkinType::Legs: Var::SetCharacterLegsSkinInfoId(Id); return;
  }
  Platform::Log::Error("Unknown character skin type: {}", static_cast<int>(Type));
}

bool CharacterCustomizationConfig::SkinInfo::IsSelected() const {
  switch (Type) {
    case SkinType::Head: return Var::CharacterHeadSkinInfoId() == Id;
    case SkinType::Body: return Var::CharacterBodySkinInfoId() == Id;
    case SkinType::Legs: return Var::CharacterLegsSkinInfoId() == Id;
  }
  Platform::Log::Error("Unknown character skin type: {}", static_cast<int>(Type));
  return false;
}

// Can be called on a const record because it touches only the caches; the links stay, so the next
// getter call loads the asset again. Each cached material asks for its own sweep of unused assets.
void CharacterCustomizationConfig::SkinInfo::Clear() const {
  _prefabCache.reset();
  Unload(_materialCache);
  Unload(_uiMaskedMaterialCache);
}

// The defaults come from the remote configuration, not from the catalogue, so the id returned may
// have no record here and callers must cope with a failed search. An unknown type gives -1.
int32_t CharacterCustomizationConfig::GetDefaultSkinId(SkinType type) {
  switch (type) {
    case SkinType::Head: return RemoteConfigWrapper::SkinDefaultHead();
    case SkinType::Body: return RemoteConfigWrapper::SkinDefaultBody();
    case SkinType::Legs: return RemoteConfigWrapper::SkinDefaultLegs();
  }
  Platform::Log::Error("Unknown character skin type: {}", static_cast<int>(type));
  return -1;
}

// The type serves only to pick the default. The id itself is matched without regard to type, so
// ids have to be unique across heads, bodies and legs.
std::shared_ptr<CharacterCustomizationConfig::SkinInfo> CharacterCustomizationConfig::GetSkinInfo(int32_t skinId,
                                                                                                  SkinType type) const {
  return GetSkinInfo(skinId, GetDefaultSkinId(type));
}

std::shared_ptr<CharacterCustomizationConfig::SkinInfo> CharacterCustomizationConfig::GetSkinInfo(
    int32_t skinId, int32_t defaultSkinId) const {
  for (auto& s : _skinInfos)
    if (s->Id == skinId) return s;
  // Falling back also repairs the saved state: the default becomes both the selected part and an
  // owned one. It is selected in the slot of its own type, read from the record.
  for (auto& s : _skinInfos)
    if (s->Id == defaultSkinId) {
      s->Select();
      Var::SetOwnedCharacter(s->Id);
      return s;
    }
  return nullptr;
}

std::shared_ptr<CharacterCustomizationConfig::SkinInfo> CharacterCustomizationConfig::GetSkinInfo(int32_t skinId) const {
  // Passing -1 as the default turns the fallback off, as long as no record uses that id, making
  // this a plain lookup that saves nothing and returns null on a miss.
  return GetSkinInfo(skinId, -1);
}

// Finds the part of a given type that belongs to a set, sets being told apart by material name.
// The first match in catalogue order wins.
std::shared_ptr<CharacterCustomizationConfig::SkinInfo> CharacterCustomizationConfig::GetSkinInfo(
    SkinType type, const std::string& materialName) const {
  for (auto& s : _skinInfos)
    if (s->Type == type && s->GetMaterialName() == materialName) return s;
  int32_t def = GetDefaultSkinId(type);
  // Unlike the search by id, this fallback neither selects the default nor marks it as owned.
  for (auto& s : _skinInfos)
    if (s->Id == def) return s;
  return nullptr;
}

std::shared_ptr<CharacterCustomizationConfig::SkinInfo> CharacterCustomizationConfig::GetRandomSkinInfo(
    SkinType type) const {
  // Gathered first so that every part of the type is equally likely, however the types are mixed
  // in the catalogue.
  std::vector<std::shared_ptr<SkinInfo>> ofType;
  for (auto& s : _skinInfos)
    if (s->Type == type) ofType.push_back(s);
  // Keeps the draw below from running on an empty range, which would have no valid index.
  if (ofType.empty()) return nullptr;
  return ofType[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(ofType.size())))];
}

std::vector<std::string> CharacterCustomizationConfig::GetSkinSetsNames() const {
  std::vector<std::string> names;
  for (auto& s : _skinInfos) {
    std::string n = s->GetMaterialName();
    // A linear search instead of a set keeps the names in order of first appearance: parts with
    // materials A, B, A give A, B.
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  }
  return names;
}

void from_json(const nlohmann::json& j, CharacterCustomizationConfig& c) {
  JsonOptional(j, "uiPrefab", c._uiPrefab);
  c._skinInfos.clear();
  for (const auto& e : j.at("skinInfos")) {
    auto s = std::make_shared<CharacterCustomizationConfig::SkinInfo>();
    s->Id = Platform::Json::GetInteger<int32_t>(e.at("id"), "id");
    JsonOptional(e, "name", s->Name);
    int type = 0;
    JsonOptional(e, "type", type);
    // Checked while still a plain number, before the cast, so that no record enters the catalogue
    // with a type the switches above cannot handle. Only the offending record is dropped; the rest
    // are still read.
    if (type < 0 || type > 2) {
      Platform::Log::Error("CharacterCustomizationConfig: part {} has unknown type {}; skipped", s->Id, type);
      continue;
    }
    s->Type = static_cast<CharacterCustomizationConfig::SkinType>(type);
    JsonOptional(e, "prefab", s->PrefabLink);
    JsonOptional(e, "material", s->MaterialLinkRef);
    JsonOptional(e, "uiMaskedMaterial", s->UiMaskedMaterialLink);
    OptVec(e, "ui3dPosition", s->Ui3dPosition);
    OptVec(e, "ui3dRotation", s->Ui3dRotationEuler);
    OptVec(e, "ui3dScale", s->Ui3dScale);
    c._skinInfos.push_back(std::move(s));
  }
}

// --- helicopters ----------------------------------------------------------------

Platform::Template HelicopterCustomizationConfig::SkinInfo::HelicopterPrefab() const {
  return CachedTemplate(HelicopterPrefabLink, _prefabCache);
}
std::shared_ptr<const Platform::Material> HelicopterCustomizationConfig::SkinInfo::MaskedMaterial() const {
  return CachedMaterial(MaskedMaterialLink, _maskedCache);
}
std::shared_ptr<const Platform::Material> HelicopterCustomizationConfig::SkinInfo::MaskedVintMaterial() const {
  return CachedMaterial(MaskedVintMaterialLink, _maskedVintCache);
}
// Both materials and the prefab are let go together; the getters load them again on demand.
void HelicopterCustomizationConfig::SkinInfo::Clear() const {
  Unload(_maskedCache);
  Unload(_maskedVintCache);
  _prefabCache.reset();
}

// As with weapons, an exact match has no side effects, but the fallback here does more: it saves
// the default as the current helicopter as well as an owned one. An unknown saved id is therefore
// replaced the first time it is looked up.
std::shared_ptr<HelicopterCustomizationConfig::SkinInfo> HelicopterCustomizationConfig::GetSkinInfo(int32_t skinId) const {
  for (auto& s : _skinInfos)
    if (s->Id == skinId) return s;
  for (auto& s : _skinInfos)
    if (s->Id == _defaultSkinId) {
      Var::SetHelicopterSkinInfoId(s->Id);
      Var::SetOwnedHelicopters(s->Id);
      return s;
    }
  return nullptr;
}

void from_json(const nlohmann::json& j, HelicopterCustomizationConfig& c) {
  JsonOptional(j, "defaultSkinId", c._defaultSkinId);
  c._skinInfos.clear();
  // Here too the list and the ids are mandatory. The links are only stored; prefabs and materials
  // load when first asked for, so reading the catalogue stays cheap.
  for (const auto& e : j.at("skinInfos")) {
    auto s = std::make_shared<HelicopterCustomizationConfig::SkinInfo>();
    s->Id = Platform::Json::GetInteger<int32_t>(e.at("id"), "id");
    JsonOptional(e, "name", s->Name);
    JsonOptional(e, "helicopterPrefab", s->HelicopterPrefabLink);
    JsonOptional(e, "maskedMaterial", s->MaskedMaterialLink);
    JsonOptional(e, "maskedVintMaterial", s->MaskedVintMaterialLink);
    JsonOptional(e, "icon", s->Icon);
    c._skinInfos.push_back(std::move(s));
  }
}

}  // namespace Game::Configs
