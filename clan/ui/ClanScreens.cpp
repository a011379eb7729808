/*
 * Builds the clan panels and the HUD's clan button in code and runs them. The Build functions lay
 * out a panel under its template path, PanelFactory opens it, and the panel's Start, Init or the
 * factory wires the buttons to ClanController. The main panel redraws from ClanModel in Refresh
 * after a tab change, a model event or a server answer, but keeps its chat rows and lets
 * SyncChatRows patch them. Server answers reach a panel through a platform::Handle, since it may
 * be gone by then, and a ScreenBlocker id taken for a request must be given back when the answer
 * comes. Raid, holiday and profile features are reached through ClanHooks.
 */
#include "clan/ui/ClanScreens.h"

#include <algorithm>
#include <cmath>

#include "clan/ui/ButtonCaption.h"
#include "clan/ui/InfoLinePlate.h"
#include "clan/ClanController.h"
#include "clan/ClanHooks.h"
#include "clan/ClanLoyaltyController.h"
#include "clan/ClanModel.h"
#include "clan/ClanStickerModel.h"
#include "clan/ui/ClanMemberListItemScript.h"
#include "clan/ui/ClanMessageText.h"
#include "clan/ui/ClanInfoPanels.h"
#include "clan/ui/ClanLeaderboardPanels.h"
#include "clan/ui/ClanChatRowView.h"
#include "clan/ui/ClanFindPanels.h"
#include "clan/ui/ClanMessageListItem.h"
#include "clan/ui/ClanSearchFilter.h"
#include "clan/ui/ClanSettingsPanels.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "ui/ScreenBlocker.h"
#include "data/LocalizationModel.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "presentation/MotionComponents.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "foundation/ZVConst.h"
#include "platform/ui/InputField.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "skilltree/SkillTreeStringReader.h"
#include "skilltree/ui/SkillTreeOverviewPanelScript.h"
#include "ui/HUD.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/UiAudio.h"
#include "ui/UILocationInfo.h"
#include "ui/ZVInputFieldScript.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using PanelKit::Show;

// Blue marks a main action, gray a secondary one or an unset tag, red leaving and kicking.
// EnableRefreshButton puts kGray back after the cool-down, so the refresh button must also be
// built with kGray.
constexpr platform::Color kBlue{0.32f, 0.56f, 0.86f, 1};
constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};
constexpr platform::Color kRed{0.86f, 0.24f, 0.2f, 1};
constexpr platform::Color kDisabledGray{0.26f, 0.26f, 0.28f, 1};

// May be null, as may Controller below. Callers test the pointer, and most also test myClan,
// before they read from it.
ClanModel* Model() {
  return ClanModel::instance();
}
ClanController* Controller() {
  return ClanController::instance();
}

// The caption may be empty: the icon and tag buttons are built with no text and get it later from
// UpdateClanIconSprite and UpdateTagListDisplay, which look for the same RichTextLabel.
platform::Button* Button(GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Vector2 size, platform::Color tint, const std::string& caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  clan_ui::FitCaption(go);
  if (RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>()) text->SetText(caption);
  return go->GetComponent<platform::Button>();
}

// A missing script or field reads as an empty text, so the callers need no test of their own:
// PostTyped sends nothing and CheckFields refuses the empty description.
std::string Typed(const platform::Handle<ZVInputFieldScript>& input) {
  const ZVInputFieldScript* script = input.Get();
  const platform::InputField* field = script ? script->InputField() : nullptr;
  return field ? field->text() : std::string();
}

// ---- templates ----

// Pictures, badges and spinners of the clan's panels stand on the panels' order, in front of
// what they lie on by depth alone: a panel opened over the clan's covers them.
platform::Sprite* ClanSprite(GameObject* parent, const std::string& name, const std::string& sprite,
                             platform::Vector3 at, platform::Vector2 size) {
  // The position sits on the group, and its z is what orders the pictures among themselves,
  // because they share one sorting order. The lid of the check-in chest at -0.11 thus lies in
  // front of the bottom at -0.1.
  GameObject* go = AddGroup(parent, name, at);
  auto* look = go->AddComponent<platform::Sprite>();
  look->SetSprite(platform::SpriteCollection::Get("ClanCollection"), sprite);
  look->size = size;
  look->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return look;
}

// A template field narrowed to `width`: its frame, its text and hint, its caption and its touch.
void SizeField(ZVInputFieldScript* script, float width) {
  platform::InputField* field = script ? script->InputField() : nullptr;
  if (field == nullptr) return;
  // Touch area and texts are 0.1 narrower than the frame, so the typed text does not run onto its
  // edge: a width of 3.8 gives 3.7 for them.
  field->hitSize.x = width - 0.1f;
  for (platform::Label* text : field->gameObject()->GetComponentsInChildren<platform::Label>(true)) {
    text->size.x = width - 0.1f;
  }
  if (platform::Transform* frame = field->transform()->Find("Frame")) {
    if (auto* look = frame->gameObject()->GetComponent<platform::Sprite>()) look->size.x = width;
  }
  if (RichTextLabel* caption = script->label.Get()) caption->label()->size.x = width;
}

// A spinner over a button, hidden until something goes out.
GameObject* AddSpinner(platform::Button* button) {
  // A child of the button, so it moves and hides with it. The callers show it when a message or
  // sticker goes out and hide it when the board or a failure comes back.
  GameObject* spin = AddGroup(button->gameObject(), "Spinner", {0, 0, -0.2f});
  auto* look = spin->AddComponent<platform::Sprite>();
  look->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "spinner");
  look->size = {0.4f, 0.4f};
  look->sortingOrder = PanelTemplates::kPanelSortingOrder;
  spin->AddComponent<AutoRotate>()->rotation = {0, 0, -360};
  spin->SetActive(false);
  return spin;
}

// The chat page: the holiday progress at the top, the list under the top mask, the check-in box
// at the bottom, and the typing row with the post, sticker and refresh buttons.
void BuildChatPage(ClanMainPanel* panel, GameObject* parent) {
  // Heights of the chat's boxes are given in chat units, and this factor turns them into panel
  // lengths.
  constexpr float unit = ClanMainPanel::kChatUnit;
  GameObject* page = AddGroup(parent, "ChatPage");
  panel->chatPage = page;
  // The group is placed by its centre, so half of its height is taken off the area's top edge; the
  // box then hangs from that edge. It stays hidden until
  // UpdateChatWindowScrollSizeByVisibleObjects finds a holiday running.
  GameObject* holiday = AddGroup(
      page, "HolidayClanProgress",
      {0, ClanMainPanel::kChatAreaTop - ClanMainPanel::kHolidayContainerMinHeight * unit / 2, -0.1f});
  holiday->SetActive(false);
  panel->holidayClanProgressContainer = holiday;
  // The top mask stays at the list's top edge: a list lifted over the keyboard slides its top
  // rows under it.
  GameObject* mask = AddGroup(page, "TopMask", {0, ClanMainPanel::kChatAreaTop, -0.1f});
  auto* maskRect = mask->AddComponent<platform::RectTransform>();
  // With the pivot on the top edge the mask reaches downwards from its position.
  // UpdateChatWindowScrollSizeByVisibleObjects can therefore lower the list beneath the holiday
  // box by changing nothing but the mask's y.
  maskRect->pivot = {0.5f, 1.0f};
  maskRect->sizeDelta = {ClanMainPanel::kChatRowWidth + 0.4f, ClanMainPanel::kChatAreaHeight + 1};
  mask->AddComponent<platform::Mask>();
  panel->topMask = mask;
  GameObject* scroll = AddGroup(mask, "ChatScroll", {0, 0, -0.01f});
  auto* viewport = scroll->AddComponent<platform::RectTransform>();
  // Anchored to the mask's top and moved down by half its own height, the viewport has its top
  // edge on the mask's. A list 6 high sits at y = -3. UpdateChatWindowScrollSizeByVisibleObjects
  // repeats this sum and RaiseChatList adds to it, so the three must agree.
  viewport->anchorMin = viewport->anchorMax = {0.5f, 1.0f};
  viewport->sizeDelta = {ClanMainPanel::kChatRowWidth + 0.2f, panel->ChatListHeight()};
  viewport->anchoredPosition = {0, -panel->ChatListHeight() / 2};
  auto* view = scroll->AddComponent<platform::ScrollView>();
  view->hitSize = viewport->sizeDelta;
  view->movementType = platform::ScrollView::MovementType::Clamped;
  GameObject* list = AddGroup(scroll, "List");
  auto* content = list->AddComponent<platform::RectTransform>();
  // The content grows downwards from a fixed top. SyncChatRows relies on this when it places rows
  // at negative y and only raises the height for new ones.
  content->pivot = {0.5f, 1.0f};
  content->anchorMin = content->anchorMax = {0.5f, 1.0f};
  content->sizeDelta = viewport->sizeDelta;
  view->content = content;
  view->viewport = viewport;
  panel->chatScroll = view;
  panel->chatContent = list;
  // Hangs on the scroll view and not on the list, so it does not move with the rows. SyncChatRows
  // shows it while no row is drawn.
  panel->noMessageText = AddText(scroll, "NoMessages", {0, 0, -0.1f}, {4.6f, 0.4f}, 0.16f);
  panel->noMessageText.Get()->SetText(L("CLAN_CHAT_NO_MESSAGES"));

  // The mirror of the holiday box: the area's bottom edge is its top less its height, and half of
  // the box's height is added to stand the box on that edge.
  const float checkInY = ClanMainPanel::kChatAreaTop - ClanMainPanel::kChatAreaHeight +
                         ClanMainPanel::kCheckInContainerMinHeight * unit / 2;
  GameObject* checkIn = AddGroup(page, "CheckIn", {0, checkInY, -0.1f});
  checkIn->SetActive(false);
  panel->checkInContainer = checkIn;
  panel->chestBottom = ClanSprite(checkIn, "ChestBottom", "clanCheckInChestBottom", {-2.3f, -0.06f, -0.1f},
                                  {0.5f, 0.3f});
  panel->chestTop = ClanSprite(checkIn, "ChestTop", "clanCheckInChestTop", {-2.3f, 0.14f, -0.11f},
                               {0.54f, 0.2f});
  panel->checkInText = AddText(checkIn, "Text", {-0.35f, 0, -0.1f}, {3.2f, 0.3f}, 0.14f);
  panel->checkInButton = Button(checkIn, "CheckInButton", {1.8f, 0, -0.1f}, {1.6f, 0.45f}, kBlue, "OK");

  // The chat bar within the panel's margins: the field and the post button on one line, the
  // sticker and refresh buttons under the field's left end (the leave button under the post).
  panel->chatInput = PanelTemplates::AddInputField(page, "ChatInput", {-0.6f, -3.25f, -0.1f}, false);
  SizeField(panel->chatInput.Get(), 3.8f);
  // PostTyped cuts to the same 255 before sending, so the two numbers have to change together.
  if (platform::InputField* field = panel->chatInput.Get()->InputField()) field->characterLimit = 255;
  panel->postButton = Button(page, "Post", {1.95f, -3.45f, -0.1f}, {1.1f, 0.55f}, kBlue, ">");
  panel->noConnectionIcon = ClanSprite(panel->postButton.Get()->gameObject(), "NoConnection", "clanNoConnection",
                                       {0.32f, 0.12f, -0.1f}, {0.36f, 0.36f});
  // The icon stays active and is merely clear. FadeNoConnectionIcon runs its colour from opaque
  // back to clear, which leaves it ready for the next failure.
  panel->noConnectionIcon.Get()->color = {1, 1, 1, 0};
  panel->chatSpinner = AddSpinner(panel->postButton.Get());
  panel->stickerButton =
      Button(page, "Sticker", {-1.85f, -4.05f, -0.1f}, {1.3f, 0.45f}, kGray, L("CLAN_STICKER_LABEL"));
  panel->stickerSpinner = AddSpinner(panel->stickerButton.Get());
  panel->refreshButton = Button(page, "Refresh", {-0.7f, -4.05f, -0.1f}, {0.8f, 0.45f}, kGray,
                                "<sprite name=resetIcon>");
}

// Lays out both faces of the panel, one for a player without a clan and one for a member. Refresh
// decides which is seen. The awake scope is opened before the root exists so that the handles are
// filled in by the time the components wake.
GameObject* BuildMainPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanMainPanel", parent);
  auto* panel = root->AddComponent<ClanMainPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.8f, 9.0f};
  // BuildFrame has to come before the lines below, which hang their groups on the panelGO it fills
  // in.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Entry and Clan are alternatives: Refresh shows exactly one of them, depending on whether the
  // model has a clan.
  GameObject* entry = AddGroup(box, "Entry");
  panel->entryGroup = entry;
  panel->createButton = Button(entry, "Create", {0, 0.8f, -0.1f}, {3, 0.7f}, kBlue, L("CLAN_CREATE"));
  panel->searchButton = Button(entry, "Search", {0, -0.2f, -0.1f}, {3, 0.7f}, kBlue, L("CLAN_SEARCH"));
  panel->instaJoinButton =
      Button(entry, "InstaJoin", {0, 1.8f, -0.1f}, {3, 0.7f}, kBlue, L("INSTA_JOIN_CLAN_PANEL_TITLE"));
  GameObject* clan = AddGroup(box, "Clan");
  panel->clanGroup = clan;
  panel->clanName = AddText(clan, "Name", {0, 3.9f, -0.1f}, {5, 0.4f}, 0.26f);
  panel->memberCount = AddText(clan, "Members", {0, 3.45f, -0.1f}, {5, 0.3f}, 0.18f);
  // The tab row keeps to the panel's margins, its captions at one size.
  panel->chatTab = Button(clan, "ChatTab", {-1.875f, 2.95f, -0.1f}, {1.2f, 0.5f}, kGray, L("CLAN_CHAT"));
  // Four tabs 1.2 wide stand 1.25 apart, from -1.875 to 1.875. That leaves a gap of 0.05 between
  // neighbours, so a wider tab would overlap the next.
  panel->membersTab =
      Button(clan, "MembersTab", {-0.625f, 2.95f, -0.1f}, {1.2f, 0.5f}, kGray, L("CLAN_MEMBERS"));
  panel->infoTab = Button(clan, "InfoTab", {0.625f, 2.95f, -0.1f}, {1.2f, 0.5f}, kGray, L("CLAN_INFO"));
  panel->raidTab = Button(clan, "RaidTab", {1.875f, 2.95f, -0.1f}, {1.2f, 0.5f}, kGray, L("CLAN_RAID"));
  for (platform::Button* tab : {panel->chatTab.Get(), panel->membersTab.Get(), panel->infoTab.Get(), panel->raidTab.Get()}) {
    // The captions shrink to fit on their own, and a long word would otherwise stand beside a much
    // larger short one. The shared upper limit keeps them close in size.
    if (auto* caption = tab->gameObject()->GetComponentInChildren<RichTextLabel>()) caption->label()->fontSizeMax = 0.22f;
  }
  panel->raidInfoButton = Button(clan, "RaidInfo", {-2.5f, 3.9f, -0.1f}, {0.45f, 0.45f}, kBlue, "i");
  // The member and information tabs' no-connection icons, shown for a moment when their
  // request fails.
  for (auto [tab, icon] : {std::pair{panel->membersTab.Get(), &panel->noConnectionIconMemberButton},
                           std::pair{panel->infoTab.Get(), &panel->noConnectionIconClanInfoButton},
                           std::pair{panel->raidTab.Get(), &panel->noConnectionIconClanAttackButton}}) {
    *icon = ClanSprite(tab->gameObject(), "NoConnection", "clanNoConnection", {0.5f, 0.14f, -0.1f},
                       {0.28f, 0.28f});
    // Starts clear, not inactive, because FadeTabNoConnectionIcon changes only the colour.
    icon->Get()->color = {1, 1, 1, 0};
  }
  {
    GameObject* badge = AddGroup(panel->chatTab.Get()->gameObject(), "Notification", {0.58f, 0.2f, -0.1f});
    auto* look = badge->AddComponent<platform::Sprite>();
    look->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "badgeCircle");
    look->size = {0.22f, 0.22f};
    look->sortingOrder = PanelTemplates::kPanelSortingOrder;
    // Hidden until UpdateChatNotificationIcon finds unread messages or a check-in that can be
    // collected.
    badge->SetActive(false);
    panel->clanChatNotificationIcon = badge;
  }
  panel->raidGroup = AddGroup(clan, "Raid");
  GameObject* noInternet = AddGroup(clan, "NoInternet", {0, 0, -0.2f});
  panel->noInternetSubPanel = noInternet;
  panel->noInternetText = AddText(noInternet, "Text", {0, 0, -0.01f}, {5, 0.6f}, 0.2f);
  panel->noInternetText.Get()->SetText(L("INTERNET_REQUIRED"));
  noInternet->SetActive(false);
  GameObject* rowsGroup = AddGroup(clan, "Rows");
  panel->rowsGroup = rowsGroup;
  // Row 0 stands at y = 2.4 and the next ones 0.42 lower each, so row 1 is at 1.98. These fixed
  // rows carry the information tab's lines; chat and members draw rows of their own.
  for (int i = 0; i < ClanMainPanel::kShownRows; ++i) {
    RichTextLabel* row = AddText(rowsGroup, "Row" + std::to_string(i),
                              {0, 2.4f - 0.42f * static_cast<float>(i), -0.1f}, {5.2f, 0.4f},
                              0.15f);
    // A member's row opens their profile.
    auto* tap = row->gameObject()->AddComponent<platform::Button>();
    tap->hitSize = {5.2f, 0.4f};
    clan_ui::AddInfoLinePlate(row, {5.0f, 0.38f}, i);
    // rows and rowButtons are filled side by side and share an index, which Start captures when it
    // wires the taps.
    panel->rows.emplace_back(row);
    panel->rowButtons.emplace_back(tap);
  }
  // The chat page lives under the rows group, so hiding that group on the raid tab takes the chat
  // away too. The member list is a sibling of the group and is switched separately in Refresh.
  BuildChatPage(panel, rowsGroup);
  panel->memberList = ClanMemberListSubPanel::Build(clan, 2.55f, 6.0f);
  panel->memberList.Get()->gameObject()->SetActive(false);
  panel->leaveButton =
      Button(clan, "Leave", {1.95f, -4.05f, -0.1f}, {1.1f, 0.45f}, kRed, L("CLAN_LEAVE"));
  // The balloon's view-profile pop-up, over the rows.
  GameObject* popup = AddGroup(clan, "ProfilePopup");
  // Built at half size, which is where ShowProfilePopup starts its growth.
  // CloseViewProfileButtonPressedHandler puts the same 0.5 back, so a change here belongs there as
  // well.
  popup->transform()->SetLocalPosition({0, 0.4f, -0.3f});
  popup->transform()->SetLocalScale({0.5f, 0.5f, 1});
  panel->profilePopup = popup;
  panel->viewProfileButton =
      Button(popup, "ViewProfile", {-0.8f, 0, -0.1f}, {1.5f, 0.5f}, kBlue, L("VIEW_PROFILE"));
  panel->closeProfileButton = Button(popup, "CloseProfile", {0.8f, 0, -0.1f}, {1.5f, 0.5f}, kGray, L("CLOSE"));
  popup->SetActive(false);
  // Shown on the information tab only. The leave button stands outside the group and stays in view
  // on the other tabs.
  GameObject* infoButtons = AddGroup(clan, "InfoButtons");
  panel->infoButtons = infoButtons;
  panel->leaderboardButton = Button(infoButtons, "Leaderboard", {-1.75f, -3.45f, -0.1f}, {1.5f, 0.45f},
                                    kBlue, L("CLAN_LEADERBOARD"));
  panel->editSettingsButton = Button(infoButtons, "EditSettings", {0, -3.45f, -0.1f}, {1.5f, 0.45f},
                                     kBlue, L("CLAN_SETTINGS_TITLE"));
  panel->loyaltyButton = Button(infoButtons, "Loyalty", {1.75f, -3.45f, -0.1f}, {1.5f, 0.45f}, kGray,
                                L("CLAN_LOYALTY_TITLE_INFO"));
  panel->prevRaidButton = Button(infoButtons, "PrevRaid", {-0.6f, -4.05f, -0.1f}, {1.6f, 0.45f}, kGray,
                                 L("CLAN_PREVIOUS_RAID"));
  GameObject* infoHoliday = AddGroup(infoButtons, "HolidayClanProgress", {0, -2.9f, -0.1f});
  infoHoliday->SetActive(false);
  panel->infoHolidayContainer = infoHoliday;
  return root;
}

