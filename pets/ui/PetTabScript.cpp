/*
 * Draws the menu bar's pet page: a fixed header with totals, egg buttons and quest entry, and
 * below it one row per pet and one for the next unlock. Awake connects to the pet, quest and menu
 * models, whose events either redraw existing rows and texts in place or ask for the list again.
 * Rebuild, run from Update, replaces the rows, and UpdateCell fills a row from the models. Button
 * handlers check the models again before acting, then leave most redrawing to the events that
 * follow. The header must exist before rows are laid out, since its height is where they start.
 */
#include "pets/ui/PetTabScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "pets/PetController.h"
#include "pets/PetModel.h"
#include "pets/PetQuestModel.h"
#include "pets/ui/PetPanels.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerVarsModel.h"
#include "ui/AdsHooks.h"
#include "ui/AdsPlacement.h"
#include "ui/MenuBar.h"
#include "ui/RewardedVideoButton.h"
#include "ui/RichTextLabel.h"

// Builds into the menu bar's pet page and hears the pet models, so after them.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PetQuestModel", "PetController", "MenuBar"),
                        PetTabScript);

namespace {

// Positions across the page are measured from its middle, so this width puts the edges at -5.2 and
// 5.2.
constexpr float kWidth = 10.4f;
constexpr const char* kGrey = "<#A5A5B2>";
constexpr const char* kLevelColour = "<#52B8F0>";

// `position` is the top centre of the box below its parent's top. The pivot is the box's centre,
// where its sprites draw, so that a row's background, icons and texts share one box.
platform::RectTransform* Rect(const char* name, platform::GameObject* parent,
                              platform::Vector2 size, platform::Vector2 position) {
  auto* rect = platform::GameObject::Create(name, parent)->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 0.5f};
  // Turns the top edge into a centre: a box 0.5 high placed at -0.1 is anchored at -0.35 and ends
  // at -0.6, where the next one can start.
  rect->anchoredPosition = {position.x, position.y - size.y / 2};
  rect->gameObject()->SetLayer(parent->layer());
  return rect;
}

RichTextLabel* Label(const char* name, platform::GameObject* parent, platform::Vector2 size,
                     platform::Vector2 position) {
  RichTextLabel* text = Rect(name, parent, size, position)->gameObject()->AddComponent<RichTextLabel>();
  text->label()->size = {size.x - 0.1f, size.y - 0.05f};
  return text;
}

// A button drawn in the game's button frame `frame`; with an `icon`, the icon stands at its left
// and the caption beside it.
platform::Button* MakeButton(const char* name, platform::GameObject* parent, platform::Vector2 size,
                             platform::Vector2 position, const char* frame,
                             platform::Handle<RichTextLabel>* caption, const char* icon = nullptr) {
  platform::RectTransform* rect = Rect(name, parent, size, position);
  ScreenKit::Sliced(rect->gameObject(), "UICollection", frame, size, {0.5f, 0.5f});
  auto* button = rect->gameObject()->AddComponent<platform::Button>();
  button->hitSize = size;
  // For a 3.3 by 1.1 button the icon is 0.8 wide and centred at -1.1, so it ends at -0.7. The
  // caption is then 2.25 wide and shifted by 0.475, which makes it start at -0.65, clear of the
  // icon.
  const float iconSide = icon ? std::min(size.y - 0.2f, 0.8f) : 0;
  if (icon) {
    platform::GameObject* at = ScreenKit::Child(
        rect->gameObject(), "Icon", {-size.x / 2 + 0.15f + iconSide / 2, 0, -0.05f});
    ScreenKit::Box(at, "HUDCollection", icon, {iconSide, iconSide}, platform::Color::White());
  }
  RichTextLabel* text = rect->gameObject()->AddComponent<RichTextLabel>();
  if (icon) text->transform()->SetLocalPosition({(0.15f + iconSide) / 2, 0, 0});
  text->label()->size = {size.x - 0.1f - (icon ? 0.15f + iconSide : 0), size.y - 0.1f};
  if (caption) *caption = text;
  return button;
}

std::string Localized(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

std::string ColourTag(const platform::Color& c) {
  // Clamps before scaling, so a channel outside 0 to 1 still gives two hex digits, and adds 0.5 to
  // round. The colour (1, 0.5, 0) becomes <#FF8000>, nine characters, which fits the buffer with
  // its terminator.
  auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  char tag[16];
  std::snprintf(tag, sizeof tag, "<#%02X%02X%02X>", byte(c.r), byte(c.g), byte(c.b));
  return tag;
}

bool InChallenge() {
  return GameFacts::Get().isInChallengeMode();
}

}  // namespace

