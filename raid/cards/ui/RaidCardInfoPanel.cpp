/*
 * Builds and drives the panel that shows one raid card in detail. A template function lays out the
 * widgets and stores handles to them in the panel, and the factory at the end opens that template
 * and passes the card, raid type and deck to Init. Init and Start both finish in Refresh, which
 * reads the card from RaidCardModel and rewrites the header, stat rows, upgrade section and bonus
 * level box. Model events call Refresh again, so the widgets hold no state of their own that has
 * to be kept in step. The upgrade button sends its request through RaidCardController, and the
 * redraw comes from the level-up event, not from the button's handler.
 */
#include "raid/cards/ui/RaidCardInfoPanel.h"

#include <algorithm>
#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "ui/ZVToolTransform.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "raid/cards/RaidCardController.h"
#include "raid/cards/RaidCardModel.h"
#include "foundation/ZVTool.h"
#include "raid/cards/ui/RaidCardStatItem.h"
#include "raid/cards/ui/RaidSkillBookPanel.h"
#include "raid/cards/ui/RaidXPUpgradeDisplayScript.h"
#include "player/screens/ScreenKit.h"
#include "ui/PanelKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;
using namespace ScreenKit;

constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};
constexpr const char* kCardCollection = "RaidCardCollection";
constexpr const char* kEnabledButton = "buttonYellowSmall-9slice";
constexpr const char* kDisabledButton = "buttonLightGrayDisabled";
// Has the same value as the panel's barWidth field. The bar is built with this one and the arrow
// is moved with that one, so a change to either needs the other changed too, or the arrow drifts
// off the fills.
constexpr float kBarWidth = 3.6f;

RichTextLabel* Line(GameObject* box, const char* name, platform::Vector3 at, platform::Vector2 size, float font,
                    platform::TextAnchor anchor = platform::TextAnchor::MiddleCenter) {
  return Text(box, name, at, size, font, anchor);
}

// Takes a colour written as a rich text tag, strips the angle brackets and parses what is left as
// hex. A string that doesn't parse gives white.
platform::Color HexColour(const char* tag) {
  std::string hex(tag);
  std::erase_if(hex, [](char c) { return c == '<' || c == '>'; });
  return platform::Color::FromHex(hex).value_or(platform::Color::White());
}

void BuildHeader(GameObject* box, RaidCardInfoPanel* panel) {
  GameObject* picture = Child(box, "CardSprite", {-1.75f, 2.55f, -0.1f});
  panel->cardSprite = Box(picture, kCardCollection, "EmptyCardSlot", {1.0f, 1.2f}, platform::Color::White());
  GameObject* category = Child(box, "CardCategorySprite", {-1.3f, 2.05f, -0.15f});
  panel->cardCategorySprite = Box(category, kCardCollection, "IconBurst", {0.36f, 0.36f}, platform::Color::White());
  constexpr platform::TextAnchor left = platform::TextAnchor::MiddleLeft;
  // The lines start clear of the category icon, which stands out past the card's right edge.
  panel->nameText = Line(box, "Name", {0.6f, 2.95f, -0.1f}, {3.2f, 0.4f}, 0.26f, left);
  // The positions are box centres, so the left edge is x minus half the width: -0.1 - 0.9 = -1.0
  // here and 0.6 - 1.6 = -1.0 for the name and the flavour. Changing one width means moving its x
  // to keep the lines flush.
  panel->categoryText = Line(box, "Category", {-0.1f, 2.55f, -0.1f}, {1.8f, 0.3f}, 0.16f, left);
  // A starting place only: RefreshHeader moves this line to follow the category's word.
  panel->levelText = Line(box, "Level", {1.3f, 2.55f, -0.1f}, {1.8f, 0.3f}, 0.16f, left);
  panel->flavorText = Line(box, "Flavor", {0.6f, 2.15f, -0.1f}, {3.2f, 0.35f}, 0.12f, left);
  panel->descriptionText = Line(box, "Description", {0, 1.55f, -0.1f}, {4.5f, 0.6f}, 0.15f);
  panel->gridTransform = PanelKit::AddGroup(box, "Stats", {0, 1.15f, -0.1f});
}

