#pragma once
// The two dialogs of account deletion: the last confirmation before the server schedules it,
// and the countdown shown while a scheduled deletion is pending.
#include <functional>

#include "foundation/DateTime.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/CheckBoxScript.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class AccountDeletionLastChancePanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AccountDeletionLastChancePanel";

  platform::Handle<RichTextLabel> redDescription;
  platform::Handle<platform::Button> checkboxSelection;
  platform::Handle<CheckBoxScript> checkbox;
  platform::Handle<platform::Sprite> yesButtonSprite;
  platform::Handle<RichTextLabel> checkboxDescription;
  bool isConfirmationSelected = false;

  void Init();
  void UpdateInfo();
  void OnCheckBoxSelected();
  void UpdateLanguage(Language language) override;
  // The confirm action runs only while the box is ticked.
  void YesButtonHandler() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection checkboxClick_;
};

// The server deletes the account; this panel only counts down. When the time is up it asks the
// server, whose "account deleted" reply wipes the local data (with a backup first).
class AccountDeletionWarningPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AccountDeletionWarningPanel";
  // How long to wait before asking the server again while it has not deleted the account.
  static constexpr float kAskAgainSeconds = 60;

  platform::Handle<RichTextLabel> countdownText;
  DateTime accountDeletionEndTime = DateTime::MinValue;

  void Init(const DateTime& endTime);
  void RunCountdownTimer();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCancelDeletionButtonPressed();
  void OnCloseButtonPressed();
  void AskServer();
  bool asking_ = false;
  platform::Connection yes_, no_;
};

namespace PanelFactory {
AccountDeletionLastChancePanelScript* CreateLastChanceAccountDeletionConfirmationPanel(
    std::function<void(PanelScript*)> confirmButtonDelegate);
AccountDeletionWarningPanel* CreateAccountDeletionWarning(const DateTime& endDate);
}  // namespace PanelFactory
