#include "platform/ui/TextLayout.h"

#include <charconv>
#include <cmath>

namespace Platform {

namespace {

inline constexpr float kFitTolerance = 0.01f;  // canvas units; float rounding of exact fits

struct Piece {
  std::string text;
  int icon = -1;  // -2: a dropped tag
};

struct Token {
  enum class Kind { Word, Space, Newline } kind = Kind::Word;
  std::vector<Piece> pieces;  // a word may mix text and icons
  std::string space;
};

// "<sprite index=N>" at s[i]; on success sets `index` and `length`.
bool ParseSpriteTag(std::string_view s, size_t i, int& index, size_t& length) {
  constexpr std::string_view kOpen = "<sprite";
  if (s.substr(i, kOpen.size()) != kOpen) return false;
  size_t close = s.find('>', i);
  if (close == std::string_view::npos) return false;
  std::string_view inner = s.substr(i + kOpen.size(), close - i - kOpen.size());
  size_t k = 0;
  auto skipSpaces = [&] {
    while (k < inner.size() && inner[k] == ' ') ++k;
  };
  skipSpaces();
  constexpr std::string_view kIndex = "index";
  if (inner.substr(k, kIndex.size()) != kIndex) return false;
  k += kIndex.size();
  skipSpaces();
  if (k >= inner.size() || inner[k] != '=') return false;
  ++k;
  skipSpaces();
  if (k < inner.size() && inner[k] == '"') ++k;
  auto [end, ec] = std::from_chars(inner.data() + k, inner.data() + inner.size(), index);
  if (ec != std::errc() || index < 0) return false;
  k = static_cast<size_t>(end - inner.data());
  if (k < inner.size() && inner[k] == '"') ++k;
  skipSpaces();
  if (k != inner.size()) return false;
  length = close - i + 1;
  return true;
}

std::vector<Token> Tokenize(std::string_view s, int iconCount) {
  std::vector<Token> tokens;
  auto word = [&]() -> Token& {
    if (tokens.empty() || tokens.back().kind != Token::Kind::Word) tokens.push_back({});
    return tokens.back();
  };
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == '\n') {
      tokens.push_back({Token::Kind::Newline, {}, {}});
      ++i;
    } else if (c == ' ' || c == '\t') {
      if (tokens.empty() || tokens.back().kind != Token::Kind::Space) tokens.push_back({Token::Kind::Space, {}, {}});
      tokens.back().space += ' ';
      ++i;
    } else {
      int index = 0;
      size_t length = 0;
      if (c == '<' && ParseSpriteTag(s, i, index, length)) {
        if (index < iconCount) word().pieces.push_back({"", index});
        i += length;
        continue;
      }
      Token& w = word();
      if (w.pieces.empty() || w.pieces.back().icon != -1) w.pieces.push_back({});
      w.pieces.back().text += c;
      ++i;
    }
  }
  return tokens;
}

struct Placed {
  Piece piece;
  float x = 0, width = 0;
};
struct Line {
  std::vector<Placed> pieces;
  float width = 0;
};

