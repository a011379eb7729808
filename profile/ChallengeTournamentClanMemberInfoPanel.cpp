/*
 * Builds and runs the member profile shown inside a challenge tournament. BuildPanel assembles the
 * object tree under a registered template path, and the factory opens that path and hands the
 * member to Init. Init settles whether the profile is the player's own and which record to show,
 * then Refresh redraws texts, flag, portrait, report button, boost bar and statistics from
 * playerData. Profile edits, server values, language changes and a finished report come back
 * through the same Refresh. The background picture, figure, pet and bottom bar are filled by Init
 * and not by Refresh.
 */
#include "profile/ChallengeTournamentClanMemberInfoPanel.h"

#include <algorithm>
#include <cmath>

#include "clan/battlefield/ClanMemberFigure.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "pets/PetController.h"
#include "pets/PetModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "player/model/PlayerModel.h"
#include "profile/AvatarDisplay.h"
#include "profile/ClanMemberInfoPetLWF.h"
#include "profile/PlayerNameDisplay.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileStatRows.h"
#include "profile/ReportPlayer.h"
#include "server/ServerResponse.h"
#include "server/api/ProfileAPI.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/CountryFlag.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::L;
using PanelKit::SetText;

using platform::GameObject;

// Cuts towards zero, so 850.7 gives 850. NaN and infinity give 0, because casting them to an
// integer is undefined in C++.
long long Whole(double value) {
  return std::isfinite(value) ? static_cast<long long>(std::trunc(value)) : 0;
}

}  // namespace

// The callbacks capture this directly, so their connections are kept in connections_ and cleared
// in OnDestroy.
void ChallengeTournamentClanMemberInfoPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* button = reportPlayerButton.Get()) {
    connections_.push_back(button->onClick.Connect([this] { ReportButtonHandler(); }));
  }
  // Only the own profile follows the own record; another player's stays as it came.
  auto ownRecord = [this](const ClanMember& record) {
    // Tested when the event arrives, not when connecting: Awake runs before Init has set the flag,
    // and one set of connections serves both kinds of profile.
    if (!viewingOwnProfile) return;
    playerData = record;
    Refresh();
  };
  connections_.push_back(ProfileAccountHooks::Get().connectOwnProfileEdited(ownRecord));
  connections_.push_back(ProfileAccountHooks::Get().connectOwnProfileServerValuesChanged(ownRecord));
  if (LocalizationModel* localization = LocalizationModel::instance) {
    // The labels hold finished strings, so a new language shows only after they are all written
    // again.
    connections_.push_back(localization->LanguageChangedDelegate.Connect([this](Language) { Refresh(); }));
  }
}

void ChallengeTournamentClanMemberInfoPanel::DestroyPanel(bool forceDestroy) {
  // Member profiles show other players' pets: the player's own battle pet is dressed again.
  if (PetController* pets = PetController::instance()) {
    // Runs on closing the own profile too. If either pet singleton is absent the step is skipped,
    // and the base still closes the panel.
    if (const PetModel* model = PetModel::instance())
      pets->LoadPetCustomization(model->ActiveVisiblePet);
  }
  PanelScript::DestroyPanel(forceDestroy);
}

void ChallengeTournamentClanMemberInfoPanel::OnDestroy() {
  // Cleared before the base's clean-up, so the callbacks' connections are gone before the rest of
  // the panel is taken down.
  connections_.clear();
  PanelScript::OnDestroy();
}

