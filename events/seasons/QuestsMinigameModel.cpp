/*
 * Turns gameplay events into progress on the quests the server has handed out, and replaces that
 * state with the server's on a sync or a collect. Awake reads the quest definitions, Start
 * connects the gameplay sources, and ParseServerDict decides which quests are active.
 * ActiveQuestsByID owns the active quests while ActiveQuestsByType points into it, so the two must
 * change together. Progress counts only while the quests minigame is running, and its currency is
 * kept by MinigamesModel. A generation number lets replies requested before a newer sync or a load
 * be ignored.
 */
#include "events/seasons/QuestsMinigameModel.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "achievements/AchievementModel.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/StageLogicController.h"
#include "clan/ClanModel.h"
#include "data/InfoDocs.h"
#include "equipment/EquipmentController.h"
#include "events/seasons/MinigamesModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "fairies/FairyController.h"
#include "foundation/ZVTool.h"
#include "heroes/HelperModel.h"
#include "pets/PetModel.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusHooks.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "raid/ClanRaidModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/api/QuestsAPI.h"
#include "shop/EventShopModel.h"
#include "tome/GorakGachaModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Awake looks for MinigamesModel once, to learn when the list arrives. If this component woke
// first, it would find no instance and the first sync would never be triggered.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("MinigamesModel", "PrestigeModel"),
                        QuestsMinigameModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, QuestsMinigameModel);

namespace {

constexpr const char* kLog = "quests";

// Reads a comma-separated ladder. A piece that is no number is logged and left out while the rest
// are kept, so "10,x,30" gives 10 and 30; an empty text gives an empty ladder.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> out;
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    try {
      out.push_back(std::stod(piece));
    } catch (const std::exception&) {
      platform::LogError(kLog, "a quest ladder holds '" + piece + "', not a number");
    }
  }
  return out;
}

// One death counts toward one kind: the special classes their own, every other a Gorak.
QuestType KillKind(MonsterClass monsterClass) {
  switch (monsterClass) {
    case MonsterClass::Boss: return QuestType::KillXBosses;
    case MonsterClass::Radeduvoze: return QuestType::Radeduvoze;
    case MonsterClass::ManaMonster: return QuestType::ManaMonster;
    case MonsterClass::MegaBomb: return QuestType::KillXSnap;
    case MonsterClass::Hayst: return QuestType::KillXHayst;
    case MonsterClass::Kratos: return QuestType::KillXSprout;
    // A monster class added later counts as a Gorak until it gets a case of its own.
    default: return QuestType::KillXGoraks;
  }
}

}  // namespace

// The index comes from the server or the save and may lie outside the ladder, so it is clamped:
// with rewards 10, 20, 30 an index of 3 still gives 30. The empty check has to come first, because
// the clamp would otherwise get an upper bound of -1, below its lower one.
int ActiveQuestInfo::GetCurrentReward() const {
  if (questInfo.rewards.empty()) return 0;
  const int last = static_cast<int>(questInfo.rewards.size()) - 1;
  return questInfo.rewards[static_cast<size_t>(std::clamp(currentIndex, 0, last))];
}

void QuestsMinigameModel::Awake() {
  const InfoDoc doc = InfoDocs::GetInfoDoc("MinigameEventQuestInfo", true);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    QuestInfo q;
    q.questId = doc.GetCellString(row, "QuestID", false);
    q.questType = ParseEnum<QuestType>(doc.GetCellString(row, "Type", false), true, false,
                                       QuestType::None);
    q.requirements = Numbers(doc.GetCellString(row, "Requirement", false));
    // Rewards are whole amounts, so a fraction is cut off: 12.7 becomes 12.
    for (double r : Numbers(doc.GetCellString(row, "Reward", false))) {
      q.rewards.push_back(static_cast<int>(r));
    }
    const std::string tracked = doc.GetCellString(row, "ClientTracked", false);
    // A quest counts as tracked by the device unless the cell says otherwise in one of these three
    // spellings; an empty cell therefore means tracked.
    q.clientTracked = !(tracked == "False" || tracked == "false" || tracked == "0");
    // A row without an id is dropped, and of two rows with the same id the later one wins.
    if (!q.questId.empty()) QuestInfos[q.questId] = q;
  }
  // Once the list names the quests minigame, the server's quest state is fetched once.
  if (MinigamesModel* minigames = MinigamesModel::instance()) {
    connections_.push_back(minigames->MinigamesUpdatedEvent.Connect([this] {
      MinigamesModel* m = MinigamesModel::instance();
      // The event fires with each list update. While the quests minigame is missing from the list
      // or has no status, nothing is marked as done, so a later update tries again. An announced
      // minigame is already enough to fetch the state.
      if (synced_ || !m || m->GetEventStatus(MinigameType::Quest) == MinigameStatus::None) return;
      // Set before the request goes out, so a list update arriving meanwhile cannot send a second
      // one.
      synced_ = true;
      SyncWithServer();
    }));
  }
}

