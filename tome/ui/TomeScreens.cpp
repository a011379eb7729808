/*
 * Builds and drives the Gorak tome: the button that opens it, its three-tab panel, and the card
 * info, stats, upgrade summary and summon rate panels reached from there. The views hold little
 * truth of their own: model singletons own cards, souls, research and wallet, and a view draws
 * itself again from them when an event fires or a handler has run. Static Create functions
 * assemble a widget inside a deferred-awake scope, so that Awake finds its handles filled; Awake,
 * Start or Init then connects the events, and OnDestroy lets go of them. Parts are held through
 * Handles that may come back null, so a template can lack a part and a late callback can find its
 * page gone. Work that spans time, such as a summon or a research apply, runs through server
 * replies, tweens and routines that look the page up again before touching it, and it sets flags
 * and input blocks that its last step has to undo.
 */
#include "tome/ui/TomeScreens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "battle/drops/DiamondsQueue.h"
#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/tween/TweenService.h"
#include "presentation/LWFSprite.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/BonusSummaryPanelScript.h"
#include "presentation/MotionComponents.h"
#include "foundation/ZVConst.h"
#include "player/model/PlayerModel.h"
#include "player/screens/ScreenKit.h"
#include "player/screens/TooltipBubble.h"
#include "rewards/RewardModel.h"
#include "server/ServerVarsModel.h"
#include "server/api/GorakAPI.h"
#include "shop/ui/TargetedBundleController.h"
#include "tome/GorakCardModel.h"
#include "tome/GorakGachaModel.h"
#include "tome/GorakResearchModel.h"
#include "tome/GorakSoulsModel.h"
#include "tutorials/TutorialModel.h"
#include "rewards/ui/RewardAnimationController.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/HoldableButton.h"
#include "ui/TooltipButton.h"
#include "ui/UiAudio.h"

using platform::GameObject;
using platform::Handle;

namespace {

constexpr const char* kLog = "tome";

std::string L(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

void PlayTap() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
}

// An unset or dead handle makes this a no-op. Callers rely on that and pass label handles
// unchecked, so a template without the label is drawn without it.
void SetText(const Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* t = label.Get()) t->SetText(text);
}

// Like SetText, does nothing for an absent object. It sets the object's own active flag, the same
// flag that the IsFilterMenuShown and IsNotificationShown style of queries read back.
void Show(const Handle<GameObject>& go, bool shown) {
  if (GameObject* g = go.Get()) g->SetActive(shown);
}

// Shows the tome sheet's frame; a sheet without it (no drawn art) keeps a stand-in.
void SetSprite(const Handle<platform::Sprite>& sprite, const std::string& name) {
  platform::Sprite* s = sprite.Get();
  if (!s) return;
  platform::SpriteCollection* sheet = platform::SpriteCollection::Get(kGorakCardCollection);
  if (!s->SetSprite(sheet, name)) s->SetCollection(sheet);
}

// True once the souls pay for the last entry of summonAmounts, not merely for the smallest summon.
// With amounts 1, 10, 30 and a cost of 5 souls a card, the badge lights at 150 souls. An empty
// list returns early because back() on an empty vector is undefined.
bool SoulsLightTheBadge() {
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  if (!souls || ServerVarsModel::summonAmounts.empty()) return false;
  // Both sides are widened before the multiplication, so that a large amount times a large cost
  // does not overflow an int.
  return static_cast<long long>(souls->GorakSouls()) >=
         static_cast<long long>(ServerVarsModel::summonAmounts.back()) *
             ServerVarsModel::gorakCardSoulsCost;
}

// The player's whole balance, 0 without a player. Levels planned but not yet applied are not taken
// off here; GorakResearchSubPanel::ResearchPointsAvailable does that.
int ResearchPoints() {
  const PlayerModel* player = PlayerModel::instance();
  return player ? player->currencies().gorakResearchPoints() : 0;
}

}  // namespace

// ---- the tome button ----

GorakCardPanelButton* GorakCardPanelButton::Create(GameObject* slot) {
  if (slot == nullptr) return nullptr;
  // Opened before AddComponent: Awake connects the button through its handle, and that handle is
  // filled in only after the component exists.
  platform::DeferAwakeScope defer;
  GameObject* go = PanelTemplates::AddButton(slot, "GorakTomeButton", {0, 0, -0.1f}, {1.2f, 0.5f},
                                             {0.35f, 0.25f, 0.55f, 1});
  auto* script = go->AddComponent<GorakCardPanelButton>();
  script->button = go->GetComponent<platform::Button>();
  script->buttonText = go->GetComponentInChildren<RichTextLabel>();
  // The caption moves right of the centre to leave room for the icon, which sits at -0.4 on the
  // left.
  if (RichTextLabel* caption = script->buttonText.Get()) caption->transform()->SetLocalPosition({0.18f, 0, -0.1f});
  GameObject* picture = GameObject::Create("Icon", go);
  picture->SetLayer(go->layer());
  picture->transform()->SetLocalPosition({-0.4f, 0, -0.05f});
  script->iconSprite = ScreenKit::Box(picture, kGorakCardCollection, "GorakTomeButton", {0.5f, 0.4f},
                                      platform::Color::White());
  script->iconSprite.Get()->showName = false;
  // Drawn with the button's own box, wherever its tab sorts it.
  if (const platform::Sprite* box = go->GetComponent<platform::Sprite>()) {
    script->iconSprite.Get()->sortingOrder = box->sortingOrder;
  }
  GameObject* lock = GameObject::Create("LockGroup", go);
  PanelTemplates::AddLabel(lock, "Lock", {0.5f, 0.15f, -0.2f}, {0.3f, 0.3f}, 0.2f)
      ->GetComponent<RichTextLabel>()
      ->SetText("<sprite name=lock>");
  script->lockGroup = lock;
  GameObject* badge = AddTomeNotification(go, {0.55f, 0.22f, -0.2f}, 0.2f);
  script->notification = badge;
  // The bubble opens above the button and to its left: the button stands at the screen's edge.
  TooltipButton* tip = ScreenKit::AddTooltipBubble(
      go, script->button.Get(),
      {{-1.2f, 1.0f, -0.6f}, {3.2f, 1.1f}, 0.28f, 0.35f, 0.22f, -0.18f, 0.6f, 0.16f});
  script->tooltip = tip;
  // Keeps the bubble's description label at hand, so that UpdateTooltip can swap the text without
  // going through the tooltip again.
  script->tooltipText = tip->descText;
  return script;
}

