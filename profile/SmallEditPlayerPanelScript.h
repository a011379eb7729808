#pragma once
// The edit-profile panel: the display name, and the avatar and title pickers when they are part
// of it. Save checks the name, stores the picks and renames the player on the server; closing
// with unsaved edits asks first, and throwing them away does not tell the opener the panel
// closed (the opener's flow stops there).
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class AvatarSelectorScript;
class ZVInputFieldScript;

class SmallEditPlayerPanelScript : public PanelScript {
 public:
  using Callback = std::function<void(bool success)>;

  static constexpr int kMinNameLength = 2;
  static constexpr int kMaxNameLength = 16;
  // How long the screen waits before it dims while the rename is on its way.
  static constexpr float kRenameDimDelay = 0.5f;

  // Set by the template.
  platform::Handle<ZVInputFieldScript> displayNameInputField;
  platform::Handle<platform::Button> saveButton;
  platform::Handle<AvatarSelectorScript> avatarSelector;  // none in the intro's name panel

  virtual void Init();
  virtual void SaveChanges(Callback callback);
  virtual bool HasUnsavedChanges();

  void SaveButtonHandler();
  bool HasValidDisplayName() const;
  // 2 to 16 UTF-16 units, white space included, at least one of them not white space.
  static bool IsValidDisplayName(const std::string& name);
  void SaveDisplayName(Callback callback);
  bool HasUnsavedDisplayName() const;
  void CloseButtonHandler();
  void ShowConfirmationPanel();
  void SmallCloseButtonHandler() override;
  void BigCloseButtonHandler() override;

  // The name field's text as typed.
  std::string DisplayNameText() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection saveClick_;
};

namespace PanelFactory {
// "Prefabs/SmallEditPlayerPanel", raised and scaled to leave room for the keyboard; the
// delegate runs when the panel closes after a save or without edits, not when edits are thrown
// away.
SmallEditPlayerPanelScript* CreateSmallEditPlayerPanel(PanelCallback panelClosedDelegate);
// Moves a name-editing panel up and scales it for the screen's shape.
void PlaceEditPlayerPanel(PanelScript& panel);
}  // namespace PanelFactory

// The parts both name-editing templates share: the frame, the name field and the save button.
namespace EditPlayerPanelTemplate {
void Build(platform::GameObject* root, SmallEditPlayerPanelScript* panel, float nameFieldY,
           platform::Vector2 size = {5.6f, 5.2f});
// The avatar picker's row at `y` in the panel's box, its picker over the box.
void AddAvatarSelector(SmallEditPlayerPanelScript* panel, float y);
}
