// Accounts on the local server: e-mail accounts confirmed through the outbox, password change
// and reset, import onto a second device, sign-in provider tokens and the server's own key,
// attempt limits and delays, hashes taking turns, scheduled deletion on the server's clock and
// the schema step that brought the account columns.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "localserver/accounts/AccountSupport.h"
#include "localserver/core/ServerCrypto.h"
#include "localserver/core/ServerTestFixture.h"
#include "platform/net/Crypto.h"
#include "platform/services/IdentityToken.h"

namespace {

using platform::IdentityToken;
using platform::Json;

// Nine characters, so it passes the length check that refuses the five of "five5". CreateEmail
// uses it unless told otherwise, and the first test searches the server's logs for it, so keep it
// distinctive enough not to turn up in a log line by chance.
constexpr const char* kPassword = "hunter_42";
// The statements a sync that moves nothing still sends one at a time: the token, and the reads
// bound to the clock or to the running event.
constexpr int kSyncStatementsOneByOne = 16;

// Accounts here are built only through the server's own endpoints: a create request leaves a
// message in the outbox folder, OutboxLinks reads the link back and OpenLink confirms it. Time
// moves by AdvanceClock. The tests that change accounts_ restart the server afterwards, so the
// server runs on the changed settings. Clients, outbox and database belong to one test, so message
// counts add up from its first mail.
class AccountTest : public BackendTestFixture {
 protected:
  // The client holds the session token and the advertising id, while `id` names the account. They
  // are kept apart because a device can move to another account: after an import a test sets
  // client.token and, for a device that had its own player, `id` as well. Requests with a token
  // the server has replaced get 401.
  struct Player {
    ProtocolTestClient client;
    std::string id;
  };

  // Registers with the running server, so each call adds a real row to the players table. A test
  // that compares row counts has to create its players before it takes the first count.
  Player NewPlayer() {
    Player player{Client(), ""};
    player.id = Register(player.client);
    return player;
  }

  // The body is taken by value and both ids are written last, so they replace whatever the caller
  // put under those names. With no body given, the request carries just the two ids.
  ProtocolReply Call(Player& player, const std::string& path, Json body = Json::object()) {
    body["ad_id"] = player.client.adId;
    body["player_id"] = player.id;
    return player.client.Post(path, body);
  }

  // A 200 here only starts the account: the address waits until its link is opened, and sync goes
  // on showing an empty e-mail. ConfirmedEmailAccount does both steps.
  ProtocolReply CreateEmail(Player& player, const std::string& email,
                            const std::string& password = kPassword) {
    return Call(
        player, "/account/create",
        {{"email", email}, {"password", password}, {"language", "English"}, {"current_stage", 12}});
  }

  // An import request from a device that is not signed in to the account.
  ProtocolReply Import(const std::string& path, const Json& proof,
                       const std::string& from = "") {
    // A new client that has not registered, and no player_id in the body: the server can find the
    // account only by the proof itself. Binding the source address has to come before the post,
    // since the sign-in limits count by the address the connection comes from.
    ProtocolTestClient device = Client();
    if (!from.empty()) device.Raw().set_interface(from);
    Json body = proof;
    body["ad_id"] = device.adId;
    return device.Post(path, body);
  }

  // `from` is the loopback address the request leaves from ("127.0.0.7"); empty: 127.0.0.1.
  ProtocolReply ImportEmail(const std::string& path, const std::string& email,
                            const std::string& password, const std::string& from = "") {
    return Import(path, {{"email", email}, {"password", password}}, from);
  }

  // An empty key means the server's configured one, which keeps most calls short. A test that
  // clears accounts_.identityKey has to pass a key itself, because the fallback is then empty too.
  // A negative lifetime makes an expired token: -1 puts the expiry one second before now.
  std::string Token(const std::string& provider, const std::string& subject,
                    long long lifetimeSeconds = 600, const std::string& key = "") {
    // The shift that AdvanceClock builds up is added to the real time, so the expiry is reckoned
    // on the server's clock. Without it, a token made after a jump of 30 hours with the usual 600
    // seconds would arrive long expired.
    long long now = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count() +
                    clockShift_.load();
    std::string token = IdentityToken::Make(provider, subject, now + lifetimeSeconds,
                                            key.empty() ? accounts_.identityKey : key);
    // Apple's token comes as the Base64 of its bytes, as the client sends it.
    if (provider == "apple") token = platform::Crypto::Base64Encode(platform::Crypto::View(token));
    return token;
  }

  // The links of the messages in the outbox, oldest first.
  std::vector<std::string> OutboxLinks() {
    // The listing uses the error_code form, so a folder that does not exist gives an empty list
    // instead of an exception. Nothing here deletes messages: two calls in one test return the
    // earlier links again plus the new ones, and tests count on that when they compare sizes.
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "outbox", ec)) {
      files.push_back(entry.path());
    }
    // A directory is listed in no particular order, so the paths are sorted by name. Callers take
    // back() as the newest message, which holds as long as the outbox file names sort in the order
    // they were written.
    std::sort(files.begin(), files.end());
    std::vector<std::string> links;
    // Matches from the scheme up to the next white space, and only the first match in a file is
    // taken. The result therefore has one entry for each message that holds a link; a message
    // without one is left out and does not show in the counts.
    std::regex link("http://[^\\s]+");
    for (const auto& file : files) {
      std::ifstream in(file);
      std::stringstream text;
      text << in.rdbuf();
      std::string content = text.str();
      std::smatch match;
      if (std::regex_search(content, match, link)) links.push_back(match.str());
    }
    return links;
  }

  // Opens a link the way a browser would: no protocol headers.
  int OpenLink(const std::string& link, std::string* body = nullptr) {
    // The link must start with this server's address, because the client below is given only the
    // path and query that remain after the prefix. The check is an EXPECT since the fatal ASSERT
    // macros need a function that returns void.
    std::string prefix = server_->BaseUrl();
    EXPECT_EQ(link.rfind(prefix, 0), 0u) << link;
    httplib::Client browser("127.0.0.1", server_->Port());
    auto result = browser.Get(link.substr(prefix.size()));
    // No reply at all is reported as 0, which equals none of the statuses the tests compare with,
    // so a lost connection shows as a failed expectation.
    if (!result) return 0;
    if (body) *body = result->body;
    return result->status;
  }

  // The rows of the attempt and sign-in tables that name `email`, read from the database.
  int64_t RowsNaming(const std::string& email) {
    // Counts by exact match, so pass the address in the trimmed lower-case form it is stored in.
    // The three counts are added up because the callers ask only whether anything is left; a sum
    // of 0 means that none of the tables names the address.
    int64_t rows = 0;
    for (const char* sql : {"SELECT COUNT(*) FROM attempts WHERE subject = ?1",
                            "SELECT COUNT(*) FROM sign_in_failures WHERE email = ?1",
                            "SELECT COUNT(*) FROM sign_in_addresses WHERE email = ?1"}) {
      rows += CountInDatabase(sql, email);
    }
    return rows;
  }

  // The link just mailed is the last in the outbox, so this also works after other messages. An
  // empty outbox is reported and returns "" early, because back() on an empty vector is undefined.
  // The account's password is kPassword.
  std::string ConfirmedEmailAccount(Player& player, const std::string& email) {
    EXPECT_EQ(CreateEmail(player, email).status, 200);
    std::vector<std::string> links = OutboxLinks();
    EXPECT_FALSE(links.empty());
    if (links.empty()) return "";
    EXPECT_EQ(OpenLink(links.back()), 200);
    return links.back();
  }
};

// Instantiates the TEST_P cases of this fixture for both database backends. Tests that handle the
// database or key file on disk use the SQLite-only alias below instead and are written with
// TEST_F.
SKYREND_TEST_ON_BOTH_BACKENDS(AccountTest);
using AccountTestOnSqlite = SqliteOnly<AccountTest>;

