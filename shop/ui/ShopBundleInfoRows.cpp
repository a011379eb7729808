/*
 * Builds and fills the rows that list what a bundle holds: rewards, raid cards and equipment
 * pieces, and the titled groups and delivery days that stack them. The three row kinds share
 * BuildRow for their plate, icon, overlays and tooltip, and add their own labels. A row's origin
 * is its centre, while a group or a day hangs down from its top edge, so stacking adds half a row
 * to reach each centre. Groups and days keep a running count or height, which their Height()
 * reports.
 */
#include "shop/ui/ShopBundleInfoRows.h"

#include <algorithm>
#include <string_view>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/ScreenKit.h"
#include "rewards/RewardRevealHooks.h"
#include "shop/ShopHooks.h"
#include "shop/ui/ShopWidgetTemplates.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

namespace {

using platform::GameObject;
using namespace ShopBundleInfoRows;

constexpr const char* kLog = "ShopBundleInfoRows";
// The icon's centre, 0.3 in from the left edge of a row centred on its origin.
constexpr float kIconX = -kWidth / 2 + 0.3f;

// Takes the parent's layer at creation; a child without a parent keeps its own.
GameObject* Child(GameObject* parent, const char* name, platform::Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  if (parent != nullptr) go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

// A plain plate of `size` in exactly its colour.
platform::Sprite* Plate(GameObject* parent, const char* name, platform::Vector3 at, platform::Vector2 size,
                        platform::Color color) {
  auto* plate = Child(parent, name, at)->AddComponent<platform::Sprite>();
  plate->size = size;
  plate->color = color;
  ShopWidgets::PlainPlate(plate);
  return plate;
}

// Sets the icon's frame when the sheet has it; a missing one is told and the icon keeps its
// drawing.
void SetIcon(platform::Sprite* icon, platform::SpriteCollection* collection, const std::string& frame) {
  if (icon == nullptr) return;
  // A collection that reports isOpen() is not asked for the frame; HasFrame decides only for the
  // others.
  if (collection == nullptr || frame.empty() || (!collection->isOpen() && !collection->HasFrame(frame))) {
    platform::LogError(kLog, "no icon \"" + frame + "\" on " + (collection ? collection->name() : std::string("no sheet")));
    return;
  }
  icon->SetSprite(collection, frame);
}

// The row's plate, its icon, its two overlays and a tooltip that opens over the row on a tap.
template <typename Row>
Row* BuildRow(GameObject* parent, const char* name, float height) {
  // The row's Awake hides the two overlays through handles that are filled further down, so it has
  // to wait until the row is put together.
  platform::DeferAwakeScope defer;
  GameObject* go = Child(parent, name, {0, 0, 0});
  auto* row = go->AddComponent<Row>();
  // The plate is 0.04 lower than the row, which leaves a thin gap between stacked rows.
  Plate(go, "BG", {0, 0, 0.01f}, {kWidth, height - 0.04f}, {0.2f, 0.22f, 0.3f, 0.85f});
  auto* icon = Child(go, "Icon", {kIconX, 0, -0.02f})->AddComponent<platform::Sprite>();
  icon->size = {height - 0.1f, height - 0.1f};
  icon->showName = false;
  row->iconSprite = icon;
  GameObject* collected = Child(go, "CollectedFade", {0, 0, -0.06f});
  auto* shade = collected->AddComponent<platform::Sprite>();
  shade->size = {kWidth, height - 0.04f};
  shade->color = {0, 0, 0, 0.55f};
  ShopWidgets::PlainPlate(shade);
  row->collectedFadeOverlay = collected;
  // Lies just behind the collected shade (-0.05 against -0.06). Its alpha of 0.22 is the one
  // SetAndEnableHighlightFade keeps.
  row->highlightFadeOverlay = Plate(go, "HighlightFade", {0, 0, -0.05f}, {kWidth, height - 0.04f}, {1, 1, 1, 0.22f});
  // The tooltip: a tap on the row opens it just above the row.
  auto* hit = ScreenKit::HitArea(go, {kWidth, height}, {0, 0});
  auto* tooltip = go->AddComponent<TooltipButton>();
  tooltip->button = hit;
  // The bubble is 0.9 high and its centre stands 0.45 over the row's top edge, so its lower edge
  // meets that edge. The z of -0.3 brings it in front of the row's own parts.
  GameObject* bubble = Child(go, "ToolTip", {0, height / 2 + 0.45f, -0.3f});
  auto* rect = bubble->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {4.4f, 0.9f};
  ScreenKit::Sliced(bubble, "UICollection", "tooltipFrame", {4.4f, 0.9f}, {0.5f, 0.5f});
  tooltip->titleText = PanelKit::AddText(bubble, "Title", {0, 0.2f, -0.05f}, {4.2f, 0.35f}, 0.17f);
  tooltip->descText = PanelKit::AddText(bubble, "Desc", {0, -0.17f, -0.05f}, {4.2f, 0.5f}, 0.13f);
  for (RichTextLabel* text : {tooltip->titleText.Get(), tooltip->descText.Get()}) text->label()->color = {0.3f, 0.2f, 0.1f, 1};
  tooltip->tooltipRoot = rect;
  // Hidden only after its labels and frame are made; it stays so until the tooltip opens.
  bubble->SetActive(false);
  row->toolTip = tooltip;
  return row;
}

std::string Amount(const std::string& text) { return std::string(kAmountPrefix) + text; }

// Writes the text as given, not as a localization key; a label that is gone is passed over.
void SetPlain(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* live = label.Get()) {
    live->SetText(text);
  }
}

// Tells a count such as "3" from a name such as an equipment id.
bool IsWhole(const std::string& text) { return RewardClass::ParseInt(text).has_value(); }

}  // namespace

