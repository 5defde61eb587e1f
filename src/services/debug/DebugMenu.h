#pragma once
// The developers' test panel: switches of GlobalSettings and stored debug
// keys, overrides of language, weapon, difficulty, world and cover level,
// forced offers, level and stage jumps, currency cheats, unlocks and screen
// shortcuts. Every handler changes its switch at once; changes that need the
// level built again set the restart flag, and Close applies the text fields
// and reloads the level when the flag is set. At most one menu exists;
// the ImGui panel draws it and calls these operations.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "services/debug/DebugFunctionality.h"

namespace Game {

class TutorialPatternsConfig;

class DebugMenu final {
 public:
  // The toggles of the panel, in the panel's order.
  enum class Toggle {
    Fps, PrintDifficulty, Hud, KillCounter, ChunkName, TargetFps30, HalfPieces, LowEffects, TurnOffEffects,
    DisableTerrorists, HoldShoot, ShieldAlways, InfiniteShields, NoAds, Killcam, Decor, Glass,
    NonLetalExplosions, NonMatureDeath, HintsDisabled, SmileHints, Landscape, Blood, EnemyWeapons,
    HostageGirl, CoverModeSlomo, CoverModeX2, CoverModeHugeCrowds, CustomFloor, ShootOnWin, ImmortalHostage,
  };
  struct ToggleInfo {
    Toggle toggle;
    const char* label;
    bool restart;  // the change needs the level built again
  };
  [[nodiscard]] static std::span<const ToggleInfo> Toggles();

  enum class Tab { Switches, Performance, Cover, Levels, Economy, Skins, Screens, Count };
  static constexpr int kTabCount = static_cast<int>(Tab::Count);
  static constexpr std::array<const char*, kTabCount> kTabNames = {
      "Switches", "Performance", "Cover", "Levels", "Economy", "Skins", "Screens/events"};
  // The tab that shows each toggle.
  [[nodiscard]] static Tab TabOf(Toggle toggle) noexcept;

  // The keep flags of the debug overrides: stored 1 or 0 on each change, no restart.
  struct KeepFlag {
    const char* label;
    const char* key;
    Tab tab;
  };
  [[nodiscard]] static std::span<const KeepFlag> KeepFlags();

  // The text fields, applied by Close.
  struct Fields {
    std::array<std::string, 2> goToLevels;
    bool testChunk = false;
    std::string testChunkName;
    std::string fixedUpdate;
    std::string reverseTraceCount;
    std::string pathfindingInterval;
    std::string cameraSpring;
    std::string enemyCount;
    std::string skipTime;
    std::string money;
  };

  // A dropdown: its entries and the chosen one (-1: none).
  struct Dropdown {
    std::vector<std::string> entries;
    int selected = -1;
  };

  // The dropdowns, text fields and buttons of the tabs, in the order a tab
  // shows them after its toggles. The window's panel and the template both
  // build their controls from this list; the live-event buttons come from
  // EventTypes() after the screens tab's list.
  struct Control {
    enum class Kind { Dropdown, Field, Flag, Action };
    Kind kind = Kind::Action;
    Tab tab = Tab::Switches;
    const char* label = "";
    Dropdown DebugMenu::*dropdown = nullptr;    // Dropdown: its entries
    void (*choose)(DebugMenu&, int) = nullptr;  // Dropdown: an entry was chosen
    std::string& (*text)(Fields&) = nullptr;    // Field: the text it edits
    // Field: run with the new text on each change in place of storing it,
    // or only once the text is entered; fields with neither are read by Close.
    void (*edited)(DebugMenu&, const std::string&) = nullptr;
    void (*entered)(DebugMenu&, const std::string&) = nullptr;
    bool& (*flag)(Fields&) = nullptr;           // Flag: the switch it shows and sets
    void (*press)(DebugMenu&) = nullptr;        // Action
    bool (*enabled)(const DebugMenu&) = nullptr;  // Action: pressable only while true; null: always
  };
  [[nodiscard]] static std::span<const Control> Controls();

  // Opens the menu unless one is open; answers the open one. In a running
  // scene the menu's template is built too, once: its toggles and tabs call
  // the operations below.
  static DebugMenu& Show();
  [[nodiscard]] static DebugMenu* Current() noexcept;
  // Makes Show the menu opener of the cover scene's debug buttons.
  static void InstallOpener();

  // Apply the fields, reload when needed, then the menu is gone: Current()
  // answers null (the object itself lives until the next Show) and the
  // template's object is destroyed.
  void Close();

