/*
 * Draws the daily collectible rows and sends the collect request of a finished one. Each kind sets
 * its type and follows its own events in SubscribeKind; its UpdateListItem then reads the count,
 * writes the text and ends in SetProgress. SetProgress turns count, total and the task's status
 * into isComplete and isCollected. The two look methods derive the colours, button, check mark and
 * sticker from those flags and the event state, so they can run again at any moment. A collect
 * press locks the row until the model's callback arrives.
 */
#include "achievements/ui/DailyCollectibleRows.h"

#include "achievements/AchievementEventHooks.h"
#include "achievements/AchievementModel.h"
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "fairies/FairyController.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/UiAudio.h"

namespace {

constexpr const char* kLog = "achievements";

std::string L(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

void Tint(const platform::Handle<platform::Sprite>& sprite, const platform::Color& c) {
  if (platform::Sprite* s = sprite.Get()) s->color = c;
}

void TintText(const platform::Handle<RichTextLabel>& text, const platform::Color& c) {
  if (RichTextLabel* t = text.Get()) t->label()->color = c;
}

}  // namespace

// ---- the common row ----

bool DailyCollectibleListItem::HasAdditionalEventReward() {
  // Read afresh on each call and stored nowhere, so a row shows a change of either condition only
  // after its look methods run again.
  return ServerVarsModel::alchemyDailyCollectables &&
         AchievementEventHooks::Get().isAlchemyEventRunning();
}

// SubscribeKind comes first because it sets the type that SetProgress looks up. The handlers call
// the virtual UpdateListItem and ignore the delegates' arguments, since every refresh reads the
// whole state again.
void DailyCollectibleListItem::Awake() {
  SubscribeKind();
  if (AchievementModel* model = AchievementModel::instance()) {
    Follow(model->HasNewDailyAchievementsChangedDelegate.Connect([this](bool) { UpdateListItem(); }));
    Follow(model->RefreshedDailyAchievementsDelegate.Connect([this](bool) { UpdateListItem(); }));
  }
  if (LocalizationModel* localization = LocalizationModel::instance) {
    Follow(localization->LanguageChangedDelegate.Connect([this](Language) { UpdateListItem(); }));
  }
}

void DailyCollectibleListItem::Start() {
  // The event's state changes only the look, never the count, so UpdateCommon is enough here.
  commonConnections_.push_back(
      AchievementEventHooks::Get().connectEventInfoUpdated([this] { UpdateCommon(); }));
  if (platform::Button* b = collectButton.Get()) {
    commonConnections_.push_back(b->onClick.Connect([this] { CollectButtonHandler(); }));
  }
  // A kind's UpdateListItem can leave SetProgress early, when its task is not current. This call
  // gives the button, check mark and sticker a state that fits the initial flags even then.
  UpdateCollectButtonVisibility();
  UpdateListItem();
}

void DailyCollectibleListItem::OnDestroy() {
  // The handlers hold a bare this, so the connections must not outlive the row.
  kindConnections_.clear();
  commonConnections_.clear();
}

void DailyCollectibleListItem::UpdateCommon() {
  UpdateBackgroundColor();
  UpdateCollectButtonVisibility();
}

void DailyCollectibleListItem::UpdateListItem() {
  // The three kinds override this without calling it; they reach the look methods through
  // SetProgress.
  UpdateCommon();
}

void DailyCollectibleListItem::SetText(const std::string& text) {
  PanelKit::SetText(descText, text);
}

void DailyCollectibleListItem::SetText(const std::string& title, const std::string& description) {
  // Without a description the title stands alone, with no empty second line under it.
  if (description.empty()) {
    SetText(title);
    return;
  }
  SetText(title + "\n<size=85%>" + ZVConst::COLORHEX_LIGHTPURPLE + description + "</color></size>");
}

// Takes the row's count for today: 2 of 5 gives progress 0.4, the text "2 / 5" and an incomplete
// row. If the task is not current or its reward is not parsed, it logs and leaves every field as
// it was.
void DailyCollectibleListItem::SetProgress(int current, int total) {
  const AchievementModel* model = AchievementModel::instance();
  // The empty iterator only gives both branches one type; the test of model below comes first, so
  // it is never compared.
  const auto found = model ? model->currentDailyAchievements.find(type)
                           : decltype(model->currentDailyAchievements)::const_iterator{};
  if (!model || found == model->currentDailyAchievements.end()) {
    platform::LogError(kLog, "Daily achievement on panel when it isn't an active achievement!");
    return;
  }
  if (!found->second.definition.rewardClass.IsParsed()) {
    platform::LogError(kLog, "Reward is null!");
    return;
  }
  isCollected = found->second.status == AchievementStatus::Completed;
  // A total below 1 gives 0 instead of a division by zero.
  progress = total >= 1 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f;
  PanelKit::SetText(progressText, std::to_string(current) + " / " + std::to_string(total));
  // A count past the total is not complete: only an exact match is.
  isComplete = current == total;
  UpdateBackgroundColor();
  UpdateCollectButtonVisibility();
}

void DailyCollectibleListItem::UpdateBackgroundColor() {
  // While the event pays, a complete row still has something to collect, so it looks finished only
  // once collected. Without the event, 5 of 5 is enough.
  const bool finished = HasAdditionalEventReward() ? isComplete && isCollected : isComplete;
  Tint(background, finished ? completedBackgroundColor : inProgressBackgroundColor);
  const platform::Color ink =
      finished ? ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_TEXT_INACTIVE) : platform::Color{1, 1, 1, 1};
  Tint(mainIcon, ink);
  TintText(descText, ink);
}

