/*
 * Fills the skill details dialog from the skill model, the bonus totals and the localized texts,
 * and builds the template it is opened from. Opening the panel by its template path passes a skill
 * id to Initialize, which stores it and rewrites the labels and pictures; a language change runs
 * the same redraw with the stored id. Initialize also resets the shown stack and calls
 * UpdateStackInfo, which the two arrows reach through StepStackInfo. The builder must fill the
 * handles before Awake runs, because Awake connects the arrows through them.
 */
#include "skills/ui/ActiveSkillPanelScript.h"

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/ScreenKit.h"
#include "skills/SkillArt.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::AddText;

// The sheet the skill tree draws its talents with; the boost talent's picture is its.
constexpr const char* kTalentSheet = "SkillTreeCollection";

std::string Loc(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

// An empty handle is skipped, so a panel that lacks a label still fills the others.
void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void Show(const platform::Handle<RichTextLabel>& label, bool shown) {
  if (RichTextLabel* l = label.Get()) l->gameObject()->SetActive(shown);
}

// Without a bonus model the total is zero, which also zeroes the products Initialize makes from
// it.
ZVDouble Total(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble(0);
}

// Falls back to the plain short number when there is no bonus model to format it for its type.
std::string Display(const ZVDouble& amount, BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonusDisplayStringPrefix(amount, type, "", false)
                 : ZVTool::ShowDoubleInShortString(amount);
}


// Every drawable of the panel on the panels' sorting order, so the dialog covers the scene.
}  // namespace

// TwilightFairy's talent is named here, ahead of the model's lookup. The icon and the skill-tree
// button both go through this method, so they agree on the talent.
std::string ActiveSkillPanelScript::GetBoostTalent(ActiveSkillID id) {
  if (id == ActiveSkillID::TwilightFairy) return "TwilightGathering";
  return ActiveSkillModel::GetBoostTalentForSkill(id);
}

void ActiveSkillPanelScript::Awake() {
  PanelScript::Awake();
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { Initialize(); }));
  }
  if (platform::Button* left = stackInfoLeftArrow.Get()) {
    connections_.push_back(left->onClick.Connect([this] { StepStackInfo(-1); }));
  }
  if (platform::Button* right = stackInfoRightArrow.Get()) {
    connections_.push_back(right->onClick.Connect([this] { StepStackInfo(1); }));
  }
}

// The connected handlers capture this, so they are dropped before the base class tears down.
void ActiveSkillPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void ActiveSkillPanelScript::Initialize(ActiveSkillID id) {
  skillID = id;
  Initialize();
}

