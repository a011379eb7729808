#pragma once
// The dialogs around a clan's settings: the tag buttons shared with the search filter, the tag
// picker, the icon picker, the rename dialog with its confirmation and the auto-raid
// explanation. Names typed by players are shown escaped.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "clan/ClanTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ZVInputFieldScript;

namespace ClanNameRule {
// 4 to 16 UTF-16 units, each a letter, a digit or white space, more than 3 of them not white
// space.
bool IsValid(const std::string& name);
}  // namespace ClanNameRule

class ClanTagsButtonScript : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> text;
  bool Selected = false;
  ClanTag TagID = ClanTag::None;
  platform::Event<ClanTagsButtonScript*> OnClick;

  void Init(ClanTag tag);
  void SetSelected(bool selected);
  void ToggleSelected() { SetSelected(!Selected); }
  void UpdateText();
  void UpdateSelectedVisuals();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection click_;
};

// The six tag buttons; at most four selected, a fifth drops the one selected earliest.
class ClanTagsButtonList : public platform::Component {
 public:
  static constexpr int kMaxSelected = 4;
  std::vector<platform::Handle<ClanTagsButtonScript>> buttonList;
  std::vector<platform::Handle<ClanTagsButtonScript>> selectedButtons;
  int SelectionCount() const { return static_cast<int>(selectedButtons.size()); }

  // Builds the buttons under `parent` in two rows from `top`.
  static ClanTagsButtonList* Build(platform::GameObject* parent, float top);
  void Init(const std::set<ClanTag>& selected);
  void InitButtons();
  std::set<ClanTag> GetButtonOutput() const;
  void OnButtonClick(ClanTagsButtonScript* button);

 protected:
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class ClanTagsSetPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanTagsSetPanel";
  platform::Handle<ClanTagsButtonList> buttonList;
  void Init(const std::set<ClanTag>& selected);
  std::set<ClanTag> GetSelectedTags() const;
};

class ClanChooseIconPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanChooseIconPanel";
  static constexpr int kColumns = 8;
  // The cells in icon order: the icon's number and its button.
  std::vector<int> cellIcons;
  std::vector<platform::Handle<platform::Button>> cells;
  int currentIcon = 1;
  void Init(int current, std::function<void(int)> action) { SpawnListItems(current, std::move(action)); }
  virtual void SpawnListItems(int current, std::function<void(int)> action);
  // A cell's tap: the action with its icon, then the picker closes.
  void Pick(int cell);

 private:
  std::function<void(int)> action_;
};

class ClanNameChangePanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanNameChangePanel";
  platform::Handle<ZVInputFieldScript> nameInput;
  platform::Handle<platform::Button> changeButton;
  platform::Handle<RichTextLabel> costText, counterText, errorText, warningText;
  std::string ogClanName;
  bool changeAvailable = false;

  void Init(const std::string& currentClanName);
  void OnValueChanged(const std::string& text);
  void OnChangeButtonClicked();
  void UpdateChangeButton(bool available);
  void ShowErrorText(const std::string& errorKey);
  void ShowErrorLine(const std::string& text);
  // The confirmed rename: the request and what its reply means.
  void SendNameChange(const std::string& newName);

 protected:
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class ClanNameChangeWarningScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanNameChangeWarningPanel";
  platform::Handle<platform::Button> checkBoxButton;
  platform::Handle<RichTextLabel> checkBoxText;
  bool confirmNameChange = false;
  void Init(const std::string& newName, int cost);
  void OnConfirmCheckBoxButtonPressed();
  void UpdateCheckMarkButton();
  // Goes on only with the box ticked.
  void YesButtonHandler() override;
};

class ClanAutoRaidInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanAutoRaidInfoPanel";
  platform::Handle<RichTextLabel> autoRaidOnTitle, autoRaidOnDescription, autoRaidOffTitle,
      autoRaidOffDescription;
  void Init();
};

// What the clan raids are about, shown once on the first visit to the clan panel and again from
// its raid info button; a guide link only while the server names an address.
class ClanRaidWelcomePanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanRaidWelcomePanel";
  platform::Handle<RichTextLabel> raidText, soloRaidText, cardText, chatText;
  platform::Handle<platform::GameObject> raidGuideHolder;
  platform::Handle<RichTextLabel> raidGuideDescription, raidGuideLinkText;
  platform::Handle<platform::Button> raidGuideButton;
  void Init();
  void UpdateLanguage(Language language) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection guideClick_;
};

namespace PanelFactory {
ClanTagsSetPanelScript* CreateClanTagsSetPanel(const std::set<ClanTag>& selected);
ClanChooseIconPanelScript* CreateClanChooseIconPanel();
ClanNameChangePanel* CreateClanNameChangePanel(const std::string& currentName);
ClanNameChangeWarningScript* CreateClanNameChangeWarningPanel(const std::string& newName, int cost,
                                                              std::function<void()> yes);
ClanAutoRaidInfoPanel* CreateClanAutoRaidInfoPanel();
ClanRaidWelcomePanel* CreateClanRaidWelcomePanel();
}  // namespace PanelFactory
