/*
 * Runs the edit-profile panel, from building its template to saving or dropping the edits. A save
 * checks the name, stores the avatar and title picks through ProfileEditHooks, then renames the
 * account; the outcome travels back through callbacks that close the panel or show an alert. Both
 * close buttons lead to one handler, which asks first when something is unsaved. Callbacks that
 * can outlive the panel hold a Handle to it and check it before use.
 */
#include "profile/SmallEditPlayerPanelScript.h"

#include "data/LocalizationModel.h"
#include "foundation/NetFormat.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Collider2D.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "profile/AvatarSelectorScript.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileEditHooks.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVInputFieldScript.h"

namespace {

constexpr const char* kLog = "Profile";

// Without a panel manager the message goes to the log instead of being lost.
void ShowAlert(const std::string& title, const std::string& text) {
  PanelModel* panels = PanelModel::instance();
  if (panels == nullptr) {
    platform::LogWarning(kLog, title + ": " + text);
    return;
  }
  panels->CreateAlertPanel(title, text, {}, {}, true);
}

}  // namespace

// ---- lifecycle ----

void SmallEditPlayerPanelScript::Awake() {
  PanelScript::Awake();
  if (platform::Button* button = saveButton.Get()) {
    // The handler captures a bare `this`, so the connection is kept and OnDestroy cuts it.
    saveClick_ = button->onClick.Connect([this] { SaveButtonHandler(); });
  }
}

void SmallEditPlayerPanelScript::OnDestroy() {
  saveClick_.Disconnect();
  PanelScript::OnDestroy();
}

void SmallEditPlayerPanelScript::Init() {
  SetTitle("EDIT_PROFILE");
  SetYesButtonText("SAVE");
  if (ZVInputFieldScript* field = displayNameInputField.Get()) {
    field->Init("NAME", "", ProfileAccountHooks::Get().displayName(), false);
  }
  platform::Handle<SmallEditPlayerPanelScript> self(this);
  // The title selector is given a function, not a string, so it can read the name as it stands
  // while being typed. Once the panel is gone the function returns an empty string.
  ProfileEditHooks::Get().initTitleSelector([self] {
    SmallEditPlayerPanelScript* panel = self.Get();
    return panel ? panel->DisplayNameText() : std::string();
  });
  if (AvatarSelectorScript* selector = avatarSelector.Get()) selector->Init();
}

// A missing field or input reads as an empty name, which then fails the length check.
std::string SmallEditPlayerPanelScript::DisplayNameText() const {
  ZVInputFieldScript* field = displayNameInputField.Get();
  platform::InputField* input = field ? field->InputField() : nullptr;
  return input ? input->text() : std::string();
}

// ---- saving ----

bool SmallEditPlayerPanelScript::IsValidDisplayName(const std::string& name) {
  // Characters outside the basic Unicode plane take two units each: nine such emoji make 18 units
  // and are refused. Three blanks pass the length check but fail the trim.
  const size_t units = platform::InputField::ToUtf16(name).size();
  return units >= static_cast<size_t>(kMinNameLength) &&
         units <= static_cast<size_t>(kMaxNameLength) && !NetFormat::TrimWhiteSpace(name).empty();
}

bool SmallEditPlayerPanelScript::HasValidDisplayName() const {
  return IsValidDisplayName(DisplayNameText());
}

void SmallEditPlayerPanelScript::SaveButtonHandler() {
  if (!HasValidDisplayName()) {
    ShowAlert("ERROR", ZVTool::Format(LocalizationModel::GetLocalizedString("NAME_INPUT_ERROR"),
                                      kMinNameLength, kMaxNameLength));
    return;
  }
  platform::Handle<SmallEditPlayerPanelScript> self(this);
  SaveChanges([self](bool success) {
    if (!success) {
      // The edits stay in the panel, so the player can try again or throw them away.
      ShowAlert("ERROR", "ERROR_NAME_CHANGE");
      return;
    }
    SmallEditPlayerPanelScript* panel = self.Get();
    // The panel may have been closed while the rename was on its way; then it must not be closed,
    // nor its delegate run, a second time.
    if (panel == nullptr || panel->gameObject()->IsDestroyPending()) return;
    panel->DestroyPanel();
    panel->closeButtonDelegate.Invoke(panel);
  });
}

