/*
 * Puts the prestige row at the foot of the player tab and keeps its button and holiday sticker in
 * step with the game. The scene factory builds the row into the menu bar's list and makes the list
 * taller to fit. On waking, the row subscribes to stage, bonus, language, season, holiday and
 * tutorial events, which lead to FormatBuyButton, UpdateHolidaySticker or both. These read the
 * models afresh at each call; the tutorial flag is the one piece of game state the row remembers
 * between events.
 */
#include "prestige/ui/PrestigeListItem.h"

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/ScreenKit.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "prestige/ui/PrestigeUiKit.h"
#include "server/ServerLoadState.h"
#include "skills/ui/PerkListItemScript.h"
#include "ui/MenuBar.h"

namespace Kit = PrestigeUiKit;

namespace {
// The perk rows' tutorial scroll position counts the prestige row at the list's foot.
const bool kPrestigeRowHeight = [] {
  // The constant holds no height: its initialiser exists to run this assignment during static
  // initialisation, before any scene is built. The true it returns only gives the constant a
  // value.
  PerkScreenHooks::Get().prestigeGroupHeight = [] { return PrestigeListItem::kHeight; };
  return true;
}();
}  // namespace

// Needs buyButton to be set already, or the click is left unconnected. The language, stage and
// bonus models are followed only if they exist at this moment, since a missing one is skipped and
// not tried again.
void PrestigeListItem::Awake() {
  if (platform::Button* b = buyButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnButtonClick(); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { FormatBuyButton(); }));
  const PrestigeScreenHooks& hooks = PrestigeScreenHooks::Get();
  connections_.push_back(hooks.connectEndgameSeasonChanged([this] { FormatBuyButton(); }));
  connections_.push_back(hooks.connectHolidayInfoUpdated([this] { UpdateHolidaySticker(); }));
  connections_.push_back(hooks.connectRemindPrestigeTutorial([this](bool started) {
    isTutorialUi = started;
    FormatBuyButton();
  }));
  if (LocalizationModel::instance != nullptr) {
    connections_.push_back(LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language) { LanguageChanged(); }));
  }
  if (StageLogicController* stages = StageLogicController::instance()) {
    connections_.push_back(stages->StageChangedDelegate.Connect([this](StageType) {
      FormatBuyButton();
      // Not covered by the call above during the tutorial, when FormatBuyButton returns before it
      // reaches the sticker.
      UpdateHolidaySticker();
    }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(
        bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, const ZVDouble&) {
          if (type == BonusType::AdvancedStart) FormatBuyButton();
        }));
  }
}

void PrestigeListItem::Start() {
  LanguageChanged();
}

void PrestigeListItem::OnDestroy() {
  // The handlers capture a bare this, so their connections must not outlive the row.
  connections_.clear();
}

// Also serves as the first fill, called from Start. The button is formatted again because its
// prompt is localised text too.
void PrestigeListItem::LanguageChanged() {
  Kit::SetText(nameText, Kit::L("PRESTIGE"));
  Kit::SetText(descriptionText, Kit::L("PRESTIGE_DESCRIPTION"));
  FormatBuyButton();
}

// Two labels share the button and exactly one is active, chosen by isTutorialUi. The tutorial look
// returns early and leaves the sticker as it was. Otherwise the prompt names the action when a
// prestige is possible, or the stage still to reach; with no prestige model it counts as not
// possible and shows stage 0.
void PrestigeListItem::FormatBuyButton() {
  if (RichTextLabel* p = buttonPromptText.Get()) p->gameObject()->SetActive(!isTutorialUi);
  if (RichTextLabel* t = tutorialText.Get()) t->gameObject()->SetActive(isTutorialUi);
  if (isTutorialUi) {
    buttonSpriteName = "buttonBlueSmall";
    if (platform::Sprite* s = buttonSprite.Get()) s->SetSprite(buttonSpriteName);
    Kit::SetText(tutorialText, Kit::L("PRESTIGE"));
    return;
  }
  PrestigeModel* model = PrestigeModel::instance();
  const bool can = model && model->CanPrestige();
  Kit::SetText(buttonPromptText,
               can ? Kit::L("PRESTIGE")
                   : LocalizationModel::GetLocalizedStringFormat(
                         "REACH_STAGE_X", model ? model->GetPrestigeStage() : 0));
  buttonSpriteName = "goldButtonBig";
  if (platform::Sprite* s = buttonSprite.Get()) s->SetSprite(buttonSpriteName);
  UpdateHolidaySticker();
}

