/*
 * Moves tutorial settings between live components and the flat records in _datas, which name
 * objects by their index in the chunk's transform list. Reading fills the records and writing puts
 * them back on the objects, so both need the transforms in the same order. A classic Tutorial is
 * added on writing, while an EnergySphereTutorial must already be on the object, which Check tests
 * on the template probes. The registration function installs the class in slot 3 and adds two JSON
 * readers that set up the same components from chunk sources.
 */
#include "cover/tutorials/TutorialExtension.h"

#include "cover/chunks/CoverScene.h"
#include "cover/templates/CoverChunkTemplates.h"

#include <nlohmann/json.hpp>

#include "chunks/authoring/ChunkScene.h"
#include "chunks/blocks/ExtensionController.h"
#include "chunks/blocks/TemplateProbes.h"
#include "cover/chunks/CoverModeExtension.h"
#include "cover/props/PlowSkinRagdoll.h"
#include "cover/tutorials/EnergySphereTutorial.h"
#include "cover/tutorials/Tutorial.h"
#include "cover/tutorials/TutorialTemplates.h"
#include "platform/engine/GameObject.h"

namespace CoverMode {

using namespace ChunkSaveSystem;

void TutorialExtension::ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                                           std::span<const ChunkTransformData>) {
  // Without this a second read would append to the records of the first.
  _datas.clear();
  for (size_t i = 0; i < transforms.size(); ++i) {
    Platform::GameObject& go = transforms[i]->GetGameObject();
    const auto id = static_cast<uint16_t>(i);
    if (auto* t = go.GetComponent<Tutorial>()) {
      // The target is stored as the index whose object has the same address; a null target, or one
      // not in this list, stays kNoObjectId.
      uint16_t target = kNoObjectId;
      if (Platform::GameObject* g = t->targetObject.Get())
        for (size_t k = 0; k < transforms.size(); ++k)
          if (&transforms[k]->GetGameObject() == g) target = static_cast<uint16_t>(k);
      _datas.push_back({id, t->startProgress, target, static_cast<int32_t>(t->tutorialType)});
    }
    // The 0 is only a filler for the target: WriteToTransforms leaves its sphere branch before it
    // looks at TargetObject.
    if (auto* e = go.GetComponent<EnergySphereTutorial>())
      _datas.push_back({id, e->StartProgress(), 0, kEnergySphereTutorial});
  }
}

void TutorialExtension::WriteToTransforms(ChunkTransforms transforms) {
  for (const auto& d : _datas) {
    Platform::GameObject& go = transforms[d.Id]->GetGameObject();
    if (d.Type == kEnergySphereTutorial) {
      go.GetComponent<EnergySphereTutorial>()->SetStartProgress(d.StartProgress);
      continue;
    }
    auto* t = go.AddComponent<Tutorial>();
    t->startProgress = d.StartProgress;
    t->tutorialType = static_cast<TutorialType>(d.Type);
    // An index past the end gives a null target instead of a bad access; with 5 transforms, 4 is
    // the last that resolves.
    t->targetObject = d.TargetObject < transforms.size() ? &transforms[d.TargetObject]->GetGameObject() : nullptr;
  }
}

// Stops at the first failing record and returns its message; an empty string means none failed.
std::string TutorialExtension::Check(TemplateProbes& probes) const {
  for (size_t i = 0; i < _datas.size(); ++i) {
    // Classic records need no probe, because writing adds their component itself.
    if (_datas[i].Type != kEnergySphereTutorial) continue;
    Platform::GameObject* probe = probes.ForObject(_datas[i].Id);
    if (!probe || !probe->GetComponent<EnergySphereTutorial>())
      return probes.BlockError(3, i, probes.Describe(_datas[i].Id) + " carries no EnergySphereTutorial");
  }
  return {};
}

void RegisterChunkExtensions() {
  RegisterCoverModeExtension();
  RegisterCoverChunkTemplates();
  RegisterCoverScene();
  RegisterTutorialTemplates();
  Game::InstallPlowSkinRagdoll();
  // The factory makes a new extension per call, so loaded chunks do not share _datas.
  ExtensionController::RegisterSlot(
      3, []() -> std::unique_ptr<IChunkSaveExtension> { return std::make_unique<TutorialExtension>(); });
  // Chunk sources name tutorials by these keys.
  ChunkScene::RegisterComponentReader("tutorial", [](Platform::GameObject& go, const nlohmann::json& v,
                                                     const FindObject& find) {
    const int32_t type = v.at("type").get<int32_t>();
    // The upper bound is the CoverModeObstacle enumerator, so a type numbered above it is refused
    // here until the bound moves.
    if (type < 0 || type > static_cast<int32_t>(TutorialType::CoverModeObstacle) || type == kEnergySphereTutorial)
      throw ChunkWriteError("tutorial type " + std::to_string(type) + " is not a classic tutorial");
    auto* t = go.AddComponent<Tutorial>();
    t->tutorialType = static_cast<TutorialType>(type);
    t->startProgress = v.value("startProgress", 0.0f);
    // No "target" key leaves the field untouched, but a name that finds nothing is an error.
    if (v.contains("target")) {
      t->targetObject = find(v["target"].get<std::string>());
      if (!t->targetObject)
        throw ChunkWriteError("tutorial target '" + v["target"].get<std::string>() + "' is not an object of the scene");
    }
  });
  ChunkScene::RegisterComponentReader(
      "energySphereTutorial", [](Platform::GameObject& go, const nlohmann::json& v, const FindObject&) {
        auto* t = go.GetComponent<EnergySphereTutorial>();
        if (!t) throw ChunkWriteError("'energySphereTutorial' on an object whose template has none");
        t->SetStartProgress(v.value("startProgress", 0.0f));
      });
}

}  // namespace CoverMode
