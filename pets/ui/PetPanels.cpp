/*
 * Builds and runs four panels: a pet's details, the quest list, the quest's team and the quest
 * help. A Build function lays out each one under its template path, and the PanelFactory functions
 * at the end open that path and fill the panel through Initialize or Init. The panels keep handles
 * to their parts and redraw them from the pet and quest models; the quest screens also listen to
 * events for later changes. The list hands a quest to the team panel, which edits the chosen pets
 * and sends them off. Callbacks for server replies hold a handle to their panel, which may be
 * closed by then.
 */
#include "pets/ui/PetPanels.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "pets/PetModel.h"
#include "pets/ui/PetPanelSprite.h"
#include "pets/ui/PetPowerInfoItem.h"
#include "pets/ui/PetQuestPetSelector.h"
#include "pets/ui/PetQuestPetSelectorPanel.h"
#include "pets/ui/PetQuestRarityListItem.h"
#include "pets/ui/PetQuestTeamPetPreview.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusModel.h"
#include "presentation/FadeScript.h"
#include "server/ServerVarsModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

using platform::GameObject;
using platform::Handle;

namespace {

using PanelKit::AddText;

// An opening colour tag; whoever uses it has to add the closing one.
constexpr const char* kGreyText = "<#B7B7B7>";
constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};

std::string Localized(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

// The key is built from the enum's name, so a new pet needs a text under PET_NAME_ and that same
// name.
std::string PetName(PetID id) {
  return Localized("PET_NAME_" + std::string(EnumName(id)));
}

// When a caption handle is given, it receives the button's label, so the caller can set the text
// later.
platform::Button* MakeButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                             platform::Vector2 size, Handle<RichTextLabel>* caption = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, kButtonTint);
  if (caption) *caption = go->GetComponentInChildren<RichTextLabel>();
  return go->GetComponent<platform::Button>();
}

// Creates the panel's object, adds the component and builds the shared frame with the yes and no
// buttons and the description switched off. The frame's box comes back through the last parameter,
// and callers hang their own parts on it. If the object cannot be made, the result is null and the
// box is left as the caller set it.
template <typename Panel>
Panel* Frame(GameObject* parent, const char* name, platform::Vector2 size, GameObject*& box) {
  GameObject* root = GameObject::Create(name, parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<Panel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = size;
  PanelTemplates::BuildFrame(root, panel, parts);
  box = panel->panelGO.Get();
  return panel;
}

using pet_ui::AddSprite;

// Lays a dark track and, 0.01 lower in z, a bar of the same size that fills horizontally. Callers
// keep the bar and set its fillAmount from 0 to 1; the track shows the part not yet filled.
platform::Sprite* AddFill(GameObject* parent, const char* name, platform::Vector3 at,
                          platform::Vector2 size, platform::Color color) {
  AddSprite(parent, "Track", at, size, {0.08f, 0.08f, 0.12f, 1});
  platform::Sprite* fill = AddSprite(parent, name, {at.x, at.y, at.z - 0.01f}, size, color);
  fill->type = platform::SpriteType::Filled;
  fill->fillMethod = platform::FillMethod::Horizontal;
  return fill;
}

constexpr platform::Color kBoxColour{0.24f, 0.27f, 0.38f, 1};
constexpr platform::Color kFadedBoxColour{0.18f, 0.19f, 0.24f, 1};

GameObject* BuildInfoPanel(GameObject* parent) {
  // Declared before the first object is made, so the scope covers the panel and its parts until
  // the function returns.
  platform::DeferAwakeScope defer;
  GameObject* box = nullptr;
  auto* panel = Frame<PetInfoPanelScript>(parent, "PetInfoPanel", {5.4f, 7.4f}, box);
  if (panel == nullptr) return nullptr;
  panel->petImage = AddSprite(box, "PetImage", {0, 2.25f, -0.1f}, {1.5f, 1.5f});
  panel->petName = AddText(box, "PetName", {0, 1.3f, -0.1f}, {4.8f, 0.4f}, 0.24f);
  panel->petLevel = AddText(box, "PetLevel", {0, 0.92f, -0.1f}, {4.8f, 0.35f}, 0.19f);
  if (RichTextLabel* d = panel->description.Get()) {
    // Frame switches the description off; this panel uses it, so it is turned on again and moved
    // to its place under the level line.
    d->gameObject()->SetActive(true);
    d->transform()->SetLocalPosition({0, 0.55f, -0.1f});
    if (platform::Label* l = d->label()) {
      l->size = {4.8f, 0.4f};
      l->fontSize = 0.14f;
    }
  }
  GameObject* type = PanelKit::AddGroup(box, "TypeHolder", {0, 0.15f, -0.1f});
  panel->typeIcon = AddSprite(type, "TypeIcon", {-2.1f, 0, 0}, {0.35f, 0.35f});
  panel->typeText = AddText(type, "TypeText", {0.2f, 0, 0}, {4.2f, 0.35f}, 0.14f);
  panel->typeHolder = type;
  // The active bonuses stand on the left and the passive ones on the right, in boxes mirrored at x
  // -1.3 and 1.3. The backgrounds lie at z -0.1 and their texts at -0.15. UpdateBonusBoxes later
  // tints both boxes by whether the pet is equipped.
  panel->activeBackground =
      AddSprite(box, "ActiveBackground", {-1.3f, -0.75f, -0.1f}, {2.4f, 1.45f}, kBoxColour);
  panel->activeTitle = AddText(box, "ActiveTitle", {-1.3f, -0.3f, -0.15f}, {2.3f, 0.3f}, 0.16f);
  panel->activePetDamage =
      AddText(box, "ActivePetDamage", {-1.3f, -0.72f, -0.15f}, {2.3f, 0.4f}, 0.13f);
  panel->activePetBonus =
      AddText(box, "ActivePetBonus", {-1.3f, -1.14f, -0.15f}, {2.3f, 0.4f}, 0.13f);
  panel->passiveBackground =
      AddSprite(box, "PassiveBackground", {1.3f, -0.75f, -0.1f}, {2.4f, 1.45f}, kBoxColour);
  panel->passiveTitle = AddText(box, "PassiveTitle", {1.3f, -0.3f, -0.15f}, {2.3f, 0.3f}, 0.16f);
  panel->passivePetDamage =
      AddText(box, "PassivePetDamage", {1.3f, -0.72f, -0.15f}, {2.3f, 0.4f}, 0.13f);
  panel->passivePetBonus =
      AddText(box, "PassivePetBonus", {1.3f, -1.14f, -0.15f}, {2.3f, 0.4f}, 0.13f);
  panel->improvementBonusLevelRequirement =
      AddText(box, "ImprovementBonusLevelRequirement", {0, -1.75f, -0.1f}, {4.8f, 0.35f}, 0.13f);
  panel->passiveBonusLevelRequirement =
      AddText(box, "PassiveBonusLevelRequirement", {0, -2.1f, -0.1f}, {4.8f, 0.35f}, 0.13f);
  panel->petXpBar =
      AddFill(box, "PetXpBar", {0, -2.6f, -0.1f}, {4.4f, 0.3f}, {0.32f, 0.72f, 0.94f, 1});
  panel->petXpBarText = AddText(box, "PetXpBarText", {0, -2.6f, -0.15f}, {4.4f, 0.3f}, 0.14f);
  return panel->gameObject();
}

GameObject* BuildQuestPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* box = nullptr;
  auto* panel = Frame<PetQuestPanelScript>(parent, "PetQuestPanel", {5.6f, 8.0f}, box);
  if (panel == nullptr) return nullptr;
  panel->petQuestLevelText =
      AddText(box, "PetQuestLevel", {-2.05f, 3.0f, -0.1f}, {1.2f, 0.4f}, 0.18f);
  panel->petQuestLevelProgressBarSlider = AddFill(box, "PetQuestLevelBar", {0.2f, 3.0f, -0.1f},
                                                  {3.0f, 0.36f}, {0.32f, 0.72f, 0.94f, 1});
  panel->petQuestLevelBarLeftText =
      AddText(box, "PetQuestLevelBarLeft", {-0.5f, 3.0f, -0.15f}, {1.5f, 0.34f}, 0.14f);
  panel->petQuestLevelBarRightText =
      AddText(box, "PetQuestLevelBarRight", {0.95f, 3.0f, -0.15f}, {1.5f, 0.34f}, 0.12f);
  GameObject* promo = PanelKit::AddGroup(box, "PromoGroup", {0, -3.45f, -0.1f});
  panel->promoText = AddText(promo, "PromoText", {0, 0, 0}, {5, 0.4f}, 0.15f);
  panel->promoGroup = promo;
  panel->refreshTimerText =
      AddText(box, "RefreshTimer", {-1.1f, 2.56f, -0.1f}, {2.9f, 0.4f}, 0.16f);
  // The caption's handle is kept because Init writes the reroll cost into it each time the list is
  // rebuilt.
  panel->rerollButton = MakeButton(box, "RerollButton", {1.6f, 2.56f, -0.1f}, {2.0f, 0.45f},
                                   &panel->rerollButtonText);
  panel->failedRefreshButton =
      MakeButton(box, "FailedRefreshButton", {0, 2.0f, -0.1f}, {4.6f, 0.72f}, nullptr);  // two lines
  PanelTemplates::FitCaption(panel->failedRefreshButton.Get()->gameObject());
  if (platform::Button* retry = panel->failedRefreshButton.Get()) {
    // Clear until a failed retry shows it and lets it fade.
    platform::Sprite* icon =
        AddSprite(retry->gameObject(), "NoInternetIcon", {-2.0f, 0, -0.02f}, {0.4f, 0.4f});
    icon->SetSprite(platform::SpriteCollection::Get("PetCollection"), "iconNoInternet");
    icon->color = {1, 1, 1, 0};
    panel->noInternetIcon = Handle<GameObject>(icon->gameObject());
  }
  Handle<RichTextLabel> helpCaption;
  panel->helpButton =
      MakeButton(box, "HelpButton", {2.4f, 3.0f, -0.1f}, {0.5f, 0.45f}, &helpCaption);
  if (RichTextLabel* t = helpCaption.Get()) t->SetText("?");
  panel->noQuestsText = AddText(box, "NoQuests", {0, 0, -0.1f}, {4.6f, 1.2f}, 0.18f);
  // An empty holder for the rows: Init adds them under it and clears it with DestroyChildren
  // before the next build. It is made directly, not through AddGroup, so its layer is set here to
  // match the box.
  GameObject* content = GameObject::Create("ScrollContent", box);
  content->SetLayer(box->layer());
  content->transform()->SetLocalPosition({0, 1.7f, -0.1f});
  panel->scrollContent = Handle<GameObject>(content);
  return panel->gameObject();
}