void GorakCardPanelButton::Awake() {
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  }
  // Several events lead to the same recomputation, so none of them has to know which condition of
  // the badge it changed. The lambda holds a bare this: the connections made with it have to end
  // with the button, which is why they go into connections_ and are cleared in OnDestroy.
  auto badge = [this] { UpdateNotification(); };
  if (GorakCardModel* cards = GorakCardModel::instance()) {
    connections_.push_back(cards->GorakCardCollectionUpdatedEvent.Connect(badge));
    connections_.push_back(cards->GorakCardReceivedEvent.Connect([badge](GorakCardInfo&) { badge(); }));
    connections_.push_back(cards->GorakCardUpgradedEvent.Connect([badge](GorakCardInfo&) { badge(); }));
    connections_.push_back(cards->NewStatusChangedEvent.Connect([badge](GorakCardInfo&) { badge(); }));
    connections_.push_back(cards->NewStatusClearedEvent.Connect(badge));
  }
  if (GorakSoulsModel* souls = GorakSoulsModel::instance()) {
    connections_.push_back(souls->GorakSoulsChangedEvent.Connect(badge));
    // The unlock time passing changes the lock, the icon, the caption and the tooltip as well as
    // the badge, so this event redraws the whole button.
    connections_.push_back(souls->GorakSoulsUnlockTimePassedEvent.Connect([this] { UpdateButton(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->currencies().GorakResearchPointsChangedDelegate.Connect(
        [badge](int, int) { badge(); }));
  }
}

// Stage changes matter only while the tome is still locked, and not in challenge mode, so the
// listener is added just for that case. It has a connection of its own, apart from connections_,
// so that UpdateButton can drop it alone once the feature is unlocked.
void GorakCardPanelButton::Start() {
  if (!GameFacts::Get().isInChallengeMode() && !IsUnlocked()) {
    if (StageLogicController* stages = StageLogicController::instance()) {
      maxStage_ = stages->MaxStageChangedDelegate.Connect([this](int) { UpdateButton(); });
    }
  }
  UpdateButton();
}

void GorakCardPanelButton::OnDestroy() {
  connections_.clear();
  maxStage_.Disconnect();
}

bool GorakCardPanelButton::IsUnlocked() const {
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  return souls && souls->IsFeatureEnabled();
}

// Brings every visible part in line with IsUnlocked. It is also the body of the stage listener, so
// the call that first finds the feature unlocked ends that listener from within. Calling it again
// without a change draws the same state.
void GorakCardPanelButton::UpdateButton() {
  const bool unlocked = IsUnlocked();
  Show(lockGroup, !unlocked);
  SetSprite(iconSprite, unlocked ? "GorakTomeButton" : "GorakTomeButtonLocked");
  // The label at half strength while locked.
  SetText(buttonText, (unlocked ? std::string() : std::string("<alpha=#80>")) + L("GORAK_TOME"));
  if (unlocked) maxStage_.Disconnect();
  UpdateTooltip();
  UpdateNotification();
}

// Three cases. In challenge mode the bubble is on with the tournament text, even for an unlocked
// tome. When locked it is on and names the unlock stage and the time left. When unlocked outside
// challenge mode it is switched off and its old texts stay, unseen.
void GorakCardPanelButton::UpdateTooltip() {
  const bool challenge = GameFacts::Get().isInChallengeMode();
  const bool unlocked = IsUnlocked();
  if (TooltipButton* tip = tooltip.Get()) tip->IsEnabled(challenge || !unlocked);
  if (!challenge && unlocked) return;
  if (TooltipButton* tip = tooltip.Get()) SetText(tip->titleText, L("GORAK_TOME_TOOLTIP_TITLE"));
  if (challenge) {
    SetText(tooltipText, L("CHALLENGE_TOURNAMENT_DISABLED_TOOL_TIP"));
    return;
  }
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  SetText(tooltipText, LocalizationModel::GetLocalizedStringFormat(
                           "GORAK_TOME_TOOLTIP_DESC",
                           std::to_string(ServerVarsModel::gorakSoulsUnlockStage),
                           souls ? souls->GetUnlockTimespanString() : std::string()));
}

// One waiting reason is enough: research points, a new card, a card ready to level, or souls for
// the largest summon. The lock outranks them, so a locked tome shows no badge whatever is waiting.
void GorakCardPanelButton::UpdateNotification() {
  const GorakCardModel* cards = GorakCardModel::instance();
  const bool waiting = ResearchPoints() > 0 || (cards && (cards->HasNewCards() || cards->CanUpgradeAny())) ||
                       SoulsLightTheBadge();
  Show(notification, IsUnlocked() && waiting);
}

bool GorakCardPanelButton::IsNotificationShown() const {
  const GameObject* badge = notification.Get();
  return badge && badge->activeSelf();
}

// The tap sounds even when the tome is locked, but nothing opens. An unlocked tome opens through
// the card model and not through PanelFactory directly.
void GorakCardPanelButton::ButtonHandler() {
  PlayTap();
  if (!IsUnlocked()) return;
  if (GorakCardModel* cards = GorakCardModel::instance()) cards->OpenGorakCardPanel();
}

// ---- the tome panel ----

namespace {
// The one record of the open tome. CreateGorakCardPanel fills it, OpenPanel reads it and
// GorakCardPanel::OnDestroy empties it. As a static inside a function it is built on first use, so
// static initialisation order plays no part.
Handle<GorakCardPanel>& OpenTome() {
  static Handle<GorakCardPanel> open;
  return open;
}
}  // namespace

GorakCardPanel* GorakCardPanel::OpenPanel() {
  return OpenTome().Get();
}

// Keeps the tome single: a second request returns the panel already open. The handle is stored
// after Open returns, so code that runs during the opening still gets null from OpenPanel.
GorakCardPanel* PanelFactory::CreateGorakCardPanel() {
  if (GorakCardPanel* open = GorakCardPanel::OpenPanel()) return open;
  GorakCardPanel* panel = Open<GorakCardPanel>({.path = GorakCardPanel::kTemplatePath, .title = "GORAK_TOME"});
  if (panel) OpenTome() = Handle<GorakCardPanel>(panel);
  return panel;
}

// Null for an index outside the tabs and for a tab whose button is gone; a caller has to check
// once for both.
platform::Button* GorakCardPanel::GetTabButton(int index) const {
  if (index < 0 || index >= static_cast<int>(tabButtons.size())) return nullptr;
  return tabButtons[static_cast<size_t>(index)].Get();
}

void GorakCardPanel::Start() {
  PanelScript::Start();
  SetTitle("GORAK_TOME");
  for (size_t i = 0; i < tabButtons.size(); ++i) {
    if (platform::Button* tab = tabButtons[i].Get()) {
      // The index is captured by value: a reference to the loop variable would dangle by the time
      // the tab is pressed.
      connections_.push_back(tab->onClick.Connect([this, i] {
        PlayTap();
        SwitchTab(static_cast<int>(i));
      }));
    }
  }
  auto badges = [this] { UpdateTabNotifications(); };
  if (GorakCardModel* cards = GorakCardModel::instance()) {
    connections_.push_back(cards->GorakCardCollectionUpdatedEvent.Connect(badges));
    connections_.push_back(cards->GorakCardUpgradedEvent.Connect([badges](GorakCardInfo&) { badges(); }));
    connections_.push_back(cards->NewStatusClearedEvent.Connect(badges));
  }
  if (GorakSoulsModel* souls = GorakSoulsModel::instance()) {
    connections_.push_back(souls->GorakSoulsChangedEvent.Connect(badges));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->currencies().GorakResearchPointsChangedDelegate.Connect(
        [badges](int, int) { badges(); }));
  }
  // Opens on the page that selectedTab names. SwitchTab writes that field on each change and falls
  // back to the collection page for a value out of range, so it needs no check here.
  SwitchTab(selectedTab);
  UpdateTabNotifications();
}

// The shared handle is emptied only if it still names this panel; otherwise a tome opened in the
// meantime would be forgotten and could be opened twice.
void GorakCardPanel::OnDestroy() {
  connections_.clear();
  if (OpenTome().Get() == this) OpenTome() = {};
  PanelScript::OnDestroy();
}

// Sets the active flag of every page, so exactly the chosen one is left on whichever was shown
// before. With three pages, an index of -1 or 3 leads to the collection page.
void GorakCardPanel::SwitchTab(int index) {
  if (index < 0 || index >= static_cast<int>(tabContents.size())) index = GORAK_COLLECTION_TAB;
  selected_ = index;
  selectedTab = index;
  for (size_t i = 0; i < tabContents.size(); ++i) Show(tabContents[i], static_cast<int>(i) == index);
}

void GorakCardPanel::UpdateTabNotifications() {
  const GorakCardModel* cards = GorakCardModel::instance();
  // The flags stand in the order of tabNotifications: collection, summon, research. Reordering the
  // tabs means reordering this list. The loop stops at the shorter of the two, so a template with
  // fewer badges is fine.
  const bool shown[] = {cards && cards->HasCollectionNotification(), SoulsLightTheBadge(),
                        ResearchPoints() > 0};
  for (size_t i = 0; i < tabNotifications.size() && i < std::size(shown); ++i) {
    Show(tabNotifications[i], shown[i]);
  }
}

// Planned research levels exist only on the page, so closing would lose them. With some pending,
// the research tab is brought up and a confirmation decides; the panel closes only from its
// callback. Without pending levels, or without a PanelModel to ask through, it closes at once.
void GorakCardPanel::PerformClose() {
  GorakResearchSubPanel* research = researchSubPanel.Get();
  auto leave = [](GorakCardPanel* panel) {
    if (GorakCardModel* cards = GorakCardModel::instance()) cards->ClearNew();
    // The qualified call runs the base close. A plain PerformClose would come back into this
    // override and ask again.
    panel->PanelScript::PerformClose();
  };
  if (research && research->HasUncommittedLevels()) {
    SwitchTab(GORAK_RESEARCH_TAB);
    if (PanelModel* panels = PanelModel::instance()) {
      // The confirmation can outlast the tome, so its callback holds a handle and does nothing
      // once the tome is gone.
      Handle<GorakCardPanel> self(this);
      panels->CreateConfirmationPanel("GORAK_RESEARCH_LEVEL_UNCOMMITTED_WARN_TITLE",
                                      "GORAK_RESEARCH_LEVEL_UNCOMMITTED_WARN_DESCR",
                                      [self, leave](PanelScript*) {
                                        if (GorakCardPanel* panel = self.Get()) leave(panel);
                                      });
      return;
    }
  }
  leave(this);
}

// ---- the card figures and the collection tab ----

std::string_view EnumName(GorakCardFilterType type) {
  // These names are parts of sprite names and localisation keys, such as Collection_Star_Rarity2
  // or GORAK_CARD_RARITY_Rarity2, so changing one breaks the lookups built from it. The switch has
  // no default, which lets a compiler point out an enumerator without a case; the return after it
  // covers values outside the enum.
  switch (type) {
    case GorakCardFilterType::All: return "All";
    case GorakCardFilterType::Rarity0: return "Rarity0";
    case GorakCardFilterType::Rarity1: return "Rarity1";
    case GorakCardFilterType::Rarity2: return "Rarity2";
    case GorakCardFilterType::Rarity3: return "Rarity3";
    case GorakCardFilterType::Rarity4: return "Rarity4";
  }
  return "All";
}

namespace {

// The filter's sprite: every rarity's stars for all cards, else the rarity's star.
std::string FilterSpriteName(GorakCardFilterType type) {
  return type == GorakCardFilterType::All ? std::string("Collection_All")
                                          : "Collection_Star_" + std::string(EnumName(type));
}

// `text` in `colour`, as the labels' colour tag.
std::string Tinted(const std::string& text, platform::Color colour) {
  // The tag takes nine characters and its terminator, so 16 bytes are enough as long as each
  // channel prints two digits. The clamp below ensures that: 1.2 becomes 255 and prints FF, 0.5
  // gives 127.5, which rounds to 128 and prints 80.
  char tag[16];
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::snprintf(tag, sizeof tag, "<#%02X%02X%02X>", byte(colour.r), byte(colour.g), byte(colour.b));
  return tag + text + "</color>";
}

}  // namespace

GorakCardBabyUI* GorakCardBabyUI::Create(GameObject* parent, platform::Vector2 size) {
  if (parent == nullptr) return nullptr;
  // Init is not called here: the figure stays without a card until the owner calls Init with the
  // card and the kind of place it is shown in.
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("GorakCardBaby", parent);
  go->SetLayer(parent->layer());
  auto* baby = go->AddComponent<GorakCardBabyUI>();
  baby->boxSize = size;
  // Two nested objects keep two scales apart: Update squashes the pivot, while Init sets the scale
  // of the sprite's object by type. On a single object the animation would overwrite the size
  // chosen by Init.
  GameObject* pivot = GameObject::Create("SpritePivot", go);
  pivot->SetLayer(parent->layer());
  baby->spritePivot = pivot;
  GameObject* rect = GameObject::Create("SpriteRect", pivot);
  rect->SetLayer(parent->layer());
  auto* sprite = rect->AddComponent<platform::Sprite>();
  sprite->SetCollection(platform::SpriteCollection::Get(kGorakCardCollection));
  sprite->size = size;
  sprite->showName = false;
  // The figures stand on their feet.
  sprite->anchor = {0.5f, 0.04f};
  baby->mainSprite = sprite;
  baby->questionMark = PanelKit::AddText(go, "QuestionMark", {0, 0, -0.02f}, {size.x, size.y}, size.y * 0.5f);
  PanelTemplates::DrawWithPanel(go);
  return baby;
}

// May be called again on the same figure for another card or a changed one, since it sets the
// size, frame, colour, mark and animation anew. A card the model does not know counts as
// undiscovered.
void GorakCardBabyUI::Init(GorakCardId shown, BabyUIType type) {
  card = shown;
  uiType = type;
  const GorakCardModel* cards = GorakCardModel::instance();
  const GorakCardInfo* info = cards ? cards->Find(card) : nullptr;
  const bool discovered = info && info->IsDiscovered();
  spriteSize = boxSize;
  if (platform::Sprite* sprite = mainSprite.Get()) {
    const std::string own(EnumName(card));
    platform::SpriteCollection* sheet = platform::SpriteCollection::Get(kGorakCardCollection);
    // The card's own sprite sets the size, also for its silhouette.
    const platform::SpriteFrame* frame = sheet->HasFrame(own) ? sheet->Frame(sheet->GetSpriteIdByName(own)) : nullptr;
    if (frame && frame->height > 0) {
      // The height is kept and the width follows the frame's shape: in a box 0.26 high, a frame of
      // 120 by 100 is drawn 0.312 wide. The width may therefore exceed the box.
      spriteSize = {boxSize.y * static_cast<float>(frame->width) / static_cast<float>(frame->height), boxSize.y};
    }
    if (!sprite->SetSprite(sheet, discovered ? own : own + "Silhouette")) sprite->SetCollection(sheet);
    sprite->size = spriteSize;
    // An undiscovered card shows only its outline, in black.
    sprite->color = discovered ? platform::Color::White() : platform::Color{0, 0, 0, 1};
    // Standing on the figure's anchor: its feet at the bottom of its box.
    sprite->transform()->SetLocalPosition({0, -spriteSize.y / 2, 0});
    // On the stats page the object is drawn at half scale while spriteSize keeps the full measure,
    // so spriteSize is not the drawn size there.
    sprite->transform()->SetLocalScale(type == BabyUIType::Stats ? platform::Vector3{0.5f, 0.5f, 1}
                                                                 : platform::Vector3{1, 1, 1});
  }
  if (RichTextLabel* mark = questionMark.Get()) {
    mark->gameObject()->SetActive(!discovered);
    // The question mark takes the colour of the card's rarity, which hints at what is still to be
    // found. Without an info the label keeps its earlier text.
    if (info && cards) {
      mark->SetText(Tinted("?", cards->GetRarityColor(info->rarity)));
    }
  }
  animated_ = type != BabyUIType::Stats;
  // Figures side by side start their squash at different points.
  phase_ = static_cast<float>((static_cast<int>(card) * 37) % 100) / 100.0f;
  // An animation under way leaves the pivot squashed. A figure turned into a Stats one is not
  // updated any more and would stay that way without this.
  if (GameObject* pivot = spritePivot.Get()) pivot->transform()->SetLocalScale({1, 1, 1});
}

// Read from the question mark's active flag, which Init sets to the opposite of discovered, so the
// answer is what the figure shows and not what the model says now.
bool GorakCardBabyUI::IsSilhouette() const {
  const RichTextLabel* mark = questionMark.Get();
  return mark && mark->gameObject()->activeSelf();
}

void GorakCardBabyUI::Update() {
  // The duration is a divisor just below, so zero or less stops the animation instead of producing
  // an infinite phase.
  if (!animated_ || animDur <= 0) return;
  GameObject* pivot = spritePivot.Get();
  if (!pivot) return;
  // The phase grows by 1 in animDur seconds. The cosine makes t 0 at phase 0, 1 at phase 1 and 0
  // again at phase 2, so a full cycle takes twice animDur.
  phase_ += platform::Time::deltaTime() / animDur;
  // Back and forth between squashed and stretched, without end.
  const float t = 0.5f - 0.5f * std::cos(phase_ * 3.14159265f);
  // Runs from -squashAndStretch to +squashAndStretch. With 0.05 the figure goes from 0.95 wide and
  // 1.05 high to 1.05 wide and 0.95 high; what one axis gains the other loses.
  const float s = squashAndStretch * (2 * t - 1);
  pivot->transform()->SetLocalScale({1 + s, 1 - s, 1});
}

GorakCardListItem* GorakCardListItem::Create(GameObject* parent, GorakCardId card) {
  if (parent == nullptr) return nullptr;
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("GorakCard_" + std::string(EnumName(card)), parent);
  go->SetLayer(parent->layer());
  auto* row = go->AddComponent<GorakCardListItem>();
  row->button = ScreenKit::HitArea(go, {0.64f, 0.36f}, {0, 0});
  GameObject* baby = GameObject::Create("BabyParent", go);
  baby->SetLayer(go->layer());
  baby->transform()->SetLocalPosition({0, 0.03f, -0.01f});
  row->babyParent = baby;
  GameObject* slider = GameObject::Create("SliderGroup", go);
  slider->SetLayer(go->layer());
  slider->transform()->SetLocalPosition({0, -0.14f, -0.01f});
  row->sliderGroup = slider;
  ScreenKit::Box(slider, "UICollection", "white", {row->sliderWidth, 0.05f}, {0.15f, 0.15f, 0.2f, 1});
  GameObject* fill = GameObject::Create("Fill", slider);
  fill->SetLayer(go->layer());
  fill->transform()->SetLocalPosition({0, 0, -0.005f});
  // The fill starts with no width; Init gives it the card's progress, and an undiscovered card has
  // the whole slider hidden.
  row->sliderFillSprite = ScreenKit::Box(fill, "UICollection", "white", {0, 0.05f}, platform::Color::White());
  row->sliderLevelText = PanelKit::AddText(slider, "Level", {0.21f, 0.17f, -0.01f}, {0.22f, 0.12f}, 0.09f);
  GameObject* star = GameObject::Create("LevelStar", slider);
  star->SetLayer(go->layer());
  star->transform()->SetLocalPosition({-0.24f, 0.0f, -0.012f});
  row->sliderLevelSprite = ScreenKit::Box(star, kGorakCardCollection, "Collection_Star_Rarity0", {0.13f, 0.13f},
                                          platform::Color::White());
  GameObject* badge = AddTomeNotification(go, {0.27f, 0.12f, -0.02f}, 0.1f);
  row->notification = badge;
  GameObject* fresh = PanelTemplates::AddLabel(go, "NewIcon", {-0.22f, 0.12f, -0.02f}, {0.22f, 0.1f}, 0.07f);
  fresh->GetComponent<RichTextLabel>()->SetText(L("NEW"));
  row->newIcon = fresh;
  // Has to be set inside the deferred scope: Awake reads this field and calls Init for a card
  // other than None, which is what first fills the row.
  row->card = card;
  PanelTemplates::DrawWithPanel(go);
  return row;
}

void GorakCardListItem::Awake() {
  if (platform::Button* b = button.Get()) tap_ = b->onClick.Connect([this] { TapHandler(); });
  if (card != GorakCardId::None) Init(card);
}

void GorakCardListItem::OnDestroy() {
  tap_.Disconnect();
}

// Runs from Awake and again whenever the card changes, so a figure that exists is initialised anew
// and only a first call creates one. An unknown card leaves the row as it was.
void GorakCardListItem::Init(GorakCardId shown) {
  card = shown;
  const GorakCardModel* cards = GorakCardModel::instance();
  const GorakCardInfo* info = cards ? cards->Find(card) : nullptr;
  if (!info) return;
  if (GorakCardBabyUI* baby = babyUi.Get()) {
    baby->Init(card, GorakCardBabyUI::BabyUIType::Collection);
  } else if (GorakCardBabyUI* created = GorakCardBabyUI::Create(babyParent.Get(), {0.26f, 0.26f})) {
    created->Init(card, GorakCardBabyUI::BabyUIType::Collection);
    babyUi = created;
  }
  const bool discovered = info->IsDiscovered();
  Show(sliderGroup, discovered);
  if (discovered) {
    // Clamped because the width of the fill is computed from it; a share above 1 would draw past
    // the end of the track.
    sliderValue = std::clamp(cards->GetUpgradePercent(card), 0.0f, 1.0f);
    if (platform::Sprite* fill = sliderFillSprite.Get()) {
      fill->size = {sliderWidth * sliderValue, fill->size.y};
      fill->color = cards->GetRarityColor(info->rarity);
      // The sprite is centred on its position, so it is shifted to keep its left edge on the
      // track's. With a slider 0.4 wide and a value of 0.25, the fill is 0.1 wide and stands at
      // -0.15, its left edge at -0.2 like the track's.
      fill->transform()->SetLocalPosition({-sliderWidth * (1 - sliderValue) / 2, 0, -0.005f});
    }
    SetText(sliderLevelText, cards->GetDisplayLevelString(card));
    SetSprite(sliderLevelSprite, "Collection_Star_" + std::string(EnumName(info->rarity)));
  } else {
    sliderValue = 0;
  }
  UpdateNotifications();
}

// Separate from Init so that a change of the new mark can redraw the two badges without touching
// the figure and the slider.
void GorakCardListItem::UpdateNotifications() {
  const GorakCardModel* cards = GorakCardModel::instance();
  const GorakCardInfo* info = cards ? cards->Find(card) : nullptr;
  Show(notification, info && cards->CanUpgrade(card));
  Show(newIcon, info && info->isNew);
}

// The info panel marks its card as seen while it initialises, which may take away the row's new
// mark, hence the badges are redrawn after it is created.
void GorakCardListItem::TapHandler() {
  PlayTap();
  PanelFactory::CreateGorakCardInfoPanel(this);
  UpdateNotifications();
}

// Fills one entry of the filter menu. The chosen type is read from filterType at the tap, and the
// page is held by handle, so a tap does nothing once the page is gone.
void GorakCardFilterListItem::Init(GorakCardCollectionSubpanel* page, GorakCardFilterType type) {
  panel = page;
  filterType = type;
  SetSprite(icon, FilterSpriteName(type));
  SetText(textMesh, type == GorakCardFilterType::All ? L("ALL")
                                                     : L("GORAK_CARD_RARITY_" + std::string(EnumName(type))));
  if (platform::Button* b = button.Get()) {
    tap_ = b->onClick.Connect([this] {
      PlayTap();
      if (GorakCardCollectionSubpanel* page = panel.Get()) page->SetFilterType(filterType);
    });
  }
}

void GorakCardFilterListItem::OnDestroy() {
  tap_.Disconnect();
}

// Connects the buttons and card events, then builds one row for each card of the model and one
// menu entry for each filter type. Sorting and filtering come last, because both walk the rows
// built before.
void GorakCardCollectionSubpanel::Awake() {
  auto wire = [this](const Handle<platform::Button>& button, std::function<void()> action) {
    if (platform::Button* b = button.Get()) connections_.push_back(b->onClick.Connect(std::move(action)));
  };
  wire(upgradeAllButton, [this] { UpgradeAllHandler(); });
  wire(statsButton, [] {
    PlayTap();
    PanelFactory::CreateGorakCardStatsPanel();
  });
  wire(filterButton, [this] {
    PlayTap();
    Show(filterPanel, !IsFilterMenuShown());
  });
  wire(filterCloseButton, [this] {
    PlayTap();
    Show(filterPanel, false);
  });
  if (GorakCardModel* cards = GorakCardModel::instance()) {
    connections_.push_back(cards->GorakCardCollectionUpdatedEvent.Connect([this] { Refresh(); }));
    // Receiving and upgrading go through the delayed sort, because many cards can change at nearly
    // the same moment and the rows would jump about with each of them.
    connections_.push_back(cards->GorakCardReceivedEvent.Connect(
        [this](GorakCardInfo& info) { UpdateGorakCard(info.gorakId, true); }));
    connections_.push_back(cards->GorakCardUpgradedEvent.Connect(
        [this](GorakCardInfo& info) { UpdateGorakCard(info.gorakId, true); }));
    // The new mark has no part in the sort order, so this event redraws only the badges and moves
    // no row.
    connections_.push_back(cards->NewStatusChangedEvent.Connect([this](GorakCardInfo& info) {
      if (GorakCardListItem* row = ListItem(info.gorakId)) row->UpdateNotifications();
    }));
    connections_.push_back(cards->NewStatusClearedEvent.Connect([this] {
      for (const auto& row : listItems) {
        if (GorakCardListItem* r = row.Get()) r->UpdateNotifications();
      }
    }));
  }
  // The slots come with the page, so that a tab switched to this frame already has them.
  UpdateHeader();
  const GorakCardModel* cards = GorakCardModel::instance();
  if (GameObject* parent = listItemsParent.Get(); cards && parent) {
    for (const auto& [id, info] : cards->CardInfos) {
      // None is the value that rows use for having no card, so an entry under it gets no row.
      if (id == GorakCardId::None) continue;
      GorakCardListItem* row = GorakCardListItem::Create(parent, id);
      if (!row) continue;
      listItems.emplace_back(row);
      // Two views of the same rows: listItems keeps the display order and is rewritten by each
      // sort, while listItemsDict finds a row by its card and stays as it is.
      listItemsDict[id] = Handle<GorakCardListItem>(row);
    }
  }
  // SetFilterType filters only when the type differs from the current one. The stored type is
  // therefore put aside, the field set to All, and the type set anew; the call also draws the
  // filter button's icon and closes the menu.
  const GorakCardFilterType stored = filterType;
  filterType = GorakCardFilterType::All;
  SetFilterType(stored);
  if (GameObject* parent = filterParent.Get()) {
    // Walks the enum by number from 0 to Rarity4, so its values have to stay without gaps and with
    // Rarity4 last. Entries hang half a unit apart: number 0 at 1.0, number 3 at -0.5.
    for (int i = 0; i <= static_cast<int>(GorakCardFilterType::Rarity4); ++i) {
      platform::DeferAwakeScope defer;
      GameObject* go = PanelTemplates::AddButton(parent, "Filter" + std::to_string(i),
                                                 {0, 1.0f - 0.5f * static_cast<float>(i), -0.05f},
                                                 {2.4f, 0.42f}, {0.25f, 0.2f, 0.35f, 1});
      auto* entry = go->AddComponent<GorakCardFilterListItem>();
      entry->button = go->GetComponent<platform::Button>();
      entry->textMesh = go->GetComponentInChildren<RichTextLabel>();
      GameObject* icon = GameObject::Create("Icon", go);
      icon->SetLayer(go->layer());
      icon->transform()->SetLocalPosition({-0.95f, 0, -0.02f});
      entry->icon = ScreenKit::Box(icon, kGorakCardCollection, "Collection_All", {0.3f, 0.3f}, platform::Color::White());
      entry->icon.Get()->showName = false;
      entry->icon.Get()->sortingOrder = PanelTemplates::kPanelSortingOrder;
      entry->Init(this, static_cast<GorakCardFilterType>(i));
      filterItems.emplace_back(entry);
    }
  }
  // Sorting sets the order of the rows and filtering their visibility; each ends in LayOut, so the
  // second pass places the rows with both settled.
  SortListItems();
  FilterListItems();
  UpdateLevelUpAllButton();
}

void GorakCardCollectionSubpanel::Start() {
  started_ = true;
}

void GorakCardCollectionSubpanel::OnDestroy() {
  // A delayed sort may still be waiting from the last card update, and it captured this page.
  CancelInvoke("SortListItems");
  connections_.clear();
}

// Null for a card without a row and for a row that is already destroyed.
GorakCardListItem* GorakCardCollectionSubpanel::ListItem(GorakCardId card) const {
  auto found = listItemsDict.find(card);
  return found == listItemsDict.end() ? nullptr : found->second.Get();
}

// Reads the order from the hierarchy, where SortListItems writes it as sibling indices. Rows
// hidden by the filter are included; LayOut skips them itself.
std::vector<GorakCardListItem*> GorakCardCollectionSubpanel::DisplayOrder() const {
  std::vector<GorakCardListItem*> order;
  const GameObject* parent = listItemsParent.Get();
  if (!parent) return order;
  for (platform::Transform* child : parent->transform()->children()) {
    if (auto* row = child->gameObject()->GetComponent<GorakCardListItem>()) order.push_back(row);
  }
  return order;
}

// The first row in sort order, whether or not the filter shows it; null when the list is empty.
GorakCardListItem* GorakCardCollectionSubpanel::GetFirstGorakCard() const {
  const GameObject* parent = listItemsParent.Get();
  if (!parent || parent->transform()->childCount() == 0) return nullptr;
  return parent->transform()->GetChild(0)->gameObject()->GetComponent<GorakCardListItem>();
}

bool GorakCardCollectionSubpanel::IsFilterMenuShown() const {
  const GameObject* menu = filterPanel.Get();
  return menu && menu->activeSelf();
}

// Choosing the type already set skips the filtering but still closes the menu, so each choice in
// the menu ends it.
void GorakCardCollectionSubpanel::SetFilterType(GorakCardFilterType type) {
  if (type != filterType) {
    filterType = type;
    FilterListItems();
  }
  SetSprite(filterSprite, FilterSpriteName(type));
  Show(filterPanel, false);
}

void GorakCardCollectionSubpanel::SortListItems() {
  const GorakCardModel* cards = GorakCardModel::instance();
  if (!cards) return;
  std::vector<GorakCardListItem*> rows;
  for (const auto& row : listItems) {
    if (GorakCardListItem* r = row.Get()) rows.push_back(r);
  }
  // Discovered first, then the higher level, then the higher rarity; ties keep the card order.
  std::stable_sort(rows.begin(), rows.end(), [cards](const GorakCardListItem* a, const GorakCardListItem* b) {
    const GorakCardInfo* x = cards->Find(a->card);
    const GorakCardInfo* y = cards->Find(b->card);
    // A row without an info goes behind those that have one, and two such rows count as equal.
    // Returning true for both directions would break the strict ordering that the sort requires.
    if (!x || !y) return x != nullptr && y == nullptr;
    if (x->IsDiscovered() != y->IsDiscovered()) return x->IsDiscovered();
    // The level outranks the rarity: a card of level 3 and Rarity1 stands before one of level 2
    // and Rarity4. Rarity decides only between equal levels.
    if (x->level != y->level) return x->level > y->level;
    return static_cast<int>(x->rarity) > static_cast<int>(y->rarity);
  });
  // Rebuilt from the live rows, which also drops handles of rows already destroyed. Assigning
  // sibling indices from 0 upward puts each row behind those already in place.
  listItems.clear();
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i]->transform()->SetSiblingIndex(static_cast<int>(i));
    listItems.emplace_back(rows[i]);
  }
  LayOut();
}

void GorakCardCollectionSubpanel::FilterListItems() {
  const GorakCardModel* cards = GorakCardModel::instance();
  for (const auto& row : listItems) {
    GorakCardListItem* r = row.Get();
    const GorakCardInfo* info = r && cards ? cards->Find(r->card) : nullptr;
    if (!info) continue;
    // Compared as numbers, so the Rarity0 to Rarity4 values of the filter enum have to equal those
    // of GorakCardRarity. A change to one enum needs the same change in the other.
    const bool shown = filterType == GorakCardFilterType::All ||
                       static_cast<int>(filterType) == static_cast<int>(info->rarity);
    r->gameObject()->SetActive(shown);
  }
  LayOut();
}

void GorakCardCollectionSubpanel::LayOut() {
  int place = 0;
  for (GorakCardListItem* row : DisplayOrder()) {
    if (!row->gameObject()->activeSelf()) continue;
    const int column = place % kColumns;
    const int line = place / kColumns;
    const float left = -cellSize.x * static_cast<float>(kColumns - 1) / 2;
    row->transform()->SetLocalPosition({left + cellSize.x * static_cast<float>(column),
                                        -cellSize.y * static_cast<float>(line), 0});
    ++place;
  }
}

void GorakCardCollectionSubpanel::UpdateHeader() {
  const GorakCardModel* cards = GorakCardModel::instance();
  if (!cards) return;
  SetText(progressText, LocalizationModel::GetLocalizedStringFormat(
                            "GORAK_SOULS_COLLECTED", cards->GetDiscoverProgressString()));
}

// Look, caption, badge and interactable flag come from one answer of the model, so they cannot
// disagree. The handler asks the model again at the press.
void GorakCardCollectionSubpanel::UpdateLevelUpAllButton() {
  const GorakCardModel* cards = GorakCardModel::instance();
  const bool any = cards && cards->CanUpgradeAny();
  SetSprite(levelUpAllButtonSprite, any ? "Collection_LevelUpAll" : "Collection_LevelUpAllGray");
  SetText(upgradeAllText, (any ? std::string() : std::string("<alpha=#80>")) + L("LEVEL_UP_ALL"));
  Show(levelUpAllButtonNotification, any);
  if (platform::Button* b = upgradeAllButton.Get()) b->interactable = any;
}

void GorakCardCollectionSubpanel::UpdateGorakCard(GorakCardId card, bool delaySorting) {
  GorakCardListItem* row = ListItem(card);
  if (!row) return;
  UpdateHeader();
  UpdateLevelUpAllButton();
  // The row is brought up to date at once; only its move to a new place may wait.
  row->Init(card);
  // Several updates close together sort once.
  CancelInvoke("SortListItems");
  if (delaySorting) {
    // Named so that CancelInvoke can find it. Each update cancels the waiting sort and starts the
    // delay anew, so the rows move sortingDelay after the last update of a burst, not after the
    // first.
    Invoke("SortListItems", sortingDelay, [this] { SortListItems(); });
  } else {
    SortListItems();
  }
}

