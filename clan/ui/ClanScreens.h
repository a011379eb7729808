#pragma once
// The clan screens: the HUD's clan button with its badge, the clan panel (the entry without a
// clan: create or search; with one: the chat page, the members and the clan's information), the
// creation panel, the search, a member's profile with its role buttons and the sticker picker.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "clan/ClanController.h"
#include "clan/ui/ClanMemberListSubPanel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ZVInputFieldScript;

// The HUD's clan button: a red badge with the unread count, plus one while the check-in can be
// collected (at most 99 unread are counted).
class ClanButtonScript : public platform::Component {
 public:
  static ClanButtonScript* AttachToHud();
  static int BadgeNumber(int unread, bool checkInReady);

  platform::Handle<platform::Button> button;
  platform::Handle<platform::GameObject> badge;
  platform::Handle<RichTextLabel> badgeText;
  platform::Handle<platform::Sprite> icon;
  // Before clans unlock: the locked icon, and on a press the tooltip naming the unlock stage.
  platform::Handle<platform::GameObject> tooltip;
  platform::Handle<RichTextLabel> tooltipTitleText, tooltipDescText;
  bool locked = false;
  // While the player may attack in the clan raid: the quest icon flies onto the button, which
  // then takes the raid's icon and its flame.
  platform::Handle<platform::Sprite> clanQuestIcon;
  platform::Handle<platform::ParticleSystem> headFlame;
  bool inAttackState = false;
  void UpdateAttackState();
  void ShowCanAttackState();
  void ShowCannotAttackState();

  void OnClicked();
  void RefreshNotificationIcon();
  // Locked below the clans' unlock stage, else the regular look; the tooltip hides either way.
  void SetLocked(bool isLocked);
  void UpdateTooltipText();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // While locked, a press on the button toggles the tooltip and a press elsewhere hides it.
  void OnAnyPress(platform::Selectable* pressed);
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> raidConnections_;
  platform::Connection anyPress_;
};

enum class ClanTab { Chat, Members, Info, Raid };

// A row of the chat: a message's line, or the new-messages divider, which has no message.
struct ClanChatRow {
  std::string line;
  std::optional<ClanMessage> message;
};

// A drawn row of the chat's scrolled list: as tall as its text needs.
struct ClanChatRowItem {
  platform::Handle<platform::GameObject> root;
  platform::Handle<RichTextLabel> text;
  platform::Handle<platform::Button> button;
  std::optional<std::int64_t> messageId;  // none: the divider
  float height = 0;                       // in world units
};

class ClanMainPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanMainPanel";
  static constexpr int kShownRows = 12;

  // Without a clan: the entry.
  platform::Handle<platform::Button> createButton;
  platform::Handle<platform::Button> searchButton;
  platform::Handle<platform::Button> instaJoinButton;
  platform::Handle<platform::GameObject> entryGroup;
  // The clans of the last instant join, best matches first.
  std::vector<Clan> lastFilteredList;
  // With one.
  platform::Handle<platform::GameObject> clanGroup;
  platform::Handle<RichTextLabel> clanName;
  platform::Handle<RichTextLabel> memberCount;
  platform::Handle<platform::Button> chatTab, membersTab, infoTab, raidTab;
  // Opens the raid welcome panel again.
  platform::Handle<platform::Button> raidInfoButton;
  // On the chat tab: shown while messages are unread or the check-in can be collected.
  platform::Handle<platform::GameObject> clanChatNotificationIcon;
  void UpdateChatNotificationIcon();
  // The member and information tabs fetch their clan afresh as they open, holding input until
  // the answer; a failure fades the tab's no-connection icon.
  platform::Handle<platform::Sprite> noConnectionIconMemberButton, noConnectionIconClanInfoButton,
      noConnectionIconClanAttackButton;
  // Over the raid tab when its page cannot be had; tells that the internet is needed.
  platform::Handle<platform::GameObject> noInternetSubPanel;
  platform::Handle<RichTextLabel> noInternetText;
  void FetchMembersTab();
  void FetchInfoTab();
  void FadeTabNoConnectionIcon(const platform::Handle<platform::Sprite>& icon);
  // The raid tab's page lives under this group; the other tabs' rows hide while it shows.
  platform::Handle<platform::GameObject> raidGroup, rowsGroup;
  platform::Handle<platform::GameObject> raidPage;
  std::vector<platform::Handle<RichTextLabel>> rows;
  std::vector<platform::Handle<platform::Button>> rowButtons;
  // The chat page: from the top the holiday progress (while an event runs), the list that
  // scrolls every row, newest at the bottom, and the check-in box; typing under them.
  platform::Handle<platform::GameObject> chatPage;
  platform::Handle<platform::GameObject> holidayClanProgressContainer;
  platform::Handle<platform::GameObject> holidayClanProgressBar;
  // Hides the rows that rise above the list's top while the keyboard lifts the list.
  platform::Handle<platform::GameObject> topMask;
  platform::Handle<platform::ScrollView> chatScroll;
  platform::Handle<platform::GameObject> chatContent;
  platform::Handle<RichTextLabel> noMessageText;
  std::vector<ClanChatRowItem> chatRowItems;
  // The chat page's room and its unit: the list takes 12.6 units, and the room of each hidden
  // container too; the keyboard's shift and the rows' total height are counted in units.
  static constexpr float SCROLL_LAYOUT_ELEMENT_PREFERRED_HEIGHT = 12.6f;
  static constexpr float kHolidayContainerMinHeight = 1.6f;
  static constexpr float kCheckInContainerMinHeight = 1.3f;
  static constexpr float kChatAreaTop = 2.62f;
  static constexpr float kChatAreaHeight = 5.62f;
  static constexpr float kChatUnit =
      kChatAreaHeight /
      (SCROLL_LAYOUT_ELEMENT_PREFERRED_HEIGHT + kHolidayContainerMinHeight + kCheckInContainerMinHeight);
  static constexpr float kChatRowWidth = 5.2f;
  // The list's height now, in units.
  float scrollPreferredHeight = SCROLL_LAYOUT_ELEMENT_PREFERRED_HEIGHT;
  float ChatListHeight() const { return scrollPreferredHeight * kChatUnit; }
  // Shows the holiday progress while an event runs and the check-in box while a next collection
  // is known; the list takes the room of a hidden one.
  void UpdateChatWindowScrollSizeByVisibleObjects();
  platform::Handle<ZVInputFieldScript> chatInput;
  platform::Handle<platform::Button> postButton;
  // Turning on the post and the sticker button while a text or a sticker goes out, until the
  // board that carries it (or the failure).
  platform::Handle<platform::GameObject> chatSpinner, stickerSpinner;
  // On the post button: shown for a moment when the board or the connection check fails.
  platform::Handle<platform::Sprite> noConnectionIcon;
  platform::Handle<platform::Button> stickerButton;
  // Fetches the board at once; off for the refresh cool-down after each use.
  platform::Handle<platform::Button> refreshButton;
  platform::Handle<platform::Button> checkInButton;
  platform::Handle<platform::Button> leaveButton;
  platform::Handle<platform::GameObject> checkInContainer;
  platform::Handle<RichTextLabel> checkInText;
  // The check-in chest: bright while the reward waits, dimmed while it counts down.
  platform::Handle<platform::Sprite> chestTop, chestBottom;
  // The information tab's holiday progress, shown while an event runs.
  platform::Handle<platform::GameObject> infoHolidayContainer;
  platform::Handle<platform::GameObject> infoHolidayProgressBar;
  void UpdateInfoHolidayProgress();
  // The information tab's actions.
  platform::Handle<platform::GameObject> infoButtons;
  platform::Handle<platform::Button> leaderboardButton, editSettingsButton, loyaltyButton, prevRaidButton;

  ClanTab tab = ClanTab::Chat;
  // Opens on the raid tab while the player has an attack to make in a running raid, else on the
  // chat.
  void Init();
  void ShowTab(ClanTab next);
  void Refresh();
  // Destroys the raid tab's page and builds it anew once both the clan's members and the raid
  // answered, holding input until then; either failing shows the no-internet sub-panel.
  void RefreshRaidTabPanels();
  // The answers the raid tab still waits for; a failure leaves it above 0, so the other's later
  // answer builds nothing.
  int clanShipCallBacksNeeded = 0;
  // The refresh button goes off while the manual refresh cools down, and on again after it.
  void CheckRefreshCooldown();
  void EnableRefreshButton();
  void PostTyped();
  // The view-profile pop-up of a member's balloon: closed (half size) until a balloon's row is
  // tapped, for the member who sent it.
  platform::Handle<platform::GameObject> profilePopup;
  platform::Handle<platform::Button> viewProfileButton, closeProfileButton;
  std::string memberPlayerId;

  // The lines the rows show now (escaped), newest last.
  std::vector<std::string> ShownLines() const;
  // On the chat tab, the messages the rows show, in the rows' order (the divider has none).
  std::vector<ClanMessage> ShownMessages() const;
  // The chat's rows now, newest last, the divider among them; the row of a message (-1: none).
  std::vector<ClanChatRow> ChatRows() const;
  int RowOfMessage(std::int64_t id) const;

  // The chat takes the cached board once, the first time it shows with a clan; each board reply
  // after that is read at once. The divider stands before the first message unread when it was
  // taken, at most once per panel, and only while a row follows it.
  bool isInit = false;
  bool newMessagesDividerShown = false;
  std::optional<std::int64_t> dividerBeforeId;
  void InitChat();
  // Drops the rows of messages gone from the cache's start, appends the rows the chat lacks
  // (all anew for a chat that does not continue them), then keeps a reader at the bottom there.
  void SyncChatRows();
  // Takes the first rows away; the others move up with the list, keeping their place in view.
  void DropChatRows(size_t count);
  ClanChatRowItem MakeChatRow(const ClanChatRow& row);
  // The row's tap button: the chat's rows on the chat tab, else the fixed rows.
  platform::Button* RowButton(int row) const;
  // The rows' total height in list units (a divider counts 1).
  float totalMessageHeight = 0;
  // While the keyboard is up the list rises, when its rows are tall enough to need it.
  float amountToShiftMessagesWhenKeyboardIsOpen = 7.4f;
  bool messagesMovedUp = false;
  // Set by an own post that went through: the next rows scroll the list to the bottom.
  bool scrollToTheBottomOnChatReceived = false;
  static float KeyboardShift(float totalHeight);
  void MoveMessagesUp();
  void MoveMessagesDown();
  // At the end of the frame, the list goes to the bottom when it was within its lowest 7.5 %
  // (at `old`) or after an own post.
  void UpdateScrollPos(float old);
  // A reader at the bottom when rows came: a second batch in the same frame, read while the list
  // still stands where the first left it, keeps the follow.
  bool followToBottomAtFrameEnd = false;
  // The check-in box: the reward when it can be collected, else the countdown to it, rewritten
  // every second; no box while no next collection is known.
  void UpdateClanCheckIn();
  void CheckAndRunClanCheckInTimer();
  void ParseReceivedMessages(const std::vector<ClanMessage>& messages);
  // A raid's end among the unread messages marks the clan leaderboard for fetching again.
  void ScanAndRunMessageBehaviour(const std::vector<ClanMessage>& messages);
  // A text goes out: the chat spinner turns until the board that carries it or the failure.
  void ClanSendMessage(const std::string& message, ClanMessageType messageType);
  void ClanPostMessageHandler(bool success);
  void StickerMessageAttemptHandler(bool isSpam);
  void PostStickerMessageCompletion(bool success);
  void ClanGetMessagesCallback(const std::vector<ClanMessage>& messages, const ServerResponse& response);
  // The post button's icon, from opaque white to clear over a second.
  void FadeNoConnectionIcon();
  // Focusing the chat's field checks the connection first: without one the field lets go.
  void ChatInputFocused();
  // The members tab: the clan's member list, its rows opening the members' profiles with the
  // officers' actions.
  platform::Handle<ClanMemberListSubPanel> memberList;
  // The members the rows of the members tab show, in their order.
  std::vector<ClanMember> ShownMembers() const;
  // A row's tap: on the members tab, that member's profile; on the chat, a shared card opens
  // what it shows and a member's balloon or sticker the view-profile pop-up.
  void OpenRow(int row);
  void OpenChatRow(const ClanMessage& message);
  void ShowProfilePopup(const std::string& playerId);
  void ViewProfileButtonPressedHandler();
  void CloseViewProfileButtonPressedHandler();
  // The entry's instant join: the filter, then the best match joined; without a match the
  // search, and after a failed join the search with the matches.
  void InstaJoin();
  void InstaJoinFiltered(bool success, std::vector<Clan> clans, const ClanSearchConfig& config);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // One answer of the raid tab's wait; answers of a wait that a newer one replaced are dropped.
  void RaidTabAnswer(int attempt, bool success);
  void BuildRaidTabPage();
  void ReleaseRaidTabBlocker();

  std::vector<platform::Connection> connections_;
  bool chatInputFocused_ = false;
  int connectionCheckBlocker_ = -1;
  int raidTabBlocker_ = -1;
  int raidTabAttempt_ = 0;
};
// The clan panel, with or without a clan (join, search, create), is one panel.
using ClanMainPanelScript = ClanMainPanel;

