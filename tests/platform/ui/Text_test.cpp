/*
 * Measures text, breaks it into lines and checks what a label finally draws. FontMetrics supplies
 * the widths, LayoutText turns a string, a TextStyle and a box into placed runs of text or icons,
 * and a Text element sends such runs to the backend in screen pixels. The layout tests work
 * without an engine; the drawing test gets one from UiFixture. Box sizes that depend on word
 * widths are measured with the same font, so those tests do not rely on fixed glyph widths.
 */
#include "UiFixture.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace Platform::Testing {
namespace {

TEST(FontMetrics, MeasuresTheGameFont) {
  const FontMetrics& font = FontMetrics::Default();
  ASSERT_TRUE(font.IsLoaded());
  EXPECT_GT(font.Width("WWWW", 20), font.Width("iiii", 20));
  // Widths grow in proportion to the font size, with no rounding to whole units.
  EXPECT_NEAR(font.Width("Level 12", 40), 2 * font.Width("Level 12", 20), 1e-3f);
  // From descent to ascent the font spans exactly its size.
  EXPECT_NEAR(font.Ascent(30) - font.Descent(30), 30, 1e-3f);
  EXPECT_FLOAT_EQ(font.Width("", 20), 0);
  // Non-ASCII text and broken UTF-8 measure without failing.
  EXPECT_GT(font.Width("Ünïcødé", 20), 0);
  // The bytes FF and FE never occur in valid UTF-8; they still take up some width.
  EXPECT_GT(font.Width("\xff\xfe", 20), 0);
}

// Widths and line heights stay above zero without a font file, so a layout can still be made.
TEST(FontMetrics, MissingFontFallsBackToEstimates) {
  FontMetrics missing("/nonexistent/font.ttf");
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_GT(missing.Width("abc", 20), 0);
  EXPECT_GT(missing.LineHeight(20), 0);
}

TEST(TextLayout, WrapsAtSpacesAndAligns) {
  const FontMetrics& font = FontMetrics::Default();
  const float word = font.Width("word", 20), space = font.Width(" ", 20);
  TextStyle style;
  style.fontSize = 20;
  style.alignment = 0;
  // Room for two words per line.
  const Vector2 box{2 * word + space + 1, 500};
  // Two words and a space fit with one unit to spare, so the third word moves down. The space at
  // the break belongs to neither run.
  TextLayoutResult r = LayoutText("word word word", style, box);
  EXPECT_EQ(r.lineCount, 2);
  ASSERT_EQ(r.runs.size(), 2u);
  EXPECT_EQ(r.runs[0].text, "word word");
  EXPECT_EQ(r.runs[1].text, "word");
  // y grows upwards: the first line touches the top of the box at 500 and the next lies below it.
  EXPECT_NEAR(r.runs[0].box.Max().y, 500, 1e-3f);  // top row
  EXPECT_LT(r.runs[1].box.y, r.runs[0].box.y);
  EXPECT_TRUE(r.fits);

  // The same text on one line is wider than the box. It is kept whole and reported as not fitting.
  style.wrap = false;
  r = LayoutText("word word word", style, box);
  EXPECT_EQ(r.lineCount, 1);
  EXPECT_FALSE(r.fits);

  style.wrap = true;
  style.alignment = 8;  // bottom-right
  // The newline breaks the line although both words would fit side by side in this box.
  r = LayoutText("word\nword", style, box);
  EXPECT_EQ(r.lineCount, 2);
  EXPECT_NEAR(r.runs[1].box.y, 0, 1e-3f);
  EXPECT_NEAR(r.runs[1].box.Max().x, box.x, 1e-3f);
}

TEST(TextLayout, InlineSpriteTagsBecomeIconsOrAreDropped) {
  TextStyle style;
  style.fontSize = 20;
  // With one icon, 0 is the only index that can be shown.
  style.iconCount = 1;
  TextLayoutResult r = LayoutText("Get <sprite index=0> now<sprite index=3>!", style, {1000, 100});
  // The dropped tag leaves no gap between runs: the text on both sides of it joins into one, which
  // makes three runs and not four.
  ASSERT_EQ(r.runs.size(), 3u);
  EXPECT_EQ(r.runs[0].text, "Get ");
  EXPECT_EQ(r.runs[1].icon, 0);
  // An icon is as wide as the font size.
  EXPECT_FLOAT_EQ(r.runs[1].box.width, 20);
  EXPECT_EQ(r.runs[2].text, " now!");  // index 3 has no icon: the tag is dropped
  // Malformed tags are plain text.
  r = LayoutText("<sprite index=x>", style, {1000, 100});
  ASSERT_EQ(r.runs.size(), 1u);
  EXPECT_EQ(r.runs[0].text, "<sprite index=x>");
}

TEST(TextLayout, AutoSizePicksTheLargestSizeThatFits) {
  const FontMetrics& font = FontMetrics::Default();
  TextStyle style;
  style.autoSize = true;
  style.minSize = 10;
  style.maxSize = 80;
  style.wrap = false;
  const float width = font.Width("9999", 40);
  // The box is as wide as the text at size 40 plus half a unit. Size 41 would add a fortieth of
  // the width, which is more than that, and the height of 200 is no limit here.
  TextLayoutResult r = LayoutText("9999", style, {width + 0.5f, 200});
  EXPECT_FLOAT_EQ(r.fontSize, 40);
  EXPECT_TRUE(r.fits);
  // Nothing fits: the minimum, reported as overflowing.
  r = LayoutText("9999", style, {1, 1});
  EXPECT_FLOAT_EQ(r.fontSize, 10);
  EXPECT_FALSE(r.fits);
}

// A label laid out again reuses its last layout's runs: whatever came
// before (more runs, icons, other lines, another size), the result is the
// one a fresh layout gives.
TEST(TextLayout, LayingOutIntoAUsedResultGivesAFreshResult) {
  const FontMetrics& font = FontMetrics::Default();
  struct Case {
    const char* text;
    Vector2 box;
    bool autoSize;
  };
  const Case cases[] = {
      {"Kill <sprite index=0> the   long-named enemies\nnow <sprite index=1>!", {120, 300}, false},
      {"12", {200, 50}, false},
      {"", {200, 50}, false},
      {"a very long hint that wraps over several lines of the box", {90, 400}, true},
      {"<sprite index=1><sprite index=0>", {200, 50}, false},
      {"word\n\nword  ", {60, 100}, true},
      {"x", {1, 1}, true},
  };
  TextStyle style;
  style.fontSize = 24;
  style.iconCount = 2;
  style.minSize = 8;
  style.maxSize = 40;
  TextLayoutResult reused;
  // The second pass matters for the first case: in pass one it meets an empty result, in pass two
  // the one left by the last case.
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) {
      style.autoSize = c.autoSize;
      // This overload writes into `reused`, which still holds the previous case; the one below
      // returns a new result.
      LayoutText(c.text, style, c.box, font, reused);
      const TextLayoutResult fresh = LayoutText(c.text, style, c.box, font);
      SCOPED_TRACE(c.text);
      // Compared exactly, without a tolerance: the same input must give the same numbers.
      EXPECT_EQ(reused.fontSize, fresh.fontSize);
      EXPECT_EQ(reused.lineCount, fresh.lineCount);
      EXPECT_EQ(reused.extent, fresh.extent);
      EXPECT_EQ(reused.fits, fresh.fits);
      // Asserted, because the loop indexes both lists by the length of the fresh one.
      ASSERT_EQ(reused.runs.size(), fresh.runs.size());
      for (size_t i = 0; i < fresh.runs.size(); ++i) {
        EXPECT_EQ(reused.runs[i].text, fresh.runs[i].text) << i;
        EXPECT_EQ(reused.runs[i].icon, fresh.runs[i].icon) << i;
        EXPECT_EQ(reused.runs[i].box.x, fresh.runs[i].box.x) << i;
        EXPECT_EQ(reused.runs[i].box.y, fresh.runs[i].box.y) << i;
        EXPECT_EQ(reused.runs[i].box.width, fresh.runs[i].box.width) << i;
        EXPECT_EQ(reused.runs[i].box.height, fresh.runs[i].box.height) << i;
      }
    }
}

