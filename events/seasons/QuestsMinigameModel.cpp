#include "events/seasons/QuestsMinigameModel.h"

#include <algorithm>
#include <sstream>

#include "clan/ClanModel.h"
#include "data/InfoDocs.h"
#include "events/seasons/MinigamesModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusHooks.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/api/QuestsAPI.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("MinigamesModel", "PrestigeModel"),
                        QuestsMinigameModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, QuestsMinigameModel);

namespace {

constexpr const char* kLog = "quests";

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

}  // namespace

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
    for (double r : Numbers(doc.GetCellString(row, "Reward", false))) {
      q.rewards.push_back(static_cast<int>(r));
    }
    const std::string tracked = doc.GetCellString(row, "ClientTracked", false);
    q.clientTracked = !(tracked == "False" || tracked == "false" || tracked == "0");
    if (!q.questId.empty()) QuestInfos[q.questId] = q;
  }
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    connections_.push_back(
        prestige->prestigeDelegate.Connect([this] { AddProgress(QuestType::PrestigeXTimes, 1); }));
  }
  connections_.push_back(
      BonusHooks::Get().connectPlayerTapped([this] { AddProgress(QuestType::TapXTimes, 1); }));
  // Once the list names the quests minigame, the server's quest state is fetched once.
  if (MinigamesModel* minigames = MinigamesModel::instance()) {
    connections_.push_back(minigames->MinigamesUpdatedEvent.Connect([this] {
      MinigamesModel* m = MinigamesModel::instance();
      if (synced_ || !m || m->GetEventStatus(MinigameType::Quest) == MinigameStatus::None) return;
      synced_ = true;
      SyncWithServer();
    }));
  }
}

void QuestsMinigameModel::OnDestroy() {
  connections_.clear();
}

bool QuestsMinigameModel::Active() const {
  MinigamesModel* minigames = MinigamesModel::instance();
  return minigames && minigames->GetEventStatus(MinigameType::Quest) == MinigameStatus::Active;
}

void QuestsMinigameModel::AddProgress(QuestType type, double amount) {
  if (!Active()) return;
  for (auto& [id, quest] : ActiveQuestsByID) {
    if (quest.questInfo.questType == type) quest.progress += amount;
  }
}

void QuestsMinigameModel::ParseServerDict(const platform::Json& info) {
  if (!info.is_object()) return;
  if (MinigamesModel* minigames = MinigamesModel::instance()) {
    minigames->SyncCurrency(MinigameType::Quest, ZVTool::GetInt("quest_shop_currency_received", info, 0),
                            ZVTool::GetInt("quest_shop_currency_spent", info, 0));
  }
  auto list = info.find("quest_progress");
  if (list == info.end() || !list->is_array()) return;
  std::map<std::string, ActiveQuestInfo> fresh;
  for (const platform::Json& row : *list) {
    if (!row.is_object()) continue;
    const std::string id = ZVTool::GetValueOrDefault<std::string>("quest_id", row, "");
    auto known = QuestInfos.find(id);
    if (known == QuestInfos.end()) continue;
    ActiveQuestInfo quest;
    quest.questInfo = known->second;
    quest.currentIndex = ZVTool::GetInt("reward_index", row, 0);
    quest.progressRequirement = ZVTool::GetValueOrDefault<double>("completion_requirement", row, 0);
    const double server = ZVTool::GetValueOrDefault<double>("accomplished", row, 0);
    auto old = ActiveQuestsByID.find(id);
    // The device keeps its own count of what it tracks.
    quest.progress = quest.questInfo.clientTracked && old != ActiveQuestsByID.end()
                         ? std::max(old->second.progress, server)
                         : server;
    fresh[id] = quest;
  }
  ActiveQuestsByID = std::move(fresh);
  if (ClanModel* clans = ClanModel::instance(); clans && clans->myClan) {
    for (auto& [id, quest] : ActiveQuestsByID) {
      if (quest.questInfo.questType == QuestType::BeInAClan) quest.progress = 1;
    }
  }
}

