/*
 * Builds the two VIP panels in code, keeps them in step with the player's points and language, and
 * makes the VIP texts the shop shows elsewhere. The builders are registered under template paths,
 * which the PanelFactory functions at the end open before calling Init. One table, BenefitRows,
 * feeds both the tier items of the progress panel and the text of the information panel. The
 * progress panel turns points into a bar position through marks that also place the tier items, so
 * bar and items line up. VIPModel is looked up at each use, and a missing one gives empty text,
 * zero progress or a locked look.
 */
#include "shop/ui/VIPScreens.h"

#include <algorithm>
#include <cstdio>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerVarsModel.h"
#include "shop/IAPModel.h"
#include "shop/VIPModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::L;
using platform::GameObject;

std::string Level(int level) {
  return ZVTool::Format(L("LEVEL_SHORT"), std::to_string(level));
}

// Wraps the text in a rich text colour tag; `hex` comes without the '#', so "EECA48" gives
// "<#EECA48>...</color>".
std::string Colored(const char* hex, const std::string& text) {
  return std::string("<#") + hex + ">" + text + "</color>";
}

const VIPModel* Vip() { return VIPModel::instance(); }

// Taking the query as a template argument makes each instance a plain function without captures,
// which is what lets BenefitRows store it in a table. Without a model every benefit reads as
// locked.
template <bool (VIPModel::*Query)() const>
bool Unlocked() {
  const VIPModel* vip = Vip();
  return vip != nullptr && (vip->*Query)();
}

// The picture of each benefit a level brings.
const char* BenefitIcon(std::string_view stem) {
  // Matches the whole stem. VIP_INFO_AUTO_UNLOCK and the three VIP_INFO_AUTO_LEVEL_ stems have no
  // case of their own and share the last picture.
  if (stem == "VIP_INFO_UPGRADE_ARTIFACTS") return "VIPBenefitArtifacts";
  if (stem == "VIP_INFO_FAIRY_ADS") return "VIPBenefitFairy";
  if (stem == "VIP_INFO_EGG_SLOTS") return "VIPBenefitEggs";
  if (stem == "VIP_INFO_ALL_ADS") return "VIPBenefitSkipAds";
  if (stem == "VIP_INFO_AUTO_SELL_COMMON_EQUIPMENT") return "VIPBenefitDiscount";
  return "VIPBenefitAutoUpgrade";  // the levelling-up ones
}

// With no `frame` the sprite has no picture yet; the badge and benefit icons are made this way and
// get theirs in VIPTierItem::Init, once it is known whether the tier is reached.
platform::Sprite* Plate(GameObject* parent, const char* name, platform::Vector3 at, platform::Vector2 size,
                        const char* frame = nullptr) {
  GameObject* go = PanelKit::AddGroup(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  if (frame != nullptr) sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), frame);
  sprite->size = size;
  sprite->showName = false;
  return sprite;
}

// A handle that is unset or whose object is gone is skipped, so callers need no check of their
// own.
void Paint(const platform::Handle<platform::Sprite>& sprite, const platform::Color& color) {
  if (platform::Sprite* live = sprite.Get()) live->color = color;
}

void Paint(const platform::Handle<RichTextLabel>& text, const platform::Color& color) {
  if (RichTextLabel* live = text.Get()) live->label()->color = color;
}

// Each icon needs two frames in ShopCollection: "VIPBenefitEggs" for a reached tier and
// "VIPBenefitEggs_GreyScale" for one that isn't. An empty id leaves the sprite as it is.
void ShowIcon(const platform::Handle<platform::Sprite>& icon, const std::string& id, bool reached) {
  if (platform::Sprite* live = icon.Get(); live && !id.empty())
    live->SetSprite(platform::SpriteCollection::Get("ShopCollection"), reached ? id : id + "_GreyScale");
}

