/*
 * Builds and runs two developer raid panels: one starts a practice fight of a chosen ladder level,
 * the other starts level 1.1 and attacks by itself. Each has a builder registered under a prefab
 * path, which the matching factory function opens before it connects the start button. A press
 * reads the fields and goes through StartPractice, which checks the level and either creates the
 * dungeon or gives a reason to display. The running fight is then found through
 * ClanDungeonModel::currentDungeon, and the automatic panel attaches its attacking component
 * there.
 */
#include "devtools/TestRaidPanels.h"

#include <string>
#include <vector>

#include "foundation/NetFormat.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidLevelModel.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;

constexpr float kRow = 0.6f;

// A caption and a text field on one row of the panel's box.
platform::InputField* Field(GameObject* box, const std::string& caption, int row) {
  // Rows run down from 2.6 in steps of 0.6: row 0 is at 2.6, row 4 at 0.2 and row 9 at -2.8. Text
  // uses the same formula, so fields and plain lines share one numbering.
  float y = 2.6f - kRow * static_cast<float>(row);
  PanelTemplates::AddLabel(box, caption + "Caption", {-1.3f, y, -0.1f}, {2.4f, 0.5f}, 0.2f)
      ->GetComponent<RichTextLabel>()
      ->SetText(caption);
  // One object serves as the whole field: its label shows the typed text, the sprite is the light
  // frame, and the hit area has the sprite's size, so a tap near the frame's edge counts too.
  GameObject* object = PanelTemplates::AddLabel(box, caption, {1.3f, y, -0.1f}, {2.2f, 0.5f}, 0.2f);
  auto* frame = object->AddComponent<platform::Sprite>();
  frame->size = {2.3f, 0.5f};
  frame->color = {0.85f, 0.88f, 0.95f, 1};
  frame->sortingOrder = PanelTemplates::kPanelSortingOrder;
  auto* field = object->AddComponent<platform::InputField>();
  field->hitSize = {2.3f, 0.5f};
  auto* typed = object->GetComponent<platform::Label>();
  typed->color = {0.08f, 0.1f, 0.16f, 1};
  field->textComponent = typed;
  return field;
}

RichTextLabel* Text(GameObject* box, const std::string& name, int row) {
  return PanelTemplates::AddLabel(box, name, {0, 2.6f - kRow * static_cast<float>(row), -0.1f},
                                  {4.8f, 0.5f}, 0.2f)
      ->GetComponent<RichTextLabel>();
}

template <typename T>
T* Frame(GameObject* parent, const char* name, GameObject*& root) {
  // The root goes back through the reference, apart from the component, so that a builder can
  // return it even when there is no panel.
  root = GameObject::Create(name, parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<T>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.4f, 7.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // The bottom button starts; the panel's own yes handling would only close it.
  panel->startButton = panel->yesButton;
  panel->yesButton = {};
  // The caption has to be written while the handle still points at the label, since the handle is
  // emptied next.
  if (RichTextLabel* caption = panel->yesButtonText.Get()) caption->SetText("START");
  panel->yesButtonText = {};
  return panel;
}

GameObject* BuildFight(GameObject* parent) {
  // Declared ahead of Frame so that the scope covers both the creation of the components and the
  // assignment of the handles below.
  platform::DeferAwakeScope defer;
  GameObject* root = nullptr;
  auto* panel = Frame<TestRaidPanel>(parent, "TestRaidPanel", root);
  if (panel == nullptr) return root;
  GameObject* box = panel->panelGO.Get();
  panel->tierInputField = Field(box, "Tier", 0);
  panel->levelInputField = Field(box, "Level", 1);
  panel->blueprintText = Text(box, "Blueprint", 2);
  panel->sequenceText = Text(box, "Sequence", 3);
  panel->infoText = Text(box, "Info", 4);
  return root;
}

GameObject* BuildAutoAttack(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = nullptr;
  auto* panel = Frame<TestRaidAutoAttack>(parent, "TestRaidAutoAttack", root);
  if (panel == nullptr) return root;
  GameObject* box = panel->panelGO.Get();
  const std::vector<std::pair<platform::Handle<platform::InputField>*, const char*>> fields = {
      {&panel->iterationsInputField, "Iterations"},
      {&panel->timeScaleInputField, "TimeScale"},
      {&panel->numPartsToAttackInputField, "PartsToAttack"},
      {&panel->attacksPerFrameInputField, "AttacksPerFrame"},
      {&panel->cardLevelsInputField, "CardLevels"},
      {&panel->bonusTypeAInputField, "BonusTypeA"},
      {&panel->bonusAmountAInputField, "BonusAmountA"},
      {&panel->bonusTypeBInputField, "BonusTypeB"},
      {&panel->bonusAmountBInputField, "BonusAmountB"}};
  int row = 0;
  // The pointers let one loop fill nine different members in screen order. Afterwards row is 9,
  // which puts the deck line right below the last field, and it moves along when a field is added.
  for (auto [handle, caption] : fields) *handle = Field(box, caption, row++);
  panel->activeDeckText = Text(box, "ActiveDeck", row);
  return root;
}

// The registrations are made during static initialisation. Their paths have to match the ones the
// factory functions pass to Open.
const platform::TemplateRegistration kFight("Prefabs/TestRaidPanel", BuildFight);
const platform::TemplateRegistration kAutoAttack("Prefabs/TestRaidAutoAttack", BuildAutoAttack);

}  // namespace

