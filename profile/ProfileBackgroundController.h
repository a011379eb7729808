#pragma once
// The profile's controller in the play scene: it fills the slots the lower folders offer the
// cosmetics (the player tab, the profile record, the reward screens, the edit panels) and keeps
// the picks of an open edit panel until they are saved.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "foundation/HookSlots.h"
#include "ui/PanelFactory.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "profile/ProfileIds.h"

class AvatarSelectorScript;

class ProfileBackgroundController final : public Singleton<ProfileBackgroundController> {
 public:
  ProfileBackgroundController();
  void Awake() override;
  void OnDestroy() override;

  // ---- profiles ----
  // Fetches the record's two backgrounds, then opens its profile panel. Each opening keeps its
  // own pictures, so two openings at once never show each other's.
  void CreateMemberInfoPanel(const ClanMember& clanMember, bool showKickPromoteDemoteButtons,
                             bool disableProfileClanButton);
  // Inside a challenge tournament: only the player background, then the reduced profile.
  void CreateMemberInfoPanelCT(const ClanMember& clanMember);
  // "/player/info" for the code, then the profile (the reduced one inside a challenge); an alert
  // when it fails.
  // `officerButtons` offers the clan's officer actions where the local player's rank allows.
  void OpenPlayerInfo(const std::string& playerCode, bool officerButtons = false,
                      bool disableClanButton = false);
  void OpenOwnProfile(bool disableClanButton = false);
  static void OpenEditPlayerPanel(PanelFactory::PanelCallback closed);
  int profilesViewed = 0;

  // ---- the picks of the open edit panel ----
  // Starts a fresh set of picks: the current looks.
  void BeginEdit(std::function<std::string()> currentName);
  // The open panel's avatar picker, which applies its choices at once and sends them on Save.
  void SetAvatarSelector(AvatarSelectorScript* selector);
  void PickTitle(int title) { pendingTitle_ = title; }
  void PickBackground(int type, const std::string& id);
  bool AvatarHasUnsavedChanges() const;
  bool TitleHasUnsavedChanges() const;
  bool BackgroundsHaveUnsavedChanges() const;
  // Sends what changed; a refusal leaves the model as it was.
  void SaveAvatarChanges();
  void SaveTitleChanges();
  void SaveBackgroundChanges();
  // The name being typed, for the title preview; empty without an open panel.
  std::string PreviewName() const { return currentName_ ? currentName_() : std::string(); }

  // Raised when a new cosmetic appears or the new ones were seen.
  platform::Event<> CosmeticsChangedDelegate;
  // Raised after a save of the edit panel was sent.
  platform::Event<> ProfileEditSavedDelegate;
  int profileEdits = 0;

  // The number of new avatars, frames, titles and backgrounds together.
  static int NewCosmeticsCount();

 private:
  void ConnectModels();

  uint64_t openings_ = 0;
  std::vector<SlotFill> fills_;
  std::vector<platform::Connection> connections_;
  std::function<std::string()> currentName_;
  platform::Handle<AvatarSelectorScript> avatarSelector_;
  std::optional<int> pendingTitle_;
  std::optional<std::string> pendingPlayerBackground_;
  std::optional<std::string> pendingRaidBackground_;
};
