/*
 * Owns the tutorials of the play scene, decides which may run and draws what they show. Awake
 * builds the screen pieces and the registry; once the save file has loaded, the enabled tutorials
 * that aren't completed are armed. Critical ones wait in a queue whose head alone runs, and
 * completing the head activates the next. Dark screen, mask, dialogue and tap handler are shared
 * by all, while fingers and lifted objects carry an owner so that they can be taken down when that
 * tutorial ends. Turn the dark screen on before placing anything in front of it, since the other
 * depths are measured from it.
 */
#include "tutorials/TutorialModel.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/EnumNamesJson.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "tutorials/TutorialFingerScript.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"
#include "tutorials/TutorialConnections.h"

// Awake hangs its objects on the HUD and takes the HUD's layer, so the HUD has to exist first.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("PlayerModel", "HelperModel", "PrestigeModel", "Hud",
                                          "MenuBar", "PanelModel"),
                        TutorialModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, TutorialModel);
SKYREND_SERVER_SAVE_PARTICIPANT(TutorialModel);

namespace {

constexpr const char* kLog = "tutorials";
constexpr const char* kTypeText = "TypeText";
constexpr const char* kEnableTap = "EnableTapToContinue";
constexpr float kDarkAlpha = 0.5f;
constexpr float kDarkFadeSeconds = 0.3f;
// What an object in front of the dark screen adds to its draw orders: above the screen, its
// dialogue and the panels, below the fingers.
constexpr int kFrontLift = 200;

// A static inside a function is made on first use, so classes can register during static
// initialisation whatever order the source files are initialised in.
std::map<TutorialID, TutorialModel::Factory>& Classes() {
  static std::map<TutorialID, TutorialModel::Factory> classes;
  return classes;
}

std::string Name(TutorialID id) { return std::string(EnumName(id)); }

// Bit (id - 1) set for the critical ids 1, 2, 3, 5, 7-11, 16, 17, 22, 26 and 27.
constexpr std::uint32_t kCriticalMask = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 4) |
                                        (1u << 6) | (1u << 7) | (1u << 8) | (1u << 9) |
                                        (1u << 10) | (1u << 15) | (1u << 16) | (1u << 21) |
                                        (1u << 25) | (1u << 26);

void SetTextOf(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

}  // namespace

// The first factory registered for an id stays; a second one is ignored and the call returns
// false.
bool TutorialModel::RegisterTutorialClass(TutorialID id, Factory factory) {
  return Classes().emplace(id, std::move(factory)).second;
}

TutorialModel::TutorialModel() = default;
TutorialModel::~TutorialModel() = default;

// Follows the fixed registration order rather than the map's, because that order later decides the
// order of Init and of saving. An id without a registered class is skipped.
void TutorialModel::BuildRegistry() {
  std::vector<std::unique_ptr<TutorialInfo>> made;
  for (TutorialID id : kTutorialRegistrationOrder) {
    auto it = Classes().find(id);
    if (it != Classes().end()) made.push_back(it->second());
  }
  BuildRegistry(std::move(made));
}

// Replaces the whole registry. Old tutorials are cleaned up before they are destroyed, since their
// subscriptions call back into them. Null entries, the id None and repeats of an id are dropped,
// the first of a repeated id being kept, so registrationOrder_ and allTutorialInfos always hold
// the same ids.
void TutorialModel::BuildRegistry(std::vector<std::unique_ptr<TutorialInfo>> tutorials) {
  for (TutorialID id : registrationOrder_) {
    if (TutorialInfo* old = GetTutorial(id)) old->CleanUp();
  }
  allTutorialInfos.clear();
  registrationOrder_.clear();
  criticalTutorialQueue.clear();
  // A new registry has its own start-up step.
  startupRan_ = false;
  for (auto& tutorial : tutorials) {
    if (!tutorial) continue;
    const TutorialID id = tutorial->tutorialID();
    if (id == TutorialID::None || allTutorialInfos.count(id)) continue;
    registrationOrder_.push_back(id);
    allTutorialInfos.emplace(id, std::move(tutorial));
  }
}

void TutorialModel::Awake() {
  BuildPresentation();
  // Read while the box still stands where it was built, because ResetDialogueY returns to this
  // height after other steps have moved it.
  if (platform::GameObject* box = dialogueObject.Get()) {
    originalDialogueY = box->transform()->position().y;
  }
  // The registry must be filled before the save handler below can run, since that handler walks it
  // to arm the tutorials.
  BuildRegistry();
  saveLoaded_ = LoadChain::Join(LoadStep::SaveFileLoaded, [this] { SaveFileLoadedHandler(); });
  if (LocalizationModel* loc = LocalizationModel::instance) {
    language_ = loc->LanguageChangedDelegate.Connect([this](Language) {
      // A line still being typed is cut short and shown whole in the new language. Hiding the
      // dialogue doesn't clear the string id, so a hidden box is updated too.
      if (!dialogueString.empty()) {
        StopOwnRoutinesWithTag(kTypeText);
        typedText = LocalizationModel::GetLocalizedString(dialogueString);
        SetTextOf(dialogue, typedText);
      }
    });
  }
  // Every finger goes when a critical tutorial starts.
  started_ = TutorialStartedDelegate.Connect([this](TutorialID id) {
    // This runs inside the base Activate, through NoteStarted. A critical tutorial must therefore
    // make its own fingers after that call, or they would go with the old ones.
    if (IsTutorialCritical(id)) DestroyFingers([](const Finger&) { return true; });
  });
  FillHooks();
}

