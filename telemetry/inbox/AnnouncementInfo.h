/*
 * A record is plain data filled by its constructor: the base class holds the shared fields, and
 * derived classes add fields and texts of their own. AnnouncementModel first builds a base record
 * to read the category, then builds the class that fits it and keeps the result as a shared
 * pointer to the base. From there the inbox works through the virtual text, badge and save
 * methods, and casts down where it needs a field of one kind. Polls nest further: a poll owns its
 * questions, and a question owns its answers.
 */
#pragma once
// One inbox record and its kinds, built from a dictionary of the server's reply or of the save
// (the two share their keys), with the texts the inbox shows and whether it earns a badge.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Language.h"
#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "platform/net/Json.h"

// clang-format off
#define ANNOUNCEMENT_CATEGORY_MEMBERS(X) \
  X(None, 0) X(News, 1) X(Clan, 2) X(RaidCollect, 3) X(PlayerRaidRewardCooldown, 4) \
  X(EventCollect, 5) X(SeasonPassRewardCollect, 6) X(UniverseCollect, 7) X(GlobalRaidCollect, 8) \
  X(ScheduledDeliveryCollect, 9) X(SupportCollect, 10) X(FastTravelCollect, 11) X(Poll, 12) \
  X(LinkAccount, 13) X(DungeonQuestCollect, 14) X(MasterTierSeason, 15) X(EndGameSeason, 16) \
  X(PurchaseCollect, 17) X(BombGame, 18) X(RewardCollect, 19) X(SoloCollect, 20) \
  X(TowerCollect, 21) X(FarmingPortalCollect, 22)
// The numbers matter: AnnouncementModel::GetAnnouncementListType picks the tab by value, so
// renumbering a member can move it to the other tab. The names matter too, because collect
// requests send the category by name.
ZV_ENUM(AnnouncementCategory, ANNOUNCEMENT_CATEGORY_MEMBERS)
ZV_ENUM_SEQUENTIAL(AnnouncementTab, News, Clan)
// clang-format on

class AnnouncementInfo {
 public:
  explicit AnnouncementInfo(const platform::Json& dict);
  virtual ~AnnouncementInfo() = default;

  AnnouncementCategory Category = AnnouncementCategory::None;
  std::string AnnouncementID;
  DateTime Timestamp;
  std::string ImageID;
  std::string Hyperlink;
  // Set once the server confirms a collect or answers that the reward was already taken;
  // IsCollectible is false from then on.
  bool Collected = false;
  // The reward string; empty for none.
  std::string Reward;
  // MakeInfo sets this for certain records of a server reply whose id the inbox does not hold yet.
  // Marking a tab as seen clears it, and so does a reply to a collect request.
  bool IsNew = false;
  std::string HolidayEventId;
  std::string titleLocalizationKey;
  std::string descLocalizationKey;
  std::string subtitleLocalizationKey;
  std::map<Language, std::string> titleLocalizationDict;
  std::map<Language, std::string> descLocalizationDict;
  std::map<Language, std::string> subtitleLocalizationDict;

  bool IsActive() const;
  // A record with an empty Reward is not collectible even while Collected is false. CollectAll
  // relies on this to count real rewards only.
  bool IsCollectible() const { return !Reward.empty() && !Collected; }

  virtual std::string GetTitle() const;
  virtual std::string GetDescription() const;
  virtual std::string GetSubtitle() const;
  virtual bool IsNotificationAvailable() const;
  // Called for each record on saving, and the result goes back through a constructor on loading.
  // The category has to survive that trip, since MakeInfo drops a record whose category reads as
  // None.
  virtual platform::Json GetSaveDict() const;
};

// A clan post shows its author's name as the title. PlayerCode is compared with the player's own
// id, so that the player's own posts are not marked as new.
class ClanAnnouncementInfo final : public AnnouncementInfo {
 public:
  // The poster's role, as the clan names it.
  ZV_NESTED_ENUM_SEQUENTIAL(ClanRole, Member, Elder, CoLeader, CoLeaderAdmin, Leader)
  explicit ClanAnnouncementInfo(const platform::Json& dict);
  std::string PlayerCode;
  std::string PlayerName;
  ClanRole PlayerRole = ClanRole::Member;
  std::string PlayerAvatarID;
  int AvatarIncrementCount = 0;
  std::string PlayerAvatarFrameID;
  std::string GetTitle() const override { return PlayerName; }
  std::string GetSubtitle() const override;
  platform::Json GetSaveDict() const override;
};

