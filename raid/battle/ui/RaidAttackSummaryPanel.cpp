/*
 * Builds and runs the panel that sums up an ended raid attack, or one shared in clan chat. Build
 * makes the object tree; Init takes a record, drawn from the fight or handed in, and Fill writes
 * it to the labels. A fight's panel then offers retry, submit and exit, or sends the score at
 * once. Update follows the submission and brings up the way on, and Leave ends the fight before
 * closing. The flags fromChat_, submitting_, continueShown_ and closed_ decide which handlers may
 * still act.
 */
#include "raid/battle/ui/RaidAttackSummaryPanel.h"

#include <algorithm>
#include <string>

#include "clan/ClanController.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "player/screens/ScreenKit.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidController.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/RaidEnemyTargetParts.h"
#include "raid/battle/DungeonMonsterLWFSprite.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidAttackSubmission.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/CardUISlot.h"
#include "raid/modes/clan/ui/DeckSelectorHooks.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace {

using platform::GameObject;
using PanelKit::L;
using platform::TextAnchor;

constexpr float kPanelHeight = 8.8f;
constexpr float kCardRowTop = 2.05f;
constexpr float kCardRowStep = 0.6f;
// Five rows fill the space kept for cards: the fifth is centred at 2.05 - 4 * 0.6 = -0.35, just
// above the tap count at -1.0. A sixth would run into it, so Fill stops here.
constexpr int kMostCardRows = 5;
const platform::Color kRowTint{0.16f, 0.18f, 0.34f, 1};
const platform::Color kRegionTint{0.36f, 0.32f, 0.42f, 1};
const platform::Color kButtonTint{0.25f, 0.55f, 0.25f, 1};
const platform::Color kGreyTint{0.35f, 0.38f, 0.55f, 1};

// Where each region of the lord stands in the figure (panel units), as the player faces it: the
// lord's right arm and hand on the left.
struct Region {
  RaidEnemyTargetPart part;
  platform::Vector2 at;
};
// Build makes one display for each entry, and Fill looks damage up by the display's part. Damage
// to a part missing from this table would appear nowhere in the figure.
constexpr Region kRegions[] = {
    {RaidEnemyTargetPart::Head, {1.35f, 2.3f}},        {RaidEnemyTargetPart::Chest, {1.35f, 1.5f}},
    {RaidEnemyTargetPart::RightArm, {0.7f, 1.5f}},     {RaidEnemyTargetPart::LeftArm, {2.0f, 1.5f}},
    {RaidEnemyTargetPart::RightFinger, {0.7f, 0.7f}},  {RaidEnemyTargetPart::LeftFinger, {2.0f, 0.7f}},
    {RaidEnemyTargetPart::RightLeg, {1.02f, -0.2f}},   {RaidEnemyTargetPart::LeftLeg, {1.68f, -0.2f}},
};
constexpr platform::Vector2 kRegionSize{0.62f, 0.7f};

RichTextLabel* Text(GameObject* parent, const std::string& name, platform::Vector3 at, platform::Vector2 size,
                    float font, TextAnchor anchor) {
  return ScreenKit::Text(parent, name, at, size, font, anchor);
}

// Makes a button with a localized caption. A caller that passes `text` also gets the caption's
// label, as the exit and continue buttons do for noButtonText and yesButtonText.
platform::Button* Button(GameObject* parent, const std::string& name, platform::Vector3 at, platform::Vector2 size,
                         platform::Color tint, const char* caption, platform::Handle<RichTextLabel>* text = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  if (auto* t = go->GetComponentInChildren<RichTextLabel>()) {
    t->SetText(L(caption));
    if (text) *text = platform::Handle<RichTextLabel>(t);
  }
  return go->GetComponent<platform::Button>();
}

// A stat row: the label on the left, the amount on the right, over a dark band.
void StatRow(GameObject* box, const std::string& name, float y, platform::Handle<RichTextLabel>& label,
             platform::Handle<RichTextLabel>& amount) {
  // Both labels go back through the reference parameters without text; Fill writes them, so a row
  // can be built before there is a record.
  GameObject* row = ScreenKit::Child(box, name, {-1.1f, y, -0.05f});
  ScreenKit::Box(row, "UICollection", "white", {2.5f, 0.42f}, kRowTint);
  label = Text(row, "Label", {-0.55f, 0, -0.05f}, {1.3f, 0.36f}, 0.15f, TextAnchor::MiddleLeft);
  amount = Text(row, "Amount", {0.6f, 0, -0.05f}, {1.1f, 0.36f}, 0.17f, TextAnchor::MiddleRight);
}

