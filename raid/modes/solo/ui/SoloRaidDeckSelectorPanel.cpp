/*
 * Lets the player pick one of the decks for a solo raid floor and starts the fight with it. Build
 * assembles the panel as a template, and the factory function at the end opens it and calls Init,
 * which copies the decks, creates a tab for each and selects the first. SelectDeck is the centre
 * of the flow: it sets selectedDeck, which the card previews, the tabs, the banner and the attack
 * button are then drawn from. Each card slot computes its figures apart from drawing them and
 * redraws itself when its card changes. Two registrations run at static initialization: the
 * template, and the retry that the attack summary uses for solo raids.
 */
#include "raid/modes/solo/ui/SoloRaidDeckSelectorPanel.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "player/model/PlayerModel.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/RaidCardInfoPanel.h"
#include "raid/modes/clan/ui/DeckSelectorHooks.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;
using PanelKit::L;

constexpr platform::Color kStartTint{0.2f, 0.45f, 0.85f, 1};
constexpr platform::Color kTabTint{0.35f, 0.35f, 0.5f, 1};
// Number of card slots built. Spaced 1.1 apart from -1.65, they sit at -1.65, -0.55, 0.55 and
// 1.65, centred on the panel.
constexpr int kSlots = 4;

constexpr const char* kCardCollection = "RaidCardCollection";

platform::Sprite* AddSprite(GameObject* parent, const char* name, platform::Vector3 at, platform::Vector2 size,
                            const char* frame, const char* sheet = kCardCollection) {
  auto* sprite = PanelKit::AddGroup(parent, name, at)->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(sheet), frame);
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

// "<#RRGGBB>" as a colour.
platform::Color HexColour(const char* tag) {
  std::string hex(tag);
  // Reduces a rich text tag such as "<#A0B1C2>" to "A0B1C2", the bare digits FromHex is given.
  // Text that doesn't parse as a colour gives white.
  std::erase_if(hex, [](char c) { return c == '<' || c == '>' || c == '#'; });
  return platform::Color::FromHex(hex).value_or(platform::Color::White());
}

RichTextLabel* Label(GameObject* parent, const char* name, platform::Vector3 at, platform::Vector2 size, float font) {
  return PanelTemplates::AddLabel(parent, name, at, size, font)->GetComponent<RichTextLabel>();
}

GameObject* Build(GameObject* parent) {
  // Components added below get their Awake only after this scope ends. The panel's and the slots'
  // Awake connect to buttons whose handles are filled in further down, and would find them empty
  // otherwise.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SoloRaidDeckSelectorPanel", parent);
  auto* panel = root->AddComponent<SoloRaidDeckSelectorPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  // The attack button and the cross are its only buttons.
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.0f, 6.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->deckTabParent = PanelKit::AddGroup(box, "DeckTabs", {-1.6f, 2.0f, -0.1f});
  GameObject* previewGO = PanelKit::AddGroup(box, "DeckPreview", {0, 0.8f, -0.1f});
  auto* preview = previewGO->AddComponent<SoloRaidDeckPreview>();
  for (int i = 0; i < kSlots; ++i) {
    preview->raidCards.emplace_back(SoloRaidCardPreview::Create(
        previewGO, "Card" + std::to_string(i), {-1.65f + 1.1f * static_cast<float>(i), 0, 0}, {1.0f, 1.3f}));
  }
  panel->deckPreview = preview;
  GameObject* banner = PanelKit::AddGroup(box, "ValidationBanner", {0, -0.4f, -0.1f});
  panel->validationBanner = banner;
  panel->validationText = Label(banner, "Text", {0, 0, 0}, {4.4f, 0.4f}, 0.16f);
  panel->powerOfSwipingTipTitle = Label(box, "TipTitle", {0, -1.0f, -0.1f}, {4.4f, 0.35f}, 0.18f);
  panel->powerOfSwipingTipDesc = Label(box, "TipDesc", {0, -1.5f, -0.1f}, {4.4f, 0.6f}, 0.14f);
  GameObject* start = PanelTemplates::AddButton(box, "AttackButton", {0, -2.3f, -0.1f}, {2.2f, 0.55f}, kStartTint);
  panel->attackButton = start->GetComponent<platform::Button>();
  panel->attackButtonSprite = start->GetComponent<platform::Sprite>();
  panel->attackButtonText = start->GetComponentInChildren<RichTextLabel>();
  return root;
}