void PetTabScript::Awake() {
  if (PetModel* pets = PetModel::instance()) {
    // A sync or a level change goes through the whole list, because both can alter which rows
    // there are or their order. The other events below touch only texts and cells that already
    // exist.
    connections_.push_back(pets->PetsSyncedDelegate.Connect([this] { UpdatePetScrolllistUI(); }));
    connections_.push_back(pets->PetLevelChangedDelegate.Connect([this](PetID, int) {
      UpdatePetScrolllistUI();
    }));
    connections_.push_back(pets->PetXpChangedDelegate.Connect([this](PetID id, int) {
      for (PetCell& cell : cells_) {
        if (cell.petID == id) UpdateCell(cell);
      }
    }));
    connections_.push_back(pets->PetDamageChangedDelegate.Connect([this](ZVDouble) { UpdateText(); }));
    connections_.push_back(pets->NumberOfEggsChangedDelegate.Connect([this] { UpdateEggTexts(); }));
    connections_.push_back(pets->NumberOfAdEggsChangedDelegate.Connect([this] { UpdateEggTexts(); }));
    // The sync says whether the ad eggs are this player's at all.
    connections_.push_back(pets->AdEggCountSyncedDelegate.Connect([this] { UpdateEggTexts(); }));
    connections_.push_back(
        pets->NumberOfEndgameEggsChangedDelegate.Connect([this] { UpdateEggTexts(); }));
    connections_.push_back(pets->ReceivedNewPetDelegate.Connect([this](PetID) { UpdateText(); }));
    connections_.push_back(pets->CurrentPetChangedDelegate.Connect([this](PetID, PetID) {
      for (PetCell& cell : cells_) UpdateCell(cell);
      UpdateText();
    }));
  }
  if (PetQuestModel* quests = PetQuestModel::instance()) {
    // Redraws every row without looking at the quest it is given, since a quest can hold several
    // pets and each of their rows may change state.
    auto refresh = [this](const PetQuestInfo&) {
      for (PetCell& cell : cells_) UpdateCell(cell);
    };
    connections_.push_back(quests->PetQuestStartedDelegate.Connect(refresh));
    connections_.push_back(quests->PetQuestFinishedDelegate.Connect(refresh));
    connections_.push_back(quests->PetPowerStartedDelegate.Connect(refresh));
    connections_.push_back(quests->PetQuestsRefreshedDelegate.Connect([this] {
      for (PetCell& cell : cells_) UpdateCell(cell);
    }));
  }
  if (MenuBar* bar = MenuBar::instance()) {
    connections_.push_back(bar->tabSwitchStartDelegate.Connect([this](Tab tab) {
      OnSwitchMenuBarTab(static_cast<int>(tab));
    }));
  }
  // The tab's content may not be there yet, in which case this does nothing and Rebuild tries
  // again.
  BuildHeader();
  UpdatePetScrolllistUI();
  // The countdowns tick while they can be seen; opening the tab draws them at once.
  InvokeRepeating("UpdateCollectEggsButtonText", 0, 1, [this] {
    MenuBar* bar = MenuBar::instance();
    if (bar && bar->activeTab == Tab::TabPet) UpdateEggTexts();
  });
}

void PetTabScript::Update() {
  // However many events asked for a new list since the last frame, it is built once. Doing it here
  // also keeps cells_ from being emptied while an event handler is still looping over it.
  if (rebuildPending_) Rebuild();
}

void PetTabScript::OnDestroy() {
  // The timer and the connections capture the raw pointer to this component, so they all have to
  // end with it.
  CancelInvoke();
  cellConnections_.clear();
  connections_.clear();
}

platform::RectTransform* PetTabScript::Content() const {
  MenuBar* bar = MenuBar::instance();
  return bar ? bar->GetTabContent(Tab::TabPet) : nullptr;
}

const PetCell* PetTabScript::FindCell(PetID id) const {
  for (const PetCell& cell : cells_) {
    if (cell.petID == id) return &cell;
  }
  return nullptr;
}

bool PetTabScript::ShowPetProgressBar() const {
  // The bar serves two goals in turn: the pet levels that open quests, then those that allow a
  // second pet. It disappears once both are reached, and is not shown in challenge mode.
  PetModel* pets = PetModel::instance();
  if (pets == nullptr || InChallenge()) return false;
  if (pets->totalPetLevelsWithEndGame < ServerVarsModel::petQuestsTotalPetsRequired) return true;
  return !pets->IsTwoPetsUnlocked();
}

