/*
 * Sends the clan requests to ServerAPI and writes the answers into ClanModel, whose optional
 * `myClan` is the state that most replies share. The work is done in the reply lambdas: they fetch
 * the model again, check it and the result, change `myClan` and then tell the caller. Update polls
 * the chat board on a timer, and ApplyBoardReply merges what comes back, raises the delegates and
 * may reload the members, which in turn reloads their looks. Error 409 on a member list or a post
 * clears the player's clan, while 403 on create or join starts ClanConflictSync.
 */
#include "clan/ClanController.h"

#include <algorithm>

#include "battle/swordmaster/DungeonPlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "foundation/EnumNames.h"
#include "foundation/LoadChain.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/io/Templates.h"
#include "player/model/PlayerModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ClansAPI.h"
#include "server/api/SessionAPI.h"
#include "skills/perks/PerkModel.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Ordered after ClanModel because Awake connects to that model's delegate and skips the connection
// when there is no instance yet.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ClanModel"), ClanController);

namespace {

constexpr const char* kLog = "clan";

DateTime Now() {
  return ZVTime::currentTimeUTC();
}

// May be null. Replies ask for it again instead of capturing the pointer, since the model can be
// gone by the time an answer comes.
ClanModel* Model() {
  return ClanModel::instance();
}

// Reads the short clan form that the leaderboards use; its keys differ from those in ParseClanList
// ("icon" here, "clan_icon" there). A missing, non-object or empty entry gives nullopt, so a
// caller can tell "no such clan" from a clan with default values.
std::optional<Clan> ThinClan(const platform::Json* d) {
  if (!d || !d->is_object() || d->empty()) return std::nullopt;
  Clan c;
  c.clanCode = ZVTool::GetValueOrDefault<std::string>("clan_code", *d, "");
  c.rank = ZVTool::GetValueOrDefault<int>("rank", *d, 0);
  // The one "rank" value fills both fields; without this line GlobalRanking would stay at 0 on
  // leaderboard entries.
  c.GlobalRanking = c.rank;
  c.name = ZVTool::GetValueOrDefault<std::string>("name", *d, "");
  c.leaderboardHighestTier = ZVTool::GetValueOrDefault<int>("tier", *d, 0);
  c.leaderboardHighestLevel = ZVTool::GetValueOrDefault<int>("level", *d, 0);
  const int icon = ZVTool::GetValueOrDefault<int>("icon", *d, 1);
  // An icon number that ClanIcons does not know falls back to 1, the default of Clan itself.
  c.clanIconID = ClanIcons::IsIcon(icon) ? icon : 1;
  return c;
}

// The pointer reaches into `r.data`, so it must not outlive the response. A key that is present
// with a null or mistyped value still gives a non-null pointer, which is why callers that want a
// list test `is_array` as well.
const platform::Json* Key(const ServerResponse& r, const char* key) {
  return r.data.is_object() && r.data.contains(key) ? &r.data[key] : nullptr;
}

// The answer to a promotion (step 1) or a demotion (step -1): the member's role moves a step
// within Member to Leader, and a leader who promotes a co-leader admin hands over and becomes one.
ServerAPI::Callback RoleChangeReply(std::string playerCode, std::function<void(bool)> callback,
                                    int step) {
  // Owns copies of the code and the callback, because the reply may run after the caller's
  // arguments are gone.
  return [playerCode = std::move(playerCode), callback = std::move(callback),
          step](const ServerResponse& r) {
    ClanModel* m = Model();
    if (r.IsSuccess && m && m->myClan) {
      if (const ClanMember* member = m->myClan->GetMember(playerCode)) {
        // The role is copied before any update, as the hand-over test below needs the role the
        // member had before the step.
        const ClanRole role = ParseClanRole(member->clanRole);
        // The step works on the enum's number. A demotion of a plain Member lands below the range,
        // as does a promotion of a Leader above it, and then no role is written.
        const int moved = static_cast<int>(role) + step;
        if (moved >= static_cast<int>(ClanRole::Member) &&
            moved <= static_cast<int>(ClanRole::Leader)) {
          m->UpdateMyClanMemberRole(playerCode, static_cast<ClanRole>(moved));
        }
        const ClanMember* me = m->player();
        // Checked against the old role: promoting a CoLeaderAdmin makes that member Leader, so the
        // player who was Leader must step down in the same reply or the local table would show two
        // leaders.
        if (step > 0 && role == ClanRole::CoLeaderAdmin && me && me->clanRole == "Leader") {
          m->UpdateMyClanMemberRole(me->playerID, ClanRole::CoLeaderAdmin);
        }
      }
    }
    if (callback) callback(r.IsSuccess);
  };
}

}  // namespace

// Sets up two triggers for loading the member table: the end of game loading and a change of clan.
// Both connections are kept in `connections_` so that OnDestroy can cut them.
void ClanController::Awake() {
  CanRedirectToClanPanel = true;
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] {
    ClanModel* model = Model();
    // Here the stored cache flag decides whether the load is forced, unlike the join below, where
    // a list held for an earlier clan would be of no use.
    if (model && model->myClan) ClanGetMyMembers({}, model->clanMemberCacheInvalid);
    if (model) model->CheckThenShowReminderPanel();
  }));
  if (ClanModel* model = Model()) {
    connections_.push_back(model->ClanJoinedOrLeftDelegate.Connect([this](const Clan* clan) {
      // The delegate also fires on leaving, with a null clan; there are no members to load then.
      if (clan) ClanGetMyMembers({}, true);
    }));
  }
}