// One layout serves both creating a clan and editing its settings. It holds the controls of both,
// and Init hides those the chosen mode does not need.
GameObject* BuildCreatePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanCreatePanel", parent);
  auto* panel = root->AddComponent<ClanCreatePanel>();
  PanelTemplates::Parts parts;
  parts.size = {5.6f, 9.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->nameInput = PanelTemplates::AddInputField(box, "NameInput", {-0.4f, 3.2f, -0.1f}, false);
  // The longest name. CheckFields names the same 16 in its error text, beside the shortest length
  // of 4.
  if (platform::InputField* field = panel->nameInput.Get()->InputField()) field->characterLimit = 16;
  panel->nameChangeButton =
      Button(box, "NameChange", {2.2f, 3.2f, -0.1f}, {0.9f, 0.45f}, kBlue, L("EDIT"));
  panel->descriptionInput =
      PanelTemplates::AddInputField(box, "DescriptionInput", {0, 2.2f, -0.1f}, false);
  if (platform::InputField* field = panel->descriptionInput.Get()->InputField()) {
    // CheckFields refuses a description longer than the same 140, counted in UTF-16 units.
    field->characterLimit = 140;
  }
  // A description of up to 140 characters shrinks to its field.
  for (platform::Label* text : panel->descriptionInput.Get()->gameObject()->GetComponentsInChildren<platform::Label>()) {
    // The present font size becomes the upper bound, so a short text looks as it did and a long
    // one goes down no further than 0.08.
    text->enableAutoSizing = true;
    text->fontSizeMax = text->fontSize;
    text->fontSizeMin = 0.08f;
  }
  // The panel's description stands under the title, over the fields.
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 3.55f, -0.1f});
    description->label()->size = {5.0f, 0.3f};
    description->label()->fontSize = 0.13f;
  }
  // One row per setting: a caption, the value and its buttons.
  auto row = [&](const std::string& name, float y, const std::string& caption,
                 platform::Handle<RichTextLabel>& value) {
    // The caption is a localization key and is set once; the value label is handed back through
    // the reference so UpdateText can rewrite it.
    AddText(box, name + "Caption", {-1.6f, y, -0.1f}, {2.2f, 0.35f}, 0.14f)->SetText(L(caption));
    value = AddText(box, name + "Value", {0.9f, y, -0.1f}, {1.6f, 0.35f}, 0.15f);
  };
  auto arrows = [&](const std::string& name, float y, platform::Handle<platform::Button>& left,
                    platform::Handle<platform::Button>& right) {
    // The arrows stand on either side of the value at x = 0.9, each 0.9 away from its centre.
    left = Button(box, name + "Left", {0.0f, y, -0.1f}, {0.4f, 0.4f}, kGray, "<");
    right = Button(box, name + "Right", {1.8f, y, -0.1f}, {0.4f, 0.4f}, kGray, ">");
  };
  row("Privacy", 1.3f, "CLAN_PRIVACY", panel->privacyText);
  panel->privacyButton = Button(box, "Privacy", {2.3f, 1.3f, -0.1f}, {0.5f, 0.4f}, kGray, "~");
  row("Visibility", 0.8f, "CLAN_FILTER_AREA", panel->visibilityText);
  panel->visibilityButton = Button(box, "Visibility", {2.3f, 0.8f, -0.1f}, {0.5f, 0.4f}, kGray, "~");
  row("Stage", 0.3f, "CLAN_MEMBER_LIST_REQUIRED_STAGE_HEADER", panel->stageText);
  arrows("Stage", 0.3f, panel->stageLeft, panel->stageRight);
  row("Raid", -0.2f, "CLAN_MEMBER_LIST_REQUIRED_RAID_LEVEL_HEADER", panel->raidText);
  arrows("Raid", -0.2f, panel->raidLeft, panel->raidRight);
  row("Kick", -0.7f, "CLAN_INACTIVE_KICK", panel->kickText);
  arrows("Kick", -0.7f, panel->kickLeft, panel->kickRight);
  row("AutoRaid", -1.2f, "CLAN_AUTO_RAID_OPTION", panel->autoRaidText);
  panel->autoRaidButton = Button(box, "AutoRaid", {2.3f, -1.2f, -0.1f}, {0.5f, 0.4f}, kGray, "~");
  panel->autoRaidHelpButton = Button(box, "AutoRaidHelp", {-2.6f, -1.2f, -0.1f}, {0.35f, 0.35f}, kGray, "?");
  panel->iconButton = Button(box, "Icon", {-1.9f, -1.85f, -0.1f}, {0.8f, 0.6f}, kGray, "");
  // The button's own label doubles as the picture: UpdateClanIconSprite writes a sprite tag into
  // it.
  panel->iconText = panel->iconButton.Get()->gameObject()->GetComponentInChildren<RichTextLabel>();
  for (int i = 0; i < ClanCreatePanel::kTagButtons; ++i) {
    panel->clanTagButtons.emplace_back(Button(box, "Tag" + std::to_string(i),
                                              {-0.6f + 1.05f * static_cast<float>(i % 3) - (i == 3 ? 0 : 0),
                                               -1.7f - 0.5f * static_cast<float>(i / 3), -0.1f},
                                              {1.0f, 0.42f}, kGray, ""));
  }
  panel->codeText = AddText(box, "Code", {-1.0f, -2.8f, -0.1f}, {2.4f, 0.3f}, 0.14f);
  panel->passCodeText = AddText(box, "PassCode", {1.1f, -2.8f, -0.1f}, {1.4f, 0.3f}, 0.14f);
  panel->refreshCodeButton = Button(box, "RefreshCode", {2.3f, -2.8f, -0.1f}, {0.4f, 0.4f}, kGray, "@");
  panel->costText = AddText(box, "Cost", {0, -3.3f, -0.1f}, {2.0f, 0.3f}, 0.15f);
  // The price's diamond, left of the number; it hides with the price.
  AddText(panel->costText.Get()->gameObject(), "CostIcon", {-0.38f, 0, -0.01f}, {0.3f, 0.3f}, 0.2f)
      ->SetText(ZVConst::TEXT_SPRITE_DIAMOND());
  panel->warning = AddText(box, "Warning", {0, -3.65f, -0.1f}, {4.6f, 0.3f}, 0.13f);
  // The frame's yes button is the create button, so a press arrives in YesButtonHandler and Wire
  // does not connect it.
  panel->createButton = panel->yesButton;
  // The save button stands where the create button does, in settings mode only.
  panel->saveButton = Button(box, "Save", {-1.1f, -4.1f, -0.1f}, {1.6f, 0.55f}, kBlue, L("SAVE"));
  return root;
}

// Lays out a fixed number of result rows, filled and emptied by Show. The buttons get their
// actions in CreateClanSearchPanel, not here.
GameObject* BuildSearchPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanSearchPanel", parent);
  auto* panel = root->AddComponent<ClanSearchPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.8f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  for (int i = 0; i < ClanSearchPanel::kRows; ++i) {
    // Rows go down by 0.7 from 2.9, so the second is at 2.2. The plate is 0.62 high, which leaves
    // a gap of 0.08 between rows.
    const float y = 2.9f - 0.7f * static_cast<float>(i);
    RichTextLabel* text =
        AddText(box, "Clan" + std::to_string(i), {-0.6f, y, -0.1f}, {3.6f, 0.4f}, 0.16f);
    auto* tap = text->gameObject()->AddComponent<platform::Button>();
    tap->hitSize = {3.8f, 0.5f};
    if (platform::Label* label = text->label()) label->alignment = platform::TextAnchor::MiddleLeft;
    // The row's plate spans the panel, the join button standing on its right end.
    clan_ui::AddInfoLinePlate(text, {5.3f, 0.62f}, i, 0.6f);
    // The three vectors are parallel: index i is the same row in each, and it is also the index of
    // the clan in found. Show and the factory depend on that.
    panel->rowTexts.emplace_back(text);
    panel->rowButtons.emplace_back(tap);
    panel->joinButtons.emplace_back(Button(box, "Join" + std::to_string(i), {2.1f, y, -0.1f},
                                           {1.2f, 0.5f}, kBlue, L("CLAN_JOIN")));
  }
  // The code a clanmate shared is typed in a dialog of its own.
  panel->findButton =
      Button(box, "Find", {0, -3.0f, -0.1f}, {2.4f, 0.55f}, kBlue, L("CLAN_FIND_BY_CODE"));
  // In the top left corner: the close button holds the right one.
  panel->filterButton =
      Button(box, "Filter", {-2.1f, 3.6f, -0.1f}, {1.2f, 0.45f}, kGray, L("CLAN_FILTER_SEARCH"));
  panel->noClanText = AddText(box, "NoClan", {0, 0.5f, -0.1f}, {4.6f, 0.4f}, 0.16f);
  return root;
}

// Makes the three officer buttons without actions. Init wires them once the member is known and
// hides them where they do not apply.
GameObject* BuildMemberPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("MemberInfoPanel", parent);
  auto* panel = root->AddComponent<MemberInfoPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.0f, 4.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->nameText = AddText(box, "Name", {0, 1.1f, -0.1f}, {4.6f, 0.4f}, 0.22f);
  panel->promoteButton =
      Button(box, "Promote", {-1.5f, -1.0f, -0.1f}, {1.3f, 0.5f}, kBlue, L("CLAN_PROMOTE"));
  panel->demoteButton =
      Button(box, "Demote", {0, -1.0f, -0.1f}, {1.3f, 0.5f}, kGray, L("CLAN_DEMOTE"));
  panel->kickButton = Button(box, "Kick", {1.5f, -1.0f, -0.1f}, {1.3f, 0.5f}, kRed, L("CLAN_KICK"));
  return root;
}

// Holds just the frame and the cool-down notice. The sticker cells depend on what the player owns,
// so Init adds them when the panel opens.
GameObject* BuildStickerPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanStickerSelectorPanel", parent);
  auto* panel = root->AddComponent<ClanStickerSelectorPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.0f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  panel->spamText = AddText(panel->panelGO.Get(), "Spam", {0, -2.0f, -0.1f}, {4.6f, 0.35f}, 0.15f);
  return root;
}

// These objects tie a path to its Build function while the program's statics are set up.
// PanelFactory opens a panel by the same kTemplatePath, so a panel without its line here has no
// template to be built from.
const platform::TemplateRegistration kMain(ClanMainPanel::kTemplatePath, &BuildMainPanel);
const platform::TemplateRegistration kCreate(ClanCreatePanel::kTemplatePath, &BuildCreatePanel);
const platform::TemplateRegistration kSearch(ClanSearchPanel::kTemplatePath, &BuildSearchPanel);
const platform::TemplateRegistration kMember(MemberInfoPanel::kTemplatePath, &BuildMemberPanel);
const platform::TemplateRegistration kSticker(ClanStickerSelectorPanel::kTemplatePath,
                                              &BuildStickerPanel);

}  // namespace

// ---- the HUD button ----

int ClanButtonScript::BadgeNumber(int unread, bool checkInReady) {
  // The messages are held between 0 and 99 before the check-in adds its one. 150 unread with a
  // check-in ready give 100, and a check-in alone gives 1.
  return std::min(99, std::max(0, unread)) + (checkInReady ? 1 : 0);
}

// Builds the button under the HUD's top anchor, or hands back the one that already stands there,
// so a second call does not make a double. Returns null without a HUD.
ClanButtonScript* ClanButtonScript::AttachToHud() {
  HUD* hud = HUD::instance();
  GameObject* top = hud ? hud->topAnchor.Get() : nullptr;
  if (!top) return nullptr;
  // Asks for inactive children too, because ClanScreenFills switches the button off while the
  // player has no use for it.
  if (auto* existing = top->GetComponentInChildren<ClanButtonScript>(true)) return existing;
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("ClanButton", top);
  go->SetLayer(top->layer());
  auto* button = go->AddComponent<platform::Button>();
  button->hitSize = {1.0f, 1.0f};
  auto* location = go->AddComponent<UILocationInfo>();
  // The left column's slot below the guides' button and above the HUD's eggs, which the HUD
  // keeps for it; the same on a phone and a tablet.
  location->Pos_IN = {-0.87f, -8.4f};
  location->Pos_OUT = {-1.3f, -8.4f};
  // The button hides while it has nothing to show; shown, it stands in its column, on the screen.
  location->moveInOnStart = true;
  // The same place as Pos_IN; the two have to be kept equal for the button to start in its slot.
  go->transform()->SetLocalPosition({-0.87f, -8.4f, 0});
  auto* script = go->AddComponent<ClanButtonScript>();
  script->button = button;
  GameObject* badge = GameObject::Create("Badge", go);
  badge->SetLayer(top->layer());
  badge->transform()->SetLocalPosition({0.36f, 0.36f, -0.1f});
  script->badge = badge;
  script->badgeText = AddText(badge, "Count", {0, 0, 0}, {0.4f, 0.3f}, 0.2f);
  GameObject* icon = GameObject::Create("Icon", go);
  icon->SetLayer(top->layer());
  auto* look = icon->AddComponent<platform::Sprite>();
  look->SetSprite(platform::SpriteCollection::Get("ClanCollection"), "clanButton");
  look->size = {1.0f, 1.0f};
  // One below the panels' order, so the quest icon, the flame and the tooltip, which use that
  // order itself, are drawn over the button's picture.
  look->sortingOrder = PanelTemplates::kPanelSortingOrder - 1;
  script->icon = look;
  GameObject* quest = GameObject::Create("QuestIcon", go);
  quest->SetLayer(top->layer());
  quest->transform()->SetLocalPosition({0, 0, -0.15f});
  auto* questLook = quest->AddComponent<platform::Sprite>();
  questLook->SetSprite(platform::SpriteCollection::Get("ClanCollection"), "clanQuestIcon");
  questLook->size = {0.8f, 0.8f};
  // Clear and inactive at rest. ShowCanAttackState switches it on and fades it in.
  questLook->color = {1, 1, 1, 0};
  // On the panels' order, in front of the button by depth: a panel opened over it covers it.
  questLook->sortingOrder = PanelTemplates::kPanelSortingOrder;
  script->clanQuestIcon = questLook;
  quest->SetActive(false);
  GameObject* flame = GameObject::Create("HeadFlame", go);
  flame->SetLayer(top->layer());
  flame->transform()->SetLocalPosition({0, 0.42f, -0.12f});
  auto* fire = flame->AddComponent<platform::ParticleSystem>();
  fire->emitter.color = {1.0f, 0.55f, 0.15f, 1};
  fire->emitter.gravity = -1.2f;
  fire->emitter.speed = 0.5f;
  fire->emitter.lifetime = 0.5f;
  fire->emitter.emissionRate = 24;
  fire->emitter.size = 0.1f;
  fire->sortingOrder = PanelTemplates::kPanelSortingOrder;
  script->headFlame = fire;
  flame->SetActive(false);
  // The tooltip opens to the button's right.
  GameObject* tip = AddGroup(go, "Tooltip");
  tip->SetLayer(top->layer());
  tip->transform()->SetLocalPosition({1.9f, 0, -0.2f});
  auto* back = tip->AddComponent<platform::Sprite>();
  back->size = {2.8f, 0.9f};
  back->color = {0.1f, 0.1f, 0.14f, 0.9f};
  back->sortingOrder = PanelTemplates::kPanelSortingOrder;
  script->tooltipTitleText = AddText(tip, "Title", {0, 0.2f, -0.1f}, {2.6f, 0.3f}, 0.18f);
  script->tooltipDescText = AddText(tip, "Description", {0, -0.18f, -0.1f}, {2.6f, 0.3f}, 0.14f);
  script->tooltip = tip;
  // Opened by OnAnyPress, which listens only while the button is locked.
  tip->SetActive(false);
  return script;
}

