#pragma once
// The hero detail panel, opened from a hero row: name, portrait with its evolution border,
// level, damage, description, class and ground or flying icons, the bar towards the next damage
// improvement, and a list of the hero's skills and evolutions with their bonuses and levels.
// Opened for the level above the hero's ascension it previews the hero after ascending. It
// shows the hero as it was when opened.
#include <string>
#include <vector>

#include "foundation/ZVDouble.h"
#include "heroes/HelperTypes.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "player/bonus/BonusType.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
class SpriteCollection;
}  // namespace platform
class HelperInfo;
class RichTextLabel;

// One entry of the panel's list: a skill or an evolution.
class HelperInfoListItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> skillNameText, skillDescription, unlockText, levelText;
  platform::Handle<platform::Sprite> skillImage, standardBorder, ascensionBorder;

  void Initialize(const std::string& name, const std::string& currentDescription,
                  const std::string& iconName, bool isUnlocked, int requiredLevel,
                  platform::SpriteCollection* collection, int ascensionLevel,
                  bool isAscensionPreview);
};

class HelperInfoPanel : public PanelScript {
 public:
  static constexpr float kEntryHeight = 0.95f;

  // ---- scene objects ----
  platform::Handle<RichTextLabel> titleText, levelText, DPSText, descriptionText,
      helperClassTypeText, helperPhysicalTypeText, damageBoostText, levelRequirementOnBar;
  platform::Handle<platform::Sprite> helperIcon, helperBorder, ascensionBorder, fillBar;
  platform::Handle<platform::GameObject> helperInfoScrollList;
  platform::Handle<platform::Button> helperStoryButton, bigButtonTop, bigButtonBottom;
  platform::SpriteCollection* collection = nullptr;
  platform::SpriteCollection* HUDCollection = nullptr;
  std::vector<HelperInfoListItem*> allHelperInfoListItems;

  // ---- state ----
  HelperID id = HelperID::None;
  int ascensionLevel = 0;
  bool isAscensionPreview() const;

  void Initialize(HelperID id, int ascensionLevel);
  void SetProgressBarText(int leftValue, int rightValue);
  void SpawnListItems(HelperInfo* info);
  void AddListItemToScrollList(const std::string& name, const std::string& description,
                               const std::string& iconName, bool isUnlocked, int requiredLevel,
                               platform::SpriteCollection* collection);
  std::string GetAscensionAmount(const ZVDouble& regularSkillAmount,
                                 const ZVDouble& ascendedSkillAmount, BonusType bonusType) const;
  void HelperStoryButtonHandler();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  HelperInfo* Record() const;
  std::vector<platform::Connection> buttons_;
};

namespace PanelFactory {
// "Prefabs/HelperInfoPanel" for the hero at that ascension level; `close` may be empty.
HelperInfoPanel* CreateHelperInfoPanel(HelperID id, int ascensionLevel, PanelCallback close);
}  // namespace PanelFactory
