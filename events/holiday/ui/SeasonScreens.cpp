/*
 * Builds and runs the season pass offer in a large and a small frame, the season-complete panel
 * and the welcome-back banner. The builder functions lay out the objects and fill the component
 * fields; they are registered under the template paths that the PanelFactory functions open, and
 * Init then connects events and fills in the texts. The pass type held by HolidayEventModel
 * decides which product a tab sells and which page opens. A tap on a buy button goes to the shop
 * model, and the accepted purchase comes back to the panel as an event, which records the pass and
 * closes the panel. Fields must be wired before Awake runs, so the builders of components with an
 * Awake here defer it.
 */
#include "events/holiday/ui/SeasonScreens.h"

#include "data/LocalizationModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/SeasonRankingModel.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusModel.h"
#include "shop/IAPModel.h"
#include "ui/PanelKit.h"
#include <cstdlib>
#include "foundation/ZVToolTime.h"
#include "foundation/ZVTime.h"
#include "server/ServerVarsModel.h"
#include "ui/ZVToolTransform.h"
#include "rewards/ui/RewardListItem.h"
#include "rewards/RewardModel.h"
#include "ui/OptionSelector.h"
#include "ui/PageSwitcher.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/VIPModel.h"
#include "ui/PanelTemplates.h"
#include "ui/UiAudio.h"
#include "platform/gfx/SpriteCollection.h"

namespace {

using PanelKit::AddText;
using PanelKit::L;

using platform::GameObject;

const platform::Color kBlue{0.25f, 0.5f, 0.95f, 1};
const platform::Color kGold{0.95f, 0.75f, 0.2f, 1};
const platform::Color kGreen{0.3f, 0.7f, 0.35f, 1};

// Makes a template button and replaces its caption if it has a label. Returns the Button component
// rather than the object, so callers can store it straight into a handle.
platform::Button* Button(GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Vector2 size, platform::Color tint, const std::string& caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  if (RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>()) text->SetText(caption);
  return go->GetComponent<platform::Button>();
}

// Grants nothing itself: ownership is recorded later, in SeasonPassPanel::IAPPurchasedHandler.
void Buy(IAPItem item) {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  // The store, then the server's validation, decide; the pass comes with the accepted purchase.
  if (IAPModel* shop = IAPModel::instance()) shop->PurchaseIAP(item, "", std::nullopt);
}

}  // namespace

// ---- the pass rewards ----

void SeasonPassRewardList::LoadRewardList() {
  // Icons from an earlier load go first, so a second call replaces the rows instead of stacking
  // new icons on them. A handle may already be empty, hence the check.
  for (auto& item : items) {
    if (RewardListItem* i = item.Get()) GameObject::Destroy(i->gameObject());
  }
  items.clear();
  HolidayEventModel* m = HolidayEventModel::instance();
  // Without the event model there are no rewards, and the list stays empty after the clearing
  // above.
  const std::optional<RewardClass> rewards = m ? m->GetSeassonPaidRewards(isSuperSeasonPass) : std::nullopt;
  if (!rewards || rewards->RewardTypes.empty()) return;
  std::vector<RewardID> ids;
  std::vector<std::string> values, itemIds;
  // The three vectors run in parallel: index i in each describes the same reward.
  RewardModel::CombineRewards(*rewards, ids, values, itemIds);
  const size_t count = ids.size();
  // Rounds up, so the first line takes the extra icon of an odd count: 5 rewards split into 3 and
  // 2, and a single one goes on the first line.
  const size_t firstLine = (count + 1) / 2;
  const RewardListHooks& looks = RewardListHooks::Get();
  for (size_t i = 0; i < count; ++i) {
    if (ids[i] == RewardID::None) continue;
    // The filter for owned looks applies to lists of two or more; a sole reward is shown even if
    // the player has it.
    if (count > 1) {
      // Looks already owned, or not looks at all, are no news.
      if (ids[i] == RewardID::Avatar && (!looks.isAvatar(values[i]) || looks.isAvatarUnlocked(values[i]))) continue;
      if (ids[i] == RewardID::Title) {
        // atoi gives 0 for text that is not a number, so the test for 0 also drops values that
        // name no title.
        const int title = std::atoi(values[i].c_str());
        if (title == 0 || looks.isTitleOwned(title)) continue;
      }
    }
    GameObject* line = (i < firstLine ? rewardListFirstLine : rewardListSecondLine).Get();
    if (!line) continue;
    const size_t slot = i < firstLine ? i : i - firstLine;
    const size_t inLine = i < firstLine ? firstLine : count - firstLine;
    // Centres the row on its parent: with spacing 0.8, three slots stand at -0.8, 0 and 0.8, two
    // at -0.4 and 0.4. Slots come from the index in the combined list, so a skipped reward still
    // counts for its place.
    const float x = (static_cast<float>(slot) - 0.5f * static_cast<float>(inLine - 1)) * spacing;
    RewardListItem* item = RewardListItem::Create(line, {x, 0, -0.1f});
    if (!item) continue;
    item->Init(ids[i], values[i], itemIds[i], true);
    item->SetRewardNameTextVisible(false);
    ZVTool::SetLayerRecursively(item->gameObject(), line->layer());
    PanelTemplates::DrawWithPanel(item->gameObject());
    items.emplace_back(item);
  }
}

