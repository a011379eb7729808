/*
 * Builds the panel where a player picks a deck before a clan raid attack, and takes the press on
 * its attack button through to the dungeon. The template function lays out the widgets and fills
 * the panel's handles, Awake connects buttons and model events, and Init ties the panel to the
 * current raid's ID. Model events redraw the preview, tabs and attack button from the active deck,
 * so the panel keeps no deck of its own. An attack goes directly, after a raid refresh or after a
 * server check, and each route ends in the same raid ID check before entering.
 */
#include "raid/modes/clan/ui/DeckSelectorPanel.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidController.h"
#include "raid/ClanRaidModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/modes/clan/ui/DeckSelectorHooks.h"
#include "raid/modes/solo/ui/SoloRaidDeckSelectorPanel.h"
#include "server/ServerVarsModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace {

using PanelKit::L;
using platform::GameObject;

constexpr platform::Color kAttackTint{0.86f, 0.24f, 0.2f, 1};
constexpr platform::Color kEditTint{0.32f, 0.56f, 0.86f, 1};
constexpr platform::Color kTabTint{0.35f, 0.35f, 0.5f, 1};
constexpr int kSlots = 5;

RichTextLabel* Label(GameObject* parent, const char* name, platform::Vector3 at,
                     platform::Vector2 size, float font) {
  return PanelTemplates::AddLabel(parent, name, at, size, font)->GetComponent<RichTextLabel>();
}

// Assembles the widget tree in code and stores each part in the panel's public handles, which the
// methods below read and test for null before use.
GameObject* Build(GameObject* parent) {
  // Awake connects to the buttons through the handles filled below, so it has to wait until they
  // are set; run at AddComponent, it would find no buttons or tabs to connect.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("DeckSelectorPanel", parent);
  auto* panel = root->AddComponent<DeckSelectorPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.4f, 6.2f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  GameObject* tabs = PanelKit::AddGroup(box, "DeckTabs", {-2.2f, 2.1f, -0.1f});
  for (int i = 0; i < DeckSelectorPanel::kMaxTabs; ++i) {
    GameObject* tab =
        PanelTemplates::AddButton(tabs, "Tab" + std::to_string(i),
                                  {0.49f * static_cast<float>(i), 0, 0}, {0.44f, 0.44f}, kTabTint);
    if (auto* t = tab->GetComponentInChildren<RichTextLabel>()) t->SetText(std::to_string(i + 1));
    panel->deckTabs.emplace_back(tab->GetComponent<platform::Button>());
    // Buttons and sprites are pushed in pairs, because RefreshTabs uses one index for both lists.
    panel->deckTabSprites.emplace_back(tab->GetComponent<platform::Sprite>());
  }
  GameObject* previewGO = PanelKit::AddGroup(box, "DeckPreview", {0, 0.9f, -0.1f});
  auto* preview = previewGO->AddComponent<SoloRaidDeckPreview>();
  preview->raidType = RaidType::Clan;
  for (int i = 0; i < kSlots; ++i) {
    // The five cards are centred on the box: the first sits at -2.04 and the last at -2.04 + 4 *
    // 1.02 = 2.04.
    preview->raidCards.emplace_back(SoloRaidCardPreview::Create(
        previewGO, "Card" + std::to_string(i), {-2.04f + 1.02f * static_cast<float>(i), 0, 0}, {0.94f, 1.3f}));
  }
  panel->deckPreview = preview;
  GameObject* banner = PanelKit::AddGroup(box, "ValidationBanner", {0, -0.3f, -0.1f});
  panel->validationBanner = banner;
  panel->validationText = Label(banner, "Text", {0, 0, 0}, {4.8f, 0.4f}, 0.15f);
  panel->powerOfSwipingTipTitle = Label(box, "TipTitle", {0, -0.9f, -0.1f}, {4.8f, 0.35f}, 0.18f);
  panel->powerOfSwipingTipDesc = Label(box, "TipDesc", {0, -1.4f, -0.1f}, {4.8f, 0.6f}, 0.14f);
  GameObject* edit = PanelTemplates::AddButton(box, "EditDeckButton", {-1.3f, -2.35f, -0.1f},
                                               {2.2f, 0.55f}, kEditTint);
  panel->editDeckButton = edit->GetComponent<platform::Button>();
  panel->editDeckButtonText = edit->GetComponentInChildren<RichTextLabel>();
  GameObject* attack = PanelTemplates::AddButton(box, "AttackButton", {1.3f, -2.35f, -0.1f},
                                                 {2.2f, 0.55f}, kAttackTint);
  panel->attackButton = attack->GetComponent<platform::Button>();
  panel->attackButtonSprite = attack->GetComponent<platform::Sprite>();
  panel->attackButtonText = attack->GetComponentInChildren<RichTextLabel>();
  PanelTemplates::DrawWithPanel(root);
  return root;
}