// ---- the common row ----

void ShopBundleInfoBaseListItemScript::Awake() {
  // A fresh row shows neither overlay until it is told its state.
  PanelKit::Show(collectedFadeOverlay, false);
  if (platform::Sprite* fade = highlightFadeOverlay.Get()) fade->gameObject()->SetActive(false);
}

void ShopBundleInfoBaseListItemScript::SetCollected(bool collected) { PanelKit::Show(collectedFadeOverlay, collected); }

void ShopBundleInfoBaseListItemScript::SetAndEnableHighlightFade(bool enabled, const platform::Color& color) {
  platform::Sprite* fade = highlightFadeOverlay.Get();
  if (fade == nullptr) return;
  fade->gameObject()->SetActive(enabled);
  // Only the tint is taken over. On a built row a highlight of (1, 0.5, 0, 1) becomes (1, 0.5, 0,
  // 0.22), so the row can still be read through it. The tint is set even while the overlay is off.
  fade->color = {color.r, color.g, color.b, fade->color.a};
}

// ---- a reward ----

ShopBundleInfoListItemScript* ShopBundleInfoListItemScript::Build(GameObject* parent) {
  auto* row = BuildRow<ShopBundleInfoListItemScript>(parent, "ShopBundleInfoListItem", kRowHeight);
  GameObject* go = row->gameObject();
  row->countText = PanelKit::AddText(go, "Count", {kIconX + 0.85f, 0, -0.03f}, {1.1f, kRowHeight}, 0.16f);
  row->descriptionText = PanelKit::AddText(go, "Description", {0.85f, 0, -0.03f}, {3.0f, kRowHeight}, 0.14f);
  return row;
}

void ShopBundleInfoListItemScript::Init(const ShopBundleRewardItem& reward, platform::SpriteCollection* collection) {
  SetIcon(iconSprite.Get(), collection, reward.GetIconSpriteName());
  SetPlain(countText, Amount(ZVTool::ShowDoubleInShortStringRoundSignificand(reward.Amount)));
  // A pet is named by its own id when the reward carries one. With no id or an empty one, the row
  // falls back to the reward kind's general text.
  const bool pet = (reward.RewardType == RewardID::Pet || reward.RewardType == RewardID::SeasonalPet) &&
                   reward.ItemId && !reward.ItemId->empty();
  PanelKit::SetText(descriptionText, pet ? PanelKit::L("PET_NAME_" + *reward.ItemId)
                                         : PanelKit::L(reward.GetShopRewardString()));
  if (TooltipButton* tip = toolTip.Get()) tip->InitFromRewardId(reward.RewardType);
}

// ---- a raid card ----

ShopBundleCardInfoListItemScript* ShopBundleCardInfoListItemScript::Build(GameObject* parent) {
  auto* row = BuildRow<ShopBundleCardInfoListItemScript>(parent, "ShopBundleCardInfoListItem", kRowHeight);
  GameObject* go = row->gameObject();
  row->countText = PanelKit::AddText(go, "Count", {kIconX + 0.85f, 0, -0.03f}, {1.1f, kRowHeight}, 0.16f);
  row->descriptionText = PanelKit::AddText(go, "Description", {0.35f, 0, -0.03f}, {2.0f, kRowHeight}, 0.14f);
  row->raidCardLevelUpLabel = PanelKit::AddText(go, "LevelUp", {1.75f, 0, -0.03f}, {1.25f, kRowHeight}, 0.13f);
  // Most of the label's life is decided by Init; hidden here so that a row not yet filled shows no
  // levels.
  row->raidCardLevelUpLabel->gameObject()->SetActive(false);
  return row;
}