void SeasonVipRewardsSectionListItem::Init(int id) {
  // Stored before the check, so an UpdateText that still reaches a line being removed finds the
  // negative number and does nothing.
  rewardId = id;
  if (id < 0) {
    GameObject::Destroy(gameObject());
    return;
  }
  UpdateText();
}

void SeasonVipRewardsSectionListItem::UpdateText() {
  // Also covers a line not yet initialised, whose number starts at -1.
  if (rewardId < 0) return;
  // The number is part of the text key: 2 gives SEASON_PASS_EXTRA2.
  PanelKit::SetText(rewardDescText, "<sprite name=checkmark> " + L("SEASON_PASS_EXTRA" + std::to_string(rewardId)));
}

// ---- a tab ----

IAPItem SeasonPassInfoTab::productIAPItem() const {
  // Worked out from the model at each call and not stored, so a tap on the buy button uses the
  // pass type of that moment. Without a model the super tab falls back to the full super pass.
  if (!isSuperSeason) return IAPItem::seasonpass;
  HolidayEventModel* m = HolidayEventModel::instance();
  return m && m->PassType == SeasonPassType::SeasonPass ? IAPItem::seasonpassupgrade : IAPItem::seasonpasssuper;
}

// The language event is heard from here on, possibly before Init; UpdateText then works with the
// default descriptionID.
void SeasonPassInfoTab::Awake() {
  if (platform::Button* b = buyButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { BuyButtonHandler(); }));
  }
  connections_.push_back(SettingsText::ConnectLanguageChanged([this](Language) { UpdateText(); }));
}

void SeasonPassInfoTab::OnDestroy() {
  // The callbacks capture a raw this, so the connections must not outlive the tab.
  connections_.clear();
}

void SeasonPassInfoTab::Init(const std::string& bodyDescriptionId) {
  // Has to precede UpdateText, which reads descriptionID. The given id shows for the plain pass
  // alone: for the upgrade and the super pass, UpdateText puts their own key in its place. An
  // empty id keeps the current key.
  if (!bodyDescriptionId.empty()) descriptionID = bodyDescriptionId;
  if (ShopCostScript* cost = shopCostScript.Get()) cost->SetIAPCost(productIAPItem());
  UpdateText();
  for (size_t k = 0; k < vipRewardList.size(); ++k) {
    // Perk keys count from 1, the vector from 0: the first line gets SEASON_PASS_EXTRA1. The small
    // layout has no perk lines, so the loop does nothing there.
    if (SeasonVipRewardsSectionListItem* line = vipRewardList[k].Get()) line->Init(static_cast<int>(k) + 1);
  }
  PanelKit::SetText(value, HolidayEventModel::GetSeasonPassValue(static_cast<int>(productIAPItem())));
}