GameObject* BuildTeamPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* box = nullptr;
  auto* panel = Frame<PetQuestTeamPanelScript>(parent, "PetQuestTeamPanel", {5.6f, 8.0f}, box);
  if (panel == nullptr) return nullptr;
  panel->petPowerInfoItem = PetPowerInfoItem::Create(box, {0, 2.45f, -0.1f});
  panel->teamRewardTitleText =
      AddText(box, "TeamRewardTitle", {-1.3f, 1.35f, -0.1f}, {2.6f, 0.35f}, 0.15f);
  panel->teamRewardDescText =
      AddText(box, "TeamRewardDesc", {1.3f, 1.35f, -0.1f}, {2.6f, 0.35f}, 0.15f);
  panel->teamSelectHeaderText =
      AddText(box, "TeamSelectHeader", {0, 0.95f, -0.1f}, {5, 0.35f}, 0.17f);
  panel->petSelectorGroup = PanelKit::AddGroup(box, "PetSelectorGroup", {0, 0, -0.1f});
  panel->teamLevelText = AddText(box, "TeamLevel", {0, -1.05f, -0.1f}, {5, 0.35f}, 0.16f);
  panel->teamMemberCounter =
      AddText(box, "TeamMemberCounter", {0, -1.45f, -0.1f}, {5, 0.35f}, 0.16f);
  GameObject* alert = PanelKit::AddGroup(box, "RequirementsAlert", {0, -2.1f, -0.1f});
  panel->requirementsAlertText = AddText(alert, "Text", {0, 0, 0}, {5, 0.35f}, 0.15f);
  panel->requirementsAlertGroup = alert;
  // Hidden until UpdateAlert finds an unmet requirement to name.
  alert->SetActive(false);
  // The tint is white so that the picture UpdateDispatchButton puts on the button keeps its own
  // colours.
  GameObject* dispatch = PanelTemplates::AddButton(box, "DispatchButton", {0, -3.0f, -0.1f},
                                                   {2.6f, 0.75f}, {1, 1, 1, 1});
  panel->dispatchButton = dispatch->GetComponent<platform::Button>();
  if (auto* sprite = dispatch->GetComponent<platform::Sprite>()) {
    sprite->showName = false;
    panel->dispatchButtonSprite = sprite;
  }
  if (auto* caption = dispatch->GetComponentInChildren<RichTextLabel>()) {
    // Moved up to leave room for the second text at -0.17: the quest's duration goes above, the
    // word for dispatching below.
    caption->transform()->SetLocalPosition({0, 0.15f, -0.1f});
    if (platform::Label* l = caption->label()) l->fontSize = 0.16f;
    panel->dispatchButtonTopText = caption;
  }
  panel->dispatchButtonBottomText =
      AddText(dispatch, "BottomText", {0, -0.17f, -0.1f}, {2.4f, 0.3f}, 0.18f);
  panel->petSelectorSubPanel = PetQuestPetSelectorPanel::Create(box);
  return panel->gameObject();
}

GameObject* BuildHelpPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* box = nullptr;
  auto* panel = Frame<PetQuestHelpPanelScript>(parent, "PetQuestHelpPanel", {5.6f, 8.0f}, box);
  if (panel == nullptr) return nullptr;
  panel->helpText = AddText(box, "Help", {0, 2.0f, -0.1f}, {5.2f, 3.4f}, 0.12f);
  // The rarities in two columns of striped rows, between the help and the level lists.
  const int kRarityCount = static_cast<int>(GetEnumTable<PetQuestRarity>().entries.size());
  // Rounded up, so an odd count puts the extra row in the left column: 9 rarities would give 5 and
  // 4. With 5 to a column, row 6 goes to the right, one step down, at 0.1 - 0.22 = -0.12.
  const int kPerColumn = (kRarityCount + 1) / 2;
  for (int i = 0; i < kRarityCount; ++i) {
    const float x = i < kPerColumn ? -1.35f : 1.35f;
    const float y = 0.1f - 0.22f * static_cast<float>(i % kPerColumn);
    // The rows are stored in the order of the loop, and Init relies on it when it gives row i the
    // rarity with value i.
    panel->rarityListItems.emplace_back(
        PetQuestRarityListItem::Create(box, {x, y, -0.1f}, {2.6f, 0.2f}));
  }
  panel->currentLevelText =
      AddText(box, "CurrentLevel", {-1.4f, -1.5f, -0.1f}, {2.3f, 0.3f}, 0.13f);
  panel->currentRaritiesText =
      AddText(box, "CurrentRarities", {-1.4f, -2.75f, -0.1f}, {2.3f, 2.1f}, 0.11f);
  panel->nextLevelText = AddText(box, "NextLevel", {1.4f, -1.5f, -0.1f}, {2.3f, 0.3f}, 0.13f);
  panel->nextRaritiesText =
      AddText(box, "NextRarities", {1.4f, -2.75f, -0.1f}, {2.3f, 2.1f}, 0.11f);
  // The texts for the highest level stand in the middle, at the same heights as the two columns.
  // Init shows either these or the current and next pairs, never both.
  panel->maxLevelText = AddText(box, "MaxLevel", {0, -1.5f, -0.1f}, {4, 0.3f}, 0.13f);
  panel->maxRaritiesText = AddText(box, "MaxRarities", {0, -2.75f, -0.1f}, {4, 2.1f}, 0.11f);
  GameObject* arrow = PanelKit::AddGroup(box, "ArrowOverlay", {0, -2.2f, -0.1f});
  AddText(arrow, "Arrow", {0, 0, 0}, {0.5f, 0.4f}, 0.3f)->SetText(">");
  panel->arrowOverlayGroup = arrow;
  return panel->gameObject();
}

