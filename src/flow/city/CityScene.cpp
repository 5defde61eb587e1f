// The live-event hub "City", built in code: night blocks along two camera
// paths of twelve steps, ten groups of three dummy places per path, the
// camera rig with its path animator, and the screens.
#include <string>

#include "chunks/templates/TemplateParts.h"
#include "core/scene/SceneLinksAdapter.h"
#include "flow/city/CityCameraRide.h"
#include "flow/city/EventSceneController.h"
#include "meta/events/city/EventAnimatorController.h"
#include "meta/events/city/TerroristDummy.h"
#include "meta/events/city/TerroristDummyPath.h"
#include "meta/events/city/TerroristDummyPoint.h"
#include "platform/animation/Animator.h"
#include "platform/camera/SmoothPath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "ui/templates/ScreenContent.h"

namespace Game {

namespace {

using ChunkSaveSystem::TemplateParts::Flat;
using ChunkSaveSystem::TemplateParts::Shape;
using Platform::GameObject;
using Platform::Vector3;

constexpr const char* kDummyTemplate = "City/TerroristDummy";
constexpr const char* kSmallFireworkTemplate = "City/SmallFirework";
constexpr const char* kLargeFireworkTemplate = "City/LargeFirework";
constexpr const char* kRigTemplate = "City/CameraPathRig";
constexpr const char* kDriverTemplate = "City/EventSceneController";
// Raising this needs a further name in kPathTemplates, which is sized by it and would otherwise
// end in a null pointer.
constexpr int kPathCount = 2;
constexpr int kPathSteps = 12;         // events 0 to 11
constexpr float kStepSeconds = 1.0f;   // clip time between two steps
constexpr float kStepLength = 8.0f;    // metres between two steps
constexpr float kPathSpacing = 30.0f;  // metres between the two paths
constexpr float kGroupSide = 5.0f;     // a group stands beside its step
constexpr int kPointsPerGroup = 3;

// One state per path, entered by "Start" with "PathIndex"; event k at step k.
std::shared_ptr<const Platform::AnimatorController> PathController() {
  // Built on the first call and then shared by the rigs, which is possible because the controller
  // is const.
  static const auto controller = [] {
    nlohmann::json states = nlohmann::json::array({{{"name", "Idle"}, {"length", 1}, {"loop", true}}});
    nlohmann::json any = nlohmann::json::array();
    for (int p = 0; p < kPathCount; ++p) {
      nlohmann::json events = nlohmann::json::array();
      // Event 3 sits at 3 / 12 = 0.25 and the last, 11, at about 0.917, so it still comes before
      // the clip's end.
      for (int k = 0; k < kPathSteps; ++k)
        events.push_back({{"normalizedTime", static_cast<float>(k) / kPathSteps},
                          {"function", Meta::EventAnimatorController::kEventFunction},
                          {"int", k}});
      // CityCameraRide moves the camera only in states whose name begins with "Path", so this
      // prefix has to stay; "Idle" leaves the camera alone.
      const std::string name = "Path" + std::to_string(p);
      states.push_back({{"name", name}, {"length", kPathSteps * kStepSeconds}, {"loop", false}, {"events", events}});
      // Both conditions must hold, so "PathIndex" has to be set by the time "Start" fires. The
      // transition to self lets a path restart while it is already playing.
      any.push_back({{"to", name},
                     {"conditions",
                      {{{"parameter", "Start"}, {"mode", "If"}},
                       {{"parameter", "PathIndex"}, {"mode", "Equals"}, {"threshold", p}}}},
                     {"canTransitionToSelf", true}});
    }
    nlohmann::json doc = {
        {"name", "CityPaths"},
        {"parameters", {{{"name", "Start"}, {"type", "Trigger"}}, {{"name", "PathIndex"}, {"type", "Int"}}}},
        {"layers", {{{"name", "Base Layer"}, {"defaultState", "Idle"}, {"states", states}, {"anyState", any}}}}};
    return std::make_shared<const Platform::AnimatorController>(Platform::AnimatorController::Parse(doc, "CityPaths"));
  }();
  return controller;
}

GameObject* BuildDummy() {
  GameObject* root = Platform::Engine::Current().CreateGameObject("TerroristDummy");
  // Centred at 0.9 with a height of 1.8, so the figure's feet are at the root's origin.
  GameObject* model = Shape("EditorModel", root, Platform::BuiltinMesh::Cube, Flat("city_dummy", {0.8f, 0.2f, 0.2f, 1}),
                            {0, 0.9f, 0}, {0.5f, 1.8f, 0.3f});
  root->AddComponent<Meta::TerroristDummy>()->_editorModel = model;
  return root;
}

GameObject* BuildFirework(const char* name) {
  GameObject* root = Platform::Engine::Current().CreateGameObject(name);
  Shape("Spark", root, Platform::BuiltinMesh::Sphere, Flat("city_firework", {1, 0.8f, 0.3f, 1}), {0, 12, 0}, {1, 1, 1});
  return root;
}

// Step 3 of path 1 is at {30, 2.5, 24}. The 2.5 is the camera's height above the ground, and
// callers that place things on the ground subtract it again.
Vector3 StepPosition(int path, int step) {
  return {static_cast<float>(path) * kPathSpacing, 2.5f, static_cast<float>(step) * kStepLength};
}

// Builds one path's dolly, dummy groups, firework spot and blocks under a single root. The root
// stays at the origin, so the positions from StepPosition serve both as world and as local ones.
GameObject* BuildPath(int index) {
  Platform::Engine& e = Platform::Engine::Current();
  GameObject* go = e.CreateGameObject("Path" + std::to_string(index));
  auto* dolly = go->AddComponent<Platform::SmoothPath>();
  std::vector<Platform::SmoothPath::Waypoint> points;
  for (int k = 0; k < kPathSteps; ++k) points.push_back({StepPosition(index, k), 0});
  dolly->SetWaypoints(std::move(points));

  auto* path = go->AddComponent<Meta::TerroristDummyPath>();
  // Indexed by the point's number in its group, so a larger kPointsPerGroup needs more poses here.
  static constexpr EnemyIdleState kPoses[kPointsPerGroup] = {EnemyIdleState::Stay, EnemyIdleState::StayAutomate,
                                                             EnemyIdleState::Shotgun};
  // The first and last steps, 0 and 11, get no group. Groups are appended in step order, so the
  // one of step 1 has index 0 in _groupTransforms.
  for (int step = 1; step <= 10; ++step) {
    GameObject* group = e.CreateGameObject("Group" + std::to_string(step), &go->GetTransform());
    // For path 0 and step 1 this is {0, 2.5, 8} + {5, -2.5, 2} = {5, 0, 10}: on the ground, beside
    // the path and a little ahead of the step.
    group->GetTransform().SetPosition(StepPosition(index, step) + Vector3{kGroupSide, -2.5f, 2});
    for (int p = 0; p < kPointsPerGroup; ++p) {
      GameObject* point = e.CreateGameObject("Point" + std::to_string(p), &group->GetTransform());
      // Subtracting 1 centres the three points on the group, at -1.2, 0 and 1.2.
      point->GetTransform().SetLocalPosition({static_cast<float>(p - 1) * 1.2f, 0, 0});
      point->AddComponent<Meta::TerroristDummyPoint>()->SetIdleState(kPoses[p]);
    }
    path->_groupTransforms.emplace_back(group);
  }
  GameObject* fireworks = e.CreateGameObject("Fireworks", &go->GetTransform());
  // 20 metres beyond the last step, so the fireworks are ahead of the camera when the ride ends;
  // for path 0 that is z = 88 + 20 = 108.
  fireworks->GetTransform().SetPosition(StepPosition(index, kPathSteps - 1) + Vector3{0, 0, 20});
  path->_fireworkParent = fireworks;
  // Only the template names are stored here; RegisterCityScene registers the templates behind
  // them.
  path->_smallFirework = Platform::Template{kSmallFireworkTemplate};
  path->_largeFirework = Platform::Template{kLargeFireworkTemplate};

  // Night blocks on both sides of the path.
  auto dark = Flat("city_block", {0.08f, 0.09f, 0.16f, 1});
  auto lit = Flat("city_block_lit", {0.25f, 0.22f, 0.12f, 1});
  for (int k = 0; k < kPathSteps; ++k)
    for (int side : {-1, 1}) {
      // A fixed pattern, so the skyline is the same on each run. The remainder keeps its sign in
      // C++: path 0's first left block gets -1 and is 6 m high, while the others range from 10 to
      // 26 m.
      const float height = 10.0f + static_cast<float>((k * 7 + index * 3 + side) % 5) * 4.0f;
      // Half the height is added because a cube is placed by its centre; the -2.5 cancels the
      // camera height, which leaves the block's base at 0.
      Vector3 at = StepPosition(index, k) + Vector3{static_cast<float>(side) * 12.0f, -2.5f + height / 2, 0};
      // A remainder of 0 picks the lit material, so the left side is lit at steps 1, 4, 7 and 10
      // and the right side at 2, 5, 8 and 11.
      Shape(("Block" + std::to_string(k) + (side < 0 ? "L" : "R")).c_str(), go, Platform::BuiltinMesh::Cube,
            (k + side) % 3 ? dark : lit, at, {8, height, 6});
    }
  return go;
}

// The event controller and the ride share one animator, so dummy events and camera movement follow
// the same clip time. The ride moves the rig's root, and the camera follows as its child.
GameObject* BuildRig() {
  Platform::Engine& e = Platform::Engine::Current();
  GameObject* rig = e.CreateGameObject("CameraPathRig");
  auto* animator = rig->AddComponent<Platform::Animator>(PathController());
  rig->AddComponent<Meta::EventAnimatorController>()->_animator = animator;
  rig->AddComponent<CityCameraRide>()->_animator = animator;
  GameObject* cameraObject = e.CreateGameObject("Main Camera", &rig->GetTransform());
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Platform::Camera>();
  return rig;
}

// Sets only what the driver can know alone; its links to the rig, paths, camera and canvas are
// filled in by the scene builder, once those objects exist.
GameObject* BuildDriver() {
  GameObject* driver = Platform::Engine::Current().CreateGameObject("EventSceneController");
  driver->AddComponent<DataStorage::SceneLinksAdapter>()->_isGameplayScene = false;
  driver->AddComponent<EventSceneController>()->_terroristDummyPrefab = Platform::Template{kDummyTemplate};
  return driver;
}

// Spelt out: the content check finds templates by their quoted names.
constexpr const char* kPathTemplates[kPathCount] = {"City/Path0", "City/Path1"};
// The index must be from 0 to kPathCount - 1; it is not checked here.
const char* PathTemplate(int index) {
  return kPathTemplates[index];
}

}  // namespace

// Registers the templates by name and then the scene builder that instantiates them. A template
// name already taken keeps its existing builder.
void RegisterCityScene() {
  auto& registry = Platform::Registry::Instance();
  if (!registry.HasTemplate(kDummyTemplate)) registry.RegisterTemplate(kDummyTemplate, BuildDummy);
  if (!registry.HasTemplate(kSmallFireworkTemplate))
    registry.RegisterTemplate(kSmallFireworkTemplate, [] { return BuildFirework("SmallFirework"); });
  if (!registry.HasTemplate(kLargeFireworkTemplate))
    registry.RegisterTemplate(kLargeFireworkTemplate, [] { return BuildFirework("LargeFirework"); });
  if (!registry.HasTemplate(kRigTemplate)) registry.RegisterTemplate(kRigTemplate, BuildRig);
  if (!registry.HasTemplate(kDriverTemplate)) registry.RegisterTemplate(kDriverTemplate, BuildDriver);
  // The builder captures p by value, because it can run after the loop variable is gone.
  for (int p = 0; p < kPathCount; ++p)
    if (!registry.HasTemplate(PathTemplate(p)))
      registry.RegisterTemplate(PathTemplate(p), [p] { return BuildPath(p); });
  registry.RegisterScene(EventSceneController::kSceneName, [] {
    Platform::Engine& e = Platform::Engine::Current();
    GameObject* city = e.CreateGameObject("City");
    // The slab's top is at y = 0, the level on which the groups and blocks stand, and its centre
    // lies midway between the two paths.
    Shape("Ground", city, Platform::BuiltinMesh::Cube, Flat("city_ground", {0.05f, 0.05f, 0.07f, 1}),
          {kPathSpacing / 2, -0.5f, kPathSteps * kStepLength / 2}, {200, 1, 200});
    GameObject* rig = e.Instantiate(Platform::Template{kRigTemplate});
    GameObject* driver = e.Instantiate(Platform::Template{kDriverTemplate});
    GameObject* screens = e.Instantiate(Platform::Template{UI::kScreenRootTemplate});
    auto* controller = driver ? driver->GetComponent<EventSceneController>() : nullptr;
    auto* ride = rig ? rig->GetComponent<CityCameraRide>() : nullptr;
    // Without the controller or the ride there is nothing to wire, so the builder stops and leaves
    // the objects made so far.
    if (!controller || !ride) return;
    controller->_animator = rig->GetComponent<Meta::EventAnimatorController>();
    for (int p = 0; p < kPathCount; ++p) {
      GameObject* path = e.Instantiate(Platform::Template{PathTemplate(p)}, &city->GetTransform());
      if (!path) continue;
      // Both lists grow together, so an index means the same path for the controller and for the
      // ride, which looks its path up by "PathIndex".
      controller->_dummyPaths.emplace_back(path->GetComponent<Meta::TerroristDummyPath>());
      ride->_paths.emplace_back(path->GetComponent<Platform::SmoothPath>());
    }
    auto* links = driver->GetComponent<DataStorage::SceneLinksAdapter>();
    // Found by name, so this must match the name BuildRig gives the camera object.
    Platform::Transform* cameraTransform = rig->GetTransform().Find("Main Camera");
    links->_mainCamera = cameraTransform ? cameraTransform->GetGameObject().GetComponent<Platform::Camera>() : nullptr;
    // The screens are optional here: if they could not be made, the canvas link is null and the
    // rest of the scene still works out its links.
    links->_canvas = screens ? screens->GetComponent<Platform::Canvas>() : nullptr;
    links->_gameRoot = &city->GetTransform();
  });
}

}  // namespace Game
