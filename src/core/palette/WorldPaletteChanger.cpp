/*
 * Collects changers as they awake and recolours them together when the first of them starts. Awake
 * adds renderers to the waiting lists of one shared batch; Start moves those lists to the serving
 * side, sets the materials, then lets architecture changers raise PaletteChanged. An error text
 * from ApplyBatch travels back to Start, which reports it and clears the served lists either way.
 */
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

struct Lists {
  Lists() {
    architecture.reserve(WorldPaletteChanger::kBatchCapacity);
    glasses.reserve(WorldPaletteChanger::kBatchCapacity);
    objects.reserve(WorldPaletteChanger::kBatchCapacity);
  }
  void Clear() {
    architecture.clear();
    glasses.clear();
    objects.clear();
  }
  std::vector<Platform::Handle<Platform::MeshRenderer>> architecture;
  std::vector<Platform::Handle<Platform::MeshRenderer>> glasses;
  std::vector<Platform::Handle<WorldPaletteChanger>> objects;
};

struct Batch {
  bool isNeedUpdate = false;
  // Changers created since the last start join `waiting`; a start swaps it with
  // the empty `serving` lists, so changers created while the batch is served
  // (by a PaletteChanged listener) wait for the next start.
  Lists waiting;
  Lists serving;
  WorldPaletteChanger::WorldSource worldSource;
};

// Built on first use and shared by all changers for the life of the process, so its contents are
// not tied to a scene.
Batch& Waiting() {
  static Batch batch;
  return batch;
}

// Renderers only read their material, so the world's shared one is handed over as is.
std::shared_ptr<Platform::Material> Shared(const std::shared_ptr<const Platform::Material>& material) {
  // The cast only drops const to fit the renderer's field; a write through that field would change
  // the material for every renderer sharing it.
  return std::const_pointer_cast<Platform::Material>(material);
}

}  // namespace

void WorldPaletteChanger::SetWorldSource(WorldSource source) { Waiting().worldSource = std::move(source); }

size_t WorldPaletteChanger::WaitingRenderers() {
  return Waiting().waiting.architecture.size() + Waiting().waiting.glasses.size();
}

// Counts architecture changers only: with two architecture changers and one glass changer waiting
// this is 2, while WaitingRenderers gives 3.
size_t WorldPaletteChanger::WaitingChangers() { return Waiting().waiting.objects.size(); }

void WorldPaletteChanger::ClearBatch() { Waiting().serving.Clear(); }

void WorldPaletteChanger::Awake() {
  Batch& batch = Waiting();
  // A changer without a renderer still joins, so the batch reports it as missing.
  Platform::MeshRenderer* renderer = GetComponent<Platform::MeshRenderer>();
  if (_paletteType == PaletteType::Architecture) {
    batch.waiting.architecture.emplace_back(renderer);
    batch.waiting.objects.emplace_back(this);
  } else {
    batch.waiting.glasses.emplace_back(renderer);
  }
  batch.isNeedUpdate = true;
}

void WorldPaletteChanger::Start() {
  Batch& batch = Waiting();
  // With three changers in a batch, the first Start serves all three and the other two return
  // here.
  if (!batch.isNeedUpdate) return;
  // Cleared before listeners run, because a changer awakened by one sets it again for a later
  // Start to see.
  batch.isNeedUpdate = false;
  // Needs serving to be empty, which the ClearBatch at the end of each serving Start provides;
  // leftovers would otherwise land in waiting.
  std::swap(batch.waiting, batch.serving);
  if (std::string missing = ApplyBatch(); !missing.empty()) Report(missing);
  ClearBatch();
}

std::string WorldPaletteChanger::ApplyBatch() {
  Batch& state = Waiting();
  const Lists& batch = state.serving;
  std::shared_ptr<const WorldInfo> world =
      state.worldSource ? state.worldSource()
                        : GlobalSettings::Worlds.GetCurrentWorld(DataStorage::Data::LevelState().Mode);
  if (!world) return "no current world";
  std::shared_ptr<const Platform::Material> palette = world->ArchitecturePalette();
  if (!palette) return fmt::format("world '{}' has no architecture palette", world->Id);
  std::shared_ptr<const Platform::Material> glass = world->GlassMaterial();
  if (!glass) return fmt::format("world '{}' has no glass material", world->Id);

  // The world and both materials are checked before this point, so a failed lookup changes no
  // renderer. A renderer found missing from here on ends the pass: those already handled keep the
  // new material, and no PaletteChanged is raised.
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
  // A listener may create changers: they join `waiting`, so this list stays put.
  for (const auto& handle : batch.objects) {
    WorldPaletteChanger* changer = handle.GetAlive();
    if (!changer) return "a palette changer is missing";
    changer->UpdatePalette(palette->texture);
  }
  return {};
}

void WorldPaletteChanger::UpdatePalette(const std::string& texture) {
  if (PaletteChanged.Count() > 0) PaletteChanged.Invoke(texture);
}

// Names the changer whose Start served the batch, which need not be the one with the missing part.
void WorldPaletteChanger::Report(const std::string& message) const {
  Platform::Log::Error("WorldPaletteChanger on '{}': {}", GetGameObject().Name(), message);
  Analytics::CustomExceptionEvent::Send(
      kNullRefLabel,
      fmt::format("{};\nCurrent Level: {};\nObject: {}", message, Var::CurrentLevel(), GetGameObject().Name()));
}

}  // namespace Game
