// A frame with an SDK card on screen (banner, cross-promotion, interstitial)
// adds nothing once it runs: run for more frames than the UI list's first
// room holds, any storage kept per frame would have had to grow.
#include "support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "SdkFixture.h"

namespace SdkTests {
namespace {

using namespace Platform;

// Looks like a window to the SDK; counts the card's label without copying the frame.
class CountingWindow final : public IRenderBackend {
 public:
  void Render(const FrameData& frame) override {
    labels = 0;
    for (const UiDrawCommand& c : frame.ui) labels += c.kind == UiDrawCommand::Kind::Text ? 1 : 0;
  }
  bool IsHeadless() const override { return false; }
  int labels = 0;
};

// More frames than the 4096 commands the frame's UI list starts with, at two a frame.
constexpr int kFrames = 5000;
// The interstitial card stays a second: the frames are short enough to fit.
constexpr float kShortFrame = 1.0f / 10000;

struct CardCase {
  const char* name;
  std::function<void(TolvKit&)> show;
};

TEST_F(SdkTest, FramesWithACardAllocateNothing) {
  const CardCase cases[] = {
      {"banner", [](TolvKit& kit) { kit.ShowBanner(); }},
      {"cross-promotion", [](TolvKit& kit) { kit.ShowCrossPromotion(); }},
      {"interstitial", [](TolvKit& kit) { ASSERT_TRUE(kit.ShowInterstitial("ad_interstitial_level_completed", {})); }},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    TolvKit& kit = Boot();
    auto backend = std::make_unique<CountingWindow>();
    CountingWindow* window = backend.get();
    engine->SetRenderBackend(std::move(backend));
    StartAndInitialize(kit);
    c.show(kit);
    EXPECT_EQ(TestSupport::CountAllocations([&] { engine->Step(kShortFrame); }, 10, kFrames), 0);
    EXPECT_EQ(window->labels, 1) << "the card was on screen to the end";
  }
}

}  // namespace
}  // namespace SdkTests
