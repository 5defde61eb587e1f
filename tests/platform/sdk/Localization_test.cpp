/*
 * Looks up texts by id, fills their numbered placeholders and switches between languages. Format
 * is checked on its own; the other tests go through a booted kit, one with the default assets and
 * the rest with a small assets folder written by the fixture. Language files are JSON objects that
 * map ids to texts, and a language that cannot be loaded must leave the current one and its texts
 * in place.
 */
#include "SdkFixture.h"

namespace SdkTests {
namespace {

using namespace Platform;

TEST_F(SdkTest, LookupsFillArgumentsAndAnswerMissingIdsWithTheId) {
  TestSupport::LogCapture log;
  TolvKit& kit = Boot();
  EXPECT_EQ(kit.GetLocalizedString("levelbar_level", "7"), "LEVEL 7");
  EXPECT_EQ(kit.GetLocalizedString("event_level_name", "2", "5"), "WAVE 2 - LEVEL 5");
  EXPECT_EQ(kit.GetLocalizedString("levelbar_level"), "LEVEL ") << "missing arguments are empty";
  EXPECT_EQ(kit.GetLocalizedString("noads"), "No video available right now.\\nTry again later.")
      << "the two characters backslash n are the game's to turn into a line break";
  EXPECT_EQ(kit.Language(), TolvKitLanguage::English);

  EXPECT_EQ(kit.GetLocalizedString("no_such_text"), "no_such_text");
  EXPECT_EQ(kit.GetLocalizedString("no_such_text", "1"), "no_such_text");
  // Two lookups missed the same id, one with an argument and one without, and still share a single
  // log line.
  EXPECT_EQ(log.Count("no text \"no_such_text\""), 1) << "logged once";
}

TEST(LocalizationFormat, ReplacesOnlyTheFiveNumberedPlaceholders) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Localization::Arguments args{"a", "b", "c", "d", "e"};
  // Only {0} to {4} are replaced, as often as they occur. Everything else stays as written: {5} is
  // past the last argument, {10} is not read as {1}, and a brace that is never closed is plain
  // text.
  for (const Case& c : std::vector<Case>{{"{0}{1}{2}{3}{4}", "abcde"},
                                         {"{4} and {0} again {0}", "e and a again a"},
                                         {"{5} {x} {} {10} {", "{5} {x} {} {10} {"},
                                         {"", ""},
                                         {"{0", "{0"}}) {
    EXPECT_EQ(Localization::Format(c.text, args), c.expected) << c.text;
  }
}

// Writes one good file, one with an entry that is not a text, and one whose root is an array and
// so cannot be used. Tests must pass config to Boot, or the engine does not look in this folder.
class LanguageTest : public SdkTest {
 protected:
  void SetUp() override {
    assets.Write("Localization/English.json", R"({"hello": "Hello {0}", "only_english": "yes"})");
    assets.Write("Localization/German.json", R"({"hello": "Hallo {0}", "count": 3})");
    assets.Write("Localization/French.json", R"(["not", "an", "object"])");
    config.assetsRoot = assets.Path();
  }
  TestSupport::TempFolder assets;
  EngineConfig config;
};

TEST_F(LanguageTest, ChangeLanguageSwitchesTextsAndKeepsThemOnFailure) {
  TestSupport::LogCapture log;
  TolvKit& kit = Boot(BaseSettings(), config);
  EXPECT_EQ(kit.GetLocalizedString("hello", "Ann"), "Hello Ann");

  kit.ChangeLanguage(TolvKitLanguage::German);
  EXPECT_EQ(kit.Language(), TolvKitLanguage::German);
  EXPECT_EQ(kit.GetLocalizedString("hello", "Ann"), "Hallo Ann");
  EXPECT_EQ(kit.GetLocalizedString("count"), "count") << "a non-text entry is skipped";
  EXPECT_NE(log.Text().find("\"count\" is not a string"), std::string::npos);

  // Different ways to fail: Unknown, a file of the wrong shape, a language without a file, and a
  // number that is cast to the enum.
  for (TolvKitLanguage bad : {TolvKitLanguage::Unknown, TolvKitLanguage::French, TolvKitLanguage::Japanese,
                              static_cast<TolvKitLanguage>(99)}) {
    kit.ChangeLanguage(bad);
    EXPECT_EQ(kit.Language(), TolvKitLanguage::German) << static_cast<int>(bad);
    EXPECT_EQ(kit.GetLocalizedString("hello", "Ann"), "Hallo Ann");
  }
  // Pins the number, so that adding or reordering languages cannot shift it unnoticed.
  EXPECT_EQ(static_cast<int>(TolvKitLanguage::Unknown), 42);
}

TEST_F(LanguageTest, LanguageOverrideOfTheConfigurationAppliesAtStart) {
  TolvKit& kit = Boot(BaseSettings(), config);
  TolvKitConfig c;
  c.languageOverride = TolvKitLanguage::German;
  kit.Start(c);
  EXPECT_EQ(kit.GetLocalizedString("hello", "Bo"), "Hallo Bo");
}

TEST_F(LanguageTest, MissingDefaultLanguageFallsBackToEnglish) {
  TolvKitSettings s = BaseSettings();
  s.defaultLanguage = TolvKitLanguage::Korean;
  TolvKit& kit = Boot(s, config);
  kit.Start({});
  EXPECT_EQ(kit.Language(), TolvKitLanguage::English);
  // Korean has no file here, and this id is found in English.json alone, so the text shows which
  // file was loaded.
  EXPECT_EQ(kit.GetLocalizedString("only_english"), "yes");
}

}  // namespace
}  // namespace SdkTests
