/*
 * Sends talent builds and loadouts to the server and applies what comes back. A confirmed build
 * goes out at once through Send, while a delayed one waits in `delayed_` until the player sync
 * event, or a direct call, hands it to the same Send. The reply to either passes through
 * HandleConfirmReply, which updates the models, saves and then tells the listeners. Each request
 * holds its own screen block from just before the call until its reply has been handled. Loadout
 * slots count from 0 here and from 1 on the server, so ids are shifted on the way out and back.
 */
#include "skilltree/SkillTreeController.h"

#include <cmath>

#include "data/LocalizationModel.h"
#include "data/SaveModel.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVDouble.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerAPI.h"
#include "server/api/SkillsAPI.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skilltree/SkillTreeHooks.h"
#include "skilltree/SkillTreeModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("SkillTreeModel"), SkillTreeController);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, SkillTreeController);

namespace {

constexpr const char* kLog = "skilltree";

// Maps talent names to levels in the form that both the server requests and the save use. Talents
// at level 0 are left out, so a missing name means not learned.
platform::Json TalentObject(const std::vector<std::pair<TalentID, int>>& levels) {
  platform::Json out = platform::Json::object();
  for (const auto& [id, level] : levels) {
    if (level != 0) out[std::string(EnumName(id))] = level;
  }
  return out;
}

// `title` is a localization key and is looked up here, while `text` must already be localized.
// Without a panel model the message is dropped.
void Alert(const char* title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel(LocalizationModel::GetLocalizedString(title), text);
  }
}

}  // namespace

// Both handlers reach the controller through a handle and not through `this`, so an event that
// arrives once the controller is gone finds null and does nothing.
void SkillTreeController::Awake() {
  platform::Handle<SkillTreeController> self(this);
  if (PlayerModel* player = PlayerModel::instance()) {
    synced_ = player->PlayerSyncedToServerDelegate.Connect([self] {
      if (SkillTreeController* controller = self.Get()) controller->PerformDelayedSkillReset();
    });
  }
  vipChanged_ = SkillTreeHooks::Get().connectVIPPointsChanged([self] {
    if (SkillTreeController* controller = self.Get()) controller->RefreshVIPMaxLoadouts();
  });
}

void SkillTreeController::OnDestroy() {
  synced_.Disconnect();
  vipChanged_.Disconnect();
}

void SkillTreeController::ConfirmUpgrades(const SkillTreeLevelBuild& newBuild, int pointsUsed,
                                          const std::vector<ActiveSkillID>& updatedSkillList,
                                          bool wereSkillPointsReduced,
                                          Confirmed upgradeConfirmCallback) {
  Send(newBuild.GetInvestedTalents(), pointsUsed, updatedSkillList, wereSkillPointsReduced,
       std::move(upgradeConfirmCallback));
}

void SkillTreeController::Send(const std::vector<std::pair<TalentID, int>>& levels, int pointsUsed,
                               const std::vector<ActiveSkillID>& skills, bool didReset,
                               Confirmed callback) {
  // The id belongs to this request alone and is captured by the reply, so overlapping requests
  // cannot release each other's block.
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::SetSkillTree(
      TalentObject(levels), pointsUsed, ActiveSkillModel::GetSkillListAsDict(skills),
      [blocker, didReset, callback](const ServerResponse& response) {
        // The order matters to the callback: by the time it runs, the models already hold the
        // server's answer and this request's block is off the screen. It runs on failure too, with
        // false.
        HandleConfirmReply(response, didReset);
        ScreenBlocker::Remove(blocker);
        if (callback) callback(response.IsSuccess);
      },
      this);
}

// Applies the reply to a confirmed build. A failure shows an alert and returns before any model is
// touched, so the local tree stays as it was. On success the tree, the active skills and the skill
// point balance are all taken from the reply, not from what was sent.
void SkillTreeController::HandleConfirmReply(const ServerResponse& response, bool didReset) {
  if (!response.IsSuccess) {
    // This code gets its own message, about a difference between client and server; any other
    // failure shows the general reset error.
    if (response.ErrorCode == "403") {
      Alert("ERROR", LocalizationModel::GetLocalizedString("SKILLTREE_SERVER_DIFFERENCE"));
    } else {
      Alert("ERROR_HEADER", LocalizationModel::GetLocalizedString("SKILL_TREE_RESET_ERROR"));
    }
    return;
  }
  SkillTreeModel* model = SkillTreeModel::instance();
  if (model) model->LoadFromServer(response.GetData());
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    skills->ParseSpellSelectionResponse(
        ZVTool::GetValueOrEmpty<platform::Json>("spells", response.GetData()));
  }
  if (model) model->hasResetTreeThisPrestige = true;
  if (PlayerModel* player = PlayerModel::instance()) {
    player->currencies().SyncSkillPoints(&response.GetData(), true);
  }
  // Saved only after the tree, the spells and the points have taken the reply, so that the save
  // holds them in step with each other.
  if (SaveModel* save = SaveModel::instance()) save->Save(true);
  // Raised last, so listeners that read the models see the new state. Only a change sent as a
  // reset raises it.
  if (didReset && model) model->SkillTreeResetDelegate.Invoke();
}

