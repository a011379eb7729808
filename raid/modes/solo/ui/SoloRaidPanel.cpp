/*
 * Builds the solo raid tower's screens in code: the tower panel with its rows, portals and
 * leaderboards, the downtime countdown and the help text. Template builders are registered under
 * prefab paths during static initialization, the factories at the end open panels from those
 * paths, and hooks let the model open the same panels. Builders assign child handles first; Init
 * and Start then fill them from SoloRaidModel, which holds the shared state: current world, last
 * completed floor and closing times. A tap on a row goes to the server through the model and ends
 * in the preview panel or an error. Repeating one-second timers move portals and texts between the
 * open, timed out and closed phases, and server callbacks go through handles because a panel may
 * be gone when the reply comes.
 */
#include "raid/modes/solo/ui/SoloRaidPanel.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>

#include "clan/ClanHooks.h"
#include "clan/ClanMember.h"
#include "foundation/NetFormat.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVDouble.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "player/bonus/BonusModel.h"
#include "raid/modes/solo/ui/SoloRaidLeaderboardHooks.h"
#include "raid/modes/solo/ui/SoloRaidPreviewPanel.h"
#include "server/api/ProfileAPI.h"
#include "telemetry/datawarehouse/TelemetrySources.h"
#include "ui/OptionSelector.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"

namespace {

using platform::GameObject;
using PanelKit::L;

constexpr const char* kLog = "solo_raid";
constexpr const char* kCollection = "SoloRaidCollection";
constexpr const char* kRewardIcons = "RewardRevealCollection";
constexpr const char* kAvatarIcons = "AvatarCollection";
constexpr platform::Color kTabTint{0.3f, 0.3f, 0.55f, 1};
// The tower's view: from under the tabs to over the own ranked time.
constexpr float kListWidth = 4.9f;
constexpr float kListHeight = 5.7f;
// The top edge is fixed at 2.3 and the centre follows from the height: 2.3 - 2.85 = -0.55. A
// change of height therefore moves the bottom edge alone, which now lies at -3.4.
constexpr float kListCentre = 2.3f - kListHeight / 2;

// May be null, so callers here test the result before they use it. Callbacks ask again instead of
// keeping the pointer across a server request.
SoloRaidModel* Model() { return SoloRaidModel::instance(); }

std::string Formatted(const char* id, const std::string& arg) { return ZVTool::Format(L(id), arg); }

void Alert(const char* title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

// A name as it was sent: shown inside a no-markup span, whose own end tag it cannot contain.
std::string Verbatim(const std::string& name) {
  // An end tag found in the name is cut after its first two characters, the span is closed and
  // reopened there, and the rest of the tag continues in the new span. Neither half is then a
  // complete tag, so the name prints as typed and cannot switch markup back on.
  std::string out = "<noparse>";
  std::size_t from = 0;
  for (std::size_t at; (at = name.find("</noparse>", from)) != std::string::npos; from = at + 2) {
    out += name.substr(from, at + 2 - from) + "</noparse><noparse>";
  }
  // The tail after the last cut, or the whole name when it holds no end tag. An empty name gives
  // an empty span.
  return out + name.substr(from) + "</noparse>";
}

RichTextLabel* Label(GameObject* parent, const char* name, platform::Vector3 at, platform::Vector2 size, float font) {
  return PanelTemplates::AddLabel(parent, name, at, size, font)->GetComponent<RichTextLabel>();
}

platform::Button* TabButton(GameObject* parent, const char* name, platform::Vector3 at, const char* text) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, {1.8f, 0.45f}, kTabTint);
  PanelTemplates::FitCaption(go);
  if (auto* t = go->GetComponentInChildren<RichTextLabel>()) t->SetText(L(text));
  return go->GetComponent<platform::Button>();
}

// ---- templates ----

GameObject* BuildPanel(GameObject* parent) {
  // Components are added before their handles are assigned, while for example
  // SoloRaidLeaderboardSubpanel::Awake connects clanButton, worldButton and allButton. The scope
  // has to cover the whole build so that Awake finds those handles set.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SoloRaidPanel", parent);
  auto* panel = root->AddComponent<SoloRaidPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.size = {5.2f, 8.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->worldText = Label(box, "World", {0, 3.5f, -0.1f}, {4.4f, 0.4f}, 0.24f);
  panel->timerText = Label(box, "Timer", {0, 3.1f, -0.1f}, {4.4f, 0.35f}, 0.16f);
  panel->portalsTab = TabButton(box, "PortalsTab", {-1.0f, 2.6f, -0.1f}, "SOLO_RAID");
  panel->leaderboardTab = TabButton(box, "LeaderboardTab", {1.0f, 2.6f, -0.1f}, "LEADERBOARD");
  GameObject* noConnection = PanelKit::AddGroup(panel->leaderboardTab.Get()->gameObject(),
                                                "ConnectionIcon", {0.8f, 0.16f, -0.05f});
  auto* icon = noConnection->AddComponent<platform::Sprite>();
  icon->SetSprite(platform::SpriteCollection::Get("ClanCollection"), "clanNoConnection");
  icon->size = {0.26f, 0.26f};
  icon->showName = false;
  icon->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // Alpha starts at zero, so the icon is invisible until FlashConnectionIcon fades it from opaque
  // back to transparent.
  icon->color = {1, 1, 1, 0};
  panel->leaderboardConnectionIcon = icon;
  // Of the two main tabs this one gets a LeaderboardButton, because a failed leaderboard request
  // flashes the icon on it. Attach returns null for a null button, and the panel's handle then
  // stays empty.
  if (LeaderboardButton* tab = LeaderboardButton::Attach(panel->leaderboardTab.Get())) {
    tab->connectionIcon = icon;
    panel->leaderboardTabButton = tab;
  }
  // The help button in the corner across from the close button, as the other panels have it: it
  // hung past the panel's side.
  {
    GameObject* help = PanelTemplates::AddButton(box, "InfoButton", {-2.25f, 3.95f, -0.1f}, {0.5f, 0.5f}, kTabTint);
    if (auto* t = help->GetComponentInChildren<RichTextLabel>()) t->SetText("?");
    panel->infoButton = help->GetComponent<platform::Button>();
  }
  // The world's background fills the tower's view, behind the rows that scroll over it.
  panel->backgroundHolder = PanelKit::AddGroup(box, "BackgroundHolder", {0, kListCentre, -0.05f});
  PanelKit::ScrollList list = PanelKit::AddVerticalScrollList(
      box, "ScrollCanvas", {0, kListCentre, -0.1f}, {kListWidth, kListHeight});
  // The content object holds the rows and is what OnTabChanged hides. The view is kept separately
  // because ScrollToStart sets its position directly.
  panel->scrollRect = list.view;
  panel->listItemsContainer = list.content;
  // Beside the frame's cancel button, under the list.
  panel->leaderboardTimerHolder = PanelKit::AddGroup(
      box, "LeaderboardTimer", {1.2f, kListCentre - kListHeight / 2 - 0.38f, -0.1f});
  auto* ownTime = panel->leaderboardTimerHolder.Get()->AddComponent<SoloRaidLeaderboardTimeText>();
  ownTime->timeText =
      Label(panel->leaderboardTimerHolder.Get(), "Text", {0, 0, 0}, {2.4f, 0.5f}, 0.15f);
  // Indexed by world variant minus one in SoloRaidPanel::Init. A fifth background variant needs a
  // fifth colour here, otherwise Init logs an error and leaves the background untinted.
  panel->worldBackgroundColors = {{0.62f, 0.58f, 0.95f, 1},
                                  {0.5f, 0.85f, 0.95f, 1},
                                  {0.98f, 0.68f, 0.55f, 1},
                                  {0.6f, 0.92f, 0.62f, 1}};
  GameObject* boardGO = PanelKit::AddGroup(box, "Leaderboard", {0, 2.0f, -0.1f});
  auto* board = boardGO->AddComponent<SoloRaidLeaderboardSubpanel>();
  // The three boards occupy the same place under one group. SoloRaidLeaderboardSubpanel::Select
  // keeps one of them active at a time.
  board->clanLeaderboard = SoloRaidLeaderboard::Build(boardGO, "ClanLeaderboard");
  board->worldLeaderboard = SoloRaidLeaderboard::Build(boardGO, "WorldLeaderboard");
  board->allLeaderboard = SoloRaidLeaderboard::Build(boardGO, "AllLeaderboard");
  board->leaderboardDescriptionText =
      Label(boardGO, "Description", {0, -0.45f, 0}, {4.4f, 0.3f}, 0.13f);
  board->clanButton = TabButton(boardGO, "ClanButton", {-1.5f, -0.05f, 0}, "CLAN");
  board->worldButton = TabButton(boardGO, "WorldButton", {0, -0.05f, 0}, "WORLD");
  board->allButton = TabButton(boardGO, "AllButton", {1.5f, -0.05f, 0}, "ALL");
  board->clanLeaderboardButton = LeaderboardButton::Attach(board->clanButton.Get());
  board->worldLeaderboardButton = LeaderboardButton::Attach(board->worldButton.Get());
  board->allLeaderboardButton = LeaderboardButton::Attach(board->allButton.Get());
  panel->leaderboardSubpanel = board;
  // The panel opens on the portals tab, so the boards stay hidden and unfilled until OnTabChanged
  // requests them.
  boardGO->SetActive(false);
  return root;
}

GameObject* BuildDowntime(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SoloRaidDowntimePanel", parent);
  auto* panel = root->AddComponent<SoloRaidDowntimePanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  panel->timerText = Label(panel->panelGO.Get(), "Timer", {0, 0, -0.1f}, {4.4f, 0.6f}, 0.22f);
  return root;
}

GameObject* BuildHelp(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SoloRaidHelpPanel", parent);
  auto* panel = root->AddComponent<SoloRaidHelpPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.size = {5.0f, 7.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The two arrays run in parallel and the loop's count of 5 has to match both. Adding a section
  // means extending both arrays, the count, and the table in SoloRaidHelpPanel::Fill.
  platform::Handle<RichTextLabel>* texts[] = {&panel->summaryText, &panel->attemptsText,
                                              &panel->worldsText, &panel->decksText,
                                              &panel->avatarsText};
  const char* names[] = {"Summary", "Attempts", "Worlds", "Decks", "Avatars"};
  // Sections are 1.15 high and placed 1.25 apart, leaving gaps of 0.1: their centres run 2.6,
  // 1.35, 0.1, -1.15 and -2.4.
  for (int i = 0; i < 5; ++i) {
    *texts[i] = Label(box, names[i], {0, 2.6f - 1.25f * static_cast<float>(i), -0.1f},
                      {4.4f, 1.15f}, 0.16f);
  }
  return root;
}

// A world variant's background: its skyline, drawn light for the world's colour to tint.
template <int V>
GameObject* BuildBackground(GameObject* parent) {
  // The variant is a template parameter because a registration stores a builder that takes just
  // the parent. The number also picks the frame, so BuildBackground<3> draws
  // soloRaidWorldBackground3.
  GameObject* go = PanelKit::AddGroup(parent, "Background" + std::to_string(V));
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = {kListWidth, kListHeight};
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection),
                    "soloRaidWorldBackground" + std::to_string(V));
  return go;
}

