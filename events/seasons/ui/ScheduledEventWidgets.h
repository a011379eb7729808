#pragma once
// The running bonus event's small widgets: in its panel the blurb with its icon and text and the
// bar of the tier's event prestiges; on the HUD the button that shows while it runs. Each rebuilds on every event update and goes away when
// there is no valid event or no visual data.
#include <string>
#include <vector>

#include "events/seasons/ScheduledEventModel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/RichTextLabel.h"
#include "ui/UILocationInfo.h"
#include "ui/UITimedBonus.h"

class ScheduledBonusBlurb : public platform::Component {
 public:
  platform::Handle<RichTextLabel> icon;
  platform::Handle<RichTextLabel> descriptionText;
  void Init();

 protected:
  void Awake() override;
  void OnDestroy() override { connections_.clear(); }

 private:
  std::vector<platform::Connection> connections_;
};

// The event's headline bonus: its icon and amount, for the two relic events only.
class ScheduledEventBonusPromoIcon : public platform::Component {
 public:
  platform::Handle<RichTextLabel> icon;
  platform::Handle<RichTextLabel> description;
  static BonusType GetPromoBonusType(ScheduledEventType type);
  void Init();

 protected:
  void Awake() override;
  void OnDestroy() override { connections_.clear(); }

 private:
  std::vector<platform::Connection> connections_;
};

// The HUD's bonus-event button: it slides in, wearing the event's icon, while a bonus event
// runs, and out when none does.
class ScheduledBonusEventButton : public platform::Component {
 public:
  // The icon object made in the button, or none.
  platform::Handle<platform::GameObject> icon;
  bool shown = false;

  // `force` remakes the icon (the event changed).
  void UpdateButton(bool force);
  void ShowUI(bool force);
  void HideUI();

 protected:
  void Awake() override;
  void OnDestroy() override { connections_.clear(); }

 private:
  std::vector<platform::Connection> connections_;
};

// The HUD's countdown of an advanced-start event's bonus: it slides in while that bonus runs and
// out when its time ends or the event changes.
class ScheduledEventOverlayButton : public platform::Component {
 public:
  platform::Handle<UITimedBonus> timedBonus;
  platform::Handle<UILocationInfo> uiLocationInfo;
  bool shown = false;

  bool CanShowButton() const;
  void UpdateBonusButton();
  void LoadCustomization();
  void HideButton();
  void ResizeAndScale();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class ScheduledEventPrestigeProgress : public platform::Component {
 public:
  enum class Tier { Free, Paid, Vip };
  struct Bar {
    double filled = 1;
    double unlocked = 0;
  };
  platform::Handle<RichTextLabel> progressBarTitleText;
  platform::Handle<RichTextLabel> counterText;
  platform::Handle<RichTextLabel> vipDescText;
  platform::Handle<platform::GameObject> barProgress;  // scaled on x to the filled part
  platform::Handle<platform::GameObject> lockedBarCover;
  platform::Handle<platform::GameObject> barDivider;
  Bar bar;

  // The player's tier: free without VIP points, VIP from VIP level 5, paying otherwise.
  static Tier PlayerTier();
  // The whole bar spans the VIP cap; past the player's own cap it is locked.
  static Bar Fractions(int uses, int playerCap, int vipCap);
  static std::string Counter(int uses, int cap) {
    return std::to_string(uses) + "/" + std::to_string(cap);
  }
  void Init();

 protected:
  void Awake() override;
  void OnDestroy() override { connections_.clear(); }

 private:
  std::vector<platform::Connection> connections_;
};
