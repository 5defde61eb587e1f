#pragma once
// A label. Each frame it is laid out inside its rectangle (see TextLayout.h)
// and drawn as one command per run: text runs on one line each, aligned
// middle-left in their box with no wrapping, and inline icons as images.
// Texts do not catch pointer hits unless raycastTarget is set, so labels on
// the HUD never swallow taps meant for gameplay.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace Platform {

inline constexpr int kTextRunAlignment = 3;  // middle-left: the run box holds exactly one line

class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }

  void SetText(std::string text) { _text = std::move(text); }
  [[nodiscard]] const std::string& GetText() const noexcept { return _text; }

  float fontSize = 36;  // canvas units
  int alignment = 4;    // 0..8: rows top, middle, bottom; columns left, centre, right
  bool wrap = true;
  bool autoSize = false;
  float minSize = 10;
  float maxSize = 72;
  // Sprite keys of the icons "<sprite index=N>" names, by index.
  std::vector<std::string> inlineSprites;

  // The layout for a box of this size (canvas units), cached until an input changes.
  const TextLayoutResult& Layout(const Vector2& box);

  void Emit(const UiEmitContext& ctx, std::vector<UiDrawCommand>& out) override;

 private:
  std::string _text;
  // The inputs of the cached layout.
  std::string _laidText;
  TextStyle _laidStyle;
  Vector2 _laidBox{-1, -1};
  TextLayoutResult _layout;
  // Resolved icons by key, so a missing one is looked up (and logged) once.
  std::vector<std::pair<std::string, bool>> _iconFound;
};

}  // namespace Platform
