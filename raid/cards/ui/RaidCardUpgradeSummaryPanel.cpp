/*
 * Builds the summary panel in code as a template, then fills it with a row for a card whose level
 * rose. The caller passes the levels from before the upgrades, and Init compares them with what
 * the card model holds now, so it must run after the model has taken the new levels. Build
 * supplies the title, list holder and tap line that Init writes to; Init keeps handles to its
 * rows, and Cards reads them back.
 */
#include "raid/cards/ui/RaidCardUpgradeSummaryPanel.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "player/screens/ScreenKit.h"
#include "raid/cards/RaidCardModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using namespace ZVConst;

using platform::GameObject;

constexpr const char* kPath = "Prefabs/RaidCardUpgradeSummaryPanel";

GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("RaidCardUpgradeSummaryPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<RaidCardUpgradeSummaryPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.0f, 7.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // BuildFrame has to come first: it provides the box under which the title, list and tap line are
  // placed.
  GameObject* box = panel->panelGO.Get();
  panel->titleText = PanelTemplates::AddLabel(box, "Title", {0, 3.0f, -0.1f}, {4.6f, 0.5f}, 0.26f)->GetComponent<RichTextLabel>();
  panel->listContentHolder = PanelKit::AddGroup(box, "List", {0, 2.3f, -0.1f});
  panel->tapToContinueText =
      PanelTemplates::AddLabel(box, "TapToContinue", {0, -3.1f, -0.1f}, {4.6f, 0.4f}, 0.18f)->GetComponent<RichTextLabel>();
  return root;
}

const platform::TemplateRegistration kTemplate(kPath, Build);

}  // namespace

std::string RaidCardUpgradeSummaryListItem::UpgradeText(int oldLevel, int newLevel) {
  // Levels 3 and 5 give 3, the arrow sprite and a green 5. The old level stands outside the colour
  // tag.
  return ZVTool::Format("{0} {1} {2}{3}</color>", oldLevel, "<sprite name=whitearrow>", COLORHEX_TEXT_GREEN, newLevel);
}

void RaidCardUpgradeSummaryListItem::Init(const RaidCardInfo& record, int oldLevel) {
  card = record.ID;
  // Sprites are looked up by enumerator name, so renaming a card or category value also changes
  // the sprite asked for.
  if (platform::Sprite* s = icon.Get()) s->SetSprite(std::string(EnumName(record.ID)));
  if (platform::Sprite* s = typeIcon.Get()) s->SetSprite("Icon" + std::string(EnumName(record.CardCategory)));
  PanelKit::SetText(levelText, LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", record.CurrentLevel()));
  PanelKit::SetText(upgradeText, UpgradeText(oldLevel, record.CurrentLevel()));
}

void RaidCardUpgradeSummaryPanel::Init(const std::map<RaidCardID, int>& oldLevels) {
  PanelKit::SetText(titleText, PanelKit::L("RAID_CARD_UPGRADE_SUMMARY_TITLE"));
  PanelKit::SetText(tapToContinueText, PanelKit::L("TAP_TO_CONTINUE"));
  const RaidCardModel* model = RaidCardModel::instance();
  GameObject* holder = listContentHolder.Get();
  if (!model || !holder) return;
  int index = 0;
  for (const auto& [id, oldLevel] : oldLevels) {
    const RaidCardInfo* record = model->GetRaidCardInfo(id, false);
    // A card the model doesn't return, or one that didn't rise, such as old 5 against current 5,
    // gets no row. As index moves on just for rows made, a skip leaves no gap.
    if (!record || oldLevel >= record->CurrentLevel()) continue;
    using namespace ScreenKit;
    platform::DeferAwakeScope defer;
    // Two columns of rows, so a long summary still fits.
    const float x = index < 14 ? -1.15f : 1.15f;
    // Index 13 ends the left column at y -4.94, and index 14 starts the right one at y 0.
    const float y = -0.38f * static_cast<float>(index % 14);
    GameObject* go = Child(holder, "Row" + std::string(EnumName(id)), {x, y, -0.1f});
    auto* row = go->AddComponent<RaidCardUpgradeSummaryListItem>();
    GameObject* iconGo = Child(go, "Icon", {-0.85f, 0, 0});
    row->icon = Box(iconGo, "RaidCardCollection", "MoonBeam", {0.3f, 0.34f}, platform::Color::White());
    GameObject* typeGo = Child(go, "Type", {-0.55f, 0, 0});
    row->typeIcon = Box(typeGo, "RaidCardCollection", "IconBurst", {0.22f, 0.22f}, platform::Color::White());
    row->levelText = Text(go, "Level", {-0.05f, 0, 0}, {0.7f, 0.3f}, 0.14f, platform::TextAnchor::MiddleLeft);
    row->upgradeText = Text(go, "Upgrade", {0.65f, 0, 0}, {0.9f, 0.3f}, 0.14f, platform::TextAnchor::MiddleLeft);
    // Init writes through the four handles above, so it follows them; it also replaces the
    // MoonBeam and IconBurst sprites given to the boxes.
    row->Init(*record, oldLevel);
    // Listed once the panel is open: drawn with it, not under its box.
    PanelTemplates::DrawWithPanel(go);
    rows.emplace_back(row);
    ++index;
  }
}

// In row order, which is the key order of the map given to Init; rows whose handle no longer
// resolves are left out.
std::vector<RaidCardID> RaidCardUpgradeSummaryPanel::Cards() const {
  std::vector<RaidCardID> out;
  for (const auto& handle : rows) {
    if (const RaidCardUpgradeSummaryListItem* row = handle.Get()) out.push_back(row->card);
  }
  return out;
}

RaidCardUpgradeSummaryPanel* PanelFactory::CreateRaidCardUpgradeSummaryPanel(const std::map<RaidCardID, int>& oldLevels) {
  return Open<RaidCardUpgradeSummaryPanel>({.path = kPath},
                                           [&oldLevels](RaidCardUpgradeSummaryPanel& panel) { panel.Init(oldLevels); });
}