// These objects register the builders during static initialisation; the PanelFactory functions
// open the panels by the same paths, so both sides share the kTemplatePath constants.
const platform::TemplateRegistration kHelp(PetQuestHelpPanelScript::kTemplatePath, BuildHelpPanel);
const platform::TemplateRegistration kInfo(PetInfoPanelScript::kTemplatePath, BuildInfoPanel);
const platform::TemplateRegistration kQuests(PetQuestPanelScript::kTemplatePath, BuildQuestPanel);
const platform::TemplateRegistration kTeam(PetQuestTeamPanelScript::kTemplatePath, BuildTeamPanel);

// The children are copied into a list first, because destroying them while walking the transform's
// own list could change that list under the loop.
void DestroyChildren(GameObject* parent) {
  if (parent == nullptr) return;
  std::vector<GameObject*> children;
  for (platform::Transform* child : parent->transform()->children()) {
    children.push_back(child->gameObject());
  }
  for (GameObject* child : children) GameObject::Destroy(child);
}

}  // namespace

// ---- the detail panel ------------------------------------------------------------------------

namespace {

// The level as a cell shows it: the level, and the active level bonus when there is one.
std::string LevelText(const PetInfo& info) {
  // A level of 120 with an active bonus of 15 reads 120 + 15, all in the level colour; a bonus of
  // zero adds nothing. The result is then put into the localized short level pattern.
  std::string level = std::to_string(info.Level());
  const ZVDouble bonus = info.GetActiveLevelBonus();
  if (static_cast<double>(bonus) != 0) level += " + " + ZVTool::ShowDoubleInShortString(bonus);
  return ZVTool::Format(Localized("LEVEL_SHORT"),
                        std::string(ZVConst::COLORHEX_LEVEL) + level + "</color>");
}

// The first tag sets the alpha to hexadecimal 40, about a quarter, and the last one sets it back
// to full, so text added after it is not faded as well.
std::string Faded(const std::string& text, bool faded) {
  return faded ? "<alpha=#40>" + text + "<alpha=#FF>" : text;
}

}  // namespace

// Rounds to the nearest whole percent. Under the default rounding mode an exact half goes to the
// even number: 0.125 gives 12.5 and so 12, while 0.375 gives 37.5 and so 38.
int PetInfoPanelScript::PassivePercentText(float share) {
  return static_cast<int>(std::nearbyint(static_cast<double>(share) * 100));
}

// Rounds the share to two decimals and then turns it into a percent, so 0.254 becomes 0.25 and
// then 25. The second rounding matters because 0.29 times 100 comes out just below 29 in a double,
// and a plain cast would cut it to 28.
int PetInfoPanelScript::MilestonePercentText(float share) {
  const double twoDecimals = std::nearbyint(static_cast<double>(share) * 100) / 100;
  return static_cast<int>(std::nearbyint(twoDecimals * 100));
}

void PetInfoPanelScript::Initialize(PetID id) {
  petID = id;
  // The texts must be written before UpdateBonusBoxes runs, because that method reads them back
  // from the labels and wraps them in tags.
  UpdateText();
  UpdateBonusBoxes();
  UpdateXpBar();
}

void PetInfoPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateText();
  UpdateXpBar();
}

void PetInfoPanelScript::UpdateText() {
  PetModel* pets = PetModel::instance();
  BonusModel* bonus = BonusModel::instance();
  const PetInfo* info = pets ? pets->GetPetInfo(petID) : nullptr;
  if (info == nullptr || bonus == nullptr) return;
  // The enum's name is the common stem for the title key, the description key and the picture in
  // the pet sheet, so the three must be named alike.
  const std::string n(EnumName(petID));
  SetTitle("PET_NAME_" + n);
  SetDescription("PET_DESCRIPTION_" + n);
  PanelKit::SetText(petName, PetName(petID) + " " + ZVConst::COLORHEX_TEXT_GRAY_A5 + "(" +
                                 Localized("PET_TYPE_" + std::string(EnumName(info->type))) +
                                 ")</color>");
  PanelKit::SetText(petLevel, LevelText(*info));
  // The figures come from the one shared pet sheet, loaded once for every panel.
  if (platform::Sprite* s = petImage.Get())
    s->SetSprite(platform::SpriteCollection::Get("PetCollection"), n);
  if (info->equipType != PetEquipType::None) {
    PanelKit::Show(typeHolder, true);
    const std::string equip(EnumName(info->equipType));
    if (platform::Sprite* s = typeIcon.Get())
      s->SetSprite(platform::SpriteCollection::Get("PetCollection"), "Type" + equip);
    PanelKit::SetText(typeText, Localized("PET_TYPE_DESC_" + equip));
  } else {
    PanelKit::Show(typeHolder, false);
  }
  PanelKit::SetText(activeTitle, Localized("ACTIVE"));
  PanelKit::SetText(
      activePetDamage,
      bonus->GetBonusDisplayString(info->GetActiveDamage(), BonusType::PetIndividualDamage, ""));
  PanelKit::SetText(activePetBonus,
                    bonus->GetBonusDisplayString(info->GetActiveBonus(), info->bonusType, ""));
  // The share of its bonuses a pet gives while passive, from its level. Besides the title it
  // decides which requirement lines show further down.
  const float share = PetInfo::GetPassivePercentage(info->Level());
  PanelKit::SetText(passiveTitle,
                    Localized("PASSIVE") + " (" + std::to_string(PassivePercentText(share)) + "%)");
  PanelKit::SetText(
      passivePetDamage,
      bonus->GetBonusDisplayString(info->GetPassiveDamage(), BonusType::PetIndividualDamage, ""));
  PanelKit::SetText(
      passivePetBonus,
      bonus->GetBonusDisplayString(info->GetPassiveBonus(info->Level()), info->bonusType, ""));
  // A season pet keeps improving while the player's season runs.
  const bool inSeason = info->type == PetType::Endgame && GameFacts::Get().isPlayerSeasonActive();
  // The improvement line shows at a full share, or for a season pet in season; the passive line
  // below shows while the share is under 1. Both can therefore stand at once, for a season pet in
  // season whose share is not yet full.
  const bool improvementShown = share == 1.0f || inSeason;
  if (RichTextLabel* t = improvementBonusLevelRequirement.Get()) {
    t->gameObject()->SetActive(improvementShown);
    if (improvementShown) {
      // GetImprovementBonus answers through its two output parameters; the first is the
      // improvement step the pet has reached, and the second is not used here.
      ZVDouble level, ignored;
      info->GetImprovementBonus(ZVDouble(info->Level()), level, ignored);
      const bool endgame = info->type == PetType::Endgame;
      const int start = endgame ? ServerVarsModel::endGamePetImprovementLevelStart
                                : ServerVarsModel::petImprovementLevelStart;
      const int delta = endgame ? ServerVarsModel::endGamePetImprovementLevelDelta
                                : ServerVarsModel::petImprovementLevelDelta;
      // The line names the level at which the next step comes. With a start of 1000, a delta of 50
      // and step 3 reached, that is (3 + 1) * 50 + 1000 = 1200. Once the step reaches
      // maxImprovementLevels, the text for the highest level replaces it.
      const double i = static_cast<double>(level);
      if (i < info->maxImprovementLevels) {
        t->SetText(LocalizationModel::GetLocalizedStringFormat(
            "PET_IMPROVEMENT_BONUS_LEVEL_REQUIREMENT",
            std::string(ZVConst::COLORHEX_LEVEL) +
                ZVTool::ShowDoubleInShortString((i + 1) * delta + start) + "</color>",
            ZVTool::ShowDoubleInShortString(info->improvementBonus, true),
            std::string(ZVConst::COLORHEX_LEVEL) +
                Localized("BONUS_" + std::string(EnumName(info->bonusType))) + "</color>"));
      } else {
        t->SetText(Localized("PET_IMPROVEMENT_BONUS_MAX_LEVEL"));
      }
    }
  }
  if (RichTextLabel* t = passiveBonusLevelRequirement.Get()) {
    t->gameObject()->SetActive(share < 1.0f);
    if (share < 1.0f) {
      int next = 0;
      float nextShare = 0;
      // Fills in both the level of the next milestone and the share the pet will have there; the
      // text needs the two together.
      info->GetNextLevelPassiveBonusMilestone(next, nextShare);
      t->SetText(LocalizationModel::GetLocalizedStringFormat(
          "PASSIVE_BONUS_LEVEL_REQUIREMENT",
          std::string(ZVConst::COLORHEX_LEVEL) + std::to_string(next) + "</color>",
          std::to_string(MilestonePercentText(nextShare)) + "%"));
    }
  }
}

