/*
 * Checks the MD5 form and that decrypting undoes encrypting, for plain text, random units and
 * multi-byte characters.
 */
#include "data/ZVEncryption.h"

#include <gtest/gtest.h>

#include <random>

#include "data/Utf16Text.h"

namespace {

TEST(ZVEncryption, Md5SumIsLowerCaseHexOfUtf8) {
  EXPECT_EQ(ZVEncryption::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ZVEncryption::Md5Sum("BonusInfo").size(), 32u);
  EXPECT_EQ(ZVEncryption::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(ZVEncryption, ScrambleKeepsLengthAndChangesText) {
  std::string text = "Name,Value\nalpha,1\n";
  std::string scrambled = ZVEncryption::SimpleEncrypt(text);
  EXPECT_NE(scrambled, text);
  EXPECT_EQ(ZVEncryption::SimpleDecrypt(scrambled), text);
  std::u16string units = u"abc";
  EXPECT_EQ(ZVEncryption::SimpleEncrypt(units).size(), units.size());
}

TEST(ZVEncryption, AnyUnitsRoundTripIncludingWrapAroundAndSurrogates) {
  // The fixed seed makes each run use the same units, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    std::u16string units;
    for (int i = 0; i < 40; ++i) units += static_cast<char16_t>(rng() % 65536);
    // Lands at index 40, where the key is 23, and wraps round to 0x0016.
    units += u'\xFFFF';
    units += u'\xFFF0';
    // Shifted by 53 to 0xD835, still an unpaired surrogate, so the stored form below has to carry
    // it.
    units += u'\xD800';
    EXPECT_EQ(ZVEncryption::SimpleDecrypt(ZVEncryption::SimpleEncrypt(units)), units);
    // Through the stored UTF-8 form too.
    std::string stored = Utf16Text::ToUtf8(ZVEncryption::SimpleEncrypt(units));
    EXPECT_EQ(ZVEncryption::SimpleDecrypt(Utf16Text::FromUtf8(stored)), units);
  }
}

TEST(ZVEncryption, Utf8TextWithAnyCharactersRoundTrips) {
  // The four-byte character becomes a surrogate pair whose halves are shifted by different keys.
  std::string text = "caf\xC3\xA9 \xE4\xB8\xAD \xED\x95\x9C \xF0\x9F\x98\x80 end";
  EXPECT_EQ(ZVEncryption::SimpleDecrypt(ZVEncryption::SimpleEncrypt(text)), text);
}

}  // namespace