// For changes that may touch any card. The rows sort at once here, without the delay. The filter
// is not applied again, because it goes by rarity and not by level or copies.
void GorakCardCollectionSubpanel::Refresh() {
  UpdateHeader();
  for (const auto& row : listItems) {
    if (GorakCardListItem* r = row.Get()) r->Init(r->card);
  }
  SortListItems();
  UpdateLevelUpAllButton();
}

// The model reports the levels from before together with the cards it raised, and the summary
// needs both to show old and new figures. The callback captures nothing of this page, so the
// summary does not depend on the page still being open.
void GorakCardCollectionSubpanel::UpgradeAllHandler() {
  PlayTap();
  GorakCardModel* cards = GorakCardModel::instance();
  if (!cards || !cards->CanUpgradeAny()) return;
  cards->TryUpgradeAll([](const std::map<GorakCardId, int>& before,
                          const std::vector<GorakCardId>& updated) {
    PanelFactory::CreateGorakCardUpgradeSummaryPanel(before, updated);
  });
}

// ---- the summon tab ----

int GorakGachaSubPanel::GetSummonAmount(int index) {
  // An index beyond the configured amounts counts as a summon of one card, so a template may have
  // more buttons than the server lists amounts. With amounts 10 and 30, index 2 gives 1.
  const std::vector<int>& amounts = ServerVarsModel::summonAmounts;
  if (index < 0 || index >= static_cast<int>(amounts.size())) return 1;
  return amounts[static_cast<size_t>(index)];
}

// Whether the souls cover the entire amount; a price is not split between souls and diamonds. The
// product is taken in 64 bits, as for the badge.
bool GorakGachaSubPanel::CanPayWithSouls(int amount) const {
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  return souls && static_cast<long long>(souls->GorakSouls()) >=
                      static_cast<long long>(amount) * ServerVarsModel::gorakCardSoulsCost;
}

bool GorakGachaSubPanel::CanPayWithDiamonds(int amount) const {
  const PlayerModel* player = PlayerModel::instance();
  return player && static_cast<long long>(player->wallet().Diamonds()) >=
                       static_cast<long long>(amount) * ServerVarsModel::gorakCardDiamondCost;
}

// Connects the controls and events, then records what the page needs to put the scene in front and
// behind: the renderers' own draw orders, and the bubbles by name. Most handlers change a model
// and leave the redrawing to the event that follows.
void GorakGachaSubPanel::Awake() {
  for (size_t i = 0; i < summonButtons.size(); ++i) {
    if (platform::Button* b = summonButtons[i].Get()) {
      connections_.push_back(b->onClick.Connect([this, i] { PurifyButtonHandler(static_cast<int>(i)); }));
    }
  }
  if (platform::Button* b = bannerButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      CycleBanner(1);
    }));
  }
  // Both arrows share one handler; the offset, -1 for left and 1 for right, picks the button here
  // and the direction at the press.
  for (int offset : {-1, 1}) {
    if (platform::Button* b = (offset < 0 ? bannerButtonLeft : bannerButtonRight).Get()) {
      connections_.push_back(b->onClick.Connect([this, offset] {
        PlayTap();
        CycleBanner(offset);
      }));
    }
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    // The diamond balance decides whether a price is drawn in red, so the whole page is redrawn
    // with it.
    connections_.push_back(player->wallet().DiamondChangedDelegate.Connect([this](int) { Refresh(); }));
  }
  if (platform::Button* b = ratesButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      PanelFactory::CreateGorakCardRateInfoPanel(selectedBanner);
    }));
  }
  if (platform::Button* b = autoButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      // Only the model's switch is flipped. The look follows from OnAutoSummonChanged, so a change
      // made elsewhere, such as the end of a chain, is drawn the same way.
      if (GorakGachaModel* gacha = GorakGachaModel::instance()) gacha->SetAutoSummon(!gacha->IsAutoSummon);
    }));
  }
  if (platform::Button* b = fastButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      if (GorakGachaModel* gacha = GorakGachaModel::instance()) gacha->SetFastSummon(!gacha->UseFastSummon);
    }));
  }
  if (GorakGachaModel* gacha = GorakGachaModel::instance()) {
    connections_.push_back(gacha->SummonLevelChangedDelegate.Connect([this](int before, int after) {
      // Remembered until the session ends, when FinishSummonSession looks for new bundles; asking
      // here would do so in the middle of the summon.
      if (before != after) checkForSummonBundlePopupFlag = true;
      Refresh();
    }));
    connections_.push_back(gacha->OnAutoSummonChanged.Connect([this] { Refresh(); }));
    connections_.push_back(gacha->OnFastSummonChanged.Connect([this] { Refresh(); }));
  }
  if (GorakSoulsModel* souls = GorakSoulsModel::instance()) {
    connections_.push_back(souls->GorakSoulsChangedEvent.Connect([this] { Refresh(); }));
  }
  // The cauldron's clip: its sounds, then the result.
  if (GorakGachaAnimator* cauldron = animator.Get()) {
    connections_.push_back(cauldron->OnCauldronShakeEvent.Connect(
        [] { UiAudio::Get().playSound("DrumRoll", "Special", 1.0f); }));
    connections_.push_back(cauldron->OnLidDroppedEvent.Connect([] {
      UiAudio& audio = UiAudio::Get();
      audio.playSound("SealSuction", "Special", 10.0f);
      audio.playSound("FairyTap", "Special", 0.6f);
      audio.playSound("MetalTing", "Special", 1.0f);
      audio.playSound("SwordClink", "Special", 10.0f);
    }));
    // The end of the clip leads to the result. ProcessSummonReward returns unless a summon is
    // under way, so a clip that ends without one has no effect.
    connections_.push_back(cauldron->AnimationCallback.Connect([this] { ProcessSummonReward(); }));
  }
  // Other panels, dimming blocks and tutorials in front put the scene in the background.
  if (PanelModel* panels = PanelModel::instance()) {
    // The page's own tome: the open tome is named only once its opening is over, after the
    // panel manager told of it.
    auto follow = [this](PanelScript*) {
      const PanelModel* model = PanelModel::instance();
      const GorakCardPanel* tome = GetComponentInParent<GorakCardPanel>();
      if (model && tome && model->GetFrontPanel() == tome) {
        SetSortingFocused();
      } else {
        SetSortingUnfocused();
      }
    };
    connections_.push_back(panels->PanelOpenedDelegate.Connect(follow));
    connections_.push_back(panels->PanelRemovedDelegate.Connect(follow));
  }
  // The handlers for hidden blocks simply ask for the front. SetSortingFocused decides itself
  // whether the tome is the front panel and no reward screen is up, so an event that comes too
  // early does no harm.
  connections_.push_back(ScreenBlocker::DimBlockerShowingDelegate.Connect([this] { SetSortingUnfocused(); }));
  connections_.push_back(ScreenBlocker::DimBlockerHiddenDelegate.Connect([this] { SetSortingFocused(); }));
  connections_.push_back(ScreenBlocker::ThemeChangeStartedDelegate.Connect([this] { SetSortingUnfocused(); }));
  connections_.push_back(ScreenBlocker::ThemeChangeEndedDelegate.Connect([this] { SetSortingFocused(); }));
  if (TutorialModel* tutorials = TutorialModel::instance()) {
    connections_.push_back(tutorials->TutorialStartedDelegate.Connect([this](TutorialID id) {
      if (id == TutorialID::GorakGacha || id == TutorialID::GorakResearch) SetSortingUnfocused();
    }));
  }
  // Taken before anything moves the renderers, since SetSortingUnfocused overwrites their orders.
  // An absent renderer still gets an entry, 0, so that the two lists keep matching index for
  // index.
  sortingOrders.clear();
  for (const auto& renderer : renderers) {
    sortingOrders.push_back(renderer.Get() ? renderer.Get()->sortingOrder : 0);
  }
  for (const auto& bubbles : bannerBubbles) {
    // The key is the object's name, which PlayBannerBubbles compares with the banner id. The
    // objects in the template therefore have to be named after the banners.
    if (platform::ParticleSystem* b = bubbles.Get()) bannerBubblesDict[b->gameObject()->name()] = bubbles;
  }
}

// A new page starts with auto summon off, so a switch left on earlier does not start a chain with
// the first press. The banner is chosen before the last Refresh, which writes its name.
void GorakGachaSubPanel::Start() {
  if (GorakGachaModel* gacha = GorakGachaModel::instance()) gacha->SetAutoSummon(false);
  InitBanner();
  Refresh();
}

// Runs each time the tab is shown. While a critical tutorial runs the scene stays in the
// background; otherwise it asks for the front.
void GorakGachaSubPanel::OnEnable() {
  PlayBannerBubbles();
  const TutorialModel* tutorials = TutorialModel::instance();
  if (tutorials && tutorials->IsCriticalTutorialRunning()) {
    SetSortingUnfocused();
  } else {
    SetSortingFocused();
  }
}

// Input blocks live outside the page. If it goes away during the clip or the wait for diamonds,
// they have to be lifted here.
void GorakGachaSubPanel::OnDestroy() {
  connections_.clear();
  ReleaseInputBlock();
  ReleaseDiamondBlock();
}

// Draws the whole page from the models and changes none of them, so many events can share it.
// Without a gacha model the level, switch and slider parts keep their last state, while prices and
// balances are still drawn.
void GorakGachaSubPanel::Refresh() {
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  SetText(soulsText, "<sprite name=gorak_soul> " + std::to_string(souls ? souls->GorakSouls() : 0));
  if (gacha) {
    std::string progress = L("MAX");
    if (!gacha->IsMaxSummonLevel()) {
      // Progress counts from the start of the current level, not from the first summon. With 80
      // summons made, 50 needed for the level before and 120 for the next, the text reads 30/70.
      const int previous = gacha->GetSummonsRequiredForPreviousLevel();
      progress = std::to_string(gacha->NumSummons - previous) + "/" +
                 std::to_string(gacha->GetSummonsRequiredForNextLevel() - previous);
    }
    SetText(levelText, LocalizationModel::GetLocalizedStringFormat(
                           "GACHA_SUMMON_LEVEL_TEXT", std::to_string(gacha->SummonLevel)));
    SetText(levelSliderText, progress);
    levelSliderValue = std::clamp(gacha->GetPercentToNextLevel(), 0.0f, 1.0f);
    if (platform::Sprite* fill = levelSliderFill.Get()) {
      fill->size = {levelSliderWidth * levelSliderValue, fill->size.y};
      // Shifted left by half the empty part, as on the card rows, so that the bar grows from its
      // left end. The depth set by the template is kept.
      fill->transform()->SetLocalPosition(
          {-levelSliderWidth * (1 - levelSliderValue) / 2, 0, fill->transform()->localPosition().z});
    }
    SetText(autoText, L("AUTO_SUMMON"));
    SetText(fastText, L("FAST_SUMMON"));
    if (GameObject* on = autoSummonActiveGroup.Get()) on->SetActive(gacha->IsAutoSummon);
    if (GameObject* on = fastSummonActiveGroup.Get()) on->SetActive(gacha->UseFastSummon);
    // The icon turns from upright each time its spinning starts, and stops upright.
    if (AutoRotate* spin = autoSummonButtonRotation.Get(); spin && spin->enabled() != gacha->IsAutoSummon) {
      spin->transform()->SetLocalEulerAngles({0, 0, 0});
      spin->SetEnabled(gacha->IsAutoSummon);
    }
  }
  SetText(bannerText, L("BANNER_NAME_" + selectedBanner));
  bool anyInDiamonds = false;
  for (size_t i = 0; i < summonButtonTexts.size(); ++i) {
    const int amount = GetSummonAmount(static_cast<int>(i));
    std::string price;
    // Souls come first when they cover the full amount. For ten cards at 5 souls or 20 diamonds
    // each, a player with 60 souls sees 50 souls; with 40 souls the price is 200 diamonds, in red
    // if the wallet holds fewer.
    if (CanPayWithSouls(amount)) {
      price = "<sprite name=gorak_soul>" +
              std::to_string(static_cast<long long>(amount) * ServerVarsModel::gorakCardSoulsCost);
    } else {
      anyInDiamonds = true;
      price = "<sprite name=diamond>" +
              std::to_string(static_cast<long long>(amount) * ServerVarsModel::gorakCardDiamondCost);
      if (!CanPayWithDiamonds(amount)) price = "<color=#EB5D5D>" + price + "</color>";
    }
    // Supports two button layouts: with a price label of its own the amount and the price are
    // written apart, otherwise both go on one label in two lines.
    if (i < summonButtonPriceTexts.size() && summonButtonPriceTexts[i].Get()) {
      SetText(summonButtonTexts[i], "x" + std::to_string(amount));
      SetText(summonButtonPriceTexts[i], price);
    } else {
      SetText(summonButtonTexts[i], "x" + std::to_string(amount) + "\n" + price);
    }
  }
  const PlayerModel* player = PlayerModel::instance();
  // The diamond counter is of use only while at least one button asks for diamonds.
  Show(diamondCurrencyGroup, anyInDiamonds);
  SetText(diamondText, "<sprite name=diamond> " + std::to_string(player ? player->wallet().Diamonds() : 0));
}

// Tries the banner used last, then the model's default, then whichever stands at the current
// index. That last way goes through CycleBanner, which also stores the choice as the last selected
// one; TrySetBanner does not store it.
void GorakGachaSubPanel::InitBanner() {
  GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha) return;
  if (TrySetBanner(gacha->LastSelectedBannerId)) return;
  if (std::optional<std::string> fallback = gacha->GetDefaultBannerId(); fallback && TrySetBanner(*fallback)) {
    return;
  }
  CycleBanner(0, false);
}

// Sets the index and the id together, as the arrows step from the index while summons and texts
// use the id. A banner that is not offered any more returns false and changes neither.
bool GorakGachaSubPanel::TrySetBanner(const std::string& id) {
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha || id.empty()) return false;
  const std::vector<std::string> ids = gacha->GetBannerIds();
  auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) return false;
  bannerIndex = static_cast<int>(it - ids.begin());
  selectedBanner = id;
  UpdateBanner();
  return true;
}

void GorakGachaSubPanel::CycleBanner(int offset, bool pulse) {
  GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha) return;
  const std::vector<std::string> ids = gacha->GetBannerIds();
  const int n = static_cast<int>(ids.size());
  if (n == 0) return;
  // The remainder of a negative number is negative in C++, so n is added before the last division.
  // With three banners at index 0, one step left gives 2; even a step of -5 gives -2, then 1.
  bannerIndex = ((n + bannerIndex + offset) % n + n) % n;
  selectedBanner = ids[static_cast<size_t>(bannerIndex)];
  gacha->SetLastSelectedBannerId(selectedBanner);
  UpdateBanner();
  if (pulse) TweenBanner();
}

// The cauldron is drawn for the card type that the banner favours. A banner without an info keeps
// the picture from before.
void GorakGachaSubPanel::UpdateBanner() {
  Refresh();
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  if (const GorakSummonBannerInfo* info = gacha ? gacha->GetBannerInfo(selectedBanner) : nullptr) {
    SetSprite(bannerSprite, "Cauldron" + info->BoostCardsOfType);
  }
  PlayBannerBubbles();
}

void GorakGachaSubPanel::PlayBannerBubbles() {
  for (auto& [id, bubbles] : bannerBubblesDict) {
    if (platform::ParticleSystem* b = bubbles.Get()) {
      if (id == selectedBanner) {
        // Started only if not playing yet, so that repeated calls for the same banner leave its
        // running bubbles alone. The others are stopped.
        if (!b->isPlaying()) b->Play();
      } else {
        b->Stop();
      }
    }
  }
}

void GorakGachaSubPanel::TweenBanner() {
  platform::Sprite* banner = bannerSprite.Get();
  if (!banner) return;
  GameObject* go = banner->gameObject();
  platform::TweenService& tweens = platform::TweenService::Instance();
  // A press during the pulse would otherwise start from a half-grown scale, and the banner would
  // not come back to its true size. Two ping-pong loops go out once and back once.
  tweens.Cancel(go);
  go->transform()->SetLocalScale({1, 1, 1});
  tweens.Scale(go, bannerAnimScale, bannerAnimDur).SetEase(platform::Ease::OutSine).SetLoops(2, platform::LoopType::PingPong);
}

// Lowers the scene so that whatever stands in front can cover it, and makes the bear's parts half
// transparent. The focused flag and the draw orders change together; SetSortingFocused is the way
// back.
void GorakGachaSubPanel::SetSortingUnfocused() {
  focused = false;
  for (const auto& part : necrobearParts) {
    if (platform::Sprite* s = part.Get()) s->color = {s->color.r, s->color.g, s->color.b, 0.5f};
  }
  // The panels' own order, the lowest a panel's part takes here: under it the tome's box hid the
  // scene; the panel in front covers it by depth.
  for (const auto& renderer : renderers) {
    if (platform::Drawable* d = renderer.Get()) d->sortingOrder = PanelTemplates::kPanelSortingOrder;
  }
}

void GorakGachaSubPanel::SetSortingFocused() {
  const PanelModel* panels = PanelModel::instance();
  const GorakCardPanel* tome = GetComponentInParent<GorakCardPanel>();
  // Declines while rewards are shown or when the tome is not the front panel, so callers may ask
  // at any moment without checking. It leaves the scene untouched then.
  if (rewardScreenUp || !panels || !tome || panels->GetFrontPanel() != tome) return;
  focused = true;
  for (const auto& part : necrobearParts) {
    if (platform::Sprite* s = part.Get()) s->color = {s->color.r, s->color.g, s->color.b, 1};
  }
  // Bounded by both lists, because sortingOrders is empty until Awake has filled it.
  for (size_t i = 0; i < renderers.size() && i < sortingOrders.size(); ++i) {
    if (platform::Drawable* d = renderers[i].Get()) d->sortingOrder = sortingOrders[i];
  }
}

namespace {
bool DiamondsFlying() {
  const DiamondsQueue* diamonds = DiamondsQueue::instance();
  return diamonds && diamonds->NumObjectsFlying > 0;
}
}  // namespace

void GorakGachaSubPanel::PurifyButtonHandler(int index) {
  PlayTap();
  if (!DiamondsFlying()) {
    TryPerformSummon(GetSummonAmount(index));
    return;
  }
  // Diamonds still on their way to the counter are counted before the price is: wait for them,
  // at most a few seconds, behind a block that lifts by itself.
  if (diamondWait_) StopRoutine(diamondWait_);
  // A second press replaces the first. The earlier block is lifted before a new one is added,
  // because the field holds one id and the old block would be left without an owner.
  ReleaseDiamondBlock();
  diamondBlockerId = ScreenBlocker::Add(kDiamondWaitSeconds, true, 0.5f);
  diamondWait_ = StartRoutine(WaitForDiamonds(index));
}

platform::Routine GorakGachaSubPanel::WaitForDiamonds(int index) {
  // Lives in the routine's frame across the suspension, so the lambda below may hold it by
  // reference. The condition adds a frame's time per check and gives up waiting at the limit, even
  // if diamonds still fly.
  float waited = 0;
  co_await platform::WaitUntil{[&waited] {
    waited += platform::Time::deltaTime();
    return !DiamondsFlying() || waited >= kDiamondWaitSeconds;
  }};
  ReleaseDiamondBlock();
  // The routine is ending, so the handle is emptied before the summon starts; otherwise a later
  // press would try to stop a routine that is already done.
  diamondWait_ = {};
  TryPerformSummon(GetSummonAmount(index));
}

// An id of -1 stands for no block, which lets each exit path call this without knowing whether one
// was set.
void GorakGachaSubPanel::ReleaseDiamondBlock() {
  if (diamondBlockerId < 0) return;
  ScreenBlocker::Remove(diamondBlockerId);
  diamondBlockerId = -1;
}

// The entry for a press of the player, as opposed to a further round of a chain. A press during a
// running summon is dropped before it can change summonAmount, which that summon still reads. The
// chain counter and the bundle flag start afresh here.
void GorakGachaSubPanel::TryPerformSummon(int amount) {
  if (summoning) return;
  summonAmount = amount;
  if (!CanPayWithSouls(amount) && !CanPayWithDiamonds(amount)) {
    // The wallet's check opens the diamond funding panel.
    if (PlayerModel* player = PlayerModel::instance()) {
      const long long price = static_cast<long long>(amount) * ServerVarsModel::gorakCardDiamondCost;
      // The wallet's check takes an int, so a price beyond its range is cut to the largest int
      // instead of wrapping to a negative one.
      player->wallet().CheckEnoughDiamondsShowPanel(static_cast<int>(std::min(price, 2147483647LL)));
    }
    return;
  }
  checkForSummonBundlePopupFlag = false;
  autoSummonCount = 0;
  PerformSummon();
}