// Cuts the connections first, so their lambdas no longer reach this object, then answers a find
// that is still waiting with nullopt.
void ClanController::OnDestroy() {
  connections_.clear();
  if (pendingFind_) {
    // Moved out and reset before the call, so the callback finds no pending find if it comes back
    // into this object.
    ClanCallback waiting = std::move(*pendingFind_);
    pendingFind_.reset();
    waiting(std::nullopt);
  }
}

void ClanController::Update() {
  ClanCheckRefreshNewMessages();
}

void ClanController::Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

// ---- lists ----

std::vector<Clan> ClanController::ParseClanList(const platform::Json& data) {
  std::vector<Clan> clans;
  const platform::Json* list =
      data.is_object() && data.contains("clans") ? &data["clans"] : nullptr;
  // A reply without a "clans" array gives an empty list, which looks the same to the caller as a
  // search with no hits.
  if (!list || !list->is_array()) return clans;
  for (const platform::Json& d : *list) {
    if (!d.is_object()) continue;
    Clan c;
    c.clanCode = ZVTool::GetValueOrDefault<std::string>("clan_code", d, "");
    // These clans carry no member table, so MemberCount falls back on this number; a missing count
    // is taken as 1.
    c._memberCount = ZVTool::GetValueOrDefault<int>("members_count", d, 1);
    c.name = ZVTool::GetValueOrDefault<std::string>("name", d, "");
    const int icon = ZVTool::GetValueOrDefault<int>("clan_icon", d, 1);
    c.clanIconID = ClanIcons::IsIcon(icon) ? icon : 1;
    c.raidTicketsPerWeek = ZVTool::GetValueOrDefault<int>("weekly_ticket_contributions", d, 0);
    c.Tags = Clan::ClanTagServerToClient(d.contains("tags") ? &d["tags"] : nullptr);
    c.leaderboardHighestTier = ZVTool::GetValueOrDefault<int>("tier", d, 0);
    c.leaderboardHighestLevel = ZVTool::GetValueOrDefault<int>("level", d, 0);
    clans.push_back(std::move(c));
  }
  return clans;
}

void ClanController::ClanSearch(ClansCallback callback) {
  ClanFilter(std::move(callback), ClanSearchConfig{});
}

// Differs from a plain `ClanSearchConfig{}`, which ClanSearch uses, in that the smallest member
// count comes from the server variables.
ClanSearchConfig ClanSearchConfig::DefaultConfig() {
  ClanSearchConfig config;
  config.MinNumberOfClanMembers = ServerVarsModel::defaultFilterMinMembers;
  return config;
}

void ClanController::ClanFilter(ClansCallback callback, const ClanSearchConfig& config) {
  // A global search sends no country at all, while a local one is limited to the player's own
  // country code.
  const std::optional<std::string> country =
      config.IsGlobal ? std::nullopt : std::optional<std::string>(ClanHooks::Get().countryCode());
  ServerAPI::ClanList(
      [callback](const ServerResponse& r) {
        if (callback)
          callback(r.IsSuccess, r.IsSuccess ? ParseClanList(r.data) : std::vector<Clan>());
      },
      this, Clan::ClanTagClientToServer(config.tags), config.MinNumberOfClanMembers,
      config.raidTier, config.raidLevel, country);
}

// Keeps one find waiting at a time. The callback must hold a function, because it is called
// without a test for an empty one.
void ClanController::ClanFind(const std::string& code, ClanCallback callback) {
  // The waiting one hears that it was superseded instead of never hearing at all.
  if (pendingFind_) {
    ClanCallback superseded = std::move(*pendingFind_);
    pendingFind_.reset();
    superseded(std::nullopt);
  }
  // The number ties an answer to its request. If find 1 is replaced by find 2, `findGeneration_`
  // is 2 when answer 1 arrives, so 1 != 2 drops it and the second caller does not get the first
  // caller's clan.
  const int generation = ++findGeneration_;
  pendingFind_ = std::move(callback);
  ServerAPI::ClanInfo(
      code,
      [this, generation](const ServerResponse& r) {
        if (generation != findGeneration_ || !pendingFind_) return;
        // Taken out of the member before it is called, so the callback may start another ClanFind
        // without its new entry being wiped by the reset.
        ClanCallback done = std::move(*pendingFind_);
        pendingFind_.reset();
        if (r.IsSuccess) {
          done(Clan(r.data));
        } else {
          done(std::nullopt);
        }
      },
      this);
}

// Refreshes the model's own clan and hands out a pointer to it. The pointer leads into the model,
// so a caller should copy what it needs beyond the callback.
void ClanController::ClanFindMyClanInfo(std::function<void(const Clan*, bool)> callback,
                                        bool forced) {
  ClanModel* model = Model();
  if (!model || !model->myClan) {
    platform::LogWarning(kLog, "Tried to call ClanFindMyClanInfo but myClan is null");
    if (callback) callback(nullptr, false);
    return;
  }
  ServerAPI::MyClanInfoCached(
      model->myClan->clanCode,
      [callback](const ServerResponse& r) {
        ClanModel* m = Model();
        if (!m) return;
        if (r.IsSuccess) {
          m->myClanInfoCacheInvalid = false;
          const Clan fresh(r.data);
          m->UpdateMyClanInfo(&fresh);
        } else {
          // A failed load leaves the flag set, so the next call goes out forced even if its caller
          // did not ask for that.
          m->myClanInfoCacheInvalid = true;
        }
        // The clan can have been cleared while the request was under way; the callback may then
        // get a null pointer together with `true`, so both need testing.
        if (callback) callback(m->myClan ? &*m->myClan : nullptr, r.IsSuccess);
      },
      forced || model->myClanInfoCacheInvalid, this);
}

// ---- membership ----

