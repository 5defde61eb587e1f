// A screen of 2,000 widgets (rows of buttons in layout groups, with labels)
// laid out and hit-tested each frame, and the same tree drawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace Platform;

namespace {

inline constexpr int kRows = 50;
inline constexpr int kPerRow = 39;  // 50 rows + 50 * 39 cells = 2,000 widgets
inline constexpr int kHitsPerFrame = 10;

// Owns the engine; ui is a plain pointer that owns nothing.
struct Screen {
  std::unique_ptr<Engine> engine;
  UiSystem* ui = nullptr;
};

// Builds one canvas with a stretched column of rows. The engine sits on the heap, so returning
// Screen by value moves the unique_ptr but not the engine, and references taken during the build
// stay good.
Screen Build() {
  Log::SetLevel(LogLevel::Error);
  Screen s;
  s.engine = std::make_unique<Engine>();
  Engine& e = *s.engine;
  GameObject* canvasGo = e.CreateGameObject("Canvas");
  canvasGo->AddComponent<Canvas>();
  auto* column = e.CreateGameObject("Column", &canvasGo->GetTransform())->AddComponent<RectTransform>();
  column->Stretch();
  auto* vertical = column->GetGameObject().AddComponent<VerticalLayoutGroup>();
  vertical->forceExpand = vertical->controlChildSize = vertical->controlCrossSize = true;
  for (int r = 0; r < kRows; ++r) {
    auto* row = e.CreateGameObject("Row", &column->GetTransform())->AddComponent<RectTransform>();
    auto* horizontal = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    horizontal->spacing = 2;
    horizontal->forceExpand = horizontal->controlChildSize = horizontal->controlCrossSize = true;
    for (int c = 0; c < kPerRow; ++c) {
      GameObject* cell = e.CreateGameObject("Cell", &row->GetTransform());
      cell->AddComponent<RectTransform>();
      // The remainder splits the 39 cells of a row evenly: 13 labels, 13 images with a button and
      // 13 plain images, or 650 of each on the screen.
      if (c % 3 == 0) {
        cell->AddComponent<Text>()->SetText(fmt::format("x{}", c));
      } else {
        cell->AddComponent<Image>()->color = {0.2f, 0.4f, 0.8f, 1};
        if (c % 3 == 1) cell->AddComponent<Button>();
      }
    }
  }
  s.ui = &UiSystem::Ensure(e);
  return s;
}

// One iteration is a full layout plus ten raycasts, so the time is per frame, not per hit.
void BM_UiLayoutAndHitTest(benchmark::State& state) {
  Screen s = Build();
  const Vector2 screen = s.ui->ScreenSize();
  // Lives outside the loop, so later frames probe further points instead of repeating the first
  // ten.
  int k = 0;
  for (auto _ : state) {
    s.ui->Layout();
    for (int i = 0; i < kHitsPerFrame; ++i, ++k) {
      // The remainder keeps the point inside the screen, whose sides must be at least 1. With k =
      // 3 the point is (111, 273) on a screen larger than that.
      Vector2 p{static_cast<float>((k * 37) % static_cast<int>(screen.x)), static_cast<float>((k * 91) % static_cast<int>(screen.y))};
      benchmark::DoNotOptimize(s.ui->Raycast(p));
    }
  }
  state.counters["widgets"] = static_cast<double>(s.ui->ElementCount());
}
BENCHMARK(BM_UiLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutAndDraw(benchmark::State& state) {
  Screen s = Build();
  std::vector<UiDrawCommand> commands;
  commands.reserve(4096);
  for (auto _ : state) {
    // clear() keeps the reserved capacity, so the vector does not grow during a frame of up to
    // 4096 commands.
    commands.clear();
    s.ui->Layout();
    s.ui->Emit(commands);
    benchmark::DoNotOptimize(commands.data());
  }
  // Holds the last frame's count, since clearing happens at the start of an iteration.
  state.counters["commands"] = static_cast<double>(commands.size());
}
BENCHMARK(BM_UiLayoutAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
