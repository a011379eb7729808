/*
 * Builds and fills two panels about one Gorak lord. Each builder is registered under its panel's
 * template path; the factory functions open that path and fill the panel through Init. Init copies
 * the lord into the panel and hands the lord view a bare pointer to that copy, so the copy has to
 * outlive the view's use of it, and OnDestroy detaches the view before freeing it. The scars panel
 * creates its view in Init, while the enchantment panel's view comes with the template.
 */
#include "raid/modes/clan/ui/GorakInfoPanels.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/ui/GorakLordView.h"
#include "raid/modes/clan/ui/ClanRaidInfoSubPanel.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

namespace {

using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;
using platform::GameObject;

// Text rows built for shielded parts, spaced 0.3 apart from y -0.3 down to -2.4. Init fills no
// more rows than were built, so further shielded parts are left out.
constexpr int kPartLines = 8;
// The fight's lord, about 3 by 5 units, beside or below the texts.
constexpr float kLordViewScale = 0.42f;

// The first enchantment bonus, or no row.
void ShowEnchantment(const platform::Handle<RaidBonusListItem>& row, const GorakLordInfo& info) {
  // The row is switched on again as well as off, so a later call with a bonus brings back a row
  // that an earlier call without one had hidden.
  RaidBonusListItem* item = row.Get();
  if (!item) return;
  item->gameObject()->SetActive(!info.EnchantBonusInfos.empty());
  if (info.EnchantBonusInfos.empty()) return;
  item->isEnchanted = true;
  item->SetBonus(info.EnchantBonusInfos.front(), false);
}

// The text behind the id is a format that takes the lord's localized name as its argument.
std::string NameLine(const char* id, const GorakLordInfo& info) {
  return LocalizationModel::GetLocalizedStringFormat(id, RaidEnemyModel::GetName(info.EnemyID));
}

}  // namespace

void ClanGorakBattleScarsPanelScript::Init(const GorakLordInfo& info) {
  cachedGorakLordInfo = std::make_unique<GorakLordInfo>(info);
  // The view is made only when the handle is empty, so a repeated Init reuses it instead of
  // stacking a second one in the holder.
  if (!lordView.Get()) lordView = GorakLordView::Create(monsterPanelInfoHolder.Get(), kLordViewScale);
  if (GorakLordView* view = lordView.Get()) view->SetGorakLord(cachedGorakLordInfo.get(), GorakLordView::Bars::Standing);
  ApplyTexts();
  ShowEnchantment(enchantBonusListItem, info);
}

// Shared by Init and UpdateLanguage. Until Init has stored a lord there is no name to write, so
// only the fixed texts are set.
void ClanGorakBattleScarsPanelScript::ApplyTexts() {
  SetTitle("RAID_BATTLE_SCARS_PANEL_TITLE");
  if (cachedGorakLordInfo) SetText(nameText, NameLine("RAID_GORAK_NAME_PREFIX", *cachedGorakLordInfo));
  SetText(descTitleText, L("RAID_BATTLE_SCARS_PANEL_MAIN_TITLE"));
  SetText(descBodyText, L("RAID_BATTLE_SCARS_PANEL_MAIN_DESC"));
}

void ClanGorakBattleScarsPanelScript::OnDestroy() {
  // The view was given a raw pointer into cachedGorakLordInfo, so it has to let go before the
  // reset frees that object.
  if (GorakLordView* view = lordView.Get()) view->SetGorakLord(nullptr, GorakLordView::Bars::Standing);
  cachedGorakLordInfo.reset();
  PanelScript::OnDestroy();
}

void GorakEnchantmentPanel::OnDestroy() {
  if (GorakLordView* view = raidEnemyScript.Get()) view->SetGorakLord(nullptr, GorakLordView::Bars::Shielded);
  gorakLordInfo.reset();
  PanelScript::OnDestroy();
}

void ClanGorakBattleScarsPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  ApplyTexts();
}

// Texts, bonus row and part lines are all read from the panel's own copy, so the caller's lord is
// not needed once Init returns.
void GorakEnchantmentPanel::Init(const GorakLordInfo& info) {
  gorakLordInfo = std::make_unique<GorakLordInfo>(info);
  SetTitle("GORAK_ENCHANTMENT_TITLE");
  SetText(descTitle, L("GORAK_ENCHANTMENT_DESC_TITLE"));
  SetText(descBody, L("GORAK_ENCHANTMENT_DESC_BODY"));
  ShowEnchantment(enchantBonusListItem, *gorakLordInfo);
  SetText(gorakNameText, NameLine("RAID_TARGET_GORAK_NAME", *gorakLordInfo));
  if (GorakLordView* view = raidEnemyScript.Get()) view->SetGorakLord(gorakLordInfo.get(), GorakLordView::Bars::Shielded);
  // The part beneath each enchanted one, whose health the enchantment shields.
  size_t line = 0;
  for (const RaidEnemyPartInfo* part : gorakLordInfo->MonsterPartsWithHealth()) {
    // Line counts rows written, not parts visited, so skipped parts leave no gap. If only the
    // second and fourth parts are enchanted, they take rows 0 and 1, and rows 2 to 7 are hidden
    // below.
    if (!part || !part->IsEnchanted || line >= partLines.size()) continue;
    const RaidEnemyPartInfo* inner = gorakLordInfo->GetInnermostPart(part->Part);
    if (!inner) continue;
    // The localization key ends in the enum name of the inner part, so renaming a value of that
    // enum changes the key that is looked up.
    SetText(partLines[line], L("GORAK_PART_" + std::string(EnumName(inner->Part))) + "  " +
                                 ZVTool::ShowDoubleInShortString(inner->CurrentHP) + " / " +
                                 ZVTool::ShowDoubleInShortString(inner->TotalHP));
    if (RichTextLabel* label = partLines[line].Get()) label->gameObject()->SetActive(true);
    ++line;
  }
  // Hides the rows left over, including any that an earlier Init had filled.
  for (; line < partLines.size(); ++line) {
    if (RichTextLabel* label = partLines[line].Get()) label->gameObject()->SetActive(false);
  }
}

