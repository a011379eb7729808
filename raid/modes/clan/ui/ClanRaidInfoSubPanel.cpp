/*
 * Shows the raid's details in one scrolling column: the area with its bonuses, the strip of lords
 * in fighting order, and a card for each lord with its health by body part. The page's Init reads
 * the level, area and raid data, builds the rows and cards from top to bottom, and moves each
 * section down by the height of what precedes it. Later raid refreshes do not rebuild anything;
 * they update the strip and the portrait buttons. Language changes redraw text from stored values.
 * The raid data belongs to ClanRaidModel and is fetched anew where it is needed.
 */
#include "raid/modes/clan/ui/ClanRaidInfoSubPanel.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/StatsListItemScript.h"
#include "raid/ClanRaidController.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidData.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/modes/clan/ui/GorakInfoPanels.h"
#include "raid/modes/master/ui/ClanGorakTargetingPanel.h"
#include "ui/OptionSelector.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;
using platform::GameObject;

// The tag under which missing pictures and unsupported bonus types are logged.
constexpr const char* kLog = "ClanRaidInfo";
// The lords' portraits and icons, the card's marks and the bonus rows' icons; the areas' pictures.
constexpr const char* kRaidArt = "RaidFightCollection";
constexpr const char* kAreaArt = "RaidMasterTierCollection";
// Frames and bonus rows take their width from this, the rows 0.2 less so that they sit inside the
// frame.
constexpr float kPageWidth = 5.0f;
// The visible height of the scroll area, and also the least height of its content.
constexpr float kViewHeight = 7.6f;
// Stat rows are laid out in tenths of their nominal height.
constexpr float kRowScale = 0.3f;

platform::Color Hex(const char* text) {
  return ZVTool::TryParseHtmlString(text);
}

// The language's change, for a handler that redraws whatever the language is.
platform::Connection OnLanguage(std::function<void()> handler) {
  // The new language is dropped here, since the handlers read their strings again through the
  // localization calls.
  return SettingsText::ConnectLanguageChanged([handler = std::move(handler)](Language) { handler(); });
}

// Every picture of the page is on the panels' order and stands in front of what it lies on by
// depth alone, so a panel opened over the page covers all of it.
platform::Sprite* AddSprite(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size) {
  GameObject* go = AddGroup(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // A plain box until its picture is set; no stand-in name over it.
  sprite->showName = false;
  return sprite;
}

// A plain box in the colour it is given.
platform::Sprite* AddPlate(GameObject* parent, const std::string& name, platform::Vector3 at,
                           platform::Vector2 size) {
  platform::Sprite* sprite = AddSprite(parent, name, at, size);
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  return sprite;
}

// A picture of the page's sheets; a name they lack is logged and leaves the picture as it was.
void ShowArt(platform::Sprite* sprite, const char* collection, const std::string& name) {
  if (sprite && !sprite->SetSprite(platform::SpriteCollection::Get(collection), name)) {
    platform::LogWarning(kLog, "No picture \"" + name + "\" on " + collection);
  }
}

// Maps a bonus type to the last part of its icon's name; GetIconName puts the direction in front,
// as in "RaidEffect-Down-BurstDmg". The table is built on first use and shared afterwards. A type
// missing here gets the AllDamage icon and a warning, so a new bonus type needs an entry.
const std::map<BonusType, const char*>& IconGroups() {
  static const std::map<BonusType, const char*> groups = [] {
    std::map<BonusType, const char*> g;
    for (BonusType t : {BonusType::AllDamage, BonusType::AllRaidDamage}) g[t] = "AllDamage";
    for (BonusType t :
         {BonusType::SkeletonExposedArmorDamageSupport, BonusType::AllArmsHPMult, BonusType::AllHeadHPMult,
          BonusType::AllLegsHPMult, BonusType::AllLimbsHPMult, BonusType::AllArmorHPMult,
          BonusType::AllTorsoHPMult, BonusType::AllRaidDamageSupport, BonusType::ArmDamage,
          BonusType::ArmorArmsHPMult, BonusType::ArmorDamage, BonusType::ArmorHeadHPMult,
          BonusType::ArmorLegsHPMult, BonusType::ArmorTorsoHPMult, BonusType::ArmorLimbsHPMult,
          BonusType::BodyArmsHPMult, BonusType::BodyDamage, BonusType::BodyHeadHPMult,
          BonusType::BodyLegsHPMult, BonusType::BodyTorsoHPMult, BonusType::ChestDamage,
          BonusType::ExposedBodyBoost, BonusType::ExposedSkeletonBoost, BonusType::HeadDamage,
          BonusType::LegDamage, BonusType::LimbDamage, BonusType::TeamTacticsClanMoraleBoost,
          BonusType::HeadDamageSupport, BonusType::ExposedBodyBoostSupport, BonusType::BodyDamageSupport,
          BonusType::ChestDamageSupport, BonusType::ExposedSkeletonBoostSupport,
          BonusType::ArmorDamageSupport, BonusType::LimbDamageSupport}) {
      g[t] = "TargetDmg";
    }
    for (BonusType t : {BonusType::AfflictedChance, BonusType::BurstChance, BonusType::SupportChance,
                        BonusType::AfflictedChanceSupport, BonusType::BurstChanceSupport}) {
      g[t] = "CardChance";
    }
    for (BonusType t : {BonusType::AfflictedDamage, BonusType::AfflictedDamageSupport}) g[t] = "AfflictionDmg";
    for (BonusType t : {BonusType::AfflictedDuration, BonusType::RaidAttackDuration, BonusType::SupportDuration}) {
      g[t] = "CardDuration";
    }
    for (BonusType t : {BonusType::AfflictedStackCount, BonusType::SupportStackCount}) g[t] = "CardStackCount";
    for (BonusType t : {BonusType::BurstDamage, BonusType::MirrorForceBurst, BonusType::BurstDamageSupport}) {
      g[t] = "BurstDmg";
    }
    g[BonusType::DirectDamage] = "DirectDmg";
    g[BonusType::SupportEffect] = "SupportDmg";
    return g;
  }();
  return groups;
}

ClanRaidModel* Raid() {
  return ClanRaidModel::instance();
}

// A borrowed pointer into the model, null when there is no model or no raid data. Callers fetch it
// again for each use instead of storing it.
RaidData* Data() {
  ClanRaidModel* raid = Raid();
  return raid ? raid->ClanRaidData.get() : nullptr;
}

}  // namespace

