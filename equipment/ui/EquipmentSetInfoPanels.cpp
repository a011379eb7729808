/*
 * Fills and drives the screens for crafting a set: its bonus rows, a piece's preview, the set
 * panel, a unique set's panel and the choice of one piece. PanelFactory opens a template by path;
 * its builder makes the objects and stores their handles, Awake subscribes to events, and Init
 * brings in the set and writes the texts. Handlers must therefore cope with a set that is unset or
 * invalid. The chosen category lives in EquipmentModel, shared with the craft button, and open
 * panels refresh from the model's crafted event.
 */
#include "equipment/ui/EquipmentSetInfoPanels.h"

#include <algorithm>
#include <functional>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/CraftableEquipmentSet.h"
#include "equipment/ui/EquipmentSetCraftButton.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerVarsModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::SetText;

// Tag for this code's error log lines.
constexpr const char* kLog = "Equipment";

// EquipmentSet::None is turned away before the lookup, so an unset panel gets null and not
// whatever the model holds for None.
const EquipmentSetInfo* InfoOf(EquipmentSet set) {
  const EquipmentModel* model = EquipmentModel::instance();
  return model && set != EquipmentSet::None ? model->GetEquipmentSetInfo(set) : nullptr;
}

// An empty list comes back as null, so a caller that has checked for null may use front()
// directly.
const std::vector<const EquipmentMetaData*>* PiecesOf(EquipmentSet set) {
  const EquipmentModel* model = EquipmentModel::instance();
  const auto* pieces =
      model && set != EquipmentSet::None ? model->GetEquipmentsFromSet(set) : nullptr;
  return pieces && !pieces->empty() ? pieces : nullptr;
}

// A set the screens can show: a record and at least one piece.
bool Valid(EquipmentSet set) {
  return InfoOf(set) != nullptr && PiecesOf(set) != nullptr;
}

// Collected over total, such as "2/5" for two of five pieces; empty when the set has no pieces to
// count.
std::string Progress(EquipmentSet set) {
  const EquipmentModel* model = EquipmentModel::instance();
  const auto* pieces = PiecesOf(set);
  if (model == nullptr || pieces == nullptr) return "";
  return std::to_string(model->GetEquipmentsCollectedForSet(set)) + "/" +
         std::to_string(pieces->size());
}

// The caller must keep the returned connection and drop it in OnDestroy, because the callbacks
// passed in hold a raw this. Without a localization model it returns an empty connection.
platform::Connection OnLanguageChange(std::function<void()> refresh) {
  LocalizationModel* localization = LocalizationModel::instance;
  if (localization == nullptr) return {};
  return localization->LanguageChangedDelegate.Connect([refresh](Language) { refresh(); });
}

// Counts as 0 while there is no player.
int ShardBalance() {
  const PlayerModel* player = PlayerModel::instance();
  return player ? player->currencies().shards() : 0;
}

}  // namespace

// ---- the set's bonus list ----

void EquipmentSetBonusListItemScript::Init(const EquipmentSetInfo* info, int index) {
  // The three checks guard the later lookups by index. A row that fails one logs the reason and
  // destroys itself, so no blank row stays in the list.
  if (info == nullptr) {
    platform::LogError(kLog, "Error: EquipmentSetInfo is null.");
    platform::GameObject::Destroy(gameObject());
    return;
  }
  if (index < 0) {
    platform::LogError(kLog, "Error: bonus index is negative (" + std::to_string(index) + ")");
    platform::GameObject::Destroy(gameObject());
    return;
  }
  // The size is cast to int so that the comparison is signed. With three bonuses the valid indices
  // are 0 to 2, and 3 is turned away.
  if (index >= static_cast<int>(info->bonusTypes.size())) {
    platform::LogError(kLog, "Error: index (" + std::to_string(index) +
                                 ") is higher than bonus amount (" +
                                 std::to_string(info->bonusTypes.size()) + ")");
    platform::GameObject::Destroy(gameObject());
    return;
  }
  // Stored only after the checks have passed, so UpdateText never works with a rejected index.
  equipmentSetInfo = info;
  bonusIndex = index;
  UpdateText();
}

// Subscribes before Init has given the row its bonus; a language change in between ends at
// UpdateText's first check.
void EquipmentSetBonusListItemScript::Awake() {
  languageChanged_ = OnLanguageChange([this] { UpdateText(); });
}

void EquipmentSetBonusListItemScript::OnDestroy() {
  // The callback holds a raw this, so it must be cut before the row goes.
  languageChanged_.Disconnect();
}

void EquipmentSetBonusListItemScript::UpdateText() {
  // True until Init has succeeded: there is no bonus to name yet.
  if (equipmentSetInfo == nullptr || bonusIndex < 0) return;
  SetText(titleText, equipmentSetInfo->DisplayBonusString(bonusIndex));
  SetText(descriptionText, equipmentSetInfo->DisplayBonusDescString(bonusIndex));
}

// A craft can complete the set, so the status line is written again for crafts of this group's own
// set. The rows are not rebuilt, since a craft does not change which bonuses the set has.
void EquipmentSetBonusesGroupScript::Awake() {
  if (EquipmentModel* model = EquipmentModel::instance()) {
    connections_.push_back(
        model->EquipmentCraftedDelegate.Connect([this](EquipmentSet crafted, EquipmentID) {
          if (crafted == set && Valid(set)) UpdateTexts();
        }));
  }
  connections_.push_back(OnLanguageChange([this] { UpdateTexts(); }));
}

void EquipmentSetBonusesGroupScript::OnDestroy() {
  connections_.clear();
}

