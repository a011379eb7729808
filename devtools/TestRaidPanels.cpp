#include "devtools/TestRaidPanels.h"

#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;

constexpr float kRow = 0.6f;

// A caption and a text field on one row of the panel's box.
platform::InputField* Field(GameObject* box, const std::string& caption, int row) {
  float y = 2.6f - kRow * static_cast<float>(row);
  PanelTemplates::AddLabel(box, caption + "Caption", {-1.3f, y, -0.1f}, {2.4f, 0.5f}, 0.2f)
      ->GetComponent<RichTextLabel>()
      ->SetText(caption);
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
  if (RichTextLabel* caption = panel->yesButtonText.Get()) caption->SetText("START");
  panel->yesButtonText = {};
  return panel;
}

GameObject* BuildFight(GameObject* parent) {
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
  for (auto [handle, caption] : fields) *handle = Field(box, caption, row++);
  panel->activeDeckText = Text(box, "ActiveDeck", row);
  return root;
}

const platform::TemplateRegistration kFight("Prefabs/TestRaidPanel", BuildFight);
const platform::TemplateRegistration kAutoAttack("Prefabs/TestRaidAutoAttack", BuildAutoAttack);

}  // namespace

TestRaidPanel* PanelFactory::CreateTestRaidPanel() {
  return Open<TestRaidPanel>({.path = "Prefabs/TestRaidPanel", .title = "Raid fight"});
}

TestRaidAutoAttack* PanelFactory::CreateTestRaidAutoAttack() {
  return Open<TestRaidAutoAttack>(
      {.path = "Prefabs/TestRaidAutoAttack", .title = "Raid auto attack"});
}