void PrestigeListItem::UpdateHolidaySticker() {
  platform::GameObject* holder = holidayStickerHolder.Get();
  if (holder == nullptr) return;
  const PrestigeScreenHooks& hooks = PrestigeScreenHooks::Get();
  const auto sticker = hooks.holidayPrestigeSticker();
  if (!sticker) {
    if (holder->activeSelf()) holder->SetActive(false);
    return;
  }
  // Created only while the holder is empty, so repeated updates do not stack stickers. A later
  // change of sticker->amount does not reach one that is already there.
  if (holder->transform()->childCount() == 0) hooks.createHolidaySticker(holder, sticker->amount);
  PrestigeModel* model = PrestigeModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  const int stage = stages ? stages->currentStage : 1;
  // Shown from the farm stage on, while the day's count is below its limit: with a limit of 5, a
  // count of 4 shows it and a count of 5 hides it. A missing prestige model hides it, and a
  // missing stage controller counts as stage 1.
  holder->SetActive(model && stage >= model->GetHolidayCurrencyFarmStage() &&
                    sticker->dailyCount < sticker->dailyLimit);
}

void PrestigeListItem::OnButtonClick() {
  PanelFactory::CreatePrestigePanel(PrestigePanelType::Default, {}, {});
  Kit::PlayTap();
}

PrestigeListItem* BuildPrestigeListItem(platform::GameObject* parent) {
  using namespace ScreenKit;
  using platform::GameObject;
  using platform::TextAnchor;
  constexpr float kWidth = 10.4f;
  // Covers the whole build because Awake reads buyButton, which is assigned well after
  // AddComponent. If Awake ran at that call, the handle would still be empty and the button would
  // not respond.
  platform::DeferAwakeScope defer;
  // Hung from the foot of the list, so the rows above may grow without covering it.
  GameObject* row = GameObject::Create("PrestigeListItem", parent);
  row->SetLayer(parent->layer());
  auto* rect = row->AddComponent<platform::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {kWidth, PrestigeListItem::kHeight};
  // The pivot is the row's centre, so half the height plus 0.1 leaves a gap of 0.1 between the
  // row's lower edge and the foot of the list.
  rect->anchoredPosition = {0, PrestigeListItem::kHeight / 2 + 0.1f};
  auto* item = row->AddComponent<PrestigeListItem>();
  Frame(row, "listRow", {kWidth, PrestigeListItem::kHeight});
  GameObject* iconGo = Child(row, "PrestigeIcon", {-4.4f, 0, -0.1f});
  Box(iconGo, "PrestigeCollection", "IconPrestige", {1.1f, 1.1f}, platform::Color::White());
  item->nameText = Text(row, "NameText", {-1.6f, 0.3f, -0.1f}, {4.2f, 0.44f}, 0.28f,
                        TextAnchor::MiddleLeft);
  item->descriptionText = Text(row, "DescriptionText", {-1.6f, -0.2f, -0.1f}, {4.2f, 0.5f}, 0.2f,
                               TextAnchor::MiddleLeft);
  GameObject* buy = Child(row, "BuyButton", {3.55f, 0, -0.1f});
  item->buttonSprite = Sliced(buy, "UICollection", "goldButtonBig", {2.9f, 1.2f}, {0.5f, 0.5f});
  item->buyButton = HitArea(buy, {2.9f, 1.2f}, {0, 0});
  item->buttonPromptText = Text(buy, "PromptText", {0, 0, -0.1f}, {2.7f, 0.8f}, 0.26f,
                                TextAnchor::MiddleCenter);
  item->tutorialText = Text(buy, "TutorialText", {0, 0, -0.1f}, {2.7f, 0.8f}, 0.26f,
                            TextAnchor::MiddleCenter);
  item->tutorialText->gameObject()->SetActive(false);
  GameObject* holder = Child(row, "HolidayStickerHolder", {2.3f, 0.45f, -0.2f});
  // Stays hidden until UpdateHolidaySticker finds a sticker and its conditions met.
  holder->SetActive(false);
  item->holidayStickerHolder = holder;
  return item;
}

namespace {

// The prestige row closes the player's list, after every row above it.
void BuildPrestigeRowInMenuBar(platform::Scene&) {
  MenuBar* menu = MenuBar::instance();
  platform::RectTransform* content = menu ? menu->GetTabContent(Tab::TabPlayer) : nullptr;
  // Without a menu bar or its player tab there is nothing to hang the row on, so none is built.
  if (!content) return;
  BuildPrestigeListItem(content->gameObject());
  // Makes room for the row: the extra 0.2 covers the 0.1 gap beneath it and leaves another 0.1
  // above. The width stays unchanged.
  content->sizeDelta = {content->sizeDelta.x,
                        content->sizeDelta.y + PrestigeListItem::kHeight + 0.2f};
}

}  // namespace

// The prestige row closes the player tab's list: after every row above it (the perks' rows last),
// and it reads the prestige model when it wakes. After the offline-progress model, where it has
// always come.
SKYREND_SCENE_FACTORY(PlayScene,
                      SceneOrder::After("PerkListItemScript", "PrestigeModel",
                                        "InactiveGameplayModel"),
                      PrestigeListItem, BuildPrestigeRowInMenuBar);