void ClanController::ClanCreate(const std::string& clanName, const std::string& clanDesc,
                                bool isLocalClan, bool isPrivateClan, int stageReq,
                                int raidLevelReq, float autoKickDays, bool autoRaidEnabled,
                                int clanIconID, const std::vector<ClanTag>& clanTags,
                                BoolCallback callback) {
  ClanModel* model = Model();
  if (!model) return;
  if (model->myClan) {
    platform::LogWarning(kLog,
                         "Player already has a clan, can't create one until quit current clan!");
    // The caller hears why nothing happened.
    Alert("ERROR", "CLAN_CREATE_ERROR_ALREADY_IN_CLAN");
    if (callback) callback(false);
    return;
  }
  PlayerModel* playerModel = PlayerModel::instance();
  // Read once and captured, so the refund and the analytics entry use the amount that was spent
  // even if the server variable changes before the reply.
  const int cost = ServerVarsModel::createClanCost;
  // The diamonds are taken on the device before the request goes out; a refused request has to
  // give them back in the reply below.
  if (!playerModel || !playerModel->wallet().CheckEnoughDiamondsThenSpend(
                          cost, DiamondTransactionType::Server, true)) {
    return;
  }
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  const std::vector<std::string> tagNames = Clan::ClanTagClientToServer(clanTags);
  ServerAPI::ClanCreate(
      clanName, clanDesc, stageReq, raidLevelReq, isLocalClan, isPrivateClan, clanIconID,
      autoKickDays, autoRaidEnabled, tagNames,
      [this, blocker, callback, clanName, clanDesc, stageReq, raidLevelReq, isPrivateClan,
       clanIconID, isLocalClan, autoKickDays, clanTags, cost](const ServerResponse& r) {
        // Comes before any branch, so the blocker goes away on success, on refusal and when the
        // model is missing.
        ScreenBlocker::Remove(blocker);
        PlayerModel* pm = PlayerModel::instance();
        ClanModel* m = Model();
        if (r.IsSuccess && m) {
          if (pm) pm->wallet().SyncDiamondsToServer(r, false, true, false);
          Clan clan(r.data);
          // The values the player entered are written over what the reply's body gave, so the new
          // clan is complete even if the reply holds little more than its code.
          clan.name = clanName;
          clan.description = clanDesc;
          clan.stageRequirement = stageReq;
          clan.raidLevelRequirement = raidLevelReq;
          clan.isPrivateClan = isPrivateClan;
          clan.clanIconID = ClanIcons::IsIcon(clanIconID) ? clanIconID : 1;
          // An empty country code is what marks a clan as global, see `isGlobalClan`.
          clan.countryCode = isLocalClan ? ClanHooks::Get().countryCode() : std::string();
          clan.leaderName = ClanHooks::Get().displayName();
          clan.autoKickDays = autoKickDays;
          clan.Tags = clanTags;
          // If the reply did not list the founder, he is added by hand as Leader; otherwise
          // `player()` and the role checks would have no row to work with until the member list is
          // loaded.
          if (!clan.GetMember(ClanModel::PlayerCode())) {
            ClanMember me;
            me.playerID = ClanModel::PlayerCode();
            me.playerName = ClanHooks::Get().displayName();
            me.clanRole = "Leader";
            clan.AddMember(me);
          }
          // Handed over last, because `clan` is moved from here and must not be read afterwards.
          m->SetMyClan(std::move(clan));
          AnalyticsController::LogResourceSink(ResourceType::Diamonds, ZVDouble(cost),
                                               ResourceItemType::Clan, "Create");
        } else if (!r.IsSuccess) {
          // A refused create spends nothing: the server charged nothing, so neither does the
          // device.
          if (pm) pm->wallet().RefundDiamondSpentServer(cost);
          if (r.ErrorCode == "406") {
            Alert("ERROR", "CLAN_CREATE_ERROR_UNIQUE_NAME");
          } else if (r.ErrorCode == "403") {
            // 403 is treated as a sign that the server already has the player in a clan, so that
            // clan is looked up instead of a plain error being shown.
            ClanConflictSync();
          } else {
            ClanHooks::Get().syncPlayer();
            Alert("ERROR_HEADER", "ERROR_PROCESSING_REQUEST");
          }
        }
        if (callback) callback(r.IsSuccess);
      },
      this);
}

void ClanController::ClanLeave(BoolCallback callback) {
  ClanModel* model = Model();
  if (!model || !model->myClan) {
    platform::LogWarning(kLog, "Player is not in a clan!");
    return;
  }
  ServerAPI::ClanLeave(
      [this, callback](const ServerResponse& r) {
        if (r.IsSuccess) {
          if (ClanModel* m = Model()) m->ClearClanFully(false);
          AnalyticsController::LogLeftClan();
        } else {
          platform::LogWarning(kLog, r.ErrorMessage);
          Alert("ERROR_HEADER", "ERROR_PROCESSING_REQUEST");
        }
        if (callback) callback(r.IsSuccess);
      },
      this);
}

// `clanData` is what the caller already knows of the clan and serves as a fallback. With
// `handleRequestErrors` false no alert is shown, and the caller learns of the failure through the
// callback alone.
void ClanController::ClanJoin(const std::string& code, BoolCallback callback, const Clan& clanData,
                              const std::string& password, bool fromBrowsing,
                              bool handleRequestErrors) {
  ServerAPI::ClanJoin(
      code, password.empty() ? std::nullopt : std::optional<std::string>(password), fromBrowsing,
      [this, callback, clanData, handleRequestErrors](const ServerResponse& r) {
        if (r.IsSuccess) {
          // The reply's copy is fresher than the one the search showed.
          Clan joined =
              r.data.is_object() && r.data.contains("clan_code") ? Clan(r.data) : clanData;
          if (ClanModel* m = Model()) m->SetMyClan(std::move(joined));
          AnalyticsController::LogJoinClan();
        } else if (handleRequestErrors) {
          if (r.ErrorCode == "403") {
            ClanConflictSync();
          } else if (r.ErrorCode == "412") {
            Alert("ERROR", "CLAN_TOURNAMENT_LEVEL_RESTRICTION");
          } else {
            Alert("ERROR_HEADER", "CLAN_JOIN_ERROR");
          }
        }
        if (callback) callback(r.IsSuccess);
      },
      this);
}