// ---- the bonus row ----

RaidBonusListItem* RaidBonusListItem::Build(GameObject* parent, float width) {
  // The row holds both layouts at once, the icon with two text lines and the single no-bonus line;
  // RefreshBonus switches between them. Side positions derive from the width, so the icon keeps to
  // the left edge.
  GameObject* go = AddGroup(parent, "RaidBonusListItem");
  auto* row = go->AddComponent<RaidBonusListItem>();
  row->backgroundSprite = AddPlate(go, "Background", {0, 0, 0}, {width, 0.42f});
  row->icon = AddSprite(go, "Icon", {-width / 2 + 0.25f, 0, -0.05f}, {0.34f, 0.34f});
  row->titleText = AddText(go, "Title", {-width / 2 + 1.5f, 0.08f, -0.05f}, {2.3f, 0.2f}, 0.11f);
  row->bonusText = AddText(go, "Bonus", {-width / 2 + 1.5f, -0.1f, -0.05f}, {2.3f, 0.2f}, 0.1f);
  row->noBonusText = AddText(go, "NoBonus", {0, 0, -0.05f}, {width, 0.3f}, 0.12f);
  return row;
}

void RaidBonusListItem::Awake() {
  language_ = OnLanguage([this] { RefreshBonus(); });
}

// The handler captures this row, so it must not outlive it.
void RaidBonusListItem::OnDestroy() {
  language_.Disconnect();
}

// Keeps the bonus so that a language change can redraw it. The positive flag sets the colours and
// the icon's direction; it is the caller's choice and is not read from the sign of the amount.
void RaidBonusListItem::SetBonus(const RaidBonusInfo& bonus, bool positive) {
  bonusType = bonus.bonusType;
  bonusAmount = bonus.bonusAmount;
  isPositive = positive;
  RefreshBonus();
}

// Redraws the whole row from the stored bonus. The type None hides the icon and both lines in
// favour of the no-bonus text and stops there, before any icon or title is looked up.
void RaidBonusListItem::RefreshBonus() {
  const bool none = bonusType == BonusType::None;
  for (const auto* label : {&titleText, &bonusText}) {
    if (RichTextLabel* l = label->Get()) l->gameObject()->SetActive(!none);
  }
  if (platform::Sprite* i = icon.Get()) i->gameObject()->SetActive(!none);
  if (RichTextLabel* l = noBonusText.Get()) l->gameObject()->SetActive(none);
  platform::Sprite* bg = backgroundSprite.Get();
  if (none) {
    SetText(noBonusText, L("NO_BONUS"));
    if (bg) bg->color = noBonusBGColor;
    return;
  }
  ShowArt(icon.Get(), kRaidArt, GetIconName());
  BonusModel* bonuses = BonusModel::instance();
  SetText(titleText, bonuses ? bonuses->GetRaidBonusTitleString(bonusType, isPositive) : "");
  SetText(bonusText, bonuses ? bonuses->GetBonusDisplayString(ZVDouble(bonusAmount), bonusType, "") : "");
  if (bg) bg->color = isPositive ? positiveBGColor : negativeBGColor;
  if (RichTextLabel* l = titleText.Get()) l->label()->color = isPositive ? positiveTitleColor : negativeTitleColor;
  if (RichTextLabel* l = bonusText.Get()) l->label()->color = isPositive ? positiveBonusColor : negativeBonusColor;
}

// An enchantment has one icon whatever its type or direction. The rest combine the direction with
// the type's group, and an unknown type still keeps its direction.
std::string RaidBonusListItem::GetIconName() const {
  if (isEnchanted) return "iconGorakEnchantment";
  std::string name = std::string("RaidEffect-") + (isPositive ? "Up-" : "Down-");
  auto it = IconGroups().find(bonusType);
  if (it == IconGroups().end()) {
    platform::LogWarning(kLog, "Unsupported bonus type for raid bonus: " + std::string(EnumName(bonusType)));
    return name + "AllDamage";
  }
  return name + it->second;
}

// ---- the Gorak card ----

