// Creating accounts (e-mail and password, or a sign-in provider's identity), changing and
// resetting the password, removing links, and the pages the mailed links open.
#include <algorithm>
#include <string>

#include "localserver/accounts/AccountSupport.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"

namespace {

// NewLink stores a link under one of these kinds, and the page that serves the link passes the
// same constant to TakeLink or PeekLink. Maker and page must agree: confirm with ConfirmPage,
// reset with ResetForm and ResetSubmit, api with ApiPage.
const char* kConfirmKind = "confirm";
const char* kResetKind = "reset";
const char* kApiKind = "api";

// Reads the player from the store again, so a handler that has just changed the record answers
// with the stored result and not with what request.player held on arrival.
EndpointReply AccountReply(ServerContext& context, const std::string& playerId) {
  std::optional<PlayerRecord> player = context.players.FindById(playerId);
  if (!player) return FailedReply({404, "player not found", {}});
  return {200, Account::Json(*player)};
}

// Puts the address on the player as a waiting one and mails the link that leads to ConfirmPage,
// where it becomes the player's e-mail. What can be refused cheaply is refused before the costly
// hash.
EndpointReply CreateWithEmail(ServerContext& context, const EndpointRequest& request) {
  auto sent = TextField(request.body, "email");
  if (!sent) return FailedReply({400, "email must be a text", {}});
  // The comparison and the store calls below work on this form; without it the same address typed
  // with capitals or stray blanks would pass for a different one.
  std::string email = Account::NormalEmail(*sent);
  if (!Account::EmailIsWellFormed(email)) {
    return FailedReply({400, "email is not a valid address", {}});
  }
  // Besides the length limits, this guarantees that body["password"] exists and is a string, which
  // the get_ref below depends on.
  if (auto refused = Account::CheckNewPassword(request.body)) return FailedReply(*refused);
  if (!TextField(request.body, "language"))
    return FailedReply({400, "language must be a text", {}});
  const PlayerRecord& player = *request.player;
  // Asking again for the address the player already has ends here, before a hash and a message are
  // spent on it.
  if (player.email == email) return FailedReply({409, "email is already in use", {}});
  std::string hash = Account::HashPassword(context.accounts,
                                           request.body["password"].get_ref<const std::string&>());
  // An empty hash means hashing failed. It must not be stored, because an empty passwordHash is
  // read elsewhere as "no e-mail account".
  if (hash.empty()) return FailedReply({500, "internal server error", {}});
  if (context.players.SetVerifyingEmail(player.playerId, email, hash) ==
      PlayerStore::LinkResult::TakenElsewhere) {
    return FailedReply({409, "email is already in use", {}});
  }
  // The link is made only after the store has accepted the address, and it carries that address,
  // so ConfirmEmail can compare it with the player's state when the link is opened.
  std::string token = Account::NewLink(context, kConfirmKind, player.playerId, email);
  Account::WriteMail(context, email, "Confirm your e-mail address",
                     "Open this link to confirm your e-mail address:\n" + context.baseUrl() +
                         "/account/confirm?token=" + token);
  return AccountReply(context, player.playerId);
}

// Links a provider's identity to the player. The subject comes from the verified token and never
// from a plain field of the body, so a client cannot simply name the identity it wants.
EndpointReply CreateWithProvider(ServerContext& context, const EndpointRequest& request,
                                 const Account::Provider& provider) {
  ErrorReply refusal;
  std::optional<std::string> subject =
      Account::VerifiedSubject(context, provider, request.body, refusal);
  // VerifiedSubject has filled in refusal whenever it returns no subject, so it can be passed on
  // as it is.
  if (!subject) return FailedReply(refusal);
  if (context.players.LinkIdentity(request.player->playerId, provider.identity, *subject) ==
      PlayerStore::LinkResult::TakenElsewhere) {
    return FailedReply({409, "this sign-in is linked to another player", {}});
  }
  EndpointReply reply = AccountReply(context, request.player->playerId);
  // The client reconciles its diamonds with the link's reply. Only the counters the server
  // decides go out: this request carries none of the device's own, so the stored ones may be
  // behind the device and would take its diamonds back.
  if (reply.status == 200) {
    const platform::Json counters = PlayerCurrencies::CounterJson(context, request.player->playerId);
    // The const counters object cannot create a missing key on access, so a name added to this
    // list must be one that CounterJson delivers.
    for (const char* key : {"diamond_received_server", "diamond_spent_server",
                            "diamond_received_achievement", "diamond_received_fairy"}) {
      reply.body[key] = counters[key];
    }
  }
  return reply;
}

// Limited per client address before any work: each e-mail account costs a hash and a message.
EndpointReply Create(ServerContext& context, const EndpointRequest& request) {
  const AccountSettings& settings = context.accounts;
  // Zero means the attempt may go ahead; any other value is the number of seconds to wait, which
  // the 429 reply hands to the client.
  if (int64_t wait = context.players.TakeAttempt(
          "create", Account::ClientAddress(context.accounts, request.http), context.NowUnix(),
          settings.createWindow.count(), settings.createsPerAddress)) {
    return Account::TooManyRequests(wait);
  }
  // A body with both an e-mail and a sign-in token is treated as an e-mail account; the token is
  // then not looked at.
  if (request.body.contains("email")) return CreateWithEmail(context, request);
  if (const Account::Provider* provider = Account::ProviderIn(request.body)) {
    return CreateWithProvider(context, request, *provider);
  }
  return FailedReply({400, "email or a sign-in token is required", {}});
}

// A new password signs out every other device: the token changes with it.
EndpointReply ChangePassword(ServerContext& context, const EndpointRequest& request) {
  const PlayerRecord& player = *request.player;
  // An empty hash marks a player without an e-mail account, such as one linked only through a
  // provider, who has no password to change.
  if (player.passwordHash.empty())
    return FailedReply({403, "the player has no e-mail account", {}});
  if (auto refused = Account::CheckNewPassword(request.body)) return FailedReply(*refused);
  std::string hash = Account::HashPassword(context.accounts,
                                           request.body["password"].get_ref<const std::string&>());
  if (hash.empty()) return FailedReply({500, "internal server error", {}});
  // The password is stored before the token is renewed, so by the time other devices have to sign
  // in again the new password is the one that counts.
  context.players.SetPasswordHash(player.playerId, hash);
  std::string token = context.players.RenewToken(player.playerId);
  EndpointReply reply = AccountReply(context, player.playerId);
  // The account JSON does not set the token, so it is added here. Without it the device that made
  // the change would be signed out along with the others.
  reply.body["auth_token"] = token;
  return reply;
}

// The same reply whether or not the address has an account, so it tells nobody which do.
EndpointReply SendPasswordReset(ServerContext& context, const EndpointRequest& request) {
  auto sent = TextField(request.body, "requested_player_email");
  if (!sent) return FailedReply({400, "requested_player_email must be a text", {}});
  std::string email = Account::NormalEmail(*sent);
  if (!Account::EmailIsWellFormed(email)) {
    return FailedReply({400, "requested_player_email is not a valid address", {}});
  }
  const AccountSettings& settings = context.accounts;
  // Counted per requested address and before the lookup, so known and unknown addresses reach the
  // limit alike. With the default settings that is 3 requests in an hour, whichever client sends
  // them.
  if (int64_t wait = context.players.TakeAttempt("password_reset", email, context.NowUnix(),
                                                 settings.passwordResetWindow.count(),
                                                 settings.passwordResetsPerWindow)) {
    return Account::TooManyRequests(wait);
  }
  std::optional<PlayerRecord> owner = context.players.FindByEmail(email);
  // A player with this address but no password gets no message, yet the reply below stays the
  // same.
  if (owner && !owner->passwordHash.empty()) {
    std::string token = Account::NewLink(context, kResetKind, owner->playerId, email);
    Account::WriteMail(context, email, "Reset your password",
                       "Open this link to choose a new password:\n" + context.baseUrl() +
                           "/account/reset_password?token=" + token);
  }
  return {200, platform::Json::object()};
}

EndpointReply ResetAccount(ServerContext& context, const EndpointRequest& request) {
  context.players.ResetEmailAccount(request.player->playerId);
  return AccountReply(context, request.player->playerId);
}

// Removes the Google Games identity only; the call names no other provider's link.
EndpointReply ResetGoogleGamesId(ServerContext& context, const EndpointRequest& request) {
  context.players.UnlinkIdentity(request.player->playerId, PlayerStore::Identity::GoogleGames);
  return AccountReply(context, request.player->playerId);
}

// Gives the signed-in player a URL that opens ApiPage in a browser, where no auth token is sent.
// The link token in the URL stands in for it, and the address stays empty because ApiPage needs
// only the player id.
EndpointReply TokenLink(ServerContext& context, const EndpointRequest& request) {
  std::string token = Account::NewLink(context, kApiKind, request.player->playerId, "");
  platform::Json reply = platform::Json::object();
  reply["url"] = context.baseUrl() + "/account/api?token=" + token;
  return {200, reply};
}

// ---- pages of the mailed links ----

std::string Page(const std::string& title, const std::string& body) {
  // Title and body go in unchanged, the title twice. Text that does not come from a literal has to
  // pass through Escaped before it gets here.
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title></head><body><h1>" + title + "</h1>" + body + "</body></html>";
}

// Works in one pass over the input, so the ampersands it writes itself are not escaped again. The
// result fits element content and double-quoted attribute values.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// One answer for a malformed, unknown, expired or used token, so the page does not reveal which of
// them applied.
PageReply InvalidLink() {
  return {404, Page("Link not valid",
                    "<p>This link is not valid, has expired or has already been used.</p>")};
}

// Link tokens are 64 hex digits; anything else is refused before a lookup.
std::optional<std::string> LinkToken(const httplib::Request& request) {
  // A missing token counts 0 and a repeated one 2 or more; both are refused, so there is never a
  // choice between two values.
  if (request.get_param_value_count("token") != 1) return std::nullopt;
  std::string token = request.get_param_value("token");
  // The length follows from NewLink, which writes 32 random bytes as hex: 32 * 2 = 64. Changing
  // the token there means changing this check. ResetForm also relies on it, because it puts the
  // token into its HTML without escaping.
  bool hex = token.size() == 64 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
             });
  if (!hex) return std::nullopt;
  return token;
}

