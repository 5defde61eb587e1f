/*
 * Runs the debug menu as tables plus one live object: static arrays describe the toggles, lists,
 * fields and buttons, and their entries call back into the menu. Start fills texts and lists from
 * switches, preferences and catalogues; handlers write a choice back at once and mark
 * _restartNeeded where a reload is due. Typed fields mostly wait for Close, which applies them,
 * reloads the level if marked and retires the menu. Handlers that load a level themselves retire
 * it directly. Lists are read back by index, so each must be built in the order its handler
 * expects.
 */
#include "services/debug/DebugMenu.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "chunks/flow/PatternController.h"
#include "core/catalogs/CharacterCustomizationConfig.h"
#include "core/configs/PatternsConfig.h"
#include "core/configs/WeaponCostConfigs.h"
#include "core/data/GameKeys.h"
#include "core/data/Var.h"
#include "core/levels/StagePosition.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "cover/level/CoverLevelConfig.h"
#include "flow/debug/CoverModeDebugFunctionality.h"
#include "flow/difficulty/DifficultyController.h"
#include "flow/level/LevelConfigWrapper.h"
#include "meta/currency/EnergyAgent.h"
#include "meta/currency/GearsAgent.h"
#include "meta/currency/MoneyAgent.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "meta/offers/GunOfferService.h"
#include "meta/offers/StarterPackService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/sdk/TolvKit.h"
#include "services/ads/TolvKitWrapper.h"
#include "services/debug/DebugFields.h"
#include "services/debug/DebugLoads.h"
#include "services/debug/DebugMenuTemplate.h"
#include "services/debug/DebugOverlay.h"
#include "services/debug/panel/DebugConsole.h"
#include "shooting/weapons/WeaponHolder.h"
#include "skins/catalogs/CharacterSkinConfig.h"
#include "skins/catalogs/HeroicSkinConfig.h"
#include "skins/catalogs/SkinCatalogs.h"
#include "ui/boosters/BuyBoosterScreen.h"
#include "ui/results/WinScreen.h"
#include "meta/boosters/BoosterManager.h"
#include "platform/engine/Resources.h"
#include "ui/framework/BaseScreen.h"
#include "ui/framework/ScreenManager.h"

