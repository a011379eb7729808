#pragma once
// The inbox panel: the News and Clan tabs, one item per active record of the tab (newest
// first), each with its texts, age, link, reward and collect button; polls with their questions,
// answers and submit button; the collect-all, refresh and clan post buttons. The model is the
// only source: every model update rebuilds the items.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "ui/CheckBoxScript.h"
#include "ui/PanelFactory.h"
#include "ui/InputPanelScript.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

namespace InboxText {
// The first `count` code points of a UTF-8 text; a cut never splits a character.
std::string CutToCodePoints(const std::string& text, std::size_t count);
// A player's own text (a post, a name) as it is shown: cut, and escaped so no tag in it acts.
std::string PlayerText(const std::string& text, std::size_t count);
inline constexpr std::size_t kMaxPostCodePoints = 255;
inline constexpr std::size_t kMaxNameCodePoints = 40;
}  // namespace InboxText

class AnnouncementListItem : public platform::Component {
 public:
  std::shared_ptr<AnnouncementInfo> info;
  platform::Handle<RichTextLabel> titleText, subtitleText, contentText, ageText, collectedText;
  platform::Handle<platform::Button> collectButton, linkButton;
  // The header picture: a built-in one for raid and solo raid rewards, else the record's
  // downloaded image; hidden while there is none.
  platform::Handle<platform::GameObject> imageGroup;
  // A closed poll's result bars, answer by answer: the fill spans the answer's share.
  std::vector<std::vector<platform::Handle<platform::Sprite>>> pollBars;
  // Each answer's share as a percentage with one decimal ("25.0 %"), beside its bar.
  std::vector<std::vector<platform::Handle<RichTextLabel>>> pollPercentTexts;
  // The poll's own marker: shown while it is open and wants the player's answers.
  platform::Handle<platform::GameObject> notificationPing;
  // Shows one answer's result: its share and bar grow from nothing over a second.
  void PlayResult(std::size_t question, std::size_t answer);
  static constexpr float kResultSeconds = 1.0f;
  static std::string PercentText(double fraction);
  // A poll's answer buttons, question by question, and its submit state line.
  std::vector<std::vector<platform::Handle<platform::Button>>> answerButtons;
  // Each answer's tick box, its mark shown while the answer is ticked.
  std::vector<std::vector<platform::Handle<CheckBoxScript>>> answerChecks;
  platform::Handle<RichTextLabel> pollLine;
  // The time left until the poll ends, every second; "over" once it has.
  platform::Handle<RichTextLabel> pollTimerText;
  // A poll past its end asks for its results every few seconds until they come, then closes.
  void RunEndTimer();
  void EndTimer();
  void FinalizePoll();
  void RunFinalizeLoop();
  void ClosePoll();
  // The text opens and closes on the expand button; closed, a one-line preview stands in its
  // place (white space collapsed). Every rebuild starts closed.
  platform::Handle<platform::Button> expandButton;
  platform::Handle<RichTextLabel> contentPreviewText;
  bool contentOpen = false;
  platform::Event<> ToggleContentDelegate;
  void ToggleContent();
  void ExpandContent(bool opened);
  // The frame around the item, sized to what it shows.
  platform::Handle<platform::Sprite> frameSprite;
  // A poll's questions and answers, and the height they take.
  platform::Handle<platform::GameObject> pollGroup;
  float pollHeight = 0;
  // The reward section: its title, a row per shown entry of the merged reward, and the fade laid
  // over them once collected. Hidden without a reward.
  platform::Handle<platform::GameObject> rewardsGroup, rewardsListItemParent, rewardsCollectedFade;
  platform::Handle<RichTextLabel> rewardsTitleText;
  std::vector<platform::Handle<platform::GameObject>> rewardRows;

  void Init(std::shared_ptr<AnnouncementInfo> record);
  void InitImages();
  void InitRewardRows();
  void UpdateText();
  void UpdateRewards();
  // Places the item's parts top-down for what it shows now (its text open or closed, its poll
  // and reward rows) and returns the height it takes in the list.
  float Layout();
  // Lays every label out anew, after the item moved or its text opened.
  void SetTextDirty();
  // The reward button: a poll submits its answers, any other record collects.
  void RewardButtonHandler();
  void ToggleAnswer(std::size_t question, std::size_t answer);
  void OpenLink();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The account-linking record waits for an e-mail address before it collects.
  bool WaitsForEmailLink() const;

  std::vector<platform::Connection> clicks_;
  platform::Connection languageChanged_, accountVerified_;
};

class AnnouncementPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AnnouncementPanel";
  AnnouncementTab currentTab = AnnouncementTab::News;
  platform::Handle<platform::GameObject> listParent;
  platform::Handle<platform::ScrollView> scrollView;
  platform::Handle<RichTextLabel> emptyText;
  platform::Handle<platform::Button> newsTab, clanTab, collectAllButton, refreshButton, postButton;
  // Each tab's count of records not seen or not collected, in a circle; hidden at 0.
  platform::Handle<platform::GameObject> newsCircleCount, clanCircleCount;
  std::vector<platform::Handle<AnnouncementListItem>> items;

  // The clan post being typed; none otherwise. While it is open its text is kept to 255 code
  // points every frame.
  platform::Handle<InputPanelScript> keyboard;

  void Init(AnnouncementTab tab);
  void Rebuild();
  // Places the items one under the other at their real heights.
  void Relayout();
  // The post button: opens the keyboard with an empty text; its yes sends the post, its close
  // sends nothing.
  void OpenPostKeyboard();
  void SwitchTab(AnnouncementTab tab);
  void CollectAll();
  // Sends a clan post of at most 255 code points.
  void PostClanAnnouncement(const std::string& text);
  static bool IsOpen();
  // The refresh button waits out the model's cool-down: it does not react and shows dimmed,
  // and comes back at the whole second the cool-down ends.
  void CheckRefreshCooldown();
  static constexpr platform::Color kRefreshDisabledColor{1, 1, 1, 0.5f};

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> clicks_, toggles_;
  platform::Connection updated_, cooldown_;
};

// Whether the player may post in the clan tab: the clan's leader or a co-leader admin.
struct InboxClanHooks : HookSlots<InboxClanHooks> {
  SKYREND_SLOT(clan, canPostAnnouncement, std::function<bool()>) = [] { return false; };
  // A clan post's portrait under `holder`: the player's own current looks on the player's own
  // post, else the post's avatar (the first one for none), frame and count. None without it.
  SKYREND_SLOT(startup, showPosterAvatar,
               std::function<void(platform::GameObject* holder, const ClanAnnouncementInfo& post)>) =
      [](platform::GameObject*, const ClanAnnouncementInfo&) {};
};

// The account-linking record's button: it collects once the account has an e-mail address,
// and until then opens the account's linking screens; it follows the account's verification.
struct InboxAccountHooks : HookSlots<InboxAccountHooks> {
  SKYREND_SLOT(startup, isLinkedToEmail, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(startup, openAccountLinking, std::function<void()>) = [] {};
  SKYREND_SLOT(startup, connectAccountVerified,
               std::function<platform::Connection(std::function<void()> verified)>) =
      [](std::function<void()>) { return platform::Connection(); };
};

namespace PanelFactory {
AnnouncementPanelScript* CreateAnnouncementPanel(AnnouncementTab tab = AnnouncementTab::News);
}  // namespace PanelFactory