// The bonus levels the season and the deck give.
void BuildLevelBoost(GameObject* box, RaidCardInfoPanel* panel) {
  GameObject* group = PanelKit::AddGroup(box, "LevelBoostGroup", {0, -0.55f, -0.1f});
  panel->levelBoostGroup = group;
  Box(group, "UICollection", "white", {4.5f, 0.62f}, platform::Color{0.16f, 0.42f, 0.3f, 0.55f});
  panel->levelBoostTitleText = Line(group, "Title", {0, 0.16f, -0.02f}, {4.3f, 0.26f}, 0.14f);
  panel->levelBoostDescText = Line(group, "Desc", {0, -0.13f, -0.02f}, {4.3f, 0.3f}, 0.11f);
}

// The next level: its bonuses, the copies and wildcards against its cost, the raid XP it gives.
void BuildUpgradeSection(GameObject* box, RaidCardInfoPanel* panel) {
  GameObject* bottom = PanelKit::AddGroup(box, "BottomInfoHolder", {0, -1.05f, -0.1f});
  panel->bottomInfoHolder = bottom;
  panel->nextUpgradeText = Line(bottom, "NextUpgrade", {0, -0.1f, 0}, {4.4f, 0.28f}, 0.16f);
  panel->nextUpgradeBonusAText = Line(bottom, "BonusA", {0, -0.38f, 0}, {4.4f, 0.24f}, 0.12f);
  panel->nextUpgradeBonusBText = Line(bottom, "BonusB", {0, -0.6f, 0}, {4.4f, 0.24f}, 0.12f);
  GameObject* bar = Child(bottom, "UpgradeBar", {0, -0.92f, 0});
  Box(bar, "UICollection", "white", {kBarWidth + 0.06f, 0.3f}, platform::Color{0.08f, 0.09f, 0.12f, 1});
  // The wildcards' bar lies behind the copies' fill, so the part that shows past the copies is
  // what the wildcards add.
  GameObject* wild = Child(bar, "WildcardBar", {0, 0, -0.01f});
  panel->wildcardBarSlider = Box(wild, "UICollection", "RaidXPBarNext", {kBarWidth, 0.24f}, platform::Color::White());
  // Starts at the bar's left end, so that scaling it in x, as RefreshUpgrade does, makes it grow
  // to the right and not from the middle.
  GameObject* fill = Child(bar, "Fill", {-kBarWidth / 2, 0, -0.02f});
  panel->upgradeBarFillSprite = Sliced(fill, "UICollection", "white", {kBarWidth, 0.24f}, {0, 0.5f});
  GameObject* arrow = Child(bar, "WildcardArrow", {0, 0.22f, -0.03f});
  Box(arrow, "UICollection", "white", {0.08f, 0.16f}, platform::Color{1, 0.85f, 0.3f, 1});
  panel->wildcardArrowSlider = arrow;
  panel->upgradeBarText = Line(bar, "Text", {0, 0, -0.05f}, {kBarWidth, 0.26f}, 0.13f);
  GameObject* used = PanelKit::AddGroup(bottom, "WildcardUsedGroup", {0, -1.22f, 0});
  panel->wildcardUsedGroup = used;
  panel->wildcardUsedText = Line(used, "Text", {0, 0, 0}, {4.4f, 0.24f}, 0.11f);
  // The raid XP preview: level, bar with the next upgrade's share, and the XP it gives.
  GameObject* xp = PanelKit::AddGroup(bottom, "RaidXP", {0, -1.72f, 0});
  auto* display = xp->AddComponent<RaidXPUpgradeDisplayScript>();
  display->currentRaidLevelText = Text(xp, "Level", {-1.4f, 0.25f, 0}, {1.6f, 0.25f}, 0.14f, platform::TextAnchor::MiddleLeft);
  display->nextRaidLevelText = Text(xp, "Next", {0.9f, 0.25f, 0}, {2.4f, 0.25f}, 0.12f, platform::TextAnchor::MiddleRight);
  display->raidTotalText = Text(xp, "Total", {0, -0.25f, -0.02f}, {3.6f, 0.22f}, 0.12f, platform::TextAnchor::MiddleCenter);
  GameObject* next = Child(xp, "NextBar", {0, 0, -0.005f});
  // One sprite fills both roles, the picture and the slider; the current level's bar below is set
  // up the same way.
  display->nextRaidLevelSprite = display->nextRaidLevelSlider =
      Box(next, "UICollection", "RaidXPBarNext", {3.6f, 0.18f}, platform::Color::White());
  GameObject* current = Child(xp, "CurrentBar", {0, 0, -0.01f});
  display->currentRaidLevelSprite = display->currentRaidLevelSlider =
      Box(current, "UICollection", "RaidXPBar", {3.6f, 0.18f}, platform::Color::White());
  GameObject* xpArrow = Child(xp, "Arrow", {0, 0.18f, -0.02f});
  display->arrowText = Text(xpArrow, "Text", {0, 0, 0}, {0.8f, 0.2f}, 0.12f, platform::TextAnchor::MiddleCenter);
  display->nextRaidArrowSlider = xpArrow;
  panel->xpDisplay = display;
  GameObject* label = PanelKit::AddGroup(bottom, "RaidXPIncrease", {0, -2.22f, 0});
  panel->raidXPIncreaseLabelObject = label;
  panel->raidXPIncreaseText = Line(label, "Text", {0, 0, 0}, {4.4f, 0.24f}, 0.12f);
  GameObject* up = PanelTemplates::AddButton(bottom, "Upgrade", {1.15f, -2.62f, 0}, {2.0f, 0.5f}, platform::Color::White());
  panel->upgradeButton = up->GetComponent<platform::Button>();
  panel->upgradeButtonSprite = up->GetComponent<platform::Sprite>();
  if (platform::Sprite* s = panel->upgradeButtonSprite.Get()) s->SetSprite(platform::SpriteCollection::Get(kCardCollection), kEnabledButton);
  if (auto* t = up->GetComponentInChildren<RichTextLabel>()) t->SetText(LocalizationModel::GetLocalizedString("RAID_UPGRADE"));
  // The dot: the copies alone pay for the level.
  GameObject* dot = Child(up, "Notification", {0.95f, 0.22f, -0.05f});
  Box(dot, "UICollection", "white", {0.18f, 0.18f}, platform::Color{0.9f, 0.15f, 0.12f, 1});
  panel->upgradeButtonNotification = dot;
}

