#include "core/palette/WorldPaletteChanger.h"

#include <fmt/format.h>

#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "core/reports/CustomExceptionEvent.h"

namespace Game {
namespace {

struct Batch {
  Batch() {
    architecture.reserve(WorldPaletteChanger::kBatchCapacity);
    glasses.reserve(WorldPaletteChanger::kBatchCapacity);
    objects.reserve(WorldPaletteChanger::kBatchCapacity);
  }
  bool isNeedUpdate = false;
  std::vector<Platform::Handle<Platform::MeshRenderer>> architecture;
  std::vector<Platform::Handle<Platform::MeshRenderer>> glasses;
  std::vector<Platform::Handle<WorldPaletteChanger>> objects;
  WorldPaletteChanger::WorldSource worldSource;
};

Batch& Waiting() {
  static Batch batch;
  return batch;
}

// Renderers only read their material, so the world's shared one is handed over as is.
std::shared_ptr<Platform::Material> Shared(const std::shared_ptr<const Platform::Material>& material) {
  return std::const_pointer_cast<Platform::Material>(material);
}

}  // namespace

void WorldPaletteChanger::SetWorldSource(WorldSource source) { Waiting().worldSource = std::move(source); }

size_t WorldPaletteChanger::WaitingRenderers() { return Waiting().architecture.size() + Waiting().glasses.size(); }

size_t WorldPaletteChanger::WaitingChangers() { return Waiting().objects.size(); }

void WorldPaletteChanger::ClearBatch() {
  Batch& batch = Waiting();
  batch.architecture.clear();
  batch.glasses.clear();
  batch.objects.clear();
}

void WorldPaletteChanger::Awake() {
  Batch& batch = Waiting();
  // A changer without a renderer still joins, so the batch reports it as missing.
  Platform::MeshRenderer* renderer = GetComponent<Platform::MeshRenderer>();
  if (_paletteType == PaletteType::Architecture) {
    batch.architecture.emplace_back(renderer);
    batch.objects.emplace_back(this);
  } else {
    batch.glasses.emplace_back(renderer);
  }
  batch.isNeedUpdate = true;
}

void WorldPaletteChanger::Start() {
  Batch& batch = Waiting();
  if (!batch.isNeedUpdate) return;
  batch.isNeedUpdate = false;
  if (std::string missing = ApplyBatch(); !missing.empty()) Report(missing);
  ClearBatch();
}

std::string WorldPaletteChanger::ApplyBatch() {
  Batch& batch = Waiting();
  std::shared_ptr<const WorldInfo> world =
      batch.worldSource ? batch.worldSource()
                        : GlobalSettings::Worlds.GetCurrentWorld(DataStorage::Data::LevelState().Mode);
  if (!world) return "no current world";
  std::shared_ptr<const Platform::Material> palette = world->ArchitecturePalette();
  if (!palette) return fmt::format("world '{}' has no architecture palette", world->Id);
  std::shared_ptr<const Platform::Material> glass = world->GlassMaterial();
  if (!glass) return fmt::format("world '{}' has no glass material", world->Id);

  for (const auto& handle : batch.architecture) {
    Platform::MeshRenderer* r = handle.GetAlive();
    if (!r) return "an architecture renderer is missing";
    r->material = Shared(palette);
  }
  for (const auto& handle : batch.glasses) {
    Platform::MeshRenderer* r = handle.GetAlive();
    if (!r) return "a glass renderer is missing";
    r->material = Shared(glass);
  }
  // Copy: a listener may create changers, which join the next batch.
  const std::vector<Platform::Handle<WorldPaletteChanger>> objects = batch.objects;
  for (const auto& handle : objects) {
    WorldPaletteChanger* changer = handle.GetAlive();
    if (!changer) return "a palette changer is missing";
    changer->UpdatePalette(palette->texture);
  }
  return {};
}

void WorldPaletteChanger::UpdatePalette(const std::string& texture) {
  if (PaletteChanged.Count() > 0) PaletteChanged.Invoke(texture);
}

void WorldPaletteChanger::Report(const std::string& message) const {
  Platform::Log::Error("WorldPaletteChanger on '{}': {}", GetGameObject().Name(), message);
  Analytics::CustomExceptionEvent::Send(
      kNullRefLabel,
      fmt::format("{};\nCurrent Level: {};\nObject: {}", message, Var::CurrentLevel(), GetGameObject().Name()));
}

}  // namespace Game
