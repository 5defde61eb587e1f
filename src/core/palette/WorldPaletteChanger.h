#pragma once
// Gives building renderers the current world's architecture palette and window
// renderers its glass material. Level pieces are built from shared templates,
// so each such renderer carries a changer: every changer created joins the
// waiting batch, and the first changer of the batch to start serves the whole
// batch at once (the others find nothing to do). After the materials are set,
// each architecture changer of the batch raises PaletteChanged with the
// palette's main texture, for components that tint their own material with it.
//
// A batch opens with the first changer created after the last one was served;
// a world change later in the scene does not re-colour existing objects.
// A missing world, material or renderer is logged and reported to analytics
// ("WorldPaletteChanger;NullRef"); the batch is dropped either way.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/HandlerList.h"
#include "core/settings/WorldsSettings.h"
#include "platform/engine/Component.h"
#include "platform/render/Render.h"

namespace Game {

class WorldPaletteChanger final : public Platform::Component {
 public:
  enum class PaletteType { Architecture = 0, Glass = 1 };
  using WorldInfo = Configs::WorldsConfig::WorldInfo;
  // Answers the world of the level being played (none outside a level).
  using WorldSource = std::function<std::shared_ptr<const WorldInfo>()>;

  static inline constexpr const char* kNullRefLabel = "WorldPaletteChanger;NullRef";
  // Room kept in the waiting lists: a level piece rarely brings more changers.
  static inline constexpr size_t kBatchCapacity = 100;

  WorldPaletteChanger() { SetFrameHooks(0); }
  explicit WorldPaletteChanger(PaletteType type) : WorldPaletteChanger() { _paletteType = type; }

  // Raised with the palette's main texture (a resource path); architecture changers only.
  HandlerList<const std::string&> PaletteChanged;

  [[nodiscard]] PaletteType Type() const noexcept { return _paletteType; }

  // Where changers read the current world. Without one (the default) it is
  // the level's world, as its last UpdateWorld chose it.
  static void SetWorldSource(WorldSource source);

  // Renderers and changers waiting for the next start, for tools and tests.
  [[nodiscard]] static size_t WaitingRenderers();
  [[nodiscard]] static size_t WaitingChangers();

  void Awake() override;
  void Start() override;

 private:
  // Empty on success, else what was missing.
  [[nodiscard]] std::string ApplyBatch();
  void UpdatePalette(const std::string& texture);
  void Report(const std::string& message) const;
  static void ClearBatch();

  PaletteType _paletteType = PaletteType::Architecture;
};

}  // namespace Game