// The reward the account panel promises for an e-mail account, as the player's own inbox record:
// posted when an address is first confirmed, once per player and once per address (an address
// another player confirms later earns nothing again), and paid when collected.
void PostEmailAccountReward(ServerContext& context, const std::string& playerId,
                            const std::string& email) {
  const auto diamonds = static_cast<int64_t>(
      PlayerCurrencies::ServerVar(context.documents, "createAccountEmailReward", 100));
  // A server variable of 0 or less switches the reward off: nothing is posted, and the address can
  // still earn it later.
  if (diamonds < 1) return;
  // This scan keeps the rule of one reward per player: any earlier LinkAccount record ends the
  // function, even one posted for a different address.
  for (const PlayerStore::AnnouncementRow& row : context.players.Announcements(playerId, "")) {
    if (row.category == "LinkAccount") return;
  }
  PlayerStore::AnnouncementRow row;
  // The id depends on the address alone, so the same address gives the same id for whichever
  // player confirms it; that is what the rule of one reward per address rests on. Hashing keeps
  // the address itself out of the id.
  row.announcementId = "link-account:" + Account::LinkHash(email);
  row.category = "LinkAccount";
  row.rewardDiamonds = diamonds;
  // The Reward text and rewardDiamonds must state the same amount, so both come from diamonds; the
  // default of 100 gives "Diamonds:100".
  row.record = platform::Json{{"Title_Loc_Key", "LINK_TO_EMAIL"},
                              {"Description_Loc_Key", "ACCOUNT_CREATE_DESC"},
                              {"Reward", "Diamonds:" + std::to_string(diamonds)},
                              {"Timestamp", context.NowText()},
                              {"EarnedBy", platform::Json::array({playerId})}}
                   .dump();
  context.players.AddAnnouncement(row, context.NowText());
}