GorakLordListItem* GorakLordListItem::Build(GameObject* parent) {
  // Built on a page that may already show: its wake-up waits for the portrait button it hooks.
  platform::DeferAwakeScope defer;
  GameObject* go = AddGroup(parent, "GorakLordListItem");
  auto* card = go->AddComponent<GorakLordListItem>();
  // Centred at -1.2 with a height of 2.4, so its top edge lies at the card's origin. Init resizes
  // it by the same rule.
  card->frame_ = AddPlate(go, "Frame", {0, -1.2f, 0.02f}, {kPageWidth, 2.4f});
  card->frame_.Get()->color = {0.14f, 0.14f, 0.2f, 1};
  GameObject* portrait = PanelTemplates::AddButton(go, "Portrait", {-1.9f, -0.6f, -0.05f}, {1.0f, 1.0f},
                                                   {0.2f, 0.2f, 0.26f, 1});
  card->portraitButton = portrait->GetComponent<platform::Button>();
  card->monsterIcon = AddSprite(portrait, "MonsterIcon", {0, 0, -0.05f}, {0.9f, 0.9f});
  card->portraitButtonIcon = AddSprite(portrait, "ButtonIcon", {0.35f, -0.35f, -0.1f}, {0.3f, 0.3f});
  card->nameText = AddText(go, "Name", {0.5f, -0.25f, -0.05f}, {3.6f, 0.3f}, 0.18f);
  card->healthText = AddText(go, "Health", {0.5f, -0.6f, -0.05f}, {3.6f, 0.3f}, 0.15f);
  GameObject* body = AddGroup(go, "BodySection", {-1.2f, -1.3f, 0});
  card->bodySection = body;
  card->bodyStatsHolder = AddGroup(body, "Stats");
  // Both stat sections start hidden, and Init shows the ones it fills. A lord without armour
  // therefore leaves no empty table.
  body->SetActive(false);
  GameObject* armor = AddGroup(go, "ArmorSection", {1.2f, -1.3f, 0});
  card->armorSection = armor;
  card->armorStatsHolder = AddGroup(armor, "Stats");
  armor->SetActive(false);
  card->bonusesHolder = AddGroup(go, "Bonuses", {0, -3.0f, 0});
  return card;
}

void GorakLordListItem::Awake() {
  if (platform::Button* b = portraitButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { PortraitButtonClicked(); }));
  }
  if (ClanRaidController* controller = ClanRaidController::instance()) {
    // A refresh can mean a lord has fallen or the raid has changed state, and both decide whether
    // the portrait can be tapped.
    connections_.push_back(controller->RaidRefreshedDelegate.Connect([this](bool) { UpdatePortraitButton(); }));
  }
}

void GorakLordListItem::OnDestroy() {
  connections_.clear();
}

// In the default rounding mode a half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
double GorakLordListItem::RoundStat(double value) {
  return std::nearbyint(value);
}

// Has to run before the first AddStat, which copies these colours into its row.
void GorakLordListItem::InitColors() {
  statsHeaderBGColor = Hex(ZVConst::COLORHEX_BLUE_31);
  statsBGColorLight = Hex(ZVConst::COLORHEX_BLUE_20);
  statsBGColorDark = Hex(ZVConst::COLORHEX_BLUE_18);
  statsTextColorDark = Hex(ZVConst::COLORHEX_GRAY_31);
  statsTextColorLight = Hex(ZVConst::COLORHEX_GRAY_84);
  statsBonusValueColor = Hex(ZVConst::COLORHEX_TEXT_RED);
}

// Looks up enemyID, so it means something only once Init has set that. Without a raid model the
// lord counts as not beaten.
bool GorakLordListItem::IsBeaten() const {
  ClanRaidModel* raid = Raid();
  return raid && raid->IsGorakDefeatedInSequence(enemyID);
}