// Marks which half of the bonuses counts for the pet at present. It wraps the texts the labels
// already hold, so each call needs freshly written texts, or the tags would be added a second
// time.
void PetInfoPanelScript::UpdateBonusBoxes() {
  PetModel* pets = PetModel::instance();
  if (pets == nullptr) return;
  const bool equipped = pets->IsEquippedPet(petID);
  // The box that does not apply to the pet now is faded.
  if (platform::Sprite* s = passiveBackground.Get())
    s->color = equipped ? kFadedBoxColour : kBoxColour;
  if (platform::Sprite* s = activeBackground.Get())
    s->color = equipped ? kBoxColour : kFadedBoxColour;
  for (const Handle<RichTextLabel>* label : {&passiveTitle, &passivePetDamage, &passivePetBonus}) {
    if (RichTextLabel* t = label->Get(); t && equipped) t->SetText(Faded(t->GetText(), true));
  }
  // A pet that is not equipped gets a coloured passive title and faded active texts; for an
  // equipped one the loop above has faded the passive texts and the active ones stay plain.
  if (!equipped) {
    if (RichTextLabel* t = passiveTitle.Get()) t->SetText("<#F8B515>" + t->GetText() + "</color>");
    for (const Handle<RichTextLabel>* label : {&activeTitle, &activePetDamage, &activePetBonus}) {
      if (RichTextLabel* t = label->Get()) t->SetText(Faded(t->GetText(), true));
    }
  }
}

void PetInfoPanelScript::UpdateXpBar() {
  PetModel* pets = PetModel::instance();
  const PetInfo* info = pets ? pets->FindPetInfo(petID) : nullptr;
  if (info == nullptr) return;
  const int required = ServerVarsModel::petXpRequiredToLevel;
  if (platform::Sprite* s = petXpBar.Get()) {
    // Experience of 30 against a requirement of 120 fills a quarter of the bar. A requirement of 0
    // or less gives an empty bar instead of a division by zero.
    s->fillAmount =
        required > 0 ? static_cast<float>(info->LevelXp()) / static_cast<float>(required) : 0;
  }
  PanelKit::SetText(petXpBarText, ZVTool::Format("{0} / {1} {2}", info->LevelXp(), required,
                                                 Localized("PET_XP")));
}

// ---- the quest list --------------------------------------------------------------------------

float PetQuestPanelScript::LevelBarValue(int total, int previous, int next) {
  // A next threshold below 1 gives an empty bar. Equal thresholds give a full one, which also
  // keeps the division below from a zero divisor. Otherwise the bar shows the way between the two:
  // a total of 130 between 100 and 200 gives 0.3, and totals outside that range are clamped to 0
  // or 1.
  if (next < 1) return 0;
  if (next == previous) return 1;
  const float value = static_cast<float>(total - previous) / static_cast<float>(next - previous);
  return std::clamp(value, 0.0f, 1.0f);
}

PetQuestRowState PetQuestPanelScript::StateOf(const PetQuestInfo& quest) {
  // The order of the checks matters. DateTime::MinValue stands for a time not set, so a quest
  // without a start is settled first. After that, one no longer in progress whose power has no
  // start time is finished with its power unused, and the rest have a power that is either running
  // or over.
  if (quest.StartTime == DateTime::MinValue) return PetQuestRowState::Offered;
  if (quest.IsInProgress()) return PetQuestRowState::InProgress;
  if (quest.PowerStartTime == DateTime::MinValue) return PetQuestRowState::Finished;
  if (quest.IsPowerActive()) return PetQuestRowState::PowerRunning;
  return PetQuestRowState::PowerOver;
}

PetQuestRowButton PetQuestPanelScript::ButtonOf(const PetQuestInfo& quest) {
  // Only an offered and a finished quest get an enabled button, the same two states
  // RowButtonHandler acts on. Where the bottom text is empty the look is marked as centred, and
  // DrawRow then writes the top line alone.
  switch (StateOf(quest)) {
    case PetQuestRowState::Offered:
      return {true, "buttonBlueBig-9slice", false,
              ZVTool::ShowTimeSpanFullNotation(TimeSpan::FromSeconds(quest.Duration)),
              Localized("DISPATCH")};
    case PetQuestRowState::InProgress:
      return {false, "buttonDisable-9slice", true, Localized("PET_QUEST_IN_PROGRESS"), ""};
    case PetQuestRowState::Finished:
      return {true, "buttonGreenBig-9slice", false, Localized("PET_POWER"), Localized("USE")};
    case PetQuestRowState::PowerRunning:
      return {false, "buttonDisabledBig-9slice", false,
              std::string(ZVConst::COLORHEX_GRAYTEXT) + Localized("PET_POWER") + "</color>",
              std::string(ZVConst::COLORHEX_GRAYTEXT) + Localized("ACTIVE") + "\n" +
                  ZVTool::ShowTimeSpan(quest.GetRemainingPowerTimeSpan()) + "</color>"};
    // Leaves the switch for the return below, which shows the quest as complete behind a disabled
    // button.
    case PetQuestRowState::PowerOver: break;
  }
  return {false, "buttonDisable-9slice", true, Localized("COMPLETE"), ""};
}

std::vector<PetID> PetQuestPanelScript::TeamShown(const PetQuestInfo& quest) {
  // A quest that has been sent shows the pets it was sent with. An offered one shows its required
  // pets, cut off at the team's size, and then None for the open places: a team of 3 with one
  // required pet gives that pet, None, None.
  if (StateOf(quest) != PetQuestRowState::Offered) return quest.SelectedPets;
  std::vector<PetID> team;
  for (PetID id : quest.RequiredPets) {
    if (static_cast<int>(team.size()) >= quest.RequiredNumPets) break;
    team.push_back(id);
  }
  while (static_cast<int>(team.size()) < quest.RequiredNumPets) team.push_back(PetID::None);
  return team;
}

void PetQuestPanelScript::Connect() {
  // Init calls this on every rebuild; the guard keeps the handlers from being connected again and
  // running twice for one event.
  if (!connections_.empty()) return;
  if (platform::Button* b = rerollButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { RerollButtonHandler(); }));
  }
  if (platform::Button* b = failedRefreshButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { FailedRefreshButtonHandler(); }));
  }
  if (platform::Button* b = helpButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayClickSound();
      PanelFactory::CreatePetQuestHelpPanel();
    }));
  }
  if (PetQuestModel* quests = PetQuestModel::instance()) {
    // A refreshed list, a finished power and a change in the pets' total level go through Init,
    // which builds the rows and the header anew.
    connections_.push_back(quests->PetQuestsRefreshedDelegate.Connect([this] { Init(); }));
    connections_.push_back(
        quests->PetPowerFinishedDelegate.Connect([this](const PetQuestInfo&) { Init(); }));
    // Starting a quest or a power redraws the rows in place, without the rebuild that Init does.
    auto redraw = [this](const PetQuestInfo&) {
      for (PetQuestRow& row : rows_) DrawRow(row);
    };
    connections_.push_back(quests->PetQuestStartedDelegate.Connect(redraw));
    connections_.push_back(quests->PetPowerStartedDelegate.Connect(redraw));
  }
  if (PetModel* pets = PetModel::instance()) {
    connections_.push_back(pets->TotalPetLevelsChangedDelegate.Connect([this](int) { Init(); }));
  }
}

void PetQuestPanelScript::OnDestroy() {
  // Stops the repeating call that Init starts, whose function captures this panel.
  CancelInvoke();
  rowConnections_.clear();
  connections_.clear();
  PanelScript::OnDestroy();
}