// The card's id serves twice: as it stands for the icon's frame, and in capitals for the text key.
// The amount stays a string for display and is parsed only for the level preview.
void ShopBundleCardInfoListItemScript::Init(const RaidCardBundleItem& card) {
  SetIcon(iconSprite.Get(), platform::SpriteCollection::Get("RaidCardCollection"), card.RaidCardId);
  SetPlain(countText, Amount(card.Amount));
  PanelKit::SetText(descriptionText, PanelKit::L("RAIDSKILL_" + platform::ToUpperAscii(card.RaidCardId)));
  // Hidden first, so a row filled again with a card that gains no level does not keep the old
  // preview.
  if (RichTextLabel* label = raidCardLevelUpLabel.Get()) label->gameObject()->SetActive(false);
  if (const std::optional<int> amount = RewardClass::ParseInt(card.Amount)) {
    // The preview needs a whole amount, an answer from the hook and a real gain: levels 3 and 5
    // show it, 4 and 4 do not.
    if (const auto levels = ShopHooks::Get().raidCardLevelsWith(card.RaidCardId, *amount); levels && levels->second > levels->first) {
      const std::string level = PanelKit::L("LEVEL_SHORT");
      // The arrow is a sprite tag inside the text. The closing tag ends the white, which covers
      // only the second level.
      PanelKit::SetText(raidCardLevelUpLabel, ZVTool::Format(level, std::to_string(levels->first)) + "<sprite name=arrow>" +
                                                  ZVConst::COLORHEX_WHITE +
                                                  ZVTool::Format(level, std::to_string(levels->second)) + "</color>");
      if (RichTextLabel* label = raidCardLevelUpLabel.Get()) label->gameObject()->SetActive(true);
    }
  }
  if (TooltipButton* tip = toolTip.Get()) tip->InitFromRewardId(RewardID::RaidCard);
}

// ---- an equipment piece ----

ShopBundleEquipmentInfoListItemScript* ShopBundleEquipmentInfoListItemScript::Build(GameObject* parent) {
  auto* row = BuildRow<ShopBundleEquipmentInfoListItemScript>(parent, "ShopBundleEquipmentInfoListItem",
                                                              kEquipmentRowHeight);
  GameObject* go = row->gameObject();
  row->equipmentText = PanelKit::AddText(go, "Name", {-0.35f, 0.14f, -0.03f}, {2.7f, 0.3f}, 0.15f);
  row->descriptionText = PanelKit::AddText(go, "Bonus", {-0.35f, -0.15f, -0.03f}, {2.7f, 0.3f}, 0.12f);
  row->rarityText = PanelKit::AddText(go, "Rarity", {1.75f, 0.1f, -0.03f}, {1.25f, 0.42f}, 0.11f);
  row->levelText = PanelKit::AddText(go, "Level", {1.75f, -0.21f, -0.03f}, {1.25f, 0.2f}, 0.11f);
  return row;
}

// Needs the EquipmentModel; without it the row is left as built. A missing BonusModel costs only
// the bonus line, which is then empty.
void ShopBundleEquipmentInfoListItemScript::Init(const EquipmentMetaData& info) {
  const EquipmentModel* equipment = EquipmentModel::instance();
  if (equipment == nullptr) return;
  SetIcon(iconSprite.Get(), platform::SpriteCollection::Get("EquipmentCollection"), std::string(EnumName(info.EquipmentId)));
  const std::string name = equipment->GetEquipmentTitleString(info.EquipmentId, true);
  PanelKit::SetText(equipmentText, name);
  // The same shop level feeds the level label and the bonus, so the two agree.
  const int level = equipment->GetShopEquipmentLevel();
  PanelKit::SetText(levelText, EquipmentModel::GetDisplayLevelString(level));
  const BonusModel* bonuses = BonusModel::instance();
  PanelKit::SetText(descriptionText, bonuses ? bonuses->GetBonusDisplayString(info.GetPrimaryBonus(level), info.Bonus, "")
                                             : std::string());
  // The rarity's colour runs over both lines, the rarity and the category, up to the closing tag.
  PanelKit::SetText(rarityText, EquipmentModel::GetRarityColorString(info.Rarity, info.LimitedTime) +
                                    equipment->GetEquipmentRarityString(info.EquipmentId, false) + "\n" +
                                    PanelKit::L(EnumName(info.Category)) + "</color>");
  if (TooltipButton* tip = toolTip.Get()) tip->InitFromEquipmentInfo(name);
}

