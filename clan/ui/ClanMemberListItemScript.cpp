/*
 * Builds one member row from sprites and labels in code and fills it from a copy of a ClanMember.
 * Build makes the objects, hides the title, badge and border and connects the tap; Init then
 * stores the member and fills the cells. Name, title and avatar are left to InitNameAndAvatar,
 * which also runs by itself when the player edits their profile. The stored copy is the state the
 * methods share: the local profile is written into it, a tap opens the profile from it, and the
 * fetched profile replaces it.
 */
#include "clan/ui/ClanMemberListItemScript.h"

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "clan/ClanTypes.h"
#include "clan/ui/ClanMessageText.h"
#include "foundation/PlayerProfileSources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "player/screens/PlayerScreensHooks.h"
#include "rewards/RewardRevealHooks.h"
#include "ui/CountryFlag.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::SetText;
using platform::GameObject;

namespace {

// Maps channels of 0 to 255 onto 0 to 1, fully opaque: 66 becomes about 0.259. Nothing is clamped,
// so a channel above 255 comes out above 1.
constexpr platform::Color Bytes(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1};
}

// The alternate tints of every second row, one per cell.
constexpr platform::Color kAltColors[4] = {Bytes(50, 50, 64), Bytes(57, 56, 73), Bytes(50, 50, 64),
                                           Bytes(57, 56, 73)};

// Characters, not bytes: a name's length as its reader sees it.
int Characters(const std::string& text) {
  int count = 0;
  // In UTF-8 each byte after a character's first has the top bits 10, so those are skipped: "é" is
  // C3 A9 and counts once. A combining mark or joiner still counts as a character of its own.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// `i` indexes kCellX and kCellWidth unchecked, so it must be 0 to 3. The cells' full widths meet
// edge to edge (rank -2.6 to -2.0, name -2.0 to 0.6), and the 0.04 taken off here leaves the gap
// between neighbours.
platform::Sprite* Cell(GameObject* row, const std::string& name, int i) {
  GameObject* go = AddGroup(row, name, {ClanMemberListItemScript::kCellX[i], 0, 0});
  auto* box = go->AddComponent<platform::Sprite>();
  box->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  box->size = {ClanMemberListItemScript::kCellWidth[i] - 0.04f,
               ClanMemberListItemScript::kHeight - 0.04f};
  box->showName = false;
  box->sortingOrder = PanelTemplates::kPanelSortingOrder;
  box->SetColor(ClanMemberListItemScript::kCellColor);
  return box;
}

}  // namespace

const platform::Color ClanMemberListItemScript::kCellColor = Bytes(66, 65, 85);