// Safe to repeat: it rewrites whatever an earlier skill or language left behind. Without a model
// it returns early and the panel keeps its previous content.
void ActiveSkillPanelScript::Initialize() {
  ActiveSkillModel* model = ActiveSkillModel::instance();
  if (!model) return;
  const ActiveSkillInfo& info = model->GetSkillInfo(skillID);
  // Taken again at each Initialize, since the pointer refers to the model's own record and not to
  // a copy.
  skillInfo = &info;
  // The upper-cased enum name is the tail of the text ids below, so renaming an enum value also
  // changes which texts are found.
  const std::string id = platform::ToUpperAscii(EnumName(skillID));

  Write(title, Loc("ACTIVE_SKILL"));
  Write(skillNameText, Loc("ACTIVE_SKILL_NAME_" + id));
  Write(skillDescText, model->GetSkillDetails(skillID));
  Write(nextSecondaryEffectText, "");

  ZVDouble a = Total(info.bonusTypeA);
  ZVDouble next = model->GetUpgradedSkillAmount(info, false);
  const ZVDouble b = Total(info.bonusTypeB);
  // The next-level line shows a gain, so the current amount is subtracted: 12 at the next level
  // and 10 now give 2. At level 0 nothing is subtracted and the whole first-level amount is shown.
  double secondaryNext = model->GetSkillSecondaryAmount(skillID, info.level + 1);
  if (info.level > 0) secondaryNext -= model->GetSkillSecondaryAmount(skillID, info.level);
  std::string unit = Loc("DAMAGE");
  const int manaNext = model->GetManaCost(skillID, info.level + 1);
  const int manaNow = model->GetManaCost(skillID, info.level);

  Write(currDurationText,
        Loc("DURATION") + ": " +
            ZVTool::ShowTimeSpanShort(TimeSpan::FromSeconds(info.GetDuration(true, false)), 2) +
            ", " + Loc("COOLDOWN") + ": " + info.GetLocalizedCooldownString());

  stackInfoIndex = 0;
  // Must run before the skill-tree block is placed, because it switches the stacking group on or
  // off and the placement reads that state.
  UpdateStackInfo();
  // Without stacks the skill-tree block moves up into the stacking block's place.
  if (platform::GameObject* box = panelGO.Get()) {
    if (platform::Transform* tree = box->transform()->Find("SkillTree")) {
      const bool stacks = stackingGroup.Get() && stackingGroup.Get()->activeSelf();
      const platform::Vector3 at = tree->localPosition();
      // Both positions are written, so the block also moves back down when the panel is filled
      // again for a skill with stacks. They match the y values the builder gives the two groups.
      tree->SetLocalPosition({at.x, stacks ? -2.75f : -1.85f, at.z});
    }
  }
  if (platform::Sprite* image = skillImage.Get()) {
    image->SetSprite(ActiveSkillModel::GetSquareSprite(skillID));
  }
  if (platform::Sprite* icon = skillTreeIcon.Get()) {
    const std::string talent = GetBoostTalent(skillID);
    const bool drawn = icon->SetSprite(platform::SpriteCollection::Get(kTalentSheet), talent);
    if (!drawn) platform::LogError("skills", "no talent picture " + talent);
    // Hides the icon when the sheet has no such picture, and shows it again once a later fill
    // finds one.
    icon->gameObject()->SetActive(drawn);
  }
  bool secondaryShown = true;
  // The helper skill's current and next amounts are both scaled by the inspired-helper total, so
  // the two lines stay comparable: 5 now with a total of 2 shows as 10.
  if (skillID == ActiveSkillID::HelperBoost) {
    const ZVDouble inspired = Total(BonusType::InspiredHelperDamage);
    a = a * inspired;
    next = next * inspired;
  } else if (skillID == ActiveSkillID::ShadowClone) {
    const GameFacts& facts = GameFacts::Get();
    // Either talent is enough to show the clone's secondary effect; with neither, both secondary
    // lines are hidden.
    secondaryShown =
        facts.isTalentUnlocked("ManaStealSkillBoost") || facts.isTalentUnlocked("CritSkillBoost");
  } else if (skillID == ActiveSkillID::HandOfMidas) {
    unit = Loc("GOLD_PER_TAP");
  }

  Write(skillTreeBonusText, Loc("ACTIVESKILL_SKILLTREEDESC_" + id));
  Write(skillEffectText,
        ZVTool::Format(Loc("ACTIVE_SKILL_QUICK_DESC_" + id), Display(a, info.bonusTypeA)));
  Write(nextAmountText, "+ " + Display(next, info.bonusTypeA) + " " + unit);

  // No text for a secondary effect: hide both lines rather than show the id.
  const std::string secondaryId = "ACTIVESKILLSECONDARY_" + id;
  const std::string secondary = Loc(secondaryId);
  // Relies on a failed lookup handing back text that contains the id. It can only turn the lines
  // off, so it does not undo the talent check above.
  if (secondary.find("ACTIVESKILLSECONDARY_") != std::string::npos) secondaryShown = false;
  Show(skillSecondaryEffectText, secondaryShown);
  Show(nextSecondaryEffectText, secondaryShown);
  if (secondaryShown) {
    Write(skillSecondaryEffectText, ZVTool::Format(secondary, Display(b, info.bonusTypeB)));
    Write(nextSecondaryEffectText, ZVTool::Format(Loc(secondaryId + "_NEXT"),
                                                  Display(ZVDouble(secondaryNext), info.bonusTypeB)));
  }

  // Shows the difference between the two levels: 60 mana now and 65 at the next give "+ 5".
  Write(nextManaCostText,
        "+ " + ZVTool::ShowDoubleInShortString(manaNext - manaNow) + " " + Loc("MANA_COST"));
  Write(levelText, ZVTool::Format(Loc("LEVEL_SHORT"), std::string(ZVConst::COLORHEX_LEVEL) +
                                                          std::to_string(info.level) + "</color>"));
  Write(manaText, std::to_string(info.manaCost()) + " " + Loc("MANA"));
  Write(nextLevelText, Loc("ACTIVE_SKILL_PANEL_NEXT_LEVEL"));
  Write(skillTreeText, Loc("ACTIVE_SKILL_PANEL_SKILL_TREE_BONUS"));
  Write(yesButtonText, Loc("SKILL_TREE"));

  // The two blocks from here on overwrite lines written above, so they have to stay last. A locked
  // skill shows its requirement in place of the next amount.
  if (!model->IsSkillUnlocked(skillID)) {
    Write(nextAmountText, Loc("SKILL_TREE_REQ_AVAILABLE"));
    Write(nextManaCostText, "");
    Write(nextSecondaryEffectText, "");
  }
  // At the top level there is no next step, so the heading is blanked along with its lines.
  if (model->IsActiveSkillAtMaxLevel(skillID)) {
    Write(nextLevelText, "");
    Write(nextAmountText, "");
    Write(nextManaCostText, "");
    Write(nextSecondaryEffectText, "");
  }
}