GameObject* Build(GameObject* parent) {
  // Awake is held back while the tree is put together. A damage display refreshes itself in Awake
  // and needs its text handles and divider set by then.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("RaidAttackSummaryPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<RaidAttackSummaryPanel>();
  PanelTemplates::Parts parts;
  // The frame's own description, close, yes and no buttons are left out, because the panel makes
  // its own further down.
  parts.description = false;
  parts.smallClose = false;
  parts.bigClose = false;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.0f, kPanelHeight};
  PanelTemplates::BuildFrame(root, panel, parts);
  // The frame makes this box, so BuildFrame has to come first; everything below hangs from it.
  GameObject* box = panel->panelGO.Get();

  // The chat variant's attacker.
  GameObject* attacker = ScreenKit::Child(box, "Attacker", {0, 3.25f, -0.05f});
  panel->avatarHolder = ScreenKit::Child(attacker, "Avatar", {-1.75f, 0, -0.05f});
  panel->userNameText = Text(attacker, "UserName", {0.35f, 0.15f, -0.05f}, {3.4f, 0.34f}, 0.18f, TextAnchor::MiddleLeft);
  panel->levelInfoText = Text(attacker, "LevelInfo", {0.35f, -0.2f, -0.05f}, {3.4f, 0.3f}, 0.14f, TextAnchor::MiddleLeft);

  StatRow(box, "TapDamage", 2.62f, panel->tapDamageLabel, panel->tapDamageText);
  panel->cardRowParent = ScreenKit::Child(box, "CardRows", {-1.1f, kCardRowTop, -0.05f});
  // The three lower rows are measured from the end of the card rows: 2.05 - 5 * 0.6 = -0.95, which
  // puts them at -1.0, -1.5 and -2.0. They stay there even when the deck has fewer cards.
  StatRow(box, "TapCount", kCardRowTop - kMostCardRows * kCardRowStep - 0.05f, panel->tapCountLabel, panel->tapCountText);
  StatRow(box, "TotalDamage", kCardRowTop - kMostCardRows * kCardRowStep - 0.55f, panel->totalDamageLabel,
          panel->totalDamageText);
  StatRow(box, "PlayerLevel", kCardRowTop - kMostCardRows * kCardRowStep - 1.05f, panel->playerLevelLabel,
          panel->playerLevelText);

  // The lord's regions, each with its armour and body damage.
  GameObject* figure = ScreenKit::Child(box, "GorakDamage", {0, 0, -0.05f});
  for (const Region& region : kRegions) {
    GameObject* go = ScreenKit::Child(figure, std::string(EnumName(region.part)), {region.at.x, region.at.y, 0});
    // The region's own shape from the fight's art, so the figure reads as the lord: a plain
    // box without it.
    const std::string frame =
        DungeonMonsterLWFSprite::LayerFrame(GetBodyPartFromTargetPart(region.part), 1);
    platform::Sprite* shape = ScreenKit::Box(go, "RaidFightCollection", frame.c_str(), kRegionSize, kRegionTint);
    if (!shape->SetSprite(frame)) shape->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
    auto* display = go->AddComponent<RaidAttackSummaryGorakDamageScript>();
    // This part is the key by which Fill and DamageDisplay find the display again.
    display->associatedPart = region.part;
    display->armorDamageText = Text(go, "Armor", {0, 0.17f, -0.05f}, {0.6f, 0.3f}, 0.105f, TextAnchor::MiddleCenter);
    display->bodyDamageText = Text(go, "Body", {0, -0.17f, -0.05f}, {0.6f, 0.3f}, 0.105f, TextAnchor::MiddleCenter);
    GameObject* divider = ScreenKit::Child(go, "Divider", {0, 0, -0.05f});
    ScreenKit::Box(divider, "UICollection", "white", {0.5f, 0.02f}, platform::Color{1, 1, 1, 0.6f});
    display->divider = platform::Handle<GameObject>(divider);
    panel->gorakPartDamageScripts.emplace_back(display);
  }

  panel->continueText = Text(box, "ContinueText", {0, -2.55f, -0.05f}, {4.6f, 0.6f}, 0.17f, TextAnchor::MiddleCenter);

  GameObject* choice = ScreenKit::Child(box, "Choice", {0, -3.25f, -0.05f});
  panel->retryButton = Button(choice, "RetryButton", {-1.6f, 0, 0}, {1.45f, 0.55f}, kGreyTint, "RETRY");
  panel->submitButton = Button(choice, "SubmitButton", {0, 0, 0}, {1.45f, 0.55f}, kButtonTint, "SUBMIT");
  panel->exitButton = Button(choice, "ExitButton", {1.6f, 0, 0}, {1.45f, 0.55f}, kGreyTint, "EXIT", &panel->noButtonText);
  // The exit button stands in for the frame's no button, and the continue button below for its yes
  // button.
  panel->noButton = panel->exitButton;

  // Continue and Share stand side by side, at -1.05 and 1.05. Close takes the middle of the same
  // line, which works because it shows only for a chat record, where the other two stay hidden.
  panel->continueHolder = ScreenKit::Child(box, "Continue", {-1.05f, -3.95f, -0.05f});
  panel->continueButton = Button(panel->continueHolder.Get(), "ContinueButton", {0, 0, 0}, {1.9f, 0.6f}, kButtonTint,
                                 "CONTINUE", &panel->yesButtonText);
  panel->yesButton = panel->continueButton;
  panel->shareHolder = ScreenKit::Child(box, "Share", {1.05f, -3.95f, -0.05f});
  panel->shareButton = Button(panel->shareHolder.Get(), "ShareButton", {0, 0, 0}, {1.9f, 0.6f}, kGreyTint,
                              "CLAN_CHAT_SHARE");
  panel->closeHolder = ScreenKit::Child(box, "Close", {0, -3.95f, -0.05f});
  panel->closeButton = Button(panel->closeHolder.Get(), "CloseButton", {0, 0, 0}, {1.9f, 0.6f}, kButtonTint, "CLOSE");
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// The path must match the one both PanelFactory functions at the end open.
const platform::TemplateRegistration kTemplate("Prefabs/RaidAttackSummaryPanel", Build);

