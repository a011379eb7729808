// The tome's panels in plain panel parts, registered under their template paths, and the slots
// of the lower folders that the screens answer: the heroes tab's tome button and the tome panel
// the card model opens.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "data/LocalizationModel.h"
#include "heroes/HelperScreenHooks.h"
#include "heroes/HelperTabScript.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "server/ServerVarsModel.h"
#include "raid/cards/ui/GachaBearDialogue.h"
#include "player/screens/ScreenKit.h"
#include "tome/GorakSoulsModel.h"
#include "tome/TomeHooks.h"
#include "tome/ui/TomeScreens.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;
using platform::Handle;

namespace {

using PanelKit::AddText;

constexpr platform::Color kTabTint{0.35f, 0.25f, 0.55f, 1};
constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};

platform::Button* Button(GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Vector2 size, Handle<RichTextLabel>* caption = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, kButtonTint);
  if (caption) *caption = go->GetComponentInChildren<RichTextLabel>();
  return go->GetComponent<platform::Button>();
}

GameObject* Page(GameObject* parent, const char* name) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition({0, -0.4f, -0.1f});
  return go;
}

void BuildCollection(GameObject* page, GorakCardPanel* panel) {
  auto* sub = page->AddComponent<GorakCardCollectionSubpanel>();
  sub->progressText = AddText(page, "Progress", {-0.6f, 3.6f, 0}, {3.8f, 0.35f}, 0.22f);
  // The card slots, a grid from the top left; the filter menu floats over them.
  GameObject* list = GameObject::Create("ListItemsParent", page);
  list->SetLayer(page->layer());
  list->transform()->SetLocalPosition({0, 3.0f, -0.05f});
  sub->listItemsParent = list;
  sub->cellSize = {0.68f, 0.38f};
  sub->upgradeAllButton = Button(page, "UpgradeAll", {0, -3.6f, 0}, {2.4f, 0.55f}, &sub->upgradeAllText);
  GameObject* badge = PanelTemplates::AddLabel(sub->upgradeAllButton.Get()->gameObject(), "Notification",
                                               {1.1f, 0.22f, -0.2f}, {0.2f, 0.2f}, 0.2f);
  badge->GetComponent<RichTextLabel>()->SetText("!");
  sub->levelUpAllButtonNotification = badge;
  Handle<RichTextLabel> caption;
  sub->statsButton = Button(page, "Stats", {2.1f, -3.6f, 0}, {1.0f, 0.55f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(LocalizationModel::GetLocalizedString("GORAK_STATS"));
  sub->filterButton = Button(page, "Filter", {2.1f, 3.6f, 0}, {1.1f, 0.42f}, &sub->filterSprite);
  GameObject* menu = PanelTemplates::AddButton(page, "FilterPanel", {0, 0.3f, -0.3f}, {3.0f, 3.6f},
                                               {0.12f, 0.1f, 0.16f, 0.95f});
  sub->filterCloseButton = menu->GetComponent<platform::Button>();
  if (auto* t = menu->GetComponentInChildren<RichTextLabel>()) t->SetText("");
  GameObject* entries = GameObject::Create("FilterParent", menu);
  entries->SetLayer(menu->layer());
  entries->transform()->SetLocalPosition({0, 0.2f, -0.05f});
  sub->filterParent = entries;
  sub->filterPanel = menu;
  menu->SetActive(false);
  panel->collectionSubPanel = sub;
}

void BuildGacha(GameObject* page, GorakCardPanel* panel) {
  auto* sub = page->AddComponent<GorakGachaSubPanel>();
  sub->soulsText = AddText(page, "Souls", {0, 3.6f, 0}, {5, 0.35f}, 0.24f);
  sub->levelText = AddText(page, "Level", {0, 3.15f, 0}, {5, 0.3f}, 0.2f);
  // The summon level's progress bar under its level.
  GameObject* bar = GameObject::Create("LevelSlider", page);
  bar->SetLayer(page->layer());
  bar->transform()->SetLocalPosition({0, 2.8f, 0});
  ScreenKit::Box(bar, "UICollection", "white", {sub->levelSliderWidth, 0.18f}, {0.15f, 0.12f, 0.2f, 1});
  GameObject* fill = GameObject::Create("Fill", bar);
  fill->SetLayer(page->layer());
  fill->transform()->SetLocalPosition({0, 0, -0.01f});
  sub->levelSliderFill = ScreenKit::Box(fill, "UICollection", "white", {0, 0.18f}, {0.55f, 0.35f, 0.85f, 1});
  sub->levelSliderText = AddText(bar, "Text", {0, 0, -0.02f}, {sub->levelSliderWidth, 0.18f}, 0.13f);
  GameObject* diamonds = GameObject::Create("DiamondCurrencyGroup", page);
  diamonds->SetLayer(page->layer());
  diamonds->transform()->SetLocalPosition({1.9f, 3.6f, 0});
  sub->diamondText = AddText(diamonds, "Diamonds", {0, 0, 0}, {1.5f, 0.35f}, 0.2f);
  sub->diamondCurrencyGroup = diamonds;
  GameObject* banner = PanelTemplates::AddButton(page, "Banner", {0, 1.2f, 0}, {3.5f, 2.6f},
                                                 {0.25f, 0.2f, 0.3f, 1});
  sub->bannerButton = banner->GetComponent<platform::Button>();
  sub->bannerText = banner->GetComponentInChildren<RichTextLabel>();
  // The summoning bear's greeting, over the banner's corner.
  GameObject* bubble = GameObject::Create("BearDialogue", page);
  bubble->transform()->SetLocalPosition({1.1f, 2.3f, -0.2f});
  auto* dialogue = bubble->AddComponent<GachaBearDialogue>();
  dialogue->bearTransform = banner;
  dialogue->followOffset = {1.1f, 1.1f, 0};
  dialogue->dialogueSprite = ScreenKit::Box(bubble, "UICollection", "speechBubble", {2.2f, 0.7f}, platform::Color::White());
  dialogue->dialogueText = ScreenKit::Text(bubble, "Text", {0, 0, -0.02f}, {2.0f, 0.6f}, 0.13f, platform::TextAnchor::MiddleCenter);
  Handle<RichTextLabel> arrow;
  sub->bannerButtonLeft = Button(page, "BannerLeft", {-2.3f, 1.2f, -0.05f}, {0.5f, 0.6f}, &arrow);
  if (RichTextLabel* t = arrow.Get()) t->SetText("<");
  sub->bannerButtonRight = Button(page, "BannerRight", {2.3f, 1.2f, -0.05f}, {0.5f, 0.6f}, &arrow);
  if (RichTextLabel* t = arrow.Get()) t->SetText(">");
  const size_t buttons = std::max<size_t>(1, ServerVarsModel::summonAmounts.size());
  for (size_t i = 0; i < buttons; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(buttons - 1) / 2) * 1.8f;
    Handle<RichTextLabel> caption;
    platform::Button* summon = Button(page, "Summon" + std::to_string(i), {x, -1.6f, 0}, {1.6f, 0.8f}, &caption);
    sub->summonButtons.emplace_back(summon);
    if (RichTextLabel* top = caption.Get()) top->transform()->SetLocalPosition({0, 0.16f, -0.01f});
    sub->summonButtonTexts.push_back(caption);
    sub->summonButtonPriceTexts.emplace_back(
        AddText(summon->gameObject(), "Price", {0, -0.18f, -0.01f}, {1.5f, 0.3f}, 0.16f));
  }
  Handle<RichTextLabel> ratesCaption;
  sub->ratesButton = Button(page, "Rates", {2.3f, 2.6f, 0}, {0.9f, 0.45f}, &ratesCaption);
  if (RichTextLabel* t = ratesCaption.Get()) t->SetText(LocalizationModel::GetLocalizedString("GORAK_SUMMON_RATES"));
  sub->autoButton = Button(page, "AutoSummon", {-1.2f, -2.9f, 0}, {2.0f, 0.5f}, &sub->autoText);
  sub->fastButton = Button(page, "FastSummon", {1.2f, -2.9f, 0}, {2.0f, 0.5f}, &sub->fastText);
  GameObject* overlay = GameObject::Create("DarkOverlay", page);
  overlay->SetActive(false);
  sub->darkOverlay = overlay;
  panel->gachaSubPanel = sub;
}

void BuildResearch(GameObject* page, GorakCardPanel* panel) {
  auto* sub = page->AddComponent<GorakResearchSubPanel>();
  sub->researchCurrencyText = AddText(page, "Points", {0, 3.6f, 0}, {5, 0.35f}, 0.24f);
  GameObject* paths = GameObject::Create("NodeTreePathHolder", page);
  paths->SetLayer(page->layer());
  paths->transform()->SetLocalPosition({0, 0, -0.02f});
  sub->nodeTreePathHolder = paths;
  GameObject* tree = GameObject::Create("NodeTreeHolder", page);
  tree->SetLayer(page->layer());
  tree->transform()->SetLocalPosition({0, 3.05f, -0.05f});
  sub->nodeTreeHolder = tree;
  sub->rowHeight = 0.56f;
  sub->selectionText = AddText(page, "Selection", {0, -1.65f, 0}, {5, 0.6f}, 0.16f);
  Handle<RichTextLabel> caption;
  sub->nextButton = Button(page, "Next", {-2.0f, -2.5f, 0}, {1.1f, 0.5f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(">");
  sub->decrementButton = Button(page, "Decrement", {-0.6f, -2.5f, 0}, {0.8f, 0.5f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText("-");
  sub->incrementButton = Button(page, "Increment", {0.6f, -2.5f, 0}, {0.8f, 0.5f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText("+");
  sub->revertButton = Button(page, "Revert", {-1.1f, -3.4f, 0}, {1.8f, 0.55f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(LocalizationModel::GetLocalizedString("GORAK_RESEARCH_REVERT"));
  sub->applyButton = Button(page, "Apply", {1.1f, -3.4f, 0}, {1.8f, 0.55f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(LocalizationModel::GetLocalizedString("GORAK_RESEARCH_APPLY"));
  panel->researchSubPanel = sub;
}

GameObject* BuildGorakCardPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GorakCardPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<GorakCardPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.8f, 9.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  const char* tabNames[] = {"CollectionTab", "GachaTab", "ResearchTab"};
  const char* tabTexts[] = {"GORAK_COLLECTION", "GORAK_SUMMON", "GORAK_RESEARCH"};
  for (int i = 0; i < 3; ++i) {
    GameObject* tab = PanelTemplates::AddButton(box, tabNames[i], {-1.8f + 1.8f * static_cast<float>(i), 4.3f, -0.1f},
                                                {1.7f, 0.5f}, kTabTint);
    if (auto* caption = tab->GetComponentInChildren<RichTextLabel>()) {
      caption->SetText(LocalizationModel::GetLocalizedString(tabTexts[i]));
    }
    panel->tabButtons.emplace_back(tab->GetComponent<platform::Button>());
    GameObject* badge = PanelTemplates::AddLabel(tab, "Notification", {0.75f, 0.2f, -0.2f}, {0.2f, 0.2f}, 0.2f);
    badge->GetComponent<RichTextLabel>()->SetText("!");
    badge->SetActive(false);
    panel->tabNotifications.emplace_back(badge);
  }
  GameObject* collection = Page(box, "CollectionPage");
  BuildCollection(collection, panel);
  GameObject* gacha = Page(box, "GachaPage");
  BuildGacha(gacha, panel);
  GameObject* research = Page(box, "ResearchPage");
  BuildResearch(research, panel);
  for (GameObject* page : {collection, gacha, research}) panel->tabContents.emplace_back(page);
  return root;
}

GameObject* BuildSummaryPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GorakCardUpgradeSummaryPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<GorakCardUpgradeSummaryPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 6.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  panel->summaryText = AddText(panel->panelGO.Get(), "Summary", {0, -0.2f, -0.1f}, {5, 5}, 0.18f);
  return root;
}

GameObject* BuildRatesPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GorakCardRateInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<GorakCardRateInfoPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.size = {5.4f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  Handle<RichTextLabel> caption;
  panel->bannerLeftArrow = Button(box, "BannerLeft", {-2.1f, 2.6f, -0.1f}, {0.5f, 0.45f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText("<");
  panel->bannerRightArrow = Button(box, "BannerRight", {2.1f, 2.6f, -0.1f}, {0.5f, 0.45f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(">");
  panel->bannerSelectorText = AddText(box, "Banner", {0, 2.6f, -0.1f}, {3.4f, 0.4f}, 0.2f);
  panel->levelLeftArrow = Button(box, "LevelLeft", {-2.1f, 2.0f, -0.1f}, {0.5f, 0.45f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText("<");
  panel->levelRightArrow = Button(box, "LevelRight", {2.1f, 2.0f, -0.1f}, {0.5f, 0.45f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(">");
  panel->levelSelectorText = AddText(box, "Level", {0, 2.0f, -0.1f}, {3.4f, 0.4f}, 0.2f);
  panel->ratesText = AddText(box, "Rates", {0, -1.2f, -0.1f}, {5, 5.6f}, 0.12f);
  return root;
}

GameObject* BuildInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GorakCardInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<GorakCardInfoPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 7.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->nameText = AddText(box, "Name", {0, 2.7f, -0.1f}, {4, 0.4f}, 0.26f);
  GameObject* baby = GameObject::Create("BabyParent", box);
  baby->SetLayer(box->layer());
  baby->transform()->SetLocalPosition({0, 1.6f, -0.1f});
  panel->babyParent = baby;
  panel->levelText = AddText(box, "Level", {0, 0.7f, -0.1f}, {4, 0.35f}, 0.2f);
  panel->progressText = AddText(box, "Progress", {0, 0.35f, -0.1f}, {4, 0.35f}, 0.2f);
  panel->bonusText = AddText(box, "Bonus", {0, -0.05f, -0.1f}, {4.6f, 0.35f}, 0.2f);
  panel->nextBonusText = AddText(box, "NextBonus", {0, -0.4f, -0.1f}, {4.6f, 0.35f}, 0.18f);
  panel->descriptionText = AddText(box, "Description", {0, -1.3f, -0.1f}, {4.6f, 1.2f}, 0.16f);
  panel->levelUpButton = Button(box, "LevelUp", {0, -2.5f, -0.1f}, {2.0f, 0.55f}, &panel->buttonText);
  GameObject* badge = PanelTemplates::AddLabel(panel->levelUpButton.Get()->gameObject(), "Notification",
                                               {0.9f, 0.22f, -0.2f}, {0.2f, 0.2f}, 0.2f);
  badge->GetComponent<RichTextLabel>()->SetText("!");
  panel->buttonNotification = badge;
  Handle<RichTextLabel> caption;
  panel->leftButton = Button(box, "Left", {-2.1f, -2.5f, -0.1f}, {0.6f, 0.55f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText("<");
  panel->rightButton = Button(box, "Right", {2.1f, -2.5f, -0.1f}, {0.6f, 0.55f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(">");
  return root;
}

GameObject* BuildStatsPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GorakCardStatsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<GorakCardStatsPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 7.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  panel->statsText = AddText(panel->panelGO.Get(), "Stats", {0, -0.2f, -0.1f}, {5, 6}, 0.16f);
  return root;
}

const platform::TemplateRegistration kInfo(GorakCardInfoPanel::kTemplatePath, BuildInfoPanel);
const platform::TemplateRegistration kStats(GorakCardStatsPanel::kTemplatePath, BuildStatsPanel);
const platform::TemplateRegistration kRates(GorakCardRateInfoPanel::kTemplatePath, BuildRatesPanel);
const platform::TemplateRegistration kPanel(GorakCardPanel::kTemplatePath, BuildGorakCardPanel);
const platform::TemplateRegistration kSummary(GorakCardUpgradeSummaryPanel::kTemplatePath,
                                              BuildSummaryPanel);

std::optional<PrestigeEventReward> SoulsReward() {
  GorakSoulsModel* souls = GorakSoulsModel::instance();
  if (!souls || !souls->IsFeatureEnabled()) return std::nullopt;
  PrestigeEventReward reward;
  reward.nameId = "GORAK_SOULS";
  reward.amountText = std::to_string(souls->GetPendingGorakSouls()) + " / " +
                      std::to_string(std::max(0, souls->GetMaxGorakSoulsThisPrestige()));
  reward.extraText = souls->GetDropChanceString();
  reward.secondaryText = souls->GetDropChanceString();
  reward.textIcon = "<sprite name=gorak_soul>";
  reward.iconCollection = "PrestigeCollection";
  reward.iconSprite = "IconGorakSouls";
  reward.dailyCount = souls->GetGorakSoulsThisDay();
  reward.dailyLimit = souls->GetMaxGorakSoulsPerDay();
  reward.limitReached = souls->HasReachedDailyLimit();
  return reward;
}

// The screens' fills of the slots below them, while the play scene lives.
class TomeScreenHooks : public platform::Component {
 public:
  void Awake() override {
    auto fill = [](GameObject* slot) {
      if (slot && !slot->GetComponentInChildren<GorakCardPanelButton>(true)) {
        GorakCardPanelButton::Create(slot);
      }
    };
    fills_.push_back(FillSlot(&HelperScreenHooks::fillGorakTomeButton, fill));
    // A heroes tab built before these fills asked an empty slot: its button comes now.
    if (HelperTabScript* heroes = HelperTabScript::instance()) fill(heroes->GorakTomeButton());
    fills_.push_back(FillSlot(&TomeHooks::createGorakCardPanel, [] { GorakCardPanel::Open(); }));
    // The prestige screens' souls row: the pending souls of the run over what this prestige may
    // still earn, the drop chance and today's count against the daily cap. The other event kinds
    // keep the answer their owner gave before.
    auto otherKinds = PrestigeScreenHooks::Get().eventReward;
    fills_.push_back(FillSlot(&PrestigeScreenHooks::eventReward, [otherKinds](PrestigeRewardType type) {
      if (type != PrestigeRewardType::GorakSouls) {
        return otherKinds ? otherKinds(type) : std::optional<PrestigeEventReward>();
      }
      return SoulsReward();
    }));
  }
  void OnDestroy() override { fills_.clear(); }

 private:
  std::vector<SlotFill> fills_;
};

}  // namespace

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("GorakCardModel", "PanelModel"), TomeScreenHooks);
