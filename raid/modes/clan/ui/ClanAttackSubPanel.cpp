/*
 * Builds and runs the clan raid page with the current lord, its health and armor bars, the attack
 * countdowns, the contribution list and the page's buttons. CreateClanAttackSubPanel checks that
 * there is a raid to show, instantiates the template assembled by Build and calls Init, while
 * Start connects the buttons and the model's delegates. From then on a one-second tick,
 * UpdatePanel, reads ClanRaidModel again and shows what fits the raid's state. A countdown that
 * runs out asks ClanRaidController for fresh data, and the controller's delegate leads back to
 * OnRaidInfoRefreshed. Server and panel callbacks can come after the page has gone, so those that
 * touch it go through a Handle.
 */
#include "raid/modes/clan/ui/ClanAttackSubPanel.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "clan/ClanModel.h"
#include "clan/ui/ClanMessageText.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidController.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/battle/ui/GorakLordView.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/modes/clan/ui/ClanAttackHistoryPanelScript.h"
#include "raid/modes/clan/ui/ClanAttackPageHooks.h"
#include "raid/modes/clan/ui/ClanAttackPanelHealthBar.h"
#include "raid/modes/clan/ui/ClanAttackPanel.h"
#include "raid/modes/clan/ui/DeckSelectorPanel.h"
#include "raid/modes/master/ui/ClanGorakTargetingPanel.h"
#include "raid/modes/master/ui/ClanRaidRetireButton.h"
#include "raid/modes/master/ui/ContributionListItemScript.h"
#include "server/ServerVarsModel.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/ui/AnnouncementPanelScript.h"
#include "ui/AlertPanelScript.h"
#include "server/api/RaidsAPI.h"
#include "ui/NotificationModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/core/Transform.h"

using platform::GameObject;
using platform::Handle;

namespace {

constexpr const char* kLog = "raid";
// Key under which the tick is scheduled and cancelled. InvokeRepeating and CancelInvoke have to
// use the same one, or the tick keeps running after the page asked it to stop.
constexpr const char* kUpdate = "UpdatePanel";
constexpr platform::Color kBlue{0.32f, 0.56f, 0.86f, 1};
constexpr platform::Color kRed{0.86f, 0.24f, 0.2f, 1};
constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};
constexpr platform::Color kHealthRed{0.84f, 0.22f, 0.2f, 1};
constexpr platform::Color kArmorBlue{0.36f, 0.62f, 0.92f, 1};

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;

// May return null, so callers test the result before they use it.
ClanRaidModel* Model() {
  return ClanRaidModel::instance();
}

// Without a model this gives None, which the callers handle like having no raid at all.
RaidState State() {
  const ClanRaidModel* m = Model();
  return m ? m->GetRaidState() : RaidState::None;
}

// The caption handle is optional: pass null when the text is not changed later. The returned
// component belongs to the new object under parent.
platform::Button* MakeButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                             platform::Vector2 size, platform::Color tint,
                             Handle<RichTextLabel>* caption, const std::string& text) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  RichTextLabel* label = go->GetComponentInChildren<RichTextLabel>();
  if (label) {
    // A long caption shrinks to its button rather than running past it.
    platform::Label* shown = label->label();
    // The size the label was made with becomes the ceiling and 40 percent of it the floor, so a
    // caption of size 0.2 can shrink to 0.08. The sizes must be set in this order, as both limits
    // are read from fontSize.
    shown->enableAutoSizing = true;
    shown->fontSizeMax = shown->fontSize;
    shown->fontSizeMin = shown->fontSize * 0.4f;
    label->SetText(text);
  }
  if (caption) *caption = Handle<RichTextLabel>(label);
  return go->GetComponent<platform::Button>();
}

// The lords' portraits (named after the lord) and the glow behind the lord.
constexpr const char* kLordArt = "RaidFightCollection";
constexpr const char* kSpotlightFrame = "RaidGorakSpotlight";

// Takes its frames from the lords' collection. An empty frame name leaves the sprite without a
// picture, as for the lord's icon, whose frame is set in RefreshMonsterInfo once the lord is
// known.
platform::Sprite* AddSprite(GameObject* parent, const std::string& name, const char* frame, platform::Vector3 at,
                            platform::Vector2 size) {
  auto* sprite = AddGroup(parent, name, at)->AddComponent<platform::Sprite>();
  sprite->SetCollection(platform::SpriteCollection::Get(kLordArt));
  if (*frame) sprite->SetSprite(frame);
  sprite->size = size;
  sprite->showName = false;
  return sprite;
}