// An ended fight opens its summary here.
const bool kRegistered = [] {
  ClanDungeonModel::EndPanelFactory() = [](ClanDungeonScript& scene) {
    if (RaidAttackSummaryPanel* panel = PanelFactory::CreateRaidAttackSummaryPanel(scene))
      scene.ShowPanelInFight(*panel->transform());
  };
  // A clan attack is fought again once the server confirms the deck (or the raid) still stands.
  RaidAttackSummaryPanel::ModeRetries()[RaidType::Clan] = [](const RaidAttackSummaryData& record, int,
                                                             std::function<void(const std::string&)> failed) {
    ClanRaidController* controller = ClanRaidController::instance();
    if (!controller) {
      failed("");
      return;
    }
    // The raid id and the deck are copied here because the record is only a reference, and the
    // server may answer after the caller's record is gone.
    const int raidId = record.RaidId;
    RaidDeckCards deck;
    for (const auto& [card, info] : record.CardContributions) deck.push_back(card);
    auto enter = [raidId, deck, failed](bool ok) {
      // The controller is fetched again when the answer comes, since it may have changed or gone
      // meanwhile. A failed answer, a missing controller or a raid no longer valid all end in the
      // same error without a code.
      ClanRaidController* live = ClanRaidController::instance();
      if (ok && live && live->CheckRaidIdValid(raidId, true)) {
        live->EnterDungeonOrShowError(true, deck);
      } else {
        failed("");
      }
    };
    // Two ways to the same `enter`: the server checks the card levels first, or the raid info is
    // simply read again and its success is passed on.
    if (ServerVarsModel::raidPreValidationEnabled) {
      std::map<RaidCardID, int> levels;
      for (const auto& [card, info] : record.CardContributions)
        levels[card] = std::max(info.cardLevel, 1) + std::max(info.cardLevelBoost, 0);
      controller->RaidPreValidate(levels, RaidCombatEventLogger::HasSeasonBoost(),
                                  [enter](const ServerResponse& r) { enter(r.IsSuccess); });
    } else {
      controller->RefreshRaidInfo(enter, {}, true);
    }
  };
  return true;
}();

std::string Localized(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

// False as well while there is no clan model.
bool InClan() {
  const ClanModel* clans = ClanModel::instance();
  return clans && clans->myClan.has_value();
}

}  // namespace

// ---- the damage of a region ----

void RaidAttackSummaryGorakDamageScript::Awake() {
  // The AP and HP units are localized, so a language change has to write the texts again. Without
  // a localization model the texts are written just this once.
  if (LocalizationModel* localization = LocalizationModel::instance)
    language_ = localization->LanguageChangedDelegate.Connect([this](Language) { Refresh(); });
  Refresh();
}

// The connected function holds a bare pointer to this display, so it must not outlive it.
void RaidAttackSummaryGorakDamageScript::OnDestroy() { language_.Disconnect(); }

// Each setter stores its value and redraws. Fill sets the fields directly instead and calls
// Refresh once for all three.
void RaidAttackSummaryGorakDamageScript::SetArmorDamageText(double damage) {
  armorDamage = damage;
  Refresh();
}

void RaidAttackSummaryGorakDamageScript::SetBodyDamageText(double damage) {
  bodyDamage = damage;
  Refresh();
}

// The colour comes without a leading #, which Refresh adds; an empty string leaves the text in its
// own colour.
void RaidAttackSummaryGorakDamageScript::ChangeArmorTextColor(const std::string& hex) {
  armorColorHex = hex;
  Refresh();
}

