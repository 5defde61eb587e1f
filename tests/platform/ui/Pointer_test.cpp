/*
 * Follows a pointer from hit testing to the widget's reaction, and checks what gameplay gets to
 * see of it. Hit tests lay out the canvas and ask which object is frontmost at a screen point.
 * Press tests queue pointer events and run a frame so that the input and UI handle them, then read
 * clicks, tints or the finger's blocked state. A touch belongs to the UI or to gameplay according
 * to where it began, and it keeps that owner until it ends. Widgets are sized in canvas units,
 * twice the screen pixels used for the events.
 */
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Platform::Testing {
namespace {

class HitTestTest : public UiFixture {};

TEST_F(HitTestTest, FrontmostTargetWins) {
  // Screen 540x960 at half scale: canvas (540, 960) is screen (270, 480).
  Image* back = ImageElement("Back", nullptr, {600, 600});
  Image* front = ImageElement("Front", nullptr, {200, 200});     // later sibling: on top
  Image* child = ImageElement("Child", &back->GetGameObject(), {100, 100}, {200, 0});  // above its parent
  GameObject* topCanvasGo = engine->CreateGameObject("Popup");
  auto* topCanvas = topCanvasGo->AddComponent<Canvas>();
  topCanvas->sortingOrder = 10;
  auto* popup = engine->CreateGameObject("PopupPanel", &topCanvasGo->GetTransform())->AddComponent<RectTransform>();
  popup->sizeDelta = {100, 100};
  // 200 units left is 100 px, so the popup covers x 145 to 195. That is over Back, which spans 120
  // to 420, and clear of Front, which spans 220 to 320.
  popup->anchoredPosition = {-200, 0};
  popup->GetGameObject().AddComponent<Image>();
  canvas->sortingOrder = 0;
  ui->Layout();

  EXPECT_EQ(ui->Raycast({270, 480}), &front->GetGameObject());
  // Child is centred 100 px to the right and reaches from 345 to 395, beyond Front, so only its
  // parent competes with it here.
  EXPECT_EQ(ui->Raycast({270 + 100, 480}), &child->GetGameObject());
  EXPECT_EQ(ui->Raycast({270 - 100, 480}), &popup->GetGameObject());  // higher sorting order over back
  EXPECT_EQ(ui->Raycast({270 - 130, 480 + 130}), &back->GetGameObject());
  EXPECT_EQ(ui->Raycast({10, 10}), nullptr);

  std::vector<GameObject*> all;
  ui->RaycastAll({270 + 100, 480}, all);
  // Frontmost first, and only what lies under the point: Front ends at x 320 and is not listed.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], &child->GetGameObject());
  EXPECT_EQ(all[1], &back->GetGameObject());

  // Reversing the canvases' order puts the main canvas on top.
  topCanvas->sortingOrder = -1;
  ui->Layout();
  // At -1 the popup's canvas drops below the main one at 0, although the popup itself has not
  // moved.
  EXPECT_EQ(ui->Raycast({270 - 100, 480}), &back->GetGameObject());
}

TEST_F(HitTestTest, WhatLetsPointersThrough) {
  Image* back = ImageElement("Back", nullptr, {600, 600});
  Image* overlay = ImageElement("Overlay", nullptr, {600, 600});
  ui->Layout();
  ASSERT_EQ(ui->Raycast({270, 480}), &overlay->GetGameObject());

  // Three switches are tried in turn: the graphic's own flag, a group's flag and the object's
  // active state. Each flag is restored before the next is tried, so only one can be the cause.
  overlay->raycastTarget = false;
  ui->Layout();
  EXPECT_EQ(ui->Raycast({270, 480}), &back->GetGameObject());

  overlay->raycastTarget = true;
  auto* group = overlay->GetGameObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  ui->Layout();
  EXPECT_EQ(ui->Raycast({270, 480}), &back->GetGameObject());

  group->blocksRaycasts = true;
  overlay->GetGameObject().SetActive(false);
  ui->Layout();
  EXPECT_EQ(ui->Raycast({270, 480}), &back->GetGameObject());

  // Labels do not catch taps unless asked to.
  auto* label = Element("Label", nullptr, {600, 600})->GetGameObject().AddComponent<Text>();
  ui->Layout();
  // The label is in front and covers the same area, so hitting Back shows that text ignores
  // pointers by default.
  EXPECT_EQ(ui->Raycast({270, 480}), &back->GetGameObject());
  label->raycastTarget = true;
  ui->Layout();
  EXPECT_EQ(ui->Raycast({270, 480}), &label->GetGameObject());
}

TEST_F(HitTestTest, MaskClipsHitsOfItsChildren) {
  Image* viewport = ImageElement("Viewport", nullptr, {200, 200});
  // The viewport takes no pointers itself, yet its mask must still limit where its child can be
  // hit.
  viewport->raycastTarget = false;
  viewport->GetGameObject().AddComponent<Mask>();
  Image* item = ImageElement("Item", &viewport->GetGameObject(), {200, 200}, {0, 150});  // half outside
  ui->Layout();
  // The viewport covers y 430 to 530 and the item 505 to 605. So 520 lies in both, while 560 is on
  // the item but past the mask's edge.
  EXPECT_EQ(ui->Raycast({270, 480 + 40}), &item->GetGameObject());  // inside the mask
  EXPECT_EQ(ui->Raycast({270, 480 + 80}), nullptr);                 // item, but clipped
}

TEST_F(HitTestTest, TouchStartingOnAWidgetIsBlockedFromGameplayUntilItEnds) {
  ImageElement("Panel", nullptr, {200, 200});
  Input& input = engine->GetInput();
  Down({270, 480}, 0);
  Down({20, 20}, 1);  // empty screen: gameplay gets it
  Frame();
  // Blocking is kept per finger, so one touch on a panel does not take away a second one
  // elsewhere.
  EXPECT_TRUE(input.IsFingerBlocked(0));
  EXPECT_FALSE(input.IsFingerBlocked(1));
  // Moving off the widget keeps the touch blocked.
  MoveTo({20, 900}, 0);
  Frame();
  EXPECT_TRUE(input.IsFingerBlocked(0));
  Up({20, 900}, 0);
  Up({20, 20}, 1);
  Frame();
  // The finger may still count as blocked in the frame of its release, which keeps that release
  // from gameplay; the state is read one frame later.
  Frame();
  EXPECT_FALSE(input.IsFingerBlocked(0));
  // A touch that starts off the widget and slides over it stays gameplay's.
  Down({20, 20}, 0);
  Frame();
  MoveTo({270, 480}, 0);
  Frame();
  EXPECT_FALSE(input.IsFingerBlocked(0));
}

// What gameplay code sees in its Update.
class GameplayReader final : public Component {
 public:
  // One entry per Update, holding the visible touches followed by the mouse states. A frame in
  // which nothing is visible adds an empty string, so the list also fixes the timing.
  std::vector<std::string> seen;
  void Update() override {
    const Input& in = Engine::Current().GetInput();
    std::string frame;
    for (const Touch& t : in.Touches()) frame += "t" + std::to_string(t.fingerId) + " ";
    if (in.GetMouseButtonDown(0)) frame += "down ";
    if (in.GetMouseButton(0)) frame += "held ";
    if (in.GetMouseButtonUp(0)) frame += "up ";
    seen.push_back(frame);
  }
};

TEST_F(HitTestTest, APressOnTheUiNeverReachesGameplay) {
  ImageElement("Panel", nullptr, {200, 200});
  auto* reader = engine->CreateGameObject("Gameplay")->AddComponent<GameplayReader>();
  Frame();
  // Drops what was recorded before the first event, so that the entries match the six frames
  // below.
  reader->seen.clear();
  // Finger 0 is the mouse; finger 1 a second touch on empty screen.
  Down({270, 480}, 0);
  Down({20, 20}, 1);
  Frame();
  MoveTo({20, 900}, 0);
  Frame();
  Up({20, 900}, 0);
  Up({20, 20}, 1);
  Frame();
  Frame();
  // Then the same mouse press off the UI is gameplay's.
  Down({20, 20}, 0);
  Frame();
  Up({20, 20}, 0);
  Frame();
  // In the first three frames only finger 1 shows: finger 0 and the mouse button tied to it stay
  // hidden, release included. The fourth is empty. The last two are the press off the UI, where
  // the button still reads as held in the frame it goes up.
  EXPECT_EQ(reader->seen, (std::vector<std::string>{"t1 ", "t1 ", "t1 ", "", "t0 down held ", "t0 held up "}));
  EXPECT_FALSE(engine->GetInput().IsFingerBlocked(0));
}

class ButtonTest : public UiFixture {
 protected:
  void SetUp() override {
    // At half scale the button covers x 195 to 345 and y 450 to 510, so (270, 480) is on it and
    // (20, 20) well off it.
    image = ImageElement("Button", nullptr, {300, 120});
    button = image->GetGameObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickNeedsDownAndUpOnTheButton) {
  Down({270, 480});
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button->IsPressed());
  Up({270, 480});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsPressed());

  // Released elsewhere: no click.
  Down({270, 480});
  Frame();
  MoveTo({20, 20});
  Frame();
  Up({20, 20});
  Frame();
  EXPECT_EQ(clicks, 1);

  // Started elsewhere, released on it: no click.
  Down({20, 20});
  Frame();
  MoveTo({270, 480});
  Frame();
  Up({270, 480});
  Frame();
  EXPECT_EQ(clicks, 1);

  // Down and up between two frames still counts.
  Down({270, 480});
  // Both events wait in the queue for the same frame. Comparing only the finger's final state
  // would miss this tap; the extra frame then shows that it counts once.
  Up({270, 480});
  Frame();
  Frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, InteractableAndCanvasGroupGateClicksButStillBlock) {
  button->interactable = false;
  Tap({270, 480});
  EXPECT_EQ(clicks, 0);
  ui->Layout();
  // The tint is read after a layout pass, with no pointer on the button, so the disabled colour
  // comes from the flag alone.
  EXPECT_EQ(image->Tint(), button->colors.disabled);

  button->interactable = true;
  // The group sits on the canvas object above the button, so this checks that the setting reaches
  // descendants.
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  group->interactable = false;
  Down({270, 480});
  Frame();
  // A button that cannot be used still keeps the touch from gameplay; otherwise tapping a
  // greyed-out button would act on the game behind it.
  EXPECT_TRUE(engine->GetInput().IsFingerBlocked(0));
  Up({270, 480});
  Frame();
  EXPECT_EQ(clicks, 0);

  group->interactable = true;
  Tap({270, 480});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersCanBeRemovedAndMayRemoveThemselves) {
  int other = 0;
  ListenerId once = 0;
  // The id is captured by reference because it is only known once AddListener has returned; the
  // lambda reads it later, at the click.
  once = button->onClick.AddListener([&] {
    ++other;
    button->onClick.RemoveListener(once);
  });
  Tap({270, 480});
  Tap({270, 480});
  // The fixture's own listener hears both taps, so removing one in the middle of a call neither
  // skips nor drops its neighbour.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(other, 1);
  // This also removes the listener added in SetUp, which is why the third tap leaves the count at
  // 2.
  button->onClick.RemoveAllListeners();
  Tap({270, 480});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ColourAndScaleTransitionsWhilePressed) {
  button->scaleTransition = true;
  button->pressedScale = 0.9f;
  Down({270, 480});
  // The frame handles the press and applies both transitions, so tint and scale are checked while
  // the finger is still down.
  Frame();
  EXPECT_EQ(image->Tint(), button->colors.pressed);
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 0.9f);
  // Drawn with the tint.
  const auto& cmds = dynamic_cast<NullRenderBackend&>(engine->RenderBackend()).LastFrame().ui;
  ASSERT_FALSE(cmds.empty());
  EXPECT_FLOAT_EQ(cmds.front().color.r, button->colors.pressed.r);
  Up({270, 480});
  Frame();
  EXPECT_EQ(image->Tint(), button->colors.normal);
  // The scale must come back to 1, not stay at 0.9 or shrink further with each press.
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DestroyedDuringPressIsForgotten) {
  Down({270, 480});
  Frame();
  engine->Destroy(&button->GetGameObject());
  // Lets the destruction finish before the release arrives. From here on `button` and `image`
  // point to destroyed objects, so only the counter is read.
  Frame();
  Up({270, 480});
  Frame();
  EXPECT_EQ(clicks, 0);
}