GameObject* Build(GameObject* parent) {
  // The scope lasts until Build returns, so it spans the whole assembly, including the filling of
  // the page's handles that Start later relies on.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanAttackSubPanel", parent);
  auto* page = root->AddComponent<ClanAttackSubPanel>();
  GameObject* monster = AddGroup(root, "MonsterPanel");
  page->monsterPanel = monster;
  page->monsterLevelText = AddText(monster, "Level", {0.35f, 2.4f, -0.1f}, {3.2f, 0.35f}, 0.2f);
  page->monsterHealthBar =
      ClanAttackPanelHealthBar::Create(monster, "HealthBar", {0.35f, 1.95f, -0.1f}, 3.0f, kHealthRed, false);
  page->monsterArmorBar =
      ClanAttackPanelHealthBar::Create(monster, "ArmorBar", {0.35f, 1.55f, -0.1f}, 3.0f, kArmorBlue, true);
  page->monsterSequenceText = AddText(monster, "Sequence", {0.35f, 1.25f, -0.1f}, {3.2f, 0.3f}, 0.14f);
  // The lord itself, left of its texts, over a glow in its colour; the view is made when the
  // page starts.
  page->monsterSpotlight = AddSprite(monster, "MonsterSpotlight", kSpotlightFrame, {-1.45f, 1.75f, -0.05f}, {1.9f, 1.9f});
  page->monsterPanelInfoHolder = AddGroup(monster, "MonsterPanelInfoHolder", {-1.45f, 1.8f, -0.1f});
  page->monsterIcon = AddSprite(monster, "MonsterIcon", "", {-0.64f, 2.4f, -0.1f}, {0.42f, 0.42f});
  page->toggleHealthAndTargetsButton =
      MakeButton(monster, "ToggleHealthAndTargets", {-1.45f, 1.0f, -0.1f}, {0.6f, 0.24f}, kGray, nullptr, L("HP"));
  // MakeButton has already fixed the ceiling for auto sizing from the old size, so the ceiling has
  // to be lowered along with the size or the caption could grow back to it.
  if (auto* t = page->toggleHealthAndTargetsButton->gameObject()->GetComponentInChildren<RichTextLabel>())
    t->label()->fontSize = t->label()->fontSizeMax = 0.14f;
  GameObject* finalization = AddGroup(root, "FinalizationPanel");
  page->finalizationPanel = finalization;
  page->finalizationText = AddText(finalization, "Finalization", {0, 1.9f, -0.1f}, {4.6f, 0.9f}, 0.2f);
  finalization->SetActive(false);
  page->holidayEventCurrencyStickerHolder = AddGroup(root, "HolidayCurrencySticker", {2.15f, 0.8f, -0.1f});
  GameObject* box = AddGroup(root, "AttacksRemainingBG");
  page->attacksRemainingBG = box;
  page->attacksRemainingText =
      AddText(box, "AttacksRemaining", {0, 0.8f, -0.1f}, {5, 0.35f}, 0.18f);
  // Stands in the same place as the attacks-remaining text. UpdateStatusText shows at most one of
  // the two, so they do not overlap.
  page->statusText = AddText(root, "Status", {0, 0.8f, -0.1f}, {5, 0.35f}, 0.18f);
  page->attacksResetTimerText = AddText(root, "ResetTimer", {0, 0.45f, -0.1f}, {5, 0.3f}, 0.14f);
  page->ticketBoostAmountText = AddText(root, "TicketBoost", {-0.2f, 1.0f, -0.1f}, {1.7f, 0.22f}, 0.11f);
  page->ticketModeText = AddText(root, "TicketMode", {1.5f, 1.0f, -0.1f}, {1.7f, 0.22f}, 0.11f);
  page->attackButton = MakeButton(root, "Fight", {-1.2f, -0.1f, -0.1f}, {2.2f, 0.6f}, kRed,
                                  &page->attackButtonText, L("FIGHT"));
  page->refreshButton = MakeButton(root, "Refresh", {1.2f, -0.1f, -0.1f}, {1.6f, 0.6f}, kGray, nullptr, "");
  GameObject* icon = AddGroup(page->refreshButton->gameObject(), "RefreshIcon", {0, 0, -0.05f});
  if (auto* arrows = icon->AddComponent<platform::Sprite>()) {
    arrows->SetSprite(platform::SpriteCollection::Get("UICollection"), "iconRefresh");
    arrows->size = {0.5f, 0.5f};
    arrows->showName = false;
    page->refreshButtonSprite = arrows;
  }
  auto* turn = icon->AddComponent<AutoRotate>();
  // The negative angle turns the arrows clockwise. The component stays disabled until
  // SpinRefreshIcon starts it for a running refresh.
  turn->rotation = {0, 0, -360};
  turn->SetEnabled(false);
  page->refreshButtonAutoRotate = turn;
  page->loadingSpinner = GorakLordView::AddLoadingSpinner(monster, {-1.45f, 1.8f, -0.12f}, 0.6f);
  page->loadingSpinner.Get()->SetActive(false);
  GameObject* noConnection = AddGroup(page->refreshButton->gameObject(), "NoConnectionIcon", {0.55f, 0.2f, -0.1f});
  if (auto* mark = noConnection->AddComponent<platform::Sprite>()) {
    mark->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "badgeCircle");
    mark->size = {0.26f, 0.26f};
    mark->showName = false;
    // Starts fully transparent. A failed refresh fades it from opaque back to nothing, so the mark
    // appears for that moment and needs no later clean-up.
    mark->color = {1, 1, 1, 0};
  }
  page->noConnectionIconRefreshButton = noConnection;
  // Shares its place with the refresh button. UpdateButtons shows refresh in the Active state and
  // this one in Finalization, so one of them at most is visible.
  page->copyContributionData = MakeButton(root, "CopyLog", {1.2f, -0.1f, -0.1f}, {1.6f, 0.6f},
                                          kBlue, nullptr, L("COPY_TO_CLIPBOARD"));
  page->deckButton = MakeButton(root, "DeckButton", {2.15f, 2.4f, -0.1f}, {1.0f, 0.42f}, kBlue, nullptr,
                                L("RAID_SKILLS"));
  GameObject* list = AddGroup(root, "Contributions");
  auto* contributions = list->AddComponent<RaidContributionList>();
  contributions->scrollListParent = AddGroup(list, "Rows", {-0.2f, -0.7f, -0.1f});
  page->contributionList = Handle<RaidContributionList>(contributions);
  page->attackInfoButton = MakeButton(root, "AttackInfo", {-2.25f, 2.4f, -0.1f}, {0.45f, 0.42f}, kBlue,
                                      nullptr, "i");
  page->attackHistoryButton = MakeButton(root, "AttackHistory", {-2.25f, 1.9f, -0.1f}, {0.45f, 0.42f}, kBlue,
                                         nullptr, L("ATTACK_HISTORY"));
  page->retireButton = MakeButton(root, "Retire", {2.15f, 1.9f, -0.1f}, {1.0f, 0.42f}, kRed, nullptr,
                                  L("SURRENDER"));
  GameObject* retire = AddGroup(root, "RetireButton");
  // Start connects no handler for the retire button; it is handed to this component instead.
  retire->AddComponent<ClanRaidRetireButton>()->button = page->retireButton;
  // With its host panel's drawing order, so that the bars, the portrait and the glow show over
  // the panel's box as its texts do.
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// Ties the template path to Build during static initialisation, which lets
// CreateClanAttackSubPanel instantiate the page by path.
const platform::TemplateRegistration kTemplate(ClanAttackSubPanel::kTemplatePath, &Build);

// Negative spans count as zero, so a countdown that has just passed its end does not show a
// negative time.
std::string Short(double seconds) {
  return ZVTool::ShowTimeSpanShort(TimeSpan::FromSeconds(std::max(0.0, seconds)), 2);
}

// The wait until the refresh cooldown allows the next refresh.
std::string RefreshCooldownText() {
  // With a cooldown of 30 seconds and 12 seconds since the last refresh, the text names a wait of
  // 18 seconds. Without a model the time since counts as 0 and the full cooldown is shown.
  const ClanRaidModel* m = Model();
  const double since = m ? m->SecondsSinceLastRefresh() : 0;
  return L("SERVER_ERROR_REFRESHING_IN") + " " + Short(ServerVarsModel::raidRefreshCooldown - since);
}

}  // namespace

// ---- contributions ----

void RaidContributionList::Init() {
  // Without a model the list is built from an empty array and zero attacks, so the code below
  // needs no special case. The page asks for 5 displayed contributors, inactive members included.
  const ClanRaidModel* m = Model();
  Init(m ? m->contributionList : platform::Json::array(), m ? m->MaxPotentialAttacks : 0, 5, true);
}

// Throws away the old rows and builds new ones, so it can be called after each refresh. Outside a
// clan it logs and returns before touching anything, which leaves the earlier rows standing.
void RaidContributionList::Init(const platform::Json& list, int maxPotentialRaidAttacks,
                                int numDisplayedContributors, bool showInactiveMembers) {
  const ClanModel* clans = ClanModel::instance();
  if (!clans || !clans->myClan) {
    platform::LogError(
        kLog, "Could not populate Raid Contribution List because player is not in a clan.");
    return;
  }
  // A slot may refer to a row that is already gone, so each handle is resolved before its object
  // is destroyed. The handles are dropped right after, because the size of childSlots numbers the
  // new rows.
  for (const Handle<ContributionListItemScript>& slot : childSlots) {
    if (ContributionListItemScript* row = slot.Get()) GameObject::Destroy(row->gameObject());
  }
  childSlots.clear();
  // The data rows are replaced even when there is no parent to draw them under; in that case the
  // method ends with rows filled and childSlots empty.
  rows = RaidContributionData::BuildRows(list, clans->myClan->clanMembers(), maxPotentialRaidAttacks,
                                         numDisplayedContributors, showInactiveMembers);
  GameObject* parent = scrollListParent.Get();
  if (!parent) return;
  for (const RaidContributionRow& data : rows) {
    // The index is the count of rows made so far. The third row has index 2, sits two row steps
    // below the first and is given rank 3.
    const int index = static_cast<int>(childSlots.size());
    ContributionListItemScript* row =
        ContributionListItemScript::Build(parent, {0, -kRowStep * static_cast<float>(index), 0}, kRowWidth);
    // New rows take over the parent's layer, so the parent must already be on the host panel's
    // layer when the list is built.
    ZVTool::SetLayerRecursively(row->gameObject(), parent->layer());
    const auto [colour1, colour2] = RowColors(index + 1);
    row->Init(index + 1, data.name, data.attacks, data.maxAttacks, data.damage, data.playerCode, colour1, colour2);
    childSlots.emplace_back(row);
  }
}

