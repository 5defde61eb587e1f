/*
 * Registers a builder that makes the loading scene from code: a canvas with the progress bar,
 * error text and frame-rate label, and a separate loader object whose controller drives the bar.
 * The log-level choice goes to LoadingController before the scene is registered, so it is in place
 * whenever the builder runs. The canvas comes first because the controller is handed pointers to
 * its bar and error label.
 */
#include "flow/loading/LoadingScene.h"

#include "flow/loading/FpsCounterUi.h"
#include "flow/loading/LoadingController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Canvas.h"
#include "ui/templates/UiBuild.h"

namespace Game {

namespace Build = UI::Build;

void RegisterLoadingScene(bool keepLogLevel) {
  LoadingController::SetKeepLogLevel(keepLogLevel);
  Platform::Registry::Instance().RegisterScene(kLoadingScene, [] {
    Platform::Engine& e = Platform::Engine::Current();
    Platform::GameObject* root = e.CreateGameObject("LoadingCanvas");
    auto* canvas = root->AddComponent<Platform::Canvas>();
    canvas->referenceResolution = Platform::kDefaultReferenceResolution;
    canvas->matchWidthOrHeight = 0.5f;
    root->AddComponent<Platform::RectTransform>();
    Build::Panel("Background", *root, {0, 0}, {0, 0}, Build::Palette::Panel)->GetGameObject()
        .GetComponent<Platform::RectTransform>()->Stretch();
    Build::Label("Title", *root, "VANTAGE", 96, {900, 160}, {0, 200});
    Build::Panel("BarTrack", *root, {760, 40}, {0, -300}, Build::Palette::Strip);
    // The fill has the track's size and position, so the fill amount alone shows the progress: 0.5
    // covers 380 of the 760 units.
    Platform::Image* bar = Build::Panel("BarFill", *root, {760, 40}, {0, -300}, Build::Palette::Green);
    bar->fillMethod = Platform::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    Platform::Text* error = Build::Label("Error", *root, "", 36, {1000, 200}, {0, -450});
    error->wrap = true;
    error->color = Build::Palette::Red;
    error->GetGameObject().SetActive(false);
    Platform::Text* fps = Build::Label("Fps", *root, "", 28, {600, 50}, {320, -40}, {0, 1});
    fps->GetGameObject().AddComponent<FpsCounterUi>();

    Platform::GameObject* loader = e.CreateGameObject("Loader");
    auto* controller = loader->AddComponent<LoadingController>();
    controller->fill_image = bar;
    controller->error_label = error;
  });
}

}  // namespace Game
