/*
 * Copies a player's record into plain fields and draws the row from them. Build creates the
 * objects and sets the handles, and one of the Init methods then fills the row; it can be called
 * again to reuse the row for another player. Both record types, PlayerLeaderboardInfo and
 * ClanMember, end in the same fields, and UpdateText is the single step that pushes these to the
 * labels, avatar, flag, tints and border. A tap uses the playerCode of the latest fill.
 */
#include "profile/PlayerValueLeaderboardRow.h"

#include <cmath>

#include "clan/ClanMember.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "profile/AvatarDisplay.h"
#include "profile/LeaderboardInfo.h"
#include "profile/PlayerNameDisplay.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileBackgroundController.h"
#include "ui/CountryFlag.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

namespace {

// Scales 0..255 channels to 0..1 with full opacity; 51 becomes 0.2.
platform::Color Bytes(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1.0f};
}

// An empty code never matches, so a member without an id is not taken for the local player while
// the support code is empty as well.
bool IsOwnCode(const std::string& code) {
  return !code.empty() && code == ProfileAccountHooks::Get().supportCode();
}

}  // namespace

const platform::Color PlayerValueLeaderboardRow::COLOR_1[2] = {Bytes(59, 58, 75), Bytes(50, 50, 64)};
const platform::Color PlayerValueLeaderboardRow::COLOR_2[2] = {Bytes(66, 65, 85), Bytes(57, 56, 73)};

void PlayerValueLeaderboardRow::Awake() {
  // Needs the button handle to be set already, so Build defers Awake. The connection belongs to
  // the row and outlasts refills.
  if (platform::Button* button = playerInfoButton.Get()) {
    click_ = button->onClick.Connect([this] { OnPlayerSelected(); });
  }
}

void PlayerValueLeaderboardRow::OnDestroy() {
  click_ = {};
}

void PlayerValueLeaderboardRow::InitEndgameLeaderboardListItem(const PlayerLeaderboardInfo& info) {
  playerName = info.Name;
  playerCode = info.Id;
  playerTitle = info.PlayerTitle;
  avatarID = info.Avatar;
  avatarFrameID = info.Frame;
  AvatarIncrementCount = info.AvatarIncrementCount;
  countryCode = info.CountryCode;
  rank = info.Rank;
  displayValue = info.Stage;
  // This record answers for itself whether it is the player's own; clan members are matched by
  // support code instead.
  isPlayerAccount = info.IsPlayerAccount();
  UpdateText();
}

// Fills everything but rank and displayValue and redraws nothing. Callers set those two and then
// call UpdateText, or the row keeps showing its previous player.
void PlayerValueLeaderboardRow::CopyMember(const ClanMember& member) {
  playerName = member.playerName;
  playerCode = member.playerID;
  playerTitle = member.playerTitle;
  avatarID = ParseEnum<AvatarID>(member.avatarID, false, false, AvatarID::None);
  // A parse may yield a value that the enum has no name for. It becomes None, so the avatar and
  // frame fields hold only named values.
  if (EnumName(avatarID).empty()) avatarID = AvatarID::None;
  avatarFrameID = ParseEnum<AvatarFrameId>(member.frameID, false, false, AvatarFrameId::None);
  if (EnumName(avatarFrameID).empty()) avatarFrameID = AvatarFrameId::None;
  AvatarIncrementCount = member.avatarIncrementCount;
  countryCode = member.countryCode;
  isPlayerAccount = IsOwnCode(member.playerID);
}

void PlayerValueLeaderboardRow::InitClanPrestigeLeaderboardListItem(const ClanMember& info,
                                                                    int index) {
  CopyMember(info);
  // Taken as given, with no offset added, so the caller decides where counting starts.
  rank = index;
  // A fractional score shows its whole part; out-of-range ones show 0.
  const double score = std::trunc(info.score);
  // Checked before the cast, because converting a double outside int's range is undefined. 12.9
  // shows 12 and -3.7 shows -3; NaN, infinity and anything from 2e9 up in size show 0.
  displayValue = std::isfinite(score) && std::fabs(score) < 2e9 ? static_cast<int>(score) : 0;
  UpdateText();
}

void PlayerValueLeaderboardRow::InitChallengeTournamentCurrencyListItem(const ClanMember& info, int pos) {
  CopyMember(info);
  rank = pos;
  displayValue = info.CTLifetimeCurrency;
  UpdateText();
}

// Tests run from long to short, so each needs only a lower bound: up to 10 characters give 38, 11
// to 13 give 31, 14 gives 29 and 15 or more give 21.
float PlayerValueLeaderboardRow::NameFontSize(int characters) {
  if (characters >= 15) return 21;
  if (characters == 14) return 29;
  if (characters >= 11) return 31;
  return 38;
}

// The name comes from the argument, while title, avatar and frame come from the fields, which must
// be filled first.
void PlayerValueLeaderboardRow::UpdateNameAndAvatar(const std::string& name) {
  if (PlayerNameDisplay* display = nameDisplay.Get()) display->Init(name, playerTitle);
  if (RichTextLabel* label = nameText.Get()) {
    // The size follows the typed name's length, not its escaped form's.
    const int characters = static_cast<int>(platform::InputField::ToUtf16(name).size());
    // The sizes are points of a layout whose short name is 38 points; a short name here is as
    // large as the row's other texts.
    label->label()->fontSize = kTextSize * NameFontSize(characters) / 38.0f;
  }
  if (AvatarDisplay* display = avatarDisplay.Get()) {
    // A player whose record names no avatar shows the first one, as the other player lists do.
    const AvatarID shown = avatarID == AvatarID::None ? AvatarID::Avatar1 : avatarID;
    display->Init(shown, avatarFrameID, AvatarIncrementCount);
  }
}