void QuestsMinigameModel::Start() {
  ConnectGameplay();
}

// In Start, once every model of the scene is awake, whatever their order.
void QuestsMinigameModel::ConnectGameplay() {
  using T = QuestType;
  // Makes a handler bound to one quest type. It lets only gains through, so sources that report
  // signed changes can never lower a quest's progress.
  auto add = [this](T type) { return [this, type](int amount) { if (amount > 0) AddProgress(type, amount); }; };
  // Each source is optional: where its model is absent from the scene, the quest types it feeds
  // simply do not advance.
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    connections_.push_back(
        prestige->prestigeDelegate.Connect([this] { AddProgress(T::PrestigeXTimes, 1); }));
  }
  connections_.push_back(
      BonusHooks::Get().connectPlayerTapped([this] { AddProgress(T::TapXTimes, 1); }));
  if (StageLogicController* stages = StageLogicController::instance()) {
    connections_.push_back(stages->MonsterDeathDelegate.Connect([this](const MonsterInfo* monster) {
      if (monster) AddProgress(KillKind(monster->monsterClass), 1);
    }));
  }
  if (FairyController* fairies = FairyController::instance()) {
    connections_.push_back(
        fairies->FairyTappedDelegate.Connect([this] { AddProgress(T::TapXFairies, 1); }));
    connections_.push_back(fairies->DiamondFairyCollectedDelegate.Connect(
        [this] { AddProgress(T::CollectXDiamondFairies, 1); }));
  }
  if (EquipmentController* equipment = EquipmentController::instance()) {
    connections_.push_back(equipment->EquipmentCollectedDelegate.Connect(add(T::CollectXEquipment)));
  }
  if (AchievementModel* achievements = AchievementModel::instance()) {
    connections_.push_back(achievements->DailyAchievementCollectedDelegate.Connect(
        [this](DailyAchievementType) { AddProgress(T::CollectDailyRewardXTimes, 1); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    PlayerCurrencies& currencies = player->currencies();
    // One signed change feeds two quest types: +50 counts as 50 collected, -50 as 50 used, and 0
    // as neither.
    connections_.push_back(currencies.ShardChangedDelegate.Connect([this](int, int change) {
      if (change > 0) AddProgress(T::CollectXCraftingShards, change);
      if (change < 0) AddProgress(T::UseXCraftingShards, -change);
    }));
    // Wildcards count toward the same quest type as the raid cards themselves, connected below.
    connections_.push_back(currencies.WildcardCurrencyChangedDelegate.Connect(
        [add = add(T::CollectXRaidCards)](int, int change) { add(change); }));
    connections_.push_back(currencies.SkillPointChangedDelegate.Connect(
        [this](int, int change, bool fromReset) {
          // Points handed back by a skill reset were counted when first earned, so they are left
          // out.
          if (change > 0 && !fromReset) AddProgress(T::CollectXSkillPoints, change);
        }));
  }
  if (RaidCardModel* cards = RaidCardModel::instance()) {
    connections_.push_back(cards->RaidCardsAddedDelegate.Connect(
        [add = add(T::CollectXRaidCards)](RaidCardID, int amount) { add(amount); }));
    // Unlocking a card at level 1 is no level-up.
    connections_.push_back(cards->RaidCardLevelUpDelegate.Connect(
        [add = add(T::LevelUpXRaidCards)](RaidCardID, int previous, int level) {
          // From level 3 to 5 this adds 2. From 0 to 3 it adds 3 - 0 - 1 = 2, since the first
          // level is the unlock, and from 0 to 1 it comes to 0, which the handler ignores.
          add(level - previous - (previous == 0 ? 1 : 0));
        }));
  }
  if (PetModel* pets = PetModel::instance()) {
    connections_.push_back(pets->PetLevelChangedDelegate.Connect(
        [add = add(T::CollectXEggs)](PetID, int gained) { add(gained); }));
  }
  if (HelperModel* heroes = HelperModel::instance()) {
    connections_.push_back(heroes->HelperWeaponLevelChangedDelegate.Connect(
        [this](HelperID, int change, bool fromServer) {
          // A drop, or a change flagged as coming from the server, is not something the player
          // just collected.
          if (change > 0 && !fromServer) AddProgress(T::CollectXHeroWeapons, change);
        }));
  }
  if (GorakGachaModel* gacha = GorakGachaModel::instance()) {
    // The source reports totals, so the difference is what counts: from 5 to 8 adds 3, and a total
    // that falls back adds nothing.
    connections_.push_back(gacha->SummonCountChangedDelegate.Connect(
        [add = add(T::SummonXGorakSouls)](int previous, int now) { add(now - previous); }));
  }
  if (ClanModel* clans = ClanModel::instance()) {
    // Leaving changes nothing.
    connections_.push_back(clans->ClanJoinedOrLeftDelegate.Connect([this](const Clan* clan) {
      // Sets instead of adding, so leaving and joining again keeps the progress at 1.
      if (clan) SetProgress(T::BeInAClan, 1);
    }));
  }
  if (ClanRaidModel* raids = ClanRaidModel::instance()) {
    connections_.push_back(
        raids->OnRaidAttackSubmitted.Connect([this] { AddProgress(T::PerformXClanRaidAttacks, 1); }));
  }
  if (SoloRaidModel* solo = SoloRaidModel::instance()) {
    connections_.push_back(solo->SoloRaidAttackSubmittedDelegate.Connect(
        [this] { AddProgress(T::PerformXSoloRaidAttacks, 1); }));
  }
}

// The handlers capture this model, so none of them may stay connected once it is gone.
void QuestsMinigameModel::OnDestroy() {
  connections_.clear();
}

// The gate for progress, collecting and the notification. A minigame that is announced or closed
// does not count as active, nor does one without a MinigamesModel.
bool QuestsMinigameModel::Active() const {
  MinigamesModel* minigames = MinigamesModel::instance();
  return minigames && minigames->GetEventStatus(MinigameType::Quest) == MinigameStatus::Active;
}

// Adds to each active quest of the type; when there is none, the event is lost and not kept for a
// quest that starts later. Progress is not capped at the requirement. Listeners run inside the
// loop, so they must not add or remove quests of this type.
void QuestsMinigameModel::AddProgress(QuestType type, double amount) {
  if (!Active()) return;
  auto list = ActiveQuestsByType.find(type);
  if (list == ActiveQuestsByType.end()) return;
  for (ActiveQuestInfo* quest : list->second) {
    quest->progress += amount;
    quest->InfoChangedEvent.Invoke();
  }
}

// For quests that describe a state and not a count: setting the same value twice has the same
// result as once. It has the same gate as AddProgress, so nothing is set before the start or after
// the end.
void QuestsMinigameModel::SetProgress(QuestType type, double amount) {
  if (!Active()) return;
  auto list = ActiveQuestsByType.find(type);
  if (list == ActiveQuestsByType.end()) return;
  for (ActiveQuestInfo* quest : list->second) {
    quest->progress = amount;
    quest->InfoChangedEvent.Invoke();
  }
}

// Any earlier entry with this id is removed first, so the type list never holds the same quest
// twice and the new entry starts from its defaults. The argument must not be the questInfo of that
// earlier entry, which is destroyed before it is copied. The returned reference is valid until the
// quest is removed.
ActiveQuestInfo& QuestsMinigameModel::AddActiveQuest(const QuestInfo& info) {
  RemoveActiveQuest(info.questId);
  ActiveQuestInfo& quest = ActiveQuestsByID[info.questId];
  quest.questInfo = info;
  ActiveQuestsByType[info.questType].push_back(&quest);
  return quest;
}

void QuestsMinigameModel::RemoveActiveQuest(const std::string& id) {
  auto it = ActiveQuestsByID.find(id);
  if (it == ActiveQuestsByID.end()) return;
  auto list = ActiveQuestsByType.find(it->second.questInfo.questType);
  if (list != ActiveQuestsByType.end()) {
    // The pointer has to leave the type list before the entry is erased below, or the next
    // AddProgress would write to a destroyed quest.
    std::erase(list->second, &it->second);
    if (list->second.empty()) ActiveQuestsByType.erase(list);
  }
  ActiveQuestsByID.erase(it);
}

// Applies a full quest state from the server. The currency is synced before the quest list is
// looked at, so it is updated even when no list is present; a counter missing from the object is
// passed on as 0.
void QuestsMinigameModel::ParseServerDict(const platform::Json& info) {
  if (!info.is_object()) return;
  if (MinigamesModel* minigames = MinigamesModel::instance()) {
    minigames->SyncCurrency(MinigameType::Quest, ZVTool::GetInt("quest_shop_currency_received", info, 0),
                            ZVTool::GetInt("quest_shop_currency_spent", info, 0));
  }
  auto list = info.find("quest_progress");
  // No list leaves the active quests as they are, whereas an empty list goes through and ends them
  // all.
  if (list == info.end() || !list->is_array()) return;
  std::set<std::string> seen;
  for (const platform::Json& row : *list) {
    if (!row.is_object()) continue;
    const std::string id = ZVTool::GetValueOrDefault<std::string>("quest_id", row, "");
    const int index = ZVTool::GetInt("reward_index", row, 0);
    const double requirement = ZVTool::GetValueOrDefault<double>("completion_requirement", row, 0);
    const double server = ZVTool::GetValueOrDefault<double>("accomplished", row, 0);
    auto active = ActiveQuestsByID.find(id);
    if (active != ActiveQuestsByID.end()) {
      seen.insert(id);
      ActiveQuestInfo& quest = active->second;
      // The device keeps its own count of what it tracks.
      if (!quest.questInfo.clientTracked) quest.progress = server;
      quest.currentIndex = index;
      quest.progressRequirement = requirement;
      quest.InfoChangedEvent.Invoke();
      continue;
    }
    auto known = QuestInfos.find(id);
    // An id without a definition cannot be shown or counted, so it is skipped.
    if (known == QuestInfos.end()) continue;
    seen.insert(id);
    ActiveQuestInfo& quest = AddActiveQuest(known->second);
    quest.currentIndex = index;
    // A quest new to the device takes the server's count even if the device tracks it, as there is
    // no local count yet. Q03 listed with 500 starts at 500; once it has reached 8100 here, a
    // later 500 no longer replaces it.
    quest.progress = server;
    quest.progressRequirement = requirement;
  }
  // What the server no longer lists, it ended.
  std::vector<std::string> ended;
  // The ids are gathered first, because removing an entry inside this loop would invalidate the
  // iterator it runs on.
  for (const auto& [id, quest] : ActiveQuestsByID) {
    if (!seen.count(id)) ended.push_back(id);
  }
  for (const std::string& id : ended) RemoveActiveQuest(id);
  // Someone already in a clan gets no join event, so the quest is met here. This has to follow the
  // loop above, which may only now have made the quest active.
  if (ClanModel* clans = ClanModel::instance(); clans && clans->myClan) {
    SetProgress(QuestType::BeInAClan, 1);
  }
}

// Gives the total count of each active quest by id, not the gain since the last call, for example
// 8100 for Q03.
platform::Json QuestsMinigameModel::GetClientProgressDict() const {
  platform::Json dict = platform::Json::object();
  for (const auto& [id, quest] : ActiveQuestsByID) dict[id] = quest.progress;
  return dict;
}

bool QuestsMinigameModel::CanCollectAnyQuest() const {
  // After the end nothing can be collected, even if a quest has met its requirement.
  if (!Active()) return false;
  return std::any_of(ActiveQuestsByID.begin(), ActiveQuestsByID.end(),
                     [](const auto& q) { return q.second.CanCollect(); });
}

bool QuestsMinigameModel::HasNotification() const {
  if (!Active()) return false;
  if (CanCollectAnyQuest()) return true;
  // With no quest to collect, a free offer in the event shop still raises the notification; the
  // shop looks it up by the minigame type's name.
  EventShopModel* shops = EventShopModel::instance();
  return shops && shops->IsMinigameFreeAvailable(std::string(EnumName(MinigameType::Quest)));
}

void QuestsMinigameModel::SyncWithServer() {
  SyncWithServer(false, {});
}

void QuestsMinigameModel::SyncWithServer(bool showBlocker,
                                         std::function<void(const ServerResponse&)> callback) {
  // In challenge mode nothing is sent and the callback does not run.
  if (GameFacts::Get().isInChallengeMode()) return;
  // The latest sync wins. If syncs 1 and 2 are both open, the reply to 1 no longer matches and its
  // state is not parsed.
  const int generation = ++generation_;
  // 0 stands for no blocker, and the reply tests for it before removing one.
  const int block = showBlocker ? ScreenBlocker::Add(true, 0.5f) : 0;
  ServerAPI::QuestsSync(
      [this, generation, block, callback = std::move(callback)](const ServerResponse& response) {
        // Comes before the generation check, so that an outdated or failed reply also frees the
        // screen.
        if (block != 0) ScreenBlocker::Remove(block);
        if (generation == generation_ && response.IsSuccess) {
          ParseServerDict(ZVTool::GetValueOrDefault<platform::Json>("quest_info", response.data,
                                                                    platform::Json::object()));
          QuestsUpdatedEvent.Invoke();
        }
        // Runs after the parse, so the caller sees the new state, and runs for failed and outdated
        // replies too.
        if (callback) callback(response);
      },
      this);
}

// Asks the server to pay a quest's current reward. The check here only spares a request that
// cannot succeed; the index, the balance and the rewards change when the reply arrives.
void QuestsMinigameModel::CollectQuest(const std::string& questId) {
  auto it = ActiveQuestsByID.find(questId);
  if (it == ActiveQuestsByID.end() || !it->second.CanCollect()) {
    platform::LogError(kLog, "Requirements not met to collect reward for QuestID " + questId + ".");
    return;
  }
  // Read without being raised, so two collects can be open at once without discarding each other's
  // reply. A sync or a load begun in between does raise it.
  const int generation = generation_;
  // Copied now, because the quest may have been removed by the time the reply comes.
  const QuestType kind = it->second.questInfo.questType;
  ServerAPI::QuestsCollect(
      questId,
      [this, generation, kind](const ServerResponse& response) {
        if (generation != generation_) return;
        if (!response.IsSuccess) {
          HandleCollectFailure(response);
          return;
        }
        ++questsCollected;
        kindsCollected.insert(kind);
        // The rewards first: the quest state's balance then replaces what they added.
        RewardModel::ProcessRewards(response, "Unknown", "", "", "rewards", true, {});
        // With a balance of 30 and a reward of 20, the rewards bring it to 50 and the state then
        // sets the server's 50. In the opposite order the 20 would be added on top, giving 70.
        ParseServerDict(ZVTool::GetValueOrDefault<platform::Json>("quest_info", response.data,
                                                                  platform::Json::object()));
        QuestsUpdatedEvent.Invoke();
      },
      this);
}

// Tells the player why a collect was refused and brings the device back in step. An error other
// than these three passes without an alert.
void QuestsMinigameModel::HandleCollectFailure(const ServerResponse& response) {
  auto alert = [](const char* description) {
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("OOPS", description);
  };
  if (response.ErrorMessage == "NoCurrentEventForTypeException") {
    if (MinigamesModel* minigames = MinigamesModel::instance()) {
      // The alert waits in the callback until the list pull is done. It captures nothing, so it
      // can outlive this function.
      minigames->PullFromServer(true, [alert] { alert("MINIGAME_ERROR_EVENT_NOT_RUNNING"); });
    }
  } else if (response.ErrorMessage == "QuestAlreadyFinishedException" ||
             response.ErrorMessage == "QuestNotAccomplishedException") {
    // Out of step with the server: its state replaces the device's.
    SyncWithServer();
    alert("MINIGAME_ERROR_EVENT_OUT_OF_SYNC");
  }
}

// Saves only what changes during play, under the quest's id. The type, ladders and tracking are
// read again from the quest document.
void QuestsMinigameModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  platform::Json quests = platform::Json::object();
  for (const auto& [id, q] : ActiveQuestsByID) {
    quests[id] = {{"progress", q.progress},
                  {"progressRequirement", q.progressRequirement},
                  {"currentIndex", q.currentIndex}};
  }
  w["activeQuests"] = quests;
}

void QuestsMinigameModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  // Replies still on their way were requested for the state replaced here, so they must not be
  // parsed into the loaded one.
  ++generation_;
  ActiveQuestsByID.clear();
  // Emptied along with the map above, since its lists point to the quests just destroyed.
  ActiveQuestsByType.clear();
  const platform::Json quests =
      ZVTool::GetValueOrDefault<platform::Json>("activeQuests", r.AsJson(), platform::Json::object());
  if (!quests.is_object()) return;
  for (const auto& [id, saved] : quests.items()) {
    auto known = QuestInfos.find(id);
    // Needs the definitions Awake has read. A saved quest that is no longer defined is dropped,
    // and fields missing from an entry start at 0.
    if (known == QuestInfos.end() || !saved.is_object()) continue;
    ActiveQuestInfo& q = AddActiveQuest(known->second);
    q.progress = ZVTool::GetValueOrDefault<double>("progress", saved, 0);
    q.progressRequirement = ZVTool::GetValueOrDefault<double>("progressRequirement", saved, 0);
    q.currentIndex = ZVTool::GetInt("currentIndex", saved, 0);
  }
}