// One round of summoning, for the first press and for each round of a chain. It checks the price
// again, since a round of a chain does not pass through TryPerformSummon.
void GorakGachaSubPanel::PerformSummon() {
  GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha) return;
  const bool souls = CanPayWithSouls(summonAmount);
  if (!souls && !CanPayWithDiamonds(summonAmount)) {
    EndAutoSummon();
    return;
  }
  // Set before the request goes out, so that a press while the reply is awaited is turned away by
  // TryPerformSummon.
  summoning = true;
  Handle<GorakGachaSubPanel> self(this);
  // The currency is decided once and captured, so the reply records the one really used and not
  // what the changed balance would suggest by then.
  gacha->SummonGacha(selectedBanner, summonAmount, souls, [self, souls](const ServerResponse& reply) {
    GorakGachaSubPanel* page = self.Get();
    if (!page) return;
    if (!reply.IsSuccess) {
      // The model has shown its alert; a chain must not leave the page dimmed and locked.
      page->summoning = false;
      page->EndAutoSummon();
      return;
    }
    page->summonResponse = reply;
    page->summonUsedGorakSouls = souls;
    page->PrepSummonProcess();
  });
}

namespace {
// PlaySummonAnimation divides by the last amount, so an empty list or a last amount of zero has to
// be ruled out before.
bool ValidSummonParameters(int amount) {
  return !ServerVarsModel::summonAmounts.empty() && ServerVarsModel::summonAmounts.back() > 0 && amount > 0;
}
}  // namespace

// Comes after the server has granted the summon. It announces the start, raises the areas and sets
// the overlay, then either goes straight to the rewards or waits until the souls are back before
// the clip plays.
void GorakGachaSubPanel::PrepSummonProcess() {
  GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha) return;
  // Raised for each round, while SummonAnimationEndedDelegate is raised once at the end of a
  // session. During a chain a listener hears several starts before one end.
  gacha->SummonAnimationStartedDelegate.Invoke();
  Refresh();
  RaiseAreas(true);
  ShowOverlay(gacha->IsAutoSummon && gacha->UseFastSummon && autoSummonCount > 0);
  // A fast chain shows the cauldron once, then goes straight to the cards.
  if (gacha->UseFastSummon && autoSummonCount != 0) {
    ProcessSummonReward();
    return;
  }
  Handle<GorakGachaSubPanel> self(this);
  // The souls have to be home before they can fly again, so the clip starts from the callback of
  // the reset and not right after it.
  AnimationStateReset([self] {
    if (GorakGachaSubPanel* page = self.Get()) page->PlaySummonAnimation();
  });
}

// Sends souls into the cauldron, locks the input and triggers both animators. The rewards follow
// from the cauldron's callback, or at once when no cauldron is visible.
void GorakGachaSubPanel::PlaySummonAnimation() {
  UiAudio::Get().playSound("SoulSummon", "Special", 1.0f);
  if (!ValidSummonParameters(summonAmount)) {
    platform::LogError(kLog, "Invalid summoning parameters.");
    EndAutoSummon();
    return;
  }
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  const bool fast = gacha && gacha->UseFastSummon;
  // A share of the souls as large as the summon's share of the largest one, at least one.
  const float largest = static_cast<float>(ServerVarsModel::summonAmounts.back());
  const size_t count = souls.size();
  // With a summon of 10, a largest amount of 40 and 10 souls on the page, the share is 2.5, so 3
  // souls fly.
  size_t flying = static_cast<size_t>(std::ceil(static_cast<float>(summonAmount) / largest * static_cast<float>(count)));
  // The lower bound drops to 0 for a page without souls, because clamp is undefined when its lower
  // bound lies above the upper one.
  flying = std::clamp<size_t>(flying, count == 0 ? 0 : 1, count);
  std::vector<size_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = i;
  // Seeded from the amount and the round, so the souls that fly differ from round to round in a
  // chain while the same round picks the same ones again.
  std::shuffle(order.begin(), order.end(), std::minstd_rand(static_cast<unsigned>(summonAmount + autoSummonCount + 7)));
  for (size_t i = 0; i < flying; ++i) {
    if (GorakGachaSoul* soul = souls[order[i]].Get()) soul->FlyIntoCauldron();
  }
  ReleaseInputBlock();
  inputBlockerId = ScreenBlocker::Add(false, 0.5f);
  // Closing by the back button is off during the clip; FinishSummonAnimation switches it on again,
  // so each way out of a summon has to reach that method.
  if (GorakCardPanel* panel = GorakCardPanel::OpenPanel()) panel->isClosedByBackButton = false;
  const float speed = fast ? FAST_ANIM_SPEED_SCALING : 1.0f;
  // Cauldron and bear get the same speed, so their clips stay in step when fast summon shortens
  // them.
  for (GorakGachaAnimator* a : {animator.Get(), necrobearAnimator.Get()}) {
    if (!a) continue;
    a->speed = speed;
    a->SetTrigger(GorakGachaAnimator::kGacha);
  }
  for (auto& [id, bubbles] : bannerBubblesDict) {
    if (platform::ParticleSystem* b = bubbles.Get()) b->Stop();
  }
  // The clip has to be seen, so the scene is brought to the front; ProcessSummonReward puts it
  // back when the rewards take over.
  SetSortingFocused();
  // Without a cauldron in sight there is no clip to wait for.
  if (!animator.Get() || !animator.Get()->gameObject()->activeInHierarchy()) ProcessSummonReward();
}

// Shows the result, reached from the end of the clip, from the fast path or from a page without a
// cauldron. The check of summoning makes a call outside a summon do nothing.
void GorakGachaSubPanel::ProcessSummonReward() {
  GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha || !summoning) return;
  ReleaseInputBlock();
  if (!ValidSummonParameters(summonAmount)) {
    platform::LogError(kLog, "Invalid summoning parameters.");
    EndAutoSummon();
    return;
  }
  SetSortingUnfocused();
  ShowOverlay(gacha->IsAutoSummon && gacha->UseFastSummon);
  // Set before the rewards open: it keeps SetSortingFocused from lifting the scene over them when
  // a panel or a block closes in the meantime.
  rewardScreenUp = true;
  Handle<GorakGachaSubPanel> self(this);
  RewardModel::ProcessRewards(summonResponse, "Unknown", "", "", "gorak_card_rewards", true, [self] {
    GorakGachaSubPanel* page = self.Get();
    if (!page) return;
    // Cleared before anything else, because FinishSummonAnimation asks for the front and would be
    // refused while the flag is up.
    page->rewardScreenUp = false;
    page->summoning = false;
    const GorakGachaModel* g = GorakGachaModel::instance();
    // A fast chain skips the clean-up between rounds, so the overlay and the raised areas stay and
    // the screen does not flicker. A slow chain resets the scene after each round and plays the
    // clip again.
    const bool chain = g && g->IsAutoSummon && g->UseFastSummon;
    if (!chain) page->FinishSummonAnimation();
    if (g && g->IsAutoSummon) {
      page->DoAutoSummon();
      return;
    }
    page->FinishSummonSession();
  });
}

// Decides after a round whether the next one follows. The auto switch is read anew, so turning it
// off ends the chain after the round under way.
void GorakGachaSubPanel::DoAutoSummon() {
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha || !gacha->IsAutoSummon) {
    EndAutoSummon();
    return;
  }
  // Goes by the currency of the last round: a chain that paid in souls ends when they run out, and
  // does not go on to spend diamonds.
  const bool canPay = summonUsedGorakSouls ? CanPayWithSouls(summonAmount) : CanPayWithDiamonds(summonAmount);
  if (!canPay) {
    EndAutoSummon();
    return;
  }
  // Counted before the next round, since PrepSummonProcess takes 0 as the first round, the one
  // that shows the cauldron in fast mode as well.
  ++autoSummonCount;
  PerformSummon();
}

// The common way out for a refused request, a spent balance or invalid parameters, and also for a
// single summon outside a chain. The flags are cleared before the scene is reset, because
// SetSortingFocused checks rewardScreenUp.
void GorakGachaSubPanel::EndAutoSummon() {
  if (GorakGachaModel* gacha = GorakGachaModel::instance(); gacha && gacha->IsAutoSummon) {
    gacha->SetAutoSummon(false);
  }
  rewardScreenUp = false;
  summoning = false;
  FinishSummonAnimation();
  FinishSummonSession();
}

// Undoes what PrepSummonProcess and PlaySummonAnimation set up: the input block, animator states,
// raised areas, back button and overlay. It can run when only part of that was done, since each
// step sets a fixed state.
void GorakGachaSubPanel::FinishSummonAnimation() {
  ReleaseInputBlock();
  AnimationStateReset();
  RaiseAreas(false);
  if (GorakCardPanel* panel = GorakCardPanel::OpenPanel()) panel->isClosedByBackButton = true;
  ShowOverlay(false);
  const TutorialModel* tutorials = TutorialModel::instance();
  // With a critical tutorial running the scene stays behind, the same rule as in OnEnable.
  if (!tutorials || !tutorials->IsCriticalTutorialRunning()) SetSortingFocused();
}

// The last step of a session, a single summon or a whole chain. Bundles are looked for here once,
// however many levels were gained on the way.
void GorakGachaSubPanel::FinishSummonSession() {
  // A new summon level may unlock bundles.
  if (checkForSummonBundlePopupFlag) TargetedBundleController::CheckForNewBundles();
  checkForSummonBundlePopupFlag = false;
  if (GorakGachaModel* gacha = GorakGachaModel::instance()) gacha->SummonAnimationEndedDelegate.Invoke();
  Refresh();
}

// Puts both animators in their idle state at normal speed, starts the banner's bubbles and calls
// the souls home. The callback runs once the last soul is back, or before this returns when there
// is nothing to wait for.
void GorakGachaSubPanel::AnimationStateReset(std::function<void()> done) {
  if (GorakGachaAnimator* cauldron = animator.Get()) {
    cauldron->speed = 1;
    cauldron->PlayState(GorakGachaAnimator::kIdle);
  }
  if (GorakGachaAnimator* bear = necrobearAnimator.Get()) {
    bear->speed = 1;
    bear->PlayState(GorakGachaAnimator::kIdle);
  }
  PlayBannerBubbles();
  // Marks the souls' reports as belonging to this reset. If a second reset starts while the first
  // still waits, a late report carries the old number and is ignored, so it neither counts for the
  // new one nor triggers the old callback.
  const unsigned generation = ++resetGeneration_;
  soulsBack_ = 0;
  std::vector<GorakGachaSoul*> live;
  for (const auto& soul : souls) {
    if (GorakGachaSoul* s = soul.Get()) live.push_back(s);
  }
  // A page out of sight plays no scene: its souls are home at once.
  if (live.empty() || !gameObject()->activeInHierarchy()) {
    for (GorakGachaSoul* soul : live) soul->Snap();
    if (done) done();
    return;
  }
  // Shared by the callbacks of all live souls, so the one that arrives last can run it whichever
  // it is.
  auto shared = std::make_shared<std::function<void()>>(std::move(done));
  Handle<GorakGachaSubPanel> self(this);
  // Only live souls are counted; a destroyed one would not report, and the callback would wait for
  // it for good.
  const int needed = static_cast<int>(live.size());
  for (GorakGachaSoul* soul : live) {
    soul->Reset([self, generation, needed, shared] {
      GorakGachaSubPanel* page = self.Get();
      if (!page || page->resetGeneration_ != generation) return;
      if (++page->soulsBack_ == needed && *shared) (*shared)();
    });
  }
}

// Holds to the same rule as the diamond block: -1 means none, so it may be called from several
// exits.
void GorakGachaSubPanel::ReleaseInputBlock() {
  if (inputBlockerId >= 0) ScreenBlocker::Remove(inputBlockerId);
  inputBlockerId = -1;
}

void GorakGachaSubPanel::ShowOverlay(bool shown) {
  Show(darkOverlay, shown);
  // The reveal leaves out its own dark background while this one is up.
  if (RewardAnimationController* reveals = RewardAnimationController::instance()) {
    reveals->HideDarkScreenBGFlag = shown;
  }
}

// Sets the depth to one of two fixed values instead of adding to it, so a chain that raises the
// areas in each round does not move them further and further.
void GorakGachaSubPanel::RaiseAreas(bool raised) {
  for (const Handle<GameObject>& area : {autoSummonGroup, currencyGroup}) {
    if (GameObject* go = area.Get()) {
      const platform::Vector3 at = go->transform()->localPosition();
      go->transform()->SetLocalPosition({at.x, at.y, raised ? kRaisedZ : kRestingZ});
    }
  }
}

// ---- the research tab ----