void TutorialModel::OnDestroy() {
  saveLoaded_.Disconnect();
  language_.Disconnect();
  started_.Disconnect();
  hookFills_.clear();
  for (TutorialID id : registrationOrder_) {
    if (TutorialInfo* tutorial = GetTutorial(id)) tutorial->CleanUp();
  }
}

void TutorialModel::Update() {
  if (IsCriticalTutorialRunning()) criticalTutorialSeconds += platform::Time::deltaTime();
}

// ---- queries ----

TutorialInfo* TutorialModel::GetTutorial(TutorialID id) const {
  auto it = allTutorialInfos.find(id);
  return it == allTutorialInfos.end() ? nullptr : it->second.get();
}

// Challenge mode reports every tutorial as Completed, even unregistered ones, while the stored
// statuses stay as they are. Code that needs the real status reads tutorialStatus itself.
TutorialStatus TutorialModel::GetTutorialStatus(TutorialID id) const {
  if (GameFacts::Get().isInChallengeMode()) return TutorialStatus::Completed;
  TutorialInfo* tutorial = GetTutorial(id);
  return tutorial ? tutorial->tutorialStatus : TutorialStatus::None;
}

// The server variables are read at each call, so a change takes effect at the next question. None
// and any id not listed here count as disabled.
bool TutorialModel::IsTutorialEnabled(TutorialID id) {
  using M = ServerVarsModel;
  switch (id) {
    case TutorialID::PlayerTab: return M::enablePlayerTabTutorial;
    case TutorialID::HelperTab: return M::enableHelperTabTutorial;
    case TutorialID::EquipmentTab: return M::enableEquipmentTabTutorial;
    case TutorialID::PetTab: return M::enablePetTabTutorial;
    case TutorialID::ArtifactTab: return M::enableArtifactTabTutorial;
    case TutorialID::Shop: return M::enableShopTabTutorial;
    case TutorialID::PowerOfSwipe: return M::enablePowerOfSwipeTutorial;
    case TutorialID::AdrenalineRush: return M::enableAdrenalineRushTutorial;
    case TutorialID::MakeItRain: return M::enableMakeItRainTutorial;
    case TutorialID::ManaPotion: return M::enableManaPotionTutorial;
    case TutorialID::Doom: return M::enableDoomTutorial;
    case TutorialID::RemindHelperUpgrade: return M::enableRemindHelperUpgradeTutorial;
    case TutorialID::RemindHeroUpgrade: return M::enableRemindHeroUpgradeTutorial;
    case TutorialID::RemindPrestigeTutorial: return M::enableRemindPrestigeTutorial;
    case TutorialID::ActiveSkill: return M::enableActiveSkillTutorial;
    case TutorialID::BossBattle: return M::enableBossBattleTutorial;
    case TutorialID::SkillPoint: return M::enableSkillPointTutorial;
    case TutorialID::Clan: return M::enableClanTutorial;
    case TutorialID::InactiveGold: return M::enableInactiveGoldTutorial;
    case TutorialID::Transmorph: return M::enableTransmorphTutorial;
    case TutorialID::ClanMaster: return M::enableClanMasterTutorial;
    case TutorialID::Tournament: return M::enableTournamentTutorial;
    case TutorialID::JoinAClan: return M::enableClanJoinTutorial;
    case TutorialID::PetEggCollect: return M::enablePetEggCollectionTutorial;
    case TutorialID::SecondPrestige: return M::enableSecondPrestigeTutorial;
    case TutorialID::GorakGacha: return M::enableGorakGachaTutorial;
    case TutorialID::GorakResearch: return M::enableGorakResearchTutorial;
    case TutorialID::None: break;
  }
  return false;
}

bool TutorialModel::IsTutorialCritical(TutorialID id) {
  // The range check keeps the shift valid: id 0 would shift by -1. Id 5 looks at bit 4, which is
  // set, so it is critical; id 4 looks at bit 3, which is not.
  const int value = static_cast<int>(id);
  if (value < 1 || value > 27) return false;
  return (kCriticalMask >> (value - 1)) & 1u;
}

bool TutorialModel::ShouldClosePanelsOnTutorialStart(TutorialID id) {
  return id != TutorialID::GorakGacha && id != TutorialID::GorakResearch;
}

// Only the head is looked at. A queue whose head has not become Active doesn't count as running.
bool TutorialModel::IsCriticalTutorialRunning() const {
  if (criticalTutorialQueue.empty()) return false;
  return GetTutorialStatus(criticalTutorialQueue.front()) == TutorialStatus::Active;
}

// For callers that wait on a tutorial: one that is unregistered, disabled or without its feature
// will never complete, so it counts as done even though its status says otherwise.
bool TutorialModel::IsTutorialDoneOrAbsent(TutorialID id) const {
  if (GetTutorialStatus(id) == TutorialStatus::Completed) return true;
  TutorialInfo* tutorial = GetTutorial(id);
  return tutorial == nullptr || !IsTutorialEnabled(id) || !tutorial->IsFeaturePresent();
}

bool TutorialModel::AreFirstPrestigeTutorialsComplete() const {
  return IsTutorialDoneOrAbsent(TutorialID::EquipmentTab) &&
         IsTutorialDoneOrAbsent(TutorialID::ArtifactTab) &&
         IsTutorialDoneOrAbsent(TutorialID::SkillPoint);
}

// ---- commands ----

