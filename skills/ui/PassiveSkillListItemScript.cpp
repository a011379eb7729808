/*
 * Builds the passive skill rows under the spell rows in the player tab and keeps each row in step
 * with its skill. A row draws itself once the skill's data is there, then redraws on upgrade,
 * validation and stage events. Each redraw reads the model afresh and compares a snapshot of all
 * text inputs with the last one, so labels are rewritten only when something they show has
 * changed. Clicks go to the controller or open the skill's panel, and a purchase may bring up a
 * short-lived button for buying several levels at once.
 */
#include "skills/ui/PassiveSkillListItemScript.h"

#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/screens/ScreenKit.h"
#include "skills/SkillArt.h"
#include "skills/SkillHooks.h"
#include "skills/ui/PassiveSkillPanelScript.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"

namespace {

std::string Loc(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void Show(const platform::Handle<RichTextLabel>& label, bool shown) {
  if (RichTextLabel* l = label.Get()) l->gameObject()->SetActive(shown);
}

void Enable(const platform::Handle<platform::Button>& b, bool enabled) {
  if (platform::Button* button = b.Get()) button->interactable = enabled;
}

}  // namespace

void PassiveSkillListItemScript::Awake() {
  // The full bar size must be taken before anything draws: UpdateProgressBar scales from it and
  // overwrites bar->size, and Initialize may run further down in this same method.
  if (platform::Sprite* bar = progressBarSprite.Get()) progressBarInitialDimensions = bar->size;
  if (PassiveSkillController* controller = PassiveSkillController::instance()) {
    // The delegate reports upgrades of any passive skill, so each row filters by its own id.
    connections_.push_back(controller->PassiveSkillUpgradedDelegate.Connect([this](PassiveSkillID id) {
      if (id == passiveSkillID) UpdateListItem();
    }));
  }
  if (PassiveSkillModel* model = PassiveSkillModel::instance()) {
    connections_.push_back(model->PassiveSkillLevelValidatedDelegate.Connect([this](PassiveSkillID id) {
      if (id == passiveSkillID) UpdateListItem();
    }));
  }
  // The account totals move in bursts; the row redraws once shortly after.
  connections_.push_back(GameEvents::StageChanged().Connect([this](int) { ScheduleUpdate(); }));
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { Initialize(); }));
  // Rows made after the load draw at once.
  PassiveSkillModel* model = PassiveSkillModel::instance();
  // Initialize destroys the row when the skill has no info, so it is called here only if the data
  // is already present. Otherwise the row waits for the GameLoaded step.
  if (model && model->GetPassiveSkillInfo(passiveSkillID)) Initialize();
  if (platform::Button* b = buyButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { BuyButtonClickedHandler(); }));
  }
  if (platform::Button* b = multiBuyButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { MultiBuyClickedHandler(); }));
  }
  if (platform::Button* b = listItemButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ListItemButtonClickedHandler(); }));
  }
}

void PassiveSkillListItemScript::OnDestroy() {
  // The connected lambdas hold a raw this, so the connections must not outlive the row.
  connections_.clear();
}

void PassiveSkillListItemScript::ScheduleUpdate() {
  Invoke("UpdateListItem", 0.1f, [this] { UpdateListItem(); });
}

// Returns false after scheduling the row's destruction when the model or the skill's info is
// missing. By the time of the load step that means the skill has no data, not that the data is
// still to come.
bool PassiveSkillListItemScript::Initialize() {
  PassiveSkillModel* model = PassiveSkillModel::instance();
  if (!model || !model->GetPassiveSkillInfo(passiveSkillID)) {
    platform::LogError("PassiveSkillListItemScript",
                       "Destroying list item for: " + std::string(EnumName(passiveSkillID)));
    platform::GameObject::Destroy(gameObject());
    return false;
  }
  if (platform::GameObject* icon = newIcon.Get()) icon->SetActive(false);
  if (platform::Sprite* icon = skillIcon.Get()) icon->SetSprite(std::string(EnumName(passiveSkillID)));
  UpdateListItem();
  // This comes after the first draw and refreshes the progress bar again, since the bar's
  // visibility depends on isUpgradable.
  SetUpgradable(!ZVConst::IsInChallengeMode());
  return true;
}

