/*
 * Gives each save interface its fixed sequence of class names, as one specialization of
 * SaveClassOrder per interface. Callers choose a list by the interface type alone and get a
 * reference to a shared, read-only vector, so asking costs nothing after the first call. The
 * strings have the same form as the names SKYREND_SAVE_PARTICIPANT makes by turning its Class
 * argument into text. The compiler ties none of them to a class, so a renamed class needs its
 * string changed here by hand, in each list that has it.
 */
#include "foundation/SaveFileParticipants.h"

// A full specialization is an ordinary function and not implicitly inline, so its body belongs in
// one .cpp; in a header, every file including it would define it again and the link would fail.
// The interface needs only its forward declaration, since it serves here as a tag that picks the
// list.
template <>
const std::vector<std::string>& SaveClassOrder<ISavableGlobal>() {
  // The position in the list is the data, so keep it when editing. It looks alphabetical but is
  // not: RaidCardModel stands between ChallengeTournamentModel and ClanLoyaltyController, and
  // ZVTime between GameModel and GlobalRaidModel. Sorting the list, or adding a name where the
  // alphabet would put it, can therefore change the sequence callers receive.
  static const std::vector<std::string> order = {"AccountModel",
                                                 "AchievementModel",
                                                 "ActivePerkModel",
                                                 "ActiveSkillModel",
                                                 "AdsModel",
                                                 "AlchemyEventModel",
                                                 "AnalyticsController",
                                                 "AnnouncementModel",
                                                 "ArtifactModel",
                                                 "AvatarFrameModel",
                                                 "AvatarModel",
                                                 "BackgroundModel",
                                                 "BannerController",
                                                 "BombGameEventModel",
                                                 "BuildGuideModel",
                                                 "BundleOfferModel",
                                                 "ChallengeTournamentModel",
                                                 "RaidCardModel",
                                                 "RaidCardResearchModel",
                                                 "ClanLoyaltyController",
                                                 "ClanModel",
                                                 "RaidMasterTierModel",
                                                 "RaidTraitModel",
                                                 "ClanScrollModel",
                                                 "ClanShipController",
                                                 "ClanStickerModel",
                                                 "DailyRewardModel",
                                                 "DataWarehouseModel",
                                                 "DungeonQuestModel",
                                                 "EndgameModel",
                                                 "EquipmentModel",
                                                 "FairyController",
                                                 "GameModel",
                                                 "ZVTime",
                                                 "GlobalRaidModel",
                                                 "GoldGunModel",
                                                 "GuidedCooldownModel",
                                                 "HelperModel",
                                                 "HelperWeaponController",
                                                 "HolidayEventModel",
                                                 "HonourModel",
                                                 "InactiveGameplayModel",
                                                 "LocalizationModel",
                                                 "MilestoneModel",
                                                 "ClanPrestigeRaceMinigameModel",
                                                 "SoloPrestigeRaceMinigameModel",
                                                 "QuestsMinigameModel",
                                                 "NeuralNetModel",
                                                 "NewContentPanelController",
                                                 "OptionsController",
                                                 "PassiveSkillModel",
                                                 "PerkModel",
                                                 "PetModel",
                                                 "PetQuestModel",
                                                 "PetSkillCooldownModel",
                                                 "PlayerModel",
                                                 "PlayerTitleModel",
                                                 "PrestigeModel",
                                                 "ProfileBackgroundModel",
                                                 "ScheduledEventModel",
                                                 "SeasonalArtifactModel",
                                                 "SeasonBadgeModel",
                                                 "SeasonRankingModel",
                                                 "ShopModel",
                                                 "SkillTreeModel",
                                                 "SkillTreeSkills",
                                                 "SpecialGorakModel",
                                                 "StageLogicController",
                                                 "StatsDisplayScript",
                                                 "StatsTrackedBonusModel",
                                                 "TestGroupModel",
                                                 "GorakGachaModel",
                                                 "GorakResearchModel",
                                                 "GorakSoulsModel",
                                                 "TournamentModel",
                                                 "TutorialModel",
                                                 "TutorialEventModel",
                                                 "MilestoneHudController",
                                                 "VIPModel"};
  // The vector is a function-local static, built on the first call, so the reference is good even
  // when the caller runs during static initialisation of another .cpp, and it stays good after the
  // call returns.
  return order;
}

// The system interface has its own list, and its one name is not in the global list above.
template <>
const std::vector<std::string>& SaveClassOrder<ISavableSystem>() {
  // Still a vector although it holds one name, because all the specializations share one return
  // type and callers can walk any of them the same way.
  static const std::vector<std::string> order = {"IAPModel"};
  return order;
}

// A class may stand in more than one list: PetModel is in the global list and in this one. The
// lists are separate, though, so adding a name to one does not add it to the other.
template <>
const std::vector<std::string>& SaveClassOrder<ISaveExport>() {
  // Names shared with the global list come in the same relative order here, for example
  // EquipmentModel, PassiveSkillModel, PetModel. BonusModel and GorakCardModel appear only in this
  // list.
  static const std::vector<std::string> order = {
      "AccountModel",          "ArtifactModel",  "BonusModel",        "RaidCardModel",
      "RaidCardResearchModel", "EquipmentModel", "PassiveSkillModel", "PetModel",
      "SeasonalArtifactModel", "SkillTreeModel", "GorakCardModel",    "GorakResearchModel"};
  return order;
}
