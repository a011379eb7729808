#pragma once
// A whole build at a glance, read-only: the six branch diagrams, the points per branch and the
// points used or available. The build comes as a share text, so the screen shows the player's
// own build as well as one another player posted; the own one can be shared to the clan chat,
// any can be exported.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "skilltree/SkillTreeStringReader.h"
#include "skilltree/SkillTreeTypes.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

class DependencyLink;

// One talent of a diagram, coloured by its level in the build shown.
class SkillTreeSlot : public platform::Component {
 public:
  static constexpr float dimFactor = 0.4f;
  int x = 0, y = 0;
  platform::Handle<platform::Sprite> mainIconOverlay;
  std::vector<platform::Handle<SkillTreeSlot>> children;
  platform::Handle<platform::Sprite> mainIcon;
  platform::Handle<RichTextLabel> levelText;
  platform::Handle<platform::GameObject> textLevelBackground;
  platform::Handle<platform::Sprite> borderImage;
  Talent talent;
  std::shared_ptr<const SkillTreeStringReader> reader;

  SkillTreeSlot* Parent() const { return parent_.Get(); }
  void SetParent(SkillTreeSlot* parent);
  void InitSkillSlot(const Talent& talent, std::shared_ptr<const SkillTreeStringReader> reader);
  void FormatSlot();
  void UpdateFormatReader(std::shared_ptr<const SkillTreeStringReader> reader);
  int GetTalentLevel() const;
  SkillTreeBranchType GetTalentBranch() const { return talent.skillTreeBranchType; }

 private:
  platform::Handle<SkillTreeSlot> parent_;
};

// A link into a slot from the slot it requires.
class DependencyLink : public platform::Component {
 public:
  static constexpr float dimFactor = 0.4f;
  platform::Handle<SkillTreeSlot> childSkill;
  void Init(SkillTreeSlot* child);
  void RecolorBranch();
};

// One branch drawn as a tree in a rectangle of `size`: each talent under the one it requires.
class SkillTreeLayout : public platform::Component {
 public:
  platform::Vector2 spacing{0.2f, 0.2f};
  int maxX = 1;
  int maxY = 4;
  std::vector<platform::Handle<SkillTreeSlot>> childSlots;
  platform::Handle<SkillTreeSlot> rootSlot;
  SkillTreeBranchType skillBranch = SkillTreeBranchType::None;
  float talentLinkThickness = 0.2f;
  platform::Vector2 size{2.4f, 3.0f};
  std::shared_ptr<const SkillTreeStringReader> reader;

  void PopulateTree();
  void SetReader(std::shared_ptr<const SkillTreeStringReader> reader);
  void RepositionElements();
  void GetMaxSlots();
  void AssignSlotsToGrid(SkillTreeSlot* slot);
  void PopulateTalentLinks();
  void CreateBranchesBetweenSlots(SkillTreeSlot* child, SkillTreeSlot* parent);
  platform::Vector3 GetGridPosition(int column, int row) const;
  float GetSizeOfSlots() const;
  // Changes the rectangle: slots are placed and links drawn again.
  void SetSize(platform::Vector2 newSize);
  SkillTreeSlot* SlotOf(TalentID id) const;
  std::vector<DependencyLink*> Links() const;

 protected:
  void Start() override;

 private:
  bool populated_ = false;
};

class SkillTreeOverviewPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/SkillTreeOverviewPanel";
  static constexpr int kBuildShareMessageType = 13;

  struct SkillBranchTexts {
    platform::Handle<RichTextLabel> redBranchText, orangeBranchText, yellowBranchText,
        blueBranchText, greenBranchText, purpleBranchText;
  };

  platform::Handle<RichTextLabel> currentSkillPointsTexts;
  SkillBranchTexts branchLabelAndPointsText;
  std::string usernameString;
  platform::Handle<platform::Button> clanBuildShareButton;
  platform::Handle<platform::Sprite> noConnectionIconBuildShareButton;
  platform::Handle<TooltipButton> shareButtonTooltipButton;
  platform::Handle<platform::Button> exportButton;
  platform::Handle<RichTextLabel> exportButtonText;
  std::shared_ptr<const SkillTreeStringReader> reader;
  int blockerId = -1;
  bool isShareable = true;
  bool myClan = false;
  std::string clanBuildShareSprite;

  void Init(const SkillTreeStringReader& reader, const std::string& userName, bool canShare);
  void UpdateLanguage(Language language) override;
  void SkillPointDisplayUpdate();
  void UpdateBranchPoints();
  void UpdateBranchText(const platform::Handle<RichTextLabel>& text, SkillTreeBranchType branch);
  void UpdateShareButtonVisuals();
  void ClanBuildShareButtonPressed();
  void ClanShareSkillTree(const std::string& message, int messageType);
  void ClanChangedHandler(bool inClan);
  void ExportButtonPressed();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
SkillTreeOverviewPanelScript* CreateSkillTreeOverviewPanel(const SkillTreeStringReader& reader,
                                                           const std::string& userName,
                                                           bool shareable);
}  // namespace PanelFactory