// Odd ranks take colours 0 and 1, even ranks 2 and 0, which makes neighbouring rows differ. The
// rank starts at 1, and uiColors needs at least three entries.
std::pair<platform::Color, platform::Color> RaidContributionList::RowColors(int rank) const {
  return rank % 2 == 1 ? std::pair{uiColors[0], uiColors[1]} : std::pair{uiColors[2], uiColors[0]};
}

std::string RaidContributionList::RowText(const RaidContributionRow& row) {
  // A row without a name becomes a single space instead of an empty string, with no rank or
  // numbers. A named row with rank 3 and 4 of 6 attacks reads 3, the name, 4/6 and then the
  // shortened damage.
  if (row.name.empty()) return " ";
  // Names are the members' own text: never read as markup.
  return std::to_string(row.rank) + "  " + ClanMessageText::Verbatim(row.name) + "  " +
         std::to_string(row.attacks) + "/" + std::to_string(row.maxAttacks) + "  " +
         ZVTool::ShowDoubleInShortString(row.damage);
}

// Copies from the cache when it can and asks the server otherwise. Both ways end in the same small
// function, so the player gets the same notification.
void RaidContributionList::CopyContributionsToClipboard(int raidID, bool isPreviousRaid) {
  ClanRaidModel* m = Model();
  if (!m) return;
  auto copied = [](const std::string& text) {
    ZVTool::CopyToClipboard(text);
    if (NotificationModel* n = NotificationModel::instance())
      n->ShowNotification(L("CQ_TO_CLIPBOARD"), 5);
  };
  // An empty text does not count as cached even when the ID matches, so a reply that produced no
  // rows of text is fetched again next time.
  if (isPreviousRaid && raidID == m->CachedPreviousRaidID && !m->CachedPreviousRaidCSV.empty()) {
    copied(m->CachedPreviousRaidCSV);
    return;
  }
  // This test does not look at isPreviousRaid. A raid whose log was copied during its finalization
  // is therefore still found here when it is later asked for as the previous one.
  if (raidID == m->CachedFinalizationRaidID && !m->CachedFinalizationRaidCSV.empty()) {
    copied(m->CachedFinalizationRaidCSV);
    return;
  }
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::RaidDetailedLeaderboard(
      raidID,
      [block, raidID, isPreviousRaid, copied](const ServerResponse& reply) {
        // The block goes first, before success is examined, so that both the error path and the
        // copy path leave the screen usable.
        ScreenBlocker::Remove(block);
        if (!reply.IsSuccess) {
          if (PanelModel* panels = PanelModel::instance())
            panels->CreateAlertPanel("OOPS", "ERROR_GENERIC");
          return;
        }
        const std::string text = RaidContributionData::GetDetailedRaidCSVFromDict(reply.GetData());
        // The model is looked up again because the reply comes later than the call. Without one
        // the text is still copied, just not remembered.
        if (ClanRaidModel* model = Model()) {
          if (isPreviousRaid) {
            model->CachedPreviousRaidID = raidID;
            model->CachedPreviousRaidCSV = text;
          } else {
            model->CachedFinalizationRaidID = raidID;
            model->CachedFinalizationRaidCSV = text;
          }
        }
        copied(text);
      },
      this);
}

// ---- the page ----

void ClanAttackSubPanel::Start() {
  // Connects one of the page's methods to a button and skips a button that does not exist. The
  // connection captures this directly, so it has to be kept in connections_, which OnDestroy
  // clears.
  auto on = [this](const Handle<platform::Button>& b, void (ClanAttackSubPanel::*action)()) {
    if (platform::Button* button = b.Get()) {
      connections_.push_back(button->onClick.Connect([this, action] { (this->*action)(); }));
    }
  };
  on(attackButton, &ClanAttackSubPanel::AttackButtonHandler);
  on(refreshButton, &ClanAttackSubPanel::OnRaidRefreshedButtonClicked);
  on(deckButton, &ClanAttackSubPanel::DeckButtonHandler);
  if (platform::Button* copy = copyContributionData.Get()) {
    // Written out because the handler belongs to the list and needs the current raid's ID, which
    // is read at the moment of the tap. Without a model the ID is 0.
    connections_.push_back(copy->onClick.Connect([this] {
      PlayTap();
      if (RaidContributionList* list = contributionList.Get())
        list->CopyContributionsToClipboard(Model() ? Model()->RaidID() : 0, false);
    }));
  }
  on(attackInfoButton, &ClanAttackSubPanel::OnAttackInfoButtonClicked);
  on(toggleHealthAndTargetsButton, &ClanAttackSubPanel::OnToggleHealthAndTargetsButtonClicked);
  on(attackHistoryButton, &ClanAttackSubPanel::OnAttackHistoryClicked);
  if (ClanRaidController* controller = ClanRaidController::instance()) {
    // The flag that comes with the delegate is ignored: the page redraws itself from the model
    // whatever it says.
    connections_.push_back(controller->RaidRefreshedDelegate.Connect([this](bool) { OnRaidInfoRefreshed(); }));
  }
  if (ClanRaidModel* m = Model()) {
    // None and Inactive leave nothing to show, so the player is told and the page asks to be
    // closed. For other states just the attack button is brought up to date here; the tick and the
    // refresh delegate handle the rest.
    connections_.push_back(m->OnRaidStateChanged.Connect([this](RaidState state) {
      if (state == RaidState::None || state == RaidState::Inactive) {
        if (PanelModel* panels = PanelModel::instance())
          panels->CreateAlertPanel("RAID_STATE_CHANGED_TITLE", "RAID_STATE_CHANGED_DESC");
        RaiseDestroy();
        return;
      }
      UpdateAttackButton();
    }));
    connections_.push_back(m->LastRefreshTimeChangedDelegate.Connect([this](const DateTime&) { UpdateButtons(); }));
    // raidID was taken in Init and marks the raid this page was opened for. The same ID again is
    // no news; a different one means that this raid is over, so the page closes rather than
    // switching over.
    connections_.push_back(m->OnRaidIDChanged.Connect([this](int id) {
      if (id == raidID) return;
      if (PanelModel* panels = PanelModel::instance())
        panels->CreateAlertPanel("RAID_HAS_ENDED_ERROR_TITLE", "RAID_HAS_ENDED_ERROR_MESSAGE");
      RaiseDestroy();
    }));
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(texts->LanguageChangedDelegate.Connect([this](Language) { UpdateLanguage(); }));
  }
}

// Switches to the panel that fits the new state and then redraws. UpdatePanel comes last so that
// texts, lord and marks are drawn on top of what the panel set-up has just changed.
void ClanAttackSubPanel::OnRaidInfoRefreshed() {
  const RaidState state = State();
  if (state == RaidState::Finalization) {
    InitFinalizationPanel();
  } else {
    // False, because the lord is already on the page and should not play its opening animation
    // again after a refresh.
    InitMonsterPanel(false);
  }
  UpdateButtons();
  if (state == RaidState::Active || state == RaidState::Finalization) {
    // In the other states the list keeps the rows that Init gave it.
    if (RaidContributionList* list = contributionList.Get()) list->Init();
  }
  UpdatePanel();
}

// The tick does not write the tier, level, sequence and ticket texts, so a new language reaches
// them through the direct calls here. Fonts are set before the texts are written again.
void ClanAttackSubPanel::UpdateLanguage() {
  SetFonts();
  RefreshMonsterInfo();
  UpdatePanel();
  SetUpTicketBoostTexts();
}