platform::Json QuestsMinigameModel::GetClientProgressDict() const {
  platform::Json dict = platform::Json::object();
  for (const auto& [id, quest] : ActiveQuestsByID) dict[id] = quest.progress;
  return dict;
}

bool QuestsMinigameModel::CanCollectAnyQuest() const {
  if (!Active()) return false;
  return std::any_of(ActiveQuestsByID.begin(), ActiveQuestsByID.end(),
                     [](const auto& q) { return q.second.CanCollect(); });
}

void QuestsMinigameModel::SyncWithServer() {
  SyncWithServer(false, {});
}

void QuestsMinigameModel::SyncWithServer(bool showBlocker,
                                         std::function<void(const ServerResponse&)> callback) {
  if (GameFacts::Get().isInChallengeMode()) return;
  const int generation = ++generation_;
  const int block = showBlocker ? ScreenBlocker::Add(true, 0.5f) : 0;
  ServerAPI::QuestsSync(
      [this, generation, block, callback = std::move(callback)](const ServerResponse& response) {
        if (block != 0) ScreenBlocker::Remove(block);
        if (generation == generation_ && response.IsSuccess) {
          ParseServerDict(ZVTool::GetValueOrDefault<platform::Json>("quest_info", response.data,
                                                                    platform::Json::object()));
          QuestsUpdatedEvent.Invoke();
        }
        if (callback) callback(response);
      },
      this);
}

void QuestsMinigameModel::CollectQuest(const std::string& questId) {
  auto it = ActiveQuestsByID.find(questId);
  if (it == ActiveQuestsByID.end() || !it->second.CanCollect()) {
    platform::LogError(kLog, "Requirements not met to collect reward for QuestID " + questId + ".");
    return;
  }
  const int generation = generation_;
  ServerAPI::QuestsCollect(
      questId,
      [this, generation](const ServerResponse& response) {
        if (generation != generation_) return;
        if (!response.IsSuccess) {
          HandleCollectFailure(response);
          return;
        }
        ++questsCollected;
        // The rewards first: the quest state's balance then replaces what they added.
        RewardModel::ProcessRewards(response, "Unknown", "", "", "rewards", true, {});
        ParseServerDict(ZVTool::GetValueOrDefault<platform::Json>("quest_info", response.data,
                                                                  platform::Json::object()));
        QuestsUpdatedEvent.Invoke();
      },
      this);
}

void QuestsMinigameModel::HandleCollectFailure(const ServerResponse& response) {
  auto alert = [](const char* description) {
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("OOPS", description);
  };
  if (response.ErrorMessage == "NoCurrentEventForTypeException") {
    if (MinigamesModel* minigames = MinigamesModel::instance()) {
      minigames->PullFromServer(true, [alert] { alert("MINIGAME_ERROR_EVENT_NOT_RUNNING"); });
    }
  } else if (response.ErrorMessage == "QuestAlreadyFinishedException" ||
             response.ErrorMessage == "QuestNotAccomplishedException") {
    // Out of step with the server: its state replaces the device's.
    SyncWithServer();
    alert("MINIGAME_ERROR_EVENT_OUT_OF_SYNC");
  }
}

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
  ++generation_;
  ActiveQuestsByID.clear();
  const platform::Json quests =
      ZVTool::GetValueOrDefault<platform::Json>("activeQuests", r.AsJson(), platform::Json::object());
  if (!quests.is_object()) return;
  for (const auto& [id, saved] : quests.items()) {
    auto known = QuestInfos.find(id);
    if (known == QuestInfos.end() || !saved.is_object()) continue;
    ActiveQuestInfo q;
    q.questInfo = known->second;
    q.progress = ZVTool::GetValueOrDefault<double>("progress", saved, 0);
    q.progressRequirement = ZVTool::GetValueOrDefault<double>("progressRequirement", saved, 0);
    q.currentIndex = ZVTool::GetInt("currentIndex", saved, 0);
    ActiveQuestsByID[id] = q;
  }
}