void BuildMaxLevelSection(GameObject* box, RaidCardInfoPanel* panel) {
  GameObject* max = PanelKit::AddGroup(box, "MaxLevelInfoHolder", {0, -1.4f, -0.1f});
  panel->maxLevelInfoHolder = max;
  panel->maxLevelText = Line(max, "Text", {0, 0, 0}, {4.4f, 0.32f}, 0.18f);
  panel->maxLevelBarText = Line(max, "BarText", {0, -0.4f, 0}, {4.4f, 0.26f}, 0.13f);
}

// Makes the whole widget tree and fills the panel's handles. The sections are built after
// BuildFrame, because the box they hang from is the panelGO that BuildFrame sets.
GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("RaidCardInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<RaidCardInfoPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  // The corner's close button closes it; the bottom row holds the card book.
  parts.noButton = false;
  parts.size = {5.0f, 8.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  BuildHeader(box, panel);
  BuildLevelBoost(box, panel);
  BuildUpgradeSection(box, panel);
  BuildMaxLevelSection(box, panel);
  GameObject* book = PanelTemplates::AddButton(box, "Book", {-1.15f, -3.67f, -0.1f}, {2.0f, 0.5f}, kButtonTint);
  panel->bookButton = book->GetComponent<platform::Button>();
  if (auto* t = book->GetComponentInChildren<RichTextLabel>()) t->SetText(LocalizationModel::GetLocalizedString("RAID_CARD_BOOK"));
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// Registers the builder under the path that CreateRaidCardInfoPanel opens; the two strings have to
// stay the same.
const platform::TemplateRegistration kTemplate("Prefabs/RaidCardInfoPanel", Build);

// The base of the card's text ids: a card named MirrorForce gives RAIDSKILL_MIRRORFORCE.
// RefreshHeader uses it bare for the name and adds _FLAV and _DESC for the other two texts.
std::string Key(RaidCardID id) {
  return "RAIDSKILL_" + platform::ToUpperAscii(std::string(EnumName(id)));
}

std::string L(std::string_view id) { return LocalizationModel::GetLocalizedString(id); }

// The part as a fraction of the cost, held within 0 and 1: 3 of 12 is 0.25 and 15 of 12 is 1. A
// cost below 1 gives 0, which also keeps the division from meeting a zero.
float Share(int part, int cost) {
  if (cost < 1) return 0;
  return std::clamp(static_cast<float>(part) / static_cast<float>(cost), 0.0f, 1.0f);
}

}  // namespace

// Pure arithmetic on the three counts. With 6 copies, 3 wildcards and a cost of 12, bar is 0.5,
// wildcard 0.75 and arrow 0.625; the level isn't paid for, so usedTaking is set and used is 3.
// With 10 wildcards instead, barFull is set, wildcard stops at 1 and used is 6, just what the
// copies lack.
RaidCardInfoPanel::UpgradeProgress RaidCardInfoPanel::Progress(int have, int wild, int cost) {
  UpgradeProgress p;
  p.bar = Share(have, cost);
  p.barFull = have + wild >= cost;
  p.wildcard = Share(have + wild, cost);
  p.arrow = (p.wildcard + p.bar) / 2;
  p.usedShown = cost - have > 0 && wild > 0;
  p.usedTaking = have + wild < cost;
  // With more copies than the cost, cost - have is negative; the outer max turns that into 0
  // wildcards.
  p.used = std::max(0, std::min(wild, cost - have));
  return p;
}

// The extra levels passed in are expected to be capped already, as GetEffectiveExtraCardLevels
// does, because the number is printed as it comes.
std::string RaidCardInfoPanel::LevelText(const RaidCardInfo& card, int extra) {
  if (!card.Unlocked()) return std::string(ZVConst::COLORHEX_GRAY_31) + L("LOCKED");
  std::string text = std::string(ZVConst::COLORHEX_WHITE) +
                     LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", card.CurrentLevel());
  if (extra <= 0) return text;
  text += std::string(ZVConst::COLOR_GREEN_TEXT) + " " +
          LocalizationModel::GetLocalizedStringFormat("LEVEL_CARD_BOOSTED", extra) + "</color>";
  // A card without bonus levels has returned above, even one at its top level, so this mark means
  // that the bonus levels carry the card to the top.
  if (card.GetLevelWithBoost(extra) >= card.MaxLevel)
    text += std::string(ZVConst::COLOR_YELLOW_TEXT) + " (" + L("MAX") + ")</color>";
  return text;
}

// The caller's deck has to live only for the length of this call, since its contents are copied.
// The fields are set before Refresh, which reads all three.
void RaidCardInfoPanel::Init(RaidCardID card, RaidType raidType, const RaidSkillDeck* deck) {
  card_ = card;
  raidType_ = raidType;
  // Without a deck the active one, read anew each time: a deck switch or edit shows.
  deck_.reset();
  if (deck) deck_.emplace(*deck);
  SetTitle("RAID_CARD");
  Refresh();
}

// Safe to run before or after Init in terms of drawing: both end in Refresh, so the later of the
// two draws with the card and the connections in place.
void RaidCardInfoPanel::Start() {
  PanelScript::Start();
  if (platform::Button* b = upgradeButton.Get())
    connections_.push_back(b->onClick.Connect([this] { UpgradeButtonHandler(); }));
  if (platform::Button* b = bookButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      if (card_ == RaidCardID::None) return;
      PanelKit::PlayTap();
      RaidCardModel* model = RaidCardModel::instance();
      // The deck is looked up at the tap and not when the handler is connected, so the book opens
      // with the deck in force at that moment. Without a model the pointer is null.
      const RaidSkillDeck* deck = deck_ ? &*deck_ : (model ? &model->GetActiveDeck() : nullptr);
      PanelFactory::CreateRaidSkillBookPanel(deck, card_, raidType_);
    }));
  }
  if (RaidCardModel* model = RaidCardModel::instance()) {
    // Other cards' level-ups are ignored here, while the three events below redraw whatever card
    // they concern. The deck events matter because the bonus levels can come from the active deck.
    connections_.push_back(model->RaidCardLevelUpDelegate.Connect([this](RaidCardID card, int, int) {
      if (card == card_) Refresh();
    }));
    connections_.push_back(model->RaidCardInfoChangedDelegate.Connect([this](const std::set<RaidCardID>&) { Refresh(); }));
    connections_.push_back(model->RaidDecksValidatedDelegate.Connect([this] { Refresh(); }));
    connections_.push_back(model->RaidDecksLoadedDelegate.Connect([this] { Refresh(); }));
  }
  Refresh();
}