// Sets the picture and closes the tooltip even when the lock does not change, then stops. Past the
// early return it takes up or drops the listener for presses, so there is never more than one.
void ClanButtonScript::SetLocked(bool isLocked) {
  // The attack look keeps its icon while the button is open.
  if (platform::Sprite* look = icon.Get(); look && (isLocked || !inAttackState)) {
    look->SetSprite(platform::SpriteCollection::Get("ClanCollection"),
                    isLocked ? "clanButtonLocked" : "clanButton");
  }
  Show(tooltip, false);
  if (isLocked == locked) return;
  locked = isLocked;
  if (locked) {
    UpdateTooltipText();
    // Hears every press in the interface and not just the button's own, so that a tap elsewhere
    // can close the tooltip.
    anyPress_ = platform::UiEventSystem::AnyPressed().Connect(
        [this](platform::Selectable* pressed) { OnAnyPress(pressed); });
  } else {
    anyPress_.Disconnect();
  }
}

// Runs when the button becomes locked, so the text carries the unlock stage known at that moment.
void ClanButtonScript::UpdateTooltipText() {
  SetText(tooltipTitleText, L("CLAN_LABEL"));
  SetText(tooltipDescText,
          LocalizationModel::GetLocalizedStringFormat("CLAN_UNLOCK_STAGE", ServerVarsModel::unlockStageClan));
}

void ClanButtonScript::OnAnyPress(platform::Selectable* pressed) {
  GameObject* tip = tooltip.Get();
  if (!tip) return;
  // A press on the button toggles the tooltip: the first opens it, the second closes it. Any other
  // press, or one on nothing, makes onButton false and closes it.
  const bool onButton = pressed && pressed == static_cast<platform::Selectable*>(button.Get());
  tip->SetActive(onButton && !tip->activeSelf());
}

// Connects first and then draws the badge and the attack look once by hand, since the events
// report later changes and say nothing of the state at the start.
void ClanButtonScript::Start() {
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnClicked(); }));
  }
  if (ClanModel* m = Model()) {
    connections_.push_back(
        m->NumberOfNewMessagesChangedDelegate.Connect([this] { RefreshNotificationIcon(); }));
    connections_.push_back(
        m->ClanCheckInTimerChangedDelegate.Connect([this] { RefreshNotificationIcon(); }));
    connections_.push_back(m->ClanChangedDelegate.Connect([this](const Clan*) {
      // Leaving the clan ends the attack look at once, without waiting for the raid to report.
      // Joining one is left to UpdateAttackState, which the raid's own event calls.
      RefreshNotificationIcon();
      const ClanModel* clans = Model();
      if (!clans || !clans->myClan) ShowCannotAttackState();
    }));
  }
  raidConnections_ = ClanHooks::Get().connectRaidAttackStateChanged([this] { UpdateAttackState(); });
  RefreshNotificationIcon();
  UpdateAttackState();
}

void ClanButtonScript::UpdateAttackState() {
  // Out of a clan there is no raid to attack, whatever the raid kept from before.
  const ClanModel* m = Model();
  if (m && m->myClan && ClanHooks::Get().shouldNotifyPlayerToAttack()) {
    ShowCanAttackState();
  } else {
    ShowCannotAttackState();
  }
}

// Plays in two steps: the quest icon shrinks from double size onto the button while it fades in,
// then the button takes the quest picture and the flame. The flag lets repeated raid events pass
// without starting the show again.
void ClanButtonScript::ShowCanAttackState() {
  if (inAttackState) return;
  inAttackState = true;
  platform::Sprite* quest = clanQuestIcon.Get();
  if (!quest) return;
  GameObject* flying = quest->gameObject();
  flying->SetActive(true);
  ZVTool::Scale(flying, {2, 2, 1}, {0.75f, 0.75f, 1}, 0.5f);
  platform::Handle<ClanButtonScript> self(this);
  // Half a second goes by before this runs. The button may be gone or the attack called off by
  // then, so the handle and the flag are both checked before the look is changed.
  ZVTool::Fade(flying, {1, 1, 1, 0}, {1, 1, 1, 0.7f}, 0.5f, 0, false, {}, [self] {
    ClanButtonScript* button = self.Get();
    if (!button || !button->inAttackState) return;
    if (platform::Sprite* q = button->clanQuestIcon.Get()) q->gameObject()->SetActive(false);
    if (platform::Sprite* look = button->icon.Get()) {
      look->SetSprite(platform::SpriteCollection::Get("ClanCollection"), "clanIconClanQuestAvailable");
      // The new picture comes up from nearly black to white, which hides the jump between the two
      // sprites.
      ZVTool::Fade(look->gameObject(), {0.1f, 0.1f, 0.1f, 1}, {1, 1, 1, 1}, 0.5f);
    }
    if (platform::ParticleSystem* flame = button->headFlame.Get()) {
      flame->emitter.loop = true;
      flame->gameObject()->SetActive(true);
      flame->Play();
    }
  });
}

// Undoes whichever step of ShowCanAttackState was reached. It may be called at any time: with no
// attack look on, it leaves the button's picture and colour alone.
void ClanButtonScript::ShowCannotAttackState() {
  const bool wasAttacking = inAttackState;
  inAttackState = false;
  if (platform::Sprite* quest = clanQuestIcon.Get(); quest && quest->gameObject()->activeSelf()) {
    // The fade is stopped before the icon is hidden, so it does not go on running on an icon that
    // has been put away.
    ZVTool::StopFade(quest->gameObject());
    quest->gameObject()->SetActive(false);
  }
  if (platform::ParticleSystem* flame = headFlame.Get()) {
    flame->Stop();
    flame->gameObject()->SetActive(false);
  }
  if (!wasAttacking) return;
  if (platform::Sprite* look = icon.Get()) {
    // The fade must stop before the colour is set, or its next step would darken the picture
    // again. The sprite then follows the lock, which may have changed during the attack look.
    ZVTool::StopFade(look->gameObject());
    look->color = {1, 1, 1, 1};
    look->SetSprite(platform::SpriteCollection::Get("ClanCollection"), locked ? "clanButtonLocked" : "clanButton");
  }
}

void ClanButtonScript::OnDestroy() {
  connections_.clear();
  raidConnections_.clear();
  anyPress_.Disconnect();
}

// The badge shows for unread messages or a check-in that can be collected. Without a model both
// read as none and the badge hides.
void ClanButtonScript::RefreshNotificationIcon() {
  ClanModel* m = Model();
  const int unread = m ? m->NumberOfNewMessages() : 0;
  const bool ready = m && m->CanCollectClanCheckIn();
  Show(badge, unread > 0 || ready);
  SetText(badgeText, std::to_string(BadgeNumber(unread, ready)));
}

void ClanButtonScript::OnClicked() {
  // Locked, the button only shows its tooltip.
  if (locked) return;
  // The order matters: the panel opens first, the grand master pop-ups are asked for after it, and
  // the click is announced last. The announcement is what the clan tutorials connect to through
  // TutorialClanHooks, so they hear it with the panel already asked for.
  PlayTap();
  ClanModel* m = Model();
  // A player removed from the clan is told so first; the notice leads to the search.
  if (m && !m->myClan && m->shouldShowKickedPanel) {
    m->ShowKickedPanel();
  } else {
    PanelFactory::CreateClanMainPanel();
  }
  if (m) m->ShowGrandMasterPopups();
  if (ClanController* c = Controller()) c->ClanButtonClickedDelegate.Invoke();
}

// ---- the clan panel ----

void ClanMainPanel::Start() {
  PanelScript::Start();
  // Adds the tap sound to the action and skips a button the template lacks. The connections are
  // kept so that OnDestroy can cut them before the captured this is gone.
  auto on = [this](const platform::Handle<platform::Button>& b, std::function<void()> action) {
    if (platform::Button* button = b.Get()) {
      connections_.push_back(button->onClick.Connect([action] {
        PlayTap();
        action();
      }));
    }
  };
  on(createButton, [] { PanelFactory::CreateClanCreatePanel(); });
  on(searchButton, [] { PanelFactory::CreateClanSearchPanel(); });
  on(instaJoinButton, [this] { InstaJoin(); });
  on(chatTab, [this] { ShowTab(ClanTab::Chat); });
  on(membersTab, [this] { ShowTab(ClanTab::Members); });
  on(infoTab, [this] { ShowTab(ClanTab::Info); });
  on(raidTab, [this] { ShowTab(ClanTab::Raid); });
  on(raidInfoButton, [] { PanelFactory::CreateClanRaidWelcomePanel(); });
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(localization->LanguageChangedDelegate.Connect([this](Language) {
      // The notice was translated when the panel was built, so a change of language has to write
      // it again.
      if (RichTextLabel* text = noInternetText.Get()) text->SetText(L("INTERNET_REQUIRED"));
    }));
  }
  on(postButton, [this] { PostTyped(); });
  // The keyboard's done key sends what was typed, as the post button does.
  if (ZVInputFieldScript* script = chatInput.Get()) {
    if (platform::InputField* field = script->InputField()) {
      connections_.push_back(field->onSubmit.Connect([this](const std::string&) { PostTyped(); }));
    }
  }
  on(stickerButton, [] { PanelFactory::CreateClanStickerSelectorPanel(); });
  on(refreshButton, [] {
    // A manual refresh can start a cool-down. The event connected just below then grays the button
    // out.
    if (ClanController* c = Controller()) c->ManualRefreshClanMessages();
  });
  if (ClanController* c = Controller()) {
    connections_.push_back(
        c->manualMessagesRefreshCooldownChangedDelegate.Connect([this] { CheckRefreshCooldown(); }));
  }
  if (ClanStickerController* stickers = ClanStickerController::instance()) {
    connections_.push_back(
        stickers->StickerMessageAttemptDelegate.Connect([this](bool isSpam) { StickerMessageAttemptHandler(isSpam); }));
    connections_.push_back(stickers->PostStickerMessageCompletionDelegate.Connect(
        [this](bool success) { PostStickerMessageCompletion(success); }));
  }
  // Called once by hand, because a cool-down from an earlier opening may still be running and
  // would not be announced again.
  CheckRefreshCooldown();
  for (size_t i = 0; i < rowButtons.size(); ++i) {
    if (platform::Button* row = rowButtons[i].Get()) {
      // Connected without the wrapper above: OpenRow's handlers play the tap themselves where
      // something opens, so a row that does nothing stays silent.
      connections_.push_back(row->onClick.Connect([this, i] { OpenRow(static_cast<int>(i)); }));
    }
  }
  if (platform::Button* b = viewProfileButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ViewProfileButtonPressedHandler(); }));
  }
  if (platform::Button* b = closeProfileButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { CloseViewProfileButtonPressedHandler(); }));
  }
  on(checkInButton, [] {
    // No callback is given. The box changes when the model reports the new check-in time, which
    // the connection further down listens to.
    if (ClanController* c = Controller()) c->ClanCheckInCollect({});
  });
  on(leaveButton, [] { ClanInfoSubPanel::LeaveClan(); });
  on(leaderboardButton, [] { PanelFactory::CreateClanGlobalMonthlyLeaderboardPanel(); });
  on(editSettingsButton, [] { ClanInfoSubPanel::EditSettings(); });
  // The raid opens its previous raid's contributions.
  if (platform::Button* b = prevRaidButton.Get()) {
    connections_.push_back(b->onClick.Connect([] { ClanHooks::Get().openPreviousRaid(); }));
  }
  on(loyaltyButton, [] {
    ClanLoyaltyController* loyalty = ClanLoyaltyController::instance();
    // The panel is told whether a new loyalty level waits to be shown; without the loyalty
    // controller it opens in its plain form.
    PanelFactory::CreateClanLoyaltyPanel(loyalty && loyalty->ShouldDisplayClanLoyaltyLevelUp());
  });
  if (ClanController* c = Controller()) {
    connections_.push_back(c->newMessagesReceivedDelegate.Connect(
        [this](const std::vector<ClanMessage>& fresh, const ServerResponse& response) {
          // The one way new messages come into the panel, whether they were asked for by hand or
          // followed a post.
          ClanGetMessagesCallback(fresh, response);
        }));
  }
  if (ClanModel* m = Model()) {
    connections_.push_back(m->ClanChangedDelegate.Connect([this](const Clan*) { Refresh(); }));
    connections_.push_back(m->ClanCheckInTimerChangedDelegate.Connect([this] {
      // A box hidden while no next collection was known shows once one is.
      const GameObject* box = checkInContainer.Get();
      // The size is worked out before Refresh, while the box still has its old state. Before the
      // chat is set up this is skipped, as InitChat does the same work itself.
      if (isInit && box && !box->activeSelf()) UpdateChatWindowScrollSizeByVisibleObjects();
      Refresh();
      UpdateChatNotificationIcon();
    }));
    connections_.push_back(m->NumberOfNewMessagesChangedDelegate.Connect([this] { UpdateChatNotificationIcon(); }));
  }
  // Comes after the connections, so changes it makes in the model are heard by the handlers above.
  Init();
  // A loyalty level reached since the last look is told once the panel is up; otherwise the
  // bar counts as showing today's tickets.
  Invoke("LoyaltyLevelUpCheck", 0.5f, [] {
    ClanLoyaltyController* loyalty = ClanLoyaltyController::instance();
    const ClanModel* m = Model();
    // Looked up again after the half second, in which the player may have left the clan.
    if (!loyalty || !m || !m->myClan) return;
    if (loyalty->ShouldDisplayClanLoyaltyLevelUp()) {
      PanelFactory::CreateClanLoyaltyPanel(true);
    } else {
      loyalty->UpdateLastVisualizedTickets();
    }
  });
}

// Screen blockers outlive the panel that took them, so one left behind would keep the screen
// blocked with nobody to remove it. The model's open-chat flag is dropped here too, for the same
// reason. The base class cleans up last.
void ClanMainPanel::OnDestroy() {
  connections_.clear();
  if (connectionCheckBlocker_ != -1) ScreenBlocker::Remove(connectionCheckBlocker_);
  connectionCheckBlocker_ = -1;
  ReleaseRaidTabBlocker();
  if (ClanModel* m = Model(); m && m->clanChatPanelOpen) m->SetClanChatPanelOpen(false);
  PanelScript::OnDestroy();
}

// The same condition as the HUD button's badge, without the number.
void ClanMainPanel::UpdateChatNotificationIcon() {
  const ClanModel* m = Model();
  Show(clanChatNotificationIcon, m && (m->NumberOfNewMessages() > 0 || m->CanCollectClanCheckIn()));
}