// The picks are stored first and stay stored whatever the rename's outcome.
void SmallEditPlayerPanelScript::SaveChanges(Callback callback) {
  ProfileEditHooks::Get().saveAvatarChanges();
  ProfileEditHooks::Get().saveTitleChanges();
  SaveDisplayName(std::move(callback));
}

void SmallEditPlayerPanelScript::SaveDisplayName(Callback callback) {
  // Checked here as well because this method is public and can be called without the save button's
  // check.
  if (!HasValidDisplayName()) {
    if (callback) callback(false);
    return;
  }
  const int blocker = ScreenBlocker::Add(true, kRenameDimDelay);
  // The name is sent as it is kept: without the blanks around it.
  ProfileAccountHooks::Get().changeDisplayName(
      std::string(NetFormat::TrimWhiteSpace(DisplayNameText())), [blocker, callback = std::move(callback)](bool success) {
        // Lifted on either outcome and before the callback, so an alert raised there does not open
        // under the blocker.
        ScreenBlocker::Remove(blocker);
        if (success) {
          // The record takes the name as the account stored it (trimmed), the same one the
          // server holds.
          ProfileAccountHooks& account = ProfileAccountHooks::Get();
          account.editPlayerName(account.displayName());
        }
        if (callback) callback(success);
      });
}

bool SmallEditPlayerPanelScript::HasUnsavedChanges() {
  return HasUnsavedDisplayName() || ProfileEditHooks::Get().avatarHasUnsavedChanges() ||
         ProfileEditHooks::Get().titleHasUnsavedChanges();
}

bool SmallEditPlayerPanelScript::HasUnsavedDisplayName() const {
  // The typed name is trimmed as it is for sending: with "Ann" stored, " Ann " is no change, while
  // an emptied field is one.
  return NetFormat::TrimWhiteSpace(DisplayNameText()) != ProfileAccountHooks::Get().displayName();
}

// ---- closing ----

void SmallEditPlayerPanelScript::SmallCloseButtonHandler() {
  CloseButtonHandler();
}

// The backdrop always closes this panel, and neither close plays the click: the question about
// unsaved edits is the answer to the tap.
void SmallEditPlayerPanelScript::BigCloseButtonHandler() {
  CloseButtonHandler();
}

void SmallEditPlayerPanelScript::CloseButtonHandler() {
  if (HasUnsavedChanges()) {
    ShowConfirmationPanel();
    return;
  }
  DestroyPanel();
  closeButtonDelegate.Invoke(this);
}

void SmallEditPlayerPanelScript::ShowConfirmationPanel() {
  PanelModel* panels = PanelModel::instance();
  // With nobody to ask, the panel stays open and the edits are kept.
  if (panels == nullptr) {
    platform::LogWarning(kLog, "No panel manager to confirm throwing away the profile edits");
    return;
  }
  platform::Handle<SmallEditPlayerPanelScript> self(this);
  panels->CreateConfirmationPanel("WARNING", "EDIT_PROFILE_CONFIRM_WARNING", [self](PanelScript*) {
    // The panel can be gone by the time the question is answered.
    if (SmallEditPlayerPanelScript* panel = self.Get()) {
      panel->DestroyPanel();
    }
  });
}

// ---- factory ----

