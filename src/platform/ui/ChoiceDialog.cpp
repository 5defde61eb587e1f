/*
 * Builds a title and one button per option on a canvas of its own, and reports the chosen index
 * through a callback. Open lays the tree out from the top down and gives each button a listener
 * that leads to Choose, which destroys the tree and then answers. If the dialog goes any other
 * way, OnDestroy answers kDismissed. Both paths empty _answer first, so the caller hears once.
 */
#include "platform/ui/ChoiceDialog.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

// Canvas units at the 1080 x 1920 reference.
inline constexpr float kPanelWidth = 860;
inline constexpr float kPadding = 48;
inline constexpr float kTitleHeight = 180;
inline constexpr float kButtonHeight = 120;
inline constexpr float kButtonGap = 28;
inline constexpr float kTitleFontSize = 48;
inline constexpr float kButtonFontSize = 42;

inline constexpr Color kBlockerColor{0, 0, 0, 0.6f};
inline constexpr Color kPanelColor{0.16f, 0.17f, 0.2f, 1};
inline constexpr Color kPanelEdgeColor{0.45f, 0.47f, 0.52f, 1};
inline constexpr Color kFirstButtonColor{0.2f, 0.55f, 0.3f, 1};
inline constexpr Color kButtonColor{0.3f, 0.32f, 0.37f, 1};
inline constexpr Color kTextColor{1, 1, 1, 1};

RectTransform* Child(const char* name, GameObject& parent) {
  GameObject* go = Engine::Current().CreateGameObject(name, &parent.GetTransform());
  return go->AddComponent<RectTransform>();
}

Text* Label(GameObject& parent, const std::string& text, float fontSize, float inset) {
  RectTransform* rt = Child("Label", parent);
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->Stretch(inset);
  auto* label = rt->GetGameObject().AddComponent<Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->color = kTextColor;
  label->alignment = 4;
  label->wrap = true;
  return label;
}

}  // namespace

Handle<ChoiceDialog> ChoiceDialog::Open(std::string title, const std::vector<std::string>& options, Answer answer) {
  Engine& engine = Engine::Current();
  GameObject* root = engine.CreateGameObject("Choice Dialog");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = kDefaultReferenceResolution;
  canvas->matchWidthOrHeight = 0;
  canvas->sortingOrder = kChoiceDialogSortingOrder;

  RectTransform* blocker = Child("Blocker", *root);
  blocker->Stretch();
  blocker->GetGameObject().AddComponent<Image>()->color = kBlockerColor;

  const auto count = static_cast<float>(options.size());
  // Gaps lie only between buttons, hence count - 1, held at 0 for an empty list. Three options
  // take 3 * 120 + 2 * 28 = 416, and the panel 48 + 180 + 416 + 48 = 692.
  const float buttonsHeight = count * kButtonHeight + std::max(0.0f, count - 1) * kButtonGap;
  const float panelHeight = kPadding + kTitleHeight + buttonsHeight + kPadding;
  // A lighter rectangle just behind the panel reads as its edge.
  RectTransform* edge = Child("Panel Edge", blocker->GetGameObject());
  edge->sizeDelta = {kPanelWidth + 6, panelHeight + 6};
  edge->GetGameObject().AddComponent<Image>()->color = kPanelEdgeColor;
  RectTransform* panel = Child("Panel", blocker->GetGameObject());
  panel->sizeDelta = {kPanelWidth, panelHeight};
  panel->GetGameObject().AddComponent<Image>()->color = kPanelColor;

  RectTransform* titleBox = Child("Title", panel->GetGameObject());
  // Anchor and pivot both sit at the top middle, so anchoredPosition is the offset of the box's
  // top edge from the panel's, negative downwards.
  titleBox->anchorMin = titleBox->anchorMax = {0.5f, 1};
  titleBox->pivot = {0.5f, 1};
  titleBox->anchoredPosition = {0, -kPadding};
  titleBox->sizeDelta = {kPanelWidth - 2 * kPadding, kTitleHeight};
  // Has to come before title is moved into the dialog below.
  Label(titleBox->GetGameObject(), title, kTitleFontSize, 0);

  auto* dialog = root->AddComponent<ChoiceDialog>();
  dialog->_title = std::move(title);
  dialog->_answer = std::move(answer);
  Handle<ChoiceDialog> self(dialog);
  // Top edge of the next button: -228 for the first, then 148 lower each time, so -376 for the
  // second.
  float top = -(kPadding + kTitleHeight);
  for (size_t i = 0; i < options.size(); ++i) {
    RectTransform* box = Child("Option", panel->GetGameObject());
    box->anchorMin = box->anchorMax = {0.5f, 1};
    box->pivot = {0.5f, 1};
    box->anchoredPosition = {0, top};
    box->sizeDelta = {kPanelWidth - 2 * kPadding, kButtonHeight};
    top -= kButtonHeight + kButtonGap;
    box->GetGameObject().AddComponent<Image>()->color = i == 0 ? kFirstButtonColor : kButtonColor;
    auto* button = box->GetGameObject().AddComponent<Button>();
    // The listener keeps a handle, not a pointer, so a click after the dialog is gone finds null
    // and does nothing.
    button->onClick.AddListener([self, choice = static_cast<int>(i)] {
      if (ChoiceDialog* d = self.Get()) d->Choose(choice);
    });
    Label(box->GetGameObject(), options[i], kButtonFontSize, kPadding / 4);
    dialog->_buttons.emplace_back(button);
  }
  return self;
}

Button* ChoiceDialog::OptionButton(size_t index) const {
  // Null for an index past the last option.
  return index < _buttons.size() ? _buttons[index].Get() : nullptr;
}

void ChoiceDialog::Choose(int choice) {
  // A second click before the object is gone stops here.
  if (!_answer) return;
  // Emptied before Destroy so that OnDestroy finds nothing to answer, and held in a local so that
  // the call below does not depend on this object still existing.
  Answer answer = std::exchange(_answer, nullptr);
  Engine::Current().Destroy(&GetGameObject());
  answer(choice);
}

void ChoiceDialog::OnDestroy() {
  // Gone without a choice: whoever asked still hears, once.
  if (Answer answer = std::exchange(_answer, nullptr)) answer(kDismissed);
}

}  // namespace Platform