GorakTomeResearchNode* GorakTomeResearchNode::Create(GameObject* parent, platform::Vector3 at) {
  if (parent == nullptr) return nullptr;
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("ResearchNode", parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  auto* node = go->AddComponent<GorakTomeResearchNode>();
  // Builds a picture at a given depth. The parts step from 0 for the base to -0.03 for the burst,
  // in the order in which they cover one another.
  auto part = [go](const char* name, const char* frame, float z, platform::Vector2 size) {
    GameObject* child = GameObject::Create(name, go);
    child->SetLayer(go->layer());
    child->transform()->SetLocalPosition({0, 0, z});
    platform::Sprite* sprite = ScreenKit::Box(child, kGorakCardCollection, frame, size, platform::Color::White());
    sprite->showName = false;
    return sprite;
  };
  GameObject* highlight = GameObject::Create("SelectionHighlight", go);
  highlight->SetLayer(go->layer());
  highlight->transform()->SetLocalPosition({0, 0, 0.005f});
  node->selectionHighlight = highlight;
  for (int i = 0; i < 2; ++i) {
    GameObject* ring = GameObject::Create(i == 0 ? "SelectionCircle1" : "SelectionCircle2", highlight);
    ring->SetLayer(go->layer());
    platform::Sprite* sprite = ScreenKit::Box(ring, kGorakCardCollection, i == 0 ? "Research_SelectionRing1" : "Research_SelectionRing2",
                                              {0.66f, 0.66f}, {1, 0.9f, 0.35f, 1});
    sprite->showName = false;
    (i == 0 ? node->selectionCircle1 : node->selectionCircle2) = sprite;
  }
  highlight->SetActive(false);
  node->circleFGDisplay = part("CircleFG", "Research_BonusSlotUndiscovered", 0, {0.56f, 0.56f});
  // The pending ring lies behind the committed one and reaches at least as far, so only the
  // stretch that planned levels add shows beyond it.
  node->pendingCircleFill = part("PendingFill", "Research_RingPendingFill", -0.005f, {0.56f, 0.56f});
  node->circleFill = part("Fill", "Research_RingFill", -0.01f, {0.56f, 0.56f});
  // Both rings fill clockwise parts of the same circle starting from the top; with a common start,
  // the two amounts can be compared by eye.
  for (const Handle<platform::Sprite>* ring : {&node->pendingCircleFill, &node->circleFill}) {
    platform::Sprite* s = ring->Get();
    s->type = platform::SpriteType::Filled;
    s->fillMethod = platform::FillMethod::Radial360;
    s->fillOrigin = platform::FillOrigin::Top;
    s->fillAmount = 0;
  }
  node->icon = part("Icon", "Artifact-BoostIconGray", -0.015f, {0.26f, 0.26f});
  node->icon.Get()->transform()->SetLocalPosition({0, 0.05f, -0.015f});
  node->levelText = PanelKit::AddText(go, "Level", {0, -0.15f, -0.02f}, {0.44f, 0.14f}, 0.09f);
  GameObject* invest = PanelKit::AddText(go, "Invest", {0.22f, 0.22f, -0.02f}, {0.16f, 0.16f}, 0.12f)->gameObject();
  invest->GetComponent<RichTextLabel>()->SetText("+");
  // Hidden until RefreshUI finds a level that is planned but not applied.
  invest->SetActive(false);
  node->investPS = invest;
  GameObject* burst = GameObject::Create("ApplyPS", go);
  burst->SetLayer(go->layer());
  burst->transform()->SetLocalPosition({0, 0, -0.03f});
  auto* particles = burst->AddComponent<platform::ParticleSystem>();
  // A single burst for each Play call; PlayApplicationPS starts it when an applied level is
  // confirmed.
  particles->emitter.loop = false;
  particles->emitter.burstCount = 16;
  particles->emitter.speed = 0.8f;
  particles->emitter.lifetime = 0.5f;
  particles->emitter.color = {0.67f, 1, 0.19f, 1};
  particles->sortingOrder = PanelTemplates::kPanelSortingOrder;
  node->applyPS = particles;
  node->selectionButton = ScreenKit::HitArea(go, {0.56f, 0.56f}, {0, 0});
  // Touches go by the draw order of the widget's own object: a clear sheet drawn with the panel
  // lets the node take its tap over the scrolling area around it.
  ScreenKit::Box(node->selectionButton.Get()->gameObject(), "UICollection", "white", {0.56f, 0.56f},
                 {0, 0, 0, 0})
      ->showName = false;
  PanelTemplates::DrawWithPanel(go);
  return node;
}

// The node does not select itself: it reports its id and the page decides, because taps are
// ignored during the intro. The id is read at the tap, since Init sets it after the node is
// created.
void GorakTomeResearchNode::Awake() {
  if (platform::Button* b = selectionButton.Get()) {
    tap_ = b->onClick.Connect([this] {
      PlayTap();
      SelectionPressed.Invoke(ResearchID);
    });
  }
}

void GorakTomeResearchNode::OnDestroy() {
  tap_.Disconnect();
}

// RefreshUI runs first because it writes levelString, which SetDisabledState then repaints in
// grey. The page's Refresh later sets the state that really applies.
void GorakTomeResearchNode::Init(int researchID) {
  ResearchID = researchID;
  const GorakResearchModel* research = GorakResearchModel::instance();
  RefreshUI(research ? research->GetResearchLevel(researchID) : 0, 0);
  SetDisabledState();
}

// Draws committed and planned levels together. At level 2 with 3 planned out of 10, the inner ring
// stands at 0.2, the pending one at 0.5, and the text reads 5/10. It leaves the icon grey;
// RefreshNodesStateDisplay has to follow to colour it.
void GorakTomeResearchNode::RefreshUI(int level, int levelOffset) {
  const GorakResearchModel* research = GorakResearchModel::instance();
  const GorakResearchInfo* info = research ? research->GetResearchInfo(ResearchID) : nullptr;
  if (!info) return;
  Show(investPS, levelOffset > 0);
  UpdateIconDisplay(false);
  const float max = static_cast<float>(info->MaxLevel);
  // A research without levels would divide by zero, so its rings stay empty.
  SetCircleFill(info->MaxLevel < 1 ? 0 : static_cast<float>(level) / max);
  SetPendingCircleFill(info->MaxLevel < 1 ? 0 : static_cast<float>(level + levelOffset) / max);
  levelString = std::to_string(level + levelOffset) + "/" + std::to_string(info->MaxLevel);
  SetText(levelText, Tinted(levelString, levelColour));
}

void GorakTomeResearchNode::UpdateIconDisplay(bool isUnlocked) {
  const GorakResearchModel* research = GorakResearchModel::instance();
  const GorakResearchInfo* info = research ? research->GetResearchInfo(ResearchID) : nullptr;
  platform::SpriteCollection* sheet = platform::SpriteCollection::Get(kGorakCardCollection);
  // The bonus type's own icon where the sheet draws one, else the common one.
  std::string name = info ? std::string(EnumName(info->bonusType)) : std::string();
  // Only the plain name is looked up in the sheet; the grey form is then built by adding the
  // suffix.
  if (name.empty() || !sheet->HasFrame(name)) name = "Artifact-BoostIcon";
  iconName = name + (isUnlocked ? "" : "Gray");
  SetSprite(icon, iconName);
}

// The colour is part of the text's tag, so a change of state has to write the text again from
// levelString.
void GorakTomeResearchNode::SetEnabledState() {
  enabledState = true;
  SetSprite(circleFGDisplay, "Research_BonusSlot");
  levelColour = platform::Color::White();
  SetText(levelText, Tinted(levelString, levelColour));
}

void GorakTomeResearchNode::SetDisabledState() {
  enabledState = false;
  SetSprite(circleFGDisplay, "Research_BonusSlotUndiscovered");
  levelColour = {0.5f, 0.5f, 0.5f, 1};
  SetText(levelText, Tinted(levelString, levelColour));
}

void GorakTomeResearchNode::SetSelected(bool selected) {
  Show(selectionHighlight, selected);
  // The rings are placed at once, so a node just selected does not show the angle and strength of
  // its last selection for a frame.
  if (selected) UpdateSelectionDisplay();
}

bool GorakTomeResearchNode::IsSelected() const {
  const GameObject* highlight = selectionHighlight.Get();
  return highlight && highlight->activeSelf();
}

// Starts at 1, falls to 0.35 at half the phase and is back at 1 when the phase reaches 1, so the
// page can wrap the phase there without a visible jump.
float GorakTomeResearchNode::FadeCurve(float phase) {
  return 0.35f + 0.65f * (0.5f + 0.5f * std::cos(phase * 6.2831853f));
}

// Phase and angle are static fields advanced by the page, so a newly selected node goes on where
// the last one stood. The second ring turns the other way and takes its tint from the first.
void GorakTomeResearchNode::UpdateSelectionDisplay() {
  const float alpha = FadeCurve(GorakResearchSubPanel::SelectedResearchNodeFadeTimeSync);
  const float angle = GorakResearchSubPanel::SelectedResearchNodeSpinAngle;
  if (platform::Sprite* first = selectionCircle1.Get()) {
    first->color = {first->color.r, first->color.g, first->color.b, alpha};
    first->transform()->SetLocalEulerAngles({0, 0, angle});
  }
  if (platform::Sprite* second = selectionCircle2.Get()) {
    const platform::Color tint = selectionCircle1.Get() ? selectionCircle1.Get()->color : second->color;
    second->color = {tint.r, tint.g, tint.b, alpha};
    second->transform()->SetLocalEulerAngles({0, 0, -angle});
  }
}

void GorakTomeResearchNode::Update() {
  if (IsSelected()) UpdateSelectionDisplay();
}

void GorakTomeResearchNode::PlayApplicationPS() {
  if (platform::ParticleSystem* burst = applyPS.Get()) {
    // Stopped first, so that a second application soon after the first starts the burst over.
    burst->Stop(true);
    burst->Play();
  }
}

void GorakTomeResearchNode::SetCircleFill(float f) {
  fill = std::clamp(f, 0.0f, 1.0f);
  if (platform::Sprite* ring = circleFill.Get()) ring->fillAmount = fill;
}

void GorakTomeResearchNode::SetPendingCircleFill(float f) {
  pendingFill = std::clamp(f, 0.0f, 1.0f);
  if (platform::Sprite* ring = pendingCircleFill.Get()) ring->fillAmount = pendingFill;
}

GorakTomeResearchPath* GorakTomeResearchPath::Create(GameObject* parent) {
  if (parent == nullptr) return nullptr;
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("ResearchPath", parent);
  go->SetLayer(parent->layer());
  auto* path = go->AddComponent<GorakTomeResearchPath>();
  auto part = [go](const char* name, const char* frame, float z) {
    GameObject* child = GameObject::Create(name, go);
    child->SetLayer(go->layer());
    child->transform()->SetLocalPosition({0, 0, z});
    // The strips have a width and no length yet; UpdatePathConnection stretches the path between
    // its nodes once these have their places.
    platform::Sprite* sprite = ScreenKit::Box(child, kGorakCardCollection, frame, {0.1f, 0}, platform::Color::White());
    sprite->showName = false;
    return sprite;
  };
  path->pathBG = part("PathBG", "Research_PathBG", 0);
  path->pathPendingFill = part("PathPendingFill", "Research_PathPendingFill", -0.002f);
  path->pathFill = part("PathFill", "Research_PathFill", -0.004f);
  path->SetShowFillPath(false);
  path->SetShowPendingFillPath(false);
  PanelTemplates::DrawWithPanel(go);
  return path;
}

// Looks for a positive entry instead of asking whether the map is empty, so an entry of zero does
// not count as a change.
bool GorakResearchSubPanel::HasUncommittedLevels() const {
  return std::any_of(researchLevelOffsets.begin(), researchLevelOffsets.end(),
                     [](const auto& entry) { return entry.second > 0; });
}

// What is left to plan with: 12 points with two planned levels at 3 each leave 6. The points
// themselves are not spent until the apply is accepted.
int GorakResearchSubPanel::ResearchPointsAvailable() const {
  return ResearchPoints() - researchPointsToBeSpent;
}

// A node opens when each node it requires is at its maximum, planned levels included. That lets a
// player plan a node and the ones behind it in one go before applying. An unknown research or an
// unknown requirement counts as locked.
bool GorakResearchSubPanel::IsUnlocked(int researchID) const {
  const GorakResearchModel* research = GorakResearchModel::instance();
  const GorakResearchInfo* info = research ? research->GetResearchInfo(researchID) : nullptr;
  if (!info) return false;
  for (int need : info->RequiredResearchID) {
    const GorakResearchInfo* required = research->GetResearchInfo(need);
    if (!required) return false;
    auto pending = researchLevelOffsets.find(need);
    const int level =
        research->GetResearchLevel(need) + (pending == researchLevelOffsets.end() ? 0 : pending->second);
    if (level < required->MaxLevel) return false;
  }
  return true;
}

bool GorakResearchSubPanel::IsIncreaseLimitReached() const {
  return IsIncreaseLimitReachedAt(selectedResearchID);
}

// Gives the answer that would hold after a tap on the node, without changing the selection;
// SelectionOf applies the same fallback as a real tap.
bool GorakResearchSubPanel::IsIncreaseLimitReachedFor(int researchID) const {
  return IsIncreaseLimitReachedAt(SelectionOf(researchID));
}

bool GorakResearchSubPanel::IsIncreaseLimitReachedAt(int selected) const {
  const GorakResearchModel* research = GorakResearchModel::instance();
  const GorakResearchInfo* info = research ? research->GetResearchInfo(selected) : nullptr;
  // Also true without an info, while an apply is under way, or for a locked node. Callers may
  // therefore take false as proof that the model and the info exist.
  if (!info || isApplying || !IsUnlocked(selected)) return true;
  auto pending = researchLevelOffsets.find(selected);
  const int shown = research->GetResearchLevel(selected) +
                    (pending == researchLevelOffsets.end() ? 0 : pending->second);
  return shown >= info->MaxLevel || ResearchPointsAvailable() < info->ResearchPointsPerLevel;
}

// Only planned levels can be taken back; levels already applied count as the lower limit.
bool GorakResearchSubPanel::IsDecreaseLimitReached() const {
  auto pending = researchLevelOffsets.find(selectedResearchID);
  return isApplying || pending == researchLevelOffsets.end() || pending->second <= 0;
}

void GorakResearchSubPanel::Awake() {
  // Takes a member function pointer, so a button and its action are named in one line below. An
  // absent button is skipped.
  auto wire = [this](const Handle<platform::Button>& button, void (GorakResearchSubPanel::*action)()) {
    if (platform::Button* b = button.Get()) {
      connections_.push_back(b->onClick.Connect([this, action] { (this->*action)(); }));
    }
  };
  // Plus and minus repeat while held, and stay silent once their limit is reached.
  auto hold = [this](const Handle<platform::Button>& button, void (GorakResearchSubPanel::*action)(),
                     bool (GorakResearchSubPanel::*limit)() const) {
    platform::Button* b = button.Get();
    if (!b) return;
    HoldableButton* holdable = b->gameObject()->GetComponent<HoldableButton>();
    if (!holdable) {
      // Without a HoldableButton a plain click does the same work. The limit is asked before the
      // sound, so a press at the limit stays silent here too.
      connections_.push_back(b->onClick.Connect([this, action, limit] {
        if ((this->*limit)()) return;
        PlayTap();
        (this->*action)();
      }));
      return;
    }
    holdable->SetButtonAction([this, action] { (this->*action)(); });
    connections_.push_back(holdable->AddLimitReachedListener([this, limit] { return (this->*limit)(); }));
  };
  hold(incrementButton, &GorakResearchSubPanel::OnIncrementLevelPressed, &GorakResearchSubPanel::IsIncreaseLimitReached);
  hold(decrementButton, &GorakResearchSubPanel::OnDecrementLevelPressed, &GorakResearchSubPanel::IsDecreaseLimitReached);
  wire(applyButton, &GorakResearchSubPanel::OnApplyButtonPressed);
  wire(revertButton, &GorakResearchSubPanel::OnRevertButtonPressed);
  wire(nextButton, &GorakResearchSubPanel::SelectNext);
  wire(researchStatsButton, &GorakResearchSubPanel::OnStatsButtonPressed);
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->currencies().GorakResearchPointsChangedDelegate.Connect(
        [this](int, int) { Refresh(); }));
  }
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(localization->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); }));
  }
  // The order matters: paths need the nodes, connecting them needs the rows in place, and the
  // final Refresh needs the selection.
  InitLayout();
  InitPaths();
  const GorakResearchModel* research = GorakResearchModel::instance();
  if (research) {
    // Begins at the highest completed research, so a returning player sees where they left off.
    // Without one it takes the first research that requires nothing, and with neither the
    // selection keeps its initial value.
    const GorakResearchInfo* start = research->GetHighestCompletedGorakResearchInfo();
    if (!start) {
      const std::vector<const GorakResearchInfo*> roots = research->GetGorakResearchInfoWithoutRequirements();
      if (!roots.empty()) start = roots.front();
    }
    if (start) selectedResearchID = start->ResearchID;
  }
  LayOutRows(0);
  UpdatePathConnection();
  Refresh();
}

void GorakResearchSubPanel::OnEnable() {
  // Once the intro has been started to its end, showing the page again does not replay it.
  if (!layoutPending_) return;
  if (layout_) StopRoutine(layout_);
  // A page hidden before its routine got through starts it again when it shows.
  layout_ = StartRoutine(RebuildLayout());
}

void GorakResearchSubPanel::OnDestroy() {
  nodeTaps_.clear();
  connections_.clear();
}

void GorakResearchSubPanel::Update() {
  const float dt = platform::Time::deltaTime();
  // Wrapped at 1, the period of FadeCurve: 0.95 plus 0.1 goes on at 0.05. The spin angle wraps at
  // 360 in the same way, so neither loses precision as the page stays open.
  SelectedResearchNodeFadeTimeSync = std::fmod(SelectedResearchNodeFadeTimeSync + dt * selectedNodeFadeSpeed, 1.0f);
  SelectedResearchNodeSpinAngle = std::fmod(SelectedResearchNodeSpinAngle + dt * selectedNodeSpinSpeed, 360.0f);
}

void GorakResearchSubPanel::LayOutRows(float spacer) {
  for (size_t r = 0; r < researchRows.size(); ++r) {
    if (GameObject* row = researchRows[r].Get()) {
      // Each row sits one rowHeight below the one before, and the spacer pushes the whole tree
      // down. The paths do not move along, so UpdatePathConnection has to follow a call of this
      // method.
      row->transform()->SetLocalPosition({0, treeTop - spacer - rowHeight * static_cast<float>(r), 0});
    }
  }
  // The content reaches from above the first row to below the last, the spacer included, so the
  // view scrolls just as far as the tree goes.
  if (platform::RectTransform* rect = ContentRect()) {
    // At least one row is assumed before subtracting, because the size is unsigned and 0 - 1 would
    // wrap to a huge number. Five rows count as four steps between them.
    const float rows = static_cast<float>(std::max<size_t>(researchRows.size(), 1) - 1);
    rect->sizeDelta.y = spacer + 2 * kTreeTopMargin + rowHeight * rows;
    rect->Apply();
  }
}

platform::RectTransform* GorakResearchSubPanel::ContentRect() const {
  GameObject* content = contentHolder.Get();
  return content ? content->GetComponent<platform::RectTransform>() : nullptr;
}

// The fraction lets a tween glide there: 0 is the top of the content, 1 the final place.
void GorakResearchSubPanel::ScrollToSelectedNode(float fraction) {
  platform::RectTransform* content = ContentRect();
  const GorakTomeResearchNode* node = Node(selectedResearchID);
  if (!content || !node) return;
  const platform::Transform* row = node->transform()->parent();
  // The selected row a third of the way up the view, as far as the content reaches past it.
  const float rowY = row ? row->localPosition().y : treeTop;
  const float fromTop = kTreeTopMargin + (treeTop - rowY);
  // With a view 6 high, a margin of 0.5 and a row 4.5 below the top one, fromTop is 5 and the
  // wanted offset 1, leaving the row 4 below the view's top edge. The clamp then keeps it within
  // the content.
  const float wanted = fromTop - viewHeight * 2 / 3;
  const float reach = std::max(0.0f, content->sizeDelta.y - viewHeight);
  const float offset = std::clamp(wanted, 0.0f, reach);
  // A swipe still rolling would go on moving the content and pull it away from the place set here.
  if (platform::ScrollView* view = scrollCanvas.Get()) view->StopMovement();
  content->anchoredPosition = {content->anchoredPosition.x, offset * fraction};
  content->Apply();
}

// Besides the scroll view this switches the nodes' taps, since their handler checks
// scrollRaycaster before it selects.
void GorakResearchSubPanel::SetScrollInput(bool on) {
  scrollRaycaster = on;
  if (platform::ScrollView* view = scrollCanvas.Get()) view->interactable = on;
}

// Lays the tree out after the frame has ended, connects the paths again a moment later, then
// either jumps to the selection or plays the intro. If the page is hidden during one of the waits,
// layoutPending_ is still set and OnEnable starts the routine again.
platform::Routine GorakResearchSubPanel::RebuildLayout() {
  introRunning_ = true;
  Show(scrollInAnimRect, true);
  co_await platform::EndOfFrame{};
  // With the intro, the tree starts scrollInAnimHeight lower, and the first tween takes that
  // distance back.
  LayOutRows(skipIntroScroll ? 0 : scrollInAnimHeight);
  UpdatePathConnection();
  co_await platform::WaitForSeconds{0.1f};
  UpdatePathConnection();
  platform::TweenService& tweens = platform::TweenService::Instance();
  if (skipIntroScroll) {
    Show(scrollInAnimRect, false);
    LayOutRows(0);
    UpdatePathConnection();
    ScrollToSelectedNode(1);
    introRunning_ = false;
  } else {
    // Scrolling and tapping are off while the tweens move the content; the end of the second tween
    // switches them on again.
    SetScrollInput(false);
    const float height = scrollInAnimHeight;
    Handle<GorakResearchSubPanel> self(this);
    // The spacer collapses, lifting the tree into view; then the view glides to the selection.
    tweens.Value(gameObject(), 1.0f, 0.0f, 0.25f, [self, height](float v) {
          if (GorakResearchSubPanel* page = self.Get()) {
            page->LayOutRows(height * v);
            page->UpdatePathConnection();
          }
        })
        .SetOnComplete([self] {
          GorakResearchSubPanel* page = self.Get();
          if (!page) return;
          Show(page->scrollInAnimRect, false);
          page->LayOutRows(0);
          page->UpdatePathConnection();
          // Started from the end of the first tween, because the scroll offset is only right once
          // the rows have their final places.
          platform::TweenService::Instance()
              .Value(page->gameObject(), 0.0f, 1.0f, 0.5f,
                     [self](float v) {
                       if (GorakResearchSubPanel* p = self.Get()) p->ScrollToSelectedNode(v);
                     })
              .SetEase(platform::Ease::OutCubic)
              .SetOnComplete([self] {
                if (GorakResearchSubPanel* p = self.Get()) {
                  p->SetScrollInput(true);
                  p->introRunning_ = false;
                }
              });
        });
  }
  if (GameObject* bg = brickBG.Get()) bg->transform()->SetLocalScale({1, 1, 1});
  // Cleared while the tweens may still be running; introRunning_ is the flag that stays set until
  // they are through.
  layoutPending_ = false;
}

void GorakResearchSubPanel::PlayFlashAnim() {
  platform::Sprite* flash = whiteFlash.Get();
  if (!flash) return;
  GameObject* go = flash->gameObject();
  go->SetActive(true);
  // Full white stays for the 0.075 seconds of the delay, then all four channels fall together to 0
  // in half a second. The object is switched off at the end, so the clear sheet does not stay over
  // the page.
  flash->color = platform::Color::White();
  Handle<platform::Sprite> handle(flash);
  platform::TweenService::Instance()
      .Value(go, 0.0f, 1.0f, 0.5f,
             [handle](float t) {
               if (platform::Sprite* s = handle.Get()) s->color = {1 - t, 1 - t, 1 - t, 1 - t};
             })
      .SetDelay(0.075f)
      .SetOnComplete([handle] {
        if (platform::Sprite* s = handle.Get()) s->gameObject()->SetActive(false);
      });
}

void GorakResearchSubPanel::ClearTree() {
  // The connections to the nodes' tap events go first, before the nodes that own those events are
  // destroyed.
  nodeTaps_.clear();
  for (auto& [id, node] : nodes) {
    if (GorakTomeResearchNode* n = node.Get()) GameObject::Destroy(n->gameObject());
  }
  nodes.clear();
  for (const Handle<GameObject>& row : researchRows) {
    if (GameObject* r = row.Get()) GameObject::Destroy(r);
  }
  researchRows.clear();
}

// Can be called again: the old tree is cleared before the new one is made. Each row is an object
// of its own, so that LayOutRows can move its nodes by moving the row.
void GorakResearchSubPanel::InitLayout() {
  ClearTree();
  const GorakResearchModel* research = GorakResearchModel::instance();
  GameObject* holder = nodeTreeHolder.Get();
  if (!research || !holder) return;
  std::vector<std::vector<const GorakResearchInfo*>> rows = research->GetGorakInfoGroupedByRows();
  // The document's first row is made last: the tree grows upward from its roots.
  std::reverse(rows.begin(), rows.end());
  for (size_t r = 0; r < rows.size(); ++r) {
    GameObject* row = GameObject::Create("ResearchRow" + std::to_string(r), holder);
    row->SetLayer(holder->layer());
    row->transform()->SetLocalPosition({0, treeTop - rowHeight * static_cast<float>(r), 0});
    researchRows.emplace_back(row);
    // Centres the row: three nodes at a spacing of 1 stand at -1, 0 and 1, and two at -0.5 and
    // 0.5.
    const float left = -nodeSpacing * static_cast<float>(rows[r].size() - 1) / 2;
    for (size_t i = 0; i < rows[r].size(); ++i) {
      GorakTomeResearchNode* node = GorakTomeResearchNode::Create(
          row, {left + nodeSpacing * static_cast<float>(i), 0, 0});
      if (!node) continue;
      node->Init(rows[r][i]->ResearchID);
      nodeTaps_.push_back(node->SelectionPressed.Connect([this](int id) {
        // Taps are dropped while the intro moves the tree, since SetScrollInput turns this flag
        // off.
        if (scrollRaycaster) SetSelectedNode(id);
      }));
      nodes[rows[r][i]->ResearchID] = Handle<GorakTomeResearchNode>(node);
    }
  }
}

// Makes one path for each requirement, from the required node to the one that needs it, so a node
// with two requirements has two paths. Needs the nodes of InitLayout; the positions follow in
// UpdatePathConnection.
void GorakResearchSubPanel::InitPaths() {
  for (const Handle<GorakTomeResearchPath>& path : paths) {
    if (GorakTomeResearchPath* p = path.Get()) GameObject::Destroy(p->gameObject());
  }
  paths.clear();
  const GorakResearchModel* research = GorakResearchModel::instance();
  GameObject* holder = nodeTreePathHolder.Get();
  if (!research || !holder) return;
  for (const auto& [id, node] : nodes) {
    const GorakResearchInfo* info = research->GetResearchInfo(id);
    if (!info) continue;
    for (int need : info->RequiredResearchID) {
      const GorakResearchInfo* required = research->GetResearchInfo(need);
      if (!required) continue;
      GorakTomeResearchPath* path = GorakTomeResearchPath::Create(holder);
      if (!path) continue;
      path->SetPathConnections(need, id);
      // Nothing is planned yet at this point, so both fills start out the same; RefreshPathDisplay
      // tells them apart later.
      const bool full = research->GetResearchLevel(need) >= required->MaxLevel;
      path->SetShowFillPath(full);
      path->SetShowPendingFillPath(full);
      paths.emplace_back(path);
    }
  }
}

