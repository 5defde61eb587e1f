/*
 * Decodes chunk bytes, checks them against the templates, then makes the objects, links parents,
 * applies transform records, lets the blocks configure components and syncs physics. Both
 * overloads end in the span version. Faults found before building come back as text with a null
 * root, and by then no chunk object has been made.
 */
#include "chunks/blocks/ChunkEditor.h"

#include <vector>

#include "chunks/blocks/ExtensionController.h"
#include "chunks/blocks/TemplateProbes.h"
#include "chunks/blocks/TransformPose.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

namespace ChunkSaveSystem {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace

ChunkBuildResult ChunkEditor::InstantiateChunk(const Platform::BytesAsset& asset, Platform::Transform* root) {
  return InstantiateChunk(std::span<const uint8_t>(asset.bytes), root);
}

ChunkBuildResult ChunkEditor::InstantiateChunk(std::span<const uint8_t> bytes, Platform::Transform* root,
                                               std::vector<Platform::Transform*>* objects) {
  ChunkBuildResult result;
  auto config = Game::GlobalSettings::GetChunkPrefabConfig();
  if (!config) {
    result.error = "no chunk template table is set";
    return result;
  }
  std::vector<ReadMark> marks;
  ChunkReadResult read = ReadChunkFile(bytes, &marks);
  if (!read.Ok()) {
    result.error = std::move(read.error);
    return result;
  }
  ChunkFile& file = *read.file;
  ExtensionController extensions;
  // Assign may move data out of the blocks, as the cover block does, so file.blocks must not be
  // read afterwards.
  extensions.Assign(file.blocks);
  {
    // The inner scope ends the probes' life before the real objects are created.
    TemplateProbes probes(*config, file.objects, &marks);
    result.error = probes.ProbeAll();
    if (result.error.empty()) result.error = extensions.Check(probes);
    if (!result.error.empty()) return result;
  }

  auto& engine = Platform::Engine::Current();
  std::vector<Platform::Transform*> transforms;
  transforms.reserve(file.objects.size());
  for (const auto& record : file.objects) {
    Platform::GameObject* go = nullptr;
    if (record.PrefabId != 0) {
      if (Platform::Template tpl = config->TryGetPrefab(record.PrefabId); tpl.Valid()) {
        go = engine.Instantiate(tpl, root);
        std::string name = go->Name();
        // "Door(Clone)" becomes "Door"; only one suffix is removed.
        if (name.ends_with(kCloneSuffix)) name.resize(name.size() - kCloneSuffix.size());
        go->SetName(std::move(name));
      }
    }
    // Id 0 and a prefab that does not resolve both give a plain object named by its record.
    if (!go) go = engine.CreateGameObject(record.Name, root);
    transforms.push_back(&go->GetTransform());
  }
  // Ids index this vector, which holds objects in record order. Blocks come last because they may
  // refer to any object in the finished tree.
  for (const auto& p : file.parents) transforms[p.Id]->SetParent(transforms[p.ParentId], false);
  for (const auto& record : file.objects) GetTransformData(record, *transforms[record.Id]);
  extensions.WriteToTransforms(transforms);
  Platform::Physics::SyncTransforms();
  result.root = &transforms[0]->GetGameObject();
  if (objects) *objects = std::move(transforms);
  return result;
}

}  // namespace ChunkSaveSystem