void PlayerValueLeaderboardRow::UpdateText() {
  UpdateNameAndAvatar(playerName);
  if (RichTextLabel* label = position.Get()) label->SetText(std::to_string(rank));
  if (RichTextLabel* label = valueText.Get()) label->SetText(std::to_string(displayValue));
  CountryFlag::Show(countrySprite.Get(), countryCode);
  // The remainder takes the sign of rank, so a negative odd rank gives -1, which is no valid
  // index. For -3: -1 + 2 = 1, and 1 % 2 = 1. The result is 0 or 1 for any rank.
  const int parity = ((rank % 2) + 2) % 2;
  for (const auto& sprite : backgroundColor1) {
    if (platform::Sprite* s = sprite.Get()) s->SetColor(COLOR_1[parity]);
  }
  for (const auto& sprite : backgroundColor2) {
    if (platform::Sprite* s = sprite.Get()) s->SetColor(COLOR_2[parity]);
  }
  if (platform::GameObject* border = currentPlayerBorder.Get()) border->SetActive(isPlayerAccount);
}

void PlayerValueLeaderboardRow::OnPlayerSelected() {
  // The sound plays for every tap, even when there is no controller to open a profile.
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  if (ProfileBackgroundController* controller = ProfileBackgroundController::instance()) {
    controller->OpenPlayerInfo(playerCode);
  }
}

PlayerValueLeaderboardRow* PlayerValueLeaderboardRow::Build(platform::GameObject* parent,
                                                            float width) {
  using platform::GameObject;
  // Awake must not run before playerInfoButton is set, or the row would never connect its tap.
  platform::DeferAwakeScope defer;
  GameObject* root = PanelTemplates::AddButton(parent, "PlayerValueLeaderboardRow", {0, 0, 0},
                                               {width, 0.7f}, Bytes(59, 58, 75));
  auto* row = root->AddComponent<PlayerValueLeaderboardRow>();
  row->playerInfoButton = root->GetComponent<platform::Button>();
  row->backgroundColor1.push_back(root->GetComponent<platform::Sprite>());
  // Parts are placed from the row's edges, its origin being the centre. At width 5, left is -2.5,
  // the rank sits at -2.2, the avatar at -1.6 and the value at 1.9.
  const float left = -width / 2;
  row->position =
      PanelTemplates::AddLabel(root, "Position", {left + 0.3f, 0, -0.05f}, {0.5f, 0.5f}, kTextSize)
          ->GetComponent<RichTextLabel>();
  GameObject* avatarAt = GameObject::Create("AvatarHolder", root);
  avatarAt->SetLayer(root->layer());
  avatarAt->transform()->SetLocalPosition({left + 0.9f, 0, -0.05f});
  row->avatarDisplay = AvatarDisplay::Build(avatarAt, 0.6f, PanelTemplates::kPanelSortingOrder);
  GameObject* nameAt = GameObject::Create("NameHolder", root);
  nameAt->SetLayer(root->layer());
  nameAt->transform()->SetLocalPosition({0, 0.08f, -0.05f});
  PlayerNameDisplay* name = PlayerNameDisplay::Build(nameAt, width * 0.5f, kTextSize);
  row->nameDisplay = name;
  // The same label the name display fills, so the font size set in UpdateNameAndAvatar acts on the
  // displayed name.
  row->nameText = name->playerNameText;
  // In front of the row's own box, as its other labels are.
  for (RichTextLabel* label : {name->playerNameText.Get(), name->playerTitle.Get()}) {
    if (label) label->label()->sortingOrder = PanelTemplates::kPanelSortingOrder;
  }
  row->valueText = PanelTemplates::AddLabel(root, "Value", {width / 2 - 0.6f, 0, -0.05f},
                                            {1.0f, 0.5f}, kTextSize)
                       ->GetComponent<RichTextLabel>();
  // Blanks the button's own caption, as the row has its own labels. The search goes by type and
  // the rank, name and value labels exist by now, so it relies on the caption being found first.
  if (RichTextLabel* caption = root->GetComponentInChildren<RichTextLabel>()) {
    caption->SetText("");
  }
  GameObject* border = GameObject::Create("CurrentPlayerBorder", root);
  border->SetLayer(root->layer());
  border->transform()->SetLocalPosition({0, 0, 0.01f});
  auto* outline = border->AddComponent<platform::Sprite>();
  // The row is 0.7 high, so 0.04 shows on every side.
  outline->size = {width + 0.08f, 0.78f};
  outline->sortingOrder = PanelTemplates::kPanelSortingOrder;
  outline->SetColor({0.95f, 0.8f, 0.3f, 1});
  row->currentPlayerBorder = border;
  // Hidden until a fill; UpdateText then shows it only for the player's own row.
  border->SetActive(false);
  return row;
}