void SeasonPassInfoTab::UpdateText() {
  const char* title = "SEASON_PASS_TITLE";
  const char* heading = "PREMIUM_REWARDS";
  // The choice is made again at each call, so a language change after the pass type has changed
  // also brings the wording of the new product.
  switch (productIAPItem()) {
    case IAPItem::seasonpassupgrade:
      descriptionID = "UPGRADE_SEASON_PASS_DESC1";
      heading = "UPGRADE_PREMIUM_REWARDS";
      title = "UPGRADE_SEASON_PASS_TITLE";
      break;
    case IAPItem::seasonpasssuper:
      descriptionID = "SUPER_SEASON_PASS_DESC1";
      heading = "SUPER_PREMIUM_REWARDS";
      title = "SUPER_SEASON_PASS_TITLE";
      break;
    // The plain pass keeps the two keys set above and whatever descriptionID Init left.
    default: break;
  }
  PanelKit::SetText(titleText, L(title));
  PanelKit::SetText(premiumRewardsTitleText, L(heading));
  PanelKit::SetText(premiumRewardsDescText, L(descriptionID));
  PanelKit::SetText(vipRewardTitleText, L("SEASON_PASS_EXTRA_TITLE"));
  PanelKit::SetText(vipRewardDescText, L("SEASON_PASS_EXTRA_DESC"));
  for (auto& line : vipRewardList) {
    if (SeasonVipRewardsSectionListItem* l = line.Get()) l->UpdateText();
  }
}

void SeasonPassInfoTab::BuyButtonHandler() {
  Buy(productIAPItem());
}

// ---- the panel ----

std::string SeasonPassPanel::TimerText(DateTime now) {
  // Takes the time as a parameter, so the result depends on the model and the argument, not on
  // reading the clock here. Both ends count as running: at exactly EndDate the line still shows a
  // span of zero, and the over text starts after it. A time before StartDate gives the over text
  // too.
  HolidayEventModel* m = HolidayEventModel::instance();
  if (!m || !m->HasEventId() || now < m->StartDate || m->EndDate < now) return L("EVENT_IS_OVER");
  return LocalizationModel::GetLocalizedStringFormat("SEASON_PASS_DESC2", ZVTool::ShowTimeSpan(m->EndDate - now));
}

void SeasonPassPanel::Init(IAPItem product, const std::string& bodyTextId) {
  if (IAPModel* shop = IAPModel::instance()) {
    // The delegate reports purchases in general, not just those started from this panel, so the
    // handler sorts them by product.
    connections_.push_back(shop->iAPPurchasedDelegate.Connect([this](IAPItem item) { IAPPurchasedHandler(item); }));
  }
  connections_.push_back(SettingsText::ConnectLanguageChanged([this](Language) { UpdateTimerText(); }));
  if (PageSwitcher* pages = pageSwitcher.Get()) {
    // Connected before SetSelectedTab runs below, so the page chosen there can already recolour
    // the panel.
    connections_.push_back(pages->OnPageSwitched.Connect([this] { UpdateColors(); }));
  }
  if (platform::Button* b = seasonPassTabButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PanelKit::PlayTap();
      // The index refers to the order of the pages vector filled in BuildPassPanelOf: 0 is the
      // pass, 1 the super pass.
      if (PageSwitcher* pages = pageSwitcher.Get()) pages->ActiveIndex(0);
    }));
  }
  if (platform::Button* b = superSeasonPassTabButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PanelKit::PlayTap();
      if (PageSwitcher* pages = pageSwitcher.Get()) pages->ActiveIndex(1);
    }));
  }
  // The title band names the event the pass belongs to.
  HolidayEventModel* event = HolidayEventModel::instance();
  // The generic title serves both when there is no event model and when the event has no visual
  // data.
  const HolidayEventVisualData* look = event ? event->LoadVisualData() : nullptr;
  SetTitle(look ? look->eventPanelTitleKey : "EVENT_PANEL_TITLE");
  // Refreshes the time left once a second; the direct call after it fills the line without waiting
  // for the first tick.
  InvokeRepeating("UpdateTimerText", 0, 1, [this] { UpdateTimerText(); });
  UpdateTimerText();
  for (SeasonPassInfoTab* tab : {seasonPassInfoTab.Get(), superSeasonPassInfoTab.Get()}) {
    if (tab) tab->Init(bodyTextId);
  }
  // Colours the panel for the current page even if choosing the tab next brings no page-switched
  // event. SetSelectedTab comes last because it may close the panel.
  UpdateColors();
  SetSelectedTab(product);
}