// ---- a group of pieces ----

ShopBundleTitleListHolderScript* ShopBundleTitleListHolderScript::Build(GameObject* parent) {
  // Holds back Awake until the holder's handles are set, as in BuildRow.
  platform::DeferAwakeScope defer;
  GameObject* go = Child(parent, "ShopBundleTitleListHolder", {0, 0, 0});
  auto* holder = go->AddComponent<ShopBundleTitleListHolderScript>();
  holder->background = Plate(go, "Background", {0, -kTitleHeight / 2, 0.01f}, {kWidth, kTitleHeight - 0.03f},
                             {0.32f, 0.27f, 0.45f, 1});
  holder->titleText = PanelKit::AddText(go, "Title", {0, -kTitleHeight / 2, -0.03f}, {kWidth - 0.2f, kTitleHeight}, 0.16f);
  // The rows become children of the group itself, so their offsets are measured from its top and
  // must step over the title.
  holder->contentHolder = go;
  return holder;
}

void ShopBundleTitleListHolderScript::SetTitle(const std::string& text) { SetPlain(titleText, text); }

// Adds one piece under those already there and fills it. The caller gets the row back for its own
// use and should place whatever follows the group by Height() after the last piece is in.
ShopBundleEquipmentInfoListItemScript* ShopBundleTitleListHolderScript::AddListItem(const EquipmentMetaData& info) {
  GameObject* holder = contentHolder.Get() ? contentHolder.Get() : gameObject();
  ShopBundleEquipmentInfoListItemScript* row = ShopBundleEquipmentInfoListItemScript::Build(holder);
  // `rows` still counts the earlier rows here. The first centre is half a row below the title, and
  // the third, with rows at 2, is 2.5 rows below it.
  row->transform()->SetLocalPosition(
      {0, -kTitleHeight - kEquipmentRowHeight * (static_cast<float>(rows) + 0.5f), 0});
  row->transform()->SetLocalScale({1, 1, 1});
  ++rows;
  row->Init(info);
  return row;
}

float ShopBundleTitleListHolderScript::Height() const {
  // The 0.1 is a margin after the last row, so the next group does not touch it.
  return kTitleHeight + kEquipmentRowHeight * static_cast<float>(rows) + 0.1f;
}

// ---- a delivery day ----

ShopBundleDeliveryScheduleListItemScript* ShopBundleDeliveryScheduleListItemScript::Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* go = Child(parent, "ShopBundleDeliveryScheduleListItem", {0, 0, 0});
  auto* day = go->AddComponent<ShopBundleDeliveryScheduleListItemScript>();
  day->titleBG = Plate(go, "TitleBG", {0, -kTitleHeight / 2, 0.01f}, {kWidth, kTitleHeight - 0.03f},
                       {0.27f, 0.3f, 0.4f, 1});
  day->titleText = PanelKit::AddText(go, "Title", {0, -kTitleHeight / 2, -0.03f}, {kWidth - 0.2f, kTitleHeight}, 0.16f);
  // Starts at the title's lower edge, so Place can count from zero without the title's height.
  day->deliveryContent = Child(go, "DeliveryContent", {0, -kTitleHeight, 0});
  return day;
}

// Must run before AddDeliveryItems: Place reads the two days and the highlight colour set here,
// and rows already placed are not touched again. A day below 1 is titled as now; day 3 puts "3"
// into the day text.
void ShopBundleDeliveryScheduleListItemScript::Init(int day, int current, const platform::Color& titleHighlight) {
  scheduledDay = day;
  currentDay = current;
  PanelKit::SetText(titleText, day < 1 ? PanelKit::L("NOW_EXCLAMATION_POINT")
                                       : ZVTool::Format(PanelKit::L("DAILY_REWARD_DAY"), std::to_string(day)));
  // Unset means all four parts are zero, so opaque black (0, 0, 0, 1) still counts as a chosen
  // colour.
  const bool unset = titleHighlight.r == 0 && titleHighlight.g == 0 && titleHighlight.b == 0 && titleHighlight.a == 0;
  highlightColor = unset ? defaultHighlightedColor : titleHighlight;
  // Other days keep the title colour from Build.
  if (day == currentDay) {
    if (platform::Sprite* bg = titleBG.Get()) bg->color = highlightColor;
  }
}