bool PetTabScript::ShowPetQuestButton() const {
  PetModel* pets = PetModel::instance();
  return pets && !InChallenge() &&
         pets->totalPetLevelsWithEndGame >= ServerVarsModel::petQuestsTotalPetsRequired;
}

std::string PetTabScript::EggCountdownText(int eggs, int maxEggs, bool timerStarted,
                                           const std::string& countdown) {
  // The countdown wins as long as there is room for another egg, even when some are waiting. With
  // 2 of 5 eggs and a running timer the time is shown; with 5 of 5, or 2 and no timer, it is the
  // collect caption; with none and no timer, a single space.
  if (eggs < maxEggs && timerStarted) return countdown;
  if (eggs < 1) return " ";
  return Localized("COLLECT") + "!";
}

void PetTabScript::BuildHeader() {
  platform::RectTransform* content = Content();
  // Runs once: an existing egg button means the header stands, so Awake and each Rebuild can both
  // call this. The offsets below run from -0.1 down to -4.5, and that distance becomes
  // headerHeight_.
  if (content == nullptr || eggSlotsButton.Get()) return;
  platform::GameObject* root = content->gameObject();
  float y = -0.1f;
  petDamageText = Label("PetDamage", root, {kWidth, 0.5f}, {0, y});
  y -= 0.5f;
  petTotalLevelsText = Label("PetTotalLevels", root, {kWidth, 0.5f}, {0, y});
  y -= 0.6f;
  eggSlotsButton = MakeButton("EggSlotsButton", root, {3.3f, 1.1f}, {-3.5f, y}, "buttonBlue",
                              &eggSlotsText, "eggsButton");
  adEggButton =
      MakeButton("AdEggButton", root, {3.3f, 1.1f}, {0, y}, "buttonBlue", &adEggText, "eggsButton");
  // The callbacks hold a handle instead of the raw pointer, so a click or a finished video that
  // arrives after this component is gone finds null and does nothing.
  platform::Handle<PetTabScript> self(this);
  // Shares its place with adEggButton. UpdateEggTexts keeps at most one of the two active.
  adEggVideoButton = MakeButton("AdEggVideoButton", root, {3.3f, 1.1f}, {0, y}, "buttonGreen",
                                &adEggVideoText);
  auto* video = adEggVideoButton.Get()->gameObject()->AddComponent<RewardedVideoButton>();
  rewardedVideoButton = video;
  video->Init(
      AdsPlacement::VideoPetEgg,
      [self] {
        if (PetTabScript* tab = self.Get()) tab->AdEggVideoWatched();
      },
      nullptr);
  endgameEggButton = MakeButton("EndgameEggButton", root, {3.3f, 1.1f}, {3.5f, y}, "buttonBlue",
                                &endgameEggText, "eggsButton");
  endgameEggGroup = endgameEggButton.Get()->gameObject();
  y -= 1.2f;
  petProgressBarGroup = Rect("PetProgressBar", root, {kWidth, 0.5f}, {0, y})->gameObject();
  progressText = Label("Progress", petProgressBarGroup.Get(), {kWidth, 0.5f}, {0, 0});
  y -= 0.6f;
  platform::Button* quest =
      MakeButton("PetQuestButton", root, {4, 0.8f}, {0, y}, "buttonBlue", &petQuestButtonText);
  petQuestButton = quest;
  petQuestButtonGroup = quest->gameObject();
  y -= 0.9f;
  equipTwoPetsInfoGroup = Rect("EquipTwoPetsInfo", root, {kWidth, 0.5f}, {0, y})->gameObject();
  equipTwoPetsInfoText = Label("Text", equipTwoPetsInfoGroup.Get(), {kWidth, 0.5f}, {0, 0});
  y -= 0.6f;
  headerHeight_ = -y;
  // Connects a button to a member function. The video button is not among those bound below, as
  // its action is the callback handed to Init above.
  auto bind = [&](platform::Button* button, void (PetTabScript::*handler)()) {
    connections_.push_back(button->onClick.Connect([self, handler] {
      if (PetTabScript* tab = self.Get()) (tab->*handler)();
    }));
  };
  bind(eggSlotsButton.Get(), &PetTabScript::EggSlotsButtonClickedHandler);
  bind(adEggButton.Get(), &PetTabScript::AdEggButtonClickedHandler);
  bind(endgameEggButton.Get(), &PetTabScript::EndgameEggsSlotButtonClickedHandler);
  bind(quest, &PetTabScript::PetQuestButtonClickedHandler);
}