void ChallengeTournamentClanMemberInfoPanel::Init(const ClanMember& clanMember,
                                                  TexturePtr playerBackgroundTexture) {
  // An empty support code matches nobody. Without that test a member with an empty playerID would
  // equal an empty code and be shown as the player's own profile.
  const std::string own = ProfileAccountHooks::Get().supportCode();
  viewingOwnProfile = !own.empty() && clanMember.playerID == own;
  playerData = clanMember;
  if (viewingOwnProfile) {
    // For the own profile the account's record wins over the one passed in; if the account has
    // none, the passed one stays.
    if (std::optional<ClanMember> record = ProfileAccountHooks::Get().ownProfileRecord()) {
      playerData = *record;
    }
  }
  // An empty texture leaves the coloured band from BuildPanel as it is.
  if (platform::Sprite* sprite = playerBackground.Get(); sprite && playerBackgroundTexture) {
    // The picture takes the plain frame's place.
    sprite->ClearSprite();
    sprite->texture = std::move(playerBackgroundTexture);
    // Replaces the band's dark blue set in BuildPanel, which was meant for the plain frame and not
    // for a picture.
    sprite->SetColor(platform::Color::White());
  }
  // Has to come before Refresh, which reads reported_ for the button's state and its caption.
  reported_ = !viewingOwnProfile && ProfileAccountHooks::Get().isReportedPlayer(playerData.playerID);
  Refresh();
  if (ClanMemberFigure* figure = clanPlayer.Get()) figure->Dress(playerData.equipment);
  if (ClanMemberInfoPetLWF* pet = petLwf.Get()) pet->ShowOrHide(playerData.highestPetID, viewingOwnProfile);
  if (GameObject* bar = bottomBar.Get()) bar->SetActive(viewingOwnProfile);
  // Comes last, when the panel already shows the record at hand; changed server values then arrive
  // through the connection made in Awake.
  if (viewingOwnProfile) ProfileAccountHooks::Get().pullOwnProfileServerValues();
}

bool ChallengeTournamentClanMemberInfoPanel::ShowsReportButton() const {
  if (viewingOwnProfile) return false;
  const ChallengeTournamentModel* challenge = ChallengeTournamentModel::instance();
  // The board may list the player under another id than the support code. With support code "ME"
  // and board entry "RUN7", the profile "RUN7" is not viewingOwnProfile, yet the button stays
  // hidden. Without a tournament model or an own entry, only the first test counts.
  return !challenge || !challenge->LeaderboardPlayerSelf ||
         challenge->LeaderboardPlayerSelf->playerID != playerData.playerID;
}

void ChallengeTournamentClanMemberInfoPanel::InitOwnProfileDependentFields() {
  PlayerModel* player = PlayerModel::instance();
  // Set before the player check, so another player's profile hides the boost even when there is no
  // PlayerModel.
  if (GameObject* boost = damageBoost.Get()) boost->SetActive(viewingOwnProfile);
  if (!player) return;
  const PlayerLevels& levels = player->levels();
  if (viewingOwnProfile) {
    // Below the last improvement the title names the next gain and its level, and the bar text
    // counts towards it: level 120 with the next step at 150 starts "120 / 150". From the last
    // improvement level on, the current bonus and "MAX" are shown.
    if (levels.level < levels.GetMaxImprovementLevel()) {
      SetText(progressTitleText,
              ZVTool::Format(L("DAMAGE_BOOST_AT_LEVEL"), levels.NextImprovementAmount(),
                             std::string(ZVConst::COLORHEX_LEVEL) + std::to_string(levels.NextLevelImprovement()) +
                                 "</color>"));
      SetText(progressBarText, ZVTool::Format("{0} / {1} {2}", levels.level, levels.NextLevelImprovement(),
                                              L("SWORD_MASTER_LEVELS")));
    } else {
      SetText(progressTitleText, ZVTool::Format(L("SWORD_MASTER_DAMAGE"),
                                                ZVTool::ShowDoubleInShortString(levels.improvementBonus)));
      SetText(progressBarText, L("MAX"));
    }
  }
  platform::Sprite* full = baseBar.Get();
  platform::Sprite* fill = progressBar.Get();
  if (full && fill) {
    // The clamp keeps the fill within the base bar whatever fraction the level data gives.
    const float width = std::clamp(levels.GetPercentageTilNextImprovement(), 0.0f, 1.0f) * full->size.x;
    fill->size = {width, fill->size.y};
    platform::Vector3 at = fill->transform()->localPosition();
    // Sprites are placed by their centre, so a narrower fill must move left to keep its left edge
    // on the bar's. With the bar 4.0 wide at x -0.6 and a quarter done, the width is 1.0 and x is
    // -0.6 + (1.0 - 4.0) / 2 = -2.1; both left edges lie at -2.6.
    at.x = full->transform()->localPosition().x + (width - full->size.x) / 2;
    fill->transform()->SetLocalPosition(at);
  }
}