// Stores the change without sending anything. There is room for one: a second call replaces the
// waiting change, and the callback of the replaced one is never called.
void SkillTreeController::SetUpDelayedReset(const SkillTreeLevelBuild& newBuild, int pointsUsed,
                                            const std::vector<ActiveSkillID>& updatedSkillList,
                                            bool needsReset, Confirmed upgradeConfirmCallback) {
  delayed_ = Delayed{newBuild.GetInvestedTalents(), pointsUsed, updatedSkillList, needsReset,
                     std::move(upgradeConfirmCallback)};
  // Kept in the save until the server answers, so a restart before the sync keeps the change.
  if (SaveModel* save = SaveModel::instance()) save->Save(true);
}

// Does nothing when no change waits, so it may run on every player sync.
void SkillTreeController::PerformDelayedSkillReset() {
  if (!delayed_) return;
  // The change is moved out and the slot emptied before sending. A second sync then finds nothing
  // to send again, and a new change set up from within the callback is not wiped afterwards.
  Delayed waiting = std::move(*delayed_);
  delayed_.reset();
  Send(waiting.levels, waiting.pointsUsed, waiting.skills, waiting.needsReset,
       std::move(waiting.callback));
}

// Writes nothing when no change waits, and LoadFromSaveDict reads the absent key as none. The
// callback cannot be saved, so a change restored after a restart is sent without one; the reply
// handler in Send checks for that.
void SkillTreeController::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  if (!delayed_) return;
  platform::Json skills = platform::Json::array();
  for (ActiveSkillID skill : delayed_->skills) skills.push_back(std::string(EnumName(skill)));
  writeToThis["delayedSkillTreeChange"] = {{"skills", TalentObject(delayed_->levels)},
                                           {"pointsUsed", delayed_->pointsUsed},
                                           {"spells", skills},
                                           {"needsReset", delayed_->needsReset}};
}

void SkillTreeController::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // Cleared first, so loading a save without a waiting change also drops one left from before the
  // load.
  delayed_.reset();
  const platform::Json saved =
      ZVTool::GetValueOrEmpty<platform::Json>("delayedSkillTreeChange", readFromThis.AsJson());
  if (!saved.is_object() || !saved.contains("skills")) return;
  Delayed waiting;
  const platform::Json skills = ZVTool::GetValueOrEmpty<platform::Json>("skills", saved);
  for (const auto& [name, level] : skills.items()) {
    const TalentID id = ParseEnum<TalentID>(name, true, false, TalentID::None);
    int value = 0;
    // A talent name that no longer parses, or a level that is not a number, is skipped, and the
    // rest of the change is kept.
    if (id != TalentID::None && ZVTool::TryConvert<int>(level, value)) {
      waiting.levels.emplace_back(id, value);
    }
  }
  waiting.pointsUsed = ZVTool::GetValueOrDefault<int>("pointsUsed", saved, 0);
  waiting.needsReset = ZVTool::GetValueOrDefault<bool>("needsReset", saved, false);
  const platform::Json spells = saved.value("spells", platform::Json::array());
  if (spells.is_array()) {
    for (const platform::Json& spell : spells) {
      if (!spell.is_string()) continue;
      const ActiveSkillID id =
          ParseEnum<ActiveSkillID>(spell.get<std::string>(), true, false, ActiveSkillID{});
      waiting.skills.push_back(id);
    }
  }
  delayed_ = std::move(waiting);
}

// Fetches every stored loadout and passes them on keyed by slot. On failure the error is logged
// and shown, and the callback still runs, with false and an empty map.
void SkillTreeController::ListSkillTreeLoadouts(std::function<void(bool, Loadouts)> callback) {
  // Each request has its own block, released by its own reply.
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::ListSkillTreeLoadouts(
      [blocker, callback](const ServerResponse& response) {
        Loadouts loadouts;
        if (response.IsSuccess) {
          const platform::Json list =
              response.GetData().value("skill_tree_loadouts", platform::Json::array());
          for (const platform::Json& element : list.is_array() ? list : platform::Json::array()) {
            int id = 0;
            // An entry without a usable id cannot be given a slot, so it is skipped and the others
            // are still read.
            if (!element.is_object() || !element.contains("loadout_id") ||
                !ZVTool::TryConvert<int>(element["loadout_id"], id)) {
              continue;
            }
            SkillTreeLevelBuild build;
            // Init must come before parsing: it creates the entries for the active talents, and
            // ParseFromServerDict only fills entries that exist.
            build.Init();
            build.ParseFromServerDict(element, "skill_items");
            // Server id 1 becomes slot 0. If two entries carry the same id, the later one wins.
            loadouts.insert_or_assign(
                id - 1, std::make_pair(std::move(build), ZVTool::GetValueOrDefault<std::string>(
                                                             "name", element, "")));
          }
        } else {
          platform::LogError(kLog, response.ErrorMessage);
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateAlertPanel(LocalizationModel::GetLocalizedString("ERROR"),
                                     response.ErrorCode);
          }
        }
        ScreenBlocker::Remove(blocker);
        if (callback) callback(response.IsSuccess, std::move(loadouts));
      },
      this);
}

