/*
 * Answers a chunk's request for an energy sphere by testing a grid of points beside it and
 * spawning one at a random free point. Install registers the template and hands RequestSphere to
 * PatternController. A request passes IsSphereWanted, then TryGenerate, and returns a function
 * that hides the sphere, or an empty function when none was made. No list of spheres is kept here;
 * that returned function is the chunk's link to its sphere.
 */
#include "meta/energy/EnergySphereGenerator.h"

#include <array>
#include <memory>
#include <vector>

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/utils/Layers.h"
#include "chunks/flow/PatternController.h"
#include "meta/currency/EnergyAgent.h"
#include "meta/energy/EnergySphere.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Render.h"

namespace Game::Meta {

namespace {
Platform::GameObject* Model(const char* name, Platform::Transform& parent, Platform::Color color) {
  Platform::GameObject* go = Platform::Engine::Current().CreateGameObject(name, &parent);
  auto* r = go->AddComponent<Platform::MeshRenderer>();
  r->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Sphere);
  auto m = std::make_shared<Platform::Material>();
  m->name = name;
  m->color = color;
  r->material = m;
  // The scale is the diameter, 0.86, so a mesh one unit across matches the collider's radius of
  // 0.43.
  go->GetTransform().SetLocalScale(Platform::Vector3{2 * EnergySphere::kRadius});
  return go;
}

// Bullets hit the soft custom-interaction layer; the sphere's own rays do not see it.
Platform::GameObject* SphereTemplate() {
  Platform::GameObject* go = Platform::Engine::Current().CreateGameObject("Energy_Sphere");
  go->SetLayer(LayerIndex(Layers::SoftCustomInteraction));
  go->SetTag(Tags::ITargetExplosion);
  go->AddComponent<Platform::SphereCollider>()->SetRadius(EnergySphere::kRadius);
  auto* sphere = go->AddComponent<EnergySphere>();
  sphere->_sphereObject = Model("Sphere", go->GetTransform(), {0.3f, 0.8f, 1, 1});
  Platform::GameObject* pieces = Model("Pieces", go->GetTransform(), {0.2f, 0.6f, 0.9f, 1});
  // The pieces start hidden; EnergySphere shows them at the first hit and hides the whole model.
  pieces->SetActive(false);
  sphere->_spherePieces = pieces;
  return go;
}

bool IsSphereWanted() {
  // All four conditions must hold. The limit itself already refuses: with a limit of 5, a count of
  // 4 lets a sphere appear and a count of 5 does not.
  return EnergyAgent::GetRealEnergyCount() < Configs::RemoteConfigWrapper::EnergyLimit() &&
         EventUtils::IsRunningEvent() && !Var::IsEventPlayActive &&
         Var::IsTutorialComplete(CoverMode::TutorialType::EnergySphere);
}

std::function<void()> RequestSphere(const Platform::Transform& chunkRoot) {
  if (!IsSphereWanted()) return {};
  EnergySphere* sphere = EnergySphereGenerator::TryGenerate(chunkRoot.Position(), chunkRoot.Forward(), chunkRoot.Right());
  if (!sphere) return {};
  // The sphere destroys itself soon after it breaks, so the chunk may call the returned function
  // when it is gone. The handle turns that call into a no-op, where a raw pointer would dangle.
  Platform::Handle<EnergySphere> handle(sphere);
  return [handle] {
    if (EnergySphere* s = handle.GetAlive()) s->Hide();
  };
}
}  // namespace

bool EnergySphereGenerator::CheckPosition(const Platform::Vector3& point) {
  if (Platform::Physics::CheckSphere(point, EnergySphere::kRadius, EnergySphere::kMask)) return false;
  const std::array<Platform::Vector3, 4> sides = {Platform::Vec3::Right, -Platform::Vec3::Right,
                                                  Platform::Vec3::Forward, -Platform::Vec3::Forward};
  // The sides are world axes, not the chunk's. One side with no wall within 10 is enough; a point
  // walled in on all four is refused even if nothing touches it.
  for (const auto& side : sides)
    if (!Platform::Physics::Raycast(point, side, 10, EnergySphere::kMask)) return true;
  return false;
}

EnergySphere* EnergySphereGenerator::TryGenerate(const Platform::Vector3& basePosition,
                                                 const Platform::Vector3& forward, const Platform::Vector3& right) {
  std::vector<Platform::Vector3> free;
  // Tests 25 points, 1 to 5 to the right and 1 to 5 behind, 1.5 up. For a base at the origin,
  // forward +z and right +x, a = 2 and n = -3 give (2, 1.5, -3). The points lie at least 1 inside
  // the sides of the box that Init builds, more than the sphere's radius, so a new sphere does not
  // start against its edge.
  for (int a = 1; a <= 5; ++a)
    for (int n = -1; n >= -5; --n) {
      const Platform::Vector3 point = basePosition + static_cast<float>(a) * right + 1.5f * Platform::Vec3::Up +
                                      static_cast<float>(n) * forward;
      if (CheckPosition(point)) free.push_back(point);
    }
  if (free.empty()) return nullptr;
  // The empty check above must come first, as there would be no index to draw. The cast index
  // relies on the integer Range leaving out its upper bound.
  const Platform::Vector3 at = free[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(free.size())))];
  Platform::GameObject* go = Platform::Engine::Current().Instantiate(Platform::Template{EnergySphere::kTemplate}, at,
                                                                    Platform::LookRotation(forward));
  auto* sphere = go ? go->GetComponent<EnergySphere>() : nullptr;
  if (!sphere) {
    Platform::Log::Error("EnergySphereGenerator: {} made no sphere", EnergySphere::kTemplate);
    return nullptr;
  }
  // Takes the chunk's base, not the chosen point, because the box is measured from the base. Init
  // also reads the sphere's own forward and right, so the rotation given to Instantiate must
  // already be in place.
  sphere->Init(basePosition);
  return sphere;
}

void EnergySphereGenerator::Install() {
  auto& registry = Platform::Registry::Instance();
  // The check keeps a template already registered under this path and lets Install run again
  // without registering it twice.
  if (!registry.HasTemplate(EnergySphere::kTemplate)) registry.RegisterTemplate(EnergySphere::kTemplate, SphereTemplate);
  ChunkSaveSystem::PatternController::InstallSphereRequest(RequestSphere);
}

}  // namespace Game::Meta
