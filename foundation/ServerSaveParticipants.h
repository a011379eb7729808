#pragma once
// The classes that take part in the server save exchange, found without a hand-kept list of
// instances: each class registers itself at static-initialisation time with
// SKYREND_SERVER_SAVE_PARTICIPANT. They are visited in the fixed order the server expects;
// a class missing from that order comes after it, by name. Header-only so that folders below
// server/ can register without linking it.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/IServerSave.h"

class ServerSaveParticipants {
 public:
  using Accessor = std::function<IServerSave*()>;
  struct Entry {
    std::string className;
    Accessor instance;  // the live singleton or nullptr
  };

  static const std::vector<std::string>& VisitOrder() {
    static const std::vector<std::string> order = {"AccountModel",
                                                   "AchievementModel",
                                                   "ActiveSkillModel",
                                                   "AdsModel",
                                                   "AlchemyEventModel",
                                                   "ArtifactModel",
                                                   "AvatarFrameModel",
                                                   "AvatarModel",
                                                   "BombGameEventModel",
                                                   "BuildGuideModel",
                                                   "ChallengeTournamentModel",
                                                   "RaidCardModel",
                                                   "RaidCardResearchModel",
                                                   "ClanLoyaltyController",
                                                   "ClanModel",
                                                   "RaidMasterTierModel",
                                                   "RaidTraitModel",
                                                   "ClanScrollModel",
                                                   "ClanStickerModel",
                                                   "DailyRewardModel",
                                                   "DataWarehouseModel",
                                                   "DungeonQuestModel",
                                                   "EndgameModel",
                                                   "EquipmentModel",
                                                   "FairyController",
                                                   "ZVTime",
                                                   "HelperModel",
                                                   "HolidayEventModel",
                                                   "HonourModel",
                                                   "IAPModel",
                                                   "LocalizationModel",
                                                   "MilestoneModel",
                                                   "MinigamesModel",
                                                   "ClanPrestigeRaceMinigameModel",
                                                   "SoloPrestigeRaceMinigameModel",
                                                   "NeuralNetModel",
                                                   "NewContentPanelController",
                                                   "OptionsController",
                                                   "PassiveSkillModel",
                                                   "PerkModel",
                                                   "PetModel",
                                                   "PlayerModel",
                                                   "PlayerTitleModel",
                                                   "PrestigeModel",
                                                   "ProfileBackgroundModel",
                                                   "PromotionModel",
                                                   "ScheduledEventModel",
                                                   "SeasonalArtifactModel",
                                                   "SeasonBadgeModel",
                                                   "ShopModel",
                                                   "SkillTreeModel",
                                                   "SoloRaidModel",
                                                   "SpecialGorakModel",
                                                   "StageLogicController",
                                                   "StatsTrackedBonusModel",
                                                   "TestGroupModel",
                                                   "GorakGachaModel",
                                                   "GorakResearchModel",
                                                   "GorakSoulsModel",
                                                   "TournamentModel",
                                                   "TutorialModel",
                                                   "MilestoneHudController",
                                                   "VIPModel"};
    return order;
  }

  // A second registration of a class name replaces the first.
  static void Register(std::string className, Accessor accessor) {
    Unregister(className);
    auto& list = Entries();
    auto rank = Rank(className);
    auto at = std::find_if(list.begin(), list.end(), [&](const Entry& e) {
      return Rank(e.className) > rank || (Rank(e.className) == rank && e.className > className);
    });
    list.insert(at, Entry{std::move(className), std::move(accessor)});
  }

  static void Unregister(const std::string& className) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.className == className; });
  }

  static std::vector<Entry> All() { return Entries(); }

  struct Registrar {
    Registrar(const char* className, Accessor accessor) {
      Register(className, std::move(accessor));
    }
  };

 private:
  static std::size_t Rank(const std::string& className) {
    const auto& order = VisitOrder();
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), className) -
                                    order.begin());
  }
  static std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
  }
};

// In one .cpp of the participant class, at namespace scope:
//   SKYREND_SERVER_SAVE_PARTICIPANT(PlayerModel)
// The class needs a static `instance()` returning its live singleton or nullptr.
#define SKYREND_SERVER_SAVE_PARTICIPANT(Class)                              \
  static const ServerSaveParticipants::Registrar skyrendServerSave_##Class( \
      #Class, []() -> IServerSave* { return Class::instance(); })
