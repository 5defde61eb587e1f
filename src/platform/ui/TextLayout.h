#pragma once
// Breaks a label into lines and places its runs inside a box. Line breaks
// come at spaces (and "\n"); a word wider than the box overflows. The inline
// tag "<sprite index=N>" becomes an icon run (a square of the font size) when
// N names one of the label's icons, and is dropped otherwise.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/FontMetrics.h"
#include "platform/ui/Rect.h"

namespace Platform {

struct TextStyle {
  float fontSize = 36;
  int alignment = 4;  // 0..8: rows top, middle, bottom; columns left, centre, right
  bool wrap = true;
  bool autoSize = false;  // largest whole size in [minSize, maxSize] that fits
  float minSize = 10;
  float maxSize = 72;
  int iconCount = 0;  // valid sprite indices are 0..iconCount-1
};

struct TextRun {
  std::string text;  // empty for an icon
  int icon = -1;     // sprite index, or -1 for text
  Rect box;          // relative to the label box's bottom-left, same units
};

struct TextLayoutResult {
  std::vector<TextRun> runs;
  float fontSize = 0;  // the size used (after auto-size)
  int lineCount = 0;
  Vector2 extent{0, 0};  // widest line, total height
  bool fits = true;
};

TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, const Vector2& box,
                            const FontMetrics& font = FontMetrics::Default());
// The same into `out`, whose runs' storage is used again.
void LayoutText(std::string_view text, const TextStyle& style, const Vector2& box, const FontMetrics& font,
                TextLayoutResult& out);

}  // namespace Platform