// Builds one row per real bonus, stacked downwards, then writes the status line. The set is stored
// before the checks, so later events test the set last asked for even when no rows were made.
void EquipmentSetBonusesGroupScript::Init(EquipmentSet setID, const EquipmentSetInfo* info) {
  set = setID;
  platform::GameObject* content = bonusesScrollRectContent.Get();
  if (!Valid(setID) || info == nullptr || info->bonusTypes.empty() || content == nullptr) return;
  float y = 0;
  for (size_t i = 0; i < info->bonusTypes.size(); ++i) {
    // An empty entry is skipped without moving y, so it leaves no gap. The row still gets its
    // index in bonusTypes: for a bonus, None and a bonus, the second row stands at y -0.95 and has
    // index 2.
    if (info->bonusTypes[i] == BonusType::None) continue;
    platform::GameObject* go = ScreenKit::Child(content, "SetBonus", {0, y, 0});
    auto* row = go->AddComponent<EquipmentSetBonusListItemScript>();
    // Both labels must be in place before Init, which writes their texts straight away.
    row->titleText = ScreenKit::Text(go, "Title", {0, 0.18f, 0}, {4.6f, 0.3f}, 0.19f,
                                     platform::TextAnchor::MiddleLeft);
    row->descriptionText = ScreenKit::Text(go, "Desc", {0, -0.22f, 0}, {4.6f, 0.5f}, 0.14f,
                                           platform::TextAnchor::UpperLeft);
    row->Init(info, static_cast<int>(i));
    rows.emplace_back(row);
    y -= 0.95f;
  }
  UpdateTexts();
}

// Three outcomes: blank for a set that cannot be shown, the active text in green for a complete
// one, and otherwise the inactive text with the progress in it.
void EquipmentSetBonusesGroupScript::UpdateTexts() {
  const EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr || !Valid(set)) {
    SetText(bonusStatusText, "");
    return;
  }
  if (model->IsSetComplete(set)) {
    // The constant opens a colour tag, so the text has to end with the closing one or the colour
    // would run on.
    SetText(bonusStatusText, std::string(ZVConst::COLORHEX_GREENCHECK) +
                             LocalizationModel::GetLocalizedString("EQUIPMENT_SET_BONUS_ACTIVE") +
                             "</color>");
  } else {
    SetText(bonusStatusText,
        LocalizationModel::GetLocalizedStringFormat("EQUIPMENT_SET_BONUS_INACTIVE", Progress(set)));
  }
}

// ---- a piece's preview ----

void EquipmentPreviewPopupScript::InitPanel(const EquipmentMetaData* piece) {
  // A popup without a real piece has nothing to show, so it logs and destroys itself. The caller's
  // handle then stops resolving.
  if (piece == nullptr || piece->EquipmentId == EquipmentID::None) {
    platform::LogError(kLog,
                       "Equipment is null or EquipmentID is None, destorying crafting info panel");
    platform::GameObject::Destroy(gameObject());
    return;
  }
  const EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return;
  PlayOpenAnimation();
  SetText(titleText, LocalizationModel::GetLocalizedString("CRAFTING_INFO_PANEL_TITLE"));
  if (EquipmentSetPieceSlot* slot = equipmentSetPieceItem.Get()) {
    slot->Init(piece->EquipmentId);
    // The slot is only a picture here; its button is switched off so a tap on it does not start
    // anything.
    if (platform::Button* b = slot->equipmentSlotButton.Get()) b->interactable = false;
  }
  // The texts describe the piece at the current shop level, and the same level feeds the primary
  // bonus further down, so the two labels agree.
  const int level = model->GetShopEquipmentLevel();
  SetText(levelText, EquipmentModel::GetDisplayLevelString(level));
  // The rarity colour is opened in front of the rarity and category names and closed behind them.
  SetText(rarityText, EquipmentModel::GetRarityColorString(piece->Rarity, piece->LimitedTime) +
                      model->GetEquipmentRarityString(piece->EquipmentId, true) + " " +
                      LocalizationModel::GetLocalizedString(EnumName(piece->Category)) +
                      "</color>");
  SetText(nameText, model->GetEquipmentTitleString(piece->EquipmentId, true));
  if (const BonusModel* bonuses = BonusModel::instance()) {
    SetText(bonusText, bonuses->GetBonusDisplayString(piece->GetPrimaryBonus(level), piece->Bonus, ""));
  }
}

// Pops the popup open from half size to its own size with a spring.
void EquipmentPreviewPopupScript::PlayOpenAnimation() {
  PanelKit::PlayTap();
  platform::Transform* t = transform();
  // The target size is read before the scale is overwritten; read afterwards it would be 0.5 and
  // the popup would stay small.
  const platform::Vector3 size = t->localScale();
  t->SetLocalScale({0.5f, 0.5f, 0.5f});
  ZVTool::ScaleTo(gameObject(), size, 0.2f, 0, platform::Ease::Spring);
}

void EquipmentPreviewPopupScript::CloseButtonHandler() {
  PanelKit::PlayTap();
  // Listeners are told while the popup still exists. OpenPreview uses this to clear the craft
  // button's previewed category.
  PreCloseDelegate.Invoke();
  platform::GameObject::Destroy(gameObject());
}

// ---- a set's crafting panel ----

