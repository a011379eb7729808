// The event side bar on the HUD once the game has loaded, with the scheduled event's, the
// holiday event's and its alchemy, bomb board, dungeon quest and global raid variants', the
// minigames', the challenge tournament's and the endgame season's buttons in it; the scheduled
// event's two panels in plain panel parts; the HUD's bonus-panel slot.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "events/challenge/ui/ChallengeTournamentButton.h"
#include "events/dungeon/ui/DungeonQuestEventButtonScript.h"
#include "tournaments/ui/TournamentScreens.h"
#include "events/holiday/alchemy/ui/AlchemyScreens.h"
#include "events/holiday/bomb_board/ui/BombGameScreens.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "events/seasons/EndgameModel.h"
#include "events/seasons/EndgameScreenHooks.h"
#include "events/seasons/ui/EndgamePanel.h"
#include "events/seasons/ui/EndgameScreens.h"
#include "events/seasons/ui/MinigameScreens.h"
#include "events/seasons/ui/ScheduledEventWidgets.h"
#include "events/seasons/ui/SeasonScreens.h"
#include "events/seasons/ui/SideBar.h"
#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "player/screens/ScreenKit.h"
#include "player/screens/TooltipBubble.h"
#include "prestige/PrestigeHooks.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "raid/modes/global/ui/GlobalRaidPanelScript.h"
#include "server/ServerLoadState.h"
#include "tutorials/TutorialTournamentHooks.h"
#include "ui/HUD.h"
#include "ui/HudHooks.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/TooltipButton.h"
#include "ui/UILocationInfo.h"
#include "ui/UITimedBonus.h"

using platform::GameObject;