// HasRaidRewardBeenReceived finds a raid's mail by casting to this class and comparing RaidId, so
// a raid mail kept as a plain base record would not be found.
class RaidCollectAnnouncementInfo final : public AnnouncementInfo {
 public:
  explicit RaidCollectAnnouncementInfo(const platform::Json& dict);
  int RaidId = 0;
  platform::Json GetSaveDict() const override;
};

class EventCollectAnnouncementInfo final : public AnnouncementInfo {
 public:
  explicit EventCollectAnnouncementInfo(const platform::Json& dict);
  std::optional<std::string> EventId;
  platform::Json GetSaveDict() const override;
};

class SeasonPassAnnouncementInfo final : public AnnouncementInfo {
 public:
  explicit SeasonPassAnnouncementInfo(const platform::Json& dict);
  std::string Name;
  int RewardMaxCount = 0;
  std::string GetTitle() const override;
  std::string GetDescription() const override;
  platform::Json GetSaveDict() const override;
};

class ScheduledDeliveryAnnouncementInfo final : public AnnouncementInfo {
 public:
  explicit ScheduledDeliveryAnnouncementInfo(const platform::Json& dict);
  int DeliveryIndex = 0;
  std::string GetSubtitle() const override;
  platform::Json GetSaveDict() const override;
};

class EndgameAnnouncementInfo final : public AnnouncementInfo {
 public:
  explicit EndgameAnnouncementInfo(const platform::Json& dict);
  int LeaderboardRank = -1;
  int LeaderboardHighestStage = 0;
  int TopValue = -1;
  int SeasonNumber = -1;
  platform::Json GetSaveDict() const override;
};

// Adds no fields, so it inherits the base constructor and base save dictionary. It is still a type
// of its own, which keeps it out of MakeInfo's new mark for plain records.
class LinkAccountAnnouncementInfo final : public AnnouncementInfo {
 public:
  using AnnouncementInfo::AnnouncementInfo;
  std::string GetSubtitle() const override;
};

class MasterTierSeasonAnnouncementInfo final : public AnnouncementInfo {
 public:
  explicit MasterTierSeasonAnnouncementInfo(const platform::Json& dict);
  int LeaderboardRank = -1;
  int LeaderboardHighestLevel = 0;
  int MasterTierId = -1;
  int SeasonNumber = -1;
  platform::Json GetSaveDict() const override;
};

// ---- polls ----
struct PlayerPollAnswerInfo {
  explicit PlayerPollAnswerInfo(const platform::Json& dict);
  bool Selected = false;
  std::optional<std::string> Text;
  float ResponsePercent = 0;
  platform::Json GetSaveDict() const;
};

struct PlayerPollQuestionInfo {
  ZV_NESTED_ENUM_SEQUENTIAL(ResponseType, None, Exclusive, Multiple)
  explicit PlayerPollQuestionInfo(const platform::Json& dict);
  std::optional<std::string> ID;
  std::optional<std::string> Question;
  ResponseType Type = ResponseType::None;
  std::vector<PlayerPollAnswerInfo> Answers;
  platform::Json GetSaveDict() const;
};

class PlayerPollAnnouncementInfo final : public AnnouncementInfo {
 public:
  ZV_NESTED_ENUM_SEQUENTIAL(State, None, Open, Submitted, Finalizing, Closed)
  explicit PlayerPollAnnouncementInfo(const platform::Json& dict);
  State PollState = State::Closed;
  DateTime PollEndTime;
  std::vector<PlayerPollQuestionInfo> Questions;

  // DateTime::MinValue stands for a poll without an end. Test this before comparing the clock with
  // PollEndTime, because any current time is later than MinValue and an endless poll would look
  // expired.
  bool IsIndefinitePoll() const { return PollEndTime == DateTime::MinValue; }
  bool IsPollOver() const;
  bool IsPollComplete() const;
  void UpdateQuestionsFromDict(const platform::Json& dict);
  // The answers sent along when the poll is collected; a poll is submitted through the same
  // request as a reward.
  platform::Json GetPollAnswerDict() const;
  bool IsNotificationAvailable() const override;
  platform::Json GetSaveDict() const override;
};