void ClanAttackSubPanel::SetFonts() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    for (const Handle<RichTextLabel>* text : {&monsterLevelText, &monsterSequenceText, &attacksRemainingText,
                                              &attacksResetTimerText, &attackButtonText, &statusText,
                                              &finalizationText}) {
      if (RichTextLabel* label = text->Get()) texts->SetFont(label, false, true);
    }
  }
  if (ClanAttackPanelHealthBar* bar = monsterHealthBar.Get()) bar->UpdateFonts();
  if (ClanAttackPanelHealthBar* bar = monsterArmorBar.Get()) bar->UpdateFonts();
}

void ClanAttackSubPanel::OnDestroy() {
  // The connected functions and the scheduled calls capture this, so both have to be dropped
  // before the page's memory goes.
  connections_.clear();
  CancelInvoke();
  // The view may outlive the page by a moment; it lets go of the page's copy of the lord.
  if (GorakLordView* view = raidEnemyScript.Get()) view->SetGorakLord(nullptr, GorakLordView::Bars::None);
}

// Does not destroy the page itself. It stops the tick and tells the listeners of
// DestroyMainPanelDelegate, who decide what happens to the panel.
void ClanAttackSubPanel::RaiseDestroy() {
  CancelInvoke(kUpdate);
  DestroyMainPanelDelegate.Invoke();
}

// Fills a freshly instantiated page. The raid ID comes first because drawing the health bars
// passes it on, and the monster panel comes before the target buttons because creating the lord's
// view creates them.
void ClanAttackSubPanel::Init() {
  const ClanRaidModel* m = Model();
  raidID = m ? m->RaidID() : 0;
  SetFonts();
  // During finalization no lord's view is made, so targetButtons stays empty and the later loops
  // over it do nothing.
  if (State() == RaidState::Finalization) {
    InitFinalizationPanel();
  } else {
    InitMonsterPanel(true);
  }
  UpdateButtons();
  InitTargetButtons();
  // The sticker needs both a running event and grants left for the player; with either missing its
  // holder stays empty.
  if (m && m->RemainingHolidayCurrencyGrants > 0 && ClanAttackPageHooks::Get().isHolidayEventRunning())
    InstantiateHolidayCurrencySticker();
  if (RaidContributionList* list = contributionList.Get()) list->Init();
  // Cancelling first keeps a single tick running even if Init is called more than once.
  CancelInvoke(kUpdate);
  InvokeRepeating(kUpdate, 0, 1, [this] { UpdatePanel(); });
  UpdatePanel();
  SetUpTicketBoostTexts();
}

void ClanAttackSubPanel::SetUpTicketBoostTexts() {
  const ClanRaidModel* m = Model();
  if (!m) return;
  // The model gives a fraction, the text a percentage. For -0.15 the percentage is -15, so the
  // pattern starts with a minus and the number shown is 15; without turning the sign the text
  // would carry two of them.
  const ZVDouble percent = m->GetPreviewTicketBoostAmount() * ZVDouble(100);
  const bool negative = ZVDouble(0) > percent;
  const std::string pattern = (negative ? "-" : "+") + L("CLAN_RAID_TICKET_BOOST_AMOUNT");
  const std::string prefix =
      m->HasActiveTeamTacticsBonus() ? std::string(ZVConst::TEXT_TEAM_TACTICS_CLAN_MORALE()) + " " : "";
  const ZVDouble shown = negative ? -percent : percent;
  SetText(ticketBoostAmountText, prefix + ZVTool::Format(pattern, ZVTool::ShowDoubleInShortString(shown)));
  // Zero gets a plus sign from the pattern but keeps the inactive colour, since it brings no
  // bonus.
  if (RichTextLabel* t = ticketBoostAmountText.Get())
    t->label()->color = percent > ZVDouble(0) ? bonusActiveColor : bonusInactiveColor;
  SetText(ticketModeText, L(m->raidMode == RaidMode::TeamAssault ? "CLAN_RAID_TEAM_ASSAULT_MODE_ACTIVE"
                                                                  : "CLAN_RAID_TEAM_ASSAULT_MODE_INACTIVE"));
}

// Runs once a second and also directly after events. It does more than draw: the timer and status
// updates start a refresh when their countdown has ended, so a call here can lead to a server
// request.
void ClanAttackSubPanel::UpdatePanel() {
  UpdateAttackButton();
  UpdateAttacksResetTimerText();
  UpdateStatusText();
  UpdateMonsterLWF(false);
  // Must come before the visibility call, which reads the hasAtLeastOneTarget flag that is worked
  // out here.
  UpdateTargetState();
  SetTargetsUIVisibility(showHealthBarsAndTargetUI);
  // An inactive raid has no countdown left to follow, so the tick ends itself.
  if (State() == RaidState::Inactive) CancelInvoke(kUpdate);
}

// Decides from the raid's state which buttons and which of the two big panels are visible. The
// attack button is left out, as it also depends on the player and is handled by
// UpdateAttackButton.
void ClanAttackSubPanel::UpdateButtons() {
  const RaidState state = State();
  if (platform::Button* b = refreshButton.Get())
    b->gameObject()->SetActive(state == RaidState::Active);
  // Runs after the button was shown and starts it disabled, then schedules its return for the end
  // of the cooldown.
  if (state == RaidState::Active) EnableRefreshButtonWhenRefreshAllowed();
  if (platform::Button* b = deckButton.Get())
    b->gameObject()->SetActive(state == RaidState::Preparation || state == RaidState::Active);
  if (platform::Button* b = toggleHealthAndTargetsButton.Get())
    b->gameObject()->SetActive(state == RaidState::Active);
  if (platform::Button* b = copyContributionData.Get())
    b->gameObject()->SetActive(state == RaidState::Finalization);
  // The two panels exclude each other: finalization replaces the lord, and in the other states the
  // lord's panel is up.
  if (GameObject* panel = monsterPanel.Get()) panel->SetActive(state != RaidState::Finalization);
  if (GameObject* panel = finalizationPanel.Get()) panel->SetActive(state == RaidState::Finalization);
}

void ClanAttackSubPanel::InitFinalizationPanel() {
  if (GameObject* panel = monsterPanel.Get()) panel->SetActive(false);
  if (GameObject* panel = finalizationPanel.Get()) panel->SetActive(true);
  SetText(finalizationText, ZVTool::Format("{0}<size=140%>{1}</size></color>", ZVConst::COLORHEX_WHITE,
                                           L("CONGRATULATIONS")) +
                                "\n" + L("RAID_FINALIZATION_MESSAGE"));
}

void ClanAttackSubPanel::InstantiateHolidayCurrencySticker() {
  // The sticker is made once per page. The flag is set from the hook's own answer, so an attempt
  // that failed can be repeated by a later call.
  if (hasHolidayEventCurrencySticker) return;
  const ClanRaidModel* m = Model();
  const RaidLevelModel* levels = RaidLevelModel::instance();
  if (!m || !m->ClanRaidData || !levels) return;
  const int tier = m->ClanRaidData->Tier, level = m->ClanRaidData->Level;
  const RaidLevelInfo* info = levels->GetRaidLevelInfo(tier, level, true);
  if (!info) {
    platform::LogError(kLog, "Skipping holiday currency sticker instantiation, could not find RaidLevelInfo for " +
                                 ZVTool::Format("tier {0} and level {1}", tier, level));
    return;
  }
  GameObject* holder = holidayEventCurrencyStickerHolder.Get();
  if (!holder) return;
  hasHolidayEventCurrencySticker =
      ClanAttackPageHooks::Get().tryInitCurrencySticker(holder, info->HolidayCurrencyPerAttack);
  // Whatever the hook put into the holder moves to the page's layer, so that the same camera draws
  // it.
  if (hasHolidayEventCurrencySticker) ZVTool::SetLayerRecursively(holder, gameObject()->layer());
}

