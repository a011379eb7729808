/*
 * Decides which chat stickers the player may use and when one may be sent. Awake fills the
 * catalogue, which must happen before InitModel, a save load or a reward, because all three look
 * ids up in it. Defaults, server lists and rewards then meet in AddStickerToOwned, the one place
 * that grows the owned list. The controller hands a message to ClanController, and the answer
 * comes back through a callback that starts the cooldown and tells the listeners.
 */
#include "clan/ClanStickerModel.h"

#include <algorithm>
#include <cctype>

#include "clan/ClanController.h"
#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "rewards/RewardHooks.h"
#include "server/ServerVarsModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ClanModel"), ClanStickerModel);
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ClanStickerModel"), ClanStickerController);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ClanStickerModel);
SKYREND_SERVER_SAVE_PARTICIPANT(ClanStickerModel);
SKYREND_REWARD_OWNER(Sticker, clan, &ClanStickerModel::GrantStickerReward);

namespace {

constexpr const char* kLog = "clan";

// Accepts one to nine digits and nothing else, so std::stoi can neither throw nor overflow: the
// largest input, 999999999, fits a 32-bit int. "007" gives 7, while "-5", " 5" and "" give
// nullopt.
std::optional<int> Decimal(std::string_view text) {
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return std::nullopt;
  }
  return std::stoi(std::string(text));
}

}  // namespace

void ClanStickerModel::Awake() {
  ParseStickerInfoDoc();
}

void ClanStickerModel::ParseStickerInfoDoc() {
  // Clearing drops the entries, so pointers handed out by GetStickerInfo end here, and each isNew
  // flag starts again at false.
  catalogue_.clear();
  const InfoDoc doc = InfoDocs::GetInfoDoc("StickerInfo");
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    int id = 0;
    bool isDefault = false;
    std::string image;
    if (!doc.TryGetCell(r, "StickerID", id, false) || !doc.TryGetCell(r, "IsDefault", isDefault, false) ||
        !doc.TryGetCell(r, "StickerImage", image, false) || image.empty()) {
      continue;
    }
    // The row number becomes the display order. Skipped rows leave gaps in it, which do no harm as
    // it is only compared.
    catalogue_[id] = ClanStickerInfo{id, false, isDefault, image, r};
  }
}

// The pointer leads into the map and holds until the catalogue is parsed again.
const ClanStickerInfo* ClanStickerModel::GetStickerInfo(int id) const {
  auto it = catalogue_.find(id);
  return it == catalogue_.end() ? nullptr : &it->second;
}

// Text that is no number is logged; a readable id without a catalogue entry gives null silently.
const ClanStickerInfo* ClanStickerModel::GetStickerInfo(const std::string& id) const {
  std::optional<int> value = Decimal(id);
  if (!value) {
    platform::LogWarning(kLog, "Error: sticker id " + id + " could not be converted to int from string.");
    return nullptr;
  }
  return GetStickerInfo(*value);
}

bool ClanStickerModel::IsOwned(int id) const {
  return std::find(owned_.begin(), owned_.end(), id) != owned_.end();
}

// Keeps the list free of duplicates. The catalogue is not asked, so an owned id may have no
// sticker info.
void ClanStickerModel::AddStickerToOwned(int id) {
  if (!IsOwned(id)) owned_.push_back(id);
}

// Only adds, so a second call changes nothing.
void ClanStickerModel::InitModel() {
  std::vector<const ClanStickerInfo*> defaults;
  for (const auto& [id, info] : catalogue_) {
    if (info.isDefault) defaults.push_back(&info);
  }
  // The map runs by id, but the defaults should follow the table: id 5 in row 0 comes before id 2
  // in row 3. No two entries share a row, so there are no ties.
  std::sort(defaults.begin(), defaults.end(),
            [](const ClanStickerInfo* a, const ClanStickerInfo* b) { return a->displayOrder < b->displayOrder; });
  for (const ClanStickerInfo* info : defaults) AddStickerToOwned(info->stickerId);
}

