#pragma once
// A small tap target that opens a speech-bubble tooltip with a localised title and description.
// A tap toggles the bubble; a touch anywhere else, or a drag that starts on the button, closes
// it; optionally it closes itself after autoHideDuration seconds. Inside a scrolling list the
// bubble opens only while its tip marker lies inside the list, and its text box is pushed
// sideways to stay within a suggested region. Wherever it sits, a bubble whose tip a mask or a
// scroll viewport cuts away does not open. The bubble is shown by activating tooltipRoot, through
// ShowTooltip: only a tooltip whose bubble is shown or whose button is pressed hears the touches.
#include <string>
#include <string_view>

#include "foundation/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipRewardHooks.h"
#include "ui/TouchableObject.h"

class TooltipButton : public platform::Component {
 public:
  static constexpr int BOTTOM_LEFT_CORNER_INDEX = 0;
  static constexpr int TOP_LEFT_CORNER_INDEX = 1;
  static constexpr int TOP_RIGHT_CORNER_INDEX = 2;
  static constexpr int BOTTOM_RIGHT_CORNER_INDEX = 3;
  // The reward kinds that have tooltips of their own.
  static constexpr int kRewardEquipment = 14;
  static constexpr int kRewardSticker = 62;

  platform::Handle<platform::Button> button;
  platform::Handle<platform::RectTransform> tooltipRoot;
  platform::Handle<RichTextLabel> titleText;
  platform::Handle<RichTextLabel> descText;
  float autoHideDuration = -1;
  bool shouldPlayAudioOnButtonTap = false;
  platform::Handle<platform::RectTransform> textContainer;
  bool useParentScrollRectForTipClipping = false;
  float scrollListBoundsPaddingMarginCheck = 0.1f;
  platform::Handle<platform::RectTransform> tipMarker;
  platform::Vector3 ogTextContainerPos;
  platform::Handle<platform::RectTransform> suggestedBoundary;
  platform::Handle<platform::RectTransform> scrollListBoundary;
  bool enableOnClick = true;
  std::string titleLoc;
  std::string descLoc;

  bool IsEnabled() const { return isEnabled_; }
  void IsEnabled(bool enabled) { isEnabled_ = enabled; }
  // The sound's name; empty for none.
  const std::string& ButtonTapSoundType() const { return tapSound_; }
  void ButtonTapSoundType(std::string sound) { tapSound_ = std::move(sound); }

  void Init(const std::string& titleId, const std::string& descId);
  template <NamedEnum RewardId>
  void InitFromRewardId(RewardId id) {
    InitFromRewardName(EnumName(id));
  }
  // Any reward record with the parallel lists RewardTypes, RewardValues and RewardItemIDs.
  template <typename Reward>
  void InitFromRewardClass(const Reward* reward);
  // The item's coloured name, as the equipment subsystem gives it.
  void InitFromEquipmentInfo(const std::string& colouredName);
  template <typename StickerInfo>
  void InitFromClanStickerInfo(const StickerInfo& sticker) {
    InitFromStickerImage(sticker.imageName);
  }
  void InitFromStickerImage(const std::string& imageName);
  void InitFromRewardName(std::string_view name);

  // Switching off hides the bubble first; switching on leaves it hidden.
  void SetEnabled(bool enabled);
  void SetEnableOnClick(bool enabled) { enableOnClick = enabled; }
  void SetSuggestedBoundary(platform::RectTransform* boundary) { suggestedBoundary = boundary; }
  void SetScrollListBoundaryFromParentScrollRect();
  void ShowTooltip(bool show);
  bool IsShown() const;
  void UpdateText();
  void ShiftHorizontalTextContainerIntoSuggestedBoundary();
  bool CheckTipInScrollListBoundary() const;
  // Whether the tip marker (without one, the button's centre) is left showing by the masks and
  // scroll viewports above it.
  bool IsTipVisible() const;

  // Called with the touch event's fingers while the bubble is shown or the button pressed (and
  // until the finger that pressed it lifts).
  virtual void OnTouchEvent(int fingerId, TouchType type, const platform::Vector3& world);
  virtual void OnButtonClicked();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine HideAfter(float seconds);
  // On the touch event exactly while a touch could change something here.
  void ListenWhileNeeded();
  // How far a finger that went down on the button must move to count as a drag.
  static float DragDistance();

  bool isEnabled_ = true;
  std::string tapSound_ = "TapButton1";
  platform::RoutineHandle hide_;
  platform::Connection click_, down_, up_, touch_, language_;
  bool started_ = false;
  bool listening_ = false;
  // The finger that went down on the button, and where.
  int pressFinger_ = -1;
  platform::Vector3 pressStart_;
};

template <typename Reward>
void TooltipButton::InitFromRewardClass(const Reward* reward) {
  if (reward == nullptr || reward->RewardTypes.empty()) return;
  const auto kind = reward->RewardTypes[0];
  // A record whose lists disagree in length reads the missing value as empty.
  const std::string value = reward->RewardValues.empty() ? std::string() : reward->RewardValues[0];
  TooltipRewardHooks& hooks = TooltipRewardHooks::Get();
  if (static_cast<int>(kind) == kRewardSticker) {
    if (auto image = hooks.stickerImageName(value)) return InitFromStickerImage(*image);
  } else if (static_cast<int>(kind) == kRewardEquipment && reward->RewardTypes.size() == 1) {
    if (auto name = hooks.equipmentName(value)) return InitFromEquipmentInfo(*name);
  }
  InitFromRewardId(kind);
}