void RaidAttackSummaryGorakDamageScript::Refresh() {
  // An amount of zero is hidden, not shown as 0. With no armour damage and 1500 body damage, only
  // the body text and the divider show; with neither, the region shows no numbers or line.
  const bool armor = armorDamage > 0, body = bodyDamage > 0;
  if (RichTextLabel* t = armorDamageText.Get()) {
    t->gameObject()->SetActive(armor);
    std::string text = ZVTool::ShowDoubleInShortString(armorDamage) + " " + L("AP");
    if (!armorColorHex.empty()) text = "<color=#" + armorColorHex + ">" + text + "</color>";
    t->SetText(text);
  }
  if (RichTextLabel* t = bodyDamageText.Get()) {
    t->gameObject()->SetActive(body);
    t->SetText(ZVTool::ShowDoubleInShortString(bodyDamage) + " " + L("HP"));
  }
  if (GameObject* d = divider.Get()) d->SetActive(armor || body);
}

// ---- a card's row ----

void RaidSummaryItem::Init(const RaidCardInfo* card, const RaidAttackSummaryData::CardContributionInfo* contribution,
                           const RaidAttackSummaryData& record) {
  // Without a card or its contribution the row is logged and left as built, with no texts set.
  if (!contribution || !card) {
    platform::LogError("raid", "RaidSummaryItem - Invalid CardContributionInfo");
    return;
  }
  if (CardUISlot* slot = cardUISlot.Get()) {
    // The overrides go in before the slot's Init, so the slot is drawn with the levels recorded
    // for the attack and not with the viewer's own.
    slot->GrayIfLocked = false;
    slot->LevelOverride = contribution->cardLevel;
    slot->LevelBoostOverride = contribution->cardLevelBoost;
    slot->Init(card, false, record.Type);
    slot->SetCardMode(CardSlotMode::Previewable);
    slot->forceHideProgressBar = true;
    slot->HideProgressBar();
  }
  const std::string amount = ZVTool::ShowDoubleInShortString(contribution->stacksOrDamage, true);
  // Tested before the category, so this card shows its average stacks whatever its category is.
  // Other support cards show only that they were active, and the rest show their damage.
  if (card->ID == RaidCardID::TotemFairySkill) {
    PanelKit::SetText(amountText, amount);
    PanelKit::SetText(labelText, L("AVERAGE_STACKS"));
  } else if (card->CardCategory == RaidSkillCategory::Support) {
    PanelKit::SetText(amountText, L("ACTIVE"));
    PanelKit::SetText(labelText, L("SUPPORT"));
  } else {
    PanelKit::SetText(amountText, amount);
    PanelKit::SetText(labelText, L("CARD_DAMAGE"));
  }
}

// ---- the panel ----

std::map<RaidType, RaidAttackSummaryPanel::Retry>& RaidAttackSummaryPanel::ModeRetries() {
  // A local static is made on first use, so a mode can add its retry during static initialization
  // whichever source file is initialized first.
  static std::map<RaidType, Retry> retries;
  return retries;
}

// Copies what the summary needs out of the fight, so the panel, a chat message or a retry can use
// it after the scene is gone. Damage figures come partly from the scene and partly from the shared
// combat log, so it must run while both still hold this fight.
RaidAttackSummaryData RaidAttackSummaryPanel::RecordOf(const ClanDungeonScript& scene) {
  RaidAttackSummaryData record;
  record.Type = scene.Type();
  record.TapCount = scene.GetTapCount();
  record.TotalDamage = scene.TotalDamageDealt();
  record.DamageFromTaps = RaidCombatEventLogger::TotalDamageFromTaps();
  if (const RaidData* raid = scene.Raid()) {
    record.RaidTier = raid->Tier;
    record.RaidLevel = raid->Level;
  }
  record.RaidId = scene.RaidId();
  record.FirstEnemyAttackedIndex = scene.FirstEnemyIndex();
  record.FirstEnemyAttackedID = scene.FirstEnemyAttackedID();
  record.SetAttacker(scene.MemberPlayer());
  if (const GorakLordInfo* lord = scene.GorakLord()) record.SetEnchantments(*lord);
  RaidCardModel* cards = RaidCardModel::instance();
  const float ticks = scene.ProcessSkillsLoopCount();
  for (RaidCardID card : scene.EquippedDeck()) {
    const RaidCardInfo* info = cards && card != RaidCardID::None ? cards->GetRaidCardInfo(card, true) : nullptr;
    // Empty slots and unknown cards are skipped, so the record may list fewer cards than the deck
    // has slots.
    if (!info) continue;
    RaidAttackSummaryData::CardContributionInfo contribution;
    if (info->CardCategory == RaidSkillCategory::Support) {
      const auto sum = scene.SupportStackSums().find(card);
      // A support card records its average stacks: a sum of 30 over 12 loops gives 2.5. With no
      // loops or no entry for the card it is 0, which also avoids dividing by zero.
      contribution.stacksOrDamage = sum != scene.SupportStackSums().end() && ticks > 0 ? sum->second / ticks : 0;
    } else {
      contribution.stacksOrDamage = RaidCombatEventLogger::GetDamageDealtByCard(card);
    }
    // The card's own level is capped at its maximum, and the boost is kept apart because the slot
    // takes the two separately.
    contribution.cardLevel = std::min(info->CurrentLevel(), info->MaxLevel);
    contribution.cardLevelBoost = scene.ExtraCardLevels(card);
    record.CardContributions.emplace_back(card, contribution);
  }
  record.TakePartsDamageFromLog();
  return record;
}

