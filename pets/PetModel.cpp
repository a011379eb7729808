/*
 * Keeps one record per catalogue pet, fills the experience from the save or the server, and
 * decides which pets are equipped. A change of experience goes into the record first, then the
 * totals are recounted, then the delegates tell the listeners. Bonuses depend on who is equipped,
 * so a new choice also refreshes the pets that lose their slot. Awake has to parse the catalogue
 * before a save is loaded, because loading rebuilds the records from it. Replies to pet list
 * requests are dropped when generation_ has moved on since they were sent.
 */
#include "pets/PetModel.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "battle/monsters/MonsterModel.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/SaveDict.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "pets/EggsButton.h"
#include "pets/PetHooks.h"
#include "platform/core/Log.h"
#include "player/SkillIds.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerWallet.h"
#include "rewards/RewardHooks.h"
#include "server/EnforcingInfodocsController.h"
#include "server/ServerAPI.h"
#include "server/api/PetsAPI.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "ui/HUD.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"

// Ordered after BonusModel and PlayerModel because Awake connects to their instances and skips the
// connections when it finds none.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel", "PlayerModel"), PetModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, PetModel);
SKYREND_SERVER_SAVE_PARTICIPANT(PetModel);
// For Pet and SeasonalPet the amount is a number of levels, and the id alone picks the record. For
// PetXP the amount is plain experience.
SKYREND_REWARD_OWNER(Pet, pets, &PetModel::GrantPetReward);
SKYREND_REWARD_OWNER(SeasonalPet, pets, &PetModel::GrantPetReward);
SKYREND_REWARD_OWNER(PetXP, pets, &PetModel::GrantPetXpReward);

namespace {

constexpr const char* kLog = "pets";
constexpr int kMaxInt = 2147483647;

ZVDouble B(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  // Without a bonus engine the multiplier is one, which leaves a product unchanged.
  return bonuses ? bonuses->GetBonus(type) : ZVDouble::One;
}

DateTime Now() {
  return ZVTime::currentTimeUTC();
}

// Negative values become 0 and values above 2147483647 stop there. Callers must do their sum in
// long long, since an int would overflow before the clamp sees it.
int ClampInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, 0, kMaxInt));
}

PetID ReadPetId(const platform::Json& value) {
  // An id that is not a string becomes None, which the list loader skips.
  if (!value.is_string()) return PetID::None;
  return ParseEnum<PetID>(value.get<std::string>(), true, false, PetID::None);
}

std::mt19937& Random() {
  // Static, so the engine is seeded once, on the first pick, and later picks continue its
  // sequence.
  static std::mt19937 engine(std::random_device{}());
  return engine;
}

}  // namespace

PetModel::PetModel() {
  tapCountToAttack = ServerVarsModel::petTapAmount;
  adEggsNum_ = ServerVarsModel::RewardedVideoAdEggsPerDay;
}

PetModel::~PetModel() = default;

void PetModel::Awake() {
  ParsePetInfo();
  allPetInfos_.clear();
  // Fresh records have no experience; a save or a server list supplies it later.
  for (const ParsedPetInfo& row : allParsedPetInfos_.Rows()) allPetInfos_.emplace_back(row);
  // A server value of 0 or less becomes 1.
  tapCountToAttack = std::max(1, ServerVarsModel::petTapAmount);
  // The handlers connected here capture this, so their connections are kept in connections_ for
  // OnDestroy to clear.
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { GameLoadedHandler(); }));
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->damage().TapDamageChangedDelegate.Connect(
        [this](const ZVDouble&) { RefreshCurrentDamage(); }));
    connections_.push_back(
        player->damage().CriticalValuesChangedDelegate.Connect([this] { RefreshCurrentDamage(); }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, const ZVDouble& amount) { BonusUpdatedHandler(type, amount); }));
  }
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    connections_.push_back(skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID skill, SkillStatus status, bool) {
          if (skill == ActiveSkillID::HelperBoost) {
            // With the server switch off, the skill neither sets nor restores the speed.
            if (!ServerVarsModel::usePetSpeedModifier) return;
            if (status == SkillStatus::Active) {
              SetPetSpeedModifier(B(BonusType::HelperBoostSkillAmount));
            } else {
              RestorePetSpeedModifier();
            }
          } else if (skill == ActiveSkillID::DualPet) {
            // Runs on each status change of the skill, at its start as well as its end.
            RefreshCurrentDamage();
          }
        }));
  }
  connections_.push_back(PetHooks::Get().connectSeasonLeft([this] { OnEndgameSeasonLeft(); }));
  connections_.push_back(PetHooks::Get().connectSeasonJoined(
      [this](const DateTime& start) { OnEndgameSeasonJoined(start); }));
  connections_.push_back(PetHooks::Get().connectVipSlotsChanged(
      [this](bool unlocked) { RefreshVIPMaxEggs(unlocked); }));
  connections_.push_back(PetHooks::Get().connectPetTabTutorialCompleted([this] {
    // The flag keeps the tutorial from starting the eggs a second time when they are already
    // running.
    if (!eggTimerStarted) StartGivingPets();
  }));
  FillHooks();
}

