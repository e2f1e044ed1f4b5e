/*
 * Checks the conversion between UTF-8 and Windows-1251, and case changes and trimming on the
 * converted text.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

TEST(Cp1251Literal, RussianLettersBecomeOneBytePerCharacter) {
  const std::string s = "АЯаяЁё №"_w;
  ASSERT_EQ(s.size(), 8u);
  // The letters from А to я fill 0xC0 to 0xFF without a gap, but Ё and ё lie outside that range.
  const unsigned char expected[] = {0xC0, 0xDF, 0xE0, 0xFF, 0xA8, 0xB8, 0x20, 0xB9};
  for (std::size_t i = 0; i < s.size(); ++i) EXPECT_EQ(static_cast<unsigned char>(s[i]), expected[i]) << i;
}

TEST(Cp1251Conversion, RoundTripsEveryAssignedByte) {
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned in Windows-1251
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(text::Utf8ToCp1251(text::Cp1251ToUtf8(one)), one) << b;
  }
}

TEST(Cp1251Conversion, UnknownCharactersBecomeQuestionMarks) {
  EXPECT_EQ(text::Utf8ToCp1251("a\xE4\xB8\xAD" "b"), "a?b");  // a CJK character
  // The byte 0xFF never occurs in UTF-8, so it alone is replaced and the x after it is kept.
  EXPECT_EQ(text::Utf8ToCp1251("\xFF" "x"), "?x");            // broken UTF-8
}

TEST(Cp1251Case, UpperAndLowerCoverCyrillic) {
  EXPECT_EQ(text::UpperCase("лесничество ё"_w), "ЛЕСНИЧЕСТВО Ё"_w);
  EXPECT_EQ(text::LowerCase("ABC Ж"_w), "abc ж"_w);
  EXPECT_EQ(text::Trim("  x y \t"), "x y");
}
