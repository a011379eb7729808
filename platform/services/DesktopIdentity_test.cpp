#include "platform/services/DesktopIdentity.h"

#include <gtest/gtest.h>

#include "platform/io/Preferences.h"
#include "platform/net/Crypto.h"
#include "platform/net/Json.h"
#include "platform/services/DesktopAppleSignIn.h"
#include "platform/services/DesktopFacebookSignIn.h"
#include "platform/services/DesktopGooglePlayGames.h"
#include "platform/services/IdentityToken.h"
#include "platform/services/Services.h"
#include "testing/IdentityKeyFile.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace platform {
namespace {

constexpr std::int64_t kNow = 1'800'000'000;

class DesktopIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services::Reset();
    Preferences::DeleteAll();
  }
  void TearDown() override { Services::Reset(); }

  std::optional<IdentityClaims> Check(const std::string& token, std::int64_t at = kNow) const {
    return IdentityToken::Verify(token, keyFile_.key(), at);
  }

  testing_support::TempDir dir_;
  testing_support::IdentityKeyFile keyFile_{dir_.path()};
  testing_support::LogCapture log_;
};

TEST_F(DesktopIdentityTest, TokensAreSignedWithTheKeyTheServerKeepsOnThisMachine) {
  const std::filesystem::path missing = dir_.path() / "no-server-yet" / "identity-key";
  struct Case {
    const char* name;
    std::filesystem::path file;
    const char* environment;  // SKYREND_IDENTITY_KEY; null: not set
    std::string key;          // the key tokens verify with; empty: no token is issued
  };
  const Case cases[] = {
      {"the server's key file", keyFile_.file(), nullptr, keyFile_.key()},
      {"the deployment's key comes first", keyFile_.file(), "deployment-key", "deployment-key"},
      {"no server has run yet", missing, nullptr, ""},
      {"no key file named", "", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    DesktopIdentity::SetKeyFile(c.file);
    if (c.environment) ::setenv("SKYREND_IDENTITY_KEY", c.environment, 1);
    DesktopIdentity identity("apple");
    identity.now = [] { return kNow; };
    SignInResult answer = identity.Answer(300);
    ::unsetenv("SKYREND_IDENTITY_KEY");
    EXPECT_EQ(answer.success, !c.key.empty());
    if (c.key.empty()) {
      EXPECT_EQ(answer.error, "error");
      EXPECT_TRUE(log_.Contains("no identity key"));
      continue;
    }
    EXPECT_TRUE(IdentityToken::Verify(answer.token, c.key, kNow).has_value());
    EXPECT_FALSE(log_.Contains(c.key)) << "the key is never logged";
  }
  // A server started after the game is followed: the file is read at each sign-in.
  DesktopIdentity::SetKeyFile(missing);
  std::string made = IdentityToken::ReadOrMakeKeyFile(missing);
  ASSERT_FALSE(made.empty());
  DesktopIdentity identity("apple");
  identity.now = [] { return kNow; };
  EXPECT_TRUE(IdentityToken::Verify(identity.IssueToken(300), made, kNow).has_value());
  DesktopIdentity::SetKeyFile(keyFile_.file());
}

TEST_F(DesktopIdentityTest, TheSubjectIsMadeOnceAndKeptForTheNextRun) {
  std::string first = DesktopIdentity("facebook").Subject();
  ASSERT_FALSE(first.empty());
  // A second run: the preferences come back from their file.
  Preferences::Reload();
  EXPECT_EQ(DesktopIdentity("facebook").Subject(), first);
  // Each provider has an identity of its own.
  EXPECT_NE(DesktopIdentity("apple").Subject(), first);
}

TEST_F(DesktopIdentityTest, ADamagedStoredSubjectIsReplacedWithAWarning) {
  Preferences::SetString("desktop_google_games_subject", "not a.subject");
  std::string subject = DesktopIdentity("google_games").Subject();
  EXPECT_NE(subject, "not a.subject");
  EXPECT_FALSE(subject.empty());
  EXPECT_TRUE(log_.Contains("unreadable"));
  EXPECT_EQ(Preferences::GetString("desktop_google_games_subject"), subject);
}

TEST_F(DesktopIdentityTest, TokensVerifyForTheirProviderAndSubjectAndNeverRepeat) {
  DesktopIdentity identity("google_games");
  identity.now = [] { return kNow; };
  std::string a = identity.IssueToken(300);
  std::string b = identity.IssueToken(300);
  EXPECT_NE(a, b);
  for (const std::string& token : {a, b}) {
    auto claims = Check(token);
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->provider, "google_games");
    EXPECT_EQ(claims->subject, identity.Subject());
  }
  EXPECT_FALSE(Check(a, kNow + 400).has_value());
}