// The handlers capture the bare panel pointer, so they are disconnected before the base class
// tears the panel down.
void RaidCardInfoPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// The card's record belongs to the model and is looked up anew for each use instead of being kept.
// The result can be null, and callers check for that.
const RaidCardInfo* RaidCardInfoPanel::Info() const {
  const RaidCardModel* model = RaidCardModel::instance();
  return model ? model->GetRaidCardInfo(card_, false) : nullptr;
}

// The raw sum from the model, not capped at the card's top level; callers that need a cap apply
// their own.
int RaidCardInfoPanel::ExtraLevels() const {
  RaidCardModel* model = RaidCardModel::instance();
  if (!model) return 0;
  return model->GetTotalExtraCardLevels(deck_ ? *deck_ : model->GetActiveDeck(), raidType_, card_);
}

// With 5 bonus levels and 3 levels left to the top this gives 3; with a negative sum or no card
// record it gives 0.
int RaidCardInfoPanel::GetEffectiveExtraCardLevels() const {
  const RaidCardInfo* info = Info();
  const int extra = ExtraLevels();
  if (!info || extra < 0) return 0;
  return std::min(extra, info->GetTotalLevelsUntilMaxUpgrade());
}

// Safe to call at any time: without a card record it returns and leaves the panel as it stands.
void RaidCardInfoPanel::Refresh() {
  const RaidCardInfo* info = Info();
  if (!info) return;
  RefreshHeader(*info);
  // The rows are made on the first refresh that finds the card. Later refreshes only rewrite their
  // text, so no second set is added to the grid.
  if (gridItems.empty()) {
    for (RaidCardStatItem* row :
         RaidCardStatItem::GenerateStatItems(&RaidCardStatItem::BuildRow, *info, gridTransform.Get(), raidType_))
      gridItems.emplace_back(row);
    // The rows didn't exist when Build prepared the panel's tree for drawing, so they are prepared
    // here on their own.
    PanelTemplates::DrawWithPanel(gridTransform.Get());
  } else {
    for (const auto& row : gridItems)
      if (RaidCardStatItem* item = row.Get()) item->UpdateBonusText();
  }
  if (RaidXPUpgradeDisplayScript* xp = xpDisplay.Get()) xp->Init(card_);
  // The two sections exclude each other: a locked card shows neither, a fully upgraded one shows
  // its spare copies, and any other shows the upgrade section. The level boost box is refreshed in
  // all three cases.
  if (!info->Unlocked()) {
    PanelKit::Show(bottomInfoHolder, false);
    PanelKit::Show(maxLevelInfoHolder, false);
  } else if (info->IsFullyUpgraded()) {
    PanelKit::Show(bottomInfoHolder, false);
    PanelKit::Show(maxLevelInfoHolder, true);
    PanelKit::SetText(maxLevelText, L("MAX_LEVEL_REACHED"));
    PanelKit::SetText(maxLevelBarText, LocalizationModel::GetLocalizedStringFormat("EXTRA_CARDS", info->CollectedCards()));
  } else {
    PanelKit::Show(maxLevelInfoHolder, false);
    PanelKit::Show(bottomInfoHolder, true);
    RefreshUpgrade(*info);
  }
  RefreshLevelBoost(*info);
}