namespace {

// Room for ten stars. DrawRow shows one more than the rarity's value, so values from 0 to 9 fit.
constexpr int kStars = 10;
constexpr int kTeamPreviews = 5;

PetQuestRow BuildRow(GameObject* rowGO) {
  PetQuestRow row;
  AddSprite(rowGO, "Background", {0, 0, 0.05f}, {5.2f, 1.1f}, {0.2f, 0.22f, 0.32f, 1});
  row.icon = AddSprite(rowGO, "Icon", {-2.15f, 0.05f, 0}, {0.7f, 0.7f});
  for (int i = 0; i < kStars; ++i) {
    row.stars.emplace_back(AddSprite(
        rowGO, "Star", {-2.45f + 0.12f * static_cast<float>(i), -0.42f, 0}, {0.11f, 0.11f}));
  }
  row.text = AddText(rowGO, "Text", {-0.55f, 0.12f, 0}, {2.4f, 0.85f}, 0.11f);
  GameObject* reward = PanelKit::AddGroup(rowGO, "RewardContainer", {-0.55f, -0.38f, 0});
  // The team's places side by side, a gap between them, and the reward after the last of five.
  row.rewardText = AddText(reward, "RewardText", {1.14f, 0, 0}, {1.22f, 0.25f}, 0.09f);
  if (platform::Label* l = row.rewardText.Get()->label()) {
    l->alignment = platform::TextAnchor::MiddleLeft;
    // One line: a bonus on the reward makes it longer than the room to the button.
    l->enableAutoSizing = true;
    l->fontSizeMin = 0.06f;
    l->fontSizeMax = 0.09f;
  }
  for (int i = 0; i < kTeamPreviews; ++i) {
    row.teamPetPreviews.emplace_back(
        PetQuestTeamPetPreview::Create(reward, {-0.65f + 0.34f * static_cast<float>(i), 0, 0}));
  }
  row.rewardContainer = reward;
  GameObject* buttonGO =
      PanelTemplates::AddButton(rowGO, "Button", {1.9f, 0, 0}, {1.4f, 0.8f}, {1, 1, 1, 1});
  row.button = buttonGO->GetComponent<platform::Button>();
  row.buttonSprite = buttonGO->GetComponent<platform::Sprite>();
  if (platform::Sprite* s = row.buttonSprite.Get()) s->showName = false;
  row.buttonText = buttonGO->GetComponentInChildren<RichTextLabel>();
  if (RichTextLabel* t = row.buttonText.Get(); t && t->label()) t->label()->fontSize = 0.12f;
  // The bar hangs under the button, so it moves and hides with it. While DrawRow shows the bar at
  // -0.22, it lifts the button's text to 0.15 to clear it.
  GameObject* bar = PanelKit::AddGroup(buttonGO, "ProgressBar", {0, -0.22f, -0.05f});
  row.progressBarSlider = AddFill(bar, "Fill", {0, 0, 0}, {1.2f, 0.2f}, {0.32f, 0.72f, 0.94f, 1});
  row.progressBarText = AddText(bar, "Text", {0, 0, -0.05f}, {1.2f, 0.2f}, 0.09f);
  row.progressBarGroup = bar;
  return row;
}

}  // namespace

// Rebuilds the rows, the header and the buttons from the quest model. It runs when the panel opens
// and again on several events, so it first throws away what the last run made.
void PetQuestPanelScript::Init() {
  // Heard from the first init on: a reply may come before the panel's first frame.
  Connect();
  SetTitle("PET_QUESTS");
  PetQuestModel* quests = PetQuestModel::instance();
  GameObject* content = scrollContent.Get();
  // The row handlers go before the rows they point into by index, and the rows before their
  // objects, so a tap cannot reach a row that is being taken down.
  rowConnections_.clear();
  rows_.clear();
  DestroyChildren(content);
  if (quests && content) {
    float y = 0;
    std::size_t index = 0;
    for (const PetQuestModel::Quest& quest : quests->GetPetQuestsToDisplay()) {
      // An empty entry is skipped before the index and the height move on, so the list on screen
      // has no gap and the index stays equal to the row's position in rows_.
      if (!quest) continue;
      GameObject* rowGO = PanelKit::AddGroup(content, "PetQuestListItem", {0, y, -0.1f});
      y -= 1.2f;
      PetQuestRow row = BuildRow(rowGO);
      row.quest = quest;
      // The handler keeps the row's index and not a reference to the row, because rows_ may move
      // its elements when it grows.
      rowConnections_.push_back(
          row.button.Get()->onClick.Connect([this, index] { RowButtonHandler(index); }));
      rows_.push_back(std::move(row));
      // Drawn from its place in rows_, since the local row has just been moved from.
      DrawRow(rows_.back());
      ++index;
    }
  }
  if (RichTextLabel* t = noQuestsText.Get()) {
    t->gameObject()->SetActive(rows_.empty());
    t->SetText("<size=130%>" + Localized("PET_QUEST_PANEL_NO_QUESTS_HEADER") + "</size>\n" +
               kGreyText + Localized("PET_QUEST_PANEL_NO_QUESTS_BODY") + "</color>");
  }
  if (quests) {
    PanelKit::SetText(petQuestLevelText,
                      ZVTool::Format(Localized("LEVEL_SHORT"),
                                     ZVTool::Format("{0}{1}</color>", ZVConst::COLORHEX_LEVEL,
                                                    quests->PetQuestLevel())));
    const int total = PetModel::instance() ? PetModel::instance()->totalPetLevels : 0;
    const int next = quests->GetNextTotalPetLevelToLevelUp();
    PanelKit::SetText(petQuestLevelBarLeftText, ZVTool::Format("{0}/{1}", total, next));
    PanelKit::SetText(petQuestLevelBarRightText, Localized("TOTAL_PET_LEVELS"));
    if (platform::Sprite* bar = petQuestLevelProgressBarSlider.Get()) {
      // The bar runs between the pet totals of the last and the next quest level, while the text
      // on it counts from zero. A total of 130 with thresholds of 100 and 200 reads 130/200 over a
      // bar filled to 0.3.
      bar->fillAmount = LevelBarValue(total, quests->GetPreviousTotalPetLevelToLevelUp(), next);
    }
    PanelKit::Show(promoGroup, ServerVarsModel::petQuestRerollPromotion);
    PanelKit::SetText(promoText, Localized("PET_QUEST_REROLL_PROMOTION"));
    // NeedsRefresh chooses between two buttons: when it is false the reroll button shows, and when
    // it is true the button for a failed refresh takes over.
    const bool fresh = !quests->NeedsRefresh;
    if (platform::Button* b = rerollButton.Get()) {
      b->gameObject()->SetActive(fresh);
      // With no visible offer left to replace, the reroll button stays in view but takes no tap,
      // and its caption below drops the cost.
      b->interactable = quests->GetNumVisibleInactiveQuests() > 0;
    }
    if (RichTextLabel* t = rerollButtonText.Get()) {
      t->SetText(quests->GetNumVisibleInactiveQuests() > 0
                     ? ZVTool::Format("{0} {1}{2}", Localized("REROLL"),
                                      ZVConst::TEXT_SPRITE_DIAMOND(), quests->RerollCost())
                     : Localized("REROLL"));
    }
    if (platform::Button* b = failedRefreshButton.Get()) {
      b->gameObject()->SetActive(!fresh);
      if (auto* t = b->gameObject()->GetComponentInChildren<RichTextLabel>()) {
        t->SetText("<#F45734><size=120%>" + Localized("PET_QUEST_REFRESH_FAILED_HEADER") +
                   "</size></color>\n" + Localized("PET_QUEST_REFRESH_FAILED_BODY"));
      }
    }
  }
  // The first call comes without delay and the next ones a second apart, which keeps the refresh
  // countdown and the rows moving.
  InvokeRepeating("UpdateResetTimerText", 0, 1, [this] { UpdateTimers(); });
}

void PetQuestPanelScript::UpdateTimers() {
  PetQuestModel* quests = PetQuestModel::instance();
  if (quests == nullptr) return;
  if (RichTextLabel* t = refreshTimerText.Get()) {
    const TimeSpan left = quests->GetRefreshTimeSpan();
    t->SetText(left.TotalSeconds() > 0
                   ? std::string(kGreyText) +
                         LocalizationModel::GetLocalizedStringFormat("PET_QUEST_REFRESH_IN",
                                                                     ZVTool::ShowTimeSpan(left)) +
                         "</color>"
                   : Localized("REFRESHING_ELIPSES"));
  }
  // The rows are redrawn on each tick, so countdowns and states that change with the clock alone
  // are picked up within about a second.
  for (PetQuestRow& row : rows_) DrawRow(row);
}

