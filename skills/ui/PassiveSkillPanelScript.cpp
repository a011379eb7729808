/*
 * Fills and lays out the panel that describes one passive skill. The builder at the end is
 * registered under a template path and stores the objects it makes in the script's handles;
 * CreatePassiveSkillPanel opens that template and passes the id to Initialize. From there
 * UpdateText writes the labels and finishes with UpdateFillBar. Both look the record up in
 * PassiveSkillModel on each call, and the panel itself keeps just the id, so a language change is
 * handled by running UpdateText again.
 */
#include "skills/ui/PassiveSkillPanelScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillArt.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::AddText;

constexpr platform::Color kBarFill{0.35f, 0.75f, 1, 1};
constexpr platform::Color kBarFull{1, 235 / 255.0f, 4 / 255.0f, 1};

std::string Loc(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

// A handle that no longer leads to a label is skipped, so the texts can be written even when the
// panel lacks one of its parts.
void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void Show(const platform::Handle<RichTextLabel>& label, bool shown) {
  if (RichTextLabel* l = label.Get()) l->gameObject()->SetActive(shown);
}

// The colour constant opens the tag and the literal here closes it. With a LEVEL_SHORT of "Rank
// {0}", level 7 reads "Rank 7" with the number alone in colour.
std::string Level(int level) {
  return ZVTool::Format(Loc("LEVEL_SHORT"),
                        std::string(ZVConst::COLORHEX_LEVEL) + std::to_string(level) + "</color>");
}

}  // namespace

// The default reads the server variable when the hook is called, not when it is set up, so a value
// that arrives later is still used.
PassiveScreenHooks::PassiveScreenHooks()
    : inactiveMaxStagePercentString(
          [] { return ZVTool::GetPercentString(ServerVarsModel::inactiveMaxStageDefault); }) {}

void PassiveSkillPanelScript::Awake() {
  PanelScript::Awake();
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); }));
  }
}

// The language handler captures this, so its connection is dropped before the base class tears the
// panel down.
void PassiveSkillPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void PassiveSkillPanelScript::Initialize(PassiveSkillID id) {
  // The id must be stored before UpdateText runs, since both the texts and the bar find their
  // record through it.
  passiveSkillID = id;
  if (platform::Sprite* image = passiveSkillImage.Get()) image->SetSprite(std::string(EnumName(id)));
  UpdateText();
  if (platform::GameObject* group = levelBarGroup.Get()) group->SetActive(!ZVConst::IsInChallengeMode());
}

void PassiveSkillPanelScript::UpdateText() {
  PassiveSkillModel* model = PassiveSkillModel::instance();
  // Without a model or a record info stays null, and the panel still fills: level 0, bonus type
  // None, a value of 0, no next-level lines and a full bar marked MAX.
  PassiveSkillInfo* info = model ? model->GetPassiveSkillInfo(passiveSkillID) : nullptr;
  const std::string id(EnumName(passiveSkillID));
  Write(titleText, Loc("PASSIVE_SKILL"));
  Write(passiveSkillNameText, PassiveSkillModel::GetLocalizedPassiveSkillName(passiveSkillID));
  const int level = info ? info->CurrentLevel() : 0;
  Write(levelText, Level(level));
  const std::string desc = Loc("PASSIVE_SKILLS_DESC_" + id);
  // SilentMarch is the one skill whose description is formatted here, with the percentage from the
  // hook. The other descriptions are shown as they are.
  Write(passiveSkillDescText,
        passiveSkillID == PassiveSkillID::SilentMarch
            ? ZVTool::Format(desc, PassiveScreenHooks::Get().inactiveMaxStagePercentString())
            : desc);
  const std::string bonus(EnumName(info ? info->bonusType : BonusType::None));
  Write(bonusDescText, ZVTool::Format(Loc("BONUS_DESC_" + bonus), Loc("BONUS_" + bonus)));
  const std::string effect = Loc("PASSIVE_SKILLS_BONUS_DESC_" + id);
  // One effect sentence serves both lines, filled with the value at the level asked for. The model
  // is read only when info is set, and info can't be set without a model.
  auto valueAt = [&](int at) {
    return ZVTool::ShowDoubleInShortString(info ? model->GetPassiveSkillBonusValue(info, at) : 0.0);
  };
  Write(passiveSkillEffectText, ZVTool::Format(effect, valueAt(level)));
  // This test also keeps level + 1 within the table: with a maximum of 10, level 9 shows the value
  // for 10, and level 10 hides both lines.
  const bool atMax = !info || level >= info->maxLevel;
  Show(nextLevelText, !atMax);
  Show(nextPassiveSkillEffectText, !atMax);
  if (!atMax) {
    Write(nextLevelText, std::string(ZVConst::COLORHEX_LEVEL) + Loc("NEXT_LEVEL") +
                             "</color> <color=#FFFFFF></color>");
    Write(nextPassiveSkillEffectText, ZVTool::Format(effect, valueAt(level + 1)));
  }
  Write(yesButtonText, Loc("OK"));
  UpdateFillBar();
}

