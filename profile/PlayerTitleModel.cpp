/*
 * Keeps the title table, the set of owned title ids and the current title, and carries them
 * between the info document, the save file, the server and rewards. Awake fills the table, which
 * unlocking and the saved new flags both rely on. Server data replaces the owned set first and the
 * current title is then checked against it. A title change asked for by the player touches nothing
 * here until the reply arrives.
 */
#include "profile/PlayerTitleModel.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/InfoDocCell.h"
#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "profile/AvatarModel.h"
#include "profile/ProfileAccountHooks.h"
#include "rewards/RewardAnimationInfo.h"
#include "rewards/RewardHooks.h"
#include "server/api/ProfileAPI.h"
#include "server/ServerResponse.h"
#include "ui/PanelModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("AvatarFrameModel"), PlayerTitleModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, PlayerTitleModel);
SKYREND_SERVER_SAVE_PARTICIPANT(PlayerTitleModel);
SKYREND_REWARD_OWNER(Title, profile, &PlayerTitleModel::GrantTitleReward);

namespace {

constexpr const char* kLog = "Profile";

// Takes a JSON integer or text that converts to one, so 12 and "12" both give 12. A fraction, a
// boolean or a JSON integer beyond the int range, such as 3000000000, gives no value; callers then
// skip the entry or use 0.
std::optional<int> Integer(const platform::Json& value) {
  if (value.is_number_integer()) {
    const long long v = value.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
  }
  if (!value.is_string()) return std::nullopt;
  // As the document readers take a whole number: blanks around it are ignored.
  int number = 0;
  std::string failure;
  if (!InfoDocCell::Convert(value.get<std::string>(), number, failure)) return std::nullopt;
  return number;
}

bool IsHtmlColor(std::string_view text) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    // Only the basic colour names parse; an unknown name reads as white, which only "white" is.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "white") return true;
    if (!std::all_of(lower.begin(), lower.end(), [](unsigned char c) { return std::isalpha(c); })) {
      return false;
    }
    const platform::Color parsed = ZVTool::TryParseHtmlString(lower);
    return !(parsed.r == 1 && parsed.g == 1 && parsed.b == 1 && parsed.a == 1);
  }
  // A hash must be followed by 3, 4, 6 or 8 hex digits: "#F80" has length 4 and passes, "#FF880"
  // has length 6 and fails.
  return (text.size() == 4 || text.size() == 5 || text.size() == 7 || text.size() == 9) &&
         std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::optional<bool> ReadBool(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  // Text other than true or false gives no value, which lets the table reader reject the row
  // instead of taking it as false.
  return std::nullopt;
}

}  // namespace

std::string PlayerTitleInfo::GetUnlockTypeString() const {
  return AvatarModel::GetUnlockedByString(UnlockType, UnlockValue);
}

int PlayerTitleInfo::GetUnlockValueAsInt() const {
  // An unlock value that is not a whole number reads as 0.
  return Integer(platform::Json(UnlockValue)).value_or(0);
}

void PlayerTitleModel::Awake() {
  ParseInfoDoc();
}

void PlayerTitleModel::ParseInfoDoc() {
  ParseInfoDoc(InfoDocs::GetInfoDoc("PlayerTitleInfo"));
}

void PlayerTitleModel::ParseInfoDoc(const InfoDoc& doc) {
  // Clearing drops the IsNew flags and invalidates pointers handed out by GetTitleInfo, so the
  // saved flags have to be loaded after the table is parsed.
  TitleInfoData.clear();
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    const std::optional<int> id = Integer(platform::Json(doc.GetCellString(r, "TitleID")));
    const std::string key = doc.GetCellString(r, "TitleString");
    const std::string colour = doc.GetCellString(r, "TextColor");
    const std::string type = doc.GetCellString(r, "TitleUnlockType");
    const std::string value = doc.GetCellString(r, "UnlockValue");
    const std::optional<bool> show = ReadBool(doc.GetCellText(r, "ShowUnlockDescriptionWhenUnowned"));
    const AvatarUnlockType unlock =
        ParseEnum<AvatarUnlockType>(type, true, false, AvatarUnlockType::None);
    // One bad cell drops the whole row. None is also the fallback for an unknown unlock type, so
    // it is accepted only when the cell spells exactly "None"; a misspelt type is skipped instead
    // of passing as None.
    if (!id || key.empty() || !IsHtmlColor(colour) || type.empty() || value.empty() || !show ||
        EnumName(unlock).empty() || (unlock == AvatarUnlockType::None && type != "None")) {
      continue;
    }
    PlayerTitleInfo info;
    info.TitleID = *id;
    info.TitleLocKey = key;
    info.TextColor = ZVTool::TryParseHtmlString(colour);
    info.UnlockType = unlock;
    info.UnlockValue = value;
    info.ShowUnlockTypeWhenUnowned = *show;
    // The map sorts by id, so the document's row order is kept here. Skipped rows leave gaps: if
    // row 1 is bad, its neighbours keep 0 and 2.
    info.Ordering = r;
    // When an id appears twice the later row wins, along with its Ordering.
    TitleInfoData[*id] = info;
  }
}

