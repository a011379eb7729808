/*
 * Builds and runs the screen that lists craftable equipment sets on five tabs, one scrolling list
 * per tab. BuildSetPanel makes the bare frame, then Initialize sorts the model's sets into tabs,
 * BuildSections groups each tab's sets under headers, and AddListItemToScrollList makes the header
 * and row objects once. Later sorting makes no new objects: SortList works out an order of the
 * existing children and Layout shows, hides and moves them. Rows and panel keep themselves current
 * through model, currency, language and stage events, and drop those connections in OnDestroy. The
 * open tab and the sort choice live in EquipmentModel, so they outlast the panel.
 */
#include "equipment/ui/EquipmentSetPanelScript.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <functional>
#include <limits>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentInfo.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/CraftableEquipmentSet.h"
#include "equipment/ui/EquipmentSortDropDownMenu.h"
#include "equipment/ui/CraftingOverviewPanelScript.h"
#include "equipment/ui/EquipmentSetCraftButton.h"
#include "equipment/ui/EquipmentSetInfoPanels.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::SetText;

constexpr const char* kLog = "Equipment";
// A set whose GetBuildPriority equals this is not recommended for the build. As the largest int it
// also falls to the end of an ascending sort by priority, so such sets need no special case there.
constexpr int kNoPriority = std::numeric_limits<int>::max();
// The place of a tab here must equal its enum value. TabIndex casts the enum to find a tab's
// content, button and icon slots, while loops over the slots read the tab back from kTabOrder[i];
// if the two orders differed, a button would open another tab's list. A new tab needs an entry
// here, in kTabColours and in kTabs.
constexpr EquipmentSetTab kTabOrder[] = {EquipmentSetTab::Unique, EquipmentSetTab::Mythic,
                                         EquipmentSetTab::Legendary, EquipmentSetTab::Rare,
                                         EquipmentSetTab::Event};
// Indexed like kTabOrder: SetTab reads it with TabIndex and the template with the loop counter.
constexpr platform::Color kTabColours[] = {ZVConst::COLOR_UNIQUE, ZVConst::COLOR_MYTHIC,
                                           ZVConst::COLOR_LEGENDARY, ZVConst::COLOR_RARE,
                                           ZVConst::COLOR_EVENT};

// A label that is unset or already gone is skipped, so rows can tint without checking their
// handles.
void Tint(const platform::Handle<RichTextLabel>& label, platform::Color colour) {
  if (RichTextLabel* l = label.Get()) l->label()->color = colour;
}

// Turns an enum name into the form the text keys use, such as "Mythic" into "MYTHIC". The cast to
// unsigned char is needed because toupper is undefined for negative values, which a plain char can
// hold.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Null means no list at all: no model, the None set, or a set for which the model returns none. A
// list can also be empty, so callers that need a first piece must test both, as HasPieces does.
const std::vector<const EquipmentMetaData*>* Pieces(EquipmentSet set) {
  const EquipmentModel* model = EquipmentModel::instance();
  return model && set != EquipmentSet::None ? model->GetEquipmentsFromSet(set) : nullptr;
}

bool HasPieces(EquipmentSet set) {
  const auto* pieces = Pieces(set);
  return pieces != nullptr && !pieces->empty();
}

// A missing model counts as not complete.
bool Complete(EquipmentSet set) {
  const EquipmentModel* model = EquipmentModel::instance();
  return model != nullptr && model->IsSetComplete(set);
}

// Collected over total, so three pieces of a set of five read "3/5". Without a model or a piece
// list it falls back to "0/0" and avoids reading the size through a null pointer.
std::string Progress(EquipmentSet set) {
  const EquipmentModel* model = EquipmentModel::instance();
  const auto* pieces = Pieces(set);
  if (model == nullptr || pieces == nullptr) return "0/0";
  return std::to_string(model->GetEquipmentsCollectedForSet(set)) + "/" +
         std::to_string(pieces->size());
}

std::string SetBonusLine(const EquipmentSetInfo& info, size_t index) {
  return info.DisplayBonusString(static_cast<int>(index));
}

bool CraftingUnlocked() {
  const EquipmentModel* model = EquipmentModel::instance();
  return model != nullptr && model->IsEquipmentSetCraftingFeatureUnlocked();
}

// All conditions must hold: a record, crafting unlocked, not in challenge mode, and the set's
// status Active. The tab dots in UpdateNotifications test the same conditions over all sets of a
// type, so a change here belongs there too.
bool ShowsDot(const EquipmentSetInfo* info) {
  return info != nullptr && CraftingUnlocked() && !ZVConst::IsInChallengeMode() &&
         info->notificationStatus == EquipSetNotificationStatus::Active;
}

// A row's dot: hidden while crafting is locked, else shown while its set has unseen news.
void ShowSetDot(platform::Sprite* dot, const EquipmentSetInfo* info) {
  if (dot == nullptr) return;
  // The lock is tested before the record, so a locked feature hides the dot even for a row without
  // one. With crafting unlocked and no record, the dot keeps the state it had.
  if (!CraftingUnlocked()) {
    dot->gameObject()->SetActive(false);
  } else if (info != nullptr) {
    dot->gameObject()->SetActive(ShowsDot(info));
  }
}

// While crafting is locked `refresh` runs on every stage change; the connection goes once the
// stage opens it.
void RefreshOnStagesWhileLocked(platform::Connection& connection, std::function<void()> refresh) {
  // The handler holds `connection` by reference, so the caller must pass a member that stays in
  // place and is disconnected before its owner goes. An element of a connections_ vector would not
  // do, since it moves when the vector grows; that is why stageChanged_ is a separate field.
  // Nothing is connected when crafting is already open. `refresh` is not called here, so the
  // caller must draw the first state itself.
  StageLogicController* stage = StageLogicController::instance();
  if (stage == nullptr || CraftingUnlocked()) return;
  connection = stage->StageChangedDelegate.Connect([&connection, refresh](StageType) {
    // The refresh comes before the unlock test so that the very stage change that opens crafting
    // still updates the dots; after it the handler has no more work.
    refresh();
    if (CraftingUnlocked()) connection.Disconnect();
  });
}

// Gives back an empty connection when there is no localization model, so callers can store or
// disconnect the result without a check.
platform::Connection OnLanguageChange(std::function<void()> refresh) {
  LocalizationModel* localization = LocalizationModel::instance;
  if (localization == nullptr) return {};
  return localization->LanguageChangedDelegate.Connect([refresh](Language) { refresh(); });
}

// Gives -1 for a value outside the tabs. Callers test for it before using the index on the per-tab
// arrays, which matters most for the tab number stored in the model.
int TabIndex(EquipmentSetTab tab) {
  const int index = static_cast<int>(tab);
  return index >= 0 && index < EquipmentSetPanelScript::kTabs ? index : -1;
}

}  // namespace

// ---- a section header ----

void EquipmentSetListHeader::Init(const std::string& text, bool isId, EquipmentSetHeaderType kind,
                                  bool isFirstHeader) {
  // The raw text is kept along with the flag because the language handler needs the id to look the
  // words up again. When isId is false the text is already finished wording, with no id behind it,
  // and that handler leaves it alone.
  headerStringID = text;
  headerIsId_ = isId;
  HeaderType = kind;
  SetText(progressText, isId ? LocalizationModel::GetLocalizedString(text) : text);
  SetFirstHeader(isFirstHeader);
}

void EquipmentSetListHeader::Awake() {
  languageChanged_ = OnLanguageChange([this] {
    if (headerIsId_) SetText(progressText, LocalizationModel::GetLocalizedString(headerStringID));
  });
}

void EquipmentSetListHeader::OnDestroy() {
  languageChanged_.Disconnect();
}

// ---- rows ----

const EquipmentSetInfo* EquipmentSetListItemBase::SetInfo() const {
  const EquipmentModel* model = EquipmentModel::instance();
  return model ? model->GetEquipmentSetInfo(set) : nullptr;
}

