/*
 * Builds and runs a three-page card book, with one page for each of Burst, Affliction and Support.
 * The panel's Init turns the deck into an index and has its pages create their entries and strip
 * buttons from the card model; it then picks a page and selects a card. On a page, a selection
 * moves the button border and scrolls the list, while Update works the other way and derives the
 * selection from the scroll position. Entry heights depend on their stat rows, so an entry must be
 * initialised before the next one is placed or a scroll target computed.
 */
#include "raid/cards/ui/RaidSkillBookPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "player/screens/ScreenKit.h"
#include "player/bonus/BonusModel.h"
#include "raid/ClanRaidModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/RaidCardStatItem.h"
#include "server/ServerVarsModel.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using namespace ZVConst;

using platform::GameObject;
using PanelKit::L;

constexpr const char* kPath = "Prefabs/RaidSkillBookPanel";
constexpr RaidSkillCategory kCategories[] = {RaidSkillCategory::Burst, RaidSkillCategory::Affliction,
                                             RaidSkillCategory::Support};

std::string Upper(RaidCardID id) { return platform::ToUpperAscii(std::string(EnumName(id))); }

// Channels are clamped to 0..1 and rounded, so 0.5 becomes 127.5, then 128, written as 80 in hex.
// The text takes nine characters plus the terminator, well within the buffer.
std::string ColourTag(const platform::Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char text[16];
  std::snprintf(text, sizeof text, "<#%02X%02X%02X>", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

std::string Short(double value) { return ZVTool::ShowDoubleInShortString(value); }

}  // namespace

// Without a raid model the amount is 0; without a bonus model the bare number is shown, with no
// bonus formatting.
std::string RaidSkillBookItem::MirrorForceBoostText() {
  const ClanRaidModel* raid = ClanRaidModel::instance();
  const BonusModel* bonuses = BonusModel::instance();
  const ZVDouble amount = raid ? raid->GetPreviewSpecialCardBonus(BonusType::MirrorForceBoost) : ZVDouble(0);
  return bonuses ? bonuses->GetBonusDisplayStringPrefix(amount, BonusType::MirrorForceBoost, "", true)
                 : Short(static_cast<double>(amount));
}

namespace {

GameObject* BuildPage(GameObject* box, RaidSkillBookPanel* panel, int index) {
  using namespace ScreenKit;
  GameObject* pageGo = PanelKit::AddGroup(box, "Page" + std::to_string(index), {0, 0, -0.1f});
  auto* page = pageGo->AddComponent<RaidSkillBookPage>();
  // The masked window is centred on its origin, so the content starts half a canvas height up, at
  // the window's top edge. SetScrollPosition uses the same origin.
  GameObject* window = PanelKit::AddGroup(pageGo, "List", {0, 0.45f, 0});
  auto* rect = window->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {5.0f, RaidSkillBookPage::scrollCanvasHeight};
  window->AddComponent<platform::Mask>();
  page->content = PanelKit::AddGroup(window, "Content", {0, RaidSkillBookPage::scrollCanvasHeight / 2, 0});
  page->buttonContent = PanelKit::AddGroup(pageGo, "Strip", {0, -2.4f, 0});
  // The border starts out on the strip; SetButtonBorder later hangs it under the selected card's
  // button.
  GameObject* border = Child(page->buttonContent.Get(), "Border", {0, 0, -0.2f});
  Box(border, "RaidCardCollection", "selectionFrame", {1.4f, 1.4f}, platform::Color::White());
  page->buttonBorder = border;
  panel->pages.emplace_back(page);
  return pageGo;
}

GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("RaidSkillBookPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<RaidSkillBookPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.4f, 8.2f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  auto* switcher = box->AddComponent<PageSwitcher>();
  // The switcher's pages, panel->pages, pageButtons and kCategories share one order, so a single
  // index addresses a page, its button and its category.
  for (int i = 0; i < 3; ++i) switcher->pages.emplace_back(BuildPage(box, panel, i));
  panel->pageSwitcher = switcher;
  for (int i = 0; i < 3; ++i) {
    GameObject* b = PanelTemplates::AddButton(box, "PageButton" + std::to_string(i),
                                              {-1.6f + 1.6f * static_cast<float>(i), 3.25f, -0.1f},
                                              {1.5f, 0.35f}, {0.35f, 0.25f, 0.55f, 1});
    if (auto* t = b->GetComponentInChildren<RichTextLabel>())
      t->SetText(L("RAID_SKILL_" + platform::ToUpperAscii(std::string(EnumName(kCategories[i])))));
    panel->pageButtons.emplace_back(b->GetComponent<platform::Button>());
  }
  return root;
}

const platform::TemplateRegistration kTemplate(kPath, Build);

}  // namespace

// ---- entry ----

int RaidSkillBookItem::TotalExtraLevels() const {
  // The entry keeps a deck index and looks the deck up anew on each call, so it holds no pointer
  // into the deck list. An index of -1, or one past the current deck count, falls back to the
  // overload that takes no deck.
  RaidCardModel* model = RaidCardModel::instance();
  if (!model) return 0;
  const RaidSkillDeck* deck =
      deckIndex_ >= 0 && deckIndex_ < model->DeckCount() ? model->GetDeckByIndex(deckIndex_) : nullptr;
  return deck ? model->GetTotalExtraCardLevels(*deck, raidType, card_) : model->GetTotalExtraCardLevels(raidType, card_);
}

// The header above the stat rows, and the description's band below them.
constexpr float kHeaderHeight = 0.6f;
constexpr float kDescriptionHeight = 0.9f;

// Stats count two to a line, rounded up: 7 stats make 4 lines, so 0.6 + 4 * 0.26 + 0.9 = 2.54. An
// entry with few stats is still at least kHeight tall.
float RaidSkillBookItem::Height() const {
  const float rows = static_cast<float>((statItems.size() + 1) / 2);
  return std::max(kHeight, kHeaderHeight + rows * RaidCardStatItem::kHeight + kDescriptionHeight);
}

// Offsets are negative because an entry's origin is its top edge. With 7 stats the description is
// centred at -(1.64 + 0.45) = -2.09. The divider uses Height() rather than this sum, so it stays
// at the entry's bottom when the minimum height applies.
void RaidSkillBookItem::LayOut() {
  const float rows = static_cast<float>((statItems.size() + 1) / 2);
  const float below = kHeaderHeight + rows * RaidCardStatItem::kHeight;
  if (RichTextLabel* text = descriptionText.Get()) {
    platform::Vector3 at = text->transform()->localPosition();
    at.y = -below - kDescriptionHeight / 2;
    text->transform()->SetLocalPosition(at);
  }
  if (platform::Sprite* line = divider.Get()) {
    platform::Vector3 at = line->transform()->localPosition();
    at.y = -Height() + 0.02f;
    line->transform()->SetLocalPosition(at);
  }
}

// Made once from the record; later only their texts follow the level and the language.
void RaidSkillBookItem::UpdateStatRows(const RaidCardInfo& record) {
  if (!statItems.empty()) {
    for (const auto& row : statItems)
      if (RaidCardStatItem* item = row.Get()) item->UpdateBonusText();
    return;
  }
  for (RaidCardStatItem* item :
       RaidCardStatItem::GenerateStatItems(&RaidCardStatItem::BuildRow, record, bonusHolder.Get(), raidType))
    statItems.emplace_back(item);
  // Needed once the row count is known, since the page placed the description and divider for an
  // entry without rows.
  LayOut();
}

// The fields come before UpdateTexts, which finds the record by card_ and passes raidType on to
// the stat rows. Index must equal the entry's place in the page's listItems, as Update uses it to
// find the neighbours.
void RaidSkillBookItem::Init(int deckIndex, const RaidCardInfo& record, int index, RaidType type) {
  deckIndex_ = deckIndex;
  card_ = record.ID;
  Index = index;
  raidType = type;
  UpdateTexts();
  const bool boosted = record.Unlocked() && TotalExtraLevels() > 0;
  PanelKit::Show(levelBoostHighlight, boosted);
}

// Builds the level with its boost. The boost shown is capped at the levels left until the maximum:
// with 3 left and 5 extra it reads +3. At the maximum the text turns yellow and gains the MAX
// note, and with no levels left just that note is added.
std::string RaidSkillBookItem::LevelLine(const RaidCardInfo& record, int extraLevels, const std::string& colourTag) {
  if (!record.Unlocked()) return std::string(COLORHEX_GRAYTEXT) + L("LOCKED") + "</color>";
  std::string text = colourTag + "<size=130%>" + LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", record.CurrentLevel());
  if (extraLevels > 0) {
    const bool atMax = record.GetLevelWithBoost(extraLevels) >= record.MaxLevel;
    const int shown = std::min(record.GetTotalLevelsUntilMaxUpgrade(), extraLevels);
    if (shown > 0) text += ZVTool::Format("{0} +{1}</color>", atMax ? COLOR_YELLOW_TEXT : COLOR_GREEN_TEXT, shown);
    if (atMax) text += std::string(COLOR_YELLOW_TEXT) + " (" + L("MAX") + ")</color>";
  }
  return text + "</size></color>";
}

std::string RaidSkillBookItem::Description(const RaidCardInfo& record, int extraLevels) {
  const std::string key = "RAIDSKILL_" + Upper(record.ID);
  std::string shortText = L(key + "_DESC");
  const std::string prefix = key + "_LONGDESC_";
  std::string lines;
  // Long description lines are numbered from 1 without gaps: the first missing number ends the
  // list, so a line after a gap is not reached. At most 63 are read.
  for (int n = 1; n < 64; ++n) {
    const std::string line = L(prefix + std::to_string(n));
    // A missing id shows itself.
    if (line.find(prefix) != std::string::npos) break;
    lines += (lines.empty() ? "" : "\n") + line;
  }
  std::string longText = lines.empty() ? "" : ZVTool::BulletListNoTranslate(lines, "-", 2, 50);
  // The B bonus is taken at the boosted level, so the numbers in the text match the extra levels
  // shown beside the card's level.
  const double b = record.GetBonusAmountB(record.GetLevelWithBoost(extraLevels));
  auto fill = [](const std::string& text, auto... args) { return ZVTool::Format(text, args...); };
  // Which of the two texts holds placeholders differs by card, and the argument order must match
  // their numbering in the localised strings. A card that isn't listed keeps its texts
  // unformatted.
  switch (record.ID) {
    case RaidCardID::SkullBash: case RaidCardID::MoonBeam: case RaidCardID::Fragmentize:
    case RaidCardID::ChainLightning:
      longText = fill(longText, Short(b));
      break;
    case RaidCardID::BurningAttack: case RaidCardID::RuneAttack: case RaidCardID::PlagueAttack:
    case RaidCardID::Disease: case RaidCardID::BurstCount: case RaidCardID::Purify: case RaidCardID::Haymaker:
    case RaidCardID::TeamTactics:
      shortText = fill(shortText, Short(b));
      break;
    case RaidCardID::WhipOfLightning:
      // The bonus is a fraction shown as a percentage: 0.05 gives 5, and the second number is that
      // times the count of unique parts.
      longText = fill(longText, Short(b * 100), Short(b * ServerVarsModel::uniqueGorakLordParts * 100));
      break;
    case RaidCardID::Shadow:
      shortText = fill(shortText, record.MaxStacks, Short(b));
      longText = fill(longText, record.MaxStacks);
      break;
    case RaidCardID::Weaken:
      longText = fill(longText, Short(record.Duration));
      break;
    case RaidCardID::MirrorForce:
      shortText = fill(shortText, MirrorForceBoostText());
      break;
    default:
      break;
  }
  // A blank line at half height separates the short text from the bullet list.
  return shortText + "\n<line-height=50%>\n</line-height>" + longText;
}

void RaidSkillBookItem::UpdateTexts() {
  const RaidCardModel* model = RaidCardModel::instance();
  const RaidCardInfo* record = model ? model->GetRaidCardInfo(card_, false) : nullptr;
  // Runs from Init and again on a language change, so it works from card_ and the model's current
  // record and leaves the entry as it is when there is none.
  if (!record) return;
  const std::string colour = ColourTag(record->Color);
  if (platform::Sprite* s = cardIcon.Get()) s->SetSprite(std::string(EnumName(card_)));
  PanelKit::SetText(nameText, colour + L("RAIDSKILL_" + Upper(card_)) + "</color>");
  if (platform::Sprite* s = divider.Get()) s->SetColor(record->Color);
  PanelKit::SetText(categoryText, L("RAID_SKILL_" + platform::ToUpperAscii(std::string(EnumName(record->CardCategory)))));
  if (platform::Sprite* s = categoryIcon.Get()) s->SetSprite("Icon" + std::string(EnumName(record->CardCategory)));
  PanelKit::SetText(tierText, LocalizationModel::GetLocalizedStringFormat("TIER", record->Tier));
  PanelKit::Show(lockHolder, !record->Unlocked());
  // A locked card counts no extra levels, even where the deck or season would grant some; its
  // level line then reads as locked.
  const int extra = record->Unlocked() ? TotalExtraLevels() : 0;
  PanelKit::SetText(levelText, LevelLine(*record, extra, colour));
  UpdateStatRows(*record);
  PanelKit::SetText(descriptionText, Description(*record, extra));
}

// ---- page ----

void RaidSkillBookPage::Init(int deckIndex, RaidSkillCategory category, RaidType raidType) {
  using namespace ScreenKit;
  const RaidCardModel* model = RaidCardModel::instance();
  GameObject* list = content.Get();
  GameObject* strip = buttonContent.Get();
  if (!model || !list || !strip) return;
  // Active while its entries are made and hidden again at the end; the panel afterwards chooses a
  // page through its switcher.
  gameObject()->SetActive(true);
  float top = 0;
  for (const auto& [id, record] : model->GetAllRaidCardInfo()) {
    if (record.CardCategory != category) continue;
    // The index counts cards of this category alone. listItems, bottomButtons and buttonCards grow
    // together below, so it is valid in all three.
    const int index = static_cast<int>(listItems.size());
    platform::DeferAwakeScope defer;
    GameObject* go = Child(list, "Entry" + std::string(EnumName(id)), {0, -top, -0.1f});
    auto* item = go->AddComponent<RaidSkillBookItem>();
    GameObject* icon = Child(go, "Icon", {-2.0f, -0.55f, 0});
    item->cardIcon = Box(icon, "RaidCardCollection", "MoonBeam", {0.8f, 0.96f}, platform::Color::White());
    GameObject* lock = Child(icon, "Lock", {0, 0, -0.02f});
    Box(lock, "HelperMasteryCollection", "masteryLock", {0.4f, 0.4f}, platform::Color::White());
    item->lockHolder = lock;
    GameObject* boost = Child(go, "BoostHighlight", {0.2f, -0.4f, 0.02f});
    Box(boost, "UICollection", "levelBoostHighlight", {1.6f, 0.3f}, {0.2f, 0.8f, 0.4f, 0.4f});
    item->levelBoostHighlight = boost;
    item->nameText =
        Text(go, "Name", {-0.4f, -0.2f, 0}, {2.2f, 0.3f}, 0.18f, platform::TextAnchor::MiddleLeft);
    item->levelText = Text(go, "Level", {0.2f, -0.4f, -0.01f}, {1.6f, 0.25f}, 0.13f, platform::TextAnchor::MiddleCenter);
    item->categoryText = Text(go, "Category", {1.6f, -0.2f, 0}, {1.2f, 0.25f}, 0.13f, platform::TextAnchor::MiddleRight);
    GameObject* type = Child(go, "CategoryIcon", {2.3f, -0.2f, 0});
    item->categoryIcon = Box(type, "RaidCardCollection", "IconBurst", {0.25f, 0.25f}, platform::Color::White());
    item->tierText = Text(go, "Tier", {1.6f, -0.45f, 0}, {1.2f, 0.25f}, 0.12f, platform::TextAnchor::MiddleRight);
    item->bonusHolder = Child(go, "Stats", {0.35f, -kHeaderHeight, 0});
    item->descriptionText = Text(go, "Description", {0.35f, -1.0f, 0}, {3.8f, 0.8f}, 0.11f, platform::TextAnchor::UpperLeft);
    GameObject* line = Child(go, "Divider", {0, -RaidSkillBookItem::kHeight + 0.02f, 0});
    item->divider = Box(line, "UICollection", "divider", {4.8f, 0.03f}, platform::Color::White());
    // Init creates the stat rows that Height() measures. Adding the height before it would place
    // the next entry too high, over this one's description.
    item->Init(deckIndex, record, index, raidType);
    top += item->Height();
    listItems.emplace_back(item);
    // Fifteen buttons to a line: index 16 falls in the second line, second column, at x -1.96 and
    // y -0.4.
    GameObject* b = PanelTemplates::AddButton(strip, "Button" + std::string(EnumName(id)),
                                              {-2.3f + 0.34f * static_cast<float>(index % 15), -0.4f * static_cast<float>(index / 15), -0.1f},
                                              {0.3f, 0.36f}, platform::Color::White());
    if (auto* sprite = b->GetComponent<platform::Sprite>())
      sprite->SetSprite(platform::SpriteCollection::Get("RaidCardCollection"), std::string(EnumName(id)));
    auto* button = b->GetComponent<platform::Button>();
    bottomButtons.emplace_back(button);
    buttonCards.push_back(id);
    // The callback holds a handle instead of a raw pointer, and checks it before use in case the
    // page is gone. The card is copied, since id refers into the model's map.
    platform::Handle<RaidSkillBookPage> self(this);
    connections_.push_back(button->onClick.Connect([self, card = id] {
      PanelKit::PlayTap();
      if (RaidSkillBookPage* page = self.Get()) page->SelectRaidSkill(card);
    }));
  }
  if (!listItems.empty()) SelectRaidSkill(listItems.front().Get()->GetRaidCardID());
  // The frame in the category's colour, which every card of the category carries.
  if (const RaidCardInfo* first =
          listItems.empty() ? nullptr : model->GetRaidCardInfo(buttonCards.front(), false)) {
    if (GameObject* border = buttonBorder.Get())
      if (auto* sprite = border->GetComponent<platform::Sprite>()) sprite->SetColor(first->Color);
  }
  // The entries over the panel's frame, as its own parts are.
  PanelTemplates::DrawWithPanel(gameObject());
  gameObject()->SetActive(false);
}

// Adds enough empty space below the last entry for it to be scrolled to the window's top. The
// scrollable distance is therefore the sum of the heights before the last: entries of 2, 2.5 and 3
// give 4.5. A list with one entry or none has nothing to scroll.
float RaidSkillBookPage::ContentHeight() const {
  float sum = 0, last = 0;
  for (const auto& handle : listItems) {
    if (const RaidSkillBookItem* item = handle.Get()) sum += last = item->Height();
  }
  return sum + scrollCanvasHeight - last;
}

// Position 1 is the top of the list and 0 its end. With 4.5 to scroll, 0.5 lifts the content by
// 2.25 from its starting place.
void RaidSkillBookPage::SetScrollPosition(float position) {
  position_ = std::clamp(position, 0.0f, 1.0f);
  const float d = ContentHeight() - scrollCanvasHeight;
  if (GameObject* list = content.Get()) {
    platform::Vector3 at = list->transform()->localPosition();
    at.y = scrollCanvasHeight / 2 + (1 - position_) * std::max(0.0f, d);
    list->transform()->SetLocalPosition(at);
  }
}

bool RaidSkillBookPage::HasRaidCard(RaidCardID card) const {
  return std::find(buttonCards.begin(), buttonCards.end(), card) != buttonCards.end();
}

RaidCardID RaidSkillBookPage::SelectedCard() const {
  const RaidSkillBookItem* item = selectedItem.Get();
  return item ? item->GetRaidCardID() : RaidCardID::None;
}

void RaidSkillBookPage::SetButtonBorder(RaidCardID card) {
  if (card == RaidCardID::None) return;
  for (size_t i = 0; i < buttonCards.size(); ++i) {
    platform::Button* b = bottomButtons[i].Get();
    GameObject* border = buttonBorder.Get();
    if (buttonCards[i] != card || !b || !border) continue;
    // The border takes the new button as parent and so moves with it. Scale and position are set
    // after the change of parent because they are relative to the button: 1.4 units at 0.4 make a
    // frame 0.56 wide.
    border->transform()->SetParent(b->gameObject()->transform(), false);
    border->transform()->SetLocalScale({0.4f, 0.4f, 1});
    border->transform()->SetLocalPosition({0, 0, -0.2f});
    borderCard_ = card;
  }
}

// Sums the heights of the entries above the card, which is how far the list must move to bring it
// to the top. A card that isn't on this page changes neither the border nor the selection.
void RaidSkillBookPage::SelectRaidSkill(RaidCardID card) {
  if (card == RaidCardID::None) return;
  SetButtonBorder(card);
  float skipped = 0;
  for (const auto& handle : listItems) {
    RaidSkillBookItem* item = handle.Get();
    if (!item) continue;
    if (item->GetRaidCardID() == card) {
      selectedItem = item;
      ScrollToCard(card, skipped);
      return;
    }
    skipped += item->Height();
  }
}

// Moves the border and the scroll but leaves selectedItem alone; Update brings that into step with
// the list once no scroll is running.
void RaidSkillBookPage::SelectFirstRaidSkill() {
  if (listItems.empty() || !listItems.front().Get()) return;
  const RaidCardID first = listItems.front().Get()->GetRaidCardID();
  SetButtonBorder(first);
  ScrollToCard(first, 0);
}

void RaidSkillBookPage::ScrollToCard(RaidCardID card, float skippedHeight) {
  // A running scroll is stopped first, otherwise two routines would write the position in the same
  // frames.
  if (scroll_) StopRoutine(scroll_);
  scroll_ = {};
  const float d = ContentHeight() - scrollCanvasHeight;
  // Nothing to scroll, and the check also keeps d from being a zero divisor below.
  if (card == RaidCardID::None || d <= 0) return;
  // With heights of 2, 2.5 and 3, d is 4.5: the second entry skips 2 and gets about 0.56, the
  // third skips 4.5 and gets 0.
  const float target = 1 - skippedHeight / d;
  // A page still hidden jumps at once; its routine would wait for it to show.
  if (!gameObject()->activeInHierarchy()) {
    SetScrollPosition(target);
    return;
  }
  scroll_ = StartRoutine(Scroll(target));
}

platform::Routine RaidSkillBookPage::Scroll(float target) {
  float t = 0;
  while (t < 0.25f) {
    t += platform::Time::deltaTime();
    // Moves by a growing share of the distance still left, not of the original one. With frames of
    // 0.05 seconds the shares are 0.2, then 0.4, leaving 0.8 and then 0.48 of the way. The share
    // reaches 1 at a quarter of a second.
    SetScrollPosition(position_ + (target - position_) * std::clamp(4 * t, 0.0f, 1.0f));
    co_await platform::NextFrame{};
  }
  SetScrollPosition(target);
  // An empty scroll_ tells Update that it may follow the list again.
  scroll_ = {};
}

void RaidSkillBookPage::Update() {
  // Follows the player's scrolling one entry a frame, never during an animation.
  RaidSkillBookItem* selected = selectedItem.Get();
  const GameObject* list = content.Get();
  if (scroll_ || !selected || !list) return;
  // The window's top edge in world space, to compare with the entries' own top edges.
  const float reference = list->transform()->parent() ? list->transform()->parent()->position().y + scrollCanvasHeight / 2
                                                      : 0;
  auto distance = [reference](const RaidSkillBookItem* item) {
    return std::fabs(reference - item->gameObject()->transform()->position().y);
  };
  // Just the two direct neighbours are compared, and one has to be strictly nearer to win, so a
  // tie keeps the current selection. After a long jump the selection catches up over several
  // frames.
  const int i = selected->Index;
  RaidSkillBookItem* best = selected;
  if (i > 0) {
    if (RaidSkillBookItem* before = listItems[static_cast<size_t>(i - 1)].Get(); before && distance(before) < distance(best))
      best = before;
  }
  if (i + 1 < static_cast<int>(listItems.size())) {
    if (RaidSkillBookItem* after = listItems[static_cast<size_t>(i + 1)].Get(); after && distance(after) < distance(best))
      best = after;
  }
  if (best != selected) {
    selectedItem = best;
    SetButtonBorder(best->GetRaidCardID());
  }
}

void RaidSkillBookPage::OnDestroy() {
  connections_.clear();
  if (scroll_) StopRoutine(scroll_);
  scroll_ = {};
}

// ---- book ----

void RaidSkillBookPanel::Awake() {
  PanelScript::Awake();
  // The buttons must already be in pageButtons here, which is why Build adds them inside its
  // DeferAwakeScope.
  for (size_t i = 0; i < pageButtons.size(); ++i) {
    if (platform::Button* b = pageButtons[i].Get()) {
      connections_.push_back(b->onClick.Connect([this, i] {
        PanelKit::PlayTap();
        if (PageSwitcher* switcher = pageSwitcher.Get()) switcher->ActiveIndex(static_cast<int>(i));
      }));
    }
  }
}

void RaidSkillBookPanel::OnDestroy() {
  // The click handlers capture this, so they are disconnected before the base class tears down.
  connections_.clear();
  PanelScript::OnDestroy();
}

void RaidSkillBookPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetTitle("RAID_SKILLS");
  for (const auto& page : pages) {
    if (!page.Get()) continue;
    // Entries compose their texts from localised parts, so they are rewritten in place; their stat
    // rows are reused.
    for (const auto& item : page.Get()->listItems) {
      if (RaidSkillBookItem* entry = item.Get()) entry->UpdateTexts();
    }
  }
}

