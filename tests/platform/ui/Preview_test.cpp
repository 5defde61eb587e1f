// 3D previews under UI elements: what the null backend records of them.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"

namespace Platform::Testing {
namespace {

// Puts cubes under UI elements, steps a frame and reads what the null backend recorded. Positions
// are checked twice: as the model matrix in the preview's own space, and as the pixel where the
// preview's camera shows that point.
class PreviewTest : public UiFixture {
 protected:
  // A cube model on the UI layer under `parent`, in its canvas units.
  GameObject* Model(GameObject* parent, Vector3 position, float size = 100) {
    // Parented to the element and moved by local position, so `position` and `size` count in the
    // parent's units and follow its scale.
    GameObject* go = engine->CreateGameObject("Model", &parent->GetTransform());
    go->SetLayer(kUiLayer);
    go->GetTransform().SetLocalPosition(position);
    go->GetTransform().SetLocalScale(Vector3(size));
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin(BuiltinMesh::Cube);
    r->material = material;
    return go;
  }
  // The cast holds only while the engine runs on the null backend. Ask again after each Frame()
  // instead of keeping a reference from the frame before.
  const FrameData& Last() { return static_cast<NullRenderBackend&>(engine->RenderBackend()).LastFrame(); }
  // Where a preview's camera shows a point of its space, in screen pixels.
  static Vector2 OnScreen(const UiPreview& p, Vector3 point) {
    // Follows a point the way a renderer would: to clip space, divided by w to the range -1 to 1,
    // then stretched over the viewport. The middle (0, 0) of a (0, 0)-(540, 960) viewport comes
    // out at (270, 480).
    Vector4 clip = p.camera.projection * p.camera.view * Vector4(point, 1);
    Vector2 ndc = Vector2(clip) / clip.w;
    return p.viewportMin + (ndc + Vector2(1)) * 0.5f * (p.viewportMax - p.viewportMin);
  }
  // One material for all the models of a test; gtest builds a new fixture, and so a new material,
  // for the next test.
  std::shared_ptr<Material> material = std::make_shared<Material>();
};

// The canvas draws at half size: a 400x300 card in the middle of the
// 1080x1920 canvas is the screen rectangle (170, 405)-(370, 555).
TEST_F(PreviewTest, AModelIsDrawnInItsCardsPlaceByTheCardsCamera) {
  Image* card = ImageElement("Card", canvasObject, {400, 300});
  Model(&card->GetGameObject(), {50, 20, -100});
  Image* label = ImageElement("Label", &card->GetGameObject(), {100, 40});
  Frame();
  const FrameData& f = Last();
  EXPECT_TRUE(f.items.empty()) << "the world camera leaves the model to the card";
  // Both sizes are asserted, since the lines below index the first entry of each list.
  ASSERT_EQ(f.previews.size(), 1u);
  ASSERT_EQ(f.previewItems.size(), 1u);
  const UiPreview& p = f.previews[0];
  EXPECT_EQ(p.elementMin, Vector2(170, 405));
  EXPECT_EQ(p.elementMax, Vector2(370, 555));
  EXPECT_EQ(p.viewportMin, Vector2(0, 0)) << "unmasked, a model may stand out of its card";
  EXPECT_EQ(p.viewportMax, Vector2(540, 960));
  EXPECT_EQ(p.clipMin, p.viewportMin);
  EXPECT_EQ(p.clipMax, p.viewportMax);
  // The fourth column of the matrix is its translation, the model's place.
  const Vector3 centre(f.previewItems[0].model[3]);
  EXPECT_EQ(centre, Vector3(50, 20, -100)) << "canvas units from the card's pivot";
  const Vector2 seen = OnScreen(p, centre);
  // The card's centre is at (270, 480), and 50 by 20 canvas units at half size are 25 by 10
  // pixels. The depth of -100 must not shift the model on the screen.
  EXPECT_NEAR(seen.x, 270 + 25, 1e-3);
  EXPECT_NEAR(seen.y, 480 + 10, 1e-3);
  // Order: the card, then its model, then the label drawn over it.
  std::vector<UiDrawCommand::Kind> kinds;
  for (const UiDrawCommand& c : f.ui) kinds.push_back(c.kind);
  using K = UiDrawCommand::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Rect, K::Preview, K::Rect}));
  // The draw command refers to its preview by index: 0 is the only entry of f.previews.
  EXPECT_EQ(f.ui[1].preview, 0);
  (void)label;
}

