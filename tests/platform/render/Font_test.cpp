#include <gtest/gtest.h>

#include "platform/render/Font.h"

namespace {

using namespace Platform;

class FontLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Default();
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
  font->Layout("text", -5, {0, 0}, {100, 100}, 4, true, quads);
  font->Layout("text", std::nanf(""), {0, 0}, {100, 100}, 4, true, quads);
  EXPECT_TRUE(quads.empty());
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
  struct Case {
    std::string text;
    std::vector<uint32_t> points;
  };
  for (const Case& c : {Case{"Ab", {'A', 'b'}}, Case{"\xC3\xA9", {0xE9}}, Case{"\xE2\x82\xAC", {0x20AC}},
                        Case{"\xC3", {'?'}}, Case{"\xFFx", {'?', 'x'}}, Case{"\xE2\x28\xA1", {'?', '(', '?'}}}) {
    EXPECT_EQ(DecodeUtf8(c.text), c.points) << c.text;
  }
}

}  // namespace