namespace Game {

namespace {

using T = DebugMenu::Toggle;
// Each row is the toggle, its label and whether a change needs a level reload; OnToggle looks the
// last one up here. A new toggle also needs a case in ToggleState and OnToggle, and one in TabOf
// unless it belongs with the switches.
constexpr DebugMenu::ToggleInfo kToggles[] = {
    {T::Fps, "FPS counter", false},
    {T::PrintDifficulty, "Difficulty readout", false},
    {T::Hud, "HUD", false},
    {T::KillCounter, "Kill counter", true},
    {T::ChunkName, "Chunk name", false},
    {T::TargetFps30, "Target 30 FPS", true},
    {T::HalfPieces, "Half pieces", true},
    {T::LowEffects, "Low effects", true},
    {T::TurnOffEffects, "Turn off effects", true},
    {T::DisableTerrorists, "Disable terrorists", true},
    {T::HoldShoot, "Hold to shoot", false},
    {T::ShieldAlways, "Shield always", true},
    {T::InfiniteShields, "Infinite shields", false},
    {T::NoAds, "No ads", false},
    {T::Killcam, "Kill camera", false},
    {T::Decor, "Decor", true},
    {T::Glass, "Glass", true},
    {T::NonLetalExplosions, "Non-lethal explosions", false},
    {T::NonMatureDeath, "Non-mature death", false},
    {T::HintsDisabled, "Hints disabled", false},
    {T::SmileHints, "Smile hints", false},
    {T::Landscape, "Landscape", false},
    {T::Blood, "Blood", false},
    {T::EnemyWeapons, "Enemy weapons", true},
    {T::HostageGirl, "Hostage girl skin", true},
    {T::CoverModeSlomo, "Cover slow motion", true},
    {T::CoverModeX2, "Cover x2 enemies", true},
    {T::CoverModeHugeCrowds, "Cover huge crowds", true},
    {T::CustomFloor, "Custom floor material", true},
    {T::ShootOnWin, "Shoot on win", false},
    {T::ImmortalHostage, "Immortal hostage", true},
};

// Label, preference key and tab of each flag. OnKeepToggle stores under the key it is given, so
// renaming one here loses the choice saved under the old name.
constexpr DebugMenu::KeepFlag kKeepFlags[] = {
    {"Keep cover level", "DebugSaveCoverLevelIndex", DebugMenu::Tab::Cover},
    {"Keep world", "DebugSaveForceWorldId", DebugMenu::Tab::Levels},
    {"Keep hostage skin", "DebugSaveHostageCustomSkin", DebugMenu::Tab::Skins},
    {"Keep enemy skin", "DebugSaveEnemyCustomSkin", DebugMenu::Tab::Skins},
    {"Keep cover heroic skin", "DebugSaveHeroicCustomSkin", DebugMenu::Tab::Skins},
};

using C = DebugMenu::Control;
using K = C::Kind;
using Tb = DebugMenu::Tab;

// The three builders set just the members their kind uses and leave the rest at their defaults.
// The list is named by a pointer to member and the handler takes the menu as an argument, so one
// static table serves whichever menu is open.
C Choice(Tb tab, const char* label, DebugMenu::Dropdown DebugMenu::*list, void (*choose)(DebugMenu&, int)) {
  return {.kind = K::Dropdown, .tab = tab, .label = label, .dropdown = list, .choose = choose};
}
C Field(Tb tab, const char* label, std::string& (*text)(DebugMenu::Fields&)) {
  return {.kind = K::Field, .tab = tab, .label = label, .text = text};
}
C Action(Tb tab, const char* label, void (*press)(DebugMenu&)) {
  return {.kind = K::Action, .tab = tab, .label = label, .press = press};
}
// The lambdas capture nothing, which lets them convert to the plain function pointers of Control.
// Rows written out in full need a member the builders do not take: a flag, a callback for the text
// or a test for being enabled.
const C kControls[] = {
    Choice(Tb::Switches, "Language", &DebugMenu::language, [](DebugMenu& m, int i) { m.OnLanguageSelected(i); }),
    Choice(Tb::Switches, "Difficulty", &DebugMenu::difficulty, [](DebugMenu& m, int i) { m.OnDifficultySelected(i); }),
    Action(Tb::Switches, "Simulate win", [](DebugMenu& m) { m.DifficultySimulateWin(); }),
    Action(Tb::Switches, "Simulate lose", [](DebugMenu& m) { m.DifficultySimulateLose(); }),

    Field(Tb::Performance, "Physics step (s)", [](DebugMenu::Fields& f) -> std::string& { return f.fixedUpdate; }),

    Field(Tb::Cover, "Reverse trace count", [](DebugMenu::Fields& f) -> std::string& { return f.reverseTraceCount; }),
    Field(Tb::Cover, "Pathfinding interval (s)",
          [](DebugMenu::Fields& f) -> std::string& { return f.pathfindingInterval; }),
    Field(Tb::Cover, "Camera spring", [](DebugMenu::Fields& f) -> std::string& { return f.cameraSpring; }),
    Field(Tb::Cover, "Crowd size", [](DebugMenu::Fields& f) -> std::string& { return f.enemyCount; }),
    Choice(Tb::Cover, "Cover level", &DebugMenu::coverLevels, [](DebugMenu& m, int i) { m.OnCoverLevelSelected(i); }),

    Field(Tb::Levels, "Go to level", [](DebugMenu::Fields& f) -> std::string& { return f.goToLevels[0]; }),
    Field(Tb::Levels, "Go to level (wins)", [](DebugMenu::Fields& f) -> std::string& { return f.goToLevels[1]; }),
    {.kind = K::Flag, .tab = Tb::Levels, .label = "Test chunk",
     .flag = [](DebugMenu::Fields& f) -> bool& { return f.testChunk; }},
    Field(Tb::Levels, "Test chunk name", [](DebugMenu::Fields& f) -> std::string& { return f.testChunkName; }),
    Choice(Tb::Levels, "World", &DebugMenu::world, [](DebugMenu& m, int i) { m.OnWorldSelected(i); }),
    Choice(Tb::Levels, "Tutorial level", &DebugMenu::tutorialLevel, [](DebugMenu& m, int i) { m.OnLevelSelected(i); }),
    Action(Tb::Levels, "Next stage", [](DebugMenu& m) { m.OnNextStageButton(); }),
    Action(Tb::Levels, "Next bonus", [](DebugMenu& m) { m.OnNextBonusButton(); }),
    Action(Tb::Levels, "Win", [](DebugMenu& m) { m.OnWinButton(); }),
    Action(Tb::Levels, "Lose", [](DebugMenu& m) { m.OnLoseButton(); }),

    Action(Tb::Economy, "+1000", [](DebugMenu& m) { m.OnPlusCoins(1000); }),
    Action(Tb::Economy, "+10000", [](DebugMenu& m) { m.OnPlusCoins(10000); }),
    Action(Tb::Economy, "-1000", [](DebugMenu& m) { m.OnPlusCoins(-1000); }),
    {.kind = K::Field, .tab = Tb::Economy, .label = "Coins",
     .text = [](DebugMenu::Fields& f) -> std::string& { return f.money; },
     .entered = [](DebugMenu& m, const std::string& t) { m.OnMoneyEndEdit(t); }},
    Action(Tb::Economy, "+100 gears", [](DebugMenu& m) { m.ChangeGearsCount(100); }),
    Action(Tb::Economy, "-100 gears", [](DebugMenu& m) { m.ChangeGearsCount(-100); }),
    Action(Tb::Economy, "+10 energy", [](DebugMenu& m) { m.OnAddEnergy(10); }),
    Action(Tb::Economy, "+100 energy", [](DebugMenu& m) { m.OnAddEnergy(100); }),
    {.kind = K::Field, .tab = Tb::Economy, .label = "Skip minutes",
     .text = [](DebugMenu::Fields& f) -> std::string& { return f.skipTime; },
     .edited = [](DebugMenu& m, const std::string& t) { m.OnSkipTimeValueChanged(t); }},
    {.kind = K::Action, .tab = Tb::Economy, .label = "Skip time", .press = [](DebugMenu& m) { m.OnSkipTime(); },
     .enabled = [](const DebugMenu& m) { return m.SkipTimeEnabled(); }},
    Choice(Tb::Economy, "Gun offer", &DebugMenu::gunOffer, [](DebugMenu& m, int i) { m.OnGunOfferSelected(i); }),
    Choice(Tb::Economy, "Starter pack", &DebugMenu::starterPack, [](DebugMenu& m, int i) { m.OnStarterPackSelected(i); }),
    Choice(Tb::Economy, "Try gun", &DebugMenu::tryGun, [](DebugMenu& m, int i) { m.OnTryGunSelected(i); }),
    Action(Tb::Economy, "Reset gears tutorial", [](DebugMenu& m) { m.ResetGearsTutorial(); }),
    Action(Tb::Economy, "Reset progress", [](DebugMenu& m) { m.OnResetProgress(); }),

    Choice(Tb::Skins, "Weapon", &DebugMenu::weapons, [](DebugMenu& m, int i) { m.OnWeaponSelected(i); }),
    Choice(Tb::Skins, "Heroic skin", &DebugMenu::heroicSkin, [](DebugMenu& m, int i) { m.OnHeroicSkinSelected(i); }),
    Choice(Tb::Skins, "Enemy skin", &DebugMenu::enemySkin, [](DebugMenu& m, int i) { m.OnSkinSelected(DebugMenu::SkinOverride::Enemy, i); }),
    Choice(Tb::Skins, "Hostage skin", &DebugMenu::hostageSkin,
           [](DebugMenu& m, int i) { m.OnSkinSelected(DebugMenu::SkinOverride::Hostage, i); }),
    Choice(Tb::Skins, "Second hostage skin", &DebugMenu::secondaryHostageSkin,
           [](DebugMenu& m, int i) { m.OnSkinSelected(DebugMenu::SkinOverride::SecondaryHostage, i); }),
    Choice(Tb::Skins, "Cover heroic skin", &DebugMenu::coverHeroicSkin,
           [](DebugMenu& m, int i) { m.OnSkinSelected(DebugMenu::SkinOverride::CoverHeroic, i); }),
    Action(Tb::Skins, "Unlock all skins", [](DebugMenu& m) { m.UnlockAllSkins(); }),
    Action(Tb::Skins, "Unlock all weapons", [](DebugMenu& m) { m.UnlockAllWeapons(); }),
    Action(Tb::Skins, "Unlock all helicopters", [](DebugMenu& m) { m.UnlockAllHelicopters(); }),
    Action(Tb::Skins, "Unlock all", [](DebugMenu& m) { m.UnlockAll(); }),

    Action(Tb::Screens, "Chest room", [](DebugMenu& m) { m.OnChestRoom(); }),
    Action(Tb::Screens, "Win screen", [](DebugMenu& m) { m.OnWinScreen(); }),
    Action(Tb::Screens, "Rate game", [](DebugMenu& m) { m.OnRateGame(); }),
    Action(Tb::Screens, "Settings", [](DebugMenu& m) { m.OnSettingsScreen(); }),
    Action(Tb::Screens, "Customize", [](DebugMenu& m) { m.OnCustomizeScreen(); }),
    Action(Tb::Screens, "Map", [](DebugMenu& m) { m.OnMapScreen(); }),
    Action(Tb::Screens, "Finish event", [](DebugMenu& m) { m.FinishEvent(); }),
    Action(Tb::Screens, "Finish wave", [](DebugMenu& m) { m.FinishWave(); }),
    Action(Tb::Screens, "Last level of wave", [](DebugMenu& m) { m.GoToLastLevelOnWave(); }),
    Action(Tb::Screens, "Console", [](DebugMenu& m) { m.ShowConsole(); }),
};

using L = Platform::TolvKitLanguage;
// Values are the SDK's language numbers; -1 is the default entry, which OnLanguageSelected
// recognises by its being negative. The row number is also the list index, so list and table share
// one order.
constexpr DebugMenu::LanguageEntry kLanguages[] = {
    {"Default", -1},
    {"English", static_cast<int>(L::English)},
    {"Russian", static_cast<int>(L::Russian)},
    {"German", static_cast<int>(L::German)},
    {"French", static_cast<int>(L::French)},
    {"Spanish", static_cast<int>(L::Spanish)},
    {"Italian", static_cast<int>(L::Italian)},
    {"Portuguese", static_cast<int>(L::Portuguese)},
    {"Japanese", static_cast<int>(L::Japanese)},
    {"Chinese", static_cast<int>(L::ChineseSimplified)},
    {"Korean", static_cast<int>(L::Korean)},
};

// Ranges of the fields; a text outside is refused with a log line.
constexpr double kPhysicsStepMin = 0.005, kPhysicsStepMax = 0.1;  // seconds
constexpr double kPathfindingMin = 0.05, kPathfindingMax = 10;    // seconds
constexpr double kSpringMax = 100;
constexpr int64_t kReverseTraceMax = 16;
constexpr int64_t kCrowdMin = 1, kCrowdMax = 4000;
// Small enough that the cast to int32_t after parsing cannot overflow.
constexpr int64_t kLevelMax = 1'000'000;
constexpr int64_t kSkipMinutesMax = 1'000'000;
// The amount is passed on as int32_t, so a larger number is refused before OnMoneyEndEdit narrows
// it.
constexpr int64_t kMoneyMax = std::numeric_limits<int32_t>::max();

constexpr float kNormalDifficulty = 40.0f;

std::unique_ptr<DebugMenu>& Instance() {
  static std::unique_ptr<DebugMenu> menu;
  return menu;
}

// A closed menu stays in memory until the next opening: its handlers may
// close it while the panel is still drawing it.
void Retire() {
  // The move leaves Instance() null, so Current() reports a closed menu at once, while the old
  // object lives on for the handler still running in it. The menu retired before it is destroyed
  // here. A second call with nothing open would destroy the menu just retired, which is why Close
  // checks first.
  static std::unique_ptr<DebugMenu> retired;
  retired = std::move(Instance());
}

// The SDK's own language, noted before the menu first forces one.
std::optional<Platform::TolvKitLanguage>& SdkLanguage() {
  static std::optional<Platform::TolvKitLanguage> language;
  return language;
}

// The tolerance is relative above 1 and absolute below it. A stored float 0.02 differs from the
// parsed double 0.02 by under 1e-9 and counts as equal; at 100 the limit is 1e-4. Without it,
// untouched texts could look like edits and force reloads.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// Null, logged, when the id has no screen here (ChestRoom, anything unmapped).
UI::BaseScreen* ShowScreen(UIScreens id) {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  UI::BaseScreen* screen = screens ? screens->Show(id) : nullptr;
  if (!screen) Platform::Log::Warning("DebugMenu: screen {} does not open here", static_cast<int>(id));
  return screen;
}

std::string JoinIds(const std::vector<int32_t>& ids) { return Prefs::JoinIntList(ids); }

// Bound to onClose by OnGunOfferSelected. It uses nothing of the menu, which that handler closes
// right after opening the screen; the argument is there just to fit the handler's signature.
void MarkGunOfferRefused(UI::BaseScreen&) {
  Var::SetGunOfferLastChanceState(LastChanceState::Refused);
  DataStorage::Data::Preferences().SetGunOfferExtendedSlotNeedUpdate(true);
}

// Entry v of an offer list with an empty first entry: the weapon at max(v − 1, 0).
GlobalSettings::WeaponSkin PickWeapon(const std::vector<GlobalSettings::WeaponSkin>& list, int v, const char* what) {
  if (list.empty()) {
    Platform::Log::Warning("DebugMenu: no weapons for the {} list; nothing chosen", what);
    return nullptr;
  }
  // The list shown has one empty entry in front: entry 3 is list[2], and entries 0 and 1 both give
  // list[0]. An entry past the end gives null, which callers treat as no choice.
  size_t i = static_cast<size_t>(std::max(v - 1, 0));
  return i < list.size() ? list[i] : nullptr;
}

std::vector<GlobalSettings::WeaponSkin> GunOfferWeapons() {
  std::vector<GlobalSettings::WeaponSkin> out;
  for (auto& w : GlobalSettings::GetWeaponInfos()) out.push_back(w);  // every weapon answers a price text
  return out;
}

// Used both to fill the list and to turn the chosen index back into a weapon, so filter and order
// must agree between the two calls. Weapons that fail CanBuyForReal are left out and take no
// index.
std::vector<GlobalSettings::WeaponSkin> StarterPackWeapons() {
  std::vector<GlobalSettings::WeaponSkin> out;
  for (auto& w : GlobalSettings::GetWeaponInfos())
    if (Configs::WeaponCostConfigs::Instance().CanBuyForReal(w->Name)) out.push_back(w);
  return out;
}

// A skin list: the configuration's skins but "Player", then the outfit skin
// sets; the stored skin preselects its entry, a stored skin set wins over it.
DebugMenu::Dropdown SkinList(const std::shared_ptr<const Skins::CharacterSkinConfig>& config,
                             const std::string& storedSkin, const std::string& storedSet) {
  DebugMenu::Dropdown d;
  if (config)
    for (const auto& skin : config->Skins()) {
      if (skin.Name == "Player") continue;
      // The size before the push is the index the entry gets. The test for a negative selection
      // keeps the first of two skins with the same name.
      if (skin.Name == storedSkin && d.selected < 0) d.selected = static_cast<int>(d.entries.size());
      d.entries.push_back(skin.Name);
    }
  if (auto characters = GlobalSettings::GetCharactersConfig())
    for (const std::string& set : characters->GetSkinSetsNames()) {
      // There is no test for an earlier selection here, so a matching set replaces the skin found
      // above.
      if (!storedSet.empty() && set == storedSet) d.selected = static_cast<int>(d.entries.size());
      d.entries.push_back(set);
    }
  return d;
}

// The empty entry shifts each weapon by one; PickWeapon takes that shift back out.
std::vector<std::string> WithEmptyFirst(const std::vector<GlobalSettings::WeaponSkin>& list) {
  std::vector<std::string> out{""};
  for (auto& w : list) out.push_back(w->Name);
  return out;
}

}  // namespace

std::span<const DebugMenu::ToggleInfo> DebugMenu::Toggles() { return kToggles; }
std::span<const DebugMenu::LanguageEntry> DebugMenu::Languages() { return kLanguages; }
std::span<const DebugMenu::KeepFlag> DebugMenu::KeepFlags() { return kKeepFlags; }
std::span<const DebugMenu::Control> DebugMenu::Controls() { return kControls; }

DebugMenu::Tab DebugMenu::TabOf(Toggle toggle) noexcept {
  switch (toggle) {
    case T::TargetFps30:
    case T::HalfPieces:
    case T::LowEffects:
    case T::TurnOffEffects:
    case T::Decor:
    case T::Glass:
    case T::Blood:
      return Tab::Performance;
    case T::DisableTerrorists:
    case T::KillCounter:
    case T::EnemyWeapons:
    case T::HostageGirl:
    case T::CoverModeSlomo:
    case T::CoverModeX2:
    case T::CoverModeHugeCrowds:
    case T::CustomFloor:
    case T::ShootOnWin:
    case T::ImmortalHostage:
      return Tab::Cover;
    // Toggles without a case land on the Switches tab, so a new one is shown there until it gets
    // its own case.
    default:
      return Tab::Switches;
  }
}

DebugMenu::DebugMenu() = default;
DebugMenu::~DebugMenu() = default;

// Opens the menu or returns the open one; Start runs once per opening, so typed texts and choices
// survive a second call. The view needs an engine and a registered template; without them the menu
// still works, with no view.
DebugMenu& DebugMenu::Show() {
  if (!Instance()) {
    Instance().reset(new DebugMenu());
    Instance()->Start();
  }
  DebugMenu& menu = *Instance();
  // A scene load takes the template's object with it; the menu stays open.
  if (Platform::Engine::Exists() && !menu._view.GetAlive() &&
      Platform::Registry::Instance().HasTemplate(Debug::kDebugMenuTemplate))
    menu._view = Platform::Engine::Current().Instantiate(Platform::Template{Debug::kDebugMenuTemplate});
  return menu;
}

DebugMenu* DebugMenu::Current() noexcept { return Instance().get(); }

void DebugMenu::InstallOpener() {
  CoverModeDebugFunctionality::SetMenuOpener([] { (void)Show(); });
}

void DebugMenu::Start() {
  _functionality = &Debug::Overlay();
  // Noted once, and just while no debug language is forced; otherwise the forced language would be
  // taken for the SDK's own, and the default entry could not bring the real one back.
  if (!SdkLanguage() && Var::DebugLanguage() == Platform::TolvKitLanguage::Unknown && Platform::Engine::Exists())
    SdkLanguage() = Platform::TolvKit::Current().Language();
  SetCurrentTab(GlobalSettings::Switches.LastOpenDebugTab);
  _chunksText = "Chunks: ";
  if (Platform::Engine::Exists()) {
    std::vector<ChunkSaveSystem::PatternController*> chunks;
    Platform::Engine::Current().FindObjectsOfType(chunks, true);
    for (auto* chunk : chunks) _chunksText += chunk->GetGameObject().Name() + "\n";
  }
  SetUpDropdowns();
  const auto& debug = GlobalSettings::Switches.Debug;
  // UpdateContents does not fill this field, so it is set here once per opening: the override if
  // one was chosen, else the step in force. A tab change therefore leaves text typed here alone.
  _fields.fixedUpdate =
      Debug::ShortestText(debug.FixedDeltaTimeChanged ? debug.FixedDeltaTime : Platform::Time::FixedDeltaTime());
  _restartNeeded = false;
}

void DebugMenu::SetUpDropdowns() {
  language.entries.clear();
  for (const auto& l : kLanguages) language.entries.push_back(l.name);
  language.selected = std::clamp(_selectedLanguageIndex, 0, static_cast<int>(language.entries.size()) - 1);

  weapons.entries.clear();
  // An unknown stored id leaves the first weapon preselected; an empty catalogue gives -1.
  weapons.selected = 0;
  const auto all = GlobalSettings::GetWeaponInfos();
  for (size_t i = 0; i < all.size(); ++i) {
    weapons.entries.push_back(all[i]->Name);
    if (all[i]->Id == Var::WeaponSkinInfoId()) weapons.selected = static_cast<int>(i);
  }
  if (all.empty()) weapons.selected = -1;

  difficulty.entries = {"default", "easy", "normal", "hard"};
  // Same order as the four names above, since OnDifficultySelected picks the value by the list
  // index.
  _difficultyValues = {Configs::RemoteConfigWrapper::MovementSpeedDefault(),
                       Configs::RemoteConfigWrapper::EasyModeThreshold(), kNormalDifficulty,
                       Configs::RemoteConfigWrapper::HardModeThreshold()};
  // Compared exactly: a value that lies between the presets matches none and leaves -1. Of two
  // equal presets the first wins.
  difficulty.selected = -1;
  for (size_t i = 0; i < _difficultyValues.size(); ++i)
    if (_difficultyValues[i] == Var::GameDifficultyValue()) {
      difficulty.selected = static_cast<int>(i);
      break;
    }

  world.entries.clear();
  world.selected = -1;
  // World() may be null, and then nothing is preselected. Ids are compared, not pointers, so
  // another object for the same world still matches.
  const auto& current = DataStorage::Data::LevelState().World();
  for (const auto& w : GlobalSettings::Worlds.GetWorlds()) {
    if (current && w->Id == current->Id) world.selected = static_cast<int>(world.entries.size());
    world.entries.push_back(w->Id);
  }

  gunOffer = {WithEmptyFirst(GunOfferWeapons()), 0};
  starterPack = {WithEmptyFirst(StarterPackWeapons()), 0};
  tryGun = {WithEmptyFirst(GlobalSettings::GetWeaponInfos()), 0};
  _skipTimeEnabled = false;

  // Entry 0 stands for no override and stays selected when the stored name is not found; without
  // an engine it is the sole entry.
  heroicSkin = {{"default"}, 0};
  if (Platform::Engine::Exists())
    if (auto heroic = Platform::Engine::Current().GetResources().Load<Skins::HeroicSkinConfig>(
            Skins::HeroicSkinConfig::kPath))
      for (const auto& skin : heroic->Skins()) {
        if (skin.Name == GlobalSettings::Switches.DebugHeroicSkin) heroicSkin.selected = static_cast<int>(heroicSkin.entries.size());
        heroicSkin.entries.push_back(skin.Name);
      }

  auto& prefs = DataStorage::Data::Preferences();
  enemySkin = SkinList(Skins::SkinCatalogs::EnemySkinConfig(), prefs.EnemyCustomSkin(), prefs.EnemyCustomSkinAdditionalInfo());
  hostageSkin = SkinList(Skins::SkinCatalogs::HostageSkinConfig(), prefs.HostageCustomSkin(),
                         prefs.HostageCustomSkinAdditionalInfo());
  secondaryHostageSkin = SkinList(Skins::SkinCatalogs::HostageSkinConfig(), prefs.SecondaryHostageCustomSkin(),
                                  prefs.SecondaryHostageCustomSkinAdditionalInfo());
  coverHeroicSkin = SkinList(Skins::SkinCatalogs::HeroicSkinConfig(), prefs.HeroicCustomSkin(),
                             prefs.HeroicCustomSkinAdditionalInfo());

  // Numbers start at 1 and missing levels are skipped in both lists, so entry i belongs to
  // _tutorialLevels[i - 1]. If the second of three is missing, the entries are none, Tutorial 1
  // and Tutorial 3, and entry 2 finds _tutorialLevels[1], the third level.
  _tutorialLevels.clear();
  tutorialLevel = {{"none"}, 0};
  LevelConfigWrapper& levels = LevelConfigWrapper::Instance();
  for (int32_t k = 1; k <= levels.GetTutorialPatternsCount(); ++k)
    if (auto level = levels.GetTutorialLevel(k)) {
      _tutorialLevels.push_back(level);
      tutorialLevel.entries.push_back("Tutorial " + std::to_string(k));
    }

  coverLevels.entries.clear();
  coverLevels.selected = -1;
  if (auto config = CoverLevelConfig::Load()) {
    coverLevels.entries.push_back("<select>");
    for (const auto& level : config->Levels) coverLevels.entries.push_back(level.GetName());
    // The placeholder shifts each level by one: stored index 4 selects entry 5, and stored -1
    // selects the placeholder. OnCoverLevelSelected subtracts the one again.
    coverLevels.selected = DataStorage::Data::Preferences().DebugCoverLevelIndex() + 1;
  } else {
    Platform::Log::Error("No cover mode config loaded");
  }
}

void DebugMenu::SetCurrentTab(int tab) {
  // A negative number becomes the first tab. The tab is also remembered in the switches, where
  // Start finds it at the next opening.
  tab = std::max(tab, 0);
  GlobalSettings::Switches.LastOpenDebugTab = tab;
  _currentTab = tab;  // beyond the tabs: none is shown
  UpdateContents();
}

void DebugMenu::OnTabClick(int tabIndex) {
  Platform::Log::Info("OnTabClick {}", tabIndex);
  SetCurrentTab(tabIndex);
}

// Runs at each tab change and rewrites these texts from the switches, so edits not applied by then
// are dropped and both go-to levels become empty. The physics step, money and skip time texts are
// left as they are.
void DebugMenu::UpdateContents() {
  const auto& s = GlobalSettings::Switches;
  _fields.testChunk = s.DebugTestChunk;
  _fields.testChunkName = s.DebugTestChunkName;
  _fields.reverseTraceCount = std::to_string(s.CoverModeBulletReversTraceCount);
  _fields.enemyCount = std::to_string(s.CrowdSize);
  _fields.pathfindingInterval = Debug::ShortestText(s.CoverPathfindingUpdateInterval);
  _fields.cameraSpring = Debug::ShortestText(s.CoverCameraSpring);
  for (auto& f : _fields.goToLevels) f.clear();
}

bool DebugMenu::ToggleState(Toggle toggle) {
  const auto& s = GlobalSettings::Switches;
  switch (toggle) {
    case T::Fps: return s.FpsEnabled;
    case T::PrintDifficulty: return s.PrintDifficulty;
    case T::Hud: return s.HudEnabled;
    case T::KillCounter: return s.KillCounterEnabled;
    case T::ChunkName: return s.ChunkNameEnabled;
    // Derived from a number rather than a flag: a rate other than 30 reads as off.
    case T::TargetFps30: return s.PerformanceTargetFps == 30;
    case T::HalfPieces: return s.PerformanceHalfPieces;
    case T::LowEffects: return s.PerformanceLowEffects;
    case T::TurnOffEffects: return s.PerformanceTurnOff;
    case T::DisableTerrorists: return s.DisableTerrorists;
    case T::HoldShoot: return s.HoldShoot;
    case T::ShieldAlways: return s.ShieldAlways;
    case T::InfiniteShields: return s.InfiniteShields;
    case T::NoAds: return GlobalSettings::NoAdsMode();
    case T::Killcam: return GlobalSettings::KillcamEnabled();
    case T::Decor: return s.DecorEnabled;
    case T::Glass: return s.GlassEnabled;
    case T::NonLetalExplosions: return s.NonLetalExplosions;
    case T::NonMatureDeath: return s.NonMatureDeath;
    case T::HintsDisabled: return s.HintsDisabled;
    case T::SmileHints: return s.UseSmileHints;
    case T::Landscape: return Landscape;
    case T::Blood: return s.BloodEnabled;
    case T::EnemyWeapons: return s.EnemyWeaponsEnabled;
    case T::HostageGirl: return s.HostageGirlSkin;
    case T::CoverModeSlomo: return s.CoverModeSlomo;
    case T::CoverModeX2: return s.EnemiesSpawnCountX2;
    case T::CoverModeHugeCrowds: return s.HugeCrowds;
    case T::CustomFloor: return s.CustomFloorMaterial;
    case T::ShootOnWin: return s.ShootOnWinAnimation;
    case T::ImmortalHostage: return s.ImmortalHostage;
  }
  return false;
}

// Writes the switch at once, so code that reads it sees the change while the menu is still open;
// whether the level must also reload comes from kToggles at the end.
void DebugMenu::OnToggle(Toggle toggle, bool on) {
  auto& s = GlobalSettings::Switches;
  switch (toggle) {
    case T::Fps: s.FpsEnabled = on; break;
    case T::PrintDifficulty: s.PrintDifficulty = on; break;
    case T::Hud: s.HudEnabled = on; break;
    case T::KillCounter: s.KillCounterEnabled = on; break;
    case T::ChunkName: s.ChunkNameEnabled = on; break;
    // Off means 60, so a rate other than 30 or 60 is lost once this toggle is used.
    case T::TargetFps30: s.PerformanceTargetFps = on ? 30 : 60; break;
    case T::HalfPieces: s.PerformanceHalfPieces = on; break;
    case T::LowEffects: s.PerformanceLowEffects = on; break;
    case T::TurnOffEffects: s.PerformanceTurnOff = on; break;
    case T::DisableTerrorists: s.DisableTerrorists = on; break;
    case T::HoldShoot: s.HoldShoot = on; break;
    case T::ShieldAlways: s.ShieldAlways = on; break;
    case T::InfiniteShields: s.InfiniteShields = on; break;
    case T::NoAds:
      GlobalSettings::SetNoAdsMode(on);
      // Off does not bring the banner back: the next screen that wants it asks.
      if (on) TolvKitWrapper::HideBanner();
      break;
    case T::Killcam: GlobalSettings::SetKillcamEnabled(on); break;
    case T::Decor: s.DecorEnabled = on; break;
    case T::Glass: s.GlassEnabled = on; break;
    case T::NonLetalExplosions: s.NonLetalExplosions = on; break;
    case T::NonMatureDeath: s.NonMatureDeath = on; break;
    case T::HintsDisabled: s.HintsDisabled = on; break;
    case T::SmileHints: s.UseSmileHints = on; break;
    case T::Landscape: Landscape = on; break;
    case T::Blood: s.BloodEnabled = on; break;
    case T::EnemyWeapons: s.EnemyWeaponsEnabled = on; break;
    case T::HostageGirl: s.HostageGirlSkin = on; break;
    case T::CoverModeSlomo: s.CoverModeSlomo = on; break;
    case T::CoverModeX2: s.EnemiesSpawnCountX2 = on; break;
    case T::CoverModeHugeCrowds:
      // The crowd size field takes effect here, whichever way the toggle goes, as ApplyFields does
      // not read it. A refused text leaves the size alone.
      s.HugeCrowds = on;
      if (auto n = Debug::ParseInteger(_fields.enemyCount, kCrowdMin, kCrowdMax, "crowd size"))
        s.CrowdSize = static_cast<int>(*n);
      break;
    case T::CustomFloor: s.CustomFloorMaterial = on; break;
    case T::ShootOnWin: s.ShootOnWinAnimation = on; break;
    case T::ImmortalHostage: s.ImmortalHostage = on; break;
  }
  // Setting a toggle back does not clear the mark, so on and off again still reloads.
  for (const auto& info : kToggles)
    if (info.toggle == toggle && info.restart) _restartNeeded = true;
}

// Called by Close before it looks at _restartNeeded. Each field stands alone: a refused text keeps
// the old value and the others are still applied.
void DebugMenu::ApplyFields() {
  auto& s = GlobalSettings::Switches;
  // Both fields do the same, and if both hold a number the second one wins. A jump can pull the
  // regeneration mark forward: with 5 levels a stage and the mark at 50, level 12 gives 17 < 50
  // and moves it to 12, while level 46 gives 51 and leaves it at 50.
  for (const std::string& text : _fields.goToLevels) {
    auto n = Debug::ParseInteger(text, 1, kLevelMax, "go-to level");
    if (!n) continue;
    Var::SetCurrentLevel(static_cast<int32_t>(*n));
    GlobalSettings::ChangeGameWorld();
    // 64-bit: a level near the top plus the stage length must not wrap.
    if (*n + static_cast<int64_t>(Stage::LevelsOnStage()) < Var::RegenerateStageStructureOnLevel())
      Var::SetRegenerateStageStructureOnLevel(static_cast<int32_t>(*n));
    _restartNeeded = true;
  }

  // Untouched values are skipped, so they neither log nor reload. The name must be plain just
  // while the chunk is on; switching it off works with whatever name is there. A refused name
  // changes neither the flag nor the stored name.
  if (_fields.testChunk != s.DebugTestChunk || _fields.testChunkName != s.DebugTestChunkName) {
    if (_fields.testChunk && !Debug::IsPlainName(_fields.testChunkName)) {
      Platform::Log::Warning("DebugMenu: test chunk name '{}' is not a plain file name; ignored",
                             _fields.testChunkName);
    } else {
      s.DebugTestChunk = _fields.testChunk;
      s.DebugTestChunkName = _fields.testChunkName;
      _restartNeeded = true;
    }
  }

  if (auto step = Debug::ParseNumber(_fields.fixedUpdate, kPhysicsStepMin, kPhysicsStepMax, "physics step")) {
    // Start filled the text from the override or from the running step, so text close to either
    // counts as untouched and sets no override.
    if (!Near(*step, s.Debug.FixedDeltaTime) && !Near(*step, Platform::Time::FixedDeltaTime())) {
      s.Debug.FixedDeltaTime = static_cast<float>(*step);
      s.Debug.FixedDeltaTimeChanged = true;
      _restartNeeded = true;
    }
  }

  if (auto n = Debug::ParseInteger(_fields.reverseTraceCount, 0, kReverseTraceMax, "reverse trace count"))
    s.CoverModeBulletReversTraceCount = static_cast<int>(*n);

  if (auto v = Debug::ParseNumber(_fields.pathfindingInterval, kPathfindingMin, kPathfindingMax,
                                  "pathfinding interval")) {
    // Compared first, so leaving the field alone does not cause a reload.
    if (!Near(*v, s.CoverPathfindingUpdateInterval)) {
      s.CoverPathfindingUpdateInterval = static_cast<float>(*v);
      _restartNeeded = true;
    }
  }

  if (auto v = Debug::ParseNumber(_fields.cameraSpring, 0, kSpringMax, "camera spring")) {
    if (!Near(*v, s.CoverCameraSpring)) {
      s.CoverCameraSpring = static_cast<float>(*v);
      _restartNeeded = true;
    }
  }
}

void DebugMenu::Close() {
  if (Instance().get() != this) return;  // closed already
  // Comes first, because a changed field can ask for the reload and a go-to field changes the
  // level that is loaded. A handler that cleared the mark before closing can see it set again
  // here.
  ApplyFields();
  if (_restartNeeded) {
    Var::SetDebugRestarted();
    Debug::LoadLevel(Var::CurrentLevel());
  }
  // The view may have gone with its scene already, so it is destroyed just when still alive.
  if (Platform::Engine::Exists())
    if (Platform::GameObject* view = _view.GetAlive()) Platform::Engine::Current().Destroy(view);
  Retire();
}

// --- dropdowns ---

void DebugMenu::OnLanguageSelected(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kLanguages))) return;
  _selectedLanguageIndex = index;
  language.selected = index;
  const int value = kLanguages[index].value;
  // The default entry stores -1 and gives the SDK its noted language back. With none noted, the
  // SDK keeps the language it has.
  if (value < 0) {
    Platform::PreferencesStore::Current().SetInt("DebugLanguage", -1);
    if (SdkLanguage() && Platform::Engine::Exists()) Platform::TolvKit::Current().ChangeLanguage(*SdkLanguage());
  } else {
    auto lang = static_cast<Platform::TolvKitLanguage>(value);
    if (Platform::Engine::Exists()) Platform::TolvKit::Current().ChangeLanguage(lang);
    Var::SetDebugLanguage(lang);
  }
  _restartNeeded = true;
}

