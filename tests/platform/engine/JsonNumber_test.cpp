/*
 * Checks the helpers that read integers out of JSON without losing anything, and a parser that
 * reports bad text through an error string instead of an exception.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/engine/JsonNumber.h"

namespace {

using nlohmann::json;
using Platform::Json::ToInteger;

TEST(JsonNumber, OnlyWholeNumbersInRangeBecomeIntegers) {
  // Each text is parsed once and then read at three widths; nullopt means that the value can't be
  // held exactly. So 3.0 passes as 3, 2.5 fails everywhere, and 256 fails only as a byte.
  struct Case {
    const char* text;
    std::optional<int32_t> asInt;
    std::optional<int64_t> asInt64;
    std::optional<uint8_t> asByte;
  } cases[] = {
      {"7", 7, 7, 7},
      {"-3", -3, -3, std::nullopt},
      {"3.0", 3, 3, 3},
      {"2.5", std::nullopt, std::nullopt, std::nullopt},
      {"2147483647", 2147483647, 2147483647, std::nullopt},
      {"2147483648", std::nullopt, 2147483648LL, std::nullopt},
      {"-2147483648", INT32_MIN, INT32_MIN, std::nullopt},
      {"-2147483649", std::nullopt, -2147483649LL, std::nullopt},
      {"3e9", std::nullopt, 3000000000LL, std::nullopt},
      {"1e20", std::nullopt, std::nullopt, std::nullopt},
      {"-1e20", std::nullopt, std::nullopt, std::nullopt},
      {"9.223372036854775807e18", std::nullopt, std::nullopt, std::nullopt},  // rounds to 2^63
      {"-9.223372036854775808e18", std::nullopt, INT64_MIN, std::nullopt},
      {"18446744073709551615", std::nullopt, std::nullopt, std::nullopt},
      {"255", 255, 255, 255},
      {"256", 256, 256, std::nullopt},
      {"true", std::nullopt, std::nullopt, std::nullopt},
      {"\"5\"", std::nullopt, std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt, std::nullopt},
  };
  // The edges of 64 bits need care. 9.223372036854775807e18 becomes the double 2^63, one more than
  // the largest int64, while -2^63 is exact and fits. 18446744073709551615 fits only an unsigned
  // 64-bit integer, and a bare cast to a signed one would turn it into -1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const json j = json::parse(c.text);
    EXPECT_EQ(ToInteger<int32_t>(j), c.asInt);
    EXPECT_EQ(ToInteger<int64_t>(j), c.asInt64);
    EXPECT_EQ(ToInteger<uint8_t>(j), c.asByte);
  }
}

TEST(JsonNumber, GetIntegerThrowsNamingTheField) {
  EXPECT_EQ(Platform::Json::GetInteger<int>(json(12.0), "level"), 12);
  try {
    (void)Platform::Json::GetInteger<int>(json::parse("1e20"), "level");
    FAIL() << "no throw";
  } catch (const json::out_of_range& e) {
    // The message has to name the field, so that whoever wrote the data can find the bad value.
    EXPECT_NE(std::string(e.what()).find("'level'"), std::string::npos) << e.what();
  }
  // A value of the wrong kind is a type_error, unlike a number that doesn't fit, which is
  // out_of_range.
  EXPECT_THROW((void)Platform::Json::GetInteger<int>(json("x"), "level"), json::type_error);
}

TEST(JsonNumber, ParseTreatsEveryJsonErrorAsMalformed) {
  // 1e400 is valid JSON grammar but overflows a double, and nlohmann reports that with a different
  // exception than a syntax error. Both must end as an empty result with a message.
  for (const char* text : {"1e400", "[-1e999]", "{\"a\": 1e400}", "{", "", "[1,]"}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(Platform::Json::Parse(text, &error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  // The newlines put the stray brace on the third line, which the message must say.
  EXPECT_TRUE(Platform::Json::Parse("{\n\"a\":\n[1,}", &error) == std::nullopt);
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
  // 1e300 is still below the largest double, about 1.8e308, so large numbers as such are not
  // refused.
  EXPECT_EQ(Platform::Json::Parse("{\"a\": 1e300}")->at("a").get<double>(), 1e300);
}

}  // namespace