// Settles the first tab before anything is drawn. The raid tab must be set before
// RefreshRaidTabPanels, which returns at once on any other tab, and the chat is marked open only
// if it is the tab that remains.
void ClanMainPanel::Init() {
  ClanModel* m = Model();
  if (m && m->myClan && ClanHooks::Get().opensOnRaidTab()) {
    tab = ClanTab::Raid;
    RefreshRaidTabPanels();
  }
  if (m && m->myClan && tab == ClanTab::Chat) m->SetClanChatPanelOpen(true);
  UpdateChatNotificationIcon();
  // The members are asked for by the tabs that show them (raid, members), not by the opening.
  Refresh();
  // The raids are told about once, on the first visit with a clan.
  if (m && m->myClan && !m->hasSeenRaidWelcomePanel) {
    // Set before the panel opens, so opening the clan panel again does not show the welcome twice.
    m->hasSeenRaidWelcomePanel = true;
    PanelFactory::CreateClanRaidWelcomePanel();
  }
  // A finished master-tier season the player has not seen yet shows over the clan panel.
  if (m && m->myClan) ClanHooks::Get().showPendingSeasonComplete();
}

void ClanMainPanel::ShowTab(ClanTab next) {
  Show(noInternetSubPanel, false);
  // Remembered before tab changes: the raid page is loaded on arrival from another tab and not
  // again when its own tab is pressed.
  const bool raidBefore = tab == ClanTab::Raid;
  tab = next;
  if (ClanModel* m = Model(); m && m->myClan) m->SetClanChatPanelOpen(next == ClanTab::Chat);
  if (next == ClanTab::Raid && !raidBefore) RefreshRaidTabPanels();
  if (next == ClanTab::Info) ClanInfoSubPanel::ShowPromotionNotice(editSettingsButton.Get());
  if (next != ClanTab::Chat) {
    CloseViewProfileButtonPressedHandler();
    // The page hides: the keyboard and its shift go with it.
    CancelInvoke("MoveMessagesUp");
    // Both are needed: CancelInvoke drops a rise still waiting for its half second,
    // MoveMessagesDown takes back one that has happened.
    MoveMessagesDown();
    if (ZVInputFieldScript* script = chatInput.Get()) {
      if (platform::InputField* field = script->InputField(); field && field->isFocused()) field->DeactivateInputField();
    }
    // Cleared by hand so Update does not take the lost focus for a new event on the next frame.
    chatInputFocused_ = false;
  }
  if (next != ClanTab::Raid) {
    // The raid page is thrown away on leaving and built from fresh answers on the next visit, so
    // it cannot show an old raid.
    if (GameObject* page = raidPage.Get()) GameObject::Destroy(page);
    raidPage = {};
  }
  Refresh();
  if (next == ClanTab::Members) {
    // The officers' actions from this list; the clan as known now, again once the fetch answers.
    const ClanModel* m = Model();
    // Comes after Refresh, which has just switched the list on. The cached members fill it while
    // the request is under way.
    if (ClanMemberListSubPanel* list = memberList.Get(); list && m && m->myClan) list->Init(*m->myClan, true, false);
    FetchMembersTab();
  }
  if (next == ClanTab::Info) FetchInfoTab();
}

void ClanMainPanel::FetchMembersTab() {
  ClanController* c = Controller();
  const ClanModel* m = Model();
  if (!c || !m || !m->myClan) return;
  // The blocker's id travels into the callback and is given back there before the panel is
  // checked. A panel closed in the meantime must not leave the screen blocked.
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ClanMainPanel> self(this);
  c->ClanGetMyMembers(
      [self, block](const std::optional<std::vector<ClanMember>>& members) {
        ScreenBlocker::Remove(block);
        ClanMainPanel* panel = self.Get();
        if (!panel) return;
        if (!members) {
          panel->FadeTabNoConnectionIcon(panel->noConnectionIconMemberButton);
        } else if (panel->tab == ClanTab::Members) {
          panel->Refresh();
        }
      },
      m->clanMemberCacheInvalid);
}

void ClanMainPanel::FetchInfoTab() {
  ClanController* c = Controller();
  if (!c) return;
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ClanMainPanel> self(this);
  // The tab shows the clan as the server has it now; a failure still shows what is cached.
  c->ClanFindMyClanInfo(
      [self, block](const Clan*, bool success) {
        ScreenBlocker::Remove(block);
        ClanMainPanel* panel = self.Get();
        if (!panel) return;
        // A failure fades the icon in and out and then goes on, so the tab is drawn from the cache
        // in either case.
        if (!success) panel->FadeTabNoConnectionIcon(panel->noConnectionIconClanInfoButton);
        if (panel->tab == ClanTab::Info) panel->Refresh();
      },
      true);
}

void ClanMainPanel::FadeTabNoConnectionIcon(const platform::Handle<platform::Sprite>& icon) {
  if (platform::Sprite* look = icon.Get()) ZVTool::Fade(look->gameObject(), {1, 1, 1, 1}, {1, 1, 1, 0}, 1.0f);
}

// Loads the raid tab anew. The old page, notice and blocker go first, even when the checks below
// stop the load. Two answers, the members and the raid, must then both succeed before
// RaidTabAnswer builds the page.
void ClanMainPanel::RefreshRaidTabPanels() {
  if (GameObject* page = raidPage.Get()) GameObject::Destroy(page);
  raidPage = {};
  Show(noInternetSubPanel, false);
  ReleaseRaidTabBlocker();
  // Numbers the load so late answers can be told apart. If load 3 is still waiting when load 4
  // starts, an answer with 3 no longer matches raidTabAttempt_ and is dropped.
  const int attempt = ++raidTabAttempt_;
  const ClanModel* m = Model();
  ClanController* c = Controller();
  if (!raidGroup.Get() || !m || !m->myClan || !c || tab != ClanTab::Raid) return;
  raidTabBlocker_ = ScreenBlocker::Add(true, 0.5f);
  // Set before either request goes out, because an answer that came back at once would otherwise
  // count down from an old value.
  clanShipCallBacksNeeded = 2;
  platform::Handle<ClanMainPanel> self(this);
  // Shared by both requests; it captures the load's number by value, so it keeps its own even
  // after a newer load begins.
  auto answer = [self, attempt](bool success) {
    if (ClanMainPanel* panel = self.Get()) panel->RaidTabAnswer(attempt, success);
  };
  c->ClanGetMyMembers(
      [answer](const std::optional<std::vector<ClanMember>>& members) {
        answer(members.has_value());
      },
      m->clanMemberCacheInvalid);
  // The server can turn the raid tab off: it then has no page to show.
  if (!ServerVarsModel::raidCurrentClanQuestButtonEnabled) {
    platform::LogError("Clan", "Raid current is disabled for the clan attack button which disables all raids");
    // Counts as a failure, which frees the screen and shows the notice. The members' answer may
    // still succeed, but it only takes the count from 2 to 1, so no page is built.
    answer(false);
    return;
  }
  ClanHooks::Get().readyRaidTab(answer);
}

void ClanMainPanel::RaidTabAnswer(int attempt, bool success) {
  if (attempt != raidTabAttempt_) return;
  if (!success) {
    // One failure is enough to end the wait, as the page needs both answers. A later success
    // cannot bring the count to zero.
    ReleaseRaidTabBlocker();
    FadeTabNoConnectionIcon(noConnectionIconClanAttackButton);
    if (tab == ClanTab::Raid) Show(noInternetSubPanel, true);
    return;
  }
  // The first success takes 2 to 1 and returns, the second takes 1 to 0 and goes on. The test for
  // zero and below stops any further answer from building a second page.
  if (clanShipCallBacksNeeded <= 0 || --clanShipCallBacksNeeded > 0) return;
  ReleaseRaidTabBlocker();
  // The load is finished even if the player has moved on, but the page is built only where it can
  // be seen.
  if (tab == ClanTab::Raid) BuildRaidTabPage();
}

void ClanMainPanel::BuildRaidTabPage() {
  GameObject* group = raidGroup.Get();
  if (!group) return;
  platform::Handle<ClanMainPanel> self(this);
  // The page asks for the rebuild from inside its own handlers: it runs once they returned.
  GameObject* page = ClanHooks::Get().buildRaidTab(group, [self] {
    // RefreshRaidTabPanels destroys the page that asked for it. Invoke puts that off, and the
    // panel is looked up again when the call is due.
    if (ClanMainPanel* panel = self.Get()) panel->Invoke("RefreshRaidTab", 0, [self] {
      if (ClanMainPanel* live = self.Get()) live->RefreshRaidTabPanels();
    });
  });
  raidPage = page ? platform::Handle<GameObject>(page) : platform::Handle<GameObject>();
}

// -1 means that no blocker is held, so this can be called freely: from a new load, from an answer
// and from OnDestroy.
void ClanMainPanel::ReleaseRaidTabBlocker() {
  if (raidTabBlocker_ != -1) ScreenBlocker::Remove(raidTabBlocker_);
  raidTabBlocker_ = -1;
}

namespace {

// The line a message shows in the chat; none when it makes no row.
std::optional<std::string> ChatLine(const ClanMessage& message) {
  // Decides both the text and whether a message counts as a row. ChatRows and
  // ParseReceivedMessages both ask here, so the divider cannot be set before a message the list
  // leaves out.
  const ClanMessageListItem row = ClanMessageListItem::Init(message);
  std::string line = row.Shown();
  if (message.clanMessageType == ClanMessageType::ClanSticker) {
    const ClanStickerModel* stickers = ClanStickerModel::instance();
    const ClanStickerInfo* info = stickers ? stickers->GetStickerInfo(message.message) : nullptr;
    // A sticker that cannot be shown gives no row.
    if (!info) return std::nullopt;
    // The text of a sticker message is the sticker's id; the line shows its picture in place of
    // it.
    line = "<sprite name=" + info->imageName + ">";
  }
  // The chat makes no row of a clan level-up.
  if (line.empty() || row.kind == ClanRowKind::LevelUpCard) return std::nullopt;
  // A sticker's picture does not say who sent it, so the row's header and a colon go in front.
  // Other kinds use their line as it is.
  return row.kind == ClanRowKind::Sticker ? row.header + ": " + line : line;
}

std::string DividerLine() {
  return std::string("<#FFA030>--  ") + L("CLAN_CHAT_NEW_MESSAGES") + "  --</color>";
}

}  // namespace

// Works out the wanted rows from the model's cache, oldest first, without touching what is drawn.
// SyncChatRows compares this list with the drawn rows. Outside a clan it is empty, which clears
// the chat.
std::vector<ClanChatRow> ClanMainPanel::ChatRows() const {
  std::vector<ClanChatRow> rows;
  const ClanModel* m = Model();
  if (!m || !m->myClan) return rows;
  for (const ClanMessage& message : m->cachedClanMessages) {
    std::optional<std::string> line = ChatLine(message);
    if (!line) continue;
    // The divider is a row without a message, and that is how the other methods recognise it. It
    // follows its message: once that message leaves the cache, the divider goes as well.
    if (newMessagesDividerShown && dividerBeforeId == message.id) rows.push_back({DividerLine(), std::nullopt});
    rows.push_back({std::move(*line), message});
  }
  return rows;
}

// Index checks come first, so -1 from RowOfMessage is a valid question with a null answer. The
// chat counts its drawn rows, divider included; other tabs count the fixed ones.
platform::Button* ClanMainPanel::RowButton(int row) const {
  if (row < 0) return nullptr;
  if (tab == ClanTab::Chat) {
    return row < static_cast<int>(chatRowItems.size()) ? chatRowItems[static_cast<size_t>(row)].button.Get() : nullptr;
  }
  return row < static_cast<int>(rowButtons.size()) ? rowButtons[static_cast<size_t>(row)].Get() : nullptr;
}

namespace {
std::optional<std::int64_t> RowId(const ClanChatRow& row) {
  // No id stands for the divider. Two empty optionals compare equal, so a drawn divider matches a
  // wanted one in SyncChatRows.
  return row.message ? std::optional<std::int64_t>(row.message->id) : std::nullopt;
}
}  // namespace

// Takes rows off the top of the list only, and keeps three things in step: the row items, the
// total height and the scroll position.
void ClanMainPanel::DropChatRows(size_t count) {
  count = std::min(count, chatRowItems.size());
  float removed = 0;
  for (size_t i = 0; i < count; ++i) {
    ClanChatRowItem& item = chatRowItems[i];
    removed += item.height;
    // The total is kept in chat units. A message row twice kChatUnit high counts 2, the divider
    // always 1. MakeChatRow adds by the same rule, so the sums cancel out.
    totalMessageHeight -= item.messageId ? item.height / kChatUnit : 1.0f;
    if (GameObject* root = item.root.Get()) GameObject::Destroy(root);
  }
  chatRowItems.erase(chatRowItems.begin(), chatRowItems.begin() + static_cast<std::ptrdiff_t>(count));
  // Clears what rounding may have left over, so an empty chat is exactly zero high for
  // KeyboardShift.
  if (chatRowItems.empty()) totalMessageHeight = 0;
  // The rows left move up into the room, and the list with them, so the reader keeps the same
  // rows in view.
  if (GameObject* content = chatContent.Get()) {
    if (auto* rect = content->GetComponent<platform::RectTransform>()) {
      // Raising the content scrolls towards the newer rows. With rows of 0.5 and 1.0 gone from the
      // top, the content goes down by 1.5 and the remaining rows appear where they were.
      rect->anchoredPosition.y -= removed;
      rect->Apply();
    }
  }
}

// Makes the row's objects and adds its height to the total, but neither places nor lists it. The
// caller has to put the item into chatRowItems, for only DropChatRows takes the height off again.
ClanChatRowItem ClanMainPanel::MakeChatRow(const ClanChatRow& row) {
  ClanChatRowItem item;
  GameObject* content = chatContent.Get();
  item.messageId = RowId(row);
  GameObject* root = AddGroup(content, "ChatRow", {0, 0, -0.01f});
  root->SetLayer(content->layer());
  RichTextLabel* text = nullptr;
  if (!row.message) {
    // The divider stands one unit high across the list.
    text = AddText(root, "Text", {0, 0, -0.01f}, {kChatRowWidth, kChatUnit}, 0.15f);
    text->SetText(row.line);
    item.height = kChatUnit;
  } else {
    // A balloon, line or card as its kind draws it, as tall as the kind makes it and never
    // shorter than its texts.
    const ClanChatRowView::Drawn drawn = ClanChatRowView::Build(root, *row.message, ClanMessageListItem::Init(*row.message),
                                                                kChatRowWidth, kChatUnit);
    text = drawn.text;
    // The height depends on the text, so it is known only after drawing. SyncChatRows places the
    // rows afterwards for that reason.
    item.height = drawn.height;
  }
  totalMessageHeight += item.messageId ? item.height / kChatUnit : 1.0f;
  // The tap covers the row, clear, at the panel's order and in front of the row's pictures: a
  // finger reaches it over the panel's box.
  GameObject* face = AddGroup(root, "Tap", {0, 0, -0.06f});
  auto* clear = face->AddComponent<platform::Sprite>();
  clear->size = {kChatRowWidth, item.height};
  clear->color = {0, 0, 0, 0};
  clear->showName = false;
  clear->sortingOrder = PanelTemplates::kPanelSortingOrder;
  auto* tap = face->AddComponent<platform::Button>();
  // Covers the row's full height, tall cards included, like the clear sprite that carries it.
  tap->hitSize = {kChatRowWidth, item.height};
  // The row's place changes as older rows go: the tap finds it by its message.
  platform::Handle<ClanMainPanel> self(this);
  const std::optional<std::int64_t> id = item.messageId;
  // The connection needs no owner, as it goes with the button. For the divider id is empty and a
  // tap does nothing.
  tap->onClick.ConnectForever([self, id] {
    ClanMainPanel* panel = self.Get();
    if (panel && id) panel->OpenRow(panel->RowOfMessage(*id));
  });
  item.root = root;
  item.text = text;
  item.button = tap;
  return item;
}