// Uses world positions, because nodes and paths hang under different parents. It therefore has to
// run again whenever the rows move. A path with one end gone is hidden.
void GorakResearchSubPanel::UpdatePathConnection() {
  for (const Handle<GorakTomeResearchPath>& handle : paths) {
    GorakTomeResearchPath* path = handle.Get();
    if (!path) continue;
    const GorakTomeResearchNode* from = Node(path->FromNodeID);
    const GorakTomeResearchNode* to = Node(path->ToNodeID);
    path->gameObject()->SetActive(from && to);
    if (from && to) path->Connect(from->transform()->position(), to->transform()->position(), 0.26f);
  }
}

void GorakResearchSubPanel::RefreshPathDisplay() {
  const GorakResearchModel* research = GorakResearchModel::instance();
  if (!research) return;
  for (const Handle<GorakTomeResearchPath>& handle : paths) {
    GorakTomeResearchPath* path = handle.Get();
    const GorakResearchInfo* from = path ? research->GetResearchInfo(path->FromNodeID) : nullptr;
    if (!from) continue;
    auto pending = researchLevelOffsets.find(path->FromNodeID);
    const int committed = research->GetResearchLevel(path->FromNodeID);
    // The solid fill stands for applied levels, the pending one for applied and planned together.
    // At 3 of 5 with 2 planned, only the pending fill shows, a preview of the way opening.
    path->SetShowFillPath(committed == from->MaxLevel);
    path->SetShowPendingFillPath(committed + (pending == researchLevelOffsets.end() ? 0 : pending->second) ==
                                 from->MaxLevel);
    const platform::Vector3 at = path->transform()->localPosition();
    path->transform()->SetLocalPosition({at.x, at.y, -0.01f});
  }
}

void GorakResearchSubPanel::RefreshNodesStateDisplay() {
  const GorakResearchModel* research = GorakResearchModel::instance();
  if (!research) return;
  const int available = ResearchPointsAvailable();
  for (const auto& [id, handle] : nodes) {
    GorakTomeResearchNode* node = handle.Get();
    const GorakResearchInfo* info = research->GetResearchInfo(id);
    if (!node || !info) continue;
    auto pending = researchLevelOffsets.find(id);
    const int shown = research->GetResearchLevel(id) + (pending == researchLevelOffsets.end() ? 0 : pending->second);
    // A finished node stays lit whatever points are left. Any other needs the points for one more
    // level and each known requirement at its maximum, planned levels included.
    bool enabled = shown >= info->MaxLevel;
    if (!enabled && available >= info->ResearchPointsPerLevel) {
      enabled = true;
      for (int need : info->RequiredResearchID) {
        const GorakResearchInfo* required = research->GetResearchInfo(need);
        if (!required) continue;  // an unknown prerequisite asks for nothing
        auto p = researchLevelOffsets.find(need);
        if (research->GetResearchLevel(need) + (p == researchLevelOffsets.end() ? 0 : p->second) < required->MaxLevel) {
          enabled = false;
          break;
        }
      }
    }
    // The icon's colour goes by having a level at all, apart from the enabled state: a node with
    // one level keeps its coloured icon even when the points for the next are lacking.
    node->UpdateIconDisplay(shown > 0);
    if (enabled) {
      node->SetEnabledState();
    } else {
      node->SetDisabledState();
    }
  }
}

GorakTomeResearchNode* GorakResearchSubPanel::Node(int researchID) const {
  auto found = nodes.find(researchID);
  return found == nodes.end() ? nullptr : found->second.Get();
}

// The first research that requires nothing, which a new player can raise without doing anything
// else first. Null when the model or its node is absent.
GorakTomeResearchNode* GorakResearchSubPanel::GetTutorialSelectionNode() const {
  const GorakResearchModel* research = GorakResearchModel::instance();
  if (!research) return nullptr;
  const std::vector<const GorakResearchInfo*> roots = research->GetGorakResearchInfoWithoutRequirements();
  return roots.empty() ? nullptr : Node(roots.front()->ResearchID);
}

// An id without a node becomes -1, meaning nothing selected. While no node exists at all the id is
// kept, so a selection made without a drawn tree is not lost.
int GorakResearchSubPanel::SelectionOf(int researchID) const {
  return Node(researchID) || nodes.empty() ? researchID : -1;
}

void GorakResearchSubPanel::SetSelectedNode(int researchID) {
  selectedResearchID = SelectionOf(researchID);
  Refresh();
}

void GorakResearchSubPanel::SelectNext() {
  PlayTap();
  const GorakResearchModel* research = GorakResearchModel::instance();
  if (!research || research->researchOrder.empty()) return;
  const std::vector<int>& order = research->researchOrder;
  auto it = std::find(order.begin(), order.end(), selectedResearchID);
  // Wraps from the last entry to the first: in an order of four, index 3 is followed by 0. A
  // selection that is not in the order, such as -1, goes to the first entry.
  const size_t next = it == order.end() ? 0 : (static_cast<size_t>(it - order.begin()) + 1) % order.size();
  SetSelectedNode(order[next]);
}

void GorakResearchSubPanel::OnIncrementLevelPressed() {
  if (IsIncreaseLimitReached()) return;
  // The model is used without a check because the limit test above reports true when the model or
  // the info is absent.
  const GorakResearchInfo* info = GorakResearchModel::instance()->GetResearchInfo(selectedResearchID);
  // The index operator creates the entry at 0 when this is the first level planned for the node.
  // Count and reserved points have to change together, as the refund is computed from the count.
  ++researchLevelOffsets[selectedResearchID];
  researchPointsToBeSpent += info->ResearchPointsPerLevel;
  Refresh();
}

void GorakResearchSubPanel::OnDecrementLevelPressed() {
  if (IsDecreaseLimitReached()) return;
  const GorakResearchModel* research = GorakResearchModel::instance();
  const GorakResearchInfo* info = research ? research->GetResearchInfo(selectedResearchID) : nullptr;
  if (!info) return;
  // Below its maximum the node holds back everything that needs it, directly or further down:
  // their pending levels go, and are refunded, with this one.
  std::vector<const GorakResearchInfo*> reliant;
  if (!research->GetGorakResearchInfoReliantOnNode(selectedResearchID, reliant)) return;
  // Starts with the level taken back. If that costs 2, and the dependants have 3 levels planned at
  // 4 and one at 5, the refund is 2 + 12 + 5 = 19 points.
  int refund = info->ResearchPointsPerLevel;
  for (const GorakResearchInfo* dependant : reliant) {
    auto pending = researchLevelOffsets.find(dependant->ResearchID);
    if (pending == researchLevelOffsets.end()) continue;
    refund += pending->second * dependant->ResearchPointsPerLevel;
    researchLevelOffsets.erase(pending);
  }
  // An entry that reaches zero is removed, so the map holds just the nodes with something planned.
  if (--researchLevelOffsets[selectedResearchID] <= 0) researchLevelOffsets.erase(selectedResearchID);
  researchPointsToBeSpent = std::max(0, researchPointsToBeSpent - refund);
  Refresh();
}

// Throws away the plan without a request to the server, which has not heard of it yet.
void GorakResearchSubPanel::OnRevertButtonPressed() {
  if (!HasUncommittedLevels()) return;
  PlayTap();
  researchLevelOffsets.clear();
  researchPointsToBeSpent = 0;
  Refresh();
}

void GorakResearchSubPanel::OnApplyButtonPressed() {
  // The handle of the confirmation doubles as a guard: while that panel is open, a second press
  // opens no further one.
  if (isApplying || !HasUncommittedLevels() || applyConfirm.Get()) return;
  PlayTap();
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  Handle<GorakResearchSubPanel> self(this);
  applyConfirm = panels->CreateConfirmationPanel(
      "GORAK_RESEARCH_CONFIRM_APPLY_TITLE", "GORAK_RESEARCH_CONFIRM_APPLY_DESCR", [self](PanelScript*) {
        if (GorakResearchSubPanel* page = self.Get()) page->SendApply();
      });
}

// The conditions are checked again because the confirmation was open in between, during which the
// plan may have been changed.
void GorakResearchSubPanel::SendApply() {
  GorakResearchModel* research = GorakResearchModel::instance();
  if (!research || isApplying || !HasUncommittedLevels()) return;
  // Set before the request leaves. It closes both limits, so plus and minus stand still and the
  // plan cannot drift from what was sent.
  isApplying = true;
  platform::Json tree = platform::Json::object();
  // The levels are sent as totals with the plan added in, not as the differences.
  for (const auto& [id, level] : research->GetResponseDictFromResearchLevels(&researchLevelOffsets)) {
    tree[id] = level;
  }
  const int block = ScreenBlocker::Add(true, 0.5f);
  Handle<GorakResearchSubPanel> self(this);
  // What is sent, in case an accepting reply carries no tree or counters of its own.
  const std::map<int, int> offsets = researchLevelOffsets;
  const int cost = researchPointsToBeSpent;
  ServerAPI::SetGorakResearchTree(tree, [self, block, offsets, cost](const ServerResponse& reply) {
    // Comes before any check of the page: the block covers the whole screen and has to go even if
    // the page was closed during the request.
    ScreenBlocker::Remove(block);
    GorakResearchModel* model = GorakResearchModel::instance();
    PlayerModel* player = PlayerModel::instance();
    // Success or refusal, the server's tree and counters are the truth afterwards.
    const platform::Json& body = reply.IsSuccess ? reply.data : reply.ErrorExtra;
    const bool hasTree = body.is_object() && body.contains("research_tree");
    const bool hasCounters =
        body.is_object() && body.contains("research_points_received") && body.contains("research_points_spent");
    // The tree in the reply wins. Only an accepted reply without one makes the model add the
    // captured offsets itself; a refusal without a tree leaves the levels as they were.
    if (model && hasTree) {
      model->SetResearchLevelsFromResponseDict(body["research_tree"]);
    } else if (model && reply.IsSuccess) {
      model->ApplyLevelOffsetsToResearchLevels(offsets);
      model->RefreshGorakResearchBonus();
    }
    // The same choice for the counters: taken from the reply if both are there, otherwise raised
    // by the cost that was sent, and that only on success.
    if (player && hasCounters) {
      player->currencies().SyncGorakResearchPoints(&body);
    } else if (player && reply.IsSuccess) {
      player->currencies().OffsetGorakResearchPointsSpentServer(cost);
    }
    if (!reply.IsSuccess) {
      if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel(reply.ErrorCode);
    }
    // Looked up after the models are updated, so a page closed early does not cost the player the
    // result.
    GorakResearchSubPanel* page = self.Get();
    if (!page) return;
    if (reply.IsSuccess) {
      // Every node raised lights up once, under one flash.
      page->PlayFlashAnim();
      // Reads the plan for the nodes to light, so it has to run before the plan is cleared below.
      for (const auto& [id, pending] : page->researchLevelOffsets) {
        if (GorakTomeResearchNode* node = page->Node(id); node && pending >= 1) node->PlayApplicationPS();
      }
    }
    // Cleared before Refresh, which draws the buttons from these three fields.
    page->isApplying = false;
    page->researchLevelOffsets.clear();
    page->researchPointsToBeSpent = 0;
    page->Refresh();
  }, this);
}

void GorakResearchSubPanel::OnStatsButtonPressed() {
  PlayTap();
  const GorakResearchModel* research = GorakResearchModel::instance();
  BonusSummaryPanelScript* summary = PanelFactory::CreateBonusSummaryPanel(
      research ? research->GetBonusContributions() : std::map<BonusType, ZVDouble>{});
  if (!summary) return;
  summary->SetTitle("GORAK_SOULS_RESEARCH_SUMMARY_TITLE");
  summary->SetDescription("GORAK_SOULS_RESEARCH_SUMMARY_DESCR");
}

// The steps build on one another: RefreshUI writes levels and leaves the icons grey,
// RefreshNodesStateDisplay then sets the colours and states, and texts and buttons come last. It
// changes no level or point count.
void GorakResearchSubPanel::Refresh() {
  const GorakResearchModel* research = GorakResearchModel::instance();
  if (!research) return;
  for (const auto& [id, handle] : nodes) {
    GorakTomeResearchNode* node = handle.Get();
    if (!node) continue;
    auto pending = researchLevelOffsets.find(id);
    node->RefreshUI(research->GetResearchLevel(id), pending == researchLevelOffsets.end() ? 0 : pending->second);
    node->SetSelected(id == selectedResearchID);
  }
  RefreshNodesStateDisplay();
  RefreshPathDisplay();
  UpdateText();
  RefreshUIButtonAvailability();
}

void GorakResearchSubPanel::UpdateText() {
  SetText(researchPanelInfoHeaderText, L("GORAK_RESEARCH_PANEL_INFO_HEADER_TEXT"));
  SetText(researchStatsButtonText, L("STATS"));
  UpdateCurrencyText();
  UpdateSelectionInfoText();
  UpdateToolTipText();
}

void GorakResearchSubPanel::UpdateCurrencyText() {
  SetText(researchCurrencyText, std::to_string(ResearchPointsAvailable()));
}

// A locked node is explained before a lack of points, because points would not help there. With
// neither reason the description is empty; RefreshUIButtonAvailability decides whether the help
// button is shown at all.
void GorakResearchSubPanel::UpdateToolTipText() {
  TooltipButton* tip = helpToolTip.Get();
  if (!tip) return;
  const GorakResearchModel* research = GorakResearchModel::instance();
  const GorakResearchInfo* info = research ? research->GetResearchInfo(selectedResearchID) : nullptr;
  std::string desc;
  if (info && !IsUnlocked(selectedResearchID)) {
    desc = "GORAK_RESEARCH_TOOLTIP_NEED_UPGRADE_PREV_NODE";
  } else if (info && ResearchPointsAvailable() < info->ResearchPointsPerLevel) {
    desc = "GORAK_RESEARCH_TOOLTIP_NOT_ENOUGH_POINTS_FOR_UPGRADE";
  }
  tip->Init("HELP", desc);
}

void GorakResearchSubPanel::UpdateSelectionInfoText() {
  const GorakResearchModel* research = GorakResearchModel::instance();
  const GorakResearchInfo* info = research ? research->GetResearchInfo(selectedResearchID) : nullptr;
  // Nothing selected keeps the last texts.
  if (!info) return;
  const BonusModel* bonuses = BonusModel::instance();
  auto found = researchLevelOffsets.find(selectedResearchID);
  const int pending = found == researchLevelOffsets.end() ? 0 : found->second;
  const int level = research->GetResearchLevel(selectedResearchID) + pending;
  const int maxLevel = info->MaxLevel;
  std::string name;
  // At level 0 there is no amount to show, so the bonus is given by name alone. Otherwise the text
  // shows the amount at the level reached with the plan, in white while part of it is still
  // planned.
  if (level != 0) {
    const char* colour = pending > 0 ? ZVConst::COLORHEX_WHITE : ZVConst::COLORHEX_BLUE_GORAK_RESEARCH_UPGRADE;
    if (bonuses) {
      name = bonuses->GetBonusDisplayString(research->GetResearchBonusAmount(selectedResearchID, level),
                                            info->bonusType, colour);
    }
  } else {
    name = L("BONUS_" + std::string(EnumName(info->bonusType)));
  }
  SetText(selectionBonusName, name);
  std::string next;
  // Previews the level after the shown one; at the maximum there is none and the text is emptied.
  if (level < maxLevel && bonuses) {
    next = LocalizationModel::GetLocalizedStringFormat("LEVEL", std::to_string(level + 1)) +
           " <sprite name=whitearrow> " +
           bonuses->GetBonusDisplayStringPrefix(research->GetResearchBonusAmount(selectedResearchID, level + 1),
                                                info->bonusType, "", true);
  }
  SetText(selectionBonusAmount, next);
  SetText(selectionBonusInfo, bonuses ? bonuses->GetBonusDescDisplayString(info->bonusType) : std::string());
  SetText(selectionLevelText, LocalizationModel::GetLocalizedStringFormat(
                                  "LEVEL", std::to_string(level) + "/" + std::to_string(maxLevel)));
  SetText(applyResearchPointsInfoText,
          LocalizationModel::GetLocalizedStringFormat("APPLY_GORAK_RESEARCH_POINTS_PER_LEVEL",
                                                      std::to_string(info->ResearchPointsPerLevel)) +
              " <sprite name=gorak_research>");
}

// Uses the same conditions as the limit tests behind plus and minus, so a button looks usable
// exactly when a press would do something. Apply and revert appear together, as soon as something
// is planned.
void GorakResearchSubPanel::RefreshUIButtonAvailability() {
  const GorakResearchModel* research = GorakResearchModel::instance();
  const GorakResearchInfo* info = research ? research->GetResearchInfo(selectedResearchID) : nullptr;
  auto found = researchLevelOffsets.find(selectedResearchID);
  const int pending = found == researchLevelOffsets.end() ? 0 : found->second;
  const int level = info ? research->GetResearchLevel(selectedResearchID) + pending : 0;
  const bool unlocked = info && IsUnlocked(selectedResearchID);
  const bool affordable = info && ResearchPointsAvailable() >= info->ResearchPointsPerLevel;
  auto look = [](const Handle<platform::Button>& button, const Handle<platform::Sprite>& bg,
                 const Handle<RichTextLabel>& label, std::string& lookName, bool usable) {
    lookName = usable ? "buttonGrayEnabled" : "buttonLightGrayDisabled";
    if (platform::Button* b = button.Get()) b->interactable = usable;
    if (platform::Sprite* s = bg.Get()) {
      s->color = usable ? platform::Color{0.42f, 0.43f, 0.48f, 1} : platform::Color{0.67f, 0.67f, 0.7f, 1};
    }
    if (RichTextLabel* t = label.Get(); t && t->label()) {
      // A disabled caption is drawn at half strength in addition to the paler background.
      t->label()->color = usable ? platform::Color::White() : ZVConst::COLOR_ALPHA_50;
    }
  };
  look(incrementButton, incrementButtonBG, incrementButtonText, incrementButtonLook,
       !isApplying && info && level < info->MaxLevel && unlocked && affordable);
  look(decrementButton, decrementButtonBG, decrementButtonText, decrementButtonLook, !isApplying && pending > 0);
  // Help is offered only where plus is blocked for a reason the player can change; at the maximum
  // level nothing needs explaining.
  Show(helpToolTipButton, info && level < info->MaxLevel && (!unlocked || !affordable));
  const bool uncommitted = HasUncommittedLevels();
  if (platform::Button* b = applyButton.Get()) b->gameObject()->SetActive(uncommitted);
  if (platform::Button* b = revertButton.Get()) b->gameObject()->SetActive(uncommitted);
}

// ---- the upgrade summary ----

namespace {

// The card's full-colour figure on `sprite`, `height` high and no wider than `widest`, in its own
// shape; false, the sprite left on the card sheet, when the sheet has no figure of it.
bool ShowCardFigure(platform::Sprite* sprite, GorakCardId card, float height, float widest) {
  const std::string own(EnumName(card));
  platform::SpriteCollection* sheet = platform::SpriteCollection::Get(kGorakCardCollection);
  const platform::SpriteFrame* frame =
      sheet->HasFrame(own) ? sheet->Frame(sheet->GetSpriteIdByName(own)) : nullptr;
  // The width follows the frame: 60 by 90 at a height of 0.45 is drawn 0.3 wide. Without a usable
  // frame the sprite becomes a square of the given height.
  sprite->size = frame && frame->width > 0 && frame->height > 0
                     ? platform::Vector2{std::min(widest, height * static_cast<float>(frame->width) /
                                                               static_cast<float>(frame->height)),
                                         height}
                     : platform::Vector2{height, height};
  if (sprite->SetSprite(sheet, own)) return true;
  sprite->SetCollection(sheet);
  return false;
}

}  // namespace


