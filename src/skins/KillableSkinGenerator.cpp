/*
 * Chooses the prefab for a character from its health type. The regular enemy's name comes from a
 * chain of sources, those of hostages and cover armour from the player's preferences; the name is
 * looked up in a catalogue, with fallbacks logged, and the outfit info found with it is written to
 * preferences while the template is returned. The armored and heroic types ignore those choices
 * and write nothing. Without a usable entry the result is an empty template.
 */
#include "skins/KillableSkinGenerator.h"

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"
#include "skins/SkinNames.h"
#include "skins/catalogs/SkinCatalogs.h"

namespace Game::Skins {

namespace {

using Entry = CharacterSkinConfig::CharacterSkinInfo;
using Setter = void (DataStorage::PlayerPreferences::*)(const std::string&);
using Getter = std::string (DataStorage::PlayerPreferences::*)() const;

DataStorage::PlayerPreferences& Prefs() { return DataStorage::Data::Preferences(); }

// Writes only a changed value: the preferences store commits a frame per write.
void WriteInfo(Getter get, Setter set, const std::string& value) {
  if ((Prefs().*get)() != value) (Prefs().*set)(value);
}

KillableSkinGenerator::EventSkinQuery& EventSkin() {
  // Built on first use, so a query can be installed from another file's start-up code whatever the
  // order.
  static KillableSkinGenerator::EventSkinQuery query;
  return query;
}

// A stored "default" counts as no choice, so the next source is asked.
bool IsUnset(const std::string& s) { return s.empty() || s == "default"; }
bool IsCoverMode() { return DataStorage::Data::LevelState().Mode == GameMode::Cover; }

// The entry named `wanted`, else "default" (logged), else the first (logged).
const Entry* OrFallback(const CharacterSkinConfig* catalogue, const std::string& wanted, const char* role) {
  // Makes sure front() below has an entry to return. The pointer given back lies inside the
  // catalogue, so callers keep the catalogue in a local until they have read the entry.
  if (!catalogue || catalogue->Skins().empty()) {
    Platform::Log::Error("KillableSkinGenerator: the {} catalogue is missing or empty; no skin", role);
    return nullptr;
  }
  if (const Entry* e = catalogue->TryGetSkinByName(wanted)) return e;
  if (const Entry* e = catalogue->TryGetSkinByName("default")) {
    Platform::Log::Error("KillableSkinGenerator: no {} skin \"{}\"; \"default\" holds", role, wanted);
    return e;
  }
  Platform::Log::Error("KillableSkinGenerator: no {} skin \"{}\" nor \"default\"; the first entry holds", role, wanted);
  return &catalogue->Skins().front();
}

// Named lookup with the "...Player..." rule: an outfit-set name that is not
// an entry dresses the "Player" entry with that set.
struct Choice {
  const Entry* entry = nullptr;
  std::string info;
};
Choice Named(const CharacterSkinConfig* catalogue, const std::string& name, const char* role) {
  // An exact entry comes first, with its own info. Otherwise a name such as "PlayerRed" gives the
  // "Player" entry and the info "PlayerRed", but only if SkinNames::IsSafe accepts it; a refused
  // name goes on to the plain fallback.
  if (catalogue)
    if (const Entry* e = catalogue->TryGetSkinByName(name)) return {e, e->AdditionalInfo};
  if (name.find("Player") != std::string::npos && SkinNames::IsSafe(name, "KillableSkinGenerator"))
    return {OrFallback(catalogue, "Player", role), name};
  const Entry* e = OrFallback(catalogue, name, role);
  return {e, e ? e->AdditionalInfo : std::string()};
}

Platform::Template EnemyByName(const std::string& name, bool classicOnly) {
  auto catalogue = SkinCatalogs::EnemySkinConfig();
  Choice c = Named(catalogue.get(), name, "enemy");
  if (!c.entry) return {};
  WriteInfo(&DataStorage::PlayerPreferences::EnemyCustomSkinAdditionalInfo,
            &DataStorage::PlayerPreferences::SetEnemyCustomSkinAdditionalInfo, c.info);
  // Cover mode takes the cover prefab unless the caller wants the classic one, as the dummy does.
  return !classicOnly && IsCoverMode() ? c.entry->CoverPrefab() : c.entry->DefaultPrefab();
}

Platform::Template Hostage(HealthType type) {
  bool secondary = type == HealthType::HostageSecondary;
  std::string input = secondary ? Prefs().SecondaryHostageCustomSkin() : Prefs().HostageCustomSkin();
  // Only the main hostage falls back to "Men"; the girl and the secondary one use "default". The
  // girl shares the main hostage's preference, so a chosen skin applies to both.
  std::string name = !IsUnset(input) ? input : type == HealthType::Hostage ? "Men" : "default";
  auto catalogue = SkinCatalogs::HostageSkinConfig();
  Choice c = Named(catalogue.get(), name, "hostage");
  if (!c.entry) return {};
  if (secondary)
    WriteInfo(&DataStorage::PlayerPreferences::SecondaryHostageCustomSkinAdditionalInfo,
              &DataStorage::PlayerPreferences::SetSecondaryHostageCustomSkinAdditionalInfo, c.info);
  else
    WriteInfo(&DataStorage::PlayerPreferences::HostageCustomSkinAdditionalInfo,
              &DataStorage::PlayerPreferences::SetHostageCustomSkinAdditionalInfo, c.info);
  return c.entry->DefaultPrefab();
}

Platform::Template CoverArmored() {
  std::string input = Prefs().HeroicCustomSkin();
  auto catalogue = SkinCatalogs::HeroicSkinConfig();
  Choice c = Named(catalogue.get(), IsUnset(input) ? "default" : input, "heroic");
  if (!c.entry) return {};
  WriteInfo(&DataStorage::PlayerPreferences::HeroicCustomSkinAdditionalInfo,
            &DataStorage::PlayerPreferences::SetHeroicCustomSkinAdditionalInfo, c.info);
  return c.entry->CoverPrefab();
}

}  // namespace

void KillableSkinGenerator::InstallEventSkinQuery(EventSkinQuery query) { EventSkin() = std::move(query); }

std::string KillableSkinGenerator::EnemySkinName() {
  if (Var::IsEventPlayActive) {
    // The event's answer is returned as it is, without the checks of the chain below.
    if (const auto& query = EventSkin()) return query();
    Platform::Log::Error("KillableSkinGenerator: no live-event skin query installed; the regular chain holds");
  }
  std::string name = Prefs().EnemyCustomSkin();
  // This may be empty, which sends the search on to the current world's skin and last to the
  // remote default.
  if (IsUnset(name)) name = GlobalSettings::Switches.BonusLevelTerroristSkin;
  if (name.empty())
    if (auto world = GlobalSettings::Worlds.GetCurrentWorld(DataStorage::Data::LevelState().Mode))
      name = WorldsSettings::TryGetWorldTerroristSkin(*world);
  // An empty world skin counts as absent.
  if (name.empty()) name = Configs::RemoteConfigWrapper::DefaultTerroristSkin();
  return name;
}

Platform::Template KillableSkinGenerator::GetSkin(HealthType healthType) {
  switch (healthType) {
    case HealthType::Simple: return EnemyByName(EnemySkinName(), false);
    case HealthType::Armored: {
      auto catalogue = SkinCatalogs::ArmoredSkinConfig();
      if (!catalogue || catalogue->Skins().empty()) {
        Platform::Log::Error("KillableSkinGenerator: the armored catalogue is missing or empty; no skin");
        return {};
      }
      return catalogue->Skins().front().DefaultPrefab();
    }
    case HealthType::Heroic: {
      auto catalogue = SkinCatalogs::HeroicSkinConfig();
      // Takes the "default" heroic entry whatever the player chose; the chosen one is for
      // CoverModeArmored.
      const Entry* e = OrFallback(catalogue.get(), "default", "heroic");
      return e ? e->DefaultPrefab() : Platform::Template{};
    }
    case HealthType::Hostage:
    case HealthType::HostageGirl:
    case HealthType::HostageSecondary: return Hostage(healthType);
    case HealthType::CoverModeArmored: return CoverArmored();
    case HealthType::CoverModeCockroach: return EnemyByName("cockroach", false);
  }
  // Reached by a value outside the cases above.
  Platform::Log::Error("KillableSkinGenerator: no skin for health type {}", static_cast<int>(healthType));
  return {};
}

Platform::Template KillableSkinGenerator::GetSkinPrefabByNameForDummy(const std::string& name) {
  // Also writes the enemy outfit info to preferences, as the lookup for a regular enemy does.
  return EnemyByName(name, true);
}

}  // namespace Game::Skins
