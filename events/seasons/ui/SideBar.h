#pragma once
// The event side bar: a list of buttons, one per time-limited feature, that shows only its most
// urgent button while collapsed and every visible one in its fixed order while expanded; an
// arrow toggles it, every prestige collapses it, and it stays hidden before the first prestige.
// Each feature's button derives from PrescheduledSideBarButtonScript and tells the bar when its
// marker, its timer or its visibility changed. Main thread only.
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/RichTextLabel.h"
#include "ui/UILocationInfo.h"

class PrescheduledSideBarButtonScript : public platform::Component {
 public:
  // The button's touch area; it takes no taps while the button is collapsed.
  platform::Handle<platform::Button> buttonCollider;
  platform::Handle<platform::GameObject> notificationIcon;
  int SidebarIndex = 0;
  bool Collapsed = false;

  platform::Event<bool> UpdateMenuState;
  platform::Event<> UpdatedNotificationDelegate;
  platform::Event<> UpdatedTimerStatusDelegate;
  platform::Event<bool> ButtonToggledDelegate;

  // Seconds to the button's next deadline; the largest double means none.
  virtual double GetTimerSecs() const { return std::numeric_limits<double>::max(); }
  // The deadline is the start of an announced feature.
  virtual bool IsPreviewTimer() const { return false; }
  // Visible but not playable now.
  virtual bool IsGray() const { return false; }
  virtual void UpdateCollapsed(bool collapsed);

  bool HasNotification() const;
  void ToggleButton(bool isEnabled);
  // Shows or hides the marker; true when that changed it.
  bool SetNotification(bool shown);
};

class PrescheduledSideBarScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> rectCanvas;
  platform::Handle<platform::GameObject> buttonListTransform;
  platform::Handle<platform::Button> sliderButton;
  // The slider's in (collapsed) and out (open) places, kept in a frame on the bar's own object.
  platform::Handle<UILocationInfo> sliderUILocationInfo;
  // Laid out just past the list's last row: where the slider opens to.
  platform::Handle<platform::GameObject> endOfListObject;
  platform::Handle<platform::GameObject> notificationIcon;
  // Its lower edge follows the slider.
  platform::Handle<platform::RectTransform> dropListBackgroundRectTransform;
  // Flipped upside down while the bar opens.
  platform::Handle<platform::GameObject> dropArrowRect;
  platform::Handle<PrescheduledSideBarButtonScript> endgameButton;
  float spacing = 1.2f;  // between two buttons of the list
  // From the centre of the list's last row to the end marker.
  float endOfListGap = 0.8f;
  // The slider's y less the background's lower edge, as the design lays them out.
  float backgroundBottomOffset = 0;
  float scaleFactor = 1;
  // Collapsed exactly while the slider is in; mirrors the slider's place record.
  bool isIn = true;

  static constexpr float kBackgroundRepeatSecs = 0.034f;

  const std::vector<platform::Handle<PrescheduledSideBarButtonScript>>& Buttons() const {
    return buttons_;
  }
  PrescheduledSideBarButtonScript* GetPriorityButton() const;
  int GetActiveButtonsCount() const;
  void ToggleSlider();
  void SetSlider(bool open);
  void UpdateButtonPositions(bool showPriority);
  void UpdateCollapsed(bool collapsed);
  void UpdateNotification();
  void UpdateArrowVisibility();
  void OnPrestigeHandler();
  void ScaleBackgroundList();
  void InitBackgroundAnimScalar();
  void InitAspectRatio();
  // Between a slide's start and its end; the background is stretched on a repeating call.
  bool IsSliding() const { return sliding_; }
  // How often the list was laid out anew; a layout that changes nothing is skipped.
  int LayoutCount() const { return layouts_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Relayout();
  void OnButtonToggled();
  void SlideStarted();
  void SlideFinished();

  std::vector<platform::Handle<PrescheduledSideBarButtonScript>> buttons_;
  std::vector<platform::Connection> connections_;
  std::vector<const void*> lastLayout_;
  // Reused by every layout, so a layout that changes nothing allocates nothing.
  std::vector<const void*> order_;
  std::vector<platform::GameObject*> shown_;
  int layouts_ = 0;
  bool sliding_ = false;
  bool updatingForSlide_ = false;
  bool buttonToggledDuringSlideUpdate_ = false;
};