void PetModel::OnDestroy() {
  connections_.clear();
  hookFills_.clear();
  // A pet list reply still under way carries the older number and returns before it loads its
  // data.
  ++generation_;
}

// ---- the catalogue and the records ----

void PetModel::ParsePetInfo() {
  allParsedPetInfos_.Clear();
  ParseInfo("PetInfo", allParsedPetInfos_);
  // Parsed second, so its row replaces a "PetInfo" row with the same id while keeping that row's
  // place in the order.
  ParseInfo("EndgamePetInfo", allParsedPetInfos_);
}

void PetModel::ParseInfo(std::string_view infoDocName, PetCatalogue& allPetInfo) {
  InfoDoc doc = InfoDocs::GetInfoDoc(infoDocName, true);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ParsedPetInfo info;
    // A row that cannot be parsed is passed over and the rest are still read.
    if (ParsedPetInfo::TryParse(doc, row, info)) allPetInfo.Add(info);
  }
}

// The pointer leads into allPetInfos_ and becomes invalid when Awake or LoadFromSaveDict rebuilds
// that vector, so it must not be kept. An unknown id is logged as an error; use FindPetInfo where
// a miss is normal.
PetInfo* PetModel::GetPetInfo(PetID id) {
  for (PetInfo& info : allPetInfos_) {
    if (info.ID == id) return &info;
  }
  platform::LogError(
      kLog, "Trying to get a non-existing pet info for pet ID " + std::string(EnumName(id)));
  return nullptr;
}

// The quiet lookup, for ids that may well have no record, such as None in an empty slot.
const PetInfo* PetModel::FindPetInfo(PetID id) const {
  for (const PetInfo& info : allPetInfos_) {
    if (info.ID == id) return &info;
  }
  return nullptr;
}

bool PetModel::IsPetUnlocked(PetID id) const {
  const PetInfo* info = FindPetInfo(id);
  return info && info->Level() > 0;
}

bool PetModel::IsTwoPetsUnlocked() const {
  // Challenge mode opens both slots whatever the pet levels are.
  if (GameFacts::Get().isInChallengeMode()) return true;
  return totalPetLevelsWithEndGame >= ServerVarsModel::twoPetsTotalPetsRequired;
}

PetID PetModel::ActiveSecondaryPet() const {
  if (!IsTwoPetsUnlocked()) return PetID::None;
  // The visible pet fills one of the two slots and this returns the other: if the damage pet is
  // visible, the support pet is secondary. The result is None when that other slot is empty.
  return ActiveVisiblePet == ActiveDamagePet ? ActiveSupportPet : ActiveDamagePet;
}

bool PetModel::IsEquippedPet(PetID id) const {
  // Tested first because the secondary pet can be None, and None would then count as equipped.
  if (id == PetID::None) return false;
  if (id == ActiveVisiblePet) return true;
  return id == ActiveSecondaryPet();
}

bool PetModel::IsActivePet(PetID id) const {
  // With two slots open the slots decide and not the visible pet; with one, the visible pet is the
  // whole answer.
  if (IsTwoPetsUnlocked()) return id == ActiveDamagePet || id == ActiveSupportPet;
  return id == ActiveVisiblePet;
}

platform::Color PetModel::GetPetTitleColour(PetID id) {
  const PetInfo* info = GetPetInfo(id);
  // An id without a record has been logged by GetPetInfo and gets white.
  return info ? info->nameColor : platform::Color{1, 1, 1, 1};
}

// ---- experience and choice ----