// Fills a freshly built card from one lord's data: portrait, part tables, bonus rows and frame, in
// that order because the frame is measured from the rows. It adds rows without removing earlier
// ones, so it is meant to run once per card. An info without its enemy row leaves the card blank.
void GorakLordListItem::Init(const GorakLordInfo& info, bool soloRaid) {
  if (!info.RaidEnemyInfoRow) return;
  isSoloRaid = soloRaid;
  enemyID = info.EnemyID;
  isArmored = info.IsArmorEnabled;
  InitColors();
  // Three parts make the picture's name: the enemy, the armoured or plain variant, and a gray
  // ending for a lord already beaten. A solo raid does not use the gray one, since the defeats
  // looked up are the clan's.
  portraitSprite = std::string(EnumName(info.EnemyID)) + (info.IsArmorEnabled ? "LargeArmor" : "Large") +
                   (!soloRaid && IsBeaten() ? "Gray" : "");
  ShowArt(monsterIcon.Get(), kRaidArt, portraitSprite);
  nameKey = RaidEnemyModel::GetNameKey(info.EnemyID);
  totalHP = info.TotalHP;
  if (GameObject* holder = bodyStatsHolder.Get()) {
    AddHeader(holder, "BODY", info.BodyTotalHP);
    InitParts(holder, info, false);
    PanelKit::Show(bodySection, true);
  }
  if (info.IsArmorEnabled) {
    if (GameObject* holder = armorStatsHolder.Get()) {
      AddHeader(holder, "ARMOR", info.ArmorTotalHP);
      InitParts(holder, info, true);
      PanelKit::Show(armorSection, true);
    }
  }
  GameObject* bonuses = bonusesHolder.Get();
  // Adds one row below those already there, 0.46 apart, and skips empty bonuses so that they take
  // no space.
  auto addBonus = [&](const RaidBonusInfo& bonus, bool enchanted) {
    if (bonus.bonusType == BonusType::None || !bonuses) return;
    RaidBonusListItem* row = RaidBonusListItem::Build(bonuses, kPageWidth - 0.2f);
    // Must be set before SetBonus, which picks the icon at once.
    row->isEnchanted = enchanted;
    row->transform()->SetLocalPosition({0, -0.46f * static_cast<float>(bonusItems.size()), 0});
    // The lord's bonuses are shown as negative, which gives them the Down icons and the negative
    // colours; the area's bonuses on the page use the opposite.
    row->SetBonus(bonus, false);
    bonusItems.push_back(row);
  };
  for (const RaidBonusInfo& bonus : info.BonusInfos) addBonus(bonus, false);
  for (const RaidBonusInfo& bonus : info.EnchantBonusInfos) addBonus(bonus, true);
  // The box grows with the part tables and the bonus rows, so none of them runs past it.
  if (platform::Sprite* frame = frame_.Get()) {
    // Height also places the bonus rows under the tables, so this call does more than measure.
    const float height = Height();
    frame->size = {kPageWidth, height};
    frame->transform()->SetLocalPosition({0, -height / 2, 0.02f});
  }
  UpdateText();
  UpdatePortraitButton();
}

// Writes the table's total as an ordinary row and then gives it the header colours and font size.
// The row it fetches is the one AddStat has just appended.
void GorakLordListItem::AddHeader(GameObject* holder, const std::string& title, double value) {
  statItemCount = 0;
  AddStat(holder, title, value);
  StatsListItemNewScript* row = statsListItems.back().Get();
  row->SetColors(statsHeaderBGColor, statsTextColorLight, statsTextColorLight);
  row->SetMaxFontSize(statsHeaderFontSize / 20);
  // Restarts the striping, so the first part under the header is light, the second dark, and so on
  // in each table.
  statItemCount = 0;
}

// Appends a row to the given table. The row's place comes from the number of children the holder
// has before this one is added: the header sits at 0 and the four parts at -0.3, -0.6, -0.9 and
// -1.2.
void GorakLordListItem::AddStat(GameObject* holder, const std::string& title, double value) {
  const float y = -kRowScale * static_cast<float>(holder->transform()->childCount());
  GameObject* go = AddGroup(holder, "Stat" + std::to_string(holder->transform()->childCount()), {0, y, 0});
  auto* row = go->AddComponent<StatsListItemNewScript>();
  row->background = AddPlate(go, "Background", {0, 0, 0}, {2.3f, kRowScale - 0.02f});
  row->titleText = AddText(go, "Title", {-0.5f, 0, -0.05f}, {1.2f, 0.24f}, 0.12f);
  row->valueText = AddText(go, "Value", {0.6f, 0, -0.05f}, {1.0f, 0.24f}, 0.12f);
  row->Init(title, RoundStat(value));
  const bool dark = statItemCount % 2 == 1;
  row->SetColors(dark ? statsBGColorDark : statsBGColorLight, statsTextColorDark, statsTextColorLight);
  row->SetMaxFontSize(statsFontSize / 20);
  ++statItemCount;
  // UpdateText goes through this list to translate the titles. Rows of both tables share it, while
  // the two row counters stay separate for Height.
  statsListItems.push_back(row);
  (holder == bodyStatsHolder.Get() ? bodyRows_ : armorRows_) += 1;
}

// Condenses the lord's parts into four lines. Left and right are added together and the hands
// count towards the arms, for the body and the armour alike.
void GorakLordListItem::InitParts(GameObject* holder, const GorakLordInfo& info, bool armoured) {
  using P = RaidEnemyPart;
  auto total = [&](std::initializer_list<P> parts) {
    double sum = 0;
    for (P part : parts) {
      // A part the lord lacks adds nothing, so a line can read zero but is still shown.
      if (const RaidEnemyPartInfo* found = info.GetPartInfo(part)) sum += found->TotalHP;
    }
    return sum;
  };
  if (!armoured) {
    AddStat(holder, "HEAD", total({P::BodyHead}));
    AddStat(holder, "TORSO", total({P::BodyChestUpper}));
    AddStat(holder, "ARMS", total({P::BodyArmUpperLeft, P::BodyArmUpperRight, P::BodyHandLeft, P::BodyHandRight}));
    AddStat(holder, "LEGS", total({P::BodyLegUpperLeft, P::BodyLegUpperRight}));
  } else {
    AddStat(holder, "HEAD", total({P::ArmorHead}));
    AddStat(holder, "TORSO", total({P::ArmorChestUpper}));
    AddStat(holder, "ARMS",
            total({P::ArmorArmUpperLeft, P::ArmorArmUpperRight, P::ArmorHandLeft, P::ArmorHandRight}));
    AddStat(holder, "LEGS", total({P::ArmorLegUpperLeft, P::ArmorLegUpperRight}));
  }
}

