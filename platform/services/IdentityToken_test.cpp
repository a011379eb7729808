/*
 * Checks signing and verifying on tokens in memory, and the key file functions on real files in
 * temporary folders. Refusals are mostly matched against a fragment of the error text as well, so
 * that a case does not pass for the wrong reason. The concurrent test also looks at the file's
 * mode and at what is left in its folder.
 */
#include "platform/services/IdentityToken.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "testing/TempDir.h"

namespace {

using platform::IdentityToken;

TEST(IdentityTokenTest, AGoodTokenGivesItsClaimsAndEveryForgeryIsRefused) {
  // Two characters are enough here: Make and Verify only ask for a key that is not empty, while
  // the minimum length applies to key files.
  const std::string key = "k1";
  std::string good = IdentityToken::Make("apple", "user_7", 2000, key);
  auto claims = IdentityToken::Verify(good, key, 1000);
  ASSERT_TRUE(claims);
  EXPECT_EQ(claims->provider, "apple");
  EXPECT_EQ(claims->subject, "user_7");
  EXPECT_EQ(claims->expiry, 2000);

  std::string tampered = good;
  // The new subject has the same length and allowed characters, so the form check passes and only
  // the signature gives the change away.
  tampered.replace(tampered.find("user_7"), 6, "user_8");
  struct Case {
    const char* name;
    std::string token, key;
    long long now;
    const char* why;
  };
  // The expired row uses a time equal to the expiry, the first moment of refusal. The row with a
  // bad number needs no valid mac, because the expiry is parsed before the signature is compared.
  const Case cases[] = {
      {"another key", good, "k2", 1000, "signature"},
      {"another subject", tampered, key, 1000, "signature"},
      {"expired", good, key, 2000, "expired"},
      {"too few parts", "apple.user_7.2000", key, 1000, "form"},
      {"too many parts", good + ".x", key, 1000, "form"},
      {"expiry not a number", "apple.user_7.20x0." + std::string(64, '0'), key, 1000, "number"},
      {"empty", "", key, 1000, "form"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(IdentityToken::Verify(c.token, c.key, c.now, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  EXPECT_EQ(IdentityToken::Make("apple", "a.b", 1, key), "");
  EXPECT_EQ(IdentityToken::Make("", "a", 1, key), "");
}

TEST(IdentityTokenTest, WithoutAKeyNothingIsSignedOrAccepted) {
  EXPECT_EQ(IdentityToken::Make("apple", "user_7", 2000, ""), "");
  // Well formed and not yet expired, so the expected message shows that the empty key alone is
  // what stops it.
  std::string signedWithEmpty = "apple.user_7.2000." + std::string(64, '0');
  std::string error;
  EXPECT_FALSE(IdentityToken::Verify(signedWithEmpty, "", 1000, &error));
  EXPECT_NE(error.find("no identity key"), std::string::npos) << error;
}

TEST(IdentityTokenTest, AKeyFileHoldsOneLineOfAtLeast32PrintableCharacters) {
  testing_support::TempDir dir;
  const std::string key(40, 'k');
  struct Case {
    const char* name;
    std::optional<std::string> content;  // none: no file
    std::string key;                     // empty: refused
  };
  // Only line breaks at the end are stripped, so the one between two lines remains and is refused
  // as a control character. The 31 characters are one below the minimum.
  const Case cases[] = {
      {"a key and its line break", key + "\n", key},
      {"a key from an editor that writes CRLF", key + "\r\n", key},
      {"a key alone", key, key},
      {"no file", std::nullopt, ""},
      {"empty", "", ""},
      {"too short", std::string(31, 'k'), ""},
      {"two lines", key + "\n" + key + "\n", ""},
      {"a blank inside", std::string(20, 'k') + " " + std::string(20, 'k'), ""},
      {"a control character", std::string(20, 'k') + "\x01" + std::string(20, 'k'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir.path() / "identity-key";
    // Each round starts without a file; otherwise the row that writes none would read the one from
    // the row before.
    std::filesystem::remove(file);
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the read.
    if (c.content) std::ofstream(file, std::ios::binary) << *c.content;
    std::string error;
    EXPECT_EQ(IdentityToken::ReadKeyFile(file, &error), c.key);
    EXPECT_EQ(error.empty(), !c.key.empty()) << error;
    if (!c.key.empty()) continue;
    EXPECT_NE(error.find(file.string()), std::string::npos) << "says where it looked";
  }
}

TEST(IdentityTokenTest, ServersStartingTogetherOnOneFolderKeepOneNewKey) {
  testing_support::TempDir dir;
  // The folder "state" does not exist yet, so the threads race to create it as well as the key.
  const std::filesystem::path file = dir.path() / "state" / "identity-key";
  constexpr int kServers = 8;
  // Sized before the threads start: each writes its own element and nothing reallocates, so no
  // lock is needed.
  std::vector<std::string> keys(kServers);
  std::vector<std::thread> threads;
  for (int i = 0; i < kServers; ++i) {
    threads.emplace_back([&, i] { keys[i] = IdentityToken::ReadOrMakeKeyFile(file); });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 1u);
  // Eight failures would also give one distinct value, the empty string; the length of 64, two hex
  // digits for each of 32 bytes, rules that out.
  ASSERT_EQ(keys[0].size(), 64u);
  EXPECT_EQ(IdentityToken::ReadKeyFile(file), keys[0]);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // No temporaries are left beside it.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    ++entries;
    EXPECT_EQ(entry.path(), file);
  }
  EXPECT_EQ(entries, 1);
  // A second start keeps it.
  EXPECT_EQ(IdentityToken::ReadOrMakeKeyFile(file), keys[0]);
}

// Creating the folder fails silently, so the error checked here comes from the temporary file that
// cannot be opened.
TEST(IdentityTokenTest, AKeyFileThatCannotBeWrittenGivesNoKeyAndSaysWhy) {
  testing_support::TempDir dir;
  // A plain file stands where the folder would be.
  std::ofstream(dir.path() / "state") << "not a folder";
  std::string error;
  EXPECT_EQ(IdentityToken::ReadOrMakeKeyFile(dir.path() / "state" / "identity-key", &error), "");
  EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

}  // namespace
