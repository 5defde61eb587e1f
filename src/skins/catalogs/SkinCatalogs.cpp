// Readers, lookups and caches of the skin catalogues.
#include "skins/catalogs/SkinCatalogs.h"

#include <nlohmann/json.hpp>

#include "core/scene/Data.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "skins/catalogs/HeroicSkinConfig.h"
#include "skins/catalogs/MotionConfig.h"

namespace Game::Skins {

namespace {

// The resource loader reports JSON errors with the file's name.
[[noreturn]] void Bad(const std::string& what) {
  throw nlohmann::json::other_error::create(501, what, static_cast<const nlohmann::json*>(nullptr));
}

template <typename T>
void Opt(const nlohmann::json& j, const char* name, T& out) {
  // Missing and null fields leave `out` as it was, so the defaults set by the caller's struct
  // hold. An entry that is not an object also finds nothing, so its name stays empty and the
  // reader rejects it.
  if (auto it = j.find(name); it != j.end() && !it->is_null()) out = it->get<T>();
}

std::string Where(const char* list, size_t index, const char* field) {
  // For example "skins", 2 and "scale" give "skins[2].scale".
  return std::string(list) + "[" + std::to_string(index) + "]." + field;
}

PoolItemType ReadEffect(const nlohmann::json& e, const char* field, PoolItemType fallback, const std::string& where) {
  auto it = e.find(field);
  if (it == e.end() || it->is_null()) return fallback;
  // Stays empty for a value that is neither text nor a whole number, so true or 1.5 fails like an
  // unknown name. The fallback serves only a missing or null field; a misspelt effect is not
  // quietly replaced.
  std::optional<PoolItemType> kind;
  if (it->is_string()) kind = PoolItemTypeFromName(it->get<std::string>());
  else if (it->is_number_integer()) kind = PoolItemTypeFromNumber(it->get<int64_t>());
  if (!kind) Bad(where + ": unknown pool item " + it->dump());
  return *kind;
}

// Asked anew on each call, so one boss entry can answer its classic scale in one scene and its
// cover scale in the next.
bool IsCoverScene() { return DataStorage::Data::SceneLinks().Cover() != nullptr; }

DataStorage::CachedAsset<CharacterSkinConfig>& Enemy() {
  static DataStorage::CachedAsset<CharacterSkinConfig> a{"Configs/Skins/EnemySkinConfig"};
  return a;
}
DataStorage::CachedAsset<CharacterSkinConfig>& Hostage() {
  static DataStorage::CachedAsset<CharacterSkinConfig> a{"Configs/Skins/HostageSkinConfig"};
  return a;
}
DataStorage::CachedAsset<CharacterSkinConfig>& Armored() {
  static DataStorage::CachedAsset<CharacterSkinConfig> a{"Configs/Skins/ArmoredSkinConfig"};
  return a;
}
// Not the boss catalogue: HeroicSkinConfig::kPath is "Configs/HeroicSkinConfig", without the Skins
// folder, and is read as another type.
DataStorage::CachedAsset<CharacterSkinConfig>& Heroic() {
  static DataStorage::CachedAsset<CharacterSkinConfig> a{"Configs/Skins/HeroicSkinConfig"};
  return a;
}
DataStorage::CachedAsset<Skins::SkinPrefabConfig>& Configurable() {
  static DataStorage::CachedAsset<Skins::SkinPrefabConfig> a{"Configs/SkinPrefabConfig"};
  return a;
}

// The configuration holder lives for the process; register with it once.
void RegisterForgetting() {
  // The flag keeps later calls from adding the callback again. The lambda captures nothing and
  // reaches the caches through their functions, so it stays valid for as long as the holder keeps
  // it.
  static bool registered = false;
  if (registered) return;
  registered = true;
  DataStorage::Data::Configs().RegisterForgetOnDeInit([] {
    Configurable().Forget();
    Hostage().Forget();
  });
}

}  // namespace

// --- CharacterSkinConfig ---------------------------------------------------------

const CharacterSkinConfig::CharacterSkinInfo* CharacterSkinConfig::TryGetSkinByName(const std::string& name) const {
  // The answer points into this catalogue's own vector, so a caller must hold the shared pointer
  // to the catalogue while it uses the entry.
  for (const auto& s : _skins)
    if (s.Name == name) return &s;
  return nullptr;
}

void from_json(const nlohmann::json& j, CharacterSkinConfig& c) {
  c._skins.clear();
  // at() throws when "skins" is missing, so unlike the configurable catalogue's lists this one
  // must be present, though it may be empty.
  const auto& list = j.at("skins");
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    CharacterSkinConfig::CharacterSkinInfo s;
    Opt(e, "name", s.Name);
    if (s.Name.empty()) Bad(Where("skins", i, "name") + ": missing or empty");
    Opt(e, "additionalInfo", s.AdditionalInfo);
    Opt(e, "defaultPrefab", s.DefaultPrefabLink);
    Opt(e, "coverPrefab", s.CoverPrefabLink);
    c._skins.push_back(std::move(s));
  }
}