// Moves the bonus rows to just under the tables and returns the card's full height. The tables
// stand side by side, so the longer one counts. With five rows each and two bonuses, the rows go
// to -1.4 - 1.5 = -2.9 and the height is 1.5 + 1.5 + 0.92 = 3.92.
float GorakLordListItem::Height() const {
  const float stats = kRowScale * std::max(bodyRows_, armorRows_);
  if (GameObject* bonuses = bonusesHolder.Get()) {
    bonuses->transform()->SetLocalPosition({0, -1.4f - stats, 0});
  }
  return 1.5f + stats + 0.46f * static_cast<float>(bonusItems.size());
}

// Translates the card again from nameKey, totalHP and its rows, without touching pictures or
// layout.
void GorakLordListItem::UpdateText() {
  SetText(nameText, L(nameKey));
  SetText(healthText, ZVTool::ShowDoubleInShortString(totalHP) + "<space=0.3em>" + L("HP"));
  for (const auto& row : statsListItems) {
    if (StatsListItemNewScript* r = row.Get()) r->UpdateText();
  }
  for (const auto& row : bonusItems) {
    if (RaidBonusListItem* r = row.Get()) r->RefreshBonus();
  }
}

// Offers the target button while the raid is in preparation or running and this lord still stands;
// otherwise it shows the avoid icon and disables the button. In a solo raid the icon is hidden and
// the button is off regardless of state.
void GorakLordListItem::UpdatePortraitButton() {
  platform::Sprite* icon = portraitButtonIcon.Get();
  platform::Button* button = portraitButton.Get();
  if (isSoloRaid) {
    if (icon) icon->gameObject()->SetActive(false);
    if (button) button->SetEnabled(false);
    return;
  }
  ClanRaidModel* raid = Raid();
  const RaidState state = raid ? raid->GetRaidState() : RaidState::None;
  const bool live = state == RaidState::Preparation || state == RaidState::Active;
  const bool tappable = live && !IsBeaten();
  ShowArt(icon, kRaidArt, tappable ? "buttonTarget" : "iconAvoidPart");
  if (button) button->SetEnabled(tappable);
}

// Reads the state again at the moment of the tap instead of trusting the last refresh. Outside
// preparation and battle it opens the enchantment panel, for a beaten lord it shows an alert, and
// otherwise it opens the targeting panel.
void GorakLordListItem::PortraitButtonClicked() {
  ClanRaidModel* raid = Raid();
  RaidData* data = Data();
  if (!raid || !data) return;
  const RaidState state = raid->GetRaidState();
  // The running lord's live health when the card is of it, else the card's own blueprint.
  auto withInfo = [&](const std::function<void(const GorakLordInfo&)>& open) {
    // The running lord is matched by enemy, so the cards of the other lords fall through to their
    // blueprints.
    if (data->CurrentGorakLord && data->CurrentGorakLord->EnemyID == enemyID) {
      open(*data->CurrentGorakLord);
      return;
    }
    auto blueprint = data->Blueprints.find(enemyID);
    // The info built here lives just for this call, so the opened panel must not keep a reference
    // to it. An enemy without a blueprint opens nothing.
    if (blueprint != data->Blueprints.end()) open(GorakLordInfo(blueprint->second, 1.0));
  };
  if (state != RaidState::Preparation && state != RaidState::Active) {
    withInfo([](const GorakLordInfo& info) { PanelFactory::CreateGorakEnchantmentPanel(info); });
    return;
  }
  if (IsBeaten()) {
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("RAID_TARGET_GORAK_DEFEATED_PANEL_TITLE",
                               LocalizationModel::GetLocalizedStringFormat(
                                   "RAID_TARGET_GORAK_DEFEATED_PANEL_DESC", L(nameKey)));
    }
    return;
  }
  withInfo([](const GorakLordInfo& info) { PanelFactory::CreateGorakTargetingPanel(info); });
}

// ---- the sequence strip ----

GorakLordSequenceItem* GorakLordSequenceItem::Build(GameObject* parent) {
  GameObject* go = AddGroup(parent, "GorakLordSequenceItem");
  auto* item = go->AddComponent<GorakLordSequenceItem>();
  item->background = AddPlate(go, "Background", {0, 0, 0}, {0.55f, 0.7f});
  item->enemyIcon = AddSprite(go, "EnemyIcon", {0, 0.08f, -0.05f}, {0.42f, 0.42f});
  item->numberText = AddText(go, "Number", {0, -0.25f, -0.05f}, {0.5f, 0.2f}, 0.13f);
  GameObject* check = AddGroup(go, "Checkmark", {0.18f, 0.22f, -0.1f});
  AddText(check, "Mark", {0, 0, 0}, {0.2f, 0.2f}, 0.14f)->SetText("<sprite name=checkmark>");
  check->SetActive(false);
  item->checkmark = check;
  return item;
}

// These colours are the same for all items; the active background depends on the enemy and is set
// in Init.
void GorakLordSequenceItem::Awake() {
  backgroundColor = Hex(ZVConst::COLORHEX_BLUE_23);
  numberColor = Hex(ZVConst::COLORHEX_GRAY_84);
  numberColorActive = Hex(ZVConst::COLORHEX_BLUE_13);
}