void DebugMenu::OnWeaponSelected(int index) {
  // Fetched again rather than kept, so it must still have the order SetUpDropdowns showed; the
  // bounds test covers a list that has become shorter.
  const auto all = GlobalSettings::GetWeaponInfos();
  if (index < 0 || index >= static_cast<int>(all.size())) return;
  weapons.selected = index;
  Var::SetWeaponSkinInfoId(all[static_cast<size_t>(index)]->Id);
  // A holder in the scene is told at once; a scene without one has just the reload on closing.
  if (WeaponHolder* holder = DataStorage::Data::SceneLinks().WeaponHolderRef) holder->UpdateWeapon();
  _restartNeeded = true;
}

void DebugMenu::OnDifficultySelected(int index) {
  if (index < 0 || index >= static_cast<int>(_difficultyValues.size())) return;
  difficulty.selected = index;
  // Both streaks restart from zero together with the new value, and no reload is marked.
  Var::SetGameDifficultyValue(_difficultyValues[static_cast<size_t>(index)]);
  Var::SetLoseStreak(0);
  Var::SetWinStreak(0);
}

void DebugMenu::OnWorldSelected(int index) {
  if (index < 0 || index >= static_cast<int>(world.entries.size())) return;
  world.selected = index;
  const std::string& id = world.entries[static_cast<size_t>(index)];
  Var::SetCurrentWorld(id);
  DataStorage::Data::Preferences().SetDebugForceWorldId(id);
  _restartNeeded = true;
}