// A scaled holder inside a masked window: the model shrinks with the holder,
// and only the window may be drawn in.
TEST_F(PreviewTest, AScaledHolderScalesTheModelAndTheWindowsMaskCutsIt) {
  // At half size the 400x200 window covers 200x100 pixels around (270, 480), which gives (170,
  // 430)-(370, 530).
  RectTransform* window = Element("Window", canvasObject, {400, 200});
  window->GetGameObject().AddComponent<Mask>();
  RectTransform* holder = Element("Holder", &window->GetGameObject(), {400, 300});
  holder->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  Model(&holder->GetGameObject(), {40, 0, 0});
  Frame();
  const FrameData& f = Last();
  ASSERT_EQ(f.previews.size(), 1u);
  const UiPreview& p = f.previews[0];
  // The holder's 400x300 is halved by its own scale and again by the canvas: 100x75 pixels around
  // (270, 480). The viewport below is the window's and not this smaller one, so the model may
  // stand out of its holder up to the window's edge.
  EXPECT_EQ(p.elementMin, Vector2(220, 442.5f));
  EXPECT_EQ(p.elementMax, Vector2(320, 517.5f));
  EXPECT_EQ(p.viewportMin, Vector2(170, 430)) << "the window's 200x100 pixels";
  EXPECT_EQ(p.viewportMax, Vector2(370, 530));
  EXPECT_EQ(p.clipMin, p.viewportMin);
  // Taken by value, because it is used again after the next Frame().
  const Matrix4 m = f.previewItems[0].model;
  EXPECT_NEAR(m[3].x, 20, 1e-4) << "the holder's half scale applies to the model's place";
  // The length of the first column is the scale along x: the cube's 100 times the holder's 0.5.
  EXPECT_NEAR(glm::length(Vector3(m[0])), 50, 1e-3) << "and to its size";
  EXPECT_NEAR(OnScreen(p, Vector3(m[3])).x, 270 + 10, 1e-3);

  // With the mask off the viewport grows from the window to the screen, yet the model has to stay
  // at the same pixel. The camera must therefore make up for the size of its viewport.
  window->GetGameObject().GetComponent<Mask>()->SetEnabled(false);
  Frame();
  const UiPreview& open = Last().previews.at(0);
  EXPECT_EQ(open.viewportMin, Vector2(0, 0)) << "without the mask, the screen";
  EXPECT_NEAR(OnScreen(open, Vector3(m[3])).x, 270 + 10, 1e-3);
}

TEST_F(PreviewTest, HiddenFadedOrEmptyPreviewsDrawNothing) {
  // `change` runs once the card and its model exist and before the frame is drawn, so each case
  // spoils one thing in a setup that would otherwise draw.
  struct Case {
    const char* name;
    std::function<void(GameObject& card, GameObject& model)> change;
  };
  const Case cases[] = {
      {"the model switched off", [](GameObject&, GameObject& model) { model.SetActive(false); }},
      {"the card faded out", [](GameObject& card, GameObject&) { card.AddComponent<CanvasGroup>()->alpha = 0; }},
      {"the model on another layer", [](GameObject&, GameObject& model) { model.SetLayer(0); }},
      {"the renderer switched off",
       [](GameObject&, GameObject& model) { model.GetComponent<MeshRenderer>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    Image* card = ImageElement("Card", canvasObject, {400, 300});
    GameObject* model = Model(&card->GetGameObject(), {0, 0, 0});
    c.change(card->GetGameObject(), *model);
    Frame();
    EXPECT_TRUE(Last().previews.empty()) << c.name;
    for (const UiDrawCommand& cmd : Last().ui) EXPECT_NE(cmd.kind, UiDrawCommand::Kind::Preview) << c.name;
    // Compared as a std::string, since == on two char pointers would compare addresses and not the
    // text.
    if (c.name == std::string("the model on another layer")) {
      EXPECT_EQ(Last().items.size(), 1u) << "the world draws it";
    }
    // The card goes, and a frame passes, before the next case builds its own; a leftover card
    // would show up in that case's lists.
    engine->Destroy(&card->GetGameObject());
    Frame();
  }
}

// A dressed figure's pieces follow its bones into the card, not into the world.
TEST_F(PreviewTest, ASkinnedFigureOnTheUiLayerIsDrawnInItsCard) {
  Image* card = ImageElement("Card", canvasObject, {400, 300});
  GameObject* figure = engine->CreateGameObject("Figure", &card->GetGameObject().GetTransform());
  GameObject* bone = engine->CreateGameObject("Hips", &figure->GetTransform());
  bone->GetTransform().SetLocalPosition({0, 60, 0});
  auto* skin = figure->AddComponent<SkinnedMeshRenderer>();
  // The piece's own matrix is the identity and adds no offset, so the piece must be drawn exactly
  // at its bone, 60 units above the figure.
  skin->pieces = {{Mesh::Builtin(BuiltinMesh::Cube), Matrix4(1.0f)}};
  skin->material = material;
  Transform* bones[] = {&bone->GetTransform()};
  skin->SetBones(bones);
  // Only the figure, which carries the renderer, is put on the UI layer; its bone is left as
  // created.
  figure->SetLayer(kUiLayer);
  Frame();
  EXPECT_TRUE(Last().items.empty());
  ASSERT_EQ(Last().previewItems.size(), 1u);
  EXPECT_EQ(Vector3(Last().previewItems[0].model[3]), Vector3(0, 60, 0));

  // Nothing else changes, so the layer alone decides between the card and the world, and it is
  // read anew for the next frame.
  figure->SetLayer(0);
  Frame();
  EXPECT_EQ(Last().items.size(), 1u) << "off the UI layer the world draws it";
  EXPECT_TRUE(Last().previews.empty());
}

}  // namespace
}  // namespace Platform::Testing