// Registers the builder under its path. The factory function at the end opens the panel by the
// same string, so the two must change together.
const platform::TemplateRegistration kTemplate("Prefabs/SoloRaid/SoloRaidDeckSelectorPanel", Build);

}  // namespace

// ---- card preview ----

SoloRaidCardPreview::Figures SoloRaidCardPreview::Compute(const RaidCardInfo* info, int extraLevels, int wildcards) {
  Figures f;
  // No info means an empty place: the default figures are returned as they are, and Init takes its
  // empty branch on them.
  if (!info) return f;
  f.empty = false;
  const int own = info->CurrentLevel();
  // An unowned card counts as level 1 before the deck's extra levels are added, and the sum is
  // capped at the card's maximum. With a maximum of 10 and 3 extra levels, own level 0 shows 4 and
  // own level 9 shows 10.
  f.shownLevel = std::max(1, std::min(info->MaxLevel, std::max(1, own) + extraLevels));
  f.unlocked = info->Unlocked();
  // Decided on the own level and not on the shown one: a level 9 card that extra levels lift to a
  // shown 10 can still be upgraded and keeps its collection bar.
  if (own >= info->MaxLevel) {
    f.atMax = true;
    f.barText = "MAX";
    f.bar = 1;
    f.barFull = true;
    return f;
  }
  const int cost = info->GetUpgradeCostCards();
  const int collected = info->CollectedCards();
  f.barText = f.unlocked ? std::to_string(collected) + "/" + std::to_string(cost) : "UNOWNED";
  // A cost below 1 would divide by zero or less, so the bar counts as full instead. With 6 cards
  // collected, 5 wildcards and a cost of 10, bar is 0.6, wildcardBar is 1.1 clamped to 1, and
  // barFull is true because 11 covers the cost.
  f.bar = cost >= 1 ? static_cast<float>(collected) / static_cast<float>(cost) : 1.0f;
  f.wildcardBar = cost >= 1 ? std::clamp(static_cast<float>(collected + wildcards) / static_cast<float>(cost), 0.0f, 1.0f)
                            : 0.0f;
  // An unowned card shows no wildcard bar, however many wildcards the player holds.
  f.wildcardBarShown = f.unlocked && f.wildcardBar > 0;
  f.barFull = collected + wildcards >= cost;
  return f;
}

void SoloRaidCardPreview::Awake() {
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      // An empty slot is still a button, so the tap has to be ignored here.
      if (card == RaidCardID::None) return;
      PanelKit::PlayTap();
      PanelFactory::CreateRaidCardInfoPanel(card, RaidType::Solo, &deck);
    }));
  }
  if (RaidCardModel* cards = RaidCardModel::instance()) {
    connections_.push_back(cards->RaidCardLevelUpDelegate.Connect([this](RaidCardID c, int, int) {
      // Other slots hear the same event, so each one reacts just to its own card. An empty slot
      // holds None and stays out.
      if (c == card && card != RaidCardID::None) Init(deck, card, isUsed);
    }));
    connections_.push_back(cards->RaidCardsAddedDelegate.Connect([this](RaidCardID c, int) {
      if (c == card && card != RaidCardID::None) Init(deck, card, isUsed);
    }));
  }
}

void SoloRaidCardPreview::Init(const RaidSkillDeck& d, RaidCardID c, bool used) {
  // The level-up and cards-added handlers pass this slot's own deck back in, so this line may
  // assign the deck to itself.
  deck = d;
  card = c;
  isUsed = used;
  const RaidCardModel* cards = RaidCardModel::instance();
  const RaidCardInfo* info = cards && c != RaidCardID::None ? cards->GetRaidCardInfo(c, false) : nullptr;
  const PlayerModel* player = PlayerModel::instance();
  // The extra levels depend on the whole deck and on raidType, so raidType must be set before Init
  // is called, as SetDeck does. A missing player model counts as no wildcards.
  figures = Compute(info, info && cards ? cards->GetTotalExtraCardLevels(deck, raidType, c) : 0,
                    player ? player->currencies().wildcardCurrency() : 0);
  PanelKit::Show(cardGroup, !figures.empty);
  PanelKit::Show(emptyCard, figures.empty);
  // Slots are reused when another deck is selected, so an empty place has to clear the texts and
  // bars the previous card left behind. A card the model has no info for ends up here too.
  if (figures.empty) {
    PanelKit::SetText(levelText, "");
    PanelKit::SetText(barText, "");
    if (platform::Sprite* wild = wildcardBarSlider.Get()) wild->gameObject()->SetActive(false);
    // An empty place's bar stands empty.
    if (platform::Sprite* bar = barSlider.Get()) bar->fillAmount = 0;
    return;
  }
  InitIcons(*info);
  PanelKit::SetText(levelText, ZVTool::Format(L("LEVEL_SHORT"), figures.shownLevel));
  InitBars();
}