PetCellStatus PetTabScript::StatusOf(PetID id) const {
  PetModel* pets = PetModel::instance();
  // Being equipped is tested first and so wins over being on a quest. Both the visible pet and the
  // secondary one count as equipped.
  if (pets && (pets->ActiveVisiblePet == id || pets->ActiveSecondaryPet() == id)) {
    return PetCellStatus::Equipped;
  }
  PetQuestModel* quests = PetQuestModel::instance();
  if (quests && quests->HasDispatchedPet(id)) return PetCellStatus::OnQuest;
  return PetCellStatus::Unequipped;
}

void PetTabScript::Rebuild() {
  // Lowered before the work starts, so that a request raised while the rows are being built is not
  // lost but served in the next frame.
  rebuildPending_ = false;
  platform::RectTransform* content = Content();
  PetModel* pets = PetModel::instance();
  if (content == nullptr || pets == nullptr) return;
  BuildHeader();
  ++rebuilds;
  // Rows are never reused: their click connections, objects and cells are all dropped together.
  // cellObjects_ also holds the unlock row, which has no cell, so it is cleared away here too.
  cellConnections_.clear();
  for (auto& handle : cellObjects_) {
    if (platform::GameObject* go = handle.Get()) platform::GameObject::Destroy(go);
  }
  cellObjects_.clear();
  cells_.clear();
  // The tab's badge is counted anew from the rows below; without this reset each rebuild would add
  // the same new pets again.
  if (MenuBar* bar = MenuBar::instance()) bar->ClearNotificationCount(Tab::TabPet);
  float y = -headerHeight_;
  platform::Handle<PetTabScript> self(this);
  for (const PetInfo* info : pets->GetAvailablePetsInfoListByLevel(false)) {
    platform::RectTransform* rect =
        Rect("PetListItem", content->gameObject(), {kWidth, kRowHeight}, {0, y});
    y -= kRowHeight;
    cellObjects_.emplace_back(rect->gameObject());
    PetCell cell;
    cell.petID = info->ID;
    // A new pet that is already away on a quest gets no mark, which matches UpdateCell taking the
    // mark off when a pet leaves.
    cell.newMark = info->isNew && !(PetQuestModel::instance() &&
                                    PetQuestModel::instance()->HasDispatchedPet(info->ID));
    // Up to stage 8 the row still carries its mark, but the rebuild adds nothing to the tab's
    // badge.
    if (cell.newMark && PlayerModel::instance() &&
        PlayerModel::instance()->GetMaxStageReached() > 8) {
      if (MenuBar* bar = MenuBar::instance()) bar->IncreaseNotificationCount(Tab::TabPet, 1);
    }
    auto* background = rect->gameObject()->AddComponent<platform::Sprite>();
    background->size = {kWidth, kRowHeight - 0.05f};
    background->showName = false;
    cell.background = background;
    auto* icon = Rect("PetIcon", rect->gameObject(), {1, 1}, {-kWidth / 2 + 0.6f, -0.1f})
                     ->gameObject()
                     ->AddComponent<platform::Sprite>();
    icon->size = {1, 1};
    icon->showName = false;
    cell.icon = icon;
    auto* eye =
        Rect("EyeIconHolder", rect->gameObject(), {0.35f, 0.35f}, {-kWidth / 2 + 0.25f, -0.05f})
            ->gameObject()
            ->AddComponent<platform::Sprite>();
    eye->size = {0.35f, 0.35f};
    eye->showName = false;
    cell.eyeIcon = eye;
    // Between the icon and the info button. Its three lines (name and level, damage, bonus)
    // shrink to the row rather than run into the next one.
    cell.text = Label("Text", rect->gameObject(), {kWidth - 5.0f, kRowHeight}, {-0.9f, 0});
    if (platform::Label* label = cell.text.Get()->label()) {
      label->alignment = platform::TextAnchor::MiddleLeft;
      label->enableAutoSizing = true;
      label->fontSizeMin = 0.14f;
      label->fontSizeMax = 0.3f;
    }
    cell.switchPetButton =
        MakeButton("SwitchPetButton", rect->gameObject(), {2.2f, kRowHeight - 0.2f},
                   {kWidth / 2 - 1.2f, -0.1f}, "buttonGreen", nullptr);
    cell.petInfoButton = MakeButton("PetInfoButton", rect->gameObject(), {0.7f, 0.7f},
                                    {kWidth / 2 - 2.75f, -0.25f}, "buttonBlue", nullptr);
    // No caption handle was asked for, so the label that MakeButton added is fetched from the
    // button's own object.
    if (RichTextLabel* i = cell.petInfoButton.Get()->gameObject()->GetComponent<RichTextLabel>()) {
      i->SetText("i");
    }
    // The handlers keep the pet's id rather than a pointer to its cell, because cells_ may move
    // its elements as it grows and is emptied by the next rebuild.
    const PetID id = info->ID;
    cellConnections_.push_back(cell.switchPetButton.Get()->onClick.Connect([self, id] {
      if (PetTabScript* tab = self.Get()) tab->SwitchPetButtonHandler(id);
    }));
    cellConnections_.push_back(cell.petInfoButton.Get()->onClick.Connect([self, id] {
      if (PetTabScript* tab = self.Get()) tab->PetInfoButtonHandler(id);
    }));
    cells_.push_back(cell);
    // Fills the stored copy, not the local one, so that the status and mark UpdateCell writes are
    // the ones later events see.
    UpdateCell(cells_.back());
  }
  PetID next = PetID::None;
  // `next` is filled in by the call and is used only when it returns true. In challenge mode the
  // row is left out altogether.
  if (!InChallenge() && pets->GetNextPetUnlock(next, true, true)) {
    platform::RectTransform* rect =
        Rect("PetUnlockListItem", content->gameObject(), {kWidth, kRowHeight}, {0, y});
    y -= kRowHeight;
    cellObjects_.emplace_back(rect->gameObject());
    nextUnlockText = Label("Text", rect->gameObject(), {kWidth - 0.4f, kRowHeight}, {0, 0});
    const PetInfo* info = pets->FindPetInfo(next);
    nextUnlockText.Get()->SetText(
        Localized("PET_NAME_" + std::string(EnumName(next))) + "\n" +
        LocalizationModel::GetLocalizedStringFormat("UNLOCK_AT_MILESTONE_STAGE",
                                                    info ? info->unlockStage : 0));
  } else {
    // The former unlock row was destroyed above, so its text handle is emptied as well.
    nextUnlockText = platform::Handle<RichTextLabel>();
  }
  // y has gone down by the header and one kRowHeight per row, so its negative is the full height
  // to scroll: with four pets and an unlock row, 4.5 plus five rows.
  content->sizeDelta = {content->sizeDelta.x, -y};
  UpdateText();
}