void ActiveSkillPanelScript::UpdateStackInfo() {
  ActiveSkillModel* model = ActiveSkillModel::instance();
  if (!model) return;
  const int max = model->GetSkillStackMax(skillID);
  if (platform::GameObject* group = stackingGroup.Get()) group->SetActive(max > 0);
  // With no stacks the group is already hidden and its texts are left as they were. The return
  // also keeps the modulo below from dividing by zero.
  if (max <= 0) return;
  for (auto* arrow : {&stackInfoLeftArrow, &stackInfoRightArrow}) {
    // With a single stack there is nothing to step to, so the arrows go.
    if (platform::Button* b = arrow->Get()) b->gameObject()->SetActive(max > 1);
  }
  // Wraps in both directions. C++ keeps the sign of the left operand in %, so with max 3 an index
  // of -1 gives -1, then 2, then 2; an index of 3 gives 0.
  stackInfoIndex = ((stackInfoIndex % max) + max) % max;
  Write(stackingTitle, Loc("ACTIVE_SKILL_PANEL_STACKING_TITLE"));
  Write(stackingMaxCount, ZVTool::Format(Loc("ACTIVE_SKILL_PANEL_STACKING_MAX_COUNT"), max));
  // The index counts from 0 and the player sees it from 1.
  Write(stackInfoIndexText,
        ZVTool::Format(Loc("ACTIVE_SKILL_PANEL_STACKING_INFO_TITLE"), stackInfoIndex + 1));
  const SkillParsedInfo* row = model->GetSkillParsedInfo(skillID);
  BonusModel* bonuses = BonusModel::instance();
  auto effect = [&](const std::vector<double>& values, BonusType type) -> std::string {
    if (!row || !bonuses || type == BonusType::None) return "";
    const size_t i = static_cast<size_t>(stackInfoIndex);
    // The value list may be shorter than the stack maximum; stacks beyond its end show an empty
    // line.
    if (i >= values.size()) return "";
    return bonuses->GetBonusDisplayString(ZVDouble(values[i]), type, "");
  };
  // The row is tested here as well as inside the lambda, because the arguments read its fields
  // before the lambda can check it.
  Write(stackInfoEffectAText,
        row ? effect(row->MultiCastBonusValueA, row->MultiCastBonusTypeA) : std::string());
  Write(stackInfoEffectBText,
        row ? effect(row->MultiCastBonusValueB, row->MultiCastBonusTypeB) : std::string());
}

// May leave the index one step outside the range; UpdateStackInfo wraps it before using it.
void ActiveSkillPanelScript::StepStackInfo(int step) {
  stackInfoIndex += step;
  UpdateStackInfo();
}

void ActiveSkillPanelScript::YesButtonHandler() {
  PanelScript::YesButtonHandler();
  OpenSkillTreePanel();
}

void ActiveSkillPanelScript::OpenSkillTreePanel() {
  PlaySkillSound("TapButton1");
  // The slot's default does nothing, so the button has no further effect until the skill-tree
  // owner fills it.
  ActiveSkillPanelHooks::Get().openSkillTreePanel(GetBoostTalent(skillID));
}

// ---- the template ----