bool TutorialModel::ActivateTutorial(TutorialID id) {
  TutorialInfo* tutorial = GetTutorial(id);
  if (!tutorial) return false;
  // Panels are cleared before Activate, so a panel that the tutorial opens for itself stays open.
  if (IsTutorialCritical(id) && ShouldClosePanelsOnTutorialStart(id)) {
    if (PanelModel* panels = PanelModel::instance()) panels->ClearPanels();
  }
  platform::LogInfo(kLog, "Tutorial Activated: " + Name(id));
  return tutorial->Activate();
}

bool TutorialModel::CompleteTutorial(TutorialID id) {
  TutorialInfo* tutorial = GetTutorial(id);
  if (!tutorial) return false;
  platform::LogInfo(kLog, "Tutorial Completed: " + Name(id));
  // This has to come before Complete, which dequeues the tutorial and may activate the next;
  // hiding afterwards would take down the new tutorial's screen and dialogue.
  if (IsTutorialCritical(id)) {
    ToggleDarkScreen(false);
    HideDialogue();
  }
  return tutorial->Complete();
}

void TutorialModel::QueueCriticalTutorial(TutorialID id) {
  TutorialInfo* tutorial = GetTutorial(id);
  if (!tutorial || !tutorial->IsFeaturePresent()) {
    platform::LogWarning(kLog, "Tutorial not queued, not in this game: " + Name(id));
    return;
  }
  // A second entry of one id would hold the head without running once the first has ended.
  if (std::find(criticalTutorialQueue.begin(), criticalTutorialQueue.end(), id) !=
      criticalTutorialQueue.end()) {
    platform::LogWarning(kLog, "Tutorial already queued: " + Name(id));
    // Queueing the head again acts as a retry if it has not started yet. An entry further back
    // just keeps its place.
    if (criticalTutorialQueue.front() == id &&
        GetTutorialStatus(id) == TutorialStatus::Incomplete) {
      ActivateTutorial(id);
    }
    return;
  }
  platform::LogInfo(kLog, "Tutorial Queued: " + Name(id) + " (" +
                              std::to_string(criticalTutorialQueue.size()) + " in queue)");
  criticalTutorialQueue.push_back(id);
  // With an empty queue the new tutorial is its own head and starts now. If another one is Active
  // at the head, the new one waits until that one is dequeued.
  const TutorialID head = criticalTutorialQueue.front();
  if (GetTutorialStatus(head) == TutorialStatus::Incomplete) ActivateTutorial(head);
}

// Returns None when the id isn't queued. Removing an entry behind the head starts nothing;
// removing the head activates the one after it.
TutorialID TutorialModel::DequeueCriticalTutorial(TutorialID id) {
  auto it = std::find(criticalTutorialQueue.begin(), criticalTutorialQueue.end(), id);
  if (it == criticalTutorialQueue.end()) return TutorialID::None;
  // Worked out before the erase, which invalidates the iterator.
  const bool wasHead = it == criticalTutorialQueue.begin();
  criticalTutorialQueue.erase(it);
  platform::LogInfo(kLog, "Tutorial Dequeued: " + Name(id) + " (" +
                              std::to_string(criticalTutorialQueue.size()) + " in queue)");
  if (wasHead && !criticalTutorialQueue.empty()) ActivateTutorial(criticalTutorialQueue.front());
  return id;
}

// The start-up step, run once for each registry. It needs the loaded statuses, because Init sets a
// tutorial to Incomplete and would otherwise bring completed ones back.
void TutorialModel::SaveFileLoadedHandler() {
  if (startupRan_) return;
  startupRan_ = true;
  saveLoaded_.Disconnect();
  // LoadFromServer leaves the prestige reminder open because it can't settle it there. Here the
  // player's prestige history decides: one who has prestiged before doesn't need it.
  if (didImportAccount) {
    didImportAccount = false;
    PrestigeModel* prestige = PrestigeModel::instance();
    TutorialInfo* remind = GetTutorial(TutorialID::RemindPrestigeTutorial);
    if (prestige && remind && prestige->HasPrestigedBefore()) {
      remind->tutorialStatus = TutorialStatus::Completed;
    }
  }
  // Nothing is initialised in challenge mode, so no trigger is armed.
  if (GameFacts::Get().isInChallengeMode()) return;
  for (TutorialID id : registrationOrder_) {
    TutorialInfo* tutorial = GetTutorial(id);
    if (!tutorial || tutorial->tutorialStatus == TutorialStatus::Completed) continue;
    if (!IsTutorialEnabled(id) || !tutorial->IsFeaturePresent()) continue;
    tutorial->Init();
  }
}

// ---- persistence ----

void TutorialModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  for (TutorialID id : registrationOrder_) {
    TutorialInfo* tutorial = GetTutorial(id);
    SaveDict<ISavableGlobal> data;
    tutorial->SaveToSaveDict(data);
    TutorialStatus status = tutorial->tutorialStatus;
    const bool continues =
        std::find(tutorialsToContinue.begin(), tutorialsToContinue.end(), id) !=
        tutorialsToContinue.end();
    // An Active tutorial is written as Completed unless it is listed to continue, so one cut off
    // by leaving the game isn't shown again. Only the written copy changes; the live tutorial
    // stays Active and goes on.
    if (status == TutorialStatus::Active && !continues) {
      status = TutorialStatus::Completed;
      AnalyticsController::LogTutorialChanged(Name(id), "Completed");
    }
    platform::Json entry = platform::Json::object();
    entry["data"] = data.AsJson();
    entry["status"] = static_cast<int>(status);
    // Entries are keyed by the id's name, which is what loading parses, so renaming an id cuts it
    // off from its saved status.
    writeToThis[Name(id)] = std::move(entry);
  }
}

void TutorialModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  const platform::Json& all = readFromThis.AsJson();
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (it.key() == "tutorialsEnabled") continue;
    // An unknown key becomes None, which the registry never holds, so the lookup below gives null
    // and the entry is skipped.
    const TutorialID id = ParseEnum<TutorialID>(it.key(), true, false, TutorialID::None);
    TutorialInfo* tutorial = GetTutorial(id);
    if (!tutorial || !it->is_object()) continue;
    if (auto data = it->find("data"); data != it->end() && data->is_object()) {
      tutorial->LoadFromSaveDict(SaveDict<ISavableGlobal>(*data));
    }
    if (auto status = it->find("status"); status != it->end()) {
      // Anything but a whole number keeps -1. That value, or a number outside 0 to 3 such as 7,
      // loads as None and is logged; the start-up step can then arm the tutorial as if it were
      // new.
      int value = -1;
      if (status->is_number_integer()) value = status->get<int>();
      tutorial->tutorialStatus = value >= 0 && value <= 3 ? static_cast<TutorialStatus>(value)
                                                          : TutorialStatus::None;
      if (value < 0 || value > 3) {
        platform::LogError(kLog, "unreadable status of " + Name(id) + ": " + status->dump());
      }
    }
  }
}

// The server's data isn't read: an imported account is taken to know the game, so everything is
// completed except the three ids skipped here. The flag set at the end lets the start-up step
// decide on the prestige reminder.
void TutorialModel::LoadFromServer(const platform::Json&) {
  for (TutorialID id : registrationOrder_) {
    if (id == TutorialID::RemindPrestigeTutorial || id == TutorialID::GorakGacha ||
        id == TutorialID::GorakResearch) {
      continue;
    }
    GetTutorial(id)->tutorialStatus = TutorialStatus::Completed;
  }
  didImportAccount = true;
}

// ---- presentation ----

void TutorialModel::BuildPresentation() {
  // On the HUD; without one (tests) under the model's own object.
  HUD* hud = HUD::instance();
  platform::GameObject* parent = hud ? hud->gameObject() : gameObject();
  // -1 means that there is no HUD, and the layers are then left as they are.
  const int layer = hud ? hud->HudLayer() : -1;
  platform::GameObject* dark = platform::GameObject::Create("TutorialDarkScreen", parent);
  dark->transform()->SetLocalPosition({0, 0, -20});
  auto* sprite = dark->AddComponent<platform::Sprite>();
  sprite->size = {60, 60};
  sprite->color = {0, 0, 0, kDarkAlpha};
  sprite->showName = false;
  // Draw orders count up from the panels: dark screen +20, dialogue box +30, its text and
  // portraits +31. Keep this order when changing one of them, or a piece disappears behind
  // another.
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder + 20;
  auto* button = dark->AddComponent<platform::Button>();
  button->hitSize = {60, 60};
  darkScreen = dark;
  darkScreenButton = button;
  darkScreenText = PanelTemplates::AddLabel(dark, "TapToContinue", {0, -6.5f, -0.1f}, {8, 0.6f},
                                            0.4f)
                       ->GetComponent<RichTextLabel>();
  dark->SetActive(false);

  platform::GameObject* mask = platform::GameObject::Create("TutorialMask", parent);
  mask->SetActive(false);
  maskTop = mask;

  platform::GameObject* box = platform::GameObject::Create("TutorialDialogue", parent);
  box->transform()->SetLocalPosition({0, -3.0f, -22});
  auto* banner = box->AddComponent<platform::Sprite>();
  platform::SpriteCollection* art = platform::SpriteCollection::Get("TutorialCollection");
  banner->SetSprite(art, "DialogueBox");
  banner->type = platform::SpriteType::Sliced;
  banner->dimensions = {960, 220};
  banner->size = {9.6f, 2.2f};
  banner->color = {1, 1, 1, 0.95f};
  banner->showName = false;
  banner->sortingOrder = PanelTemplates::kPanelSortingOrder + 30;
  dialogue = PanelTemplates::AddLabel(box, "Text", {0.9f, 0, -0.1f}, {7.2f, 1.9f}, 0.32f)
                 ->GetComponent<RichTextLabel>();
  if (RichTextLabel* text = dialogue.Get()) text->label()->sortingOrder = banner->sortingOrder + 1;
  // Both portraits are built in the same spot; SetDialoguePortrait shows one at most.
  auto portrait = [&](const char* name, const char* frame) {
    platform::GameObject* go = platform::GameObject::Create(name, box);
    go->transform()->SetLocalPosition({-3.8f, 0.2f, -0.1f});
    auto* face = go->AddComponent<platform::Sprite>();
    face->SetSprite(art, frame);
    face->size = {1.8f, 1.8f};
    face->showName = false;
    face->sortingOrder = banner->sortingOrder + 1;
    return go;
  };
  playerDialoguePortraitObj = portrait("PlayerPortrait", "DialoguePortraitPlayer");
  gorakSoulsBearDialoguePortraitObj = portrait("BearPortrait", "DialoguePortraitBear");
  dialogueObject = box;
  box->SetActive(false);
  // Done last, so that the labels and portraits made above get the layer along with their roots.
  if (layer >= 0) {
    for (platform::GameObject* root : {dark, mask, box}) ZVTool::SetLayerRecursively(root, layer);
  }
}

// Smaller z is nearer the viewer. With the dark screen at -15, lifted objects stand at -15.1, the
// dialogue at -16.1 and the mask at -17.1.
float TutorialModel::foregroundZ() const {
  platform::GameObject* dark = darkScreen.Get();
  return (dark ? dark->transform()->position().z : 0.0f) - 0.1f;
}