ClanMemberListItemScript* ClanMemberListItemScript::Build(GameObject* parent,
                                                          const std::string& name,
                                                          platform::Vector3 at) {
  platform::DeferAwakeScope defer;
  GameObject* root = AddGroup(parent, name, at);
  auto* row = root->AddComponent<ClanMemberListItemScript>();
  // The tap is drawn, clear, at the panel's order: a finger reaches it over the list it scrolls in.
  auto* face = root->AddComponent<platform::Sprite>();
  face->size = {kWidth, kHeight};
  face->showName = false;
  face->sortingOrder = PanelTemplates::kPanelSortingOrder;
  face->SetColor({0, 0, 0, 0});
  auto* tap = root->AddComponent<platform::Button>();
  tap->hitSize = {kWidth, kHeight};
  row->infoButton = tap;
  row->rankBG = Cell(root, "RankBG", 0);
  row->nameBG = Cell(root, "NameBG", 1);
  row->weeklyTicketsBG = Cell(root, "WeeklyTicketsBG", 2);
  row->stageBG = Cell(root, "StageBG", 3);
  // The alternate tints are only stored here; Init paints them when its changeBG is set.
  row->rankAltColor = kAltColors[0];
  row->nameAltColor = kAltColors[1];
  row->weeklyTicketsAltColor = kAltColors[2];
  row->stageAltColor = kAltColors[3];
  const float z = -0.05f;
  row->rankText = AddText(root, "Rank", {kCellX[0], 0, z}, {kCellWidth[0] - 0.1f, 0.3f}, 0.15f);
  auto* flag = AddGroup(root, "Flag", {kCellX[1] - kCellWidth[1] / 2 + 0.22f, 0, z})
                   ->AddComponent<platform::Sprite>();
  flag->size = {0.3f, 0.2f};
  flag->showName = false;
  // The row's pictures stand on the panels' order, in front by depth alone: a panel opened over
  // the list covers them.
  flag->sortingOrder = PanelTemplates::kPanelSortingOrder;
  row->flagImage = flag;
  // Flag, avatar, then the name over its role and title.
  const float nameLeft = kCellX[1] - kCellWidth[1] / 2 + 0.85f;
  // With the present cell the text column starts at -0.7 - 1.3 + 0.85 = -1.15 and is 1.7 wide,
  // ending at 0.55, just inside the cell's right edge at 0.6.
  const float nameWidth = kCellWidth[1] - 0.9f;
  row->avatarHolder = AddGroup(root, "Avatar", {kCellX[1] - kCellWidth[1] / 2 + 0.6f, 0, z});
  row->nameText =
      AddText(root, "Name", {nameLeft + nameWidth / 2, 0.09f, z}, {nameWidth, 0.24f}, kNameFontSize);
  // Role and title split the column without overlap: the role is centred at 27% and 54% wide, the
  // title centred at 77% and 46% wide, so they meet at 54%, x = -0.232. Changing one share means
  // moving both centres.
  row->roleText =
      AddText(root, "Role", {nameLeft + nameWidth * 0.27f, -0.13f, z}, {nameWidth * 0.54f, 0.18f}, 0.1f);
  row->titleText =
      AddText(root, "Title", {nameLeft + nameWidth * 0.77f, -0.13f, z}, {nameWidth * 0.46f, 0.18f}, 0.09f);
  row->titleText.Get()->gameObject()->SetActive(false);
  row->weeklyTicketsText =
      AddText(root, "WeeklyTickets", {kCellX[2], 0, z}, {kCellWidth[2] - 0.1f, 0.3f}, 0.15f);
  row->stageText = AddText(root, "Stage", {kCellX[3], 0, z}, {kCellWidth[3] - 0.1f, 0.3f}, 0.15f);
  // Over the rank's number.
  auto* badge = AddGroup(root, "SeasonRankBadge", {kCellX[0] + 0.2f, 0.1f, z - 0.01f})
                    ->AddComponent<platform::Sprite>();
  badge->size = {0.2f, 0.2f};
  badge->sortingOrder = PanelTemplates::kPanelSortingOrder;
  badge->gameObject()->SetActive(false);
  row->seasonRankBadge = badge;
  // A filled rectangle behind the cells, a little larger than the row, so what shows of it is the
  // rim and the gaps between the cells. At a depth in front of the cells it would cover them.
  GameObject* border = AddGroup(root, "PlayerBorder", {0, 0, 0.01f});
  auto* outline = border->AddComponent<platform::Sprite>();
  outline->size = {kWidth + 0.06f, kHeight + 0.02f};
  outline->showName = false;
  outline->sortingOrder = PanelTemplates::kPanelSortingOrder;
  outline->SetColor({0.95f, 0.8f, 0.3f, 1});
  border->SetActive(false);
  row->playerBorder = border;
  // The lambda holds a bare pointer. That works because the row itself owns the connection and
  // drops it in OnDestroy, before the pointer goes stale.
  row->click_ = tap->onClick.Connect([row] { row->InfoButtonHandler(); });
  return row;
}

float ClanMemberListItemScript::NameFontSize(int characters) {
  // The template's 27 points, 25 above 11 characters and 23 above 14.
  const int points = characters > 14 ? 23 : characters > 11 ? 25 : 27;
  // 11 characters keep 0.15, 12 give 0.15 * 25 / 27 = about 0.139, and 15 give about 0.128.
  return kNameFontSize * static_cast<float>(points) / 27.0f;
}