void RaidCardInfoPanel::RefreshHeader(const RaidCardInfo& info) {
  // The enum names double as sprite frame names, so a new card or category needs a frame to match:
  // the card's own name, or the category's name after "Icon".
  const std::string name(EnumName(card_));
  ZVTool::ChangeSprite(cardSprite.Get(), name);
  ZVTool::ChangeSprite(cardCategorySprite.Get(), "Icon" + std::string(EnumName(info.CardCategory)));
  PanelKit::SetText(nameText, L(Key(card_)));
  PanelKit::SetText(flavorText, L(Key(card_) + "_FLAV"));
  PanelKit::SetText(categoryText,
                    L("RAID_SKILL_" + platform::ToUpperAscii(std::string(EnumName(info.CardCategory)))) + ",");
  PanelKit::SetText(levelText, LevelText(info, GetEffectiveExtraCardLevels()));
  // One line, "Affliction, Lv. 1": the level follows the category's word, however long it is.
  if (RichTextLabel* category = categoryText.Get(); category && levelText.Get()) {
    platform::Label* words = category->label();
    // Has to come after the category text is set, because the width of the new words is measured.
    // With the built layout, left is -0.1 - 0.9 = -1.0; words 1.0 wide put the level's centre at
    // -1.0 + 1.0 + 0.02 + 0.9 = 0.92. Words wider than their box count as the box's 1.8, which
    // stops the level at 1.72.
    const float left = category->transform()->localPosition().x - words->size.x * 0.5f;
    platform::Vector3 at = levelText->transform()->localPosition();
    at.x = left + std::min(words->preferredWidth(), words->size.x) + 0.02f + levelText->label()->size.x * 0.5f;
    levelText->transform()->SetLocalPosition(at);
  }
  // Two cards' texts carry a number: the mirror force boost, and Haymaker's C amount.
  std::string description = L(Key(card_) + "_DESC");
  if (card_ == RaidCardID::MirrorForce) description = ZVTool::Format(description, RaidSkillBookItem::MirrorForceBoostText());
  if (card_ == RaidCardID::Haymaker) description = ZVTool::Format(description, info.BonusAmountC);
  PanelKit::SetText(descriptionText, description);
}