float TutorialModel::centerY() const {
  platform::GameObject* dark = darkScreen.Get();
  return dark ? dark->transform()->position().y : 0.0f;
}

float TutorialModel::maskZ() const {
  platform::GameObject* mask = maskTop.Get();
  return (mask ? mask->transform()->position().z : 0.0f) - 0.1f;
}

void TutorialModel::ToggleDarkScreen(bool on) {
  platform::GameObject* dark = darkScreen.Get();
  if (!dark) return;
  if (on) {
    dark->SetActive(true);
    platform::Vector3 at = dark->transform()->position();
    // The depth is taken from the current panel each time the screen goes on, 5 in front of it.
    // Callers that use foregroundZ should do so after this, or they get the depth of the previous
    // showing.
    at.z = PanelModel::GetCurrentPanelZ() - 5;
    dark->transform()->SetPosition(at);
    // The dimming comes on gently rather than at a blink.
    ZVTool::Fade(dark, {0, 0, 0, 0}, {0, 0, 0, kDarkAlpha}, kDarkFadeSeconds);
  } else {
    ZVTool::StopFade(dark);
    dark->SetActive(false);
  }
}

void TutorialModel::ToggleMask(bool on) {
  platform::GameObject* mask = maskTop.Get();
  if (!mask) return;
  mask->SetActive(on);
  platform::Vector3 at = mask->transform()->position();
  at.z = foregroundZ() - 2;
  mask->transform()->SetPosition(at);
}

// The whole text takes half a second whatever its length: 10 characters give 0.05 seconds each.
// Zero is handled apart to avoid dividing by it.
float TutorialModel::TypingStep(std::size_t length) {
  return length == 0 ? 0.0f : 0.5f / static_cast<float>(length);
}

void TutorialModel::ShowDialogue(const std::string& stringId, TutorialDialogPortrait portrait,
                                 bool rightSide) {
  platform::GameObject* box = dialogueObject.Get();
  if (!box) return;
  box->SetActive(true);
  platform::Vector3 at = box->transform()->position();
  at.z = foregroundZ() - 1;
  box->transform()->SetPosition(at);
  SetDialoguePortrait(portrait);
  // Portrait and text take opposite sides: on the right the portrait stands at 3.8 and the text at
  // -0.9, on the left at -3.8 and 0.9.
  const float side = rightSide ? 1.0f : -1.0f;
  for (platform::GameObject* face :
       {playerDialoguePortraitObj.Get(), gorakSoulsBearDialoguePortraitObj.Get()}) {
    if (face) face->transform()->SetLocalPosition({3.8f * side, 0.2f, -0.1f});
  }
  if (RichTextLabel* text = dialogue.Get()) {
    text->transform()->SetLocalPosition({-0.9f * side, 0, -0.1f});
  }
  // An empty id moves the box and changes the portrait but leaves the text, and any typing under
  // way, alone.
  if (stringId.empty()) return;
  dialogueString = stringId;
  // The earlier line must stop first, or two routines would write to the same label in turn.
  StopOwnRoutinesWithTag(kTypeText);
  typedText = LocalizationModel::GetLocalizedString(stringId);
  StartRoutine(kTypeText, TypeText(typedText));
}

// The text is taken by value because the routine outlives the call; its own copy also stays the
// same if typedText changes meanwhile.
platform::Routine TutorialModel::TypeText(std::string text) {
  SetTextOf(dialogue, "");
  // Whole characters: a step never splits a multi-byte one.
  const auto endsCharacter = [&text](std::size_t i) {
    // In UTF-8 every byte of a character after its first has the form 10xxxxxx. A character ends
    // at i when the next byte isn't such a byte, or at the end of the text. For "é!" (C3 A9 21), i
    // = 1 is inside the é, while 2 and 3 are ends: two characters, 0.25 seconds each.
    return i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  };
  std::size_t characters = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) characters += endsCharacter(i) ? 1 : 0;
  const float step = TypingStep(characters);
  // One buffer grows through every step; the label keeps its own, so a step allocates nothing.
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (!endsCharacter(i)) continue;
    // Adds just the bytes between what is shown and i: two for the é, then one for the "!".
    shown.append(text, shown.size(), i - shown.size());
    SetTextOf(dialogue, shown);
    co_await platform::WaitForSeconds{step};
  }
}

// Typing is stopped as well, or it would go on filling the label of a hidden box.
void TutorialModel::HideDialogue() {
  StopOwnRoutinesWithTag(kTypeText);
  if (platform::GameObject* box = dialogueObject.Get()) box->SetActive(false);
}

void TutorialModel::SetDialogueY(float y) {
  platform::GameObject* box = dialogueObject.Get();
  if (!box) return;
  platform::Vector3 at = box->transform()->position();
  at.y = y;
  box->transform()->SetPosition(at);
}

void TutorialModel::ResetDialogueY() { SetDialogueY(originalDialogueY); }

// A portrait value other than these two hides both faces.
void TutorialModel::SetDialoguePortrait(TutorialDialogPortrait portrait) {
  if (platform::GameObject* p = playerDialoguePortraitObj.Get()) {
    p->SetActive(portrait == TutorialDialogPortrait::PLAYER);
  }
  if (platform::GameObject* b = gorakSoulsBearDialoguePortraitObj.Get()) {
    b->SetActive(portrait == TutorialDialogPortrait::SUMMON_BEAR);
  }
}

