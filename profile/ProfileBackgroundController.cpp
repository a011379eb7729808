/*
 * Connects the avatar, frame, title and background models to other screens through hook slots,
 * holds the unsaved picks of a profile edit, and opens profile panels. The constructor fills the
 * slots with functions that look up their model or the controller when called. Awake then merges
 * the models' unlock and seen events into CosmeticsChangedDelegate. During an edit, picks wait in
 * pending fields, or in the avatar selector, until a save method hands them to the model and
 * announces it. A profile comes from the local record or a server answer, and its panel opens once
 * its background textures have arrived.
 */
#include "profile/ProfileBackgroundController.h"

#include "profile/PlayerValueLeaderboardRow.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "clan/ClanHooks.h"
#include "clan/ClanMember.h"
#include "data/LocalizationModel.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/gfx/Sprite.h"
#include "player/screens/PlayerScreensHooks.h"
#include "platform/core/Log.h"
#include "profile/AvatarDisplay.h"
#include "profile/AvatarFrameModel.h"
#include "profile/ChallengeTournamentClanMemberInfoPanel.h"
#include "profile/ClanMemberInfoPanel.h"
#include "profile/EditPlayerPanelScript.h"
#include "profile/AvatarModel.h"
#include "profile/AvatarSelectorScript.h"
#include "profile/PlayerNameDisplay.h"
#include "profile/PlayerTitleModel.h"
#include "profile/ProfileBackgroundModel.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileEditHooks.h"
#include "profile/SmallEditPlayerPanelScript.h"
#include "raid/modes/solo/ui/SoloRaidLeaderboardHooks.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/RewardListItem.h"
#include "server/api/ProfileAPI.h"
#include "server/ServerResponse.h"
#include "skills/SkillHooks.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/TournamentHooks.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "ui/AvatarBadgeHooks.h"

// The order matters because Awake connects only to models that exist at that moment and does not
// try again later. Created ahead of the background model, the controller would miss its unlock and
// seen events.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ProfileBackgroundModel"),
                        ProfileBackgroundController);

namespace {

// Turns a colour into the "#RRGGBB" form that a rich text colour tag takes; alpha is dropped. For
// example, (1, 0.5, 0) becomes #FF8000, as 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
std::string Hex(const platform::Color& c) {
  auto channel = [](float v) {
    // Clamping comes before scaling, so the result stays within 0 to 255 and prints as exactly two
    // hex digits: 1.2 gives FF and -0.1 gives 00.
    return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255));
  };
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

}  // namespace

// Adds up the unseen items of the four models. A model that does not exist adds nothing, so this
// can be called at any stage of loading.
int ProfileBackgroundController::NewCosmeticsCount() {
  int count = 0;
  if (AvatarModel* avatars = AvatarModel::instance()) count += avatars->GetNumberOfNewAvatars();
  if (AvatarFrameModel* frames = AvatarFrameModel::instance()) count += frames->GetNumberOfNewFrames();
  if (PlayerTitleModel* titles = PlayerTitleModel::instance()) count += titles->GetNumberOfNewTitles();
  if (ProfileBackgroundModel* backgrounds = ProfileBackgroundModel::instance()) {
    count += backgrounds->NumNewProfileBackgrounds;
  }
  return count;
}