// Can be called as often as events arrive. Button states, faces and visibility are set on each
// call, while the label texts are guarded by the snapshot.
void PassiveSkillListItemScript::UpdateListItem() {
  PassiveSkillModel* model = PassiveSkillModel::instance();
  const PassiveSkillInfo* info = model ? model->GetPassiveSkillInfo(passiveSkillID) : nullptr;
  if (!info) return;
  const bool maxed = info->CurrentLevel() >= info->maxLevel;
  // Everything a label depends on has to be in this snapshot, including language, table generation
  // and number format. A text that used a value left out of it would stay stale until some other
  // input changed.
  TextInputs inputs;
  inputs.tables = LocalizationModel::tablesGeneration;
  inputs.language = static_cast<int>(LocalizationModel::currentLanguage);
  inputs.forceKeys = LocalizationModel::ForceKeyDisplay;
  inputs.scientific = ZVTool::ShowScientificOption();
  inputs.minScientific = ZVTool::MinScientific();
  inputs.level = info->CurrentLevel();
  inputs.maxLevel = info->maxLevel;
  inputs.bonus = model->GetPassiveSkillBonusValue(info, info->CurrentLevel());
  inputs.canUpgrade = !maxed && model->CanUpgrade(info);
  // The cost is looked up only when it will be shown as a requirement, that is when the skill is
  // neither maxed nor ready to upgrade. Otherwise it stays 0 and cannot trigger a rewrite.
  inputs.cost = !maxed && !inputs.canUpgrade ? model->GetPassiveSkillNextUpgradeCost(info) : 0;
  inputs.upgrades = model->GetNextNumOfUpgrades(info);
  const bool texts = shownTexts_ != inputs;
  shownTexts_ = inputs;

  if (texts) {
    const std::string id(EnumName(passiveSkillID));
    Write(nameText, PassiveSkillModel::GetLocalizedPassiveSkillName(passiveSkillID));
    // The key is built from the enum name, so a new skill id needs its own localized description
    // under that name.
    Write(descriptionText, ZVTool::Format(Loc("PASSIVE_SKILLS_BONUS_DESC_" + id),
                                          ZVTool::ShowDoubleInShortString(inputs.bonus, true)));
    Write(levelText, ZVTool::Format(Loc("LEVEL_SHORT"), std::string(ZVConst::COLORHEX_LEVEL) +
                                                            std::to_string(inputs.level) +
                                                            "</color>"));
  }
  auto face = [this](const char* name) {
    if (platform::Sprite* s = buttonSprite.Get()) s->SetSprite(name);
  };
  if (maxed) {
    Enable(buyButton, false);
    face("grayButtonBig");
    if (texts) Write(buttonPromptText, Loc("MAX"));
    Show(buttonCostText, false);
    HideMultiBuyButton();
  } else {
    if (texts) Write(buttonPromptText, Loc("UPGRADE"));
    Show(buttonCostText, true);
    // The multi-buy button is left alone in this branch, so a redraw does not take it away while
    // its display time is running. The maxed and not-yet-allowed branches both hide it.
    if (inputs.canUpgrade) {
      Enable(buyButton, true);
      face("goldButtonBig");
      if (texts) Write(buttonCostText, Loc("FREE"));
    } else {
      Enable(buyButton, false);
      face("grayButtonBig");
      // The upgrade type picks the sentence and the cost fills it in, so the label says what is
      // still required instead of a price.
      if (texts) {
        Write(buttonCostText,
              ZVTool::Format(Loc("PASSIVE_SKILLS_REQUIRES_SHORT_" +
                                 std::string(EnumName(info->passiveSkillUpgradeType))),
                             inputs.cost));
      }
      HideMultiBuyButton();
    }
  }
  if (texts) {
    // Written even while the multi-buy button is hidden, so its count is already right when it
    // appears.
    Write(multiUpgradeText, ZVTool::Format("x{0}", inputs.upgrades));
    Write(multiBuyCost, Loc("FREE"));
  }
  // Runs on each redraw because progress is not part of the snapshot and can move while all texts
  // stay the same.
  UpdateProgressBar();
}

void PassiveSkillListItemScript::SetUpgradable(bool upgradable) {
  isUpgradable = upgradable;
  if (platform::Button* b = buyButton.Get()) {
    // The button's parent is switched, not the button, so everything else under that parent is
    // shown or hidden with it. A button without a parent is left as it is.
    if (platform::GameObject* holder = b->gameObject()->transform()->parent()
                                           ? b->gameObject()->transform()->parent()->gameObject()
                                           : nullptr) {
      holder->SetActive(upgradable);
    }
  }
  UpdateProgressBar();
}

void PassiveSkillListItemScript::UpdateProgressBar() {
  PassiveSkillModel* model = PassiveSkillModel::instance();
  // A negative progress means there is nothing to show: the bar's root is hidden and its size is
  // left untouched. A missing model is treated the same way through -1.
  const float p = model ? model->GetProgress(passiveSkillID) : -1;
  if (platform::GameObject* root = progressBarRoot.Get()) root->SetActive(isUpgradable && p >= 0);
  if (platform::Sprite* bar = progressBarSprite.Get(); bar && p >= 0) {
    // The width is taken from the stored full size, not from the current one, so repeated calls do
    // not shrink it further. With a full width of 4.56, a progress of 0.25 gives 1.14.
    bar->size = {p * progressBarInitialDimensions.x, progressBarInitialDimensions.y};
  }
}

