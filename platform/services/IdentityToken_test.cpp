#include "platform/services/IdentityToken.h"

#include <gtest/gtest.h>

namespace {

using platform::IdentityToken;

TEST(IdentityTokenTest, AGoodTokenGivesItsClaimsAndEveryForgeryIsRefused) {
  const std::string key = "k1";
  std::string good = IdentityToken::Make("apple", "user_7", 2000, key);
  auto claims = IdentityToken::Verify(good, key, 1000);
  ASSERT_TRUE(claims);
  EXPECT_EQ(claims->provider, "apple");
  EXPECT_EQ(claims->subject, "user_7");
  EXPECT_EQ(claims->expiry, 2000);

  std::string tampered = good;
  tampered.replace(tampered.find("user_7"), 6, "user_8");
  struct Case {
    const char* name;
    std::string token, key;
    long long now;
    const char* why;
  };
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

}  // namespace