namespace {

using platform::GameObject;

GameObject* BuildActiveSkillPanel(GameObject* parent) {
  // Awake has to wait until the handles below are assigned; run earlier, it would find no arrows
  // to connect.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ActiveSkillPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ActiveSkillPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.4f, 8.0f};
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  // The box comes from BuildFrame, so the frame must be built before anything is placed in it.
  GameObject* box = panel->panelGO.Get();
  constexpr float kW = 4.8f;
  constexpr float z = -0.2f;
  GameObject* image = GameObject::Create("SkillImage", box);
  image->transform()->SetLocalPosition({-1.85f, 2.75f, z});
  // A starting picture; Initialize replaces it with the skill's own.
  panel->skillImage =
      ScreenKit::Box(image, SkillArt::Collection(), "Artifact-ManaIcon", {0.9f, 0.9f}, platform::Color::White());
  panel->skillNameText = AddText(box, "SkillName", {0.45f, 3.0f, z}, {3.6f, 0.4f}, 0.28f);
  panel->levelText = AddText(box, "Level", {0.45f, 2.6f, z}, {3.6f, 0.34f}, 0.22f);
  panel->manaText = AddText(box, "Mana", {0.45f, 2.28f, z}, {3.6f, 0.3f}, 0.2f);
  panel->skillDescText = AddText(box, "Description", {0, 1.55f, z}, {kW, 0.9f}, 0.19f);
  panel->skillEffectText = AddText(box, "Effect", {0, 0.85f, z}, {kW, 0.36f}, 0.2f);
  panel->skillSecondaryEffectText = AddText(box, "SecondaryEffect", {0, 0.5f, z}, {kW, 0.34f}, 0.19f);
  panel->currDurationText = AddText(box, "Duration", {0, 0.15f, z}, {kW, 0.34f}, 0.19f);
  panel->nextLevelText = AddText(box, "NextLevel", {0, -0.25f, z}, {kW, 0.34f}, 0.22f);
  panel->nextAmountText = AddText(box, "NextAmount", {0, -0.58f, z}, {kW, 0.32f}, 0.19f);
  panel->nextManaCostText = AddText(box, "NextMana", {0, -0.88f, z}, {kW, 0.32f}, 0.19f);
  panel->nextSecondaryEffectText = AddText(box, "NextSecondary", {0, -1.18f, z}, {kW, 0.32f}, 0.19f);

  // Title, count, effects and arrows are children of this group, so UpdateStackInfo hides them all
  // by switching off one object.
  GameObject* stacking = GameObject::Create("StackingGroup", box);
  stacking->transform()->SetLocalPosition({0, -1.85f, z});
  panel->stackingGroup = stacking;
  panel->stackingTitle = AddText(stacking, "StackingTitle", {-1.1f, 0.2f, 0}, {2.6f, 0.32f}, 0.2f);
  panel->stackingMaxCount = AddText(stacking, "StackingMax", {1.3f, 0.2f, 0}, {2.2f, 0.32f}, 0.18f);
  panel->stackInfoIndexText = AddText(stacking, "StackIndex", {0, -0.15f, 0}, {2.6f, 0.3f}, 0.18f);
  panel->stackInfoEffectAText = AddText(stacking, "StackEffectA", {0, -0.45f, 0}, {3.6f, 0.3f}, 0.17f);
  panel->stackInfoEffectBText = AddText(stacking, "StackEffectB", {0, -0.72f, 0}, {3.6f, 0.3f}, 0.17f);
  // Replaces the caption on the button's "Text" child and returns the Button component, which
  // Awake later connects.
  auto arrow = [&](const char* name, float x, const char* caption) {
    GameObject* go = PanelTemplates::AddButton(stacking, name, {x, -0.45f, 0}, {0.5f, 0.5f},
                                               {0.3f, 0.55f, 0.85f, 1});
    if (platform::Transform* t = go->transform()->Find("Text")) {
      if (auto* text = t->gameObject()->GetComponent<RichTextLabel>()) text->SetText(caption);
    }
    return go->GetComponent<platform::Button>();
  };
  panel->stackInfoLeftArrow = arrow("LeftArrow", -2.1f, "<");
  panel->stackInfoRightArrow = arrow("RightArrow", 2.1f, ">");

  // Initialize finds this block by the name "SkillTree" to move it, so the two names must change
  // together.
  GameObject* tree = GameObject::Create("SkillTree", box);
  tree->transform()->SetLocalPosition({0, -2.75f, z});
  GameObject* treeIcon = GameObject::Create("SkillTreeIcon", tree);
  treeIcon->transform()->SetLocalPosition({-2.0f, 0, 0});
  // The talent's own picture, from the skill tree's sheet (the sheet that draws the talents).
  panel->skillTreeIcon = ScreenKit::Box(treeIcon, kTalentSheet, "None", {0.55f, 0.55f},
                                        platform::Color::White());
  panel->skillTreeText = AddText(tree, "SkillTreeTitle", {0.3f, 0.16f, 0}, {3.9f, 0.3f}, 0.18f);
  panel->skillTreeBonusText = AddText(tree, "SkillTreeBonus", {0.3f, -0.16f, 0}, {3.9f, 0.32f}, 0.16f);
  // Comes after the parts are built, so that the root it receives already holds them.
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// The path is the key CreateActiveSkillPanel opens the panel by; the two strings must stay equal.
const platform::TemplateRegistration kActiveSkillPanel("Prefabs/ActiveSkillPanel",
                                                       BuildActiveSkillPanel);

}  // namespace

ActiveSkillPanelScript* PanelFactory::CreateActiveSkillPanel(
    ActiveSkillID id, std::function<void(PanelScript*)> close) {
  return Open<ActiveSkillPanelScript>(
      {.path = "Prefabs/ActiveSkillPanel", .close = std::move(close)},
      [id](ActiveSkillPanelScript& panel) { panel.Initialize(id); });
}
