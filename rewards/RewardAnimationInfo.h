#pragma once
// The reveal record of one won item: what kind of reveal it is, the text under it, the image it
// shows, how rare it looks, whether it must be watched and where it sorts. The grant pipeline and
// the screens that show won items build these; the reveal queue shows them. Records are shared
// (the screen and its reveal read the same one) and kinds with more to say derive from the base.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/ZVDouble.h"
#include "heroes/HelperTypes.h"

// clang-format off
#define SKYREND_REWARD_ANIMATION_TYPES(X) \
  X(None, 0) X(Artifact, 1) X(ArtifactBulk, 2) X(SeasonalArtifact, 3) X(HelperWeapon, 4) \
  X(Equipment, 5) X(Pet, 6) X(PetUnlock, 7) X(Diamond, 8) X(DiamondCT, 9) X(Gold, 10) \
  X(SkillPoint, 11) X(SkillPointCT, 12) X(Perk, 13) X(Relic, 14) X(RelicCT, 15) \
  X(SeasonalRelic, 16) X(Avatar, 17) X(AvatarFrame, 18) X(GorakPoint, 19) X(ChestTokens, 20) \
  X(EquipmentShards, 21) X(EquipmentShardsCT, 22) X(RaidTickets, 23) X(RaidCard, 24) \
  X(RaidCardCurrency, 25) X(RaidWildcard, 26) X(Scroll, 27) X(PlayerRaidXP, 28) \
  X(PlayerRaidXPLevelUp, 29) X(ProfileBackground, 30) X(HolidayCurrency, 31) \
  X(ChallengePoints, 32) X(ResetTokens, 33) X(AlchemyIngredient, 34) \
  X(AlchemyIngredientUnlock, 35) X(GorakSouls, 36) X(GorakCard, 37) X(GorakResearchPoints, 38) \
  X(Title, 39) X(BombGameCurrency, 40) X(MinigameCurrencyQuests, 41) X(ClanSticker, 42) \
  X(MinigameCurrencyClanPrestige, 43)
// clang-format on
ZV_ENUM(RewardAnimationType, SKYREND_REWARD_ANIMATION_TYPES)

class RewardAnimationInfo {
 public:
  using Action = std::function<void()>;
  static constexpr int DEFAULT_DISPLAY_PRIORITY = -1;
  static constexpr int LAST_DISPLAY_PRIORITY = 100;
  static constexpr int DEFAULT_RARITY = 2;

  RewardAnimationInfo() = default;
  RewardAnimationInfo(RewardAnimationType type, const char* name, std::string imageName,
                      Action psEndedAction, int rewardRarity = DEFAULT_RARITY);
  RewardAnimationInfo(RewardAnimationType type, std::string name, std::string imageName,
                      Action psEndedAction, int rewardRarity = DEFAULT_RARITY);
  // Polymorphic only so that the special reveals can recognise their own records.
  virtual ~RewardAnimationInfo() = default;

  RewardAnimationType rewardAnimationType = RewardAnimationType::None;
  std::string name;
  std::string imageName;
  Action psEndedAction;
  int RewardRarity = DEFAULT_RARITY;
  bool MustWatchAnimation = false;
  int DisplayPriority = DEFAULT_DISPLAY_PRIORITY;

  // A null `name` takes the kind's own word; an empty image the kind's "<Type>Reward" sprite.
  void SetupRewardAnimationInfo(RewardAnimationType type, const char* name, std::string imageName,
                                Action psEndedAction, int rewardRarity);
  // Runs the end action once; a second call does nothing.
  void OnPSEnded();
};

using RewardAnimationInfoPtr = std::shared_ptr<RewardAnimationInfo>;
using RewardAnimationInfoList = std::vector<RewardAnimationInfoPtr>;

