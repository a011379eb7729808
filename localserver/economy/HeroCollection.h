#pragma once
// Hero weapons and scroll copies as the server keeps them. Grants are the server's own acts (its
// reward paths call Grant*); the client only reads the lists and the sums that tell it when its
// copy is out of date.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/Json.h"

class SqlSession;
struct ServerContext;

namespace HeroCollection {

// "H01" .. "H37" and "ScrollId1" .. "ScrollId18"; anything else is refused.
bool IsHelperId(std::string_view id);
bool IsScrollId(std::string_view id);

// Adds copies; false (nothing stored) for an unknown id or a count below 1.
bool GrantHelperWeapons(ServerContext& context, const std::string& playerId, std::string_view helperId,
                        int count);
bool GrantClanScrolls(ServerContext& context, const std::string& playerId, std::string_view scrollId,
                      int count);
// Prize copies of scrolls, each drawn by the server with every scroll as likely, written in the
// transaction the caller holds (the one that decided the prize).
void GrantDrawnClanScrolls(ServerContext& context, SqlSession& session, const std::string& playerId,
                           int count);

// Prize weapons: `drawn` for heroes the server draws, each as likely, and `fortune` each for the
// hero with the fewest weapons then (the lowest id among equals), so it fills the weakest set.
// Returns the copies granted per hero, in hero order. Written in the transaction the caller
// holds (the one that decided the prize).
std::vector<std::pair<std::string, int>> GrantPrizeHelperWeapons(ServerContext& context,
                                                                 SqlSession& session,
                                                                 const std::string& playerId,
                                                                 int drawn, int fortune);

// {"helper_weapons": [{"HelperID", "Level"}...]} and {"clan_scrolls": [{"ScrollId", "Level"}...]}.
platform::Json HelperWeaponList(ServerContext& context, const std::string& playerId);
platform::Json ClanScrollList(ServerContext& context, const std::string& playerId);

// Puts "helper_weapon_sync_sum" and "total_clan_scrolls" into a sync reply.
void AddSyncSums(ServerContext& context, const std::string& playerId, platform::Json& reply);

}  // namespace HeroCollection