// Puts the row's centre half its height below the content so far, then grows the content by the
// full height. With rows of height h the centres fall at -h/2 and -3h/2, and rows of different
// heights can be mixed.
void ShopBundleDeliveryScheduleListItemScript::Place(ShopBundleInfoBaseListItemScript* row) {
  row->transform()->SetLocalPosition({0, -contentHeight - row->Height() / 2, 0});
  row->transform()->SetLocalScale({1, 1, 1});
  contentHeight += row->Height();
  // With the current day at 2, rows of day 1 are shaded as collected, those of day 2 are
  // highlighted, and those of day 3 get neither.
  row->SetCollected(scheduledDay < currentDay);
  row->SetAndEnableHighlightFade(scheduledDay == currentDay, highlightColor);
}

// Reads types and values as parallel lists and adds nothing when their lengths differ. A further
// call adds its rows below the earlier ones, since the content height is kept.
void ShopBundleDeliveryScheduleListItemScript::AddDeliveryItems(const RewardClass& reward) {
  if (reward.RewardTypes.size() != reward.RewardValues.size()) return;
  GameObject* content = deliveryContent.Get() ? deliveryContent.Get() : gameObject();
  platform::SpriteCollection* shop = platform::SpriteCollection::Get("ShopCollection");
  auto rewardRow = [&](RewardID kind, const ZVDouble& amount) {
    ShopBundleInfoListItemScript* row = ShopBundleInfoListItemScript::Build(content);
    row->Init(ShopBundleRewardItem{kind, amount, std::nullopt}, shop);
    Place(row);
  };
  // Text that does not parse as a number gives a default ZVDouble rather than stopping the list.
  auto number = [](const std::string& text) {
    ZVDouble value;
    return ZVDouble::TryParse(text, value, true) ? value : ZVDouble();
  };
  static constexpr std::string_view kRarities[] = {"Common", "Rare", "Event", "Legendary", "Mythic"};
  for (size_t i = 0; i < reward.RewardTypes.size(); ++i) {
    const RewardID kind = reward.RewardTypes[i];
    const std::string value = reward.RewardValues[i].value_or("");
    if (kind == RewardID::RaidCard) {
      // The list of item ids may be shorter than the types, so its index is checked by itself; a
      // missing id counts as empty.
      const std::string card = i < reward.RewardItemIDs.size() ? reward.RewardItemIDs[i].value_or("") : "";
      if (!card.empty() && RewardRevealHooks::Get().isRaidCardKnown(card)) {
        ShopBundleCardInfoListItemScript* row = ShopBundleCardInfoListItemScript::Build(content);
        row->Init(RaidCardBundleItem{card, value});
        Place(row);
      } else {
        // An unknown card still gets a general raid card row with its amount. An empty id is an
        // ordinary case and is not logged.
        if (!card.empty()) platform::LogError(kLog, "no raid card \"" + card + "\"");
        rewardRow(RewardID::RaidCard, number(value));
      }
      continue;
    }
    if (kind == RewardID::Equipment) {
      // The value of an equipment reward can be a rarity, a piece's id or a count. A rarity is
      // tried first: "Rare" becomes the reward kind EquipmentRare with an amount of 1.
      if (std::find(std::begin(kRarities), std::end(kRarities), value) != std::end(kRarities)) {
        const RewardID rarity = ParseEnum<RewardID>("Equipment" + value, false, false, RewardID::None);
        if (rarity == RewardID::None) platform::LogError(kLog, "no reward kind Equipment" + value);
        rewardRow(rarity, ZVDouble(1));
        continue;
      }
      const EquipmentModel* equipment = EquipmentModel::instance();
      const EquipmentID id = ParseEnum<EquipmentID>(value, false, false, EquipmentID::None);
      // A whole number is never looked up as an id, so "3" goes on to the general equipment row as
      // a count of 3. So does a name that matches no piece, by way of number().
      const EquipmentMetaData* info =
          equipment && !IsWhole(value) && id != EquipmentID::None ? equipment->GetEquipmentInfo(id, true) : nullptr;
      if (info != nullptr) {
        ShopBundleEquipmentInfoListItemScript* row = ShopBundleEquipmentInfoListItemScript::Build(content);
        row->Init(*info);
        Place(row);
      } else {
        rewardRow(RewardID::Equipment, number(value));
      }
      continue;
    }
    rewardRow(kind, number(value));
  }
}

// Grows with each placed row, so it is final only once the day's items are in.
float ShopBundleDeliveryScheduleListItemScript::Height() const { return kTitleHeight + contentHeight + 0.1f; }