// Takes positions counted from zero, while the number shown and stored starts at one. The enemy's
// name and colour are kept so that UpdateItem can redraw the item from the current index alone.
void GorakLordSequenceItem::Init(RaidEnemy enemy, int enemyIndex, int currentIndex) {
  // Zero alpha means Awake has not run yet, and UpdateItem below needs its colours.
  if (backgroundColor.a == 0) Awake();
  enemyString = std::string(EnumName(enemy));
  enemyNumber = enemyIndex + 1;
  SetText(numberText, std::to_string(enemyNumber));
  const RaidEnemyModel* enemies = RaidEnemyModel::instance();
  const RaidEnemyInfo* info = enemies ? enemies->GetRaidEnemyInfo(enemy) : nullptr;
  // An enemy without a record falls back to the shared cyan, so the current item still stands out.
  backgroundColorActive = Hex(info ? info->ColorHex.c_str() : ZVConst::COLORHEX_TEXT_CYAN);
  UpdateItem(currentIndex);
}

// Compares the item's number, which starts at one, with an index that starts at zero. For index 1,
// number 1 is beaten, number 2 is current and number 3 is still to come. An index of -1 marks none
// as beaten or current, and an index equal to the count marks all as beaten.
void GorakLordSequenceItem::UpdateItem(int currentIndex) {
  const bool beaten = enemyNumber < currentIndex + 1;
  const bool current = enemyNumber == currentIndex + 1;
  if (platform::Sprite* bg = background.Get()) bg->color = current ? backgroundColorActive : backgroundColor;
  if (RichTextLabel* n = numberText.Get()) n->label()->color = current ? numberColorActive : numberColor;
  ShowArt(enemyIcon.Get(), kRaidArt, enemyString + (beaten ? "Gray" : ""));
  SetBackgroundOffsets(current);
  PanelKit::Show(checkmark, beaten);
}

// Works from the base size each time, so repeated calls do not make the box grow further. The
// width gains the offset on both sides, the height just once.
void GorakLordSequenceItem::SetBackgroundOffsets(bool active) {
  widened = active;
  if (platform::Sprite* bg = background.Get()) {
    const float grow = active ? 2 * activeOffset : 0;
    bg->size = {0.55f + grow, 0.7f + activeOffset * (active ? 1 : 0)};
  }
}

// ---- the page ----

ClanRaidInfoSubPanel* ClanRaidInfoSubPanel::Build(GameObject* parent) {
  // Holds back waking until the handles are set, since the page may be built under a parent that
  // is already showing.
  platform::DeferAwakeScope defer;
  GameObject* page_go = AddGroup(parent, "ClanRaidInfoSubPanel");
  auto* page = page_go->AddComponent<ClanRaidInfoSubPanel>();
  // Everything scrolls in one column below the tabs.
  PanelKit::ScrollList list = PanelKit::AddVerticalScrollList(
      page_go, "ScrollCanvas", {0, -kViewHeight / 2, -0.05f}, {kPageWidth + 0.3f, kViewHeight});
  list.contentRect->sizeDelta = {kPageWidth, kViewHeight};
  page->scrollCanvas = list.view;
  // Sections hang under the scrolling content, not under the page itself, so that they move
  // together. The heights of the strip and the cards are starting values that Init replaces.
  GameObject* go = list.content;
  page->content = go;
  page->areaSprite = AddSprite(go, "AreaSprite", {-1.8f, -0.45f, -0.05f}, {1.2f, 0.8f});
  page->areaNameText = AddText(go, "AreaName", {0.6f, -0.2f, -0.05f}, {3.6f, 0.3f}, 0.18f);
  page->tierLevelText = AddText(go, "TierLevel", {0.6f, -0.5f, -0.05f}, {3.6f, 0.26f}, 0.14f);
  page->battleScarsText = AddText(go, "BattleScars", {0.6f, -0.76f, -0.05f}, {3.6f, 0.24f}, 0.12f);
  page->ticketBoostAmountTxt = AddText(go, "TicketBoost", {-1.2f, -1.05f, -0.05f}, {2.4f, 0.24f}, 0.12f);
  page->modeStatusText = AddText(go, "Mode", {1.2f, -1.05f, -0.05f}, {2.4f, 0.24f}, 0.12f);
  page->areaBonusHolder = AddGroup(go, "AreaBonuses", {0, -1.45f, 0});
  page->areaBonusSpacer = AddGroup(go, "AreaBonusSpacer", {0, -1.45f, 0});
  page->areaBonusSmallSpacer = AddGroup(go, "AreaBonusSmallSpacer", {0, -1.45f, 0});
  page->gorakLordSequenceHolder = AddGroup(go, "Sequence", {0, -2.4f, 0});
  page->gorakLordHolder = AddGroup(go, "Goraks", {0, -3.0f, 0});
  return page;
}

void ClanRaidInfoSubPanel::Awake() {
  connections_.push_back(OnLanguage([this] {
    for (const auto& row : areaBonusItems) {
      if (RaidBonusListItem* r = row.Get()) r->RefreshBonus();
    }
    for (const auto& card : gorakLordListItems) {
      if (GorakLordListItem* c = card.Get()) c->UpdateText();
    }
    UpdateText();
  }));
  if (ClanRaidController* controller = ClanRaidController::instance()) {
    connections_.push_back(controller->RaidRefreshedDelegate.Connect([this](bool) {
      ClanRaidModel* raid = Raid();
      // Before Init has finished there are no strip items to update.
      if (!isInit || !raid) return;
      const RaidState state = raid->GetRaidState();
      // With no raid, or an inactive one, the strip keeps its last look instead of being reset by
      // an index of -1.
      if (state != RaidState::None && state != RaidState::Inactive) UpdateSequenceItems(GetCurrentSequenceIndex());
    }));
  }
}