// nullopt means that the request failed, and an empty vector that it succeeded without usable
// members. Callers rely on the difference: a failure must not replace a good table with an empty
// one.
std::optional<std::vector<ClanMember>> ClanController::ParseMembers(const ServerResponse& r) {
  if (!r.IsSuccess) {
    if (r.ErrorCode == "409") {
      if (ClanModel* m = Model(); m && m->myClan) {
        // 409 is read as "no longer a member". The test for `myClan` keeps a second such answer
        // from clearing and logging the kick twice.
        m->ClearClanFully(true);
        AnalyticsController::LogKickedFromClan();
      }
    }
    return std::nullopt;
  }
  std::vector<ClanMember> members;
  if (const platform::Json* list = Key(r, "members"); list && list->is_array()) {
    for (const platform::Json& entry : *list) {
      ClanMember member;
      member.SetMemberData(entry);
      // The player code is the key of the table, so a row without one could not be found again.
      if (member.playerID.empty()) continue;
      auto same = std::find_if(members.begin(), members.end(),
                               [&](const ClanMember& m) { return m.playerID == member.playerID; });
      // For a repeated code the later row wins but keeps the earlier place: A, B, then A again
      // gives the new A followed by B.
      if (same != members.end()) {
        *same = member;
      } else {
        members.push_back(std::move(member));
      }
    }
  }
  return members;
}

// Replaces the whole member table of the player's clan, then asks for the looks. It also spots a
// change of the player's own role, by comparing the old table with the fresh list.
void ClanController::ClanGetMyMembers(MembersCallback callback, bool forced) {
  ServerAPI::ClanMembers(
      [this, callback](const ServerResponse& r) {
        std::optional<std::vector<ClanMember>> members = ParseMembers(r);
        ClanModel* m = Model();
        if (members && m && m->myClan) {
          const std::string me = ClanModel::PlayerCode();
          const ClanMember* current = m->myClan->GetMember(me);
          auto fresh = std::find_if(members->begin(), members->end(),
                                    [&](const ClanMember& x) { return x.playerID == me; });
          // Must run before SetMembers: `current` points into the old table, and once that is
          // replaced there is no old role left to compare with. A player missing from either list
          // causes no role event.
          if (current && fresh != members->end() && fresh->clanRole != current->clanRole) {
            m->OnClanRoleChanged(ParseClanRole(fresh->clanRole));
          }
          m->myClan->SetMembers(*members);
        }
        if (m) m->clanMemberCacheInvalid = !r.IsSuccess;
        // Asked after the table is set, so that the looks are applied to the new rows.
        SyncClanEquipmentList();
        if (callback) callback(members);
      },
      forced, this);
}

void ClanController::ClanGetMembersByCode(const std::string& clanCode, MembersCallback callback) {
  ServerAPI::ClanMembersByCode(
      clanCode,
      [callback](const ServerResponse& r) {
        if (callback) callback(ParseMembers(r));
      },
      this);
}

// Loads a single player's record without touching the model. The callback gets nullopt both for a
// failed request and for a success that names no player; the second is logged as well.
void ClanController::GetClanMemberInfoNonClan(const std::string& memberCode, MemberCallback callback) {
  ServerAPI::ClanMemberInfo(
      memberCode,
      [callback, memberCode](const ServerResponse& r) {
        if (!callback) return;
        // A record that names no player is none.
        const std::string code = ZVTool::GetValueOrDefault<std::string>("player_code", r.data, "");
        if (!r.IsSuccess || code.empty()) {
          if (r.IsSuccess) platform::LogError(kLog, "A player's record came without a player code: " + memberCode);
          callback(std::nullopt);
          return;
        }
        ClanMember member;
        member.SetMemberData(r.data);
        callback(std::move(member));
      },
      this);
}

// Puts the looks the server sends onto the members and stores the listed codes, in the server's
// order, as the clan's top ten for looks.
void ClanController::SyncClanEquipmentList() {
  ServerAPI::ClanEquipmentList(
      [](const ServerResponse& r) {
        ClanModel* m = Model();
        if (!r.IsSuccess || !m || !m->myClan) return;
        std::vector<std::string> codes;
        if (const platform::Json* players = Key(r, "players"); players && players->is_array()) {
          for (const platform::Json& p : *players) {
            const std::string code = ZVTool::GetValueOrDefault<std::string>("player_code", p, "");
            if (code.empty()) continue;
            // Noted before the equipment is read, so a player who came without an equipment object
            // still takes a place in the list.
            codes.push_back(code);
            if (auto e = p.find("equipment"); e != p.end() && e->is_object()) {
              for (const auto& [category, look] : e->items()) {
                if (look.is_string())
                  m->myClan->ModifyEquipment(code, category, look.get<std::string>());
              }
            }
          }
        }
        m->myClan->SetTopTenClanMemberIDsForEquipmentLooks(std::move(codes));
      },
      this);
}

// Shares RoleChangeReply with ClanDemoteMember; the two differ in the request and in the sign of
// the step, 1 here and -1 there.
void ClanController::ClanPromoteMember(const std::string& playerCode, BoolCallback callback) {
  ServerAPI::ClanPromoteMember(playerCode, RoleChangeReply(playerCode, std::move(callback), 1),
                               this);
}