namespace {

// An absent field, or a text the parser does not accept within 1 to 1000, gives the fallback, so
// "abc" as the tier means tier 1. The upper limit also keeps the narrowing to int lossless.
int FieldNumber(const platform::Handle<platform::InputField>& field, int fallback) {
  int64_t n = 0;
  const platform::InputField* f = field.Get();
  return f && NetFormat::TryParseInteger(f->text(), n, 1, 1000) ? static_cast<int>(n) : fallback;
}

// A practice fight of the ladder level; none (with the reason) when the level cannot be fought.
bool StartPractice(int tier, int level, std::string& reason) {
  // An absent level model and an unknown level end in the same message, such as "No raid level
  // 3.12" for tier 3 and level 12. On success the reason is left as it was.
  const RaidLevelModel* levels = RaidLevelModel::instance();
  const RaidLevelInfo* row = levels ? levels->GetRaidLevelInfo(tier, level, false) : nullptr;
  if (!row) {
    reason = "No raid level " + std::to_string(tier) + "." + std::to_string(level);
    return false;
  }
  std::unique_ptr<RaidData> raid = ClanRaidModel::BuildLocalRaidData(*row, RaidType::Practice);
  if (!raid->IsFightable()) {
    reason = "Raid level " + std::to_string(tier) + "." + std::to_string(level) + " cannot be fought";
    return false;
  }
  // It ends in the attack summary, whose continue button closes it.
  ClanDungeonModel::CreateClanDungeon(*raid, {}, -1);
  return true;
}

}  // namespace

bool TestRaidPanel::StartFight() {
  std::string reason;
  // Two empty fields ask for level 1.1.
  const int tier = FieldNumber(tierInputField, 1);
  const int level = FieldNumber(levelInputField, 1);
  if (!StartPractice(tier, level, reason)) {
    if (RichTextLabel* info = infoText.Get()) info->SetText(reason);
    return false;
  }
  if (ClanDungeonScript* scene = ClanDungeonModel::currentDungeon()) {
    std::string sequence;
    for (RaidEnemy enemy : *scene->Raid()->Sequence) sequence += std::string(EnumName(enemy)) + " ";
    if (RichTextLabel* text = sequenceText.Get()) text->SetText(sequence);
  }
  return true;
}

namespace {

// Taps the fight's parts each frame for the auto-attack panel. It rides on the fight itself: a
// fight closes the panels open when it starts, the auto-attack's too.
class TestRaidAutoAttacker : public platform::Component {
 public:
  int attacksPerFrame = 1;

 protected:
  void Update() override {
    ClanDungeonScript* scene = ClanDungeonModel::currentDungeon();
    // Without a fight, or while the monster cannot be hit, only this frame is skipped; the
    // component stays and tries again in the next.
    if (!scene || !scene->IsMonsterAttackable() || !scene->GorakLord()) return;
    // One tap a frame reaches the fight; a higher count hits the parts directly, like echo taps.
    for (int i = 0; i < attacksPerFrame && scene->IsMonsterAttackable(); ++i) {
      // Monster and part are looked up again for each hit, since the previous one may have changed
      // them. With attacksPerFrame at 3, the first pass uses OnPlayerTappedMonsterPart and the
      // other two PerformPlayerTappedMonsterPart, unless the monster stops being attackable
      // midway.
      const GorakLordInfo* lord = scene->GorakLord();
      if (!lord) return;
      const RaidEnemyPart target = lord->FirstTappablePart();
      if (target == RaidEnemyPart::None) return;
      if (i == 0) {
        scene->OnPlayerTappedMonsterPart({0, 0}, target);
      } else {
        scene->PerformPlayerTappedMonsterPart({0, 0}, target, false);
      }
    }
  }
};

}  // namespace

bool TestRaidAutoAttack::StartAutoAttack() {
  std::string reason;
  attacksPerFrame = FieldNumber(attacksPerFrameInputField, 1);
  // The level is fixed at tier 1, level 1; a refusal is shown in the deck line.
  if (!StartPractice(1, 1, reason)) {
    if (RichTextLabel* text = activeDeckText.Get()) text->SetText(reason);
    return false;
  }
  if (ClanDungeonScript* scene = ClanDungeonModel::currentDungeon()) {
    scene->gameObject()->AddComponent<TestRaidAutoAttacker>()->attacksPerFrame = attacksPerFrame;
  }
  return true;
}

TestRaidPanel* PanelFactory::CreateTestRaidPanel() {
  TestRaidPanel* panel = Open<TestRaidPanel>({.path = "Prefabs/TestRaidPanel", .title = "Raid fight"});
  // A null from Open is returned as it is. The connection is stored in the panel, and the handler
  // can drop StartFight's result because a failure has already been written to the info text.
  if (panel && panel->startButton) {
    panel->startClicked = panel->startButton->onClick.Connect([panel] { panel->StartFight(); });
  }
  return panel;
}

TestRaidAutoAttack* PanelFactory::CreateTestRaidAutoAttack() {
  TestRaidAutoAttack* panel = Open<TestRaidAutoAttack>(
      {.path = "Prefabs/TestRaidAutoAttack", .title = "Raid auto attack"});
  if (panel && panel->startButton) {
    panel->startClicked = panel->startButton->onClick.Connect([panel] { panel->StartAutoAttack(); });
  }
  return panel;
}