// Brings the drawn rows to the wanted ones with as few changes as possible. With messages 10, 11,
// 12 drawn and 11, 12, 13 wanted, one row goes from the top, two are kept and 13 is added at the
// end. A list that cannot be reached by dropping, one divider and appending is drawn again from
// nothing.
void ClanMainPanel::SyncChatRows() {
  GameObject* content = chatContent.Get();
  if (!content) return;
  const std::vector<ClanChatRow> wanted = ChatRows();
  const platform::ScrollView* view = chatScroll.Get();
  // Read before any row changes, since the position is relative to the list's height and would
  // mean something else afterwards. An empty list counts as being at the bottom.
  float old = chatRowItems.empty() || !view ? 0.0f : view->verticalNormalizedPosition();
  // Rows are appended, and the divider put in before the first unread one; the rows of messages
  // that left the cache's start (the oldest, dropped at its limit) go from the top. A chat that
  // does not continue the rows (another clan) is drawn anew.
  size_t gone = 0;
  if (wanted.empty()) {
    gone = chatRowItems.size();
  } else {
    // Rows above the first wanted one are counted as gone. If it is not among them, that is the
    // whole list.
    const std::optional<std::int64_t> first = RowId(wanted[0]);
    while (gone < chatRowItems.size() && chatRowItems[gone].messageId != first) ++gone;
  }
  std::optional<size_t> dividerAt;  // in the rows left
  size_t next = 0;                  // the first wanted row not drawn yet
  bool continues = true;
  // Walks both lists together. The wanted side moves on at each step, the drawn side only on a
  // match, so a wanted row may be skipped just once and only as the divider.
  for (size_t j = gone; continues && j < chatRowItems.size(); ++next) {
    if (next >= wanted.size()) {
      continues = false;
    } else if (chatRowItems[j].messageId == RowId(wanted[next])) {
      ++j;
    } else if (!wanted[next].message && !dividerAt && chatRowItems[j].messageId) {
      // Counted without the rows about to be dropped. With 10, 11, 12 drawn, 10 leaving and the
      // divider wanted before 12, j is 2 and the place is 1.
      dividerAt = j - gone;
    } else {
      // Some row in the middle differs, such as a drawn divider no longer wanted. Patching is
      // given up for a full redraw.
      continues = false;
    }
  }
  if (!continues) {
    // A chat drawn anew opens at its bottom.
    DropChatRows(chatRowItems.size());
    // DropChatRows has moved the content by the height it removed. That makes no sense for a new
    // chat, so the position starts from zero.
    if (auto* rect = content->GetComponent<platform::RectTransform>()) rect->anchoredPosition.y = 0;
    old = 0;
    next = 0;
    dividerAt.reset();
  } else if (gone == 0 && !dividerAt && next == wanted.size()) {
    // Nothing to change, which is the usual case since Refresh runs often. Leaving here keeps the
    // player's scroll position untouched.
    return;
  }
  // Must come before the divider goes in, because dividerAt counts the rows that remain.
  DropChatRows(gone);
  if (dividerAt) {
    for (size_t i = 0; i < wanted.size(); ++i) {
      if (!wanted[i].message) {
        chatRowItems.insert(chatRowItems.begin() + static_cast<std::ptrdiff_t>(*dividerAt), MakeChatRow(wanted[i]));
        break;
      }
    }
  }
  // next was left at the first wanted row that is not drawn, or at 0 after a full redraw, so one
  // loop serves both cases.
  for (size_t i = next; i < wanted.size(); ++i) chatRowItems.push_back(MakeChatRow(wanted[i]));
  // The rows one under the other from the top.
  float top = 0;
  for (const ClanChatRowItem& item : chatRowItems) {
    // A row is placed by its centre. Rows of height 1 and 2 land at -0.5 and -2.0, and the next
    // one starts at -3.
    if (GameObject* root = item.root.Get()) root->transform()->SetLocalPosition({0, -(top + item.height / 2), -0.01f});
    top += item.height;
  }
  if (auto* rect = content->GetComponent<platform::RectTransform>()) {
    // Never lower than the window, so a chat with few rows still fills it and has nothing to
    // scroll.
    rect->sizeDelta.y = std::max(ChatListHeight(), top);
    rect->Apply();
  }
  if (RichTextLabel* none = noMessageText.Get()) none->gameObject()->SetActive(chatRowItems.empty());
  // Last, once the content has its final height.
  UpdateScrollPos(old);
}

void ClanMainPanel::UpdateScrollPos(float old) {
  // A second change in the same frame replaces the waiting routine, so the jump happens once,
  // after the last of them.
  StopOwnRoutinesWithTag("UpdateScrollPos");
  if (!gameObject()->activeInHierarchy()) {
    // Not drawn yet: the list opens at the bottom.
    if (platform::ScrollView* view = chatScroll.Get()) view->SetVerticalNormalizedPosition(0);
    return;
  }
  // 0 is the bottom, and a reader within 0.075 of it counts as following the chat; someone reading
  // further up is left alone. The flag is only ever added to here, so a replaced routine does not
  // lose an earlier wish to follow.
  followToBottomAtFrameEnd = followToBottomAtFrameEnd || old <= 0.075f;
  // The handle is passed as a parameter and not captured. A coroutine copies its parameters into
  // its frame, while the captures of this temporary lambda would be gone when it resumes at the
  // end of the frame.
  StartRoutine("UpdateScrollPos", [](platform::Handle<ClanMainPanel> self) -> platform::Routine {
    co_await platform::EndOfFrame{};
    ClanMainPanel* panel = self.Get();
    platform::ScrollView* view = panel ? panel->chatScroll.Get() : nullptr;
    if (!view) co_return;
    if (panel->followToBottomAtFrameEnd || panel->scrollToTheBottomOnChatReceived) {
      // A list still gliding from a swipe would move away from the position set next.
      view->StopMovement();
      view->SetVerticalNormalizedPosition(0);
      // Used up by the jump, so one own post brings the list down once and later messages leave
      // the reader in peace.
      panel->scrollToTheBottomOnChatReceived = false;
    }
    panel->followToBottomAtFrameEnd = false;
  }(platform::Handle<ClanMainPanel>(this)));
}

float ClanMainPanel::KeyboardShift(float totalHeight) {
  // The height is in chat units. A chat of 6 units rises by 2.5, one of 4 not at all, since so few
  // rows do not reach down to where they would be covered.
  if (totalHeight >= 8.1f) return 7.399008f;
  if (totalHeight >= 5.4f) return 2.5f;
  return 0;
}

namespace {
// Moves the chat list up by rise (down when negative); the top mask stays, so the rows that
// rise above the list's top edge go under it.
void RaiseChatList(platform::ScrollView& view, float rise) {
  // Moves the viewport and not the content, so the scroll position inside it stays as the player
  // left it.
  platform::RectTransform* viewport = view.viewport.Get();
  if (!viewport) return;
  viewport->anchoredPosition.y += rise;
  viewport->Apply();
}
}  // namespace

void ClanMainPanel::MoveMessagesUp() {
  if (messagesMovedUp) return;
  const float shift = KeyboardShift(totalMessageHeight);
  if (shift <= 0) return;
  // The amount is stored because rows may arrive while the keyboard is up. Asking KeyboardShift
  // again on the way down could give another value and leave the list out of place.
  amountToShiftMessagesWhenKeyboardIsOpen = shift;
  platform::ScrollView* view = chatScroll.Get();
  if (!view) return;
  RaiseChatList(*view, shift * kChatUnit);
  messagesMovedUp = true;
}

// Takes back exactly what MoveMessagesUp added. Calling it with the list already down does
// nothing, which lets ShowTab and Update both call it without asking.
void ClanMainPanel::MoveMessagesDown() {
  if (!messagesMovedUp) return;
  messagesMovedUp = false;
  platform::ScrollView* view = chatScroll.Get();
  if (!view) return;
  RaiseChatList(*view, -amountToShiftMessagesWhenKeyboardIsOpen * kChatUnit);
}

// Finds the row's present index, as it falls whenever older rows are dropped. -1 means gone or
// another tab, and OpenRow ignores it.
int ClanMainPanel::RowOfMessage(std::int64_t id) const {
  if (tab != ClanTab::Chat) return -1;
  for (size_t i = 0; i < chatRowItems.size(); ++i) {
    if (chatRowItems[i].messageId == id) return static_cast<int>(i);
  }
  return -1;
}

// The messages behind the rows, without the divider. ChatRows returns its list by value, so moving
// the messages out leaves the model's cache whole.
std::vector<ClanMessage> ClanMainPanel::ShownMessages() const {
  std::vector<ClanMessage> messages;
  if (tab != ClanTab::Chat) return messages;
  for (ClanChatRow& row : ChatRows()) {
    if (row.message) messages.push_back(std::move(*row.message));
  }
  return messages;
}

void ClanMainPanel::InitChat() {
  const ClanModel* m = Model();
  // Runs once per clan. Refresh clears isInit when the player has none, so the next clan's chat is
  // set up again.
  if (isInit || !m || !m->myClan) return;
  isInit = true;
  // Comes before SyncChatRows in Refresh, so the divider is already chosen when the first rows are
  // drawn.
  ParseReceivedMessages(m->cachedClanMessages);
  UpdateChatWindowScrollSizeByVisibleObjects();
}

// Fits the list between the two boxes that come and go, the holiday's above and the check-in's
// below. The drawn rows keep their places; only the window and the least height of the content
// change.
void ClanMainPanel::UpdateChatWindowScrollSizeByVisibleObjects() {
  const ClanModel* m = Model();
  const bool holiday = ClanHooks::Get().isHolidayEventRunning();
  // The bar is built once and then only shown or hidden. A hook that returns none is asked again
  // at the next call.
  if (holiday && !holidayClanProgressBar.Get()) {
    if (GameObject* bar = ClanHooks::Get().buildHolidayClanProgress(holidayClanProgressContainer.Get())) {
      holidayClanProgressBar = bar;
    }
  }
  Show(holidayClanProgressContainer, holiday);
  const bool checkIn = m && m->ClanCheckInCollectTimestamp != DateTime::MaxValue;
  Show(checkInContainer, checkIn);
  // The base is the height with both boxes in view. A hidden box gives its height to the list, so
  // with neither shown both are added.
  scrollPreferredHeight = SCROLL_LAYOUT_ELEMENT_PREFERRED_HEIGHT + (holiday ? 0 : kHolidayContainerMinHeight) +
                          (checkIn ? 0 : kCheckInContainerMinHeight);
  if (GameObject* mask = topMask.Get()) {
    // The holiday box takes its room from the top, so the mask's upper edge goes down by its
    // height.
    const float top = kChatAreaTop - (holiday ? kHolidayContainerMinHeight * kChatUnit : 0);
    platform::Vector3 at = mask->transform()->localPosition();
    at.y = top;
    mask->transform()->SetLocalPosition(at);
  }
  platform::ScrollView* view = chatScroll.Get();
  platform::RectTransform* viewport = view ? view->viewport.Get() : nullptr;
  if (!viewport) return;
  // The keyboard may be up when a box appears. Its shift is added again, or the list would drop
  // behind the keyboard and MoveMessagesDown would later lower it too far.
  const float rise = messagesMovedUp ? amountToShiftMessagesWhenKeyboardIsOpen * kChatUnit : 0;
  viewport->sizeDelta.y = ChatListHeight();
  viewport->anchoredPosition.y = -ChatListHeight() / 2 + rise;
  viewport->Apply();
  // The touch area is a copy of the size and does not follow by itself.
  view->hitSize = viewport->sizeDelta;
  if (GameObject* content = chatContent.Get()) {
    if (auto* rect = content->GetComponent<platform::RectTransform>()) {
      float rows = 0;
      for (const ClanChatRowItem& item : chatRowItems) rows += item.height;
      // The same rule as in SyncChatRows: the rows' height, but at least the window's.
      rect->sizeDelta.y = std::max(ChatListHeight(), rows);
      rect->Apply();
    }
  }
}

// Handles messages the player now sees: sets the divider, reacts to special ones and marks them
// read. The order is fixed, since the first two steps use the unread count that the last one
// clears.
void ClanMainPanel::ParseReceivedMessages(const std::vector<ClanMessage>& messages) {
  ClanModel* m = Model();
  if (!m) return;
  const int unread = m->NumberOfNewMessages();
  // The unread messages are the last ones of the list. With 10 messages and 3 unread the search
  // starts at index 7. More unread than messages gives no divider, as its place would lie before
  // the list.
  if (!newMessagesDividerShown && unread > 0 && static_cast<size_t>(unread) <= messages.size()) {
    // Before the first unread message that makes a row; none when no row follows.
    for (size_t i = messages.size() - static_cast<size_t>(unread); i < messages.size(); ++i) {
      if (!ChatLine(messages[i])) continue;
      dividerBeforeId = messages[i].id;
      // Stays set until the player is without a clan, so the divider keeps its first place when
      // more messages come in.
      newMessagesDividerShown = true;
      break;
    }
  }
  ScanAndRunMessageBehaviour(messages);
  // What the chat shows is read.
  m->SetNumberOfNewMessages(0);
}

void ClanMainPanel::ScanAndRunMessageBehaviour(const std::vector<ClanMessage>& messages) {
  ClanModel* m = Model();
  if (!m) return;
  // A raid that ended among the new messages changes the clans' standings.
  const size_t unread = static_cast<size_t>(std::max(0, m->NumberOfNewMessages()));
  for (size_t i = messages.size() - std::min(unread, messages.size()); i < messages.size(); ++i) {
    const ClanMessageType type = messages[i].clanMessageType;
    if (type == ClanMessageType::RaidCompleted || type == ClanMessageType::RaidClosed ||
        type == ClanMessageType::RaidCompletedBonus) {
      m->clanLeaderboardCacheInvalid = true;
      // One such message is enough; the flag would not change with a second.
      return;
    }
  }
}

// Both spinners stop on any board, good or bad, because a successful post leaves its spinner on
// until this call. Messages are taken in only once the chat is set up; before that InitChat reads
// them from the cache.
void ClanMainPanel::ClanGetMessagesCallback(const std::vector<ClanMessage>& fresh,
                                            const ServerResponse& response) {
  Show(chatSpinner, false);
  Show(stickerSpinner, false);
  if (!response.IsSuccess) {
    FadeNoConnectionIcon();
  } else if (isInit) {
    ParseReceivedMessages(fresh);
  }
  Refresh();
}

void ClanMainPanel::FadeNoConnectionIcon() {
  platform::Sprite* icon = noConnectionIcon.Get();
  if (!icon) return;
  ZVTool::Fade(icon->gameObject(), {1, 1, 1, 1}, {1, 1, 1, 0}, 1.0f);
}

// Turns the field's focus into two events by comparing it with the last frame: gaining it starts
// the connection check, losing it lowers the list.
void ClanMainPanel::Update() {
  const ZVInputFieldScript* script = chatInput.Get();
  const platform::InputField* field = script ? script->InputField() : nullptr;
  const bool focused = field && field->isFocused();
  if (focused && !chatInputFocused_) ChatInputFocused();
  if (!focused && chatInputFocused_) {
    // The keyboard went: the list comes back down.
    CancelInvoke("MoveMessagesUp");
    MoveMessagesDown();
  }
  chatInputFocused_ = focused;
}

// Syncing the server's time serves as the test for a connection. The screen is blocked meanwhile;
// on success the list rises half a second later, on failure the field closes. A held blocker means
// a check is already running.
void ClanMainPanel::ChatInputFocused() {
  ZVTime* clock = ZVTime::instance();
  if (!clock || connectionCheckBlocker_ != -1) return;
  connectionCheckBlocker_ = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ClanMainPanel> self(this);
  // Gives back the blocker for either outcome and returns the panel, or null if it is gone. In
  // that case OnDestroy has already removed the blocker.
  auto release = [self] {
    ClanMainPanel* panel = self.Get();
    if (!panel) return static_cast<ClanMainPanel*>(nullptr);
    if (panel->connectionCheckBlocker_ != -1) ScreenBlocker::Remove(panel->connectionCheckBlocker_);
    panel->connectionCheckBlocker_ = -1;
    return panel;
  };
  clock->SyncServerTime(
      true,
      [release](const DateTime&) {
        ClanMainPanel* panel = release();
        if (!panel) return;
        // Clears a rise left from an earlier focus, so there is at most one waiting.
        panel->CancelInvoke("MoveMessagesUp");
        panel->Invoke("MoveMessagesUp", 0.5f, [self = platform::Handle<ClanMainPanel>(panel)] {
          if (ClanMainPanel* live = self.Get()) live->MoveMessagesUp();
        });
      },
      [release] {
        ClanMainPanel* panel = release();
        if (!panel) return;
        if (ZVInputFieldScript* input = panel->chatInput.Get()) {
          // Closing the field puts the keyboard away, as nothing could be sent. The flag below is
          // cleared with it.
          if (platform::InputField* f = input->InputField()) f->DeactivateInputField();
        }
        panel->chatInputFocused_ = false;
        panel->FadeNoConnectionIcon();
      });
}

// The open tab as plain text. Chat and members give their full lists; only the information tab is
// held to the fixed rows.
std::vector<std::string> ClanMainPanel::ShownLines() const {
  std::vector<std::string> lines;
  const ClanModel* m = Model();
  if (!m || !m->myClan) return lines;
  const Clan& clan = *m->myClan;
  if (tab == ClanTab::Chat) {
    // The chat scrolls: every row.
    for (ClanChatRow& row : ChatRows()) lines.push_back(std::move(row.line));
    return lines;
  } else if (tab == ClanTab::Members) {
    if (const ClanMemberListSubPanel* list = memberList.Get()) return list->ShownLines();
  } else {
    lines = ClanInfoSubPanel::Lines(clan, true);
  }
  if (static_cast<int>(lines.size()) > kShownRows) {
    // Keeps the last lines when there are too many: with kShownRows at 10 and 12 lines, the first
    // two would go.
    lines.erase(lines.begin(), lines.end() - kShownRows);
  }
  return lines;
}

std::vector<ClanMember> ClanMainPanel::ShownMembers() const {
  const ClanMemberListSubPanel* list = memberList.Get();
  return list ? list->members : std::vector<ClanMember>();
}