void ClanController::ClanDemoteMember(const std::string& playerCode, BoolCallback callback) {
  ServerAPI::ClanDemoteMember(playerCode, RoleChangeReply(playerCode, std::move(callback), -1),
                              this);
}

void ClanController::ClanKickMember(const std::string& playerCode,
                                    std::function<void(const ServerResponse&)> callback) {
  ServerAPI::ClanKickMember(
      playerCode,
      [playerCode, callback](const ServerResponse& r) {
        ClanModel* m = Model();
        // The member may already have left the table through a reload while the request ran; the
        // test then spares the model a count change that did not happen.
        if (r.IsSuccess && m && m->myClan && m->myClan->GetMember(playerCode)) {
          m->myClan->RemoveMember(playerCode);
        }
        if (callback) callback(r);
      },
      this);
}

void ClanController::ClanSettingsUpdate(const std::string& description, bool localClan,
                                        bool privateClan, int stageReq, int raidLevelReq,
                                        float autoKickDays, bool autoRaidEnabled, int clanIconID,
                                        const std::vector<ClanTag>& clanTags,
                                        BoolCallback callback) {
  ServerAPI::ClanConfigure(
      description, stageReq, raidLevelReq, localClan, privateClan, false, clanIconID, autoKickDays,
      autoRaidEnabled, Clan::ClanTagClientToServer(clanTags),
      [=, this](const ServerResponse& r) {
        ClanModel* m = Model();
        if (!r.IsSuccess || !m || !m->myClan) {
          Alert("ERROR_HEADER", "ERROR_PROCESSING_REQUEST");
          if (callback) callback(false);
          return;
        }
        Clan& c = *m->myClan;
        c.description = description;
        c.isPrivateClan = privateClan;
        c.stageRequirement = stageReq;
        c.raidLevelRequirement = raidLevelReq;
        c.clanIconID = ClanIcons::IsIcon(clanIconID) ? clanIconID : 1;
        c.countryCode = localClan ? ClanHooks::Get().countryCode() : std::string();
        c.Tags = clanTags;
        if (privateClan)
          c.passCode = ZVTool::GetValueOrDefault<std::string>("password", r.data, "");
        // The local copy holds what was sent, not what the server stored, so the next
        // ClanFindMyClanInfo is made to fetch the clan afresh.
        m->myClanInfoCacheInvalid = true;
        c.autoKickDays = autoKickDays;
        c.AutoRaidEnabled = autoRaidEnabled;
        // Raised after the last field is set, so listeners see the new settings as a whole.
        m->ClanChangedDelegate.Invoke(&c);
        if (callback) callback(true);
      },
      this);
}

// Asks for a new join password by sending the clan's present settings back unchanged, since
// ClanConfigure takes the full set. The sixth argument is `true` here and `false` in
// ClanSettingsUpdate. The callback gets an empty text when there is no clan or no new password.
void ClanController::ClanRefreshCode(std::function<void(const std::string& code)> callback) {
  ClanModel* m = Model();
  if (!m || !m->myClan) {
    if (callback) callback("");
    return;
  }
  const Clan& c = *m->myClan;
  ServerAPI::ClanConfigure(
      c.description, c.stageRequirement, c.raidLevelRequirement, !c.isGlobalClan(), c.isPrivateClan,
      true, c.clanIconID, c.autoKickDays, c.AutoRaidEnabled, Clan::ClanTagClientToServer(c.Tags),
      [callback](const ServerResponse& r) {
        const std::string code =
            r.IsSuccess ? ZVTool::GetValueOrDefault<std::string>("password", r.data, "") : "";
        ClanModel* model = Model();
        // An empty answer leaves the old password in place instead of erasing it.
        if (!code.empty() && model && model->myClan) model->myClan->passCode = code;
        if (callback) callback(code);
      },
      this);
}

// Brings the device in line with a server that has the player in a clan the device does not know.
// It works in two steps: Sync gives the clan's code, then ClanFind loads that clan and the model
// adopts it. As it goes through ClanFind, it supersedes a find that is still waiting.
void ClanController::ClanConflictSync() {
  ServerAPI::Sync(
      [this](const ServerResponse& r) {
        if (!r.IsSuccess) {
          Alert("ERROR", "INTERNET_REQUIRED");
          return;
        }
        const std::string code = ZVTool::GetValueOrDefault<std::string>("clan_code", r.data, "");
        if (code.empty()) {
          Alert("ERROR", "ERROR_PROCESSING_REQUEST");
          return;
        }
        ClanFind(code, [this](std::optional<Clan> clan) {
          if (!clan) {
            Alert("ERROR", "INTERNET_REQUIRED");
            return;
          }
          if (ClanModel* m = Model()) m->SetMyClan(std::move(clan));
          Alert("ERROR", "CLAN_CONFLICT_ERROR");
          ClanHooks::Get().syncPlayer();
        });
      },
      this);
}

// ---- the board ----

void ClanController::ClanPostMessage(const std::string& message, ClanMessageType type,
                                     BoolCallback callback) {
  ClanModel* model = Model();
  // The last known message is sent along, so the reply can bring the board up to date in the same
  // trip; 0 stands for none when there is no model.
  const std::int64_t last = model ? model->GetLastMessageID() : 0;
  ++postsSent;
  ServerAPI::ClanPostMessage(
      message, last, std::string(EnumName(type)),
      [this, callback](const ServerResponse& r) {
        ClanModel* m = Model();
        if (r.IsSuccess) {
          if (Key(r, "messages")) {
            ApplyBoardReply(r);
          } else if (m) {
            // A success without a "messages" key leaves the board behind, so this flag makes
            // ClanCheckRefreshNewMessages fetch it without waiting for the timer.
            m->forceClanChatMessagesCheck = true;
          }
        } else if (r.ErrorCode == "406") {
          platform::LogWarning(kLog, "Sent invalid message type to " + r.Url);
        } else if (r.ErrorCode == "409" && m && m->myClan) {
          m->ClearClanFully(true);
          AnalyticsController::LogKickedFromClan();
        }
        if (callback) callback(r.IsSuccess);
      },
      this);
}

