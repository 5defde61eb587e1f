/*
 * Checks glyph placement and text measurement with the real default font, and UTF-8 decoding
 * without it. The layout tests compare the quads that Layout produces with the box they were
 * given, and with the box that the UI text layout computes for the same word.
 */
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/ui/TextLayout.h"

namespace {

using namespace Platform;

class FontLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Default();
    // Skipping in SetUp also keeps the test body from running, so the bodies can use font without
    // a null check.
    if (!font) GTEST_SKIP() << "the default font is not installed at " << kDefaultFontPath;
  }
  std::shared_ptr<Font> font;
};

TEST_F(FontLayout, WrappedLinesStayInsideTheWidth) {
  std::vector<Font::Quad> quads;
  font->Layout("Keep the hostages alive and shoot every enemy", 20, {0, 0}, {120, 400}, 0, true, quads);
  ASSERT_FALSE(quads.empty());
  float lowest = 400, right = 0;
  for (const auto& q : quads) {
    // Lines run downwards from the top of the box at y = 400, so a smaller y means more lines.
    lowest = std::min(lowest, q.min.y);
    right = std::max(right, q.max.x);
  }
  EXPECT_LE(right, 121.0f);
  EXPECT_LT(lowest, 400 - 3 * font->LineHeight(20));  // several lines
  quads.clear();
  font->Layout("Keep the hostages alive and shoot every enemy", 20, {0, 0}, {120, 400}, 0, false, quads);
  float noWrapRight = 0;
  for (const auto& q : quads) noWrapRight = std::max(noWrapRight, q.max.x);
  EXPECT_GT(noWrapRight, 300.0f);
}

TEST_F(FontLayout, WidthScalesWithSizeAndIgnoresNothing) {
  float small = font->MeasureWidth("Coins 120", 10), big = font->MeasureWidth("Coins 120", 40);
  EXPECT_GT(small, 0);
  EXPECT_NEAR(big, small * 4, 0.01f);
  EXPECT_EQ(font->MeasureWidth("", 20), 0);
  std::vector<Font::Quad> quads;
  // A negative or NaN size must yield no quads at all.
  font->Layout("text", -5, {0, 0}, {100, 100}, 4, true, quads);
  font->Layout("text", std::nanf(""), {0, 0}, {100, 100}, 4, true, quads);
  EXPECT_TRUE(quads.empty());
}

TEST_F(FontLayout, GlyphsFillTheBoxesTheUiLayoutMakes) {
  // Kerned pairs (VA, TA, AG, CY) and last glyphs that ink past their advance
  // (T, K, Y): the drawn word must end inside the run box the layout gives it.
  for (const char* word : {"VANTAGE", "RESTART", "STARTER PACK", "PRIVACY"}) {
    SCOPED_TRACE(word);
    TextStyle style;
    style.fontSize = 64;
    style.wrap = false;
    const TextLayoutResult layout = LayoutText(word, style, {600, 100});
    ASSERT_EQ(layout.runs.size(), 1u);
    const Rect box = layout.runs[0].box;
    // Both measurers must agree, or a box sized by one would not fit glyphs placed by the other.
    EXPECT_NEAR(font->MeasureWidth(word, 64), FontMetrics::Default().Width(word, 64), 0.01f);
    std::vector<Font::Quad> quads;
    font->Layout(word, 64, box.Min(), box.Max(), 3, false, quads);
    ASSERT_FALSE(quads.empty());
    // The atlas keeps a blank pixel round each glyph (under 1.5 drawn pixels here).
    EXPECT_LE(quads.back().max.x, box.Max().x + 1.5f);
    EXPECT_GE(quads.back().max.x, box.Max().x - 64 * 0.2f) << "the last glyph still ends near the box's end";
  }
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
  struct Case {
    std::string text;
    std::vector<uint32_t> points;
  };
  // A broken sequence costs one '?' and decoding resumes at the next unread byte: in E2 28 A1 the
  // 28 cannot continue E2, so it is read again as '(', and the stray A1 gives a second '?'.
  for (const Case& c : {Case{"Ab", {'A', 'b'}}, Case{"\xC3\xA9", {0xE9}}, Case{"\xE2\x82\xAC", {0x20AC}},
                        Case{"\xC3", {'?'}}, Case{"\xFFx", {'?', 'x'}}, Case{"\xE2\x28\xA1", {'?', '(', '?'}}}) {
    EXPECT_EQ(DecodeUtf8(c.text), c.points) << c.text;
  }
}

}  // namespace
