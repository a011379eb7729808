/*
 * Declares the components that show a build guide's equipment, talents and artifacts and let the
 * player collect their rewards. Control runs from the HUD button to the panel, whose page switcher
 * picks the active page; the group on that page holds the three sections, and a section's Init
 * makes the cells inside its content holder. The guide type is the key that ties a section, cell
 * or tab to its guide. The components that listen to events keep the connections as members,
 * because a callback must not outlive the component it captures.
 */
#pragma once
// The build guides' screens: the HUD button that fetches the collected state and opens the
// guides, the panel with a page and a tab per guide and its colour transitions, and on each page
// the equipment, talent and artifact sections with their cells and collect buttons.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "artifacts/ArtifactID.h"
#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentSetInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "skilltree/BuildGuideModel.h"
#include "skilltree/SkillTreeTypes.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

// One section of a guide's page. The kind of piece comes from buildGuideSection, which is set
// before Init; Init then takes the guide and fills the content holder. In a talent section of a
// guide with two talents, Init leaves two children under the holder.
class BuildGuideSectionScript : public platform::Component {
 public:
// Each X pairs a name with its number in a single list. None is the starting value and stands for
// no section, so code that maps a section to the model has to allow for it.
#define BUILD_GUIDE_SECTION_TYPE_MEMBERS(X) X(None, 0) X(Artifact, 1) X(Equipment, 2) X(Talent, 3)
  ZV_NESTED_ENUM(BuildGuideSectionType, BUILD_GUIDE_SECTION_TYPE_MEMBERS)

  platform::Handle<platform::Button> collectButton;
  std::string collectButtonSprite;
  platform::Handle<RichTextLabel> rewardAmountText, rewardCollectText, collectedText,
      newCollectedText;
  // Parent of the cells, so it has to be set before Init. The cells and their marks are expected
  // on the panel's layer, or another camera draws them in the wrong place.
  platform::Handle<platform::GameObject> collectionContentHolder;
  platform::Handle<platform::GameObject> newIconObj;
  BuildGuideSectionType buildGuideSection = BuildGuideSectionType::None;
  BuildGuideType buildGuideType = BuildGuideType::None;

  void Init(BuildGuideType type);
  void OnCollectClicked();
  void UpdateHeader();
  void UpdateNewCollectionHeader();
  void UpdateCollectButton();
  void UpdateCollection();
  void OnNotificationUpdated();
  int GetUncollectedAmount() const;
  int GetRewardAmount() const;
  bool HasCompletedCollection() const;
  bool IsCollecting() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The result can be empty, so a caller has to check it before asking the model about the
  // section.
  std::optional<BuildGuideModel::Section> ModelSection() const;
  std::vector<platform::Connection> connections_;
};

