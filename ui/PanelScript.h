#pragma once
// Base of every dialog and screen. Wires up to four standard buttons to overridable handlers
// and to the opener's callbacks, keeps its title, description and captions as localisation ids
// (re-applied on a language change), animates in when first active, and enforces the closing
// rules. Closing is deferred: DestroyPanel asks the engine to destroy the object after the
// current frame, so callbacks that run after it still find the panel open.
#include <functional>
#include <map>
#include <string>

#include "data/Language.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"

enum class AnimationType { Default = 0, MoveUp = 1 };

class PanelScript : public platform::Component {
 public:
  using PanelEvent = platform::Event<PanelScript*>;

  // Set by the template.
  platform::Handle<platform::GameObject> panelGO;
  platform::Handle<platform::Button> yesButton;
  platform::Handle<platform::Button> noButton;
  platform::Handle<platform::Button> smallCloseButton;
  platform::Handle<platform::Button> bigCloseButton;
  platform::Handle<RichTextLabel> title;
  platform::Handle<RichTextLabel> description;
  platform::Handle<RichTextLabel> yesButtonText;
  platform::Handle<RichTextLabel> noButtonText;
  platform::Handle<platform::Sprite> darkScreen;
  AnimationType moveInAnimation = AnimationType::Default;
  bool playAwakeAnimation = true;
  bool limitPanelHeightToScreen = true;
  bool playClickSound = true;
  bool pressButtonDestroyPanel = true;
  bool bigCloseButtonNeedToDestroyPanel = true;
  bool unloadAssetOnClose = false;
  bool add2DBlockerToDarkScreen = true;
  bool preventPanelDestruction = false;
  bool isClosedByBackButton = true;
  // Counts among the open panels for the back key and IsAnyPanelOpen; the developer
  // test-button panel does not (it stays over the game while the game is played).
  bool countsAsOpenPanel = true;

  // Run state.
  PanelEvent yesButtonDelegate;
  PanelEvent noButtonDelegate;
  PanelEvent closeButtonDelegate;
  std::string titleString;
  std::string descString;
  std::string yesButtonString;
  std::string noButtonString;
  bool markForDestroy = false;
  // Opened in answer to the player (a press on a widget in the frame it was listed or the one
  // before, or the back key), not by the game itself; set by the panel manager as it lists it.
  bool openedByPlayer = false;

  // A close callback that belongs to `owner` (a factory, say): a later call of the same owner
  // replaces it, and an empty callback removes it. Panels that are reused across openings take
  // their opener's callback this way, so one close runs it once however often it was opened.
  void SetCloseCallback(const std::string& owner, std::function<void(PanelScript*)> callback);

  int ZPriorityOrder() const { return zPriorityOrder_; }
  void ZPriorityOrder(int priority) { zPriorityOrder_ = priority; }
  // Sets the priority and re-sorts the open list.
  void SetZPriorityOrder(int priority);
  void SetNotClosableForDuration(float seconds);

  virtual void UpdateLanguage(Language language);
  virtual void YesButtonHandler();
  virtual void NoButtonHandler();
  virtual void SmallCloseButtonHandler();
  virtual void BigCloseButtonHandler();
  virtual void BackButtonCloseHandler();
  virtual void PerformClose();
  virtual void PrestigeHandler();
  virtual void PlayClickSound();
  virtual void AutoResizePanel();
  virtual void SetTitle(const std::string& id);
  virtual void SetDescription(const std::string& id);
  virtual void SetYesButtonText(const std::string& id);
  virtual void SetNoButtonText(const std::string& id);
  virtual void SetTitleAlignCenter();
  virtual void SetDescriptionAlignCenter();
  virtual void ShowSmallCloseButton(bool show);
  virtual void HideYesButton();
  virtual void HideNoButton();
  virtual void MakePanelNotClosable();
  virtual void DestroyPanel();
  virtual void DestroyPanel(bool forceDestroy);
  virtual void loadComplete() {}

  // Whether the opening animation has finished (for tests and subclasses).
  bool isLoadComplete() const { return loadComplete_; }
  // Whether its opening animation still runs: what it shows stands where it rests only after.
  bool IsOpening() const { return playAwakeAnimation && panelGO.Get() != nullptr && !loadComplete_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void WireButtons();
  void AddBlockerToDarkScreen();
  void PlayOpeningAnimation();
  bool ApplyText(const platform::Handle<RichTextLabel>& label, std::string& stored,
                 const std::string& id);
  static void ShowLocalized(RichTextLabel* label, const std::string& id);
  static void AlignCenter(RichTextLabel* label);
  platform::Routine NotClosableFor(float seconds);
  std::string TitleDescription() const;

  int zPriorityOrder_ = 0;
  bool loadComplete_ = false;
  platform::Connection yesClick_, noClick_, smallClick_, bigClick_, prestige_, language_;
  std::map<std::string, platform::Connection, std::less<>> ownedCloseCallbacks_;
};