class TextDrawTest : public UiFixture {};

TEST_F(TextDrawTest, EmitsOneLineRunsAndIconsInPixels) {
  auto* label = Element("Label", nullptr, {600, 100})->GetGameObject().AddComponent<Text>();
  label->fontSize = 40;
  label->alignment = 3;
  label->SetText("x <sprite index=0> <sprite index=1>");
  // The icons are set after the text, and the frame must still draw with them. Index 1 is within
  // the list but names an icon that cannot be found.
  label->inlineSprites = {"shape:star", "UI/NoSuchIcon"};
  Frame();
  const auto& cmds = dynamic_cast<NullRenderBackend&>(engine->RenderBackend()).LastFrame().ui;
  ASSERT_EQ(cmds.size(), 3u);  // "x ", the star, " "; the missing icon is dropped
  EXPECT_EQ(cmds[0].kind, UiDrawCommand::Kind::Text);
  EXPECT_EQ(cmds[0].text, "x ");
  EXPECT_FLOAT_EQ(cmds[0].fontSize, 20);  // half scale
  // The lines are already broken by the layout, so the backend must not wrap them again.
  EXPECT_FALSE(cmds[0].wrap);
  // The label's 600 units are 300 pixels around x = 270, so left-aligned text starts at 120.
  EXPECT_NEAR(cmds[0].min.x, 270 - 150, 1e-3f);
  EXPECT_EQ(cmds[1].kind, UiDrawCommand::Kind::Image);
  EXPECT_EQ(cmds[1].texture, "shape:star");
  // The icon is as wide as the font: 40 units, 20 pixels.
  EXPECT_NEAR(cmds[1].max.x - cmds[1].min.x, 20, 1e-3f);
}

}  // namespace
}  // namespace Platform::Testing