// The records whose data the rewards themselves know. Records of kinds owned further up (artifacts,
// pets, equipment, titles, cards) are built beside their owners or from the ids those owners pass.
struct DiamondRewardAnimationInfo : RewardAnimationInfo {
  DiamondRewardAnimationInfo(int n, const std::string& extraMessage, Action action);
};
struct GoldRewardAnimationInfo : RewardAnimationInfo {
  GoldRewardAnimationInfo(const ZVDouble& gold, Action action);
};
struct SkillPointRewardAnimationInfo : RewardAnimationInfo {
  SkillPointRewardAnimationInfo(int n, Action action);
};
struct SkillTreeResetTokenRewardAnimationInfo : RewardAnimationInfo {
  SkillTreeResetTokenRewardAnimationInfo(int n, Action action);
};
struct PerkRewardAnimationInfo : RewardAnimationInfo {
  // `perk` is the perk's member name ("ManaPotion").
  PerkRewardAnimationInfo(const std::string& perk, int n, Action action);
};
struct RelicRewardAnimationInfo : RewardAnimationInfo {
  RelicRewardAnimationInfo(const ZVDouble& relics, Action action);
};
struct SeasonalRelicRewardAnimationInfo : RewardAnimationInfo {
  SeasonalRelicRewardAnimationInfo(const ZVDouble& relics, Action action);
};
struct AvatarRewardAnimationInfo : RewardAnimationInfo {
  AvatarRewardAnimationInfo(const std::string& avatar, Action action);
};
struct AvatarFrameRewardAnimationInfo : RewardAnimationInfo {
  AvatarFrameRewardAnimationInfo(const std::string& frame, Action action);
};
struct GorakPointRewardAnimationInfo : RewardAnimationInfo {
  GorakPointRewardAnimationInfo(int n, Action action);
};
struct ChestTokenRewardAnimationInfo : RewardAnimationInfo {
  ChestTokenRewardAnimationInfo(int n, Action action);
};
struct EquipmentShardRewardAnimationInfo : RewardAnimationInfo {
  EquipmentShardRewardAnimationInfo(int n, Action action);
};
struct ChallengePointsRewardAnimationInfo : RewardAnimationInfo {
  ChallengePointsRewardAnimationInfo(int n, Action action);
};
struct RaidTicketRewardAnimationInfo : RewardAnimationInfo {
  explicit RaidTicketRewardAnimationInfo(int n);
};
struct WildCardCurrencyRewardAnimation : RewardAnimationInfo {
  explicit WildCardCurrencyRewardAnimation(int n);
};
struct PlayerRaidXPRewardAnimation : RewardAnimationInfo {
  explicit PlayerRaidXPRewardAnimation(int n);
};
struct PlayerRaidXPLevelUpRewardAnimation : RewardAnimationInfo {
  PlayerRaidXPLevelUpRewardAnimation(int oldLevel, int newLevel, float startDelay, Action action);
  int OldLevel = 0;
  int NewLevel = 0;
  float StartDelay = 0;
};
struct PetRewardAnimationInfo : RewardAnimationInfo {
  // `pet` is the pet's member name ("Pet3"); its number sets a first unlock's priority.
  PetRewardAnimationInfo(const std::string& pet, int n, bool isLevel, bool isFirstUnlock,
                         Action action);
  std::string ID;
};
struct TitleRewardAnimationInfo : RewardAnimationInfo {
  explicit TitleRewardAnimationInfo(int titleId);
  int TitleID = 0;
};
struct AlchemyIngredientRewardAnimationInfo : RewardAnimationInfo {
  // `ingredient` is the ingredient's member name.
  AlchemyIngredientRewardAnimationInfo(const std::string& ingredient, int quantity,
                                       bool isFirstUnlock, Action action);
  std::string ID;
};
struct HolidayCurrencyRewardAnimation : RewardAnimationInfo {
  HolidayCurrencyRewardAnimation(int n, Action action);
};
struct GorakSoulsRewardAnimationInfo : RewardAnimationInfo {
  GorakSoulsRewardAnimationInfo(int n, Action action);
};
// One summoned card and its copies.
struct GorakCardRewardInfo {
  std::string cardId;
  int rarity = 0;
  int count = 1;
};
struct GorakCardRewardAnimationInfo : RewardAnimationInfo {
  explicit GorakCardRewardAnimationInfo(std::vector<GorakCardRewardInfo> rewardInfos);
  std::vector<GorakCardRewardInfo> rewardInfos;
};
struct GorakResearchPointsRewardAnimationInfo : RewardAnimationInfo {
  GorakResearchPointsRewardAnimationInfo(int n, Action action);
};
struct BombGameCurrencyRewardAnimationInfo : RewardAnimationInfo {
  BombGameCurrencyRewardAnimationInfo(int n, Action action);
};
struct MinigameCurrencyQuestsRewardAnimationInfo : RewardAnimationInfo {
  MinigameCurrencyQuestsRewardAnimationInfo(int n, Action action);
};
struct MinigameCurrencyClanPrestigeRewardAnimationInfo : RewardAnimationInfo {
  MinigameCurrencyClanPrestigeRewardAnimationInfo(int n, Action action);
};
struct HelperWeaponRewardAnimationInfo : RewardAnimationInfo {
  HelperWeaponRewardAnimationInfo(HelperID hero, int n, Action action);
};
struct ClanScrollAnimationInfo : RewardAnimationInfo {
  // Shown with the picture of the hero the scroll belongs to.
  ClanScrollAnimationInfo(ScrollID scroll, int n, Action action);
};
// What the reveal shows of a won equipment item; its owner fills it from the item's record.
struct EquipmentRewardItem {
  std::string equipmentId;  // the EquipmentID member name, also the sprite name
  int rarity = RewardAnimationInfo::DEFAULT_RARITY;
  bool limitedTime = false;  // an event item: named "EVENT" whatever its rarity
  std::string displayLevel;  // the item's level as the equipment screens write it
};
struct EquipmentRewardAnimationInfo : RewardAnimationInfo {
  EquipmentRewardAnimationInfo(const EquipmentRewardItem& item, Action action);
};
// The records below stay of type None (and so are never shown) when their owner does not know
// the card or sticker.
struct RaidCardRewardAnimationInfo : RewardAnimationInfo {
  // `card` is the card's member name.
  RaidCardRewardAnimationInfo(const std::string& card, int n, Action action);
};
struct ClanStickeRewardAnimationInfo : RewardAnimationInfo {
  ClanStickeRewardAnimationInfo(const std::string& stickerId, Action action);
};
struct ProfileBackgroundRewardAnimation : RewardAnimationInfo {
  // `backgroundType` is the type's member name ("Player", "Raid").
  ProfileBackgroundRewardAnimation(const std::string& backgroundType, const std::string& id,
                                   Action action);
};
