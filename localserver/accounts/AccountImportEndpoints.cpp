// Importing an account onto another device: the statistics preview and the import itself.
// Both are open to anyone; the e-mail and password or a provider's sign-in token is the proof.
#include <string>

#include "localserver/accounts/AccountSupport.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/storage/PlayerStore.h"

namespace {

// The player the body proves, or the reply that refuses it. A wrong password, an unknown
// address and one still waiting for its confirmation are answered alike, after the same
// hashing work. Password checks are limited per client address and slowed per account.
std::optional<PlayerRecord> Prove(ServerContext& context, const EndpointRequest& request,
                                  EndpointReply& refusal) {
  const platform::Json& body = request.body;
  if (body.contains("email")) {
    auto sentEmail = TextField(body, "email");
    auto password = TextField(body, "password");
    if (!sentEmail || !password) {
      refusal = FailedReply({400, "email and password must be texts", {}});
      return std::nullopt;
    }
    std::string email = Account::NormalEmail(*sentEmail);
    const AccountSettings& settings = context.accounts;
    const PlayerStore::SignInLimits limits = Account::SignInLimits(settings);
    const std::string address = Account::ClientAddress(context.accounts, request.http);
    if (int64_t wait =
            context.players.TakeSignInTurn(email, address, context.NowUnix(), limits)) {
      refusal = Account::TooManyRequests(wait);
      return std::nullopt;
    }
    std::optional<PlayerRecord> owner = context.players.FindByEmail(email);
    if (!Account::VerifyPassword(settings, owner ? owner->passwordHash : "", *password)) {
      refusal = FailedReply({403, "e-mail or password is wrong", {}});
      return std::nullopt;
    }
    context.players.SignInSucceeded(email, address, context.NowUnix(), limits);
    return owner;
  }
  if (const Account::Provider* provider = Account::ProviderIn(body)) {
    ErrorReply refused;
    std::optional<std::string> subject =
        Account::VerifiedSubject(context, *provider, body, refused);
    if (!subject) {
      refusal = FailedReply(refused);
      return std::nullopt;
    }
    std::optional<PlayerRecord> owner =
        context.players.FindByIdentity(provider->identity, *subject);
    // The client offers to create a linked account on this answer.
    if (!owner) refusal = FailedReply({409, "no player is linked to this sign-in", {}});
    return owner;
  }
  refusal = FailedReply({400, "email or a sign-in token is required", {}});
  return std::nullopt;
}

EndpointReply ImportStats(ServerContext& context, const EndpointRequest& request) {
  EndpointReply refusal;
  std::optional<PlayerRecord> player = Prove(context, request, refusal);
  if (!player) return refusal;
  return {200, Account::Json(*player)};
}

// Signing in on the new device: a scheduled deletion is called off, the player gets a new
// token (the previous device must sign in again) and the stored progress comes along.
EndpointReply Import(ServerContext& context, const EndpointRequest& request) {
  EndpointReply refusal;
  std::optional<PlayerRecord> player = Prove(context, request, refusal);
  if (!player) return refusal;
  if (player->deletionDue != 0) context.players.CancelDeletion(player->playerId);
  std::string token = context.players.RenewToken(player->playerId);
  platform::Json reply = Account::Json(*player);
  reply["auth_token"] = token;
  reply["save_string"] = player->saveString;
  return {200, reply};
}

}  // namespace

void AddAccountImportEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(AccountImport, AddAccountImportEndpoints);

void AddAccountImportEndpoints(EndpointTable& table, ServerContext& context) {
  // The stand-in hash is made now, so the first unknown address is not the slow one.
  Account::VerifyPassword(context.accounts, "", "");
  table.Add("POST", "/account/import_stats", AuthPolicy::None,
            [&context](const EndpointRequest& r) { return ImportStats(context, r); });
  table.Add("POST", "/account/import", AuthPolicy::None,
            [&context](const EndpointRequest& r) { return Import(context, r); });
}
