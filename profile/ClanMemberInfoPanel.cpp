#include "profile/ClanMemberInfoPanel.h"

#include <sstream>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "profile/AvatarDisplay.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarModel.h"
#include "profile/PlayerNameDisplay.h"
#include "profile/PlayerTitleModel.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileBackgroundController.h"
#include "profile/ReportPlayer.h"
#include "profile/ProfileBackgroundModel.h"
#include "server/api/ProfileAPI.h"
#include "server/ServerResponse.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/UiAudio.h"

namespace {

using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;

using platform::GameObject;

}  // namespace

void ClanMemberInfoPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* button = reportPlayerButton.Get()) {
    connections_.push_back(button->onClick.Connect([this] { ReportButtonHandler(); }));
  }
  auto newMarker = [this] { UpdateNewIcon(); };
  if (AvatarModel* avatars = AvatarModel::instance()) {
    connections_.push_back(avatars->AvatarUnlockedDelegate.Connect([newMarker](AvatarID) { newMarker(); }));
    connections_.push_back(avatars->AvatarsSeenDelegate.Connect([newMarker](int) { newMarker(); }));
  }
  if (AvatarFrameModel* frames = AvatarFrameModel::instance()) {
    connections_.push_back(frames->AvatarFrameUnlockedDelegate.Connect([newMarker](AvatarFrameId) { newMarker(); }));
    connections_.push_back(frames->AvatarFramesSeenDelegate.Connect([newMarker](int) { newMarker(); }));
  }
  if (PlayerTitleModel* titles = PlayerTitleModel::instance()) {
    connections_.push_back(titles->UnlockedTitleDelegate.Connect([newMarker](int) { newMarker(); }));
    connections_.push_back(titles->TitleSeenDelegate.Connect([newMarker](int) { newMarker(); }));
  }
  if (ProfileBackgroundModel* backgrounds = ProfileBackgroundModel::instance()) {
    connections_.push_back(backgrounds->ProfileBackgroundEquippedDelegate.Connect(
        [this](BackgroundKind type) {
          if (!viewingOwnProfile) return;
          ProfileBackgroundModel* model = ProfileBackgroundModel::instance();
          if (!model) return;
          platform::Handle<ClanMemberInfoPanel> self(this);
          model->GetCurrentProfileBackgroundTexture(type, gameObject(), [self, type](TexturePtr t) {
            if (ClanMemberInfoPanel* panel = self.Get()) {
              panel->InitProfileBackground(static_cast<int>(type), t);
            }
          });
        }));
  }
}

void ClanMemberInfoPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void ClanMemberInfoPanel::Init(const ClanMember& clanMember, TexturePtr playerBackgroundTexture,
                               TexturePtr raidBackgroundTexture, bool, bool) {
  const std::string own = ProfileAccountHooks::Get().supportCode();
  viewingOwnProfile = !own.empty() && clanMember.playerID == own;
  playerData = clanMember;
  if (viewingOwnProfile) {
    if (std::optional<ClanMember> record = ProfileAccountHooks::Get().ownProfileRecord()) {
      playerData = *record;
    }
  }
  InitProfileBackground(static_cast<int>(BackgroundKind::Player), playerBackgroundTexture);
  InitProfileBackground(static_cast<int>(BackgroundKind::Raid), raidBackgroundTexture);
  reported_ = !viewingOwnProfile && ProfileAccountHooks::Get().isReportedPlayer(playerData.playerID);
  Refresh();
}

void ClanMemberInfoPanel::Refresh() {
  SetText(supportCode, "ID: " + platform::RichText::Escape(playerData.playerID));
  if (AvatarDisplay* display = avatarDisplay.Get()) display->Init(playerData);
  if (PlayerNameDisplay* name = playerName.Get()) name->Init(playerData.playerName, playerData.playerTitle);
  if (platform::Button* button = reportPlayerButton.Get()) {
    button->gameObject()->SetActive(!viewingOwnProfile || !ChallengeTournamentModel::IsInChallengeMode);
  }
  SetText(reportText, L(viewingOwnProfile ? "EDIT" : reported_ ? "REPORTED" : "REPORT_PLAYER"));
  SetText(statsText, StatsText());
  UpdateNewIcon();
}

std::string ClanMemberInfoPanel::StatsText() const {
  std::ostringstream out;
  out << L("MAX_PRESTIGE_STAGE") << ": " << static_cast<long long>(playerData.stageCount) << "\n"
      << L("ARTIFACTS_COLLECTED") << ": " << playerData.artifactCount << "\n"
      << L("HELPER_MASTERIES") << ": " << playerData.totalHelperWeapons << "\n"
      << L("TOURNAMENTS_JOINED") << ": " << playerData.totalTournamentsCount;
  if (!playerData.clanName.empty()) {
    out << "\n" << platform::RichText::Escape(playerData.clanName);
  }
  return out.str();
}