const PlayerTitleInfo* PlayerTitleModel::GetTitleInfo(int titleID) const {
  auto it = TitleInfoData.find(titleID);
  // The pointer leads into the map, so it holds only until the table is parsed again.
  return it == TitleInfoData.end() ? nullptr : &it->second;
}

bool PlayerTitleModel::IsUnlocked(int titleID) const {
  // Having no title is open to everyone, so id 0 counts as unlocked without being in the owned
  // set.
  return titleID == NO_TITLE_ID || ownedPlayerTitles_.count(titleID) > 0;
}

void PlayerTitleModel::UnlockTitle(int titleID, bool isNew) {
  auto it = TitleInfoData.find(titleID);
  if (it == TitleInfoData.end()) {
    platform::LogError(kLog, ZVTool::Format("Tried to unlock non existent PlayerTitleInfo. TitleID:{0}",
                                            titleID));
    return;
  }
  // An owned title returns here before its IsNew flag is touched or listeners are told, so a
  // repeat cannot mark a seen title as new again.
  if (IsUnlocked(titleID)) {
    platform::LogError(kLog, ZVTool::Format(
                                 "Tried unlocking a title thats already been unlocked. TitleID:{0}",
                                 titleID));
    return;
  }
  ownedPlayerTitles_.insert(titleID);
  it->second.IsNew = isNew;
  // Runs last, so listeners already find the title owned and its flag set.
  UnlockedTitleDelegate.Invoke(titleID);
}

int PlayerTitleModel::GetNumberOfNewTitles() const {
  int count = 0;
  for (const auto& [id, info] : TitleInfoData) count += info.IsNew && IsUnlocked(id) ? 1 : 0;
  return count;
}

void PlayerTitleModel::MarkTitlesAsSeen() {
  // Counted before the flags are cleared, as it would be 0 afterwards. Listeners get the number of
  // titles that were new, even when that is 0.
  const int count = GetNumberOfNewTitles();
  for (auto& [id, info] : TitleInfoData) info.IsNew = false;
  TitleSeenDelegate.Invoke(count);
}

void PlayerTitleModel::SetTitleAndReport(int title) {
  // An unchanged title is not reported, so repeated syncs with the same title stay silent.
  if (title == playerTitle_) return;
  playerTitle_ = title;
  ProfileAccountHooks::Get().editPlayerTitle(title);
}

void PlayerTitleModel::PerformTitleChange(int title, std::function<void(bool)> done) {
  ServerAPI::ChangePlayerTitle(
      title,
      [this, done = std::move(done)](const ServerResponse& response) {
        // The reply is applied before done runs, so the callback reads the resulting title from
        // PlayerTitle().
        TitleChangeReply(response);
        if (done) done(response.IsSuccess);
      },
      this);
}

void PlayerTitleModel::TitleChangeReply(const ServerResponse& response) {
  if (response.IsSuccess) {
    auto it = response.data.find("title_id");
    // The title comes from the reply, not from the request; a missing or unreadable id means no
    // title.
    SetTitleAndReport(it != response.data.end() ? Integer(*it).value_or(0) : 0);
    return;
  }
  // Only the message depends on the panels; without them the owned titles below are still applied.
  if (PanelModel* panels = PanelModel::instance()) {
    if (response.ErrorCode == "406") {
      panels->CreateAlertPanel("ERROR", "ERROR_MISSING_PLAYER_TITLE");
    } else {
      panels->CreateGenericErrorPanel(response.ErrorCode);
    }
  }
  // Only a refusal that carries the server's titles says what the player owns; any other
  // failure keeps what is known until the next sync.
  const platform::Json& extra = response.ErrorExtra;
  auto titles = extra.is_object() ? extra.find("titles") : extra.end();
  if (titles == extra.end() || !titles->is_array()) return;
  SyncOwnedTitles(extra);
  auto id = extra.find("title_id");
  SetTitleAndReport(id != extra.end() ? Integer(*id).value_or(0) : 0);
}

