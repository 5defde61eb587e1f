// The world map with the null renderer: setting up a map template of twelve
// districts (the home popup's show: template, boss markers, one district
// typed), and one frame of a zoom onto a district. Goal: each under 2 ms.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "core/remote/RemoteConfigSource.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/framework/LevelFlowLink.h"
#include "ui/map/MapGpsScreen.h"
#include "ui/templates/MapWidget.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace {

// Measures the home screen's map in two parts: setting it up on a fresh widget, and running the
// frames of its zoom. The scene starts an engine and its interface system, binds a level flow and
// registers a template that builds the map widget, which Host then places under the canvas.
// InitForHomeScreen fills two callables, zoom in and zoom out. The first benchmark only has them
// filled, while the second calls them frame by frame.
constexpr float kFrame = 1.0f / 60.0f;

struct MapScene {
  Platform::MemoryPreferences prefs;
  std::unique_ptr<Platform::Engine> engine;
  Platform::GameObject* canvas = nullptr;

  MapScene() {
    Platform::Log::SetLevel(Platform::LogLevel::Error);
    Platform::PreferencesStore::SetCurrent(&prefs);
    Game::Configs::RemoteConfigSource::Reset();
    Platform::EngineConfig config;
    config.screenWidth = 540;
    config.screenHeight = 960;
    config.assetsRoot = Platform::DefaultAssetsRoot();
    engine = std::make_unique<Platform::Engine>(config);
    Platform::UiSystem::Ensure(*engine);
    UI::RegisterScreenContent();
    UI::LevelFlowBindings flow;
    // Every level counts as simple, so the set-up does not depend on real level data.
    flow.getLevelType = [](int, bool) { return Game::LevelType::Simple; };
    UI::LevelFlowLink::Bind(std::move(flow));
    // The builder captures nothing from the scene, so the registry may hold it after this scene
    // has ended.
    Platform::Registry::Instance().RegisterTemplate("Bench/MapHost", [] {
      Platform::GameObject* root = UI::Build::Root("MapHost");
      UI::Templates::BuildMapWidget(*root, {1000, 1300})->GetGameObject().SetActive(true);
      return root;
    });
    canvas = engine->CreateGameObject("Canvas");
    // The screen of 540 by 960 is exactly half of this on both axes, so the 1000 by 1300 map fits
    // at 500 by 650 pixels.
    canvas->AddComponent<Platform::Canvas>()->referenceResolution = {1080, 1920};
    canvas->AddComponent<Platform::RectTransform>();
    engine->Step(kFrame);
  }
  ~MapScene() {
    // The engine goes first, so the map's objects are destroyed while the level flow is still
    // bound.
    engine.reset();
    UI::LevelFlowLink::Unbind();
    Platform::PreferencesStore::SetCurrent(nullptr);
  }
  Platform::GameObject* Host() {
    return engine->Instantiate(Platform::Template{"Bench/MapHost"}, &canvas->GetTransform());
  }
};

void BM_MapTemplateSetUp(benchmark::State& state) {
  MapScene scene;
  std::function<bool()> in, out;
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass needs a new widget, since a second set-up of the same one would not measure a
    // first show. Building it stays outside the timer.
    Platform::GameObject* host = scene.Host();
    UI::MapGpsScreen* map = host->GetComponentInChildren<UI::MapGpsScreen>();
    state.ResumeTiming();
    map->InitForHomeScreen(3, 4, in, out);
    benchmark::DoNotOptimize(map->Districts().size());
    state.PauseTiming();
    scene.engine->Destroy(host);
    // The step lets the destruction finish untimed, so hosts do not pile up under the canvas and
    // slow later passes.
    scene.engine->Step(kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MapTemplateSetUp)->Unit(benchmark::kMicrosecond);

// Frames of the home popup's zoom, in and out by turns as each one ends.
void BM_MapZoomFrame(benchmark::State& state) {
  MapScene scene;
  Platform::GameObject* host = scene.Host();
  UI::MapGpsScreen* map = host->GetComponentInChildren<UI::MapGpsScreen>();
  std::function<bool()> in, out;
  map->InitForHomeScreen(3, 4, in, out);
  bool zoomIn = true;
  for (auto _ : state) {
    // A callable advances its zoom by one call and returns true when the zoom has ended; the other
    // direction then starts in the next frame. Only one of them is called per frame, and the host
    // has to stay alive as long as they are used.
    if ((zoomIn ? in : out)()) zoomIn = !zoomIn;
    scene.engine->Step(kFrame);
  }
}
BENCHMARK(BM_MapZoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