std::vector<std::pair<std::string, std::string>> ChallengeTournamentClanMemberInfoPanel::StatRows()
    const {
  const PlayerModel* player = PlayerModel::instance();
  const ClanMember& m = playerData;
  // The two stage fields can differ, so the higher counts: currentStage 10 with stageCount 850.7
  // gives 850.
  const long long stage = std::max(static_cast<long long>(m.currentStage), Whole(m.stageCount));
  // The last title id is put together from the rank key, so "UNDISPUTED_WINS" becomes
  // "CHALLENGE_TOURNAMENT_UNDISPUTED_WINS", and a new rank key needs a text under that prefix.
  // Crafting power is worked out from the shards spent and reads 0 without a PlayerModel.
  return {
      {"CHALLENGE_TOURNAMENT_MAX_PRESTIGE_STAGE", std::to_string(stage)},
      {"CHALLENGE_TOURNAMENT_ARTIFACTS_COLLECTED", std::to_string(m.artifactCount)},
      {"CHALLENGE_TOURNAMENT_CRAFTING_POWER",
       std::to_string(player ? player->currencies().GetCraftingPower(m.craftingShardsSpent) : 0)},
      {"CHALLENGE_TOURNAMENT_PET_LEVEL", std::to_string(m.totalPetLevels)},
      {"CHALLENGE_TOURNAMENT_SKILL_POINTS", std::to_string(m.totalSkillPoints)},
      {"CHALLENGE_TOURNAMENT_HELPER_MASTERIES", std::to_string(m.totalHelperWeapons)},
      {"CHALLENGE_TOURNAMENT_SCROLL_MASTERIES", std::to_string(m.totalScrolls)},
      {"CHALLENGE_TOURNAMENT_" + ProfileAccountHooks::Get().tournamentRankKey(m),
       ProfileAccountHooks::Get().tournamentRankString(m)},
  };
}

void ChallengeTournamentClanMemberInfoPanel::SetFonts() {
  LocalizationModel* localization = LocalizationModel::instance;
  if (!localization) return;
  for (const platform::Handle<RichTextLabel>* label : {&progressTitleText, &progressBarText, &reportText}) {
    localization->SetFont(label->Get(), false, true);
  }
}

void ChallengeTournamentClanMemberInfoPanel::Refresh() {
  // Goes first, so that after a language change the labels have the new font before their new
  // texts are set.
  SetFonts();
  // The label reads rich text, so the id is escaped to show any markup characters in it as plain
  // characters.
  SetText(supportCode, "ID: " + platform::RichText::Escape(playerData.playerID));
  CountryFlag::Show(flagSprite.Get(), playerData.countryCode);
  if (AvatarDisplay* display = avatarDisplay.Get()) display->Init(playerData);
  if (PlayerNameDisplay* name = playerName.Get()) {
    name->Init(playerData.playerName, playerData.playerTitle);
  }
  if (platform::Button* button = reportPlayerButton.Get()) {
    button->gameObject()->SetActive(ShowsReportButton());
    // After a report the button stays in view with its "REPORTED" caption but takes no more
    // presses.
    button->interactable = !reported_;
  }
  InitOwnProfileDependentFields();
  SetText(reportText, L(reported_ ? "REPORTED" : "REPORT_PLAYER"));
  ProfileStatRows::Fill(playerStatHolder.Get(), playerStatsList, StatRows());
}