// The index means something else on each tab. In the chat it leads to a message id, looked up
// again in the cache, so a message that has left it opens nothing. On the members tab the list's
// own row handles the tap.
void ClanMainPanel::OpenRow(int row) {
  if (tab == ClanTab::Chat) {
    // The divider opens nothing.
    if (row < 0 || row >= static_cast<int>(chatRowItems.size()) || !chatRowItems[static_cast<size_t>(row)].messageId) return;
    const ClanModel* m = Model();
    if (!m) return;
    const std::int64_t id = *chatRowItems[static_cast<size_t>(row)].messageId;
    for (const ClanMessage& message : m->cachedClanMessages) {
      if (message.id == id) {
        OpenChatRow(message);
        return;
      }
    }
    return;
  }
  const ClanMemberListSubPanel* list = memberList.Get();
  if (tab != ClanTab::Members || !list || row < 0 || row >= static_cast<int>(list->rows.size())) return;
  if (ClanMemberListItemScript* item = list->rows[static_cast<size_t>(row)].Get()) item->InfoButtonHandler();
}

// Sorts the tap by kind. Text and stickers lead to the sender's profile pop-up, shared things open
// what they carry, and other kinds do nothing, not even the tap sound.
void ClanMainPanel::OpenChatRow(const ClanMessage& message) {
  PanelModel* panels = PanelModel::instance();
  switch (message.clanMessageType) {
    case ClanMessageType::Message:
    // No PlayTap here, because ShowProfilePopup plays it.
    case ClanMessageType::ClanSticker: ShowProfilePopup(message.memberPlayerId); return;
    case ClanMessageType::BuildShare: {
      PlayTap();
      const SkillTreeStringReader reader(message.message, false);
      // A shared build may come from a skill tree that has since changed. The reader is asked
      // first, and the player gets an alert in place of the overview.
      if (!reader.IsOutdated()) {
        PanelFactory::CreateSkillTreeOverviewPanel(reader, message.memberName, false);
      } else if (panels) {
        panels->CreateAlertPanel("OUTDATED_SHARED_SKILLTREE_TITLE", "OUTDATED_SHARED_SKILLTREE_DESC");
      }
      return;
    }
    case ClanMessageType::TournamentResultsShare:
    case ClanMessageType::ATResultsShare:
      PlayTap();
      ClanHooks::Get().openTournamentShare(message.message,
                                           message.clanMessageType == ClanMessageType::ATResultsShare);
      return;
    case ClanMessageType::RaidAttackSummaryShare:
      PlayTap();
      // The hook does the opening and answers whether it could; a false answer is taken as an
      // outdated share.
      if (!ClanHooks::Get().openSharedAttack(message.message) && panels) {
        panels->CreateAlertPanel("OUTDATED_SHARED_ATTACK_TITLE", "OUTDATED_SHARED_ATTACK_DESC");
      }
      return;
    default: return;
  }
}

void ClanMainPanel::ShowProfilePopup(const std::string& playerId) {
  GameObject* popup = profilePopup.Get();
  if (!popup) return;
  PlayTap();
  // Kept for the view-profile button, which does not know which row opened the pop-up.
  memberPlayerId = playerId;
  popup->SetActive(true);
  // Grows from the present scale: 0.5 after building or closing, or full size already when another
  // row is tapped with the pop-up open.
  platform::TweenService::Instance().Scale(popup, {1, 1, 1}, 0.1f).SetEase(platform::Ease::Linear);
}

// Looks the sender up among the clan's present members, because a message can outlast its writer's
// membership. No id and no such member each give an alert of their own.
void ClanMainPanel::ViewProfileButtonPressedHandler() {
  PlayTap();
  PanelModel* panels = PanelModel::instance();
  if (memberPlayerId.empty()) {
    if (panels) panels->CreateAlertPanel("ERROR_HEADER", "ERROR_PROCESSING_REQUEST");
    return;
  }
  const ClanModel* m = Model();
  const ClanMember* member = m && m->myClan ? m->myClan->GetMember(memberPlayerId) : nullptr;
  if (member) {
    ClanHooks::Get().openMemberProfile(*member, true, false);
  } else if (panels) {
    panels->CreateAlertPanel("ERROR_HEADER", L("NOT_IN_CLAN"));
  }
}

void ClanMainPanel::CloseViewProfileButtonPressedHandler() {
  GameObject* popup = profilePopup.Get();
  if (!popup) return;
  // The tween has to be cancelled first, or it would go on enlarging the pop-up after the scale is
  // reset. ShowTab calls this on leaving the chat whether or not it is open.
  platform::TweenService::Instance().Cancel(popup, false);
  popup->transform()->SetLocalScale({0.5f, 0.5f, 1});
  popup->SetActive(false);
}

// Joins in three steps: the player picks tags in the filter panel, the server returns fitting
// clans, and InstaJoinFiltered tries the best of them.
void ClanMainPanel::InstaJoin() {
  ClanTagsFilterPanelScript* filter =
      PanelFactory::CreateClanFilterPanel(ClanSearchConfig::DefaultConfig(), ClanFilterType::INSTA_JOIN);
  if (!filter) return;
  platform::Handle<ClanMainPanel> self(this);
  platform::Handle<ClanTagsFilterPanelScript> chosen(filter);
  filter->yesButtonDelegate.ConnectForever([self, chosen](PanelScript*) {
    ClanTagsFilterPanelScript* f = chosen.Get();
    ClanController* c = Controller();
    if (!f || !c) return;
    // Copied out of the filter panel now, since the answer arrives later, when that panel may have
    // closed.
    const ClanSearchConfig config = f->GetSearchConfig();
    const int blocker = ScreenBlocker::Add(true, 0.5f);
    c->ClanFilter(
        [self, config, blocker](bool success, const std::vector<Clan>& clans) {
          ScreenBlocker::Remove(blocker);
          if (ClanMainPanel* panel = self.Get()) panel->InstaJoinFiltered(success, clans, config);
        },
        config);
  });
}

// The success flag has no name because it makes no difference: an error and an empty result both
// lead to the ordinary search. The list is taken by value so it can be sorted here.
void ClanMainPanel::InstaJoinFiltered(bool, std::vector<Clan> clans, const ClanSearchConfig& config) {
  ClanController* c = Controller();
  if (clans.empty() || !c) {
    PanelFactory::CreateClanSearchPanel();
    return;
  }
  // Most matching tags first. The sort is stable, so clans with equal counts keep the server's
  // order: counts of 1, 3, 3 put the second clan in front.
  std::stable_sort(clans.begin(), clans.end(), [&config](const Clan& a, const Clan& b) {
    return a.GetClanTagMatchCount(config.tags) > b.GetClanTagMatchCount(config.tags);
  });
  // Kept in the panel, because the join's answer comes after this call has ended. If the join
  // fails, the search panel opens with this list and does not search again.
  lastFilteredList = clans;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ClanMainPanel> self(this);
  c->ClanJoin(clans.front().clanCode, [self, blocker](bool success) {
    ScreenBlocker::Remove(blocker);
    if (success) {
      // The new clan's raid, whatever the last refresh of the old one.
      ClanHooks::Get().refreshRaid({});
      return;
    }
    if (ClanMainPanel* panel = self.Get()) PanelFactory::CreateClanSearchPanel(&panel->lastFilteredList);
  }, clans.front(), "", true, false);
}

// Draws the whole panel from the model and can be called at any time. It changes nothing on the
// server, but on the chat tab InitChat may mark messages as read.
void ClanMainPanel::Refresh() {
  ClanModel* m = Model();
  const bool inClan = m && m->myClan;
  Show(entryGroup, !inClan);
  Show(clanGroup, inClan);
  if (!inClan) {
    // Another clan's chat starts afresh.
    isInit = newMessagesDividerShown = false;
    dividerBeforeId.reset();
    // ChatRows is empty without a clan, so this removes the old clan's rows.
    SyncChatRows();
    SetTitle("CLAN_TITLE");
    if (RichTextLabel* heading = title.Get()) heading->gameObject()->SetActive(true);
    return;
  }
  // The clan's name heads the panel in the title's place.
  if (RichTextLabel* heading = title.Get()) heading->gameObject()->SetActive(false);
  if (tab == ClanTab::Chat) {
    InitChat();
    SyncChatRows();
  }
  // The chat scrolls its own rows; the other tabs show the fixed ones.
  Show(chatPage, tab == ClanTab::Chat);
  for (const auto& row : rows) {
    // The fixed rows serve the information tab alone; the raid tab and the chat hide them.
    if (RichTextLabel* label = row.Get()) label->gameObject()->SetActive(tab == ClanTab::Info);
  }
  if (ClanMemberListSubPanel* list = memberList.Get()) list->gameObject()->SetActive(tab == ClanTab::Members);
  const Clan& clan = *m->myClan;
  Show(rowsGroup, tab != ClanTab::Raid);
  Show(infoButtons, tab == ClanTab::Info);
  if (tab == ClanTab::Info) UpdateInfoHolidayProgress();
  if (platform::Button* b = editSettingsButton.Get()) {
    // Whether a player may edit depends on their role, which can change while the panel is open,
    // so it is asked on each redraw.
    b->gameObject()->SetActive(ClanInfoSubPanel::CanEditSettings());
  }
  Show(raidGroup, tab == ClanTab::Raid);
  // Verbatim because the name is typed by players and the label reads sprite and colour tags.
  SetText(clanName, ClanMessageText::Verbatim(clan.name));
  SetText(memberCount, LocalizationModel::GetLocalizedStringFormat(
                       "CLAN_MEMBERS_COUNT", clan.MemberCount(), ServerVarsModel::clanMaxMembers));
  const std::vector<std::string> lines = tab == ClanTab::Info ? ShownLines() : std::vector<std::string>();
  // Goes over all rows, not just the filled ones, so lines left from a longer text are blanked and
  // their plates hidden.
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string text = i < lines.size() ? lines[i] : "";
    SetText(rows[i], text);
    clan_ui::ShowInfoLinePlate(rows[i].Get(), text);
  }
  UpdateClanCheckIn();
  // Follows the drawing above: the text is right at once and the timer takes over from the next
  // second.
  CheckAndRunClanCheckInTimer();
}

void ClanMainPanel::UpdateInfoHolidayProgress() {
  // The own clan's progress while a holiday event runs, when there is a bar to show.
  const bool running = ClanHooks::Get().isHolidayEventRunning();
  // This bar is a separate one from the chat page's, built when first needed and then kept.
  if (running && !infoHolidayProgressBar.Get()) {
    if (GameObject* bar = ClanHooks::Get().buildHolidayClanProgress(infoHolidayContainer.Get())) {
      infoHolidayProgressBar = bar;
    }
  }
  Show(infoHolidayContainer, running && infoHolidayProgressBar.Get());
}

void ClanMainPanel::UpdateClanCheckIn() {
  const ClanModel* m = Model();
  if (!m || !m->myClan) return;
  const bool ready = m->CanCollectClanCheckIn();
  // A chest that cannot be opened yet is drawn at half brightness.
  const platform::Color chest = ready ? platform::Color{1, 1, 1, 1} : platform::Color{0.5f, 0.5f, 0.5f, 1};
  for (const auto& sprite : {chestTop, chestBottom}) {
    if (platform::Sprite* look = sprite.Get()) look->color = chest;
  }
  if (ready) {
    SetText(checkInText, L("CLAN_CHECK_IN_REWARD_AVAILABLE"));
  } else {
    // The time may run out a moment before the model calls the check-in ready. A negative rest is
    // shown as zero.
    const TimeSpan left = m->ClanCheckInCollectTimestamp - ZVTime::currentTimeUTC();
    SetText(checkInText, LocalizationModel::GetLocalizedStringFormat(
                             "CLAN_CHECK_IN_NEXT_COLLECT", ZVTool::ShowTimeSpan(left > TimeSpan() ? left : TimeSpan())));
  }
  if (platform::Button* b = checkInButton.Get()) b->gameObject()->SetActive(ready);
}

void ClanMainPanel::CheckAndRunClanCheckInTimer() {
  // Refresh comes here often. Without the cancel each call would add one more timer.
  CancelInvoke("RunClanCheckInTimer");
  const ClanModel* m = Model();
  if (!m || !m->myClan || m->CanCollectClanCheckIn()) return;
  InvokeRepeating("RunClanCheckInTimer", 1.0f, 1.0f, [this] {
    const ClanModel* model = Model();
    // Once collectable the countdown stops and the box offers the reward.
    if (!model || !model->myClan || model->CanCollectClanCheckIn()) CancelInvoke("RunClanCheckInTimer");
    // Runs on the tick that cancels the timer too. That last call is the one that swaps the
    // countdown for the reward.
    UpdateClanCheckIn();
  });
}

void ClanMainPanel::CheckRefreshCooldown() {
  const ClanController* c = Controller();
  // Without a controller this is zero and the button is left as it stands.
  const double seconds = c ? c->GetSecondsUntilNextCooldown() : 0;
  if (seconds <= 0) return;
  if (platform::Button* b = refreshButton.Get()) {
    // The look and the state are set separately: interactable stops the taps, the darker colour
    // shows it.
    b->interactable = false;
    if (auto* look = b->gameObject()->GetComponent<platform::Sprite>()) look->color = kDisabledGray;
  }
  CancelInvoke("EnableRefreshButton");
  // Rounded up, so the button does not wake before the controller allows a refresh: 2.3 seconds
  // wait 3. The cancel above keeps an older, shorter wait from ending this one early.
  Invoke("EnableRefreshButton", static_cast<float>(std::ceil(seconds)), [this] { EnableRefreshButton(); });
}

void ClanMainPanel::EnableRefreshButton() {
  if (platform::Button* b = refreshButton.Get()) {
    b->interactable = true;
    if (auto* look = b->gameObject()->GetComponent<platform::Sprite>()) look->color = kGray;
  }
}

void ClanMainPanel::PostTyped() {
  // The field's limit does not bind text set in other ways, so the cut is made again on what is
  // actually sent. An empty text sends nothing and leaves the field alone.
  const std::string text = ClanMessageText::CutToUnits(Typed(chatInput), 255);
  if (text.empty()) return;
  ClanSendMessage(text, ClanMessageType::Message);
  if (ZVInputFieldScript* script = chatInput.Get()) {
    // The field is emptied as soon as the post is under way, so the player can type the next
    // message without waiting for the answer.
    if (platform::InputField* field = script->InputField()) field->SetText("");
  }
}

void ClanMainPanel::ClanSendMessage(const std::string& message, ClanMessageType messageType) {
  ClanController* c = Controller();
  if (!c) return;
  // Shown before the call, so an answer that comes at once can still hide it.
  Show(chatSpinner, true);
  platform::Handle<ClanMainPanel> self(this);
  c->ClanPostMessage(message, messageType, [self](bool success) {
    if (ClanMainPanel* panel = self.Get()) panel->ClanPostMessageHandler(success);
  });
}

void ClanMainPanel::ClanPostMessageHandler(bool success) {
  if (success) {
    // The spinner turns on until the board that carries the post, which scrolls to the bottom.
    scrollToTheBottomOnChatReceived = true;
    return;
  }
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel("ERROR_HEADER", "CLAN_CHAT_FAILED_MESSAGE_SEND");
  }
  // Only a failure stops the spinner here. After a success ClanGetMessagesCallback does it.
  Show(chatSpinner, false);
}

void ClanMainPanel::StickerMessageAttemptHandler(bool isSpam) {
  // A sticker held back as spam is not sent, so no board would come to stop the spinner.
  if (!isSpam) Show(stickerSpinner, true);
}

void ClanMainPanel::PostStickerMessageCompletion(bool success) {
  if (success) {
    // A sticker that went out scrolls the next rows to the bottom, as a text does.
    scrollToTheBottomOnChatReceived = true;
    return;
  }
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel("ERROR_HEADER", "CLAN_CHAT_FAILED_MESSAGE_SEND");
  }
  Show(stickerSpinner, false);
}

// ---- creation and settings ----

bool ClanCreatePanel::IsValidName(const std::string& name) {
  return ClanNameRule::IsValid(name);
}

void ClanCreatePanel::OnDestroy() {
  connections_.clear();
  // The blocker is held while the on-screen keyboard is open, and the panel can close with it
  // still up.
  if (screenBlockedId != -1) ScreenBlocker::Remove(screenBlockedId);
  screenBlockedId = -1;
  PanelScript::OnDestroy();
}

// Blocks the screen for as long as the on-screen keyboard is visible. The id doubles as the memory
// of the last frame: -1 means no blocker, so one is added and removed just once per opening.
void ClanCreatePanel::Update() {
  const bool keyboard = platform::TouchScreenKeyboard::visible();
  if (keyboard && screenBlockedId == -1) {
    screenBlockedId = ScreenBlocker::Add(999.0f, false, 0.5f);
  } else if (!keyboard && screenBlockedId != -1) {
    ScreenBlocker::Remove(screenBlockedId);
    screenBlockedId = -1;
  }
}