void RaidSkillBookPanel::Init(const RaidSkillDeck* deck, RaidCardID card, RaidType raidType) {
  SetTitle("RAID_SKILLS");
  RaidCardModel* model = RaidCardModel::instance();
  // -1 stands for no deck, and the entries then count extra levels without one.
  const int deckIndex = model && deck ? model->GetIndexOfDeck(deck) : -1;
  for (size_t i = 0; i < pages.size() && i < 3; ++i) {
    if (RaidSkillBookPage* page = pages[i].Get()) page->Init(deckIndex, kCategories[i], raidType);
  }
  PageSwitcher* switcher = pageSwitcher.Get();
  if (card != RaidCardID::None) {
    for (size_t i = 0; i < pages.size(); ++i) {
      RaidSkillBookPage* page = pages[i].Get();
      if (!page || !page->HasRaidCard(card)) continue;
      // The page is switched before the card is selected, because ScrollToCard jumps on a hidden
      // page and animates on a visible one.
      if (switcher) switcher->ActiveIndex(static_cast<int>(i));
      page->SelectRaidSkill(card);
      return;
    }
    return;
  }
  // With no card asked for, the book opens at the top of the Burst page.
  if (switcher) switcher->ActiveIndex(BURST_INDEX);
  if (RaidSkillBookPage* first = Page(BURST_INDEX)) first->SelectFirstRaidSkill();
}

int RaidSkillBookPanel::ShownPage() const {
  const PageSwitcher* switcher = pageSwitcher.Get();
  return switcher ? switcher->ActiveIndex() : 0;
}

RaidSkillBookPage* RaidSkillBookPanel::Page(int index) const {
  // Null for an index out of range as well as for a page that no longer exists, so callers check
  // one result.
  return index >= 0 && index < static_cast<int>(pages.size()) ? pages[static_cast<size_t>(index)].Get() : nullptr;
}

RaidSkillBookPanel* PanelFactory::CreateRaidSkillBookPanel(const RaidSkillDeck* deck, RaidCardID card, RaidType raidType) {
  // The deck pointer is used just inside Init, to find its index; the panel doesn't store it.
  return Open<RaidSkillBookPanel>({.path = kPath, .title = "RAID_SKILLS"},
                                  [deck, card, raidType](RaidSkillBookPanel& panel) { panel.Init(deck, card, raidType); });
}