// Someone who takes part in an active raid sees the button even when no attack is possible; it is
// then faded and cannot be pressed. For others, and in other states, it is hidden.
void ClanAttackSubPanel::UpdateAttackButton() {
  const ClanRaidModel* m = Model();
  platform::Button* button = attackButton.Get();
  if (!button) return;
  const bool shown = m && m->IsParticipating && m->GetRaidState() == RaidState::Active;
  button->gameObject()->SetActive(shown);
  if (!shown) return;
  const bool can = m->CanPlayerAttack(false);
  button->interactable = can;
  const float alpha = can ? buttonEnabledAlpha : buttonDisabledAlpha;
  // Written on each update, so a language change reaches the caption through UpdatePanel.
  SetText(attackButtonText, L("FIGHT"));
  if (RichTextLabel* text = attackButtonText.Get()) text->label()->color.a = alpha;
  if (auto* sprite = button->gameObject()->GetComponent<platform::Sprite>()) {
    platform::Color c = sprite->GetColor();
    c.a = alpha;
    sprite->SetColor(c);
  }
}

// The order of the tests decides the message. With 0 attacks and 40 seconds of cooldown it says
// that none remain; with 3 attacks and 40 seconds it shows the cooldown; without a cooldown 1
// picks the singular text and 2 the plural.
std::string ClanAttackSubPanel::AttacksRemainingText(int attacksRemaining,
                                                     double secondsUntilNextAttack) {
  if (attacksRemaining < 1) return L("RAID_ATTACKS_NONE_REMAINING");
  if (secondsUntilNextAttack > 0)
    return L("RAID_ATTACK_COOLDOWN") + ": " + Short(secondsUntilNextAttack);
  return LocalizationModel::GetLocalizedStringFormat(
      attacksRemaining == 1 ? "RAID_ATTACK_REMAINING" : "RAID_ATTACKS_REMAINING", attacksRemaining);
}

// Picks one message for the raid's state and returns early, so each branch also has to set which
// of the two texts is visible. In preparation it can start a refresh as well.
void ClanAttackSubPanel::UpdateStatusText() {
  const ClanRaidModel* m = Model();
  const RaidState state = State();
  RichTextLabel* status = statusText.Get();
  GameObject* box = attacksRemainingBG.Get();
  auto show = [&](bool statusShown, bool boxShown) {
    if (status) status->gameObject()->SetActive(statusShown);
    if (box) box->SetActive(boxShown);
  };
  if (!m || state == RaidState::None || state == RaidState::Inactive) {
    show(false, false);
    return;
  }
  if (state == RaidState::Preparation) {
    show(true, false);
    // The last second already counts as over. With 0.6 seconds left the page shows the refresh
    // cooldown if that is still running, and otherwise asks for the new state right away.
    const double left = m->RemainingPrepSeconds();
    if (left > 1) {
      SetText(statusText, L("RAID_BEGINS_IN") + Short(left));
    } else if (ShouldShowRefreshCooldown()) {
      SetText(statusText, RefreshCooldownText());
    } else {
      SetText(statusText, L("REFRESHING_ELIPSES"));
      OnRaidPrepTimerEnded();
    }
    return;
  }
  if (state == RaidState::Finalization) {
    show(true, false);
    const double left = (m->ClosedAtUTC - ZVTime::currentTimeUTC()).TotalSeconds();
    if (left <= 0) {
      SetText(statusText, L("RAID_OVER_GET_REWARD"));
      // Nothing is left to count once the raid has closed, so the tick stops and this message
      // stays. Events can still call UpdatePanel directly.
      CancelInvoke(kUpdate);
    } else {
      SetText(statusText,
              L("RAID_PRIZES_REWARDED_IN") + ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(left)));
    }
    return;
  }
  if (!m->IsParticipating) {
    show(true, false);
    SetText(statusText, L("RAID_NOT_PARTICIPANT"));
    return;
  }
  // What remains is an active raid with the player in it, where the attack count takes the place
  // of the status text.
  show(false, true);
  SetText(attacksRemainingText,
          AttacksRemainingText(m->AttacksRemaining(),
                               (m->NextAttackTime - ZVTime::currentTimeUTC()).TotalSeconds()));
}

// Hidden for players who do not take part, and the method returns for them before the end of the
// countdown is looked at, so their page starts no refresh for an attack reset.
void ClanAttackSubPanel::UpdateAttacksResetTimerText() {
  const ClanRaidModel* m = Model();
  RichTextLabel* text = attacksResetTimerText.Get();
  if (!text) return;
  const bool shown = m && m->GetRaidState() == RaidState::Active && m->IsParticipating;
  text->gameObject()->SetActive(shown);
  if (!shown) return;
  // Rounding down makes anything below a full second count as ended: 1.9 becomes 1 and is still
  // shown, 0.7 becomes 0 and leads to the refresh.
  const double seconds = std::floor(std::max(0.0, m->SecondsUntilAttacksReset()));
  if (seconds >= 1) {
    text->SetText(L("RAID_ATTACKS_RESET_IN") + " " + Short(seconds));
  } else if (ShouldShowRefreshCooldown()) {
    text->SetText(RefreshCooldownText());
  } else {
    text->SetText(L("REFRESHING_ELIPSES"));
    OnAttacksResetTimerEnded();
  }
}

// True while an automatic refresh has to wait. With a cooldown of 30 seconds and 12 seconds gone
// the player sees the wait; forceRefresh skips it, so the refresh goes out at once.
bool ClanAttackSubPanel::ShouldShowRefreshCooldown() const {
  const ClanRaidModel* m = Model();
  return !forceRefresh && m && m->SecondsSinceLastRefresh() < ServerVarsModel::raidRefreshCooldown;
}

namespace {

// A refresh whose reply comes back (or that the controller skips) behind a screen block.
void RefreshBlocked(bool force, std::function<void(bool)> done) {
  ClanRaidController* controller = ClanRaidController::instance();
  // Without a controller no block is added and done is not called, so callers must not count on an
  // answer.
  if (!controller) return;
  // The block's number is copied into both callbacks, because either of them may be the one that
  // ends the wait. The second one removes the block without calling done.
  const int block = ScreenBlocker::Add(false, 0.5f);
  controller->RefreshRaidInfo(
      [block, done = std::move(done)](bool ok) {
        ScreenBlocker::Remove(block);
        done(ok);
      },
      [block] { ScreenBlocker::Remove(block); }, force);
}

}  // namespace

void ClanAttackSubPanel::OnRaidPrepTimerEnded() {
  // With the server setting off the page logs and stays on its waiting text instead of asking by
  // itself.
  if (!ServerVarsModel::raidCurrentPrepToAttackEnabled) {
    platform::LogError(kLog, "Auto refresh from prep to attack phase disabled");
    return;
  }
  // The answer can come after the page was closed, so the callback holds a handle and checks it
  // rather than capturing this.
  Handle<ClanAttackSubPanel> self(this);
  // The permission to skip the cooldown is used up before the request goes out. If it stayed set,
  // the following ticks would force a refresh as well.
  const bool force = forceRefresh;
  forceRefresh = false;
  RefreshBlocked(force, [self](bool ok) {
    ClanAttackSubPanel* page = self.Get();
    if (ok && page) {
      // If the answer has moved the raid out of preparation, the next automatic refresh may skip
      // the cooldown. If the raid is still preparing, the flag stays off and the page shows the
      // cooldown instead of asking again at once.
      page->forceRefresh = State() != RaidState::Preparation;
      page->UpdatePanel();
      return;
    }
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
    if (page) page->RaiseDestroy();
  });
}