void PlayerTitleModel::ParseOwnedTitles(const platform::Json& dict) {
  if (!dict.is_object()) return;
  auto list = dict.find("titles");
  if (list == dict.end() || !list->is_array()) return;
  for (const platform::Json& element : *list) {
    // Adds to the set without clearing it. Unreadable elements are skipped, duplicates collapse,
    // and ids the table does not know are kept.
    if (std::optional<int> id = Integer(element)) ownedPlayerTitles_.insert(*id);
  }
}

void PlayerTitleModel::SyncOwnedTitles(const platform::Json& dict) {
  // The set is emptied before the list is looked at, so data without a "titles" array leaves
  // nothing owned. TitleChangeReply checks for the array first for that reason.
  ownedPlayerTitles_.clear();
  ParseOwnedTitles(dict);
}

void PlayerTitleModel::ApplyCurrentTitle(const platform::Json& dict) {
  auto it = dict.find("current_title");
  int title = it != dict.end() ? Integer(*it).value_or(0) : 0;
  // Relies on the owned set being synced beforehand: with 3 and 5 owned, a current title of 7
  // becomes 0.
  if (!IsUnlocked(title)) title = NO_TITLE_ID;
  SetTitleAndReport(title);
}

void PlayerTitleModel::SaveToServer(platform::Json& dict) {
  dict["current_title"] = playerTitle_;
}

void PlayerTitleModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  SyncOwnedTitles(dict);
  ApplyCurrentTitle(dict);
}

void PlayerTitleModel::SyncToServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  SyncOwnedTitles(dict);
  // Unlike LoadFromServer, which falls back to no title, a sync without this key keeps the current
  // one.
  if (dict.contains("current_title")) ApplyCurrentTitle(dict);
}

void PlayerTitleModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  w["playerTitle"] = playerTitle_;
  w["ownedTitles"] = platform::Json(std::vector<int>(ownedPlayerTitles_.begin(),
                                                     ownedPlayerTitles_.end()));
  platform::Json isNew = platform::Json::object();
  // JSON object keys are text, so title 12 is stored under "12" and turned back into a number on
  // load.
  for (const auto& [id, info] : TitleInfoData) isNew[std::to_string(id)] = info.IsNew;
  w["allTitleIsNew"] = std::move(isNew);
}

void PlayerTitleModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  const platform::Json& dict = r.AsJson();
  auto title = dict.find("playerTitle");
  // Set directly and not through SetTitleAndReport, so loading a save does not report a title
  // change.
  playerTitle_ = title != dict.end() ? Integer(*title).value_or(0) : 0;
  ownedPlayerTitles_.clear();
  if (auto owned = dict.find("ownedTitles"); owned != dict.end() && owned->is_array()) {
    for (const platform::Json& element : *owned) {
      if (std::optional<int> id = Integer(element)) ownedPlayerTitles_.insert(*id);
    }
  }
  auto flags = dict.find("allTitleIsNew");
  if (flags == dict.end() || !flags->is_object()) return;
  for (const auto& [key, value] : flags->items()) {
    std::optional<int> id = Integer(platform::Json(key));
    auto info = id ? TitleInfoData.find(*id) : TitleInfoData.end();
    // Flags are restored only for titles already in the table; other ids and values that are not
    // booleans are ignored.
    if (info != TitleInfoData.end() && value.is_boolean()) info->second.IsNew = value.get<bool>();
  }
}

RewardGrantResult PlayerTitleModel::GrantTitleReward(const RewardGrant& grant) {
  RewardGrantResult result;
  PlayerTitleModel* model = instance();
  std::optional<int> id = Integer(platform::Json(grant.typeString));
  // Without a model or a readable id the grant returns an empty result, with no animation record.
  if (!model || !id) return result;
  model->UnlockTitle(*id, !model->IsUnlocked(*id));
  result.records.push_back(std::make_shared<TitleRewardAnimationInfo>(*id));
  return result;
}