void DebugMenu::OnGunOfferSelected(int index) {
  // Built by the same function as the list, so index and weapon match. When no weapon comes back,
  // the selection stays and the menu remains open.
  auto weapon = PickWeapon(GunOfferWeapons(), index, "gun offer");
  if (!weapon) return;
  gunOffer.selected = index;
  Offers::GunOfferService::ForceActivateGunOffer(weapon->Id);
  const UIScreens id = Configs::RemoteConfigWrapper::StarterPackExtended() ? UIScreens::GunOfferExtendedScreen
                                                                           : UIScreens::GunOfferScreen;
  // The refusal is attached before the menu closes, and just when a screen did open; the menu
  // closes either way.
  if (UI::BaseScreen* screen = ShowScreen(id)) screen->onClose.Add(Handler<UI::BaseScreen&>::Bind(&MarkGunOfferRefused));
  Close();
}

void DebugMenu::OnStarterPackSelected(int index) {
  // Opens no screen: the pack is activated and the menu closes, reloading if something else asked
  // for it.
  auto weapon = PickWeapon(StarterPackWeapons(), index, "starter pack");
  if (!weapon) return;
  starterPack.selected = index;
  Offers::StarterPackService::ForceActivateStarterPack(weapon->Id);
  Close();
}

void DebugMenu::OnTryGunSelected(int index) {
  auto weapon = PickWeapon(GlobalSettings::GetWeaponInfos(), index, "try gun");
  if (!weapon) return;
  tryGun.selected = index;
  GlobalSettings::Switches.DebugTryGun = weapon;
  // The cast gives null both for a missing screen and for one of another type, so ReInit is
  // skipped in both cases.
  if (auto* screen = dynamic_cast<UI::BuyBoosterScreen*>(ShowScreen(UIScreens::BuyBoosterScreen)))
    screen->ReInit(BoosterManager::GetDescription(BoosterType::Weapon));
  Close();
}