// Gathers the raised cards by bonus type, in the order in which the types first appear, and works
// out one combined figure before and after for each. The new figure is read from the cards'
// current levels, so this has to be called after the upgrade.
std::vector<GorakCardUpgradeSummaryPanel::Row> GorakCardUpgradeSummaryPanel::Summarise(
    const std::map<GorakCardId, int>& oldLevels, const std::vector<GorakCardId>& upgradedCards) {
  std::vector<Row> rows;
  const GorakCardModel* cards = GorakCardModel::instance();
  if (!cards) return rows;
  for (GorakCardId id : upgradedCards) {
    const GorakCardInfo* info = cards->Find(id);
    if (!info) continue;
    auto row = std::find_if(rows.begin(), rows.end(),
                            [info](const Row& r) { return r.bonusType == info->bonusType; });
    if (row == rows.end()) {
      rows.push_back({info->bonusType, {}, {}, {}});
      // push_back may move the rows in memory and make the iterator invalid, so it is taken anew
      // from the end.
      row = std::prev(rows.end());
    }
    row->cardIds.push_back(id);
  }
  const BonusModel* bonuses = BonusModel::instance();
  for (Row& row : rows) {
    const bool additive = bonuses && bonuses->IsBonusAdditive(row.bonusType);
    // Starts from the value that changes nothing: 0 for bonuses that add up, 1 for those that
    // multiply. Adding 5 to 8 and 2 to 3 gives 7 and 11 in total; multiplying 1.5 to 2 and 2 to 3
    // gives 3 and 6.
    row.oldValue = additive ? ZVDouble::Zero : ZVDouble(1);
    row.newValue = row.oldValue;
    for (GorakCardId id : row.cardIds) {
      auto old = oldLevels.find(id);
      const GorakCardInfo* info = cards->Find(id);
      // A card without an old level is still shown in the row, but counts towards neither figure,
      // so the two stay comparable.
      if (old == oldLevels.end() || !info) continue;
      const ZVDouble before = cards->GetBonusAmount(id, old->second);
      const ZVDouble after = cards->GetBonusAmount(id, info->level);
      row.oldValue = additive ? row.oldValue + before : row.oldValue * before;
      row.newValue = additive ? row.newValue + after : row.newValue * after;
    }
  }
  return rows;
}

// Old figure, arrow, new figure in green. The bonus name comes from the postfix and is written
// once, after the new figure.
std::string GorakCardUpgradeSummaryPanel::RowText(const Row& row) {
  const BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return {};
  return bonuses->GetBonusDisplayStringPrefix(row.oldValue, row.bonusType, "", true) +
         "<sprite name=whitearrow><#ACFF30>" +
         bonuses->GetBonusDisplayStringPrefix(row.newValue, row.bonusType, "", true) + " " +
         bonuses->GetBonusDisplayStringPostfix(row.bonusType) + "</color>";
}

void GorakCardUpgradeSummaryPanel::Init(const std::map<GorakCardId, int>& oldLevels,
                                        const std::vector<GorakCardId>& upgradedCards) {
  SetTitle("GORAK_UPGRADE_SUMMARY_TITLE");
  SetText(tapToContinueText, L("TAP_TO_CONTINUE"));
  rows = Summarise(oldLevels, upgradedCards);
  GameObject* content = listContentHolder.Get();
  // Without a holder the rows are still computed and kept in rows, just not drawn.
  if (content == nullptr) return;
  float top = 0;
  for (const Row& row : rows) {
    GorakCardUpgradeSummaryListItem* item = GorakCardUpgradeSummaryListItem::Create(content);
    if (item == nullptr) continue;
    item->Init(row.bonusType, row.cardIds, row.oldValue, row.newValue);
    // A row hangs from its top edge; the content's origin is its own top edge.
    item->transform()->SetLocalPosition({0, -top, -0.1f});
    // A card row with one line of icons is 0.92 high, so with the gap of 0.08 the next begins at
    // -1.0. The sum at the end becomes the content's height and thus the reach of the scrolling.
    top += item->Height() + 0.08f;
    rowItems.emplace_back(item);
  }
  if (platform::RectTransform* rect = listContentRect.Get()) {
    rect->sizeDelta = {rect->sizeDelta.x, top};
    rect->Apply();
  }
  // Listed once the panel is open: drawn with it, not under its box.
  PanelTemplates::DrawWithPanel(content);
}

GorakCardUpgradeSummaryListItemIcon* GorakCardUpgradeSummaryListItemIcon::Create(GameObject* parent) {
  if (parent == nullptr) return nullptr;
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("GorakCardUpgradeSummaryListItemIcon", parent);
  go->SetLayer(parent->layer());
  auto* cell = go->AddComponent<GorakCardUpgradeSummaryListItemIcon>();
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetCollection(platform::SpriteCollection::Get(kGorakCardCollection));
  sprite->showName = false;
  sprite->size = {kSize, kSize};
  cell->icon = sprite;
  return cell;
}

void GorakCardUpgradeSummaryListItemIcon::Init(GorakCardId card) {
  cardId = card;
  platform::Sprite* sprite = icon.Get();
  // A card the sheet does not draw is logged and keeps its cell, so the other figures stay in
  // their places.
  if (sprite != nullptr && !ShowCardFigure(sprite, card, kSize, kSize)) {
    platform::LogError(kLog, "no card figure " + std::string(EnumName(card)));
  }
}

GorakCardUpgradeSummaryListItem* GorakCardUpgradeSummaryListItem::Create(GameObject* parent) {
  if (parent == nullptr) return nullptr;
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("GorakCardUpgradeSummaryListItem", parent);
  go->SetLayer(parent->layer());
  auto* row = go->AddComponent<GorakCardUpgradeSummaryListItem>();
  GameObject* back = GameObject::Create("Background", go);
  back->SetLayer(go->layer());
  // The height of 1 is provisional; Init sets it once the number of icon lines is known.
  row->background = ScreenKit::Box(back, "UICollection", "white", {kWidth, 1}, {0.12f, 0.13f, 0.24f, 1});
  GameObject* holder = GameObject::Create("Icons", go);
  holder->SetLayer(go->layer());
  row->iconLayoutHolder = holder;
  row->summaryBonusText = PanelKit::AddText(go, "Bonus", {0, 0, -0.02f}, {kWidth - 0.2f, 0.3f}, 0.17f);
  return row;
}

void GorakCardUpgradeSummaryListItem::Awake() {
  if (LocalizationModel* localization = LocalizationModel::instance) {
    language_ = localization->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); });
  }
}

void GorakCardUpgradeSummaryListItem::OnDestroy() { language_.Disconnect(); }

// Rounds the icon count up to whole lines, with at least one. Were there 8 icons to a line, 9
// would make (9 + 7) / 8 = 2 lines and a height of 0.1 + 0.92 + 0.36 = 1.38.
float GorakCardUpgradeSummaryListItem::Height() const {
  const int lines = std::max(1, (static_cast<int>(icons.size()) + kIconsALine - 1) / kIconsALine);
  return 0.1f + 0.46f * static_cast<float>(lines) + 0.36f;
}

// Creates the icons first, because Height counts them and the places of the text and the backdrop
// depend on it. The values are kept for UpdateText, so the text can be written again when the
// language changes.
void GorakCardUpgradeSummaryListItem::Init(BonusType type, const std::vector<GorakCardId>& cardIds,
                                           ZVDouble oldValue, ZVDouble newValue) {
  bonusType = type;
  oldVal = oldValue;
  newVal = newValue;
  GameObject* holder = iconLayoutHolder.Get();
  for (GorakCardId id : cardIds) {
    GorakCardUpgradeSummaryListItemIcon* cell = GorakCardUpgradeSummaryListItemIcon::Create(holder);
    if (cell == nullptr) continue;
    cell->Init(id);
    icons.emplace_back(cell);
  }
  // The figures centred a line at a time, the text under them, the backdrop behind both.
  const float height = Height();
  const float step = 0.46f;
  for (size_t i = 0; i < icons.size(); ++i) {
    const int line = static_cast<int>(i) / kIconsALine;
    // The last line may be short and is centred by its own count: three icons stand at -0.46, 0
    // and 0.46, two at -0.23 and 0.23.
    const int inLine = std::min(kIconsALine, static_cast<int>(icons.size()) - line * kIconsALine);
    const float x = (static_cast<float>(static_cast<int>(i) % kIconsALine) - (inLine - 1) / 2.0f) * step;
    // A figure stands on its feet: its pivot is at its foot.
    icons[i]->transform()->SetLocalPosition({x, -0.1f - step * static_cast<float>(line + 1) + 0.04f, -0.02f});
  }
  if (RichTextLabel* text = summaryBonusText.Get()) {
    text->transform()->SetLocalPosition({0, -height + 0.2f, -0.02f});
  }
  if (platform::Sprite* back = background.Get()) {
    back->size = {kWidth, height};
    back->transform()->SetLocalPosition({0, -height / 2, 0});
  }
  UpdateText();
}

void GorakCardUpgradeSummaryListItem::UpdateText() {
  // Built from the stored values without card ids, which RowText does not read. A change of
  // language thus needs neither the card model nor the old levels.
  GorakCardUpgradeSummaryPanel::Row row{bonusType, {}, oldVal, newVal};
  SetText(summaryBonusText, GorakCardUpgradeSummaryPanel::RowText(row));
}

// The lambda borrows both arguments by reference, so it has to run before this function returns
// and must not be kept.
GorakCardUpgradeSummaryPanel* PanelFactory::CreateGorakCardUpgradeSummaryPanel(
    const std::map<GorakCardId, int>& oldLevels, const std::vector<GorakCardId>& upgradedCards) {
  return Open<GorakCardUpgradeSummaryPanel>(
      {.path = GorakCardUpgradeSummaryPanel::kTemplatePath, .title = "GORAK_UPGRADE_SUMMARY_TITLE"},
      [&](GorakCardUpgradeSummaryPanel& panel) { panel.Init(oldLevels, upgradedCards); });
}

// ---- the summon rates ----

std::vector<GorakCardRateInfoPanel::RarityRate> GorakCardRateInfoPanel::Rates(int level,
                                                                          const std::string& banner) {
  // Lists rarities from the highest down and leaves out those without a chance at this level. The
  // shares of a rarity's cards add up to the rarity's own chance.
  std::vector<RarityRate> rates;
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  const GorakCardModel* cards = GorakCardModel::instance();
  if (!gacha || !cards) return rates;
  const std::map<GorakCardRarity, float> chances = gacha->GetRarityChancesAtLevel(level);
  const GorakSummonBannerInfo* info = gacha->GetBannerInfo(banner);
  for (int r = static_cast<int>(GorakCardRarity::Rarity4); r >= static_cast<int>(GorakCardRarity::Rarity0); --r) {
    const auto rarity = static_cast<GorakCardRarity>(r);
    auto chance = chances.find(rarity);
    if (chance == chances.end() || chance->second <= 0) continue;
    RarityRate rate{rarity, chance->second, {}};
    double sum = 0;
    std::vector<std::pair<GorakCardId, double>> weights;
    for (const GorakCardInfo* card : cards->GetGorakCardInfosForRarity(rarity)) {
      // Cards of the banner's type weigh more. With a chance of 0.3, two cards and a weight of 2
      // for one of them, the sum is 3 and the shares are 0.2 and 0.1. The rarity's chance itself
      // does not change.
      const double weight = info && info->BoostCardsOfType == card->cardSubType
                                ? static_cast<double>(ServerVarsModel::bannerBoostWeightMult)
                                : 1.0;
      weights.emplace_back(card->gorakId, weight);
      sum += weight;
    }
    // A rarity without cards (or with weights summing to nothing) lists none.
    if (sum > 0) {
      for (const auto& [id, weight] : weights) {
        rate.cards.emplace_back(id, static_cast<float>(weight * rate.chance / sum));
      }
    }
    rates.push_back(std::move(rate));
  }
  return rates;
}

// Starts from the player's own summon level and the banner asked for. An unknown banner is logged
// and replaced by the first one, so that the index and the id still match when the arrows step on.
void GorakCardRateInfoPanel::Init(const std::string& initialBannerId) {
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  bannerId = initialBannerId;
  summonLevel = gacha ? gacha->SummonLevel : 1;
  bannerIds = gacha ? gacha->GetBannerIds() : std::vector<std::string>();
  auto found = std::find(bannerIds.begin(), bannerIds.end(), bannerId);
  if (found == bannerIds.end()) {
    platform::LogWarning(kLog, "Banner " + bannerId + " not found in the infodoc Banner IDs");
    bannerIndex = 0;
    bannerId = bannerIds.empty() ? std::string() : bannerIds.front();
  } else {
    bannerIndex = static_cast<int>(found - bannerIds.begin());
  }
  if (gacha) gacha->GetMinAndMaxRarityLevels(minLevel, maxLevel);
  SetTitle("RATE_INFO_TITLE");
  SetDescription("RATE_INFO_DESCRIPTION");
  Redraw();
}

void GorakCardRateInfoPanel::Start() {
  PanelScript::Start();
  // The arrows repeat while held (and play their own tap), the level's faster than the banner's.
  struct Hold {
    float rateDuration, minRate, maxRate, endVolume;
  };
  // Prefers the repeating button where the template has one, and hands the action over to it. A
  // plain button gets a click handler that plays the tap itself.
  auto wire = [this](const Handle<platform::Button>& button, Hold hold, std::function<void()> action) {
    platform::Button* b = button.Get();
    if (!b) return;
    if (HoldableButton* holdable = b->gameObject()->GetComponent<HoldableButton>()) {
      holdable->Init(std::move(action), 0.15f, hold.rateDuration, hold.minRate, hold.maxRate, hold.endVolume);
      return;
    }
    connections_.push_back(b->onClick.Connect([action = std::move(action)] {
      PlayTap();
      action();
    }));
  };
  const Hold banners{1, 0.4f, 0.05f, 1};
  const Hold levels{2, 0.25f, 0.01f, 0.25f};
  wire(bannerLeftArrow, banners, [this] { StepBanner(-1); });
  wire(bannerRightArrow, banners, [this] { StepBanner(1); });
  wire(levelLeftArrow, levels, [this] { StepLevel(-1); });
  wire(levelRightArrow, levels, [this] { StepLevel(1); });
}

void GorakCardRateInfoPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void GorakCardRateInfoPanel::StepBanner(int offset) {
  const int n = static_cast<int>(bannerIds.size());
  if (n == 0) return;
  // Wraps both ways. With three banners at index 0, a step left gives -1, then 2.
  bannerIndex = ((bannerIndex + offset) % n + n) % n;
  bannerId = bannerIds[static_cast<size_t>(bannerIndex)];
  Redraw();
}

void GorakCardRateInfoPanel::StepLevel(int offset) {
  // The upper bound is raised to minLevel if it lies below, since clamp is undefined with its
  // bounds crossed. Steps beyond either end stay at the end.
  summonLevel = std::clamp(summonLevel + offset, minLevel, std::max(minLevel, maxLevel));
  Redraw();
}

// Keeps one row for each rarity and updates it, instead of building the list again, so an opened
// row stays open while the banner or the level changes. The arrows vanish at the ends of the level
// range.
void GorakCardRateInfoPanel::Redraw() {
  SetText(bannerSelectorText, L("BANNER_NAME_" + bannerId));
  SetText(levelSelectorText,
          LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", std::to_string(summonLevel)));
  if (platform::Button* b = levelLeftArrow.Get()) b->gameObject()->SetActive(minLevel < summonLevel);
  if (platform::Button* b = levelRightArrow.Get()) b->gameObject()->SetActive(summonLevel < maxLevel);
  const std::vector<RarityRate> rates = Rates(summonLevel, bannerId);
  GameObject* content = scrollListContent.Get();
  // Goes through all rarities and not just the listed rates: a rarity that has lost its chance at
  // this level still has a row from before, which must be hidden.
  for (int r = static_cast<int>(GorakCardRarity::Rarity4); r >= static_cast<int>(GorakCardRarity::Rarity0); --r) {
    const auto rarity = static_cast<GorakCardRarity>(r);
    auto rate = std::find_if(rates.begin(), rates.end(), [rarity](const RarityRate& x) { return x.rarity == rarity; });
    const float chance = rate == rates.end() ? 0.0f : rate->chance;
    // Static, so the reference taken below points to something that outlives the loop pass, and no
    // vector is copied for either case.
    static const std::vector<std::pair<GorakCardId, float>> kNoCards;
    const auto& cards = rate == rates.end() ? kNoCards : rate->cards;
    GorakCardRateListItem* row = gorakCardRateListItemDict[rarity].Get();
    if (!row) {
      if (!content) continue;
      row = GorakCardRateListItem::Create(content, ratesContent.Get() ? ratesContent.Get()->sizeDelta.x : 5.0f);
      gorakCardRateListItemDict[rarity] = row;
      // Connected once, when the row is made. A row that opens or closes changes its height, and
      // those below it have to move.
      connections_.push_back(row->resized.Connect([this] { StackRows(); }));
      row->Init(rarity, chance, bannerId, cards);
    } else {
      row->UpdateRarityChances(chance, bannerId, cards);
    }
    row->gameObject()->SetActive(chance > 0);
  }
  StackRows();
}

void GorakCardRateInfoPanel::StackRows() {
  // Places the visible rows one under another by their present heights; hidden ones take no room.
  // The total becomes the content's height, so the list scrolls as far as it reaches and no
  // further.
  float top = 0;
  for (int r = static_cast<int>(GorakCardRarity::Rarity4); r >= static_cast<int>(GorakCardRarity::Rarity0); --r) {
    auto it = gorakCardRateListItemDict.find(static_cast<GorakCardRarity>(r));
    GorakCardRateListItem* row = it == gorakCardRateListItemDict.end() ? nullptr : it->second.Get();
    if (!row || !row->gameObject()->activeSelf()) continue;
    // A row hangs from its top edge; the content's origin is its own top edge.
    row->transform()->SetLocalPosition({0, -top, -0.1f});
    top += row->Height();
  }
  if (platform::RectTransform* rect = ratesContent.Get()) {
    rect->sizeDelta = {rect->sizeDelta.x, top};
    rect->Apply();
  }
}

// ---- a rarity's rates ----

namespace {

// A chance of 0..1 as a percentage of `decimals` places.
std::string Percent(float chance, int decimals) {
  char number[32];
  // The chance is scaled by 100 and printed with the number of places asked for: 0.25 with two
  // places gives 25.00%.
  std::snprintf(number, sizeof number, "%.*f%%", decimals, static_cast<double>(chance) * 100);
  return number;
}

platform::Color RarityTextColour(GorakCardRarity rarity) {
  // Takes the channels out of a 0xRRGGBB number: 0x5CAE32 gives 92, 174 and 50, each divided by
  // 255.
  auto rgb = [](int hex) {
    return platform::Color{static_cast<float>((hex >> 16) & 0xFF) / 255, static_cast<float>((hex >> 8) & 0xFF) / 255,
                           static_cast<float>(hex & 0xFF) / 255, 1};
  };
  switch (rarity) {
    case GorakCardRarity::Rarity0: return rgb(0x5CAE32);
    case GorakCardRarity::Rarity1: return rgb(0x823DF6);
    case GorakCardRarity::Rarity2: return rgb(0x4599F7);
    case GorakCardRarity::Rarity3: return rgb(0xF7C844);
    case GorakCardRarity::Rarity4: return rgb(0xEF8A34);
    default: return platform::Color::White();
  }
}

}  // namespace

// The parent is used unchecked, so the caller has to make sure that it exists, as
// UpdateRarityChances does with its grid.
GorakCardRateItem* GorakCardRateItem::Create(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("GorakCardRateItem", parent);
  go->SetLayer(parent->layer());
  auto* cell = go->AddComponent<GorakCardRateItem>();
  // A tile a card, so each share reads as its figure's.
  ScreenKit::Box(go, "UICollection", "white", {kWidth - 0.08f, kHeight - 0.08f}, {0.12f, 0.13f, 0.24f, 1})->showName =
      false;
  GameObject* icon = GameObject::Create("Icon", go);
  icon->SetLayer(parent->layer());
  icon->transform()->SetLocalPosition({0, 0.06f, -0.02f});
  auto* sprite = icon->AddComponent<platform::Sprite>();
  sprite->SetCollection(platform::SpriteCollection::Get(kGorakCardCollection));
  sprite->showName = false;
  sprite->size = {0.45f, 0.45f};
  cell->gorakCardIcon = sprite;
  cell->rarityChanceText = PanelKit::AddText(go, "Chance", {0, -0.24f, -0.02f}, {kWidth - 0.1f, 0.22f}, 0.13f);
  PanelTemplates::DrawWithPanel(go);
  return cell;
}

void GorakCardRateItem::Init(GorakCardId card, float dropRate) {
  gorakCardId = card;
  if (platform::Sprite* sprite = gorakCardIcon.Get()) ShowCardFigure(sprite, card, 0.45f, kWidth - 0.1f);
  UpdateDropRate(dropRate);
}

void GorakCardRateItem::UpdateDropRate(float dropRate) {
  // Four decimals where the rarity's own line has two: a rarity's chance is divided among its
  // cards, and small shares would print as zero.
  SetText(rarityChanceText, Percent(dropRate, 4));
}

// The row's origin is its top edge: the header is centred half its height below it, and the card
// block begins at its lower end. StackRows and Height count on that.
GorakCardRateListItem* GorakCardRateListItem::Create(GameObject* parent, float width) {
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("GorakCardRateListItem", parent);
  go->SetLayer(parent->layer());
  auto* row = go->AddComponent<GorakCardRateListItem>();
  // The header: the whole band takes the tap.
  GameObject* header = PanelTemplates::AddButton(go, "Header", {0, -kHeaderHeight / 2, -0.01f},
                                                 {width - 0.1f, kHeaderHeight - 0.06f}, {0.24f, 0.22f, 0.38f, 1});
  // The button's own caption is switched off, because the header has separate labels for the name
  // and the chance.
  if (auto* caption = header->GetComponentInChildren<RichTextLabel>()) caption->gameObject()->SetActive(false);
  row->headerButton = header->GetComponent<platform::Button>();
  const float left = -width / 2;
  GameObject* star = GameObject::Create("Star", header);
  star->SetLayer(parent->layer());
  star->transform()->SetLocalPosition({left + 0.35f, 0, -0.02f});
  row->rarityStarIcon = ScreenKit::Box(star, kGorakCardCollection, "Collection_Star_Rarity0", {0.34f, 0.34f},
                                       platform::Color::White());
  row->rarityText = PanelKit::AddText(header, "Rarity", {left + 1.6f, 0, -0.02f}, {2.0f, 0.4f}, 0.2f);
  row->rarityText.Get()->label()->alignment = platform::TextAnchor::MiddleLeft;
  row->rarityChanceText = PanelKit::AddText(header, "Chance", {width / 2 - 1.2f, 0, -0.02f}, {1.4f, 0.4f}, 0.2f);
  row->rarityChanceText.Get()->label()->alignment = platform::TextAnchor::MiddleRight;
  GameObject* arrow = GameObject::Create("Arrow", header);
  arrow->SetLayer(parent->layer());
  arrow->transform()->SetLocalPosition({width / 2 - 0.3f, 0, -0.02f});
  row->arrowSprite = ScreenKit::Box(arrow, "UICollection", "arrowRight", {0.26f, 0.26f}, platform::Color::White());
  // The block of cards under the header, a grid of cells from its top left.
  GameObject* details = GameObject::Create("Details", go);
  details->SetLayer(parent->layer());
  details->transform()->SetLocalPosition({0, -kHeaderHeight, 0});
  row->detailsParent = details;
  GameObject* grid = GameObject::Create("Grid", details);
  grid->SetLayer(parent->layer());
  row->gridLayout = grid;
  // Starts closed, matching the height that an unexpanded row reports.
  details->SetActive(false);
  PanelTemplates::DrawWithPanel(go);
  return row;
}

// Runs once for each row, because it connects the header; a second call would toggle twice for one
// tap. Later changes go through UpdateRarityChances.
void GorakCardRateListItem::Init(GorakCardRarity shown, float chance, const std::string& banner,
                                 const std::vector<std::pair<GorakCardId, float>>& cards) {
  rarity = shown;
  if (platform::Button* b = headerButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { HeaderButtonClickedHandler(); }));
  }
  const std::string name(EnumName(rarity));
  SetSprite(rarityStarIcon, "Collection_Star_" + name);
  SetText(rarityText, Tinted(L("GORAK_CARD_RARITY_" + name), RarityTextColour(rarity)));
  UpdateRarityChances(chance, banner, cards);
}