// Merges into the owned list: an id the server leaves out stays owned, and elements that are
// neither integers nor decimal text are passed over.
void ClanStickerModel::ParseStickersFromDict(const platform::Json& dict) {
  if (!dict.is_object()) return;
  auto it = dict.find("chat_stickers");
  if (it == dict.end() || !it->is_array()) return;
  for (const platform::Json& element : *it) {
    if (element.is_number_integer()) {
      AddStickerToOwned(element.get<int>());
    } else if (element.is_string()) {
      if (std::optional<int> id = Decimal(element.get<std::string>())) AddStickerToOwned(*id);
    }
  }
}

RewardGrantResult ClanStickerModel::GrantStickerReward(const RewardGrant& grant) {
  RewardGrantResult result;
  ClanStickerModel* model = instance();
  std::optional<int> id = Decimal(grant.rewardItemId);
  // An unknown id gives a result without records. A sticker already owned still gets its record
  // below.
  if (!model || !id || !model->GetStickerInfo(*id)) return result;
  model->AddStickerToOwned(*id);
  result.records.push_back(
      std::make_shared<ClanStickeRewardAnimationInfo>(grant.rewardItemId, nullptr));
  return result;
}

void ClanStickerModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  platform::Json isNew = platform::Json::object();
  // Only the flags are saved, with the id as text because JSON keys are strings. The owned list is
  // rebuilt from the defaults and the server.
  for (const auto& [id, info] : catalogue_) isNew[std::to_string(id)] = info.isNew;
  w["allClanStickerIsNew"] = std::move(isNew);
}

void ClanStickerModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  InitModel();
  const platform::Json& dict = r.AsJson();
  if (auto it = dict.find("allClanStickerIsNew"); it != dict.end() && it->is_object()) {
    for (const auto& [key, value] : it->items()) {
      std::optional<int> id = Decimal(key);
      // An unreadable key and an id that left the catalogue both end as end(), so one check skips
      // them.
      auto info = id ? catalogue_.find(*id) : catalogue_.end();
      if (info != catalogue_.end() && value.is_boolean()) info->second.isNew = value.get<bool>();
    }
  }
  ClanStickerModelLoadedDelegate.Invoke();
}

void ClanStickerModel::SyncToServer(const platform::Json& dict) {
  ParseStickersFromDict(dict);
}

void ClanStickerModel::LoadFromServer(const platform::Json& dict) {
  ParseStickersFromDict(dict);
}

// ---- sending ----

void ClanStickerController::SendClanStickerMessage(const std::string& stickerMessage) {
  // The reset date starts at MinValue, so the first message passes; at the exact reset time
  // sending is allowed again.
  const bool spam = ZVTime::currentTimeUTC() < stickerCooldownResetDate;
  if (!spam) {
    if (ClanController* controller = ClanController::instance()) {
      controller->ClanPostMessage(stickerMessage, ClanMessageType::ClanSticker,
                                  [](bool success) {
                                    // The controller is looked up when the answer arrives, so an
                                    // answer after its end is dropped.
                                    if (ClanStickerController* c = instance()) {
                                      c->ClanPostStickerMessageHandler(success);
                                    }
                                  });
    }
  }
  StickerMessageAttemptDelegate.Invoke(spam);
}

void ClanStickerController::ClanPostStickerMessageHandler(bool success) {
  if (success) {
    // Set before the event, so a listener asking for the remaining time gets the new one. A failed
    // post leaves the date alone.
    stickerCooldownResetDate =
        ZVTime::currentTimeUTC().AddSeconds(ServerVarsModel::clanStickerMessageCooldownInSeconds);
  }
  PostStickerMessageCompletionDelegate.Invoke(success);
}

// Negative once the cooldown is over.
TimeSpan ClanStickerController::TimeUntilCooldownReset() const {
  return stickerCooldownResetDate - ZVTime::currentTimeUTC();
}