// Connects the buttons for both modes; those a mode does not use are hidden by Init. Unlike the
// main panel's helper, this one adds no tap sound, so the handlers that want one call PlayTap.
void ClanCreatePanel::Wire() {
  auto on = [this](const platform::Handle<platform::Button>& b, std::function<void()> action) {
    if (platform::Button* button = b.Get()) {
      connections_.push_back(button->onClick.Connect(std::move(action)));
    }
  };
  on(saveButton, [this] { SaveButtonClicked(); });
  on(nameChangeButton, [this] { NameChangeButtonPressed(); });
  on(refreshCodeButton, [this] { RefreshPassCodeButtonPressed(); });
  on(stageLeft, [this] { PlayTap(); StepStage(-1); });
  on(stageRight, [this] { PlayTap(); StepStage(1); });
  on(raidLeft, [this] { PlayTap(); StepRaidLevel(-1); });
  on(raidRight, [this] { PlayTap(); StepRaidLevel(1); });
  on(kickLeft, [this] { StepKickDays(-1); });
  on(kickRight, [this] { StepKickDays(1); });
  on(autoRaidButton, [this] {
    autoRaidEnabled = !autoRaidEnabled;
    UpdateText();
  });
  on(autoRaidHelpButton, [] { PanelFactory::CreateClanAutoRaidInfoPanel(); });
  on(privacyButton, [this] {
    PlayTap();
    // Switches between 0 for public and 1 for private. Nothing goes to the server until the panel
    // is saved or created.
    privacyIndex = 1 - privacyIndex;
    // The pass code shows for a clan that is private now and stays private.
    Show(platform::Handle<GameObject>(passCodeText.Get() ? passCodeText.Get()->gameObject() : nullptr),
         isSetting && privacyIndex == 1 && Model() && Model()->myClan && Model()->myClan->isPrivateClan);
    UpdateText();
  });
  on(visibilityButton, [this] {
    PlayTap();
    visibilityIndex = 1 - visibilityIndex;
    UpdateText();
  });
  on(iconButton, [this] {
    PlayTap();
    platform::Handle<ClanCreatePanel> self(this);
    if (ClanChooseIconPanelScript* picker = PanelFactory::CreateClanChooseIconPanel()) {
      // The picker opens on the icon chosen now and reports the new one through the handle, since
      // it may outlast this panel.
      picker->SpawnListItems(currentSelectedIconID, [self](int icon) {
        if (ClanCreatePanel* panel = self.Get()) panel->UpdateClanIconSprite(icon);
      });
    }
  });
  // The tag buttons do not differ in what they do: whichever is pressed, the picker shows the
  // whole set.
  for (const auto& tag : clanTagButtons) on(tag, [this] { OnClanTagButtonClick(); });
  if (ClanModel* m = Model()) {
    connections_.push_back(m->ClanNameChangedDelegate.Connect([this](const std::string& name) {
      if (ZVInputFieldScript* script = nameInput.Get()) {
        // The name field cannot be typed in while editing settings. A rename made in its own panel
        // arrives through this event.
        if (platform::InputField* field = script->InputField()) field->SetText(name);
      }
      UpdateText();
    }));
  }
}

namespace {
// The position of `value` in `list` (the first equal one), else 0.
template <typename T>
int IndexOf(const std::vector<T>& list, T value) {
  // A stored setting that the list does not offer therefore shows as the first choice.
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}
int Wrap(int index, int by, size_t size) {
  if (size == 0) return 0;
  const int n = static_cast<int>(size);
  // The second addition is needed because % keeps the sign in C++. Index 0 stepped by -1 in a list
  // of 4 gives -1, then 3, the last entry; index 3 stepped by 1 gives 0.
  return ((index + by) % n + n) % n;
}
void SetInput(const platform::Handle<ZVInputFieldScript>& input, const std::string& text, bool editable) {
  ZVInputFieldScript* script = input.Get();
  platform::InputField* field = script ? script->InputField() : nullptr;
  if (!field) return;
  field->SetText(text);
  // A field that may not be edited still shows its text.
  field->readOnly = !editable;
}
void Enable(const platform::Handle<platform::Button>& b, bool shown) {
  if (platform::Button* button = b.Get()) button->gameObject()->SetActive(shown);
}
}  // namespace

// Sets the panel up for one of its two modes. The lists are filled before any index is looked up
// in them, and the drawing calls come last, when the values are settled. It runs once per panel,
// as it also calls Wire.
void ClanCreatePanel::Init(bool isSettingsPanel) {
  const ClanModel* m = Model();
  const Clan* clan = m && m->myClan ? &*m->myClan : nullptr;
  // Settings need a clan. Asked for without one, the panel falls back to creating.
  isSetting = isSettingsPanel && clan;
  stageRequirementList = ServerVarsModel::clanStageRequirements;
  raidLevelRequirementList = ServerVarsModel::clanRaidLevelRequirements;
  // The lists come from the server and may be empty. One entry of 0 keeps the indexing in
  // UpdateText and SaveButtonClicked within bounds.
  if (stageRequirementList.empty()) stageRequirementList = {0};
  if (raidLevelRequirementList.empty()) raidLevelRequirementList = {0};
  // A new clan, or a stored icon the game does not know, starts with icon 1.
  currentSelectedIconID = clan && ClanIcons::IsIcon(clan->clanIconID) ? clan->clanIconID : 1;
  SetText(costText, std::to_string(ServerVarsModel::createClanCost));
  Wire();
  if (isSetting) {
    SetTitle("CLAN_SETTINGS_TITLE");
    SetDescription("CLAN_SETTINGS_DESC");
    // Read-only, because a rename has a waiting time and goes through the panel behind the name
    // button.
    SetInput(nameInput, clan->name, false);
    SetInput(descriptionInput, clan->description, true);
    const ClanMember* me = m->player();
    // me can be null when the player is not found among the members. The button then hides, and
    // the role below counts as a plain member's.
    Enable(nameChangeButton, me && ParseClanRole(me->clanRole) == ClanRole::Leader);
    privacyIndex = clan->isPrivateClan ? 1 : 0;
    visibilityIndex = clan->countryCode.empty() ? 0 : 1;
    stageRequirementIndex = IndexOf(stageRequirementList, clan->stageRequirement);
    raidLevelRequirementIndex = IndexOf(raidLevelRequirementList, clan->raidLevelRequirement);
    autoKickDaysIndex = IndexOf(autoKickDaysList, clan->autoKickDays);
    autoRaidEnabled = clan->AutoRaidEnabled;
    clanTags = std::set<ClanTag>(clan->Tags.begin(), clan->Tags.end());
    Show(platform::Handle<GameObject>(passCodeText.Get() ? passCodeText.Get()->gameObject() : nullptr),
         clan->isPrivateClan);
    SetText(passCodeText, ClanMessageText::Verbatim(clan->passCode.value_or("")));
    // The frame's yes and no buttons belong to creating; here the save button stands in their
    // place.
    HideYesButton();
    HideNoButton();
    Show(platform::Handle<GameObject>(costText.Get() ? costText.Get()->gameObject() : nullptr), false);
    const ClanRole role = me ? ParseClanRole(me->clanRole) : ClanRole::Member;
    // Leaders and co-leader admins keep the controls. Others see the same panel with nothing to
    // change.
    if (role != ClanRole::Leader && role != ClanRole::CoLeaderAdmin) InitSettingsPanelForNonLeader();
  } else {
    SetTitle("CLAN_CREATE");
    SetDescription("CLAN_CREATE_DESC");
    Enable(nameChangeButton, false);
    Enable(saveButton, false);
    Enable(refreshCodeButton, false);
    // A clan has its code and pass code only once it exists.
    Show(platform::Handle<GameObject>(codeText.Get() ? codeText.Get()->gameObject() : nullptr), false);
    Show(platform::Handle<GameObject>(passCodeText.Get() ? passCodeText.Get()->gameObject() : nullptr),
         false);
  }
  // The name field takes the middle when no rename button stands beside it.
  if (ZVInputFieldScript* name = nameInput.Get()) {
    const platform::Button* rename = nameChangeButton.Get();
    platform::Vector3 at = name->transform()->localPosition();
    // Comes after both modes have decided on the rename button, since the place depends on whether
    // it shows.
    at.x = rename && rename->gameObject()->activeSelf() ? -0.4f : 0;
    name->transform()->SetLocalPosition(at);
  }
  UpdateClanIconSprite(currentSelectedIconID);
  UpdateTagListDisplay(clanTags);
  UpdateText();
}

void ClanCreatePanel::InitSettingsPanelForNonLeader() {
  // The handlers for saving, tags and the pass code also test this flag, so hiding the buttons is
  // not the only bar.
  canEdit = false;
  // Model and clan are used without a test: Init calls this only in settings mode, which it has
  // already tied to an existing clan.
  SetInput(descriptionInput, Model()->myClan->description, false);
  for (const auto* b : {&privacyButton, &visibilityButton, &stageLeft, &stageRight, &raidLeft,
                        &raidRight, &kickLeft, &kickRight, &autoRaidButton, &refreshCodeButton,
                        &iconButton, &saveButton}) {
    if (platform::Button* button = b->Get()) {
      button->interactable = false;
      // The icon button remains because it is also the picture of the clan's icon; it just cannot
      // be pressed.
      if (b != &iconButton) button->gameObject()->SetActive(false);
    }
  }
  for (const auto& tag : clanTagButtons) {
    if (platform::Button* button = tag.Get()) button->interactable = false;
  }
}

// Rewrites the texts from the indices and flags, so a handler changes its value and calls this
// without touching a label. The hints are set again as well.
void ClanCreatePanel::UpdateText() {
  for (auto [input, key] : {std::pair{&nameInput, "CLAN_CREATE_NAME_PLACEHOLDER"},
                            std::pair{&descriptionInput, "CLAN_CREATE_DESCRIPTION_PLACEHOLDER"}}) {
    if (ZVInputFieldScript* script = input->Get()) {
      if (platform::Label* hint = script->placeholder.Get()) hint->SetText(L(key));
    }
  }
  SetText(privacyText, L(privacyIndex == 1 ? "PRIVATE" : "PUBLIC"));
  SetText(visibilityText,
          visibilityIndex == 1 ? ClanCountryName(ClanHooks::Get().countryCode()) : L("GLOBAL"));
  // An empty list reads as 0. The index needs no test because IndexOf and Wrap keep it within the
  // list.
  auto at = [](const auto& list, int i) { return list.empty() ? 0 : list[static_cast<size_t>(i)]; };
  SetText(stageText, std::to_string(at(stageRequirementList, stageRequirementIndex)));
  SetText(raidText, std::to_string(at(raidLevelRequirementList, raidLevelRequirementIndex)));
  const int days = static_cast<int>(autoKickDaysList[static_cast<size_t>(autoKickDaysIndex)]);
  // Zero days means the automatic kick is off, so the word takes the number's place.
  SetText(kickText, days == 0 ? L("OFF") : std::to_string(days) + "<space=0.2em>" + L("DAYS"));
  SetText(autoRaidText, L(autoRaidEnabled ? "ON" : "OFF"));
  const ClanModel* m = Model();
  if (m && m->myClan) {
    SetText(codeText, L("CLAN_CODE") + ": " + ClanMessageText::Verbatim(m->myClan->clanCode));
    // The rename waits for its allowed time.
    if (platform::Button* b = nameChangeButton.Get()) {
      if (auto* look = b->gameObject()->GetComponent<platform::Sprite>()) {
        // Only the colour tells that a rename must wait. The button stays pressable, because
        // NameChangeButtonPressed then explains how long.
        look->color = m->myClan->CanNameChange() ? kBlue : kGray;
      }
    }
  }
}

void ClanCreatePanel::StepStage(int by) {
  // Wraps round at either end, so both arrows always have somewhere to go. The two methods below
  // do the same for their lists.
  stageRequirementIndex = Wrap(stageRequirementIndex, by, stageRequirementList.size());
  UpdateText();
}

void ClanCreatePanel::StepRaidLevel(int by) {
  raidLevelRequirementIndex = Wrap(raidLevelRequirementIndex, by, raidLevelRequirementList.size());
  UpdateText();
}

void ClanCreatePanel::StepKickDays(int by) {
  autoKickDaysIndex = Wrap(autoKickDaysIndex, by, autoKickDaysList.size());
  UpdateText();
}

void ClanCreatePanel::UpdateClanIconSprite(int icon) {
  // An unknown id keeps the icon chosen before, so the id sent on saving is one the game can draw.
  if (!ClanIcons::IsIcon(icon)) return;
  currentSelectedIconID = icon;
  SetText(iconText, "<sprite name=" + ClanIcons::SpriteName(icon) + ">");
}

// Fills the buttons from the left. With two tags chosen, buttons 0 and 1 are blue and named, and
// the rest are gray and invite the player to add one.
void ClanCreatePanel::UpdateTagListDisplay(const std::set<ClanTag>& tags) {
  // A set is in enum order already.
  std::vector<ClanTag> sorted(tags.begin(), tags.end());
  for (size_t i = 0; i < clanTagButtons.size(); ++i) {
    platform::Button* b = clanTagButtons[i].Get();
    if (!b) continue;
    const bool shown = i < sorted.size();
    if (auto* look = b->gameObject()->GetComponent<platform::Sprite>()) look->color = shown ? kBlue : kGray;
    if (RichTextLabel* text = b->gameObject()->GetComponentInChildren<RichTextLabel>()) {
      text->SetText(shown ? L("CLAN_TAG_BUTTON_" + std::string(EnumName(sorted[i])))
                          : L("CLAN_TAG_ADD_TAG"));
    }
  }
}

void ClanCreatePanel::OnClanTagButtonClick() {
  if (!canEdit) return;
  PlayTap();
  platform::Handle<ClanCreatePanel> self(this);
  ClanTagsSetPanelScript* picker = PanelFactory::CreateClanTagsSetPanel(clanTags);
  if (!picker) return;
  platform::Handle<ClanTagsSetPanelScript> chosen(picker);
  // The picker works on its own copy. The tags are taken over on yes and are otherwise left as
  // they were.
  picker->yesButtonDelegate.ConnectForever([self, chosen](PanelScript*) {
    ClanCreatePanel* panel = self.Get();
    ClanTagsSetPanelScript* p = chosen.Get();
    if (!panel || !p) return;
    panel->clanTags = p->GetSelectedTags();
    panel->UpdateTagListDisplay(panel->clanTags);
  });
}

// Returns true when something is wrong, so callers stop on true. The description is checked in
// both modes, the name when creating.
bool ClanCreatePanel::CheckFields() {
  PanelModel* panels = PanelModel::instance();
  bool invalid = false;
  const std::string description = Typed(descriptionInput);
  // Counted in UTF-16 units, like the field's limit and unlike the bytes of the string. A plain
  // letter outside ASCII counts 1, most emoji 2.
  const size_t units = platform::InputField::ToUtf16(description).size();
  if (units == 0) {
    if (panels) panels->CreateAlertPanel("ERROR", "CLAN_CREATE_DESC_REQUIRED");
    invalid = true;
  } else if (units > 140) {
    if (panels) panels->CreateAlertPanel("ERROR_HEADER", "ERROR_PROCESSING_REQUEST");
    invalid = true;
  }
  // The settings never send the name: a stored name the rule would refuse must not stop a save.
  if (isSetting) return invalid;
  // Checked even if the description has failed already, so the player can be told of both at once.
  // The name's error also stays on the panel as a warning after the alert is closed.
  if (!IsValidName(Typed(nameInput))) {
    if (panels) {
      panels->CreateAlertPanel("ERROR", LocalizationModel::GetLocalizedStringFormat("NAME_INPUT_ERROR", 4, 16));
    }
    SetText(warning, L("CLAN_NAME_INVALID"));
    return true;
  }
  return invalid;
}

// The frame calls this for its yes button. The settings case hands over to the save path, should
// the call come in that mode.
void ClanCreatePanel::YesButtonHandler() {
  if (isSetting) {
    SaveButtonClicked();
    return;
  }
  Create();
}

void ClanCreatePanel::Create() {
  ClanModel* m = Model();
  // The player may have joined a clan elsewhere while this panel was open.
  if (m && m->myClan) {
    SetText(warning, L("CLAN_CREATE_ERROR_ALREADY_IN_CLAN"));
    return;
  }
  if (CheckFields()) return;
  ClanController* c = Controller();
  if (!c) return;
  platform::Handle<ClanCreatePanel> self(this);
  auto at = [](const std::vector<int>& list, int i) { return list.empty() ? 0 : list[static_cast<size_t>(i)]; };
  c->ClanCreate(Typed(nameInput), Typed(descriptionInput), visibilityIndex == 1, privacyIndex == 1,
                at(stageRequirementList, stageRequirementIndex),
                at(raidLevelRequirementList, raidLevelRequirementIndex),
                autoKickDaysList[static_cast<size_t>(autoKickDaysIndex)], autoRaidEnabled,
                currentSelectedIconID, std::vector<ClanTag>(clanTags.begin(), clanTags.end()),
                [self](bool success) {
                  // A failure leaves the panel open, with everything typed still there to try
                  // again.
                  if (success && self.Get()) self.Get()->DestroyPanel();
                });
}