bool PassiveSkillListItemScript::IsMultiBuyShowing() const {
  platform::Button* b = multiBuyButton.Get();
  return b && b->gameObject()->activeSelf();
}

void PassiveSkillListItemScript::ShowMultiBuyButton() {
  if (platform::Button* b = multiBuyButton.Get()) b->gameObject()->SetActive(true);
  // A pending hide is cancelled first, so each showing gets the whole display time. Without this,
  // the timer of an earlier purchase would hide the button too soon.
  CancelInvoke("HideMultiBuyButton");
  Invoke("HideMultiBuyButton", multiBuyDisplayTime, [this] { HideMultiBuyButton(); });
}

void PassiveSkillListItemScript::HideMultiBuyButton() {
  // Hiding by hand also drops the timer, which could otherwise cut short a later showing.
  CancelInvoke("HideMultiBuyButton");
  if (platform::Button* b = multiBuyButton.Get()) b->gameObject()->SetActive(false);
}

void PassiveSkillListItemScript::BuyButtonClickedHandler() {
  PassiveSkillModel* model = PassiveSkillModel::instance();
  PassiveSkillController* controller = PassiveSkillController::instance();
  // Asked again at click time, because the button's state dates from the last redraw and the model
  // may have changed since.
  if (!model || !controller || !model->CanUpgrade(passiveSkillID)) return;
  controller->Upgrade(passiveSkillID);
  PlaySkillSound("Upgrade");
  UpdateListItem();
  // The button is hidden first and comes back only if more than one further upgrade is available;
  // a single one is left to the normal buy button. A quick series of purchases restarts its
  // display time with each click.
  HideMultiBuyButton();
  if (model->GetNextNumOfUpgrades(passiveSkillID) > 1) ShowMultiBuyButton();
}

void PassiveSkillListItemScript::MultiBuyClickedHandler() {
  PassiveSkillController* controller = PassiveSkillController::instance();
  if (!controller) return;
  controller->PerformMultiUpgrade(passiveSkillID);
  UpdateListItem();
  // The multi-buy button goes away after use; it is offered again by the next single purchase that
  // leaves more than one upgrade.
  HideMultiBuyButton();
}

void PassiveSkillListItemScript::ListItemButtonClickedHandler() {
  PlaySkillSound("TapButton1");
  PanelFactory::CreatePassiveSkillPanel(passiveSkillID);
}

// ---- the row's objects ----