struct OutcomeCase {
  const char* name;
  SignInOutcome outcome;
  bool success;
  bool cancelled;
  const char* appleError;
};

constexpr OutcomeCase kOutcomes[] = {
    {"grant", SignInOutcome::Grant, true, false, ""},
    {"refusal", SignInOutcome::Refuse, false, false, "1004"},
    {"cancel", SignInOutcome::Cancel, false, true, "1001"},
    {"error", SignInOutcome::Error, false, false, "1000"},
};

TEST_F(DesktopIdentityTest, FacebookAnswersAsScriptedAndGrantsAVerifiableToken) {
  for (const OutcomeCase& c : kOutcomes) {
    SCOPED_TRACE(c.name);
    DesktopFacebookSignIn facebook;
    facebook.identity().outcome = c.outcome;
    facebook.Initialize({});
    std::optional<SignInResult> result;
    facebook.LogIn({"email"}, [&](const SignInResult& r) { result = r; });
    EXPECT_FALSE(result.has_value());  // answers through the queue
    Services::Queue().Update(0.0);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->success, c.success);
    EXPECT_EQ(result->cancelled, c.cancelled);
    EXPECT_EQ(facebook.IsLoggedIn(), c.success);
    if (!c.success) {
      EXPECT_FALSE(result->error.empty());
      EXPECT_TRUE(facebook.CurrentAccessToken().token.empty());
      continue;
    }
    auto claims = Check(result->token, facebook.identity().now());
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->provider, "facebook");
    EXPECT_EQ(result->userId, claims->subject);
    EXPECT_EQ(facebook.CurrentAccessToken().token, result->token);
  }
}

TEST_F(DesktopIdentityTest, AnExpiredFacebookTokenCountsAsLoggedOut) {
  DesktopFacebookSignIn facebook;
  std::int64_t now = kNow;
  facebook.identity().now = [&] { return now; };
  facebook.Initialize({});
  facebook.LogIn({"email"}, {});
  Services::Queue().Update(0.0);
  ASSERT_TRUE(facebook.IsLoggedIn());
  now += DesktopFacebookSignIn::kTokenLifetimeSeconds;
  EXPECT_FALSE(facebook.IsLoggedIn());
  EXPECT_TRUE(facebook.CurrentAccessToken().token.empty());
}

TEST_F(DesktopIdentityTest, FacebookGraphListsTheGrantedPermissions) {
  DesktopFacebookSignIn facebook;
  std::string raw = "unanswered";
  facebook.GraphRequest("/me/permissions", [&](const std::string& r) { raw = r; });
  Services::Queue().Update(0.0);
  EXPECT_EQ(raw, "");  // logged out
  facebook.Initialize({});
  facebook.LogIn({"email"}, {});
  Services::Queue().Update(0.0);
  facebook.GraphRequest("/me/permissions", [&](const std::string& r) { raw = r; });
  Services::Queue().Update(0.0);
  Json reply = Json::parse(raw);
  EXPECT_EQ(reply["data"],
            Json::parse(R"([{"permission":"email","status":"granted"},)"
                        R"({"permission":"public_profile","status":"granted"}])"));
}