GameObject* BuildProgressPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("VIPProgressPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<VIPProgressPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // BuildFrame has to come first: the box that everything below hangs from is read from the panel
  // afterwards.
  GameObject* box = panel->panelGO.Get();
  panel->headerText = PanelKit::AddText(box, "Header", {0, 3.05f, -0.1f}, {5, 0.5f}, 0.2f);
  panel->currentPoints = PanelKit::AddText(box, "CurrentPoints", {0, 2.65f, -0.1f}, {5, 0.4f}, 0.24f);
  // The track: a gold bar from level 0 at the bottom to the highest level at the top, the part
  // not reached covered from the top.
  constexpr float kBottom = -2.9f, kTop = 2.1f;
  // All three bars have the same place and size and hang from their top edge. Scaling one
  // vertically therefore moves only its lower end, which is how OnVipLevelChanged uncovers the
  // gold from the bottom up. The differing z keeps them apart in depth.
  auto bar = [&](const char* name, platform::Color color, float z) {
    GameObject* go = PanelKit::AddGroup(box, name, {-2.35f, kTop, z});
    auto* sprite = go->AddComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
    sprite->anchor = {0.5f, 1.0f};
    sprite->size = {0.14f, kTop - kBottom};
    sprite->showName = false;
    sprite->color = color;
    return go;
  };
  bar("VipTrack", {1.0f, 0.82f, 0, 1}, -0.1f);
  panel->nextTierProgress = bar("NextTierProgress", {0.85f, 0.85f, 0.89f, 0.6f}, -0.11f);
  panel->currentPointsProgress = bar("CurrentPointsProgress", {0.39f, 0.39f, 0.5f, 0.9f}, -0.12f);
  // Seven evenly spaced heights, level 0 included: the track is 5 units long, so level 3 stands at
  // -2.9 + 2.5 = -0.4. MapPointsToProgress measures along these same heights.
  for (int level = 0; level <= 6; ++level)
    panel->vipLvlMarkers.push_back(kBottom + (kTop - kBottom) * static_cast<float>(level) / 6);
  // Each level's item stands at its mark, the mark itself on the track.
  for (int level = 1; level <= 6; ++level) {
    // Index 0 of the marks is the start of the track and has no item, so the list holds level 1 at
    // index 0. OnVipLevelChanged relies on that shift.
    panel->vipItemsList.emplace_back(
        VIPTierItem::Build(box, level, {0.22f, panel->vipLvlMarkers[static_cast<size_t>(level)], -0.15f}));
  }
  // The round "i" of the game's help buttons, in the corner across from the close button.
  GameObject* info = ScreenKit::Child(box, "InfoButton", {-2.2f, 3.5f, -0.1f});
  ScreenKit::Box(info, "HUDCollection", "InfoButton", {0.5f, 0.5f}, platform::Color::White());
  panel->infoButton = ScreenKit::HitArea(info, {0.6f, 0.6f}, {0, 0});
  // Its pictures, bars and plates draw with the panel, over its box.
  PanelTemplates::DrawWithPanel(root);
  return root;
}

GameObject* BuildInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("VIPInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<VIPInfoPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Both texts start empty; VIPInfoPanel::Init fills the intro and, through OnVipLevelChanged, the
  // list of benefits.
  panel->introText = PanelKit::AddText(box, "Intro", {0, 2.2f, -0.1f}, {5, 2.2f}, 0.15f);
  panel->benefitsText = PanelKit::AddText(box, "Benefits", {0, -1.4f, -0.1f}, {5, 4.8f}, 0.14f);
  return root;
}

// The same path constants are used by the PanelFactory functions below, which is what links an
// opened panel to its builder.
const platform::TemplateRegistration kProgress(VIPProgressPanel::kTemplatePath, BuildProgressPanel);
const platform::TemplateRegistration kInfo(VIPInfoPanel::kTemplatePath, BuildInfoPanel);

}  // namespace