const platform::TemplateRegistration kBackgrounds[] = {
    {"Prefabs/SoloRaid/World1/Background", BuildBackground<1>},
    {"Prefabs/SoloRaid/World2/Background", BuildBackground<2>},
    {"Prefabs/SoloRaid/World3/Background", BuildBackground<3>},
    {"Prefabs/SoloRaid/World4/Background", BuildBackground<4>}};
const platform::TemplateRegistration kPanel("Prefabs/SoloRaid/SoloRaidPanel", BuildPanel);
const platform::TemplateRegistration kDowntime("Prefabs/SoloRaid/SoloRaidDowntimePanel", BuildDowntime);
const platform::TemplateRegistration kHelp("Prefabs/SoloRaid/SoloRaidHelpPanel", BuildHelp);

// The model opens the screens through these; they hold for the whole process.
const bool kScreensFilled = [] {
  // The lambda is called for its side effect while static objects are initialized; the bool merely
  // gives that call a place to run. The hooks are therefore filled before a tower can be opened
  // from normal program flow.
  SoloRaidScreenHooks::Get().openTowerPanel = [] { PanelFactory::CreateSoloRaidPanel(); };
  SoloRaidScreenHooks::Get().openDowntimePanel = [](DateTime at) { PanelFactory::CreateSoloRaidDowntimePanel(at); };
  SoloRaidScreenHooks::Get().openPreviewPanel = [](int worldId, int floorId) {
    SoloRaidModel* model = Model();
    // The preview needs the floor's portal info, which comes from the model, so without a model
    // the request is dropped.
    if (model) PanelFactory::CreateSoloRaidPreviewPanel(worldId, floorId, model->GetPortalInfo(floorId));
  };
  return true;
}();

}  // namespace

// ---- portal ----

