/*
 * Lays out, fills and opens the hero detail panel. Two builders, registered under prefab paths,
 * make the panel and one list row. CreateHelperInfoPanel opens the first and runs Initialize,
 * which reads the hero's record, writes the header, the bar and the boost text, and then spawns
 * the rows from the second template. The panel's ascensionLevel, compared with the record's,
 * decides whether it is a preview, so both id and ascensionLevel are stored before the record is
 * consulted. Rows are only appended, so Initialize expects a freshly built panel.
 */
#include "heroes/HelperInfoPanel.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "heroes/HelperField.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperScreenHooks.h"
#include "heroes/HelperSkillInfo.h"
#include "heroes/LevelCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

using platform::Color;
using platform::GameObject;

namespace {

// Tint of the portrait for a hero still at level 0, used only outside a preview.
constexpr Color kGreyPortrait{83 / 255.0f, 84 / 255.0f, 83 / 255.0f, 1};
// The levels bar fills green toward the next boost and yellow at the last: its white art left
// the white count on it unreadable.
constexpr Color kFillColor{0.35f, 0.8f, 0.3f, 1};

std::string Loc(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

// An empty handle is skipped, so a panel or row that lacks one label still fills in the others.
void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

// Writes the text, cut at a word with an ellipsis when even the smallest font overflows the box.
void WriteCut(const platform::Handle<RichTextLabel>& label, std::string text) {
  RichTextLabel* l = label.Get();
  if (l == nullptr) return;
  l->SetText(text);
  platform::Label* box = l->label();
  // The height is compared only after a forced update, here and after each cut, so that the loop
  // judges the text just set and not the one before it.
  box->ForceMeshUpdate();
  // Drops one word per pass until the text fits: "one two three" becomes "one two..." and then
  // "one...". A box without a height is left alone, and so is a single word too long for it,
  // because there is no space left to cut at.
  while (box->size.y > 0 && box->preferredHeight() > box->size.y) {
    const size_t cut = text.find_last_of(' ');
    if (cut == std::string::npos || cut == 0) break;
    // The dots go only to the label. Keeping them out of text stops them from piling up on the
    // next pass.
    text.erase(cut);
    l->SetText(text + "...");
    box->ForceMeshUpdate();
  }
}

// The colour constant opens the tag and this function closes it. The localized pattern supplies
// the wording around the number.
std::string LevelTag(const std::string& level) {
  return ZVTool::Format(Loc("LEVEL_SHORT"),
                        std::string(ZVConst::COLORHEX_LEVEL) + level + "</color>");
}

void Font(const platform::Handle<RichTextLabel>& label) {
  LocalizationModel* localization = LocalizationModel::instance;
  if (RichTextLabel* l = label.Get(); l && localization) localization->SetFont(l);
}

// Without a BonusModel the text falls back to the bare short number, with nothing in it that
// depends on the bonus type.
std::string BonusText(const ZVDouble& amount, BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonusDisplayString(amount, type, "")
                 : ZVTool::ShowDoubleInShortString(amount, true);
}

}  // namespace

// ---- entry ------------------------------------------------------------------------------------

void HelperInfoListItem::Initialize(const std::string& name, const std::string& currentDescription,
                                    const std::string& iconName, bool isUnlocked, int requiredLevel,
                                    platform::SpriteCollection* collection, int ascensionLevel,
                                    bool isAscensionPreview) {
  Font(skillNameText);
  Font(unlockText);
  Font(skillDescription);
  if (RichTextLabel* d = skillDescription.Get()) {
    d->gameObject()->SetActive(true);
    d->SetText(currentDescription);
  }
  Write(skillNameText, name);
  if (platform::Sprite* image = skillImage.Get()) image->SetSprite(collection, iconName);
  // A preview counts the row as locked whatever the caller passed, since it shows the hero as it
  // starts over after ascending.
  const bool locked = !isUnlocked || isAscensionPreview;
  if (locked) {
    Write(unlockText, Loc("UNLOCK"));
    Write(levelText, LevelTag(std::to_string(requiredLevel)));
    // The faint border shows only on rows of ascension 1 or higher. Below that the border object
    // is switched off further down.
    if (platform::Sprite* border = ascensionBorder.Get()) border->color = {1, 1, 1, 0.2f};
  } else {
    // The template builds both labels active, so a locked row only writes them and an unlocked one
    // has to hide them.
    if (RichTextLabel* l = unlockText.Get()) l->gameObject()->SetActive(false);
    if (RichTextLabel* l = levelText.Get()) l->gameObject()->SetActive(false);
    // The template tints the picture dark grey. Locked rows keep that tint and only unlocked ones
    // are reset to white.
    if (platform::Sprite* image = skillImage.Get()) image->color = Color::White();
  }
  platform::Sprite* ascended = ascensionBorder.Get();
  platform::Sprite* standard = standardBorder.Get();
  // One border is on at a time: the standard one at ascension 0, the ascended one from 1 up. The
  // level is the panel's and not the record's, so previewing ascension 1 on a hero at 0 already
  // shows the ascended border.
  if (ascended) ascended->gameObject()->SetActive(ascensionLevel >= 1);
  if (standard) standard->gameObject()->SetActive(ascensionLevel < 1);
  if (ascended && ascensionLevel >= 1) {
    ascended->SetSprite(
        platform::SpriteCollection::Get("HUDCollection"),
        "AscensionBorder" + std::to_string(HelperModel::GetVisualAscensionIndex(ascensionLevel)));
  }
}

// ---- panel ------------------------------------------------------------------------------------

HelperInfo* HelperInfoPanel::Record() const {
  // The record is looked up afresh on each call instead of being kept in a member. Callers must
  // handle null, which is what they get when there is no roster.
  HelperModel* roster = HelperModel::instance();
  return roster ? roster->GetHelperInfo(id) : nullptr;
}

// A record at ascension 0 makes a panel opened for 1 a preview and a panel opened for 0 a plain
// view. A missing record counts as no preview.
bool HelperInfoPanel::isAscensionPreview() const {
  HelperInfo* info = Record();
  return info != nullptr && info->ascensionLevel < ascensionLevel;
}

void HelperInfoPanel::Awake() {
  PanelScript::Awake();
}

void HelperInfoPanel::Start() {
  PanelScript::Start();
  if (platform::Button* b = helperStoryButton.Get()) {
    // The handler captures this, so its connection is kept in buttons_ for OnDestroy to drop.
    buttons_.push_back(b->onClick.Connect([this] { HelperStoryButtonHandler(); }));
  }
  for (platform::Button* b : {bigButtonTop.Get(), bigButtonBottom.Get()}) {
    if (b) buttons_.push_back(b->onClick.Connect([this] { BigCloseButtonHandler(); }));
  }
}

void HelperInfoPanel::OnDestroy() {
  // The connections go before the base class tears down, so that no click handler is left holding
  // a pointer to this panel.
  buttons_.clear();
  PanelScript::OnDestroy();
}

void HelperInfoPanel::Initialize(HelperID heroId, int ascension) {
  // The heading is written ahead of the record check, so a hero without a record still gets a
  // titled panel.
  Write(titleText, Loc("HELPER_STATS"));
  id = heroId;
  ascensionLevel = ascension;
  HelperModel* roster = HelperModel::instance();
  HelperInfo* info = Record();
  if (info == nullptr || roster == nullptr) return;
  const bool preview = isAscensionPreview();
  // The preview has to be tested as well: a hero at ascension 0 previewed at 1 has no ascension on
  // record yet but should already wear the border.
  if (platform::Sprite* border = ascensionBorder.Get()) {
    border->gameObject()->SetActive(info->ascensionLevel >= 1 || preview);
  }
  // A preview asks for the art of evolution 0 and keeps it white, whatever the record's evolution
  // and level are.
  if (platform::Sprite* icon = helperIcon.Get()) {
    icon->SetSprite(platform::SpriteCollection::Get(HelperModel::kPortraitCollection),
                    HelperModel::GetHelperSpriteName(*info, preview ? 0 : info->evolvedLevel));
    icon->color = info->level > 0 || preview ? Color::White() : kGreyPortrait;
  }
  // Dark grey without an evolution, light grey for the first, gold from the second on. The
  // template's plate is plain white, so these tints show unchanged.
  if (platform::Sprite* border = helperBorder.Get()) {
    border->color = info->evolvedLevel <= 0   ? Color{44 / 255.0f, 44 / 255.0f, 44 / 255.0f, 1}
                    : info->evolvedLevel == 1 ? Color{233 / 255.0f, 233 / 255.0f, 233 / 255.0f, 1}
                                              : Color{1, 203 / 255.0f, 0, 1};
  }
  if (platform::Button* story = helperStoryButton.Get()) {
    story->gameObject()->SetActive(roster->helperStoryUnlocked.count(id) > 0 || info->isUnlocked());
  }
  for (auto* label : {&descriptionText, &helperClassTypeText, &helperPhysicalTypeText,
                      &damageBoostText, &levelRequirementOnBar, &titleText, &DPSText}) {
    Font(*label);
  }
  // The enumerator's name is part of the localization keys, so H01 leads to HELPERNAME_H01 and
  // HELPER_DESC_H01. Renaming an enumerator means renaming its strings too.
  const std::string name(EnumName(id));
  // title is inherited, while titleText belongs to this class and already holds the heading.
  // Writing the name to the wrong one would replace "Hero Stats".
  Write(title, Loc("HELPERNAME_" + name));
  // The level and the DPS are written from the record here. A preview replaces both at the end of
  // this method.
  Write(levelText, LevelTag(std::to_string(info->level)));
  Write(DPSText,
        ZVTool::Format(Loc("DPS_AMOUNT"),
                       "<#FFFFFF>" +
                           ZVTool::ShowDoubleInShortString(
                               info->GetDPS(info->level, info->ascensionLevel, true), true) +
                           "</color>"));
  WriteCut(descriptionText, Loc("HELPER_DESC_" + name));
  Write(helperClassTypeText, HelperModel::GetHelperClassTypeIcon(*info));
  Write(helperPhysicalTypeText, HelperModel::GetHelperPhysicalTypeIcon(*info));

  const LevelCurve& curve = info->GetLevellingCurve();
  // The count belongs to the panel's ascension level, the index to the record. With 10
  // requirements, index 9 still has a boost ahead and index 10 takes the Max branch.
  const int count = curve.LevelReqCount(ascensionLevel);
  const int index = info->improvementIndex;
  platform::Sprite* fill = fillBar.Get();
  if (index < count) {
    const int r = info->GetHelperImprovementLevelRequirement();
    const int p = info->GetHelperPreviousImprovementLevelRequirement();
    const ZVDouble b = curve.GetIncrementalImprovementByIndex(ascensionLevel, index);
    Write(
        damageBoostText,
        ZVTool::Format(Loc("HELPER_DPS_AMOUNT_AT_LEVEL"), ZVTool::ShowDoubleInShortString(b, true),
                       std::string(ZVConst::COLORHEX_LEVEL) + std::to_string(r) + "</color>"));
    SetProgressBarText(info->level, r);
    if (fill) fill->color = kFillColor;
    // The bar measures from the previous requirement, while its text counts from zero. At level 16
    // with requirements 10 and 25 the text reads 16 / 25, but the fill is 6 / 15 = 0.4. The clamp
    // keeps a level outside that span from drawing past the frame, and a span of zero or less
    // gives an empty bar instead of a division by zero.
    const float scale =
        r - p > 0 ? std::clamp(static_cast<float>(info->level - p) / static_cast<float>(r - p),
                               0.0f, 1.0f)
                  : 0.0f;
    if (fill) fill->transform()->SetLocalScale({scale, 1, 1});
  } else {
    if (fill) {
      fill->transform()->SetLocalScale({1, 1, 1});
      fill->color = {1, 235 / 255.0f, 4 / 255.0f, 1};
    }
    // The black comes from a tag, so the label's own colour is left as it was. White would be hard
    // to read on the yellow fill.
    Write(levelRequirementOnBar, "<color=#000000>" + Loc("MAX") + "</color>");
    // There is no next boost to announce, so the last one reached is shown: with 10 requirements
    // and index 10 that is entry 9.
    Write(damageBoostText,
          ZVTool::Format(
              Loc("HELPER_DPS_AMOUNT"),
              ZVTool::ShowDoubleInShortString(
                  curve.GetIncrementalImprovementByIndex(ascensionLevel, index - 1), true)));
  }
  SpawnListItems(info);
  // This must come after the branches above, because it overwrites what they took from the record:
  // level 0, DPS 0, and the first boost of the previewed curve as the next goal.
  if (preview) {
    Write(levelText, LevelTag("0"));
    Write(DPSText, ZVTool::Format(Loc("DPS_AMOUNT"), std::string("<#FFFFFF>0</color>")));
    const int first = curve.GetLevelRequirementByIndex(ascensionLevel, 0);
    Write(
        damageBoostText,
        ZVTool::Format(Loc("HELPER_DPS_AMOUNT_AT_LEVEL"),
                       ZVTool::ShowDoubleInShortString(
                           curve.GetIncrementalImprovementByIndex(ascensionLevel, 0), true),
                       std::string(ZVConst::COLORHEX_LEVEL) + std::to_string(first) + "</color>"));
    SetProgressBarText(0, first);
    if (RichTextLabel* l = levelRequirementOnBar.Get()) l->label()->color = Color::White();
    // A zero width also hides the yellow that the Max branch may have given the fill.
    if (fill) fill->transform()->SetLocalScale({0, 1, 1});
  }
}

// The left value is the hero's level, or 0 in a preview, and the right one is the level that
// brings the next boost.
void HelperInfoPanel::SetProgressBarText(int leftValue, int rightValue) {
  Write(levelRequirementOnBar,
        ZVTool::Format("{0} / {1} {2}", leftValue, rightValue, Loc("HERO_LEVELS")));
}

// Adds a row per skill in the record's order, and puts each evolution in front of the first skill
// whose required level reaches its threshold. With thresholds 100 and 200 and skills at 50, 150
// and 250 the rows run skill, first evolution, skill, second evolution, skill. This relies on the
// skills being sorted by required level. A threshold above every skill's level gets no row.
void HelperInfoPanel::SpawnListItems(HelperInfo* info) {
  HelperModel* roster = HelperModel::instance();
  if (info == nullptr || roster == nullptr) return;
  // The skill icons are frames of the heroes' skill sheet.
  collection = platform::SpriteCollection::Get("HeroSkillCollection");
  const bool preview = isAscensionPreview();
  const int a = info->ascensionLevel;
  // These flags keep an evolution from being listed again for each later skill, since those pass
  // the same level test.
  bool evolve1Listed = false, evolve2Listed = false;
  for (size_t i = 0; i < info->helperSkills.size(); ++i) {
    HelperSkillInfo* skill = info->helperSkills[i];
    if (skill == nullptr) continue;
    if (!evolve1Listed && skill->requiredLevel >= ServerVarsModel::helperEvolveLevel1) {
      evolve1Listed = true;
      // Evolution icons come from HUDCollection, which the template builder sets, and not from the
      // skill sheet loaded above.
      AddListItemToScrollList(Loc("EVOLVE_1"), Loc("EVOLVE_1_DESC"), "Evolve1Icon",
                              !preview && info->evolvedLevel > 0,
                              ServerVarsModel::helperEvolveLevel1, HUDCollection);
    }
    // Both evolutions can land in front of the same skill. Testing the first one earlier keeps
    // them in order.
    if (!evolve2Listed && skill->requiredLevel >= ServerVarsModel::helperEvolveLevel2) {
      evolve2Listed = true;
      AddListItemToScrollList(Loc("EVOLVE_2"), Loc("EVOLVE_2_DESC"), "Evolve2Icon",
                              !preview && info->evolvedLevel > 1,
                              ServerVarsModel::helperEvolveLevel2, HUDCollection);
    }
    // The magnitude at a given ascension times the roster's bonus for that type: a magnitude of 2
    // with a bonus of 1.5 shows as 3.
    auto amountAt = [&](int k) {
      return ZVDouble(skill->GetSkillMagnitude(k)) *
             roster->GetHelperUnlockSkillBonus(skill->bonusType);
    };
    std::string description;
    bool unlocked = skill->isUnlocked;
    // An unlocked skill shows its present amount, an arrow and the next one, while a locked skill
    // shows the next one alone. The next amount is taken at the record's ascension plus one, which
    // matches the panel as long as it is opened for the level directly above.
    if (preview) {
      description = skill->isUnlocked
                        ? GetAscensionAmount(amountAt(a), amountAt(a + 1), skill->bonusType)
                        : BonusText(amountAt(a + 1), skill->bonusType);
      unlocked = false;
    } else if (a < 1 || skill->isUnlocked) {
      // Before the first ascension, or once the skill is unlocked, there is no change to show, so
      // the current amount stands alone.
      description = BonusText(amountAt(a), skill->bonusType);
    } else {
      // A skill still locked after an ascension is compared with the ascension before: at 2 the
      // row leads from the amount at 1 to the amount at 2.
      description = GetAscensionAmount(amountAt(std::max(0, a - 1)), amountAt(a), skill->bonusType);
    }
    AddListItemToScrollList(Loc("HELPERSKILL_NAME_" + std::to_string(skill->skillID)), description,
                            skill->GetHelperIconSpriteName(), unlocked,
                            skill->requiredLevel, collection);
  }
}

std::string HelperInfoPanel::GetAscensionAmount(const ZVDouble& regularSkillAmount,
                                                const ZVDouble& ascendedSkillAmount,
                                                BonusType bonusType) const {
  BonusModel* bonuses = BonusModel::instance();
  // The arrow follows the panel's ascension level, so a preview uses the arrow of the level being
  // previewed. Levels other than 2 and 3 share the first arrow.
  const char* arrow = ascensionLevel == 3   ? "<sprite name=arrow_ascend3>"
                      : ascensionLevel == 2 ? "<sprite name=arrow_ascend2>"
                                            : "<sprite name=arrow_ascend1>";
  const std::string prefix =
      bonuses ? bonuses->GetBonusDisplayStringPrefix(regularSkillAmount, bonusType, "", true)
              : ZVTool::ShowDoubleInShortString(regularSkillAmount, true);
  return prefix + "<space=0.2em>" + arrow + "<space=0.2em>" +
         BonusText(ascendedSkillAmount, bonusType);
}

// Places a new row under the ones already listed and stretches the content to hold it. The offset
// is the row count times the row height: with two rows present the third starts at 1.9 and the
// content becomes 2.85 high. Without a list, or without a row from the template, nothing is added.
void HelperInfoPanel::AddListItemToScrollList(const std::string& name,
                                              const std::string& description,
                                              const std::string& iconName, bool isUnlocked,
                                              int requiredLevel,
                                              platform::SpriteCollection* iconCollection) {
  GameObject* list = helperInfoScrollList.Get();
  if (list == nullptr) return;
  GameObject* made = platform::Templates::Instantiate("Prefabs/HelperInfoListItem", list);
  HelperInfoListItem* entry = made ? made->GetComponent<HelperInfoListItem>() : nullptr;
  if (entry == nullptr) return;
  const float top = kEntryHeight * static_cast<float>(allHelperInfoListItems.size());
  if (auto* rect = entry->gameObject()->GetComponent<platform::RectTransform>()) {
    // Anchor and pivot both sit at the top centre, so rows are placed downwards from the content's
    // top and stay put when the content grows.
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -top};
  }
  if (auto* content = list->GetComponent<platform::RectTransform>()) {
    content->sizeDelta = {content->sizeDelta.x, top + kEntryHeight};
  }
  if (Record() == nullptr) return;
  entry->Initialize(name, description, iconName, isUnlocked, requiredLevel, iconCollection,
                    ascensionLevel, isAscensionPreview());
  // Each row has to be pushed once, because the size of this list gives the next row's offset.
  // Otherwise the next row would land on top of this one.
  allHelperInfoListItems.push_back(entry);
}