const platform::TemplateRegistration kTemplate(DeckSelectorPanel::kTemplatePath, &Build);

ClanRaidModel* Raid() {
  return ClanRaidModel::instance();
}

bool CanAttack() {
  const ClanRaidModel* raid = Raid();
  return raid && raid->CanPlayerAttack(false);
}

// Shows nothing when there is no PanelModel.
void Alert(const std::string& description, bool showConfirm) {
  if (PanelModel* panels = PanelModel::instance())
    panels->CreateAlertPanel("ERROR", description, {}, {}, showConfirm);
}

}  // namespace

// ---- checks ----

std::string DeckSelectorPanel::InvalidDeckText(const RaidSkillDeck& deck) {
  // The empty deck is tested first, so it gets its own message. The result is a localization key,
  // and an empty result means the deck may be used.
  if (deck.EquippedSkillCount() < 1) return "DECK_SELECTOR_EMPTY_DECK";
  if (deck.DeckContainsRecentlyUsedRaidSkill()) return "DECK_SELECTOR_INVALID_DECK";
  return "";
}

// Turns the error data of a refused check into alert text. Each key under validation_errors
// becomes one line, and its value is ignored: desync_skill_level looks up
// RAID_VALIDATE_DESYNC_SKILL_LEVEL and also sets wantsSync.
DeckSelectorPanel::Refusal DeckSelectorPanel::RefusalFromExtra(const platform::Json& errorExtra) {
  Refusal refusal;
  std::string reasons;
  const platform::Json* errors = nullptr;
  if (errorExtra.is_object()) {
    // Data that is no object, or has no validation_errors object, leaves errors null and ends in
    // the generic message, as does an empty object.
    const auto it = errorExtra.find("validation_errors");
    if (it != errorExtra.end() && it->is_object()) errors = &*it;
  }
  if (errors) {
    for (const auto& [key, value] : errors->items()) {
      reasons +=
          LocalizationModel::GetLocalizedString("RAID_VALIDATE_" + platform::ToUpperAscii(key)) +
          "\n";
    }
    refusal.wantsSync =
        errors->contains("desync_player_level") || errors->contains("desync_skill_level");
  }
  // Every key adds at least a line break, so reasons stays empty only when there were no keys.
  // This branch hands on a localization key, while the other hands on text that is already
  // localized.
  if (reasons.empty()) {
    refusal.description = "RAID_VALIDATE_GENERIC_VALIDATION_ERROR";
    refusal.showConfirm = true;
  } else {
    refusal.description =
        LocalizationModel::GetLocalizedString("RAID_VALIDATE_ERROR_DESC") + "\n\n" + reasons;
  }
  return refusal;
}

// ---- lifecycle ----

void DeckSelectorPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = editDeckButton.Get())
    connections_.push_back(b->onClick.Connect([this] { OnEditDeckButtonPressed(); }));
  if (platform::Button* b = attackButton.Get())
    connections_.push_back(b->onClick.Connect([this] { OnAttackButtonPressed(); }));
  // The handler captures the tab's index and looks the model up at press time. An index past the
  // current deck count is ignored before the switch.
  for (std::size_t i = 0; i < deckTabs.size(); ++i) {
    if (platform::Button* b = deckTabs[i].Get()) {
      connections_.push_back(b->onClick.Connect([i] {
        RaidCardModel* cards = RaidCardModel::instance();
        if (!cards || static_cast<int>(i) >= cards->DeckCount()) return;
        PanelKit::PlayTap();
        cards->SwitchActiveDeck(static_cast<int>(i));
      }));
    }
  }
  if (RaidCardModel* cards = RaidCardModel::instance()) {
    // Redrawing here rather than in the tab's handler also covers a switch made elsewhere, such as
    // in the deck builder.
    connections_.push_back(cards->OnDeckSwitched.Connect([this](RaidSkillDeck*, RaidSkillDeck*) {
      ShowActiveDeck();
      RefreshTabs();
      RefreshAttackButtonAvailability();
    }));
    connections_.push_back(
        cards->OnRaidCardEquipped.Connect([this](RaidSkillDeck* deck, int, RaidCardID, RaidCardID) {
          RaidCardModel* m = RaidCardModel::instance();
          // A card change in a deck other than the active one alters nothing shown here. Decks are
          // compared by address, not by content.
          if (!m || deck != &m->GetActiveDeck()) return;
          ShowActiveDeck();
          RefreshAttackButtonAvailability();
        }));
    // Init runs whole here, so RaidID is read again along with the redraw.
    connections_.push_back(cards->RaidDecksValidatedDelegate.Connect([this] { Init(); }));
  }
  if (ClanRaidController* controller = ClanRaidController::instance()) {
    connections_.push_back(controller->RaidRefreshedDelegate.Connect([this](bool) {
      ShowActiveDeck();
      RefreshAttackButtonAvailability();
    }));
  }
  if (ClanRaidModel* raid = Raid()) {
    // The panel belongs to the raid whose ID Init stored; once the model reports another ID it
    // closes, so a deck chosen for one raid is not carried into the next.
    connections_.push_back(raid->OnRaidIDChanged.Connect([this](int id) {
      if (id != RaidID) DestroyPanel(true);
    }));
  }
  WriteTexts();
}