void PetModel::SetCurrentPet(PetID id) {
  // Choosing the visible pet again does nothing, and the change delegate stays silent.
  if (id == ActiveVisiblePet) return;
  PetInfo* info = GetPetInfo(id);
  // A pet still at level 0 is locked and cannot be chosen.
  if (!info || info->Level() == 0) return;
  // Remembered before the slots are overwritten, so that the displaced pets can be refreshed
  // below.
  const PetID oldDamage = ActiveDamagePet;
  const PetID oldSupport = ActiveSupportPet;
  const bool two = IsTwoPetsUnlocked();
  if (info->equipType == PetEquipType::Support) {
    ActiveSupportPet = id;
    // With a single slot the other kind has to leave: choosing a support pet while a damage pet is
    // active sets ActiveDamagePet to None.
    if (!two) ActiveDamagePet = PetID::None;
  } else if (info->equipType == PetEquipType::Damage) {
    ActiveDamagePet = id;
    if (!two) ActiveSupportPet = PetID::None;
  }
  ActiveVisiblePet = id;
  info->isNew = false;
  // The displaced pet is refreshed after the new ids are in place, because its formulas ask this
  // model who is equipped. Refreshed earlier, it would still count itself in.
  if (oldDamage != PetID::None && oldDamage != ActiveDamagePet) {
    if (PetInfo* old = GetPetInfo(oldDamage)) old->RefreshBonus();
  }
  if (oldSupport != PetID::None && oldSupport != ActiveSupportPet) {
    if (PetInfo* old = GetPetInfo(oldSupport)) old->RefreshBonus();
  }
  info->RefreshBonus();
  CurrentPetChangedDelegate.Invoke(ActiveVisiblePet, ActiveSecondaryPet());
}

void PetModel::AddToTotals(const PetInfo& info) {
  // Held as long long so that the additions below are made in 64 bits and clamped afterwards. The
  // experience sums need their own cast, as both of their terms are int.
  const long long level = info.Level();
  totalPetLevelsWithEndGame = ClampInt(totalPetLevelsWithEndGame + level);
  totalPetXpWithEndGame = ClampInt(static_cast<long long>(totalPetXpWithEndGame) + info.TotalXp);
  // Endgame pets count towards the two WithEndGame sums and stay out of the other two.
  if (info.type != PetType::Endgame) {
    totalPetLevels = ClampInt(totalPetLevels + level);
    totalPetXp = ClampInt(static_cast<long long>(totalPetXp) + info.TotalXp);
  }
}

void PetModel::RecountTotals() {
  // Counted again from zero, so the sums match the records whichever way those were changed.
  totalPetLevels = totalPetXp = totalPetLevelsWithEndGame = totalPetXpWithEndGame = 0;
  for (const PetInfo& info : allPetInfos_) AddToTotals(info);
}

void PetModel::AddPetXp(PetID id, int xp) {
  PetInfo* info = GetPetInfo(id);
  if (!info || xp < 1) return;
  // The level has to be read before the experience is added, as both the gain and the first unlock
  // are judged against it. If a level took 100, going from 250 to 310 would be a gain of 1.
  const int oldLevel = info->Level();
  info->AddXp(xp, true);
  const int gained = info->Level() - oldLevel;
  // Recounted before the delegates run, so that listeners read the new totals.
  RecountTotals();
  PetXpChangedDelegate.Invoke(id, xp);
  if (gained > 0) {
    // Levels of endgame pets do not advance this achievement.
    if (info->type != PetType::Endgame) {
      GameFacts::Get().addAchievementProgress("PetLevels", gained);
    }
    PetLevelChangedDelegate.Invoke(id, gained);
    TotalPetLevelsChangedDelegate.Invoke(totalPetLevels);
    // Leaving level 0 is what unlocks a pet. The new mark is set before the delegate so that its
    // listeners find it.
    if (oldLevel == 0) {
      info->isNew = true;
      ReceivedNewPetDelegate.Invoke(id);
    }
  }
}

void PetModel::AddPetLevels(PetID id, int levels) {
  // Multiplied in 64 bits and clamped on the way to AddPetXp. Zero or negative levels end here
  // without a lookup.
  const long long xp = static_cast<long long>(levels) * PetInfo::XpPerLevel();
  if (xp < 1) return;
  AddPetXp(id, ClampInt(xp));
}

bool PetModel::MarkAllAsSeen() {
  bool changed = false;
  for (PetInfo& info : allPetInfos_) {
    // A locked pet keeps its mark. The result tells the caller whether any mark was cleared.
    if (info.IsUnlocked() && info.isNew) {
      info.isNew = false;
      changed = true;
    }
  }
  return changed;
}