// The container follows the event alone, while the button and check mark follow the row's flags.
// It can therefore run in any order with other refreshes.
void DailyCollectibleListItem::UpdateCollectButtonVisibility() {
  const bool event = HasAdditionalEventReward();
  PanelKit::Show(collectRewardContainer, event);
  platform::Button* button = collectButton.Get();
  if (isCollected) {
    if (button) {
      button->interactable = true;
      button->gameObject()->SetActive(false);
    }
    PanelKit::Show(checkmark, true);
  } else {
    if (button) {
      button->gameObject()->SetActive(true);
      button->interactable = isComplete;
      if (auto* sprite = button->gameObject()->GetComponent<platform::Sprite>()) {
        // Green for a button that can be pressed, gray otherwise. This also undoes the gray that
        // CollectButtonHandler sets while it waits.
        sprite->color = isComplete ? platform::Color{0.3f, 0.7f, 0.35f, 1}
                                   : platform::Color{0.42f, 0.42f, 0.46f, 1};
      }
    }
    PanelKit::SetText(rewardText, L(isComplete ? "COLLECT" : "REWARD"));
    PanelKit::Show(checkmark, false);
  }
  // The ingredient sticker: the amount a finished row pays while the event runs.
  if (platform::GameObject* sticker = holidayEventCurrencySticker.Get()) {
    // The sticker is made anew on each run; without this, repeated refreshes would stack stickers
    // in the holder.
    platform::GameObject::Destroy(sticker);
    holidayEventCurrencySticker = {};
  }
  platform::GameObject* holder = currencyStickerHolderRewardButton.Get();
  if (event && holder) {
    holidayEventCurrencySticker = AchievementEventHooks::Get().createIngredientSticker(
        holder, std::to_string(ServerVarsModel::dailyCollectablesIngredients));
  }
}

// Hides the caption under the spinner; HideServerProcessing has to follow, or the row accepts no
// further press and its caption stays hidden.
void DailyCollectibleListItem::ShowServerProcessing() {
  serverProcessing = true;
  if (platform::GameObject* s = spinner.Get()) {
    s->transform()->SetLocalEulerAngles({0, 0, 0});
    s->SetActive(true);
  }
  if (RichTextLabel* label = rewardText.Get()) label->gameObject()->SetActive(false);
}

void DailyCollectibleListItem::HideServerProcessing() {
  serverProcessing = false;
  PanelKit::Show(spinner, false);
  if (RichTextLabel* label = rewardText.Get()) label->gameObject()->SetActive(true);
}

void DailyCollectibleListItem::CollectButtonHandler() {
  // Ignores a second press while the first is under way, as well as rows already collected or not
  // yet complete.
  if (serverProcessing || isCollected || !isComplete) return;
  AchievementModel* model = AchievementModel::instance();
  if (!model) return;
  // Locked before the request goes out, so an answer that comes during the call itself still finds
  // the lock and clears it.
  ShowServerProcessing();
  if (platform::Button* b = collectButton.Get()) {
    if (auto* sprite = b->gameObject()->GetComponent<platform::Sprite>()) {
      sprite->color = {0.42f, 0.42f, 0.46f, 1};
    }
  }
  const int block = ScreenBlocker::Add(true, 0.5f);
  // The row may be destroyed before the answer comes; the handle then gives null.
  platform::Handle<DailyCollectibleListItem> self(this);
  model->CollectDailyAchievement(type, [self, block](bool success) {
    // Released before the row is checked, since the screen has to be freed even when the row is
    // gone.
    ScreenBlocker::Remove(block);
    DailyCollectibleListItem* row = self.Get();
    if (!row) return;
    UiAudio::Get().playSound(success ? "CollectCoin2" : "Unavailable", "SoundEffects", 1.0f);
    row->HideServerProcessing();
    row->UpdateBackgroundColor();
    // The flags are not set here: isCollected changes when a refresh reaches SetProgress. After a
    // failure this brings back the pressable button.
    row->UpdateCollectButtonVisibility();
  });
}