void HelperInfoPanel::HelperStoryButtonHandler() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  // The book is asked for by the enumerator's name. This handler does not close the panel itself.
  HelperScreenHooks::Get().openLoreBook(std::string(EnumName(id)));
}

// ---- the panel's objects ----------------------------------------------------------------------

namespace {

// The panel draws above the play screen: every picture and text of it takes the panels' order.
void RaiseToPanelOrder(GameObject* root) {
  // Only drawables still at order 0 are raised, so an order set on purpose survives. Children
  // added after this call are not reached, which is why both builders make it their last step and
  // each row does it for itself.
  for (platform::Drawable* drawable : root->GetComponentsInChildren<platform::Drawable>(true)) {
    if (drawable->sortingOrder == 0) drawable->sortingOrder = PanelTemplates::kPanelSortingOrder;
  }
}

constexpr float kWidth = 5.6f;
constexpr float kListWidth = 5.3f;
// Four rows of 0.95 fill the view exactly. Further rows have to be scrolled to.
constexpr float kListHeight = 3.8f;

GameObject* BuildListItem(GameObject* parent) {
  using namespace ScreenKit;
  using platform::TextAnchor;
  // The scope opens ahead of the first AddComponent and lasts until the builder returns, because
  // the component's handles are filled in only after it is added.
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("HelperInfoListItem", parent);
  if (go == nullptr) return nullptr;
  if (parent) go->SetLayer(parent->layer());
  auto* rect = go->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {kListWidth, HelperInfoPanel::kEntryHeight};
  // A row is positioned by its top edge, while the body is drawn around its centre, so the body
  // sits half a row lower.
  GameObject* body = Child(go, "Body", {0, -HelperInfoPanel::kEntryHeight / 2, 0});
  // The frame is 0.06 shorter than the row, which leaves a gap between neighbours.
  Frame(body, "listRow", {kListWidth, HelperInfoPanel::kEntryHeight - 0.06f});
  auto* entry = go->AddComponent<HelperInfoListItem>();
  GameObject* icon = Child(body, "Icon", {-2.2f, 0, -0.1f});
  entry->skillImage =
      Box(icon, "HeroSkillCollection", "HelperIcon", {0.7f, 0.7f}, {0.3f, 0.3f, 0.3f, 1});
  GameObject* standard = Child(icon, "StandardBorder", {0, 0, -0.02f});
  entry->standardBorder =
      Sliced(standard, "UICollection", "rowFrame", {0.78f, 0.78f}, {0.5f, 0.5f});
  // Only the border: the frame's opaque middle would hide the skill's picture under it.
  if (platform::Sprite* border = entry->standardBorder.Get()) border->fillCenter = false;
  GameObject* ascended = Child(icon, "AscensionBorder", {0, 0, -0.02f});
  entry->ascensionBorder =
      Sliced(ascended, "HUDCollection", "AscensionBorder1", {0.78f, 0.78f}, {0.5f, 0.5f});
  ascended->SetActive(false);
  entry->skillNameText =
      Text(body, "Name", {-0.2f, 0.2f, -0.1f}, {3.2f, 0.34f}, 0.24f, TextAnchor::MiddleLeft);
  entry->skillDescription =
      Text(body, "Description", {-0.2f, -0.17f, -0.1f}, {3.2f, 0.4f}, 0.2f, TextAnchor::MiddleLeft);
  entry->unlockText =
      Text(body, "Unlock", {2.15f, 0.15f, -0.1f}, {0.9f, 0.3f}, 0.2f, TextAnchor::MiddleCenter);
  entry->levelText =
      Text(body, "Level", {2.15f, -0.18f, -0.1f}, {0.9f, 0.3f}, 0.2f, TextAnchor::MiddleCenter);
  RaiseToPanelOrder(go);
  return go;
}

// Registered during static initialization. The path has to match the one AddListItemToScrollList
// instantiates.
const platform::TemplateRegistration kHelperInfoListItem("Prefabs/HelperInfoListItem",
                                                         BuildListItem);

GameObject* BuildHelperInfoPanel(GameObject* parent) {
  using namespace ScreenKit;
  using platform::TextAnchor;
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("HelperInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<HelperInfoPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {kWidth, 9.6f};
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  // Read only after BuildFrame has run. The parts below hang on this box and not on the root.
  GameObject* box = panel->panelGO.Get();
  // SpawnListItems takes the evolution icons from here, so this has to be set before Initialize
  // runs.
  panel->HUDCollection = platform::SpriteCollection::Get("HUDCollection");

  panel->titleText =
      Text(box, "TitleText", {0, 3.75f, -0.1f}, {5.2f, 0.4f}, 0.26f, TextAnchor::MiddleCenter);
  GameObject* portrait = Child(box, "Portrait", {-1.85f, 2.55f, -0.1f});
  // The plate is larger than the portrait in front of it, 1.45 by 1.65 against 1.2 by 1.45, so a
  // rim of it stays visible and carries the evolution colour.
  panel->helperBorder = Sliced(portrait, "UICollection", "white", {1.45f, 1.65f}, {0.5f, 0.5f});
  GameObject* iconGo = Child(portrait, "Icon", {0, 0, -0.05f});
  panel->helperIcon =
      Box(iconGo, HelperModel::kPortraitCollection, "H01_0", {1.2f, 1.45f}, Color::White());
  GameObject* ascension = Child(portrait, "AscensionBorder", {0, 0, -0.08f});
  panel->ascensionBorder =
      Sliced(ascension, "HUDCollection", "AscensionBorder1", {1.55f, 1.75f}, {0.5f, 0.5f});
  ascension->SetActive(false);
  panel->levelText =
      Text(box, "Level", {0.85f, 3.1f, -0.1f}, {3.2f, 0.4f}, 0.28f, TextAnchor::MiddleLeft);
  panel->DPSText =
      Text(box, "DPS", {0.85f, 2.65f, -0.1f}, {3.2f, 0.4f}, 0.26f, TextAnchor::MiddleLeft);
  panel->helperClassTypeText =
      Text(box, "ClassType", {0.05f, 2.2f, -0.1f}, {1.1f, 0.4f}, 0.3f, TextAnchor::MiddleLeft);
  panel->helperPhysicalTypeText =
      Text(box, "PhysicalType", {0.65f, 2.2f, -0.1f}, {1.1f, 0.4f}, 0.3f, TextAnchor::MiddleLeft);
  panel->descriptionText =
      Text(box, "Description", {0, 1.05f, -0.1f}, {5.2f, 0.7f}, 0.22f, TextAnchor::UpperLeft);

  GameObject* bar = Child(box, "ImprovementBar", {0, 0.55f, -0.1f});
  Sliced(bar, "UICollection", "progressBarFrame", {5.0f, 0.42f}, {0.5f, 0.5f});
  GameObject* fill = Child(bar, "Fill", {-2.45f, 0, -0.02f});
  // The pivot is at the left end, so scaling x makes the fill grow rightwards from -2.45, up to
  // 2.45 at full scale. With a centred pivot it would grow from the middle.
  panel->fillBar = Sliced(fill, "UICollection", "progressBarFill", {4.9f, 0.32f}, {0, 0.5f});
  panel->levelRequirementOnBar =
      Text(bar, "Requirement", {0, 0, -0.05f}, {4.8f, 0.34f}, 0.22f, TextAnchor::MiddleCenter);
  panel->damageBoostText =
      Text(box, "DamageBoost", {0, 0.08f, -0.1f}, {5.2f, 0.36f}, 0.24f, TextAnchor::MiddleCenter);

  // The handle keeps the scroll view's content and not the view itself, since rows are parented to
  // the content and its height is set as they are added.
  panel->helperInfoScrollList =
      PanelKit::AddVerticalScrollList(box, "Scroll", {0, -2.2f, -0.1f}, {kListWidth, kListHeight},
                                      platform::ScrollView::MovementType::Elastic)
          .content;

  GameObject* story = Child(box, "StoryButton", {0, -4.4f, -0.2f});
  Sliced(story, "UICollection", "buttonBlue", {2.4f, 0.7f}, {0.5f, 0.5f});
  Text(story, "Text", {0, 0, -0.05f}, {2.2f, 0.5f}, 0.26f, TextAnchor::MiddleCenter)
      ->SetText(Loc("STORY"));
  auto* storyButton = story->AddComponent<platform::Button>();
  storyButton->hitSize = {2.4f, 0.7f};
  panel->helperStoryButton = storyButton;
  // Taps just above or below the panel close it too.
  panel->bigButtonTop = HitArea(box, {kWidth, 0.6f}, {0, 5.2f});
  // With the panel 9.6 high its edges lie 4.8 from the centre, and each strip covers 4.9 to 5.5 on
  // its side.
  panel->bigButtonBottom = HitArea(box, {kWidth, 0.6f}, {0, -5.2f});
  RaiseToPanelOrder(root);
  return root;
}

const platform::TemplateRegistration kHelperInfoPanel("Prefabs/HelperInfoPanel",
                                                      BuildHelperInfoPanel);

}  // namespace

// The setup lambda borrows the arguments by reference, so it is valid only while this call is
// running and must not be stored.
HelperInfoPanel* PanelFactory::CreateHelperInfoPanel(HelperID id, int ascensionLevel,
                                                     PanelCallback close) {
  return Open<HelperInfoPanel>(
      {.path = "Prefabs/HelperInfoPanel", .close = std::move(close)},
      [&](HelperInfoPanel& panel) { panel.Initialize(id, ascensionLevel); });
}