// Gives the share of the track, 0 to 1, that `points` has covered, where `t` holds the points of
// each level and `y` the height of its mark. Levels may cost different amounts while their marks
// are evenly spaced, so each stretch is interpolated by itself. With t = {0, 100, 300}, y = {0, 1,
// 2} and 200 points, the first stretch adds 1 and the second half of 1, giving 1.5 / 2 = 0.75.
float VIPScreens::MapPointsToProgress(const std::vector<int>& t, const std::vector<float>& y, int points) {
  if (y.empty() || t.size() < 2) return 0;
  // Levels beyond the last mark reuse it, so their stretches have no length and the index stays in
  // range.
  auto at = [&](size_t k) { return y[std::min(k, y.size() - 1)]; };
  const size_t n = t.size();
  const float length = at(n - 1) - at(0);
  // Guards the divisions by `length` below when the marks don't rise.
  if (length <= 0) return 0;
  float walked = 0;
  for (size_t k = 0; k + 1 < n; ++k) {
    // Half open, so points exactly on a threshold belong to the stretch above it. Two equal
    // thresholds can never match, which keeps the divisor below from being zero.
    if (t[k] <= points && points < t[k + 1]) {
      const float part = (at(k + 1) - at(k)) * static_cast<float>(points - t[k]) /
                         static_cast<float>(t[k + 1] - t[k]);
      return (walked + part) / length;
    }
    walked += at(k + 1) - at(k);
  }
  // Points at or past the last threshold fill the whole track.
  return 1;
}

std::string VIPScreens::StripText() {
  const VIPModel* vip = Vip();
  if (vip == nullptr) return "";
  // The highest level has no next one to count towards, so the line ends with a notice instead of
  // "points / needed".
  if (vip->isMaxLevel()) {
    return "<b>" + L("VIP_PROGRESS_SHOP_TITLE") + "</b> " + Level(vip->VIPLevel) + "  " +
           L("VIP_PROGRESS_SHOP_MAX_REACHED_HEADER");
  }
  // At level 2 with 150 points and 300 needed, this shows the title, level 2 > level 3, the points
  // sprite and 150 / 300.
  return "<b>" + L("VIP_PROGRESS_SHOP_TITLE") + "</b> " + Level(vip->VIPLevel) + " > " +
         Level(vip->VIPLevel + 1) + "  <sprite name=vip_points>  " + std::to_string(vip->VIPPoints) +
         " / " + std::to_string(vip->GetVIPPointsToNextLevel());
}

std::string VIPScreens::NoteText() {
  // The factor is the part of the price still paid: 0.75 gives 25 percent off. The cast drops any
  // fraction.
  const int percent = static_cast<int>((1 - ServerVarsModel::iap6DiscountFactor) * 100);
  return "<#ffee32>" + L("VIP_STATUS") + "</color>: " + ZVTool::Format(L("IAP6_DISCOUNTS"), std::to_string(percent));
}

std::string VIPScreens::RewardText(IAPItem item) {
  const IAPModel* iap = IAPModel::instance();
  // Empty text also stands for a store that isn't initialised yet, so a caller has to ask again
  // later to get the number.
  if (item == IAPItem::None || iap == nullptr || !iap->Initialized) return "";
  return std::to_string(iap->VIPPointsReward(item));
}

int VIPScreens::RewardHolderWidth(int points) {
  // Wider for each extra digit: 99 points take 130, 100 take 150 and 1000 take 170.
  return points < 100 ? 130 : points < 1000 ? 150 : 170;
}

std::vector<VIPScreens::TierBenefit> VIPScreens::TierBenefits(int tier) {
  std::vector<TierBenefit> benefits;
  // Benefits come in table order, wherever their rows stand. Tier 5 gives VIP_INFO_ALL_ADS and
  // then VIP_INFO_AUTO_SELL_COMMON_EQUIPMENT, though other rows lie between them.
  for (const BenefitRow& row : BenefitRows()) {
    if (row.level == tier) benefits.push_back({std::string(row.stem) + "_HEADER", BenefitIcon(row.stem)});
  }
  return benefits;
}