// Fills an existing row from its quest without making new objects, which lets it run every second
// and after events. A row whose quest or button is missing is left as it is.
void PetQuestPanelScript::DrawRow(PetQuestRow& row) {
  const PetQuestInfo* quest = row.quest.get();
  platform::Button* button = row.button.Get();
  if (quest == nullptr || button == nullptr) return;
  const PetQuestRowState state = StateOf(*quest);
  PanelKit::SetText(row.text, PetQuestModel::GetColoredRarityString(quest->Rarity) + "\n" +
                                  quest->GetPetPowerNameString() + "\n" + kGreyText +
                                  quest->GetPetPowerBonusDescString() + "\n" +
                                  quest->GetPetPowerDurationString() + "</color>");
  // Rarity values start at 0, so a value of 0 shows one star and a value of 3 shows four.
  const int stars = static_cast<int>(quest->Rarity) + 1;
  for (int i = 0; i < static_cast<int>(row.stars.size()); ++i) {
    platform::Sprite* star = row.stars[static_cast<std::size_t>(i)].Get();
    if (star == nullptr) continue;
    star->gameObject()->SetActive(i < stars);
    if (i < stars) {
      star->SetSprite(platform::SpriteCollection::Get("PetCollection"),
                      "icon-petQuestStar-" + std::string(EnumName(quest->Rarity)));
    }
  }
  // The picture is looked up by the power's id, and only when IsSafePowerId accepts that id;
  // otherwise the icon keeps the picture it has.
  if (platform::Sprite* icon = row.icon.Get();
      icon && PetQuestInfo::IsSafePowerId(quest->PowerId)) {
    icon->SetSprite(platform::SpriteCollection::Get("PetCollection"), quest->PowerId);
  }
  // The button and the countdown of a quest under way.
  PanelKit::Show(row.progressBarGroup, state == PetQuestRowState::InProgress);
  if (state == PetQuestRowState::InProgress) {
    const double left = quest->GetRemainingTimeSpan().TotalSeconds();
    const bool done = left <= 0;
    PanelKit::SetText(
        row.progressBarText,
        done ? Localized("COMPLETE") : ZVTool::ShowTimeSpan(quest->GetRemainingTimeSpan()));
    if (platform::Sprite* s = row.progressBarSlider.Get()) {
      // The bar shows the time left and so drains: 900 of 3600 seconds left fill a quarter. When
      // no time is left it jumps to full beside the text for a complete quest. A duration below 1
      // gives an empty bar and keeps the division away from zero.
      s->fillAmount = done                  ? 1.0f
                      : quest->Duration < 1 ? 0.0f
                                            : static_cast<float>(left / quest->Duration);
    }
  }
  const PetQuestRowButton look = ButtonOf(*quest);
  button->interactable = look.enabled;
  if (platform::Sprite* s = row.buttonSprite.Get()) {
    s->SetSprite(platform::SpriteCollection::Get("PetCollection"), look.sprite);
  }
  if (RichTextLabel* t = row.buttonText.Get()) {
    t->transform()->SetLocalPosition(
        {0, state == PetQuestRowState::InProgress ? 0.15f : 0.0f, -0.1f});
    t->SetText(look.centred ? look.top : look.top + "\n" + look.bottom);
  }
  // The team and the reward, while the power has not been used.
  const bool rewardShown = state == PetQuestRowState::Offered ||
                           state == PetQuestRowState::InProgress ||
                           state == PetQuestRowState::Finished;
  PanelKit::Show(row.rewardContainer, rewardShown);
  if (!rewardShown) return;
  const std::vector<PetID> team = TeamShown(*quest);
  for (std::size_t i = 0; i < row.teamPetPreviews.size(); ++i) {
    PetQuestTeamPetPreview* preview = row.teamPetPreviews[i].Get();
    if (preview == nullptr) continue;
    // The previews are a fixed set of five. Those past the end of the team are hidden, so a row
    // redrawn for a smaller team keeps no pet from before.
    if (i < team.size()) {
      preview->SetPet(team[i], state == PetQuestRowState::Offered,
                      state == PetQuestRowState::Finished);
    } else {
      preview->Hide();
    }
  }
  PanelKit::SetText(row.rewardText,
                    Localized("TEAM_REWARD") + ": " + quest->GetFormattedRewardString());
}

void PetQuestPanelScript::RowButtonHandler(std::size_t index) {
  // The index was fixed when the row was built, so it is checked against the list as it stands
  // now.
  if (index >= rows_.size() || !rows_[index].quest) return;
  // Copied out of the row before anything is done with it, because the calls below may raise
  // events that make Init clear rows_.
  PetQuestModel::Quest quest = rows_[index].quest;
  // Worked out again at the tap and not taken from the drawn button, which can be up to a second
  // old.
  const PetQuestRowState state = StateOf(*quest);
  PetQuestModel* quests = PetQuestModel::instance();
  if (quests == nullptr) return;
  if (state == PetQuestRowState::Finished) {
    PlayClickSound();
    quests->ActivatePower(*quest, {});
  } else if (state == PetQuestRowState::Offered) {
    PlayClickSound();
    PanelFactory::CreatePetQuestTeamPanel(quest);
  }
}

void PetQuestPanelScript::RerollButtonHandler() {
  PetQuestModel* quests = PetQuestModel::instance();
  PanelModel* panels = PanelModel::instance();
  if (quests == nullptr || panels == nullptr || !quests->CanReroll()) return;
  PlayClickSound();
  panels->CreateSmallConfirmationPanel(
      "PET_QUEST_PANEL_REROLL_CONFIRM_TITLE",
      LocalizationModel::GetLocalizedStringFormat(
          "PET_QUEST_PANEL_REROLL_CONFIRM_DESC",
          ZVTool::Format("{0}{1}", ZVConst::TEXT_SPRITE_DIAMOND(), quests->RerollCost())),
      [](PanelScript*) {
        // Runs when the player confirms, which may be much later, so the model is looked up again.
        // Nothing of this panel is captured, so the panel need not be open by then.
        if (PetQuestModel* q = PetQuestModel::instance()) q->RerollQuests();
      });
}

void PetQuestPanelScript::FailedRefreshButtonHandler() {
  PetQuestModel* quests = PetQuestModel::instance();
  if (quests == nullptr) return;
  // The screen may be closed before the reply; a success rebuilds it through the refresh event.
  platform::Handle<PetQuestPanelScript> self(this);
  quests->PullPetQuestListFromServer(
      [self](bool ok) {
        if (PetQuestPanelScript* panel = self.Get(); panel && !ok) panel->FadeNoInternetIcon();
      },
      true);
}

// Sets the icon opaque and lets it fade back to clear. The fade component is added at the first
// failure and found again at later ones, so repeated failures do not pile up components.
void PetQuestPanelScript::FadeNoInternetIcon() {
  GameObject* icon = noInternetIcon.Get();
  if (icon == nullptr) return;
  auto* fade = icon->GetComponent<FadeScript>();
  if (fade == nullptr) fade = icon->AddComponent<FadeScript>();
  fade->Fade({1, 1, 1, 1}, {1, 1, 1, 0}, 1.0f, 0.0f, false);
}

// ---- the pet team screen ---------------------------------------------------------------------

