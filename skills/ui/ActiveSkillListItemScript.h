#pragma once
// One equipped spell's row in the player's list: name, level, mana, a one-line description with
// the skill's bonus, its stack count, and a buy button that unlocks or upgrades the skill with
// gold, cancels it while it runs, or says what it still needs. After a single buy a second
// button offers the options' multi-level upgrade for a short while. A tap on the row opens the
// skill's details. Costs, levels and rules are the model's; the row only shows them and calls
// it. Main thread only.
#include <string>
#include <vector>

#include "data/KeptLocalizedString.h"
#include "foundation/KeptShortText.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "player/bonus/BonusType.h"
#include "skills/active/ActiveSkillTypes.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
class SpriteCollection;
}  // namespace platform
class RichTextLabel;

class ActiveSkillListItemScript : public platform::Component {
 public:
  // What the buy button offers, in the order the prompts are chosen.
  enum class Prompt { NeedsTalent, StageAhead, LevelAhead, Unlock, Cancel, MaxLevel, Upgrade };

  ActiveSkillID id = ActiveSkillID::None;
  // Set by Initialize; until then every formatting handler does nothing.
  bool initialized = false;
  // The skill's record, read afresh each time (the model rebuilds its records after a
  // prestige); null before Initialize.
  const ActiveSkillInfo* info() const;
  std::string skillIDStr;
  platform::Handle<RichTextLabel> nameText, manaCostText, levelText, descriptionText;
  platform::Handle<RichTextLabel> buttonCostText, buttonPromptText;
  platform::Handle<platform::Sprite> skillIcon, buttonSprite;
  platform::Handle<platform::Button> listItemButton, buyButton, multiBuyButton;
  platform::Handle<platform::GameObject> newIcon;
  platform::Handle<RichTextLabel> multiBuyText, multiBuyCostText;
  platform::Handle<platform::GameObject> stackGroup;
  std::vector<platform::Handle<platform::Sprite>> stackIcons;
  platform::Handle<RichTextLabel> stackCountText;
  float multiBuyDisplayTime = 2.5f;
  int multiBuyClicksNeeded = 1;
  int multiBuyClickCount = 0;

  void Initialize();
  void SetStatTexts();
  void FormatBuyButton(bool updateCost);
  Prompt CurrentPrompt() const;
  void UpdateButtonSprite();
  void UpdateNewIcon();
  void UpdateStackIcon();
  void ShowMultiBuyButton();
  void HideMultiBuyButton();
  bool IsMultiBuyShowing() const;
  void SingleBuyButtonHandler();
  void MultiBuyButtonHandler();
  void OnListItemClick();
  // Whether a change of the bonus type redraws the skill's row: the bonuses of every skill and
  // the skill's own.
  static bool IsRefreshBonus(ActiveSkillID skill, BonusType type);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool NeedForceCooldown();
  void TryUpgrade(const ZVDouble& goldCost, int levels);
  bool GoldReaches(const ZVDouble& cost) const;
  void ShowNewIcon(bool shown);
  void ScheduleRefresh();
  std::vector<platform::Connection> connections_;
  bool newIconShown_ = false;
  // The button face this row last set, and where it landed.
  std::string shownFace_;
  int shownFaceId_ = -1;
  const platform::SpriteCollection* shownFaceCollection_ = nullptr;
  // The buy button is written again at every change of gold: its prompts are looked up once per
  // language, and its texts are built in kept buffers.
  KeptLocalizedString upgradeText_{"UPGRADE"}, unlockText_{"UNLOCK_SKILL"},
      cancelText_{"CANCEL_ACTIVE_SKILL"}, maxLevelText_{"MAX_LEVEL"},
      requiredTalentText_{"UNLOCK_REQUIRED_TALENT"}, stageAheadText_{"UNLOCK_AT_STAGE"},
      levelAheadText_{"UNLOCK_AT_LVL"};
  std::string promptText_, costText_;
  ZVTool::KeptShortText costShort_;
  // The last prompt filled with a number ("unlock at stage 12"), kept with what it was filled
  // from: the number and the text.
  int formattedPrompt_ = -1, formattedNumber_ = 0;
  std::string formattedFrom_, formattedText_;
};

// Builds a row under `parent`, its top edge `top` below the parent's top.
ActiveSkillListItemScript* BuildActiveSkillListItem(platform::GameObject* parent, float top,
                                                    ActiveSkillID id);
inline constexpr float kActiveSkillRowHeight = 1.7f;
