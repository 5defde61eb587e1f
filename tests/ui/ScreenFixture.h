/*
 * Runs a whole engine for a UI test and steps it frame by frame under the test's control.
 * ScreenTest's SetUp puts in-memory preferences in place, builds the engine, adds the SDK and UI
 * system and binds the level-flow callbacks to counters; its TearDown undoes the process-wide part
 * of that. ContentScreenTest adds the game's templates and mapping and instantiates the game's
 * screen root. Input is only queued by a push, so the tap and back helpers step frames themselves
 * to have it handled. What a screen did is then read from the counters or from the SDK's analytics
 * records.
 */
#pragma once
// A portrait 540x960 engine with a canvas, the publisher SDK on a temporary
// folder, in-memory preferences and a screen root (manager and both
// parents), for driving screens through the UI's own dispatch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigSource.h"
#include "meta/events/EventManager.h"
#include "core/scene/Data.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/sdk/TolvKit.h"
#include "platform/support/ServiceTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "flow/level/ScreensBinding.h"
#include "ui/framework/LevelFlowLink.h"
#include "ui/framework/ScreenManager.h"
#include "ui/templates/ScreenContent.h"
#include "platform/engine/DefaultAssets.h"

namespace UiTests {

// The default step. Seconds divides by it, so 0.5 s comes to 30 frames.
inline constexpr float kFrame = 1.0f / 60.0f;

// A closing controller: "PopUpIdle" until "Disappear", then "Out" for
// `outSeconds`, then "Finished".
inline std::shared_ptr<const Platform::AnimatorController> ClosingController(float outSeconds = 0.2f,
                                                                             bool withFinished = true,
                                                                             const char* trigger = "Disappear") {
  // Out leaves at exit time 1.0, that is, after its full length. With withFinished false it goes
  // back to PopUpIdle and Finished is not in the list at all, which gives a controller that never
  // reports its end.
  nlohmann::json states = nlohmann::json::array(
      {{{"name", "PopUpIdle"}, {"length", 1.0}, {"loop", true}},
       {{"name", "Out"},
        {"length", outSeconds},
        {"transitions", nlohmann::json::array({{{"to", withFinished ? "Finished" : "PopUpIdle"}, {"exitTime", 1.0}}})}}});
  if (withFinished) states.push_back({{"name", "Finished"}, {"length", 1.0}, {"loop", true}});
  nlohmann::json doc = {{"name", "TestClosing"},
                        {"parameters", nlohmann::json::array({{{"name", trigger}, {"type", "Trigger"}}})},
                        {"layers", nlohmann::json::array({{{"name", "Base Layer"},
                                                           {"defaultState", "PopUpIdle"},
                                                           {"states", states},
                                                           {"anyState", nlohmann::json::array({{{"to", "Out"},
                                                                                                {"conditions", nlohmann::json::array({{{"parameter", trigger}, {"mode", "If"}}})},
                                                                                                {"canTransitionToSelf", false}}})}}})}};
  return std::make_shared<Platform::AnimatorController>(Platform::AnimatorController::Parse(doc, "test"));
}

// A derived fixture calls this SetUp before its own steps and this TearDown after them, because
// the engine exists only between the two.
class ScreenTest : public ::testing::Test {
 protected:
  // The preferences are installed and the static configs reset before the engine is built, so
  // anything read during construction comes from this test and not from an earlier one.
  void SetUp() override {
    Platform::PreferencesStore::SetCurrent(&prefs);
    Game::Configs::RemoteConfigSource::Reset();
    Game::Meta::EventManager::ResetForTests();
    Platform::EngineConfig config;
    config.screenWidth = 540;
    config.screenHeight = 960;
    config.assetsRoot = Platform::DefaultAssetsRoot();
    engine = std::make_unique<Platform::Engine>(config);
    Platform::TolvKitSettings s;
    s.dataFolder = data.Path();
    s.initDelaySeconds = 0;
    // Ads is virtual and SetUp runs after construction, so an override in a derived fixture takes
    // effect here.
    s.ads = Ads();
    // The engine takes ownership and sdk is only a borrowed pointer, to be used until TearDown
    // resets the engine.
    sdk = engine->AddSubsystem(std::make_unique<Platform::TolvKit>(std::move(s)));
    Platform::UiSystem::Ensure(*engine);
    // These callbacks capture this, so they have to be unbound before the fixture goes away. The
    // last two links are left empty.
    UI::LevelFlowLink::Bind({[this] { ++pauses; }, [this] { ++resumes; },
                             [this](const std::string& scene, float) { loadedScenes.push_back(scene); }, {}, {}});
  }
  void TearDown() override {
    // Replaces the callbacks that point into this fixture before it is destroyed.
    Game::BindScreensToLevelFlow();  // the program's own wiring again
    // The engine goes first, while the mapping, the dispatcher and the preferences are still in
    // place for whatever is destroyed with it.
    engine.reset();
    Game::GlobalEventDispatcher::Instance().Clear();
    UI::ScreenManager::SetMapping(nullptr);
    Game::Configs::RemoteConfigSource::Reset();
    Game::Meta::EventManager::ResetForTests();
    Platform::PreferencesStore::SetCurrent(nullptr);
  }