namespace {

platform::Sprite* AddSprite(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, const std::string& frame) {
  GameObject* go = PanelKit::AddGroup(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // The tower's own collection even before a frame is chosen: the decorations are looked up in it.
  sprite->SetCollection(platform::SpriteCollection::Get(kCollection));
  // An empty frame marks a sprite whose picture depends on the world. SetUpDifficultyArt chooses
  // it once the portal knows its world.
  if (!frame.empty()) sprite->SetSprite(frame);
  return sprite;
}

// The glow behind a portal, in its difficulty's colour.
constexpr platform::Color kDifficultyGlow[SoloRaidPortalScript::kDifficultyVariants] = {
    {0.47f, 0.78f, 0.47f, 0.7f},
    {0.9f, 0.78f, 0.27f, 0.7f},
    {0.93f, 0.5f, 0.2f, 0.7f},
    {0.82f, 0.2f, 0.24f, 0.7f}};

GameObject* BuildGlow(GameObject* parent, int difficulty) {
  GameObject* go = PanelKit::AddGroup(parent, "PortalGlow" + std::to_string(difficulty));
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = {1.0f, 1.0f};
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  sprite->SetSprite(platform::SpriteCollection::Get(kRewardIcons), "glow");
  // Difficulties count from 1 and the colour table from 0, so the argument must lie between 1 and
  // kDifficultyVariants. The registered builders pass 1 to 4.
  sprite->color = kDifficultyGlow[difficulty - 1];
  return go;
}

// A portal of a variant (0: the farming portal): its three looks, and for a tower portal the
// places of its difficulty and world art.
GameObject* BuildPortal(GameObject* parent, int variant) {
  // Handles such as button and farmingTimer are set after AddComponent, so Awake has to wait until
  // the whole portal is put together.
  platform::DeferAwakeScope defer;
  const bool farming = variant == 0;
  // The button's own face is fully transparent and serves as the tap area. The visible portal
  // comes from the child groups added below.
  GameObject* go = PanelTemplates::AddButton(
      parent, farming ? "SoloRaidPortalFarming" : "SoloRaidPortal" + std::to_string(variant),
      {0, 0, 0}, {0.62f, 0.8f}, {1, 1, 1, 0});
  auto* portal = go->AddComponent<SoloRaidPortalScript>();
  portal->portalVariant = variant;
  portal->button = go->GetComponent<platform::Button>();
  const std::string stem = farming ? "soloPortalFarming" : "soloPortal" + std::to_string(variant);
  GameObject* effects = PanelKit::AddGroup(go, "ActiveEffects", {0, 0, 0.03f});
  portal->activeEffects = effects;
  // The farming portal has no difficulty or world art, so the related handles stay null.
  // SetUpDifficultyArt is skipped for it, and UpdateDecorationColors returns early on the null
  // decorations.
  if (!farming) {
    portal->portalGlowHolder = PanelKit::AddGroup(effects, "GlowHolder", {0, 0, 0.01f});
    portal->groundGlowSprite = AddSprite(effects, "GroundGlow", {0, -0.36f, 0}, {0.8f, 0.3f}, "");
    // Sparks of the difficulty's skull round the portal, one set per difficulty.
    for (int d = 1; d <= SoloRaidPortalScript::kDifficultyVariants; ++d) {
      GameObject* sparks =
          PanelKit::AddGroup(effects, "SkullParticles" + std::to_string(d), {0, 0, -0.01f});
      // Set d holds d + 1 sparks, so harder floors get more: two for difficulty 1, five for
      // difficulty 4.
      for (int i = 0; i < d + 1; ++i) {
        // Angles are in radians and spread the sparks over the upper part of an ellipse around the
        // portal. For d = 1 they are 0.6 and 0.6 + 1.9 / 2 = 1.55; for d = 4 they run from 0.6 to
        // 2.12.
        const float angle = 0.6f + 1.9f * static_cast<float>(i) / static_cast<float>(d + 1);
        AddSprite(sparks, "Spark", {0.42f * std::cos(angle), 0.46f * std::sin(angle) - 0.05f, 0},
                  {0.1f, 0.1f}, "iconDifficulty" + std::to_string(d));
      }
      // Hidden until SetUpDifficultyArt selects one set. The sets are appended in order of
      // difficulty, so index k belongs to difficulty k + 1, which ShownSkullParticle relies on.
      sparks->SetActive(false);
      portal->skullParticles.emplace_back(sparks);
    }
  }
  // The locked, active and completed looks are stacked in the same place, and SetState shows the
  // one that fits. The timed out state has no group of its own and reuses the active one with
  // another frame.
  GameObject* locked = PanelKit::AddGroup(go, "LockedPortal", {0, 0, -0.01f});
  AddSprite(locked, "Picture", {0, 0, 0}, {0.6f, 0.8f}, stem + "Locked");
  GameObject* active = PanelKit::AddGroup(go, "ActivePortal", {0, 0, -0.01f});
  portal->activePortalSprite =
      AddSprite(active, "Picture", {0, 0, 0}, {0.6f, 0.8f}, stem + "Active");
  GameObject* completed = PanelKit::AddGroup(go, "CompletedPortal", {0, 0, -0.01f});
  AddSprite(completed, "Picture", {0, 0, 0}, {0.6f, 0.8f}, stem + "Completed");
  portal->lockedPortal = locked;
  portal->activePortal = active;
  portal->completedPortal = completed;
  if (!farming) {
    // The skull sits inside the active and locked groups, so it appears and vanishes with them.
    // The completed look has none.
    portal->activeSkullSprite = AddSprite(active, "Skull", {0, -0.3f, -0.02f}, {0.22f, 0.22f}, "");
    portal->lockedSkullSprite = AddSprite(locked, "Skull", {0, -0.3f, -0.02f}, {0.22f, 0.22f}, "");
    portal->topDecorationSprite =
        AddSprite(go, "TopDecoration", {0, 0.46f, -0.03f}, {0.62f, 0.17f}, "");
    portal->bottomDecorationSprite =
        AddSprite(go, "BottomDecoration", {0, -0.46f, -0.03f}, {0.62f, 0.17f}, "");
  }
  GameObject* glow = PanelKit::AddGroup(go, "Highlight", {0, 0, 0.02f});
  auto* glowSprite = glow->AddComponent<platform::Sprite>();
  glowSprite->size = {1.0f, 1.0f};
  glowSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  glowSprite->SetSprite(platform::SpriteCollection::Get(kRewardIcons), "glow");
  portal->highlight = glow;
  // Off until ToggleHighlight turns it on.
  glow->SetActive(false);
  if (farming) {
    // The reset countdown stands over the portal.
    auto* timer = go->AddComponent<SoloRaidFarmingTimer>();
    timer->portal = portal;
    GameObject* countdown = PanelKit::AddGroup(go, "FarmingTimer", {0, 0.5f, -0.04f});
    timer->root = countdown;
    timer->timerText = Label(countdown, "Text", {0, 0, 0}, {1.6f, 0.24f}, 0.11f);
    // The countdown stays hidden until SoloRaidFarmingTimer::Tick finds the portal locked with the
    // reset still ahead.
    countdown->SetActive(false);
    portal->farmingTimer = timer;
  }
  return go;
}

template <int V>
GameObject* BuildPortalVariant(GameObject* parent) {
  return BuildPortal(parent, V);
}
template <int D>
GameObject* BuildGlowVariant(GameObject* parent) {
  return BuildGlow(parent, D);
}

// Keys are made with TemplatePath so that registration and the lookup in TryCreate cannot drift
// apart. The floor argument 1 just selects the tower branch of that method, while the first
// entry's floor selects the farming branch, where the variant does not enter the path.
const platform::TemplateRegistration kPortals[] = {
    {SoloRaidPortalScript::TemplatePath(0, SoloRaidModel::FARMING_FLOOR_ID), BuildPortalVariant<0>},
    {SoloRaidPortalScript::TemplatePath(1, 1), BuildPortalVariant<1>},
    {SoloRaidPortalScript::TemplatePath(2, 1), BuildPortalVariant<2>},
    {SoloRaidPortalScript::TemplatePath(3, 1), BuildPortalVariant<3>},
    {SoloRaidPortalScript::TemplatePath(4, 1), BuildPortalVariant<4>},
    {SoloRaidPortalScript::TemplatePath(5, 1), BuildPortalVariant<5>}};
const platform::TemplateRegistration kGlows[] = {
    {"Prefabs/SoloRaid/Portals/Glows/PortalGlow1", BuildGlowVariant<1>},
    {"Prefabs/SoloRaid/Portals/Glows/PortalGlow2", BuildGlowVariant<2>},
    {"Prefabs/SoloRaid/Portals/Glows/PortalGlow3", BuildGlowVariant<3>},
    {"Prefabs/SoloRaid/Portals/Glows/PortalGlow4", BuildGlowVariant<4>}};

}  // namespace

// The farming floor has one look whatever the world, so its path ignores the variant. For a tower
// floor in variant 3 the path ends in SoloRaidPortal3.
std::string SoloRaidPortalScript::TemplatePath(int variant, int floor) {
  return SoloRaidModel::IsFarmingFloor(floor)
             ? "Prefabs/SoloRaid/Portals/SoloRaidPortalFarming"
             : "Prefabs/SoloRaid/Portals/SoloRaidPortal" + std::to_string(variant);
}

// Makes and places the portal but leaves its art and state alone; the caller must still run Init
// and SetState. Returns null without a parent, without a registered template for the variant, or
// when the instance lacks the portal component. Without a model it falls back to variant 1.
SoloRaidPortalScript* SoloRaidPortalScript::TryCreate(int worldId, int floor, GameObject* parent,
                                                      platform::Vector3 at) {
  const SoloRaidModel* model = Model();
  const int variant = model ? model->GetPortalVariant(worldId) : 1;
  const std::string path = TemplatePath(variant, floor);
  if (!parent || !platform::Templates::Has(path)) return nullptr;
  GameObject* go = platform::Templates::Instantiate(path, parent);
  SoloRaidPortalScript* portal = go ? go->GetComponent<SoloRaidPortalScript>() : nullptr;
  if (!portal) return nullptr;
  go->transform()->SetLocalPosition(at);
  portal->floorId = floor;
  return portal;
}

// Turns a difficulty counted from 1 into an index: difficulty 3 of four sets gives 2, and a
// difficulty below 1 gives 0. The inner max keeps the upper bound from falling below the lower
// one, which std::clamp requires. A result equal to the count matches no set, so the caller then
// shows none.
int SoloRaidPortalScript::ShownSkullParticle(int difficulty, int count) {
  return std::clamp(difficulty - 1, 0, std::max(0, count));
}

// Can run again on a living portal: OnPortalTapped does so after a floor is entered. The art is
// replaced rather than added to and the timer restarts. The state is not chosen here; that is left
// to the row and the timer.
void SoloRaidPortalScript::Init(int worldId, int floor, SoloRaidFloorListItem* row) {
  floorId = floor;
  if (!SoloRaidModel::IsFarmingFloor(floor)) SetUpDifficultyArt(worldId);
  // Only the farming portal is built with a timer, so this does nothing for tower floors. The row
  // is passed because the timer later switches its reward groups.
  if (SoloRaidFarmingTimer* timer = farmingTimer.Get(); timer && row) timer->Init(row);
}

// Dresses the portal for the world's difficulty variant (glow, skulls, sparks) and its world
// variant (decorations). Art that cannot be found is logged or hidden, and the portal stays
// usable.
void SoloRaidPortalScript::SetUpDifficultyArt(int worldId) {
  const SoloRaidModel* model = Model();
  if (!model) return;
  const int d = model->GetDifficultyVariant(worldId);
  if (GameObject* holder = portalGlowHolder.Get()) {
    // The previous glow goes first, so a repeated Init does not stack several glows behind one
    // portal.
    for (platform::Transform* child : holder->transform()->children())
      GameObject::Destroy(child->gameObject());
    const std::string path = "Prefabs/SoloRaid/Portals/Glows/PortalGlow" + std::to_string(d);
    if (!platform::Templates::Has(path) || !platform::Templates::Instantiate(path, holder)) {
      platform::LogError(kLog, "Missing portal glow " + path);
    }
  }
  const std::pair<platform::Handle<platform::Sprite>*, std::string> skulls[] = {
      {&groundGlowSprite, ZVTool::Format("iconPortalFloorGlow{0}", d)},
      {&activeSkullSprite, ZVTool::Format("iconDifficulty{0}", d)},
      {&lockedSkullSprite, ZVTool::Format("iconDifficulty{0}Inactive", d)}};
  for (const auto& [sprite, name] : skulls) {
    // A null sprite is a place this portal does not have and is skipped silently. A present sprite
    // whose frame is missing from the collection is logged.
    if (platform::Sprite* s = sprite->Get();
        s && !s->SetSprite(platform::SpriteCollection::Get(kCollection), name)) {
      platform::LogError(kLog, "Missing solo raid sprite " + name);
    }
  }
  // One spark set at most is switched on and the others are switched off, which also clears the
  // choice of an earlier call.
  const int shown = ShownSkullParticle(d, static_cast<int>(skullParticles.size()));
  for (std::size_t k = 0; k < skullParticles.size(); ++k) {
    PanelKit::Show(skullParticles[k], static_cast<int>(k) == shown);
  }
  platform::Sprite* top = topDecorationSprite.Get();
  platform::Sprite* bottom = bottomDecorationSprite.Get();
  if (top && bottom) {
    const int v = model->GetWorldVariant(worldId);
    // AddSprite gave the decoration its collection even without a frame, which is what makes this
    // lookup possible. The bottom decoration uses the same collection.
    platform::SpriteCollection* collection = top->collection();
    const std::pair<platform::Sprite*, std::string> decorations[] = {
        {top, ZVTool::Format("iconTopDecoration{0}", v)},
        {bottom, ZVTool::Format("iconBottomDecoration{0}", v)}};
    for (const auto& [sprite, name] : decorations) {
      const bool found = sprite->SetSprite(collection, name);
      // A variant without a decoration frame is accepted without an error: the sprite is hidden. A
      // later call that finds a frame shows it again.
      sprite->gameObject()->SetActive(found);
    }
    // Has to follow the loop, which may have switched the decorations on. For a completed portal
    // this call hides them again.
    UpdateDecorationColors();
  }
}

void SoloRaidPortalScript::ToggleHighlight(bool shown) {
  PanelKit::Show(highlight, shown);
}

// The one place where a portal's state changes, so groups, picture and decorations stay in step
// with the field. Repeating the same state is harmless, which the panel's one-second timer relies
// on.
void SoloRaidPortalScript::SetState(SoloRaidPortalState s) {
  state = s;
  PanelKit::Show(lockedPortal, s == SoloRaidPortalState::Locked);
  PanelKit::Show(activePortal,
                 s == SoloRaidPortalState::Active || s == SoloRaidPortalState::TimedOut);
  PanelKit::Show(completedPortal, s == SoloRaidPortalState::Completed);
  // Active and TimedOut share a group. They differ in the effects, which run for Active alone, and
  // in the picture.
  if (s == SoloRaidPortalState::Active || s == SoloRaidPortalState::TimedOut) {
    PanelKit::Show(activeEffects, s == SoloRaidPortalState::Active);
    if (platform::Sprite* picture = activePortalSprite.Get()) {
      // The stem must match the one in BuildPortal, where the farming portal is variant 0. The
      // state's enumerator name completes the frame name, so renaming an enumerator would make
      // this look for another frame.
      const std::string stem =
          portalVariant == 0 ? "soloPortalFarming" : "soloPortal" + std::to_string(portalVariant);
      picture->SetSprite(platform::SpriteCollection::Get(kCollection),
                         stem + std::string(EnumName(s)));
    }
  }
  UpdateDecorationColors();
}

void SoloRaidPortalScript::UpdateDecorationColors() {
  platform::Sprite* top = topDecorationSprite.Get();
  platform::Sprite* bottom = bottomDecorationSprite.Get();
  // Tower portals are built with both decorations and the farming portal with neither, so a
  // missing one ends the work.
  if (!top || !bottom) return;
  for (platform::Sprite* sprite : {top, bottom}) {
    if (state == SoloRaidPortalState::Completed) {
      // Hiding is one-way here: leaving the completed state does not show the decorations again.
      // SetUpDifficultyArt is what reactivates them.
      sprite->gameObject()->SetActive(false);
      continue;
    }
    // A locked portal's decorations are dimmed like the portal itself; Active and TimedOut both
    // use full colour.
    sprite->color = state == SoloRaidPortalState::Locked ? disabledColor : platform::Color::White();
  }
}

// ---- rows ----

std::optional<std::vector<SoloRaidRowChoice>> ChooseSoloRaidRows(std::vector<int> floors, int worldVariant,
                                                                  int leftVariants, int rightVariants,
                                                                  std::uint64_t seed) {
  // Checked before any draw because pick takes a remainder by the number of variants, and a zero
  // would be a division by zero. Without a model of either side no rows are chosen at all.
  if (leftVariants <= 0 || rightVariants <= 0) {
    platform::LogError(kLog, ZVTool::Format("Solo Raid World {0} is missing {1} list item prefabs.", worldVariant,
                                            leftVariants <= 0 ? "Left" : "Right"));
    return std::nullopt;
  }
  // The highest floor comes first, so the tower reads from top to bottom. Sorting also makes the
  // draws independent of the order in which the floors were passed. The list is a by-value copy,
  // so the caller's order is untouched.
  std::sort(floors.begin(), floors.end(), std::greater<int>());
  // The tower's own generator: the same tower picks the same rows, and nothing else's draws
  // move it.
  std::mt19937_64 random(seed);
  auto pick = [&random](int count) {
    // A plain remainder of the engine's output gives the same numbers with every standard library.
    // The result of std::uniform_int_distribution is left to the implementation and could differ
    // between platforms.
    return static_cast<int>(random() % static_cast<std::uint64_t>(count));
  };
  std::vector<SoloRaidRowChoice> out;
  for (int f : floors) {
    // Sides alternate by parity: floors 3, 2, 1 become left, right, left. In the result 0 means
    // left and 1 means right.
    const bool left = f % 2 != 0;
    out.push_back({f, left ? 0 : 1, pick(left ? leftVariants : rightVariants)});
  }
  // The farming floor is added after the sorted floors, so it closes the tower at the bottom on
  // the right side. An empty floor list still yields this one row.
  out.push_back({SoloRaidModel::FARMING_FLOOR_ID, 1, pick(rightVariants)});
  return out;
}

// Fills the row from the model: number, portal, state and rewards. It can be called again, because
// the portal is reused, the tap connection renewed and the reward icons rebuilt. The handles,
// portalHolder above all, must be set before.
void SoloRaidFloorListItem::Init(int floor) {
  floorId = floor;
  SoloRaidModel* model = Model();
  if (!model) return;
  const bool farming = SoloRaidModel::IsFarmingFloor(floor);
  const bool playable = model->IsFloorPlayable(floor);
  if (RichTextLabel* n = floorNumberText.Get()) {
    // The farming row belongs to no tower floor, so a calendar icon takes the place of the number.
    n->SetText(farming ? ZVConst::TEXT_SPRITE_CALENDAR() : std::to_string(floor));
    n->label()->color = playable ? platform::Color::White() : floorNumberDimColor;
  }
  if (platform::Sprite* ring = floorNumberSprite.Get()) {
    ring->SetColor(playable ? platform::Color::White() : floorNumberDimColor);
  }
  SoloRaidPortalScript* p = portal.Get();
  if (!p) {
    p = SoloRaidPortalScript::TryCreate(model->WorldId, floor, portalHolder.Get(), {0, 0, 0});
    portal = p;
  }
  if (!p) {
    platform::LogError(kLog, "Portal creation failed on floor: " + std::to_string(floor));
    return;
  }
  p->Init(model->WorldId, floor, this);
  // Clearing before connecting keeps one handler per row. A second Init would otherwise make a
  // single tap send two requests.
  connections_.clear();
  if (platform::Button* b = p->button.Get())
    connections_.push_back(b->onClick.Connect([this] { OnPortalTapped(); }));
  // The farming floor has its own flag because it is repeated and stands outside the count of
  // completed floors. Tower floors are beaten in order, so with a last completed floor of 5,
  // floors 1 to 5 count as done.
  const bool completed = farming ? model->HasCompletedFarmingFloor : model->LastCompletedFloor >= floor;
  PanelKit::Show(playableGroup, playable);
  // Exactly one of the three groups is shown. A finished farming floor counts as locked, not
  // completed, because it opens again at its reset.
  PanelKit::Show(lockedGroup, !playable && (!completed || farming));
  PanelKit::Show(completedGroup, !playable && completed && !farming);
  if (playable) {
    p->SetState(SoloRaidPortalState::Active);
    // Once the leaderboard has closed, a floor that is still playable is set to the timed out look
    // right away. Passing through Active first makes no lasting difference, as the second call
    // replaces picture and effects.
    if (ZVTime::currentTimeUTC() > model->LeaderboardCloseTime) DisablePortal();
  } else {
    // Same rule as the groups above: the farming portal waits in Locked, which is also the state
    // in which its countdown is shown.
    p->SetState(!completed || farming ? SoloRaidPortalState::Locked : SoloRaidPortalState::Completed);
  }
  for (auto& item : rewardItems) {
    if (SoloRaidRewardListItem* i = item.Get()) GameObject::Destroy(i->gameObject());
  }
  rewardItems.clear();
  if (const RewardClass* reward = model->GetReward(model->WorldId, floor)) {
    const BonusModel* bonuses = BonusModel::instance();
    // Without a bonus model the multiplier is 1, and ViewOfReward then leaves card counts as they
    // are.
    const double mult =
        bonuses ? static_cast<double>(bonuses->GetBonus(BonusType::SoloRaidRaidCardMult)) : 1.0;
    const RewardView view = ViewOfReward(*reward, mult, model->BonusXpPool);
    // Writes the text but does not show the group. SoloRaidFarmingTimer::Tick decides on that once
    // the portal is open.
    if (view.bonusXpText) PanelKit::SetText(bonusXpText, *view.bonusXpText);
    GameObject* list = rewardList.Get();
    for (std::size_t i = 0; list && i < view.icons.size(); ++i) {
      SoloRaidRewardListItem* item =
          SoloRaidRewardListItem::Create(list, {0.45f * static_cast<float>(i), 0, -0.1f});
      item->Init(view.icons[i].first, view.icons[i].second);
      rewardItems.emplace_back(item);
    }
  }
  // Rewards are shown while they can still be earned: the floor is not completed and the
  // leaderboard has not closed. Otherwise the icons and the bonus XP group are both hidden.
  if (!model->IsFloorCompleted(floor) &&
      !(ZVTime::currentTimeUTC() > model->LeaderboardCloseTime)) {
    PanelKit::Show(rewardLayout, true);
  } else {
    SetRewardListActive(false, false);
  }
}

// Works out what a reward shows without touching the scene. Types and values are paired by index,
// and a type with a missing value gets an empty string. Entries that are left out leave no gap,
// because the icons are placed by their index in the result.
SoloRaidFloorListItem::RewardView SoloRaidFloorListItem::ViewOfReward(const RewardClass& reward,
                                                                      double raidCardMult,
                                                                      int bonusXpPool) {
  RewardView view;
  for (std::size_t i = 0; i < reward.RewardTypes.size(); ++i) {
    const RewardID type = reward.RewardTypes[i];
    std::string value = i < reward.RewardValues.size() ? reward.RewardValues[i].value_or("") : "";
    std::int64_t count = 0;
    // Card counts alone are multiplied, and only by a multiplier above 1. A value that is not a
    // 32-bit integer is shown as it came.
    if (type == RewardID::RaidCard && raidCardMult > 1 &&
        NetFormat::TryParseInteger(value, count, INT32_MIN, INT32_MAX)) {
      // Rounded up, but a product that only misses a whole number by the double's error (10 x
      // 1.1) stays that number.
      const double scaled = static_cast<double>(count) * raidCardMult;
      // The tolerance grows with the product and is at least 1e-9, so it absorbs rounding error
      // but no real fraction: 7 x 1.1 = 7.7 still becomes 8.
      const double shown = std::ceil(scaled - 1e-9 * std::max(1.0, std::fabs(scaled)));
      // The cast to long long is defined only while the value fits. The bound keeps well inside
      // that range, and larger counts go through ZVDouble.
      value = std::fabs(shown) < 1e15 ? std::to_string(static_cast<long long>(shown))
                                      : ZVDouble(shown).ToString();
    }
    if (type == RewardID::PlayerRaidXP) {
      // With an empty pool the XP reward disappears completely, both icon and text. With a pool of
      // 1 or more it yields the text here and an icon below.
      if (bonusXpPool < 1) continue;
      view.bonusXpText = "<size=85%>" + L("SOLO_RAID_BONUS_XP_POOL") + "</size>\n" +
                         ZVConst::COLORHEX_LEGENDARY + NetFormat::FormatInt(bonusXpPool, "N0") +
                         "</color>" + " XP";
    }
    view.icons.emplace_back(type, value);
  }
  return view;
}

void SoloRaidFloorListItem::DisablePortal() {
  if (SoloRaidPortalScript* p = portal.Get()) p->SetState(SoloRaidPortalState::TimedOut);
}

void SoloRaidFloorListItem::SetRewardListActive(bool isActive, bool isBonusXpGroupActive) {
  PanelKit::Show(rewardLayout, isActive);
  PanelKit::Show(bonusXpGroup, isBonusXpGroupActive);
}

// ---- reward icons ----

SoloRaidRewardListItem* SoloRaidRewardListItem::Create(GameObject* parent, platform::Vector3 at) {
  GameObject* go = PanelKit::AddGroup(parent, "SoloRaidRewardListItem", at);
  auto* item = go->AddComponent<SoloRaidRewardListItem>();
  GameObject* icon = PanelKit::AddGroup(go, "Icon", {0, 0.04f, 0});
  auto* sprite = icon->AddComponent<platform::Sprite>();
  sprite->size = {0.32f, 0.32f};
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  item->iconSprite = sprite;
  item->countText = Label(go, "Count", {0, -0.16f, -0.02f}, {0.5f, 0.2f}, 0.11f);
  return item;
}

// Type and value are kept on the item by UpdateIcon, even when the icon sprite is gone.
void SoloRaidRewardListItem::Init(RewardID type, const std::string& value) {
  UpdateIcon(type, value);
  UpdateCount(type, value);
}

void SoloRaidRewardListItem::UpdateIcon(RewardID type, const std::string& value) {
  rewardType = type;
  rewardValue = value;
  platform::Sprite* sprite = iconSprite.Get();
  if (!sprite) return;
  const bool avatar = type == RewardID::Avatar;
  // An avatar reward's value is itself the frame name in the avatar collection. For the other
  // types the frame is put together from the enumerator name and the value is used for the count.
  const std::string name = avatar ? value : "icon" + std::string(EnumName(type)) + "Outlined";
  if (!sprite->SetSprite(platform::SpriteCollection::Get(avatar ? kAvatarIcons : kRewardIcons),
                         name)) {
    platform::LogError(kLog, "Missing solo raid reward icon " + name);
  }
}

void SoloRaidRewardListItem::UpdateCount(RewardID type, const std::string& value) {
  PanelKit::SetText(countText, CountText(type, value));
}

std::string SoloRaidRewardListItem::CountText(RewardID type, const std::string& value) {
  ZVDouble amount(1);
  // An avatar's value is an id, not an amount, so it counts as one. A value that does not parse
  // also shows as one, and amount is set again because a failed parse may have changed it.
  if (type == RewardID::Avatar || !ZVDouble::TryParse(value, amount, false)) amount = ZVDouble(1);
  return "x<cspace=-0.5em> </cspace>" + ZVTool::ShowDoubleInShortString(amount);
}

// ---- farming timer ----

void SoloRaidFarmingTimer::Awake() {
  if (SoloRaidModel* model = Model()) {
    // Tick stops its own timer once the portal is open. Fresh information from the server has to
    // start it again, or a new reset time would not be counted down.
    connections_.push_back(model->SoloRaidInfoUpdatedDelegate.Connect([this] { RestartTimer(); }));
  }
}

void SoloRaidFarmingTimer::Init(SoloRaidFloorListItem* row) {
  floorListItem = row;
  RestartTimer();
}

void SoloRaidFarmingTimer::RestartTimer() {
  // Cancelling first leaves one repeating call, however often Init and the model's update event
  // restart it. The first tick is scheduled without delay.
  CancelInvoke("SoloRaidFarmingTimer");
  InvokeRepeating("SoloRaidFarmingTimer", 0, 1, [this] { Tick(); });
}

// Waits while the reset lies ahead or the tower is in downtime, and after that opens the portal
// and ends the timer. A remaining time of exactly zero counts as reset.
void SoloRaidFarmingTimer::Tick() {
  const SoloRaidModel* model = Model();
  SoloRaidPortalScript* p = portal.Get();
  if (!model || !p) return;
  const TimeSpan remaining = model->FarmingFloorResetTime - ZVTime::currentTimeUTC();
  if (remaining > TimeSpan() || model->IsInDowntime()) {
    // The countdown is for a locked portal. If the farming floor is still open before the reset,
    // it stays hidden.
    const bool locked = p->state == SoloRaidPortalState::Locked;
    PanelKit::Show(root, locked);
    // Past the reset inside the downtime the count stays at zero rather than running negative.
    if (locked) {
      PanelKit::SetText(
          timerText,
          Formatted("PORTAL_RESETS_IN",
                    ZVTool::ShowTimeSpan(remaining > TimeSpan() ? remaining : TimeSpan())));
    }
    return;
  }
  PanelKit::Show(root, false);
  if (p->state != SoloRaidPortalState::Active) p->SetState(SoloRaidPortalState::Active);
  // The row's Init hid the rewards if the floor had been completed, so they are brought back here.
  // The bonus XP group appears only when the pool holds something.
  if (SoloRaidFloorListItem* row = floorListItem.Get())
    row->SetRewardListActive(true, model->BonusXpPool > 0);
  // Nothing is left to count, so the timer ends. RestartTimer is the way to run it again.
  CancelInvoke("SoloRaidFarmingTimer");
}

// There are three ways to the preview: a floor not yet entered is initiated on the server, an
// entered one that can attack opens at once, and an entered one that cannot is retried first. The
// blocker covers the request and is removed on each of these paths before anything opens.
void SoloRaidFloorListItem::OnPortalTapped() {
  PanelKit::PlayTap();
  SoloRaidModel* model = Model();
  if (!model) return;
  const int f = floorId;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  // The row can be destroyed while the request runs, so the callback holds a handle, and the floor
  // number is copied. The preview opens even if the row is gone, since it needs just the model and
  // the floor.
  platform::Handle<SoloRaidFloorListItem> self(this);
  auto opened = [f, self](const ServerResponse& r, bool retry) {
    SoloRaidModel* m = Model();
    if (!m) return;
    if (r.IsSuccess) {
      // The entered floor's portal takes the tower's art again.
      if (SoloRaidFloorListItem* row = self.Get(); row && !retry) {
        if (SoloRaidPortalScript* p = row->portal.Get()) p->Init(m->WorldId, f, row);
      }
      m->CreateSoloRaidPreviewPanel(f, true);
    } else if (retry) {
      platform::LogError(kLog, "Failed to retry raid.");
      if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel(r.ErrorCode);
    } else {
      Alert("ERROR", ZVTool::Format(L("ERROR_GENERIC_CODE"), r.ErrorCode));
    }
  };
  // Tested before CanAttack, since a floor that was not entered has to be initiated whatever its
  // portal info says.
  if (!model->IsPortalEntered(f)) {
    model->Initiate(f, [blocker, opened](const ServerResponse& r) {
      ScreenBlocker::Remove(blocker);
      opened(r, false);
    });
    return;
  }
  if (SoloRaidModel::CanAttack(model->GetPortalInfo(f))) {
    ScreenBlocker::Remove(blocker);
    model->CreateSoloRaidPreviewPanel(f, true);
    return;
  }
  model->Retry(f, [blocker, opened](const ServerResponse& r) {
    ScreenBlocker::Remove(blocker);
    opened(r, true);
  });
}

// ---- leaderboard ----

// The lists stand under the tab's buttons and description, down to the own ranked time.
constexpr float kBoardTop = -0.65f;
// The boards stand in a group at 2.0 and their list starts 0.25 below kBoardTop, at -0.9. With
// this height it ends at -5.4, which is -3.4 in the panel, level with the bottom of the tower's
// view. A change to one of these values needs the others adjusted.
constexpr float kBoardHeight = 4.5f;
constexpr float kBoardRowStep = 0.5f;

SoloRaidLeaderboard* SoloRaidLeaderboard::Build(GameObject* parent, const std::string& name) {
  GameObject* go = PanelKit::AddGroup(parent, name);
  auto* board = go->AddComponent<SoloRaidLeaderboard>();
  const char* headers[] = {"Rank", "Player", "Time", "Floor"};
  platform::Handle<RichTextLabel>* fields[] = {&board->rankHeaderText, &board->playerHeaderText,
                                               &board->timeHeaderText, &board->floorHeaderText};
  // Rank, time and floor use the same x as the texts in SoloRaidLeaderboardListItem::Build, so
  // headers and rows have to be moved together.
  const float xs[] = {-2.0f, -0.7f, 1.0f, 2.0f};
  for (int i = 0; i < 4; ++i) {
    *fields[i] = Label(go, headers[i], {xs[i], kBoardTop - 0.1f, 0}, {1.4f, 0.24f}, 0.12f);
  }
  PanelKit::ScrollList list = PanelKit::AddVerticalScrollList(
      go, "ScrollCanvas", {0, kBoardTop - 0.25f - kBoardHeight / 2, 0}, {kListWidth, kBoardHeight});
  board->listItemsContainer = list.content;
  board->emptyText = Label(go, "Empty", {0, kBoardTop - 1.2f, -0.01f}, {4.4f, 0.4f}, 0.18f);
  return board;
}

// Replaces the whole board, so it can be run for each new reply. The entries arrive by value,
// which lets the method sort its own copy.
void SoloRaidLeaderboard::Init(std::vector<SoloRaidLeaderboardEntry> entries) {
  PanelKit::SetText(rankHeaderText, L("RANK"));
  PanelKit::SetText(playerHeaderText, L("PLAYER"));
  PanelKit::SetText(timeHeaderText, L("TIME"));
  PanelKit::SetText(floorHeaderText, L("FLOOR"));
  // The old rows are removed before the empty check, so a board that has become empty does not
  // keep showing former players.
  for (auto& row : rows) {
    if (SoloRaidLeaderboardListItem* r = row.Get()) GameObject::Destroy(r->gameObject());
  }
  rows.clear();
  PanelKit::Show(
      platform::Handle<GameObject>(emptyText.Get() ? emptyText.Get()->gameObject() : nullptr),
      entries.empty());
  if (entries.empty()) {
    PanelKit::SetText(emptyText, L("SOLO_RAID_LEADERBOARD_EMPTY"));
    return;
  }
  // Stable, so players who share a rank keep the order in which they were delivered.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.rank < b.rank; });
  GameObject* holder = listItemsContainer.Get();
  if (!holder) return;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Rows hang down from the content's top, centred in their step: row 0 at -0.25, row 1 at
    // -0.75. The content height set below is 0.5 per row, so 20 rows make it 10 high.
    const float y = -kBoardRowStep * (static_cast<float>(i) + 0.5f);
    SoloRaidLeaderboardListItem* row = SoloRaidLeaderboardListItem::Build(holder, {0, y, -0.1f});
    row->Init(static_cast<int>(i), entries[i]);
    rows.emplace_back(row);
  }
  if (auto* rect = holder->GetComponent<platform::RectTransform>()) {
    rect->sizeDelta = {kListWidth, kBoardRowStep * static_cast<float>(entries.size())};
  }
}