const std::vector<VIPScreens::BenefitRow>& VIPScreens::BenefitRows() {
  // The order of the rows is the order of the information panel's list. `level` places a benefit
  // on its tier and appears in the text, while the lock state comes from the model's query, so the
  // two have to be changed together. Every level from 1 to 6 needs a row, since a tier item always
  // shows its first benefit slot.
  static const std::vector<BenefitRow> rows = {
      {"VIP_INFO_AUTO_UNLOCK", 1, &Unlocked<&VIPModel::IsAutoUpgradeUnlocked>},
      {"VIP_INFO_UPGRADE_ARTIFACTS", 2, &Unlocked<&VIPModel::IsUpgradeAllFavArtifactsUnlocked>},
      {"VIP_INFO_FAIRY_ADS", 3, &Unlocked<&VIPModel::IsSkipFairyAdsUnlocked>},
      {"VIP_INFO_EGG_SLOTS", 4, &Unlocked<&VIPModel::IsExtraEggsSlotsUnlocked>},
      {"VIP_INFO_AUTO_LEVEL_TALENTS", 4, &Unlocked<&VIPModel::IsAutoLevelPassiveSkillUnlocked>},
      {"VIP_INFO_ALL_ADS", 5, &Unlocked<&VIPModel::IsAllAdsSkippable>},
      {"VIP_INFO_AUTO_LEVEL_PLAYER", 6, &Unlocked<&VIPModel::IsAutoLevelSpellsAndZezadEvudizUnlocked>},
      {"VIP_INFO_AUTO_LEVEL_SPELLS", 6, &Unlocked<&VIPModel::IsAutoLevelSpellsAndZezadEvudizUnlocked>},
      {"VIP_INFO_AUTO_SELL_COMMON_EQUIPMENT", 5, &Unlocked<&VIPModel::IsAutoSellCommonEquipmentUnlocked>},
  };
  return rows;
}

// ---- a level of the progress panel ----

VIPTierItem* VIPTierItem::Build(GameObject* parent, int tier, platform::Vector3 at) {
  // Awake fills the texts from tierLevel and the benefit ids, which are set only after
  // AddComponent, so it must not run until this function has finished with them.
  platform::DeferAwakeScope defer;
  GameObject* go = PanelKit::AddGroup(parent, "VIPTierItem" + std::to_string(tier), at);
  auto* item = go->AddComponent<VIPTierItem>();
  item->tierLevel = tier;
  // The mark sits on the track at the panel's left edge.
  item->markBorder = Plate(go, "MarkBorder", {-2.57f, 0, -0.01f}, {0.3f, 0.3f}, "circle");
  item->markBackground = Plate(go, "MarkBackground", {-2.57f, 0, -0.02f}, {0.22f, 0.22f}, "circle");
  item->tierBorder = Plate(go, "TierBorder", {-1.75f, 0, 0}, {0.95f, 0.7f}, "white");
  item->tierBackground = Plate(go, "TierBackground", {-1.75f, 0, -0.01f}, {0.87f, 0.62f}, "white");
  item->badgeIcon = Plate(go, "BadgeIcon", {-1.75f, 0.09f, -0.02f}, {0.38f, 0.38f});
  item->tierLevelText = PanelKit::AddText(go, "TierLevel", {-1.75f, -0.21f, -0.03f}, {0.9f, 0.22f}, 0.12f);
  item->pointsToTier = PanelKit::AddText(go, "PointsToTier", {-0.8f, 0, -0.02f}, {0.8f, 0.3f}, 0.13f);
  // Kept as an object rather than a label because Init shows or hides it as a whole; its text
  // never changes.
  item->completedCheck = PanelKit::AddText(go, "CompletedCheck", {-1.3f, 0.24f, -0.04f}, {0.3f, 0.3f}, 0.14f)
                             ->gameObject();
  if (RichTextLabel* check = item->completedCheck->GetComponent<RichTextLabel>()) check->SetText("<sprite name=correct_check>");
  // Points at the item's own fields for one benefit, so that a single loop can fill all three
  // sets.
  struct Slot {
    platform::Handle<GameObject>* holder;
    platform::Handle<RichTextLabel>* text;
    platform::Handle<platform::Sprite>* icon;
    std::string* id;
    std::string* iconId;
  };
  const Slot slots[] = {
      {&item->firstBenefitTextHolder, &item->firstBenefitText, &item->firstBenefitIcon,
       &item->firstBenefitLocalizationID, &item->firstIconID},
      {&item->secondBenefitTextHolder, &item->secondBenefitText, &item->secondBenefitIcon,
       &item->secondBenefitLocalizationID, &item->secondIconID},
      {&item->thirdBenefitTextHolder, &item->thirdBenefitText, &item->thirdBenefitIcon,
       &item->thirdBenefitLocalizationID, &item->thirdIconID},
  };
  const std::vector<VIPScreens::TierBenefit> benefits = VIPScreens::TierBenefits(tier);
  for (size_t i = 0; i < std::size(slots); ++i) {
    // The slots stand 0.22 apart around the item's middle, at 0.22, 0 and -0.22.
    GameObject* holder = PanelKit::AddGroup(go, "Benefit" + std::to_string(i), {0, 0.22f - 0.22f * static_cast<float>(i), -0.02f});
    *slots[i].holder = holder;
    *slots[i].icon = Plate(holder, "Icon", {-0.22f, 0, 0}, {0.2f, 0.2f});
    *slots[i].text = PanelKit::AddText(holder, "Text", {1.05f, 0, 0}, {2.4f, 0.22f}, 0.11f);
    // A tier with fewer benefits leaves the remaining ids empty, which Init reads as a slot to
    // hide. Benefits past the third would not be shown.
    if (i < benefits.size()) {
      *slots[i].id = benefits[i].localizationID;
      *slots[i].iconId = benefits[i].iconID;
    }
  }
  return item;
}