// Follows one account through its whole life: create, confirm, change the password, preview from
// another device, then import. Each stage checks what the one before should have ended, such as
// the used link, the old token or the old password, so the order of the blocks matters.
TEST_P(AccountTest, AnEmailAccountIsConfirmedFromTheOutboxAndImportedOnAnotherDevice) {
  Player owner = NewPlayer();
  // Stores a save that can be recognised, so that the import at the end can show the second device
  // receives this player's progress and not a fresh start.
  ASSERT_EQ(Call(owner, "/player/player_game_configuration",
                 {{"save_string", R"({"stage":321})"},
                  {"player_server_game_configuration", Json::object()}})
                .status,
            200);

  ProtocolReply created = CreateEmail(owner, "  Kai.Doe@Example.COM ");
  ASSERT_EQ(created.status, 200) << created.body.dump();
  EXPECT_EQ(created.body["email"], "") << "not confirmed yet";

  std::vector<std::string> links = OutboxLinks();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_NE(links[0].find("/account/confirm?token="), std::string::npos);
  EXPECT_EQ(Call(owner, "/player/sync").body["email"], "");
  ASSERT_EQ(OpenLink(links[0]), 200);
  EXPECT_EQ(OpenLink(links[0]), 404) << "a link works once";
  EXPECT_EQ(Call(owner, "/player/sync").body["email"], "kai.doe@example.com");

  // A new password comes with a new token; the old one is signed out.
  std::string oldToken = owner.client.token;
  // The reply carries the new session token. The client still holds the old one for the next sync,
  // which must be refused with 401, and only then is the new one put in; swapping the token
  // earlier would leave the sign-out untested.
  ProtocolReply changed = Call(owner, "/account/change_password", {{"password", "n3w_secret"}});
  ASSERT_EQ(changed.status, 200) << changed.body.dump();
  std::string newToken = changed.body.value("auth_token", "");
  ASSERT_FALSE(newToken.empty());
  EXPECT_EQ(Call(owner, "/player/sync").status, 401);
  owner.client.token = newToken;
  EXPECT_EQ(Call(owner, "/player/sync").status, 200);

  EXPECT_EQ(ImportEmail("/account/import", "kai.doe@example.com", kPassword).status, 403)
      << "the old password no longer opens the account";

  // The preview checks the same credentials as the import but leaves the session alone. Only the
  // import below returns a token, and with it the first device loses its own.
  ProtocolReply preview = ImportEmail("/account/import_stats", "KAI.DOE@example.com", "n3w_secret");
  ASSERT_EQ(preview.status, 200) << preview.body.dump();
  EXPECT_EQ(preview.body["player_id"], owner.id);
  EXPECT_FALSE(preview.body.contains("auth_token")) << "the preview hands over nothing";

  ProtocolReply imported = ImportEmail("/account/import", "kai.doe@example.com", "n3w_secret");
  ASSERT_EQ(imported.status, 200) << imported.body.dump();
  EXPECT_EQ(imported.body["player_id"], owner.id);
  EXPECT_EQ(imported.body["email"], "kai.doe@example.com");
  EXPECT_EQ(imported.body["save_string"], R"({"stage":321})");

  // The second device now plays the account; the first must sign in again.
  Player second{Client(), owner.id};
  second.client.token = imported.body.value("auth_token", "");
  EXPECT_EQ(Call(second, "/player/sync").status, 200);
  EXPECT_EQ(Call(owner, "/player/sync").status, 401);

  // Runs last so that it covers the log lines of every request above, with both the first password
  // and the changed one.
  for (const std::string& line : Logs()) {
    EXPECT_EQ(line.find("n3w_secret"), std::string::npos) << line;
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
  }
}

TEST_P(AccountTest, TheNewPlayerRelicBonusStartsAtTheRegistration) {
  // Registers by a direct post instead of NewPlayer, because the times under test are in the
  // registration reply, which NewPlayer does not return. The id and token are then copied over by
  // hand so that Call works.
  Player player{Client(), ""};
  ProtocolReply registered =
      player.client.Post("/player/register", {{"ad_id", player.client.adId}});
  ASSERT_EQ(registered.status, 200);
  const std::string createdAt = registered.body.value("created_at", "");
  ASSERT_FALSE(createdAt.empty());
  EXPECT_EQ(registered.body.value("additive_relic_multiplier_bonus_start_date", ""), createdAt);
  player.id = registered.body.value("player_id", "");
  player.client.token = registered.body.value("auth_token", "");
  // More than a full day, so a start date taken from the time of the request would differ in the
  // date as well as in the hour.
  AdvanceClock(std::chrono::hours(30));
  // Later replies keep the registration's time, not the time of the request.
  ProtocolReply synced = Call(player, "/player/sync");
  ASSERT_EQ(synced.status, 200);
  EXPECT_EQ(synced.body.value("additive_relic_multiplier_bonus_start_date", ""), createdAt);
}

// If the replies differed, a caller could find out which addresses have accounts. One wrong
// password for a confirmed account sets the reference, and every other kind of failure has to
// match it in status and in the whole body.
TEST_P(AccountTest, AWrongPasswordAndAnUnknownAddressGetTheSameReply) {
  Player owner = NewPlayer();
  ConfirmedEmailAccount(owner, "known@example.com");
  // This address is mailed but not confirmed. Its row below shows that an account still waiting
  // looks the same as none.
  Player waiting = NewPlayer();
  ASSERT_EQ(CreateEmail(waiting, "waiting@example.com").status, 200);

  for (const char* path : {"/account/import_stats", "/account/import"}) {
    ProtocolReply reference = ImportEmail(path, "known@example.com", "wrong_password");
    EXPECT_EQ(reference.status, 403);
    struct Case {
      const char* name;
      const char* email;
      const char* password;
    };
    for (const Case& c :
         {Case{"unknown address", "nobody@example.com", "wrong_password"},
          Case{"unknown address, the owner's password", "nobody@example.com", kPassword},
          Case{"empty password", "known@example.com", ""},
          Case{"not an address at all", "known", kPassword},
          Case{"waiting address, wrong password", "waiting@example.com", "nope"}}) {
      SCOPED_TRACE(std::string(path) + ": " + c.name);
      ProtocolReply reply = ImportEmail(path, c.email, c.password);
      EXPECT_EQ(reply.status, reference.status);
      EXPECT_EQ(reply.body, reference.body);
    }
  }
}

TEST_P(AccountTest, PasswordResetsAreLimitedPerAddress) {
  Player owner = NewPlayer();
  ConfirmedEmailAccount(owner, "limited@example.com");

  // `attempt` is a function because one row sends its request many times: up to the limit, once
  // past it, and twice more in the next window.
  struct Case {
    const char* name;
    std::function<ProtocolReply()> attempt;
    int allowed;
    std::chrono::seconds window;
  };
  const std::vector<Case> cases = {
      {"reset of a known address",
       [&] {
         return Call(owner, "/player/send_password_reset",
                     {{"requested_player_email", "limited@example.com"}});
       },
       accounts_.passwordResetsPerWindow, accounts_.passwordResetWindow},
      {"reset of an unknown address",
       [&] {
         // The unknown address runs after two resets of the known one in the same window, sent by
         // the same player, and still gets its full allowance. That shows the count is kept by the
         // requested address and not by who asks.
         return Call(owner, "/player/send_password_reset",
                     {{"requested_player_email", "ghost@example.com"}});
       },
       accounts_.passwordResetsPerWindow, accounts_.passwordResetWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Status 200 alone does not tell an allowed reset from a refused one, since the refusal comes
    // in a 2xx body too. For the known address the number of messages at the end of the test
    // settles it.
    for (int i = 0; i < c.allowed; ++i) ASSERT_EQ(c.attempt().status, 200) << i;
    ProtocolReply refused = c.attempt();
    // The client reads the wait from the error's extra, which it sees in a 2xx body only.
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(ErrorCodeOf(refused), 429) << refused.body.dump();
    int wait = refused.body["_error"]["extra"].value("wait", 0);
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, c.window.count());
    // Moves on by the whole window, so it is over however late in it the attempts came. Two
    // requests follow, so passwordResetsPerWindow has to be at least 2 for this test to pass.
    AdvanceClock(c.window);
    EXPECT_EQ(c.attempt().status, 200) << "a new window";
    EXPECT_EQ(ErrorCodeOf(c.attempt()), 0);
  }
  // Each allowed reset of the known address wrote a message: the window's, then two more.
  EXPECT_EQ(OutboxLinks().size(), 1u + accounts_.passwordResetsPerWindow + 2u)
      << "one confirmation, and reset mail only for the known address";
}