void ChallengeTournamentClanMemberInfoPanel::ReportButtonHandler() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  // The tap sound plays first, even for a press that is then ignored.
  if (viewingOwnProfile || reported_) return;
  // The answer can come after the panel is gone. The callback therefore holds a handle, checked
  // when it runs, where a captured this would dangle.
  platform::Handle<ChallengeTournamentClanMemberInfoPanel> self(this);
  ConfirmAndReportPlayer(playerData.playerID, [self] {
    if (ChallengeTournamentClanMemberInfoPanel* panel = self.Get()) {
      // Set on the callback and not on the press, so a cancelled or failed report leaves the
      // button usable.
      panel->reported_ = true;
      panel->Refresh();
    }
  });
}

// ---- template and factory ----

namespace {

GameObject* BuildPanel(GameObject* parent) {
  // Holds back Awake while the tree is built. Awake connects to reportPlayerButton, which is
  // filled near the end of this function; run at AddComponent, it would find an empty handle and
  // the button would do nothing.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ChallengeTournamentClanMemberInfoPanel", parent);
  auto* panel = root->AddComponent<ChallengeTournamentClanMemberInfoPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.6f, 6.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // BuildFrame sets panelGO, so it has to run before this; the parts below hang from that box.
  GameObject* box = panel->panelGO.Get();
  GameObject* backgroundAt = GameObject::Create("PlayerBackground", box);
  backgroundAt->SetLayer(box->layer());
  backgroundAt->transform()->SetLocalPosition({0, 2.0f, -0.02f});
  auto* sprite = backgroundAt->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  sprite->size = {5.2f, 1.6f};
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  sprite->SetColor({0.2f, 0.24f, 0.32f, 1});
  // Without a downloaded picture the band is its colour alone.
  sprite->showName = false;
  panel->playerBackground = sprite;
  GameObject* avatarAt = GameObject::Create("AvatarHolder", box);
  avatarAt->SetLayer(box->layer());
  avatarAt->transform()->SetLocalPosition({-1.9f, 2.0f, -0.05f});
  panel->avatarDisplay =
      AvatarDisplay::Build(avatarAt, 1.2f, PanelTemplates::kPanelSortingOrder);
  GameObject* nameAt = GameObject::Create("NameHolder", box);
  nameAt->SetLayer(box->layer());
  nameAt->transform()->SetLocalPosition({-0.1f, 2.45f, -0.05f});
  panel->playerName = PlayerNameDisplay::Build(nameAt, 2.3f, 0.28f);
  panel->supportCode =
      PanelTemplates::AddLabel(box, "SupportCode", {-0.25f, 1.5f, -0.05f}, {1.9f, 0.3f}, 0.16f)
          ->GetComponent<RichTextLabel>();
  GameObject* flag = GameObject::Create("Flag", box);
  flag->SetLayer(box->layer());
  flag->transform()->SetLocalPosition({0.95f, 1.5f, -0.05f});
  auto* flagSprite = flag->AddComponent<platform::Sprite>();
  flagSprite->size = {0.42f, 0.28f};
  flagSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  panel->flagSprite = flagSprite;
  // Left to right on the band: the portrait, the name with its title, id and flag, then the
  // player in their looks and their highest pet, before the background.
  // On the panels' order, in front of the background by depth alone (the figure's glow behind
  // him, his looks before him): a panel opened over this one covers them.
  panel->clanPlayer = ClanMemberFigure::Build(box, {1.75f, 2.0f, -0.06f}, 1.3f,
                                              PanelTemplates::kPanelSortingOrder);
  if (ClanMemberFigure* figure = panel->clanPlayer.Get()) {
    PanelTemplates::DrawWithPanel(figure->gameObject());
  }
  panel->petLwf = ClanMemberInfoPetLWF::Build(box, {2.3f, 1.6f, -0.06f}, 0.7f,
                                              PanelTemplates::kPanelSortingOrder);
  panel->playerStatHolder = ProfileStatRows::BuildHolder(box, "Stats", {0, -0.45f, -0.05f}, {5.0f, 2.7f});
  GameObject* bar = GameObject::Create("BottomBar", box);
  bar->SetLayer(box->layer());
  bar->transform()->SetLocalPosition({0, -2.55f, 0});
  panel->bottomBar = bar;
  // A child of the bar, so hiding the bar hides the boost as well; Init switches the bar and
  // InitOwnProfileDependentFields the boost.
  GameObject* boost = GameObject::Create("DamageBoost", bar);
  boost->SetLayer(bar->layer());
  panel->damageBoost = boost;
  panel->progressTitleText =
      PanelTemplates::AddLabel(boost, "Title", {-0.6f, 0.25f, -0.05f}, {4.0f, 0.3f}, 0.14f)
          ->GetComponent<RichTextLabel>();
  // Both bars share place, width and sorting order, so depth decides: base at -0.05, fill at
  // -0.06, text at -0.07, the lower in front. Heights 0.26 and 0.22 leave a rim of 0.02 above and
  // below the fill. The fill's full width lasts until InitOwnProfileDependentFields resizes it.
  auto barPart = [&](const char* name, float z, platform::Color colour, float height) {
    GameObject* go = GameObject::Create(name, boost);
    go->SetLayer(boost->layer());
    go->transform()->SetLocalPosition({-0.6f, -0.1f, z});
    auto* part = go->AddComponent<platform::Sprite>();
    part->size = {4.0f, height};
    part->showName = false;
    part->sortingOrder = PanelTemplates::kPanelSortingOrder;
    part->SetColor(colour);
    return part;
  };
  panel->baseBar = barPart("BaseBar", -0.05f, {0.1f, 0.1f, 0.12f, 1}, 0.26f);
  panel->progressBar = barPart("ProgressBar", -0.06f, {0.32f, 0.72f, 0.94f, 1}, 0.22f);
  panel->progressBarText =
      PanelTemplates::AddLabel(boost, "BarText", {-0.6f, -0.1f, -0.07f}, {4.0f, 0.26f}, 0.13f)
          ->GetComponent<RichTextLabel>();
  // Shares the panel's foot with the bottom bar. They do not meet, since the bar shows on the own
  // profile alone and the button is hidden there.
  GameObject* button = PanelTemplates::AddButton(box, "ReportPlayerButton", {1.6f, -2.6f, -0.05f},
                                                 {1.8f, 0.5f}, {0.32f, 0.56f, 0.86f, 1});
  panel->reportPlayerButton = button->GetComponent<platform::Button>();
  panel->reportText = button->GetComponentInChildren<RichTextLabel>();
  // Its caption on one line, shrunk to the button's face.
  PanelTemplates::FitCaption(button);
  if (RichTextLabel* caption = panel->reportText.Get()) caption->label()->wordWrap = false;
  return root;
}

// A namespace-scope constant, so the path is registered during static initialisation, before a
// panel can be opened by it.
const platform::TemplateRegistration kPanel(ChallengeTournamentClanMemberInfoPanel::kTemplatePath,
                                            BuildPanel);

}  // namespace

ChallengeTournamentClanMemberInfoPanel* PanelFactory::CreateMemberInfoPanelCT(
    const ClanMember& member, std::shared_ptr<const platform::Texture> playerBackground) {
  // The lambda captures the arguments by reference, so it has to run before this function returns.
  return Open<ChallengeTournamentClanMemberInfoPanel>(
      {.path = ChallengeTournamentClanMemberInfoPanel::kTemplatePath},
      [&](ChallengeTournamentClanMemberInfoPanel& panel) { panel.Init(member, playerBackground); });
}