// --- HeroicSkinConfig -----------------------------------------------------------

float HeroicSkinConfig::SkinInfo::Scale() const { return IsCoverScene() ? ScaleCover : ScaleClassic; }
float HeroicSkinConfig::SkinInfo::HealthBarPositionY() const {
  return IsCoverScene() ? HealthBarPositionYCover : HealthBarPositionYClassic;
}

const HeroicSkinConfig::SkinInfo* HeroicSkinConfig::TryGetSkinInfo(const std::string& name) const {
  for (const auto& s : _skins)
    if (s.Name == name) return &s;
  Platform::Log::Error("Not found boss skin: {}", name);
  return nullptr;
}

void from_json(const nlohmann::json& j, HeroicSkinConfig& c) {
  c._skins.clear();
  const auto& list = j.at("skins");
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    HeroicSkinConfig::SkinInfo s;
    Opt(e, "name", s.Name);
    if (s.Name.empty()) Bad(Where("skins", i, "name") + ": missing or empty");
    Opt(e, "weaponPrefab", s.WeaponPrefabLink);
    Opt(e, "skinPrefab", s.SkinPrefabLink);
    // Idle states count from 1 and aim-shoot states from 0, hence the different defaults and
    // bounds: with a count of N, idle accepts 1 to N and aim 0 to N - 1. They are read as integers
    // so that the range check comes before the cast to the enum.
    int32_t idle = 1, aim = 0, after = 1;
    Opt(e, "idleState", idle);
    Opt(e, "aimShootState", aim);
    Opt(e, "afterShootState", after);
    if (idle < 1 || idle > kEnemyIdleStateCount) Bad(Where("skins", i, "idleState"));
    if (after < 1 || after > kEnemyIdleStateCount) Bad(Where("skins", i, "afterShootState"));
    if (aim < 0 || aim >= kEnemyAimShootStateCount) Bad(Where("skins", i, "aimShootState"));
    s.IdleState = static_cast<EnemyIdleState>(idle);
    s.AimShootState = static_cast<EnemyAimShootState>(aim);
    s.AfterShootState = static_cast<EnemyIdleState>(after);
    Opt(e, "isDoubleHanded", s.IsDoubleHanded);
    // The two scales do not stand in for each other: an entry with only "scale": 1.5 is 1.5 in a
    // classic scene and 1 in a cover scene. The health-bar heights behave likewise.
    Opt(e, "scale", s.ScaleClassic);
    Opt(e, "scaleCover", s.ScaleCover);
    Opt(e, "exclamationPositionY", s.ExclamationPositionY);
    Opt(e, "healthBarPositionY", s.HealthBarPositionYClassic);
    Opt(e, "healthBarPositionYCover", s.HealthBarPositionYCover);
    // The negated form rejects NaN too, along with 0 and negatives.
    if (!(s.ScaleClassic > 0)) Bad(Where("skins", i, "scale") + ": not positive");
    if (!(s.ScaleCover > 0)) Bad(Where("skins", i, "scaleCover") + ": not positive");
    c._skins.push_back(std::move(s));
  }
}

// --- SkinPrefabConfig -----------------------------------------------------------