void ClanController::ClanGetNewMessages(BoardCallback callback) {
  ClanModel* model = Model();
  ServerAPI::ClanBoard(
      model ? model->GetLastMessageID() : 0,
      [this, callback](const ServerResponse& r) {
        std::vector<ClanMessage> fresh = ApplyBoardReply(r);
        if (callback) callback(fresh);
      },
      this);
}

// Merges one board reply into the clan and the message cache, and returns the messages not seen
// before. Events are gathered as flags during the loop and raised once after it, so ten raid
// messages in a reply cause one raid event. A failed reply changes no data but still reaches
// `newMessagesReceivedDelegate` with an empty list; without a clan nothing is raised.
std::vector<ClanMessage> ClanController::ApplyBoardReply(const ServerResponse& r) {
  std::vector<ClanMessage> fresh;
  ClanModel* m = Model();
  if (!m || !m->myClan) return fresh;
  bool membersChanged = false, quest = false, raidState = false, raidClosed = false;
  std::optional<std::string> newName;
  if (r.IsSuccess) {
    Clan& c = *m->myClan;
    const platform::Json& d = r.data;
    // Icon, country, tickets and description keep their old value when the reply has nothing
    // usable, whereas the raid entries and the private flag below fall back to defaults.
    const int icon = ZVTool::GetValueOrDefault<int>("clan_icon", d, 0);
    if (ClanIcons::IsIcon(icon)) c.clanIconID = icon;
    const std::string country = ZVTool::GetValueOrDefault<std::string>("country_code", d, "");
    if (!country.empty()) c.countryCode = country;
    // -1 marks a missing key, because 0 tickets is a real value and must be stored.
    const int tickets = ZVTool::GetValueOrDefault<int>("clan_raid_tickets", d, -1);
    if (tickets >= 0) c.raidTickets = tickets;
    c.raidEntriesAvailable = ZVTool::GetValueOrDefault<int>(
        "raids_left_this_week", d, ServerVarsModel::raidMaxInitializationsPerWeek);
    c.raidEntriesCount = ZVTool::GetValueOrDefault<int>("raid_count_this_week", d, 0);
    // Without a weekly limit in the reply it is worked out from the two values just read, so it
    // has to come after them: 1 entry left and 1 used gives 2 per week.
    c.raidEntriesPerWeek = ZVTool::GetValueOrDefault<int>(
        "raid_max_initiations_per_week", d, c.raidEntriesAvailable + c.raidEntriesCount);
    c.raidEntriesResetTime = ZVTool::GetValueOrDefault<DateTime>(
        "raid_count_reset_time", d, Clan::DefaultRaidEntryCountResetTime());
    const std::string description = ZVTool::GetValueOrDefault<std::string>("description", d, "");
    if (!description.empty()) c.description = description;
    c.isPrivateClan = ZVTool::GetValueOrDefault<bool>("private", d, false);

    const std::string me = ClanModel::PlayerCode();
    // At least 1, because with a negative cap the size test below would pass on an empty cache and
    // `front()` would have nothing to read.
    const int cap = std::max(1, ServerVarsModel::clanMaxMessageStorage);
    if (const platform::Json* list = Key(r, "messages"); list && list->is_array()) {
      for (const platform::Json& entry : *list) {
        ClanMessage message;
        message.SetInfoFromDict(entry, me);
        // A post and a poll that overlap can both ask from the same last ID and bring the same
        // message. `insert` reports whether the ID was new, so a repeat is neither stored, counted
        // nor acted on.
        if (m->cachedClanMessageIDs.insert(message.id).second) {
          switch (message.clanMessageType) {
            case ClanMessageType::Join:
            case ClanMessageType::Leave:
            case ClanMessageType::Promote:
            case ClanMessageType::Demote:
            case ClanMessageType::Kick: membersChanged = true; break;
            case ClanMessageType::LevelUp: quest = true; break;
            case ClanMessageType::RaidClosed: raidClosed = raidState = true; break;
            case ClanMessageType::RaidInitiated:
            case ClanMessageType::RaidActive:
            case ClanMessageType::RaidCompleted:
            case ClanMessageType::RaidFailed:
            case ClanMessageType::RaidRetired:
            case ClanMessageType::RaidCompletedBonus:
            case ClanMessageType::RaidRetiredManual:
            case ClanMessageType::EndOfSeasonRaidRetired: raidState = true; break;
            // With several renames in one reply the last one read wins.
            case ClanMessageType::UpdateName: newName = message.message; break;
            default: break;
          }
          // The copy for the caller is made first, as the next line moves the message away.
          fresh.push_back(message);
          m->cachedClanMessages.push_back(std::move(message));
        }
        // An entry adds at most one message, so dropping one here holds the cap: with a cap of 50,
        // the 51st message pushes out the oldest. Its ID goes first, while `front()` can still be
        // read, which keeps the ID set in step with the cache.
        if (static_cast<int>(m->cachedClanMessages.size()) > cap) {
          m->cachedClanMessageIDs.erase(m->cachedClanMessages.front().id);
          m->cachedClanMessages.erase(m->cachedClanMessages.begin());
        }
      }
    }
    // Adds to the unread count instead of replacing it: 3 unread and 2 fresh make 5. The player's
    // own messages count too.
    if (!fresh.empty())
      m->SetNumberOfNewMessages(m->NumberOfNewMessages() + static_cast<int>(fresh.size()));
    m->UpdateClanCheckInTimestamp(
        ZVTool::GetValueOrDefault<DateTime>("next_collection_time", d, DateTime::MaxValue));
    if (PerkModel* perks = PerkModel::instance()) perks->SyncShipCrates(d);
    if (!fresh.empty() && m->clanChatPanelOpen) m->ResetCheckClanChatMessagesTimer();
  }
  newMessagesReceivedDelegate.Invoke(fresh, r);
  if (quest) clanQuestCompletionMessageReceivedDelegate.Invoke();
  if (raidState) {
    // Raid news can change the standings, so the next requests for these two leaderboards are
    // forced.
    m->clanMasterTierLeaderboardCacheInvalid = m->clanLastSeasonLeaderboardCacheInvalid = true;
    clanRaidStateMessageReceivedDelegate.Invoke();
  }
  if (raidClosed) clanRaidClosedMessageReceivedDelegate.Invoke();
  // `myClan` is tested again here and below because a listener of the delegates above may have
  // cleared the clan.
  if (newName && m->myClan && *newName != m->myClan->name) m->UpdateClanName(*newName);
  if (membersChanged && m->myClan) ClanGetMyMembers({}, true);
  return fresh;
}

