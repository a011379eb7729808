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
#include "ui/PanelTemplates.h"
#include "ui/UiAudio.h"

namespace {

using PanelKit::AddText;
using PanelKit::L;

using platform::GameObject;

const platform::Color kBlue{0.25f, 0.5f, 0.95f, 1};
const platform::Color kGold{0.95f, 0.75f, 0.2f, 1};

platform::Button* Button(GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Vector2 size, platform::Color tint, const std::string& caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  if (RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>()) text->SetText(caption);
  return go->GetComponent<platform::Button>();
}

void Buy(IAPItem item) {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  // The store, then the server's validation, decide; the pass comes with the accepted purchase.
  if (IAPModel* shop = IAPModel::instance()) shop->PurchaseIAP(item, "", std::nullopt);
}

}  // namespace

IAPItem SeasonPassPanel::SuperProduct() {
  HolidayEventModel* m = HolidayEventModel::instance();
  return m && m->PassType == SeasonPassType::SeasonPass ? IAPItem::seasonpassupgrade
                                                        : IAPItem::seasonpasssuper;
}

void SeasonPassPanel::Init(IAPItem, const std::string& bodyTextId) {
  bodyTextId_ = bodyTextId;
}

void SeasonPassPanel::Start() {
  PanelScript::Start();
  if (platform::Button* b = buyPassButton.Get()) {
    connections_.push_back(b->onClick.Connect([] { Buy(IAPItem::seasonpass); }));
  }
  if (platform::Button* b = buySuperButton.Get()) {
    connections_.push_back(b->onClick.Connect([] { Buy(SuperProduct()); }));
  }
  if (HolidayEventModel* m = HolidayEventModel::instance()) {
    connections_.push_back(m->EventProgressUpdatedDelegate.Connect([this] { RefreshPanel(); }));
  }
  RefreshPanel();
}

void SeasonPassPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void SeasonPassPanel::RefreshPanel() {
  HolidayEventModel* m = HolidayEventModel::instance();
  if (!m) return;
  if (RichTextLabel* body = bodyText.Get()) body->SetText(bodyTextId_.empty() ? "" : L(bodyTextId_));
  const std::optional<RewardClass> rewards = m->GetSeassonPaidRewards(m->OwnsSeasonPass);
  // What the pass adds over the whole path, totalled by kind.
  if (RichTextLabel* list = rewardsText.Get()) {
    list->SetText(rewards && HolidayEventRewardInfo::HasReward(rewards) ? HolidayRewardText(rewards, "   ")
                                                                         : std::string());
  }
  if (RichTextLabel* value = valueText.Get()) {
    value->SetText(HolidayEventModel::GetSeasonPassValue(static_cast<int>(SuperProduct())));
  }
  if (platform::Button* b = buyPassButton.Get()) b->gameObject()->SetActive(!m->OwnsSeasonPass);
  if (platform::Button* b = buySuperButton.Get()) b->gameObject()->SetActive(!m->OwnsSuperSeasonPass());
}

void SeasonCompletePanel::Init(const SeasonRankingInfo::PositionInfo& position) {
  positionInfo = position;
  if (position.PositionIndex == 0) {
    platform::LogError("SeasonRanking", "Season Complete panel should not be shown for non-participants.");
    PerformClose();
    return;
  }
  SetTitle("SEASON_COMPLETE");
  const std::string white = ZVConst::COLORHEX_WHITE;
  const std::string top =
      LocalizationModel::GetLocalizedStringFormat("TOP_PERCENT", SeasonRankingModel::GetPercentString(position.Percentile));
  if (RichTextLabel* text = headerText.Get()) {
    text->SetText(LocalizationModel::GetLocalizedStringFormat("SEASON_COMPLETE_HEADER", white + top + "</color>"));
  }
  const std::string rank = L("SEASON_RANK_NAME_" + position.RankLocName);
  if (RichTextLabel* text = mainText.Get()) {
    text->SetText(LocalizationModel::GetLocalizedStringFormat("SEASON_COMPLETE_MAIN", white + rank + "</color>"));
  }
  if (SeasonBadgeDisplayScript* badge = badgeView.Get()) {
    badge->Init(position.PositionIndex > 0 && position.PositionIndex <= 4
                    ? static_cast<SeasonBadgeRank>(position.PositionIndex)
                    : SeasonBadgeRank::NonParticipant);
  }
  if (RichTextLabel* text = badgeNameText.Get()) text->SetText(rank);
  BonusModel* bonuses = BonusModel::instance();
  const size_t shown = static_cast<size_t>(position.PositionIndex - 1);
  for (size_t i = 0; i < topBadgeBonusTexts.size(); ++i) {
    if (RichTextLabel* text = topBadgeBonusTexts[i].Get()) {
      text->gameObject()->SetActive(i == shown);
      if (i == shown) text->SetText(L("BADGE_BONUS"));
    }
  }
  for (size_t i = 0; i < bottomBadgeBonusTexts.size(); ++i) {
    if (RichTextLabel* text = bottomBadgeBonusTexts[i].Get()) {
      text->gameObject()->SetActive(i == shown);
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

GameObject* BuildPassPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SeasonPassPanel", parent);
  auto* panel = root->AddComponent<SeasonPassPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.4f, 7.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  AddText(box, "Title", {0, 3.0f, -0.1f}, {5, 0.4f}, 0.22f)->SetText(L("SEASON_PASS"));
  panel->bodyText = AddText(box, "Body", {0, 2.4f, -0.1f}, {4.8f, 0.6f}, 0.16f);
  panel->rewardsText = AddText(box, "Rewards", {0, 0.6f, -0.1f}, {4.8f, 2.6f}, 0.2f);
  panel->valueText = AddText(box, "Value", {1.6f, -1.6f, -0.1f}, {1.2f, 0.3f}, 0.18f);
  panel->buyPassButton = Button(box, "BuyPass", {-1.3f, -2.4f, -0.1f}, {2.2f, 0.6f}, kBlue,
                                L("SEASON_PASS"));
  panel->buySuperButton = Button(box, "BuySuperPass", {1.3f, -2.4f, -0.1f}, {2.2f, 0.6f}, kGold,
                                 L("SUPER_SEASON_PASS"));
  return root;
}

GameObject* BuildCompletePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SeasonCompletePanel", parent);
  auto* panel = root->AddComponent<SeasonCompletePanel>();
  PanelTemplates::Parts parts;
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

const platform::TemplateRegistration kPass(SeasonPassPanel::kTemplatePath, &BuildPassPanel);
const platform::TemplateRegistration kComplete(SeasonCompletePanel::kTemplatePath, &BuildCompletePanel);

}  // namespace

SeasonPassPanel* PanelFactory::CreateSeasonPassPanel(IAPItem product, const std::string& bodyTextId) {
  return Open<SeasonPassPanel>({.path = SeasonPassPanel::kTemplatePath, .resourceOverrides = true},
                               [&](SeasonPassPanel& panel) { panel.Init(product, bodyTextId); });
}

SeasonCompletePanel* PanelFactory::CreateSeasonCompletePanel(
    const SeasonRankingInfo::PositionInfo& position) {
  return Open<SeasonCompletePanel>(
      {.path = SeasonCompletePanel::kTemplatePath, .title = "SEASON_COMPLETE"},
      [&](SeasonCompletePanel& panel) { panel.Init(position); });
}
