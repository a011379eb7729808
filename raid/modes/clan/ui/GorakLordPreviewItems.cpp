/*
 * Builds the pieces that preview raid lords: a detailed row, a bare icon for the order of lords,
 * and a health and armour bar. Each has a static Build that creates its objects and stores handles
 * to them, and an Init that fills them from the data, so Build comes first. The row and the bar
 * keep their own copy of the lord; the row passes its copy on to the enchantment and scars panels
 * when a button is tapped. Pictures are looked up by the enemy's enum name.
 */
#include "raid/modes/clan/ui/GorakLordPreviewItems.h"

#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/SceneManager.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/modes/clan/ui/ClanRaidInfoSubPanel.h"
#include "raid/modes/clan/ui/GorakInfoPanels.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;
using platform::Handle;

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;

// Two columns of this width with the 0.1 gap take 4.9 units, which fits the row's width of 5.
constexpr float kBonusWidth = 2.4f;

// Shared by the row, the sequence icon and the bars. It chooses the collection but no picture;
// that takes a later SetSprite call.
platform::Sprite* AddIcon(GameObject* parent, const std::string& name, platform::Vector3 at,
                          platform::Vector2 size) {
  GameObject* go = AddGroup(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  // The lords' pictures are the raid fight's: named alone, the icon drew as a box with its name.
  sprite->SetCollection(platform::SpriteCollection::Get("RaidFightCollection"));
  // On the panels' order, in front of the row by depth: a panel opened over this one covers it.
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

GameObject* AddSmallButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                           const std::string& caption) {
  GameObject* go =
      PanelTemplates::AddButton(parent, name, at, {0.5f, 0.34f}, {0.32f, 0.56f, 0.86f, 1});
  // The button's own label is found among its children; a button without one simply stays
  // uncaptioned.
  if (auto* label = go->GetComponentInChildren<RichTextLabel>()) label->SetText(caption);
  return go;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// GorakLordInfo, and unique_ptr needs the complete type to delete it.
GorakLordPreviewListItem::GorakLordPreviewListItem() = default;
GorakLordPreviewListItem::~GorakLordPreviewListItem() = default;

GorakLordPreviewListItem* GorakLordPreviewListItem::Build(GameObject* parent,
                                                          platform::Vector3 at) {
  platform::DeferAwakeScope defer;
  GameObject* go = AddGroup(parent, "GorakLordPreviewListItem", at);
  auto* row = go->AddComponent<GorakLordPreviewListItem>();
  // Positions are offsets from the row's middle. With kWidth 5 the picture sits at x -2.2, the
  // enchantment button at 1.65 and the scars button at 2.2; the buttons are 0.5 wide and 0.55
  // apart, so they do not touch.
  row->monsterIcon =
      AddIcon(go, "MonsterIcon", {-kWidth / 2 + 0.3f, 0.18f, -0.05f}, {0.34f, 0.34f});
  row->nameText = AddText(go, "Name", {-0.6f, 0.18f, -0.05f}, {2.4f, 0.3f}, 0.14f);
  row->healthText = AddText(go, "Health", {1.0f, 0.18f, -0.05f}, {1.2f, 0.3f}, 0.13f);
  GameObject* enchant =
      AddSmallButton(go, "EnchantButton", {kWidth / 2 - 0.85f, 0.18f, -0.05f}, "E");
  row->enchantButton = Handle<platform::Button>(enchant->GetComponent<platform::Button>());
  row->enchantIcon = AddIcon(enchant, "EnchantIcon", {0, 0, -0.02f}, {0.3f, 0.3f})->gameObject();
  GameObject* scars =
      AddSmallButton(go, "BattleScarsButton", {kWidth / 2 - 0.3f, 0.18f, -0.05f}, "S");
  row->battleScarsButton = Handle<platform::Button>(scars->GetComponent<platform::Button>());
  row->battleScarsIcon =
      AddIcon(scars, "BattleScarsIcon", {0, 0, -0.02f}, {0.3f, 0.3f})->gameObject();
  row->bonusesHolder = AddGroup(go, "Bonuses", {0, -0.2f, -0.05f});
  return row;
}

// The handlers capture this, so the connections are kept in connections_ and dropped in OnDestroy,
// before the row is gone.
void GorakLordPreviewListItem::Start() {
  if (platform::Button* b = enchantButton.Get())
    connections_.push_back(b->onClick.Connect([this] { EnchantButtonHandler(); }));
  if (platform::Button* b = battleScarsButton.Get())
    connections_.push_back(b->onClick.Connect([this] { BattleScarsButtonHandler(); }));
}

void GorakLordPreviewListItem::OnDestroy() {
  connections_.clear();
}

void GorakLordPreviewListItem::Init(const GorakLordInfo& lord, const RaidLevelInfo& level) {
  gorakLordInfo = std::make_unique<GorakLordInfo>(lord);
  // A lord without its enemy data row stops here: the copy is already stored, but picture, name,
  // health, bonuses and buttons stay as they were.
  if (!gorakLordInfo->RaidEnemyInfoRow) return;
  const std::string name(EnumName(lord.EnemyID));
  if (platform::Sprite* icon = monsterIcon.Get()) icon->SetSprite(name);
  nameKey = RaidEnemyModel::GetNameKey(lord.EnemyID);
  totalHP = lord.TotalHP;
  // Removes the bonus rows of an earlier Init. Clearing the list also matters for the layout,
  // since its size gives the next bonus its place.
  for (const Handle<RaidBonusListItem>& item : bonusItems) {
    if (RaidBonusListItem* row = item.Get()) GameObject::Destroy(row->gameObject());
  }
  bonusItems.clear();
  GameObject* holder = bonusesHolder.Get();
  auto add = [&](const RaidBonusInfo& bonus, bool enchanted) {
    // An empty bonus takes no place in the grid, so the next real one moves up.
    if (bonus.bonusType == BonusType::None || !holder) return;
    RaidBonusListItem* row = RaidBonusListItem::Build(holder, kBonusWidth);
    row->isEnchanted = enchanted;
    // Two bonuses side by side, then the next line.
    const int index = static_cast<int>(bonusItems.size());
    // Index 0 lands at x -1.25 and index 1 at 1.25, both at y 0; index 2 starts the next line at x
    // -1.25, y -0.46.
    row->transform()->SetLocalPosition({(index % 2 == 0 ? -0.5f : 0.5f) * (kBonusWidth + 0.1f),
                                        -0.46f * static_cast<float>(index / 2), 0});
    row->SetBonus(bonus, false);
    bonusItems.emplace_back(row);
  };
  // Own bonuses come first and enchantment bonuses continue the same grid: after three own ones,
  // the first enchantment bonus has index 3, the right place on the second line.
  for (const RaidBonusInfo& bonus : lord.BonusInfos) add(bonus, false);
  for (const RaidBonusInfo& bonus : lord.EnchantBonusInfos) add(bonus, true);
  // Decided by the number of enchantments, not by the bonuses added above. Without any, the button
  // stays visible but cannot be pressed, while the scars button is hidden altogether when the
  // level has no scars.
  const bool enchanted = lord.NumEnchants > 0;
  if (GameObject* icon = enchantIcon.Get()) icon->SetActive(enchanted);
  if (platform::Button* b = enchantButton.Get()) b->interactable = enchanted;
  if (platform::Button* b = battleScarsButton.Get())
    b->gameObject()->SetActive(level.HasBattleScars());
  RefreshTexts();
}

// Works from the stored key and total, so texts can be written again without a new Init and
// without rebuilding the bonus rows. Before Init the key is empty and the name is left alone.
void GorakLordPreviewListItem::RefreshTexts() {
  if (!nameKey.empty()) SetText(nameText, L(nameKey));
  SetText(healthText, ZVTool::ShowDoubleInShortString(totalHP) + "<space=0.3em>" + L("HP"));
  for (const Handle<RaidBonusListItem>& item : bonusItems) {
    if (RaidBonusListItem* row = item.Get()) row->RefreshBonus();
  }
}

// Does nothing until Init has stored a lord. The opened panel copies the lord, so it does not
// depend on this row staying alive.
void GorakLordPreviewListItem::EnchantButtonHandler() {
  if (!gorakLordInfo) return;
  PlayTap();
  PanelFactory::CreateGorakEnchantmentPanel(*gorakLordInfo);
}

void GorakLordPreviewListItem::BattleScarsButtonHandler() {
  if (!gorakLordInfo) return;
  PlayTap();
  PanelFactory::CreateGorakBattleScarsPanel(*gorakLordInfo);
}

GorakLordPreviewSequenceItem* GorakLordPreviewSequenceItem::Build(GameObject* parent,
                                                                  platform::Vector3 at) {
  GameObject* go = AddGroup(parent, "GorakLordPreviewSequenceItem", at);
  auto* item = go->AddComponent<GorakLordPreviewSequenceItem>();
  item->enemyIcon = AddIcon(go, "EnemyIcon", {0, 0, -0.05f}, {0.45f, 0.45f});
  return item;
}

// Needs only the enemy's id, not a full lord, and the icon's picture must carry the id's enum
// name.
void GorakLordPreviewSequenceItem::Init(RaidEnemy id) {
  enemy = id;
  if (platform::Sprite* icon = enemyIcon.Get()) icon->SetSprite(std::string(EnumName(id)));
}

// ---- the health bar ----

namespace {

// Replaces the collection set by AddIcon with the one holding the plain white picture, which the
// colour then tints. The filled horizontal type lets fillAmount set how much of the 3 unit width
// is drawn.
platform::Sprite* AddBar(GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Color colour) {
  platform::Sprite* bar = AddIcon(parent, name, at, {3.0f, 0.12f});
  bar->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  bar->type = platform::SpriteType::Filled;
  bar->fillMethod = platform::FillMethod::Horizontal;
  bar->showName = false;
  bar->color = colour;
  return bar;
}

}  // namespace

GorakLordPreviewHealthBar::GorakLordPreviewHealthBar() = default;
GorakLordPreviewHealthBar::~GorakLordPreviewHealthBar() = default;

GorakLordPreviewHealthBar* GorakLordPreviewHealthBar::Build(GameObject* parent,
                                                            platform::Vector3 at) {
  GameObject* go = AddGroup(parent, "GorakLordPreviewHealthBar", at);
  auto* bar = go->AddComponent<GorakLordPreviewHealthBar>();
  bar->enemyIcon = AddIcon(go, "EnemyIcon", {-2.1f, 0, -0.05f}, {0.45f, 0.45f});
  bar->nameText = AddText(go, "Name", {-0.3f, 0.12f, -0.05f}, {2.4f, 0.24f}, 0.12f);
  bar->healthText = AddText(go, "Health", {1.5f, 0.12f, -0.05f}, {1.2f, 0.24f}, 0.12f);
  // The previous-health bar has the same place and size as the current one but lies 0.01 further
  // back, so it shows only where its fill reaches beyond the front bar. The armour pair below is
  // built the same way.
  bar->previousHealthSlider =
      AddBar(go, "PreviousHealth", {0.2f, -0.05f, -0.04f}, {0.6f, 0.2f, 0.2f, 1});
  bar->healthSlider = AddBar(go, "Health", {0.2f, -0.05f, -0.05f}, {0.86f, 0.24f, 0.2f, 1});
  // The armour's texts and bars hang under one group, so Init can show or hide them with a single
  // switch.
  GameObject* armour = AddGroup(go, "Armor", {0, -0.3f, 0});
  bar->armorGroup = armour;
  bar->armorNameText = AddText(armour, "ArmorName", {-0.3f, 0, -0.05f}, {2.4f, 0.22f}, 0.11f);
  bar->armorHealthText = AddText(armour, "ArmorHealth", {1.5f, 0, -0.05f}, {1.2f, 0.22f}, 0.11f);
  bar->previousArmorSlider =
      AddBar(armour, "PreviousArmor", {0.2f, -0.16f, -0.04f}, {0.4f, 0.4f, 0.6f, 1});
  bar->armorSlider = AddBar(armour, "Armor", {0.2f, -0.16f, -0.05f}, {0.55f, 0.65f, 0.9f, 1});
  return bar;
}

float GorakLordPreviewHealthBar::Fraction(double current, double total) {
  // Written as a negated test so that a NaN total also gives 0, along with zero and negative
  // totals. Otherwise 30 of 120 gives 0.25, 150 of 120 gives 1 and -5 of 120 gives 0.
  if (!(total > 0)) return 0;
  const double f = current / total;
  return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
}

void GorakLordPreviewHealthBar::Init(const GorakLordInfo& lord) {
  gorakLordInfo = std::make_unique<GorakLordInfo>(lord);
  if (platform::Sprite* icon = enemyIcon.Get())
    icon->SetSprite(std::string(EnumName(lord.EnemyID)));
  SetText(nameText, RaidEnemyModel::GetName(lord.EnemyID));
  SetText(healthText, ZVTool::ShowDoubleInShortString(lord.CurrentHP()));
  SetText(armorNameText, L("ARMOR"));
  // Armour that is enabled but used up keeps its group on screen, with the defeated text and an
  // empty bar.
  SetText(armorHealthText, lord.ArmorCurrentHP > 0
                               ? ZVTool::ShowDoubleInShortString(lord.ArmorCurrentHP) + " AP"
                               : L("DEFEATED"));
  const float health = Fraction(lord.CurrentHP(), lord.TotalHP);
  // Front and rear bars start at the same fill, so no difference shows between them after Init.
  for (const Handle<platform::Sprite>* bar : {&healthSlider, &previousHealthSlider})
    if (platform::Sprite* s = bar->Get()) s->fillAmount = health;
  if (GameObject* armour = armorGroup.Get()) armour->SetActive(lord.IsArmorEnabled);
  // Without armour the group is hidden and its bars keep their old fill, which is not seen.
  if (!lord.IsArmorEnabled) return;
  const float armor = Fraction(lord.ArmorCurrentHP, lord.ArmorTotalHP);
  for (const Handle<platform::Sprite>* bar : {&armorSlider, &previousArmorSlider})
    if (platform::Sprite* s = bar->Get()) s->fillAmount = armor;
}
