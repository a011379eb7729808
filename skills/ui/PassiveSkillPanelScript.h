#pragma once
// The details of one passive skill, opened from its row: its name, level, description, the
// bonus it gives now and at the next level, and a bar of the account total towards the next
// threshold (hidden in a challenge tournament, where passive skills do not level).
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "skills/passive/PassiveSkillModel.h"
#include "ui/PanelScript.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

// What the passive skill screens ask of the owners above them. The default is the offline
// progress's own share of the best stage, as its server variable sets it.
struct PassiveScreenHooks : HookSlots<PassiveScreenHooks> {
  // Offline progress: how far it reaches, as a percentage of the highest stage.
  SKYREND_SLOT(prestige, inactiveMaxStagePercentString, std::function<std::string()>);
  PassiveScreenHooks();
};

class PassiveSkillPanelScript : public PanelScript {
 public:
  PassiveSkillID passiveSkillID = PassiveSkillID::None;
  platform::Handle<RichTextLabel> titleText, passiveSkillNameText, levelText, passiveSkillDescText,
      levelBarText, passiveSkillEffectText, nextLevelText, nextPassiveSkillEffectText, bonusDescText;
  platform::Handle<platform::Sprite> passiveSkillImage;
  platform::Handle<platform::GameObject> levelBarGroup;
  // The bar's fill, scaled horizontally to show the progress.
  platform::Handle<platform::GameObject> levelBar;
  platform::Handle<platform::Sprite> levelBarSprite;

  void Initialize(PassiveSkillID id);
  void UpdateText();
  void UpdateFillBar();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
PassiveSkillPanelScript* CreatePassiveSkillPanel(PassiveSkillID id);
}  // namespace PanelFactory