void SoloRaidCardPreview::InitIcons(const RaidCardInfo& info) {
  // Cards of a deck that was already used are drawn at half opacity.
  const float alpha = isUsed ? 0.5f : 1.0f;
  if (platform::Sprite* s = cardSprite.Get()) {
    // Frames are found by enum name: the card's own name, and below it "Icon" followed by the
    // category's name. Renaming an enum value therefore also needs the frame renamed.
    s->SetSprite(platform::SpriteCollection::Get(kCardCollection), std::string(EnumName(card)));
    s->SetColor({1, 1, 1, alpha});
  }
  if (platform::Sprite* s = typeSprite.Get()) {
    s->SetSprite(platform::SpriteCollection::Get(kCardCollection), "Icon" + std::string(EnumName(info.CardCategory)));
    s->SetColor({1, 1, 1, alpha});
  }
}

void SoloRaidCardPreview::InitBars() {
  // The plain "MAX" and "UNOWNED" that Compute puts in barText are not displayed; localized texts
  // take their place. The collected/cost count, such as "6/10", is the one text used as computed.
  const std::string text = figures.atMax ? platform::ToUpperAscii(L("MAX"))
                           : figures.unlocked ? figures.barText
                                              : L("UNOWNED");
  PanelKit::SetText(barText, text);
  if (RichTextLabel* t = barText.Get()) {
    t->label()->color = figures.unlocked ? platform::Color::White() : HexColour(ZVConst::COLORHEX_GRAYTEXT);
    if (LocalizationModel* texts = LocalizationModel::instance) texts->SetFont(t);
  }
  if (platform::Sprite* bar = barSlider.Get()) bar->fillAmount = figures.bar;
  if (platform::Sprite* bar = barSprite.Get()) {
    // The colour follows barFull, which includes wildcards, so a bar filled to 0.6 can already
    // have the full colour when wildcards cover the rest.
    bar->SetColor(HexColour(figures.barFull ? ZVConst::COLORHEX_RAID_CARD_BAR_FULL : ZVConst::COLORHEX_RAID_CARD_BAR));
  }
  if (platform::Sprite* wild = wildcardBarSlider.Get()) {
    wild->fillAmount = figures.wildcardBar;
    wild->gameObject()->SetActive(!figures.atMax && figures.wildcardBarShown);
  }
}