void DebugMenu::OnCoverLevelSelected(int index) {
  if (index < 0 || index >= static_cast<int>(coverLevels.entries.size())) return;
  coverLevels.selected = index;
  // Undoes the shift of the placeholder: entry 0 stores -1, entry 5 stores 4. The checkpoint is
  // reset with it, so the newly chosen level does not start from an old one.
  DataStorage::Data::Preferences().SetDebugCoverLevelIndex(index - 1);
  Var::ResetCoverCheckpoint();
  _restartNeeded = true;
}

void DebugMenu::OnHeroicSkinSelected(int index) {
  if (index < 0 || index >= static_cast<int>(heroicSkin.entries.size())) return;
  heroicSkin.selected = index;
  // The first entry's text is a label, not a skin name, so it is stored as no name at all.
  GlobalSettings::Switches.DebugHeroicSkin = index == 0 ? std::string() : heroicSkin.entries[static_cast<size_t>(index)];
  _restartNeeded = true;
}

void DebugMenu::OnSkinSelected(SkinOverride which, int index) {
  // Picks the list once, so that one bounds test serves all four; the last branch is CoverHeroic.
  // Names are stored, not indices, so a catalogue in a new order still finds the same skin next
  // time.
  Dropdown& d = which == SkinOverride::Enemy              ? enemySkin
                : which == SkinOverride::Hostage          ? hostageSkin
                : which == SkinOverride::SecondaryHostage ? secondaryHostageSkin
                                                          : coverHeroicSkin;
  if (index < 0 || index >= static_cast<int>(d.entries.size())) return;
  d.selected = index;
  const std::string& text = d.entries[static_cast<size_t>(index)];
  auto& prefs = DataStorage::Data::Preferences();
  switch (which) {
    case SkinOverride::Enemy: prefs.SetEnemyCustomSkin(text); break;
    case SkinOverride::Hostage: prefs.SetHostageCustomSkin(text); break;
    case SkinOverride::SecondaryHostage: prefs.SetSecondaryHostageCustomSkin(text); break;
    case SkinOverride::CoverHeroic: prefs.SetHeroicCustomSkin(text); break;
  }
  _restartNeeded = true;
}