void RaidAttackSummaryPanel::Init(ClanDungeonScript& scene) {
  RaidAttackSummaryData record = RecordOf(scene);
  // The callback holds a handle, not a reference: if the scene has gone by the time the panel
  // closes, it does nothing.
  record.CleanUpAndDestroyCallback = [handle = platform::Handle<ClanDungeonScript>(&scene)](bool submitted) {
    if (ClanDungeonScript* live = handle.Get()) live->CleanUpAndDestroy(submitted);
  };
  Init(record, false, scene.FloorId());
}

// Shared by the fight and the chat. It fills the panel and sets every group's visibility, then
// stops for a chat record, sends the score, or offers the choice.
void RaidAttackSummaryPanel::Init(const RaidAttackSummaryData& record, bool isFromChat, int floorId) {
  record_ = record;
  fromChat_ = isFromChat;
  floorId_ = floorId;
  // A record from chat has no fight behind it, so closing its panel must not end one.
  if (fromChat_) record_.CleanUpAndDestroyCallback = nullptr;
  // Connected once, so a second Init does not make each press count twice. Exit and Continue are
  // not among these; Build gave them to the panel as its no and yes buttons.
  if (connections_.empty()) {
    auto on = [this](const platform::Handle<platform::Button>& b, std::function<void()> f) {
      if (platform::Button* button = b.Get()) connections_.push_back(button->onClick.Connect(std::move(f)));
    };
    on(shareButton, [this] { ShareButtonHandler(); });
    on(submitButton, [this] { SubmitButtonHandler(); });
    on(retryButton, [this] { RetryButtonHandler(); });
    on(closeButton, [this] { SmallCloseButtonHandler(); });
  }
  Fill();
  PanelKit::Show(avatarHolder, fromChat_);
  if (RichTextLabel* t = userNameText.Get()) t->gameObject()->SetActive(fromChat_);
  if (RichTextLabel* t = levelInfoText.Get()) t->gameObject()->SetActive(fromChat_);
  ShowChoice(false);
  PanelKit::Show(shareHolder, false);
  PanelKit::Show(continueHolder, false);
  PanelKit::Show(closeHolder, fromChat_);
  if (fromChat_) {
    ClanMember member;
    member.playerName = record_.PlayerName;
    member.raidPlayerLevel = record_.PlayerLevel;
    member.avatarID = record_.AvatarID;
    member.frameID = record_.AvatarFrameId;
    if (GameObject* holder = avatarHolder.Get())
      ClanHooks::Get().buildAvatar(holder, member, 0.75f, PanelTemplates::kPanelSortingOrder);
    PanelKit::SetText(userNameText, record_.PlayerName);
    std::string level;
    // Practice is tested before the type. A record that is neither practice nor a clan raid gets
    // an empty level line.
    if (record_.IsPractice()) {
      level = L("PRACTICE");
    } else if (record_.Type == RaidType::Clan) {
      if (const RaidLevelModel* levels = RaidLevelModel::instance())
        level = levels->GetLocalizedTierLevelLabel(record_.RaidTier, record_.RaidLevel);
    }
    PanelKit::SetText(levelInfoText, level);
    PanelKit::SetText(continueText, "");
    return;
  }
  const OptionsController* options = OptionsController::instance();
  // Both the server's switch and the player's own option must be on for a retry to be offered.
  const bool retries = ServerVarsModel::raidRetryEnabled && options && options->raidRetryEnabled;
  // With no retry to offer there is nothing to choose, so the score goes out at once. A practice
  // attack is not sent and therefore stops at the choice.
  if (!retries && !record_.IsPractice()) {
    SubmitScore();
    return;
  }
  ShowChoice(true);
  // Must follow ShowChoice, which turns on all three buttons; a practice attack keeps only retry
  // and exit.
  if (platform::Button* b = submitButton.Get()) b->gameObject()->SetActive(!record_.IsPractice());
  PanelKit::SetText(continueText, "");
}

