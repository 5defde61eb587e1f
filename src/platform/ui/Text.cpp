/*
 * Turns a label into draw commands: Emit converts its pixel rectangle to canvas units, gets the
 * runs from Layout, and scales each run back to pixels. Layout keeps copies of its last inputs and
 * lays out again only when one differs.
 */
#include "platform/ui/Text.h"

#include "platform/engine/Log.h"
#include "platform/ui/Sprite.h"

namespace Platform {

namespace {
// A field added to TextStyle must be compared here too, or a change to it would leave the old
// layout in use.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && a.alignment == b.alignment && a.wrap == b.wrap && a.autoSize == b.autoSize &&
         a.minSize == b.minSize && a.maxSize == b.maxSize && a.iconCount == b.iconCount;
}
}  // namespace

const TextLayoutResult& Text::Layout(const Vector2& box) {
  TextStyle style{fontSize, alignment, wrap, autoSize, minSize, maxSize, static_cast<int>(inlineSprites.size())};
  if (box != _laidBox || _text != _laidText || !SameStyle(style, _laidStyle)) {
    LayoutText(_text, style, box, FontMetrics::Default(), _layout);
    _laidBox = box;
    _laidText = _text;
    _laidStyle = style;
  }
  return _layout;
}

void Text::Emit(const UiEmitContext& ctx, std::vector<UiDrawCommand>& out) {
  if (ctx.scale <= 0) return;
  // A rectangle 200 pixels wide at scale 2 is laid out as 100 units.
  const TextLayoutResult& layout = Layout(ctx.pixels.Size() / ctx.scale);
  const Color c = DrawColor(ctx.alpha);
  for (const TextRun& run : layout.runs) {
    Vector2 min = ctx.pixels.Min() + run.box.Min() * ctx.scale;
    Vector2 max = ctx.pixels.Min() + run.box.Max() * ctx.scale;
    if (run.icon >= 0) {
      // The index is in range because the layout was made with iconCount equal to
      // inlineSprites.size().
      const std::string& key = inlineSprites[static_cast<size_t>(run.icon)];
      size_t i = static_cast<size_t>(run.icon);
      if (_iconFound.size() != inlineSprites.size()) _iconFound.assign(inlineSprites.size(), {"", false});
      // Comparing keys catches an icon replaced without a change in the list's size.
      if (_iconFound[i].first != key) {
        _iconFound[i] = {key, Sprites::Get(key) != nullptr};
        if (!_iconFound[i].second) Log::Error("UI text '{}': icon sprite {} is missing; dropped", Name(), key);
      }
      if (!_iconFound[i].second) continue;
      UiDrawCommand& cmd = AppendUiCommand(out);
      cmd.kind = UiDrawCommand::Kind::Image;
      cmd.min = min;
      cmd.max = max;
      // Icons keep their own colours and take only the label's alpha.
      cmd.color = Color{1, 1, 1, c.a};
      cmd.texture = key;
      continue;
    }
    UiDrawCommand& cmd = AppendUiCommand(out);
    cmd.kind = UiDrawCommand::Kind::Text;
    cmd.min = min;
    cmd.max = max;
    cmd.color = c;
    cmd.text = run.text;
    cmd.fontSize = layout.fontSize * ctx.scale;
    cmd.alignment = kTextRunAlignment;
    cmd.wrap = false;
  }
}

}  // namespace Platform