void PassiveSkillPanelScript::UpdateFillBar() {
  PassiveSkillModel* model = PassiveSkillModel::instance();
  PassiveSkillInfo* info = model ? model->GetPassiveSkillInfo(passiveSkillID) : nullptr;
  platform::GameObject* bar = levelBar.Get();
  auto scale = [bar](float x) {
    if (bar) bar->transform()->SetLocalScale({x, 1, 1});
  };
  const int level = info ? info->CurrentLevel() : 0;
  const int prev = info && level >= 1 ? model->GetPassiveSkillPreviousUpgradeCost(info) : 0;
  const int next = info ? model->GetPassiveSkillNextUpgradeCost(info) : 0;
  RichTextLabel* text = levelBarText.Get();
  // A previous cost that is not below the next one means there is no further threshold. A missing
  // record gives 0 and 0 and ends here too. Past this return, model and info are therefore set,
  // and next - prev is above zero for the division below.
  if (prev >= next) {
    scale(1);
    if (platform::Sprite* fill = levelBarSprite.Get()) fill->color = kBarFull;
    if (text) {
      text->SetText(Loc("MAX"));
      text->label()->color = platform::Color::Black();
    }
    return;
  }
  if (platform::Sprite* fill = levelBarSprite.Get()) fill->color = kBarFill;
  const int currency = model->GetPassiveSkillCurrency(info);
  if (text) {
    text->SetText(std::to_string(currency) + " / " + std::to_string(next) + " " +
                  Loc("PASSIVE_SKILLS_CURRENCY_" + std::string(EnumName(passiveSkillID))));
    // The MAX branch turns the text black, so the colour is set again here in case the same label
    // showed that state before.
    text->label()->color = platform::Color::White();
  }
  // The bar measures from the previous threshold while the text counts from zero. With prev 100,
  // next 300 and a total of 150, the text reads 150 / 300 and the bar stands at 50 / 200 = 0.25.
  const float progress = static_cast<float>(currency - prev) / static_cast<float>(next - prev);
  // A paid level fills the bar outright. The clamp keeps a total below the previous threshold at 0
  // instead of giving the bar a negative scale.
  scale(model->CanUpgrade(info) ? 1.0f : std::clamp(progress, 0.0f, 1.0f));
}

// ---- the template ----

namespace {

using platform::GameObject;

GameObject* BuildPassiveSkillPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PassiveSkillPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<PassiveSkillPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.4f, 7.2f};
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // BuildFrame has already made the heading, so titleText points to that label and no second one
  // is added.
  panel->titleText = panel->title;
  constexpr float kW = 4.8f;
  constexpr float z = -0.2f;
  GameObject* image = GameObject::Create("PassiveSkillImage", box);
  image->transform()->SetLocalPosition({-1.85f, 2.3f, z});
  // This sprite just fills the place until Initialize sets the one named after the id.
  panel->passiveSkillImage = ScreenKit::Box(image, SkillArt::Collection(), "SilentMarch",
                                            {0.95f, 0.95f}, platform::Color::White());
  panel->passiveSkillNameText = AddText(box, "Name", {0.45f, 2.5f, z}, {3.6f, 0.4f}, 0.28f);
  panel->levelText = AddText(box, "Level", {0.45f, 2.1f, z}, {3.6f, 0.34f}, 0.22f);
  panel->passiveSkillDescText = AddText(box, "Description", {0, 1.25f, z}, {kW, 0.8f}, 0.2f);
  panel->bonusDescText = AddText(box, "BonusDescription", {0, 0.6f, z}, {kW, 0.36f}, 0.19f);
  panel->passiveSkillEffectText = AddText(box, "Effect", {0, 0.15f, z}, {kW, 0.4f}, 0.21f);
  panel->nextLevelText = AddText(box, "NextLevel", {0, -0.4f, z}, {kW, 0.34f}, 0.22f);
  panel->nextPassiveSkillEffectText = AddText(box, "NextEffect", {0, -0.8f, z}, {kW, 0.4f}, 0.2f);
  GameObject* group = GameObject::Create("LevelBarGroup", box);
  group->transform()->SetLocalPosition({0, -1.65f, z});
  ScreenKit::Sliced(group, "UICollection", "progressBarFrame", {4.6f, 0.44f}, {0.5f, 0.5f});
  GameObject* fill = GameObject::Create("LevelBar", group);
  fill->transform()->SetLocalPosition({-2.27f, 0, -0.05f});
  auto* fillSprite = ScreenKit::Box(fill, "UICollection", "white", {4.54f, 0.36f}, kBarFill);
  // The anchor on the left edge makes the fill grow to the right when its x scale changes. At a
  // width of 4.54 it starts at -2.27, so a scale of 0.5 ends at 0, the middle of the frame.
  fillSprite->anchor = {0, 0.5f};
  panel->levelBar = fill;
  panel->levelBarSprite = fillSprite;
  panel->levelBarText = AddText(group, "LevelBarText", {0, 0, -0.1f}, {4.4f, 0.36f}, 0.19f);
  panel->levelBarGroup = group;
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// The path here must match the one CreatePassiveSkillPanel opens, because that string is the link
// between the two.
const platform::TemplateRegistration kPassiveSkillPanel("Prefabs/PassiveSkillPanel",
                                                        BuildPassiveSkillPanel);

}  // namespace

PassiveSkillPanelScript* PanelFactory::CreatePassiveSkillPanel(PassiveSkillID id) {
  return Open<PassiveSkillPanelScript>({.path = "Prefabs/PassiveSkillPanel"},
                                       [id](PassiveSkillPanelScript& panel) { panel.Initialize(id); });
}