namespace {

using PanelKit::AddText;

constexpr platform::Color kButtonTint{0.25f, 0.35f, 0.6f, 1};
// From the centre of the side bar's last row to its arrow.
constexpr float kEndGap = 0.8f;
// The side bar's background as laid out, from above the first button to under the arrow.
constexpr float kBackgroundHeight = 0.6f + kEndGap + 0.3f;
// The highest order of the bar's drawings: under the menu bar's lists, over the HUD's buttons.
constexpr int kTopOrderUnderTheLists = -1;

GameObject* Group(GameObject* parent, const char* name, platform::Vector3 at = {0, 0, 0}) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

// A side-bar button of class T: its touch box, icon, countdown and marker.
template <typename T>
T* SideBarButton(GameObject* list, const char* name) {
  GameObject* go = PanelTemplates::AddButton(list, name, {0, 0, 0}, {1.0f, 1.0f}, kButtonTint);
  auto* script = go->AddComponent<T>();
  script->button = go->GetComponent<platform::Button>();
  script->buttonCollider = script->button;
  script->timerText = AddText(go, "Timer", {0, -0.45f, -0.1f}, {1.2f, 0.24f}, 0.13f);
  GameObject* dot = Group(go, "Notification", {0.4f, 0.4f, -0.1f});
  PanelKit::AddNotificationMark(dot, {0, 0, 0});
  dot->SetActive(false);
  script->notificationIcon = dot;
  return script;
}

// A button's picture from a sprite sheet, in front of the button's own box.
platform::Sprite* IconSprite(GameObject* button, const char* collection, const char* frame) {
  GameObject* go = Group(button, "Icon", {0, 0.1f, -0.05f});
  auto* icon = go->AddComponent<platform::Sprite>();
  icon->SetSprite(platform::SpriteCollection::Get(collection), frame);
  icon->size = {0.7f, 0.7f};
  icon->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return icon;
}

// A tooltip bubble opening left of a side-bar button, over the battlefield.
TooltipButton* Tooltip(GameObject* button, platform::Button* touch) {
  return ScreenKit::AddTooltipBubble(
      button, touch, {{-2.4f, 0, -0.6f}, {3.6f, 1.0f}, 0.15f, 0.4f, 0.22f, -0.25f, 0.4f, 0.16f});
}

// Places in the top anchor's frame, as the HUD's side buttons take them: x in halves of the
// HUD's width, y in halves of the anchor's one-unit band. The side bar stands at the screen's
// right side, in the column's line under its buttons, high enough that a list of four opens
// above the menu bar's buttons; the reconnect plate waits under the folded bar.
constexpr platform::Vector2 kSideBarPlace{0.87f, -13.2f};
// The advanced-start event's countdown, under the reconnect plate.
constexpr platform::Vector2 kOverlayPlace{0.87f, -19.6f};

// The advanced-start event's countdown, in the right column under the folded side bar.
ScheduledEventOverlayButton* BuildOverlayButton(GameObject* top) {
  platform::DeferAwakeScope defer;
  GameObject* go = Group(top, "ScheduledEventOverlayButton");
  auto* place = go->AddComponent<UILocationInfo>();
  place->Pos_IN = kOverlayPlace;
  place->Pos_OUT = {1.3f, kOverlayPlace.y};
  place->moveInOnStart = false;
  place->isIn = false;
  place->easeInAnimation = platform::Ease::OutBack;
  place->easeOutAnimation = platform::Ease::InBack;
  GameObject* bonusGo = Group(go, "TimedBonus");
  auto* bonus = bonusGo->AddComponent<UITimedBonus>();
  auto sprite = [&](const char* name, platform::Vector3 at, float size, int order) {
    GameObject* holder = Group(bonusGo, name, at);
    auto* s = holder->AddComponent<platform::Sprite>();
    s->size = {size, size};
    s->sortingOrder = order;
    s->showName = false;
    return s;
  };
  bonus->bonusHolderIcon = sprite("AmountHolder", {0, 0, 0}, 1.0f, 20);
  bonus->icon = sprite("Icon", {0, 0.1f, -0.05f}, 0.7f, 21);
  bonus->bonusAmountText = AddText(bonusGo, "AmountText", {0, 0, -0.1f}, {1.2f, 0.3f}, 0.2f);
  bonus->timerText = AddText(bonusGo, "TimerText", {0, -0.62f, -0.1f}, {1.4f, 0.3f}, 0.18f);
  auto* overlay = go->AddComponent<ScheduledEventOverlayButton>();
  overlay->timedBonus = bonus;
  overlay->uiLocationInfo = place;
  return overlay;
}

PrescheduledSideBarScript* BuildSideBar(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = Group(parent, "EventSideBar", {0, 0, -0.2f});
  auto* place = root->AddComponent<UILocationInfo>();
  place->Pos_IN = place->Pos_OUT = kSideBarPlace;
  place->moveInOnStart = true;
  place->animDuration = 0;
  GameObject* list = Group(root, "ButtonList");
  auto* scheduled = SideBarButton<ScheduledEventButtonScript>(list, "ScheduledEventButton");
  scheduled->icon = AddText(scheduled->gameObject(), "Icon", {0, 0.1f, -0.1f}, {0.9f, 0.4f}, 0.2f);
  auto* holiday = SideBarButton<EventButtonScript>(list, "HolidayEventButton");
  holiday->iconSprite = IconSprite(holiday->gameObject(), "HolidayEventCollection", "eventIcon");
  holiday->tooltip = Tooltip(holiday->gameObject(), holiday->button.Get());
  auto* alchemy = SideBarButton<AlchemyEventButtonScript>(list, "AlchemyEventButton");
  AddText(alchemy->gameObject(), "Icon", {0, 0.1f, -0.1f}, {0.9f, 0.4f}, 0.14f)
      ->SetText(LocalizationModel::GetLocalizedString("ALCHEMY_EVENT_PANEL_TITLE"));
  auto* bomb = SideBarButton<BombGameEventButtonScript>(list, "BombGameEventButton");
  bomb->icon = IconSprite(bomb->gameObject(), "BombGameCollection", "iconBombGameEvent");
  auto* dungeon = SideBarButton<DungeonQuestEventButtonScript>(list, "DungeonQuestEventButton");
  AddText(dungeon->gameObject(), "Icon", {0, 0.1f, -0.1f}, {0.9f, 0.4f}, 0.2f)
      ->SetText("<sprite name=iconDQTreasure>");
  // The global raid's entry carries the raid's own button behaviour, which reads the entry's
  // state through its slot.
  GameObject* globalRaid =
      PanelTemplates::AddButton(list, "GlobalRaidButton", {0, 0, 0}, {1.0f, 1.0f}, kButtonTint);
  auto* globalRaidEntry = globalRaid->AddComponent<PrescheduledSideBarButtonScript>();
  if (GlobalRaidButton* raid = GlobalRaidButton::Attach(globalRaid)) {
    globalRaidEntry->buttonCollider = raid->button;
    globalRaidEntry->notificationIcon = raid->notificationIcon;
  }
  auto* quests = SideBarButton<QuestMinigamesButton>(list, "QuestMinigamesButton");
  AddText(quests->gameObject(), "Icon", {0, 0.1f, -0.1f}, {0.9f, 0.4f}, 0.2f)
      ->SetText("<sprite name=eventIconQuest>");
  auto* clanRace = SideBarButton<ClanPrestigeRaceMinigameButton>(list, "ClanPrestigeRaceButton");
  AddText(clanRace->gameObject(), "Icon", {0, 0.1f, -0.1f}, {0.9f, 0.4f}, 0.2f)
      ->SetText("<sprite name=eventIconClanPrestigeRace>");
  auto* soloRace = SideBarButton<SoloPrestigeRaceMinigameButton>(list, "SoloPrestigeRaceButton");
  AddText(soloRace->gameObject(), "Icon", {0, 0.1f, -0.1f}, {0.9f, 0.4f}, 0.2f)
      ->SetText("<sprite name=eventIconSoloPrestigeRace>");
  // The tournament's entry: the tournament button drawn and pressed on it.
  GameObject* tournamentGo =
      PanelTemplates::AddButton(list, "TournamentButton", {0, 0, 0}, {1.0f, 1.0f}, kButtonTint);
  IconSprite(tournamentGo, "HUDCollection", "tournamentButton");
  auto* tournamentEntry = tournamentGo->AddComponent<TournamentSideBarButton>();
  if (TournamentButton* tournament = TournamentButton::Attach(tournamentGo)) {
    tournamentEntry->tournament = tournament;
    tournamentEntry->buttonCollider = tournament->button;
    tournamentEntry->notificationIcon = tournament->notificationIcon;
    // The bar draws the tournament's picture, which its word would cover; the countdown stands
    // where the other entries' do, clear of the next row.
    if (RichTextLabel* word = tournament->iconText.Get()) word->gameObject()->SetActive(false);
    if (RichTextLabel* timer = tournament->timerText.Get()) {
      timer->transform()->SetLocalPosition({0, -0.45f, -0.1f});
      timer->label()->size = {1.2f, 0.24f};
      timer->label()->fontSize = 0.13f;
    }
  }
  // The one tournament button the player sees, where the HUD's users look for it.
  if (HUD* hud = HUD::instance()) hud->tournamentButton = platform::Handle<GameObject>(tournamentGo);
  auto* challenge = SideBarButton<ChallengeTournamentButton>(list, "ChallengeTournamentButton");
  challenge->icon = AddText(challenge->gameObject(), "Icon", {0, 0.1f, -0.1f}, {0.9f, 0.4f}, 0.2f);
  GameObject* lock = Group(challenge->gameObject(), "Lock", {0, -0.2f, -0.15f});
  AddText(lock, "LockIcon", {0, 0, 0}, {0.4f, 0.3f}, 0.18f)->SetText("<sprite name=lockIcon>");
  lock->SetActive(false);
  challenge->lockGroup = lock;
  auto* endgame = SideBarButton<EndgameButtonScript>(list, "EndgameButton");
  endgame->buttonIcon = AddText(endgame->gameObject(), "Icon", {0, 0.1f, -0.1f}, {0.9f, 0.4f}, 0.2f);
  endgame->buttonIcon->SetText("<sprite name=IconEndgameSeasonInactive>");
  // The slider's places are offsets in a frame of one unit each way around the bar's origin;
  // the frame takes no taps.
  auto* frame = root->AddComponent<platform::BoxCollider2D>();
  frame->size = {2, 2};
  frame->SetEnabled(false);
  // The list's background: its top stays above the first button, its lower edge follows the
  // slider.
  GameObject* background = Group(root, "ListBackground", {0, 0.6f, 0.1f});
  auto* backgroundRect = background->AddComponent<platform::RectTransform>();
  backgroundRect->pivot = {0.5f, 1};
  backgroundRect->sizeDelta = {1.2f, kBackgroundHeight};
  ScreenKit::Sliced(background, "UICollection", "tooltipFrame", {1.2f, kBackgroundHeight},
                    {0.5f, 1})->sortingOrder = PanelTemplates::kPanelSortingOrder - 1;
  // The slider: the arrow under the list's end, in under the first button, out under the last.
  GameObject* arrow = PanelTemplates::AddButton(root, "SideBarArrow", {0, -kEndGap, -0.1f},
                                                {0.8f, 0.4f}, kButtonTint);
  auto* slide = arrow->AddComponent<UILocationInfo>();
  slide->BakePositionSpecial(0, -kEndGap, 0, true);
  slide->BakePositionSpecial(0, -kEndGap, 0, false);
  slide->animDuration = 0.25f;
  slide->easeInAnimation = platform::Ease::OutCubic;
  slide->easeOutAnimation = platform::Ease::OutCubic;
  GameObject* end = Group(root, "EndOfList", {0, -kEndGap, 0});
  auto* bar = root->AddComponent<PrescheduledSideBarScript>();
  bar->rectCanvas = root;
  bar->buttonListTransform = list;
  bar->sliderButton = arrow->GetComponent<platform::Button>();
  bar->sliderUILocationInfo = slide;
  bar->endOfListObject = end;
  bar->endOfListGap = kEndGap;
  bar->dropListBackgroundRectTransform = backgroundRect;
  if (RichTextLabel* a = arrow->GetComponentInChildren<RichTextLabel>()) {
    a->SetText("<sprite name=SideBarArrow>");
    bar->dropArrowRect = a->gameObject();
  }
  GameObject* dot = Group(arrow, "Notification", {0.4f, 0.1f, -0.1f});
  PanelKit::AddNotificationMark(dot, {0, 0, 0});
  dot->SetActive(false);
  bar->notificationIcon = dot;
  bar->endgameButton = endgame;
  // The bar sorts in the HUD's band: over the HUD's buttons, which its open list covers, and
  // under the menu bar's lists (order 0 and up), which open over it as over every HUD button.
  const auto drawn = root->GetComponentsInChildren<platform::Drawable>(true);
  if (!drawn.empty()) {
    const int top = std::ranges::max(drawn, {}, &platform::Drawable::sortingOrder)->sortingOrder;
    for (platform::Drawable* d : drawn) d->sortingOrder += kTopOrderUnderTheLists - top;
  }
  return bar;
}

GameObject* BuildBonusPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ScheduledBonusEventPanel", parent);
  auto* panel = root->AddComponent<ScheduledBonusEventPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.size = {5.0f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Under the title: the event's name, its bonus (the picture and the amount side by side), the
  // line saying it runs with its picture just before it, then the description.
  panel->eventTitle = AddText(box, "EventTitle", {0, 1.55f, -0.1f}, {4.6f, 0.4f}, 0.24f);
  panel->timerText = AddText(box, "Timer", {0, -1.9f, -0.1f}, {4.6f, 0.3f}, 0.18f);
  GameObject* promoGo = Group(box, "PromoIcon", {0, 1.05f, -0.1f});
  auto* promo = promoGo->AddComponent<ScheduledEventBonusPromoIcon>();
  promo->icon = AddText(promoGo, "Icon", {-0.35f, 0, 0}, {0.6f, 0.5f}, 0.4f);
  promo->description = AddText(promoGo, "Amount", {0.4f, 0, 0}, {0.9f, 0.3f}, 0.2f);
  GameObject* blurbGo = Group(box, "Blurb", {0, 0.55f, -0.1f});
  auto* blurb = blurbGo->AddComponent<ScheduledBonusBlurb>();
  blurb->icon = AddText(blurbGo, "Icon", {-1.2f, 0, 0}, {0.4f, 0.4f}, 0.28f);
  blurb->descriptionText = AddText(blurbGo, "Text", {0.55f, 0, 0}, {3.0f, 0.4f}, 0.16f);
  if (platform::Label* line = blurb->descriptionText.Get()->label()) line->alignment = platform::TextAnchor::MiddleLeft;
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 0, -0.1f});
    description->label()->size = {4.6f, 0.7f};
    description->label()->fontSize = 0.22f;
  }
  GameObject* progressGo = Group(box, "PrestigeProgress", {0, -0.9f, -0.1f});
  auto* progress = progressGo->AddComponent<ScheduledEventPrestigeProgress>();
  progress->progressBarTitleText = AddText(progressGo, "Title", {0, 0.45f, 0}, {4.4f, 0.3f}, 0.15f);
  progress->counterText = AddText(progressGo, "Counter", {1.9f, 0, -0.05f}, {0.8f, 0.3f}, 0.15f);
  progress->vipDescText = AddText(progressGo, "Description", {0, -0.45f, 0}, {4.4f, 0.4f}, 0.12f);
  // The bar: the filled part grows from the left edge, the locked cover from the right.
  GameObject* filled = Group(progressGo, "Filled", {-2.0f, 0, 0});
  PanelTemplates::AddButton(filled, "Bar", {1.6f, 0, 0}, {3.2f, 0.22f}, {0.3f, 0.7f, 0.35f, 1})
      ->GetComponent<platform::Button>()->interactable = false;
  progress->barProgress = filled;
  GameObject* locked = Group(progressGo, "Locked", {1.2f, 0, -0.02f});
  PanelTemplates::AddButton(locked, "Cover", {-1.6f, 0, 0}, {3.2f, 0.22f}, {0.2f, 0.2f, 0.25f, 1})
      ->GetComponent<platform::Button>()->interactable = false;
  progress->lockedBarCover = locked;
  progress->barDivider = Group(progressGo, "Divider", {0, 0, -0.04f});
  return root;
}

