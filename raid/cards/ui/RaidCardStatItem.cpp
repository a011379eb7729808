/*
 * Fills the stat rows of a raid card. StatTypes decides which stats apply, GenerateStatItems has a
 * builder make an object for each, and Init stores the stat, card ID and raid type before
 * UpdateBonusText writes the icon, name and value. A row keeps the ID rather than the card, so
 * each UpdateBonusText looks the card up again in RaidCardModel. BuildRow lays out a row's icon
 * and two labels in code.
 */
#include "raid/cards/ui/RaidCardStatItem.h"

#include <charconv>

#include "data/LocalizationModel.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/ScreenKit.h"
#include "raid/cards/RaidCardModel.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::L;
constexpr const char* kCollection = "RaidCardCollection";

std::string Upper(RaidCardID id) { return platform::ToUpperAscii(std::string(EnumName(id))); }

// The shortest text that reads back as the same float, whatever the program's locale.
std::string Invariant(float value) {
  // The shortest form of a float fits well within 32 characters. to_chars writes no terminating
  // null, so the string is built from the range up to end; 2.5 gives "2.5" and 3 gives "3", with
  // no padding zeros.
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// Without a BonusModel the amount still shows, as a plain short number without the formatting that
// depends on the bonus type.
std::string BonusValue(double amount, BonusType type) {
  const BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonusDisplayStringPrefix(ZVDouble(amount), type, "", true)
                 : ZVTool::ShowDoubleInShortString(amount);
}

}  // namespace

// The push order here is the order of the rows on screen.
std::vector<RaidCardStatType> RaidCardStatItem::StatTypes(const RaidCardInfo& card) {
  std::vector<RaidCardStatType> types;
  if (card.BonusTypeA != BonusType::None) types.push_back(RaidCardStatType::BonusA);
  if (card.BonusTypeB != BonusType::None) types.push_back(RaidCardStatType::BonusB);
  if (card.BonusTypeC != BonusType::None) types.push_back(RaidCardStatType::BonusC);
  // A Support card gets no chance, duration or stack row even when those fields are above zero.
  if (card.CardCategory != RaidSkillCategory::Support) {
    if (card.Chance > 0) types.push_back(RaidCardStatType::Chance);
    if (card.Duration > 0) types.push_back(RaidCardStatType::Duration);
    if (card.MaxStacks > 0) types.push_back(RaidCardStatType::MaxStacks);
  }
  if (card.BestAgainst && !card.BestAgainst->empty()) types.push_back(RaidCardStatType::BestAgainst);
  return types;
}

std::vector<RaidCardStatItem*> RaidCardStatItem::GenerateStatItems(RowBuilder build, const RaidCardInfo& card,
                                                                   platform::GameObject* parent, RaidType raidType) {
  std::vector<RaidCardStatItem*> rows;
  if (!build || !parent) return rows;
  for (RaidCardStatType type : StatTypes(card)) {
    // The index counts rows already kept, not stats tried, so a null from the builder leaves no
    // gap: if the second of three stats fails, the third is built with index 1.
    platform::GameObject* go = build(parent, static_cast<int>(rows.size()));
    RaidCardStatItem* row = go ? go->GetComponent<RaidCardStatItem>() : nullptr;
    if (!row) continue;
    // x and y stay as the builder placed them; only z is replaced.
    platform::Vector3 at = go->transform()->localPosition();
    at.z = -0.1f;
    go->transform()->SetLocalPosition(at);
    row->Init(type, card, raidType);
    rows.push_back(row);
  }
  return rows;
}

// Two columns of rows, filled left to right.
platform::GameObject* RaidCardStatItem::BuildRow(platform::GameObject* parent, int index) {
  using namespace ScreenKit;
  constexpr float kWidth = 1.9f;
  // The columns are centred at -1.0 and 1.0, which leaves a gap of 0.1 between rows 1.9 wide.
  const float x = index % 2 == 0 ? -kWidth / 2 - 0.05f : kWidth / 2 + 0.05f;
  // Integer division puts each pair on one line: indexes 2 and 3 both give 1, so y is -1.5 *
  // kHeight.
  const float y = -kHeight * (static_cast<float>(index / 2) + 0.5f);
  platform::GameObject* go = Child(parent, "Stat" + std::to_string(index), {x, y, 0});
  auto* row = go->AddComponent<RaidCardStatItem>();
  platform::GameObject* iconGo = Child(go, "Icon", {-kWidth / 2 + 0.11f, 0, 0});
  row->icon = Box(iconGo, kCollection, "CardStatBonus", {0.2f, 0.2f}, platform::Color::White());
  row->bonusName = Text(go, "Name", {0.0f, 0, 0}, {kWidth - 0.5f, kHeight}, 0.1f, platform::TextAnchor::MiddleLeft);
  row->bonusValue = Text(go, "Value", {kWidth / 2 - 0.4f, 0, 0}, {0.8f, kHeight}, 0.1f, platform::TextAnchor::MiddleRight);
  return go;
}