namespace {

// Adds the panel script first because BuildFrame takes it as an argument. The builders read
// panelGO after this call and parent their contents to it.
template <typename Panel>
Panel* Frame(GameObject* root, platform::Vector2 size, bool yes) {
  auto* panel = root->AddComponent<Panel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = yes;
  parts.description = false;
  parts.size = size;
  PanelTemplates::BuildFrame(root, panel, parts);
  return panel;
}

GameObject* BuildBattleScars(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanGorakBattleScarsPanel", parent);
  auto* panel = Frame<ClanGorakBattleScarsPanelScript>(root, {5.0f, 7.0f}, false);
  GameObject* box = panel->panelGO.Get();
  panel->nameText = AddText(box, "Name", {0, 2.7f, -0.1f}, {4.6f, 0.35f}, 0.2f);
  panel->descTitleText = AddText(box, "DescTitle", {0, 2.2f, -0.1f}, {4.6f, 0.35f}, 0.18f);
  panel->descBodyText = AddText(box, "DescBody", {0, 1.5f, -0.1f}, {4.6f, 0.9f}, 0.14f);
  // Left empty here; the panel's Init puts the lord view into it.
  panel->monsterPanelInfoHolder = PanelKit::AddGroup(box, "MonsterPanelInfoHolder", {0, -0.4f, -0.1f});
  panel->enchantBonusListItem = RaidBonusListItem::Build(PanelKit::AddGroup(box, "Enchantment", {0, -2.4f, -0.1f}), 4.4f);
  return root;
}

GameObject* BuildEnchantment(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GorakEnchantmentPanel", parent);
  auto* panel = Frame<GorakEnchantmentPanel>(root, {5.0f, 7.0f}, true);
  GameObject* box = panel->panelGO.Get();
  panel->gorakNameText = AddText(box, "Name", {0, 2.5f, -0.1f}, {4.6f, 0.35f}, 0.2f);
  panel->descTitle = AddText(box, "DescTitle", {0, 1.95f, -0.1f}, {4.6f, 0.35f}, 0.18f);
  panel->descBody = AddText(box, "DescBody", {0, 1.2f, -0.1f}, {4.6f, 1.1f}, 0.14f);
  panel->enchantBonusListItem = RaidBonusListItem::Build(PanelKit::AddGroup(box, "Enchantment", {0, 0.3f, -0.1f}), 4.4f);
  // The lord on the left, the shielded parts' lines on the right.
  panel->raidEnemyScript = GorakLordView::Create(PanelKit::AddGroup(box, "RaidEnemy", {-1.3f, -1.2f, -0.1f}), kLordViewScale);
  // The row index goes into both the name and the height: row 2 is named Part2 and sits at y -0.9.
  for (int i = 0; i < kPartLines; ++i) {
    panel->partLines.push_back(
        AddText(box, "Part" + std::to_string(i), {0.9f, -0.3f - 0.3f * static_cast<float>(i), -0.1f}, {2.8f, 0.28f}, 0.12f));
  }
  return root;
}

// Constructing these two objects at namespace scope registers the builders during static
// initialization, before a panel is opened by its path.
const platform::TemplateRegistration kBattleScars(ClanGorakBattleScarsPanelScript::kTemplatePath, &BuildBattleScars);
const platform::TemplateRegistration kEnchantment(GorakEnchantmentPanel::kTemplatePath, &BuildEnchantment);

}  // namespace

ClanGorakBattleScarsPanelScript* PanelFactory::CreateGorakBattleScarsPanel(const GorakLordInfo& info) {
  // The lambda holds info by reference, so it may run only while the caller's lord is alive; Init
  // then makes the lasting copy.
  return Open<ClanGorakBattleScarsPanelScript>({.path = ClanGorakBattleScarsPanelScript::kTemplatePath},
                                               [&](ClanGorakBattleScarsPanelScript& panel) { panel.Init(info); });
}

GorakEnchantmentPanel* PanelFactory::CreateGorakEnchantmentPanel(const GorakLordInfo& info,
                                                                 std::function<void(PanelScript*)> yes) {
  // The yes callback is moved into the request. It is empty by default, as when a lord's preview
  // row opens this panel.
  return Open<GorakEnchantmentPanel>({.path = GorakEnchantmentPanel::kTemplatePath, .yes = std::move(yes)},
                                     [&](GorakEnchantmentPanel& panel) { panel.Init(info); });
}