void GorakCardRateListItem::UpdateRarityChances(float chance, const std::string& banner,
                                                const std::vector<std::pair<GorakCardId, float>>& cards) {
  rarityChance = chance;
  bannerId = banner;
  SetText(rarityChanceText, Percent(chance, 2));
  GameObject* grid = gridLayout.Get();
  for (size_t i = 0; i < cards.size() && grid; ++i) {
    const auto& [card, rate] = cards[i];
    // A cell is found by its card and made on first need, so a new level or banner changes only
    // the percentages.
    GorakCardRateItem* cell = gorakCardRateItems[card].Get();
    if (!cell) {
      cell = GorakCardRateItem::Create(grid);
      gorakCardRateItems[card] = cell;
      // The place is taken from the card's index when its cell is made and not changed later, so
      // the cards of a rarity have to come in the same order each time. The half line added puts
      // the cell's centre, not its top, in the middle of its line.
      const int column = static_cast<int>(i) % kColumns, line = static_cast<int>(i) / kColumns;
      const float first = -GorakCardRateItem::kWidth * (kColumns - 1) / 2;
      cell->transform()->SetLocalPosition({first + GorakCardRateItem::kWidth * static_cast<float>(column),
                                           -GorakCardRateItem::kHeight * (static_cast<float>(line) + 0.5f), -0.1f});
      cell->Init(card, rate);
    } else {
      cell->UpdateDropRate(rate);
    }
  }
  Redraw();
}

void GorakCardRateListItem::HeaderButtonClickedHandler() {
  PlayTap();
  ToggleExpanded();
}

// The flag changes before resized is raised, because the listener measures the row with Height,
// which reads it.
void GorakCardRateListItem::ToggleExpanded() {
  isExpanded = !isExpanded;
  Redraw();
  resized.Invoke();
}

float GorakCardRateListItem::Height() const {
  if (!isExpanded) return kHeaderHeight;
  // Rounds up to whole lines: were there four columns, 11 cards would take (11 + 3) / 4 = 3 lines.
  const int lines = (static_cast<int>(gorakCardRateItems.size()) + kColumns - 1) / kColumns;
  return kHeaderHeight + GorakCardRateItem::kHeight * static_cast<float>(lines);
}

void GorakCardRateListItem::Redraw() {
  Show(detailsParent, isExpanded);
  if (platform::Sprite* arrow = arrowSprite.Get()) {
    arrow->transform()->SetLocalEulerAngles({0, 0, isExpanded ? EXPANDED_ARROW_ROTATION : COLLAPSED_ARROW_ROTATION});
  }
}

void GorakCardRateListItem::OnDestroy() {
  connections_.clear();
}

GorakCardRateInfoPanel* PanelFactory::CreateGorakCardRateInfoPanel(const std::string& bannerId) {
  return Open<GorakCardRateInfoPanel>({.path = GorakCardRateInfoPanel::kTemplatePath, .title = "RATE_INFO_TITLE"},
                                      [&](GorakCardRateInfoPanel& panel) { panel.Init(bannerId); });
}

// ---- the card info and stats ----

void GorakCardInfoPanel::Init(GorakCardListItem* row) {
  // Runs when the panel opens and again for each arrow press, so everything tied to the last card
  // has to be replaced from here. The row is held by handle and serves as the starting point for
  // finding its neighbours.
  listItem = row;
  card = row ? row->card : GorakCardId::None;
  SetTitle("GORAK_CARD_INFO");
  UpdateMonster();
  Redraw();
  if (GorakCardModel* cards = GorakCardModel::instance()) cards->MarkCardAsSeen(card, true);
}

void GorakCardInfoPanel::ReleaseMonster(bool destroy) {
  // The monster's look is the battle's own: it is left white for the battle.
  if (GameObject* monster = newMonster.Get()) {
    for (platform::Sprite* sprite : monster->GetComponentsInChildren<platform::Sprite>(true)) {
      sprite->color = platform::Color::White();
    }
    if (destroy) GameObject::Destroy(monster);
  }
  newMonster = {};
}

// The old monster and figure go before the new card is looked up, so an unknown card leaves the
// view empty instead of showing the previous one.
void GorakCardInfoPanel::UpdateMonster() {
  const GorakCardModel* cards = GorakCardModel::instance();
  const GorakCardInfo* info = cards ? cards->Find(card) : nullptr;
  ReleaseMonster(true);
  if (GorakCardBabyUI* old = babyUi.Get()) GameObject::Destroy(old->gameObject());
  babyUi = {};
  if (!info) return;
  SetText(nameText, cards->GetNameString(card));
  const bool discovered = info->IsDiscovered();
  // The card's monster as the battle builds it, playing its variant's idle.
  GameObject* parent = monsterParent.Get();
  MonsterController* battle = MonsterController::instance();
  GameObject* monster = nullptr;
  // The body comes from a loader that the battle provides. Without a parent, a battle or a loader,
  // the card is shown by its figure alone.
  if (parent && battle && battle->bodyLoader) monster = battle->bodyLoader(info->monsterType, parent);
  if (monster) {
    monster->SetActive(true);
    monster->SetLayer(parent->layer());
    for (platform::Transform* child : monster->transform()->children()) child->gameObject()->SetLayer(parent->layer());
    monster->transform()->SetLocalPosition({0, 0, 0});
    monster->transform()->SetLocalScale({monsterScale, monsterScale, 1});
    // Its variant's idle clip where the body has one, else the battle's idle bob.
    const std::string idle = "Idle" + std::to_string(info->monsterVariant);
    auto* lwf = monster->GetComponent<LWFSprite>();
    if (lwf && lwf->FindClip(idle)) {
      lwf->PlayAnimation(idle, LWFAnimationClipType::Loop);
    } else {
      MonsterController::StartIdle(monster, 0);
    }
    // Covers the body's sprites together, so an undiscovered monster is dark as a whole, and the
    // panel's sorting order draws it with the panel.
    for (platform::Sprite* sprite : monster->GetComponentsInChildren<platform::Sprite>(true)) {
      sprite->color = discovered ? platform::Color::White() : darkenedGorakColor;
      sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
    }
    newMonster = monster;
  }
  babyUi = GorakCardBabyUI::Create(babyParent.Get(), {0.9f, 0.9f});
  if (GorakCardBabyUI* baby = babyUi.Get()) baby->Init(card, GorakCardBabyUI::BabyUIType::InfoPanel);
  const std::string rarity(EnumName(info->rarity));
  SetSprite(gorakBackgroundSprite, "MonsterInfo_BG" + rarity);
  if (platform::Sprite* bg = gorakBackgroundSprite.Get()) {
    bg->color = discovered ? platform::Color::White() : darkenedBackgroundColor;
  }
}

void GorakCardInfoPanel::UpdateBonus() {
  const GorakCardModel* cards = GorakCardModel::instance();
  const GorakCardInfo* info = cards ? cards->Find(card) : nullptr;
  if (!info) return;
  const BonusModel* bonuses = BonusModel::instance();
  const std::string name = bonuses ? bonuses->GetBonusDisplayStringPostfix(info->bonusType) : std::string();
  if (TooltipButton* tip = tooltipButton.Get()) {
    tip->Init(name, bonuses ? bonuses->GetBonusDescDisplayString(info->bonusType) : std::string());
  }
  SetSprite(bonusIcon, "Artifact-" + std::string(EnumName(info->bonusIcon)) + "Icon");
  // An undiscovered card has its bonus named without an amount.
  SetText(bonusText, info->IsDiscovered() ? cards->GetBonusString(card) : name);
  SetText(nextBonusText, cards->GetNextBonusString(card));
}

// Walks the siblings from the row's present place, so it follows a sort made while the panel is
// open. With rows A, B hidden and C, a step right from A passes B and returns C. Null at either
// end is what turns an arrow off.
GorakCardListItem* GorakCardInfoPanel::GetListItemAtOffset(int offset) const {
  const GorakCardListItem* row = listItem.Get();
  const platform::Transform* container = row ? row->transform()->parent() : nullptr;
  if (!container) return nullptr;
  const int count = container->childCount();
  int at = row->transform()->GetSiblingIndex() + offset;
  const int step = offset <= 0 ? -1 : 1;
  // The collection's display order: slots the filter hides are passed over.
  for (; at >= 0 && at < count; at += step) {
    GameObject* go = container->GetChild(at)->gameObject();
    if (!go->activeSelf()) continue;
    if (auto* next = go->GetComponent<GorakCardListItem>()) return next;
  }
  return nullptr;
}

void GorakCardInfoPanel::Awake() {
  PanelScript::Awake();
  // The battle would recolour the monster shown here through the look they share.
  if (MonsterController* battle = MonsterController::instance()) battle->EnableSettingMonsterColor(false);
}

void GorakCardInfoPanel::Start() {
  PanelScript::Start();
  if (platform::Button* b = levelUpButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      // Nothing is redrawn here: the level may change only after the model has done its part, and
      // the upgrade event then draws the card.
      if (GorakCardModel* cards = GorakCardModel::instance()) cards->TryUpgrade(card);
    }));
  }
  for (int offset : {-1, 1}) {
    if (platform::Button* b = (offset < 0 ? leftButton : rightButton).Get()) {
      connections_.push_back(b->onClick.Connect([this, offset] {
        PlayTap();
        if (GorakCardListItem* next = GetListItemAtOffset(offset)) Init(next);
      }));
    }
  }
  if (GorakCardModel* cards = GorakCardModel::instance()) {
    connections_.push_back(cards->GorakCardUpgradedEvent.Connect([this](GorakCardInfo& info) {
      // The event tells of any card raised, so others are filtered out.
      if (info.gorakId == card) Redraw();
    }));
  }
}

void GorakCardInfoPanel::OnDestroy() {
  connections_.clear();
  // The view goes with the panel.
  ReleaseMonster(false);
  // Handed back after ReleaseMonster has set the sprites to white, so the battle colours them from
  // a plain state.
  if (MonsterController* battle = MonsterController::instance()) battle->EnableSettingMonsterColor(true);
  PanelScript::OnDestroy();
}

// Draws texts, progress, level-up button and arrows for the current card, and leaves the monster
// alone. That lets an upgrade redraw the panel without building the body again.
void GorakCardInfoPanel::Redraw() {
  const GorakCardModel* cards = GorakCardModel::instance();
  const GorakCardInfo* info = cards ? cards->Find(card) : nullptr;
  if (!info) return;
  const bool discovered = info->IsDiscovered();
  const std::string rarity(EnumName(info->rarity));
  SetText(nameText, cards->GetNameString(card));
  SetText(levelTextTop, L("LEVEL_NO_FORMAT"));
  SetText(levelText, cards->GetDisplayLevelString(card));
  SetText(progressText, cards->GetUpgradeProgressString(card));
  sliderValue = std::clamp(cards->GetUpgradePercent(card), 0.0f, 1.0f);
  if (platform::Sprite* fill = sliderFillSprite.Get()) {
    fill->size = {sliderWidth * sliderValue, fill->size.y};
    fill->color = cards->GetRarityColor(info->rarity);
    const platform::Vector3 at = fill->transform()->localPosition();
    // Keeps the left end of the bar in place as its width changes, as on the collection's rows;
    // the template's height and depth stay.
    fill->transform()->SetLocalPosition({-sliderWidth * (1 - sliderValue) / 2, at.y, at.z});
  }
  SetSprite(starSprite, discovered ? "MonsterInfo_Level" + rarity : std::string("MonsterInfo_LevelGray"));
  UpdateBonus();
  SetText(descriptionText, cards->GetDescriptionString(card));
  const bool can = cards->CanUpgrade(card);
  if (platform::Button* b = levelUpButton.Get()) b->interactable = can;
  SetSprite(buttonSprite, can ? "MonsterInfo_LevelUp" + rarity : std::string("MonsterInfo_LevelUpGray"));
  SetText(buttonText, Tinted(L("LEVEL_UP"), can ? buttonTextColorEnabled : buttonTextColorDisabled));
  Show(buttonNotification, can);
  // Asks the same search that a press uses, so an arrow is usable exactly when there is a card to
  // go to.
  const bool left = GetListItemAtOffset(-1) != nullptr;
  const bool right = GetListItemAtOffset(1) != nullptr;
  if (platform::Button* b = leftButton.Get()) b->interactable = left;
  if (platform::Button* b = rightButton.Get()) b->interactable = right;
  if (platform::Sprite* s = leftButtonSprite.Get()) s->color = left ? enabledArrowsColor : disabledArrowsColor;
  if (platform::Sprite* s = rightButtonSprite.Get()) s->color = right ? enabledArrowsColor : disabledArrowsColor;
}

// Types whose total is zero or less are left out. The order is that of the model's map, so the
// rows keep their order between openings.
std::vector<BonusType> GorakCardStatsPanel::ShownTypes() {
  std::vector<BonusType> shown;
  const GorakCardModel* cards = GorakCardModel::instance();
  if (!cards) return shown;
  for (const auto& [type, info] : cards->BonusInfos) {
    if (info.bonusTotal > ZVDouble::Zero) shown.push_back(type);
  }
  return shown;
}

GorakCardStatListItem* GorakCardStatListItem::Create(GameObject* parent, float width) {
  if (parent == nullptr) return nullptr;
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("GorakCardStatListItem", parent);
  go->SetLayer(parent->layer());
  auto* row = go->AddComponent<GorakCardStatListItem>();
  row->background = ScreenKit::Box(go, "UICollection", "white", {width, 0.46f}, platform::Color::White());
  GameObject* babies = GameObject::Create("BabyParent", go);
  babies->SetLayer(go->layer());
  babies->transform()->SetLocalPosition({-width / 2 + 0.25f, 0, -0.01f});
  row->babyParent = babies;
  GameObject* text = GameObject::Create("TextParent", go);
  text->SetLayer(go->layer());
  text->transform()->SetLocalPosition({0, 0, -0.01f});
  row->textParent = text;
  row->textMesh = ScreenKit::Text(text, "Text", {width / 2 - 1.2f, 0, 0}, {2.3f, 0.4f}, 0.17f,
                                  platform::TextAnchor::MiddleRight);
  PanelTemplates::DrawWithPanel(go);
  return row;
}

void GorakCardStatListItem::Init(const GorakCardModel::GorakCardBonusInfo& bonusInfo) {
  bonusType = bonusInfo.bonusType;
  const GorakCardModel* cards = GorakCardModel::instance();
  for (const auto& [id, amount] : bonusInfo.contributions) {
    if (!cards || !cards->Find(id)) continue;
    GorakCardBabyUI* baby = GorakCardBabyUI::Create(babyParent.Get(), {0.36f, 0.36f});
    if (!baby) continue;
    // Placed by the number of figures made so far and not by the loop's count, so a card that is
    // skipped leaves no gap. The third figure stands at twice the spacing.
    baby->transform()->SetLocalPosition({figureSpacing * static_cast<float>(figures.size()), 0, 0});
    baby->Init(id, GorakCardBabyUI::BabyUIType::Stats);
    figures.emplace_back(baby);
  }
  // Rows alternate their colours down the list.
  if (platform::Sprite* bg = background.Get(); bg && !backgroundColors.empty()) {
    // The colour follows the row's place among its siblings, so the row has to be under its parent
    // before Init runs; Create sees to that.
    const size_t place = static_cast<size_t>(transform()->GetSiblingIndex());
    bg->color = backgroundColors[place % backgroundColors.size()];
  }
  const BonusModel* bonuses = BonusModel::instance();
  SetText(textMesh, bonuses ? bonuses->GetBonusDisplayString(bonusInfo.bonusTotal, bonusInfo.bonusType, "")
                            : std::string());
  // The text comes after the figures.
  if (GameObject* text = textParent.Get()) {
    text->transform()->SetSiblingIndex(transform()->childCount() - 1);
  }
}

void GorakCardStatsPanel::Start() {
  PanelScript::Start();
  SetTitle("GORAK_CARD_STATS_PANEL_TITLE");
  SetText(statsText, L("GORAK_CARD_STATS_PANEL_DESC"));
  const GorakCardModel* cards = GorakCardModel::instance();
  GameObject* parent = listItemParent.Get();
  if (!cards || !parent) return;
  for (BonusType type : ShownTypes()) {
    GorakCardStatListItem* row = GorakCardStatListItem::Create(parent, rowWidth);
    if (!row) continue;
    // Each row hangs one rowHeight below the last, counted by the rows already added.
    row->transform()->SetLocalPosition({0, -rowHeight * static_cast<float>(rows.size()), 0});
    // at throws for an unknown key, but the types come from ShownTypes, which read them from this
    // same map.
    row->Init(cards->BonusInfos.at(type));
    rows.emplace_back(row);
  }
}

GorakCardInfoPanel* PanelFactory::CreateGorakCardInfoPanel(GorakCardListItem* row) {
  if (row == nullptr) return nullptr;
  return Open<GorakCardInfoPanel>({.path = GorakCardInfoPanel::kTemplatePath, .title = "GORAK_CARD_INFO"},
                                  [&](GorakCardInfoPanel& panel) { panel.Init(row); });
}

GorakCardStatsPanel* PanelFactory::CreateGorakCardStatsPanel() {
  return Open<GorakCardStatsPanel>(
      {.path = GorakCardStatsPanel::kTemplatePath, .title = "GORAK_CARD_STATS_PANEL_TITLE"});
}