SoloRaidCardPreview* SoloRaidCardPreview::Create(GameObject* parent, const std::string& name, platform::Vector3 at,
                                                 platform::Vector2 size) {
  GameObject* slot = PanelTemplates::AddButton(parent, name, at, size, {0.16f, 0.16f, 0.2f, 1});
  // Awake connects to button, which is set on the next line, so this has to run inside a
  // DeferAwakeScope, as it does when called from Build.
  auto* card = slot->AddComponent<SoloRaidCardPreview>();
  card->button = slot->GetComponent<platform::Button>();
  // The card and the empty picture are sibling groups, so Init can show one and hide the other
  // while the slot's button, level and bar stay in place.
  GameObject* group = PanelKit::AddGroup(slot, "Card", {0, 0.05f, -0.02f});
  card->cardGroup = group;
  card->cardSprite = AddSprite(group, "CardSprite", {0, 0, 0}, {size.x * 0.9f, size.y * 0.7f}, "EmptyCardSlot");
  card->typeSprite = AddSprite(group, "TypeSprite", {-size.x * 0.33f, size.y * 0.28f, -0.01f},
                               {size.x * 0.26f, size.x * 0.26f}, "IconBurst");
  GameObject* empty = PanelKit::AddGroup(slot, "Empty", {0, 0.05f, -0.02f});
  AddSprite(empty, "EmptySprite", {0, 0, 0}, {size.x * 0.9f, size.y * 0.7f}, "EmptyCardSlot")
      ->SetColor({0.3f, 0.3f, 0.3f, 1});
  card->emptyCard = empty;
  card->levelText = Label(slot, "Level", {0, size.y * 0.42f, -0.05f}, {size.x, 0.26f}, 0.14f);
  GameObject* bar = PanelKit::AddGroup(slot, "Bar", {0, -size.y * 0.42f, -0.03f});
  // The bars are the plain frame in their colours: the card sheet draws no bar, and a sprite
  // without its frame stands whole in a colour of its name, whatever its fill.
  AddSprite(bar, "Back", {0, 0, 0}, {size.x * 0.9f, 0.16f}, "white", "UICollection")->SetColor({0.1f, 0.1f, 0.1f, 1});
  // Lies between the back at depth 0 and the fill at -0.01. It is filled to collected plus
  // wildcards, so what shows beyond the fill is the share the wildcards add.
  platform::Sprite* wild = AddSprite(bar, "Wildcards", {0, 0, -0.005f}, {size.x * 0.9f, 0.16f}, "white", "UICollection");
  wild->type = platform::SpriteType::Filled;
  wild->SetColor({0.9f, 0.8f, 0.3f, 0.6f});
  card->wildcardBarSlider = wild;
  platform::Sprite* fill = AddSprite(bar, "Fill", {0, 0, -0.01f}, {size.x * 0.9f, 0.16f}, "white", "UICollection");
  fill->type = platform::SpriteType::Filled;
  // One sprite serves both handles: barSlider sets how far it is filled and barSprite sets its
  // colour.
  card->barSlider = fill;
  card->barSprite = fill;
  card->barText = Label(bar, "Text", {0, 0, -0.02f}, {size.x, 0.24f}, 0.12f);
  return card;
}

void SoloRaidDeckPreview::SetDeck(const SoloRaidDeck& soloRaidDeck, bool hideEmpty) {
  int hidden = 0;
  // At least 1, so the limit of maxSlots - 1 hidden slots below never goes negative.
  const int maxSlots = std::max(1, ServerVarsModel::maxDeckSlots);
  for (std::size_t j = 0; j < raidCards.size(); ++j) {
    SoloRaidCardPreview* slot = raidCards[j].Get();
    if (!slot) continue;
    // Slots past the end of the deck's equipped list count as empty instead of being looked up.
    const RaidCardID card = static_cast<int>(j) < soloRaidDeck.Deck.NumEquippedCardIDs()
                                ? soloRaidDeck.Deck.GetRaidSkillBySlot(static_cast<int>(j))
                                : RaidCardID::None;
    // At most maxSlots - 1 empty slots are hidden. With a maximum of 4, an empty deck hides slots
    // 0 to 2 and leaves slot 3 as a visible empty place, so the preview doesn't vanish; a deck
    // with two cards hides slots 2 and 3.
    if (card == RaidCardID::None && hideEmpty && hidden < maxSlots - 1) {
      slot->gameObject()->SetActive(false);
      ++hidden;
      continue;
    }
    // The deck selected before may have hidden this slot, so it is switched on again explicitly.
    slot->gameObject()->SetActive(true);
    // Has to come before Init, which uses raidType to work out the extra card levels.
    slot->raidType = raidType;
    slot->Init(soloRaidDeck.Deck, card, soloRaidDeck.IsUsed);
  }
}

// ---- selector ----

std::string SoloRaidDeckSelectorPanel::TabSprite(bool used, bool selected) {
  // Builds the frame name from two parts: a used, selected tab gives "cardTabUsedSelected", and an
  // unused, unselected one gives "cardTabUnselected".
  return std::string("cardTab") + (used ? "Used" : "") + (selected ? "Selected" : "Unselected");
}

void SoloRaidDeckSelectorPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = attackButton.Get()) connections_.push_back(b->onClick.Connect([this] { OnAttackButtonPressed(); }));
}

void SoloRaidDeckSelectorPanel::OnDestroy() {
  // The callbacks capture a bare this, so they are dropped before the base class takes the panel
  // down.
  connections_.clear();
  PanelScript::OnDestroy();
}