// Needs no sign-in, since the link may be opened on any device; the player and the address both
// come from the stored link and not from the request.
PageReply ConfirmPage(ServerContext& context, const httplib::Request& request) {
  auto token = LinkToken(request);
  if (!token) return InvalidLink();
  auto link = context.players.TakeLink(Account::LinkHash(*token), kConfirmKind, context.NowUnix());
  if (!link) return InvalidLink();
  // Holding a link is not enough: the address may have been replaced or confirmed by someone else
  // in the meantime. The reward below is posted only once this has succeeded.
  if (!context.players.ConfirmEmail(link->playerId, link->email)) {
    return {409, Page("Not confirmed",
                      "<p>This address has changed or belongs to another account since the "
                      "message was sent.</p>")};
  }
  PostEmailAccountReward(context, link->playerId, link->email);
  return {200, Page("E-mail confirmed",
                    "<p>Your e-mail address is confirmed. You can go back "
                    "to the game.</p>")};
}

// Shows the form without using up the link. PeekLink matters here, because ResetSubmit takes the
// same link when the form comes back with the token in its hidden field.
PageReply ResetForm(ServerContext& context, const httplib::Request& request) {
  auto token = LinkToken(request);
  if (!token ||
      !context.players.PeekLink(Account::LinkHash(*token), kResetKind, context.NowUnix())) {
    return InvalidLink();
  }
  return {200,
          Page("Choose a new password",
               "<form method=\"post\" action=\"/account/reset_password\">"
               "<input type=\"hidden\" name=\"token\" value=\"" +
                   *token +
                   "\">"
                   "<input type=\"password\" name=\"password\" minlength=\"6\" maxlength=\"128\">"
                   "<button type=\"submit\">Save</button></form>")};
}