// Chooses the page from what the player owns first and the requested product second. A player with
// the plain pass gets the upgrade whatever was asked for; a free player gets the requested
// product, or, for None, one picked by VIP points. Without a model the player counts as free.
void SeasonPassPanel::SetSelectedTab(IAPItem product) {
  HolidayEventModel* m = HolidayEventModel::instance();
  const SeasonPassType owned = m ? m->PassType : SeasonPassType::Free;
  if (owned == SeasonPassType::SuperSeasonPass) {
    // Nothing is left to buy.
    PerformClose();
    return;
  }
  IAPItem chosen = product;
  if (owned == SeasonPassType::SeasonPass) {
    chosen = IAPItem::seasonpassupgrade;
  } else if (product == IAPItem::None) {
    const VIPModel* vip = VIPModel::instance();
    // At or above the threshold the super pass is put forward; below it, or without a VIP model,
    // the plain one.
    chosen = vip && vip->VIPPoints >= ServerVarsModel::displaySuperVIPPointsNeeded ? IAPItem::seasonpasssuper
                                                                                 : IAPItem::seasonpass;
  }
  // The tabs appear when there is a real choice: a free player and no requested product. Otherwise
  // the page is fixed. For example, a free player sent here for seasonpass sees page 0 without
  // tabs, while None shows the tabs.
  PanelKit::Show(tabsContainer, owned != SeasonPassType::SeasonPass && product == IAPItem::None);
  // The upgrade and the full super pass share page 1; productIAPItem on that tab tells them apart.
  if (PageSwitcher* pages = pageSwitcher.Get()) pages->ActiveIndex(chosen == IAPItem::seasonpass ? 0 : 1);
}

void SeasonPassPanel::UpdateColors() {
  // Without a page switcher the first tab's colours apply.
  const bool first = !pageSwitcher.Get() || pageSwitcher->ActiveIndex() == 0;
  auto tint = [](const std::vector<platform::Handle<platform::Sprite>>& items, const platform::Color& color) {
    for (const auto& item : items) {
      if (platform::Sprite* sprite = item.Get()) sprite->color = color;
    }
  };
  tint(baseColorItems, first ? firstTabBaseColor : secondTabBaseColor);
  tint(shadowColorItems, first ? firstTabShadowColor : secondTabShadowColor);
  tint(borderColorItems, first ? firstTabBorderColor : secondTabBorderColor);
}

void SeasonPassPanel::UpdateTimerText() {
  PanelKit::SetText(subDescText, TimerText(ZVTime::currentTimeUTC()));
}

void SeasonPassPanel::IAPPurchasedHandler(IAPItem product) {
  // Other products bought while the panel is open leave it untouched.
  if (!ShopFormulas::IsSeasonPass(product)) return;
  // Recorded before closing, so code that runs on the close already sees the new pass type.
  if (HolidayEventModel* m = HolidayEventModel::instance()) m->SetSeasonPassOwned(product);
  PerformClose();
}

void SeasonPassPanel::OnDestroy() {
  // Dropped before the base teardown, so no shop, language or page event can reach a
  // half-destroyed panel.
  connections_.clear();
  PanelScript::OnDestroy();
}