void RaidCardInfoPanel::RefreshUpgrade(const RaidCardInfo& info) {
  const RaidCardModel* model = RaidCardModel::instance();
  const BonusModel* bonuses = BonusModel::instance();
  const PlayerModel* player = PlayerModel::instance();
  PanelKit::SetText(nextUpgradeText, L("NEXT_UPGRADE"));
  // The amounts are shown for the next level with the bonus levels on top, capped at the top
  // level. For a top level of 10 and a next level of 5, 3 bonus levels preview level 8 and 9 of
  // them preview level 10.
  const int previewLevel = std::min(info.MaxLevel, info.GetNextLevel() + ExtraLevels());
  // A card may lack one of its bonuses; that line is then hidden so no old text stays on show.
  auto bonusLine = [&](const platform::Handle<RichTextLabel>& text, BonusType type, double amount) {
    const bool shown = type != BonusType::None && bonuses;
    if (RichTextLabel* t = text.Get()) t->gameObject()->SetActive(shown);
    if (shown) PanelKit::SetText(text, bonuses->GetBonusDisplayString(ZVDouble(amount), type, ""));
  };
  bonusLine(nextUpgradeBonusAText, info.BonusTypeA, info.GetBonusAmountA(previewLevel));
  bonusLine(nextUpgradeBonusBText, info.BonusTypeB, info.GetBonusAmountB(previewLevel));
  const int have = info.CollectedCards();
  const int cost = info.GetUpgradeCostCards();
  const int wild = player ? player->currencies().wildcardCurrency() : 0;
  const UpgradeProgress p = Progress(have, wild, cost);
  if (platform::Sprite* fill = upgradeBarFillSprite.Get()) {
    platform::Vector3 scale = fill->transform()->localScale();
    // Only x changes, which keeps the bar's height.
    scale.x = p.bar;
    fill->transform()->SetLocalScale(scale);
    fill->color = HexColour(p.barFull ? ZVConst::COLORHEX_RAID_CARD_BAR_FULL : ZVConst::COLORHEX_RAID_CARD_BAR);
  }
  PanelKit::SetText(upgradeBarText, std::to_string(have) + "/" + std::to_string(cost));
  if (platform::Sprite* w = wildcardBarSlider.Get()) {
    w->fillAmount = p.wildcard;
    w->gameObject()->SetActive(p.wildcard > 0);
  }
  if (GameObject* arrow = wildcardArrowSlider.Get()) {
    platform::Vector3 at = arrow->transform()->localPosition();
    // The arrow's share runs from 0 to 1 while the bar is centred on 0, hence the half taken off:
    // a share of 0.625 lands at 0.125 * 3.6 = 0.45 right of the middle.
    at.x = (p.arrow - 0.5f) * barWidth;
    arrow->transform()->SetLocalPosition(at);
  }
  PanelKit::Show(wildcardUsedGroup, p.usedShown);
  PanelKit::SetText(wildcardUsedText,
                    LocalizationModel::GetLocalizedStringFormat(
                        p.usedTaking ? "WILDCARD_TAKING_INTO_ACCOUNT" : "WILDCARD_USED_TEXT", p.used));
  PanelKit::Show(raidXPIncreaseLabelObject, !info.IsFullyUpgraded());
  const RaidTraitModel* traits = RaidTraitModel::instance();
  PanelKit::SetText(raidXPIncreaseText,
                    LocalizationModel::GetLocalizedStringFormat(
                        "RAID_CARD_XP_EARNED", traits ? traits->GetBonusXPFromCardLevel(info.GetNextLevel()) : 0));
  // The flag says whether wildcards may pay as well. The button asks with them, the notification
  // dot below asks without, so a card can be upgradable and still show no dot.
  const bool can = model && model->CanUpgradeRaidSkill(card_, true);
  upgradeButtonSpriteName = can ? kEnabledButton : kDisabledButton;
  if (platform::Button* b = upgradeButton.Get()) {
    b->gameObject()->SetActive(true);
    b->interactable = can;
  }
  if (platform::Sprite* s = upgradeButtonSprite.Get()) ZVTool::ChangeSprite(s, upgradeButtonSpriteName);
  PanelKit::Show(upgradeButtonNotification, model && model->CanUpgradeRaidSkill(card_, false));
}