void SoloRaidDeckSelectorPanel::Init(int floor, const std::vector<SoloRaidDeck>& floorDecks) {
  floorId = floor;
  // Kept as a copy, so the panel doesn't depend on the caller's list staying alive.
  decks = floorDecks;
  SetTitle("DECK_SELECTOR");
  // The tabs must exist before SelectDeck(0), which paints them. CreateDeckTabs appends to what is
  // there, so Init is meant to run once for each opened panel.
  CreateDeckTabs();
  SelectDeck(0);
  UpdateValidationBanner();
  UpdateAttackButtonText();
  UpdatePowerOfSwipingTip();
}

void SoloRaidDeckSelectorPanel::CreateDeckTabs() {
  GameObject* parent = deckTabParent.Get();
  if (!parent) return;
  // Without any decks there is still one tab, matching the blank deck that SelectDeck puts in
  // place.
  const int count = std::max<int>(1, static_cast<int>(decks.size()));
  for (int i = 0; i < count; ++i) {
    GameObject* tab = PanelTemplates::AddButton(parent, "Tab" + std::to_string(i),
                                                {1.1f * static_cast<float>(i), 0, 0}, {0.9f, 0.45f}, kTabTint);
    if (auto* t = tab->GetComponentInChildren<RichTextLabel>()) t->SetText(std::to_string(i + 1));
    tabSprites.emplace_back(tab->GetComponent<platform::Sprite>());
    platform::Button* b = tab->GetComponent<platform::Button>();
    tabButtons.emplace_back(b);
    // The index is captured by value, so each tab keeps its own number after the loop has moved
    // on.
    if (b) connections_.push_back(b->onClick.Connect([this, i] {
      PanelKit::PlayTap();
      SelectDeck(i);
    }));
  }
}

void SoloRaidDeckSelectorPanel::SelectDeck(int index) {
  if (index < 0) return;
  if (decks.empty()) {
    // With no decks, a blank unused deck of at least one slot stands in, whichever index was asked
    // for. As it isn't marked used, the attack button stays enabled.
    selectedDeck = SoloRaidDeck{RaidSkillDeck(std::max(1, ServerVarsModel::maxDeckSlots)), false};
    selectedIndex = 0;
  } else {
    // An index past the end leaves the current selection and everything drawn from it unchanged.
    if (index >= static_cast<int>(decks.size())) return;
    selectedDeck = decks[static_cast<std::size_t>(index)];
    selectedIndex = index;
  }
  // selectedDeck is settled by now, and the preview and the three updates that follow all read it
  // or selectedIndex, so they can't run earlier.
  if (SoloRaidDeckPreview* preview = deckPreview.Get()) preview->SetDeck(selectedDeck, true);
  UpdateTabSprites();
  UpdateButton();
  UpdateValidationBanner();
}

void SoloRaidDeckSelectorPanel::UpdateTabSprites() {
  for (std::size_t i = 0; i < tabSprites.size(); ++i) {
    // The bounds check matters when there are no decks: the single tab then has no deck behind it
    // and counts as unused.
    const bool used = i < decks.size() && decks[i].IsUsed;
    if (platform::Sprite* s = tabSprites[i].Get()) s->SetSprite(TabSprite(used, static_cast<int>(i) == selectedIndex));
  }
}

void SoloRaidDeckSelectorPanel::UpdateButton() {
  UpdateAttackButtonText();
  // A used deck can be looked at but not sent: the button is disabled and gets the brown frame,
  // while UpdateValidationBanner shows the reason.
  if (platform::Button* b = attackButton.Get()) b->interactable = !selectedDeck.IsUsed;
  if (platform::Sprite* s = attackButtonSprite.Get()) s->SetSprite(selectedDeck.IsUsed ? "buttonDisabledBrown" : "buttonBlue-9slice");
}

void SoloRaidDeckSelectorPanel::UpdateValidationBanner() {
  PanelKit::Show(validationBanner, selectedDeck.IsUsed);
  PanelKit::SetText(validationText, L("SOLO_RAID_DECK_USED_MESSAGE"));
}

void SoloRaidDeckSelectorPanel::UpdateAttackButtonText() { PanelKit::SetText(attackButtonText, L("START")); }