// fills_ keeps what FillSlot returns, and OnDestroy clears it to end the fills. None of these
// functions captures the controller; those that need it ask instance() when called, so the slots
// can be filled before the models exist and cope with either being absent.
ProfileBackgroundController::ProfileBackgroundController() {
  // ---- the player's own profile record ----
  fills_.push_back(FillSlot(&PlayerProfileSources::playerTitle, [] {
    PlayerTitleModel* titles = PlayerTitleModel::instance();
    return titles ? titles->PlayerTitle() : 0;
  }));
  fills_.push_back(FillSlot(&PlayerProfileSources::avatarID, [] {
    AvatarModel* avatars = AvatarModel::instance();
    return avatars ? avatars->GetCurrentAvatarSpriteString() : std::string("Avatar1");
  }));
  fills_.push_back(FillSlot(&PlayerProfileSources::avatarIncrementCount, [] {
    AvatarModel* avatars = AvatarModel::instance();
    return avatars ? avatars->currentAvatarIncrementCount() : 0;
  }));
  fills_.push_back(FillSlot(&PlayerProfileSources::frameID, [] {
    AvatarFrameModel* frames = AvatarFrameModel::instance();
    // The frame travels as its enum name, not its number, and a missing model gives the name of
    // None.
    return std::string(EnumName(frames ? frames->EquippedAvatarFrame : AvatarFrameId::None));
  }));
  fills_.push_back(FillSlot(&PlayerProfileSources::playerProfileBackgroundID, [] {
    ProfileBackgroundModel* backgrounds = ProfileBackgroundModel::instance();
    return backgrounds ? backgrounds->GetCurrentProfileBackgroundID(BackgroundKind::Player)
                       : std::string();
  }));
  fills_.push_back(FillSlot(&PlayerProfileSources::raidProfileBackgroundID, [] {
    ProfileBackgroundModel* backgrounds = ProfileBackgroundModel::instance();
    return backgrounds ? backgrounds->GetCurrentProfileBackgroundID(BackgroundKind::Raid)
                       : std::string();
  }));

  // ---- the player tab and its sword master row ----
  fills_.push_back(FillSlot(&PlayerScreensHooks::playerTitle, [] {
    PlayerTitleModel* titles = PlayerTitleModel::instance();
    // A missing model and an id the model does not know both end in null, and the slot then
    // answers with an empty string rather than a pair of colour tags around nothing.
    const PlayerTitleInfo* info = titles ? titles->GetTitleInfo(titles->PlayerTitle()) : nullptr;
    if (!info) return std::string();
    return "<color=" + Hex(info->TextColor) + ">" +
           LocalizationModel::GetLocalizedString(info->TitleLocKey) + "</color>";
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::hasNewCosmetics, [] { return NewCosmeticsCount() > 0; }));
  // Shared by the two change slots below, since both listen to the same delegate. Without a
  // controller the caller gets an empty connection, and a controller created later does not pick
  // that listener up.
  auto connectCosmetics = [](PlayerScreensHooks::Action handler) -> platform::Connection {
    ProfileBackgroundController* controller = instance();
    if (!controller) return {};
    return controller->CosmeticsChangedDelegate.Connect(std::move(handler));
  };
  fills_.push_back(FillSlot(&PlayerScreensHooks::connectCosmeticsChanged, connectCosmetics));
  fills_.push_back(FillSlot(&PlayerScreensHooks::playerTabNotifications, [] {
    PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
    // The five other counts are read back from the slots of the same hook set, so whoever fills
    // them stays unknown here. With 2 new cosmetics, 1 milestone and nothing else, the tab shows
    // 3.
    return NewCosmeticsCount() + hooks.milestoneNotifications() +
           hooks.announcementNotifications() + hooks.collectableDailyAchievements() +
           hooks.collectableProgressionAchievements() + hooks.deckBuilderNotifications();
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::connectPlayerTabNotificationsChanged, connectCosmetics));
  fills_.push_back(FillSlot(&PlayerScreensHooks::openOwnProfile, [] {
    if (ProfileBackgroundController* c = instance()) c->OpenOwnProfile();
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::currentAvatar, [] {
    AvatarModel* avatars = AvatarModel::instance();
    // These slots pass avatars and frames as plain ints, so their users need not know the profile
    // enums. The number must be cast back to the same enum, as avatarSpriteString and
    // setAvatarFrameSprite do below.
    return static_cast<int>(avatars ? avatars->currentAvatar() : AvatarID::Avatar1);
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::currentAvatarIncrementCount, [] {
    AvatarModel* avatars = AvatarModel::instance();
    return avatars ? avatars->currentAvatarIncrementCount() : 0;
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::avatarSpriteString, [](int avatar) {
    return AvatarModel::GetAvatarSpriteString(static_cast<AvatarID>(avatar));
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::equippedAvatarFrame, [] {
    AvatarFrameModel* frames = AvatarFrameModel::instance();
    return static_cast<int>(frames ? frames->EquippedAvatarFrame : AvatarFrameId::None);
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::setAvatarFrameSprite,
                            [](platform::Sprite* sprite, int frame) {
                              AvatarFrameModel::SetSprite(sprite, static_cast<AvatarFrameId>(frame));
                            }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::connectAvatarChanged,
                            [](std::function<void(int)> handler) -> platform::Connection {
                              AvatarModel* avatars = AvatarModel::instance();
                              if (!avatars) return {};
                              // The caller's handler takes an int, so it is moved into a small
                              // adapter that converts the enum id. The adapter owns the handler
                              // for as long as it stays connected.
                              return avatars->AvatarChangedDelegate.Connect(
                                  [handler = std::move(handler)](AvatarID id) {
                                    handler(static_cast<int>(id));
                                  });
                            }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::connectAvatarIncrementCountChanged,
                            [](std::function<void(int, int)> handler) -> platform::Connection {
                              AvatarModel* avatars = AvatarModel::instance();
                              if (!avatars) return {};
                              return avatars->AvatarIncrementCountChangedDelegate.Connect(
                                  [handler = std::move(handler)](AvatarID id, int count) {
                                    handler(static_cast<int>(id), count);
                                  });
                            }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::connectEquippedAvatarFrameChanged,
                            [](std::function<void(int)> handler) -> platform::Connection {
                              AvatarFrameModel* frames = AvatarFrameModel::instance();
                              if (!frames) return {};
                              return frames->EquippedAvatarFrameChangedDelegate.Connect(
                                  [handler = std::move(handler)](AvatarFrameId id) {
                                    handler(static_cast<int>(id));
                                  });
                            }));

  // ---- the other folders' questions ----
  // A clan member's row: the own profile from the local record, another's from the server.
  fills_.push_back(FillSlot(&ClanHooks::openMemberProfile, [](const ClanMember& member, bool officerButtons,
                                                                bool disableClanButton) {
    ProfileBackgroundController* c = instance();
    if (!c) return;
    const std::string own = ProfileAccountHooks::Get().supportCode();
    // The empty check comes first because an account without a code would otherwise match a member
    // without one. With the own code ME01, member ME01 opens from the local record and P2 is
    // fetched from the server. A member with no code opens nothing, as there is nobody to ask for.
    if (!own.empty() && member.playerID == own) {
      c->OpenOwnProfile(disableClanButton);
    } else if (!member.playerID.empty()) {
      c->OpenPlayerInfo(member.playerID, officerButtons, disableClanButton);
    }
  }));
  // A record already fetched: the own profile from the local record, another's as it stands.
  fills_.push_back(FillSlot(&ClanHooks::createMemberInfoPanel, [](const ClanMember& member, bool officerButtons,
                                                                    bool disableClanButton) {
    ProfileBackgroundController* c = instance();
    if (!c) return;
    const std::string own = ProfileAccountHooks::Get().supportCode();
    // Same test for the own profile as in openMemberProfile, but another player's record is used
    // as passed in, with no request. That is why a record with an empty code still opens a panel
    // here.
    if (!own.empty() && member.playerID == own) {
      c->OpenOwnProfile(disableClanButton);
    } else if (ChallengeTournamentModel::IsInChallengeMode) {
      // The challenge panel takes only the record, so both button flags are dropped in this mode.
      c->CreateMemberInfoPanelCT(member);
    } else {
      c->CreateMemberInfoPanel(member, officerButtons, disableClanButton);
    }
  }));
  fills_.push_back(FillSlot(&ClanHooks::buildAvatar,
                            [](platform::GameObject* parent, const ClanMember& member, float size,
                               int sortingOrder) -> platform::GameObject* {
                              AvatarDisplay* display = AvatarDisplay::Build(parent, size, sortingOrder);
                              // Null tells the caller that no avatar was built; otherwise it gets
                              // the display's game object, already filled from the record.
                              if (!display) return nullptr;
                              display->Init(member);
                              return display->gameObject();
                            }));
  fills_.push_back(FillSlot(&ClanHooks::openSmallEditPlayer, [](std::function<void()> closed) {
    // The panel hands its callback a script pointer that the hook's callers do not expect, so it
    // is dropped here. An empty callback is allowed.
    PanelFactory::CreateSmallEditPlayerPanel([closed = std::move(closed)](PanelScript*) {
      if (closed) closed();
    });
  }));
  fills_.push_back(FillSlot(&SkillHooks::unlockCrateAvatars, [] {
    if (AvatarModel* avatars = AvatarModel::instance()) avatars->UnlockCrateAvatars(true);
  }));
  fills_.push_back(FillSlot(&AvatarBadgeHooks::incrementColor, [](int avatarId) {
    // Starts fully transparent, and that is the answer when there is no avatar model to write a
    // colour through the pointer.
    platform::Color color{0, 0, 0, 0};
    if (AvatarModel* avatars = AvatarModel::instance()) {
      avatars->IsAvatarIncremental(static_cast<AvatarID>(avatarId), &color);
    }
    return color;
  }));
  fills_.push_back(FillSlot(&AvatarBadgeHooks::avatarIdByName, [](const std::string& name) {
    // A name that matches no avatar gives the number of None, so the caller has to be ready for
    // that value.
    return static_cast<int>(ParseEnum<AvatarID>(name, false, false, AvatarID::None));
  }));
  // As a portrait shows a record whose avatar names no member.
  fills_.push_back(FillSlot(&AvatarBadgeHooks::defaultAvatarName, [] { return std::string(EnumName(AvatarID::Avatar1)); }));
  fills_.push_back(FillSlot(&RewardRevealHooks::titleInfo,
                            [](int titleId) -> std::optional<RewardRevealHooks::Title> {
                              PlayerTitleModel* titles = PlayerTitleModel::instance();
                              const PlayerTitleInfo* info = titles ? titles->GetTitleInfo(titleId) : nullptr;
                              // Tells an unknown title apart from one with an empty text: the
                              // caller gets no title at all instead of blank fields.
                              if (!info) return std::nullopt;
                              return RewardRevealHooks::Title{info->TitleLocKey, info->TextColor};
                            }));
  fills_.push_back(FillSlot(&TournamentHooks::buildAvatar,
                            [](platform::GameObject* parent, const ClanMember& member, float size,
                               int sortingOrder) -> platform::GameObject* {
                              AvatarDisplay* display = AvatarDisplay::Build(parent, size, sortingOrder);
                              if (!display) return nullptr;
                              display->Init(member);
                              return display->gameObject();
                            }));
  fills_.push_back(FillSlot(&TournamentHooks::buildChallengeCurrencyRow,
                            [](platform::GameObject* parent, const ClanMember& member, int position,
                               float width) -> platform::GameObject* {
                              PlayerValueLeaderboardRow* row = PlayerValueLeaderboardRow::Build(parent, width);
                              if (!row) return nullptr;
                              // The position is passed on as the rank to show; the record's own
                              // rank is not used for it.
                              row->InitChallengeTournamentCurrencyListItem(member, position);
                              return row->gameObject();
                            }));
  fills_.push_back(FillSlot(&SoloRaidLeaderboardHooks::buildPlayerLooks,
                            [](platform::GameObject* row, const SoloRaidLeaderboardHooks::Place& place) {
                              // Only builds and places the widgets; showPlayerLooks fills them
                              // later, so one row can be shown for different players without
                              // building it again. A widget that fails to build leaves its fields
                              // in looks at their defaults.
                              SoloRaidLeaderboardHooks::Looks looks;
                              platform::GameObject* avatarAt = platform::GameObject::Create("AvatarAt", row);
                              avatarAt->SetLayer(row->layer());
                              // The offset is set on a separate parent object, so the avatar is
                              // built around its parent's origin and needs to know nothing of the
                              // row's layout.
                              avatarAt->transform()->SetLocalPosition(place.avatarAt);
                              if (AvatarDisplay* avatar = AvatarDisplay::Build(avatarAt, place.avatarSize,
                                                                               place.sortingOrder)) {
                                looks.avatar = avatar->gameObject();
                              }
                              platform::GameObject* nameAt = platform::GameObject::Create("NameAt", row);
                              nameAt->SetLayer(row->layer());
                              nameAt->transform()->SetLocalPosition(place.nameAt);
                              if (PlayerNameDisplay* name =
                                      PlayerNameDisplay::Build(nameAt, place.nameWidth, place.nameFontSize)) {
                                looks.nameDisplay = name->gameObject();
                                looks.nameText = name->playerNameText.Get();
                              }
                              return looks;
                            }));
  fills_.push_back(FillSlot(&SoloRaidLeaderboardHooks::showPlayerLooks,
                            [](platform::GameObject* avatar, platform::GameObject* nameDisplay,
                               const SoloRaidLeaderboardHooks::Player& player) {
                              // The hook hands back plain game objects from buildPlayerLooks, so
                              // the widget is found again by its component. A null object or one
                              // without the component is skipped, and the avatar and the name are
                              // handled independently.
                              if (AvatarDisplay* display = avatar ? avatar->GetComponent<AvatarDisplay>() : nullptr) {
                                // As any record's looks: a name no avatar has shows the first one.
                                ClanMember member;
                                member.avatarID = player.avatarId;
                                member.frameID = player.frameId;
                                member.avatarIncrementCount = player.avatarIncrementCount;
                                display->Init(member);
                              }
                              if (PlayerNameDisplay* name =
                                      nameDisplay ? nameDisplay->GetComponent<PlayerNameDisplay>() : nullptr) {
                                name->Init(player.name, player.titleId);
                              }
                            }));
  fills_.push_back(FillSlot(&RewardRevealHooks::profileBackgroundNameKey,
                            [](const std::string& type, const std::string& id) {
                              const BackgroundKind kind =
                                  ParseEnum<BackgroundKind>(type, false, false, BackgroundKind::None);
                              return ProfileBackgroundModel::GetLocalizationKey(kind, id);
                            }));
  fills_.push_back(FillSlot(&RewardListHooks::isAvatar, [](const std::string& avatar) {
    AvatarModel* avatars = AvatarModel::instance();
    const AvatarID id = ParseEnum<AvatarID>(avatar, false, false, AvatarID::None);
    // Being a name in the enum is not enough: the id must also be in the model's list. None is
    // ruled out before the search, because it is also what an unreadable name turns into.
    return avatars && id != AvatarID::None &&
           std::find(avatars->GetAllAvatarIDs().begin(), avatars->GetAllAvatarIDs().end(), id) !=
               avatars->GetAllAvatarIDs().end();
  }));
  fills_.push_back(FillSlot(&RewardListHooks::isAvatarUnlocked, [](const std::string& avatar) {
    AvatarModel* avatars = AvatarModel::instance();
    const AvatarID id = ParseEnum<AvatarID>(avatar, false, false, AvatarID::None);
    // Info stays null for a missing model, an unknown name or an id without a record, and all
    // three then count as not unlocked.
    const AvatarInfo* info = avatars && id != AvatarID::None ? avatars->GetAvatarInfo(id) : nullptr;
    return info != nullptr && info->isUnlocked;
  }));
  fills_.push_back(FillSlot(&RewardListHooks::isTitleOwned, [](int titleId) {
    PlayerTitleModel* titles = PlayerTitleModel::instance();
    return titles != nullptr && titles->IsUnlocked(titleId);
  }));

  // ---- the edit panels ----
  fills_.push_back(FillSlot(&ProfileEditHooks::initTitleSelector,
                            [](std::function<std::string()> currentName) {
                              if (ProfileBackgroundController* c = instance()) {
                                // Despite the slot's name this starts the whole edit: BeginEdit
                                // clears the background picks along with the title.
                                c->BeginEdit(std::move(currentName));
                              }
                            }));
  fills_.push_back(FillSlot(&ProfileEditHooks::saveAvatarChanges, [] {
    if (ProfileBackgroundController* c = instance()) c->SaveAvatarChanges();
  }));
  fills_.push_back(FillSlot(&ProfileEditHooks::avatarHasUnsavedChanges, [] {
    ProfileBackgroundController* c = instance();
    // Without a controller there are no picks to lose, so the answer is false.
    return c != nullptr && c->AvatarHasUnsavedChanges();
  }));
  fills_.push_back(FillSlot(&ProfileEditHooks::saveTitleChanges, [] {
    if (ProfileBackgroundController* c = instance()) c->SaveTitleChanges();
  }));
  fills_.push_back(FillSlot(&ProfileEditHooks::titleHasUnsavedChanges, [] {
    ProfileBackgroundController* c = instance();
    return c != nullptr && c->TitleHasUnsavedChanges();
  }));
}

void ProfileBackgroundController::Awake() {
  ConnectModels();
}

void ProfileBackgroundController::OnDestroy() {
  // The connected handlers capture this controller, so they must be cut before it is gone.
  // Clearing the fills then gives back the slots taken in the constructor.
  connections_.clear();
  fills_.clear();
}

void ProfileBackgroundController::ConnectModels() {
  // Listeners learn only that something changed, not what, and ask again for the counts they show.
  // Copies of this function go into the handlers below, which drop the models' differing
  // arguments.
  auto changed = [this] { CosmeticsChangedDelegate.Invoke(); };
  if (AvatarModel* avatars = AvatarModel::instance()) {
    connections_.push_back(avatars->AvatarUnlockedDelegate.Connect([changed](AvatarID) { changed(); }));
    connections_.push_back(avatars->AvatarsSeenDelegate.Connect([changed](int) { changed(); }));
    // A finished load can change the number of new avatars without an unlock or seen event, so it
    // is passed on as a change too.
    connections_.push_back(avatars->AvatarModelLoadedDelegate.Connect(changed));
  }
  if (AvatarFrameModel* frames = AvatarFrameModel::instance()) {
    connections_.push_back(
        frames->AvatarFrameUnlockedDelegate.Connect([changed](AvatarFrameId) { changed(); }));
    connections_.push_back(frames->AvatarFramesSeenDelegate.Connect([changed](int) { changed(); }));
  }
  if (PlayerTitleModel* titles = PlayerTitleModel::instance()) {
    connections_.push_back(titles->UnlockedTitleDelegate.Connect([changed](int) { changed(); }));
    connections_.push_back(titles->TitleSeenDelegate.Connect([changed](int) { changed(); }));
  }
  if (ProfileBackgroundModel* backgrounds = ProfileBackgroundModel::instance()) {
    connections_.push_back(backgrounds->ProfileBackgroundUnlockedDelegate.Connect(
        [changed](const ProfileBackgroundInfo&) { changed(); }));
    connections_.push_back(backgrounds->ProfileBackgroundSeenDelegate.Connect(
        [changed](const ProfileBackgroundInfo&) { changed(); }));
  }
}

// ---- the picks ----

void ProfileBackgroundController::BeginEdit(std::function<std::string()> currentName) {
  // Drops what an earlier edit left unsaved, so it cannot be saved by this one. An empty pending
  // field means nothing was picked, which differs from picking the current item again. The avatar
  // pick is not touched, as it lives in the selector.
  currentName_ = std::move(currentName);
  pendingTitle_.reset();
  pendingPlayerBackground_.reset();
  pendingRaidBackground_.reset();
}

void ProfileBackgroundController::PickBackground(int type, const std::string& id) {
  // A new pick replaces the earlier one of the same kind, and the model is not told until
  // SaveBackgroundChanges. A type that is neither of the two kinds changes nothing.
  if (type == static_cast<int>(BackgroundKind::Player)) pendingPlayerBackground_ = id;
  if (type == static_cast<int>(BackgroundKind::Raid)) pendingRaidBackground_ = id;
}

void ProfileBackgroundController::SetAvatarSelector(AvatarSelectorScript* selector) {
  avatarSelector_ = selector;
}

bool ProfileBackgroundController::AvatarHasUnsavedChanges() const {
  // Get gives null when no selector is set or it no longer exists, and there is then no avatar
  // pick to save.
  AvatarSelectorScript* selector = avatarSelector_.Get();
  return selector != nullptr && selector->HasUnsavedChanges();
}

bool ProfileBackgroundController::TitleHasUnsavedChanges() const {
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  // A pick counts only while it differs from the equipped title. With title 4 equipped, a pending
  // 7 is a change, while a pending 4 is not, so going back to the start leaves nothing to save.
  return pendingTitle_ && titles && *pendingTitle_ != titles->PlayerTitle();
}

bool ProfileBackgroundController::BackgroundsHaveUnsavedChanges() const {
  ProfileBackgroundModel* backgrounds = ProfileBackgroundModel::instance();
  if (!backgrounds) return false;
  // One differing kind is enough. A kind without a pick is skipped before its pending field is
  // read, as reading an empty optional is not allowed.
  return (pendingPlayerBackground_ &&
          *pendingPlayerBackground_ !=
              backgrounds->GetCurrentProfileBackgroundID(BackgroundKind::Player)) ||
         (pendingRaidBackground_ &&
          *pendingRaidBackground_ != backgrounds->GetCurrentProfileBackgroundID(BackgroundKind::Raid));
}

void ProfileBackgroundController::SaveAvatarChanges() {
  AvatarSelectorScript* selector = avatarSelector_.Get();
  // Without this check, saving an untouched selector would count as an edit and announce a save
  // that changed nothing.
  if (!selector || !selector->HasUnsavedChanges()) return;
  ++profileEdits;
  selector->SaveChanges();
  // Comes after the selector has saved, so a listener that reads the model sees the new avatar.
  ProfileEditSavedDelegate.Invoke();
}

void ProfileBackgroundController::SaveTitleChanges() {
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  // TitleHasUnsavedChanges is true only when pendingTitle_ holds a value, which is what allows it
  // to be read without a check below.
  if (!titles || !TitleHasUnsavedChanges()) return;
  ++profileEdits;
  titles->PerformTitleChange(*pendingTitle_);
  // Cleared before the event, so a listener finds no title pick still pending.
  pendingTitle_.reset();
  ProfileEditSavedDelegate.Invoke();
}

void ProfileBackgroundController::SaveBackgroundChanges() {
  ProfileBackgroundModel* backgrounds = ProfileBackgroundModel::instance();
  if (!backgrounds || !BackgroundsHaveUnsavedChanges()) return;
  ++profileEdits;
  // The model takes both backgrounds in one call, so a kind without a pick is filled with its
  // current one. With only a player background picked, the raid background is passed back
  // unchanged instead of being cleared.
  backgrounds->SetProfileBackgrounds(
      pendingPlayerBackground_.value_or(
          backgrounds->GetCurrentProfileBackgroundID(BackgroundKind::Player)),
      pendingRaidBackground_.value_or(
          backgrounds->GetCurrentProfileBackgroundID(BackgroundKind::Raid)));
  pendingPlayerBackground_.reset();
  pendingRaidBackground_.reset();
  ProfileEditSavedDelegate.Invoke();
}

// ---- profiles ----

void ProfileBackgroundController::CreateMemberInfoPanel(const ClanMember& clanMember,
                                                        bool showKickPromoteDemoteButtons,
                                                        bool disableProfileClanButton) {
  ProfileBackgroundModel* backgrounds = ProfileBackgroundModel::instance();
  // Leaves before the blocker is added, so a missing model cannot lock the screen; no panel opens
  // in that case.
  if (!backgrounds) return;
  // Shared by the two texture callbacks, which may run after this method has returned. The flags
  // record arrival apart from the pointers, so a null texture still counts as an answer and does
  // not hold the panel back.
  struct Opening {
    uint64_t token = 0;
    int blocker = 0;
    bool playerArrived = false, raidArrived = false;
    ProfileBackgroundModel::TexturePtr player, raid;
  };
  auto opening = std::make_shared<Opening>();
  opening->token = ++openings_;
  // Input stays blocked from here until both textures have arrived, which keeps a second tap from
  // opening another profile meanwhile.
  opening->blocker = ScreenBlocker::Add(true, 0.5f);
  ++profilesViewed;
  platform::Handle<ProfileBackgroundController> self(this);
  // Runs after either texture and acts on the second: if the player one comes first, the first
  // call returns at once and the raid one opens the panel. The order does not matter, nor whether
  // the answers come immediately. The record is captured by value because callers pass a local
  // one, which may be gone by then.
  auto arrived = [self, opening, clanMember, showKickPromoteDemoteButtons,
                  disableProfileClanButton] {
    if (!opening->playerArrived || !opening->raidArrived) return;
    // Taken off before the check on the controller, so the screen is freed even when the
    // controller was destroyed during the wait.
    ScreenBlocker::Remove(opening->blocker);
    if (!self.Get()) return;
    PanelFactory::CreateMemberInfoPanel(clanMember, opening->player, opening->raid,
                                        showKickPromoteDemoteButtons, disableProfileClanButton);
  };
  backgrounds->GetProfileBackgroundTexture(
      BackgroundKind::Player, clanMember.playerProfileBackgroundID, gameObject(),
      [opening, arrived](ProfileBackgroundModel::TexturePtr t) {
        // The texture and its flag are stored before arrived is called, since that call may be the
        // one that opens the panel with it.
        opening->player = std::move(t);
        opening->playerArrived = true;
        arrived();
      });
  backgrounds->GetProfileBackgroundTexture(
      BackgroundKind::Raid, clanMember.raidProfileBackgroundID, gameObject(),
      [opening, arrived](ProfileBackgroundModel::TexturePtr t) {
        opening->raid = std::move(t);
        opening->raidArrived = true;
        arrived();
      });
}

void ProfileBackgroundController::CreateMemberInfoPanelCT(const ClanMember& clanMember) {
  ProfileBackgroundModel* backgrounds = ProfileBackgroundModel::instance();
  if (!backgrounds) return;
  // This panel shows only the player background, so a single callback is enough and the shared
  // state of CreateMemberInfoPanel is not needed. The blocker again comes off before the
  // controller is checked.
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  ++profilesViewed;
  platform::Handle<ProfileBackgroundController> self(this);
  backgrounds->GetProfileBackgroundTexture(
      BackgroundKind::Player, clanMember.playerProfileBackgroundID, gameObject(),
      [self, blocker, clanMember](ProfileBackgroundModel::TexturePtr texture) {
        ScreenBlocker::Remove(blocker);
        if (!self.Get()) return;
        PanelFactory::CreateMemberInfoPanelCT(clanMember, std::move(texture));
      });
}

void ProfileBackgroundController::OpenPlayerInfo(const std::string& playerCode,
                                                 bool officerButtons, bool disableClanButton) {
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::PlayerInfo(
      playerCode,
      [this, blocker, playerCode, officerButtons, disableClanButton](const ServerResponse& response) {
        // First in both outcomes: an alert must be able to take input, and the panel methods add a
        // blocker of their own while textures load.
        ScreenBlocker::Remove(blocker);
        // A successful answer must also be a JSON object, since the record is read from its
        // fields. An array or null ends in the same alert as a failed request.
        if (!response.IsSuccess || !response.data.is_object()) {
          platform::LogError("Profile", "Failed to open profile for player code: " + playerCode);
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateAlertPanel("OOPS", "ERROR_GENERIC");
          }
          return;
        }
        ClanMember member;
        member.SetMemberData(response.data);
        // The mode is read when the answer arrives, so a switch made during the request decides
        // which panel opens. The challenge panel takes no button flags.
        if (ChallengeTournamentModel::IsInChallengeMode) {
          CreateMemberInfoPanelCT(member);
        } else {
          CreateMemberInfoPanel(member, officerButtons, disableClanButton);
        }
      },
      false, this);
}

void ProfileBackgroundController::OpenOwnProfile(bool disableClanButton) {
  std::optional<ClanMember> own = ProfileAccountHooks::Get().ownProfileRecord();
  // Without an account there is no record, and the profile opens on a default one instead of not
  // at all.
  ClanMember record = own.value_or(ClanMember{});
  // Fills in the code only when the record has none; one that is already there is kept. The code
  // can still be empty if the account has not been given one.
  if (record.playerID.empty()) record.playerID = ProfileAccountHooks::Get().supportCode();
  if (ChallengeTournamentModel::IsInChallengeMode) {
    CreateMemberInfoPanelCT(record);
  } else {
    // The kick, promote and demote buttons are always off here, as they make no sense on the
    // player's own profile.
    CreateMemberInfoPanel(record, false, disableClanButton);
  }
}

void ProfileBackgroundController::OpenEditPlayerPanel(PanelFactory::PanelCallback closed) {
  // Only opens the panel. The pending picks are cleared by BeginEdit, which is reached through
  // ProfileEditHooks::initTitleSelector and not from here.
  PanelFactory::CreateEditPlayerPanel(std::move(closed));
}
