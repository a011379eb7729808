/*
 * Checks encryption, the digest transform and the byte helpers through round trips, damaged input
 * and fixed expected bytes. Since the IV is random, ciphertext is judged by its size and by what
 * it decrypts to, not by its content. Tests that expect logged errors or run with foreign keys
 * hold a log capture.
 */
#include "data/CryptoController.h"

#include <gtest/gtest.h>

#include "testing/LogCapture.h"

namespace {

TEST(CryptoControllerTest, EncryptionRoundTripsWithAFreshIvEachTime) {
  CryptoController crypto;
  const std::string text = "{\"saveString\":\"h\\u00e9llo\",\"saveCount\":3}";
  platform::Bytes a = crypto.EncryptToBytes(text);
  platform::Bytes b = crypto.EncryptToBytes(text);
  // An IV and at least one cipher block make 16 bytes the minimum for non-empty text.
  ASSERT_GE(a.size(), 16u);
  EXPECT_EQ(a.size() % 8, 0u);
  // Equal results would need two equal random 8-byte IVs.
  EXPECT_NE(a, b);
  EXPECT_EQ(crypto.DecryptFromBytes(a), text);
  EXPECT_EQ(crypto.DecryptFromBytes(b), text);
  EXPECT_EQ(crypto.Decrypt(crypto.Encrypt(text)), text);
}

TEST(CryptoControllerTest, EmptyInputsGiveEmptyOutputs) {
  CryptoController crypto;
  EXPECT_TRUE(crypto.EncryptToBytes("").empty());
  EXPECT_EQ(crypto.Encrypt(""), "");
  EXPECT_EQ(crypto.DecryptFromBytes({}), "");
  EXPECT_EQ(crypto.Decrypt(""), "");
}

TEST(CryptoControllerTest, WrongLengthsAndPaddingThrow) {
  testing_support::LogCapture log;
  CryptoController crypto;
  platform::Bytes good = crypto.EncryptToBytes("some save text");
  struct Case {
    const char* name;
    platform::Bytes bytes;
  };
  // In a chain of blocks a change to one block's byte lands on the same byte of the next block's
  // text: the last byte of the one before the last turns the padding length (2 for 14 bytes)
  // into 88, never valid. Damaging the last block itself leaves a valid padding one time in 256.
  platform::Bytes flipped = good;
  // The data is 24 bytes long, so the index is 24 - 1 - 8 = 15, the last byte of the first cipher
  // block after the IV.
  flipped[flipped.size() - 1 - platform::Crypto::kDesBlockSize] ^= 0x5A;
  const Case cases[] = {
      {"shorter than an IV", platform::Bytes(5, 1)},
      {"IV only", platform::Bytes(good.begin(), good.begin() + 8)},
      {"not a multiple of 8", platform::Bytes(good.begin(), good.end() - 3)},
      {"damaged last block", flipped},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(crypto.DecryptFromBytes(c.bytes), SaveDecryptError) << c.name;
  }
  EXPECT_THROW(crypto.Decrypt("not base64!"), SaveDecryptError);
}

TEST(CryptoControllerTest, OtherKeyMaterialCannotReadTheFile) {
  testing_support::LogCapture log;
  CryptoController builtIn;
  // 256 times 'a' is well-formed material, so this key is really used instead of falling back to
  // the built-in one.
  CryptoController other({std::string(256, 'a'), ""});
  platform::Bytes bytes = builtIn.EncryptToBytes("secret-ish progress");
  // Both outcomes are right: a wrong key usually breaks the padding and throws, but now and then
  // the padding looks valid and other text comes out.
  try {
    EXPECT_NE(other.DecryptFromBytes(bytes), "secret-ish progress");
  } catch (const SaveDecryptError&) {
  }
  EXPECT_NE(builtIn.bytes1(), other.bytes1());
}

TEST(CryptoControllerTest, MalformedKeyMaterialFallsBackWithoutLoggingIt) {
  testing_support::LogCapture log;
  // Wrong twice over: too short, and ending in letters that are not hex.
  const std::string bad = "0123456789abcdefXYZ";
  CryptoController controller({bad, ""});
  EXPECT_EQ(controller.bytes1(), CryptoController().bytes1());
  // Just the malformed controller logs. The default one compared above has empty settings, which
  // select the built-in key silently.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_FALSE(log.Contains(bad));
}

TEST(CryptoControllerTest, DigestTransformIsAnInvolutionThatKeepsHex) {
  CryptoController crypto;
  const std::string digest = CryptoController::HashSHA256("{}");
  EXPECT_EQ(digest, "44136fa355b3678a1146ad16f7e8649e94fb4fc21fe77e8310c060f61caaff8a");
  std::string hidden = crypto.TransformDigest(digest);
  EXPECT_NE(hidden, digest);
  EXPECT_EQ(hidden.size(), digest.size());
  EXPECT_EQ(hidden.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(crypto.TransformDigest(hidden), digest);
  // Mixes characters that pass unchanged (upper case, dashes, the two bytes of an accented letter)
  // with "ab", which is transformed and must return after the second pass.
  const std::string odd = "XYZ-\xC3\xA9-ab";
  EXPECT_EQ(crypto.TransformDigest(crypto.TransformDigest(odd)), odd);
  CryptoController otherKey({"", "another digest key"});
  EXPECT_NE(otherKey.TransformDigest(digest), hidden);
}

TEST(CryptoControllerTest, ByteHelpers) {
  EXPECT_EQ(CryptoController::GetBytesFromHexString("0aff"), (platform::Bytes{0x0A, 0xFF}));
  EXPECT_EQ(CryptoController::GetBytesFromHexString("0aF"), (platform::Bytes{0x0A}));
  // The accented letter is two bytes in UTF-8 but one UTF-16 unit, hence four bytes for the two
  // characters.
  EXPECT_EQ(CryptoController::GetBytes("A\xC3\xA9"), (platform::Bytes{0x41, 0x00, 0xE9, 0x00}));
}

}  // namespace
