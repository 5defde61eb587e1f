#pragma once
// Small builders for the screen templates: panels, labels, buttons and
// animated parts, placed in canvas units of the 1080x1920 reference layout.
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UI::Build {

// Colours of the game's UI.
namespace Palette {
inline constexpr Platform::Color Dim{0.02f, 0.03f, 0.08f, 0.72f};
inline constexpr Platform::Color Panel{0.10f, 0.13f, 0.24f, 0.96f};
inline constexpr Platform::Color Strip{0.05f, 0.07f, 0.14f, 0.85f};
inline constexpr Platform::Color Green{0.16f, 0.70f, 0.28f, 1};
inline constexpr Platform::Color Orange{0.95f, 0.55f, 0.10f, 1};
inline constexpr Platform::Color Blue{0.16f, 0.44f, 0.90f, 1};
inline constexpr Platform::Color Red{0.84f, 0.18f, 0.16f, 1};
inline constexpr Platform::Color Grey{0.42f, 0.44f, 0.50f, 1};
inline constexpr Platform::Color Gold{1.00f, 0.80f, 0.16f, 1};
inline constexpr Platform::Color White{1, 1, 1, 1};
inline constexpr Platform::Color Ink{0.98f, 0.98f, 1.0f, 1};
}  // namespace Palette

// The closing controllers.
inline constexpr const char* kPopupAnimator = "UI/Animators/Popup";
inline constexpr const char* kScreenAnimator = "UI/Animators/Screen";

Platform::GameObject* Root(const std::string& name);
// A child rectangle anchored at `anchor` (fractions of the parent), at `pos` from it.
Platform::RectTransform* Rect(const std::string& name, Platform::GameObject& parent, Platform::Vector2 size,
                              Platform::Vector2 pos = {0, 0}, Platform::Vector2 anchor = {0.5f, 0.5f});
Platform::Image* Panel(const std::string& name, Platform::GameObject& parent, Platform::Vector2 size,
                       Platform::Vector2 pos, Platform::Color color, Platform::Vector2 anchor = {0.5f, 0.5f});
// The icon sprite of each thing the screens show ("shape:" sprites, tinted).
namespace Icons {
inline constexpr const char* kCoin = "shape:circle";
inline constexpr const char* kGear = "shape:gear";
inline constexpr const char* kShield = "shape:shield";
inline constexpr const char* kRestart = "shape:arrow";
inline constexpr const char* kStar = "shape:star";
}  // namespace Icons
// An icon that lets taps through: `sprite` in `color`, at its own shape.
Platform::Image* Icon(const std::string& name, Platform::GameObject& parent, const char* sprite, Platform::Vector2 size,
                      Platform::Vector2 pos, Platform::Color color, Platform::Vector2 anchor = {0.5f, 0.5f});
// A full-screen blocker that dims what is below.
Platform::Image* Dimmer(Platform::GameObject& parent);
Platform::Text* Label(const std::string& name, Platform::GameObject& parent, const std::string& text, float fontSize,
                      Platform::Vector2 size, Platform::Vector2 pos = {0, 0}, Platform::Vector2 anchor = {0.5f, 0.5f});
// A label showing the localised text of `id` (recorded for the content check).
Platform::Text* Localised(const std::string& name, Platform::GameObject& parent, const std::string& id, float fontSize,
                          Platform::Vector2 size, Platform::Vector2 pos = {0, 0}, Platform::Vector2 anchor = {0.5f, 0.5f});
// Every text id a template asked for.
[[nodiscard]] const std::vector<std::string>& UsedTextIds();

// A coloured button with a centred label child "Label".
Platform::Button* Button(const std::string& name, Platform::GameObject& parent, const std::string& label,
                         Platform::Vector2 size, Platform::Vector2 pos, Platform::Color color,
                         Platform::Vector2 anchor = {0.5f, 0.5f});
// The same with a localised label (text id).
Platform::Button* TextButton(const std::string& name, Platform::GameObject& parent, const std::string& id,
                             Platform::Vector2 size, Platform::Vector2 pos, Platform::Color color,
                             Platform::Vector2 anchor = {0.5f, 0.5f});
Platform::Animator* Animated(Platform::GameObject& go, const std::string& controller);

}  // namespace UI::Build