void VIPTierItem::Awake() {
  if (LocalizationModel::instance != nullptr) {
    language_ = LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) { OnLanguageChanged(); });
  }
  // Also does the first fill, so an item is complete even before its panel calls Init.
  OnLanguageChanged();
}

void VIPTierItem::OnDestroy() {
  language_.Disconnect();
}

void VIPTierItem::OnLanguageChanged() {
  PanelKit::SetText(firstBenefitText, L(firstBenefitLocalizationID));
  // An empty id must not be looked up as a key; the slot is hidden by Init anyway.
  PanelKit::SetText(secondBenefitText, secondBenefitLocalizationID.empty() ? "" : L(secondBenefitLocalizationID));
  PanelKit::SetText(thirdBenefitText, thirdBenefitLocalizationID.empty() ? "" : L(thirdBenefitLocalizationID));
  // The tier label is localised too, so the whole item is drawn again for the tier it already has.
  Init(tierLevel);
}

// Safe to repeat: it sets every text, colour and picture for both states, so an item can change
// from unreached to reached as points come in.
void VIPTierItem::Init(int tier) {
  tierLevel = tier;
  const VIPModel* vip = Vip();
  PanelKit::SetText(pointsToTier, vip ? std::to_string(vip->GetVIPPointsForTier(tier)) : "");
  PanelKit::Show(secondBenefitTextHolder, !secondBenefitLocalizationID.empty());
  PanelKit::Show(thirdBenefitTextHolder, !thirdBenefitLocalizationID.empty());
  PanelKit::SetText(tierLevelText, Level(tier));
  // All the looks below hang on this one flag. At VIP level 3, tiers 1 to 3 are lit and show the
  // check, and 4 to 6 are grey; without a model all of them are grey.
  const bool reached = vip != nullptr && vip->VIPLevel >= tier;
  PanelKit::Show(completedCheck, reached);
  Paint(markBackground, reached ? ZVConst::COLOR_VIP_ACTIVE_MARK_BACKGROUND : ZVConst::COLOR_VIP_DISABLE_MARK_BACKGROUND);
  Paint(markBorder, reached ? ZVConst::COLOR_VIP_ACTIVE_MARK_BORDER : ZVConst::COLOR_VIP_DISABLE_MARK_BORDER);
  Paint(tierBackground, reached ? ZVConst::COLOR_VIP_ACTIVE_BADGE_BACKGROUND : ZVConst::COLOR_VIP_DISABLE_BADGE_BACKGROUND);
  Paint(tierBorder, reached ? ZVConst::COLOR_VIP_ACTIVE_BADGE_BORDER : ZVConst::COLOR_VIP_DISABLE_BADGE_BORDER);
  const platform::Color text = reached ? ZVConst::COLOR_VIP_BENEFIT_TEXT_ACTIVE : ZVConst::COLOR_VIP_BENEFIT_TEXT_DISABLE;
  const platform::Color icon = reached ? ZVConst::COLOR_VIP_BENEFIT_ICON_ACTIVE : ZVConst::COLOR_VIP_BENEFIT_ICON_DISABLE;
  for (const auto* label : {&firstBenefitText, &secondBenefitText, &thirdBenefitText}) Paint(*label, text);
  for (const auto* sprite : {&firstBenefitIcon, &secondBenefitIcon, &thirdBenefitIcon}) Paint(*sprite, icon);
  Paint(tierLevelText, reached ? ZVConst::COLOR_VIP_BADGE_TEXT_ACTIVE : ZVConst::COLOR_VIP_BADGE_TEXT_DISABLED);
  if (platform::Sprite* badge = badgeIcon.Get())
    badge->SetSprite(platform::SpriteCollection::Get("ShopCollection"), reached ? "IconVIPBadgeOn" : "IconVIPBadgeOff");
  ShowIcon(firstBenefitIcon, firstIconID, reached);
  if (!secondBenefitLocalizationID.empty()) ShowIcon(secondBenefitIcon, secondIconID, reached);
  if (!thirdBenefitLocalizationID.empty()) ShowIcon(thirdBenefitIcon, thirdIconID, reached);
}

