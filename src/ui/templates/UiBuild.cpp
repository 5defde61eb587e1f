/*
 * Makes the game objects that screen templates are put together from, and hands back the component
 * a caller goes on to set up. The calls build on one another: a button is a panel, a panel is a
 * rect with an image, and a rect is a new child object of fixed size. Root and Dimmer stand
 * outside that chain and stretch instead. Localised labels also record their text ids in one list
 * shared by all callers, which grows as templates are built.
 */
#include "ui/templates/UiBuild.h"

#include <algorithm>

#include "core/audio/ButtonSound.h"
#include "core/components/ButtonScale.h"
#include "core/components/LocalisedString.h"
#include "platform/engine/Engine.h"
#include "ui/framework/RoundCover.h"

namespace UI::Build {

namespace {
// Made on first use, so the list exists no matter how early a template is built.
std::vector<std::string>& TextIds() {
  static std::vector<std::string> ids;
  return ids;
}
}  // namespace

Platform::GameObject* Root(const std::string& name) {
  Platform::GameObject* root = Platform::Engine::Current().CreateGameObject(name);
  root->AddComponent<Platform::RectTransform>()->Stretch();
  return root;
}

Platform::RectTransform* Rect(const std::string& name, Platform::GameObject& parent, Platform::Vector2 size,
                              Platform::Vector2 pos, Platform::Vector2 anchor) {
  Platform::GameObject* go = Platform::Engine::Current().CreateGameObject(name, &parent.GetTransform());
  auto* rt = go->AddComponent<Platform::RectTransform>();
  // Both anchors meet in one point, so the size does not follow the parent's: {600, 170} stays 600
  // by 170.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->anchoredPosition = pos;
  return rt;
}

Platform::Image* Panel(const std::string& name, Platform::GameObject& parent, Platform::Vector2 size,
                       Platform::Vector2 pos, Platform::Color color, Platform::Vector2 anchor) {
  auto* image = Rect(name, parent, size, pos, anchor)->GetGameObject().AddComponent<Platform::Image>();
  image->color = color;
  return image;
}

Platform::Image* Icon(const std::string& name, Platform::GameObject& parent, const char* sprite, Platform::Vector2 size,
                      Platform::Vector2 pos, Platform::Color color, Platform::Vector2 anchor) {
  Platform::Image* image = Panel(name, parent, size, pos, color, anchor);
  image->SetSprite(sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// Covers what the parent already holds, so add it before the content that should stay bright.
Platform::Image* Dimmer(Platform::GameObject& parent) {
  Platform::GameObject* go = Platform::Engine::Current().CreateGameObject("Dim", &parent.GetTransform());
  go->AddComponent<Platform::RectTransform>()->Stretch();
  auto* image = go->AddComponent<Platform::Image>();
  image->color = Palette::Dim;
  go->AddComponent<RoundCover>();
  return image;
}

Platform::Text* Label(const std::string& name, Platform::GameObject& parent, const std::string& text, float fontSize,
                      Platform::Vector2 size, Platform::Vector2 pos, Platform::Vector2 anchor) {
  auto* label = Rect(name, parent, size, pos, anchor)->GetGameObject().AddComponent<Platform::Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->alignment = 4;
  label->wrap = false;
  label->color = Palette::Ink;
  return label;
}

Platform::Text* Localised(const std::string& name, Platform::GameObject& parent, const std::string& id, float fontSize,
                          Platform::Vector2 size, Platform::Vector2 pos, Platform::Vector2 anchor) {
  Platform::Text* label = Label(name, parent, "", fontSize, size, pos, anchor);
  label->GetGameObject().AddComponent<Game::Components::LocalisedString>(id);
  auto& ids = TextIds();
  // An id used by several templates is listed once, in order of first use.
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  return label;
}

// Holds only the ids of templates built so far, so build them all before checking the list. The
// reference stays valid, but a later build may add to it.
const std::vector<std::string>& UsedTextIds() { return TextIds(); }

Platform::Button* TextButton(const std::string& name, Platform::GameObject& parent, const std::string& id,
                             Platform::Vector2 size, Platform::Vector2 pos, Platform::Color color,
                             Platform::Vector2 anchor) {
  // The empty label keeps Button from making its own "Label" child, so the localised one is the
  // only child of that name.
  Platform::Button* button = Button(name, parent, "", size, pos, color, anchor);
  Localised("Label", button->GetGameObject(), id, std::min(64.0f, size.y * 0.5f), {size.x - 20, size.y - 10});
  return button;
}

Platform::Button* Button(const std::string& name, Platform::GameObject& parent, const std::string& label,
                         Platform::Vector2 size, Platform::Vector2 pos, Platform::Color color,
                         Platform::Vector2 anchor) {
  Platform::Image* image = Panel(name, parent, size, pos, color, anchor);
  Platform::GameObject& go = image->GetGameObject();
  auto* button = go.AddComponent<Platform::Button>();
  // Every button gives under the finger and clicks.
  go.AddComponent<Game::Components::ButtonScale>();
  go.AddComponent<Game::ButtonSound>();
  // Text takes half the button's height, up to 64: a height of 120 gives 60, and 170 gives 64
  // rather than 85.
  if (!label.empty()) Label("Label", go, label, std::min(64.0f, size.y * 0.5f), {size.x - 20, size.y - 10});
  return button;
}

Platform::Animator* Animated(Platform::GameObject& go, const std::string& controller) {
  auto* animator = go.AddComponent<Platform::Animator>();
  animator->LoadController(controller);
  return animator;
}

}  // namespace UI::Build