void DebugMenu::OnLevelSelected(int index) {
  // There is one more entry than levels, because "none" comes first, so an index equal to the size
  // is still valid: with 3 levels, 3 gives _tutorialLevels[2].
  if (index < 0 || index > static_cast<int>(_tutorialLevels.size())) return;
  tutorialLevel.selected = index;
  GlobalSettings::Switches.CustomLevel =
      index == 0 ? nullptr : std::const_pointer_cast<TutorialPatternsConfig>(_tutorialLevels[static_cast<size_t>(index - 1)]);
  Var::ResetStartFromChunk();
  _restartNeeded = true;
}

// Written at once, not on closing, so it holds however the menu ends.
void DebugMenu::OnKeepToggle(const char* key, bool keep) { Platform::PreferencesStore::Current().SetInt(key, keep ? 1 : 0); }

// --- actions ---

void DebugMenu::OnResetProgress() {
  // Deletes first and asks for the level afterwards, so the load uses the level as it stands after
  // the reset. Retire instead of Close keeps ApplyFields from writing typed values into the fresh
  // progress; those edits are dropped.
  const int gone = GameKeys::DeleteGameKeys(Platform::PreferencesStore::Current());
  Platform::Log::Info("DebugMenu: progress reset, {} keys deleted", gone);
  Debug::LoadLevel(Var::CurrentLevel());
  Retire();
}