// Works like the end of preparation, but a failure raises no alert and leaves the page open.
void ClanAttackSubPanel::OnAttacksResetTimerEnded() {
  if (!ServerVarsModel::raidCurrentAttackResetEnabled) {
    platform::LogError(kLog, "Auto refresh for attack reset disabled");
    return;
  }
  Handle<ClanAttackSubPanel> self(this);
  const bool force = forceRefresh;
  forceRefresh = false;
  RefreshBlocked(force, [self](bool ok) {
    ClanAttackSubPanel* page = self.Get();
    if (!page) return;
    const ClanRaidModel* m = Model();
    // A positive countdown shows that the reset has arrived, say with 3600 seconds to the next
    // one, and lets the next automatic refresh go without waiting. If the time is still at zero,
    // the flag stays off and repeated requests are held to the cooldown.
    page->forceRefresh = ok && m && m->SecondsUntilAttacksReset() > 0;
    if (ok) page->UpdatePanel();
  });
}

// Writes the parts that belong to the current lord: tier and level, bars, icon, glow, name and
// place in the sequence. Without a lord it logs and leaves the old contents standing.
void ClanAttackSubPanel::RefreshMonsterInfo() {
  const ClanRaidModel* m = Model();
  const GorakLordInfo* lord = m ? m->ClanRaidData->CurrentGorakLord.get() : nullptr;
  if (!lord) {
    platform::LogError(kLog, "Current gorak lord is null. Raid may have ended.");
    return;
  }
  const RaidData& data = *m->ClanRaidData;
  SetText(monsterLevelText, LocalizationModel::GetLocalizedStringFormat("TIER", data.Tier) + " - " +
                                LocalizationModel::GetLocalizedStringFormat("LEVEL", data.Level));
  RefreshMonsterHealthBars(*lord);
  // The icon's frame carries the name of the enemy's enum value, so the collection must have a
  // frame of that name.
  if (platform::Sprite* icon = monsterIcon.Get()) icon->SetSprite(EnumName(lord->EnemyID));
  if (platform::Sprite* spotlight = monsterSpotlight.Get()) {
    // A lord without an info row gets a white glow.
    const auto& info = lord->RaidEnemyInfoRow;
    spotlight->SetColor(ZVTool::TryParseHtmlString(info ? info->ColorHex : std::string("#FFFFFF")));
  }
  if (ClanAttackPanelHealthBar* bar = monsterHealthBar.Get()) bar->SetNameText(RaidEnemyModel::GetName(lord->EnemyID));
  // The stored index starts at 0, so the first of five lords reads 1 / 5. Without a sequence the
  // total is 0.
  SetText(monsterSequenceText, std::to_string(data.GorakLordIndex + 1) + " / " +
                                   std::to_string(data.Sequence ? data.Sequence->size() : 0));
}

// Both bars are given the health and armor values that ClanModel holds together with the lord's
// current ones.
void ClanAttackSubPanel::RefreshMonsterHealthBars(const GorakLordInfo& lord) {
  ClanModel* clans = ClanModel::instance();
  if (!clans) return;
  if (ClanAttackPanelHealthBar* bar = monsterHealthBar.Get())
    bar->RefreshMonsterBar(clans->monsterHealth, lord.CurrentHP(), lord.TotalHP, 0, true, true);
  if (ClanAttackPanelHealthBar* bar = monsterArmorBar.Get()) {
    bar->RefreshMonsterBar(clans->monsterArmor, lord.ArmorCurrentHP, lord.ArmorTotalHP, lord.EnchantCurrentHP, false,
                           true);
    bar->UpdateEnchantedBarColor(ZVTool::TryParseHtmlString(lord.EnchantedBonusColor()));
  }
  const ClanRaidModel* m = Model();
  // Has to stay after both bars. They are handed ClanModel's stored values, and this call passes
  // the current ones on to that same model.
  clans->UpdateOldMonsterState(clans->myClan ? clans->myClan->clanCode : std::string(),
                               m && m->ClanRaidData ? m->ClanRaidData->GorakLordIndex : 0, raidID, lord.CurrentHP(),
                               lord.ArmorCurrentHP);
}

// Acts by the raid's state: an active raid leads to the deck selector, a finished one to the
// inbox. In preparation or without a raid a tap does nothing.
void ClanAttackSubPanel::AttackButtonHandler() {
  const RaidState state = State();
  if (state == RaidState::Active) {
    PlayTap();
    ClanRaidModel* m = Model();
    ClanRaidController* controller = ClanRaidController::instance();
    if (!m || !controller) return;
    // Asked again here because the button's look is refreshed by ticks and events, and the answer
    // may have changed since. The controller then explains the reason to the player.
    if (!m->CanPlayerAttack(false)) {
      controller->CreatePlayerCannotAttackPanel(false);
      return;
    }
    // Every attack goes through the deck selector, which checks the deck and enters the fight.
    PanelFactory::CreateDeckSelectorPanel();
    return;
  }
  if (state == RaidState::Finalization || state == RaidState::Inactive) {
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    const AnnouncementModel* inbox = AnnouncementModel::instance();
    // Chooses between the message that the reward is waiting and the one that it has not arrived
    // yet, using the raid this page was opened for.
    const bool received = inbox && inbox->HasRaidRewardBeenReceived(raidID);
    Handle<ClanAttackSubPanel> self(this);
    AlertPanelScript* alert = panels->CreateAlertPanel(
        "GOAL_COMPLETE", received ? "RAID_OVER_GET_REWARD" : "RAID_OVER_NO_REWARD_YET", [self](PanelScript*) {
          // The page is asked to close before the inbox opens. The inbox opens even if the page
          // has gone in the meantime.
          if (ClanAttackSubPanel* page = self.Get()) page->RaiseDestroy();
          PanelFactory::CreateAnnouncementPanel(AnnouncementTab::Clan);
        });
    if (alert) alert->SetYesButtonText("RAID_ENDS_GO_TO_INBOX");
  }
}

// Refreshes on the player's request without a screen block; the turning icon and the spinner in
// the lord's place show the wait instead.
void ClanAttackSubPanel::OnRaidRefreshedButtonClicked() {
  ClanRaidController* controller = ClanRaidController::instance();
  // Disabled before anything else, so that a second tap cannot start another request while this
  // one runs.
  DisableRefreshButton();
  if (!controller || !controller->CanRefresh()) return;
  if (!ServerVarsModel::raidCurrentRefreshButtonEnabled) {
    platform::LogError(kLog, "Refresh button disabled by server var raidCurrentRefreshButtonEnabled");
    return;
  }
  PlayTap();
  // The lord goes while the refresh runs and comes back with its answer.
  SpinRefreshIcon(true);
  PanelKit::Show(loadingSpinner, true);
  if (GorakLordView* view = raidEnemyScript.Get()) view->gameObject()->SetActive(false);
  Handle<ClanAttackSubPanel> self(this);
  controller->RefreshRaidInfo([self](bool ok) {
    ClanAttackSubPanel* page = self.Get();
    if (!page) return;
    page->SpinRefreshIcon(false);
    PanelKit::Show(page->loadingSpinner, false);
    // The state is read again because the answer may have changed it. The lord comes back in
    // preparation or during the attack phase and otherwise stays hidden.
    if (GorakLordView* view = page->raidEnemyScript.Get()) {
      const RaidState state = State();
      view->gameObject()->SetActive(state == RaidState::Preparation || state == RaidState::Active);
    }
    // Runs after success and failure alike, so the button returns either way once the cooldown
    // permits.
    page->EnableRefreshButtonWhenRefreshAllowed();
    if (!ok) {
      if (GameObject* icon = page->noConnectionIconRefreshButton.Get()) {
        icon->SetActive(true);
        ZVTool::Fade(icon, platform::Color{1, 1, 1, 1}, platform::Color{0, 0, 0, 0}, 1.0f);
      }
    }
  });
}