void ClanRaidInfoSubPanel::OnEnable() {
  if (!initializeOnEnable) return;
  initializeOnEnable = false;
  Init();
}

void ClanRaidInfoSubPanel::OnDestroy() {
  connections_.clear();
}

// Stores the level in any case but builds only while the page is active; otherwise OnEnable does
// it. The active check is made here and not in the other Init.
void ClanRaidInfoSubPanel::Init(int tierValue, int levelValue) {
  tier = tierValue;
  level = levelValue;
  if (!gameObject()->activeInHierarchy()) {
    initializeOnEnable = true;
    return;
  }
  Init();
}

// Builds the page from top to bottom, since each section's place depends on the bonus rows above
// it. If the level or its area is unknown it stops early, and isInit stays false so that refreshes
// are ignored. Without raid data the heading is still filled, but there are no bonuses, cards or
// strip items.
void ClanRaidInfoSubPanel::Init() {
  RaidLevelModel* levels = RaidLevelModel::instance();
  RaidAreaModel* areas = RaidAreaModel::instance();
  const RaidLevelInfo* levelInfo = levels ? levels->GetRaidLevelInfo(tier, level, true) : nullptr;
  if (!levelInfo || !areas) return;
  const RaidAreaInfo* area = areas->GetRaidAreaInfo(levelInfo->AreaID);
  if (!area) return;
  // UpdateText makes the area's name key from this, so it has to be set before that call.
  areaID = std::string(EnumName(levelInfo->AreaID));
  ShowArt(areaSprite.Get(), kAreaArt, levels->GetAreaIcon(tier, level, *area));
  RaidData* data = Data();
  if (GameObject* holder = areaBonusHolder.Get(); holder && data) {
    for (const RaidBonusInfo& bonus : data->RaidAreaBonuses) {
      // Skipped bonuses are not counted either, so the rows close up and bonusesHeight matches
      // what is shown.
      if (bonus.bonusType == BonusType::None) continue;
      RaidBonusListItem* row = RaidBonusListItem::Build(holder, kPageWidth - 0.2f);
      row->transform()->SetLocalPosition({0, -0.46f * static_cast<float>(areaBonusItems.size()), 0});
      row->SetBonus(bonus, true);
      areaBonusItems.push_back(row);
    }
  }
  // The large spacer stands in for a missing bonus list and the small one fills up a single row;
  // from two rows on neither is shown.
  PanelKit::Show(areaBonusSpacer, areaBonusItems.empty());
  PanelKit::Show(areaBonusSmallSpacer, areaBonusItems.size() == 1);
  const float bonusesHeight = 0.46f * static_cast<float>(areaBonusItems.size());
  if (GameObject* strip = gorakLordSequenceHolder.Get()) {
    // Two bonus rows take 0.92, which puts the strip at -2.72 and the cards below it at -3.32.
    strip->transform()->SetLocalPosition({0, -1.8f - bonusesHeight, 0});
  }
  if (GameObject* cards = gorakLordHolder.Get(); cards && data) {
    cards->transform()->SetLocalPosition({0, -2.4f - bonusesHeight, 0});
    // The blueprints in enum order.
    float y = 0;
    for (const auto& [enemy, blueprint] : data->Blueprints) {
      GorakLordListItem* card = GorakLordListItem::Build(cards);
      card->transform()->SetLocalPosition({0, -y, 0});
      // Init comes before Height, because the height is counted from the rows Init adds. With a
      // height of 3.92 the next card starts 4.02 lower, including the gap of 0.1.
      card->Init(GorakLordInfo(blueprint, 1.0), false);
      y += card->Height() + 0.1f;
      gorakLordListItems.push_back(card);
    }
    if (GameObject* column = content.Get()) {
      if (auto* rect = column->GetComponent<platform::RectTransform>()) {
        // The content is as tall as the cards reach, with 2.4 + bonusesHeight matching where they
        // start. It never becomes shorter than the view.
        rect->sizeDelta = {kPageWidth, std::max(kViewHeight, 2.4f + bonusesHeight + y)};
      }
    }
  }
  // The strip must already have its height, because scrolling to the current item changes x and
  // keeps y.
  AddSequenceItems(GetCurrentSequenceIndex());
  UpdateText();
  isInit = true;
}

// Turns the raid's state into a place in the sequence: the running lord's index while active, the
// sequence's length when finalizing, which marks all as beaten, and -1 before the start or without
// data.
int ClanRaidInfoSubPanel::GetCurrentSequenceIndex() {
  ClanRaidModel* raid = Raid();
  RaidData* data = Data();
  if (!raid || !data) return -1;
  switch (raid->GetRaidState()) {
    case RaidState::Finalization:
      return static_cast<int>(data->Sequence ? data->Sequence->size() : 0);
    case RaidState::Active:
      return data->GorakLordIndex;
    default:
      return -1;
  }
}