// Connects to models only and touches none of the row's labels or buttons, so it may run before
// Build has filled those handles. What needs the child objects or the set id is wired in
// Initialize. The handlers compare with `set` at the time of the event, so they follow the id
// given later.
void EquipmentSetListItem::Awake() {
  if (EquipmentModel* model = EquipmentModel::instance()) {
    connections_.push_back(
        model->EquipmentCraftedDelegate.Connect([this](EquipmentSet crafted, EquipmentID) {
          if (crafted == set) UpdateText();
        }));
    // A set becoming complete and a set being marked seen both change its notification status, so
    // one handler serves both events.
    for (platform::Event<EquipmentSet>* event :
         {&model->EquipmentSetCompleteDelegate, &model->EquipmentSetMarkedAsSeenDelegate}) {
      connections_.push_back(event->Connect([this](EquipmentSet done) {
        if (done == set) UpdateNotificationIcon();
      }));
    }
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    // A change in crafting power redoes just the three bonus lines; the title, progress and
    // colours do not depend on it.
    connections_.push_back(player->currencies().CraftingPowerChangedDelegate.Connect(
        [this] { UpdateSetBonusText(); }));
  }
  connections_.push_back(OnLanguageChange([this] { UpdateText(); }));
  // Heard from creation, as a tab's rows stay hidden until it is shown.
  RefreshOnStagesWhileLocked(stageChanged_, [this] { UpdateNotificationIcon(); });
}

// The handlers capture `this`, so they must be gone before the row is. stageChanged_ is held
// outside the vector and needs its own call.
void EquipmentSetListItem::OnDestroy() {
  connections_.clear();
  stageChanged_.Disconnect();
}

// Meant to run once per row, after Build: each call adds its click handlers to those already
// connected. A set with no record or no pieces destroys the row and returns early; the caller may
// still hold a handle to it, which TabChildren filters out while the destruction is pending.
void EquipmentSetListItem::Initialize(EquipmentSet setID) {
  set = setID;
  if (SetInfo() == nullptr || !HasPieces(setID)) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  if (CraftableEquipmentSetUIScript* pieces = craftableEquipmentSet.Get()) {
    pieces->Initialize(setID);
    // A tap on a piece opens the set's panel with that piece, while the info area below opens the
    // same panel with none. The lambdas capture the id by value and not the row.
    connections_.push_back(pieces->onEquipmentIconClickedDelegate.Connect(
        [setID](const EquipmentSetInfo*, const EquipmentMetaData* piece) {
          PanelFactory::CreateEquipmentSetCraftingInfoPanel(setID, piece);
        }));
  }
  if (platform::Button* info = equipmentSetInfoButton.Get()) {
    connections_.push_back(info->onClick.Connect(
        [setID] { PanelFactory::CreateEquipmentSetCraftingInfoPanel(setID, nullptr); }));
  }
  if (EquipmentSetCraftButton* button = craftButton.Get()) button->Init(setID);
  UpdateText();
  UpdateNotificationIcon();
}

// Redraws everything that depends on completion. A complete set shows a green ACTIVE mark and gray
// bonus lines; otherwise the count, such as "3/5", stands beside bonus lines in the inactive
// colour. Both cases set the colour, so a row changes over properly when its last piece is
// crafted.
void EquipmentSetListItem::UpdateText() {
  const EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr || SetInfo() == nullptr) return;
  SetText(titleText, model->GetEquipmentSetName(set, false));
  const bool complete = model->IsSetComplete(set);
  SetText(progressText, complete ? std::string(ZVConst::COLORHEX_GREENCHECK) +
                                   LocalizationModel::GetLocalizedString("ACTIVE") + "</color>"
                             : Progress(set));
  const platform::Color colour = complete ? ZVConst::COLOR_GRAYTEXT : BONUS_INACTIVE_COLOUR;
  for (const auto* label : {&bonusText1, &bonusText2, &bonusText3}) Tint(*label, colour);
  UpdateSetBonusText();
}

// Fills the lines with the set's bonuses 0, 1 and 2. It is apart from UpdateText so that a
// crafting power change can call it alone.
void EquipmentSetListItem::UpdateSetBonusText() {
  const EquipmentSetInfo* info = SetInfo();
  if (info == nullptr) return;
  SetText(bonusText1, SetBonusLine(*info, 0));
  SetText(bonusText2, SetBonusLine(*info, 1));
  SetText(bonusText3, SetBonusLine(*info, 2));
}

void EquipmentSetListItem::UpdateNotificationIcon() {
  ShowSetDot(notificationIcon.Get(), SetInfo());
}

// Makes the row's objects and fills its handles, but shows no set: the caller must follow with
// Initialize, which writes the texts and connects the buttons. `at` is the middle of the row's
// slot in the list.
EquipmentSetListItem* EquipmentSetListItem::Build(platform::GameObject* parent,
                                                  platform::Vector3 at) {
  using platform::TextAnchor;
  platform::GameObject* go = ScreenKit::Child(parent, "EquipmentSetRow", at);
  // The box is 0.1 lower than the slot the layout reserves, which leaves a gap of 0.1 between
  // neighbouring rows.
  ScreenKit::Box(go, "UICollection", "white",
                 {EquipmentSetPanelScript::kListWidth, EquipmentSetPanelScript::kRowHeight - 0.1f},
                 {0.16f, 0.15f, 0.22f, 1});
  auto* row = go->AddComponent<EquipmentSetListItem>();
  constexpr float left = -EquipmentSetPanelScript::kListWidth / 2 + 0.1f;
  row->titleText = ScreenKit::Text(go, "Title", {-0.9f, 0.75f, -0.02f}, {3.4f, 0.32f}, 0.22f,
                                   TextAnchor::MiddleLeft);
  row->progressText = ScreenKit::Text(go, "Progress", {1.9f, 0.75f, -0.02f}, {1.4f, 0.3f}, 0.18f,
                                      TextAnchor::MiddleRight);
  row->bonusText1 = ScreenKit::Text(go, "Bonus1", {left + 1.7f, 0.42f, -0.02f}, {3.4f, 0.26f},
                                    0.15f, TextAnchor::MiddleLeft);
  row->bonusText2 = ScreenKit::Text(go, "Bonus2", {left + 1.7f, 0.16f, -0.02f}, {3.4f, 0.26f},
                                    0.15f, TextAnchor::MiddleLeft);
  row->bonusText3 = ScreenKit::Text(go, "Bonus3", {left + 1.7f, -0.1f, -0.02f}, {3.4f, 0.26f},
                                    0.15f, TextAnchor::MiddleLeft);
  row->equipmentSetInfoButton = ScreenKit::HitArea(go, {3.6f, 1.0f}, {-0.8f, 0.5f});
  CraftableEquipmentSetUIScript* pieces =
      CraftableEquipmentSetUIScript::Build(go, {-0.6f, -0.62f, -0.03f});
  pieces->transform()->SetLocalScale({0.75f, 0.75f, 1});
  row->craftableEquipmentSet = pieces;
  EquipmentSetCraftButton* craft = EquipmentSetCraftButton::Build(go, {1.75f, -0.62f, -0.02f});
  craft->transform()->SetLocalScale({0.8f, 0.8f, 1});
  row->craftButton = craft;
  platform::GameObject* dot = ScreenKit::Child(go, "Notification", {2.55f, 0.85f, -0.04f});
  row->notificationIcon = ScreenKit::Box(dot, "HUDCollection", "NotificationIcon", {0.25f, 0.25f},
                                         platform::Color::White());
  // Hidden until Initialize calls UpdateNotificationIcon, since the set is not known yet.
  dot->SetActive(false);
  return row;
}

void EquipmentUniqueListItem::Awake() {
  if (EquipmentModel* model = EquipmentModel::instance()) {
    connections_.push_back(
        model->EquipmentCraftedDelegate.Connect([this](EquipmentSet crafted, EquipmentID) {
          if (crafted != set) return;
          // The slot draws its own icon, so it has to be told of the craft separately from the
          // row's texts.
          if (EquipmentSetPieceSlot* piece = equipmentPiece.Get()) piece->UpdateIcons();
          UpdateText();
        }));
    for (platform::Event<EquipmentSet>* event :
         {&model->EquipmentSetCompleteDelegate, &model->EquipmentSetMarkedAsSeenDelegate}) {
      connections_.push_back(event->Connect([this](EquipmentSet done) {
        if (done == set) UpdateNotificationIcon();
      }));
    }
  }
  // Here a crafting power change redraws the whole row, as the permanent bonus sits inside a
  // formatted line that UpdateText writes.
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(
        player->currencies().CraftingPowerChangedDelegate.Connect([this] { UpdateText(); }));
  }
  connections_.push_back(OnLanguageChange([this] { UpdateText(); }));
  RefreshOnStagesWhileLocked(stageChanged_, [this] { UpdateNotificationIcon(); });
}

