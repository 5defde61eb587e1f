// The dialogs drawn by the OpenGL renderer off screen; the pictures are kept
// as PNGs in the temporary folder for a look.
#include <filesystem>

#include "DialogTaps.h"
#include "platform/render/gl/GlFixture.h"
#include "platform/render/ImageFile.h"
#include "platform/sdk/DialogAdChooser.h"
#include "platform/store/DialogPurchaseChooser.h"

namespace DialogTests {
namespace {

using namespace Platform;

class DialogRenderTest : public GlTest::GlTestBase {
 protected:
  // Builds on the GL base fixture but renders through an engine of its own. The base's backend is
  // released before the engine gets another, and a skipped base set-up returns early with `engine`
  // still null.
  void SetUp() override {
    GlTestBase::SetUp();
    if (IsSkipped()) return;
    backend.reset();
    engine = std::make_unique<Engine>();
    auto owned = std::make_unique<Gl::GlRenderBackend>();
    // Kept before ownership moves to the engine, since reading pixels needs the concrete type. The
    // pointer does not own the backend and is good only until TearDown swaps it out.
    gl = owned.get();
    engine->SetRenderBackend(std::move(owned));
    GameObject* cam = engine->CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    engine->Rendering().settings.skyTop = engine->Rendering().settings.skyHorizon = kSky;
  }
  void TearDown() override {
    // Swapping in the null backend destroys the GL one before the base tears down its own part.
    // The null check covers tests skipped in SetUp.
    if (engine) engine->SetRenderBackend(std::make_unique<NullRenderBackend>());
    engine.reset();
    GlTestBase::TearDown();
  }
  // Steps one frame, reads it back and writes it to the temporary folder. Failures are reported
  // with EXPECT, so the image is returned even then.
  PixelImage Picture(const std::string& file) {
    engine->Step(kFrame);
    PixelImage img;
    EXPECT_TRUE(gl->ReadPixels(img));
    EXPECT_TRUE(WritePng(std::filesystem::temp_directory_path() / file, img));
    return img;
  }

  static constexpr Color kSky{0.3f, 0.6f, 0.95f, 1};
  std::unique_ptr<Engine> engine;
  Gl::GlRenderBackend* gl = nullptr;
};

// Pixels of a label's box that are much lighter than the button under it.
int InkIn(const PixelImage& img, const Rect& r) {
  // Counts pixels whose three channels all exceed 200. A saturated green button fails on red and
  // blue, so light lettering counts and the button's face does not.
  int ink = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
      if (auto p = img.At(x, y); p[0] > 200 && p[1] > 200 && p[2] > 200) ++ink;
  return ink;
}

TEST_F(DialogRenderTest, TheRewardedDialogDimsTheGameAndShowsLabelledButtons) {
  DialogAdChooser chooser(AdsMode::Watch);
  chooser.ChooseRewarded("double_reward", [](bool) {});
  PixelImage img = Picture("vantage-rewarded-dialog.png");
  ASSERT_EQ(img.width, 540);

  auto corner = img.At(3, 3);  // the sky under the blocker
  // The sky's blue of 0.95 is about 242 out of 255, so a value under 140 needs a real darkening,
  // while the lower bound rules out an opaque blocker.
  EXPECT_LT(corner[2], 140) << "the game behind is dimmed";
  EXPECT_GT(corner[2], 40) << "but still seen";

  ChoiceDialog* dialog = chooser.Dialog().Get();
  ASSERT_NE(dialog, nullptr);
  for (size_t i = 0; i < dialog->OptionCount(); ++i) {
    Button* button = dialog->OptionButton(i);
    Rect r = RectTransform::Of(button->GetGameObject())->ScreenRect();
    EXPECT_GT(InkIn(img, r), 50) << "option " << i << " has a readable label";
    Vector2 c = CentreOf(*button);
    // Samples 4 px inside the left edge at half height, to read the button's face rather than its
    // label.
    auto edge = img.At(static_cast<int>(r.x + 4), static_cast<int>(c.y));
    if (i == 0) {
      EXPECT_GT(edge[1], edge[0] + 40) << "the first option stands out in green";
    }
  }
}

TEST_F(DialogRenderTest, ThePurchaseDialogNamesTheProductAndPrice) {
  DialogPurchaseChooser chooser;
  Product product;
  product.definition.id = "in.app.money.opt1.usd5";
  product.metadata = ProductMetadata{"$4.99", 4.99, "USD", "Pile of coins"};
  chooser.Choose(product, [](PurchaseChoice) {});
  PixelImage img = Picture("vantage-purchase-dialog.png");
  ChoiceDialog* dialog = chooser.Dialog().Get();
  ASSERT_NE(dialog, nullptr);
  // The title is built from the metadata's title and price text; the product id does not appear in
  // it.
  EXPECT_EQ(dialog->Title(), "Buy Pile of coins\nfor $4.99?");
  EXPECT_EQ(dialog->OptionCount(), 4u);
  Rect lastButton = RectTransform::Of(dialog->OptionButton(3)->GetGameObject())->ScreenRect();
  EXPECT_GT(InkIn(img, lastButton), 50);
}

}  // namespace
}  // namespace DialogTests
