/*
 * Answers which parts, catalogue entry or health type a skin is built from. Named sources read a
 * key from the player preferences at the moment they are asked and look it up in a catalogue or a
 * fixed table; others draw at random or follow settings. A missing outfit gives an empty part or
 * template, while the configurable skins go through OrFirst and fall back to the first entry.
 * Apart from the random set's name nothing is kept here between calls, so the preferences must be
 * written before a source is asked.
 */
#include "skins/sources/SkinSources.h"

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "skins/catalogs/SkinCatalogs.h"

namespace Game::Skins {

using SkinType = Configs::CharacterCustomizationConfig::SkinType;

namespace {

DataStorage::PlayerPreferences& Prefs() { return DataStorage::Data::Preferences(); }

// Searches up the hierarchy, so the source must already sit under its hostage when asked;
// otherwise the main hostage's key is read.
bool UnderSecondaryHostage(const Platform::Component& c) {
  return c.GetGameObject().GetComponentInParent<SecondaryHostage>(true) != nullptr;
}

std::string HostageInfo(const Platform::Component& c) {
  return UnderSecondaryHostage(c) ? Prefs().SecondaryHostageCustomSkinAdditionalInfo()
                                  : Prefs().HostageCustomSkinAdditionalInfo();
}

OutfitPart ByMaterial(SkinType type, const std::string& material) {
  auto outfits = GlobalSettings::GetCharactersConfig();
  return outfits ? outfits->GetSkinInfo(type, material) : nullptr;
}

// Lets the enemy sources skip the null test: no part becomes a default-built template.
Platform::Template PrefabOf(const OutfitPart& part) { return part ? part->Prefab() : Platform::Template{}; }

// An id the catalogue lacks (it may come from remote data): the first entry
// of the list, logged; only an empty list gives none.
const SkinPrefabConfig::SkinData* OrFirst(const std::vector<SkinPrefabConfig::SkinData>& list,
                                          const SkinPrefabConfig::SkinData* found, const std::string& id,
                                          const char* who) {
  if (found) return found;
  Platform::Log::Error("{}: no configurable skin \"{}\"; the first one holds", who, id);
  return list.empty() ? nullptr : &list.front();
}

const SkinPrefabConfig::SkinData* Simple(const std::string& id, const char* who) {
  auto catalogue = SkinCatalogs::SkinPrefabConfig();
  if (!catalogue) return nullptr;
  return OrFirst(catalogue->SimpleSkins(), catalogue->GetSimpleSkinById(id), id, who);
}

// Both forms of no choice count, the empty key and the word "default". The match is exact, so
// "Default" counts as a choice.
bool IsUnset(const std::string& s) { return s.empty() || s == "default"; }

}  // namespace

// --- outfits ----------------------------------------------------------------------

OutfitPart PlayerSkinSourcePlayer::GetHead() { return GlobalSettings::GetCurrentHeadSkinInfo(); }
OutfitPart PlayerSkinSourcePlayer::GetBody() { return GlobalSettings::GetCurrentBodySkinInfo(); }
OutfitPart PlayerSkinSourcePlayer::GetLegs() { return GlobalSettings::GetCurrentLegsSkinInfo(); }

OutfitPart PlayerSkinSourceHostage::ByMaterial(SkinType type) const {
  // The qualifier is needed: inside the class the plain name finds the one-argument member, which
  // hides the namespace function.
  return Skins::ByMaterial(type, HostageInfo(*this));
}
OutfitPart PlayerSkinSourceHostage::GetHead() { return ByMaterial(SkinType::Head); }
OutfitPart PlayerSkinSourceHostage::GetBody() { return ByMaterial(SkinType::Body); }
OutfitPart PlayerSkinSourceHostage::GetLegs() { return ByMaterial(SkinType::Legs); }

std::string EnemyPartsSourceCustomPlayer::MaterialName() const { return Prefs().EnemyCustomSkinAdditionalInfo(); }
std::string HeroicPartsSourceCustomPlayer::MaterialName() const { return Prefs().HeroicCustomSkinAdditionalInfo(); }
Platform::Template EnemyPartsSourceCustomPlayer::Part(SkinType type) const {
  return PrefabOf(ByMaterial(type, MaterialName()));
}
Platform::Template EnemyPartsSourceCustomPlayer::GetHeadPrefab() { return Part(SkinType::Head); }
Platform::Template EnemyPartsSourceCustomPlayer::GetBodyPrefab() { return Part(SkinType::Body); }
Platform::Template EnemyPartsSourceCustomPlayer::GetLegsPrefab() { return Part(SkinType::Legs); }

namespace {
// Each call draws anew, so head, body and legs can come from three different outfits.
Platform::Template RandomPart(SkinType type) {
  auto outfits = GlobalSettings::GetCharactersConfig();
  return PrefabOf(outfits ? outfits->GetRandomSkinInfo(type) : nullptr);
}
}  // namespace
Platform::Template EnemyPartsSourceRandomPartPlayer::GetHeadPrefab() { return RandomPart(SkinType::Head); }
Platform::Template EnemyPartsSourceRandomPartPlayer::GetBodyPrefab() { return RandomPart(SkinType::Body); }
Platform::Template EnemyPartsSourceRandomPartPlayer::GetLegsPrefab() { return RandomPart(SkinType::Legs); }

Platform::Template EnemyPartsSourceRandomSetPlayer::Part(SkinType type) {
  // The set is drawn once and kept, so the three parts match whichever is asked first. With no
  // sets to draw from, the name stays empty and the next call tries again.
  if (_setName.empty()) {
    auto outfits = GlobalSettings::GetCharactersConfig();
    std::vector<std::string> sets = outfits ? outfits->GetSkinSetsNames() : std::vector<std::string>{};
    // With 4 sets the usable indices are 0 to 3; the result is not checked, so this relies on
    // Range leaving out its upper bound.
    if (!sets.empty()) _setName = sets[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(sets.size())))];
  }
  return PrefabOf(ByMaterial(type, _setName));
}
Platform::Template EnemyPartsSourceRandomSetPlayer::GetHeadPrefab() { return Part(SkinType::Head); }
Platform::Template EnemyPartsSourceRandomSetPlayer::GetBodyPrefab() { return Part(SkinType::Body); }
Platform::Template EnemyPartsSourceRandomSetPlayer::GetLegsPrefab() { return Part(SkinType::Legs); }