void DeckSelectorPanel::OnDestroy() {
  // The handlers above capture this, so they must be disconnected before the panel goes.
  connections_.clear();
  PanelScript::OnDestroy();
}

// Without a raid model RaidID becomes 0. The attack button needs no call of its own, since
// WriteTexts refreshes it.
void DeckSelectorPanel::Init() {
  const ClanRaidModel* raid = Raid();
  RaidID = raid ? raid->RaidID() : 0;
  ShowActiveDeck();
  WriteTexts();
  RefreshTabs();
}

void DeckSelectorPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  WriteTexts();
}

void DeckSelectorPanel::WriteTexts() {
  SetTitle("DECK_SELECTOR");
  PanelKit::SetText(editDeckButtonText, L("DECK_SELECTOR_EDIT_DECK"));
  PanelKit::SetText(attackButtonText, L("CLAN_DUNGEON_PANEL_BUTTON"));
  PanelKit::SetText(powerOfSwipingTipTitle, L("RAID_POWER_OF_SWIPING_TIP_TITLE"));
  PanelKit::SetText(powerOfSwipingTipDesc, L("RAID_POWER_OF_SWIPING_TIP_DESC"));
  // The validation banner holds localized text too, so a language change has to rewrite it along
  // with the button's state.
  RefreshAttackButtonAvailability();
}

void DeckSelectorPanel::ShowActiveDeck() {
  RaidCardModel* cards = RaidCardModel::instance();
  SoloRaidDeckPreview* preview = deckPreview.Get();
  if (!cards || !preview) return;
  preview->SetDeck(SoloRaidDeck{cards->GetActiveDeck(), false}, false);
}

void DeckSelectorPanel::RefreshTabs() {
  const RaidCardModel* cards = RaidCardModel::instance();
  // With three decks, tabs 0 to 2 show and the rest are hidden; without a card model the count is
  // 0 and every tab is hidden.
  const int count = cards ? std::min<int>(cards->DeckCount(), kMaxTabs) : 0;
  for (int i = 0; i < static_cast<int>(deckTabs.size()); ++i) {
    if (platform::Button* b = deckTabs[static_cast<std::size_t>(i)].Get())
      b->gameObject()->SetActive(i < count);
    if (platform::Sprite* s = deckTabSprites[static_cast<std::size_t>(i)].Get()) {
      s->SetSprite(
          SoloRaidDeckSelectorPanel::TabSprite(false, cards && i == cards->ActiveDeckIndex));
    }
  }
}

void DeckSelectorPanel::ScrollCurrentPageToActiveDeck() {
  // Every tab fits on one page: marking the active one is the scroll.
  RefreshTabs();
}

// The button needs both a valid deck and a raid that lets the player attack. The banner explains
// only the deck: when the raid alone forbids the attack, the button turns grey with no banner.
void DeckSelectorPanel::RefreshAttackButtonAvailability() {
  RaidCardModel* cards = RaidCardModel::instance();
  // A missing card model is treated like an empty deck, which keeps the button off.
  const std::string invalid =
      cards ? InvalidDeckText(cards->GetActiveDeck()) : "DECK_SELECTOR_EMPTY_DECK";
  if (!invalid.empty()) PanelKit::SetText(validationText, L(invalid));
  PanelKit::Show(validationBanner, !invalid.empty());
  const bool enabled = invalid.empty() && CanAttack();
  if (platform::Button* b = attackButton.Get()) b->interactable = enabled;
  if (platform::Sprite* s = attackButtonSprite.Get())
    s->SetSprite(enabled ? "ClanRaidFightButton" : "grayButtonSmall");
}

// ---- buttons ----