// The link is a credential of its own: the asking device has no valid session, and the form is
// posted by a plain browser client without the game's protocol headers.
TEST_P(AccountTest, AResetLinkSetsANewPasswordOnceAndSignsOutTheOldDevice) {
  Player owner = NewPlayer();
  ConfirmedEmailAccount(owner, "forgot@example.com");
  // Asked for from a device whose token the server no longer knows.
  Player asker = NewPlayer();
  // Has the length of a session token but was never issued, so the request has to succeed without
  // a sign-in. A player who has lost access could not ask for the mail otherwise.
  asker.client.token = std::string(64, 'f');
  ASSERT_EQ(
      Call(asker, "/player/send_password_reset", {{"requested_player_email", "Forgot@Example.com"}})
          .status,
      200);
  // Two messages: the confirmation from the setup and the reset link, which is the later one and
  // so the last.
  std::vector<std::string> links = OutboxLinks();
  ASSERT_EQ(links.size(), 2u);
  const std::string& link = links.back();
  ASSERT_NE(link.find("/account/reset_password?token="), std::string::npos);
  std::string form;
  // Showing the form does not use the link up, since the same token still sets a password below.
  // Only a successful save spends it.
  ASSERT_EQ(OpenLink(link, &form), 200);
  EXPECT_NE(form.find("type=\"password\""), std::string::npos);

  // The 6 is the length of "token=", so what remains is the bare token the form would post.
  std::string token = link.substr(link.find("token=") + 6);
  httplib::Client browser("127.0.0.1", server_->Port());
  // The refusal for a short password must not spend the link, or a typing mistake would cost the
  // player a new mail. The next post proves it by using the same token with success.
  auto tooShort = browser.Post("/account/reset_password",
                               httplib::Params{{"token", token}, {"password", "abc"}});
  ASSERT_TRUE(tooShort);
  EXPECT_EQ(tooShort->status, 400);
  auto saved = browser.Post("/account/reset_password",
                            httplib::Params{{"token", token}, {"password", "brand_new"}});
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 200);
  auto again = browser.Post("/account/reset_password",
                            httplib::Params{{"token", token}, {"password", "other_one"}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 404) << "a link works once";

  EXPECT_EQ(Call(owner, "/player/sync").status, 401);
  EXPECT_EQ(ImportEmail("/account/import", "forgot@example.com", kPassword).status, 403);
  ProtocolReply signedIn = ImportEmail("/account/import", "forgot@example.com", "brand_new");
  ASSERT_EQ(signedIn.status, 200);

  // A link for an address the account has let go of sets nothing.
  ASSERT_EQ(
      Call(asker, "/player/send_password_reset", {{"requested_player_email", "forgot@example.com"}})
          .status,
      200);
  // This link is new and unused. Its address is then removed from the account, so the 404 further
  // down comes from the lost address and not from an earlier use.
  std::string late = OutboxLinks().back();
  // The import above replaced the owner's token, so the new one has to be set before
  // /account/reset can be called in the owner's name.
  owner.client.token = signedIn.body.value("auth_token", "");
  ASSERT_EQ(Call(owner, "/account/reset").status, 200);
  auto lateSave = browser.Post(
      "/account/reset_password",
      httplib::Params{{"token", late.substr(late.find("token=") + 6)}, {"password", "third_one"}});
  ASSERT_TRUE(lateSave);
  EXPECT_EQ(lateSave->status, 404);
  EXPECT_EQ(Call(owner, "/player/sync").status, 200) << "and signs nobody out";
  for (const std::string& line : Logs()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_P(AccountTest, AnAddressIsCheckedAndBelongsToOnePlayer) {
  Player first = NewPlayer();
  struct Case {
    const char* email;
    const char* password;
    int status;
  };
  for (const Case& c :
       {Case{"a@b.co", kPassword, 200}, Case{"x.y-z_1@mail.example.museum", kPassword, 200},
        Case{"ip@[10.0.0.1]", kPassword, 200}, Case{"ip@10.0.0.1", kPassword, 200},
        Case{"a@b.c", kPassword, 400}, Case{"a@b.c0m", kPassword, 400},
        Case{"no-at.example.com", kPassword, 400}, Case{"a@b@c.de", kPassword, 400},
        Case{"a@.de", kPassword, 400}, Case{"a b@c.de", kPassword, 400}, Case{"", kPassword, 400},
        Case{"ok@example.com", "five5", 400}, Case{"ok@example.com", "", 400}}) {
    SCOPED_TRACE(std::string(c.email) + " / " + c.password);
    ProtocolReply reply = CreateEmail(first, c.email, c.password);
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
  }
  ASSERT_EQ(CreateEmail(first, "mine@example.com").status, 200);
  ASSERT_EQ(OpenLink(OutboxLinks().back()), 200);
  Player second = NewPlayer();
  // The spelling differs only in case, so the 409 also shows that ownership is compared on the
  // lower-case form.
  EXPECT_EQ(CreateEmail(second, "MINE@example.com").status, 409) << "confirmed by its owner";
  EXPECT_EQ(Call(second, "/account/change_password", {{"password", "whatever1"}}).status, 403)
      << "no e-mail account to change";

  // Removing the e-mail account frees the address at once: the owner's sync shows none, the old
  // password opens nothing, and the second player's create, refused a moment ago, goes through.
  ASSERT_EQ(Call(first, "/account/reset").status, 200);
  EXPECT_EQ(Call(first, "/player/sync").body["email"], "");
  EXPECT_EQ(ImportEmail("/account/import", "mine@example.com", kPassword).status, 403);
  EXPECT_EQ(CreateEmail(second, "mine@example.com").status, 200) << "free again";
}

// Runs the same steps for each provider, since they differ only in the token field, the provider's
// name inside the token and the reply member. The subjects carry the provider's name, so no two
// rounds share a linked id.
TEST_P(AccountTest, SignInTokensOfEachProvider) {
  struct Provider {
    const char* field;
    const char* name;
    const char* idMember;
  };
  for (const Provider& p : {Provider{"apple_token", "apple", "apple_id"},
                            Provider{"google_games_token", "google_games", "google_games_id"},
                            Provider{"facebook_token", "facebook", "facebook_id"}}) {
    SCOPED_TRACE(p.field);
    std::string subject = std::string("user_") + p.name;
    Player owner = NewPlayer();
    Player other = NewPlayer();

    // 409 is used on two paths with different meanings: here it says that no player is linked to a
    // good token, while on /account/create below it says that another player already is.
    EXPECT_EQ(ErrorCodeOf(Import("/account/import_stats", {{p.field, Token(p.name, subject)}})),
              409)
        << "nobody is linked yet: the client offers to create the link";

    struct Case {
      const char* name;
      std::string token;
      int status;
    };
    // The forged token has the right shape but another key. The one of another provider is signed
    // with the right key, so it is the name inside that has to be checked. An empty field counts
    // as a bad request, 400, while an unusable token gets 403.
    for (const Case& c : {Case{"forged", Token(p.name, subject, 600, "another-key"), 403},
                          Case{"expired", Token(p.name, subject, -1), 403},
                          Case{"of another provider", Token("elsewhere", subject), 403},
                          Case{"not a token", "nonsense", 403}, Case{"empty", "", 400}}) {
      SCOPED_TRACE(c.name);
      // Each bad token is tried with a signed-in player who wants to link and with an unregistered
      // device that wants to import, because both ways take the token as proof.
      EXPECT_EQ(Call(owner, "/account/create", {{p.field, c.token}, {"current_stage", 1}}).status,
                c.status);
      EXPECT_EQ(Import("/account/import", {{p.field, c.token}}).status, c.status);
    }
    EXPECT_EQ(Call(owner, "/player/sync").body[p.idMember], "") << "nothing was linked";

    ProtocolReply linked =
        Call(owner, "/account/create", {{p.field, Token(p.name, subject)}, {"current_stage", 1}});
    ASSERT_EQ(linked.status, 200) << linked.body.dump();
    EXPECT_EQ(linked.body[p.idMember], subject);
    EXPECT_EQ(Call(other, "/account/create", {{p.field, Token(p.name, subject)}}).status, 409)
        << "already linked to another player";

    ProtocolReply preview = Import("/account/import_stats", {{p.field, Token(p.name, subject)}});
    ASSERT_EQ(preview.status, 200);
    EXPECT_EQ(preview.body["player_id"], owner.id);
    ProtocolReply imported = Import("/account/import", {{p.field, Token(p.name, subject)}});
    ASSERT_EQ(imported.status, 200);
    EXPECT_EQ(imported.body["player_id"], owner.id);
    // The second device takes over the account: it keeps its own client and gets the owner's id
    // together with the token the import issued. Both have to change, since the token belongs to
    // the owner's account.
    other.client.token = imported.body.value("auth_token", "");
    other.id = owner.id;
    EXPECT_EQ(Call(other, "/player/sync").body[p.idMember], subject);
  }

  Player google = NewPlayer();
  ASSERT_EQ(
      Call(google, "/account/create", {{"google_games_token", Token("google_games", "g2")}}).status,
      200);
  // Unlinking has to free the subject and not merely hide it from the replies. The preview with
  // the same subject then answers 409, as it did before anyone was linked.
  ASSERT_EQ(Call(google, "/account/reset_google_games_id").status, 200);
  EXPECT_EQ(Call(google, "/player/sync").body["google_games_id"], "");
  EXPECT_EQ(ErrorCodeOf(Import("/account/import_stats",
                               {{"google_games_token", Token("google_games", "g2")}})),
            409);
}

TEST_P(AccountTest, ALinkRepliesWithTheDiamondCountersTheServerDecides) {
  for (const auto& [field, provider] : {std::pair{"apple_token", "apple"},
                                        std::pair{"google_games_token", "google_games"}}) {
    SCOPED_TRACE(field);
    Player player = NewPlayer();
    // Written straight to the store with a different value for each counter, so a reply that mixes
    // two of them up cannot pass by accident.
    server_->Players().SetCurrencies(player.id, {{"diamond_received_server", 140},
                                                 {"diamond_spent_server", 25},
                                                 {"diamond_received_achievement", 8},
                                                 {"diamond_received_fairy", 3},
                                                 {"diamond_received_local", 30},
                                                 {"diamond_spent_local", 12}});
    // Balances the client sends along are not taken.
    ProtocolReply linked = Call(player, "/account/create",
                                {{field, Token(provider, std::string("diamonds_") + provider)},
                                 {"current_stage", 1},
                                 {"diamond_received_server", 99999},
                                 {"diamond_received_local", 99999}});
    ASSERT_EQ(linked.status, 200) << linked.body.dump();
    // The four counters the server keeps come back from the store: 140 and not the 99999 sent
    // along. The store is read again below, because a right reply would not show whether the sent
    // value had been saved.
    EXPECT_EQ(linked.body["diamond_received_server"], 140);
    EXPECT_EQ(linked.body["diamond_spent_server"], 25);
    EXPECT_EQ(linked.body["diamond_received_achievement"], 8);
    EXPECT_EQ(linked.body["diamond_received_fairy"], 3);
    // The device's own counters stay the device's: this request does not report them.
    EXPECT_FALSE(linked.body.contains("diamond_received_local"));
    EXPECT_FALSE(linked.body.contains("diamond_spent_local"));
    const std::map<std::string, double> stored = server_->Players().Currencies(player.id);
    EXPECT_EQ(stored.at("diamond_received_server"), 140);
    EXPECT_EQ(stored.at("diamond_received_local"), 30);
  }
  // A refused link sends no counters.
  Player other = NewPlayer();
  // The first round linked the subject "diamonds_apple", so this link by another player is refused
  // with 409. The two parts have to keep using the same subject.
  ProtocolReply refused =
      Call(other, "/account/create", {{"apple_token", Token("apple", "diamonds_apple")}});
  EXPECT_EQ(refused.status, 409);
  EXPECT_FALSE(refused.body.contains("diamond_received_server"));
}

// Schedules the deletion three times: the first is cancelled by request, the second by a sign-in,
// and the third is left to fall due.
TEST_P(AccountTest, ADeletionRunsOnTheServerClockUnlessCancelledOrSignedIn) {
  Player player = NewPlayer();
  ConfirmedEmailAccount(player, "leaving@example.com");

  ProtocolReply scheduled = Call(player, "/account/schedule_deletion");
  ASSERT_EQ(scheduled.status, 200);
  std::string when = scheduled.body.value("scheduled_deletion_time", "");
  ASSERT_FALSE(when.empty());
  // While the deletion is pending, sync answers with error 433 and the due time in the error's
  // extra, which is what lets the client show when the account goes.
  ProtocolReply pending = Call(player, "/player/sync");
  EXPECT_EQ(ErrorCodeOf(pending), 433);
  EXPECT_EQ(pending.body["_error"]["extra"]["scheduled_deletion_time"], when);
  AdvanceClock(std::chrono::hours(1));
  EXPECT_EQ(Call(player, "/account/schedule_deletion").body["scheduled_deletion_time"], when)
      << "asking again does not postpone it";

  ASSERT_EQ(Call(player, "/account/cancel_deletion").status, 200);
  EXPECT_EQ(Call(player, "/player/sync").status, 200);

  // Signing in on a device cancels it as well.
  ASSERT_EQ(Call(player, "/account/schedule_deletion").status, 200);
  ProtocolReply signedIn = ImportEmail("/account/import", "leaving@example.com", kPassword);
  ASSERT_EQ(signedIn.status, 200);
  // The import that cancelled the deletion also replaced the session token, so the following calls
  // need the one from its reply.
  player.client.token = signedIn.body.value("auth_token", "");
  EXPECT_EQ(Call(player, "/player/sync").status, 200);

  ASSERT_EQ(Call(player, "/account/schedule_deletion").status, 200);
  Player bystander = NewPlayer();
  // Counted after the bystander has registered, so the later drop of exactly one row can only be
  // the leaving player.
  int64_t playersBefore = server_->Players().CountRows("players");
  // The clock is not frozen here, so real seconds pass as well. Stopping 5 seconds short leaves
  // room for the requests in between, and the 10 added next reach 5 seconds past the due time.
  AdvanceClock(accounts_.deletionDelay - std::chrono::seconds(5));
  EXPECT_EQ(ErrorCodeOf(Call(player, "/player/sync")), 433) << "not due yet";
  AdvanceClock(std::chrono::seconds(10));
  // After the due time the same token gets status 200 with error 333 in the body, not a 401, so
  // the client can tell a deleted account from a lapsed session.
  ProtocolReply gone = Call(player, "/player/sync");
  EXPECT_EQ(gone.status, 200);
  EXPECT_EQ(ErrorCodeOf(gone), 333) << gone.body.dump();
  EXPECT_EQ(server_->Players().CountRows("players"), playersBefore - 1);
  // The limits keep rows of client addresses too; none names the player's e-mail.
  EXPECT_EQ(RowsNaming("leaving@example.com"), 0) << "its address is not kept";
  EXPECT_EQ(Call(bystander, "/player/sync").status, 200);
  EXPECT_EQ(ImportEmail("/account/import", "leaving@example.com", kPassword).status, 403);
}

// A sync that moves nothing only reads: it writes nothing and takes no transaction, and the
// reads an earlier sync made for its player go out together for this player's, so that few go
// one by one (some fifty did, three transactions among them).
TEST_P(AccountTest, ASyncThatMovesNothingSendsItsReadsTogether) {
  // With the clock still, no timer can fall due between two syncs, which would give the measured
  // one something to write.
  FreezeClock();
  // This player's sync shows the server which reads a sync makes. Without it, the second player's
  // reads would have no earlier list to go out by.
  Player first = NewPlayer();
  ASSERT_EQ(Call(first, "/player/sync").status, 200);
  Player player = NewPlayer();
  // Its first sync starts the player's clocks and counters.
  ASSERT_EQ(Call(player, "/player/sync").status, 200);
  ASSERT_EQ(Call(player, "/player/sync").status, 200);
  std::string line;
  // Keeps the last successful sync in the log, which is the player's second and the one that
  // should move nothing.
  for (const std::string& logged : Logs()) {
    if (logged.rfind("POST /player/sync 200", 0) == 0) line = logged;
  }
  std::smatch counts;
  ASSERT_TRUE(std::regex_search(
      line, counts, std::regex("(\\d+) statements, (\\d+) read ahead, (\\d+) writes\\)")))
      << line;
  // The first number includes the reads sent ahead, so the difference is what went one by one: 40
  // statements with 30 ahead would leave 10, within the bound of 16. The lower bound of 20 makes
  // sure that reading ahead is really at work and not just that few statements were sent.
  const int statements = std::stoi(counts[1]);
  const int ahead = std::stoi(counts[2]);
  EXPECT_EQ(std::stoi(counts[3]), 0) << line;
  EXPECT_GE(ahead, 20) << line;
  EXPECT_LE(statements - ahead, kSyncStatementsOneByOne) << line;
}

// A sync's token lookup goes out with its reads ahead, read for the player its body names: a
// sync that moves nothing sends nothing one by one once the schedules are kept.
TEST_P(AccountTest, ASyncLooksUpItsTokenWithItsReadsAhead) {
  FreezeClock();
  Player first = NewPlayer();
  // Two syncs for each player: the first starts the player's clocks and counters and so writes,
  // the second has nothing left to do. The last logged line is thus a sync without writes by a
  // player whose reads were foreseen.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(Call(first, "/player/sync").status, 200);
  Player player = NewPlayer();
  for (int i = 0; i < 2; ++i) ASSERT_EQ(Call(player, "/player/sync").status, 200);
  std::string line;
  for (const std::string& logged : Logs()) {
    if (logged.rfind("POST /player/sync 200", 0) == 0) line = logged;
  }
  std::smatch counts;
  // The pattern itself asks for ", 0 writes", so a sync that wrote anything fails to match here.
  // Equal counts then mean that no statement was left to go alone, the token lookup included.
  ASSERT_TRUE(std::regex_search(line, counts,
                                std::regex("(\\d+) statements, (\\d+) read ahead, 0 writes\\)")))
      << line;
  EXPECT_EQ(counts[1], counts[2]) << line;
}

// The schedules every player reads alike are kept by the server between syncs; a change of
// their rows, even one made by hand beside the server, shows in the next sync.
TEST_P(AccountTest, AScheduleChangedBesideTheServerShowsInTheNextSync) {
  FreezeClock();
  Player player = NewPlayer();
  // Several syncs, so that the schedules are already held in the server's memory. Changing the
  // rows before that would only test a first read.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Call(player, "/player/sync").status, 200);
  const std::string before = Call(player, "/player/sync").body.value("event_id", "");
  const int64_t now = frozenAt_.load();
  // A second connection to the same database. The changes go round the server, which is not told
  // of them.
  std::unique_ptr<StoreDatabase> db = OpenStoreDatabase(database_);
  struct Case {
    const char* what;
    const char* sql;
    std::string shown;
  };
  // The rows build on each other and have to run in this order. The added event starts one second
  // before now and ends in an hour, so it is running; the other two find it by that start time.
  // Once it is removed, the event seen before shows again.
  const Case cases[] = {
      {"an event added",
       "INSERT INTO scheduled_events (event_id, event_type, preview_at, start_at, end_at, "
       "limit_free, limit_paid, limit_vip, bonuses) VALUES ('HandMade', 'HandMade', ?1 - 5, "
       "?1 - 1, ?1 + 3600, 1, 1, 1, '')",
       "HandMade"},
      {"its name changed",
       "UPDATE scheduled_events SET event_id = 'Renamed' WHERE start_at = ?1 - 1", "Renamed"},
      {"removed", "DELETE FROM scheduled_events WHERE start_at = ?1 - 1", before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->Run([&](SqlSession& session) { session.Prepare(c.sql).Bind(1, now).Run(); });
    // The fallback "?" differs from an empty event_id, so a reply without the member fails even
    // when no event was running before.
    EXPECT_EQ(Call(player, "/player/sync").body.value("event_id", "?"), c.shown);
  }
}

TEST_P(AccountTest, NamesAreTrimmedAndCheckedAndTheProfileShowsThem) {
  Player player = NewPlayer();
  struct Case {
    const char* name;
    std::string sent;
    int status;
    std::string stored;
  };
  // 24 letters of two bytes each make 48 bytes. The name is accepted and one more letter is
  // refused, which shows that the limit counts characters and not bytes.
  std::string longest;
  for (int i = 0; i < 24; ++i) longest += "\xc3\xa9";  // é
  for (const Case& c :
       {Case{"trimmed", "  Kai  ", 200, "Kai"},
        Case{"24 characters of two bytes", longest, 200, longest},
        Case{"25 characters", longest + "e", 400, ""}, Case{"blank", "   ", 400, ""},
        Case{"control character", "a\nb", 400, ""}, Case{"delete character", "a\x7f", 400, ""}}) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply = Call(player, "/player/change_name", {{"display_name", c.sent}});
    EXPECT_EQ(reply.status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(reply.body["display_name"], c.stored);
      ProtocolReply profile = Call(player, "/player/profile");
      EXPECT_EQ(profile.body["playerName"], c.stored);
      // The profile's playerID is the player_code of the sync reply, not the internal player_id
      // that the requests carry.
      EXPECT_EQ(profile.body["playerID"], Call(player, "/player/sync").body["player_code"]);
    }
  }
  EXPECT_EQ(Call(player, "/player/change_name", {{"display_name", 7}}).status, 400);
}

TEST_P(AccountTest, TheApiLinkOpensThePlayersPageOnce) {
  Player player = NewPlayer();
  // The request is a GET with an empty body, so the server has to recognise the player without the
  // ids that Call would add to one.
  player.client.headerOverrides["Content-Type"] = "application/json; charset=UTF-8";
  ProtocolReply reply = player.client.Send("GET", "/account/token_link", "");
  ASSERT_EQ(reply.status, 200) << reply.body.dump();
  std::string url = reply.body.value("url", "");
  std::string page;
  ASSERT_EQ(OpenLink(url, &page), 200);
  EXPECT_NE(page.find(player.id), std::string::npos);
  EXPECT_EQ(OpenLink(url), 404);
  // A token that was never issued gets the same 404 as one already used, so the reply does not
  // tell the two apart.
  EXPECT_EQ(OpenLink(server_->BaseUrl() + "/account/api?token=" + std::string(64, '0')), 404);
}

TEST_F(AccountTestOnSqlite, ADatabaseOfThePreviousSchemaMigratesAndKeepsItsPlayers) {
  // The server has to let go of the database before its files are removed. The -wal and -shm files
  // go too: SQLite would otherwise read a leftover log as part of the new database.
  server_.reset();
  std::filesystem::path db = root_ / "players.db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
  {
    // The players table as schema version 1 left it, with one player in it.
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(db.string().c_str(), &old), SQLITE_OK);
    std::string sql =
        "CREATE TABLE players (player_id TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE, "
        "ad_id TEXT NOT NULL, player_code TEXT NOT NULL, player_group TEXT NOT NULL DEFAULT '', "
        "created_at TEXT NOT NULL, country_code TEXT NOT NULL DEFAULT '', display_name TEXT NOT "
        "NULL DEFAULT '', prestige_count INTEGER NOT NULL DEFAULT 0, save_string TEXT NOT NULL "
        "DEFAULT '', last_sync TEXT NOT NULL DEFAULT '', game_configuration TEXT NOT NULL "
        "DEFAULT '{}');"
        "INSERT INTO players (player_id, token_hash, ad_id, player_code, created_at, "
        "display_name, save_string) VALUES ('oldplayer', '" +
        ServerCrypto::Sha256Hex(std::string(64, 'c')) +
        "', 'no_ad_id', 'CODE', 'then', 'Old Name', '{\"kept\":1}');"
        "PRAGMA user_version = 1;";
    ASSERT_EQ(sqlite3_exec(old, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(old);
  }
  // Starting on the prepared file runs the migration. The old player then syncs with the token
  // from before it and creates an e-mail account, which needs the columns the migration added.
  StartServer();
  EXPECT_EQ(server_->Players().SchemaVersion(), PlayerStore::kSchemaVersion);

  Player old{Client(), "oldplayer"};
  old.client.token = std::string(64, 'c');
  ProtocolReply sync = Call(old, "/player/sync");
  ASSERT_EQ(sync.status, 200) << sync.body.dump();
  EXPECT_EQ(sync.body["display_name"], "Old Name");
  EXPECT_EQ(sync.body["email"], "");
  ConfirmedEmailAccount(old, "old@example.com");

  // A second start finds the database already at the current version, and has to leave both the
  // old save and the new account as they are.
  RestartServer();
  EXPECT_EQ(server_->Players().SchemaVersion(), PlayerStore::kSchemaVersion);
  ProtocolReply imported = ImportEmail("/account/import", "old@example.com", kPassword);
  ASSERT_EQ(imported.status, 200) << imported.body.dump();
  EXPECT_EQ(imported.body["player_id"], "oldplayer");
  EXPECT_EQ(imported.body["save_string"], "{\"kept\":1}");
}

// ---- what the server does not take on trust ----

// A loopback address of its own for each number: requests from as many clients.
std::string Loopback(int n) {
  return "127.1." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
}

// The seconds to wait a 429 reply carries, in the well-formed error the client reads (a 2xx
// body); -1 when the reply is not that.
int64_t WaitOf(const ProtocolReply& reply) {
  // Limits are refused inside a status 200, so the error code has to be looked at as well. Callers
  // take a result above 0 as limited and -1 as not limited, whatever other status the reply has.
  if (reply.status != 200 || ErrorCodeOf(reply) != 429) return -1;
  return reply.body["_error"]["extra"].value("wait", int64_t{-1});
}

TEST_F(AccountTestOnSqlite, WithoutAGivenKeyTheServerKeepsARandomOneBesideItsDatabase) {
  // Has to be cleared before the restart, because the server settles on its key when it starts.
  // From here on Token needs an explicit key.
  accounts_.identityKey = "";
  RestartServer();
  const std::filesystem::path file = root_ / IdentityToken::kKeyFileName;
  // The mask drops the file type bits and leaves the permissions: 0600 lets the owner read and
  // write and gives nothing to group or others.
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "only the owner may read the key";
  // What the game on this machine reads.
  const std::string key = IdentityToken::ReadKeyFile(file);
  ASSERT_EQ(key.size(), 64u);
  EXPECT_NE(key, "skyrend-local-identity-key");

  struct Case {
    const char* name;
    std::string key;
    int status;
  };
  const Case cases[] = {
      {"the key the source once held", "skyrend-local-identity-key", 403},
      {"a key of someone's choosing", "test-identity-key", 403},
      {"the key in the file", key, 200},
  };
  // Makes a new player and a subject of their own for every try, so the second run after the
  // restart does not meet a link made by the first. With the right key the create links the
  // subject, and the preview then finds it; with the others both stop at 403.
  auto check = [&](const char* when) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(when) + ": " + c.name);
      Player player = NewPlayer();
      std::string token = Token("google_games", "subject_" + player.id, 600, c.key);
      EXPECT_EQ(Call(player, "/account/create", {{"google_games_token", token}}).status, c.status);
      EXPECT_EQ(Import("/account/import_stats", {{"google_games_token", token}}).status, c.status);
    }
  };
  check("first start");
  // A restart keeps the key, so the game's file stays right.
  RestartServer();
  EXPECT_EQ(IdentityToken::ReadKeyFile(file), key);
  check("after a restart");

  // Starting a server logs the path of the key file, which helps a maintainer find it, while the
  // key itself must be in none of the lines.
  bool toldWhere = false;
  for (const std::string& line : Logs()) {
    toldWhere |= line.find("identity key kept in " + file.string()) != std::string::npos;
    EXPECT_EQ(line.find(key), std::string::npos) << "the key is never logged";
  }
  EXPECT_TRUE(toldWhere);
}

