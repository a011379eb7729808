#pragma once
// The full edit-profile panel: the small panel's name, avatar, frame and title, plus the player
// and raid backgrounds. Each look has a row: the title's and the backgrounds' open their
// pickers, the avatar's and the frame's step through what the player owns; nothing is applied
// before Save.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "profile/SmallEditPlayerPanelScript.h"

class RichTextLabel;
namespace platform {
class Button;
}

class EditPlayerPanelScript : public SmallEditPlayerPanelScript {
 public:
  enum class Look { Avatar, Frame, Title, PlayerBackground, RaidBackground };
  static constexpr int kLooks = 5;

  // Set by the template, one per look.
  std::vector<platform::Handle<platform::Button>> pickButtons;
  std::vector<platform::Handle<RichTextLabel>> pickTexts;

  void Init() override;
  void SaveChanges(Callback callback) override;
  bool HasUnsavedChanges() override;

  // Steps the look to the next owned choice (after the last, the first); the title is chosen in
  // its picker instead.
  void PickNext(Look look);
  // Takes the new marks off the avatars or frames once their row was stepped.
  void MarkSeen(Look look);
  void OpenTitlePicker();
  void PickTitle(int titleID);
  void OpenBackgroundPicker(Look look);
  void PickBackground(Look look, const std::string& id);
  // The owned choices of a look, in the catalogue's order, as ids.
  static std::vector<std::string> Choices(Look look);
  std::string Picked(Look look) const { return picked_[static_cast<int>(look)]; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowPick(Look look);

  std::vector<platform::Connection> clicks_;
  std::string picked_[kLooks];
};

namespace PanelFactory {
// "Prefabs/EditPlayerPanel", raised and scaled like the small panel.
EditPlayerPanelScript* CreateEditPlayerPanel(PanelCallback closeButtonDelegate);
}  // namespace PanelFactory
