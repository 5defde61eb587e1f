/*
 * Prepares the global scene state and the objects that cover camera code works on, and clears that
 * state afterwards. SetUp first registers the main camera and its brain through the scene links
 * and starts the data and level services, then builds the rail and the camera set and hands both
 * to the cover links. In a run the animator moves the dolly along the path, the brain places the
 * main camera from it, and the helicopter trails the rail through its spring. The animator gets no
 * curves and is not started here: a test does both, then steps frames.
 */
#pragma once
// A cover scene's camera parts without a level: the main camera with its
// brain, the level's rail (helicopter parent, dolly path with its animator,
// the dolly camera) and a camera set whose helicopter carries the spring.
#include <gtest/gtest.h>

#include <memory>

#include "../../support/EngineFixture.h"
#include "core/components/SignalHandler.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/SceneCameras.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/camera/HelicopterCameraSpring.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/animation/TimelineAsset.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraStages.h"
#include "platform/camera/SmoothPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Render.h"

namespace CoverCameraTests {

class CoverCameraTest : public TestSupport::EngineTest {
 protected:
  // A derived fixture that overrides this has to call it first, because the pointers below stay
  // null until it has run.
  void SetUp() override {
    EngineTest::SetUp();
    Game::GlobalSettings::Switches = {};
    mainCamera = Make("Main Camera");
    camera = mainCamera->AddComponent<Platform::Camera>();
    brain = mainCamera->AddComponent<Platform::CameraBrain>();
    // With no blend time a newly active virtual camera takes over at once, so tests can compare
    // exact camera positions after a frame or two.
    brain->defaultBlend.time = 0;
    auto* links = Make("SceneLinks")->AddComponent<Game::DataStorage::SceneLinksAdapter>();
    links->_isGameplayScene = true;
    links->_mainCamera = camera;
    links->_camrigBrain = brain;
    Game::DataStorage::Data::LevelState().Mode = Game::GameMode::Cover;
    Game::DataStorage::Data::Init();
    Game::LevelServices::Init(true);

    rail = Make("Rail");
    helicopterParent = Make("HelicopterParent", rail);
    helicopterParent->GetTransform().SetLocalPosition({0, 2, 0});
    Platform::GameObject* pathObject = Make("Path", rail);
    path = pathObject->AddComponent<Platform::SmoothPath>();
    // Waypoints lie 10 apart on z, so path position converts directly to distance: position 0.25
    // is z 2.5, and the four segments end at position 4.
    path->SetWaypoints({{{0, 0, 0}}, {{0, 0, 10}}, {{0, 0, 20}}, {{0, 0, 30}}, {{0, 0, 40}}});
    animator = pathObject->AddComponent<Game::CamrigPathAnimator>();
    Platform::GameObject* dollyObject = Make("Camera", rail);
    dollyCamera = dollyObject->AddComponent<Platform::VirtualCamera>();
    dolly = dollyCamera->SetBody<Platform::TrackedDollyBody>();
    dolly->SetPath(path);

    Platform::GameObject* set = Make("CameraSet");
    cameras = set->AddComponent<Game::SceneCameras>();
    Platform::GameObject* timeline = Make("StartTimeline", set);
    auto asset = std::make_shared<Platform::TimelineAsset>();
    asset->duration = 3;
    director = timeline->AddComponent<Platform::PlayableDirector>(asset);
    signals = timeline->AddComponent<Game::Components::SignalHandler>();
    cameras->startTimeline = director;
    helicopter = Make("Helicopter", set);
    spring = helicopter->AddComponent<Game::HelicopterCameraSpring>();
    cameras->helicopter = helicopter;
    // The helicopter leaves the camera set for the rail's parent, so moving the rail moves it too,
    // while the set still refers to it.
    helicopter->GetTransform().SetParent(&helicopterParent->GetTransform(), false);
    Game::DataStorage::Data::SceneLinks().Cover()->Init(cameras, &helicopterParent->GetTransform(), nullptr, nullptr,
                                                        spring);
  }
  void TearDown() override {
    // Services go down before the data they were started after, and the engine goes last.
    Game::LevelServices::DeInit();
    Game::DataStorage::Data::DeInit();
    Game::GlobalEventDispatcher::Instance().Clear();
    Game::GlobalSettings::ResetForTests();
    EngineTest::TearDown();
  }

  // Straight segments: the dolly moves evenly through each.
  static std::vector<Game::CamrigPathAnimator::PathCurve> Segments(std::initializer_list<float> times) {
    std::vector<Game::CamrigPathAnimator::PathCurve> out;
    for (float t : times) out.push_back({Platform::AnimationCurve::Linear(0, 0, 1, 1), t});
    return out;
  }

  // The fixture never deletes what these point to; SetUp fills them anew for each test.
  Platform::GameObject* mainCamera = nullptr;
  Platform::Camera* camera = nullptr;
  Platform::CameraBrain* brain = nullptr;
  Platform::GameObject* rail = nullptr;
  Platform::GameObject* helicopterParent = nullptr;
  Platform::SmoothPath* path = nullptr;
  Game::CamrigPathAnimator* animator = nullptr;
  Platform::VirtualCamera* dollyCamera = nullptr;
  Platform::TrackedDollyBody* dolly = nullptr;
  Game::SceneCameras* cameras = nullptr;
  Platform::PlayableDirector* director = nullptr;
  Game::Components::SignalHandler* signals = nullptr;
  Platform::GameObject* helicopter = nullptr;
  Game::HelicopterCameraSpring* spring = nullptr;
};

}  // namespace CoverCameraTests