SoloRaidLeaderboardListItem* SoloRaidLeaderboardListItem::Build(GameObject* parent,
                                                                platform::Vector3 at) {
  // Awake connects profileButton, which is assigned after AddComponent, so it must not run before
  // this method has finished.
  platform::DeferAwakeScope defer;
  GameObject* go = PanelTemplates::AddButton(parent, "SoloRaidLeaderboardListItem", at,
                                             {kListWidth, kBoardRowStep - 0.04f}, {1, 1, 1, 1});
  auto* row = go->AddComponent<SoloRaidLeaderboardListItem>();
  row->profileButton = go->GetComponent<platform::Button>();
  if (auto* face = go->GetComponent<platform::Sprite>()) row->backgroundsA.emplace_back(face);
  // The whole row is a button and its template brings a caption, which would otherwise stand on
  // top of the row's texts.
  if (auto* caption = go->GetComponentInChildren<RichTextLabel>()) caption->SetText("");
  GameObject* band = PanelKit::AddGroup(go, "Band", {-1.75f, 0, -0.01f});
  auto* bandSprite = band->AddComponent<platform::Sprite>();
  bandSprite->size = {0.9f, kBoardRowStep - 0.04f};
  bandSprite->showName = false;
  bandSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // The second set of backgrounds is the narrow band behind the rank. Init tints it apart from the
  // full-width face.
  row->backgroundsB.emplace_back(bandSprite);
  GameObject* border = PanelKit::AddGroup(go, "PlayerBorder", {0, 0, -0.02f});
  auto* frame = border->AddComponent<platform::Sprite>();
  frame->size = {kListWidth, kBoardRowStep - 0.04f};
  frame->showName = false;
  frame->sortingOrder = PanelTemplates::kPanelSortingOrder;
  frame->color = {1, 0.84f, 0.25f, 0.35f};
  row->playerBorder = border;
  border->SetActive(false);
  row->rankText = Label(go, "Rank", {-2.0f, 0, -0.03f}, {0.8f, 0.3f}, 0.15f);
  SoloRaidLeaderboardHooks::Place place;
  place.avatarAt = {-1.3f, 0, -0.03f};
  place.avatarSize = kBoardRowStep * 0.72f;
  place.nameAt = {-0.45f, kBoardRowStep * 0.1f, -0.03f};
  place.nameWidth = 1.4f;
  place.nameFontSize = row->nameFontSize;
  // In front of the row by depth alone: a panel opened over the board covers the avatar.
  place.sortingOrder = PanelTemplates::kPanelSortingOrder;
  // Without the profiles the hook returns null for all three, and the row falls back to the plain
  // label below.
  const SoloRaidLeaderboardHooks::Looks looks = SoloRaidLeaderboardHooks::Get().buildPlayerLooks(go, place);
  if (looks.avatar) row->avatarIcon = looks.avatar;
  // The name display is used only together with its label. Otherwise playerNameDisplay stays null,
  // which tells Init to write the name itself.
  if (looks.nameDisplay && looks.nameText) {
    row->playerNameDisplay = looks.nameDisplay;
    row->nameText = looks.nameText;
  } else {
    row->nameText = Label(go, "Name", {-0.7f, 0, -0.03f}, {1.8f, 0.3f}, row->nameFontSize);
  }
  row->timeText = Label(go, "Time", {1.0f, 0, -0.03f}, {1.3f, 0.3f}, 0.12f);
  row->floorText = Label(go, "Floor", {2.0f, 0, -0.03f}, {0.7f, 0.3f}, 0.13f);
  return row;
}

