// A headless run with a fixed frame time, seed and touch script repeats
// exactly: the hash of the final object state is the same on every run.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Each tap spawns a falling crate at a random spot; crates die after a while.
class Crate final : public Component {
 public:
  void FixedUpdate() override {
    // Velocity changes before position. Swapping the two steps would give different floats and so
    // a different hash.
    _velocity.y -= 9.81f * Time::DeltaTime();
    GetTransform().Translate(_velocity * Time::DeltaTime(), true);
    if (GetTransform().Position().y < 0) {
      GetTransform().SetPosition({GetTransform().Position().x, 0, GetTransform().Position().z});
      // Every bounce draws from the same Random that the spawner uses, so the order in which
      // objects are updated is part of what has to repeat.
      _velocity = {Random::Range(-1.0f, 1.0f), 3.0f, Random::Range(-1.0f, 1.0f)};
    }
  }

 private:
  Vector3 _velocity{0, 0, 0};
};

class Spawner final : public Component {
 public:
  void Update() override {
    for (const Touch& t : Engine::Current().GetInput().Touches()) {
      // A touch is listed for several frames, and only its first one may spawn a crate.
      if (t.phase != TouchPhase::Began) continue;
      GameObject* c = Engine::Current().CreateGameObject("Crate" + std::to_string(_count++));
      // The elements of a braced list are evaluated from left to right, so the two draws keep a
      // fixed order; ordinary function arguments would not promise that.
      c->GetTransform().SetPosition({t.position.x / 100.0f, Random::Range(2.0f, 6.0f), Random::Range(0, 10) * 1.0f});
      c->AddComponent<Crate>();
      if (Random::Value() < 0.3f) Engine::Current().Destroy(c, Random::Range(0.5f, 1.5f));
    }
  }

 private:
  int _count = 0;
};

uint64_t HashState(const Engine& e) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    auto* b = static_cast<const unsigned char*>(data);
    // Multiplying after each byte makes the result depend on order, so the same objects listed in
    // another order hash differently.
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (GameObject* r : e.Roots()) {
    mix(r->Name().data(), r->Name().size());
    Vector3 p = r->GetTransform().Position();
    // Hashes the raw bytes of the floats, so even a difference in the last bit of a coordinate
    // shows.
    mix(&p, sizeof p);
  }
  return h;
}

uint64_t PlayScriptedScene(uint64_t seed) {
  MemoryPreferences prefs;
  PreferencesStore::SetCurrent(&prefs);
  EngineConfig cfg;
  cfg.seed = seed;
  uint64_t hash;
  {
    // The inner block destroys the engine while prefs is still the current store; only then is the
    // store detached, before prefs itself goes away.
    Engine e(cfg);
    std::string script = R"({"events": [)";
    // Forty taps come 0.1 s apart, the last at 3.9 s. The 600 steps of 1/60 s cover 10 s, which
    // leaves time for crates to bounce and expire.
    for (int i = 0; i < 40; ++i)
      script += (i ? "," : "") + std::string(R"({"t": )") + std::to_string(0.1 * i) + R"(, "type": "tap", "x": )" +
                std::to_string(20 * i) + R"(, "y": 300})";
    script += "]}";
    e.SetInputScript(InputScript::Parse(script, "replay"));
    e.CreateGameObject("Spawner")->AddComponent<Spawner>();
    for (int f = 0; f < 600; ++f) e.Step(1.0f / 60);
    hash = HashState(e);
  }
  PreferencesStore::SetCurrent(nullptr);
  return hash;
}

TEST(DeterminismTest, SameSeedAndScriptGiveTheSameState) {
  uint64_t a = PlayScriptedScene(42);
  // The second run shares the process with the first, so state left behind in statics would show
  // up as a different hash.
  uint64_t b = PlayScriptedScene(42);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, PlayScriptedScene(43)) << "the seed matters, so the hash is not trivially constant";
}

}  // namespace