void DebugMenu::OnChestRoom() {
  Var::SetChestKeys(Var::ChestKeysLimit);
  (void)ShowScreen(UIScreens::ChestRoom);
  _restartNeeded = false;
}

void DebugMenu::OnWinScreen() {
  // Shown before closing, and set up with a default result for the current level. The mark is then
  // cleared so that an earlier request for a reload does not take the screen away.
  if (auto* win = dynamic_cast<UI::WinScreen*>(ShowScreen(UIScreens::LevelCompleteScreen)))
    win->Init(Var::CurrentLevel(), LevelConfigWrapper::Instance().GetLevelType(Var::CurrentLevel(), false),
              WinResultData{}, nullptr, Var::IsEventPlayActive);
  _restartNeeded = false;
  Close();
}

void DebugMenu::OnRateGame() {
  // Clears a reload asked for by a toggle or list, so the screen opened next is not lost with the
  // scene; a changed field can still set it in Close. The menu closes before the screen shows, and
  // the object is still valid then because Retire kept it.
  _restartNeeded = false;
  Close();
  (void)ShowScreen(UIScreens::AndroidRateGameScreen);
}

void DebugMenu::OnSettingsScreen() {
  _restartNeeded = false;
  Close();
  (void)ShowScreen(UIScreens::SettingsScreen);
}

void DebugMenu::OnCustomizeScreen() {
  _restartNeeded = false;
  Close();
  (void)ShowScreen(UIScreens::GunsScreen);
}

void DebugMenu::OnMapScreen() {
  (void)ShowScreen(UIScreens::MapGpsScreen);
  Close();  // a pending restart still reloads
}

void DebugMenu::OnWinButton() {
  _restartNeeded = false;
  Close();
}

void DebugMenu::OnLoseButton() {
  _restartNeeded = false;
  Close();
}

void DebugMenu::OnNextStageButton() {
  if (!_functionality) return;
  _functionality->NextStage();
  // The jump has already stored a level and loaded it. Close could apply a typed go-to level over
  // it and load a second time, so the menu is just retired and unapplied fields are dropped.
  Retire();
}