void EquipmentUniqueListItem::OnDestroy() {
  connections_.clear();
  stageChanged_.Disconnect();
}

// Stands for a unique set by its first piece: that piece gives the slot, the title, the category
// and the bonus names. An empty list must be caught before front() is called, since front() on an
// empty vector is undefined. As with the set rows, an unusable set destroys the row.
void EquipmentUniqueListItem::Initialize(EquipmentSet setID) {
  set = setID;
  const auto* pieces = Pieces(setID);
  if (SetInfo() == nullptr || pieces == nullptr || pieces->empty()) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  // Must be stored before UpdateText below, which returns early while it is null. The row and the
  // click handler keep the plain pointer, so the model's record has to outlive them.
  equipmentInfo = pieces->front();
  const EquipmentMetaData* first = equipmentInfo;
  // One handler for two places: a tap on the piece slot and a tap on the text area open the same
  // panel.
  auto open = [setID, first] { PanelFactory::CreateEquipmentUniqueInfoPanel(setID, first); };
  if (EquipmentSetPieceSlot* piece = equipmentPiece.Get()) {
    piece->Init(first->EquipmentId);
    if (platform::Button* tap = piece->equipmentSlotButton.Get()) {
      connections_.push_back(tap->onClick.Connect(open));
    }
  }
  if (platform::Button* info = equipmentInfoButton.Get()) {
    connections_.push_back(info->onClick.Connect(open));
  }
  UpdateText();
  UpdateNotificationIcon();
}

void EquipmentUniqueListItem::UpdateText() {
  // Written before the checks, so this fixed line is translated even when the set's record is
  // missing.
  SetText(whenEquippedText, LocalizationModel::GetLocalizedString("EQUIPMENT_UNIQUE_WHEN_EQUIPPED"));
  const EquipmentModel* model = EquipmentModel::instance();
  const EquipmentSetInfo* info = SetInfo();
  if (model == nullptr || info == nullptr || equipmentInfo == nullptr) return;
  SetText(equipmentName, model->GetEquipmentTitleString(equipmentInfo->EquipmentId, false));
  // The rarity words end in their mark ("Unique{0}"): the category comes after a space.
  const std::string type = LocalizationModel::GetLocalizedStringFormat(
      "UNIQUE", " " + LocalizationModel::GetLocalizedString(EnumName(equipmentInfo->Category)));
  // Each branch sets the colour of the same five labels, because the row can pass from missing to
  // complete while it is on screen. A label left out of one branch would keep the colour of the
  // other state.
  if (model->IsSetComplete(set)) {
    SetText(equipmentType, type + " - " + ZVConst::COLORHEX_GREENCHECK +
                           LocalizationModel::GetLocalizedString("ACTIVE") + "</color>");
    Tint(bonusText, BONUS_ACTIVE_COLOUR);
    SetText(permanentBonusText,
        LocalizationModel::GetLocalizedStringFormat(
            "EQUIPMENT_UNIQUE_PERMANENT",
            std::string(ZVConst::COLORHEX_GRAY) + SetBonusLine(*info, 0) + "</color>"));
    for (const auto* label :
         {&permanentBonusText, &whenEquippedText, &equipmentType, &equipmentName}) {
      Tint(*label, platform::Color::White());
    }
  } else {
    SetText(equipmentType, type);
    Tint(equipmentType, INACTIVE_COLOUR_1);
    Tint(equipmentName, INACTIVE_COLOUR_1);
    for (const auto* label : {&permanentBonusText, &whenEquippedText, &bonusText}) {
      Tint(*label, INACTIVE_COLOUR_2);
    }
    SetText(permanentBonusText, LocalizationModel::GetLocalizedStringFormat(
                                "EQUIPMENT_UNIQUE_PERMANENT", SetBonusLine(*info, 0)));
  }
  // The names only: the amounts depend on the level a copy is crafted at.
  std::string names;
  if (const BonusModel* bonuses = BonusModel::instance()) {
    // Two lines: the piece's main bonus, then its unique enhancement. Without a bonus model
    // `names` stays empty and the label is cleared.
    names = bonuses->GetBonusDisplayStringPostfix(equipmentInfo->Bonus) + "\n" +
            bonuses->GetBonusDisplayStringPostfix(equipmentInfo->UniqueEnhancement);
  }
  SetText(bonusText, names);
}

void EquipmentUniqueListItem::UpdateNotificationIcon() {
  ShowSetDot(notificationIcon.Get(), SetInfo());
}

// Like the set row's Build, this gives an unfilled row, and Initialize must follow. Its slot
// height is kUniqueRowHeight, which AddListItemToScrollList and Layout must also use for this type
// or rows would overlap.
EquipmentUniqueListItem* EquipmentUniqueListItem::Build(platform::GameObject* parent,
                                                        platform::Vector3 at) {
  using platform::TextAnchor;
  platform::GameObject* go = ScreenKit::Child(parent, "EquipmentUniqueRow", at);
  ScreenKit::Box(
      go, "UICollection", "white",
      {EquipmentSetPanelScript::kListWidth, EquipmentSetPanelScript::kUniqueRowHeight - 0.1f},
      {0.14f, 0.2f, 0.26f, 1});
  auto* row = go->AddComponent<EquipmentUniqueListItem>();
  row->equipmentInfoButton = ScreenKit::HitArea(go, {3.2f, 1.3f}, {-0.1f, 0});
  EquipmentSetPieceSlot* piece = EquipmentSetPieceSlot::Build(go, {-2.15f, 0.1f, -0.03f});
  row->equipmentPiece = piece;
  row->equipmentName = ScreenKit::Text(go, "Name", {-0.1f, 0.52f, -0.02f}, {3.2f, 0.3f}, 0.2f,
                                       TextAnchor::MiddleLeft);
  row->equipmentType = ScreenKit::Text(go, "Type", {-0.1f, 0.26f, -0.02f}, {3.2f, 0.24f}, 0.15f,
                                       TextAnchor::MiddleLeft);
  row->whenEquippedText = ScreenKit::Text(go, "WhenEquipped", {-0.1f, 0.02f, -0.02f}, {3.2f, 0.24f},
                                          0.14f, TextAnchor::MiddleLeft);
  row->bonusText = ScreenKit::Text(go, "Bonus", {-0.1f, -0.24f, -0.02f}, {3.2f, 0.3f}, 0.14f,
                                   TextAnchor::MiddleLeft);
  row->permanentBonusText = ScreenKit::Text(go, "Permanent", {-0.6f, -0.56f, -0.02f}, {4.2f, 0.24f},
                                            0.14f, TextAnchor::MiddleLeft);
  platform::GameObject* dot = ScreenKit::Child(go, "Notification", {2.55f, 0.6f, -0.04f});
  row->notificationIcon = ScreenKit::Box(dot, "HUDCollection", "NotificationIcon", {0.25f, 0.25f},
                                         platform::Color::White());
  dot->SetActive(false);
  return row;
}

// ---- the screen ----

EquipmentSetType EquipmentSetPanelScript::SetTypeOf(EquipmentSetTab tab) {
  switch (tab) {
    case EquipmentSetTab::Unique: return EquipmentSetType::Unique;
    case EquipmentSetTab::Mythic: return EquipmentSetType::Mythic;
    case EquipmentSetTab::Legendary: return EquipmentSetType::Legendary;
    case EquipmentSetTab::Rare: return EquipmentSetType::Rare;
    case EquipmentSetTab::Event: return EquipmentSetType::Event;
    default: return EquipmentSetType::None;
  }
}

// Takes the player's build from the main bonus of the equipped Slash piece alone; other slots have
// no say. With no model, nothing equipped there or a bonus not listed, the result is None, and
// both grouping methods then make no recommended section.
EquipmentBuildType EquipmentSetPanelScript::GetBuildType() {
  const EquipmentModel* model = EquipmentModel::instance();
  EquipmentInfo* slash = model ? model->GetEquippedInfo(EquipmentCategory::Slash) : nullptr;
  if (slash == nullptr) return EquipmentBuildType::None;
  switch (slash->PrimaryBonus().Type) {
    case BonusType::BurstDamageSkillAmount: return EquipmentBuildType::HeavenlyStrike;
    case BonusType::PetDamage: return EquipmentBuildType::Pet;
    case BonusType::ClanShipDamage: return EquipmentBuildType::ClanShip;
    case BonusType::ShadowCloneSkillAmount: return EquipmentBuildType::ShadowClone;
    case BonusType::UltraDaggerDamage: return EquipmentBuildType::Dagger;
    case BonusType::GoldGunDamage: return EquipmentBuildType::GoldGun;
    default: return EquipmentBuildType::None;
  }
}

