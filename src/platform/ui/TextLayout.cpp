/*
 * Lays out text in two stages. Tokenize splits it once into words, spaces and newlines, and
 * LayoutAt then measures those tokens at one font size, breaks them into lines and writes
 * positioned runs. Auto-size repeats only the second stage, searching for a size with the same
 * tokens. All stages share one Scratch per thread, whose tokens and pieces must stay untouched
 * until the last LayoutAt is done.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Platform {

namespace {

inline constexpr float kFitTolerance = 0.01f;  // canvas units; float rounding of exact fits

// A label is laid out again whenever its text changes (a counter, a hint):
// the pieces, lines and runs live in storage kept from the last layout, so
// that a steady HUD allocates nothing.
struct Piece {
  std::string text;
  int icon = -1;
};

struct Token {
  enum class Kind { Word, Space, Newline } kind = Kind::Word;
  size_t firstPiece = 0, endPiece = 0;  // a word's pieces (text and icons) in Scratch::pieces
  size_t spaces = 0;                    // a space token's width in spaces
};

// Piece `index` of the line, or a run of spaces between words.
struct Placed {
  static constexpr size_t kSpaces = static_cast<size_t>(-1);
  size_t piece = kSpaces;
  size_t spaces = 0;
  float x = 0, width = 0;
};

struct Line {
  size_t first = 0, end = 0;  // in Scratch::placed
  float width = 0;
};

struct Scratch {
  std::vector<Token> tokens;
  std::vector<Piece> pieces;  // the first `pieceCount` are this layout's
  size_t pieceCount = 0;
  std::vector<Placed> placed;
  std::vector<Line> lines;
  std::string spaces;
  TextLayoutResult trial;  // auto-size tries sizes here

  // Pieces past pieceCount are leftovers whose strings are reused. The reference holds only until
  // the next call, which may grow the vector.
  Piece& NewPiece(int icon) {
    if (pieceCount == pieces.size()) pieces.emplace_back();
    Piece& p = pieces[pieceCount++];
    p.text.clear();
    p.icon = icon;
    return p;
  }
  // The view points into the shared string, so the next call overwrites it.
  std::string_view Spaces(size_t n) {
    spaces.assign(n, ' ');
    return spaces;
  }
};

Scratch& TheScratch() {
  thread_local Scratch scratch;
  return scratch;
}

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
  // Parsing stops at the first character that is not part of the number, so what follows must be
  // an optional quote, spaces and the end of the tag.
  auto [end, ec] = std::from_chars(inner.data() + k, inner.data() + inner.size(), index);
  if (ec != std::errc() || index < 0) return false;
  k = static_cast<size_t>(end - inner.data());
  if (k < inner.size() && inner[k] == '"') ++k;
  skipSpaces();
  if (k != inner.size()) return false;
  length = close - i + 1;
  return true;
}

// With one icon, "a <sprite index=0>b" gives a word "a", a space token of 1, and a word of two
// pieces: icon 0 and "b". No break can fall between an icon and the text touching it.
void Tokenize(std::string_view s, int iconCount, Scratch& sc) {
  std::vector<Token>& tokens = sc.tokens;
  tokens.clear();
  sc.pieceCount = 0;
  auto word = [&]() -> Token& {
    if (tokens.empty() || tokens.back().kind != Token::Kind::Word)
      tokens.push_back({Token::Kind::Word, sc.pieceCount, sc.pieceCount, 0});
    return tokens.back();
  };
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == '\n') {
      tokens.push_back({Token::Kind::Newline, 0, 0, 0});
      ++i;
    } else if (c == ' ' || c == '\t') {
      if (tokens.empty() || tokens.back().kind != Token::Kind::Space) tokens.push_back({Token::Kind::Space, 0, 0, 0});
      ++tokens.back().spaces;
      ++i;
    } else {
      int index = 0;
      size_t length = 0;
      if (c == '<' && ParseSpriteTag(s, i, index, length)) {
        // A tag with an unknown index is skipped without ending the word, so the text on both
        // sides joins up. A malformed tag falls through below and is shown as plain text.
        if (index < iconCount) {
          Token& w = word();
          sc.NewPiece(index);
          w.endPiece = sc.pieceCount;
        }
        i += length;
        continue;
      }
      Token& w = word();
      // Text after an icon needs a piece of its own; otherwise the byte joins the last piece,
      // which keeps UTF-8 sequences whole.
      if (w.endPiece == w.firstPiece || sc.pieces[w.endPiece - 1].icon != -1) {
        sc.NewPiece(-1);
        w.endPiece = sc.pieceCount;
      }
      sc.pieces[w.endPiece - 1].text += c;
      ++i;
    }
  }
}

// The run after the first `count` of `out`, made of a past layout's storage.
TextRun& NextRun(TextLayoutResult& out, size_t& count, std::string_view text, int icon, const Rect& box) {
  if (count == out.runs.size()) out.runs.emplace_back();
  TextRun& run = out.runs[count++];
  run.text.assign(text);
  run.icon = icon;
  run.box = box;
  return run;
}

void LayoutAt(Scratch& sc, const TextStyle& style, float size, const Vector2& box, const FontMetrics& font,
              TextLayoutResult& out) {
  std::vector<Line>& lines = sc.lines;
  std::vector<Placed>& placed = sc.placed;
  // There is at least one line from the start, so empty text still has the height of one line.
  lines.assign(1, Line{});
  placed.clear();
  float pendingSpace = 0;
  size_t pendingSpaces = 0;
  bool overflow = false;
  auto pieceWidth = [&](const Piece& p) { return p.icon >= 0 ? size : font.Width(p.text, size); };
  auto newLine = [&] { lines.push_back({placed.size(), placed.size(), 0}); };
  for (const Token& t : sc.tokens) {
    if (t.kind == Token::Kind::Newline) {
      newLine();
      pendingSpace = 0;
      pendingSpaces = 0;
      continue;
    }
    if (t.kind == Token::Kind::Space) {
      // Spaces are only noted here and placed once a word follows on the same line, so those at
      // the start or end of a line take no width.
      pendingSpaces = t.spaces;
      pendingSpace = font.Width(sc.Spaces(t.spaces), size);
      continue;
    }
    float w = 0;
    for (size_t i = t.firstPiece; i < t.endPiece; ++i) w += pieceWidth(sc.pieces[i]);
    if (t.firstPiece == t.endPiece) continue;
    Line* line = &lines.back();
    // In a box 100 wide, a line of 60 plus a space of 10 and a word of 40 makes 110, so the word
    // moves down and the space is dropped. An empty line takes the word whatever its width, which
    // avoids a blank line above an overlong word.
    if (style.wrap && line->end > line->first && line->width + pendingSpace + w > box.x + kFitTolerance) {
      newLine();
      line = &lines.back();
      pendingSpace = 0;
      pendingSpaces = 0;
    }
    if (line->end > line->first && pendingSpace > 0) {
      placed.push_back({Placed::kSpaces, pendingSpaces, line->width, pendingSpace});
      ++line->end;
      line->width += pendingSpace;
    }
    pendingSpace = 0;
    pendingSpaces = 0;
    for (size_t i = t.firstPiece; i < t.endPiece; ++i) {
      float pw = pieceWidth(sc.pieces[i]);
      placed.push_back({i, 0, line->width, pw});
      ++line->end;
      line->width += pw;
    }
    if (line->width > box.x + kFitTolerance) overflow = true;
  }

  size_t runs = 0;
  out.fontSize = size;
  out.lineCount = static_cast<int>(lines.size());
  out.extent = {0, 0};
  const float lineHeight = font.LineHeight(size);
  const float total = lineHeight * static_cast<float>(lines.size());
  const int row = std::clamp(style.alignment, 0, 8) / 3, col = std::clamp(style.alignment, 0, 8) % 3;
  // y grows upwards from the box's bottom. For a box 100 high and 40 of text, the first line's top
  // is at 100, 70 or 40 for the top, middle and bottom rows.
  float top = row == 0 ? box.y : row == 1 ? (box.y + total) * 0.5f : total;
  for (const Line& line : lines) {
    out.extent.x = std::max(out.extent.x, line.width);
    float x0 = col == 0 ? 0 : col == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
    float bottom = top - lineHeight;
    for (size_t k = line.first; k < line.end; ++k) {
      const Placed& p = placed[k];
      const int icon = p.piece == Placed::kSpaces ? -1 : sc.pieces[p.piece].icon;
      if (icon >= 0) {
        float mid = bottom + lineHeight * 0.5f;
        NextRun(out, runs, "", icon, Rect{x0 + p.x, mid - size * 0.5f, size, size});
        continue;
      }
      const std::string_view text =
          p.piece == Placed::kSpaces ? sc.Spaces(p.spaces) : std::string_view(sc.pieces[p.piece].text);
      TextRun* last = runs > 0 ? &out.runs[runs - 1] : nullptr;
      // Words and spaces that touch on one line merge into a single run. The exact test on y works
      // because one line's runs all take the same bottom value; x needs a tolerance for summed
      // widths.
      if (last && last->icon < 0 && last->box.y == bottom && std::fabs(last->box.Max().x - (x0 + p.x)) < 1e-3f) {
        last->text += text;
        last->box.width += p.width;
      } else {
        NextRun(out, runs, text, -1, Rect{x0 + p.x, bottom, p.width, lineHeight});
      }
    }
    top = bottom;
  }
  // Cuts off runs left over from an earlier, longer layout. The widening below must wait until
  // merging is done, since it moves the right edges that the merge test compares.
  out.runs.resize(runs);
  // A run's box ends at its last advance; some glyphs ink a little past it
  // ("K", "T"), and the renderer clips text to the box.
  for (TextRun& run : out.runs) {
    if (run.icon >= 0 || run.text.empty()) continue;
    // Steps back over UTF-8 continuation bytes to the first byte of the last character.
    size_t start = run.text.size() - 1;
    while (start > 0 && (static_cast<uint8_t>(run.text[start]) & 0xC0) == 0x80) --start;
    run.box.width += font.InkOverhang(FontMetrics::DecodeUtf8(run.text, start), size);
  }
  out.extent.y = total;
  out.fits = !overflow && total <= box.y + kFitTolerance;
  if (!style.wrap) out.fits = out.extent.x <= box.x + kFitTolerance && total <= box.y + kFitTolerance;
}

}  // namespace

void LayoutText(std::string_view text, const TextStyle& style, const Vector2& box, const FontMetrics& font,
                TextLayoutResult& out) {
  Scratch& sc = TheScratch();
  Tokenize(text, style.iconCount, sc);
  // Zero, negative, infinite and NaN sizes are replaced by the fallback.
  auto sane = [](float v, float fallback) { return std::isfinite(v) && v > 0 ? v : fallback; };
  float size = sane(style.fontSize, 36);
  if (!style.autoSize) return LayoutAt(sc, style, size, box, font, out);
  // Limits of 10.5 and 20.7 become 11 and 20. If no whole size lies between them, lo alone is
  // used.
  int lo = static_cast<int>(std::ceil(sane(style.minSize, 1))), hi = static_cast<int>(std::floor(sane(style.maxSize, 72)));
  if (hi < lo) hi = lo;
  LayoutAt(sc, style, static_cast<float>(lo), box, font, sc.trial);
  // When even the smallest size is too big, it is used anyway and out.fits is false.
  if (!sc.trial.fits) return LayoutAt(sc, style, static_cast<float>(lo), box, font, out);
  // lo is a size known to fit throughout. Rounding mid up is what ends the loop: with 10 and 11
  // left it tries 11, where rounding down would try 10 for ever.
  while (lo < hi) {  // largest size that fits
    int mid = (lo + hi + 1) / 2;
    LayoutAt(sc, style, static_cast<float>(mid), box, font, sc.trial);
    if (sc.trial.fits) lo = mid;
    else hi = mid - 1;
  }
  // The last trial may have been a size that failed, so the chosen one is laid out again into out.
  LayoutAt(sc, style, static_cast<float>(lo), box, font, out);
}

TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, const Vector2& box, const FontMetrics& font) {
  TextLayoutResult out;
  LayoutText(text, style, box, font, out);
  return out;
}

}  // namespace Platform