void SkillTreeController::SetSkillTreeLoadout(int loadoutId,
                                              const SkillTreeLevelBuild* loadoutBuild,
                                              std::function<void(bool)> callback) {
  // A null build is refused before the screen is blocked or anything is sent; the callback gets
  // false at once, within this call.
  if (!loadoutBuild) {
    if (callback) callback(false);
    return;
  }
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::SetSkillTreeLoadout(
      loadoutId + 1, TalentObject(loadoutBuild->GetInvestedTalents()),
      [blocker, callback](const ServerResponse& response) {
        if (!response.IsSuccess) platform::LogError(kLog, response.ErrorMessage);
        ScreenBlocker::Remove(blocker);
        if (callback) callback(response.IsSuccess);
      },
      this);
}

void SkillTreeController::SetSkillTreeLoadoutName(int loadoutId, const std::string& loadoutName,
                                                  std::function<void(bool)> callback) {
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::SetSkillTreeLoadoutName(
      loadoutId + 1, loadoutName,
      [blocker, callback](const ServerResponse& response) {
        if (!response.IsSuccess) platform::LogError(kLog, response.ErrorMessage);
        ScreenBlocker::Remove(blocker);
        if (callback) callback(response.IsSuccess);
      },
      this);
}

// Adds the slot bonus to the base number from the server variables. The bonus is rounded down, so
// 3 base slots and a bonus of 2.5 give 5. Without a bonus model only the base counts.
int SkillTreeController::GetMaxNumberOfLoadoutSlots() {
  const BonusModel* bonuses = BonusModel::instance();
  const double bonus =
      bonuses ? static_cast<double>(bonuses->GetBonus(BonusType::SkillTreeLoadoutSlots)) : 0;
  return ServerVarsModel::SkillTreeLoadoutSlots + static_cast<int>(std::floor(bonus));
}

// Brings the VIP slot bonus in line with the current status. The bonus is stored under one fixed
// key, which lets the other branch remove exactly what this one added. GetMaxNumberOfLoadoutSlots
// sees a status change only after this has run.
void SkillTreeController::RefreshVIPMaxLoadouts() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  if (SkillTreeHooks::Get().isExtraSkillTreeLoadoutSlotsUnlocked()) {
    bonuses->ModifyBonus(BonusType::SkillTreeLoadoutSlots,
                         ZVDouble(ServerVarsModel::vipStatusMaxLoadoutSlotsAdditive),
                         VIP_MAX_LOADOUT_SLOTS_BONUS_MOD, true);
  } else {
    bonuses->RemoveBonus(VIP_MAX_LOADOUT_SLOTS_BONUS_MOD, true);
  }
}

// The tint of a branch, as numbers from 0 to 1. BranchRed has no case of its own and stays white,
// as does any other value not listed.
platform::Color SkillTreeController::GetColor(SkillTreeBranchType branchType, bool getDimColor,
                                              float alpha) {
  platform::Color color{1, 1, 1, 1};
  switch (branchType) {
    case SkillTreeBranchType::BranchBlue: color = {0.32156864f, 0.72156864f, 0.9411765f, 1}; break;
    case SkillTreeBranchType::BranchGreen: color = {0.36078432f, 0.76862746f, 0.3254902f, 1}; break;
    case SkillTreeBranchType::BranchYellow: color = {0.9607843f, 0.827451f, 0.0627451f, 1}; break;
    case SkillTreeBranchType::BranchOrange: color = {1, 0.38039216f, 0.1882353f, 1}; break;
    case SkillTreeBranchType::BranchPurple: color = {0.61960787f, 0.21176471f, 1, 1}; break;
    default: break;
  }
  // Dimming scales the colour channels only, so orange's red goes from 1 to 0.8. Alpha is not
  // scaled but replaced by the argument afterwards.
  if (getDimColor) {
    color.r *= 0.8f;
    color.g *= 0.8f;
    color.b *= 0.8f;
  }
  color.a = alpha;
  return color;
}

// Opening rich text tag with the same colours as GetColor, undimmed: blue's 0.32156864 times 255
// is 82, or 52 in hex. Change the two together. They differ for unlisted values, which are white
// there and blue here.
std::string SkillTreeController::GetColorHex(SkillTreeBranchType branchType) {
  switch (branchType) {
    case SkillTreeBranchType::BranchRed: return "<color=#ffffff>";
    case SkillTreeBranchType::BranchGreen: return "<color=#5cc453>";
    case SkillTreeBranchType::BranchYellow: return "<color=#f5d310>";
    case SkillTreeBranchType::BranchOrange: return "<color=#ff6130>";
    case SkillTreeBranchType::BranchPurple: return "<color=#9E36FF>";
    default: return "<color=#52b8f0>";
  }
}