// The server's limit on how many sets a tab may recommend. Zero, which is also the answer for an
// unknown tab, leaves the recommended section out.
int EquipmentSetPanelScript::GetRecommendedEquipmentsByCategory(EquipmentSetTab tab) {
  switch (tab) {
    case EquipmentSetTab::Unique: return ServerVarsModel::recommendedEquipmentsUnique;
    case EquipmentSetTab::Mythic: return ServerVarsModel::recommendedEquipmentsMythic;
    case EquipmentSetTab::Legendary: return ServerVarsModel::recommendedEquipmentsLegendary;
    case EquipmentSetTab::Rare: return ServerVarsModel::recommendedEquipmentsRare;
    case EquipmentSetTab::Event: return ServerVarsModel::recommendedEquipmentsEvent;
    default: return 0;
  }
}

// Groups a tab's sets when the screen opens, in the order New, Recommended, remaining, Completed.
// `sets` is taken by value and used as a shrinking pool: each step removes what it shows, so a set
// lands in exactly one section. With a limit of 1 and two incomplete sets of priority 2 and 1, the
// set of priority 1 is recommended and the other stays in the pool for the remaining section.
// Empty groups get no section and so no header.
std::vector<EquipmentSetSection> EquipmentSetPanelScript::BuildSections(
    EquipmentSetTab tab, std::vector<const EquipmentSetInfo*> sets, EquipmentBuildType build,
    int recommended) {
  std::vector<EquipmentSetSection> sections;
  const int b = static_cast<int>(build);
  // Must come first, as the later steps dereference every entry. It also drops sets without
  // pieces, whose rows would destroy themselves in Initialize and leave a gap.
  std::erase_if(sets, [](const EquipmentSetInfo* info) {
    return info == nullptr || info->setID == EquipmentSet::None || !HasPieces(info->setID);
  });
  // Sets whose completion is still to be seen come first, in the order they are met.
  std::stable_partition(sets.begin(), sets.end(), [](const EquipmentSetInfo* info) {
    return info->notificationStatus == EquipSetNotificationStatus::Active;
  });
  // Moves the sets that pass the test out of the pool and returns them. Both halves keep their
  // order, so the unseen sets brought forward above stay in front.
  auto take = [&sets](auto&& keep) {
    std::vector<const EquipmentSetInfo*> taken;
    std::vector<const EquipmentSetInfo*> rest;
    for (const EquipmentSetInfo* info : sets) (keep(*info) ? taken : rest).push_back(info);
    sets = std::move(rest);
    return taken;
  };
  // The sort is stable: sets of equal priority keep the order they came in. DefaultOrder breaks
  // such ties by InfoDocRow instead.
  auto byPriority = [b](std::vector<const EquipmentSetInfo*>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [b](const EquipmentSetInfo* x, const EquipmentSetInfo* y) {
                       return x->GetBuildPriority(b) < y->GetBuildPriority(b);
                     });
  };
  auto add = [&sections](EquipmentSetHeaderType kind, std::string header, bool isId,
                         const std::vector<const EquipmentSetInfo*>& list) {
    if (list.empty()) return;
    EquipmentSetSection section;
    section.kind = kind;
    section.header = std::move(header);
    section.headerIsId = isId;
    // The first flag gives the header its lower height at the top of the list. A Completed header
    // does not get it even when it is the only one, so a tab with every set finished begins with
    // the tall form.
    section.first = sections.empty() && kind != EquipmentSetHeaderType::Completed;
    for (const EquipmentSetInfo* info : list) section.sets.push_back(info->setID);
    sections.push_back(std::move(section));
  };
  // Highlighted sets are taken before the other tests, so a highlighted set stays in the New
  // section even when it is complete.
  const std::vector<const EquipmentSetInfo*> featured =
      take([](const EquipmentSetInfo& info) { return info.IsHighlighted; });
  add(EquipmentSetHeaderType::New,
      tab == EquipmentSetTab::Event ? "CRAFTING_SECTION_CURRENT" : "CRAFTING_SECTION_NEWEST", true,
      featured);
  if (recommended > 0 && build != EquipmentBuildType::None) {
    std::vector<const EquipmentSetInfo*> candidates;
    for (const EquipmentSetInfo* info : sets) {
      // A complete set is not recommended, since nothing of it is left to craft, nor is one
      // without a priority for this build.
      if (info->GetBuildPriority(b) != kNoPriority && !Complete(info->setID)) {
        candidates.push_back(info);
      }
    }
    byPriority(candidates);
    // The cut follows the sort, so the best priorities survive. Sets past the limit are still in
    // the pool, because only the shortened list is erased from it below.
    if (static_cast<int>(candidates.size()) > recommended) {
      candidates.resize(static_cast<size_t>(recommended));
    }
    std::erase_if(sets, [&candidates](const EquipmentSetInfo* info) {
      return std::find(candidates.begin(), candidates.end(), info) != candidates.end();
    });
    add(EquipmentSetHeaderType::Recommended, "CRAFTING_SECTION_RECOMMENDED", true, candidates);
  }
  // Taken before the remaining section is added, so that what is left in the pool is unfinished or
  // newly finished. A complete set whose status is still Active is held back from this group and
  // shows near the top of the remaining sets until it is marked seen.
  std::vector<const EquipmentSetInfo*> completed = take([](const EquipmentSetInfo& info) {
    return Complete(info.setID) && info.notificationStatus != EquipSetNotificationStatus::Active;
  });
  byPriority(completed);
  if (tab == EquipmentSetTab::Unique) {
    add(EquipmentSetHeaderType::EquipRarity, "UNIQUE_MISSING_SECTION", true, sets);
  } else if (tab == EquipmentSetTab::Event) {
    add(EquipmentSetHeaderType::EquipRarity, "CRAFTING_SECTION_PREVIOUS", true, sets);
  } else {
    // Builds a key such as "SECTION_MYTHIC", looks up its words and puts them into the section
    // title. The result is finished text and not an id, hence the false below.
    const std::string kind =
        LocalizationModel::GetLocalizedString("SECTION_" + Upper(std::string(EnumName(tab))));
    add(EquipmentSetHeaderType::EquipRarity,
        LocalizationModel::GetLocalizedStringFormat("CRAFTING_SECTION_REMAINING", kind), false,
        sets);
  }
  add(EquipmentSetHeaderType::Completed,
      tab == EquipmentSetTab::Unique ? "UNIQUE_COMPLETED_SECTION" : "CRAFTING_SECTION_CRAFTED",
      true, completed);
  return sections;
}