  // The screen root: a canvas with the manager and both parents; the mapping
  // must be set before.
  UI::ScreenManager* MakeRoot() {
    Platform::GameObject* root = engine->CreateGameObject("ScreenRoot");
    auto* canvas = root->AddComponent<Platform::Canvas>();
    // Twice the 540x960 screen on both axes, so the aspect matches and one reference unit is half
    // a pixel.
    canvas->referenceResolution = {1080, 1920};
    root->AddComponent<Platform::RectTransform>();
    Platform::GameObject* screens = Child(*root, "Screens");
    Platform::GameObject* notHide = Child(*root, "NotHideScreens");
    // The manager is added and both parents are assigned within one construction scope, so the
    // scope does not end with either field unset.
    engine->BeginConstruction();
    auto* manager = root->AddComponent<UI::ScreenManager>();
    manager->_screensParent = screens;
    manager->_notHideScreensParent = notHide;
    engine->EndConstruction();
    return manager;
  }
  Platform::GameObject* Child(Platform::GameObject& parent, const std::string& name) {
    Platform::GameObject* go = engine->CreateGameObject(name, &parent.GetTransform());
    // Stretched to the parent, so a screen placed under it has the whole canvas area.
    go->AddComponent<Platform::RectTransform>()->Stretch();
    return go;
  }

  // How ads end in this test's SDK.
  [[nodiscard]] virtual Platform::AdsMode Ads() const { return Platform::AdsMode::Watch; }
  static void Remote(const nlohmann::json& values) { Game::Configs::RemoteConfigSource::SetRemoteData(values); }
  void Frame(float dt = kFrame) { engine->Step(dt); }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Adding 0.5 rounds to the nearest frame. Without it a quotient just under a whole number, such
  // as 173.99 for 2.9 s, would lose a frame. Meant for times of zero or more.
  void Seconds(float s, float dt = kFrame) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
  void PressBack() {
    engine->GetInput().PushBackKey();
    Frame();
  }
  // A tap on a button's centre through the UI's pointer dispatch.
  void Tap(const Platform::Button& button) {
    // The events carry a screen position and not the button, so the UI's own hit test picks the
    // receiver. Down and Up go in separate frames, and a tap therefore costs two frames of the
    // test's time.
    Platform::Rect r = Platform::RectTransform::Of(button.GetGameObject())->ScreenRect();
    Platform::Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    engine->GetInput().PushPointer({0, Platform::PointerEventType::Down, c});
    Frame();
    engine->GetInput().PushPointer({0, Platform::PointerEventType::Up, c});
    Frame();
  }
  // Analytics records of one call name ("screen", "click").
  int Records(const std::string& call, const std::string& field = {}, const std::string& value = {}) const {
    // An empty field counts each record of the call. Otherwise a record without the field is
    // skipped, and contains has to come first because at throws on a missing key. The value is
    // compared as a string, so a numeric 0 does not match "0".
    int n = 0;
    for (const auto& r : sdk->AnalyticsRecords())
      if (r.call == call && (field.empty() || (r.args.contains(field) && r.args.at(field) == value))) ++n;
    return n;
  }

  // Declared before engine, so by reverse destruction order the preferences and the folder outlive
  // it.
  Platform::MemoryPreferences prefs;
  TestSupport::TempFolder data;
  std::unique_ptr<Platform::Engine> engine;
  Platform::TolvKit* sdk = nullptr;
  int pauses = 0;
  int resumes = 0;
  std::vector<std::string> loadedScenes;
};

// The game's own templates and mapping with a screen root in the scene.
class ContentScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    UI::RegisterScreenContent();
    // The mapping comes from the engine's resources, so the base SetUp must have run, and it has
    // to be set before the root is instantiated on the next lines.
    UI::ScreenManager::SetMapping(
        engine->GetResources().Load<UI::UIPrefabMapping>(UI::UIPrefabMapping::kResourcePath));
    engine->Instantiate(Platform::Template{UI::kScreenRootTemplate});
    manager = UI::ScreenManager::Instance();
    // Process-wide state, cleared here so that a level state left by an earlier test does not leak
    // in.
    Game::DataStorage::Data::LevelState() = {};
  }
  template <typename T>
  T* ShowAs(Game::UIScreens id) {
    // Null both when Show returns nothing and when the screen is of another type, so tests check
    // the result before they use it.
    return dynamic_cast<T*>(manager->Show(id));
  }
  UI::ScreenManager* manager = nullptr;
  Game::HandlerOwner owner;
};

}  // namespace UiTests