PetCellLook PetTabScript::LookOf(PetID id, PetCellStatus status) {
  PetCellLook look;
  const std::string name(EnumName(id));
  PetModel* pets = PetModel::instance();
  const PetInfo* info = pets ? pets->FindPetInfo(id) : nullptr;
  const bool active = status == PetCellStatus::Equipped;
  // Sprite names are put together from the pet's name and state: a pet on a quest takes the
  // picture with the Gray suffix, and a background reads, for example, BgRegularPetSelected.
  look.icon = status == PetCellStatus::OnQuest ? name + "Gray" : name;
  look.background = std::string("Bg") +
                    (info && info->type == PetType::Endgame ? "Transcendence" : "Regular") + "Pet" +
                    (active ? "Selected" : "Unselected");
  // Only equipped pets have an eye: open for the visible one, closed for the secondary. An empty
  // name tells UpdateCell to hide the icon.
  if (active && pets) look.eye = pets->ActiveVisiblePet == id ? "IconOpenEye" : "IconClosedEye";
  if (status == PetCellStatus::Unequipped && info) {
    // Runs from half strength at a passive share of 0 to full strength at 1, so the values of a
    // resting pet stay readable even when they count for nothing.
    look.valuesAlpha = 0.5f + 0.5f * PetInfo::GetPassivePercentage(info->Level());
  }
  return look;
}