// Creates one item for each entry of the sequence, 0.65 apart. An enemy's place here is its
// fighting order, which can differ from the order of the cards.
void ClanRaidInfoSubPanel::AddSequenceItems(int currentIndex) {
  RaidData* data = Data();
  GameObject* strip = gorakLordSequenceHolder.Get();
  if (!data || !data->Sequence || !strip) return;
  const int present = static_cast<int>(gorakLordSequenceItems.size());
  for (size_t i = 0; i < data->Sequence->size(); ++i) {
    GorakLordSequenceItem* item = GorakLordSequenceItem::Build(strip);
    // Numbering continues after the items already present, so added ones neither overlap them nor
    // repeat their numbers.
    const int index = present + static_cast<int>(i);
    item->transform()->SetLocalPosition({0.65f * static_cast<float>(index), 0, 0});
    item->Init((*data->Sequence)[i], index, currentIndex);
    gorakLordSequenceItems.push_back(item);
  }
  RefreshSequenceScrollArea(currentIndex);
}

// Repaints the existing items for a new index and scrolls again; it creates and removes none.
void ClanRaidInfoSubPanel::UpdateSequenceItems(int currentIndex) {
  for (const auto& item : gorakLordSequenceItems) {
    if (GorakLordSequenceItem* i = item.Get()) i->UpdateItem(currentIndex);
  }
  RefreshSequenceScrollArea(currentIndex);
}

void ClanRaidInfoSubPanel::RefreshSequenceScrollArea(int currentIndex) {
  // Also keeps the clamp below valid, since its upper bound would be -1 for an empty strip.
  if (gorakLordSequenceItems.empty()) return;
  GameObject* strip = gorakLordSequenceHolder.Get();
  const int count = static_cast<int>(gorakLordSequenceItems.size());
  // The index may be -1 before the start or equal to the count at the end; these become the first
  // and the last item.
  GorakLordSequenceItem* item = gorakLordSequenceItems[static_cast<size_t>(std::clamp(currentIndex, 0, count - 1))].Get();
  if (!strip || !item) return;
  // The current item comes to where the strip stands.
  const platform::Vector3 at = strip->transform()->localPosition();
  // Shifts the strip left by the item's own offset. The third item stands at 1.3, so the strip
  // moves to -1.3 and that item ends up at zero.
  strip->transform()->SetLocalPosition({-item->transform()->localPosition().x, at.y, at.z});
}

// Fills the heading and the status lines from the current models, so besides translating it also
// picks up a changed boost or mode. Missing models give an empty tier label, no scars, a zero
// boost and the inactive mode.
void ClanRaidInfoSubPanel::UpdateText() {
  SetText(areaNameText, L("RAID_AREA_NAME_" + areaID));
  RaidLevelModel* levels = RaidLevelModel::instance();
  SetText(tierLevelText, levels ? levels->GetLocalizedTierLevelLabel(tier, level) : "");
  const bool scars = levels && levels->HasBattleScars(tier, level);
  if (RichTextLabel* t = battleScarsText.Get()) t->gameObject()->SetActive(scars);
  if (scars) SetText(battleScarsText, L("BATTLE_SCARS_ACTIVE"));
  // The ticket boost and the team-assault mode, as the attack page shows them.
  ClanRaidModel* raid = Raid();
  RaidData* data = Data();
  double boost = 0;
  bool teamTactics = false;
  if (data) {
    // Of the ticket boosts the first one counts, while the clan morale bonuses among the special
    // cards are all added to it.
    if (!data->TicketBoostBonuses.empty()) boost += data->TicketBoostBonuses.front().bonusAmount;
    for (const RaidBonusInfo& bonus : data->SpecialCardBonuses) {
      if (bonus.bonusType != BonusType::TeamTacticsClanMoraleBoost) continue;
      boost += bonus.bonusAmount;
      // Set once any morale bonus is above zero; it puts the team tactics mark in front of the
      // amount.
      teamTactics = teamTactics || bonus.bonusAmount > 0;
    }
  }
  const double percent = boost * 100;
  // The sign is written by hand and the number passed in without it. A boost of 0.25 gives "+" and
  // 25, one of -0.1 gives "-" and 10, and zero reads as plus but takes the inactive colour.
  const std::string pattern = (percent >= 0 ? "+" : "-") + L("CLAN_RAID_TICKET_BOOST_AMOUNT");
  const std::string prefix = teamTactics ? std::string(ZVConst::TEXT_TEAM_TACTICS_CLAN_MORALE()) + " " : "";
  SetText(ticketBoostAmountTxt,
          prefix + ZVTool::Format(pattern, ZVTool::ShowDoubleInShortString(ZVDouble(std::fabs(percent)))));
  if (RichTextLabel* t = ticketBoostAmountTxt.Get()) {
    t->label()->color = percent > 0 ? bonusActiveColor : bonusInactiveColor;
  }
  const bool teamAssault = raid && raid->raidMode == RaidMode::TeamAssault;
  SetText(modeStatusText,
          L(teamAssault ? "CLAN_RAID_TEAM_ASSAULT_MODE_ACTIVE" : "CLAN_RAID_TEAM_ASSAULT_MODE_INACTIVE"));
}