// The create dialog, and in settings mode the clan's settings: editable for the leader and an
// admin co-leader, shown read-only (no save button) to every other member.
class ClanCreatePanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanCreatePanel";
  static constexpr int kTagButtons = Clan::MAX_SELECTABLE_CLAN_TAGS;
  platform::Handle<ZVInputFieldScript> nameInput;
  platform::Handle<ZVInputFieldScript> descriptionInput;
  platform::Handle<platform::Button> createButton;
  platform::Handle<platform::Button> saveButton;
  platform::Handle<platform::Button> nameChangeButton;
  platform::Handle<platform::Button> privacyButton, visibilityButton;
  platform::Handle<platform::Button> stageLeft, stageRight, raidLeft, raidRight, kickLeft, kickRight;
  platform::Handle<platform::Button> autoRaidButton, autoRaidHelpButton, iconButton;
  platform::Handle<platform::Button> refreshCodeButton;
  std::vector<platform::Handle<platform::Button>> clanTagButtons;
  platform::Handle<RichTextLabel> warning, costText, privacyText, visibilityText, stageText,
      raidText, kickText, autoRaidText, iconText, codeText, passCodeText;

  bool isSetting = false;
  bool canEdit = true;
  int currentSelectedIconID = 1;
  std::vector<int> stageRequirementList, raidLevelRequirementList;
  int stageRequirementIndex = 0, raidLevelRequirementIndex = 0;
  std::vector<float> autoKickDaysList{0, 3, 7, 14, 28};
  int autoKickDaysIndex = 0;
  bool autoRaidEnabled = true;
  int privacyIndex = 0;     // 1 private
  int visibilityIndex = 0;  // 1 local
  std::set<ClanTag> clanTags;

  // Settings mode when asked for and the player has a clan, else the create mode.
  void Init(bool isSettingsPanel);
  // True when a field is invalid (each fault is an alert).
  bool CheckFields();
  // Refuses a name of other than 4 to 16 units, and inside a clan says why.
  void Create();
  void SaveButtonClicked();
  void NameChangeButtonPressed();
  void RefreshPassCodeButtonPressed();
  void StepStage(int by);
  void StepRaidLevel(int by);
  void StepKickDays(int by);
  void OnClanTagButtonClick();
  void UpdateClanIconSprite(int icon);
  void UpdateTagListDisplay(const std::set<ClanTag>& tags);
  void UpdateText();
  static bool IsValidName(const std::string& name);
  void YesButtonHandler() override;
  // The screen block held while the on-screen keyboard shows; -1 without one.
  int screenBlockedId = -1;

 protected:
  // While the on-screen keyboard shows, taps around the fields are held off.
  void Update() override;
  void OnDestroy() override;

 private:
  void Wire();
  void InitSettingsPanelForNonLeader();
  std::vector<platform::Connection> connections_;
};

class ClanSearchPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanSearchPanel";
  static constexpr int kRows = 8;
  std::vector<platform::Handle<RichTextLabel>> rowTexts;
  std::vector<platform::Handle<platform::Button>> joinButtons;
  // Opens the find-by-code dialog.
  platform::Handle<platform::Button> findButton;
  std::vector<platform::Handle<platform::Button>> rowButtons;
  platform::Handle<platform::Button> filterButton;
  platform::Handle<RichTextLabel> noClanText;
  std::vector<Clan> found;
  // The filter the next filter panel opens with; changed only by a filtered search that found
  // clans.
  ClanSearchConfig searchConfig = ClanSearchConfig::DefaultConfig();
  void Search();
  void Show(const std::vector<Clan>& clans);
  void Join(int row);
  // A row's tap: the clan's information, from which the player joins.
  void OpenRow(int row);
  void ClanFilterButtonClicked();
  // A filtered search's answer: clans with more of the wanted tags first.
  void ApplyFilterResult(bool success, std::vector<Clan> clans, const ClanSearchConfig& config);
  void UpdateClanSearchErrorMessage(bool searchSuccessful, bool clansReturned);
  // "12/50": the clan's members over the server's cap.
  static std::string MembersText(const Clan& clan);
};

class MemberInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/MemberInfoPanel";
  ClanMember member;
  platform::Handle<RichTextLabel> nameText;
  platform::Handle<platform::Button> promoteButton, demoteButton, kickButton;
  void Init(const ClanMember& shown, bool showButtons);
};

class ClanStickerSelectorPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanStickerSelectorPanel";
  std::vector<int> stickerIds;
  std::vector<platform::Handle<platform::Button>> cells;
  platform::Handle<RichTextLabel> spamText;
  void Init();
  void Pick(int index);
  // A post closes the picker; a tap within the cool-down tells the time left, every second,
  // until the cool-down ends.
  void StickerMessageAttemptHandler(bool isSpam);
  void UpdateSpamMessage();

 protected:
  void OnDestroy() override;

 private:
  platform::Connection attempts_;
};

namespace PanelFactory {
ClanMainPanel* CreateClanMainPanel();
ClanMainPanel* CreateClanPanel();
ClanCreatePanel* CreateClanCreatePanel(bool isSettingsPanel = false);
// With `shown` the panel lists those clans instead of searching.
ClanSearchPanel* CreateClanSearchPanel(const std::vector<Clan>* shown = nullptr);
MemberInfoPanel* CreateMemberInfoPanel(const ClanMember& member, bool showButtons);
ClanStickerSelectorPanel* CreateClanStickerSelectorPanel();
}  // namespace PanelFactory