  void SetCurrentTab(int tab);
  void OnTabClick(int tabIndex);
  [[nodiscard]] int CurrentTab() const noexcept { return _currentTab; }

  void OnToggle(Toggle toggle, bool on);
  [[nodiscard]] static bool ToggleState(Toggle toggle);

  [[nodiscard]] Fields& GetFields() noexcept { return _fields; }
  [[nodiscard]] bool RestartNeeded() const noexcept { return _restartNeeded; }
  [[nodiscard]] DebugFunctionality* Functionality() const noexcept { return _functionality; }
  void SetFunctionality(DebugFunctionality* functionality) noexcept { _functionality = functionality; }
  [[nodiscard]] const std::string& ChunksText() const noexcept { return _chunksText; }

  // --- dropdowns: entries set when the menu opens, handlers on change ---
  Dropdown language, weapons, difficulty, world, gunOffer, starterPack, tryGun, coverLevels;
  Dropdown heroicSkin, enemySkin, hostageSkin, secondaryHostageSkin, coverHeroicSkin, tutorialLevel;
  void OnHeroicSkinSelected(int index);
  // The four skin overrides: the entry's text (a skin or a skin-set name) is stored.
  enum class SkinOverride { Enemy, Hostage, SecondaryHostage, CoverHeroic };
  void OnSkinSelected(SkinOverride which, int index);
  // 0: no custom level; i: the (i − 1)-th tutorial level of the levels configuration.
  void OnLevelSelected(int index);
  void OnLanguageSelected(int index);
  void OnWeaponSelected(int index);
  void OnDifficultySelected(int index);
  void OnWorldSelected(int index);
  void OnGunOfferSelected(int index);
  void OnStarterPackSelected(int index);
  void OnTryGunSelected(int index);
  void OnCoverLevelSelected(int index);
  void OnKeepToggle(const char* key, bool keep);

  // --- actions ---
  void OnResetProgress();
  void OnChestRoom();
  void OnWinScreen();
  void OnRateGame();
  void OnSettingsScreen();
  void OnCustomizeScreen();
  void OnMapScreen();
  void OnWinButton();
  void OnLoseButton();
  void OnNextStageButton();
  void OnNextBonusButton();
  void OnPlusCoins(int32_t delta);
  void OnMoneyEndEdit(const std::string& money);
  void ChangeGearsCount(int32_t delta);
  void OnAddEnergy(int32_t energyCount);
  void UnlockAllSkins();
  void UnlockAllWeapons();
  void UnlockAllHelicopters();
  void UnlockAll();
  void DifficultySimulateWin();
  void DifficultySimulateLose();
  [[nodiscard]] bool SkipTimeEnabled() const noexcept { return _skipTimeEnabled; }
  void OnSkipTimeValueChanged(const std::string& value);
  void OnSkipTime();
  void StartDebugEvent(const std::string& type);
  void FinishEvent();
  void FinishWave();
  void GoToLastLevelOnWave();
  void ResetGearsTutorial();
  // The debug console's window.
  void ShowConsole();
  // The event types of "Configs/EventTypeConfig", one button each.
  [[nodiscard]] static std::vector<std::string> EventTypes();

  // The language entries and the SDK language each stands for; "Default" is -1.
  struct LanguageEntry {
    const char* name;
    int value;
  };
  [[nodiscard]] static std::span<const LanguageEntry> Languages();
  // Kept while the application runs.
  static inline int _selectedLanguageIndex = 0;
  // The screen orientation the landscape toggle shows; the app applies it.
  static inline bool Landscape = false;
  // Set while the window's own panel draws the menu: the template's controls stay hidden.
  static inline bool DrawnByWindowPanel = false;
  [[nodiscard]] Platform::GameObject* View() const noexcept { return _view.GetAlive(); }

  DebugMenu(const DebugMenu&) = delete;
  DebugMenu& operator=(const DebugMenu&) = delete;
  ~DebugMenu();

 private:
  DebugMenu();
  void Start();
  void UpdateContents();
  void SetUpDropdowns();
  void ApplyFields();

  Fields _fields;
  bool _restartNeeded = false;
  bool _skipTimeEnabled = false;
  int _currentTab = 0;
  std::string _chunksText;
  std::vector<float> _difficultyValues;
  std::vector<std::shared_ptr<const TutorialPatternsConfig>> _tutorialLevels;
  DebugFunctionality* _functionality = nullptr;
  Platform::Handle<Platform::GameObject> _view;
};

}  // namespace Game