// Runs on each Update, so it must stay cheap until something is due. With both a due timer and the
// force flag, the timed refresh goes first and the flag is left for a later frame.
void ClanController::ClanCheckRefreshNewMessages() {
  ClanModel* m = Model();
  if (!m || !m->myClan || !LoadChain::Reached(LoadStep::GameLoaded)) return;
  const DateTime last = m->lastTimeClanChatMessagesSynced;
  const double since = (Now() - last).TotalSeconds();
  // A first sync is due at once, and a negative span means that the clock went back, where waiting
  // could take very long. Otherwise the interval decides: with 30 seconds, nothing happens at 29
  // and a refresh at 30.
  if (last == DateTime::MinValue || since < 0 || since >= m->secondsUntilNextClanChatMessagesSync) {
    ClanRefreshNewMessages();
  } else if (m->forceClanChatMessagesCheck) {
    // Cleared before the request, so the following frames do not send it again.
    m->forceClanChatMessagesCheck = false;
    ClanGetNewMessages({});
  }
}

void ClanController::ClanRefreshNewMessages() {
  ClanGetNewMessages({});
  // The first refresh also starts the manual cooldown, so the player cannot ask again right after
  // the automatic load.
  if (manualMessagesRefreshCooldown == DateTime::MinValue) UpdateManualRefreshCooldown();
  if (ClanModel* m = Model()) m->UpdateSecondsUntilNextClanChatMessagesSync();
}

void ClanController::ManualRefreshClanMessages() {
  // `manualMessagesRefreshCooldown` holds the moment the wait ends, not its length. At exactly
  // that moment the refresh is still refused; MinValue, the unset state, lets it through.
  if (Now() <= manualMessagesRefreshCooldown) return;
  ClanRefreshNewMessages();
  UpdateManualRefreshCooldown();
}

void ClanController::UpdateManualRefreshCooldown() {
  manualMessagesRefreshCooldown =
      Now().AddSeconds(ServerVarsModel::clanMessageRefreshCooldownInSeconds);
  manualMessagesRefreshCooldownChangedDelegate.Invoke();
}

double ClanController::GetSecondsUntilNextCooldown() const {
  // Negative once the wait is over, so a display has to treat values of 0 and below as ready.
  return (manualMessagesRefreshCooldown - Now()).TotalSeconds();
}

void ClanController::ClanCheckInCollect(BoolCallback callback) {
  ServerAPI::ClanCheckInCollect(
      [this, callback](const ServerResponse& r) {
        if (r.IsSuccess) {
          ++checkInsCollected;
          if (PlayerModel* pm = PlayerModel::instance()) {
            pm->wallet().SyncDiamondsToServer(r, true, false, false);
          }
          if (ClanModel* m = Model()) {
            // The reply names the next time a reward can be collected; a missing time becomes
            // MaxValue, the same default as in ApplyBoardReply.
            m->UpdateClanCheckInTimestamp(ZVTool::GetValueOrDefault<DateTime>(
                "next_collection_time", r.data, DateTime::MaxValue));
          }
        } else {
          Alert("ERROR", "ERROR_GENERIC");
        }
        if (callback) callback(r.IsSuccess);
      },
      this);
}

// ---- leaderboards ----

void ClanController::ClanLeaderboard(LeaderboardCallback callback) {
  // The model is read here just for the force flag; the reply asks for it again.
  ClanModel* model = Model();
  ServerAPI::ClanLeaderboard(
      [callback](const ServerResponse& r) {
        ClanModel* m = Model();
        // Success alone is not enough: a body that is no object counts as a failure, sets the flag
        // and gives the caller empty results.
        const bool ok = r.IsSuccess && r.data.is_object();
        if (m) m->clanLeaderboardCacheInvalid = !ok;
        if (!callback) return;
        if (!ok) {
          callback(std::nullopt, std::nullopt, std::nullopt, {});
          return;
        }
        std::vector<Clan> list;
        if (const platform::Json* l = Key(r, "leaderboard"); l && l->is_array()) {
          for (const platform::Json& entry : *l) {
            if (auto c = ThinClan(&entry)) list.push_back(std::move(*c));
          }
        }
        // Each of the three may be nullopt on its own, for instance when the reply has no clan
        // above the player's.
        callback(ThinClan(Key(r, "clan_above_info")), ThinClan(Key(r, "clan_info")),
                 ThinClan(Key(r, "clan_below_info")), list);
      },
      model && model->clanLeaderboardCacheInvalid, this);
}

