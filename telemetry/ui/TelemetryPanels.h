#pragma once
// The screens that speak to the player about the game: the rating prompt, the update history,
// the new-content panel and the start-up message; and their factories.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "server/ServerResponse.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

// Opens an address of an announcement or the start-up message: the game's own https sites and
// its own deep links only; anything else is refused and logged. False when nothing opened.
bool OpenMessageLink(const std::string& url, std::string_view what);

class RateGamePanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/RateGamePanel";
  static constexpr platform::Color darkColor{0.27f, 0.27f, 0.27f, 1};

  std::array<platform::Handle<platform::Button>, 5> starButtons;
  std::array<platform::Handle<platform::Sprite>, 5> starImages;
  platform::Handle<platform::Button> rateButton;
  platform::Handle<RichTextLabel> tapStarText;
  platform::Handle<RichTextLabel> rateGameText;
  platform::Handle<platform::GameObject> selectedStarBackground;
  int currentStar = -1;

  void GeneralStarHandler(int star);
  void RateButtonHandler();
  void UpdateLanguage(Language language) override;
  void DestroyPanel(bool forceDestroy) override;
  using PanelScript::DestroyPanel;
  // The reply's handling, once the server answered.
  void HandleRateReply(const ServerResponse& response, int block);

 protected:
  void Start() override;

 private:
  std::vector<platform::Connection> clicks_;
};

class UpdateHistoryPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/UpdateHistoryPanel";
  platform::Handle<platform::GameObject> contentParent;
  // The rows shown: (version, change), as Init made them.
  std::vector<std::pair<std::string, std::string>> rows;
  void Init();
};

class StartupMessagePanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/StartupMessagePanel";
  bool dontShowAgain = false;
  platform::Handle<platform::Button> checkButton;
  platform::Handle<platform::GameObject> checkImage;
  platform::Handle<platform::GameObject> headerImage;
  bool upsized = false;

  void CheckButtonHandler();
  // Asks the image downloader for the header picture; shown when it arrives, and the layout
  // fitted to it a quarter second later either way.
  void DownloadImage();
  void ResizeLayouts();
  void YesButtonHandler() override;
  void MakePanelNotClosable() override;

 protected:
  void Start() override;

 private:
  platform::Connection check_;
};

namespace PanelFactory {
RateGamePanelScript* CreateRateGamePanel();
UpdateHistoryPanelScript* CreateUpdateHistoryPanel();
StartupMessagePanelScript* CreateStartupMessagePanel();
}  // namespace PanelFactory

// The new-content panel's text and picture, on the panel the panel manager opened.
void InitNewContentPanel(PanelScript* panel);

// The sprites of the inbox and the rating prompt.
inline constexpr const char* kInboxCollection = "InboxCollection";