void PetModel::RefreshPetBonuses() {
  for (PetInfo& info : allPetInfos_) info.RefreshBonus();
  // Sent although the choice is the same, so that listeners read the pets again after their
  // bonuses moved.
  CurrentPetChangedDelegate.Invoke(ActiveVisiblePet, ActiveSecondaryPet());
}

void PetModel::PetBonusUpdateHandler(const ZVDouble& damage, const ZVDouble& effect,
                                     BonusType bonusType, PetID id) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const std::string name(EnumName(id));
  // These ids must match DamageSourceId and BonusSourceId in PetInfo. For Pet3 they are
  // "PetDamagePet3" and "PetBonusPet3", and each also names the routine that posts the value.
  const std::string damageId = "PetDamage" + name;
  const std::string bonusId = "PetBonus" + name;
  // Both old posts are taken out before the new values go in, whichever branch below posts them.
  bonuses->RemoveBonus(damageId, true);
  bonuses->RemoveBonus(bonusId, true);
  if (petBonusesLoaded) {
    // Each pet's two posts are one routine apiece; a newer refresh stops the older ones so the
    // last values win and no routine piles up.
    StartRoutine(damageId, BonusModel::DelayedModifyBonus(BonusType::PetIndividualDamage, damage,
                                                          damageId, 0.2f, true, {}));
    StartRoutine(bonusId,
                 BonusModel::DelayedModifyBonus(bonusType, effect, bonusId, 0.2f, true, {}));
  } else {
    // Until the game has loaded, the values are posted straight away and no routine is started.
    bonuses->ModifyBonus(BonusType::PetIndividualDamage, damage, damageId, true);
    bonuses->ModifyBonus(bonusType, effect, bonusId, true);
  }
}

std::vector<PetID> PetModel::GetPetIds(bool isUnlocked) const {
  std::vector<PetID> ids;
  for (const PetInfo& info : allPetInfos_) {
    // With isUnlocked false this collects the locked pets instead.
    if ((info.Level() >= 1) == isUnlocked) ids.push_back(info.ID);
  }
  return ids;
}

bool PetModel::GetNextPetUnlock(PetID& petID, bool ignoreStarterPets,
                                bool ignoreEndgamePets) const {
  petID = PetID::None;
  int best = kMaxInt;
  // Stages must lie above this bound, so stage 0 or less is skipped in any case and stage 1 as
  // well when starter pets are ignored. With locked pets at stages 1, 40 and 20, the answer is the
  // pet at 20 when starters are ignored and the one at 1 otherwise.
  const int above = ignoreStarterPets ? 1 : 0;
  for (const PetInfo& info : allPetInfos_) {
    if (info.IsUnlocked() || (ignoreEndgamePets && info.type == PetType::Endgame)) continue;
    // Passing over equal stages keeps the pet that comes first in the catalogue.
    if (info.unlockStage <= above || info.unlockStage >= best) continue;
    best = info.unlockStage;
    petID = info.ID;
  }
  return petID != PetID::None;
}

PetID PetModel::GetRandomPetID(const std::vector<PetID>& ignoredPets, bool onlyUnlocked) const {
  // Candidates are gathered first, so that one draw gives them all the same chance.
  std::vector<PetID> open;
  for (const PetInfo& info : allPetInfos_) {
    if (std::find(ignoredPets.begin(), ignoredPets.end(), info.ID) != ignoredPets.end()) continue;
    if (onlyUnlocked && !info.IsUnlocked()) continue;
    open.push_back(info.ID);
  }
  // This must come before the draw: with no candidates, size() - 1 would wrap round to the largest
  // size_t.
  if (open.empty()) return PetID::None;
  std::uniform_int_distribution<size_t> pick(0, open.size() - 1);
  return open[pick(Random())];
}

std::vector<const PetInfo*> PetModel::GetAvailablePetsInfoListByLevel(
    bool excludeEndgamePets) const {
  std::vector<const PetInfo*> list;
  for (const PetInfo& info : allPetInfos_) {
    if (!info.isActive || info.Level() < 1) continue;
    if (excludeEndgamePets && info.type == PetType::Endgame) continue;
    // These pointers lead into allPetInfos_, so the list must not outlive the next rebuild of the
    // records.
    list.push_back(&info);
  }
  // Highest level first; a stable sort leaves pets of equal level in catalogue order.
  std::stable_sort(list.begin(), list.end(),
                   [](const PetInfo* a, const PetInfo* b) { return a->Level() > b->Level(); });
  return list;
}