PassiveSkillListItemScript* BuildPassiveSkillListItem(platform::GameObject* parent, float top,
                                                      PassiveSkillID id) {
  using namespace ScreenKit;
  using platform::GameObject;
  constexpr float kHeight = kPassiveSkillRowHeight;
  constexpr float kWidth = 10.4f;
  // Awake reads passiveSkillID, the bar's sprite and the buttons, so it has to wait until this
  // function has filled them in.
  platform::DeferAwakeScope defer;
  GameObject* row = Row(parent, "PassiveSkillListItem" + std::string(EnumName(id)), top, {kWidth, kHeight});
  auto* item = row->AddComponent<PassiveSkillListItemScript>();
  item->passiveSkillID = id;
  Frame(row, "listRow", {kWidth, kHeight});
  // The area is 7.2 wide and centred at -1.6, so it spans -5.2 to 2.0. The buy button spans 2.1 to
  // 5.0, so the two do not overlap.
  item->listItemButton = HitArea(row, {kWidth - 3.2f, kHeight}, {-1.6f, 0});
  GameObject* iconGo = Child(row, "SkillIcon", {-4.4f, 0, -0.1f});
  item->skillIcon = Box(iconGo, SkillArt::Collection(), EnumName(id).data(), {1.1f, 1.1f},
                        platform::Color::White());
  GameObject* badge = Child(iconGo, "NewIcon", {0.45f, 0.45f, -0.15f});
  Box(badge, "HUDCollection", "newBadge", {0.56f, 0.3f}, platform::Color::White());
  badge->SetActive(false);
  item->newIcon = badge;
  item->nameText = Text(row, "NameText", {-1.8f, 0.45f, -0.1f}, {3.6f, 0.44f}, 0.28f,
                        platform::TextAnchor::MiddleLeft);
  item->levelText = Text(row, "LevelText", {0.95f, 0.45f, -0.1f}, {1.5f, 0.44f}, 0.24f,
                         platform::TextAnchor::MiddleRight);
  item->descriptionText = Text(row, "DescriptionText", {-1.3f, 0.0f, -0.1f}, {4.6f, 0.44f}, 0.22f,
                               platform::TextAnchor::MiddleLeft);
  GameObject* barRoot = Child(row, "ProgressBar", {-1.3f, -0.45f, -0.1f});
  Sliced(barRoot, "UICollection", "progressBarFrame", {4.6f, 0.2f}, {0.5f, 0.5f});
  GameObject* fill = Child(barRoot, "Fill", {-2.3f, 0, -0.05f});
  auto* fillSprite = Box(fill, "UICollection", "white", {4.56f, 0.16f}, {0.35f, 0.75f, 1, 1});
  // Anchoring at the left edge, together with the Fill object's x of -2.3, keeps the bar's start
  // fixed at the frame's left end while its width changes.
  fillSprite->anchor = {0, 0.5f};
  item->progressBarSprite = fillSprite;
  item->progressBarRoot = barRoot;

  GameObject* buy = Child(row, "BuyButton", {3.55f, 0, -0.1f});
  item->buttonSprite = Sliced(buy, SkillArt::Collection(), "grayButtonBig", {2.9f, 1.2f}, {0.5f, 0.5f});
  item->buyButton = HitArea(buy, {2.9f, 1.2f}, {0, 0});
  item->buttonPromptText = Text(buy, "PromptText", {0, 0.2f, -0.1f}, {2.7f, 0.6f}, 0.24f,
                                platform::TextAnchor::MiddleCenter);
  item->buttonCostText = Text(buy, "CostText", {0, -0.3f, -0.1f}, {2.7f, 0.4f}, 0.2f,
                              platform::TextAnchor::MiddleCenter);
  // Spans 0.55 to 2.05 and so overlaps the row's own hit area; its z of -0.3 sets it apart from
  // the -0.1 used by the row's other children.
  GameObject* multi = Child(row, "MultiBuyButton", {1.3f, 0, -0.3f});
  Sliced(multi, SkillArt::Collection(), "goldButtonBig", {1.5f, 1.2f}, {0.5f, 0.5f});
  item->multiBuyButton = HitArea(multi, {1.5f, 1.2f}, {0, 0});
  item->multiUpgradeText = Text(multi, "MultiText", {0, 0.2f, -0.1f}, {1.4f, 0.5f}, 0.28f,
                                platform::TextAnchor::MiddleCenter);
  item->multiBuyCost = Text(multi, "MultiCost", {0, -0.28f, -0.1f}, {1.4f, 0.4f}, 0.2f,
                            platform::TextAnchor::MiddleCenter);
  // Hidden until a purchase shows it.
  multi->SetActive(false);
  return item;
}

namespace {

// The passive skills' rows follow the spell rows in the player's list.
void BuildPassiveRowsInMenuBar(platform::Scene&) {
  MenuBar* menu = MenuBar::instance();
  platform::RectTransform* content = menu ? menu->GetTabContent(Tab::TabPlayer) : nullptr;
  if (!content) return;
  constexpr float kGap = 0.1f;
  // The rows hang from one holder, which the spell rows above move down as they grow.
  platform::GameObject* holder = platform::GameObject::Create("PassiveSkillRows", content->gameObject());
  holder->SetLayer(content->gameObject()->layer());
  auto* rect = holder->AddComponent<platform::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 1};
  // Puts the holder's top edge at the current bottom of the content: with a content height of 12
  // it sits at -12. The spell rows must therefore have set that height already, which is why the
  // factory is ordered after theirs.
  rect->anchoredPosition = {0, -content->sizeDelta.y};
  float top = 0;
  // The list order is the display order from top to bottom.
  for (PassiveSkillID id : {PassiveSkillID::SilentMarch, PassiveSkillID::LessMonsters,
                            PassiveSkillID::RaidCardPower, PassiveSkillID::PetSplashSkip,
                            PassiveSkillID::ClanShipSplashSkip, PassiveSkillID::SorcererSplashSkip,
                            PassiveSkillID::DaggerSplashSkip, PassiveSkillID::AlchemistSplashSkip}) {
    BuildPassiveSkillListItem(holder, top, id);
    // The gap is added after the last row too. If rows were 1.5 high, the eight of them would make
    // top 8 * 1.6 = 12.8.
    top += kPassiveSkillRowHeight + kGap;
  }
  rect->sizeDelta = {10.4f, top};
  // The content grows by the holder's height, so its old height has to be read before it is
  // overwritten: 12 and 12.8 would give 24.8.
  top += content->sizeDelta.y;
  content->sizeDelta = {content->sizeDelta.x, top};
}

}  // namespace

// The passive skills' rows hang below the spell rows.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("SelectSpellListItemScript"),
                      PassiveSkillListItemScript, BuildPassiveRowsInMenuBar);