void PetTabScript::UpdateCell(PetCell& cell) {
  PetModel* pets = PetModel::instance();
  const PetInfo* info = pets ? pets->FindPetInfo(cell.petID) : nullptr;
  RichTextLabel* text = cell.text.Get();
  if (info == nullptr || text == nullptr) return;
  // Read afresh from the models on every call. Everything below, from colours to the button's
  // caption, follows from this one value.
  cell.status = StatusOf(cell.petID);
  // A pet sent on a quest loses its new mark and its place in the tab's badge. Clearing the flag
  // first means that later redraws do not lower the count again.
  if (cell.status == PetCellStatus::OnQuest && cell.newMark) {
    cell.newMark = false;
    if (MenuBar* bar = MenuBar::instance()) bar->DecreaseNotificationCount(Tab::TabPet, 1);
  }
  const bool grey = cell.status == PetCellStatus::OnQuest;
  std::string name = Localized("PET_NAME_" + std::string(EnumName(cell.petID)));
  if (cell.status == PetCellStatus::Equipped) {
    name = ColourTag(pets->GetPetTitleColour(cell.petID)) + name + "</color>";
  } else if (grey) {
    name = std::string(kGrey) + name + "</color>";
  }
  std::string line = name + (cell.newMark ? " <#F8B515>NEW</color>" : "") + "  ";
  std::string level =
      ZVTool::Format(Localized("LEVEL_SHORT"),
                     std::string(kLevelColour) + std::to_string(info->Level()) + "</color>");
  const ZVDouble levelBonus = info->GetActiveLevelBonus();
  // A zero bonus is left out, so the line shows just the level instead of ending in a plus zero.
  if (static_cast<double>(levelBonus) != 0)
    level += " + " + ZVTool::ShowDoubleInShortString(levelBonus);
  line += grey ? std::string(kGrey) + level + "</color>" : level;
  BonusModel* bonus = BonusModel::instance();
  // The values appear only when damage and bonus are both non-zero. Failing that, a pet below its
  // ImprovementStart level gets the line about passive levels, and one at or above it gets no
  // further line.
  if (bonus && static_cast<double>(info->statsDamage) != 0 &&
      static_cast<double>(info->statsBonus) != 0) {
    std::string values =
        bonus->GetBonusDisplayString(info->statsDamage, BonusType::PetIndividualDamage, "") + "\n" +
        bonus->GetBonusDisplayString(info->statsBonus, info->bonusType, "");
    if (grey) values = std::string(kGrey) + values + "</color>";
    // A pet at rest shows its values as strong as its passive share makes them.
    if (cell.status == PetCellStatus::Unequipped) {
      // A passive share of 0.5 gives a strength of 0.75, which is 191 of 255 and is written as BF.
      // The closing tag sets full strength again for whatever text follows.
      const int alpha =
          static_cast<int>(std::lround(LookOf(cell.petID, cell.status).valuesAlpha * 255));
      char tag[16];
      std::snprintf(tag, sizeof tag, "<alpha=#%02X>", alpha);
      values = tag + values + "<alpha=#FF>";
    }
    line += "\n" + values;
  } else if (info->Level() < info->ImprovementStart()) {
    line += "\n" + Localized("PET_PASSIVE_LEVEL_DESC");
  }
  const PetCellLook look = LookOf(cell.petID, cell.status);
  text->SetText(line);
  platform::SpriteCollection* sheet = platform::SpriteCollection::Get("PetCollection");
  if (platform::Sprite* icon = cell.icon.Get()) icon->SetSprite(sheet, look.icon);
  if (platform::Sprite* bg = cell.background.Get()) {
    bg->SetSprite(sheet, look.background);
    bg->color = ZVTool::TryParseHtmlString(
        cell.status == PetCellStatus::OnQuest ? ZVConst::COLORHEX_GRAY_51 : "<#FFFFFF>");
  }
  if (platform::Sprite* eye = cell.eyeIcon.Get()) {
    eye->gameObject()->SetActive(!look.eye.empty());
    if (!look.eye.empty()) eye->SetSprite(sheet, look.eye);
  }
  if (platform::Button* button = cell.switchPetButton.Get()) {
    // An equipped pet's button can still be pressed: SwitchPetButtonHandler ignores it for the
    // visible pet but passes the secondary one on to the controller.
    button->interactable = cell.status != PetCellStatus::OnQuest;
    if (auto* caption = button->gameObject()->GetComponent<RichTextLabel>()) {
      caption->SetText(Localized(cell.status == PetCellStatus::Equipped ? "EQUIPPED"
                                 : grey                                 ? "IN_QUEST"
                                                                        : "EQUIP"));
    }
  }
}

void PetTabScript::UpdateText() {
  PetModel* pets = PetModel::instance();
  if (pets == nullptr) return;
  // Until pets are being given, the two totals at the top are left as they are, while the rest of
  // the header is still updated.
  if (pets->StartedGivingPets()) {
    if (RichTextLabel* t = petDamageText.Get()) {
      t->SetText(ZVTool::ShowDoubleInShortString(pets->currentDamage) + " <color=#9E9E9E>" +
                 Localized("PET_DAMAGE"));
    }
    if (RichTextLabel* t = petTotalLevelsText.Get()) {
      t->SetText("<color=#9E9E9E>" + Localized("TOTAL_PET_LEVEL") + "</color> " +
                 std::to_string(pets->totalPetLevelsWithEndGame));
    }
  }
  UpdateEggTexts();
  UpdateProgressBar();
  if (platform::GameObject* go = petQuestButtonGroup.Get()) go->SetActive(ShowPetQuestButton());
  if (RichTextLabel* t = petQuestButtonText.Get()) t->SetText(Localized("PET_QUESTS"));
  if (platform::GameObject* go = equipTwoPetsInfoGroup.Get()) go->SetActive(pets->IsTwoPetsUnlocked());
  if (RichTextLabel* t = equipTwoPetsInfoText.Get()) {
    t->SetText(Localized("EQUIP_TWO_PETS_INFO") +
               " <sprite name=pet_type_damage> <sprite name=pet_type_support>");
  }
}