void RaidAttackSummaryPanel::Fill() {
  SetTitle("ATTACK_SUMMARY");
  SetYesButtonText("CONTINUE");
  SetNoButtonText("EXIT");
  PanelKit::SetText(tapDamageLabel, L("TAP_DAMAGE"));
  PanelKit::SetText(tapDamageText, ZVTool::ShowDoubleInShortString(record_.DamageFromTaps, true));
  // The rows of an earlier fill are removed first, so filling again does not stack new cards on
  // old ones.
  for (const auto& row : cardRows_) {
    if (RaidSummaryItem* item = row.Get()) GameObject::Destroy(item->gameObject());
  }
  cardRows_.clear();
  const RaidCardModel* cards = RaidCardModel::instance();
  int index = 0;
  for (const auto& [card, contribution] : record_.CardContributions) {
    if (index >= kMostCardRows) break;
    const RaidCardInfo* info = cards && card != RaidCardID::None ? cards->GetRaidCardInfo(card, false) : nullptr;
    GameObject* parent = cardRowParent.Get();
    // A skipped card does not raise the index, so the rows below close up. Index 2 stands at -1.2
    // whichever cards came before it.
    if (!info || !parent) continue;
    GameObject* row = ScreenKit::Child(parent, "Card" + std::to_string(index), {0, -index * kCardRowStep, 0});
    ScreenKit::Box(row, "UICollection", "white", {2.5f, 0.54f}, kRowTint);
    auto* item = row->AddComponent<RaidSummaryItem>();
    item->cardUISlot = CardUISlotTemplate::Build(row, "CardSlot", {-0.95f, 0, -0.05f}, {0.42f, 0.5f});
    item->labelText = ScreenKit::Text(row, "Label", {0.25f, 0.12f, -0.05f}, {1.8f, 0.24f}, 0.12f, TextAnchor::MiddleLeft);
    item->amountText = ScreenKit::Text(row, "Amount", {0.25f, -0.12f, -0.05f}, {1.8f, 0.26f}, 0.16f, TextAnchor::MiddleLeft);
    // Init writes through the slot and label handles, so they have to be set first.
    item->Init(info, &contribution, record_);
    // Build's own DrawWithPanel call ran before these rows existed, so each new row needs one.
    PanelTemplates::DrawWithPanel(row);
    cardRows_.emplace_back(item);
    ++index;
  }
  PanelKit::SetText(tapCountLabel, L("TAP_COUNT"));
  PanelKit::SetText(tapCountText, std::to_string(record_.TapCount));
  PanelKit::SetText(totalDamageLabel, L("TOTAL_DAMAGE"));
  PanelKit::SetText(totalDamageText, ZVTool::ShowDoubleInShortString(record_.TotalDamage));
  PanelKit::SetText(playerLevelLabel, L("RAID_PLAYER_LEVEL"));
  PanelKit::SetText(playerLevelText, std::to_string(record_.PlayerLevel));
  for (const auto& handle : gorakPartDamageScripts) {
    RaidAttackSummaryGorakDamageScript* display = handle.Get();
    if (!display) continue;
    const RaidEnemyPart armor = GetArmorPartFromTargetPart(display->AssociatedPart());
    const RaidEnemyPart body = GetBodyPartFromTargetPart(display->AssociatedPart());
    // Reset first, because a part missing from the record means no damage and an earlier fill may
    // have left a number here.
    display->armorDamage = display->bodyDamage = 0;
    display->armorColorHex.clear();
    if (auto it = record_.PartsDamage.find(armor); it != record_.PartsDamage.end()) display->armorDamage = it->second;
    // The enchantment colours only the armour amount; the body amount keeps its plain colour.
    if (record_.EnchantedParts.count(armor)) display->armorColorHex = record_.EnchantedHexColor;
    if (auto it = record_.PartsDamage.find(body); it != record_.PartsDamage.end()) display->bodyDamage = it->second;
    display->Refresh();
  }
}

// Returns null when no living display shows that part.
RaidAttackSummaryGorakDamageScript* RaidAttackSummaryPanel::DamageDisplay(RaidEnemyTargetPart part) const {
  for (const auto& handle : gorakPartDamageScripts) {
    if (RaidAttackSummaryGorakDamageScript* d = handle.Get(); d && d->AssociatedPart() == part) return d;
  }
  return nullptr;
}

// False until a submission has been made.
bool RaidAttackSummaryPanel::NeedToSync() const {
  const RaidAttackSubmission* submission = submission_.Get();
  return submission && submission->needToSync;
}

void RaidAttackSummaryPanel::ShowChoice(bool shown) {
  for (const auto* b : {&retryButton, &submitButton, &exitButton}) {
    if (platform::Button* button = b->Get()) button->gameObject()->SetActive(shown);
  }
}

void RaidAttackSummaryPanel::SubmitScore() {
  // The flag stays set after the first call, so an attack is sent once from this panel. It also
  // shuts off retry and exit while the answer is awaited.
  if (submitting_) return;
  submitting_ = true;
  ShowChoice(false);
  // The submission is a component on the panel's own object. Update and Leave read its state
  // through the handle and cope with there being none.
  auto* submission = gameObject()->AddComponent<RaidAttackSubmission>();
  submission_ = platform::Handle<RaidAttackSubmission>(submission);
  submission->SubmitScore(record_);
}