GameObject* BuildPreviewPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ScheduledBonusEventPreviewPanel", parent);
  auto* panel = root->AddComponent<ScheduledBonusEventPreviewPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.0f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->eventTitle = AddText(box, "EventTitle", {0, 1.6f, -0.1f}, {4.6f, 0.4f}, 0.24f);
  panel->eventDescription = AddText(box, "EventDescription", {0, 0.2f, -0.1f}, {4.6f, 2.2f}, 0.18f);
  panel->timerText = AddText(box, "Timer", {0, -1.9f, -0.1f}, {4.6f, 0.3f}, 0.18f);
  return root;
}

const platform::TemplateRegistration kBonusPanel(ScheduledBonusEventPanel::kTemplatePath,
                                                 BuildBonusPanel);
const platform::TemplateRegistration kPreviewPanel(ScheduledBonusEventPreviewPanel::kTemplatePath,
                                                   BuildPreviewPanel);

class SeasonScreenFills : public platform::Component {
 public:
  void Awake() override {
    fills_.push_back(FillSlot(&HudHooks::createScheduledBonusEventPanel,
                              [](const std::string& resource) {
                                PanelFactory::CreateScheduledBonusEventPanel(resource);
                              }));
    // A prestige after an ended season asks first while its rewards still wait.
    fills_.push_back(FillSlot(
        &PrestigeHooks::confirmEndgamePrestige,
        [](const PrestigeModel::Action& onSuccess, const PrestigeModel::FailAction& onFail,
           PrestigeModel::PrestigeBonus type) {
          EndgameModel* endgame = EndgameModel::instance();
          if (!endgame || !endgame->PrestigeNeedsConfirmation()) return false;
          EndgamePrestigeConfirmationPanel* panel =
              PanelFactory::CreateEndgamePrestigeConfirmationPanel();
          // Without its panel the player could never prestige, so the prestige goes on.
          if (!panel) return false;
          panel->SetCallbacks(onSuccess, onFail, type);
          return true;
        }));
    fills_.push_back(FillSlot(&EndgameScreenHooks::createEndgamePanel,
                              [] { PanelFactory::CreateEndgamePanel(); }));
    fills_.push_back(FillSlot(&EndgameScreenHooks::createPreviousLeaderboardPanel,
                              [] { PanelFactory::CreateEndgamePreviousLeaderboardPanel(); }));
    fills_.push_back(FillSlot(&EndgameScreenHooks::createSeasonCompletePanel,
                              [] { PanelFactory::CreateEndgameSeasonCompletePanel(); }));
    fills_.push_back(FillSlot(&EndgameScreenHooks::createTutorialPanel,
                              [] { PanelFactory::CreateEndgameTutorialPanel(); }));
    fills_.push_back(FillSlot(&GlobalRaidHooks::sideBarEntry, SideBarEntryOf));
    // The tournament's tutorial points at its entry: a folded entry opens the bar, whose buttons
    // take their places at once.
    fills_.push_back(FillSlot(&TutorialTournamentHooks::unfoldTournamentEntry, [] {
      auto* entry = GameObject::FindObjectOfType<TournamentSideBarButton>(false);
      if (entry && entry->Collapsed) entry->UpdateMenuState.Invoke(true);
    }));
    loaded_ = ServerLoadState::Get().connectGameLoaded([] { AttachSideBar(); });
    if (ServerLoadState::Get().isGameLoaded()) AttachSideBar();
  }
  void OnDestroy() override {
    loaded_.Disconnect();
    fills_.clear();
  }

