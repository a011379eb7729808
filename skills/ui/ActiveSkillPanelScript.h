#pragma once
// The details of one active skill: its full description, its effect now and at the next level,
// duration and cooldown, its multi-cast stack effects one stack at a time, and a button that
// opens the skill tree at the skill's boost talent. It shows the state at Initialize and
// redraws only on a language change. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "skills/active/ActiveSkillTypes.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform

// What the skill-tree panel owner fills: open the tree focused on a talent (by name).
struct ActiveSkillPanelHooks : HookSlots<ActiveSkillPanelHooks> {
  SKYREND_SLOT(skilltree, openSkillTreePanel, std::function<void(const std::string& talent)>) =
      [](const std::string&) {};
};

class ActiveSkillPanelScript : public PanelScript {
 public:
  ActiveSkillID skillID = ActiveSkillID::None;
  const ActiveSkillInfo* skillInfo = nullptr;
  int stackInfoIndex = 0;
  platform::Handle<RichTextLabel> skillNameText, levelText, manaText, skillDescText;
  platform::Handle<platform::Sprite> skillImage;
  platform::Handle<RichTextLabel> skillEffectText, skillSecondaryEffectText, currDurationText;
  platform::Handle<RichTextLabel> nextLevelText, nextAmountText, nextManaCostText,
      nextSecondaryEffectText;
  platform::Handle<RichTextLabel> skillTreeText, skillTreeBonusText;
  platform::Handle<platform::Sprite> skillTreeIcon;
  platform::Handle<platform::GameObject> stackingGroup;
  platform::Handle<RichTextLabel> stackingTitle, stackingMaxCount;
  platform::Handle<platform::GameObject> stackInfoGroup;
  platform::Handle<RichTextLabel> stackInfoEffectAText, stackInfoEffectBText, stackInfoIndexText;
  platform::Handle<platform::Button> stackInfoLeftArrow, stackInfoRightArrow;

  // The talent the skill-tree button opens, and whose sprite the panel shows.
  static std::string GetBoostTalent(ActiveSkillID id);

  virtual void Initialize(ActiveSkillID id);
  virtual void Initialize();
  void UpdateStackInfo();
  void StepStackInfo(int step);
  void YesButtonHandler() override;
  void OpenSkillTreePanel();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
ActiveSkillPanelScript* CreateActiveSkillPanel(ActiveSkillID id,
                                               std::function<void(PanelScript*)> close);
}