void PetTabScript::UpdateEggTexts() {
  PetModel* pets = PetModel::instance();
  if (pets == nullptr) return;
  // Draws one egg button as two lines, the state above and the count below, both greyed when there
  // are no eggs. Whether it can be pressed is passed separately, because endgame eggs may be in
  // hand while the season is over.
  auto draw = [](platform::Button* button, RichTextLabel* text, int eggs, const std::string& line,
                 bool enabled) {
    if (button) button->interactable = enabled;
    if (text) text->SetText((eggs < 1 ? "<#D5D5D9>" : "<#FFFFFF>") + line + "</color>\n" +
                            (eggs < 1 ? kGrey : "<#FFFFFF>") + "x" + std::to_string(eggs) + "</color>");
  };
  const int eggs = pets->NumberOfEggs();
  draw(eggSlotsButton.Get(), eggSlotsText.Get(), eggs,
       EggCountdownText(eggs, pets->GetMaxPetEggs(), pets->StartedGivingPets(),
                        ZVTool::ShowTimeSpanHoursMinutesSecondsNoLeadingZero(pets->GetTimeLeftForNextEgg())),
       eggs >= 1);
  const int adEggs = pets->NumberOfAdEggs();
  // Without ad eggs the line counts down to the day's new ones at midnight UTC.
  const AdsHooks& ads = AdsHooks::Get();
  // A player who may skip the video collects directly, so the line offers collection with the VIP
  // sign and the plain button is used.
  const bool skip = ads.canSkipPlacement(AdsPlacement::VideoPetEgg) || ads.isVIPSkip(AdsPlacement::VideoPetEgg);
  const std::string adLine =
      adEggs < 1 ? ZVTool::ShowTimeSpanHoursMinutesSecondsNoLeadingZero(ZVTime::midnightUTC() -
                                                                        ZVTime::currentTimeUTC())
      : skip     ? "<size=85%><sprite name=vip></size> " + Localized("COLLECT") + "!"
                 : Localized("WATCH_VIDEO");
  draw(adEggButton.Get(), adEggText.Get(), adEggs, adLine, adEggs > 0);
  // The video stands in the collect button's place while it is what gives the eggs.
  const bool area = !InChallenge() && pets->isInABGroup;
  // With 2 ad eggs and no skip the video button shows and the collect button hides. With none
  // left, or with a skip, the collect button returns, carrying the countdown or the collect
  // caption. Outside the group or in challenge mode both are hidden.
  const bool video = area && adEggs > 0 && !skip;
  if (platform::GameObject* go = adEggButton.Get() ? adEggButton.Get()->gameObject() : nullptr) {
    go->SetActive(area && !video);
  }
  if (platform::Button* button = adEggVideoButton.Get()) {
    button->gameObject()->SetActive(video);
    const RewardedVideoButton* player = rewardedVideoButton.Get();
    // The video's caption is the longest of the three: a size smaller keeps it on its face.
    draw(button, adEggVideoText.Get(), adEggs,
         "<size=85%>" + (player ? player->LabelText() : adLine) + "</size>", video);
  }
  // Endgame eggs are the current season's: outside it the button is not shown, and after its end
  // (still joined) it shows no countdown and hatches nothing.
  const GameFacts& facts = GameFacts::Get();
  const bool inEndgame = facts.isInEndgame();
  const bool seasonRunning = inEndgame && facts.isPlayerSeasonActive();
  const int endgameEggs = pets->NumberOfEndgameEggs();
  // Dashes stand in when the season is not running or when the last collection time is MaxValue, a
  // value from which no countdown is taken. The timer is otherwise passed as started, unlike that
  // of the ordinary eggs.
  const std::string endgameLine =
      !seasonRunning || pets->lastEndgameEggCollectionTime == DateTime::MaxValue
          ? std::string("--:--:--")
          : EggCountdownText(endgameEggs, pets->GetMaxEndgamePetEggs(), true,
                             ZVTool::ShowTimeSpanHoursMinutesSecondsNoLeadingZero(
                                 pets->GetTimeLeftForNextEndgameEgg()));
  draw(endgameEggButton.Get(), endgameEggText.Get(), endgameEggs, endgameLine,
       endgameEggs > 0 && seasonRunning);
  if (platform::GameObject* go = endgameEggGroup.Get()) go->SetActive(!InChallenge() && inEndgame);
}