PetID PetModel::GetHighestLevelPetID() const {
  // Before the eggs have started there is no answer, even though the first pet may have a level.
  if (!eggTimerStarted) return PetID::None;
  PetID best = PetID::None;
  int bestXp = 0;
  for (const PetInfo& info : allPetInfos_) {
    // Compares experience, which also separates two pets of the same level. The earlier pet wins a
    // tie, and if no pet has experience the result is None.
    if (info.TotalXp > bestXp) {
      bestXp = info.TotalXp;
      best = info.ID;
    }
  }
  return best;
}

// ---- game loaded and season changes ----

void PetModel::GameLoadedHandler() {
  RefreshCurrentDamage();
  RefreshPetBonuses();
  // Covers a tutorial that was already complete at load; one completed later arrives through the
  // hook connected in Awake.
  if (!eggTimerStarted && PetHooks::Get().isPetTabTutorialCompleted()) StartGivingPets();
  // Set after the refresh above, so that posts made during it still take the direct branch of
  // PetBonusUpdateHandler.
  petBonusesLoaded = true;
  // The HUD's egg button hatches the eggs this model keeps.
  if (HUD* hud = HUD::instance()) {
    platform::GameObject* button = hud->eggsButton.Get();
    // The check keeps a repeated load from adding a second component to the same button.
    if (button && !button->GetComponent<EggsButton>()) button->AddComponent<EggsButton>();
  }
}

void PetModel::OnEndgameSeasonLeft() {
  // Copied into the callback, so that a reply arriving after another save was loaded can be told
  // apart and dropped.
  const int generation = generation_;
  ServerAPI::PetList(
      [this, generation](const ServerResponse& reply) {
        if (generation != generation_) return;
        if (reply.IsSuccess) LoadPetList(&reply.data);
        // Runs even when the request failed, choosing then from the levels already known.
        ChooseBestNonEndgamePets();
      },
      this);
}

void PetModel::ChooseBestNonEndgamePets() {
  auto best = [this](PetEquipType equip) {
    const PetInfo* chosen = nullptr;
    for (const PetInfo& info : allPetInfos_) {
      if (info.type == PetType::Endgame || info.equipType != equip) continue;
      // On equal levels the pet earlier in the catalogue stays chosen.
      if (!chosen || info.Level() > chosen->Level()) chosen = &info;
    }
    return chosen ? chosen->ID : PetID::None;
  };
  const PetID bestDamage = best(PetEquipType::Damage);
  const PetID bestSupport = best(PetEquipType::Support);
  // Slots are changed only where they hold an endgame pet; an ordinary choice by the player is
  // left alone.
  const PetInfo* damage = FindPetInfo(ActiveDamagePet);
  if (damage && damage->type == PetType::Endgame) {
    SetCurrentPet(bestDamage);
  }
  // Read after the first switch on purpose: with a single slot, SetCurrentPet may just have
  // emptied the support slot, and then there is nothing left to replace.
  const PetInfo* support = FindPetInfo(ActiveSupportPet);
  if (support && support->type == PetType::Endgame) {
    SetCurrentPet(bestSupport);
  }
}

// ---- saves and the server ----

void PetModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set("currentPet", ActiveVisiblePet);
  writeToThis.Set("activeDamagePet", ActiveDamagePet);
  writeToThis.Set("activeSupportPet", ActiveSupportPet);
  platform::Json xps = platform::Json::object();
  platform::Json news = platform::Json::object();
  for (const PetInfo& info : allPetInfos_) {
    const std::string name(EnumName(info.ID));
    // A pet without experience is left out, as loading starts from fresh records and gives it 0
    // again. Pet1 is the exception, since loading starts it at one level. The new marks are
    // written for all pets.
    if (info.TotalXp > 0) xps[name] = info.TotalXp;
    news[name] = info.isNew;
  }
  writeToThis["allPetXps"] = xps;
  writeToThis["allPetNew"] = news;
  writeToThis.Set("lastEggCollectionTime", lastEggCollectionTime);
  writeToThis.Set("lastAdEggCollectionTime", lastAdEggCollectionTime);
  writeToThis.Set("lastEndgameEggCollectionTime", lastEndgameEggCollectionTime);
  writeToThis.Set("NumberOfEggs", eggsNum_);
  writeToThis.Set("NumberOfAdEggs", adEggsNum_);
  writeToThis.Set("NumberOfEndgameEggs", endgameEggsNum_);
  writeToThis.Set("eggTimerStarted", eggTimerStarted);
}

void PetModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // Pet list replies asked for before this load belong to the former state and must not overwrite
  // the loaded one.
  ++generation_;
  allPetInfos_.clear();
  // Rebuilt from the catalogue so that pets missing from this save do not keep the experience of
  // the former one.
  for (const ParsedPetInfo& row : allParsedPetInfos_.Rows()) allPetInfos_.emplace_back(row);
  totalPetLevels = totalPetXp = totalPetLevelsWithEndGame = totalPetXpWithEndGame = 0;
  ActiveVisiblePet = readFromThis.GetValueOrDefault<PetID>("currentPet", PetID::Pet1);
  ActiveDamagePet = readFromThis.GetValueOrDefault<PetID>("activeDamagePet", PetID::Pet1);
  ActiveSupportPet = readFromThis.GetValueOrDefault<PetID>("activeSupportPet", PetID::None);
  eggTimerStarted = readFromThis.GetValueOrDefault<bool>("eggTimerStarted", false);
  const platform::Json& dict = readFromThis.AsJson();
  const platform::Json* news =
      dict.contains("allPetNew") && dict["allPetNew"].is_object() ? &dict["allPetNew"] : nullptr;
  auto restoreNew = [&](PetInfo& info) {
    const std::string name(EnumName(info.ID));
    // Saved marks count only once the eggs have started, so eggTimerStarted has to be read before
    // this is called.
    if (eggTimerStarted && news && news->contains(name) && (*news)[name].is_boolean()) {
      info.isNew = (*news)[name].get<bool>();
    }
  };
  // Gives the first pet exactly one level, so that an empty save still has an unlocked pet. A
  // saved entry for Pet1 replaces this below.
  if (PetInfo* first = GetPetInfo(PetID::Pet1)) first->SetXp(PetInfo::XpPerLevel(), true);
  if (dict.contains("allPetXps") && dict["allPetXps"].is_object()) {
    for (const auto& [name, value] : dict["allPetXps"].items()) {
      const PetID id = ParseEnum<PetID>(name, true, false, PetID::None);
      PetInfo* info = id == PetID::None ? nullptr : GetPetInfo(id);
      // Names that are no known pet, and values that are not whole numbers, are skipped without
      // ending the load.
      if (!info || !value.is_number_integer()) continue;
      info->SetXp(std::max(0, value.get<int>()), true);
      restoreNew(*info);
    }
    RecountTotals();
    TotalPetLevelsChangedDelegate.Invoke(totalPetLevels);
  } else if (dict.contains("allPetLevels") && dict["allPetLevels"].is_object()) {
    for (const auto& [name, value] : dict["allPetLevels"].items()) {
      const PetID id = ParseEnum<PetID>(name, true, false, PetID::None);
      PetInfo* info = id == PetID::None ? nullptr : GetPetInfo(id);
      if (!info || !value.is_number_integer()) continue;
      // Used when the save holds levels but no experience. Each pet comes back at the start of its
      // level: if a level took 100, level 3 would become 300.
      const long long xp =
          static_cast<long long>(std::max(0, value.get<int>())) * PetInfo::XpPerLevel();
      info->SetXp(ClampInt(xp), true);
      restoreNew(*info);
    }
    RecountTotals();
    TotalPetLevelsChangedDelegate.Invoke(totalPetLevels);
  } else {
    RecountTotals();
  }
  lastEggCollectionTime =
      readFromThis.GetValueOrDefault<DateTime>("lastEggCollectionTime", DateTime::MaxValue);
  lastAdEggCollectionTime =
      readFromThis.GetValueOrDefault<DateTime>("lastAdEggCollectionTime", DateTime::MaxValue);
  lastEndgameEggCollectionTime =
      readFromThis.GetValueOrDefault<DateTime>("lastEndgameEggCollectionTime", DateTime::MaxValue);
  SetNumberOfEggs(std::max(0, readFromThis.GetValueOrDefault<int>("NumberOfEggs", 0)));
  // Without a saved count the player gets the full daily number of ad eggs.
  SetNumberOfAdEggs(std::max(0, readFromThis.GetValueOrDefault<int>(
                                    "NumberOfAdEggs", ServerVarsModel::RewardedVideoAdEggsPerDay)));
  SetNumberOfEndgameEggs(
      std::max(0, readFromThis.GetValueOrDefault<int>("NumberOfEndgameEggs", 0)));
  // Started last, when the collection times and egg counts are in place.
  if (eggTimerStarted) StartCheckTimer();
}