// Another handler beside the button, as a press sound would be.
struct PressListener final : Component, IPointerDownHandler {
  int downs = 0;
  void OnPointerDown(const PointerEventData&) override { ++downs; }
};

TEST_F(ButtonTest, EveryHandlerOnTheObjectHearsThePress) {
  auto* listener = button->GetGameObject().AddComponent<PressListener>();
  // A child without handlers passes the press up to its parent's handlers.
  Image* icon = ImageElement("Icon", &button->GetGameObject(), {50, 50});
  // The icon lies over the button's centre and is what the tap hits. Having no handlers, it passes
  // the press to its parent, where both the listener and the button react.
  Tap({270, 480});
  EXPECT_EQ(listener->downs, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui->Raycast({270, 480}), &icon->GetGameObject());
  // Disabling one handler silences only that one; the button beside it still clicks.
  listener->SetEnabled(false);
  Tap({270, 480});
  EXPECT_EQ(listener->downs, 1);
  EXPECT_EQ(clicks, 2);
}

class ToggleTest : public UiFixture {};

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckmark) {
  Image* bg = ImageElement("Toggle", nullptr, {100, 100});
  Image* mark = ImageElement("Mark", &bg->GetGameObject(), {60, 60});
  auto* toggle = bg->GetGameObject().AddComponent<Toggle>();
  toggle->checkmark = &mark->GetGameObject();
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  // The second argument turns the notification off, while the checkmark is still updated. That is
  // why `seen` has no entry for this call.
  toggle->SetIsOn(true, false);
  EXPECT_TRUE(mark->GetGameObject().ActiveSelf());
  Tap({270, 480});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(mark->GetGameObject().ActiveSelf());
  Tap({270, 480});
  // Two taps from the on state give off, then on, each reported once with the new value.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  // The second tap left the toggle on, so this sets the value it already has and the listener must
  // stay silent.
  toggle->SetIsOn(true);  // no change, no call
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace Platform::Testing
