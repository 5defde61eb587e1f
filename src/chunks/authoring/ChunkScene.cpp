/*
 * Turns a JSON list of objects into chunk bytes in passes: names, keys and templates are checked,
 * one engine object is made per entry, parents are linked, poses and settings are applied,
 * inactive objects are switched off, finishers run, and the tree is captured and written. JSON
 * entries, records and transforms share one index, and a name resolves to its object through that
 * index. Component readers and finishers sit in process-wide maps and must be registered before
 * Build needs them. Failures travel as exceptions, and the temporary holder object is destroyed
 * whether Build returns or throws.
 */
#include "chunks/authoring/ChunkScene.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "chunks/authoring/ChunkCapture.h"
#include "chunks/authoring/ChunkJson.h"
#include "chunks/blocks/ChildTransformLink.h"
#include "chunks/flow/PatternController.h"
#include "chunks/flow/RoundPatternBounds.h"
#include "chunks/format/ChunkFile.h"
#include "core/pool/PoolItemType.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/enemies/AirEnemyMovement.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/enemies/PathSegment.h"
#include "shooting/explosions/Explosive.h"

namespace ChunkSaveSystem {

namespace {

using nlohmann::json;

// Built on first use, so a registration that runs during static initialisation of another source
// file still finds a constructed map.
std::map<std::string, SceneComponentReader>& Readers() {
  static std::map<std::string, SceneComponentReader> readers;
  return readers;
}

// The map is ordered by name, so finishers run in name order, not in the order they were
// registered. A finisher that depends on another's result needs a name that sorts after it.
std::map<std::string, SceneFinisher>& Finishers() {
  static std::map<std::string, SceneFinisher> finishers;
  return finishers;
}

// Keys handled in this file. A key newly handled in ApplyComponents must be added here too, or
// Build refuses it as unknown. A reader registered under one of these names is not called, because
// the dispatch at the end of ApplyComponents skips them.
const std::set<std::string>& OwnKeys() {
  static const std::set<std::string> keys{
      "name",        "template", "parent", "position",    "rotation",  "scale", "active",   "patternController",
      "roundBounds", "enabler",  "enemy",  "pathSegment", "explosive", "mass",  "children", "airMovement"};
  return keys;
}

// An absent key gives the fallback, but a present one must be an array of at least three numbers,
// since at() throws on a missing element. [1, 2] therefore fails, while [1, 2, 3, 4] gives (1, 2,
// 3).
Platform::Vector3 Vec(const json& o, const char* key, Platform::Vector3 fallback) {
  if (!o.contains(key)) return fallback;
  const json& v = o.at(key);
  return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

// The number is tested before the cast, so an unknown value ends in an error that quotes it and
// does not become an enum value the game has no case for.
template <typename Enum>
Enum EnumValue(const json& v, bool (*valid)(int32_t), const char* what) {
  const int32_t n = v.get<int32_t>();
  if (!valid(n)) throw ChunkWriteError(fmt::format("{} {} is not a known value", what, n));
  return static_cast<Enum>(n);
}

// Expects the whole tree to exist already, because `find` may be asked for an object listed later
// than this one. Some components are added here, while others must come with the template; for
// those a missing component is an error, so settings are not dropped silently.
void ApplyComponents(Platform::GameObject& go, const json& o, const FindObject& find) {
  if (o.value("patternController", false)) go.AddComponent<PatternController>();
  if (o.contains("roundBounds")) {
    auto* b = go.AddComponent<RoundPatternBounds>();
    b->secondChunkAdditionalDegree = o["roundBounds"].value("additionalDegree", 0.0f);
    // The value is a fraction of a turn: 0.25 is a quarter turn and passes, while 90 is refused.
    b->patternStartDirection = CheckedStartDirection(o["roundBounds"].value("startDirection", 0.0f));
  }
  if (o.contains("enabler")) {
    auto* e = go.GetComponent<Game::DifficultyEnemyEnabler>();
    if (!e) throw ChunkWriteError("'enabler' on an object whose template has no DifficultyEnemyEnabler");
    const json& v = o["enabler"];
    // An omitted flag counts as true, so a scene only has to list the difficulties on which the
    // object is off.
    e->Set(v.value("default", true), v.value("easy", true), v.value("normal", true), v.value("hard", true));
  }
  if (o.contains("enemy")) {
    auto* e = go.GetComponent<Game::Enemy>();
    if (!e) throw ChunkWriteError("'enemy' on an object whose template has no Enemy");
    const json& v = o["enemy"];
    e->SetAttentionPercent(v.value("attentionPercent", 0.0f));
    e->SetShootPercent(v.value("shootPercent", 0.0f));
    // The default is wrapped in json so that value() hands back a json either way, and a given
    // state and the default one pass through the same check.
    e->SetIdleState(
        EnumValue<Game::EnemyIdleState>(v.value("idleState", json(1)), Game::IsEnemyIdleState, "idle state"));
    e->SetAimShootState(EnumValue<Game::EnemyAimShootState>(v.value("aimShootState", json(0)),
                                                            Game::IsEnemyAimShootState, "aim-shoot state"));
    e->SetAfterShootState(EnumValue<Game::EnemyIdleState>(v.value("afterShootState", json(1)), Game::IsEnemyIdleState,
                                                          "after-shoot state"));
    e->SetStunTime(v.value("stunTime", 0.0f));
    e->SetKillByGravity(v.value("killByGravity", false));
    std::vector<Game::EnemyPhase> phases;
    for (const json& p : v.value("phases", json::array()))
      phases.push_back({p.value("attentionPercent", 0.0f), p.value("startShootPercent", 0.0f),
                        p.value("endShootPercent", 0.0f), p.value("shootDelta", 0.0f)});
    e->SetPhases(std::move(phases));
  }
  if (o.contains("pathSegment")) {
    const json& v = o["pathSegment"];
    auto* s = go.AddComponent<Game::PathSegment>();
    s->segmentStart = v.value("start", 0.0f);
    s->segmentEnd = v.value("end", 1.0f);
    s->restoreTime = v.value("restoreTime", 0.0f);
    if (v.contains("timeCurve")) s->timeCurve = v["timeCurve"].get<Platform::AnimationCurve>();
    std::vector<Platform::Handle<Game::Enemy>> enemies;
    // A name that is not in the scene stops the build. A named object without an Enemy passes and
    // leaves an empty link in its place.
    for (const json& name : v.value("enemies", json::array())) {
      Platform::GameObject* target = find(name.get<std::string>());
      if (!target)
        throw ChunkWriteError(
            fmt::format("path segment enemy '{}' is not an object of the scene", name.get<std::string>()));
      enemies.emplace_back(target->GetComponent<Game::Enemy>());
    }
    s->SetLinkedEnemies(std::move(enemies));
  }
  if (o.contains("explosive")) {
    auto* e = go.GetComponent<Game::Explosive>();
    if (!e) throw ChunkWriteError("'explosive' on an object whose template has no Explosive");
    const json& v = o["explosive"];
    // A missing effect is looked up as "None" like a written one; a name the lookup does not know
    // is an error.
    auto effect = Game::PoolItemTypeFromName(v.value("effect", std::string("None")));
    if (!effect)
      throw ChunkWriteError(fmt::format("explosion effect '{}' is no pool item kind", v.value("effect", "")));
    e->SetSettings({v.value("radius", 0.0f), v.value("force", 0.0f), v.value("delay", 0.0f), v.value("damage", 0),
                    v.value("sequence", false), v.value("agentRadius", 0.0f), *effect});
  }
  if (o.contains("mass")) {
    auto* body = go.GetComponent<Platform::Rigidbody>();
    if (!body) throw ChunkWriteError("'mass' on an object whose template has no rigid body");
    body->SetMass(o["mass"].get<float>());
  }
  if (o.contains("children")) {
    auto* link = go.GetComponent<ChildTransformLink>();
    if (!link) throw ChunkWriteError("'children' on an object whose template has no ChildTransformLink");
    const json& list = o["children"];
    // Poses are matched to the template's links by position and carry no names, so the counts must
    // agree: two poses for three links are refused, as nothing would tell which child was left
    // out.
    if (list.size() != link->Links().size())
      throw ChunkWriteError(
          fmt::format("'children' lists {} poses for {} linked children", list.size(), link->Links().size()));
    for (size_t i = 0; i < list.size(); ++i) {
      Platform::GameObject* child = link->Links()[i].Get();
      // Position, rotation and scale fall back to the child's current local values, so an entry
      // may change just one of them. Activity does not: an entry without "active" switches the
      // child on, even if the template had it off.
      child->GetTransform().SetLocalPositionAndRotation(
          Vec(list[i], "position", child->GetTransform().LocalPosition()),
          Platform::QuatFromEuler(Vec(list[i], "rotation", child->GetTransform().LocalEulerAngles())));
      child->GetTransform().SetLocalScale(Vec(list[i], "scale", child->GetTransform().LocalScale()));
      child->SetActive(list[i].value("active", true));
    }
  }
  if (o.contains("airMovement")) {
    const json& v = o["airMovement"];
    auto* m = go.GetComponent<Game::AirEnemyMovement>();
    // Unlike the enemy settings, flight does not depend on the template: a component that is
    // already there is reused, otherwise one is added.
    if (!m) m = go.AddComponent<Game::AirEnemyMovement>();
    m->Set(Vec(v, "endPoint", {0, 0, 0}),
           v.contains("curve") ? v["curve"].get<Platform::AnimationCurve>() : Platform::AnimationCurve{},
           v.value("loop", false), v.value("startOnAttention", false));
  }
  // Keys left over belong to registered readers. The at() lookup finds them because Build has
  // refused keys that are neither in OwnKeys nor registered. They run after the settings above and
  // in key order, so a reader can rely on the components set up here.
  for (const auto& [key, value] : o.items())
    if (!OwnKeys().contains(key)) Readers().at(key)(go, value, find);
}

}  // namespace

// Registering a key again replaces its earlier reader.
void ChunkScene::RegisterComponentReader(const std::string& key, SceneComponentReader reader) {
  Readers()[key] = std::move(reader);
}

void ChunkScene::RegisterFinisher(const std::string& name, SceneFinisher finisher) {
  Finishers()[name] = std::move(finisher);
}

// Names, keys and templates are checked before the first engine object is made, so those errors
// cost no cleanup. Parents and component values are checked later, on the live tree.
ChunkScene::Output ChunkScene::Build(const json& scene, const ChunkPrefabConfig& config) {
  const json& objects = scene.at("objects");
  if (!objects.is_array() || objects.empty()) throw ChunkWriteError("a scene needs at least one object");
  // Block records store an object's index as a uint16_t, so the count has to be bounded before
  // indexes are used as ids.
  if (objects.size() > static_cast<size_t>(kMaxObjects)) throw ChunkWriteError("too many objects");

  std::vector<ChunkTransformData> records;
  std::unordered_map<std::string, size_t> byName;
  for (size_t i = 0; i < objects.size(); ++i) {
    const json& o = objects[i];
    const std::string name = o.value("name", std::string{});
    auto fail = [&](const std::string& what) {
      throw ChunkWriteError(fmt::format("object {} '{}': {}", i, name, what));
    };
    if (name.empty()) fail("has no name");
    // emplace leaves the first entry alone when the name exists and reports false, which is how a
    // duplicate is noticed. Names must be unique because parents and enemy links refer to objects
    // by name.
    if (!byName.emplace(name, i).second) fail("the name is used twice");
    for (const auto& [key, value] : o.items())
      if (!OwnKeys().contains(key) && !Readers().contains(key)) fail("unknown key '" + key + "'");
    ChunkTransformData r;
    r.Name = name;
    if (o.contains("template")) {
      // A template is written as its path below the chunk prefab folder, without extension:
      // "Floor" is looked up as "Assets/Resources/Prefabs/Chunk/Floor.prefab". The match is exact,
      // including case.
      const std::string path = "Assets/Resources/Prefabs/Chunk/" + o["template"].get<std::string>() + ".prefab";
      for (const auto& p : config.Prefabs())
        if (p.Path == path) {
          r.PrefabId = p.Id;
          break;
        }
      // Id 0 stands for "no template", so it also marks a path that matched no entry. A listed
      // prefab that cannot be resolved is refused here too, before instantiation relies on it.
      if (r.PrefabId == 0 || !config.TryGetPrefab(r.PrefabId).Valid())
        fail("unknown template '" + o["template"].get<std::string>() + "'");
    }
    // The first object is the chunk root, and the linking loop below starts at index 1 on the
    // strength of these two checks.
    if (i == 0 && o.contains("parent")) fail("the chunk root has no parent");
    if (i > 0 && !o.contains("parent")) fail("has no parent (only the first object may have none)");
    records.push_back(std::move(r));
  }

  auto& engine = Platform::Engine::Current();
  Platform::GameObject* holder = engine.CreateGameObject("ChunkSceneBuild");
  // Destroying the holder in a destructor removes the objects built under it on the error paths as
  // well, so a refused scene leaves no tree in the engine.
  struct Cleanup {
    Platform::GameObject* holder;
    ~Cleanup() { Platform::Engine::Current().DestroyImmediate(holder); }
  } cleanup{holder};

  std::vector<Platform::Transform*> transforms;
  for (const auto& r : records) {
    Platform::GameObject* go = r.PrefabId ? engine.Instantiate(config.TryGetPrefab(r.PrefabId), &holder->GetTransform())
                                          : engine.CreateGameObject(r.Name, &holder->GetTransform());
    if (!go) throw ChunkWriteError(fmt::format("object '{}': its template builds nothing", r.Name));
    transforms.push_back(&go->GetTransform());
  }
  // Captures locals of Build by reference, so a reader may call it while it runs but must not keep
  // it for later.
  FindObject find = [&](const std::string& name) -> Platform::GameObject* {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &transforms[it->second]->GetGameObject();
  };
  // All objects exist by now, so a parent may be listed after its child.
  for (size_t i = 1; i < objects.size(); ++i) {
    const std::string parent = objects[i]["parent"].get<std::string>();
    auto it = byName.find(parent);
    if (it == byName.end())
      throw ChunkWriteError(fmt::format("object {} '{}': unknown parent '{}'", i, records[i].Name, parent));
    // The test runs before each link, against the links made so far. If object 1 names object 2 as
    // parent and object 2 names object 1, the first link is accepted; at the second, object 1 is
    // already below object 2 and the scene is refused. The equality test catches an object that
    // names itself.
    if (transforms[it->second] == transforms[i] || transforms[it->second]->IsChildOf(*transforms[i]))
      throw ChunkWriteError(fmt::format("object {} '{}': parent '{}' makes a cycle", i, records[i].Name, parent));
    // Passing false keeps local values through the move. An object without "scale" relies on this,
    // because its template's own scale is read back afterwards.
    transforms[i]->SetParent(transforms[it->second], false);
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    const json& o = objects[i];
    Platform::Transform& t = *transforms[i];
    // Errors from JSON access and component setup do not know which object they concern, so they
    // are rethrown with its index and name.
    try {
      t.SetLocalPositionAndRotation(Vec(o, "position", {0, 0, 0}),
                                    Platform::QuatFromEuler(Vec(o, "rotation", {0, 0, 0})));
      // Without "scale" an object keeps its template's own (a floor tile is 4 x 0.2 x 4).
      t.SetLocalScale(Vec(o, "scale", t.LocalScale()));
      ApplyComponents(t.GetGameObject(), o, find);
    } catch (const std::exception& e) {
      throw ChunkWriteError(fmt::format("object {} '{}': {}", i, records[i].Name, e.what()));
    }
  }
  // Switching off waits until the whole tree is configured, so readers work on objects this pass
  // has not yet disabled. Finishers run afterwards and do see the inactive ones.
  for (size_t i = 0; i < objects.size(); ++i)
    if (!objects[i].value("active", true)) transforms[i]->GetGameObject().SetActive(false);

  for (const auto& [name, finish] : Finishers()) finish(transforms);

  Output out;
  // Settings are read back from the live components, so the file holds what the finishers left
  // behind and not the raw JSON. The records are moved away here; error texts that use their names
  // must come earlier.
  ChunkFile file = CaptureChunk(config, transforms, std::move(records));
  // A target that did not resolve to an object of the chunk is reported but does not stop the
  // build. Energy sphere tutorials are left out of the warning.
  for (const auto& t : file.blocks.Get<TutorialExtensionData>())
    if (t.Type != kEnergySphereTutorial && t.TargetObject == kNoObjectId)
      out.warnings.push_back(
          fmt::format("tutorial on object {} points outside the chunk; it loads without a target", t.Id));
  for (const auto& s : file.blocks.Get<PathSegmentData>())
    for (uint16_t e : s.LinkedEnemies)
      if (e == kNoObjectId)
        out.warnings.push_back(
            fmt::format("path segment on object {} links an enemy outside the chunk; it loads as none", s.Id));
  out.bytes = WriteChunkFile(file);
  return out;
}

}  // namespace ChunkSaveSystem