std::string SoloRaidLeaderboardListItem::NameText(const std::string& name) {
  return Verbatim(name);
}

// Longer names shrink in steps, tested from the longest down. With a short size of 0.15, up to 11
// characters keep 0.15, 12 to 14 get 0.125, exactly 15 get 0.105 and more get 0.095.
float SoloRaidLeaderboardListItem::NameFontSize(std::size_t characters, float shortSize) {
  if (characters > 15) return shortSize * 19 / 30;
  if (characters > 14) return shortSize * 21 / 30;
  if (characters > 11) return shortSize * 25 / 30;
  return shortSize;
}

// A floor reached by fast travel has no ranked time to compare, so a text takes its place.
std::string SoloRaidLeaderboardListItem::TimeText(const SoloRaidLeaderboardEntry& e) {
  return e.didFastTravel ? L("CLAN_SOLO_RAID_LEADERBOARD_FAST_TRAVEL_DESCRIPTION")
                         : ZVTool::ShowTimeSpan(e.time);
}

void SoloRaidLeaderboardListItem::Awake() {
  if (platform::Button* b = profileButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnProfileTapped(); }));
  }
}

void SoloRaidLeaderboardListItem::Init(int index, const SoloRaidLeaderboardEntry& e) {
  entry = e;
  PanelKit::SetText(rankText, std::to_string(e.rank));
  // Either object is enough to call the hook, which accepts a null for the other.
  if (playerNameDisplay.Get() || avatarIcon.Get()) {
    SoloRaidLeaderboardHooks::Player player;
    player.avatarId = e.avatarId;
    player.frameId = e.frameId;
    player.avatarIncrementCount = e.avatarIncrementCount;
    player.name = e.playerName;
    player.titleId = e.playerTitle;
    SoloRaidLeaderboardHooks::Get().showPlayerLooks(avatarIcon.Get(), playerNameDisplay.Get(), player);
  }
  // With a name display the hook has already written the name into nameText, so it is not written
  // a second time.
  if (!playerNameDisplay.Get()) PanelKit::SetText(nameText, NameText(e.playerName));
  if (RichTextLabel* name = nameText.Get()) {
    // Characters, not bytes: a name in another script is as long as it looks.
    const std::size_t characters = static_cast<std::size_t>(std::count_if(
        e.playerName.begin(), e.playerName.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    // UTF-8 continuation bytes are left out of the count, so an accented letter stored in two
    // bytes counts once. The size is set after the hook has run and applies to its label as well
    // as to the fallback label.
    name->label()->fontSize = NameFontSize(characters, nameFontSize);
  }
  PanelKit::SetText(timeText, TimeText(e));
  PanelKit::SetText(floorText, ZVTool::Format("{0}-{1}", e.world, e.floor));
  // The stripes follow the position in the list, not the rank, so players with equal ranks still
  // alternate.
  const bool even = index % 2 == 0;
  for (const auto& sprite : backgroundsA) {
    if (platform::Sprite* s = sprite.Get()) s->color = even ? altColorA : mainColorA;
  }
  for (const auto& sprite : backgroundsB) {
    if (platform::Sprite* s = sprite.Get()) s->color = even ? altColorB : mainColorB;
  }
  const std::string own = TelemetrySources::Get().supportCode();
  // An unknown own code must not match, or rows without a player code would be framed as the
  // player's own.
  PanelKit::Show(playerBorder, !own.empty() && e.playerCode == own);
}

void SoloRaidLeaderboardListItem::OnProfileTapped() {
  PanelKit::PlayTap();
  // The callback captures this copy and not the row, because a new Init of the board destroys its
  // rows while a request may still be running.
  const std::string code = entry.playerCode;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::PlayerInfo(
      code,
      [blocker, code](const ServerResponse& response) {
        ScreenBlocker::Remove(blocker);
        // The member is filled from a JSON object, so a successful reply of another shape is
        // treated as a failure too.
        if (!response.IsSuccess || !response.data.is_object()) {
          platform::LogError(kLog, "Failed to open profile for player code: " + code);
          Alert("OOPS", "ERROR_GENERIC");
          return;
        }
        ClanMember member;
        member.SetMemberData(response.data);
        ClanHooks::Get().openMemberProfile(member, false, false);
      },
      false, nullptr);
}

void SoloRaidLeaderboardSubpanel::Awake() {
  const std::pair<platform::Handle<platform::Button>*, Board> buttons[] = {
      {&clanButton, Board::Clan}, {&worldButton, Board::World}, {&allButton, Board::All}};
  for (const auto& [handle, board] : buttons) {
    if (platform::Button* b = handle->Get()) {
      // The init-capture is needed because C++17 does not allow a structured binding to be
      // captured by name.
      connections_.push_back(b->onClick.Connect([this, board = board] {
        PanelKit::PlayTap();
        Select(board);
      }));
    }
  }
  // The captions and the description were translated when they were set, so a change of language
  // has to write them again.
  connections_.push_back(SettingsText::ConnectLanguageChanged([this](Language) { UpdateTexts(); }));
}

// Lays a selected and an unselected face over an existing button and shows one of them. A null
// button gives null, so callers keep an empty handle, and the later uses check for that.
LeaderboardButton* LeaderboardButton::Attach(platform::Button* b) {
  if (!b) return nullptr;
  GameObject* go = b->gameObject();
  auto* self = go->AddComponent<LeaderboardButton>();
  self->button = b;
  if (auto* caption = go->GetComponentInChildren<RichTextLabel>()) self->buttonText = caption;
  const auto* face = go->GetComponent<platform::Sprite>();
  auto look = [&](const char* name, platform::Color tint) {
    // The button's face in the tab's colour.
    auto* sprite = PanelKit::AddGroup(go, name, {0, 0, -0.02f})->AddComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "buttonTint");
    sprite->sliceFrame = true;
    sprite->size = b->hitSize;
    sprite->color = tint;
    sprite->showName = false;
    // Both faces take the sorting order of the button's own sprite, so they are drawn on the
    // button's layer and not on a fixed one.
    sprite->sortingOrder = face ? face->sortingOrder : PanelTemplates::kPanelSortingOrder;
    return sprite;
  };
  self->selectedSprite = look("Selected", {0.45f, 0.42f, 0.8f, 1});
  self->unselectedSprite = look("Unselected", kTabTint);
  // Must come after both sprites exist. Until then both faces would be visible at once.
  self->SetSelected(false);
  return self;
}

void LeaderboardButton::SetButtonText(const std::string& id) {
  PanelKit::SetText(buttonText, L(id));
}

void LeaderboardButton::SetSelected(bool selected) {
  IsSelected = selected;
  if (platform::Sprite* s = selectedSprite.Get()) s->gameObject()->SetActive(selected);
  if (platform::Sprite* s = unselectedSprite.Get()) s->gameObject()->SetActive(!selected);
}

void LeaderboardButton::FlashConnectionIcon() {
  // A button without an assigned icon ignores the call. In this panel only the leaderboard tab has
  // one.
  if (platform::Sprite* icon = connectionIcon.Get()) ZVTool::Fade(icon->gameObject(), {1, 1, 1, 1}, {1, 1, 1, 0}, 1.0f);
}

void SoloRaidLeaderboardSubpanel::UpdateTexts() {
  const std::pair<platform::Handle<LeaderboardButton>*, const char*> captions[] = {
      {&clanLeaderboardButton, "CLAN"}, {&worldLeaderboardButton, "WORLD"}, {&allLeaderboardButton, "ALL"}};
  for (const auto& [button, id] : captions) {
    if (LeaderboardButton* b = button->Get()) b->SetButtonText(id);
  }
  // The board's name completes the text id, for example SOLO_RAID_LEADERBOARD_DESC_WORLD, so a new
  // board needs a matching text.
  const char* kind = selected == Board::Clan ? "CLAN" : selected == Board::World ? "WORLD" : "ALL";
  PanelKit::SetText(leaderboardDescriptionText,
                    L(std::string("SOLO_RAID_LEADERBOARD_DESC_") + kind));
}

void SoloRaidLeaderboardSubpanel::Init(const SoloRaidLeaderboardEntries& e) {
  if (SoloRaidLeaderboard* list = clanLeaderboard.Get()) list->Init(e.clanLeaderboard);
  if (SoloRaidLeaderboard* list = worldLeaderboard.Get()) list->Init(e.worldLeaderboard);
  if (SoloRaidLeaderboard* list = allLeaderboard.Get()) list->Init(e.allLeaderboard);
  // The clan board comes to the front after each load, even if another one was chosen before.
  // Select also hides the other two, which start out active.
  Select(Board::Clan);
}

// Boards and buttons are switched from one table, so the visible list and the highlighted button
// cannot disagree. It sends no request, as Init has filled the three lists together.
void SoloRaidLeaderboardSubpanel::Select(Board board) {
  selected = board;
  const std::tuple<Board, platform::Handle<LeaderboardButton>*, platform::Handle<SoloRaidLeaderboard>*>
      kinds[] = {{Board::Clan, &clanLeaderboardButton, &clanLeaderboard},
                 {Board::World, &worldLeaderboardButton, &worldLeaderboard},
                 {Board::All, &allLeaderboardButton, &allLeaderboard}};
  for (const auto& [kind, button, list] : kinds) {
    if (SoloRaidLeaderboard* l = list->Get()) l->gameObject()->SetActive(kind == board);
    if (LeaderboardButton* b = button->Get()) b->SetSelected(kind == board);
  }
  UpdateTexts();
}

// ---- own ranked time ----

void SoloRaidLeaderboardTimeText::Awake() {
  if (SoloRaidModel* model = Model()) {
    connections_.push_back(model->SoloRaidInfoUpdatedDelegate.Connect([this] { UpdateText(); }));
  }
}

void SoloRaidLeaderboardTimeText::Start() {
  // The model's event reports changes from the server, while this timer moves the text forward
  // between them.
  InvokeRepeating("SoloRaidLeaderboardTime", 0, 1, [this] { UpdateText(); });
}

std::string SoloRaidLeaderboardTimeText::Text(TimeSpan t) {
  const std::string label =
      std::string(ZVConst::COLORHEX_GRAYTEXT) + L("SOLO_RAID_LEADERBOARD_TIMER") + "</color>";
  // A time of zero or less is shown as dashes. That also covers a missing model, for which
  // UpdateText passes an empty TimeSpan.
  return label + ":\n" + (t > TimeSpan() ? ZVTool::ShowTimeSpan(t) : "--.--.--");
}

void SoloRaidLeaderboardTimeText::UpdateText() {
  const SoloRaidModel* model = Model();
  PanelKit::SetText(timeText, Text(model ? model->GetCurrentLeaderboardTime() : TimeSpan()));
}

// ---- tower panel ----

void SoloRaidPanel::Init() {
  SetTitle("SOLO_RAID");
  const SoloRaidModel* model = Model();
  if (!model) return;
  const int v = model->GetWorldVariant(model->WorldId);
  const std::string path = ZVTool::Format("Prefabs/SoloRaid/World{0}/Background", v);
  GameObject* holder = backgroundHolder.Get();
  // A missing holder or template leaves the panel without a background but otherwise working, and
  // the gap is logged.
  GameObject* background = holder && platform::Templates::Has(path)
                               ? platform::Templates::Instantiate(path, holder)
                               : nullptr;
  if (!background) {
    platform::LogError(kLog, ZVTool::Format("Solo Raid World {0} is missing its background.", v));
  } else {
    backgroundSprite = background->GetComponentInChildren<platform::Sprite>();
  }
  if (platform::Sprite* sprite = backgroundSprite.Get()) {
    // Variants count from 1, so the range is checked before the index is formed: variant 1 takes
    // colour 0, and variant 0 is logged.
    if (v >= 1 && v <= static_cast<int>(worldBackgroundColors.size())) {
      sprite->color = worldBackgroundColors[static_cast<std::size_t>(v - 1)];
    } else {
      platform::LogError(kLog, ZVTool::Format("Solo Raid World {0} has no background colour.", v));
    }
  }
  PanelKit::SetText(worldText, ZVTool::Format("{0} {1}", L("WORLD"), model->WorldId));
}

void SoloRaidPanel::Start() {
  PanelScript::Start();
  if (platform::Button* b = portalsTab.Get()) connections_.push_back(b->onClick.Connect([this] { OnTabChanged(TAB_INDEX_PORTALS); }));
  if (platform::Button* b = leaderboardTab.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnTabChanged(TAB_INDEX_LEADERBOARD); }));
  }
  if (platform::Button* b = infoButton.Get()) connections_.push_back(b->onClick.Connect([] {
    PanelKit::PlayTap();
    PanelFactory::CreateSoloRaidHelpPanel();
  }));
  // The order matters: ScrollToStart reads the row positions and the content height that BuildRows
  // sets, and the timer looks up rows in order to disable their portals.
  BuildRows();
  ScrollToStart();
  CancelInvoke("SoloRaidTimer");
  InvokeRepeating("SoloRaidTimer", 0, 1, [this] { TimerUpdate(); });
}

