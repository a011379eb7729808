#pragma once
// The title picker of the edit panel: a preview of the name with the selected title and the
// looks, the titles to choose from (owned first, then the unowned ones that say how they are
// won), the selected title's unlock text and a confirm button that takes only an owned title.
// Confirming marks every title seen; nothing reaches the server before the edit panel saves.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "profile/ProfileIds.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class GameObject;
class ScrollView;
}  // namespace platform
class AvatarDisplay;
class PlayerNameDisplay;
class RichTextLabel;

class PlayerTitleSelectorPanelListItem : public platform::Component {
 public:
  platform::Handle<platform::GameObject> selectorObj;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> titleText;
  platform::Handle<platform::GameObject> newIcon;
  platform::Event<int> OnSelectionPressed;
  int TitleID = 0;
  bool Selected = false;
  bool IsNew = false;

  bool Unlocked() const;
  void Init(int titleID, bool isNew);
  void UpdateText();
  void SetSelected(bool selected);
  void UpdateNewIcon();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection click_;
};

class PlayerTitleSelectorPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PlayerTitleSelectorPanel";

  platform::Handle<PlayerNameDisplay> nameDisplay;
  platform::Handle<AvatarDisplay> avatarDisplay;
  platform::Handle<RichTextLabel> unlockDescrText;
  platform::Handle<platform::GameObject> listContentHolder;
  platform::Handle<platform::ScrollView> listScroll;
  int SelectedTitleID = 0;
  std::vector<platform::Handle<PlayerTitleSelectorPanelListItem>> listItems;

  void Init(int selectedTitleID, AvatarID avatarID, AvatarFrameId frameID,
            const std::string& name);
  void RefreshList();
  // The list's scroll height follows its rows.
  void FitList();
  void OnSelectionPressed(int titleID);
  void UpdateUnlockedText();
  void UpdateConfirmButton();
  bool ConfirmEnabled() const;
  void YesButtonHandler() override;

 protected:
  void OnDestroy() override;

 private:
  PlayerTitleSelectorPanelListItem* AddEntry(int titleID, bool isNew);

  std::string name_;
  std::vector<platform::Connection> entryPresses_;
};

namespace PanelFactory {
// The picker with `selectedTitleID` chosen; `confirmed` hears the title a confirm took.
PlayerTitleSelectorPanel* CreateTitlePanelSelectorPanel(int selectedTitleID, AvatarID avatarID,
                                                        AvatarFrameId frameID,
                                                        const std::string& name,
                                                        std::function<void(int)> confirmed);
}  // namespace PanelFactory