PageReply ResetSubmit(ServerContext& context, const httplib::Request& request) {
  auto token = LinkToken(request);
  if (!token) return InvalidLink();
  platform::Json fields = platform::Json::object();
  // A missing or repeated password leaves fields empty, and CheckNewPassword then refuses it as
  // not being a text.
  if (request.get_param_value_count("password") == 1) {
    fields["password"] = request.get_param_value("password");
  }
  // Checked before TakeLink, so a password that is too short does not cost the player the link and
  // the form can be sent again. The form's own limits count characters and can be bypassed by a
  // client, so this check decides.
  if (auto refused = Account::CheckNewPassword(fields)) {
    return {400, Page("Password not saved", "<p>" + Escaped(refused->message) + "</p>")};
  }
  auto link = context.players.TakeLink(Account::LinkHash(*token), kResetKind, context.NowUnix());
  if (!link) return InvalidLink();
  // The account may have let go of the address since the message was sent.
  std::optional<PlayerRecord> owner = context.players.FindById(link->playerId);
  // The link proves access to the address it was mailed to, not to the account as such, so it is
  // worth nothing once the account has another address.
  if (!owner || owner->email != link->email) return InvalidLink();
  std::string hash =
      Account::HashPassword(context.accounts, fields["password"].get_ref<const std::string&>());
  if (hash.empty()) return {500, Page("Password not saved", "<p>Please try again later.</p>")};
  context.players.SetPasswordHash(link->playerId, hash);
  // Whoever knew the old password is signed out.
  context.players.RenewToken(link->playerId);
  return {200, Page("Password saved",
                    "<p>Your new password is saved. Sign in with it in the "
                    "game.</p>")};
}

// Shows the account record as indented JSON. TakeLink uses the link up, so loading the page again
// needs a new one from TokenLink.
PageReply ApiPage(ServerContext& context, const httplib::Request& request) {
  auto token = LinkToken(request);
  if (!token) return InvalidLink();
  auto link = context.players.TakeLink(Account::LinkHash(*token), kApiKind, context.NowUnix());
  if (!link) return InvalidLink();
  std::optional<PlayerRecord> player = context.players.FindById(link->playerId);
  if (!player) return InvalidLink();
  platform::Json record = Account::Json(*player);
  // The record holds text such as the display name, so the dumped JSON is escaped as a whole and
  // not field by field.
  return {200, Page("Player " + Escaped(player->playerCode),
                    "<pre>" + Escaped(record.dump(2)) + "</pre>")};
}

}  // namespace

// Declared ahead of its definition because the macro on the next line already names the function.
void AddAccountEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Account, AddAccountEndpoints);

// The handlers capture context by reference, so it has to outlive the table. Those that use
// request.player do so without a null check and must therefore be registered with
// AuthPolicy::Required.
void AddAccountEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/account/create", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Create(context, r); });
  table.Add("POST", "/account/change_password", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return ChangePassword(context, r); });
  // Asked for from the sign-in form too, when the device's token is no longer good; the mail
  // goes to the address only, so no token is needed.
  table.Add("POST", "/player/send_password_reset", AuthPolicy::None,
            [&context](const EndpointRequest& r) { return SendPasswordReset(context, r); });
  table.Add("POST", "/account/reset", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return ResetAccount(context, r); });
  table.Add("POST", "/account/reset_google_games_id", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return ResetGoogleGamesId(context, r); });
  table.Add("GET", "/account/token_link", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return TokenLink(context, r); });
  // The pages carry no auth policy; the link token in the request decides whose account they act
  // on. The two reset_password entries share a path: GET shows the form and POST receives it.
  table.AddPage("GET", "/account/confirm",
                [&context](const httplib::Request& r) { return ConfirmPage(context, r); });
  table.AddPage("GET", "/account/reset_password",
                [&context](const httplib::Request& r) { return ResetForm(context, r); });
  table.AddPage("POST", "/account/reset_password",
                [&context](const httplib::Request& r) { return ResetSubmit(context, r); });
  table.AddPage("GET", "/account/api",
                [&context](const httplib::Request& r) { return ApiPage(context, r); });
}