// Regroups the rows for the Recommended sort with the grouping of BuildSections but its own order
// inside each group. Sections carry no header text, because SortList matches them by kind to
// headers that already exist. Null entries and sets without pieces are skipped.
std::vector<EquipmentSetSection> EquipmentSetPanelScript::DefaultOrder(
    std::vector<const EquipmentSetInfo*> sets, EquipmentBuildType build, int recommended) {
  const int b = static_cast<int>(build);
  std::vector<const EquipmentSetInfo*> featured, picked, rest, completed;
  for (const EquipmentSetInfo* info : sets) {
    if (info == nullptr || info->setID == EquipmentSet::None || !HasPieces(info->setID)) continue;
    const bool complete = Complete(info->setID);
    const bool active = info->notificationStatus == EquipSetNotificationStatus::Active;
    // The order of these tests decides the group. Highlighted wins over complete; complete and
    // seen goes to the end; a complete set still unseen, one without a priority or any set when
    // there is no build goes to the rest; what remains can be recommended.
    if (info->IsHighlighted) {
      featured.push_back(info);
    } else if (complete && !active) {
      completed.push_back(info);
    } else if (info->GetBuildPriority(b) == kNoPriority || complete ||
               build == EquipmentBuildType::None) {
      rest.push_back(info);
    } else {
      picked.push_back(info);
    }
  }
  auto byPriority = [b](std::vector<const EquipmentSetInfo*>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [b](const EquipmentSetInfo* x, const EquipmentSetInfo* y) {
                       const int px = x->GetBuildPriority(b), py = y->GetBuildPriority(b);
                       // InfoDocRow settles equal priorities, so the result does not depend on the
                       // order in which the rows were passed.
                       return px != py ? px < py : x->InfoDocRow < y->InfoDocRow;
                     });
  };
  byPriority(featured);
  byPriority(picked);
  byPriority(completed);
  // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
  // size and keep every set. With a limit of 2 and five picked sets, the first two stay and three
  // move to the rest.
  const size_t keep = static_cast<size_t>(std::max(0, recommended));
  if (picked.size() > keep) {
    rest.insert(rest.end(), picked.begin() + static_cast<std::ptrdiff_t>(keep), picked.end());
    picked.resize(keep);
  }
  // Sorted after the overflow has been added, so those sets mix in by row number. Unseen sets come
  // first, then the order is by InfoDocRow.
  std::stable_sort(rest.begin(), rest.end(),
                   [](const EquipmentSetInfo* x, const EquipmentSetInfo* y) {
                     const bool ax = x->notificationStatus == EquipSetNotificationStatus::Active;
                     const bool ay = y->notificationStatus == EquipSetNotificationStatus::Active;
                     return ax != ay ? ax : x->InfoDocRow < y->InfoDocRow;
                   });
  std::vector<EquipmentSetSection> sections;
  auto add = [&sections](EquipmentSetHeaderType kind, bool first,
                         const std::vector<const EquipmentSetInfo*>& list, bool always) {
    if (list.empty() && !always) return;
    EquipmentSetSection section;
    section.kind = kind;
    section.first = first;
    for (const EquipmentSetInfo* info : list) section.sets.push_back(info->setID);
    sections.push_back(std::move(section));
  };
  add(EquipmentSetHeaderType::New, true, featured, false);
  add(EquipmentSetHeaderType::Recommended, featured.empty(), picked, false);
  // The rest is added even when empty, so a header of this kind made at opening keeps its place
  // after its last row has moved to another group. The other groups vanish when empty.
  add(EquipmentSetHeaderType::EquipRarity, featured.empty() && picked.empty(), rest, true);
  add(EquipmentSetHeaderType::Completed, false, completed, false);
  return sections;
}

// Connects the panel's events and buttons. It reads handles to the tab buttons, info button, sort
// menu and header icon, so the template must have filled them by the time it runs. The first
// drawing is left to Initialize.
void EquipmentSetPanelScript::Awake() {
  PanelScript::Awake();
  if (PlayerModel* player = PlayerModel::instance()) {
    // Spending shards can raise the crafting power, so the power bar and the unique unlock line,
    // which compares that power with a requirement, are redone along with the amount.
    connections_.push_back(player->currencies().ShardChangedDelegate.Connect([this](int now, int) {
      SetShardText(now);
      UpdateCraftingPower();
      UpdateUniqueEquipmentText();
    }));
  }
  if (EquipmentModel* model = EquipmentModel::instance()) {
    connections_.push_back(model->EquipmentSetCompleteDelegate.Connect(
        [this](EquipmentSet) { UpdateNotifications(); }));
    connections_.push_back(model->EquipmentSetMarkedAsSeenDelegate.Connect(
        [this](EquipmentSet) { UpdateNotifications(); }));
  }
  connections_.push_back(OnLanguageChange([this] { SetLocalizationText(); }));
  RefreshOnStagesWhileLocked(stageChanged_, [this] { UpdateNotifications(); });
  for (int i = 0; i < kTabs; ++i) {
    if (platform::Button* button = tabButton[static_cast<size_t>(i)].Get()) {
      // A copy for this turn of the loop: the handler captures the tab by value and still knows it
      // after the loop has ended.
      const EquipmentSetTab tab = kTabOrder[i];
      connections_.push_back(button->onClick.Connect([this, tab] { SetTab(tab); }));
    }
  }
  if (platform::Button* info = infoButton.Get()) {
    connections_.push_back(
        info->onClick.Connect([] { PanelFactory::CreateCraftingOverviewPanel(); }));
  }
  if (EquipmentSortDropDownMenu* sort = sortDropdown.Get()) {
    connections_.push_back(sort->OnSelectedItemChange.Connect([this] {
      // The menu is fetched again through its handle when the event comes, so the handler holds no
      // bare pointer to it.
      if (EquipmentSortDropDownMenu* menu = sortDropdown.Get()) {
        OnEquipSortChange(MapIndexToSelectionType(menu->Index()));
      }
    }));
  }
  if (ZVConst::IsInChallengeMode()) {
    if (platform::Sprite* icon = headerIcon.Get()) {
      icon->SetSprite(platform::SpriteCollection::Get("ChallengeTournamentCollection"), "shardCT");
    }
  }
}

// Connections go before the base class does its part, because their handlers use this panel.
// children_ holds handles, and clearing it does not destroy the rows.
void EquipmentSetPanelScript::OnDestroy() {
  connections_.clear();
  stageChanged_.Disconnect();
  for (auto& list : children_) list.clear();
  PanelScript::OnDestroy();
}

void EquipmentSetPanelScript::SetLocalizationText() {
  SetTitle("EQUIPMENTS_SET");
  UpdateUniqueEquipmentText();
}

// Fills the panel, in an order that matters: the rows are made first, then all tabs are put in
// their closed look, then SortAllLists applies the stored sort, and SetTab opens one tab last. It
// is meant to run once, since a second call would add a second set of rows. Without a model the
// title and the unique line are all that is set.
void EquipmentSetPanelScript::Initialize() {
  SetLocalizationText();
  EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return;
  std::array<std::vector<const EquipmentSetInfo*>, kTabs> perTab;
  // SetOrder fixes the starting order inside each tab, which the stable sorts later keep for ties.
  // A set whose type belongs to no tab is not listed.
  for (EquipmentSet set : model->SetOrder()) {
    const EquipmentSetInfo* info = model->GetEquipmentSetInfo(set);
    if (set == EquipmentSet::None || info == nullptr) continue;
    for (int i = 0; i < kTabs; ++i) {
      if (SetTypeOf(kTabOrder[i]) == info->setType) perTab[static_cast<size_t>(i)].push_back(info);
    }
  }
  for (int i = 0; i < kTabs; ++i)
    AddListItemToScrollList(perTab[static_cast<size_t>(i)], kTabOrder[i]);
  // Closes every tab's look and list. SetTab repaints just the tab being left and the one being
  // opened, so the others have to start closed here or several lists would show at once.
  for (int i = 0; i < kTabs; ++i) {
    if (platform::Sprite* icon = tabButtonSprite[static_cast<size_t>(i)].Get()) {
      icon->SetSprite(platform::SpriteCollection::Get("HUDCollection"),
                      "Icon_EquipmentTab_" + std::string(EnumName(kTabOrder[i])) + "_Off");
    }
    if (platform::GameObject* shade = disabledLayer[static_cast<size_t>(i)].Get()) {
      shade->SetActive(true);
    }
    if (platform::RectTransform* list = content[static_cast<size_t>(i)].Get()) {
      list->gameObject()->SetActive(false);
    }
  }
  if (PlayerModel* player = PlayerModel::instance()) SetShardText(player->currencies().shards());
  SortAllLists();
  UpdateCraftingPower();
  // Reopens the tab used last, which the model remembers; a stored value outside the tabs falls
  // back to Unique.
  SetTab(TabIndex(model->equipmentSetTab) < 0 ? EquipmentSetTab::Unique : model->equipmentSetTab);
  UpdateNotifications();
}