TextLayoutResult LayoutAt(const std::vector<Token>& tokens, const TextStyle& style, float size, const Vector2& box,
                          const FontMetrics& font) {
  std::vector<Line> lines(1);
  float pendingSpace = 0;
  std::string pendingSpaceText;
  bool overflow = false;
  auto pieceWidth = [&](const Piece& p) { return p.icon >= 0 ? size : font.Width(p.text, size); };
  for (const Token& t : tokens) {
    if (t.kind == Token::Kind::Newline) {
      lines.emplace_back();
      pendingSpace = 0;
      pendingSpaceText.clear();
      continue;
    }
    if (t.kind == Token::Kind::Space) {
      pendingSpaceText = t.space;
      pendingSpace = font.Width(t.space, size);
      continue;
    }
    float w = 0;
    for (const Piece& p : t.pieces) w += pieceWidth(p);
    if (t.pieces.empty()) continue;
    Line* line = &lines.back();
    if (style.wrap && !line->pieces.empty() && line->width + pendingSpace + w > box.x + kFitTolerance) {
      lines.emplace_back();
      line = &lines.back();
      pendingSpace = 0;
      pendingSpaceText.clear();
    }
    if (!line->pieces.empty() && pendingSpace > 0) {
      line->pieces.push_back({Piece{pendingSpaceText, -1}, line->width, pendingSpace});
      line->width += pendingSpace;
    }
    pendingSpace = 0;
    pendingSpaceText.clear();
    for (const Piece& p : t.pieces) {
      float pw = pieceWidth(p);
      line->pieces.push_back({p, line->width, pw});
      line->width += pw;
    }
    if (line->width > box.x + kFitTolerance) overflow = true;
  }

  TextLayoutResult out;
  out.fontSize = size;
  out.lineCount = static_cast<int>(lines.size());
  const float lineHeight = font.LineHeight(size);
  const float total = lineHeight * static_cast<float>(lines.size());
  const int row = std::clamp(style.alignment, 0, 8) / 3, col = std::clamp(style.alignment, 0, 8) % 3;
  float top = row == 0 ? box.y : row == 1 ? (box.y + total) * 0.5f : total;
  for (const Line& line : lines) {
    out.extent.x = std::max(out.extent.x, line.width);
    float x0 = col == 0 ? 0 : col == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
    float bottom = top - lineHeight;
    for (const Placed& p : line.pieces) {
      if (p.piece.icon >= 0) {
        float mid = bottom + lineHeight * 0.5f;
        out.runs.push_back({"", p.piece.icon, Rect{x0 + p.x, mid - size * 0.5f, size, size}});
      } else if (!out.runs.empty() && out.runs.back().icon < 0 && out.runs.back().box.y == bottom &&
                 std::fabs(out.runs.back().box.Max().x - (x0 + p.x)) < 1e-3f) {
        out.runs.back().text += p.piece.text;
        out.runs.back().box.width += p.width;
      } else {
        out.runs.push_back({p.piece.text, -1, Rect{x0 + p.x, bottom, p.width, lineHeight}});
      }
    }
    top = bottom;
  }
  // A run's box ends at its last advance; some glyphs ink a little past it
  // ("K", "T"), and the renderer clips text to the box.
  for (TextRun& run : out.runs) {
    if (run.icon >= 0 || run.text.empty()) continue;
    size_t start = run.text.size() - 1;
    while (start > 0 && (static_cast<uint8_t>(run.text[start]) & 0xC0) == 0x80) --start;
    run.box.width += font.InkOverhang(FontMetrics::DecodeUtf8(run.text, start), size);
  }
  out.extent.y = total;
  out.fits = !overflow && total <= box.y + kFitTolerance;
  if (!style.wrap) out.fits = out.extent.x <= box.x + kFitTolerance && total <= box.y + kFitTolerance;
  return out;
}

}  // namespace

TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, const Vector2& box, const FontMetrics& font) {
  std::vector<Token> tokens = Tokenize(text, style.iconCount);
  auto sane = [](float v, float fallback) { return std::isfinite(v) && v > 0 ? v : fallback; };
  float size = sane(style.fontSize, 36);
  if (!style.autoSize) return LayoutAt(tokens, style, size, box, font);
  int lo = static_cast<int>(std::ceil(sane(style.minSize, 1))), hi = static_cast<int>(std::floor(sane(style.maxSize, 72)));
  if (hi < lo) hi = lo;
  if (!LayoutAt(tokens, style, static_cast<float>(lo), box, font).fits) return LayoutAt(tokens, style, static_cast<float>(lo), box, font);
  while (lo < hi) {  // largest size that fits
    int mid = (lo + hi + 1) / 2;
    if (LayoutAt(tokens, style, static_cast<float>(mid), box, font).fits) lo = mid;
    else hi = mid - 1;
  }
  return LayoutAt(tokens, style, static_cast<float>(lo), box, font);
}

}  // namespace Platform