void ClanAttackSubPanel::SpinRefreshIcon(bool spin) {
  AutoRotate* turn = refreshButtonAutoRotate.Get();
  if (!turn) return;
  turn->SetEnabled(spin);
  // Puts the arrows upright again, as stopping the rotation would leave them at whatever angle
  // they had reached.
  if (!spin) turn->transform()->SetLocalEulerAngles({0, 0, 0});
}

void ClanAttackSubPanel::DisableRefreshButton() {
  if (platform::Button* b = refreshButton.Get()) b->interactable = false;
  SetRefreshButtonOpacity(buttonDisabledAlpha);
}

// Fades the button's own sprite and its caption together; either may be missing. Whether the
// button can be pressed is set separately.
void ClanAttackSubPanel::SetRefreshButtonOpacity(float alpha) {
  platform::Button* b = refreshButton.Get();
  if (!b) return;
  if (auto* sprite = b->gameObject()->GetComponent<platform::Sprite>()) {
    platform::Color c = sprite->GetColor();
    c.a = alpha;
    sprite->SetColor(c);
  }
  if (auto* caption = b->gameObject()->GetComponentInChildren<RichTextLabel>()) caption->label()->color.a = alpha;
}

// Keeps the button off for the rest of the cooldown: with 30 seconds of cooldown and 12 gone, it
// is due back in 18.
void ClanAttackSubPanel::EnableRefreshButtonWhenRefreshAllowed() {
  DisableRefreshButton();
  // Drops an earlier appointment, so a new cooldown is not cut short by the wake-up of the old
  // one.
  CancelInvoke("EnableRefreshButton");
  const ClanRaidModel* m = Model();
  const double left = m ? ServerVarsModel::raidRefreshCooldown - m->SecondsSinceLastRefresh() : 0;
  // Nothing left waits a frame, so that a refresh still under way can end first.
  Invoke("EnableRefreshButton", static_cast<float>(std::max(left, 0.0)), [this] { EnableRefreshButton(); });
}

void ClanAttackSubPanel::EnableRefreshButton() {
  const ClanRaidController* controller = ClanRaidController::instance();
  // The time being up is not enough, the controller has to agree too. If it does not, the wait is
  // worked out anew and this method is tried again later.
  if (!controller || !controller->CanRefresh()) {
    EnableRefreshButtonWhenRefreshAllowed();
    return;
  }
  if (platform::Button* b = refreshButton.Get()) b->interactable = true;
  SetRefreshButtonOpacity(buttonEnabledAlpha);
}

void ClanAttackSubPanel::OnAttackInfoButtonClicked() {
  PlayTap();
  platform::Handle<ClanAttackSubPanel> self(this);
  ClanAttackInfoPanel* panel = PanelFactory::CreateClanAttackInfoPanel([self](PanelScript*) {
    if (ClanAttackSubPanel* page = self.Get()) {
      // The handle is emptied first and the lord drawn afterwards, so the update already sees the
      // panel as closed.
      page->attackInfoPanel = {};
      page->UpdateMonsterLWF(false);
    }
  });
  attackInfoPanel = panel;
}

void ClanAttackSubPanel::OnAttackHistoryClicked() {
  PlayTap();
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::RaidAttackHistory(
      [block](const ServerResponse& reply) {
        // Removed before success is checked, so a failed request does not leave the screen blocked
        // under the error panel.
        ScreenBlocker::Remove(block);
        if (!reply.IsSuccess) {
          if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel();
          return;
        }
        PanelFactory::CreateClanAttackHistoryPanel(
            ClanAttackHistoryPanelScript::ParseAttackHistoryMessages(reply.GetData()));
      },
      // No owner: the block goes and the dialog opens even when the page went meanwhile.
      {});
}

// Returns null after an alert when there is nothing to show, so callers must test the result. The
// page is made after all the checks have passed.
ClanAttackSubPanel* ClanRaidScreens::CreateClanAttackSubPanel(GameObject* parent) {
  PanelModel* panels = PanelModel::instance();
  const ClanModel* clans = ClanModel::instance();
  const ClanRaidModel* m = Model();
  if (!clans || !clans->myClan) {
    if (panels) panels->CreateAlertPanel("ERROR", "ERROR_NOT_IN_CLAN");
    return nullptr;
  }
  // Tested before the validity of the data, so that a raid that has ended gets its own message and
  // not the one about invalid data.
  if (m && m->GetRaidState() == RaidState::Inactive) {
    if (panels) panels->CreateAlertPanel("GOAL_COMPLETE", "RAID_OVER_NO_REWARD_YET");
    return nullptr;
  }
  if (!m || !m->IsRaidDataValid || m->GetRaidState() == RaidState::None) {
    if (panels) panels->CreateAlertPanel("ERROR", "ERROR_RAID_DATA_INVALID");
    return nullptr;
  }
  GameObject* go = platform::Templates::Instantiate(ClanAttackSubPanel::kTemplatePath, parent);
  // On the host panel's layer, so its camera sees and hits the page.
  if (go && parent) ZVTool::SetLayerRecursively(go, parent->layer());
  ClanAttackSubPanel* page = go ? go->GetComponent<ClanAttackSubPanel>() : nullptr;
  // Init must follow the change of layer. The lord's view and the contribution rows are created in
  // it and copy the layer of the objects they are put under.
  if (page) page->Init();
  return page;
}

void ClanAttackSubPanel::DeckButtonHandler() {
  PlayTap();
  // Back from the builder the page shows the deck as it now stands.
  platform::Handle<ClanAttackSubPanel> self(this);
  deckPanel = PanelFactory::CreateDeckBuilderPanel(true, [self](PanelScript*) {
    ClanAttackSubPanel* page = self.Get();
    if (!page) return;
    page->deckPanel = {};
    page->UpdateMonsterLWF(false);
    page->UpdatePanel();
  });
}

// ---- the lord's view ----

namespace {

constexpr float kLordViewScale = 0.3f;

// Name of the child object and the sprite frame for one kind of mark.
struct MarkLook {
  const char* name;
  const char* sprite;
};
// The order has to match the icons array in InitRaidEnemyView, since both are walked with the same
// index. Swapping two entries here would put the wrong picture behind a mark.
constexpr MarkLook kMarks[] = {
    {"Avoid", "globalRaidMarkAvoid"}, {"Target", "globalRaidMarkTarget"}, {"Warn", "globalRaidMarkWarn"}};

}  // namespace

// The order of the steps matters. The view must exist and its panel be active before
// UpdateMonsterLWF will draw, and that call makes the copy of the lord that ToggleHealthBars
// needs.
void ClanAttackSubPanel::InitMonsterPanel(bool initAnimation) {
  // The view is made once and kept over later refreshes; making it again would also add a second
  // set of target marks.
  if (!raidEnemyScript.Get()) InitRaidEnemyView();
  if (GameObject* panel = monsterPanel.Get()) panel->SetActive(true);
  RefreshMonsterInfo();
  UpdateMonsterLWF(initAnimation);
  ToggleHealthBars(State() == RaidState::Active && showHealthBarsAndTargetUI);
}