void ClanController::ClanMasterTierLeaderboard(
    std::function<void(std::optional<Clan>, const std::vector<Clan>&)> callback) {
  ClanModel* model = Model();
  ServerAPI::ClanMasterTierLeaderboard(
      [callback](const ServerResponse& r) {
        ClanModel* m = Model();
        if (m) m->clanMasterTierLeaderboardCacheInvalid = !r.IsSuccess;
        std::vector<Clan> list;
        if (const platform::Json* l = Key(r, "leaderboard"); r.IsSuccess && l && l->is_array()) {
          for (const platform::Json& entry : *l) {
            if (auto c = ThinClan(&entry)) list.push_back(std::move(*c));
          }
        }
        if (callback) callback(r.IsSuccess ? ThinClan(Key(r, "clan_info")) : std::nullopt, list);
      },
      model && model->clanMasterTierLeaderboardCacheInvalid, this);
}

// Hands over the player's clan, the list and the season number. A failed request gives nullopt, an
// empty list and -1.
void ClanController::ClanLastSeasonLeaderboard(
    std::function<void(std::optional<Clan>, const std::vector<Clan>&, int)> callback) {
  ClanModel* model = Model();
  ServerAPI::ClanLastSeasonLeaderboard(
      [callback](const ServerResponse& r) {
        ClanModel* m = Model();
        if (m) m->clanLastSeasonLeaderboardCacheInvalid = !r.IsSuccess;
        if (!r.IsSuccess) {
          if (callback) callback(std::nullopt, {}, -1);
          return;
        }
        int season = ZVTool::GetValueOrDefault<int>("season", r.data, -1);
        std::vector<Clan> list;
        const platform::Json* l = Key(r, "leaderboard");
        if (!l || !l->is_array()) {
          season = 1;
        } else {
          for (const platform::Json& entry : *l) {
            if (auto c = ThinClan(&entry)) list.push_back(std::move(*c));
          }
        }
        if (callback) callback(ThinClan(Key(r, "clan_info")), list, season);
      },
      model && model->clanLastSeasonLeaderboardCacheInvalid, this);
}

// ---- a member's looks on a figure ----

void ClanController::UpdateClanMemberCustomization() {
  // Copies the looks the player wears now into his own row of the member table, so the clan views
  // show them without waiting for the server's list.
  ClanModel* model = ClanModel::instance();
  if (!model || !model->myClan || !model->player()) return;
  const auto& worn = PlayerProfileSources::Get().equipment;
  // The source is a function that may not have been set yet.
  if (!worn) return;
  // Kept in a local, because `items()` in the loop below refers to this object and needs it to
  // stay alive.
  const platform::Json looks = worn();
  if (!looks.is_object()) return;
  const std::string code = ClanModel::PlayerCode();
  for (const auto& [category, look] : looks.items()) {
    if (look.is_string()) model->myClan->ModifyEquipment(code, category, look.get<std::string>());
  }
}

// Dresses a figure in a member's stored looks. Sprite and state handler may each be null, and then
// the looks that need them are left out. In a clan raid the slash becomes the default one and the
// aura is dropped, while other categories are shown as usual.
void ClanController::LoadClanMemberCustomization(const ClanMember* member, PlayerLWFSprite* sprite,
                                                 DungeonPlayerAnimationStateHandler* stateHandler,
                                                 bool isClanRaid) {
  if (!member || !member->equipment.is_object()) return;
  for (const auto& [categoryName, lookName] : member->equipment.items()) {
    // The names come from outside, so unknown ones turn into None and are skipped below, without
    // stopping the remaining looks.
    const auto category = ParseEnum<EquipmentCategory>(categoryName, false, false, EquipmentCategory::None);
    const std::string name = lookName.is_string() ? lookName.get<std::string>() : std::string();
    const auto look = ParseEnum<EquipmentID>(name, false, false, EquipmentID::None);
    // A look of another category is no look of this one.
    if (category == EquipmentCategory::None || EnumName(category).empty() || look == EquipmentID::None ||
        EnumName(look).empty() || !name.starts_with(EnumName(category))) {
      // Look names begin with the name of their category, which is what the test relies on:
      // "AuraDefault" sent under "Slash" does not start with "Slash" and ends up here.
      platform::LogWarning(kLog, "Skipped the look \"" + name + "\" of \"" + categoryName + "\"");
      continue;
    }
    switch (category) {
      case EquipmentCategory::Slash:
        if (stateHandler) stateHandler->SetSlash(isClanRaid ? EquipmentID::SlashDefault : look);
        break;
      case EquipmentCategory::Aura: {
        const OptionsController* options = OptionsController::instance();
        // The default aura needs no object, and low settings leave auras out. The test for
        // `sprite` also guards the uses of it below.
        if (look == EquipmentID::AuraDefault || isClanRaid || (options && options->lowSettingsMode) || !sprite)
          break;
        // Template paths are made of known look names only.
        const std::string path = "Prefabs/AuraPrefabs/" + std::string(EnumName(look));
        // A known look may have no template of its own; then the figure stays without an aura.
        if (!platform::Templates::Has(path)) break;
        if (platform::GameObject* aura = platform::Templates::Instantiate(path, sprite->gameObject())) {
          // His size: the sprite is scaled already.
          aura->transform()->SetPosition(sprite->transform()->position());
          aura->transform()->SetLocalEulerAngles({0, 0, 0});
          aura->transform()->SetLocalScale({1, 1, 1});
        }
        break;
      }
      default:
        if (sprite) sprite->SetEquipment(category, look);
        break;
    }
  }
}