void ClanMemberListItemScript::Init(const ClanMember& member, int memberRank, bool changeBG,
                                    bool showButtons, bool disableClanButton) {
  // Stored before anything is drawn, because InitNameAndAvatar reads the copy and not the
  // parameter.
  clanMember = member;
  rank = memberRank;
  showKickPromoteDemoteButtons = showButtons;
  disableProfileClanButton = disableClanButton;
  // Without changeBG the cells keep whatever colour they have, so a row tinted once stays tinted
  // through a later Init.
  if (changeBG) {
    const std::pair<platform::Handle<platform::Sprite>*, platform::Color> cells[] = {
        {&rankBG, rankAltColor},
        {&nameBG, nameAltColor},
        {&weeklyTicketsBG, weeklyTicketsAltColor},
        {&stageBG, stageAltColor}};
    for (const auto& [cell, color] : cells) {
      if (platform::Sprite* s = cell->Get()) s->SetColor(color);
    }
  }
  InitNameAndAvatar();
  SetText(rankText, std::to_string(rank));
  const ClanRole role = ParseClanRole(member.clanRole);
  SetText(roleText,
          PanelKit::L("CLAN_ROLE_" + std::string(EnumName(role))) + GetClanRoleSprite(role));
  SetText(weeklyTicketsText, std::to_string(member.weeklyTicketCount));
  // The cast makes the stage print as a whole number, with no decimals.
  SetText(stageText, std::to_string(static_cast<long long>(member.stageCount)));
  if (platform::Sprite* flag = flagImage.Get()) {
    flag->gameObject()->SetActive(!member.countryCode.empty());
    CountryFlag::Show(flag, member.countryCode);
  }
  if (platform::Sprite* badge = seasonRankBadge.Get()) {
    // Positions start at 1: a result of 3 shows "RankBadge3", while 0 or less hides the badge and
    // leaves its sprite alone.
    const int position = ClanHooks::Get().seasonRankIndex(member.seasonRankPosInfo);
    badge->gameObject()->SetActive(position > 0);
    if (position > 0)
      badge->SetSprite(platform::SpriteCollection::Default(),
                       "RankBadge" + std::to_string(position));
  }
  const std::string me = ClanModel::PlayerCode();
  // Without the check for an empty code, a member with an empty playerID would be framed as the
  // player while the player's own code is not known.
  if (GameObject* border = playerBorder.Get())
    border->SetActive(!me.empty() && member.playerID == me);
}