void ClanAttackSubPanel::InitRaidEnemyView() {
  GameObject* holder = monsterPanelInfoHolder.Get();
  // Without a view raidEnemyScript stays empty, and the methods that draw the lord return early.
  GorakLordView* view = GorakLordView::Create(holder, kLordViewScale);
  if (!view) return;
  raidEnemyScript = view;
  // A mark over each region of the lord, where its button stands; on this page they only show.
  RaidEnemyScript* script = view->raidEnemyScript.Get();
  platform::SpriteCollection* marks = platform::SpriteCollection::Get("GlobalRaidCollection");
  for (RaidEnemyTargetPart region : ClanRaidModel::ExpectedServerPartOrder) {
    // A region for which the lord's script has no button gets no mark, so targetButtons can be
    // shorter than the list of regions.
    RaidEnemyPartButton* button = script ? script->Button(RaidEnemyScript::GetSkeletonPartFromTargetPart(region)) : nullptr;
    if (!button) continue;
    // Takes over the place of the part's button and changes just the depth, so the mark lies over
    // the same spot on its own plane.
    platform::Vector3 at = button->transform()->localPosition();
    at.z = -0.5f;
    GameObject* go = AddGroup(view->gameObject(), "Target" + std::string(EnumName(region)), at);
    auto* mark = go->AddComponent<ClanGorakTargetButtonScript>();
    mark->partRegion = region;
    auto* tap = go->AddComponent<platform::Button>();
    tap->hitSize = {0.9f, 0.9f};
    mark->targetButton = Handle<platform::Button>(tap);
    // Pointers to the three handles in the order of kMarks, which lets one loop create the icons
    // and store each in its field.
    Handle<GameObject>* icons[] = {&mark->avoidIcon, &mark->targetIcon, &mark->warnIcon};
    for (int i = 0; i < 3; ++i) {
      GameObject* icon = AddGroup(go, kMarks[i].name, {0, 0, 0});
      auto* sprite = icon->AddComponent<platform::Sprite>();
      sprite->SetSprite(marks, kMarks[i].sprite);
      sprite->size = {0.9f, 0.9f};
      sprite->showName = false;
      // Hidden at first; UpdateTargetState later passes the kind of mark to the button.
      icon->SetActive(false);
      *icons[i] = Handle<GameObject>(icon);
    }
    targetButtons.emplace_back(mark);
  }
  // Done after the loop so that the new marks get the layer too, as this covers the children that
  // exist at the time.
  ZVTool::SetLayerRecursively(view->gameObject(), holder->layer());
  PanelTemplates::DrawWithPanel(view->gameObject());
}

// Gives the view a fresh copy of the lord from the model, which is how new health values reach it
// on each tick. The flag says whether the view plays its opening animation.
void ClanAttackSubPanel::UpdateMonsterLWF(bool initAnimation) {
  GorakLordView* view = raidEnemyScript.Get();
  if (!view || PauseMonsterLWFUpdate()) return;
  const RaidState state = State();
  const bool shown = state == RaidState::Preparation || state == RaidState::Active;
  view->gameObject()->SetActive(shown);
  // Also stops when a parent is inactive, so nothing is bound to a view that cannot be seen.
  // shownLord_ then keeps the copy it had.
  if (!shown || !view->gameObject()->activeInHierarchy()) return;
  const ClanRaidModel* m = Model();
  const GorakLordInfo* lord = m && m->ClanRaidData ? m->ClanRaidData->CurrentGorakLord.get() : nullptr;
  // The view keeps the page's own copy; the one it showed goes after the rebinding.
  std::unique_ptr<GorakLordInfo> copy = lord ? std::make_unique<GorakLordInfo>(*lord) : nullptr;
  // The bars need both the attack phase and the player's toggle, so in preparation the lord stands
  // without them whatever the toggle says.
  const bool bars = state == RaidState::Active && showHealthBarsAndTargetUI;
  view->SetGorakLord(copy.get(), bars ? GorakLordView::Bars::Standing : GorakLordView::Bars::None, initAnimation);
  shownLord_ = std::move(copy);
}

// Works on the copy that UpdateMonsterLWF bound last and does nothing before there is one.
void ClanAttackSubPanel::ToggleHealthBars(bool show) {
  GorakLordView* view = raidEnemyScript.Get();
  RaidEnemyScript* script = view ? view->raidEnemyScript.Get() : nullptr;
  if (!script || !shownLord_) return;
  script->SetGorakLord(shownLord_.get());
  script->SetHealthBarsActive(show, false);
  // Depends on the lord alone and not on the toggle: the panel's armor bar stays visible while the
  // lord's own bars are switched off.
  if (ClanAttackPanelHealthBar* bar = monsterArmorBar.Get()) bar->gameObject()->SetActive(shownLord_->IsArmorEnabled);
}

// Passes the clan's mark for each region to its button. Without a lord, or without target data for
// that lord, it returns early and the earlier marks and flag stay as they were.
void ClanAttackSubPanel::UpdateTargetState() {
  const ClanRaidModel* m = Model();
  const GorakLordInfo* lord = m && m->ClanRaidData ? m->ClanRaidData->CurrentGorakLord.get() : nullptr;
  if (!lord) return;
  const auto& info = m->ClanRaidData->MonsterTargetInfo;
  const auto it = info.find(lord->EnemyID);
  if (it == info.end() || !it->second) return;
  // Reset here, after the early returns, and then collected over the loop: with None, Target and
  // None it ends true, with None throughout it ends false.
  hasAtLeastOneTarget = false;
  for (const Handle<ClanGorakTargetButtonScript>& handle : targetButtons) {
    ClanGorakTargetButtonScript* button = handle.Get();
    if (!button) continue;
    const auto mark = it->second->find(button->partRegion);
    // A region that is missing from the data counts as unmarked, which also clears a mark it had
    // before.
    button->Init(mark == it->second->end() ? RaidEnemyTargetType::None : mark->second);
    hasAtLeastOneTarget = hasAtLeastOneTarget || button->CurrentTargetType != RaidEnemyTargetType::None;
  }
}

void ClanAttackSubPanel::InitTargetButtons() {
  UpdateTargetState();
  // Disables the mark's component and not its object, so the mark can still be shown while this
  // page offers no way to change it.
  for (const Handle<ClanGorakTargetButtonScript>& handle : targetButtons)
    if (ClanGorakTargetButtonScript* button = handle.Get()) button->SetEnabled(false);
  SetTargetsUIVisibility(showHealthBarsAndTargetUI);
}

// The marks appear or vanish as a group. If no region is marked, all of them stay hidden even with
// the toggle on.
void ClanAttackSubPanel::SetTargetsUIVisibility(bool show) {
  for (const Handle<ClanGorakTargetButtonScript>& handle : targetButtons)
    if (ClanGorakTargetButtonScript* button = handle.Get()) button->gameObject()->SetActive(show && hasAtLeastOneTarget);
}

// The new choice is applied at once so the tap has a visible effect, and it stays in the flag,
// from which each later tick sets bars and marks again.
void ClanAttackSubPanel::OnToggleHealthAndTargetsButtonClicked() {
  PlayTap();
  showHealthBarsAndTargetUI = !showHealthBarsAndTargetUI;
  ToggleHealthBars(showHealthBarsAndTargetUI);
  SetTargetsUIVisibility(showHealthBarsAndTargetUI);
}

// Returns null for a region that got no mark, or when the lord's view was never made.
ClanGorakTargetButtonScript* ClanAttackSubPanel::TargetButton(RaidEnemyTargetPart region) const {
  for (const Handle<ClanGorakTargetButtonScript>& handle : targetButtons)
    if (ClanGorakTargetButtonScript* button = handle.Get(); button && button->partRegion == region) return button;
  return nullptr;
}