namespace {

// What a focus button covers: the section's own rectangle, else its picture, else its widget's
// touch box, so that it takes no touch meant for what stands beside the section.
platform::Vector2 SectionSize(const platform::GameObject& focus) {
  if (const auto* rect = focus.GetComponent<platform::RectTransform>()) {
    return {rect->width(), rect->height()};
  }
  if (const auto* sprite = focus.GetComponent<platform::Sprite>()) {
    const platform::Vector2 size = sprite->LocalSize();
    return {size.x * sprite->scale.x, size.y * sprite->scale.y};
  }
  if (const auto* widget = focus.GetComponent<platform::Selectable>()) return widget->hitSize;
  // The last resort for an object that has none of the three.
  return {3, 1.5f};
}

}  // namespace

void TutorialModel::StartTapToContinue(Handler handler, platform::GameObject* focus,
                                       float zOffset) {
  SetTextOf(darkScreenText,
            focus ? std::string() : LocalizationModel::GetLocalizedString("TAP_TO_CONTINUE"));
  // Taps count only after the delay from the server variables, so one already on its way when the
  // step appears doesn't skip it.
  if (platform::Button* dark = darkScreenButton.Get()) dark->interactable = false;
  tapHandler_ = std::move(handler);
  tapConnection_.Disconnect();
  // One focus button at most exists at a time; the one of an earlier step goes before a new one is
  // made.
  if (platform::Button* old = darkScreenFocusButton.Get()) {
    platform::GameObject::Destroy(old->gameObject());
  }
  darkScreenFocusButton = nullptr;
  platform::Button* target = darkScreenButton.Get();
  // With a focus only the section itself continues: its button becomes the target, and the dark
  // screen's stays switched off and unconnected. Without one, a tap anywhere on the dark screen
  // continues.
  if (focus) {
    platform::GameObject* go = platform::GameObject::Create("TutorialFocusButton", focus);
    go->SetLayer(focus->layer());
    go->transform()->SetLocalPosition({0, 0, zOffset});
    // Touches go by the draw order of the widget's own object: a clear sheet above the lifted
    // parts lets the tap on the section reach this button rather than what the section holds.
    const platform::Vector2 size = SectionSize(*focus);
    auto* sheet = go->AddComponent<platform::Sprite>();
    sheet->size = size;
    sheet->color = {0, 0, 0, 0};
    sheet->showName = false;
    sheet->sortingOrder = PanelTemplates::kPanelSortingOrder + 21 + kFrontLift;
    auto* button = go->AddComponent<platform::Button>();
    button->hitSize = size;
    button->interactable = false;
    darkScreenFocusButton = button;
    target = button;
  }
  if (target) {
    tapConnection_ = target->onClick.Connect([this] {
      if (tapHandler_) {
        // A copy is run because the handler may call StopTapToContinue, or start the next step,
        // and either changes tapHandler_ while the function is still running.
        Handler run = tapHandler_;
        run();
      }
    });
  }
  // A countdown left from an earlier step would switch the new button on too soon.
  CancelInvoke(kEnableTap);
  Invoke(kEnableTap, ServerVarsModel::tutorialTapToContinueDelaySecs,
         [this] { EnableTapToContinue(); });
}

void TutorialModel::EnableTapToContinue() {
  if (platform::Button* focus = darkScreenFocusButton.Get()) {
    focus->interactable = true;
  } else if (platform::Button* dark = darkScreenButton.Get()) {
    dark->interactable = true;
  }
}

// Takes back all that StartTapToContinue set up, the pending countdown included. The dark screen's
// button is left touchable but with no handler behind it.
void TutorialModel::StopTapToContinue() {
  SetTextOf(darkScreenText, "");
  CancelInvoke(kEnableTap);
  if (platform::Button* dark = darkScreenButton.Get()) dark->interactable = true;
  tapConnection_.Disconnect();
  tapHandler_ = nullptr;
  if (platform::Button* focus = darkScreenFocusButton.Get()) {
    platform::GameObject::Destroy(focus->gameObject());
  }
  darkScreenFocusButton = nullptr;
}

// The id is noted before the event is raised, so fingers and lifts that listeners make without
// naming an owner already belong to this tutorial.
void TutorialModel::NoteStarted(TutorialID id) {
  presenting_ = id;
  TutorialStartedDelegate.Invoke(id);
}

TutorialFingerScript* TutorialModel::CreateTutorialFinger(platform::Vector3 position,
                                                          platform::Vector3 euler, bool inverted,
                                                          bool onHud, bool timedDestroy,
                                                          platform::GameObject* parent,
                                                          TutorialID owner) {
  HUD* hud = HUD::instance();
  TutorialFingerScript* finger = TutorialFingerScript::Create(nullptr);
  platform::GameObject* go = finger->gameObject();
  go->transform()->SetPosition(position);
  go->transform()->SetEulerAngles(euler);
  // A negative x scale mirrors the finger, turning a hand drawn for one side into one for the
  // other.
  if (inverted) {
    platform::Vector3 scale = go->transform()->localScale();
    scale.x = -scale.x;
    go->transform()->SetLocalScale(scale);
  }
  if (onHud && hud) {
    const int layer = hud->HudLayer();
    go->SetLayer(layer);
    if (platform::GameObject* sprite = finger->fingerSprite.Get()) sprite->SetLayer(layer);
  }
  // Parented after placing, with the world position kept, so callers give world coordinates even
  // when there is a parent.
  if (parent) go->transform()->SetParent(parent->transform(), true);
  if (timedDestroy) {
    platform::Handle<TutorialFingerScript> h(finger);
    finger->Invoke("TimedDestroy", static_cast<float>(ServerVarsModel::tutorialFingerDuration),
                   [h] {
                     if (TutorialFingerScript* f = h.Get()) f->Destroy();
                   });
  }
  // Without a named owner the finger belongs to the tutorial now presenting. If none is, the owner
  // is None, and completing a tutorial doesn't remove it.
  fingers_.push_back({platform::Handle<TutorialFingerScript>(finger),
                      owner != TutorialID::None ? owner : presenting_});
  return finger;
}