void SoloRaidDeckSelectorPanel::UpdatePowerOfSwipingTip() {
  PanelKit::SetText(powerOfSwipingTipTitle, L("RAID_POWER_OF_SWIPING_TIP_TITLE"));
  PanelKit::SetText(powerOfSwipingTipDesc, L("RAID_POWER_OF_SWIPING_TIP_DESC"));
}

bool SoloRaidDeckSelectorPanel::DesyncRefusal(const ServerResponse& reply) {
  // True for a failed reply whose extra data looks like {"validation_errors":
  // {"desync_skill_level": ...}}, or has the player level key instead. A success, or extra data of
  // another shape, gives false, so a full player sync isn't triggered by other errors.
  if (reply.IsSuccess || !reply.ErrorExtra.is_object()) return false;
  const auto errors = reply.ErrorExtra.find("validation_errors");
  return errors != reply.ErrorExtra.end() && errors->is_object() &&
         (errors->contains("desync_player_level") || errors->contains("desync_skill_level"));
}

void SoloRaidDeckSelectorPanel::OnAttackButtonPressed() {
  PanelKit::PlayTap();
  SoloRaidModel* model = SoloRaidModel::instance();
  // Checks the used flag again, so the refusal doesn't rest on the button's interactable state
  // alone.
  if (!model || selectedDeck.IsUsed) return;
  // The floor is copied and the panel held by handle, because the reply can come after the panel
  // has been closed. The reply then still reports errors and just skips the closing.
  const int floor = floorId;
  platform::Handle<SoloRaidDeckSelectorPanel> self(this);
  model->StartSoloRaid(floor, selectedDeck.Deck, [self, floor](const ServerResponse& r) {
    SoloRaidModel* m = SoloRaidModel::instance();
    // A successful reply counts as a failure when the model has no raid data for the floor, since
    // there would be no fight to hand over to. The panel stays open in that case, so the player
    // can try again.
    if (!r.IsSuccess || !m || !m->GetRaidData(floor)) {
      // A refusal for the player's or a card's level out of step reads the player again, as the
      // clan deck selector does: else each attack is refused until the next periodic sync.
      if (DesyncRefusal(r)) DeckSelectorHooks::Get().syncPlayerExplicit();
      if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
      return;
    }
    // The fight takes over.
    if (SoloRaidDeckSelectorPanel* panel = self.Get()) panel->PerformClose();
  });
}

SoloRaidDeckSelectorPanel* PanelFactory::CreateSoloRaidDeckSelectorPanel(int floorId,
                                                                         const std::vector<SoloRaidDeck>& decks) {
  // Init runs through the callback, which hands the floor and decks to the panel that was opened.
  return Open<SoloRaidDeckSelectorPanel>({.path = "Prefabs/SoloRaid/SoloRaidDeckSelectorPanel", .title = "DECK_SELECTOR"},
                                         [&](SoloRaidDeckSelectorPanel& panel) { panel.Init(floorId, decks); });
}

// A solo attack's summary fights the same floor again with the deck it fought with.
const bool kSoloRetry = [] {
  // Runs during static initialization to enter the solo handler in the summary panel's table; the
  // bool exists only to make that happen.
  RaidAttackSummaryPanel::ModeRetries()[RaidType::Solo] =
      [](const RaidAttackSummaryData& record, int floorId, std::function<void(const std::string&)> failed) {
        SoloRaidModel* model = SoloRaidModel::instance();
        if (!model) {
          // Without a model nothing can be sent, so the caller is told at once with an empty code.
          // The callback may itself be empty, hence the check here and in the reply.
          if (failed) failed("");
          return;
        }
        // One slot for each card in the record, and at least one when it lists none. Three cards
        // give a deck of 3 with slots 0 to 2.
        RaidSkillDeck deck(static_cast<int>(std::max<std::size_t>(record.CardContributions.size(), 1)));
        int slot = 0;
        // Cards take their slots in the order the record yields them, starting at 0.
        for (const auto& [card, info] : record.CardContributions) deck.EquipRaidCard(card, slot++);
        model->StartSoloRaid(floorId, deck, [failed](const ServerResponse& r) {
          // Only a refusal is reported back, with the server's error code; after a success the
          // callback is not called.
          if (!r.IsSuccess && failed) failed(r.ErrorCode);
        });
      };
  return true;
}();