void SeasonCompletePanel::Init(const SeasonRankingInfo::PositionInfo& position) {
  positionInfo = position;
  // Index 0 marks a player without a rank. The return must stay ahead of the subtraction below,
  // where 0 would become -1 and wrap to a huge size_t.
  if (position.PositionIndex == 0) {
    platform::LogError("SeasonRanking", "Season Complete panel should not be shown for non-participants.");
    PerformClose();
    return;
  }
  SetTitle("SEASON_COMPLETE");
  // An opening colour tag; each use below closes it with its own end tag, so the inserted words
  // alone turn white within the sentence.
  const std::string white = ZVConst::COLORHEX_WHITE;
  const std::string top =
      LocalizationModel::GetLocalizedStringFormat("TOP_PERCENT", SeasonRankingModel::GetPercentString(position.Percentile));
  if (RichTextLabel* text = headerText.Get()) {
    text->SetText(LocalizationModel::GetLocalizedStringFormat("SEASON_COMPLETE_HEADER", white + top + "</color>"));
  }
  // The rank's name comes from a key ending in RankLocName and serves twice: in the main sentence
  // and under the badge.
  const std::string rank = L("SEASON_RANK_NAME_" + position.RankLocName);
  if (RichTextLabel* text = mainText.Get()) {
    text->SetText(LocalizationModel::GetLocalizedStringFormat("SEASON_COMPLETE_MAIN", white + rank + "</color>"));
  }
  if (SeasonBadgeDisplayScript* badge = badgeView.Get()) {
    // The cast is made for 1 to 4 only; other values show the non-participant badge instead of an
    // enum value out of that range.
    badge->Init(position.PositionIndex > 0 && position.PositionIndex <= 4
                    ? static_cast<SeasonBadgeRank>(position.PositionIndex)
                    : SeasonBadgeRank::NonParticipant);
  }
  if (RichTextLabel* text = badgeNameText.Get()) text->SetText(rank);
  BonusModel* bonuses = BonusModel::instance();
  // Positions count from 1, the label vectors from 0: position 1 shows pair 0 and position 4 pair
  // 3. A position of 6 gives 5, which matches none of the four pairs built, so all bonus lines
  // stay hidden.
  const size_t shown = static_cast<size_t>(position.PositionIndex - 1);
  for (size_t i = 0; i < topBadgeBonusTexts.size(); ++i) {
    if (RichTextLabel* text = topBadgeBonusTexts[i].Get()) {
      // Switches every label, on or off, so calling Init again with another rank leaves no earlier
      // line visible.
      text->gameObject()->SetActive(i == shown);
      if (i == shown) text->SetText(L("BADGE_BONUS"));
    }
  }
  for (size_t i = 0; i < bottomBadgeBonusTexts.size(); ++i) {
    if (RichTextLabel* text = bottomBadgeBonusTexts[i].Get()) {
      text->gameObject()->SetActive(i == shown);
      // The amount needs the bonus model for its wording; without it the label is switched on but
      // its text is not set.
      if (i == shown && bonuses) {
        text->SetText(bonuses->GetBonusDisplayStringPrefix(ZVDouble(position.BadgeBonusAmount), position.BadgeBonus,
                                                           white, true) +
                      " " + bonuses->GetBonusDisplayStringPostfix(position.BadgeBonus));
      }
    }
  }
  SetYesButtonText("NICE");
}

