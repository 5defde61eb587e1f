/*
 * Gives each test its own engine and helpers that put colliders into it; a dynamic box is a static
 * one that then gets a rigidbody. The helpers that place objects do not step the engine, so time
 * moves only through Run or a direct Step.
 */
#pragma once
// A small scene builder for physics tests: one engine, fixed steps of 20 ms.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Platform::Testing {

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  GameObject* StaticBox(const char* name, const Vector3& position, const Vector3& size, int layer = 0) {
    GameObject* go = engine.CreateGameObject(name);
    go->SetLayer(layer);
    go->GetTransform().SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  Rigidbody* DynamicBox(const char* name, const Vector3& position, const Vector3& size, int layer = 0) {
    GameObject* go = StaticBox(name, position, size, layer);
    return go->AddComponent<Rigidbody>();
  }
  Rigidbody* DynamicSphere(const char* name, const Vector3& position, float radius) {
    GameObject* go = engine.CreateGameObject(name);
    go->GetTransform().SetPosition(position);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    return go->AddComponent<Rigidbody>();
  }
  // The top face lies at y = 0: centre -0.5 plus half the 1 m thickness.
  void Floor() { StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
  void Run(float seconds) {
    // Adding half rounds to the nearest step, as the cast alone cuts off the fraction: 0.5 s gives
    // 25 steps.
    int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Step(kStep);
  }

  Engine engine;
};

}  // namespace Platform::Testing