// Can run any number of times for the same member: it overwrites the texts and replaces the
// avatar. Called before Init it logs an error and changes nothing.
void ClanMemberListItemScript::InitNameAndAvatar() {
  if (!clanMember) {
    platform::LogError("Clan", "ClanMemberListItemScript in InitNameAndAvatar member was null");
    return;
  }
  // The player's own row shows the profile as the player last set it, before the server has it.
  const std::string me = ClanModel::PlayerCode();
  if (!me.empty() && clanMember->playerID == me) {
    // An empty local name keeps the one the server sent. Likewise each profile source below is
    // tested before it is called, and an unset one leaves the member's value as it is.
    const std::string local = ClanHooks::Get().displayName();
    if (!local.empty()) clanMember->playerName = local;
    const PlayerProfileSources& own = PlayerProfileSources::Get();
    if (own.playerTitle) clanMember->playerTitle = own.playerTitle();
    if (own.avatarID) clanMember->avatarID = own.avatarID();
    if (own.avatarIncrementCount) clanMember->avatarIncrementCount = own.avatarIncrementCount();
    if (own.frameID) clanMember->frameID = own.frameID();
    if (own.playerProfileBackgroundID) clanMember->playerProfileBackgroundID = own.playerProfileBackgroundID();
    if (own.raidProfileBackgroundID) clanMember->raidProfileBackgroundID = own.raidProfileBackgroundID();
  }
  SetText(nameText, ClanMessageText::Verbatim(clanMember->playerName));
  // The size follows the characters of the raw name, not of the text Verbatim returned for the
  // label.
  if (RichTextLabel* name = nameText.Get())
    name->label()->fontSize = NameFontSize(Characters(clanMember->playerName));
  // Title 0 means none and is not looked up. A title that titleInfo does not find hides the label
  // too, so no earlier title stays on the row.
  if (RichTextLabel* title = titleText.Get()) {
    const std::optional<RewardRevealHooks::Title> info =
        clanMember->playerTitle != 0 ? RewardRevealHooks::Get().titleInfo(clanMember->playerTitle) : std::nullopt;
    title->gameObject()->SetActive(info.has_value());
    if (info) {
      title->SetText(PanelKit::L(info->locKey));
      title->label()->color = info->textColor;
    }
  }
  // Without this a second run, after a profile edit for example, would stack a new avatar on the
  // old one. The handle is cleared as well, so it does not point at the old avatar if there is no
  // holder.
  if (GameObject* old = avatarDisplay.Get()) GameObject::Destroy(old);
  avatarDisplay = {};
  if (GameObject* holder = avatarHolder.Get()) {
    avatarDisplay = ClanHooks::Get().buildAvatar(holder, *clanMember, kAvatarSize,
                                                 PanelTemplates::kPanelSortingOrder);
  }
}

// The callback captures `this`, so the connection has to end with the row, in OnDestroy. An edit
// that arrives before Init finds no member and is skipped; Init reads the local profile itself.
void ClanMemberListItemScript::Awake() {
  // Only the player's own profile is edited here, so only the own row redraws.
  profileEdited_ = PlayerScreensHooks::Get().connectProfileEdited([this] {
    const std::string me = ClanModel::PlayerCode();
    if (clanMember && !me.empty() && clanMember->playerID == me) InitNameAndAvatar();
  });
}

// A row that has not been given a member answers the tap with an alert instead of a profile.
void ClanMemberListItemScript::InfoButtonHandler() {
  PanelKit::PlayTap();
  if (!clanMember) {
    if (PanelModel* panels = PanelModel::instance())
      panels->CreateAlertPanel("ERROR_HEADER", "NOT_IN_CLAN");
    return;
  }
  // The whole profile fetched once stays with the row.
  platform::Handle<ClanMemberListItemScript> self(this);
  // The answer may come after the row is destroyed, so the callback goes through a handle and not
  // through `this`.
  clanMember->ShowPlayerInfoPanel(showKickPromoteDemoteButtons, disableProfileClanButton,
                                  [self](const ClanMember& fetched) {
                                    ClanMemberListItemScript* row = self.Get();
                                    // Init may have given the row another member in the meantime;
                                    // an answer for a different playerID is dropped. An accepted
                                    // one replaces the stored copy without redrawing the cells.
                                    if (row && row->clanMember && row->clanMember->playerID == fetched.playerID)
                                      row->clanMember = fetched;
                                  });
}

std::string ClanMemberListItemScript::ShownLine() const {
  std::string line;
  for (const platform::Handle<RichTextLabel>* cell :
       {&rankText, &nameText, &roleText, &weeklyTicketsText, &stageText}) {
    const RichTextLabel* label = cell->Get();
    // Gives "3. Ann  Leader  120  45", with the role cell's badge text included. The separator
    // depends on the line so far, not on the cell: nothing stands before the first text, and a
    // missing label after it still leaves its two spaces.
    if (!line.empty()) line += cell == &nameText ? ". " : "  ";
    line += label ? label->GetText() : "";
  }
  return line;
}

// Both callbacks point at this row, so they are disconnected before the base class tears it down.
void ClanMemberListItemScript::OnDestroy() {
  click_ = {};
  profileEdited_ = {};
  Component::OnDestroy();
}