void PetQuestTeamPanelScript::Init(PetQuestModel::Quest quest) {
  quest_ = std::move(quest);
  // These connections belong to the quest on show and are renewed on every Init. The ones in
  // connections_ belong to the panel's own button and picker and are made once, which the check
  // below ensures.
  questConnections_.clear();
  if (connections_.empty()) {
    if (platform::Button* b = dispatchButton.Get()) {
      connections_.push_back(b->onClick.Connect([this] { DispatchButtonHandler(); }));
    }
    if (PetQuestPetSelectorPanel* picker = petSelectorSubPanel.Get()) {
      connections_.push_back(
          picker->OnPetSelectionChanged.Connect([this](PetID id) { OnPetSelectionChanged(id); }));
    }
  }
  SetTitle("PET_QUEST");
  if (!quest_) return;
  questConnections_.push_back(
      quest_->PetSelectedDelegate.Connect([this](PetID) { RedrawRequirements(); }));
  questConnections_.push_back(
      quest_->PetDeselectedDelegate.Connect([this](PetID) { RedrawRequirements(); }));
  if (PetPowerInfoItem* card = petPowerInfoItem.Get()) card->Init(quest_.get());
  // The required pets are chosen before the slots are made, so the loop further down finds them in
  // SelectedPets and puts them into the first slots.
  for (PetID id : quest_->RequiredPets) quest_->SelectPet(id);
  PanelKit::SetText(teamRewardTitleText, Localized("TEAM_REWARD"));
  PanelKit::SetText(teamRewardDescText, quest_->GetFormattedRewardString());
  PanelKit::SetText(teamSelectHeaderText, Localized("PET_QUEST_TEAM_SELECT"));
  for (const auto& slot : petSelectors) {
    if (PetQuestPetSelector* s = slot.Get()) GameObject::Destroy(s->gameObject());
  }
  petSelectors.clear();
  const int n = std::max(0, quest_->RequiredNumPets);
  // The slots stand in one row, narrowed to fit a big team.
  const float step = n > 3 ? 5.2f / static_cast<float>(n) : 1.6f;
  // Up to three slots stand 1.6 apart at full size; more share a width of 5.2 and shrink to match.
  // Five slots give a step of 1.04 and a scale of 0.65, and since x is counted from the middle of
  // the row they run from -2.08 to 2.08.
  const float scale = std::min(1.0f, step / 1.6f);
  for (int i = 0; i < n; ++i) {
    const float x = step * (static_cast<float>(i) - static_cast<float>(n - 1) / 2);
    PetQuestPetSelector* slot = PetQuestPetSelector::Create(petSelectorGroup.Get(), {x, 0, -0.1f});
    slot->transform()->SetLocalScale({scale, scale, 1});
    slot->Init(quest_.get());
    // Kept with the quest's connections because the handler holds a plain pointer to the slot: the
    // next Init clears them before it destroys the old slots.
    questConnections_.push_back(
        slot->OnButtonPressed.Connect([this, slot] { HandleSelectorClicked(slot); }));
    // SelectedPets may be shorter than the row, so the index is checked; slots past its end get no
    // pet here.
    if (static_cast<std::size_t>(i) < quest_->SelectedPets.size())
      slot->SetPet(quest_->SelectedPets[static_cast<std::size_t>(i)]);
    petSelectors.emplace_back(slot);
  }
  if (PetQuestPetSelectorPanel* picker = petSelectorSubPanel.Get()) picker->Init(quest_.get());
  RedrawRequirements();
}

void PetQuestTeamPanelScript::OnDestroy() {
  // A team not sent is forgotten, quietly, so the next visit starts from the required pets.
  if (quest_ && !wasDispatchSuccessful) quest_->SelectedPets.clear();
  questConnections_.clear();
  connections_.clear();
  PanelScript::OnDestroy();
}

void PetQuestTeamPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  if (!quest_) return;
  PanelKit::SetText(teamSelectHeaderText, Localized("PET_QUEST_TEAM_SELECT"));
  PanelKit::SetText(teamRewardTitleText, Localized("TEAM_REWARD"));
  PanelKit::SetText(teamRewardDescText, quest_->GetFormattedRewardString());
  RedrawRequirements();
}

void PetQuestTeamPanelScript::HandleSelectorClicked(PetQuestPetSelector* slot) {
  PetQuestPetSelectorPanel* picker = petSelectorSubPanel.Get();
  if (slot == nullptr || picker == nullptr || !quest_) return;
  const PetID id = slot->petID();
  const bool required = std::find(quest_->RequiredPets.begin(), quest_->RequiredPets.end(), id) !=
                        quest_->RequiredPets.end();
  // A required pet stays in its slot, and the tap only opens the picker. Another pet is taken out
  // of the quest and of the slot, which leaves a place for the next pick.
  if (!required) {
    picker->DeselectPet(id);
    slot->SetPet(PetID::None);
  }
  if (!picker->IsActive()) picker->SetActive(true);
}

// Brings the slots in line with the quest after the picker has changed its choice. The first pass
// empties slots whose pet is no longer chosen. If it emptied none, the change is treated as an
// addition and goes to the first free slot: slots holding A, none, none and a pick of B become A,
// B, none.
void PetQuestTeamPanelScript::OnPetSelectionChanged(PetID id) {
  if (!quest_) return;
  bool emptied = false;
  for (const auto& handle : petSelectors) {
    PetQuestPetSelector* slot = handle.Get();
    if (slot && slot->petID() != PetID::None && !quest_->IsPetSelected(slot->petID())) {
      slot->SetPet(PetID::None);
      emptied = true;
    }
  }
  if (!emptied) {
    for (const auto& handle : petSelectors) {
      PetQuestPetSelector* slot = handle.Get();
      if (slot && slot->petID() == PetID::None) {
        // Only a pet the quest now has goes into a slot.
        if (quest_->IsPetSelected(id)) slot->SetPet(id);
        // Stands outside the check above, so the search stops at the first free slot whether or
        // not the pet went in, and one pet cannot fill two slots.
        break;
      }
    }
  }
  // Full means that no slot is without a pet, which also holds for a quest with no slots at all. A
  // full team closes the picker and turns the error marks on, so a team level that is still too
  // low shows at once; otherwise the picker is opened for the next pick.
  const bool full = std::all_of(petSelectors.begin(), petSelectors.end(), [](const auto& handle) {
    return handle.Get() && handle.Get()->petID() != PetID::None;
  });
  PetQuestPetSelectorPanel* picker = petSelectorSubPanel.Get();
  if (full) {
    if (picker) picker->SetActive(false);
    showDispatchErrors = true;
    RedrawRequirements();
  } else if (picker) {
    picker->SetActive(true);
  }
}

// Gives the text id of the first unmet requirement, or an empty string when there is none. The
// number of pets comes first, then the team level, then the state of the pets themselves.
std::string PetQuestTeamPanelScript::AlertTextId() const {
  if (!quest_) return "";
  if (static_cast<int>(quest_->SelectedPets.size()) != quest_->RequiredNumPets) {
    return "PET_QUEST_PANEL_INVALID_NUM_PETS";
  }
  if (!quest_->HasRequiredTeamLevel()) return "PET_QUEST_PANEL_INVALID_LEVELS";
  PetModel* pets = PetModel::instance();
  PetQuestModel* quests = PetQuestModel::instance();
  bool equipped = false, notOwned = false, away = false;
  // The loop goes through the whole team before an answer is chosen, so the order of the returns
  // below decides and not the order of the pets: an equipped pet is reported before one not owned,
  // wherever the two stand.
  for (PetID id : quest_->SelectedPets) {
    const PetInfo* info = pets ? pets->FindPetInfo(id) : nullptr;
    if (pets && pets->IsEquippedPet(id)) equipped = true;
    if (info != nullptr && !info->IsUnlocked()) notOwned = true;
    if (quests && quests->HasDispatchedPet(id)) away = true;
  }
  if (equipped) return "PET_QUEST_PANEL_INVALID_EQUIPPED";
  if (notOwned) return "PET_QUEST_PANEL_INVALID_NOT_OWNED";
  if (away) return "PET_QUEST_PANEL_INVALID_DISPATCHED";
  return "";
}

void PetQuestTeamPanelScript::RedrawRequirements() {
  UpdateTeamLevelText();
  UpdateDispatchButton();
  UpdateAlert();
  UpdateMemberCounter();
}

void PetQuestTeamPanelScript::UpdateTeamLevelText() {
  if (!quest_) return;
  const bool levelOk = quest_->HasRequiredTeamLevel();
  // While errors are not shown, a level that is too low is written without a mark; once they are,
  // it turns red and gets a cross. A level that is high enough gets its check in either case. A
  // team at 40 of 50 thus reads 40/50 plainly at first, and in red after a failed dispatch.
  const std::string level =
      !showDispatchErrors || levelOk
          ? std::to_string(quest_->GetTeamLevel()) +
                ZVTool::Format("{0}/{1}</color> ", ZVConst::COLORHEX_PET_QUEST_REQ_LEVEL,
                               quest_->RequiredTeamLevel) +
                (levelOk ? "<sprite name=correct_check>" : "")
          : std::string(ZVConst::COLORHEX_PET_QUEST_RED_TEXT) +
                std::to_string(quest_->GetTeamLevel()) +
                ZVTool::Format("/{0}</color> {1}", quest_->RequiredTeamLevel,
                               "<sprite name=incorrect_red_x>");
  PanelKit::SetText(teamLevelText,
                    LocalizationModel::GetLocalizedStringFormat("PET_QUEST_TEAM_LEVEL", level));
}