void PetModel::SyncToServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // Eggs: the server's period start replaces the local timer and the eggs are recounted.
  DateTime last;
  // The condition also assigns last. MinValue stands for a missing time, in which case the local
  // timer and egg count are kept.
  if (dict.contains("pet_last_collect") &&
      (last = ZVTool::GetValueOrDefault<DateTime>("pet_last_collect", dict, DateTime::MinValue)) !=
          DateTime::MinValue) {
    lastEggCollectionTime = last;
    SetNumberOfEggs(RecountEggs(lastEggCollectionTime, HoursToCollectEgg(), GetMaxPetEggs()));
  }
  // The default of -1 separates a missing key from 0 eggs taken, and a missing key means the
  // player is outside the group.
  const int adTaken = ZVTool::GetValueOrDefault<int>("ad_eggs_collection", dict, -1);
  if (adTaken < 0) {
    isInABGroup = false;
  } else {
    isInABGroup = true;
    // The server sends how many were taken: a maximum of 5 with 2 taken leaves 3. The floor of 0
    // covers a count above the maximum.
    SetNumberOfAdEggs(std::max(0, GetMaxAdPetEggs() - adTaken));
    lastAdEggCollectionTime = Now();
  }
  AdEggCountSyncedDelegate.Invoke();
  if (dict.contains("seasonal_pet_last_collect") &&
      (last = ZVTool::GetValueOrDefault<DateTime>("seasonal_pet_last_collect", dict,
                                                  DateTime::MinValue)) != DateTime::MinValue) {
    lastEndgameEggCollectionTime = last;
    SetNumberOfEndgameEggs(RecountEggs(lastEndgameEggCollectionTime, HoursToCollectEndgameEgg(),
                                       GetMaxEndgamePetEggs()));
  }
  // The sum stands in for the whole list, which is fetched only on a mismatch. It is compared with
  // the total that includes endgame pets, and a missing key counts as 0.
  const int sum = ZVTool::GetValueOrDefault<int>("pet_xp_sync_sum", dict, 0);
  if (sum != totalPetXpWithEndGame) RequestPetList();
}

void PetModel::RequestPetList() {
  // Nothing can be read before registration; the next sync asks again.
  if (!ServerLoadState::Get().isPlayerRegistered()) return;
  // Loading another save before the reply comes raises generation_, and the reply is then ignored.
  const int generation = generation_;
  ServerAPI::PetList(
      [this, generation](const ServerResponse& reply) {
        if (generation == generation_ && reply.IsSuccess) LoadPetList(&reply.data);
      },
      this);
}

void PetModel::SaveToServer(platform::Json& dict) {
  // Sends the choices and the new marks but no experience, which LoadFromServer takes from
  // separate pet lists.
  dict["currentPet"] = std::string(EnumName(ActiveVisiblePet));
  dict["activeDamagePet"] = std::string(EnumName(ActiveDamagePet));
  dict["activeSupportPet"] = std::string(EnumName(ActiveSupportPet));
  platform::Json news = platform::Json::object();
  for (const PetInfo& info : allPetInfos_) news[std::string(EnumName(info.ID))] = info.isNew;
  dict["allPetNew"] = news;
}

void PetModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // The choices are set before the list is loaded, because loading it refreshes the bonuses and
  // these depend on who is equipped.
  ActiveVisiblePet = ZVTool::GetValueOrDefault<PetID>("currentPet", dict, PetID::Pet1);
  ActiveDamagePet = ZVTool::GetValueOrDefault<PetID>("activeDamagePet", dict, PetID::Pet1);
  ActiveSupportPet = ZVTool::GetValueOrDefault<PetID>("activeSupportPet", dict, PetID::None);
  // Both lists go through one call because LoadAndRefreshPetList first sets all experience to 0; a
  // second call would wipe out what the first had loaded.
  platform::Json joined = platform::Json::array();
  for (const char* key : {"pet_list", "seasonal_pet_list"}) {
    if (dict.contains(key) && dict[key].is_array()) {
      for (const platform::Json& e : dict[key]) joined.push_back(e);
    }
  }
  // When neither list has an entry, the experience already held is kept.
  if (!joined.empty()) LoadAndRefreshPetList(joined);
  if (dict.contains("allPetNew") && dict["allPetNew"].is_object()) {
    for (const auto& [name, value] : dict["allPetNew"].items()) {
      const PetID id = ParseEnum<PetID>(name, true, false, PetID::None);
      // Looked up quietly first, so that an unknown name logs no error; GetPetInfo then gives the
      // record that can be written to.
      const PetInfo* known = FindPetInfo(id);
      if (!known || !value.is_boolean()) continue;
      GetPetInfo(id)->isNew = value.get<bool>();
    }
  }
}