// Makes one tab's headers and rows from top to bottom. y starts at 0 and falls: each object is
// centred half its height below y, then y drops by the full height. A first header 0.5 high sits
// at -0.25, and the row after it starts from -0.5. A tab without sets gets no children and keeps
// its height from the template.
void EquipmentSetPanelScript::AddListItemToScrollList(std::vector<const EquipmentSetInfo*> sets,
                                                      EquipmentSetTab tab) {
  const int index = TabIndex(tab);
  platform::RectTransform* list = index < 0 ? nullptr : content[static_cast<size_t>(index)].Get();
  if (list == nullptr || sets.empty()) return;
  auto& children = children_[static_cast<size_t>(index)];
  const std::vector<EquipmentSetSection> sections =
      BuildSections(tab, std::move(sets), GetBuildType(), GetRecommendedEquipmentsByCategory(tab));
  float y = 0;
  for (const EquipmentSetSection& section : sections) {
    const float headerHeight = section.first ? 0.5f : 1.0f;
    platform::GameObject* headerObject =
        ScreenKit::Child(list->gameObject(), "Header", {0, y - headerHeight / 2, -0.01f});
    auto* header = headerObject->AddComponent<EquipmentSetListHeader>();
    // The text sits slightly lower in a tall header: for height 1.0 the shift is -0.1 * 0.5 =
    // -0.05, and for the first header, 0.5 high, it is 0.
    header->progressText =
        ScreenKit::Text(headerObject, "Text", {0, -0.1f * (headerHeight - 0.5f), 0},
                        {kListWidth, 0.36f}, 0.22f, platform::TextAnchor::MiddleCenter);
    header->Init(section.header, section.headerIsId, section.kind, section.first);
    children.emplace_back(header);
    y -= headerHeight;
    for (EquipmentSet set : section.sets) {
      const auto* pieces = Pieces(set);
      // A set with more pieces than there are equipment categories is logged and passed over. The
      // jump comes before y is lowered, so it leaves no gap.
      if (pieces && static_cast<int>(pieces->size()) > EquipmentModel::numEquipmentCategories) {
        platform::LogError(kLog, "Error: EquipmentInfoList (ID: " + std::string(EnumName(set)) +
                                     ") has more than 5 categories.");
        continue;
      }
      if (tab == EquipmentSetTab::Unique) {
        EquipmentUniqueListItem* row = EquipmentUniqueListItem::Build(
            list->gameObject(), {0, y - kUniqueRowHeight / 2, -0.01f});
        row->Initialize(set);
        children.emplace_back(row);
        y -= kUniqueRowHeight;
      } else {
        EquipmentSetListItem* row =
            EquipmentSetListItem::Build(list->gameObject(), {0, y - kRowHeight / 2, -0.01f});
        row->Initialize(set);
        children.emplace_back(row);
        y -= kRowHeight;
      }
    }
  }
  // y is negative by now, so -y is the total height of the list, which the scroll view needs as
  // the size of its content.
  list->sizeDelta = {kListWidth, -y};
  // These rows were made after the template's own DrawWithPanel call on the root, so they need one
  // of their own.
  PanelTemplates::DrawWithPanel(list->gameObject());
}

// The tab's living headers and rows in the order they were made. Children waiting for destruction
// are left out, such as a row whose Initialize found no record; SortList and Layout count on that.
std::vector<platform::Component*> EquipmentSetPanelScript::TabChildren(EquipmentSetTab tab) const {
  std::vector<platform::Component*> out;
  const int index = TabIndex(tab);
  if (index < 0) return out;
  for (const auto& handle : children_[static_cast<size_t>(index)]) {
    platform::Component* c = handle.Get();
    if (c != nullptr && !c->gameObject()->IsDestroyPending()) out.push_back(c);
  }
  return out;
}

EquipmentSortType EquipmentSetPanelScript::MapIndexToSelectionType(int index) {
  return EquipmentSortDropDownMenu::MapIndexToSelectionType(index);
}

int EquipmentSetPanelScript::MapSelectionTypeToIndex(EquipmentSortType type) {
  return EquipmentSortDropDownMenu::MapSelectionTypeToIndex(type);
}

// Stores the choice as a menu index, not as the type, and SortList maps it back. The sort applies
// to all tabs at once, so changing tabs later needs no sorting.
void EquipmentSetPanelScript::OnEquipSortChange(EquipmentSortType type) {
  if (EquipmentModel* model = EquipmentModel::instance()) {
    model->EquipSortSelectionType = MapSelectionTypeToIndex(type);
  }
  SortAllLists();
}

void EquipmentSetPanelScript::SortAllLists() {
  for (EquipmentSetTab tab : kTabOrder) SortList(tab);
}

// Works out the order of a tab's existing children and hands it to Layout. The Recommended sort
// keeps the groups and their headers; the other sorts give one plain list under a single header.
// Children missing from the order are hidden by Layout, which is how unused headers disappear.
void EquipmentSetPanelScript::SortList(EquipmentSetTab tab) {
  const int index = TabIndex(tab);
  const EquipmentModel* model = EquipmentModel::instance();
  if (index < 0 || model == nullptr) return;
  std::vector<EquipmentSetListItemBase*> rows;
  std::vector<EquipmentSetListHeader*> headers;
  for (platform::Component* child : TabChildren(tab)) {
    if (auto* row = dynamic_cast<EquipmentSetListItemBase*>(child)) rows.push_back(row);
    if (auto* header = dynamic_cast<EquipmentSetListHeader*>(child)) headers.push_back(header);
  }
  auto header = [&headers](EquipmentSetHeaderType kind) -> EquipmentSetListHeader* {
    for (EquipmentSetListHeader* h : headers) {
      if (h->HeaderType == kind) return h;
    }
    return nullptr;
  };
  auto rowOf = [&rows](EquipmentSet set) -> EquipmentSetListItemBase* {
    for (EquipmentSetListItemBase* row : rows) {
      if (row->set == set) return row;
    }
    return nullptr;
  };
  std::vector<platform::Component*> order;
  const EquipmentSortType type = MapIndexToSelectionType(model->EquipSortSelectionType);
  if (type == EquipmentSortType::Recommended) {
    std::vector<const EquipmentSetInfo*> sets;
    // A null record may enter this list; DefaultOrder skips it, and that row is then left out of
    // the order.
    for (EquipmentSetListItemBase* row : rows) sets.push_back(row->SetInfo());
    for (const EquipmentSetSection& section :
         DefaultOrder(sets, GetBuildType(), GetRecommendedEquipmentsByCategory(tab))) {
      // A group the screen made no header for at opening still shows its rows.
      if (EquipmentSetListHeader* h = header(section.kind)) {
        h->SetFirstHeader(section.first);
        order.push_back(h);
      }
      for (EquipmentSet set : section.sets) {
        if (EquipmentSetListItemBase* row = rowOf(set)) order.push_back(row);
      }
    }
  } else {
    std::vector<EquipmentSetListItemBase*> sorted = rows;
    if (type == EquipmentSortType::Chronological) {
      std::stable_sort(sorted.begin(), sorted.end(),
                       [](EquipmentSetListItemBase* a, EquipmentSetListItemBase* b) {
                         // The records are read without a null test because a row that had none at
                         // Initialize destroyed itself and TabChildren leaves it out.
                         return a->SetInfo()->InfoDocRow < b->SetInfo()->InfoDocRow;
                       });
    } else {
      // The sort key is what the row shows as its title: the first piece's name on the Unique tab,
      // the set's name elsewhere. Lower case makes capitals irrelevant; compared by bytes,
      // "Banana" would otherwise come before "apple". The key is rebuilt for each comparison.
      auto name = [&](EquipmentSetListItemBase* row) {
        std::string text;
        if (tab == EquipmentSetTab::Unique) {
          const auto* pieces = Pieces(row->set);
          if (pieces && !pieces->empty()) {
            text = model->GetEquipmentTitleString(pieces->front()->EquipmentId, false);
          }
        } else {
          text = model->GetEquipmentSetName(row->set, false);
        }
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
      };
      // Rows without a name keep their places after the named ones.
      std::stable_partition(sorted.begin(), sorted.end(), [&](EquipmentSetListItemBase* row) {
        const std::string n = name(row);
        return n.find_first_not_of(" \t\n") != std::string::npos;
      });
      // Finds where the unnamed rows begin, so the sort below leaves them alone. Rows named "Zed",
      // "" and "Ann" are partitioned to "Zed", "Ann", "", the search stops at the third, and
      // sorting the first two gives "Ann", "Zed", "".
      const auto named =
          std::find_if(sorted.begin(), sorted.end(), [&](EquipmentSetListItemBase* row) {
            return name(row).find_first_not_of(" \t\n") == std::string::npos;
          });
      std::stable_sort(sorted.begin(), named,
                       [&](EquipmentSetListItemBase* a, EquipmentSetListItemBase* b) {
                         return name(a) < name(b);
                       });
    }
    // A flat list has use for one header, the tab's general one. If no such section existed at
    // opening, for instance because every set was highlighted or finished, the rows stand without
    // a header.
    if (EquipmentSetListHeader* h = header(EquipmentSetHeaderType::EquipRarity)) {
      h->SetFirstHeader(true);
      order.push_back(h);
    }
    order.insert(order.end(), sorted.begin(), sorted.end());
  }
  Layout(tab, order);
}