  static std::optional<GlobalRaidHooks::SideBarEntry> SideBarEntryOf(GameObject* go) {
    auto* entry = go ? go->GetComponent<PrescheduledSideBarButtonScript>() : nullptr;
    if (!entry) return std::nullopt;
    const platform::Handle<PrescheduledSideBarButtonScript> h(entry);
    return GlobalRaidHooks::SideBarEntry{[h] {
                                           const PrescheduledSideBarButtonScript* e = h.Get();
                                           return e && e->Collapsed;
                                         },
                                         [h](bool shown) {
                                           if (PrescheduledSideBarButtonScript* e = h.Get())
                                             e->ToggleButton(shown);
                                         },
                                         [h] {
                                           if (PrescheduledSideBarButtonScript* e = h.Get())
                                             e->UpdatedNotificationDelegate.Invoke();
                                         }};
  }

  static void AttachSideBar() {
    HUD* hud = HUD::instance();
    // The HUD's bonus-event button slides in while a bonus event runs.
    if (GameObject* bonus = hud ? hud->scheduledBonusButton.Get() : nullptr;
        bonus && !bonus->GetComponent<ScheduledBonusEventButton>()) {
      bonus->AddComponent<ScheduledBonusEventButton>()->UpdateButton(false);
    }
    GameObject* top = hud ? hud->topAnchor.Get() : nullptr;
    if (!top) return;
    if (!top->GetComponentInChildren<ScheduledEventOverlayButton>(true)) {
      BuildOverlayButton(top)->UpdateBonusButton();
    }
    if (top->GetComponentInChildren<PrescheduledSideBarScript>(true)) return;
    BuildSideBar(top);
  }

 private:
  platform::Connection loaded_;
  std::vector<SlotFill> fills_;
};

}  // namespace

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("SeasonHookFills"), SeasonScreenFills);
