#pragma once
// The full edit-profile panel: the small panel's name, avatar, frame and title, plus the player
// and raid backgrounds. The avatar picker's row stands for the avatar and the frame (its choices
// show at once and go back unless saved); the title's and the backgrounds' rows open their
// pickers, whose choices wait for Save.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "profile/SmallEditPlayerPanelScript.h"

class ProfileBackgroundSelector;
class ProfileEquipmentLooks;
class RichTextLabel;
namespace platform {
class Button;
}

class EditPlayerPanelScript : public SmallEditPlayerPanelScript {
 public:
  enum class Look { Avatar, Frame, Title, PlayerBackground, RaidBackground };
  static constexpr int kLooks = 5;

  // Set by the template, one per look; none for the avatar and the frame, which the avatar
  // picker's row chooses.
  std::vector<platform::Handle<platform::Button>> pickButtons;
  std::vector<platform::Handle<RichTextLabel>> pickTexts;
  platform::Handle<RichTextLabel> equipmentLooksSubtitle;
  platform::Handle<platform::Button> equipmentLooksButton;
  platform::Handle<ProfileEquipmentLooks> equipmentLooks;  // on the looks button
  // The two background rows, on their pick buttons: the player's, then the raid's.
  platform::Handle<ProfileBackgroundSelector> playerBackgroundSelector, raidBackgroundSelector;

  void Init() override;
  void UpdateLanguage(Language language) override;
  // The weapon's looks picker of the equipment.
  void OpenEquipmentLooksPanel();
  void SaveChanges(Callback callback) override;
  bool HasUnsavedChanges() override;

  void OpenTitlePicker();
  void PickTitle(int titleID);
  void OpenBackgroundPicker(Look look);
  void PickBackground(Look look, const std::string& id);
  // The owned choices of a look, in the catalogue's order, as ids.
  static std::vector<std::string> Choices(Look look);
  // The avatar and the frame are the models' own, which the avatar picker sets at once.
  std::string Picked(Look look) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowPick(Look look);
  ProfileBackgroundSelector* BackgroundRow(Look look) const;

  std::vector<platform::Connection> clicks_;
  std::string picked_[kLooks];
};

namespace PanelFactory {
// "Prefabs/EditPlayerPanel", raised and scaled like the small panel.
EditPlayerPanelScript* CreateEditPlayerPanel(PanelCallback closeButtonDelegate);
}  // namespace PanelFactory