namespace {
const SkinPrefabConfig::SkinData* ById(const std::vector<SkinPrefabConfig::SkinData>& list, const std::string& id) {
  for (const auto& s : list)
    if (s.Id == id) return &s;
  return nullptr;
}
std::vector<SkinPrefabConfig::SkinData> ReadSkinData(const nlohmann::json& j, const char* listName) {
  std::vector<SkinPrefabConfig::SkinData> out;
  auto it = j.find(listName);
  // A missing list means no skins of that sort, not an error.
  if (it == j.end()) return out;
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& e = (*it)[i];
    SkinPrefabConfig::SkinData s;
    Opt(e, "id", s.Id);
    if (s.Id.empty()) Bad(Where(listName, i, "id") + ": missing or empty");
    Opt(e, "prefab", s.Prefab);
    // The struct's own initial value is passed as the fallback, so EnemyDamaged and EnemyBlood
    // hold where an entry names no effect.
    s.DamageEffect = ReadEffect(e, "damageEffect", s.DamageEffect, Where(listName, i, "damageEffect"));
    s.KillEffect = ReadEffect(e, "killEffect", s.KillEffect, Where(listName, i, "killEffect"));
    Opt(e, "damageSound", s.DamageSound);
    Opt(e, "deathSound", s.DeathSound);
    Opt(e, "zombieAnimations", s.ZombieAnimations);
    Opt(e, "scale", s.Scale);
    if (!(s.Scale > 0)) Bad(Where(listName, i, "scale") + ": not positive");
    out.push_back(std::move(s));
  }
  return out;
}
}  // namespace

const SkinPrefabConfig::SkinData* SkinPrefabConfig::GetSimpleSkinById(const std::string& id) const {
  return ById(_simpleSkins, id);
}
const SkinPrefabConfig::SkinData* SkinPrefabConfig::GetBossSkinById(const std::string& id) const {
  return ById(_bossSkins, id);
}

void from_json(const nlohmann::json& j, SkinPrefabConfig& c) {
  c._simpleSkins = ReadSkinData(j, "simpleSkins");
  c._bossSkins = ReadSkinData(j, "bossSkins");
}

// --- MotionConfig ---------------------------------------------------------------

void from_json(const nlohmann::json& j, MotionConfig& c) {
  Opt(j, "terroristColorTimeIn", c.TerroristColorTimeIn);
  Opt(j, "terroristColorTimeStay", c.TerroristColorTimeStay);
  Opt(j, "terroristColorTimeOut", c.TerroristColorTimeOut);
  Opt(j, "useTerroristColorOut", c.UseTerroristColorOut);
  Opt(j, "cockroach", c.Cockroach);
  // Zero is accepted; only a duration below it fails.
  if (c.TerroristColorTimeIn < 0) Bad("terroristColorTimeIn: negative");
  if (c.TerroristColorTimeStay < 0) Bad("terroristColorTimeStay: negative");
  if (c.TerroristColorTimeOut < 0) Bad("terroristColorTimeOut: negative");
}

MotionConfigWrapper& MotionConfigWrapper::Instance() {
  static MotionConfigWrapper instance;
  return instance;
}

MotionConfigWrapper::MotionConfigWrapper() {
  std::shared_ptr<const MotionConfig> asset;
  // Without an engine there are no resources to ask, so the asset stays null and the defaults are
  // logged just as after a failed load.
  if (Platform::Engine::Exists()) asset = Platform::Engine::Current().GetResources().Load<MotionConfig>("Configs/MotionConfig");
  // Copied, so the wrapper neither keeps the asset nor follows it; from here on only Replace
  // changes the values.
  if (asset) _config = *asset;
  else Platform::Log::Error("MotionConfig: Configs/MotionConfig did not load; the default timings hold");
}

// --- the cache ------------------------------------------------------------------

std::shared_ptr<const CharacterSkinConfig> SkinCatalogs::EnemySkinConfig() { RegisterForgetting(); return Enemy().Get(); }
// Registration comes before the cache is touched, so whichever getter runs first puts the forget
// callback in place.
std::shared_ptr<const CharacterSkinConfig> SkinCatalogs::HostageSkinConfig() { RegisterForgetting(); return Hostage().Get(); }
std::shared_ptr<const CharacterSkinConfig> SkinCatalogs::ArmoredSkinConfig() { RegisterForgetting(); return Armored().Get(); }
std::shared_ptr<const CharacterSkinConfig> SkinCatalogs::HeroicSkinConfig() { RegisterForgetting(); return Heroic().Get(); }
std::shared_ptr<const Skins::SkinPrefabConfig> SkinCatalogs::SkinPrefabConfig() {
  RegisterForgetting();
  return Configurable().Get();
}

// Pointers handed out earlier stay valid because their holders share ownership; the next getter
// call loads anew. The forget callback stays registered.
void SkinCatalogs::ForgetAll() {
  Enemy().Forget();
  Hostage().Forget();
  Armored().Forget();
  Heroic().Forget();
  Configurable().Forget();
}

}  // namespace Game::Skins
