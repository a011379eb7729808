/*
 * Checks Crypto against published test vectors, round trips and malformed input. Fixed vectors pin
 * the exact output, which a round trip alone cannot do, since matching mistakes in both directions
 * would cancel out. Random data is used where the result must hold for any input, and fixed keys
 * where a rejection must be repeatable.
 */
#include "platform/net/Crypto.h"

#include <gtest/gtest.h>

#include <set>

#include "testing/LogCapture.h"

namespace platform {
namespace {

// value() throws on malformed hex, so a typo in a test constant fails the test instead of passing
// as empty bytes.
Bytes Hex(std::string_view hex) {
  return Crypto::FromHex(hex).value();
}

std::string Str(const Bytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

TEST(CryptoTest, Md5KnownAnswers) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  // The 80-digit input is longer than one 64-byte MD5 block, so the state has to carry over
  // between blocks.
  for (const auto& [input, digest] : cases) EXPECT_EQ(Crypto::Md5Hex(input), digest) << input;
  EXPECT_EQ(Crypto::Md5("abc").size(), 16u);
}

TEST(CryptoTest, Sha256KnownAnswers) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  // The 56-byte input fits one block, but its padding does not: 56 + 1 + 8 is 65, over the 64
  // available, so a second block is needed.
  for (const auto& [input, digest] : cases) EXPECT_EQ(Crypto::Sha256Hex(input), digest) << input;
}

TEST(CryptoTest, HmacMd5Rfc2202) {
  struct Case {
    std::string key;
    std::string data;
    std::string mac;
  };
  const Case cases[] = {
      {std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
      {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
      {std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
      // Keys longer than the block size are hashed first.
      {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
  };
  for (const auto& c : cases) EXPECT_EQ(Crypto::HmacMd5Hex(c.key, c.data), c.mac) << c.data;
  EXPECT_EQ(Crypto::ToHex(Crypto::HmacMd5("Jefe", "what do ya want for nothing?")),
            "750c783e6ab0b503eaa86e310a5db738");
}

TEST(CryptoTest, DesCbcFixedVectorWithPadding) {
  const Bytes key = Hex("0123456789abcdef");
  const Bytes iv = Hex("1234567890abcdef");
  const auto cipher = Crypto::DesCbcEncrypt(key, iv, Crypto::View("Now is the time for all "));
  // Stops the test here on failure, because the lines below dereference the optional.
  ASSERT_TRUE(cipher);
  // Aligned input gains a whole block of padding.
  EXPECT_EQ(Crypto::ToHex(*cipher),
            "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f662c16a27e4fcf277");
  const auto plain = Crypto::DesCbcDecrypt(key, iv, *cipher);
  ASSERT_TRUE(plain);
  EXPECT_EQ(Str(*plain), "Now is the time for all ");
}

TEST(CryptoTest, DesCbcRoundTripsEveryPaddingLength) {
  const Bytes key = Crypto::RandomBytes(8);
  const Bytes iv = Crypto::RandomBytes(8);
  // Lengths 0 to 7 need 8 down to 1 bytes of padding, and going on to 17 repeats this with one and
  // two full blocks in front. Length 7 gives 8 bytes, 8 gives 16 and 17 gives 24.
  for (std::size_t length = 0; length <= 17; ++length) {
    const std::string text(length, 'x');
    const auto cipher = Crypto::DesCbcEncrypt(key, iv, Crypto::View(text));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), (length / 8 + 1) * 8);
    const auto plain = Crypto::DesCbcDecrypt(key, iv, *cipher);
    ASSERT_TRUE(plain);
    EXPECT_EQ(Str(*plain), text);
  }
}

TEST(CryptoTest, DesCbcRejectsBadInput) {
  testing_support::LogCapture capture;
  const Bytes key = Hex("0123456789abcdef");
  const Bytes iv = Hex("1234567890abcdef");
  // One byte too few for the key, then one too many for the IV.
  EXPECT_FALSE(Crypto::DesCbcEncrypt(Bytes(7), iv, Crypto::View("a")));
  EXPECT_FALSE(Crypto::DesCbcEncrypt(key, Bytes(9), Crypto::View("a")));
  EXPECT_FALSE(Crypto::DesCbcDecrypt(key, iv, Bytes{}));
  EXPECT_FALSE(Crypto::DesCbcDecrypt(key, iv, Bytes(12)));

  // 11 bytes of text plus 5 of padding make two blocks.
  auto cipher = *Crypto::DesCbcEncrypt(key, iv, Crypto::View("secret save"));
  Bytes otherKey = key;
  // DES ignores the lowest bit of each key byte, so flipping that one would still decrypt. Key, IV
  // and text are fixed because a random wrong key could now and then produce valid padding by
  // chance.
  otherKey[0] ^= 0x10;  // not just a parity bit
  EXPECT_FALSE(Crypto::DesCbcDecrypt(otherKey, iv, cipher));
  // Changing the last ciphertext byte scrambles the whole final block, including the padding.
  cipher.back() ^= 0xff;
  EXPECT_FALSE(Crypto::DesCbcDecrypt(key, iv, cipher));
  EXPECT_GE(capture.Count(LogLevel::Error), 5);
}

TEST(CryptoTest, Base64Rfc4648AndRoundTrip) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Crypto::Base64Encode(Crypto::View(plain)), encoded);
    const auto decoded = Crypto::Base64Decode(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(Str(*decoded), plain);
  }
  // 257 is 85 groups of three plus 2 bytes, so the encoding ends in a single '='.
  const Bytes binary = Crypto::RandomBytes(257);
  EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(binary)), binary);
  EXPECT_EQ(Str(*Crypto::Base64Decode("Zm9v\nYmFy")), "foobar");
}

TEST(CryptoTest, Base64RejectsMalformedText) {
  testing_support::LogCapture capture;
  // Covers missing padding, too much padding, data after padding, a lone character and characters
  // outside the alphabet.
  for (const char* bad : {"Zg", "Zm9", "Zm9v!", "Zg===", "Zg==Zg==", "Z", "@@@@"}) {
    EXPECT_FALSE(Crypto::Base64Decode(bad)) << bad;
  }
}

TEST(CryptoTest, HexConversion) {
  EXPECT_EQ(Crypto::FromHex("0aFF"), (Bytes{0x0a, 0xff}));
  EXPECT_EQ(Crypto::ToHex(Bytes{0x00, 0xab}), "00ab");
  EXPECT_FALSE(Crypto::FromHex("abc"));
  EXPECT_FALSE(Crypto::FromHex("zz"));
}

TEST(CryptoTest, RandomBytesDiffer) {
  std::set<Bytes> seen;
  // The set drops duplicates, so a size of 8 means that all draws differed; a chance match of 16
  // random bytes is negligible.
  for (int i = 0; i < 8; ++i) seen.insert(Crypto::RandomBytes(16));
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_TRUE(Crypto::RandomBytes(0).empty());
}

}  // namespace
}  // namespace platform