namespace {

// The small layout leaves out the perks and lifts the buy button under the rewards.
SeasonPassInfoTab* BuildInfoTab(GameObject* page, bool super, bool small) {
  auto* tab = page->AddComponent<SeasonPassInfoTab>();
  // Set while Awake is deferred by the caller: productIAPItem reads this flag to pick the product,
  // and the reward list below gets the same value to load the matching track.
  tab->isSuperSeason = super;
  tab->titleText = AddText(page, "Title", {-0.4f, 2.3f, -0.1f}, {3.8f, 0.4f}, 0.24f);
  GameObject* badge = PanelTemplates::AddButton(page, "Value", {2.0f, 2.3f, -0.1f}, {0.8f, 0.5f}, kGreen);
  // The button template serves here as a coloured box with a label; disabled, it takes no taps.
  if (auto* b = badge->GetComponent<platform::Button>()) b->SetEnabled(false);
  tab->value = badge->GetComponentInChildren<RichTextLabel>();
  tab->premiumRewardsTitleText = AddText(page, "RewardsTitle", {0, 1.75f, -0.1f}, {4.8f, 0.3f}, 0.18f);
  tab->premiumRewardsDescText = AddText(page, "RewardsDesc", {0, 1.35f, -0.1f}, {4.8f, 0.5f}, 0.13f);
  GameObject* rewards = PanelKit::AddGroup(page, "RewardList", {0, 0, -0.1f});
  auto* list = rewards->AddComponent<SeasonPassRewardList>();
  list->isSuperSeasonPass = super;
  list->rewardListFirstLine = PanelKit::AddGroup(rewards, "FirstLine", {0, 0.6f, 0});
  list->rewardListSecondLine = PanelKit::AddGroup(rewards, "SecondLine", {0, -0.35f, 0});
  tab->rewardList = list;
  if (!small) {
    tab->vipRewardTitleText = AddText(page, "PerksTitle", {0, -1.05f, -0.1f}, {4.8f, 0.3f}, 0.17f);
    tab->vipRewardDescText = AddText(page, "PerksDesc", {0, -1.38f, -0.1f}, {4.8f, 0.28f}, 0.13f);
  }
  // The small layout runs no rounds, so vipRewardList stays empty and the tab's loops over it do
  // nothing. The large one places its lines at -1.72, -2.02 and -2.32, above the buy button at
  // -3.1.
  for (int i = 0; i < (small ? 0 : 3); ++i) {
    GameObject* line = PanelKit::AddGroup(page, "Perk" + std::to_string(i + 1),
                                          {0, -1.72f - 0.3f * static_cast<float>(i), -0.1f});
    auto* perk = line->AddComponent<SeasonVipRewardsSectionListItem>();
    perk->rewardDescText = AddText(line, "Text", {0, 0, 0}, {4.6f, 0.28f}, 0.13f);
    tab->vipRewardList.emplace_back(perk);
  }
  GameObject* buy = PanelTemplates::AddButton(page, "BuyButton", {0, small ? -1.35f : -3.1f, -0.1f}, {2.8f, 0.7f},
                                              super ? kGold : kBlue);
  tab->buyButton = buy->GetComponent<platform::Button>();
  // The cost script writes into the button's own label, so the caption is the price, set through
  // SetIAPCost in the tab's Init.
  auto* cost = buy->AddComponent<ShopCostScript>();
  cost->costText = buy->GetComponentInChildren<RichTextLabel>();
  cost->buttonSprite = buy->GetComponent<platform::Sprite>();
  tab->shopCostScript = cost;
  return tab;
}

GameObject* BuildPassPanelOf(GameObject* parent, bool small) {
  // AddComponent comes before the fields are filled. Were Awake to run at once, SeasonPassInfoTab
  // would find no buyButton and the button would stay unconnected; the scope holds it back until
  // the tree is wired.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(small ? "SeasonPassSmallPanel" : "SeasonPassPanel", parent);
  auto* panel = root->AddComponent<SeasonPassPanel>();
  PanelTemplates::Parts parts;
  // The frame's own buttons and description are left out, because each page brings its buy button
  // and texts.
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.4f, small ? 6.6f : 8.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // The small panel's parts stand as the large one's, lowered into its shorter frame.
  GameObject* box = small ? PanelKit::AddGroup(panel->panelGO.Get(), "Content", {0, -1.0f, 0})
                          : panel->panelGO.Get();
  // The band behind the tabs takes the active tab's colour.
  GameObject* tabs = PanelKit::AddGroup(box, "Tabs", {0, 2.95f, -0.1f});
  panel->tabsContainer = tabs;
  GameObject* band = PanelTemplates::AddButton(tabs, "Band", {0, 0, 0.05f}, {5.2f, 0.55f}, {1, 1, 1, 1});
  // The band is a background, so its button is switched off and its caption emptied below.
  if (auto* b = band->GetComponent<platform::Button>()) b->SetEnabled(false);
  if (RichTextLabel* none = band->GetComponentInChildren<RichTextLabel>()) none->SetText("");
  // Created white, the band takes its colour from UpdateColors, which walks this list at each page
  // switch.
  panel->baseColorItems.emplace_back(band->GetComponent<platform::Sprite>());
  panel->firstTabBaseColor = kBlue;
  panel->secondTabBaseColor = kGold;
  // Under the frame's title, over the tabs.
  panel->subDescText = AddText(box, "TimeLeft", {0, 3.38f, -0.1f}, {5.0f, 0.25f}, 0.15f);
  panel->seasonPassTabButton = Button(tabs, "SeasonPassTab", {-1.3f, 0, 0}, {2.4f, 0.45f}, kBlue, L("SEASON_PASS"));
  panel->superSeasonPassTabButton =
      Button(tabs, "SuperSeasonPassTab", {1.3f, 0, 0}, {2.4f, 0.45f}, kGold, L("SUPER_SEASON_PASS"));
  for (platform::Button* tab : {panel->seasonPassTabButton.Get(), panel->superSeasonPassTabButton.Get()}) {
    if (RichTextLabel* caption = tab->gameObject()->GetComponentInChildren<RichTextLabel>()) {
      caption->label()->fontSize = 0.18f;
    }
  }
  GameObject* pass = PanelKit::AddGroup(box, "SeasonPassPage");
  GameObject* super = PanelKit::AddGroup(box, "SuperSeasonPassPage");
  panel->seasonPassInfoTab = BuildInfoTab(pass, false, small);
  panel->superSeasonPassInfoTab = BuildInfoTab(super, true, small);
  auto* pages = root->AddComponent<PageSwitcher>();
  // The order is a contract: the tab buttons, SetSelectedTab and UpdateColors all take 0 for the
  // pass and 1 for the super pass.
  pages->pages = {pass, super};
  panel->pageSwitcher = pages;
  return root;
}

// A wrapper with the parent as its single parameter, the form in which a builder is registered
// below; the small variant does the same.
GameObject* BuildPassPanel(GameObject* parent) {
  return BuildPassPanelOf(parent, false);
}

GameObject* BuildSmallPassPanel(GameObject* parent) {
  return BuildPassPanelOf(parent, true);
}

GameObject* BuildCompletePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SeasonCompletePanel", parent);
  auto* panel = root->AddComponent<SeasonCompletePanel>();
  PanelTemplates::Parts parts;
  // The yes button stays in the frame: Init gives it its caption.
  parts.noButton = false;
  parts.description = false;
  // Tall enough for the header to stand under the frame's title.
  parts.size = {5.0f, 4.8f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->headerText = AddText(box, "Header", {0, 1.35f, -0.1f}, {4.6f, 0.4f}, 0.2f);
  panel->badgeView = SeasonBadgeDisplayScript::Create(PanelKit::AddGroup(box, "Badge", {-1.6f, 0.35f, -0.1f}));
  panel->badgeNameText = AddText(box, "BadgeName", {-1.6f, -0.3f, -0.1f}, {1.6f, 0.3f}, 0.15f);
  panel->mainText = AddText(box, "Main", {0.8f, 0.75f, -0.1f}, {3.0f, 0.6f}, 0.14f);
  // Four pairs for the ranks 1 to 4 that Init accepts. All stand at the same place, so they start
  // hidden; with two visible, their texts would overlap.
  for (int i = 0; i < 4; ++i) {
    // One pair per badge rank; the layout of each may differ, the code shows the reached one's.
    RichTextLabel* top = AddText(box, "BadgeBonusTop" + std::to_string(i + 1), {0.8f, 0.1f, -0.1f}, {3.0f, 0.3f}, 0.14f);
    RichTextLabel* bottom =
        AddText(box, "BadgeBonusBottom" + std::to_string(i + 1), {0.8f, -0.25f, -0.1f}, {3.0f, 0.3f}, 0.14f);
    top->gameObject()->SetActive(false);
    bottom->gameObject()->SetActive(false);
    panel->topBadgeBonusTexts.push_back(top);
    panel->bottomBadgeBonusTexts.push_back(bottom);
  }
  return root;
}

// These constants exist for their constructors, which tie each path to its builder during static
// initialisation. The paths are the ones the PanelFactory functions below ask for, so both sides
// must use the same constant.
const platform::TemplateRegistration kPass(SeasonPassPanel::kTemplatePath, &BuildPassPanel);
const platform::TemplateRegistration kSmallPass(SeasonPassPanel::kSmallTemplatePath, &BuildSmallPassPanel);
const platform::TemplateRegistration kComplete(SeasonCompletePanel::kTemplatePath, &BuildCompletePanel);

}  // namespace