TEST_F(AccountTestOnSqlite, AKeyFileThatIsDamagedOrOpenToOthersIsMended) {
  accounts_.identityKey = "";
  const std::filesystem::path file = root_ / IdentityToken::kKeyFileName;
  const std::string good(64, 'a');
  struct Case {
    const char* name;
    std::string content;
    mode_t mode;
    bool kept;
  };
  // Two repairs are told apart. A usable key with loose permissions or no line break is kept and
  // only the file is tidied, since the game may already have read it. Content that cannot be a key
  // is replaced by a new one.
  const Case cases[] = {
      {"a key others may read", good + "\n", 0644, true},
      {"a key without its line break", good, 0600, true},
      {"too short to be a key", "abc\n", 0600, false},
      {"a key with a blank in it", std::string(40, 'b') + " " + std::string(40, 'c'), 0600, false},
      {"empty", "", 0600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stopped first, so the file is prepared while no server runs and the next start is the one
    // that meets it. Removing the old file keeps the previous row's permissions from carrying
    // over.
    server_.reset();
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << c.content;
    // Set after writing, because the mode of a newly created file depends on the umask of the
    // process. The temporary stream above has closed by then, so the content is on disk before the
    // server starts.
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    StartServer();
    std::string key = IdentityToken::ReadKeyFile(file);
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(key == good, c.kept);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    Player player = NewPlayer();
    // A token signed with the key from the file must be accepted. This shows that the server uses
    // the key it left in the file and not another one held in memory.
    EXPECT_EQ(Call(player, "/account/create",
                   {{"facebook_token", Token("facebook", "fb_" + player.id, 600, key)}})
                  .status,
              200);
  }
}

// The limits on guessing, also with two servers on one database: a wrong password on one counts
// on the other.
class SignInLimitsTest : public AccountTest {};
// A suite of its own, so that only the limit tests also run with two servers, while it inherits
// the helpers of AccountTest.
SKYREND_TEST_ON_BOTH_BACKENDS_AND_TWO_SERVERS(SignInLimitsTest);

TEST_P(SignInLimitsTest, PasswordChecksAreLimitedPerClientAddressOverAllAccounts) {
  Player owner = NewPlayer();
  ConfirmedEmailAccount(owner, "owner@example.com");
  const std::string guesser = Loopback(1);
  const std::string elsewhere = Loopback(2);
  const int limit = accounts_.signInFailuresPerAddress;

  // Sent together on kept-alive connections, each a wrong password for another account: the
  // turns are taken before the checks, so no more than the limit get one.
  constexpr int kAtOnce = 50;
  // Sized in advance so that each thread writes to its own element. No lock is needed, and the
  // results are read only after every thread has been joined.
  std::vector<ProtocolReply> replies(kAtOnce);
  {
    std::vector<ProtocolTestClient> devices;
    // Each device is bound to the same source address before its first request. A kept-alive
    // connection keeps the address it was opened from, so binding later could come too late.
    for (int i = 0; i < kAtOnce; ++i) {
      devices.push_back(KeptAliveClient());
      devices.back().Raw().set_interface(guesser);
    }
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kAtOnce; ++i) {
      threads.emplace_back([&, i] {
        while (!go) std::this_thread::yield();
        // Spreads fifty guesses over 25 accounts, two for each. That few stay below the delay of a
        // single account as long as signInFreeFailures is at least 2, so the refusals come from
        // the address limit.
        std::string email = "account" + std::to_string(i % 25) + "@example.com";
        replies[i] = devices[i].Post("/account/import_stats", {{"ad_id", devices[i].adId},
                                                               {"email", email},
                                                               {"password", "guess_" + email}});
      });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();
  }
  // A 403 means that the password was really checked, while a refusal arrives as status 200 with a
  // wait. Exactly the limit must have been checked: a higher number would mean that requests
  // running side by side slipped past the count.
  int checked = 0;
  int refused = 0;
  for (const ProtocolReply& reply : replies) {
    if (reply.status == 403) ++checked;
    int64_t wait = WaitOf(reply);
    if (wait > 0) {
      ++refused;
      EXPECT_LE(wait, accounts_.signInAddressWindow.count());
    }
  }
  EXPECT_EQ(checked, limit);
  EXPECT_EQ(refused, kAtOnce - limit);

  struct Case {
    const char* name;
    const std::string& from;
    const char* password;
    int status;
    bool limited;
  };
  // In the first row even the right password is refused, since the limit comes before the check;
  // its status is 200 because the refusal uses a 2xx body. The other two show that the account
  // itself is not blocked for other addresses.
  const Case cases[] = {
      {"the limited address, the right password", guesser, kPassword, 200, true},
      {"another address, a wrong password", elsewhere, "not_it", 403, false},
      {"another address, the right password", elsewhere, kPassword, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply = ImportEmail("/account/import_stats", "owner@example.com", c.password, c.from);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(WaitOf(reply) > 0, c.limited) << reply.body.dump();
  }
  AdvanceClock(accounts_.signInAddressWindow);
  EXPECT_EQ(ImportEmail("/account/import_stats", "owner@example.com", kPassword, guesser).status,
            200)
      << "a new window";
  EXPECT_EQ(ImportEmail("/account/import_stats", "owner@example.com", kPassword, guesser).body["player_id"],
            owner.id);
}

TEST_P(SignInLimitsTest, GuessingAtAnAccountSlowsItDownWithoutLockingOutItsOwner) {
  // A low cap lets the loop below reach it in four steps. The restart makes the server take it
  // over.
  accounts_.signInLongestDelay = std::chrono::seconds(8);
  RestartServer();
  // The waits are compared for exact seconds, so no real time may pass between a failure and the
  // next guess.
  FreezeClock();
  Player owner = NewPlayer();
  ConfirmedEmailAccount(owner, "victim@example.com");
  const std::string home = Loopback(1);
  // The owner signed in from home before: that address is known to the account.
  ASSERT_EQ(ImportEmail("/account/import_stats", "victim@example.com", kPassword, home).status, 200);
  // Every guess comes from an address of its own, as from a spread-out guesser.
  int addresses = 100;
  auto guess = [&](const std::string& email) {
    return ImportEmail("/account/import_stats", email, "wrong_guess", Loopback(addresses++));
  };

  // An address with no account is slowed alike, so the delays tell nobody which exist.
  for (const char* email : {"nobody@example.com", "victim@example.com"}) {
    SCOPED_TRACE(email);
    for (int i = 0; i < accounts_.signInFreeFailures; ++i) ASSERT_EQ(guess(email).status, 403) << i;
    // Each failure past the free ones doubles the wait before the next check, up to the most.
    for (int64_t wait : {1, 2, 4, 8, 8}) {
      SCOPED_TRACE(wait);
      EXPECT_EQ(WaitOf(guess(email)), wait) << "too soon";
      AdvanceClock(std::chrono::seconds(wait));
      EXPECT_EQ(guess(email).status, 403) << "checked, and wrong";
    }
  }

  struct Case {
    const char* name;
    std::string from;
    bool waits;
  };
  // The new device has to come first: the owner's successful sign-in at home ends the delay, and
  // there would be nothing left to wait for.
  const Case cases[] = {
      {"the owner on a new device waits the delay only", Loopback(2), true},
      {"the owner at home is not kept waiting", home, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply = ImportEmail("/account/import", "victim@example.com", kPassword, c.from);
    if (c.waits) {
      int64_t wait = WaitOf(reply);
      EXPECT_GT(wait, 0);
      EXPECT_LE(wait, accounts_.signInLongestDelay.count());
    } else {
      ASSERT_EQ(reply.status, 200) << reply.body.dump();
      EXPECT_EQ(reply.body["player_id"], owner.id);
    }
  }
  // The owner's sign-in started the count again; and right passwords are never counted.
  EXPECT_EQ(guess("victim@example.com").status, 403);
  for (int i = 0; i < 3 * accounts_.signInFreeFailures; ++i) {
    ASSERT_EQ(ImportEmail("/account/import_stats", "victim@example.com", kPassword, Loopback(3))
                  .status,
              200)
        << i;
  }
}

TEST_P(SignInLimitsTest, AccountCreationIsLimitedPerClientAddress) {
  const std::string busy = Loopback(1);
  Player player = NewPlayer();
  // Bound only after the registration, so it is the creates that come from the busy address. The
  // request for a different player from the same address is refused below, which shows that the
  // address counts and not the player.
  player.client.Raw().set_interface(busy);
  // Every kind of create counts, refused ones too: the limit comes before any work.
  const Json kinds[] = {
      {{"email", "new@example.com"}, {"password", kPassword}, {"language", "English"}},
      {{"google_games_token", Token("google_games", "someone", 600, "not-the-key")}},
      {{"email", "not an address"}, {"password", kPassword}, {"language", "English"}},
  };
  for (int i = 0; i < accounts_.createsPerAddress; ++i) {
    SCOPED_TRACE(i);
    // Only asks that the request was not limited. The kinds end differently, one good, one with a
    // token under another key and one with a bad address, but each must use up one turn.
    EXPECT_EQ(WaitOf(Call(player, "/account/create", kinds[i % 3])), -1);
  }
  // Taken before the refused create, so an unchanged count shows that the refusal came before any
  // mail was written.
  size_t mailed = OutboxLinks().size();
  struct Case {
    const char* name;
    std::string from;
    bool limited;
  };
  const Case cases[] = {
      {"the busy address", busy, true},
      {"another address", Loopback(2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player other = NewPlayer();
    other.client.Raw().set_interface(c.from);
    ProtocolReply reply = CreateEmail(other, "other@example.com");
    if (c.limited) {
      int64_t wait = WaitOf(reply);
      EXPECT_GT(wait, 0);
      EXPECT_LE(wait, accounts_.createWindow.count());
      EXPECT_EQ(OutboxLinks().size(), mailed) << "no message for a refused create";
    } else {
      EXPECT_EQ(reply.status, 200) << reply.body.dump();
    }
  }
  AdvanceClock(accounts_.createWindow);
  EXPECT_EQ(Call(player, "/account/create", kinds[0]).status, 200) << "a new window";
}

// Behind a load balancer every request comes from its address: from a trusted one the client
// it names last in X-Forwarded-For counts, and from any other peer the header is not believed.
TEST_P(SignInLimitsTest, BehindATrustedBalancerTheForwardedClientIsCounted) {
  // With a single create allowed, the second one counted against the same address is refused, so
  // each row shows which address the server took.
  accounts_.createsPerAddress = 1;
  const std::string balancer = Loopback(1);
  const std::string other = Loopback(2);
  accounts_.trustedProxies = {balancer};
  RestartServer();
  struct Case {
    const char* name;
    const std::string& peer;
    const char* forwarded;
    bool limited;
  };
  const Case cases[] = {
      {"a client behind the balancer", balancer, "203.0.113.5", false},
      {"the same client again", balancer, "203.0.113.5", true},
      {"another client behind the balancer", balancer, "203.0.113.6", false},
      {"a first address the client wrote itself", balancer, "203.0.113.9, 203.0.113.5", true},
      {"a header from a peer that is no balancer", other, "203.0.113.7", false},
      {"that peer again, naming another client", other, "203.0.113.8", true},
      {"a header naming no address counts the balancer", balancer, "unknown", false},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player player = NewPlayer();
    player.client.Raw().set_interface(c.peer);
    player.client.headerOverrides["X-Forwarded-For"] = c.forwarded;
    // A new player and a new address for every row, so a refusal cannot come from an address that
    // is already taken.
    ProtocolReply reply = CreateEmail(player, "forwarded" + std::to_string(made++) + "@example.com");
    EXPECT_EQ(WaitOf(reply) > 0, c.limited) << reply.body.dump();
  }
  const std::vector<std::string> logs = Logs();
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& line) {
    return line.find("X-Forwarded-For of a trusted proxy holds no address") != std::string::npos;
  }));
}

TEST_P(AccountTest, AnUnconfirmedAddressReservesNothingAndItsConfirmedOwnerWins) {
  Player squatter = NewPlayer();
  ASSERT_EQ(CreateEmail(squatter, "owner@example.com", "squatters_pw").status, 200);
  // Kept now, because the owner's message will be the last in the outbox later on.
  const std::string squattersLink = OutboxLinks().back();
  // Waiting, the address opens nothing: not even with the password it was set with.
  struct SignIn {
    const char* name;
    const char* password;
  };
  // Run once while the address waits and once after its owner has confirmed it. The squatter's
  // password must fail both times with the same message as any wrong one. Each run makes four
  // failed sign-ins for one address, so the free failures have to cover them.
  auto expectRefused = [&](const char* when) {
    for (const char* path : {"/account/import_stats", "/account/import"}) {
      for (const SignIn& c : {SignIn{"the password it was set with", "squatters_pw"},
                              SignIn{"a wrong one", "other_pw"}}) {
        SCOPED_TRACE(std::string(when) + ", " + path + ": " + c.name);
        ProtocolReply reply = ImportEmail(path, "owner@example.com", c.password);
        EXPECT_EQ(reply.status, 403);
        EXPECT_EQ(reply.body["_error"]["message"], "e-mail or password is wrong");
      }
    }
  };
  expectRefused("waiting");
  EXPECT_EQ(Call(squatter, "/player/send_password_reset",
                 {{"requested_player_email", "owner@example.com"}})
                .status,
            200);
  EXPECT_EQ(OutboxLinks().size(), 1u) << "nobody owns the address yet: no reset mail";

  // The owner is not kept out, and the one who confirms wins.
  Player owner = NewPlayer();
  // A waiting address does not block a second request for it; the 409 for a taken one comes only
  // after confirmation. Whoever opens their link first gets the address, which is the one who can
  // read its mail.
  ASSERT_EQ(CreateEmail(owner, "Owner@Example.com").status, 200);
  ASSERT_EQ(OpenLink(OutboxLinks().back()), 200);
  EXPECT_EQ(Call(owner, "/player/sync").body["email"], "owner@example.com");
  EXPECT_EQ(OpenLink(squattersLink), 409) << "the squatter's link confirms nothing now";
  EXPECT_EQ(Call(squatter, "/player/sync").body["email"], "");
  EXPECT_EQ(Call(squatter, "/account/change_password", {{"password", "whatever1"}}).status, 403)
      << "the squatter's wait and its password went";
  ProtocolReply signedIn = ImportEmail("/account/import", "owner@example.com", kPassword);
  ASSERT_EQ(signedIn.status, 200) << signedIn.body.dump();
  EXPECT_EQ(signedIn.body["player_id"], owner.id);
  expectRefused("confirmed by its owner");
  // Now it is taken.
  EXPECT_EQ(CreateEmail(squatter, "owner@example.com").status, 409);
}

TEST_P(AccountTest, PasswordHashesTakeTurnsSoTheirMemoryStaysBounded) {
  // At the default cost the turns hold all the hashes' memory: four of 64 MiB.
  const AccountSettings defaults;
  // Turns times memory per hash is the most that all hashes hold together. Raising either default
  // alone can break the bound of 256 MiB.
  EXPECT_LE(static_cast<std::size_t>(defaults.passwordHashesAtOnce) * defaults.passwordMemLimit,
            std::size_t{256} * 1024 * 1024);

  // These settings and the twelve workers take effect with the restart below. More workers than
  // turns are needed, or none would ever wait for one.
  accounts_.passwordHashesAtOnce = 3;
  // This test is about the turns: the sign-in limits stay out of its way.
  accounts_.signInFailuresPerAddress = 1000;
  accounts_.signInFreeFailures = 1000;
  ConnectionLimits limits;
  limits.workers = 12;
  RestartServerWithLimits(limits);
  // The account is created before the hold is set, because creating it hashes the password as well
  // and would wait for a release that comes only later.
  Player owner = NewPlayer();
  ConfirmedEmailAccount(owner, "busy@example.com");

  // Every hash holds its turn until the test lets go.
  std::mutex mutex;
  std::condition_variable released;
  bool open = false;
  Account::PasswordHashTurns::SetHoldForTesting([&] {
    std::unique_lock lock(mutex);
    released.wait(lock, [&] { return open; });
  });
  // The hold refers to the mutex, the condition variable and the flag of this test. Declared after
  // them, this object is destroyed first and removes the hold before they go, even when a failed
  // ASSERT leaves the test early.
  struct Restore {
    ~Restore() { Account::PasswordHashTurns::SetHoldForTesting({}); }
  } restore;
  // Clears the peak left by the setup, so the figure checked at the end covers only the requests
  // below.
  Account::PasswordHashTurns::ResetHighest();

  struct Kind {
    const char* name;
    const char* email;
    const char* password;
    int status;
  };
  const Kind kinds[] = {
      {"the right password", "busy@example.com", kPassword, 200},
      {"a wrong password", "busy@example.com", "not_it", 403},
      {"an unknown address", "nobody@example.com", kPassword, 403},
  };
  constexpr int kAtOnce = 50;
  std::vector<ProtocolReply> replies(kAtOnce);
  std::vector<ProtocolTestClient> devices;
  for (int i = 0; i < kAtOnce; ++i) {
    devices.push_back(KeptAliveClient());
    // The replies are held back until the test lets go, so a short read timeout would end the
    // requests too early.
    devices.back().Raw().set_read_timeout(60);
  }
  std::vector<std::thread> threads;
  for (int i = 0; i < kAtOnce; ++i) {
    threads.emplace_back([&, i] {
      const Kind& kind = kinds[i % 3];
      replies[i] = devices[i].Post("/account/import_stats", {{"ad_id", devices[i].adId},
                                                             {"email", kind.email},
                                                             {"password", kind.password}});
    });
  }
  // Every worker is at a check: three hold their turns, the others wait for one.
  Account::PasswordHashTurns::Load load;
  // Polls for up to ten seconds, 2000 times 5 ms, for the expected picture: three checks running
  // and 12 - 3 = 9 waiting.
  for (int i = 0; i < 2000; ++i) {
    load = Account::PasswordHashTurns::Now();
    if (load.running == 3 && load.waiting == limits.workers - 3) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Not fatal on purpose: leaving the test here would destroy threads that have not been joined,
  // which ends the whole process, and the held hashes would stay blocked.
  EXPECT_EQ(load.running, 3);
  EXPECT_EQ(load.waiting, limits.workers - 3);
  {
    // The flag changes under the lock, so a hash that has just seen it closed cannot miss the
    // notification before it starts to wait. It stays open, and hashes after this pass the hold at
    // once.
    std::lock_guard lock(mutex);
    open = true;
  }
  released.notify_all();
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kAtOnce; ++i) {
    SCOPED_TRACE(std::to_string(i) + ": " + kinds[i % 3].name);
    EXPECT_EQ(replies[i].status, kinds[i % 3].status);
  }
  EXPECT_EQ(Account::PasswordHashTurns::Now().highest, 3) << "never more at once";
  EXPECT_EQ(Account::PasswordHashTurns::Now().running, 0);
  // The kept-alive connections go on being answered.
  EXPECT_EQ(devices[0].Post("/account/import_stats", {{"ad_id", devices[0].adId},
                                                      {"email", "busy@example.com"},
                                                      {"password", kPassword}})
                .status,
            200);
}

// At the server's own cost: the hash is Argon2id and only the password opens it.
TEST(AccountPasswordTest, TheDefaultCostHashesWithArgon2id) {
  // The plain defaults, without a fixture or a server, so this one test runs at the cost the
  // settings give by default.
  AccountSettings settings;
  std::string hash = Account::HashPassword(settings, "correct_horse");
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
  EXPECT_EQ(hash.find("correct_horse"), std::string::npos);
  EXPECT_TRUE(Account::VerifyPassword(settings, hash, "correct_horse"));
  EXPECT_FALSE(Account::VerifyPassword(settings, hash, "correct_horsE"));
  // An empty stored hash means that there is no password account. It must refuse the empty
  // password too and not take two empty strings for a match.
  EXPECT_FALSE(Account::VerifyPassword(settings, "", ""));
  // The same password gives another text each time because the salt is random. Hashes can
  // therefore be compared only through VerifyPassword, never as strings.
  EXPECT_NE(Account::HashPassword(settings, "correct_horse"), hash) << "salted";
}

}  // namespace

namespace {

// The e-mail account's reward, as the account panel promises it ("createAccountEmailReward"
// diamonds): the player's inbox holds it once the address is confirmed, and it pays once.
TEST_P(AccountTest, AConfirmedEmailAccountFindsItsPromisedRewardInTheInbox) {
  Player owner = NewPlayer();
  // Asks the server for the inbox again on every call, so the same helper shows the state before
  // and after the confirmation.
  auto linkRecords = [&] {
    std::vector<Json> found;
    const ProtocolReply inbox = Call(owner, "/v3.7/announcements/get");
    for (const Json& record : inbox.body["announcements"]) {
      if (record.value("AnnouncementCategory", "") == "LinkAccount") found.push_back(record);
    }
    return found;
  };
  ASSERT_EQ(CreateEmail(owner, "kim@example.com").status, 200);
  EXPECT_TRUE(linkRecords().empty()) << "nothing for an address still waiting";
  ASSERT_EQ(OpenLink(OutboxLinks().back()), 200);
  const std::vector<Json> records = linkRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["Reward"], "Diamonds:100");
  // Read before collecting, so the test checks the gain and not a fixed total. A counter that is
  // not stored yet reads as 0 here.
  const double before = server_->Players().Currencies(owner.id)["diamond_received_server"];
  const ProtocolReply paid = Call(owner, "/v3.7/announcements/collect",
                                  {{"announcement_id", records[0]["AnnouncementID"]}});
  ASSERT_EQ(paid.status, 200) << paid.body.dump();
  EXPECT_EQ(paid.body["rewards"][0]["data"]["count"], 100);
  EXPECT_EQ(server_->Players().Currencies(owner.id)["diamond_received_server"], before + 100);
  // The second collect of the same record is refused with 406, so a repeated request cannot pay
  // the 100 diamonds again.
  EXPECT_EQ(Call(owner, "/v3.7/announcements/collect",
                 {{"announcement_id", records[0]["AnnouncementID"]}})
                .status,
            406)
      << "paid once";
}

}  // namespace