void DeckSelectorPanel::OnEditDeckButtonPressed() {
  PanelKit::PlayTap();
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  if (!builder) return;
  // Opened from here the builder offers no practice.
  if (platform::Button* practice = builder->PracticeButton())
    practice->gameObject()->SetActive(false);
  // The builder's callback may run after this panel is gone, so it holds a handle and checks it.
  // Card edits arrive through OnRaidCardEquipped, which leaves just the tabs to mark on closing.
  platform::Handle<DeckSelectorPanel> self(this);
  builder->SetCloseCallback("DeckSelectorPanel", [self](PanelScript*) {
    if (DeckSelectorPanel* panel = self.Get()) panel->ScrollCurrentPageToActiveDeck();
  });
}

void DeckSelectorPanel::OnAttackButtonPressed() {
  platform::Button* b = attackButton.Get();
  if (b && !b->interactable) return;
  PanelKit::PlayTap();
  const ClanRaidController* controller = ClanRaidController::instance();
  // The server check takes precedence over the refresh, and the refresh is used only when its
  // switch is on and the raid info is stale. Otherwise the attack goes ahead on what is known.
  if (ServerVarsModel::raidPreValidationEnabled) {
    RaidPreValidateAndEnterDungeon();
  } else if (ServerVarsModel::raidCurrentDeckSelectEnabled && controller &&
             controller->RaidInfoIsStale()) {
    RaidCurrentAndEnterDungeon();
  } else {
    EnterIfSameRaid();
  }
}

// Last step of every route. The stored ID is checked again here because the raid may have changed
// while a reply was awaited; if the check fails, the panel stays open.
void DeckSelectorPanel::EnterIfSameRaid() {
  ClanRaidController* controller = ClanRaidController::instance();
  RaidCardModel* cards = RaidCardModel::instance();
  if (!controller || !controller->CheckRaidIdValid(RaidID, true)) return;
  RaidDeckCards deck;
  if (cards) {
    for (RaidCardID card : cards->GetEquippedCards()) {
      // Empty slots are left out, so five slots with two of them empty send three cards.
      if (card != RaidCardID::None) deck.push_back(card);
    }
  }
  controller->EnterDungeonOrShowError(false, deck);
  DestroyPanel(true);
}

void DeckSelectorPanel::RaidPreValidateAndEnterDungeon() {
  ClanRaidController* controller = ClanRaidController::instance();
  RaidCardModel* cards = RaidCardModel::instance();
  if (!controller || !cards) return;
  // The block keeps a second press off until the reply; the request's own time-out ends it too.
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<DeckSelectorPanel> self(this);
  const RaidMasterTierModel* tier = RaidMasterTierModel::instance();
  // Tells the server whether any active season card boost exists, since the levels sent come from
  // the deck alone.
  const bool boosted = tier && !tier->GetAllActiveSeasonCardBoostInfo().empty();
  controller->RaidPreValidate(cards->GetActiveDeck().GetLevelDict(RaidType::Clan, 0), boosted,
                              [self, blocker](const ServerResponse& r) {
                                // The block is lifted before the panel is looked up, so the screen
                                // is freed even if the panel closed during the wait.
                                ScreenBlocker::Remove(blocker);
                                if (DeckSelectorPanel* panel = self.Get()) panel->OnValidated(r);
                              });
}

void DeckSelectorPanel::OnValidated(const ServerResponse& r) {
  if (r.IsSuccess) {
    EnterIfSameRaid();
    return;
  }
  const Refusal refusal = RefusalFromExtra(r.ErrorExtra);
  // The sync slot does nothing by default, so it can be called without a test. The alert follows
  // either way, and the panel stays open for another try.
  if (refusal.wantsSync) DeckSelectorHooks::Get().syncPlayerExplicit();
  Alert(refusal.description, refusal.showConfirm);
}

// Fetches the raid anew before entering. A failed refresh shows the generic error and keeps the
// panel open; success still passes through the raid ID check, as the fresh data may name another
// raid.
void DeckSelectorPanel::RaidCurrentAndEnterDungeon() {
  ClanRaidController* controller = ClanRaidController::instance();
  if (!controller) return;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<DeckSelectorPanel> self(this);
  controller->RefreshRaidInfo(
      [self, blocker](bool success) {
        ScreenBlocker::Remove(blocker);
        DeckSelectorPanel* panel = self.Get();
        if (!panel) return;
        if (!success) {
          Alert("ERROR_GENERIC", true);
          return;
        }
        panel->EnterIfSameRaid();
      },
      {}, true);
}

DeckSelectorPanel* PanelFactory::CreateDeckSelectorPanel() {
  // Init has to run on opening, because it stores the raid ID that the later checks compare
  // against.
  return Open<DeckSelectorPanel>(
      {.path = DeckSelectorPanel::kTemplatePath, .title = "DECK_SELECTOR"},
      [](DeckSelectorPanel& panel) { panel.Init(); });
}