// ---- the progress panel ----

void VIPProgressPanel::Start() {
  // Only subscribes; the first fill comes from Init, which the factory calls on the opened panel.
  PanelScript::Start();
  if (VIPModel* vip = VIPModel::instance()) {
    connections_.push_back(vip->OnVIPPointsChanged.Connect([this](int, int) { OnVipLevelChanged(); }));
  }
  if (LocalizationModel::instance != nullptr) {
    connections_.push_back(
        LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) { OnVipLevelChanged(); }));
  }
  if (platform::Button* info = infoButton.Get()) {
    connections_.push_back(info->onClick.Connect([] {
      PanelKit::PlayTap();
      PanelFactory::CreateVIPInfoPanel();
    }));
  }
}

void VIPProgressPanel::OnDestroy() {
  // The handlers hold a bare `this`, so they are cut off before the base class tears the panel
  // down.
  connections_.clear();
  PanelScript::OnDestroy();
}

void VIPProgressPanel::Init() {
  SetTitle("VIP_PANEL_TITLE");
  OnVipLevelChanged();
}

float VIPProgressPanel::MapPointsToProgress(int points) const {
  const VIPModel* vip = Vip();
  if (vip == nullptr) return 0;
  std::vector<int> thresholds;
  // One threshold per level from 0 up, matching vipLvlMarkers index by index.
  for (int level = 0; level <= vip->VIPMaxLevel(); ++level) thresholds.push_back(vip->GetVIPPointsForTier(level));
  return VIPScreens::MapPointsToProgress(thresholds, vipLvlMarkers, points);
}