void PanelFactory::PlaceEditPlayerPanel(PanelScript& panel) {
  platform::Transform* t = panel.transform();
  platform::Vector3 position = t->localPosition();
  position.y += ZVTool::ConvertBaseOnAspect(3.5f, 2.84f);
  t->SetLocalPosition(position);
  const float factor = ZVTool::ConvertBaseOnAspect(1.0f, 0.7f);
  const platform::Vector3 scale = t->localScale();
  t->SetLocalScale({scale.x * factor, scale.y * factor, scale.z * factor});
  // Raised for the keyboard, but never so far that its title and close button leave the top of
  // the screen that draws it.
  const auto* frame = panel.GetComponent<platform::BoxCollider2D>();
  // Without the collider the panel's height is unknown, so the limit at the screen's top is not
  // applied.
  if (frame == nullptr) return;
  for (platform::Camera* camera : platform::Camera::allCameras()) {
    // The first camera that sees the panel's layer sets the limit, and the loop ends with it.
    if (!camera->Sees(panel.gameObject()->layer())) continue;
    constexpr float kMargin = 0.1f;
    // The orthographic size is half the view's height. With the camera at y 0 and size 5 the limit
    // is 4.9; a frame 5.2 high at y 3.5 and scale 1 reaches 6.1, so it moves down by 1.2 to 2.3.
    const float screenTop = camera->transform()->position().y + camera->orthographicSize - kMargin;
    const platform::Vector3 at = t->position();
    const float top = at.y + frame->size.y / 2 * t->lossyScale().y;
    if (top > screenTop) t->SetPosition({at.x, at.y - (top - screenTop), at.z});
    return;
  }
}

SmallEditPlayerPanelScript* PanelFactory::CreateSmallEditPlayerPanel(
    PanelCallback panelClosedDelegate) {
  return Open<SmallEditPlayerPanelScript>(
      {.path = "Prefabs/SmallEditPlayerPanel", .close = std::move(panelClosedDelegate)},
      [](SmallEditPlayerPanelScript& panel) {
        panel.Init();
        PlaceEditPlayerPanel(panel);
      });
}

// ---- template ----

namespace EditPlayerPanelTemplate {

using platform::GameObject;

void Build(GameObject* root, SmallEditPlayerPanelScript* panel, float nameFieldY,
           platform::Vector2 size) {
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = size;
  // Must run before the lines below, which use the box, description and button it sets on the
  // panel.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  if (RichTextLabel* text = panel->description.Get()) {
    text->transform()->SetLocalPosition({0, 1.2f, -0.1f});
    text->label()->size = {parts.size.x - 0.4f, 1.1f};
  }
  panel->displayNameInputField = PanelTemplates::AddInputField(box, "DisplayNameInputField", {0, nameFieldY, -0.1f}, false);
  // The frame's single bottom button saves: it must not close the panel the way a yes does.
  panel->saveButton = panel->yesButton;
  panel->yesButton = {};
}

// Call after Build, which sets the box this row is placed in.
void AddAvatarSelector(SmallEditPlayerPanelScript* panel, float y) {
  GameObject* box = panel->panelGO.Get();
  panel->avatarSelector = AvatarSelectorScript::Build(box, {0, y, -0.1f}, box);
}

}  // namespace EditPlayerPanelTemplate

namespace {

platform::GameObject* BuildSmallEditPlayerPanel(platform::GameObject* parent) {
  // Awake connects the save button, so it has to wait until Build has set that handle; run at
  // AddComponent, it would find none and the button would do nothing.
  platform::DeferAwakeScope defer;
  platform::GameObject* root = platform::GameObject::Create("SmallEditPlayerPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SmallEditPlayerPanelScript>();
  EditPlayerPanelTemplate::Build(root, panel, 0.6f);
  EditPlayerPanelTemplate::AddAvatarSelector(panel, -0.6f);
  return root;
}

// The path must equal the one CreateSmallEditPlayerPanel opens.
const platform::TemplateRegistration kSmallEditPlayerPanel("Prefabs/SmallEditPlayerPanel",
                                                           BuildSmallEditPlayerPanel);

}  // namespace