// Asks for the season's and the deck's levels apart, since the text names both numbers. A fully
// upgraded card with bonus levels still shows the box, but with a text that carries no numbers.
void RaidCardInfoPanel::RefreshLevelBoost(const RaidCardInfo& info) {
  RaidCardModel* model = RaidCardModel::instance();
  if (!model) return;
  const int season = model->GetExtraCardLevelsFromSeason(raidType_, card_);
  const int fromDeck = model->GetExtraCardLevelsFromDeck(raidType_, deck_ ? *deck_ : model->GetActiveDeck(), card_);
  PanelKit::Show(levelBoostGroup, season + fromDeck > 0);
  PanelKit::SetText(levelBoostTitleText, L("LEVEL_BOOSTED_TITLE"));
  PanelKit::SetText(levelBoostDescText,
                    info.IsFullyUpgraded()
                        ? L("LEVEL_BOOSTED_MAX_INFO_DESC")
                        : LocalizationModel::GetLocalizedStringFormat("LEVEL_BOOSTED_INFO_DESC_NEW", season, fromDeck));
}

void RaidCardInfoPanel::UpgradeButtonHandler() {
  const platform::Button* b = upgradeButton.Get();
  RaidCardController* controller = RaidCardController::instance();
  const RaidCardInfo* info = Info();
  if (!b || !b->interactable || !controller || !info) return;
  PanelKit::PlayTap();
  const RaidTraitModel* traits = RaidTraitModel::instance();
  // Both levels are read before the request goes out, because the callback needs the values from
  // before the purchase: one to start the animation from, one to see whether the card rose.
  const int raidLevel = traits ? static_cast<int>(traits->GetPlayerTraitValue(RaidPlayerTraitID::PlayerLevel)) : 0;
  const int level = info->CurrentLevel();
  const RaidCardID card = card_;
  // The panel may be closed before the answer comes, so the callback holds a handle and its own
  // copies and never touches the bare pointer.
  platform::Handle<RaidCardInfoPanel> self(this);
  // The panel itself is redrawn by the level-up event.
  controller->TryUpgradeRaidSkill(card_, true, [self, card, raidLevel, level] {
    RaidCardController* c = RaidCardController::instance();
    const RaidCardModel* model = RaidCardModel::instance();
    const RaidCardInfo* now = model ? model->GetRaidCardInfo(card, false) : nullptr;
    RaidCardInfoPanel* panel = self.Get();
    // The wait applies only if the card did go up, say from 4 to 5. If the level is unchanged the
    // delay is 0, and if the panel is gone the same 1.4 stands in for its field.
    const float delay = now && now->CurrentLevel() > level ? (panel ? panel->raidXPUpgradeAnimDelay : 1.4f) : 0.0f;
    if (c) c->PlayRaidXPAnimation(raidLevel, delay);
  });
}

RaidCardInfoPanel* PanelFactory::CreateRaidCardInfoPanel(RaidCardID card, RaidType raidType, const RaidSkillDeck* deck,
                                                         PanelCallback close) {
  // The setup function carries its own copy of the deck, so it doesn't depend on the caller's
  // pointer when it runs. An empty optional keeps the meaning of "use the active deck".
  std::optional<RaidSkillDeck> copy;
  if (deck) copy.emplace(*deck);
  return Open<RaidCardInfoPanel>({.path = "Prefabs/RaidCardInfoPanel", .title = "RAID_CARD", .close = std::move(close)},
                                 [card, raidType, copy](RaidCardInfoPanel& panel) {
                                   panel.Init(card, raidType, copy ? &*copy : nullptr);
                                 });
}