class BuildGuideTalentGridItemScript : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> image;
  platform::Handle<platform::GameObject> collectedBorder;
  platform::Handle<platform::GameObject> newIconObj;
  platform::Color unlockedColor{1, 1, 1, 1};
  // Used as a tint, this keeps 35% of each colour channel, so 0.8 becomes 0.28. Alpha stays 1: a
  // locked talent looks dark, not see-through.
  platform::Color lockedColor{0.35f, 0.35f, 0.35f, 1};
  TalentID TalentId = TalentID::None;
  BuildGuideType buildGuideType = BuildGuideType::None;

  void Initialize(BuildGuideType type, TalentID talent);
  void UpdateImage();
  void UpdateCollectedDisplay();
  void OnItemClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class BuildGuideArtifactGridItemScript : public platform::Component {
 public:
  platform::Handle<platform::Sprite> icon;
  platform::Handle<platform::GameObject> collectedBorder;
  platform::Handle<platform::GameObject> cornerIcon;
  platform::Handle<platform::GameObject> newIconObj;
  ArtifactID artifactId = ArtifactID::None;
  BuildGuideType buildGuide = BuildGuideType::None;

  void Initialize(BuildGuideType type, ArtifactID artifact);
  void UpdateCollectedInfo();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// Forward declarations are enough here because these classes appear only behind handles and
// pointers. Code that uses their members needs the full headers.
class CraftableEquipmentSetUIScript;
class EquipmentSetCraftingInfoPanelScript;

// One equipment set of a guide: its pieces, how many are owned, and per piece whether the guide
// has paid for it or has it new to collect.
class BuildGuideEquipmentSetListItemScript : public platform::Component {
 public:
  platform::Handle<platform::Button> listItemButton;
  platform::Handle<CraftableEquipmentSetUIScript> craftableSetScript;
  platform::Handle<RichTextLabel> progressText, equipmentSetNameText;
  platform::Handle<platform::GameObject> newIconObj;
  // Both arrays have five slots, so valid indexes run from 0 to 4. A set with more pieces would
  // need both of them to grow together.
  std::array<platform::Handle<platform::GameObject>, 5> collectedCheckmarks;
  std::array<platform::Handle<platform::GameObject>, 5> equipmentSetNewIcon;
  EquipmentSet setData = EquipmentSet::None;
  BuildGuideType buildGuide = BuildGuideType::None;

  void Initialize(BuildGuideType type, EquipmentSet set);
  void UpdateText();
  void UpdateCollectedItems();
  void OnEquipmentSetClicked();
  void OnEquipmentIconClicked(const EquipmentSetInfo* info, const EquipmentMetaData* piece);
  EquipmentSetCraftingInfoPanelScript* CreateEquipmentSetCraftingInfoPanel(
      const EquipmentSetInfo* info, const EquipmentMetaData* piece);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// Sits on the page object itself: the autoplay takes the switcher's active page and asks that
// object for this component, without searching its children.
class BuildGuideGroupScript : public platform::Component {
 public:
  BuildGuideType buildGuideType = BuildGuideType::None;
  platform::Handle<RichTextLabel> buildTitleText, infoText;
  platform::Handle<BuildGuideSectionScript> equipmentSection, talentSection, artifactSection;
  BuildGuideType GuideType() const { return buildGuideType; }

 protected:
  void Start() override;
};

// The tab's button is looked up on the same game object as this script, so the two have to stay
// together.
class BuildGuideTabScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> notificationTabPing;
  BuildGuideType buildGuideType = BuildGuideType::None;
  void UpdateNotificationPing();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class BuildGuidePanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/BuildGuide/BuildGuidePanelPrefab";
  using ColorSet = std::array<platform::Color, 4>;

  platform::Handle<PageSwitcher> pageSwitcher;
  platform::Handle<platform::Sprite> damageIcon1, damageIcon2, goldIcon;
  std::vector<platform::Handle<platform::Sprite>> goldFrameBorderComponents;
  float transitionTime = 0.25f;
  // Four groups of sprites, the same count as the colours in a ColorSet and the arguments of
  // SetFlourishColor. A change to one count has to be made in all three.
  std::array<std::vector<platform::Handle<platform::Sprite>>, 4> flourishes;
  // The colour set of each guide, by the guide's value less one.
  std::array<ColorSet, 9> colorSets{};
  std::vector<platform::Handle<platform::Button>> extraCloseButton;
  BuildGuideType currentBuildPage = BuildGuideType::None;

  void OnPageChanged();
  void SwitchFrame(BuildGuideType type);
  void SwitchFlourishes(BuildGuideType type);
  void SwitchFrameIcon(BuildGuideType type);
  void SetFlourishColor(const platform::Color& c1, const platform::Color& c2,
                        const platform::Color& c3, const platform::Color& c4);
  BuildGuideType GetBuildGuideTypeFromPageSwitcher() const;
  static bool IsUseGoldBorder(BuildGuideType type);
  // With the guide's value less one as the index, value 1 reads colorSets[0] and value 9 reads
  // colorSets[8]. A value outside 1 to 9 has no set.
  const ColorSet* MapGuideTypeToColorSet(BuildGuideType type) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The step is taken by value because a routine outlives the call that starts it: the copy lives
  // in the routine's frame, where a reference to a temporary would dangle after the first wait.
  platform::Routine Transition(std::function<void(float)> step);
  std::vector<platform::Connection> connections_;
  // One handle per animation, so a new frame, flourish or icon transition can replace its own
  // predecessor without touching the other two.
  platform::RoutineHandle frameAnim_{}, flourishAnim_{}, frameIconAnim_{};
};

// The HUD's guide button: shown outside a challenge tournament while the option is on or
// something can be collected.
class UILocationInfo;

class BuildGuideButtonScript : public platform::Component {
 public:
  // Puts the button into the HUD's left column once (null without a HUD).
  static BuildGuideButtonScript* AttachToHud();

  platform::Handle<platform::Button> guideButton;
  platform::Handle<UILocationInfo> locationScript;
  platform::Handle<platform::GameObject> notifictionObj;
  // Tells whether the button is on offer. The autoplay reads it before a press, since the button
  // object can exist while the guides are not available.
  bool shown = false;

  void GuideButtonClicked();
  void UpdateBuildGuidePosition();
  void RefreshNotification();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
BuildGuidePanelScript* CreateBuildGuidePanel();
}  // namespace PanelFactory