void PetQuestTeamPanelScript::UpdateMemberCounter() {
  if (!quest_) return;
  const int selected = static_cast<int>(quest_->SelectedPets.size());
  // The count must match exactly, so one pet too many fails just as one too few does; AlertTextId
  // compares the same two numbers.
  const bool countOk = selected == quest_->RequiredNumPets;
  std::string x = LocalizationModel::GetLocalizedStringFormat(
      "X_PETS", ZVTool::Format("{0}/{1}", selected, quest_->RequiredNumPets));
  if (showDispatchErrors && !countOk) {
    x = std::string(ZVConst::COLORHEX_PET_QUEST_RED_TEXT) + x + "<sprite name=incorrect_red_x>";
  }
  if (countOk) x += "<sprite name=correct_check>";
  PanelKit::SetText(teamMemberCounter, x);
}

void PetQuestTeamPanelScript::UpdateDispatchButton() {
  if (!quest_) return;
  // The brown look tells the team is not ready; the button still takes the tap to say why.
  if (platform::Sprite* s = dispatchButtonSprite.Get()) {
    s->SetSprite(
        platform::SpriteCollection::Get("PetCollection"),
        quest_->AreRequirementsMet() ? "buttonBlueBig-9slice" : "buttonDisabledBrownBig-9slice");
  }
  PanelKit::SetText(dispatchButtonTopText,
                    ZVTool::ShowTimeSpanFullNotation(TimeSpan::FromSeconds(quest_->Duration)));
  PanelKit::SetText(dispatchButtonBottomText, Localized("DISPATCH"));
}

void PetQuestTeamPanelScript::UpdateAlert() {
  // While errors are off the alert is left as it is. It starts hidden, and a full team or a tap on
  // a dispatch button that is not ready turns the errors on.
  if (!showDispatchErrors) return;
  const std::string id = AlertTextId();
  PanelKit::Show(requirementsAlertGroup, !id.empty());
  if (!id.empty()) {
    PanelKit::SetText(requirementsAlertText, std::string(ZVConst::COLORHEX_PET_QUEST_RED_TEXT) +
                                                 Localized(id) + "</color>");
  }
}

void PetQuestTeamPanelScript::DispatchButtonHandler() {
  // Each tap starts with errors off and turns them on again only if the team still fails the
  // requirements.
  showDispatchErrors = false;
  PetQuestModel* quests = PetQuestModel::instance();
  if (!quest_ || quests == nullptr) return;
  if (!quest_->AreRequirementsMet()) {
    showDispatchErrors = true;
    // The parts that depend on showDispatchErrors are redrawn. The button is not among them, as
    // its look follows from the requirements alone.
    UpdateTeamLevelText();
    UpdateAlert();
    UpdateMemberCounter();
    return;
  }
  PlayClickSound();
  Handle<PetQuestTeamPanelScript> self(this);
  // The panel stays open until the reply comes. On a failure it is left as it is, with its team,
  // so the player can try again; if it has been closed meanwhile, the handle is empty and nothing
  // is done.
  quests->StartPetQuest(*quest_, [self](bool ok) {
    PetQuestTeamPanelScript* panel = self.Get();
    if (panel == nullptr || !ok) return;
    // Set before the panel is destroyed, because OnDestroy reads it and would otherwise clear the
    // pets that were just sent.
    panel->wasDispatchSuccessful = true;
    panel->DestroyPanel();
  });
}

// ---- the help screen ------------------------------------------------------------------------

std::string PetQuestHelpPanelScript::RarityList(const PetQuestModel& quests, int column) {
  std::string lines;
  // The chances are fractions, so they are multiplied by 100 for show: 0.25 is written as 25%. The
  // name and the number are coloured separately, the number by the rarity's colour tag.
  for (const auto& [rarity, chance] : quests.GetRarityChancePairs(column)) {
    lines += PetQuestModel::GetColoredRarityString(rarity) + " " +
             PetQuestModel::GetPetQuestColorHex(rarity) +
             ZVTool::ShowDoubleInShortString(static_cast<double>(chance) * 100) + "%</color>\n";
  }
  return lines;
}

void PetQuestHelpPanelScript::Start() {
  PanelScript::Start();
  // The total of pet levels drives the quest level, so a change to it runs Init again. The check
  // on connections_ keeps this to one connection.
  if (PetModel* pets = PetModel::instance(); pets && connections_.empty()) {
    connections_.push_back(pets->TotalPetLevelsChangedDelegate.Connect([this](int) { Init(); }));
  }
}

void PetQuestHelpPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void PetQuestHelpPanelScript::Init() {
  SetTitle("HELP");
  // Each entry needs two texts, found by adding _TITLE and _DESC to its stem, as in
  // PET_QUEST_HELP_PANEL_REROLL_TITLE. The blocks appear on the screen in this order.
  static constexpr const char* kBlocks[] = {"DIFFICULTY",  "AUTO_REFRESH", "REROLL",
                                            "REQUIREMENT", "PET_POWERS",   "PET_XP"};
  std::string help;
  for (const char* block : kBlocks) {
    const std::string stem = std::string("PET_QUEST_HELP_PANEL_") + block;
    help += ZVTool::Format("<size=140%>{0}</size>\n{1}{2}</color>\n", Localized(stem + "_TITLE"),
                           kGreyText, Localized(stem + "_DESC"));
  }
  if (RichTextLabel* t = helpText.Get()) t->SetText(help);
  PetQuestModel* quests = PetQuestModel::instance();
  if (quests == nullptr) return;
  const int level = quests->PetQuestLevel();
  const bool max = quests->IsMaxPetQuestLevel();
  for (const Handle<RichTextLabel>* label :
       {&currentLevelText, &currentRaritiesText, &nextLevelText, &nextRaritiesText}) {
    if (RichTextLabel* t = label->Get()) t->gameObject()->SetActive(!max);
  }
  PanelKit::Show(arrowOverlayGroup, !max);
  for (const Handle<RichTextLabel>* label : {&maxLevelText, &maxRaritiesText}) {
    if (RichTextLabel* t = label->Get()) t->gameObject()->SetActive(max);
  }
  const std::string levelText =
      LocalizationModel::GetLocalizedStringFormat("PET_QUEST_HELP_PANEL_QUEST_LEVELS", level);
  PanelKit::SetText(currentLevelText, levelText);
  PanelKit::SetText(maxLevelText, levelText);
  PanelKit::SetText(nextLevelText, LocalizationModel::GetLocalizedStringFormat(
                                       "PET_QUEST_HELP_PANEL_QUEST_LEVELS", level + 1));
  // Levels count from 1 and the columns of the chance table from 0, so the current level reads
  // column level - 1 and the next one column level: at level 4 these are columns 3 and 4.
  PanelKit::SetText(currentRaritiesText, RarityList(*quests, level - 1));
  PanelKit::SetText(maxRaritiesText, RarityList(*quests, level - 1));
  PanelKit::SetText(nextRaritiesText, RarityList(*quests, level));
  // Row i takes the rarity with value i, which relies on the rarities counting up from 0 without
  // gaps; the panel's builder made one row for each of them.
  for (std::size_t i = 0; i < rarityListItems.size(); ++i) {
    if (PetQuestRarityListItem* row = rarityListItems[i].Get())
      row->Init(static_cast<PetQuestRarity>(i));
  }
}

// ---- factories -------------------------------------------------------------------------------

PetInfoPanelScript* PanelFactory::CreatePetInfoPanel(PetID id) {
  return Open<PetInfoPanelScript>({.path = PetInfoPanelScript::kTemplatePath},
                                  [&](PetInfoPanelScript& panel) { panel.Initialize(id); });
}

PetQuestPanelScript* PanelFactory::CreatePetQuestPanel() {
  return Open<PetQuestPanelScript>({.path = PetQuestPanelScript::kTemplatePath},
                                   [](PetQuestPanelScript& panel) { panel.Init(); });
}

PetQuestTeamPanelScript* PanelFactory::CreatePetQuestTeamPanel(PetQuestModel::Quest quest) {
  // The function holds the quest by reference and moves it into the panel, so Open has to run it
  // before returning, and no more than once.
  return Open<PetQuestTeamPanelScript>(
      {.path = PetQuestTeamPanelScript::kTemplatePath},
      [&](PetQuestTeamPanelScript& panel) { panel.Init(std::move(quest)); });
}

PetQuestHelpPanelScript* PanelFactory::CreatePetQuestHelpPanel() {
  return Open<PetQuestHelpPanelScript>({.path = PetQuestHelpPanelScript::kTemplatePath},
                                       [](PetQuestHelpPanelScript& panel) { panel.Init(); });
}