void VIPProgressPanel::OnVipLevelChanged() {
  const VIPModel* vip = Vip();
  if (vip == nullptr) return;
  const int max = vip->VIPMaxLevel();
  // At least 1, so that a player without points is never taken for one who has reached the end.
  const int top = std::max(1, vip->GetVIPPointsForTier(max));
  // The bars are covers over the gold, so they shrink as progress grows: at 0.75 the cover keeps a
  // quarter of its height, the top 1.25 units of the track.
  auto scaleBar = [](const platform::Handle<GameObject>& bar, float progress) {
    if (GameObject* go = bar.Get()) go->transform()->SetLocalScale({1, 1 - progress, 1});
  };
  // One cover starts at the player's points, the other at the total needed for the next level.
  // Between those two heights only the first lies on the gold, and above them both do, which sets
  // the current goal apart from the levels beyond it.
  scaleBar(currentPointsProgress, MapPointsToProgress(std::min(vip->VIPPoints, top)));
  scaleBar(nextTierProgress, MapPointsToProgress(vip->GetVIPPointsToNextLevel()));
  PanelKit::SetText(headerText, vip->isMaxLevel() ? "<b>" + L("VIP_PANEL_MAX_HEADER") + "</b>\n" + L("VIP_PANEL_MAX_DESC")
                                                  : L("VIP_PANEL_IN_PROGRESS"));
  // The count gives way to the "maxed" text as soon as the points reach the highest level's
  // threshold.
  PanelKit::SetText(currentPoints, vip->VIPPoints < top ? Colored("D8D8E3", std::to_string(vip->VIPPoints))
                                                        : Colored("EECA48", L("VIP_PANEL_MAXED")));
  // Index 0 is tier 1, as the builder filled the list.
  for (size_t i = 0; i < vipItemsList.size(); ++i) {
    if (VIPTierItem* item = vipItemsList[i].Get()) item->Init(static_cast<int>(i) + 1);
  }
}

// ---- the information panel ----

void VIPInfoPanel::Start() {
  PanelScript::Start();
  if (VIPModel* vip = VIPModel::instance()) {
    connections_.push_back(vip->OnVIPPointsChanged.Connect([this](int, int) { OnVipLevelChanged(); }));
  }
  if (LocalizationModel::instance != nullptr) {
    // A new language changes the title and the intro too, so it runs all of Init, while new points
    // only affect the list of benefits.
    connections_.push_back(
        LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) { Init(); }));
  }
}

void VIPInfoPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void VIPInfoPanel::Init() {
  SetTitle("VIP_INFO_PANEL_TITLE");
  PanelKit::SetText(introText, "<b>" + L("VIP_INFO_PROGRESS_HEADER") + "</b>\n<b>" +
                                   L("VIP_INFO_WHAT_IS_IT_HEADER") + "</b>\n" + L("VIP_INFO_WHAT_IS_IT_DESC") +
                                   "\n<b>" + L("VIP_INFO_HOW_TO_GET_HEADER") + "</b>\n" +
                                   L("VIP_INFO_HOW_TO_GET_DESC"));
  OnVipLevelChanged();
}

void VIPInfoPanel::OnVipLevelChanged() {
  std::string text = "<b>" + L("VIP_INFO_BENEFITS_HEADER") + "</b>\n";
  // Each row adds its header with a mark and then its description, both found by adding "_HEADER"
  // and "_DESC" to the stem. A new row therefore needs both localisation keys. The mark names the
  // row's level and only its wording depends on whether the benefit is unlocked.
  for (const VIPScreens::BenefitRow& row : VIPScreens::BenefitRows()) {
    const std::string stem = row.stem;
    const std::string mark = row.unlocked() ? ZVTool::Format(L("VIP_INFO_BENEFIT_UNLOCK_LV"), std::to_string(row.level))
                                            : ZVTool::Format(L("VIP_INFO_BENEFIT_AVAILABLE_LV"), std::to_string(row.level));
    text += "<b>" + L(stem + "_HEADER") + "</b>  " + mark + "\n" + L(stem + "_DESC") + "\n";
  }
  PanelKit::SetText(benefitsText, text);
}

VIPProgressPanel* PanelFactory::CreateVIPProgressPanel() {
  // Init runs through the callback, on the panel that Open has made, so callers get it already
  // filled.
  return Open<VIPProgressPanel>({.path = VIPProgressPanel::kTemplatePath, .title = "VIP_PANEL_TITLE"},
                                [](VIPProgressPanel& panel) { panel.Init(); });
}

VIPInfoPanel* PanelFactory::CreateVIPInfoPanel() {
  return Open<VIPInfoPanel>({.path = VIPInfoPanel::kTemplatePath, .title = "VIP_INFO_PANEL_TITLE"},
                            [](VIPInfoPanel& panel) { panel.Init(); });
}
