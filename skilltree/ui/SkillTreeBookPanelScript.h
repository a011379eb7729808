#pragma once
// The talent book: every talent of one branch explained on one scrolling page, with a column of
// icon buttons beside it. A tap scrolls the page to that talent; scrolling by hand moves the
// highlight to the entry nearest the top. It reads the applied build only.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "skilltree/SkillTreeTypes.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class SkillTreeBookPanelScript;

class SkillTreeBookButton : public platform::Component {
 public:
  platform::Handle<platform::Sprite> mainIcon;
  platform::Handle<platform::Button> button;
  Talent talent;
  platform::Handle<SkillTreeBookPanelScript> parentPanel;

  void Initialize(SkillTreeBookPanelScript* panel, const Talent& talent);
  void SkilltreeBookButtonPressed();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection click_;
};

class SkillTreeBookItemScript : public platform::Component {
 public:
  float MAX_SCROLL_HEIGHT = 10000;
  float MIN_CAP = 3;
  platform::Handle<RichTextLabel> titleText, subTitle, longDescText;
  platform::Handle<platform::Sprite> icon, divider;
  platform::Handle<RichTextLabel> displayLevel;
  float previousEntryHeight = 0;
  float minHeight = 0;
  std::string titleLocalizationString, descLocalizationString, longDescLocalizationString,
      tierLocalizationString;
  BonusType bonusTypeA = BonusType::None, bonusTypeB = BonusType::None,
            bonusTypeC = BonusType::None;
  TalentID talentID = TalentID::None;

  void Init(const std::string& titleId, const std::string& descId, const std::string& longDescId,
            TalentID id, bool isLastEntry, float pageHeight);
  void LanguageChanged();
  float GetHeight() const { return minHeight; }
  // The numbered detail lines of the talent, each followed by a line break (no bullets yet).
  static std::string DetailLines(const std::string& longDescId);
  // The live values filled into a talent's detail lines.
  static std::string FillDetailValues(TalentID id, const std::string& details, int level);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine DelaySetText();
  platform::Connection language_;
};

class SkillTreeBookPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/SkillTreeBookPanelPrefab";

  platform::Handle<platform::GameObject> content;
  // The visible page's height, and its position: 1 at the top, 0 at the bottom.
  float pageHeight = 6;
  float scrollPosition = 1;
  std::vector<platform::Handle<SkillTreeBookButton>> talentButtons;
  platform::Handle<platform::GameObject> skilltreeBookBorder;
  float totalHeight = 0;
  int currentEntryIndex = 0;
  platform::Handle<SkillTreeBookItemScript> currentEntry;
  std::map<TalentID, std::pair<platform::Handle<SkillTreeBookButton>,
                               platform::Handle<SkillTreeBookItemScript>>>
      talentToEntryDict;
  std::vector<Talent> talentIDList;
  SkillTreeBranchType branchType = SkillTreeBranchType::None;

  void InitPanel(SkillTreeBranchType branch, TalentID talentId);
  SkillTreeBookItemScript* CreateEntry(SkillTreeBookButton* button, bool isLastEntry);
  void TalentSelected(SkillTreeBookButton* button);
  void HighlightItem(platform::Transform* item);
  void LanguageChanged();
  // Moves the page as a hand scroll would.
  void SetScrollPosition(float position);
  std::vector<SkillTreeBookItemScript*> Entries() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine CalculateHeight(TalentID talentId);
  platform::Routine DetectScrollChanges();
  platform::Routine Scroll(float heightAbove);
  void PlaceEntries();
  float EntryTop(size_t index) const;
  platform::Connection language_;
};

namespace PanelFactory {
SkillTreeBookPanelScript* CreateSkillTreeBookPanel(SkillTreeBranchType branch, TalentID talentId);
}  // namespace PanelFactory