// Applies an order to the tab: children in it are shown and stacked from 0 downwards, the others
// are hidden and take no space. The list's height is set anew, since hiding headers changes it.
void EquipmentSetPanelScript::Layout(EquipmentSetTab tab,
                                     const std::vector<platform::Component*>& order) {
  const int index = TabIndex(tab);
  platform::RectTransform* list = index < 0 ? nullptr : content[static_cast<size_t>(index)].Get();
  if (list == nullptr) return;
  for (platform::Component* child : TabChildren(tab)) {
    const bool shown = std::find(order.begin(), order.end(), child) != order.end();
    child->gameObject()->SetActive(shown);
  }
  float y = 0;
  for (platform::Component* child : order) {
    // The height must match the type: headers carry their own, unique rows use kUniqueRowHeight,
    // and kRowHeight is what remains for set rows.
    float height = kRowHeight;
    if (auto* header = dynamic_cast<EquipmentSetListHeader*>(child)) {
      height = header->preferredHeight;
    } else if (dynamic_cast<EquipmentUniqueListItem*>(child) != nullptr) {
      height = kUniqueRowHeight;
    }
    child->transform()->SetLocalPosition({0, y - height / 2, -0.01f});
    y -= height;
  }
  list->sizeDelta = {kListWidth, -y};
}

// Opens a tab: closes the look of the one stored in the model, paints the new one, points the
// scroll view at its list and stores it. It does nothing for a tab out of range or without a
// model.
void EquipmentSetPanelScript::SetTab(EquipmentSetTab tab) {
  EquipmentModel* model = EquipmentModel::instance();
  const int index = TabIndex(tab);
  if (model == nullptr || index < 0) return;
  auto paint = [this](int i, bool shown) {
    const size_t at = static_cast<size_t>(i);
    if (platform::RectTransform* list = content[at].Get()) list->gameObject()->SetActive(shown);
    if (platform::Sprite* icon = tabButtonSprite[at].Get()) {
      icon->SetSprite(
          platform::SpriteCollection::Get("HUDCollection"),
          "Icon_EquipmentTab_" + std::string(EnumName(kTabOrder[i])) + (shown ? "_On" : "_Off"));
    }
    if (platform::GameObject* shade = disabledLayer[at].Get()) shade->SetActive(!shown);
  };
  const int previous = TabIndex(model->equipmentSetTab);
  // The old tab is closed before the new one is painted. Initialize passes the tab that is already
  // stored, so both can be the same, and in the other order it would end up closed.
  if (previous >= 0) paint(previous, false);
  paint(index, true);
  if (auto* view = dynamic_cast<platform::ScrollView*>(scrollRect.Get())) {
    // The view gets its new list before the position is set, so that the position applies to the
    // list now shown. Each change of tab starts from the same end of the list.
    view->content = content[static_cast<size_t>(index)];
    view->SetVerticalNormalizedPosition(1);
  }
  model->equipmentSetTab = tab;
  if (platform::GameObject* line = uniqueEquipmentTierDesc.Get()) {
    line->SetActive(tab == EquipmentSetTab::Unique);
  }
  UpdateUniqueEquipmentText();
  // The rarity words end in a {0} mark, which is filled with nothing here because no category
  // follows.
  SetText(equipmentRarityTitle, LocalizationModel::GetLocalizedStringFormat(
                                Upper(std::string(EnumName(tab))), std::string()));
  Tint(equipmentRarityTitle, kTabColours[index]);
}

// Writes the crafting power level, the shards spent against the next requirement, such as
// "120/200", and the bar. The filled share comes from the overview panel's FillShare, so both
// panels work it out the same way.
void EquipmentSetPanelScript::UpdateCraftingPower() {
  const PlayerModel* player = PlayerModel::instance();
  if (player == nullptr) return;
  const PlayerCurrencies& currencies = player->currencies();
  const int spent = currencies.shardsSpentServer;
  const int next = currencies.GetNextCraftingPowerRequirement();
  const int step = currencies.GetModifiedCraftingPowerDelta();
  SetText(craftPowerTitle,
      LocalizationModel::GetLocalizedStringFormat(
          "CRAFTING_POWER_LV", std::string(ZVConst::COLORHEX_LEVEL) +
                                   std::to_string(currencies.GetCraftingPower()) + "</color>"));
  SetText(craftPowerBarText,
      LocalizationModel::GetLocalizedStringFormat(
          "CRAFTING_POWER_SHARDS_SPENT", std::to_string(spent) + "/" + std::to_string(next)));
  if (platform::Sprite* fill = craftPowerFillBar.Get()) {
    // A sliced bar is as wide as its pixel dimensions say.
    fill->dimensions.x = kBarWidth * CraftingOverviewPanelScript::FillShare(spent, step, next) *
                         platform::Sprite::kPixelsPerUnit;
  }
}

// Chooses between the level still needed and the message that unique crafting is available.
// Reaching the requirement is enough: with a need of 5, power 4 shows the requirement and power 5
// the available text. Challenge mode has its own requirement and message. Without a player the
// power counts as 1.
void EquipmentSetPanelScript::UpdateUniqueEquipmentText() {
  const bool challenge = ZVConst::IsInChallengeMode();
  const int need = challenge ? ServerVarsModel::craftingPowerForUniqueCraftingInCT
                             : ServerVarsModel::craftingPowerForUniqueCrafting;
  const PlayerModel* player = PlayerModel::instance();
  const int power = player ? player->currencies().GetCraftingPower() : 1;
  const std::string text = power < need
                               ? LocalizationModel::GetLocalizedStringFormat(
                                     "CRAFT_UNIQUE_EQUIPMENT_UNLOCK_REQ_LEVEL_DESCR", need)
                               : LocalizationModel::GetLocalizedString(
                                     challenge ? "CRAFT_UNIQUE_EQUIPMENT_AVAILABLE_DESCR_IN_CT"
                                               : "CRAFT_UNIQUE_EQUIPMENT_AVAILABLE_DESCR");
  SetText(uniqueDescrText, LocalizationModel::GetLocalizedString("EQUIPMENT_SET_PANEL_UNIQUE_DESC") +
                           " " + ZVConst::COLORHEX_UNIQUE + text + "</color>");
}

void EquipmentSetPanelScript::SetShardText(int amount) {
  SetText(shardText, std::string(ZVConst::TEXT_SPRITE_SHARD()) + " " + std::to_string(amount));
}

// Sets each tab's dot from the model's records and not from the rows. While crafting is locked, in
// challenge mode or without a model, `pending` stays false, so all dots are switched off and not
// left as they were.
void EquipmentSetPanelScript::UpdateNotifications() {
  const EquipmentModel* model = EquipmentModel::instance();
  const bool shown = model != nullptr && CraftingUnlocked() && !ZVConst::IsInChallengeMode();
  for (int i = 0; i < kTabs; ++i) {
    platform::Sprite* dot = tabNotification[static_cast<size_t>(i)].Get();
    if (dot == nullptr) continue;
    bool pending = false;
    if (shown) {
      for (const auto& [set, info] : model->GetEquipmentSetInfo()) {
        pending = pending || (info.setType == SetTypeOf(kTabOrder[i]) &&
                              info.notificationStatus == EquipSetNotificationStatus::Active);
      }
    }
    dot->gameObject()->SetActive(pending);
  }
}

// ---- the template ----