void PetTabScript::UpdateProgressBar() {
  PetModel* pets = PetModel::instance();
  platform::GameObject* group = petProgressBarGroup.Get();
  if (pets == nullptr || group == nullptr) return;
  const bool shown = ShowPetProgressBar();
  group->SetActive(shown);
  if (!shown) return;
  const int current = pets->totalPetLevelsWithEndGame;
  // Selects the goal by the same comparison that ShowPetProgressBar makes. If quests needed 100
  // levels and two pets 500, a total of 40 would read 40/100 and a total of 120 would read
  // 120/500.
  const bool forQuests = current < ServerVarsModel::petQuestsTotalPetsRequired;
  const int total = forQuests ? ServerVarsModel::petQuestsTotalPetsRequired
                              : ServerVarsModel::twoPetsTotalPetsRequired;
  if (RichTextLabel* t = progressText.Get()) {
    t->SetText(Localized(forQuests ? "PET_QUEST_PROGRESS" : "PET_TWO_PETS_PROGRESS") + "  " +
               ZVTool::Format("{0}/{1} {2}", current, total, Localized("PET_LEVELS")));
  }
}

void PetTabScript::OnSwitchMenuBarTab(int tab) {
  if (tab == static_cast<int>(Tab::TabPet)) {
    // Remembers that the page was opened. The pets are marked as seen only on leaving it, so the
    // new marks stay visible while the player looks at them.
    updateListOnClose_ = true;
    UpdateEggTexts();
    return;
  }
  // Changing between two other tabs ends here; only the first change after the pet page was open
  // goes on.
  if (!updateListOnClose_) return;
  updateListOnClose_ = false;
  // The list is asked for again only when MarkAllAsSeen returns true.
  if (PetModel* pets = PetModel::instance(); pets && pets->MarkAllAsSeen()) UpdatePetScrolllistUI();
}

void PetTabScript::EggSlotsButtonClickedHandler() {
  PetModel* pets = PetModel::instance();
  // The count is checked again because the button's state may be up to a second old, and a
  // collection still under way keeps a second tap from starting another.
  if (pets && pets->NumberOfEggs() > 0 && !pets->CollectionInFlight()) pets->CollectPets();
}

void PetTabScript::AdEggButtonClickedHandler() {
  PetModel* pets = PetModel::instance();
  if (pets && pets->NumberOfAdEggs() > 0 && !pets->CollectionInFlight()) pets->CollectAdPets();
}

void PetTabScript::AdEggVideoWatched() {
  PetModel* pets = PetModel::instance();
  if (pets && pets->NumberOfAdEggs() > 0) pets->CollectAdPets();
  // The next egg takes a video of its own.
  if (RewardedVideoButton* video = rewardedVideoButton.Get()) video->SetIsCollectible(false);
  // Drawn last, after the video button was reset, because the caption is taken from its LabelText.
  UpdateEggTexts();
}

void PetTabScript::EndgameEggsSlotButtonClickedHandler() {
  PetModel* pets = PetModel::instance();
  if (pets && pets->NumberOfEndgameEggs() > 0 && !pets->CollectionInFlight()) {
    pets->CollectEndgamePets();
  }
}

void PetTabScript::PetQuestButtonClickedHandler() {
  // Tests the condition that shows the button once more, as it may have stopped holding since the
  // last UpdateText.
  if (ShowPetQuestButton()) PanelFactory::CreatePetQuestPanel();
}

void PetTabScript::SwitchPetButtonHandler(PetID id) {
  PetModel* pets = PetModel::instance();
  PetController* controller = PetController::instance();
  // The pet already visible needs no change. A pet on a quest is refused below, whatever state its
  // button was last drawn in.
  if (pets == nullptr || controller == nullptr || pets->ActiveVisiblePet == id) return;
  if (StatusOf(id) == PetCellStatus::OnQuest) return;
  controller->SetPet(id);
  for (PetCell& cell : cells_) {
    // Equipping a pet counts as having noticed it, so its mark and its share of the badge go at
    // once instead of on leaving the tab. The row is drawn again because the redraw set off by the
    // change of pet may have come while the mark was still set.
    if (cell.petID == id && cell.newMark) {
      cell.newMark = false;
      if (MenuBar* bar = MenuBar::instance()) bar->DecreaseNotificationCount(Tab::TabPet, 1);
      UpdateCell(cell);
    }
  }
}

void PetTabScript::PetInfoButtonHandler(PetID id) {
  PanelFactory::CreatePetInfoPanel(id);
}