void RaidAttackSummaryPanel::Update() {
  const RaidAttackSubmission* submission = submission_.Get();
  RichTextLabel* text = continueText.Get();
  if (!submission) return;
  if (text) {
    const std::string& message = submission->Message();
    // A message without a space is taken as a text id and looked up, as ERROR_GENERIC would be.
    // One with spaces, or an empty one, is shown as it is.
    text->SetText(message.find(' ') == std::string::npos && !message.empty() ? Localized(message) : message);
  }
  if (!submission->ResultShown() || continueShown_) return;
  // The answer reads for a moment before the way on shows.
  if (resultShownAt_ < 0) resultShownAt_ = 0;
  resultShownAt_ += platform::Time::deltaTime();
  if (resultShownAt_ >= 1.0f) ShowContinue();
}

void RaidAttackSummaryPanel::ShowContinue() {
  continueShown_ = true;
  PanelKit::Show(continueHolder, true);
  const RaidAttackSubmission* submission = submission_.Get();
  // Sharing needs a clan to share with, an attack that was really submitted, and a raid that is
  // not solo.
  const bool share = InClan() && submission && submission->didSubmitAttack && record_.Type != RaidType::Solo;
  PanelKit::Show(shareHolder, share);
  if (GameObject* holder = continueHolder.Get()) {
    platform::Vector3 at = holder->transform()->localPosition();
    // Without Share beside it, Continue moves to the middle.
    at.x = share ? -1.05f : 0;
    holder->transform()->SetLocalPosition(at);
  }
}

void RaidAttackSummaryPanel::OnDestroy() {
  // The button functions point to this panel, so they are dropped before the base class takes the
  // rest down.
  connections_.clear();
  PanelScript::OnDestroy();
}

void RaidAttackSummaryPanel::ContinueButtonHandler() {
  if (fromChat_) {
    PerformClose();
    return;
  }
  // A shown result is enough here, even if the one-second wait before the button has not run out.
  const RaidAttackSubmission* submission = submission_.Get();
  // The way on shows once the server has answered (or the attack was never to be sent).
  if (!continueShown_ && !(submission && submission->ResultShown())) return;
  PanelKit::PlayTap();
  Leave();
}

void RaidAttackSummaryPanel::Leave() {
  // Everything that ends the fight by this path passes here, and the flag keeps a second press
  // from ending it twice.
  if (closed_) return;
  closed_ = true;
  const RaidAttackSubmission* submission = submission_.Get();
  // Both answers are read before the fight is ended, so the steps below do not depend on what that
  // does to the submission. With no submission, as on exit, both are false.
  const bool submitted = submission && submission->didSubmitAttack;
  const bool sync = submission && submission->needToSync;
  // Closing the fight first: it takes the player back to the screen the fight was started from.
  record_.CleanUpAndDestroy(submitted);
  // The server found the player's or a card's level out of step: its state is read again.
  if (sync) DeckSelectorHooks::Get().syncPlayerExplicit();
  PerformClose();
}

void RaidAttackSummaryPanel::ShareButtonHandler() {
  PanelModel* panels = PanelModel::instance();
  if (!panels || closed_) return;
  // The player may answer the confirmation after this panel has gone, so the answer goes through a
  // handle.
  platform::Handle<RaidAttackSummaryPanel> self(this);
  panels->CreateConfirmationPanel(
      "CLAN_CHAT_SHARE_ATTACK_CONFIRMATION_TITLE", "CLAN_CHAT_SHARE_ATTACK_CONFIRMATION_DESC",
      [self](PanelScript*) {
        RaidAttackSummaryPanel* panel = self.Get();
        if (!panel) return;
        // The panel leaves without waiting for the post. The post's callback therefore uses
        // nothing of the panel, and a failure is reported in an alert of its own.
        if (ClanController* clans = ClanController::instance()) {
          clans->ClanPostMessage(panel->record_.GenerateChatString(), ClanMessageType::RaidAttackSummaryShare,
                                 [](bool success) {
                                   if (success) return;
                                   if (PanelModel* p = PanelModel::instance())
                                     p->CreateAlertPanel("ERROR_HEADER", "CLAN_CHAT_FAILED_MESSAGE_SEND");
                                 });
        }
        panel->Leave();
      },
      {}, {}, transform()->parent() ? transform()->parent()->gameObject() : nullptr);
}

void RaidAttackSummaryPanel::SubmitButtonHandler() {
  // Neither another player's attack nor a practice one may be sent.
  if (fromChat_ || record_.IsPractice()) return;
  SubmitScore();
}