void SoloRaidPanel::OnDestroy() {
  connections_.clear();
  // The tween runs in a service outside the panel, so it is cancelled here rather than left to
  // work on a destroyed list.
  if (scroll_) platform::TweenService::Instance().Cancel(scroll_);
  PanelScript::OnDestroy();
}

SoloRaidFloorListItem* SoloRaidPanel::Row(int floorId) const {
  // The farming row is kept outside listItems, so it is answered from its own handle. An unknown
  // floor gives null, for example the one after the top floor.
  if (floorId == SoloRaidModel::FARMING_FLOOR_ID) return farmingPortalListItem.Get();
  for (const auto& row : listItems) {
    if (SoloRaidFloorListItem* r = row.Get(); r && r->floorId == floorId) return r;
  }
  return nullptr;
}

void SoloRaidPanel::BuildRows() {
  SoloRaidModel* model = Model();
  GameObject* holder = listItemsContainer.Get();
  if (!model || !holder) return;
  std::vector<int> floors;
  for (const auto& [id, layout] : model->FloorLayouts) floors.push_back(id);
  // The closing time identifies the tower, so reopening the panel draws the same rows, while the
  // next tower, with another closing time, can look different.
  const std::uint64_t seed = static_cast<std::uint64_t>(model->LeaderboardCloseTime.Ticks());
  const auto choices = ChooseSoloRaidRows(floors, model->GetWorldVariant(model->WorldId), kLeftVariants,
                                          kRightVariants, seed);
  // The reason was logged by ChooseSoloRaidRows. The list simply stays empty.
  if (!choices) return;
  const float n = static_cast<float>(floors.size());
  float y = -kRowStep / 2;
  for (const SoloRaidRowChoice& c : *choices) {
    // The small depth offset keeps neighbouring rows from sharing a plane. With 10 floors, floor
    // 10 lies at 0 and floor 1 at -0.009, so lower rows stand slightly in front of those above.
    GameObject* go = PanelKit::AddGroup(holder, c.floorId == 0 ? "FarmingRow" : "Row" + std::to_string(c.floorId),
                                        {0, y, c.floorId * 0.001f - n * 0.001f});
    y -= kRowStep;
    auto* row = go->AddComponent<SoloRaidFloorListItem>();
    row->variant = c.variant;
    // The variants differ in which side the portal stands on.
    const float portalX = (c.side == 0 ? -1.55f : 1.55f) * (c.variant == 0 ? 1.0f : 0.8f);
    // The number stands on the side opposite the portal. A left row of variant 0 has its portal at
    // -1.55 and the number at 1.55; another variant draws both in to 1.24.
    row->floorNumberText = Label(go, "Number", {-portalX, 0, 0}, {0.6f, 0.4f}, 0.22f);
    auto* ring = PanelKit::AddGroup(go, "NumberRing", {-portalX, 0, 0.01f})->AddComponent<platform::Sprite>();
    ring->SetSprite(platform::SpriteCollection::Get(kRewardIcons), "ring");
    ring->size = {0.46f, 0.46f};
    ring->showName = false;
    ring->sortingOrder = PanelTemplates::kPanelSortingOrder;
    row->floorNumberSprite = ring;
    GameObject* layout = PanelKit::AddGroup(go, "RewardLayout", {-0.55f, 0.04f, 0});
    row->rewardLayout = layout;
    row->rewardList = PanelKit::AddGroup(layout, "RewardList");
    GameObject* bonusXp = PanelKit::AddGroup(go, "BonusXp", {0.6f, -0.3f, 0});
    row->bonusXpGroup = bonusXp;
    row->bonusXpText = Label(bonusXp, "BonusXpText", {0, 0, 0}, {0.8f, 0.3f}, 0.085f);
    row->playableGroup = PanelKit::AddGroup(go, "Playable");
    row->lockedGroup = PanelKit::AddGroup(go, "Locked");
    row->completedGroup = PanelKit::AddGroup(go, "Completed");
    row->portalHolder = PanelKit::AddGroup(go, "PortalHolder", {portalX, 0, -0.05f});
    // Comes after the handles are assigned, because Init writes into them and creates the portal
    // inside portalHolder.
    row->Init(c.floorId);
    if (c.floorId == SoloRaidModel::FARMING_FLOOR_ID) {
      // Kept out of listItems because its rewards and portal follow the reset time. Loops over
      // listItems therefore have to treat this row separately, as TimerUpdate does.
      farmingPortalListItem = row;
    } else {
      listItems.emplace_back(row);
    }
  }
  if (auto* rect = holder->GetComponent<platform::RectTransform>()) {
    // The height counts the farming row too. MiddlePosition limits scrolling by this height, so it
    // has to match the number of rows placed.
    rect->sizeDelta = {kListWidth, kRowStep * static_cast<float>(choices->size())};
  }
}