// ---- the welcome-back banner ----

void SeasonPassBannerScript::Awake() {
  connections_.push_back(SettingsText::ConnectLanguageChanged([this](Language) { UpdateLocalization(); }));
  // Progress events refresh the texts as well as language changes; without a model the banner
  // follows the language alone.
  if (HolidayEventModel* model = HolidayEventModel::instance()) {
    connections_.push_back(model->EventProgressUpdatedDelegate.Connect([this] { UpdateLocalization(); }));
  }
  if (platform::Button* tap = seasonPassClickArea.Get()) {
    connections_.push_back(tap->onClick.Connect([this] { OnButtonClicked(); }));
  }
  // Fills the lines once now, since the connections above act only on later changes.
  UpdateLocalization();
}

void SeasonPassBannerScript::OnDestroy() { connections_.clear(); }

void SeasonPassBannerScript::SetVisible(bool visible) {
  // Switches the child object and not the banner's own, so the component keeps its connections and
  // can show the offer again.
  if (GameObject* offer = seasonPassOffer.Get()) offer->SetActive(visible);
}

void SeasonPassBannerScript::UpdateLocalization() {
  const std::pair<RichTextLabel*, const char*> lines[] = {
      {seasonPassDec1.Get(), "SEASON_PASS_BANNER_DESC1"},
      {seasonPassDec2.Get(), "SEASON_PASS_BANNER_DESC2"},
      {seasonPassDec3.Get(), "SEASON_PASS_BANNER_DESC3"}};
  for (const auto& [text, id] : lines) {
    // Labels that are not wired are passed over, so a layout may leave some out.
    if (text) text->SetText(L(id));
  }
}