void ClanMemberInfoPanel::InitProfileBackground(int type, const TexturePtr& texture) {
  if (!texture) return;
  platform::Sprite* sprite = type == static_cast<int>(BackgroundKind::Raid) ? raidBackground.Get()
                             : type == static_cast<int>(BackgroundKind::Player)
                                 ? playerBackground.Get()
                                 : nullptr;
  if (!sprite) return;
  sprite->texture = texture;
  sprite->SetColor(platform::Color::White());
}

void ClanMemberInfoPanel::UpdateNewIcon() {
  GameObject* icon = newIcon.Get();
  if (!icon) return;
  icon->SetActive(viewingOwnProfile && ProfileBackgroundController::NewCosmeticsCount() > 0);
}

void ClanMemberInfoPanel::ReportButtonHandler() {
  PlayTap();
  if (viewingOwnProfile) {
    platform::Handle<ClanMemberInfoPanel> self(this);
    ProfileBackgroundController::OpenEditPlayerPanel([self](PanelScript*) {
      ClanMemberInfoPanel* panel = self.Get();
      if (!panel) return;
      if (std::optional<ClanMember> record = ProfileAccountHooks::Get().ownProfileRecord()) {
        panel->playerData = *record;
      }
      panel->Refresh();
    });
    return;
  }
  if (reported_) return;
  ReportPlayer(playerData.playerID);
}

void ClanMemberInfoPanel::ReportPlayer(const std::string& playerId) {
  platform::Handle<ClanMemberInfoPanel> self(this);
  ConfirmAndReportPlayer(playerId, [self] {
    if (ClanMemberInfoPanel* panel = self.Get()) {
      panel->reported_ = true;
      SetText(panel->reportText, L("REPORTED"));
    }
  });
}

// ---- template ----

namespace {

GameObject* BuildMemberInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanMemberInfoPanel", parent);
  auto* panel = root->AddComponent<ClanMemberInfoPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.6f, 7.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  auto background = [&](const char* name, float y) {
    GameObject* go = GameObject::Create(name, box);
    go->SetLayer(box->layer());
    go->transform()->SetLocalPosition({0, y, -0.02f});
    auto* sprite = go->AddComponent<platform::Sprite>();
    sprite->size = {5.2f, 1.6f};
    sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
    sprite->SetColor({0.2f, 0.24f, 0.32f, 1});
    return sprite;
  };
  panel->playerBackground = background("PlayerBackground", 2.3f);
  panel->raidBackground = background("RaidBackground", -2.6f);
  GameObject* avatarAt = GameObject::Create("AvatarHolder", box);
  avatarAt->SetLayer(box->layer());
  avatarAt->transform()->SetLocalPosition({-1.8f, 2.3f, -0.05f});
  panel->avatarDisplay = AvatarDisplay::Build(avatarAt, 1.2f, PanelTemplates::kPanelSortingOrder + 1);
  GameObject* nameAt = GameObject::Create("NameHolder", box);
  nameAt->SetLayer(box->layer());
  nameAt->transform()->SetLocalPosition({0.7f, 2.5f, -0.05f});
  panel->playerName = PlayerNameDisplay::Build(nameAt, 3.4f, 0.3f);
  panel->supportCode =
      PanelTemplates::AddLabel(box, "SupportCode", {0.7f, 1.7f, -0.05f}, {3.4f, 0.3f}, 0.18f)
          ->GetComponent<RichTextLabel>();
  panel->statsText =
      PanelTemplates::AddLabel(box, "Stats", {0, 0, -0.05f}, {5.0f, 2.4f}, 0.2f)
          ->GetComponent<RichTextLabel>();
  GameObject* button = PanelTemplates::AddButton(box, "ReportPlayerButton", {1.6f, -1.5f, -0.05f},
                                                 {1.8f, 0.5f}, {0.32f, 0.56f, 0.86f, 1});
  panel->reportPlayerButton = button->GetComponent<platform::Button>();
  panel->reportText = button->GetComponentInChildren<RichTextLabel>();
  GameObject* marker = PanelTemplates::AddLabel(box, "NewIcon", {2.4f, -1.2f, -0.06f}, {0.6f, 0.3f}, 0.18f);
  if (RichTextLabel* text = marker->GetComponent<RichTextLabel>()) text->SetText("NEW");
  panel->newIcon = marker;
  return root;
}

const platform::TemplateRegistration kMemberInfoPanel(ClanMemberInfoPanel::kTemplatePath,
                                                      BuildMemberInfoPanel);

}  // namespace

ClanMemberInfoPanel* PanelFactory::CreateMemberInfoPanel(
    const ClanMember& member, std::shared_ptr<const platform::Texture> playerBackground,
    std::shared_ptr<const platform::Texture> raidBackground, bool showKickPromoteDemoteButtons,
    bool disableProfileClanButton) {
  return Open<ClanMemberInfoPanel>(
      {.path = ClanMemberInfoPanel::kTemplatePath}, [&](ClanMemberInfoPanel& panel) {
        panel.Init(member, playerBackground, raidBackground, showKickPromoteDemoteButtons,
                   disableProfileClanButton);
      });
}