TEST_F(DesktopIdentityTest, AppleAnswersOnUpdateWithTheBase64OfASignedCode) {
  for (const OutcomeCase& c : kOutcomes) {
    SCOPED_TRACE(c.name);
    DesktopAppleSignIn apple;
    apple.identity().outcome = c.outcome;
    EXPECT_TRUE(apple.IsSupported());
    std::optional<SignInResult> result;
    apple.LogInWithEmail([&](const SignInResult& r) { result = r; });
    Services::Queue().Update(0.0);
    EXPECT_FALSE(result.has_value());  // waits for the per-frame pump
    apple.Update();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->success, c.success);
    EXPECT_EQ(result->error, c.appleError);
    if (!c.success) continue;
    auto bytes = Crypto::Base64Decode(result->token);
    ASSERT_TRUE(bytes.has_value());
    auto claims = Check(std::string(bytes->begin(), bytes->end()), apple.identity().now());
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->provider, "apple");
  }
}

TEST_F(DesktopIdentityTest, GooglePlayGamesSignsInAsScriptedAndHandsOutFreshCodes) {
  for (const OutcomeCase& c : kOutcomes) {
    SCOPED_TRACE(c.name);
    DesktopGooglePlayGames games;
    games.identity().outcome = c.outcome;
    games.silentOutcome = c.outcome;
    std::optional<SignInResult> signIn;
    games.SignInSilently([&](const SignInResult& r) { signIn = r; });
    Services::Queue().Update(0.0);
    ASSERT_TRUE(signIn.has_value());
    EXPECT_EQ(signIn->success, c.success);
    EXPECT_EQ(signIn->cancelled, c.cancelled);
    EXPECT_EQ(games.IsSignedIn(), c.success);
    EXPECT_EQ(games.PlayerDisplayName().empty(), !c.success);
    std::vector<SignInResult> codes;
    for (int i = 0; i < 2; ++i) {
      games.RequestServerAuthCode(true, [&](const SignInResult& r) { codes.push_back(r); });
    }
    Services::Queue().Update(0.0);
    ASSERT_EQ(codes.size(), 2u);
    if (!c.success) {
      EXPECT_FALSE(codes[0].success);
      EXPECT_TRUE(codes[0].token.empty());
      continue;
    }
    EXPECT_NE(codes[0].token, codes[1].token);
    auto claims = Check(codes[1].token, games.identity().now());
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->provider, "google_games");
    EXPECT_EQ(claims->subject, signIn->userId);
  }
}

TEST_F(DesktopIdentityTest, GooglePlayGamesStartsSignedOutUntilThePlayerSignsIn) {
  DesktopGooglePlayGames games;
  std::vector<SignInResult> answers;
  auto keep = [&](const SignInResult& r) { answers.push_back(r); };
  games.SignInSilently(keep);
  Services::Queue().Update(0.0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].success);
  EXPECT_EQ(answers[0].error, "not signed in");
  EXPECT_FALSE(games.IsSignedIn());
  games.RequestServerAuthCode(true, keep);
  Services::Queue().Update(0.0);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1].token.empty());

  // The player asks: the stable local identity, and later silent sign-ins find it.
  games.SignIn(keep);
  games.SignInSilently(keep);
  games.RequestServerAuthCode(true, keep);
  Services::Queue().Update(0.0);
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_TRUE(answers[2].success);
  EXPECT_EQ(answers[2].userId, games.identity().Subject());
  EXPECT_TRUE(answers[3].success);
  EXPECT_EQ(answers[3].userId, answers[2].userId);
  auto claims = Check(answers[4].token, games.identity().now());
  ASSERT_TRUE(claims.has_value());
  EXPECT_EQ(claims->subject, answers[2].userId);
}

}  // namespace
}  // namespace platform