// Sends the settings without the name, which has its own request. The checks repeat what hiding
// the button already ensures for players who may not edit. The lists are indexed directly because
// Init never leaves them empty.
void ClanCreatePanel::SaveButtonClicked() {
  if (!isSetting || !canEdit || CheckFields()) return;
  ClanController* c = Controller();
  if (!c) return;
  PlayTap();
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ClanCreatePanel> self(this);
  c->ClanSettingsUpdate(Typed(descriptionInput), visibilityIndex == 1, privacyIndex == 1,
                        stageRequirementList[static_cast<size_t>(stageRequirementIndex)],
                        raidLevelRequirementList[static_cast<size_t>(raidLevelRequirementIndex)],
                        autoKickDaysList[static_cast<size_t>(autoKickDaysIndex)], autoRaidEnabled,
                        currentSelectedIconID, std::vector<ClanTag>(clanTags.begin(), clanTags.end()),
                        [self, blocker](bool success) {
                          // Removed whatever the answer and before the panel is looked at, as the
                          // panel may have been closed.
                          ScreenBlocker::Remove(blocker);
                          if (success && self.Get()) self.Get()->DestroyPanel();
                        });
}

void ClanCreatePanel::NameChangeButtonPressed() {
  const ClanModel* m = Model();
  if (!m || !m->myClan) return;
  PlayTap();
  // Two ways on from here: the rename panel if the waiting time is over, otherwise an alert with
  // the time that is left.
  if (m->myClan->CanNameChange()) {
    PanelFactory::CreateClanNameChangePanel(m->myClan->name);
    return;
  }
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel(
        "CLAN_CANT_NAME_CHANGE_UNTIL_TITLE",
        LocalizationModel::GetLocalizedStringFormat(
            "CLAN_CANT_NAME_CHANGE_UNTIL_DESCR",
            ZVTool::ShowTimeSpanShort(m->myClan->canNameChangeAt - ZVTime::currentTimeUTC(), 2)));
  }
}

void ClanCreatePanel::RefreshPassCodeButtonPressed() {
  ClanController* c = Controller();
  if (!c || !canEdit) return;
  PlayTap();
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ClanCreatePanel> self(this);
  c->ClanRefreshCode([self, blocker](const std::string& code) {
    ScreenBlocker::Remove(blocker);
    // An empty code is how a failure arrives. The label then keeps the old code.
    if (code.empty()) {
      if (PanelModel* panels = PanelModel::instance()) {
        panels->CreateAlertPanel("ERROR_HEADER", "CLAN_SETTINGS_REFRESH_CODE_ERROR");
      }
      return;
    }
    if (ClanCreatePanel* panel = self.Get()) SetText(panel->passCodeText, ClanMessageText::Verbatim(code));
  });
}

// ---- search ----

std::string ClanSearchPanel::MembersText(const Clan& clan) {
  // With 12 members and a limit of 50 this reads 12/50.
  return std::to_string(clan.MemberCount()) + "/" + std::to_string(ServerVarsModel::clanMaxMembers);
}

// Asks for the server's own selection, without a filter. Show goes first because it hides the
// notice, which the next call then sets according to the result.
void ClanSearchPanel::Search() {
  ClanController* c = Controller();
  if (!c) return;
  platform::Handle<ClanSearchPanel> self(this);
  c->ClanSearch([self](bool success, const std::vector<Clan>& clans) {
    ClanSearchPanel* panel = self.Get();
    if (!panel) return;
    panel->Show(clans);
    panel->UpdateClanSearchErrorMessage(success, !clans.empty());
  });
}

// Keeps its own copy in found, which OpenRow and Join index by row. Clans beyond the number of
// rows are kept but not drawn.
void ClanSearchPanel::Show(const std::vector<Clan>& clans) {
  found = clans;
  if (RichTextLabel* text = noClanText.Get()) text->gameObject()->SetActive(false);
  for (size_t i = 0; i < rowTexts.size(); ++i) {
    const bool shown = i < found.size();
    SetText(rowTexts[i], shown ? ClanMessageText::Verbatim(found[i].name) + "  " + MembersText(found[i])
                           : "");
    // The text passed here only matters as empty or not empty: it decides whether the plate is
    // seen.
    clan_ui::ShowInfoLinePlate(rowTexts[i].Get(), shown ? "row" : "");
    if (platform::Button* b = joinButtons[i].Get()) b->gameObject()->SetActive(shown);
  }
}

void ClanSearchPanel::UpdateClanSearchErrorMessage(bool searchSuccessful, bool clansReturned) {
  RichTextLabel* text = noClanText.Get();
  if (!text) return;
  // Hidden only if the search worked and returned something. An empty result and a lost connection
  // show different texts.
  text->gameObject()->SetActive(!(searchSuccessful && clansReturned));
  text->SetText(L(searchSuccessful ? "NO_CLANS_FOUND" : "INTERNET_REQUIRED"));
}

void ClanSearchPanel::OpenRow(int row) {
  // Rows without a clan keep their taps, so an index past the results is to be expected and does
  // nothing.
  if (row < 0 || row >= static_cast<int>(found.size())) return;
  ClanController* c = Controller();
  if (!c) return;
  PlayTap();
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  // Fetches the clan again by its code, so the panel shows it as it is now and not as it was when
  // the list was made.
  c->ClanFind(found[static_cast<size_t>(row)].clanCode, [blocker](std::optional<Clan> clan) {
    ScreenBlocker::Remove(blocker);
    // The panel may be null, so it is tested before it is told that it was opened from browsing.
    if (ClanInfoPanel* info = PanelFactory::CreateClanInfoPanel(clan, false)) info->SetFromBrowsing(true);
  });
}

void ClanSearchPanel::ClanFilterButtonClicked() {
  PlayTap();
  // Opens with the filter used last, so the player refines the earlier choice and need not start
  // over.
  ClanTagsFilterPanelScript* filter =
      PanelFactory::CreateClanFilterPanel(searchConfig, ClanFilterType::SEARCH);
  if (!filter) return;
  platform::Handle<ClanSearchPanel> self(this);
  platform::Handle<ClanTagsFilterPanelScript> chosen(filter);
  filter->yesButtonDelegate.ConnectForever([self, chosen](PanelScript*) {
    ClanTagsFilterPanelScript* f = chosen.Get();
    ClanController* c = Controller();
    // Unlike the quick join, this needs the search panel to be alive, since the result is drawn in
    // it.
    if (!f || !c || !self.Get()) return;
    const ClanSearchConfig config = f->GetSearchConfig();
    const int blocker = ScreenBlocker::Add(true, 0.5f);
    c->ClanFilter(
        [self, config, blocker](bool success, const std::vector<Clan>& clans) {
          ScreenBlocker::Remove(blocker);
          if (ClanSearchPanel* panel = self.Get()) panel->ApplyFilterResult(success, clans, config);
        },
        config);
  });
}

// An empty result changes nothing: the old list stays on screen and the old filter is kept. Only a
// result with clans replaces both.
void ClanSearchPanel::ApplyFilterResult(bool success, std::vector<Clan> clans,
                                        const ClanSearchConfig& config) {
  if (clans.empty()) {
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("ERROR_HEADER", success ? "NO_CLANS_FOUND" : "INTERNET_REQUIRED");
    }
    return;
  }
  // Best tag match first; clans with equal counts keep the order the server gave.
  std::stable_sort(clans.begin(), clans.end(), [&config](const Clan& a, const Clan& b) {
    return a.GetClanTagMatchCount(config.tags) > b.GetClanTagMatchCount(config.tags);
  });
  searchConfig = config;
  Show(clans);
}

void ClanSearchPanel::Join(int row) {
  if (row < 0 || row >= static_cast<int>(found.size())) return;
  ClanController* c = Controller();
  if (!c) return;
  // Copied, because found may be replaced by a new search before the join is answered.
  const Clan clan = found[static_cast<size_t>(row)];
  platform::Handle<ClanSearchPanel> self(this);
  c->ClanJoin(clan.clanCode, [self](bool success) {
    // The panel closes when the join succeeds. After a failure it stays, and another clan can be
    // tried.
    if (success && self.Get()) self.Get()->DestroyPanel();
  }, clan, "", true, true);
}

// ---- a member ----

void MemberInfoPanel::Init(const ClanMember& shown, bool showButtons) {
  member = shown;
  SetText(nameText, ClanMessageText::Verbatim(shown.playerName) +
                    GetClanRoleSprite(ParseClanRole(shown.clanRole)));
  const ClanModel* m = Model();
  // me is null outside a clan. The row then does not count as the player's own, and showButtons
  // alone decides.
  const ClanMember* me = m ? m->player() : nullptr;
  const bool mine = me && me->playerID == shown.playerID;
  for (const auto* b : {&promoteButton, &demoteButton, &kickButton}) {
    // Nobody is offered to promote, demote or kick themselves.
    if (platform::Button* button = b->Get()) button->gameObject()->SetActive(showButtons && !mine);
  }
  const std::string code = shown.playerID;
  // Ties one button to one action by number: 0 promotes, 1 demotes, 2 kicks. The member's id is
  // captured by value, so the handler needs nothing from the panel.
  auto wire = [code](const platform::Handle<platform::Button>& b, int which) {
    platform::Button* button = b.Get();
    if (!button) return;
    button->onClick.ConnectForever([code, which] {
      PlayTap();
      ClanController* c = Controller();
      if (!c) return;
      if (which == 0) c->ClanPromoteMember(code, {});
      if (which == 1) c->ClanDemoteMember(code, {});
      if (which == 2) c->ClanKickMember(code, {});
    });
  };
  wire(promoteButton, 0);
  wire(demoteButton, 1);
  wire(kickButton, 2);
}

// ---- stickers ----

void ClanStickerSelectorPanel::Init() {
  SetTitle("CLAN_STICKER_LABEL");
  const ClanStickerModel* model = ClanStickerModel::instance();
  // Without a model the list is empty. That is why the loop below can use model without a test.
  stickerIds = model ? model->GetOwnedStickerList() : std::vector<int>();
  GameObject* box = panelGO.Get();
  if (!box) return;
  int shown = 0;
  for (int id : stickerIds) {
    const ClanStickerInfo* info = model->GetStickerInfo(id);
    if (!info) continue;
    // Five cells to a line, 0.9 apart. The seventh sticker drawn has shown = 6, so it stands in
    // column 1 of the second line, at x = -0.9 and y = 0.3.
    const float x = -1.8f + 0.9f * static_cast<float>(shown % 5);
    const float y = 1.2f - 0.9f * static_cast<float>(shown / 5);
    platform::Button* cell =
        Button(box, "Sticker" + std::to_string(id), {x, y, -0.1f}, {0.8f, 0.8f}, kGray,
               "<sprite name=" + info->imageName + ">");
    // Counts the cells made, not the stickers owned, since unknown ones are passed over. Pick
    // leaves out the same ones to find its way back.
    const int index = static_cast<int>(cells.size());
    cell->onClick.ConnectForever([this, index] { Pick(index); });
    cells.emplace_back(cell);
    ++shown;
  }
  if (RichTextLabel* notice = spamText.Get()) notice->gameObject()->SetActive(false);
  if (ClanStickerController* c = ClanStickerController::instance()) {
    // The controller outlives the panel, so the connection is kept and dropped in OnDestroy.
    attempts_ = c->StickerMessageAttemptDelegate.Connect([this](bool spam) { StickerMessageAttemptHandler(spam); });
  }
}

void ClanStickerSelectorPanel::StickerMessageAttemptHandler(bool isSpam) {
  // An attempt that goes through closes the panel. One held back by the cool-down leaves it open
  // with the notice.
  if (!isSpam) {
    DestroyPanel();
    return;
  }
  if (RichTextLabel* notice = spamText.Get()) notice->gameObject()->SetActive(true);
  CancelInvoke("UpdateSpamMessage");
  // Called once directly, because the repeating call waits a second and the notice would be blank
  // until then. The cancel before it keeps repeated taps from piling up timers.
  UpdateSpamMessage();
  InvokeRepeating("UpdateSpamMessage", 1.0f, 1.0f, [this] { UpdateSpamMessage(); });
}

void ClanStickerSelectorPanel::UpdateSpamMessage() {
  const ClanStickerController* c = ClanStickerController::instance();
  const TimeSpan left = c ? c->TimeUntilCooldownReset() : TimeSpan();
  // The notice goes with the cool-down.
  if (left.TotalMilliseconds() < 1) {
    // Less than a millisecond counts as over, which also covers a missing controller, whose rest
    // is zero. The timer then ends itself.
    if (RichTextLabel* notice = spamText.Get()) notice->gameObject()->SetActive(false);
    CancelInvoke("UpdateSpamMessage");
    return;
  }
  SetText(spamText, LocalizationModel::GetLocalizedStringFormat("CANNOT_SPAM_STICKER_MESSAGE",
                                                               ZVTool::ShowTimeSpanShort(left, 2)));
}

// Builds the list of drawable stickers again, so an index means the same as in Init. Of owned ids
// 4, 9 and 12 with 9 unknown, two cells exist, and cell 1 sends 12.
void ClanStickerSelectorPanel::Pick(int index) {
  PlayTap();
  const ClanStickerModel* model = ClanStickerModel::instance();
  std::vector<int> usable;
  for (int id : stickerIds) {
    if (model && model->GetStickerInfo(id)) usable.push_back(id);
  }
  if (index < 0 || index >= static_cast<int>(usable.size())) return;
  if (ClanStickerController* c = ClanStickerController::instance()) {
    // The panel does not close here. The controller reports the attempt, and
    // StickerMessageAttemptHandler closes it or shows the notice.
    c->SendClanStickerMessage(std::to_string(usable[static_cast<size_t>(index)]));
  }
}

void ClanStickerSelectorPanel::OnDestroy() {
  attempts_ = {};
  PanelScript::OnDestroy();
}

// ---- factories ----

ClanMainPanel* PanelFactory::CreateClanMainPanel() {
  // The panel that is already open is returned as it is, on whatever tab the player left it.
  if (ClanMainPanel* open = PanelModel::FindOpenPanel<ClanMainPanel>()) return open;
  return Open<ClanMainPanel>({.path = ClanMainPanel::kTemplatePath, .title = "CLAN_TITLE"});
}

ClanMainPanel* PanelFactory::CreateClanPanel() {
  return CreateClanMainPanel();
}

// Init runs in the set-up callback, on the new panel itself, so the mode is fixed from the
// beginning.
ClanCreatePanel* PanelFactory::CreateClanCreatePanel(bool isSettingsPanel) {
  return Open<ClanCreatePanel>({.path = ClanCreatePanel::kTemplatePath},
                               [&](ClanCreatePanel& panel) { panel.Init(isSettingsPanel); });
}

// With a list the panel shows it and sends no search, even if the list is empty; without one it
// opens blank and searches. The list is copied by Show, so the pointer has to be valid only during
// this call.
ClanSearchPanel* PanelFactory::CreateClanSearchPanel(const std::vector<Clan>* shown) {
  ClanSearchPanel* panel =
      Open<ClanSearchPanel>({.path = ClanSearchPanel::kTemplatePath, .title = "CLAN_SEARCH"});
  if (panel) {
    for (size_t i = 0; i < panel->joinButtons.size(); ++i) {
      if (platform::Button* b = panel->joinButtons[i].Get()) {
        platform::Handle<ClanSearchPanel> self(panel);
        // The row's index is fixed per button, while the clan behind it is read from found at the
        // time of the tap. New results therefore need no new wiring.
        b->onClick.ConnectForever([self, i] {
          PlayTap();
          if (ClanSearchPanel* p = self.Get()) p->Join(static_cast<int>(i));
        });
      }
    }
    for (size_t i = 0; i < panel->rowButtons.size(); ++i) {
      if (platform::Button* b = panel->rowButtons[i].Get()) {
        platform::Handle<ClanSearchPanel> self(panel);
        b->onClick.ConnectForever([self, i] {
          if (ClanSearchPanel* p = self.Get()) p->OpenRow(static_cast<int>(i));
        });
      }
    }
    if (platform::Button* filter = panel->filterButton.Get()) {
      platform::Handle<ClanSearchPanel> self(panel);
      filter->onClick.ConnectForever([self] {
        if (ClanSearchPanel* p = self.Get()) p->ClanFilterButtonClicked();
      });
    }
    if (platform::Button* find = panel->findButton.Get()) {
      find->onClick.ConnectForever([] {
        PlayTap();
        PanelFactory::CreateClanFindPanel();
      });
    }
    // The rows are cleared before the search goes out, so no join button shows without a clan.
    panel->Show(shown ? *shown : std::vector<Clan>());
    if (!shown) panel->Search();
  }
  return panel;
}

MemberInfoPanel* PanelFactory::CreateMemberInfoPanel(const ClanMember& member, bool showButtons) {
  return Open<MemberInfoPanel>({.path = MemberInfoPanel::kTemplatePath},
                               [&](MemberInfoPanel& panel) { panel.Init(member, showButtons); });
}

// Works as a switch: with the selector open, a second call closes it and returns null, so callers
// must be ready for no panel.
ClanStickerSelectorPanel* PanelFactory::CreateClanStickerSelectorPanel() {
  if (ClanStickerSelectorPanel* open = PanelModel::FindOpenPanel<ClanStickerSelectorPanel>()) {
    open->DestroyPanel();
    return nullptr;
  }
  return Open<ClanStickerSelectorPanel>({.path = ClanStickerSelectorPanel::kTemplatePath},
                                        [](ClanStickerSelectorPanel& panel) { panel.Init(); });
}