namespace {

using platform::GameObject;

// The sort row: its title and the menu's button, the list opening below it over the rows, and
// behind the list a clear button over the whole screen that closes it. Made after the rows, so
// it lies over them.
void BuildSortMenu(GameObject* box, EquipmentSetPanelScript* panel, float z) {
  using platform::TextAnchor;
  GameObject* row = GameObject::Create("SortMenu", box);
  row->SetActive(false);  // the menu wakes with its parts in place
  row->transform()->SetLocalPosition({0, 1.45f, z - 0.3f});
  auto* menu = row->AddComponent<EquipmentSortDropDownMenu>();
  // The parts are filled in while the row is inactive; switching it on at the end lets the menu
  // wake with all its handles set.
  menu->sortByLabel = ScreenKit::Text(row, "SortBy", {-2.15f, 0, 0}, {1.2f, 0.3f}, 0.15f, TextAnchor::MiddleLeft);
  GameObject* close = ScreenKit::Child(row, "LargeMenuClose", {0, -4.0f, 0});
  menu->largeMenuCloseButton = ScreenKit::HitArea(close, {40.0f, 40.0f}, {0, 0});
  // What lies behind the open list dims.
  if (auto* dim = menu->largeMenuCloseButton->GetComponent<platform::Sprite>()) dim->color = {0, 0, 0, 0.35f};
  GameObject* button = ScreenKit::Child(row, "Button", {0.55f, 0, -0.02f});
  ScreenKit::Box(button, "UICollection", "white", {2.7f, 0.44f}, {0.3f, 0.3f, 0.42f, 1});
  GameObject* icon = ScreenKit::Child(button, "SelectionIcon", {-1.07f, 0, -0.02f});
  menu->selectionIcon = ScreenKit::Box(icon, "HUDCollection", "Icon_EquipSort_Recommended", {0.34f, 0.34f},
                                       platform::Color::White());
  menu->selectedTextMesh = ScreenKit::Text(button, "Selected", {0.05f, 0, -0.02f}, {1.75f, 0.36f}, 0.15f,
                                           TextAnchor::MiddleLeft);
  GameObject* caret = ScreenKit::Child(button, "Caret", {1.1f, 0, -0.02f});
  ScreenKit::Box(caret, "HUDCollection", "Icon_EquipSort_Open", {0.28f, 0.28f}, platform::Color::White());
  menu->dropDownButton = ScreenKit::HitArea(button, {2.7f, 0.44f}, {0, 0});
  // Placed nearer the viewer than the closing area, by z -0.06 against 0, so that a tap on an
  // entry reaches the list and not the button behind it.
  GameObject* list = ScreenKit::Child(row, "List", {0.55f, -0.5f, -0.06f});
  menu->dropdownList = list;
  row->SetActive(true);
  panel->sortDropdown = menu;
}

GameObject* BuildSetPanel(GameObject* parent) {
  // The panel's Awake connects to buttons and the sort menu that are made further down, so it must
  // wait until this builder has filled their handles.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("EquipmentSetPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<EquipmentSetPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.8f, 9.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  constexpr float z = -0.2f;
  using platform::TextAnchor;
  panel->equipmentRarityTitle = ScreenKit::Text(box, "RarityTitle", {0, 3.75f, z}, {5.4f, 0.36f},
                                                0.26f, TextAnchor::MiddleCenter);
  GameObject* shardIcon = ScreenKit::Child(box, "HeaderIcon", {1.6f, 3.35f, z});
  panel->headerIcon =
      ScreenKit::Box(shardIcon, "HUDCollection", "shard", {0.3f, 0.3f}, platform::Color::White());
  panel->shardText =
      ScreenKit::Text(box, "Shards", {1.8f, 3.35f, z}, {1.8f, 0.3f}, 0.2f, TextAnchor::MiddleRight);
  panel->craftPowerTitle = ScreenKit::Text(box, "PowerTitle", {-0.9f, 3.35f, z}, {3.4f, 0.3f}, 0.2f,
                                           TextAnchor::MiddleLeft);
  // The bar is anchored at its left edge, so placing it at minus half its width less 0.2 puts its
  // middle at x -0.2, where its text is centred. The fill has the same left anchor and so grows to
  // the right when UpdateCraftingPower changes its width.
  GameObject* bar =
      ScreenKit::Child(box, "PowerBar", {-EquipmentSetPanelScript::kBarWidth / 2 - 0.2f, 3.0f, z});
  ScreenKit::Sliced(bar, "UICollection", "white", {EquipmentSetPanelScript::kBarWidth, 0.24f},
                    {0, 0.5f})
      ->color = {0.2f, 0.2f, 0.2f, 1};
  GameObject* fill = ScreenKit::Child(bar, "Fill", {0, 0, -0.02f});
  panel->craftPowerFillBar = ScreenKit::Sliced(
      fill, "UICollection", "white", {EquipmentSetPanelScript::kBarWidth, 0.24f}, {0, 0.5f});
  if (platform::Sprite* f = panel->craftPowerFillBar.Get()) f->color = ZVConst::COLOR_MYTHIC;
  panel->craftPowerBarText = ScreenKit::Text(box, "PowerBarText", {-0.2f, 3.0f, z - 0.05f},
                                             {4.6f, 0.24f}, 0.15f, TextAnchor::MiddleCenter);
  GameObject* info = ScreenKit::Child(box, "InfoButton", {2.5f, 3.0f, z});
  ScreenKit::Box(info, "HUDCollection", "InfoButton", {0.36f, 0.36f}, platform::Color::White());
  panel->infoButton = ScreenKit::HitArea(info, {0.45f, 0.45f}, {0, 0});
  GameObject* unique = ScreenKit::Child(box, "UniqueTierDesc", {0, 2.55f, z});
  panel->uniqueEquipmentTierDesc = unique;
  panel->uniqueDescrText =
      ScreenKit::Text(unique, "Text", {0, 0, 0}, {5.4f, 0.5f}, 0.15f, TextAnchor::MiddleCenter);
  for (int i = 0; i < EquipmentSetPanelScript::kTabs; ++i) {
    const size_t at = static_cast<size_t>(i);
    // The tabs are spread evenly around the middle: i from 0 to 4 gives x -2.16, -1.08, 0, 1.08
    // and 2.16. At a width of 1.0 that leaves 0.08 between them. The 2.0 is the middle index of
    // five tabs and changes with their number.
    GameObject* tab = ScreenKit::Child(box, "Tab" + std::to_string(i),
                                       {(static_cast<float>(i) - 2.0f) * 1.08f, 2.0f, z});
    // A plain white box for now; Initialize and SetTab replace the sprite with the tab's icon.
    panel->tabButtonSprite[at] =
        ScreenKit::Box(tab, "UICollection", "white", {1.0f, 0.5f}, kTabColours[i]);
    panel->tabButton[at] = ScreenKit::HitArea(tab, {1.0f, 0.5f}, {0, 0});
    GameObject* shade = ScreenKit::Child(tab, "Shade", {0, 0, -0.02f});
    ScreenKit::Box(shade, "UICollection", "white", {1.0f, 0.5f}, {0, 0, 0, 0.5f});
    panel->disabledLayer[at] = shade;
    GameObject* dot = ScreenKit::Child(tab, "Notification", {0.42f, 0.2f, -0.04f});
    panel->tabNotification[at] = ScreenKit::Box(dot, "HUDCollection", "NotificationIcon",
                                                {0.22f, 0.22f}, platform::Color::White());
    dot->SetActive(false);
  }
  // The rows scroll below the tabs; each tab's list is a content of its own.
  GameObject* scroll = GameObject::Create("Scroll", box);
  scroll->transform()->SetLocalPosition({0, -1.4f, z});
  auto* viewport = scroll->AddComponent<platform::RectTransform>();
  viewport->sizeDelta = {EquipmentSetPanelScript::kListWidth + 0.1f, 5.2f};
  auto* view = scroll->AddComponent<platform::ScrollView>();
  view->hitSize = viewport->sizeDelta;
  view->movementType = platform::ScrollView::MovementType::Clamped;
  view->viewport = viewport;
  panel->scrollRect = view;
  for (int i = 0; i < EquipmentSetPanelScript::kTabs; ++i) {
    GameObject* list = GameObject::Create("Content" + std::to_string(i), scroll);
    auto* rect = list->AddComponent<platform::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    // Pivot and anchors are at the top centre, and the list's start of y 2.6 is half the
    // viewport's height of 5.2. The list's top edge thus lies on the viewport's top edge, and a
    // larger height extends it downwards, matching rows placed at falling y from 0.
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {EquipmentSetPanelScript::kListWidth, 0};
    list->transform()->SetLocalPosition({0, 2.6f, 0});
    // The view has no content yet; SetTab gives it the list of the open tab.
    panel->content[static_cast<size_t>(i)] = rect;
  }
  BuildSortMenu(box, panel, z);
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// Registers the builder under the panel's path while the program starts, so that
// CreateEquipmentSetPanel can open it by that path.
const platform::TemplateRegistration kSetPanel(EquipmentSetPanelScript::kTemplatePath,
                                               BuildSetPanel);

}  // namespace

// The template yields a frame with empty lists. Initialize is passed along to run on the new panel
// and fills in the rows, texts and open tab.
EquipmentSetPanelScript* PanelFactory::CreateEquipmentSetPanel() {
  return Open<EquipmentSetPanelScript>({.path = EquipmentSetPanelScript::kTemplatePath},
                                       [](EquipmentSetPanelScript& panel) { panel.Initialize(); });
}