// Each space-separated word is uppercased and localized on its own, then rejoined with single
// spaces. Repeated spaces yield empty words, which flush skips.
std::string RaidCardStatItem::GetLocalizedBestAgainstString(const RaidCardInfo& card) {
  if (!card.BestAgainst) return "";
  std::string joined;
  std::string word;
  auto flush = [&] {
    if (word.empty()) return;
    joined += (joined.empty() ? "" : " ") + L(platform::ToUpperAscii(word));
    word.clear();
  };
  for (char c : *card.BestAgainst) {
    if (c == ' ') {
      flush();
    } else {
      word += c;
    }
  }
  // The last word has no space after it to trigger a flush.
  flush();
  return joined;
}

const RaidCardInfo* RaidCardStatItem::Card() const {
  const RaidCardModel* model = RaidCardModel::instance();
  return model ? model->GetRaidCardInfo(card_, false) : nullptr;
}

// The fields must be set before UpdateBonusText, which reads all three. The card passed in
// supplies only its ID; the displayed numbers come from the model's entry.
void RaidCardStatItem::Init(RaidCardStatType type, const RaidCardInfo& card, RaidType raidType) {
  statType = type;
  card_ = card.ID;
  currentRaidType = raidType;
  UpdateBonusText();
}

std::string RaidCardStatItem::Name() const {
  RichTextLabel* label = bonusName.Get();
  return label ? label->GetText() : "";
}

std::string RaidCardStatItem::Value() const {
  RichTextLabel* label = bonusValue.Get();
  return label ? label->GetText() : "";
}

void RaidCardStatItem::UpdateBonusText() {
  const RaidCardInfo* card = Card();
  // With no model or no entry for the ID, the row keeps its previous icon and texts.
  if (!card) return;
  const RaidCardModel* model = RaidCardModel::instance();
  const int level = card->GetLevelWithBoost(model ? model->GetTotalExtraCardLevels(currentRaidType, card_) : 0);
  const std::string key = "RAIDSKILL_" + Upper(card_);
  std::string iconName, name, value;
  auto bonus = [&](const char* letter, BonusType bonusType, double amount) {
    // The icon's name is itself looked up through localization, under a key such as RAIDSKILL_,
    // the uppercased card ID, then _ICON_A.
    iconName = "CardStat" + L(key + "_ICON_" + letter);
    name = L("BONUS_" + std::string(EnumName(bonusType)));
    value = BonusValue(amount, bonusType);
  };
  switch (statType) {
    case RaidCardStatType::BonusA: bonus("A", card->BonusTypeA, card->GetBonusAmountA(level)); break;
    case RaidCardStatType::BonusB: bonus("B", card->BonusTypeB, card->GetBonusAmountB(level)); break;
    // Unlike A and B, this amount does not depend on the level.
    case RaidCardStatType::BonusC: bonus("C", card->BonusTypeC, card->BonusAmountC); break;
    case RaidCardStatType::Chance:
      iconName = "CardStatChance";
      name = L("CHANCE");
      // Chance is held as a fraction, so 0.25 shows as 25%.
      value = ZVTool::ShowDoubleInShortString(static_cast<double>(card->Chance) * 100) + "%";
      break;
    case RaidCardStatType::Duration:
      iconName = "CardStatDuration";
      name = L("DURATION");
      value = Invariant(card->Duration) + L("SECONDS_SHORT");
      break;
    case RaidCardStatType::MaxStacks:
      iconName = "CardStatMaxStacks";
      name = L("MAX_STACKS");
      value = std::to_string(card->MaxStacks);
      break;
    case RaidCardStatType::BestAgainst:
      iconName = "CardStatBestAgainst";
      name = L("BEST_AGAINST");
      value = GetLocalizedBestAgainstString(*card);
      break;
    default:
      return;
  }
  if (platform::Sprite* sprite = icon.Get())
    ZVTool::ChangeSprite(sprite, platform::SpriteCollection::Get(kCollection), iconName, true);
  PanelKit::SetText(bonusName, name);
  PanelKit::SetText(bonusValue, value);
}
