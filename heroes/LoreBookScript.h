#pragma once
// The lore book: the sword master's story and the story of every hero bought or whose story is
// unlocked, in one scrolling list, with a bar of portrait buttons (ten to a row) that glide the
// list to a story. The button of the story being read carries a highlight border.
#include <string>
#include <vector>

#include "heroes/HelperTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class LayoutElement;
class RectTransform;
class ScrollView;
class Sprite;
}  // namespace platform
class HelperInfo;
class LoreBookScript;

class LoreBookHelperButton : public platform::Component {
 public:
  static constexpr const char* kSwordMasterId = "ZEZADEVUDIZ";

  platform::Handle<platform::Sprite> mainIcon;
  platform::Handle<platform::GameObject> border;
  HelperID helperId = HelperID::None;
  std::string buttonId;
  platform::Handle<platform::Button> helperButton;
  platform::Handle<LoreBookScript> parentPanel;
  float lengthBeforeThisItem = 0;

  void Initialize(LoreBookScript* iPanel, HelperID iHelperId, platform::GameObject* borderObject,
                  int evolvedLevel, const std::string& myButtonId);
  void HelperButtonHandler();
  void SetBorder();

 protected:
  void OnDestroy() override;

 private:
  platform::Connection click_;
};

class LoreBookItemScript : public platform::Component {
 public:
  // Entries laid out since the book was last built.
  static inline int helpersLoaded = 0;
  static constexpr float kLayoutDelaySeconds = 0.4f;

  platform::Handle<RichTextLabel> titleText, storyText;
  platform::Handle<platform::Sprite> icon;
  platform::Handle<platform::LayoutElement> layoutElementScript;
  platform::Handle<LoreBookHelperButton> helperButtonScript;
  platform::Handle<LoreBookScript> loreBookScript;
  // The box that meets the reading area: width, height, depth; set when laid out.
  platform::Vector3 triggerSize{0, 0, 0};

  void Init(const std::string& title, const std::string& storyId, HelperID helperId,
            LoreBookHelperButton* buttonScript, LoreBookScript* bookScript, int evolvedLevel,
            const std::string& buttonId);
  void Init(const std::string& title);
  void SetTextPart2();
  bool IsLaidOut() const { return laidOut_; }
  // The entry's height in the list.
  float Height() const;

 protected:
  // While the entry touches the reading area.
  void Update() override;
  void OnDestroy() override;

 private:
  bool laidOut_ = false;
};

class LoreBookScript : public PanelScript {
 public:
  static constexpr int kButtonsPerRow = 10;
  static constexpr float kEntrySpacing = 0.25f;
  // The list's visible height: a story this far above the end is the last one that can reach the
  // top.
  static constexpr float kViewportHeight = 6.0f;
  static constexpr float kBottomThreshold = 0.02f;

  // Set by the template.
  platform::Handle<platform::GameObject> scrollListParent, bottomScrollListParent;
  platform::Handle<platform::ScrollView> scrollRect;
  platform::Handle<platform::GameObject> helperButtonBorder;
  // The reading area, in the list's viewport.
  platform::Handle<platform::RectTransform> readingArea;

  std::vector<HelperInfo*> helperInfos;
  std::vector<LoreBookItemScript*> bookListObjects;
  std::vector<LoreBookHelperButton*> helperButtonObjects;
  std::vector<platform::GameObject*> helperButtonRowObjects;
  float totalHeightOfScrollList = 0;
  LoreBookHelperButton* selectedButton = nullptr;
  LoreBookHelperButton* lastHelperButton = nullptr;
  bool scrollToHelper = false;
  float scrollTime = 0.75f;
  float scrolledTime = 0;
  float normalizedPositionToScrollTo = 1;

  void InitPanel(const std::string& selectedHelperId);
  void ScrollToHelper();
  void ScrollToStory(float sizeBeforeItem);
  // A laid-out entry: restacks the list and grows it.
  void EntryLaidOut(LoreBookItemScript* item);
  // An entry inside the reading area (checked each step while it touches it).
  void EntryInReadingArea(LoreBookItemScript* item);
  bool TouchesReadingArea(const LoreBookItemScript* item) const;
  // The UnlockHeroes progress the automatic scroll waits for.
  int EntriesToWaitFor() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetScrollTarget(float lengthAbove);
  void Restack();
  LoreBookHelperButton* MakeButton(platform::GameObject* row, int indexInRow);
  LoreBookItemScript* MakeEntry();
  platform::GameObject* MakeRow(int index);
  int shownCount_ = 0;
};

namespace PanelFactory {
// "Prefabs/LoreBookPanel", opened on the story of the hero whose enum name is given (the sword
// master's for an empty or unknown one).
LoreBookScript* CreateLoreBookPanel(const std::string& selectedHelperId);
}  // namespace PanelFactory