float SoloRaidPanel::MiddlePosition(float depth, float viewHeight, float listHeight) {
  // Puts the given depth in the middle of the view without scrolling past either end. With a view
  // of 5.7 and a list of 20, depth 10 gives 7.15, depth 2 gives 0 and depth 19 gives 14.3. A list
  // shorter than the view gives 0.
  return std::clamp(depth - viewHeight / 2, 0.0f, std::max(0.0f, listHeight - viewHeight));
}

void SoloRaidPanel::ScrollToStart() {
  const SoloRaidModel* model = Model();
  platform::ScrollView* view = scrollRect.Get();
  if (!model || !view) return;
  // With the farming floor still to be done outside the downtime, or with the tower completed,
  // there is no next floor to travel to. The position is set at once, after stopping a running
  // tween that would overwrite it.
  if ((!model->HasCompletedFarmingFloor && !model->IsUniverseDowntime()) ||
      model->IsSoloRaidCompleted()) {
    if (scroll_) platform::TweenService::Instance().Cancel(scroll_);
    view->SetVerticalNormalizedPosition(0);
    return;
  }
  // The floor after the last completed one is the next to beat. If it has no row, ScrollToFloor
  // leaves the list where it is.
  ScrollToFloor(model->LastCompletedFloor + 1);
}