void PetModel::ExportToDict(platform::Json& writeToThis) {
  platform::Json levels = platform::Json::object();
  const bool season = GameFacts::Get().isPlayerSeasonActive();
  for (const PetInfo& info : allPetInfos_) {
    // Outside an active season the endgame pets are left out of the export, while locked ordinary
    // pets appear with level 0.
    if (info.type == PetType::Endgame && !season) continue;
    levels[std::string(EnumName(info.ID))] = info.Level();
  }
  writeToThis["petLevels"] = levels;
}

void PetModel::LoadPetList(const platform::Json* dict) {
  if (!dict) {
    platform::LogError(kLog, "Cannot load pet list: saveDict is null.");
    return;
  }
  // A reply without a "list" array is ignored and the records stay as they are.
  if (dict->is_object() && dict->contains("list") && (*dict)["list"].is_array()) {
    LoadAndRefreshPetList((*dict)["list"]);
  }
}

void PetModel::LoadAndRefreshPetList(const platform::Json& list) {
  // The list is taken as complete, so a pet it does not mention falls back to 0.
  for (PetInfo& info : allPetInfos_) info.TotalXp = 0;
  for (const platform::Json& element : list) {
    if (!element.is_object()) continue;
    const PetID id = element.contains("pet_id") ? ReadPetId(element["pet_id"]) : PetID::None;
    PetInfo* info = id == PetID::None ? nullptr : GetPetInfo(id);
    if (!info) continue;
    long long xp = 0;
    // Experience is preferred when present; otherwise the level is turned into the experience at
    // which it begins.
    if (element.contains("xp")) {
      xp = ZVTool::GetValueOrDefault<int>("xp", element, 0);
    } else {
      xp = static_cast<long long>(ZVTool::GetValueOrDefault<int>("level", element, 0)) *
           PetInfo::XpPerLevel();
    }
    // No bonus refresh per pet here, as the totals are not yet right while the list is being read.
    info->SetXp(ClampInt(xp), false);
  }
  // Totals come before the bonuses because IsTwoPetsUnlocked reads them and so decides which pets
  // count as equipped.
  RecountTotals();
  RefreshPetBonuses();
  TotalPetLevelsChangedDelegate.Invoke(totalPetLevels);
  PetsSyncedDelegate.Invoke();
}

// ---- rewards ----

RewardGrantResult PetModel::GrantPetReward(const RewardGrant& grant) {
  RewardGrantResult result;
  PetModel* model = instance();
  const PetID id = ParseEnum<PetID>(grant.typeString, true, false, PetID::None);
  // An unknown id or an amount below 1 grants nothing and gives a result without records.
  if (!model || id == PetID::None || grant.amount < 1) return result;
  if (!model->FindPetInfo(id)) {
    // Called just for the error it logs about the missing record.
    model->GetPetInfo(id);
    return result;
  }
  // Must be read before the levels are added, as the pet counts as unlocked afterwards. In
  // challenge mode a pet is not reported as a first unlock.
  const bool firstUnlock = !model->IsPetUnlocked(id) && !GameFacts::Get().isInChallengeMode();
  model->AddPetLevels(id, grant.amount);
  result.records.push_back(std::make_shared<PetRewardAnimationInfo>(
      std::string(EnumName(id)), grant.amount, true, firstUnlock, nullptr));
  return result;
}

RewardGrantResult PetModel::GrantPetXpReward(const RewardGrant& grant) {
  RewardGrantResult result;
  PetModel* model = instance();
  const PetID id = ParseEnum<PetID>(grant.typeString, true, false, PetID::None);
  // Experience is added without an animation record, so the result stays empty whether or not it
  // was granted.
  if (model && id != PetID::None && grant.amount > 0) model->AddPetXp(id, grant.amount);
  return result;
}