std::vector<TutorialFingerScript*> TutorialModel::LiveFingers() const {
  std::vector<TutorialFingerScript*> out;
  for (const Finger& f : fingers_) {
    TutorialFingerScript* finger = f.finger.Get();
    // Destruction isn't immediate, so a finger already told to go can still be reached through its
    // handle and has to be left out.
    if (finger && !finger->IsDestroyPending()) out.push_back(finger);
  }
  return out;
}

// Rebuilds the list, so handles of fingers that are already gone drop out on the way. The test is
// only ever called with a finger that still exists.
void TutorialModel::DestroyFingers(const std::function<bool(const Finger&)>& which) {
  std::vector<Finger> kept;
  for (Finger& f : fingers_) {
    TutorialFingerScript* finger = f.finger.Get();
    if (!finger) continue;
    if (which(f)) {
      finger->Destroy();
    } else {
      kept.push_back(std::move(f));
    }
  }
  fingers_ = std::move(kept);
}

void TutorialModel::BringToFront(platform::GameObject* target, TutorialID owner) {
  if (!target) return;
  // An earlier lift of the same object is undone first, so that the original values are recorded.
  // An order of 5 becomes 205; lifting again without this would store 205 as the original and
  // never get back to 5.
  SendBack(target);
  Lift lift;
  lift.target = target;
  lift.owner = owner != TutorialID::None ? owner : presenting_;
  platform::Vector3 at = target->transform()->position();
  lift.z = at.z;
  at.z = foregroundZ();
  target->transform()->SetPosition(at);
  for (platform::Drawable* d : target->GetComponentsInChildren<platform::Drawable>(true)) {
    lift.orders.emplace_back(platform::Handle<platform::Component>(d), d->sortingOrder);
    d->sortingOrder += kFrontLift;
  }
  // A widget takes the touch by the draw order of its own object: one drawing nothing there
  // gets a clear stand-in above the dark screen for as long as it is lifted.
  for (platform::Selectable* widget : target->GetComponentsInChildren<platform::Selectable>(true)) {
    if (widget->GetComponent<platform::Drawable>() != nullptr) continue;
    auto* standIn = widget->gameObject()->AddComponent<platform::Sprite>();
    standIn->size = widget->hitSize;
    standIn->color = {0, 0, 0, 0};
    standIn->showName = false;
    standIn->sortingOrder = PanelTemplates::kPanelSortingOrder + 20 + kFrontLift;
    lift.standIns.emplace_back(standIn);
  }
  lifts_.push_back(std::move(lift));
}

void TutorialModel::Restore(Lift& lift) {
  if (platform::GameObject* target = lift.target.Get()) {
    platform::Vector3 at = target->transform()->position();
    at.z = lift.z;
    target->transform()->SetPosition(at);
  }
  for (auto& [handle, order] : lift.orders) {
    if (auto* d = dynamic_cast<platform::Drawable*>(handle.Get())) d->sortingOrder = order;
  }
  lift.orders.clear();
  for (auto& standIn : lift.standIns) {
    // At once: a lift that follows in this frame looks for it.
    if (platform::Component* c = standIn.Get()) platform::GameObject::DestroyImmediate(c);
  }
  lift.standIns.clear();
}

// Lifts whose object no longer exists are cleared on the way, and with a null target those are the
// only ones cleared.
void TutorialModel::SendBack(platform::GameObject* target) {
  for (auto it = lifts_.begin(); it != lifts_.end();) {
    if (it->target.Get() == target || it->target.Get() == nullptr) {
      Restore(*it);
      it = lifts_.erase(it);
    } else {
      ++it;
    }
  }
}

// Takes down what one tutorial put up. Lifts and fingers go by owner, so those of other tutorials
// stay.
void TutorialModel::ReleasePresentation(TutorialID id) {
  for (auto it = lifts_.begin(); it != lifts_.end();) {
    if (it->owner == id) {
      Restore(*it);
      it = lifts_.erase(it);
    } else {
      ++it;
    }
  }
  // Timed fingers (a hint left after a tutorial ends) live out their time.
  DestroyFingers([id](const Finger& f) {
    TutorialFingerScript* finger = f.finger.Get();
    return f.owner == id && finger && !finger->IsInvoking("TimedDestroy");
  });
  if (presenting_ == id) presenting_ = TutorialID::None;
  // These pieces are shared and have no owner. A tutorial outside the critical set leaves them
  // alone, since a critical one may be using them when it ends.
  if (IsTutorialCritical(id)) {
    ToggleDarkScreen(false);
    ToggleMask(false);
    HideDialogue();
    StopTapToContinue();
  }
}