void SoloRaidPanel::ScrollToFloor(int floorId) {
  // An earlier tween is stopped first, as two of them would pull the list to different places.
  // Zero means that none is running, which OnDestroy checks.
  if (scroll_) platform::TweenService::Instance().Cancel(scroll_);
  scroll_ = 0;
  SoloRaidFloorListItem* row = nullptr;
  for (const auto& r : listItems) {
    if (SoloRaidFloorListItem* item = r.Get(); item && item->floorId == floorId) row = item;
  }
  GameObject* holder = listItemsContainer.Get();
  auto* content = holder ? holder->GetComponent<platform::RectTransform>() : nullptr;
  if (!row || !content) return;
  const float target =
      MiddlePosition(-row->transform()->localPosition().y, kListHeight, content->sizeDelta.y);
  const float from = content->anchoredPosition.y;
  // The tween may outlive the list, so each step looks it up again through the handle.
  platform::Handle<platform::RectTransform> list(content);
  scroll_ = platform::TweenService::Instance()
                .Value(gameObject(), from, target, scrollTime,
                       [list](float y) {
                         if (platform::RectTransform* r = list.Get()) {
                           r->anchoredPosition.y = y;
                           r->Apply();
                         }
                       })
                .SetEase(platform::Ease::Linear)
                .uniqueId();
}

// Shows one tab and hides the other. The leaderboards are requested anew on each visit, so they
// are not older than the last press of the tab.
void SoloRaidPanel::OnTabChanged(int tab) {
  PanelKit::PlayTap();
  activeTab = tab;
  PanelKit::Show(listItemsContainer, tab == TAB_INDEX_PORTALS);
  SoloRaidLeaderboardSubpanel* board = leaderboardSubpanel.Get();
  if (board) board->gameObject()->SetActive(tab == TAB_INDEX_LEADERBOARD);
  if (tab != TAB_INDEX_LEADERBOARD) return;
  SoloRaidModel* model = Model();
  if (!model) return;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<SoloRaidPanel> self(this);
  model->GetSoloRaidLeaderboards([self, blocker](const std::optional<SoloRaidLeaderboardEntries>& entries) {
    // Comes before the panel is checked, because the blocker has to go even if the panel was
    // closed while waiting.
    ScreenBlocker::Remove(blocker);
    SoloRaidPanel* panel = self.Get();
    if (!panel) return;
    if (entries) {
      if (SoloRaidLeaderboardSubpanel* b = panel->leaderboardSubpanel.Get()) b->Init(*entries);
    } else {
      if (LeaderboardButton* tab = panel->leaderboardTabButton.Get()) tab->FlashConnectionIcon();
      // On failure the player returns to the portals. This nested call cannot loop, since the
      // portals tab returns before a request is sent.
      panel->OnTabChanged(TAB_INDEX_PORTALS);
    }
  });
}

// Runs once a second through three phases: until the leaderboard closes, until the tower closes,
// and the end. The first check has to be for the leaderboard, since the second phase assumes it
// has closed.
void SoloRaidPanel::TimerUpdate() {
  SoloRaidModel* model = Model();
  if (!model) return;
  const DateTime now = ZVTime::currentTimeUTC();
  if (model->LeaderboardCloseTime - now > TimeSpan()) {
    PanelKit::SetText(timerText, Formatted("SOLO_RAID_TIME_UNTIL_LEADERBOARD_CLOSE",
                                           ZVTool::ShowTimeSpan(model->LeaderboardCloseTime - now)));
  } else if (model->UniverseCloseTime - now > TimeSpan()) {
    PanelKit::SetText(timerText, Formatted("SOLO_RAID_TIME_UNTIL_TOWER_CLOSE",
                                           ZVTool::ShowTimeSpan(model->UniverseCloseTime - now)));
    // Of the tower floors just the next one can be open, so it is the one to switch to the timed
    // out look. With the whole tower completed there is no such row.
    if (SoloRaidFloorListItem* next = Row(model->LastCompletedFloor + 1)) next->DisablePortal();
    if (SoloRaidFloorListItem* farm = farmingPortalListItem.Get()) {
      // Repeating this on each tick matters: should the farming timer reach its reset and open the
      // portal with its rewards, the next tick closes it again.
      farm->DisablePortal();
      farm->SetRewardListActive(false, false);
    }
    PanelKit::Show(leaderboardTimerHolder, false);
    for (const auto& row : listItems) {
      if (SoloRaidFloorListItem* r = row.Get()) r->SetRewardListActive(false, false);
    }
  } else {
    // Stopping the timer first ensures that the alert appears once.
    CancelInvoke("SoloRaidTimer");
    Alert("SOLO_RAID_TOWER_ENDED_TITLE", "SOLO_RAID_TOWER_ENDED_DESC");
    model->InvalidateCurrentCache();
    PerformClose();
  }
}

// ---- downtime and help ----

void SoloRaidDowntimePanel::Init(DateTime start) {
  nextStart = start;
  SetTitle("SOLO_RAID");
  // Init may replace an earlier start time, so the old repeat is removed before a new one begins.
  CancelInvoke("SoloRaidDowntime");
  InvokeRepeating("SoloRaidDowntime", 0, 1, [this] { Tick(); });
}

void SoloRaidDowntimePanel::Tick() {
  const TimeSpan left = nextStart - ZVTime::currentTimeUTC();
  if (left > TimeSpan()) {
    PanelKit::SetText(timerText, Formatted("SOLO_RAID_NEXT_TOWER_STARTS_IN", ZVTool::ShowTimeSpan(left)));
    return;
  }
  // Stopped before the request is sent. Otherwise each further second would ask the server again
  // while the first answer is still on its way.
  CancelInvoke("SoloRaidDowntime");
  SoloRaidModel* model = Model();
  if (!model) return;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<SoloRaidDowntimePanel> self(this);
  model->UpdateFromServer(
      [self, blocker](bool success, const std::string&) {
        ScreenBlocker::Remove(blocker);
        // The model is looked up again because it may be gone by now, and that case is handled
        // like a failed update.
        if (SoloRaidModel* m = Model(); m && success) {
          m->CreateSoloRaidPanel(true);
        } else {
          Alert("SOLO_RAID_NEW_TOWER_TITLE", "SOLO_RAID_NEW_TOWER_DESC");
        }
        // The panel closes after success and failure alike, as its countdown is over. The handle
        // covers the case that it was closed during the request.
        if (SoloRaidDowntimePanel* panel = self.Get()) panel->PerformClose();
      },
      false);
}

void SoloRaidHelpPanel::Start() {
  PanelScript::Start();
  language_ = SettingsText::ConnectLanguageChanged([this](Language) { Fill(); });
  Fill();
}

void SoloRaidHelpPanel::OnDestroy() {
  // The handler captures this panel, so it must be disconnected before the panel is gone.
  language_.Disconnect();
  PanelScript::OnDestroy();
}

std::string SoloRaidHelpPanel::Section(const std::string& title, const std::string& description) {
  // The colour opened before the description has to be closed after it. The title lies outside
  // that span and keeps the label's own colour.
  return ZVTool::Format("<size=140%>{0}</size>\n{1}{2}</color>", title, ZVConst::COLORHEX_GRAYTEXT,
                        description);
}

void SoloRaidHelpPanel::Fill() {
  SetTitle("HELP");
  // The second column is a piece of a text id, not the label's name: avatarsText uses AVATAR in
  // the singular. DECKS, for example, leads to SOLO_RAID_HELP_DECKS_TITLE and
  // SOLO_RAID_HELP_DECKS_DESC.
  const std::pair<platform::Handle<RichTextLabel>*, const char*> texts[] = {
      {&summaryText, "SUMMARY"},
      {&attemptsText, "ATTEMPTS"},
      {&worldsText, "WORLDS"},
      {&decksText, "DECKS"},
      {&avatarsText, "AVATAR"}};
  for (const auto& [text, part] : texts) {
    const std::string stem = std::string("SOLO_RAID_HELP_") + part;
    PanelKit::SetText(*text, Section(L(stem + "_TITLE"), L(stem + "_DESC")));
  }
}

// ---- factories ----

SoloRaidPanel* PanelFactory::CreateSoloRaidPanel() {
  return Open<SoloRaidPanel>({.path = "Prefabs/SoloRaid/SoloRaidPanel", .title = "SOLO_RAID"},
                             [](SoloRaidPanel& panel) { panel.Init(); });
}

SoloRaidDowntimePanel* PanelFactory::CreateSoloRaidDowntimePanel(DateTime nextStart) {
  // The start time is captured by value and handed to Init, which starts the countdown.
  return Open<SoloRaidDowntimePanel>({.path = "Prefabs/SoloRaid/SoloRaidDowntimePanel", .title = "SOLO_RAID"},
                                     [nextStart](SoloRaidDowntimePanel& panel) { panel.Init(nextStart); });
}

SoloRaidHelpPanel* PanelFactory::CreateSoloRaidHelpPanel() {
  // Needs no setup callback, since the help panel fills its texts in Start.
  return Open<SoloRaidHelpPanel>({.path = "Prefabs/SoloRaid/SoloRaidHelpPanel", .title = "HELP"});
}