void SeasonPassBannerScript::OnButtonClicked() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  // None lets the panel pick the tab by owned pass and VIP points and show its tabs; the empty
  // text id keeps the default description.
  PanelFactory::CreateSeasonPassPanel(IAPItem::None, "");
}

SeasonPassBannerScript* SeasonPassBannerScript::Create(GameObject* holder) {
  if (holder == nullptr) return nullptr;
  // Awake connects seasonPassClickArea, which is assigned further down; without the deferral it
  // would find the handle empty and taps would do nothing.
  platform::DeferAwakeScope defer;
  auto* banner = holder->AddComponent<SeasonPassBannerScript>();
  GameObject* offer = PanelKit::AddGroup(holder, "SeasonPassOffer");
  banner->seasonPassOffer = offer;
  // The whole band is the button; the title and its line on the left, the call on the right.
  GameObject* band = PanelTemplates::AddButton(offer, "Band", {0, 0, 0}, {4.8f, 0.95f}, kGold);
  // The template's caption is emptied because the banner lays its own text labels over the band.
  if (RichTextLabel* none = band->GetComponentInChildren<RichTextLabel>()) none->SetText("");
  // Plain faces in the pass's colours: a box without a picture would take one from its name.
  auto paint = [](GameObject* go, platform::Color tint) {
    if (auto* face = go->GetComponent<platform::Sprite>()) {
      face->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
      face->color = tint;
    }
  };
  paint(band, {0.55f, 0.36f, 0.08f, 1});
  banner->seasonPassClickArea = band->GetComponent<platform::Button>();
  GameObject* icon = PanelKit::AddGroup(offer, "Icon", {-1.95f, 0, -0.15f});
  auto* picture = icon->AddComponent<platform::Sprite>();
  picture->SetSprite(platform::SpriteCollection::Get("HolidayEventCollection"), "iconSuperSeasonPass");
  picture->size = {0.7f, 0.7f};
  picture->showName = false;
  banner->seasonPassDec1 = AddText(offer, "Desc1", {-0.35f, 0.2f, -0.15f}, {2.3f, 0.4f}, 0.24f);
  banner->seasonPassDec2 = AddText(offer, "Desc2", {-0.35f, -0.2f, -0.15f}, {2.3f, 0.34f}, 0.15f);
  GameObject* call = PanelTemplates::AddButton(offer, "Call", {1.65f, 0, -0.1f}, {1.25f, 0.55f}, kBlue);
  // The call box is there for its look and label; the tap handler hangs on the band, so this
  // button is disabled.
  if (auto* b = call->GetComponent<platform::Button>()) b->SetEnabled(false);
  paint(call, kBlue);
  banner->seasonPassDec3 = call->GetComponentInChildren<RichTextLabel>();
  if (RichTextLabel* text = banner->seasonPassDec3.Get()) text->label()->fontSize = 0.16f;
  PanelTemplates::DrawWithPanel(holder);
  return banner;
}

SeasonPassPanel* PanelFactory::CreateSeasonPassPanel(IAPItem product, const std::string& bodyTextId) {
  // Init runs as part of opening. For a player who owns the super pass it closes the panel again,
  // so callers should not count on the returned panel staying open.
  return Open<SeasonPassPanel>({.path = SeasonPassPanel::kTemplatePath, .resourceOverrides = true},
                               [&](SeasonPassPanel& panel) { panel.Init(product, bodyTextId); });
}

SeasonPassPanel* PanelFactory::CreateSmallSeasonPassPanel(IAPItem product, const std::string& bodyTextId) {
  // The same panel class and Init as the large one; the template path selects the shorter layout
  // without perks.
  return Open<SeasonPassPanel>({.path = SeasonPassPanel::kSmallTemplatePath},
                               [&](SeasonPassPanel& panel) { panel.Init(product, bodyTextId); });
}

SeasonCompletePanel* PanelFactory::CreateSeasonCompletePanel(
    const SeasonRankingInfo::PositionInfo& position) {
  // As with the pass panel, Init may refuse: position 0 is logged and the panel closes during
  // opening, so callers should ask for it for ranked players.
  return Open<SeasonCompletePanel>(
      {.path = SeasonCompletePanel::kTemplatePath, .title = "SEASON_COMPLETE"},
      [&](SeasonCompletePanel& panel) { panel.Init(position); });
}