// Opens the menu bar on the tab and returns the finger, or null when the menu bar or the tab's
// button is missing. With the dark screen the button is lifted and the finger stays until the tab
// is opened; without it the finger is a hint that also goes by itself after its set time.
TutorialFingerScript* TutorialModel::PointAtTab(Tab tab, bool withDarkScreen) {
  MenuBar* menu = MenuBar::instance();
  if (!menu) return nullptr;
  menu->ToggleMenuBar(true);
  menu->ToggleTab(tab, true);
  platform::Button* button = menu->GetTabButton(tab);
  if (!button) return nullptr;
  platform::Transform* t = button->transform();
  // Lifted before its position is read below, so that the finger's depth is counted from the
  // lifted button.
  if (withDarkScreen) BringToFront(button->gameObject());
  float angle = 0;
  bool mirrored = false;
  switch (tab) {
    case Tab::TabPlayer:
    case Tab::TabHelper:
    case Tab::TabEquipment:
    case Tab::TabPet:
      angle = 340;
      mirrored = true;
      break;
    case Tab::TabArtifact:
    case Tab::TabPerk:
      angle = 30;
      break;
    default:
      break;
  }
  const platform::Vector3 at = t->position();
  TutorialFingerScript* finger = CreateTutorialFinger({at.x, at.y + 0.5f, at.z - 1}, {0, 0, angle},
                                                      mirrored, true, !withDarkScreen,
                                                      button->gameObject());
  platform::Handle<TutorialFingerScript> fingerHandle(finger);
  platform::Handle<platform::GameObject> buttonHandle(button->gameObject());
  platform::Handle<TutorialModel> self(this);
  auto connection = TutorialConnections::Keep();
  // The handler holds its own connection weakly; a shared pointer in there could keep handler and
  // connection alive through each other.
  std::weak_ptr<platform::Connection> weak = connection;
  *connection = menu->tabSwitchStartDelegate.Connect(
      [weak, fingerHandle, buttonHandle, self, tab, withDarkScreen](Tab started) {
        // Opening another tab leaves finger and connection in place; only the tab pointed at ends
        // the hint.
        if (started != tab) return;
        if (TutorialFingerScript* f = fingerHandle.Get()) f->Destroy();
        if (TutorialModel* model = self.Get(); model && withDarkScreen) {
          model->SendBack(buttonHandle.Get());
        }
        TutorialConnections::End(weak);
      });
  return finger;
}

// Lifts the button and points at it until it is clicked once. That click removes the finger, puts
// the button back, ends the connection and then runs the callback. A null button does nothing, and
// the callback isn't run.
void TutorialModel::PointAt(platform::Button* button, float fingerOffsetY, platform::Vector3 euler,
                            Handler callback) {
  if (!button) return;
  BringToFront(button->gameObject());
  const platform::Vector3 at = button->transform()->position();
  TutorialFingerScript* finger = CreateTutorialFinger(
      {at.x, at.y + fingerOffsetY, at.z - 1}, euler, false, true, false, button->gameObject());
  platform::Handle<TutorialFingerScript> fingerHandle(finger);
  platform::Handle<platform::GameObject> buttonHandle(button->gameObject());
  platform::Handle<TutorialModel> self(this);
  auto connection = TutorialConnections::Keep();
  std::weak_ptr<platform::Connection> weak = connection;
  *connection = button->onClick.Connect([weak, fingerHandle, buttonHandle, self,
                                         callback = std::move(callback)] {
    // Copied first, because ending the connection may destroy this lambda together with the
    // callback it holds.
    Handler next = callback;
    if (TutorialFingerScript* f = fingerHandle.Get()) f->Destroy();
    // The button is back in place before the callback runs, so a callback that lifts it again
    // starts from its own depth and orders.
    if (TutorialModel* model = self.Get()) model->SendBack(buttonHandle.Get());
    TutorialConnections::End(weak);
    if (next) next();
  });
}

void TutorialModel::PointAtSection(platform::GameObject* focus, const std::string& stringId,
                                   float dialogueYOffset, TutorialDialogPortrait portrait,
                                   bool rightSide, Handler next) {
  // With nothing to point at the step is passed over and the next one runs at once, so a chain of
  // sections doesn't stop here.
  if (!focus) {
    if (next) next();
    return;
  }
  const platform::Vector3 at = focus->transform()->position();
  TutorialFingerScript* finger =
      CreateTutorialFinger({at.x, at.y - 0.3f, at.z + foregroundZ() - 1}, {0, 0, 180}, false, true,
                           false, focus);
  // The section is moved by its local depth and no lift is recorded for it, so the tap handler
  // below is what puts this value back.
  const float oldLocalZ = focus->transform()->localPosition().z;
  platform::Vector3 local = focus->transform()->localPosition();
  local.z = foregroundZ();
  focus->transform()->SetLocalPosition(local);
  ShowDialogue(stringId, portrait, rightSide);
  // The height is an offset from the dark screen's centre, so the box keeps its place relative to
  // the screen. It stays there after the tap until SetDialogueY or ResetDialogueY is called.
  SetDialogueY(centerY() + dialogueYOffset);
  platform::Handle<platform::GameObject> focusHandle(focus);
  platform::Handle<TutorialFingerScript> fingerHandle(finger);
  StartTapToContinue(
      [this, focusHandle, fingerHandle, oldLocalZ, next = std::move(next)] {
        Handler then = next;
        HideDialogue();
        if (platform::GameObject* f = focusHandle.Get()) {
          platform::Vector3 back = f->transform()->localPosition();
          back.z = oldLocalZ;
          f->transform()->SetLocalPosition(back);
        }
        if (TutorialFingerScript* fi = fingerHandle.Get()) fi->Destroy();
        // This must come before the next step: if that one starts its own wait for a tap, stopping
        // afterwards would remove its handler and focus button.
        StopTapToContinue();
        if (then) then();
      },
      focus, -5);
}