// --- terrorist sets -----------------------------------------------------------------

const char* EnemyPartsSourceTerroristSkinType::SetFor(const std::string& typeName) {
  // The match is exact in case, and whatever is not listed, an empty name included, gives Smith,
  // so a part path can be built for any input.
  if (typeName == "scarface") return "Scarface";
  if (typeName == "snowman") return "Snowman";
  if (typeName == "burger") return "Burger";
  return "Smith";
}
std::string EnemyPartsSourceTerroristSkinType::GetSkinName() const { return Prefs().EnemyCustomSkinAdditionalInfo(); }
std::string HeroicPartsSourceTerroristSkinType::GetSkinName() const { return Prefs().HeroicCustomSkinAdditionalInfo(); }
Platform::Template EnemyPartsSourceTerroristSkinType::GetHeadPrefab() {
  // The space belongs to the asset path: "burger" gives "Characters/Parts/Burger head".
  return {std::string("Characters/Parts/") + SetFor(GetSkinName()) + " head"};
}
Platform::Template EnemyPartsSourceTerroristSkinType::GetBodyPrefab() {
  return {std::string("Characters/Parts/") + SetFor(GetSkinName()) + " body"};
}
Platform::Template EnemyPartsSourceTerroristSkinType::GetLegsPrefab() {
  return {std::string("Characters/Parts/") + SetFor(GetSkinName()) + " legs"};
}

// --- configurable skins -------------------------------------------------------------

const SkinPrefabConfig::SkinData* ConfigurableSkinSourceNamedFull::GetData() {
  return Simple(Prefs().EnemyCustomSkinAdditionalInfo(), "ConfigurableSkinSourceNamedFull");
}
const SkinPrefabConfig::SkinData* ConfigurableSkinSourceHeroicNamedFull::GetData() {
  return Simple(Prefs().HeroicCustomSkinAdditionalInfo(), "ConfigurableSkinSourceHeroicNamedFull");
}
const SkinPrefabConfig::SkinData* ConfigurableSkinSourceCustomHostage::GetData() {
  return Simple(HostageInfo(*this), "ConfigurableSkinSourceCustomHostage");
}

std::string ConfigurableSkinSourceDefaultHostage::CoverHostageId(int level) {
  const int start = Configs::RemoteConfigWrapper::CoverHostageSkinChangeStart();
  const int period = Configs::RemoteConfigWrapper::CoverHostageSkinChangePeriod();
  // Returning early here also keeps level - start from going negative, which the index below
  // depends on.
  if (level < start) return Configs::RemoteConfigWrapper::DefaultHostageSkinCover();
  Configs::RemoteConfigWrapper::TextList order = Configs::RemoteConfigWrapper::CoverHostageSkinOrder();
  // A zero period would divide by zero and an empty list would take a remainder by zero; both are
  // settled here with the default.
  if (period <= 0 || order.empty()) {
    Platform::Log::Error("ConfigurableSkinSourceDefaultHostage: hostage rotation with period {} over {} names; "
                         "the cover default holds", period, order.size());
    return Configs::RemoteConfigWrapper::DefaultHostageSkinCover();
  }
  // Each name holds for period levels, and after the last one the list starts over. With start 10,
  // period 5 and three names, level 14 gives 4 / 5 = 0, the first name; level 27 gives 17 / 5 = 3
  // and 3 % 3 = 0, the first name again.
  return order[static_cast<size_t>(((level - start) / period) % static_cast<int>(order.size()))];
}

const SkinPrefabConfig::SkinData* ConfigurableSkinSourceDefaultHostage::GetData() {
  bool cover = DataStorage::Data::SceneLinks().Cover() != nullptr;
  std::string id = cover ? CoverHostageId(Var::CurrentLevel()) : Configs::RemoteConfigWrapper::DefaultHostageSkin();
  return Simple(id, "ConfigurableSkinSourceDefaultHostage");
}

const SkinPrefabConfig::SkinData* ConfigurableSkinSourceCoverBoss::GetData() {
  auto catalogue = SkinCatalogs::SkinPrefabConfig();
  if (!catalogue) return nullptr;
  // Two keys take part: HeroicCustomSkin decides whether a boss was chosen and the additional info
  // names it, so leftover info is ignored while the first key is unset.
  std::string id = IsUnset(Prefs().HeroicCustomSkin()) ? "Zombie Armored" : Prefs().HeroicCustomSkinAdditionalInfo();
  return OrFirst(catalogue->BossSkins(), catalogue->GetBossSkinById(id), id, "ConfigurableSkinSourceCoverBoss");
}

// --- hostage health types -----------------------------------------------------------

HealthType HostageHealthTypeCover::GetHealthType() {
  return GlobalSettings::Switches.HostageGirlSkin ? HealthType::HostageGirl : HealthType::Hostage;
}

HealthType HostageHealthTypeRandom::GetHealthType() {
  // A draw of exactly 0.5 gives Hostage. Nothing is stored, so a second call can answer
  // differently.
  return Platform::Random::Range(0.0f, 1.0f) > 0.5f ? HealthType::HostageGirl : HealthType::Hostage;
}

}  // namespace Game::Skins