void DebugMenu::OnNextBonusButton() {
  if (!_functionality) return;
  _functionality->NextBonus();
  Retire();
}

void DebugMenu::OnPlusCoins(int32_t delta) {
  // Takes no more than there is: with 300 coins, -1000 becomes -300 and leaves 0. An increase
  // passes unchanged.
  const int32_t d = std::clamp(delta, -Var::Coins(), std::numeric_limits<int32_t>::max());
  Meta::MoneyAgent::ChangeMoneyAmount(d, MoneyChangeSource::Debug, "debug_menu_cheat", false);
}

void DebugMenu::OnMoneyEndEdit(const std::string& money) {
  // Sets the balance itself, not a difference, and does so at once; refused text leaves it alone.
  if (auto n = Debug::ParseInteger(money, 0, kMoneyMax, "money")) Meta::MoneyAgent::SetMoneyAmount(static_cast<int32_t>(*n));
}

void DebugMenu::ChangeGearsCount(int32_t delta) {
  Meta::GearsAgent::ChangeRealGearsCount(delta, GearsChangeSource::Cheat, false);
}

void DebugMenu::OnAddEnergy(int32_t energyCount) {
  Meta::EnergyAgent::ChangeRealEnergyCount(energyCount, EnergyChangeSource::Cheat, "", false);
}

void DebugMenu::UnlockAllSkins() {
  std::vector<int32_t> ids;
  for (const auto& c : GlobalSettings::GetCharacterInfos()) ids.push_back(c->Id);
  // Written straight to the preference as one joined list that replaces the old one, so ids
  // missing from the catalogue drop out. Weapons and helicopters below work the same way.
  Platform::PreferencesStore::Current().SetString("ownedCharacters", JoinIds(ids));
  _restartNeeded = true;
}

void DebugMenu::UnlockAllWeapons() {
  std::vector<int32_t> ids;
  for (const auto& w : GlobalSettings::GetWeaponInfos()) ids.push_back(w->Id);
  Platform::PreferencesStore::Current().SetString("ownedWeapons", JoinIds(ids));
  _restartNeeded = true;
}

void DebugMenu::UnlockAllHelicopters() {
  std::vector<int32_t> ids;
  for (const auto& h : GlobalSettings::GetHelicopterInfos()) ids.push_back(h->Id);
  Platform::PreferencesStore::Current().SetString("ownedHelicopters", JoinIds(ids));
  _restartNeeded = true;
}

void DebugMenu::UnlockAll() {
  UnlockAllSkins();
  UnlockAllWeapons();
  UnlockAllHelicopters();
}

void DebugMenu::DifficultySimulateWin() {
  // Without a started level nothing changes, matching DifficultyReadout, which is empty then.
  if (!DataStorage::Data::LevelState().LevelStarted) return;
  GlobalSettings::Switches.DifficultyChangedFromDebug = true;
  // A streak of 2 wins becomes 3 and the losses go to 0 before the controller runs, so it sees the
  // new counts; the argument true tells it this was a win.
  Var::SetLoseStreak(0);
  Var::SetShieldLoseStreak(0);
  Var::SetWinStreak(Var::WinStreak() + 1);
  DifficultyController::ChangeGameDifficulty(Var::CurrentLevel(), true, false);
}

void DebugMenu::DifficultySimulateLose() {
  if (!DataStorage::Data::LevelState().LevelStarted) return;
  GlobalSettings::Switches.DifficultyChangedFromDebug = true;
  // The mirror of the win: 2 losses become 3 and the win streak ends, again before the controller
  // is called, now with false.
  Var::SetWinStreak(0);
  Var::SetLoseStreak(Var::LoseStreak() + 1);
  DifficultyController::ChangeGameDifficulty(Var::CurrentLevel(), false, false);
}

void DebugMenu::OnSkipTimeValueChanged(const std::string& value) {
  _fields.skipTime = value;
  int64_t v = 0;
  // The whole text must be one integer: "15" and "-15" enable the button, while "15m", " 15",
  // "+15", no text and a number beyond 64 bits do not. The allowed range is checked later, by
  // OnSkipTime.
  auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  _skipTimeEnabled = !value.empty() && ec == std::errc() && ptr == value.data() + value.size();
}

void DebugMenu::OnSkipTime() {
  if (auto m = Debug::ParseInteger(_fields.skipTime, -kSkipMinutesMax, kSkipMinutesMax, "skip time")) {
    // 90 minutes become 5400 seconds, and moving a start stamp back by that much makes it look as
    // if the time had passed; negative minutes move it forward. The product is at most 60,000,000,
    // far inside 64 bits.
    const int64_t seconds = *m * 60;
    // -1 marks an offer without a start time and must stay -1, or the shift would turn it into
    // one.
    if (Var::StarterPackInitTimestamp() != -1) Var::SetStarterPackInitTimestamp(Var::StarterPackInitTimestamp() - seconds);
    if (Var::GunOfferInitTimestamp() != -1) Var::SetGunOfferInitTimestamp(Var::GunOfferInitTimestamp() - seconds);
  } else {
    Platform::Log::Error("Can't parse number from skip time field");
  }
  // Cleared after success and failure alike, so a second press needs a new number.
  _fields.skipTime.clear();
  _skipTimeEnabled = false;
}

void DebugMenu::StartDebugEvent(const std::string& type) {
  Platform::Log::Info("DebugMenu: debug event '{}' asked for", type);
  Meta::EventManager::Instance().DEBUG_AddEvent(type);
}

void DebugMenu::FinishEvent() {
  if (!Meta::EventUtils::IsRunningEvent()) return;
  // Sets the running event's duration to zero if its data is there; nothing is loaded and the menu
  // stays open.
  if (const auto* data = Meta::EventUtils::GetCurrentEventData()) data->DEBUG_SetZeroDuration();
}

void DebugMenu::FinishWave() {
  if (!Meta::EventUtils::IsRunningEvent()) return;
  // The city plays the wave's win again.
  Var::SetNightCityEventWinAnimationPlayed(false);
  // The wave state changes before the city is loaded, so the new scene starts from it. The menu is
  // neither closed nor retired here, so typed fields still wait for Close.
  Meta::EventUtils::FinishWave();
  Debug::LoadScene("City");
}

void DebugMenu::GoToLastLevelOnWave() {
  // Same order as in FinishWave: the flag and the wave first, then the scene.
  if (!Meta::EventUtils::IsRunningEvent()) return;
  Var::SetNightCityEventWinAnimationPlayed(false);
  Meta::EventUtils::GoToLastLevelOfWave();
  Debug::LoadScene("City");
}

void DebugMenu::ResetGearsTutorial() { Var::ResetTutorial(CoverMode::TutorialType::GearsTutorial); }

void DebugMenu::ShowConsole() { Debug::DebugConsole::Visible = true; }

std::vector<std::string> DebugMenu::EventTypes() {
  // Stays empty when there is no event configuration.
  std::vector<std::string> out;
  if (auto config = Meta::EventUtils::GetEventTypeConfig())
    for (const auto& t : config->Types()) out.push_back(t.Type);
  return out;
}

}  // namespace Game