// ---- the three kinds ----

void DailyCollectibleDiamondFairyListItem::SubscribeKind() {
  type = DailyAchievementType::DiamondFairies;
  if (FairyController* fairies = FairyController::instance()) {
    Follow(fairies->counters.DiamondCountChanged.Connect([this] { UpdateListItem(); }));
  }
}

void DailyCollectibleDiamondFairyListItem::UpdateListItem() {
  const FairyController* fairies = FairyController::instance();
  const int total = ServerVarsModel::fairyDiamondMaxDailyCount;
  SetText(L("DAILY_DIAMOND_FAIRY_TITLE"));
  // Capped at the total because SetProgress wants an exact match: 6 caught of 5 becomes 5 of 5 and
  // counts as complete.
  SetProgress(std::min(fairies ? fairies->counters.Diamonds() : 0, total), total);
}

void DailyCollectibleFatFairyListItem::SubscribeKind() {
  type = DailyAchievementType::PerkFairy;
  if (FairyController* fairies = FairyController::instance()) {
    Follow(fairies->counters.PerkCountChanged.Connect([this] { UpdateListItem(); }));
    Follow(fairies->FatFairySpawnedDelegate.Connect([this] { UpdateListItem(); }));
  }
}

void DailyCollectibleFatFairyListItem::UpdateListItem() {
  const FairyController* fairies = FairyController::instance();
  SetText(L("DAILY_FAT_FAIRY_TITLE"));
  SetProgress(fairies ? fairies->counters.Perks() : 0, ServerVarsModel::fairyPerkMaxDailyCount);
}

void DailyCollectibleEquipmentListItem::SubscribeKind() {
  type = DailyAchievementType::DailyEquipment;
  if (StageLogicController* stages = StageLogicController::instance()) {
    // A new stage can unlock farming or change the next stage named in the description.
    Follow(stages->StageChangedDelegate.Connect([this](StageType) { UpdateListItem(); }));
  }
  if (AchievementModel* model = AchievementModel::instance()) {
    Follow(model->UpdatedDailyAchievementDelegate.Connect([this](DailyAchievementType t) {
      // The row's own type is DailyEquipment, but it refreshes on CollectedEquipment and ignores
      // updates of other types.
      if (t == DailyAchievementType::CollectedEquipment) UpdateListItem();
    }));
  }
}

void DailyCollectibleEquipmentListItem::UpdateListItem() {
  const PlayerModel* player = PlayerModel::instance();
  const EquipmentModel* equipment = EquipmentModel::instance();
  const int max = ServerVarsModel::dailyFarmedEquipmentMax;
  std::string description;
  int count = 0;
  // A missing player counts as locked too; the count then stays 0 whatever was farmed.
  if (!player || player->GetMaxStageReached() < ServerVarsModel::minFarmingStage) {
    description = LocalizationModel::GetLocalizedStringFormat(
        "DAILY_FARM_EQUIPMENT_DESC_LOCKED", std::to_string(ServerVarsModel::minFarmingStage));
  } else {
    count = equipment ? equipment->DailyFarmedEquipmentCount() : 0;
    if (count >= max) {
      description = L("DAILY_FARM_EQUIPMENT_DESC_MAX");
    } else {
      const int next = equipment ? equipment->GetNextDailyEquipmentStage() : 0;
      // A next stage below 1 means there is none to name, so the text speaks of prestige instead.
      description = next < 1 ? L("DAILY_FARM_EQUIPMENT_DESC_PRESTIGE")
                             : LocalizationModel::GetLocalizedStringFormat(
                                   "DAILY_FARM_EQUIPMENT_DESC_NEXT", std::to_string(next));
    }
  }
  SetText(L("DAILY_FARM_EQUIPMENT_TITLE"), description);
  SetProgress(count, max);
}