void EquipmentSetCraftingInfoPanelScript::Awake() {
  // The base class wakes first, and the template's parts must already be assigned: the piece list
  // is looked up below, and without it icon taps would not be connected.
  PanelScript::Awake();
  if (EquipmentModel* model = EquipmentModel::instance()) {
    connections_.push_back(
        model->EquipmentCraftedDelegate.Connect([this](EquipmentSet crafted, EquipmentID) {
          if (crafted == set) UpdateTexts();
        }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    // Both event arguments are ignored and the balance is read afresh, as in UpdateTexts, so the
    // two places show the same number.
    connections_.push_back(player->currencies().ShardChangedDelegate.Connect([this](int, int) {
      SetText(shardText,
          std::string(ZVConst::TEXT_SPRITE_SHARD()) + " " + std::to_string(ShardBalance()));
    }));
  }
  if (CraftableEquipmentSetUIScript* pieces = craftableEquipmentSet.Get()) {
    // A tap on a piece's icon opens its preview over this panel.
    connections_.push_back(pieces->onEquipmentIconClickedDelegate.Connect(
        [this](const EquipmentSetInfo*, const EquipmentMetaData* piece) { OpenPreview(piece); }));
  }
  connections_.push_back(OnLanguageChange([this] {
    // The language can change before Init or after one with an invalid set, when there is nothing
    // to write.
    if (Valid(set)) UpdateTexts();
  }));
}

void EquipmentSetCraftingInfoPanelScript::OnDestroy() {
  connections_.clear();
  // The preview's close connection is held apart from the list because it is replaced with each
  // new preview, so it has to be dropped on its own.
  previewClosed_.Disconnect();
  PanelScript::OnDestroy();
}

void EquipmentSetCraftingInfoPanelScript::Init(EquipmentSet setID, const EquipmentSetInfo* setInfo,
                                               const EquipmentMetaData* piece) {
  // The set is stored before the check, so an invalid one stays recorded and OpenPreview can
  // answer with an error.
  set = setID;
  if (!Valid(setID)) return;
  if (CraftableEquipmentSetUIScript* pieces = craftableEquipmentSet.Get())
    pieces->Initialize(setID);
  // The button and the bonus group take their set here; until then they show only what the
  // template gave them.
  if (EquipmentSetCraftButton* button = craftButton.Get()) button->Init(setID);
  if (EquipmentSetBonusesGroupScript* group = bonusGroup.Get()) group->Init(setID, setInfo);
  UpdateTexts();
  // Opening the panel counts as having seen the set, but only once the set has proved valid.
  if (EquipmentModel* model = EquipmentModel::instance()) model->MarkEquipmentSetAsSeen(setID);
  // A caller that names a piece gets its preview at once, on top of the filled panel.
  if (piece != nullptr) OpenPreview(piece);
  // The template made this call when it was built, but the bonus rows have been added since, so it
  // is made again for the whole panel.
  PanelTemplates::DrawWithPanel(gameObject());
}

// Also runs after a craft, which can change the progress as well as the shard balance.
void EquipmentSetCraftingInfoPanelScript::UpdateTexts() {
  SetTitle("EQUIPMENT_SET_INFO_PANEL_TITLE");
  const EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return;
  SetText(shardText, std::string(ZVConst::TEXT_SPRITE_SHARD()) + " " + std::to_string(ShardBalance()));
  SetText(progressText, Progress(set));
  SetText(equipmentSetNameText, model->GetEquipmentSetName(set, false));
}

// Builds the popup for one piece and points the craft button at that piece's category while it is
// open. At most one preview is open at a time.
void EquipmentSetCraftingInfoPanelScript::OpenPreview(const EquipmentMetaData* piece) {
  if (!Valid(set)) {
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("ERROR", "ERROR_EQUIPMENT_DATA");
    }
    return;
  }
  // The old popup is removed at once, so two never overlap. Its close connection is cut first
  // because the member is about to serve the new popup.
  if (EquipmentPreviewPopupScript* open = preview.Get()) {
    previewClosed_.Disconnect();
    platform::GameObject::DestroyImmediate(open->gameObject());
  }
  // The popup belongs on the panel's frame; without a frame it goes on the panel's own object.
  platform::GameObject* box = panelGO.Get() ? panelGO.Get() : gameObject();
  platform::GameObject* go = ScreenKit::Child(box, "PreviewPopup", {0, 1.8f, -3.5f});
  ScreenKit::Box(go, "UICollection", "white", {4.4f, 2.6f}, {0.1f, 0.1f, 0.14f, 0.97f});
  auto* popup = go->AddComponent<EquipmentPreviewPopupScript>();
  using platform::TextAnchor;
  popup->titleText =
      ScreenKit::Text(go, "Title", {0, 1.0f, -0.02f}, {4.0f, 0.3f}, 0.2f, TextAnchor::MiddleCenter);
  popup->equipmentSetPieceItem = EquipmentSetPieceSlot::Build(go, {-1.5f, 0.1f, -0.02f});
  popup->nameText = ScreenKit::Text(go, "Name", {0.5f, 0.5f, -0.02f}, {2.8f, 0.3f}, 0.18f,
                                    TextAnchor::MiddleLeft);
  popup->rarityText = ScreenKit::Text(go, "Rarity", {0.5f, 0.2f, -0.02f}, {2.8f, 0.26f}, 0.15f,
                                      TextAnchor::MiddleLeft);
  popup->levelText = ScreenKit::Text(go, "Level", {0.5f, -0.08f, -0.02f}, {2.8f, 0.26f}, 0.15f,
                                     TextAnchor::MiddleLeft);
  popup->bonusText = ScreenKit::Text(go, "Bonus", {0.5f, -0.4f, -0.02f}, {2.8f, 0.3f}, 0.15f,
                                     TextAnchor::MiddleLeft);
  platform::GameObject* close = ScreenKit::Child(go, "Close", {1.95f, 1.05f, -0.03f});
  ScreenKit::Box(close, "HUDCollection", "CloseButton", {0.35f, 0.35f}, platform::Color::White());
  platform::Button* hit = ScreenKit::HitArea(close, {0.45f, 0.45f}, {0, 0});
  popup->closeButton = hit;
  // The click connection is kept in the panel's list and so can outlast the popup. A handle lets a
  // late call find nothing instead of a destroyed object.
  platform::Handle<EquipmentPreviewPopupScript> handle(popup);
  connections_.push_back(hit->onClick.Connect([handle] {
    if (EquipmentPreviewPopupScript* p = handle.Get()) p->CloseButtonHandler();
  }));
  // If the player now taps the craft button, the piece selection starts on the previewed category.
  if (EquipmentSetCraftButton* button = craftButton.Get()) {
    button->CategorySelected = static_cast<int>(piece ? piece->Category : EquipmentCategory::None);
  }
  // The handle is copied so that the close callback needs neither this nor a live button.
  platform::Handle<EquipmentSetCraftButton> buttonHandle = craftButton;
  // Closing the preview sets the category back to -1, after which the button no longer overrides
  // the model's choice.
  previewClosed_ = popup->PreCloseDelegate.Connect([buttonHandle] {
    if (EquipmentSetCraftButton* b = buttonHandle.Get()) b->CategorySelected = -1;
  });
  preview = popup;
  // Comes after the labels and slot are assigned, because InitPanel writes into them. It may also
  // destroy the popup when the piece is missing.
  popup->InitPanel(piece);
  PanelTemplates::DrawWithPanel(go);
}

// ---- a unique set's item panel ----

void EquipmentUniqueInfoPanel::Awake() {
  PanelScript::Awake();
  if (EquipmentModel* model = EquipmentModel::instance()) {
    connections_.push_back(
        model->EquipmentCraftedDelegate.Connect([this](EquipmentSet crafted, EquipmentID) {
          // Crafts of other sets are ignored. For this one the texts and the piece's icon state
          // may both have changed.
          if (crafted != set || !Valid(set)) return;
          UpdateTexts();
          if (EquipmentSetPieceSlot* piece = equipmentPiece.Get()) piece->UpdateIcons();
        }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    // The new balance comes with the event, so it is passed on and not read again.
    connections_.push_back(player->currencies().ShardChangedDelegate.Connect(
        [this](int amount, int) { SetShardText(amount); }));
  }
  // Before Init there is no piece, and UpdateTexts returns without writing.
  connections_.push_back(OnLanguageChange([this] { UpdateTexts(); }));
}

void EquipmentUniqueInfoPanel::OnDestroy() {
  // Subscriptions go before the base class cleans up, so no event reaches a half-destroyed panel.
  connections_.clear();
  PanelScript::OnDestroy();
}

void EquipmentUniqueInfoPanel::Init(EquipmentSet setID, const EquipmentSetInfo* info,
                                    const EquipmentMetaData* piece) {
  // The three values are kept for the event handlers, which refresh the panel without being given
  // them again.
  set = setID;
  equipmentInfo = piece;
  equipmentSetInfo = info;
  SetTitle("UNIQUE_EQUIPMENT_PANEL_TITLE");
  if (!Valid(setID) || piece == nullptr || info == nullptr) {
    // Only the title: no piece to show and nothing to craft.
    if (EquipmentSetPieceSlot* slot = equipmentPiece.Get()) slot->gameObject()->SetActive(false);
    if (EquipmentSetCraftButton* button = craftButton.Get()) button->gameObject()->SetActive(false);
    // Cleared so that a later language change or craft finds nothing and returns early in
    // UpdateTexts.
    equipmentInfo = nullptr;
    equipmentSetInfo = nullptr;
    return;
  }
  if (EquipmentSetPieceSlot* slot = equipmentPiece.Get()) slot->Init(piece->EquipmentId);
  // Init of the button decides for itself whether it shows, for example hiding it while the look
  // of the piece is not owned.
  if (EquipmentSetCraftButton* button = craftButton.Get()) button->Init(setID);
  UpdateTexts();
  if (EquipmentModel* model = EquipmentModel::instance()) model->MarkEquipmentSetAsSeen(setID);
  PanelTemplates::DrawWithPanel(gameObject());
}

// Writes the whole panel from the stored piece and set. While the piece is locked the level is
// hidden and the bonuses appear without an amount.
void EquipmentUniqueInfoPanel::UpdateTexts() {
  const EquipmentModel* model = EquipmentModel::instance();
  const BonusModel* bonuses = BonusModel::instance();
  const PlayerModel* player = PlayerModel::instance();
  if (model == nullptr || bonuses == nullptr || equipmentInfo == nullptr ||
      equipmentSetInfo == nullptr) {
    return;
  }
  const int shopLevel = model->GetShopEquipmentLevel();
  // Challenge mode counts as unlocked. Elsewhere the crafting power must reach the threshold, and
  // being equal to it is enough.
  const bool unlocked = ZVConst::IsInChallengeMode() ||
                        (player && player->currencies().GetCraftingPower() >=
                                       ServerVarsModel::craftingPowerForUniqueCrafting);
  SetText(equipmentName, model->GetEquipmentTitleString(equipmentInfo->EquipmentId, false));
  // The category's name goes in as the format's argument with a space in front, so the word order
  // stays with the translation.
  SetText(equipmentType,
      LocalizationModel::GetLocalizedStringFormat(
          "UNIQUE", " " + LocalizationModel::GetLocalizedString(EnumName(equipmentInfo->Category))));
  if (RichTextLabel* label = levelText.Get()) {
    // Hidden and not blanked, but the text is still set, so the label is right once a later
    // refresh shows it.
    label->gameObject()->SetActive(unlocked);
    label->SetText(EquipmentModel::GetDisplayLevelString(shopLevel));
  }
  SetText(primaryTitle, LocalizationModel::GetLocalizedString("EQUIPMENT_PRIMARY_BONUS"));
  SetText(primaryDesc, bonuses->GetBonusDescDisplayString(equipmentInfo->Bonus));
  // Unlocked, this is the amount at the shop level; locked, only the bonus's postfix form, which
  // takes no amount.
  SetText(primaryBonus, unlocked
                        ? bonuses->GetBonusDisplayString(equipmentInfo->GetPrimaryBonus(shopLevel),
                                                         equipmentInfo->Bonus, "")
                        : bonuses->GetBonusDisplayStringPostfix(equipmentInfo->Bonus));
  const BonusType enhancement = equipmentInfo->UniqueEnhancement;
  SetText(secondaryTitle, LocalizationModel::GetLocalizedString("EQUIPMENT_SECONDARY_BONUS"));
  SetText(secondaryDesc, bonuses->GetBonusDescDisplayString(enhancement));
  const auto& scaling = model->EnhancementBonusScalingInfo();
  // The unique enhancement may have no scaling entry. The end() test guards the use of item below,
  // and such an enhancement shows its postfix form even when unlocked.
  auto item = scaling.find(enhancement);
  SetText(secondaryBonus,
      unlocked && item != scaling.end()
          ? bonuses->GetBonusDisplayString(
                model->GetEnhancementAmount(shopLevel, &item->second, equipmentInfo->Category),
                enhancement, "")
          : bonuses->GetBonusDisplayStringPostfix(enhancement));
  SetText(secondaryExtra, LocalizationModel::GetLocalizedString("TWO_RANDOM_BONUSES"));
  if (platform::Sprite* sprite = secondaryIcon.Get()) {
    sprite->SetSprite(platform::SpriteCollection::Get("HUDCollection"), EnumName(enhancement));
  }
  SetText(permanentTitle, LocalizationModel::GetLocalizedString("EQIUPMENT_PERMANENT_BONUS"));
  // Index 0 in both calls: this panel shows the first bonus of the set, while the set panel lists
  // them in rows.
  SetText(permanentBonus, equipmentSetInfo->DisplayBonusString(0));
  SetText(permanentDesc, equipmentSetInfo->DisplayBonusDescString(0));
  if (RichTextLabel* label = activeText.Get()) {
    label->SetText(LocalizationModel::GetLocalizedString("ACTIVE"));
    // The "ACTIVE" mark stands beside the permanent bonus only when the set is complete.
    label->gameObject()->SetActive(model->IsSetComplete(set));
  }
  SetShardText(ShardBalance());
}

// Takes the amount so that both the shard event and a full refresh can use it.
void EquipmentUniqueInfoPanel::SetShardText(int amount) {
  SetText(shardText, std::string(ZVConst::TEXT_SPRITE_SHARD()) + " " + std::to_string(amount));
}

// ---- the choice of the piece to craft ----

void CraftingSelectionPanelScript::Awake() {
  PanelScript::Awake();
  // The button's position is used as its category, so the order of equipmentButtons has to follow
  // the values of EquipmentCategory.
  for (size_t i = 0; i < equipmentButtons.size(); ++i) {
    if (platform::Button* b = equipmentButtons[i].Get()) {
      const auto category = static_cast<EquipmentCategory>(i);
      // The category is captured by value, so each button keeps its own.
      connections_.push_back(b->onClick.Connect([this, category] { SelectCategory(category); }));
    }
  }
  if (platform::Button* b = craftButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { CraftHandler(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    // A change in shards can make the craft affordable or not, so the price line and the button's
    // state are refreshed together.
    connections_.push_back(
        player->currencies().ShardChangedDelegate.Connect([this](int, int) { UpdateButton(); }));
  }
}

void CraftingSelectionPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// Looks up the set, places the pieces' icons by category and selects the category the model
// remembers. Without a record or pieces it logs and returns, leaving the template as built.
void CraftingSelectionPanelScript::Init(EquipmentSet setID) {
  set = setID;
  EquipmentModel* model = EquipmentModel::instance();
  equipmentSetInfo = InfoOf(setID);
  equipmentInfoList = PiecesOf(setID);
  if (equipmentSetInfo == nullptr) {
    platform::LogError(kLog, "Error: EquipmentSetInfo is null.");
    return;
  }
  if (equipmentInfoList == nullptr || model == nullptr) {
    platform::LogError(kLog, "Error: EquipmentInfoList is null.");
    return;
  }
  SetTitle("EQUIPMENTS_SET");
  // The prompt takes its colour from the first piece's rarity, which stands for the whole set.
  SetText(selectText, EquipmentModel::GetRarityColorString(equipmentInfoList->front()->Rarity, false) +
                      LocalizationModel::GetLocalizedString("CRAFTING_SELECT") + "</color>");
  SetText(craftText, LocalizationModel::GetLocalizedString("CRAFT"));
  for (const EquipmentMetaData* piece : *equipmentInfoList) {
    // Each piece goes to the icon at its category's value, not at its place in the list. Values
    // outside the array are pulled to the nearest end, so the index is always valid for an array
    // that is not empty.
    const size_t at = static_cast<size_t>(std::clamp(static_cast<int>(piece->Category), 0,
                                                     static_cast<int>(equipmentIcons.size()) - 1));
    if (platform::Sprite* sprite = equipmentIcons[at].Get()) {
      sprite->SetSprite(platform::SpriteCollection::Get("EquipmentCollection"),
                        EnumName(piece->EquipmentId));
    }
  }
  UpdateButton();
  // The starting choice comes from the model, where the craft button may just have stored the
  // previewed category.
  SelectCategory(model->equipmentCategorySelected);
  PanelTemplates::DrawWithPanel(gameObject());
}

void CraftingSelectionPanelScript::UpdateButton() {
  const std::string shard = ZVConst::TEXT_SPRITE_SHARD();
  // Written before the check below, so the balance stays right even when the set has no record.
  SetText(shardsOwnedText, shard + std::to_string(ShardBalance()));
  if (equipmentSetInfo == nullptr) return;
  SetText(craftCost, shard + std::to_string(equipmentSetInfo->GetCurrentCraftCost()));
  // One answer drives both the colour and the enabled flag.
  const bool can = equipmentSetInfo->CanCraft();
  if (platform::Sprite* sprite = craftButtonSprite.Get()) {
    sprite->SetSprite(
        platform::SpriteCollection::Get("HUDCollection"),
        can ? EquipmentSetCraftButton::GREEN_BUTTON : EquipmentSetCraftButton::GREY_BUTTON);
  }
  if (platform::Button* b = craftButton.Get()) b->interactable = can;
}

// The choice is not stored in the panel: it is the first piece whose category matches the model's.
// Null means no model, no list or no piece of that category.
const EquipmentMetaData* CraftingSelectionPanelScript::SelectedPiece() const {
  const EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr || equipmentInfoList == nullptr) return nullptr;
  for (const EquipmentMetaData* piece : *equipmentInfoList) {
    if (piece->Category == model->equipmentCategorySelected) return piece;
  }
  return nullptr;
}

// Remembers the category, moves the frame to its icon and describes its piece at the shop level.
void CraftingSelectionPanelScript::SelectCategory(EquipmentCategory category) {
  EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return;
  // Must come before SelectedPiece below, which reads this value back from the model.
  model->equipmentCategorySelected = category;
  const size_t at = static_cast<size_t>(
      std::clamp(static_cast<int>(category), 0, static_cast<int>(equipmentIcons.size()) - 1));
  if (platform::GameObject* frame = whiteBorder.Get()) {
    if (platform::Sprite* under = equipmentIcons[at].Get()) {
      const platform::Vector3 p = under->transform()->localPosition();
      // Only x and y follow the icon. The frame keeps its own depth, so it stays behind the icons.
      frame->transform()->SetLocalPosition({p.x, p.y, frame->transform()->localPosition().z});
    }
  }
  const EquipmentMetaData* piece = SelectedPiece();
  // By now the category is stored and the frame has moved, so the texts still describe the piece
  // before. CraftHandler then finds no piece and does nothing.
  if (piece == nullptr) {
    platform::LogError(kLog,
                       "CraftingSelectionPanelScript - Couldn't find equipment info with matching "
                       "category");
    return;
  }
  const int shopLevel = model->GetShopEquipmentLevel();
  if (platform::Sprite* sprite = icon.Get()) {
    sprite->SetSprite(platform::SpriteCollection::Get("EquipmentCollection"),
                      EnumName(piece->EquipmentId));
  }
  SetText(nameText, model->GetEquipmentTitleString(piece->EquipmentId, true));
  SetText(level, std::string(ZVConst::COLORHEX_GRAYTEXT) +
                 EquipmentModel::GetDisplayLevelString(shopLevel) + "</color>");
  SetText(rarity, model->GetEquipmentRarityString(piece->EquipmentId, true));
  if (const BonusModel* bonuses = BonusModel::instance()) {
    SetText(bonus, bonuses->GetBonusDisplayString(piece->GetPrimaryBonus(shopLevel), piece->Bonus, ""));
  }
}

// Asks before crafting the selected piece. The piece is looked up at the tap, so it matches the
// latest selection.
void CraftingSelectionPanelScript::CraftHandler() {
  PanelModel* panels = PanelModel::instance();
  const EquipmentModel* model = EquipmentModel::instance();
  const EquipmentMetaData* piece = SelectedPiece();
  if (panels == nullptr || model == nullptr || piece == nullptr || equipmentInfoList == nullptr) {
    return;
  }
  // Set and piece are copied for the callback, so a Yes crafts what the question named, even if
  // the selection changes or the panel closes meanwhile.
  const EquipmentSet setID = set;
  const EquipmentID id = piece->EquipmentId;
  panels->CreateSmallConfirmationPanel(
      "CRAFT_EQUIPMENT_TITLE",
      LocalizationModel::GetLocalizedStringFormat(
          "CRAFT_EQUIPMENT_SELECTED",
          EquipmentModel::GetRarityColorString(equipmentInfoList->front()->Rarity, false),
          model->GetEquipmentTitleString(id, true), std::string("</color>")),
      [setID, id](PanelScript*) {
        if (EquipmentModel* m = EquipmentModel::instance()) m->CraftEquipment(setID, id);
      });
}

// ---- the templates ----

namespace {

using platform::GameObject;
using platform::TextAnchor;

// A frame without yes, no or description, since these panels bring their own craft button and
// texts.
PanelTemplates::Parts Plain(platform::Vector2 size) {
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = size;
  return parts;
}

GameObject* BuildCraftingInfoPanel(GameObject* parent) {
  // Awake connects to parts such as the piece list, which are assigned only after AddComponent.
  // Deferring it until the scope ends lets Awake find them.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("EquipmentSetCraftingInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<EquipmentSetCraftingInfoPanelScript>();
  // Has to come first, because it provides the panelGO that the parts below are attached to.
  PanelTemplates::BuildFrame(root, panel, Plain({5.2f, 7.4f}));
  GameObject* box = panel->panelGO.Get();
  constexpr float z = -0.2f;
  panel->equipmentSetNameText =
      ScreenKit::Text(box, "SetName", {0, 2.9f, z}, {4.8f, 0.36f}, 0.24f, TextAnchor::MiddleCenter);
  panel->progressText = ScreenKit::Text(box, "Progress", {-1.4f, 2.5f, z}, {2.0f, 0.3f}, 0.18f,
                                        TextAnchor::MiddleLeft);
  panel->shardText =
      ScreenKit::Text(box, "Shards", {1.4f, 2.5f, z}, {2.0f, 0.3f}, 0.18f, TextAnchor::MiddleRight);
  panel->craftableEquipmentSet = CraftableEquipmentSetUIScript::Build(box, {0, 1.7f, z});
  GameObject* groupObject = ScreenKit::Child(box, "SetBonuses", {0, 0.7f, z});
  auto* group = groupObject->AddComponent<EquipmentSetBonusesGroupScript>();
  group->bonusStatusText = ScreenKit::Text(groupObject, "Status", {0, 0.2f, 0}, {4.8f, 0.3f}, 0.18f,
                                           TextAnchor::MiddleCenter);
  // The group's Init makes no rows without this object, so it is assigned as part of the template.
  group->bonusesScrollRectContent = ScreenKit::Child(groupObject, "Content", {0, -0.3f, 0});
  panel->bonusGroup = group;
  panel->craftButton = EquipmentSetCraftButton::Build(box, {0, -2.8f, z});
  PanelTemplates::DrawWithPanel(root);
  return root;
}

GameObject* BuildUniqueInfoPanel(GameObject* parent) {
  // Deferred as in the set panel, so that Awake runs on a finished template.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("EquipmentUniqueInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<EquipmentUniqueInfoPanel>();
  PanelTemplates::BuildFrame(root, panel, Plain({5.2f, 7.6f}));
  GameObject* box = panel->panelGO.Get();
  constexpr float z = -0.2f;
  // Shortens the many labels of this panel; they share the box and are left-aligned unless told
  // otherwise.
  auto text = [box](const char* name, platform::Vector3 at, platform::Vector2 size, float font,
                    TextAnchor anchor = TextAnchor::MiddleLeft) {
    return ScreenKit::Text(box, name, at, size, font, anchor);
  };
  panel->shardText = text("Shards", {1.4f, 3.1f, z}, {2.0f, 0.3f}, 0.18f, TextAnchor::MiddleRight);
  panel->equipmentPiece = EquipmentSetPieceSlot::Build(box, {-1.8f, 2.3f, z});
  panel->equipmentName = text("Name", {0.5f, 2.6f, z}, {3.2f, 0.32f}, 0.22f);
  panel->equipmentType = text("Type", {0.5f, 2.3f, z}, {3.2f, 0.26f}, 0.16f);
  panel->levelText = text("Level", {0.5f, 2.0f, z}, {3.2f, 0.26f}, 0.16f);
  panel->primaryTitle = text("PrimaryTitle", {0, 1.35f, z}, {4.8f, 0.28f}, 0.18f);
  panel->primaryBonus = text("PrimaryBonus", {0, 1.05f, z}, {4.8f, 0.28f}, 0.16f);
  panel->primaryDesc = text("PrimaryDesc", {0, 0.75f, z}, {4.8f, 0.3f}, 0.13f);
  panel->secondaryTitle = text("SecondaryTitle", {0, 0.3f, z}, {4.8f, 0.28f}, 0.18f);
  GameObject* iconObject = ScreenKit::Child(box, "SecondaryIcon", {-2.2f, 0.0f, z});
  // The "None" sprite holds the place until UpdateTexts sets the one named after the enhancement.
  panel->secondaryIcon =
      ScreenKit::Box(iconObject, "HUDCollection", "None", {0.3f, 0.3f}, platform::Color::White());
  panel->secondaryBonus = text("SecondaryBonus", {0.2f, 0.0f, z}, {4.4f, 0.28f}, 0.16f);
  panel->secondaryDesc = text("SecondaryDesc", {0, -0.3f, z}, {4.8f, 0.3f}, 0.13f);
  panel->secondaryExtra = text("SecondaryExtra", {0, -0.58f, z}, {4.8f, 0.26f}, 0.13f);
  panel->permanentTitle = text("PermanentTitle", {0, -1.05f, z}, {4.8f, 0.28f}, 0.18f);
  panel->activeText =
      text("Active", {1.6f, -1.05f, z}, {1.4f, 0.28f}, 0.16f, TextAnchor::MiddleRight);
  panel->permanentBonus = text("PermanentBonus", {0, -1.35f, z}, {4.8f, 0.28f}, 0.16f);
  panel->permanentDesc = text("PermanentDesc", {0, -1.75f, z}, {4.8f, 0.5f}, 0.13f);
  panel->craftButton = EquipmentSetCraftButton::Build(box, {0, -2.9f, z});
  PanelTemplates::DrawWithPanel(root);
  return root;
}

GameObject* BuildSelectionPanel(GameObject* parent) {
  // Needed here above all: Awake walks equipmentButtons and would find empty handles if it ran
  // before the loop below.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("CraftingSelectionPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<CraftingSelectionPanelScript>();
  PanelTemplates::BuildFrame(root, panel, Plain({5.2f, 6.0f}));
  GameObject* box = panel->panelGO.Get();
  constexpr float z = -0.2f;
  panel->selectText =
      ScreenKit::Text(box, "Select", {0, 2.3f, z}, {4.8f, 0.3f}, 0.2f, TextAnchor::MiddleCenter);
  // At the left: the close button stands at the top right.
  panel->shardsOwnedText =
      ScreenKit::Text(box, "Shards", {-1.2f, 2.7f, z}, {2.0f, 0.3f}, 0.18f, TextAnchor::MiddleLeft);
  GameObject* row = ScreenKit::Child(box, "Pieces", {0, 1.5f, z});
  // The frame's depth of 0.01 and the icons' -0.01 keep it behind them, so it shows as a border.
  GameObject* frame = ScreenKit::Child(row, "WhiteBorder", {0, 0, 0.01f});
  ScreenKit::Box(frame, "UICollection", "white", {0.95f, 0.95f}, {1, 0.84f, 0.3f, 1});
  panel->whiteBorder = frame;
  for (size_t i = 0; i < panel->equipmentIcons.size(); ++i) {
    // Spaces the icons 0.95 apart with index 2 in the middle: index 0 stands at x -1.9, index 3 at
    // 0.95.
    GameObject* slot = ScreenKit::Child(row, "Piece" + std::to_string(i),
                                        {(static_cast<float>(i) - 2.0f) * 0.95f, 0, -0.01f});
    panel->equipmentIcons[i] =
        ScreenKit::Box(slot, "EquipmentCollection", "None", {0.8f, 0.8f}, platform::Color::White());
    // The same index fills icons and buttons, so the tapped button and the framed icon belong to
    // one category.
    panel->equipmentButtons[i] = ScreenKit::HitArea(slot, {0.85f, 0.85f}, {0, 0});
  }
  GameObject* iconObject = ScreenKit::Child(box, "Icon", {-1.7f, 0.1f, z});
  panel->icon = ScreenKit::Box(iconObject, "EquipmentCollection", "None", {1.0f, 1.0f},
                               platform::Color::White());
  panel->nameText =
      ScreenKit::Text(box, "Name", {0.4f, 0.45f, z}, {3.4f, 0.3f}, 0.2f, TextAnchor::MiddleLeft);
  panel->rarity = ScreenKit::Text(box, "Rarity", {0.4f, 0.15f, z}, {3.4f, 0.26f}, 0.15f,
                                  TextAnchor::MiddleLeft);
  panel->level = ScreenKit::Text(box, "Level", {0.4f, -0.12f, z}, {3.4f, 0.26f}, 0.15f,
                                 TextAnchor::MiddleLeft);
  panel->bonus =
      ScreenKit::Text(box, "Bonus", {0.4f, -0.42f, z}, {3.4f, 0.3f}, 0.15f, TextAnchor::MiddleLeft);
  GameObject* craft = ScreenKit::Child(box, "CraftButton", {0, -1.9f, z});
  // Grey until UpdateButton learns from the set whether it can be crafted.
  panel->craftButtonSprite = ScreenKit::Sliced(
      craft, "UICollection", EquipmentSetCraftButton::GREY_BUTTON, {2.0f, 0.7f}, {0.5f, 0.5f});
  panel->craftButton = ScreenKit::HitArea(craft, {2.0f, 0.7f}, {0, 0});
  panel->craftText = ScreenKit::Text(craft, "Craft", {0, 0.12f, -0.02f}, {1.9f, 0.3f}, 0.2f,
                                     TextAnchor::MiddleCenter);
  panel->craftCost = ScreenKit::Text(craft, "Cost", {0, -0.16f, -0.02f}, {1.9f, 0.26f}, 0.16f,
                                     TextAnchor::MiddleCenter);
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// These objects tie each template path to its builder during static initialisation, so no call has
// to register them. The factory functions below open panels by the same paths.
const platform::TemplateRegistration kCraftingInfoPanel(
    EquipmentSetCraftingInfoPanelScript::kTemplatePath, BuildCraftingInfoPanel);
const platform::TemplateRegistration kUniqueInfoPanel(EquipmentUniqueInfoPanel::kTemplatePath,
                                                      BuildUniqueInfoPanel);
const platform::TemplateRegistration kSelectionPanel(CraftingSelectionPanelScript::kTemplatePath,
                                                     BuildSelectionPanel);

}  // namespace

EquipmentSetCraftingInfoPanelScript* PanelFactory::CreateEquipmentSetCraftingInfoPanel(
    EquipmentSet set, const EquipmentMetaData* piece) {
  return Open<EquipmentSetCraftingInfoPanelScript>(
      {.path = EquipmentSetCraftingInfoPanelScript::kTemplatePath},
      [set, piece](EquipmentSetCraftingInfoPanelScript& panel) {
        // The record may be null for an unknown set; Init checks the set and then leaves the panel
        // unfilled.
        panel.Init(set, InfoOf(set), piece);
      });
}

EquipmentUniqueInfoPanel* PanelFactory::CreateEquipmentUniqueInfoPanel(
    EquipmentSet set, const EquipmentMetaData* piece) {
  // An unknown set or missing piece still opens the panel, which then shows only its title.
  return Open<EquipmentUniqueInfoPanel>(
      {.path = EquipmentUniqueInfoPanel::kTemplatePath},
      [set, piece](EquipmentUniqueInfoPanel& panel) { panel.Init(set, InfoOf(set), piece); });
}

CraftingSelectionPanelScript* PanelFactory::CreateCraftingSelectionPanel(EquipmentSet set) {
  return Open<CraftingSelectionPanelScript>(
      {.path = CraftingSelectionPanelScript::kTemplatePath},
      [set](CraftingSelectionPanelScript& panel) { panel.Init(set); });
}