void RaidAttackSummaryPanel::LeaveUnsubmitted() {
  if (closed_) return;
  // Only these two types read the raid again before leaving. Any other type, or a missing
  // controller, goes straight to Leave.
  if (record_.Type == RaidType::Clan || record_.Type == RaidType::Global) {
    // The raid as the server has it now, before the screen it came from shows it again.
    if (ClanRaidController* controller = ClanRaidController::instance()) {
      const int blocker = ScreenBlocker::Add(true, 0.5f);
      platform::Handle<RaidAttackSummaryPanel> self(this);
      // Holds off the other handlers while the refresh runs. It must be cleared again just before
      // Leave, which would otherwise return at its first line.
      closed_ = true;
      controller->RefreshRaidInfo(
          [self, blocker](bool) {
            // Lifted before the panel is looked up, so the screen is freed even if the panel has
            // gone. The refresh result is not looked at: the player leaves either way.
            ScreenBlocker::Remove(blocker);
            if (RaidAttackSummaryPanel* panel = self.Get()) {
              panel->closed_ = false;
              panel->Leave();
            }
          },
          {}, true);
      return;
    }
  }
  Leave();
}

void RaidAttackSummaryPanel::ExitButtonHandler() {
  if (fromChat_) {
    PerformClose();
    return;
  }
  // Once the score is on its way, the only way out is Continue, after the answer.
  if (submitting_) return;
  LeaveUnsubmitted();
}

void RaidAttackSummaryPanel::RetryButtonHandler() {
  if (fromChat_ || submitting_ || closed_) return;
  const auto retry = ModeRetries().find(record_.Type);
  // A raid type that registered no retry gets an error, and closing that error leaves the fight.
  if (retry == ModeRetries().end() || !retry->second) {
    ShowRetryError("");
    return;
  }
  ShowChoice(false);
  // Set by hand because this path does not go through Leave, and a press during the closing must
  // not end the fight again.
  closed_ = true;
  // The ended fight goes first; the new one starts from the screen it came from.
  const RaidAttackSummaryData record = record_;
  const int floor = floorId_;
  record_.CleanUpAndDestroy(false);
  PerformClose();
  // The failure function captures nothing, since no panel is left to go back to.
  retry->second(record, floor, [](const std::string& code) {
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    std::string text = code.empty() ? Localized("ERROR_GENERIC") : Localized("ERROR_GENERIC_CODE");
    // The placeholder is three characters long: with code 12, a text "Error {0}" becomes "Error
    // 12". A text without it is shown unchanged.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, code);
    panels->CreateAlertPanel("RAID_RETRY_ERROR_TITLE", text);
  });
}

// Used while the panel is still open, unlike the failure alert of a started retry, so its answer
// can lead on to LeaveUnsubmitted.
void RaidAttackSummaryPanel::ShowRetryError(const std::string& code) {
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  std::string text = code.empty() ? Localized("ERROR_GENERIC") : Localized("ERROR_GENERIC_CODE");
  if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, code);
  platform::Handle<RaidAttackSummaryPanel> self(this);
  auto leave = [self](PanelScript*) {
    if (RaidAttackSummaryPanel* panel = self.Get()) panel->LeaveUnsubmitted();
  };
  // The same function serves both answers, so however the alert is dismissed the player leaves.
  // Should both run, closed_ stops the second.
  panels->CreateAlertPanel("RAID_RETRY_ERROR_TITLE", text, leave, leave);
}

void RaidAttackSummaryPanel::BackButtonCloseHandler() {
  if (fromChat_) {
    PerformClose();
    return;
  }
  // The back button does what the visible button would do. While the score is being sent neither
  // Continue nor Exit is up, so it does nothing.
  if (continueShown_) {
    ContinueButtonHandler();
  } else if (exitButton.Get() && exitButton->gameObject()->activeInHierarchy()) {
    ExitButtonHandler();
  }
}

RaidAttackSummaryPanel* PanelFactory::CreateRaidAttackSummaryPanel(ClanDungeonScript& scene) {
  // Init runs inside Open, through the set-up function, so the references it captures need to live
  // only for that call.
  return Open<RaidAttackSummaryPanel>({.path = "Prefabs/RaidAttackSummaryPanel", .title = "ATTACK_SUMMARY"},
                                      [&](RaidAttackSummaryPanel& panel) { panel.Init(scene); });
}

RaidAttackSummaryPanel* PanelFactory::CreateRaidAttackSummaryChatPanel(const RaidAttackSummaryData& record) {
  // A chat record has no floor, so -1 is passed; the only reader here is the retry, which a chat
  // panel refuses.
  return Open<RaidAttackSummaryPanel>({.path = "Prefabs/RaidAttackSummaryPanel", .title = "ATTACK_SUMMARY"},
                                      [&](RaidAttackSummaryPanel& panel) { panel.Init(record, true, -1); });
}
