/*
 * Builds and keeps up to date the seasonal artifact tab: relic and damage readouts, discover
 * button, amount selector, favourites bar, salvage entry and the list of owned monuments. Create
 * builds the widgets, Awake connects to the options, wallet, bonus and model events, and Start
 * draws the first state through RefreshAll. After that, events rerun the Update methods for the
 * parts they touch, and these read the model again instead of keeping copies. The rows are held in
 * listItemTracker, positions_ and favouriteConnections_, keyed by artifact ID, and the three must
 * change together. The discover press only requests an offer; the new row arrives later with the
 * model's unlock event.
 */
#include "artifacts/ui/SeasonalArtifactSubPanelScript.h"

#include <algorithm>

#include "artifacts/SeasonalArtifactModel.h"
#include "artifacts/ui/ArtifactScreenHooks.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "artifacts/ui/SeasonalArtifactDiscoverPanel.h"
#include "artifacts/ui/SeasonalArtifactInfoPanel.h"
#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "ui/OptionsController.h"
#include "ui/PanelTemplates.h"

namespace Kit = ArtifactUiKit;
using platform::GameObject;

namespace {

// Asked anew on each call and stored nowhere here, so a season that starts or ends shows at the
// next button update.
bool SeasonActive() {
  return GameFacts::Get().isPlayerSeasonActive();
}

platform::Color ToColor(const ArtifactTierVisualData::Rgba& c) {
  return {c.r, c.g, c.b, c.a};
}

// Both anchors sit at the parent's top centre, so positions are offsets from there and a negative
// y goes down. The new object takes its parent's layer.
platform::RectTransform* TopArea(const char* name, GameObject* parent, platform::Vector2 position,
                                 platform::Vector2 size) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->anchoredPosition = position;
  rect->gameObject()->SetLayer(parent->layer());
  return rect;
}

// scale multiplies the label's default font size instead of setting one, so 0.75 means three
// quarters of whatever the default is.
RichTextLabel* TopText(const char* name, GameObject* parent, platform::Vector2 position,
                       platform::Vector2 size, float scale = 1) {
  RichTextLabel* text = TopArea(name, parent, position, size)->gameObject()->AddComponent<RichTextLabel>();
  text->label()->size = size;
  text->label()->fontSize *= scale;
  return text;
}

// sprite and caption are optional outputs. A caller that passes null for sprite still gets the
// tinted face but no handle to recolour it, and null for caption means no label is made.
platform::Button* TopButton(const char* name, GameObject* parent, platform::Vector2 position,
                            platform::Vector2 size, platform::Handle<platform::Sprite>* sprite,
                            platform::Handle<RichTextLabel>* caption) {
  platform::RectTransform* rect = TopArea(name, parent, position, size);
  // The interface's button face in the button's colour.
  auto* tint = rect->gameObject()->AddComponent<platform::Sprite>();
  tint->SetSprite(platform::SpriteCollection::Get("UICollection"), "buttonTint");
  tint->sliceFrame = true;
  tint->size = size;
  tint->color = Kit::ButtonTint("grayButtonBig");
  tint->showName = false;
  if (sprite) *sprite = tint;
  auto* button = rect->gameObject()->AddComponent<platform::Button>();
  // The touch area equals the drawn face, so a change of size moves both.
  button->hitSize = size;
  if (caption) {
    *caption = Kit::AddText(rect->gameObject(), "Caption", {0, 0, -0.1f},
                            {size.x - 0.1f, size.y - 0.1f}, 0.3f);
  }
  return button;
}

// The host is a panel: everything draws in the panels' order, above by depth alone, so a panel
// opened over the tab covers all of it.
void PanelOrder(GameObject* root) {
  Kit::MatchLayer(root);
  PanelTemplates::DrawWithPanel(root);
}

std::string RelicTag() {
  return ZVConst::TEXT_SPRITE_SEASONAL_RELIC();
}

}  // namespace

// The emblem.

void SeasonalArtifactEmblemBannerScript::BuildWidgets(float size) {
  GameObject* go = gameObject();
  // Builds two stacked squares: the holder at full size and the banner at 0.8 of it, set 0.05
  // apart in depth. For the list row's size of 0.45 they are 0.45 and 0.36 wide, so the holder
  // shows as a rim around the banner. The letter is added at depth -0.1, beyond both.
  for (auto [handle, scale] : {std::pair{&emblemHolder, 1.0f}, std::pair{&emblemBanner, 0.8f}}) {
    GameObject* part = GameObject::Create(handle == &emblemHolder ? "Holder" : "Banner", go);
    part->SetLayer(go->layer());
    part->transform()->SetLocalPosition({0, 0, handle == &emblemHolder ? 0.0f : -0.05f});
    auto* sprite = part->AddComponent<platform::Sprite>();
    sprite->size = {size * scale, size * scale};
    sprite->showName = false;
    *handle = sprite;
  }
  tierIcon = Kit::AddText(go, "TierIcon", {0, 0, -0.1f}, {size, size}, size * 0.4f);
}

// One visual colour drives both squares. The text, the sprite name and the colours are all set
// here, so a row that is given another record needs no rebuild.
void SeasonalArtifactEmblemBannerScript::UpdateDisplay(SeasonalArtifactCategory category,
                                                       const ArtifactTierVisualData& visual) {
  const std::string name(EnumName(category));
  tierIconSprite = "iconSeasonalArtifactCatagory" + name;
  // The category's first letter stands in for its icon.
  Kit::SetText(tierIcon, name.empty() ? "" : name.substr(0, 1));
  const platform::Color colour = ToColor(visual.nameColor);
  if (platform::Sprite* s = emblemHolder.Get()) s->color = colour;
  if (platform::Sprite* s = emblemBanner.Get()) {
    // The banner is the same hue at 60% brightness with the alpha unchanged, which keeps it
    // distinct from the rim: a channel of 0.5 becomes 0.3.
    s->color = {colour.r * 0.6f, colour.g * 0.6f, colour.b * 0.6f, colour.a};
  }
}

void SeasonalArtifactEmblemBannerScript::UpdateDisplay(const ArtifactInfo& info,
                                                       const ArtifactTierVisualData& visual) {
  UpdateDisplay(info.CategoryID, visual);
}

// The row.

void SeasonalArtifactListItemScript::BuildSeasonalWidgets() {
  // The shared row widgets are built first, and the emblem is then added to the same object. Init
  // must come after this, as AddListItem does it.
  BuildWidgets();
  GameObject* go = GameObject::Create("Emblem", gameObject());
  go->SetLayer(gameObject()->layer());
  go->transform()->SetLocalPosition({-3.95f, -0.35f, -0.2f});
  emblemBanner = go->AddComponent<SeasonalArtifactEmblemBannerScript>();
  emblemBanner->BuildWidgets(0.45f);
}

// The literal is the fallback path for when there is no model; otherwise the model decides.
std::string SeasonalArtifactListItemScript::ServerPath() const {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  return model ? model->ServerPathURL() : "seasonal_artifact";
}
ZVDouble SeasonalArtifactListItemScript::Currency() const {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->wallet().seasonalRelics() : ZVDouble::Zero;
}
// Without a player nothing can be afforded, which matches Currency returning zero in that case.
bool SeasonalArtifactListItemScript::CanSpendRelics(const ZVDouble& cost) const {
  PlayerModel* player = PlayerModel::instance();
  return player && player->wallet().CanSpendSeasonalRelics(cost);
}
void SeasonalArtifactListItemScript::PerformUpgrade() {
  if (SeasonalArtifactModel* model = SeasonalArtifactModel::instance(); model && Info()) {
    model->UpgradeArtifact(Info()->artifactID);
  }
}
void SeasonalArtifactListItemScript::RefreshFavourites() {
  if (SeasonalArtifactModel* model = SeasonalArtifactModel::instance()) model->RefreshFavourites();
}
void SeasonalArtifactListItemScript::PerformCreateInfoPanel(
    std::function<void(PanelScript*)> close) {
  if (Info()) PanelFactory::CreateSeasonalArtifactInfoPanel(Info()->artifactID, std::move(close));
}
std::string SeasonalArtifactListItemScript::TextSprite() const {
  return RelicTag();
}
BonusType SeasonalArtifactListItemScript::BonusDamageType() const {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  return model ? model->DamageBonusType() : BonusType::SeasonalArtifactDamage;
}

// The connections are cleared first, so a second call replaces them instead of making each event
// run its handler twice.
void SeasonalArtifactListItemScript::SubscribeSources() {
  sourceConnections_.clear();
  if (SeasonalArtifactModel* model = SeasonalArtifactModel::instance()) {
    sourceConnections_.push_back(model->artifactMultiUpgradeQueuedDelegate.Connect(
        [this](const std::vector<ArtifactID>& ids) {
          // The event carries the IDs of a whole batch and reaches every subscribed row. Each row
          // looks for its own ID, so only the monuments in the batch flash.
          if (Info() && std::find(ids.begin(), ids.end(), Info()->artifactID) != ids.end()) {
            RestartFlash();
          }
        }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    sourceConnections_.push_back(player->wallet().SeasonalRelicChangedDelegate.Connect(
        [this](ZVDouble) { UpdateUpgradeButton(); }));
  }
}

// Puts the season's state in place before the base version runs. In season the sprite name must be
// cleared, because a row can outlive a season change and would otherwise keep the gray name from
// an earlier call. Out of season the button is turned off, the gray name is set and the row's text
// is refreshed too.
void SeasonalArtifactListItemScript::UpdateUpgradeButton() {
  platform::Button* button = upgradeButton.Get();
  if (SeasonActive()) {
    if (button) button->interactable = true;
    upgradeButtonSprite.clear();
    ArtifactListItemScript::UpdateUpgradeButton();
    return;
  }
  if (button) button->interactable = false;
  upgradeButtonSprite = "grayButtonBig";
  UpdateText();
  ArtifactListItemScript::UpdateUpgradeButton();
}

// Leaves the current colours alone when the model, the record or its visual data is missing. Name
// and emblem take their colours from the same visual data, so they always agree.
void SeasonalArtifactListItemScript::UpdateTier() {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  if (!model || !Info()) return;
  const ArtifactTierVisualData* visual = model->GetArtifactVisualData(*Info());
  if (!visual) return;
  if (RichTextLabel* t = nameText.Get()) t->label()->color = ToColor(visual->nameColor);
  if (SeasonalArtifactEmblemBannerScript* e = emblemBanner.Get()) e->UpdateDisplay(*Info(), *visual);
}

// The amount selector.

bool SeasonalArtifactBuyCount::UsePercentageOption() const {
  OptionsController* o = OptionsController::instance();
  return o && o->seasonalArtifactPercentageUpgrades;
}

void SeasonalArtifactBuyCount::ToggleOptionPercent() {
  if (OptionsController* o = OptionsController::instance()) {
    o->ToggleSeasonalArtifactPercentageUpgrades();
  }
}

// Without a model the string is empty, so a caller must cope with having no amount to show.
std::string SeasonalArtifactBuyCount::GetBuyCountString() const {
  SeasonalArtifactModel* m = SeasonalArtifactModel::instance();
  return m ? m->GetArtifactBuyCountString() : std::string();
}

// Clears old connections first, so calling it again doesn't double them. The options event is
// connected before the model check, so a change of amount still updates the selector when there is
// no model.
void SeasonalArtifactBuyCount::SubscribeSources() {
  sourceConnections_.clear();
  if (OptionsController* o = OptionsController::instance()) {
    // A new amount redraws the main button and closes the bar, since the choice has been made.
    sourceConnections_.push_back(o->UpgradeAmountSeasonalArtifactChangedDelegate.Connect([this] {
      UpdateMainButton();
      HideMultiplierBar();
    }));
  }
  SeasonalArtifactModel* m = SeasonalArtifactModel::instance();
  if (!m) return;
  // The unlock, enchant, upgrade and bulk events below all just close the open bar. Their
  // signatures differ, so the shared lambda takes no arguments, and each loop groups events of one
  // type.
  auto hide = [this] { HideMultiplierBar(); };
  sourceConnections_.push_back(
      m->artifactUnlockedDelegate.Connect([hide](ArtifactInfo*, bool) { hide(); }));
  for (platform::Event<ArtifactInfo*>* e :
       {&m->artifactEnchantedDelegate, &m->artifactUpgradedDelegate}) {
    sourceConnections_.push_back(e->Connect([hide](ArtifactInfo*) { hide(); }));
  }
  for (platform::Event<std::vector<ArtifactInfo*>>* e :
       {&m->artifactBulkUnlockedDelegate, &m->artifactBulkEnchantedDelegate}) {
    sourceConnections_.push_back(e->Connect([hide](std::vector<ArtifactInfo*>) { hide(); }));
  }
}

// The sub panel.

SeasonalArtifactSubPanelScript* SeasonalArtifactSubPanelScript::Create(GameObject* parent) {
  // parent may be null, in which case the layer is left alone. The widgets are built before the
  // panel is returned, so the caller gets it with its handles filled.
  auto* rect = GameObject::Create("SeasonalArtifactSubPanel", parent)
                   ->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {kWidth, 20};
  // Hangs from the host's point, so the tab's top is where the host puts it.
  rect->pivot = {0.5f, 1};
  if (parent) rect->gameObject()->SetLayer(parent->layer());
  auto* panel = rect->gameObject()->AddComponent<SeasonalArtifactSubPanelScript>();
  panel->BuildWidgets();
  return panel;
}

// Lays the tab out from the top down with fixed offsets, then sets the drawing order and connects
// the two buttons. Texts that depend on the model stay blank here until RefreshAll fills them.
void SeasonalArtifactSubPanelScript::BuildWidgets() {
  GameObject* go = gameObject();
  allDamageText = TopText("AllDamage", go, {-2.6f, -0.3f}, {4.8f, 0.5f}, 0.75f);
  relicText = TopText("Relics", go, {3, -0.3f}, {4, 0.5f});
  bannerTitle = TopText("BannerTitle", go, {-1.6f, -1.0f}, {6.6f, 0.5f});
  bannerDesc = TopText("BannerDesc", go, {-1.6f, -1.55f}, {6.6f, 0.5f}, 0.75f);
  // A longer description shrinks to the banner's line rather than spill below it.
  if (platform::Label* label = bannerDesc.Get()->label()) {
    // TopText has already scaled this label by 0.75, so it ranges from 0.75 of the default font
    // size down to 0.375.
    label->fontSizeMax = label->fontSize;
    label->fontSizeMin = label->fontSize * 0.5f;
    label->enableAutoSizing = true;
  }
  discoverButton =
      TopButton("Discover", go, {3.5f, -1.3f}, {3, 1}, &discoverButtonSprite, &discoverLabel);
  // The cost sits at -0.25 and the caption is moved up to 0.22, so both fit on a face that is one
  // unit high.
  discoverCost = Kit::AddText(discoverButton->gameObject(), "Cost", {0, -0.25f, -0.1f},
                              {2.8f, 0.45f}, 0.3f);
  if (RichTextLabel* l = discoverLabel.Get()) {
    l->transform()->SetLocalPosition({0, 0.22f, -0.1f});
    // The caption until the button's state names another.
    l->SetText(Kit::L("DISCOVER"));
  }
  // The dot is a child of the button and moves with it. Whether it shows is decided in
  // UpdateDiscoverButton.
  GameObject* dot = GameObject::Create("Notification", discoverButton->gameObject());
  dot->transform()->SetLocalPosition({1.4f, 0.45f, -0.2f});
  Kit::AddText(dot, "Dot", {0, 0, 0}, {0.4f, 0.4f}, 0.3f)->SetText("<color=#FF4040>●</color>");
  discoverNotification = dot;
  discoveredCountText = TopText("DiscoveredCount", go, {-2.6f, -2.4f}, {5, 0.5f}, 0.8f);
  auto* count = TopArea("BuyCount", go, {4.1f, -2.4f}, {1.9f, 0.6f});
  buyCountDisplay = count->gameObject()->AddComponent<SeasonalArtifactBuyCount>();
  buyCountDisplay->BuildWidgets();
  // The options are flagged as seasonal after BuildWidgets and before Init, so Init already runs
  // with the flag in place.
  for (auto& option : buyCountDisplay->options) {
    if (ArtifactBuyCountButton* b = option.Get()) b->isSeasonalButton = true;
  }
  buyCountDisplay->Init();
  platform::RectTransform* bar = TopArea("UpgradeAllFavourites", go, {0, -3.2f}, {kWidth, 0.9f});
  upgradeAllFavouriteHolder = bar->gameObject();
  GameObject* border = GameObject::Create("Border", bar->gameObject());
  border->transform()->SetLocalPosition({0, 0, 0.05f});
  auto* borderSprite = border->AddComponent<platform::Sprite>();
  borderSprite->size = {6.2f, 0.8f};
  borderSprite->color = {0.95f, 0.8f, 0.35f, 1};
  borderSprite->showName = false;
  upgradeAllFavouriteBorder = borderSprite;
  upgradeAllFavouriteButton = Kit::AddButton(bar->gameObject(), "Button", {0, 0, -0.05f},
                                             {6, 0.7f}, Kit::ButtonTint("grayButtonBig"),
                                             &upgradeAllFavouriteText);
  upgradeAllFavouriteSprite = upgradeAllFavouriteButton->gameObject()->GetComponent<platform::Sprite>();
  if (RichTextLabel* t = upgradeAllFavouriteText.Get()) {
    // The caption moves left to make room for the cost. With boxes centred on their points, it
    // covers x from -2.8 to 0.8 and the cost 1.1 to 2.9, both within the button's -3 to 3.
    t->transform()->SetLocalPosition({-1, 0, -0.1f});
    t->label()->size = {3.6f, 0.6f};
  }
  upgradeAllFavouriteCost =
      Kit::AddText(bar->gameObject(), "Cost", {2, 0, -0.2f}, {1.8f, 0.6f}, 0.24f);
  platform::RectTransform* salvage = TopArea("SalvageMenu", go, {0, -4.2f}, {kWidth, 1});
  salvageMenu =
      salvage->gameObject()->AddComponent<ArtifactSalvageListItem>(ArtifactKind::Seasonal());
  salvageMenu->BuildWidgets();
  // Placed 0.8 below the top of the list, in the space the rows would use. UpdateEmptyListHolder
  // shows it only while no monument is owned or there is no model.
  platform::RectTransform* empty = TopArea("EmptyList", go, {0, -kListTop - 0.8f}, {kWidth, 1.2f});
  emptyListHolder = empty->gameObject();
  emptyListText = empty->gameObject()->AddComponent<RichTextLabel>();
  emptyListText->label()->size = {kWidth - 0.4f, 1.2f};
  listHolder = TopArea("List", go, {0, -kListTop}, {kWidth, 1});
  // With the pivot at its top edge the holder hangs from kListTop, so row offsets count down from
  // that line.
  listHolder->pivot = {0.5f, 1};
  // Runs once all fixed widgets exist, so that it covers the whole tree. Rows made later are not
  // part of it, which is why AddListItem calls PanelOrder for each of them.
  PanelOrder(go);
  connections_.push_back(discoverButton->onClick.Connect([this] { BuyButtonHandler(); }));
  connections_.push_back(
      upgradeAllFavouriteButton->onClick.Connect([this] { UpgradeAllFavouriteClicked(); }));
}

// Only connects events and draws nothing; the first drawing is left to Start. A missing source is
// skipped, and the model comes last because its absence ends the method.
void SeasonalArtifactSubPanelScript::Awake() {
  // The cost and state of the favourites bar depend on the chosen amount, the relics held and the
  // model's favourite cost, so this one handler is connected to all three sources.
  auto favourites = [this] {
    UpdateUpgradeAllFavouriteText();
    UpdateUpgradeAllFavouriteButton();
  };
  if (OptionsController* o = OptionsController::instance()) {
    connections_.push_back(o->UpgradeAmountSeasonalArtifactChangedDelegate.Connect(favourites));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(
        player->wallet().SeasonalRelicChangedDelegate.Connect([this, favourites](ZVDouble) {
          UpdateRelicText();
          UpdateDiscoveredCount();
          UpdateDiscoverButton();
          favourites();
        }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      // The event fires for other bonuses as well; only this type affects the damage line.
      if (type == BonusType::SeasonalArtifactDamage) UpdateAllDamageText();
    }));
  }
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  if (!model) return;
  connections_.push_back(model->artifactUnlockedDelegate.Connect([this](ArtifactInfo*, bool) {
    UpdateDiscoveredCount();
    UpdateDiscoverButton();
    UpdateEmptyListHolder();
  }));
  connections_.push_back(
      model->artifactUnlockedDelegate.Connect([this](ArtifactInfo* info, bool isSync) {
        // An unlock that comes from a sync adds no row here. The list is rebuilt by RefreshAll
        // when artifactsSyncedDelegate fires.
        if (isSync) return;
        AddListItem(info);
        UpdateRelicText();
        UpdateDiscoveredCount();
        UpdateDiscoverButton();
        UpdateEmptyListHolder();
      }));
  // The row is refreshed in place and keeps its position; a change to a monument doesn't sort the
  // list again.
  connections_.push_back(model->artifactChangedDelegate.Connect([this](ArtifactInfo* info) {
    RefreshListItem(info);
    UpdateAllDamageText();
    UpdateRelicText();
  }));
  // Salvaging affects the owned count, the discover state, the empty text and the salvage entry,
  // so all of them are refreshed along with the removal of the row.
  connections_.push_back(model->artifactSalvagedDelegate.Connect([this](ArtifactInfo* info) {
    if (info) RemoveListItem(info->artifactID);
    UpdateDiscoverButton();
    UpdateEmptyListHolder();
    if (ArtifactSalvageListItem* menu = salvageMenu.Get()) menu->UpdateListItem();
    UpdateDiscoveredCount();
  }));
  connections_.push_back(
      model->discoveredCountChangedDelegate.Connect([this] { UpdateDiscoverButton(); }));
  connections_.push_back(model->artifactsSyncedDelegate.Connect([this] { RefreshAll(); }));
  connections_.push_back(model->artifactFavouriteAllCostChangedDelegate.Connect(favourites));
}

// The first full drawing, made once Awake has connected the events.
void SeasonalArtifactSubPanelScript::Start() {
  RefreshAll();
}

// The handlers capture this, so the connections are dropped with the panel and no event can call
// into a destroyed one.
void SeasonalArtifactSubPanelScript::OnDestroy() {
  connections_.clear();
  favouriteConnections_.clear();
}

// Redraws everything, and destroys and recreates each row on the way. It is meant for the first
// drawing and for a sync; single changes go through the narrower Update methods.
void SeasonalArtifactSubPanelScript::RefreshAll() {
  UpdateAllDamageText();
  UpdateRelicText();
  UpdateStaticTexts();
  UpdateDiscoveredCount();
  UpdateDiscoverButton();
  if (ArtifactSalvageListItem* menu = salvageMenu.Get()) menu->UpdateListItem();
  UpdateEmptyListHolder();
  UpdateUpgradeAllFavouriteText();
  UpdateUpgradeAllFavouriteButton();
  UpdateUpgradeAllFavouriteLayout();
  RefreshSeasonalArtifactList();
}

// Needs both models: one gives the damage, the other turns it into a display string. If either is
// missing the old text stays.
void SeasonalArtifactSubPanelScript::UpdateAllDamageText() {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  BonusModel* bonuses = BonusModel::instance();
  if (!model || !bonuses) return;
  Kit::SetText(allDamageText, bonuses->GetBonusDisplayString(model->GetAllArtifactDamage(),
                                                             BonusType::SeasonalArtifactDamage, ""));
}

void SeasonalArtifactSubPanelScript::UpdateRelicText() {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  if (!model) return;
  // Fractions are cut before formatting, so the tab never shows a relic that isn't whole yet: 12.9
  // is formatted as 12.
  Kit::SetText(relicText,
               RelicTag() + ZVTool::ShowDoubleInShortString(ZVDouble::Floor(model->GetCurrency())));
}

void SeasonalArtifactSubPanelScript::UpdateStaticTexts() {
  Kit::SetText(bannerTitle, Kit::L("SEASONAL_ARTIFACT_DISCOVER_NEW_TITLE"));
  Kit::SetText(bannerDesc, Kit::L("SEASONAL_ARTIFACT_DISCOVER_NEW_DESCR"));
  Kit::SetText(emptyListText, LocalizationModel::GetLocalizedStringFormat(
                                  "NO_SEASONAL_ARTIFACT_DESCRIPTION_TEXT", RelicTag()));
}

// Shows owned monuments against the active total. Salvaged ones are not counted as owned here,
// whereas UpdateDiscoverButton does include them in its check.
void SeasonalArtifactSubPanelScript::UpdateDiscoveredCount() {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  if (!model) return;
  Kit::SetText(discoveredCountText,
               LocalizationModel::GetLocalizedStringFormat(
                   "SEASONAL_ARTIFACT_DISCOVERED_COUNT",
                   static_cast<int>(model->GetAllUnlockedArtifactInfos().size()),
                   model->GetActiveArtifactCount()));
}

// Picks the first state that applies: all found, season closed, something to discover, something
// to enchant, or nothing to do. Only the discover and enchant states go on to the price check.
void SeasonalArtifactSubPanelScript::UpdateDiscoverButton() {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  platform::Button* button = discoverButton.Get();
  if (!model || !button) return;
  GameObject* dot = discoverNotification.Get();
  // The dot is hidden up front, so each early return below leaves it off and only the last line
  // can show it.
  if (dot) dot->SetActive(false);
  // Keeps the stored sprite name, the tint and the interactable flag in step, so that a gray
  // button can't be pressed.
  auto look = [this, button](const std::string& sprite, bool enabled) {
    discoverSprite = sprite;
    button->interactable = enabled;
    if (platform::Sprite* s = discoverButtonSprite.Get()) s->color = Kit::ButtonTint(sprite);
  };
  const int owned = static_cast<int>(model->GetAllUnlockedArtifactInfos().size());
  // Salvaged monuments count as found here; they come back only through their own panel.
  if (owned + model->salvagedArtifactCount() >= model->GetActiveArtifactCount()) {
    Kit::SetText(discoverCost, "");
    Kit::SetText(discoverLabel, Kit::L("MAX"));
    look("grayButtonBig", false);
    return;
  }
  // The price is written before the season check, so it can still be read on the gray button while
  // no season is active.
  Kit::SetText(discoverCost, RelicTag() + ZVTool::ShowDoubleInShortString(model->nextArtifactCost));
  if (!SeasonActive()) {
    look("grayButtonBig", false);
    return;
  }
  std::string active;
  // Discovery takes precedence: enchanting is offered only when nothing is left to discover.
  if (model->HasDiscoverableArtifacts()) {
    Kit::SetText(discoverLabel, Kit::L("DISCOVER"));
    active = "buttonTealBig";
  } else if (model->CanDiscoverEnchant()) {
    Kit::SetText(discoverLabel, Kit::L("ARTIFACT_ENCHANT"));
    active = "buttonYellowBig";
  } else {
    look("grayButtonBig", false);
    return;
  }
  // The price decides both the look and the dot. Too few relics turn either kind of button gray
  // but leave its caption in place.
  const bool affordable = model->CanAffordArtifact();
  look(affordable ? active : "grayButtonBig", affordable);
  if (dot) dot->SetActive(affordable);
}

void SeasonalArtifactSubPanelScript::UpdateEmptyListHolder() {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  if (GameObject* holder = emptyListHolder.Get()) {
    // A missing model counts as an empty list, so the tab explains itself instead of staying
    // blank.
    holder->SetActive(!model || model->GetAllUnlockedArtifactInfos().empty());
  }
}

void SeasonalArtifactSubPanelScript::UpdateUpgradeAllFavouriteText() {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  if (!model) return;
  Kit::SetText(upgradeAllFavouriteText,
               Kit::L("UPGRADE_ALL_FAVOURITE") + " <sprite name=gold_heart>");
  // The cost is cut to whole relics like the balance in UpdateRelicText, so the two can be
  // compared on screen.
  Kit::SetText(upgradeAllFavouriteCost,
               RelicTag() + " " +
                   ZVTool::ShowDoubleInShortString(
                       ZVDouble::Floor(model->GetUpgradeAllFavouriteCost())));
}

// One answer from the model drives the tint, the border and the interactable flag, so the bar
// never looks active while it refuses a press.
void SeasonalArtifactSubPanelScript::UpdateUpgradeAllFavouriteButton() {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  if (!model) return;
  const bool upgradable = model->HasAnyFavouriteUpgradable();
  upgradeAllFavouriteSpriteName = upgradable ? "ButtonPurpleBig" : "grayButtonBig";
  if (platform::Sprite* s = upgradeAllFavouriteSprite.Get()) {
    s->color = Kit::ButtonTint(upgradeAllFavouriteSpriteName);
  }
  if (platform::Sprite* b = upgradeAllFavouriteBorder.Get()) b->gameObject()->SetActive(upgradable);
  if (platform::Button* b = upgradeAllFavouriteButton.Get()) b->interactable = upgradable;
}

void SeasonalArtifactSubPanelScript::UpdateUpgradeAllFavouriteLayout() {
  if (SeasonalArtifactBuyCount* count = buyCountDisplay.Get()) count->UpdateVIPSettings();
  if (GameObject* holder = upgradeAllFavouriteHolder.Get()) {
    // The hook switches the whole bar, including its cost and border. The other favourites methods
    // change only its contents.
    holder->SetActive(ArtifactScreenHooks::Get().isUpgradeAllFavArtifactsUnlocked());
  }
}

// The bar is redrawn straight after the request, without waiting for an event from the model.
void SeasonalArtifactSubPanelScript::UpgradeAllFavouriteClicked() {
  if (SeasonalArtifactModel* model = SeasonalArtifactModel::instance()) {
    model->UpgradeAllFavourites();
  }
  UpdateUpgradeAllFavouriteText();
  UpdateUpgradeAllFavouriteButton();
}

void SeasonalArtifactSubPanelScript::BuyButtonHandler() {
  Kit::PlayTap();
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  // The price is checked again on the press, since the button shows the state of its last update
  // and the relics may have changed since.
  if (!model || !model->CanAffordArtifact()) return;
  SeasonalArtifactOffer::RequestAndOpen();
}

// Rebuilds the list from nothing. Get() gives null for a row that is already gone, so no row is
// destroyed twice.
void SeasonalArtifactSubPanelScript::RefreshSeasonalArtifactList() {
  for (auto& [id, row] : listItemTracker) {
    if (SeasonalArtifactListItemScript* r = row.Get()) GameObject::Destroy(r->gameObject());
  }
  // All three containers must be empty before rows are added: AddListItem refuses an ID it still
  // finds in the tracker, and old positions would push the new rows down.
  listItemTracker.clear();
  favouriteConnections_.clear();
  positions_.clear();
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  if (!model) return;
  // AddListItem puts each row on top, so after A, B, C the list reads C, B, A. SortListItems then
  // sets the real order.
  for (ArtifactInfo* info : model->GetAllUnlockedArtifactInfos()) AddListItem(info);
  SortListItems();
}

// Creates one row, puts it at the top and moves the rest down. A null record or a missing holder
// adds nothing, and a duplicate ID is logged and refused, so each monument has at most one row.
void SeasonalArtifactSubPanelScript::AddListItem(ArtifactInfo* info) {
  if (!info) return;
  if (listItemTracker.count(info->artifactID)) {
    platform::LogError("artifacts", "Error: Trying to add duplicate key to listItemTracker");
    return;
  }
  platform::RectTransform* holder = listHolder.Get();
  if (!holder) return;
  auto* rect = GameObject::Create("MonumentRow", holder->gameObject())
                   ->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {kWidth, kRowHeight};
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 1};
  rect->gameObject()->SetLayer(holder->gameObject()->layer());
  auto* row = rect->gameObject()->AddComponent<SeasonalArtifactListItemScript>();
  // The order matters: the widgets must exist before PanelOrder can cover them and before Init can
  // fill them.
  row->BuildSeasonalWidgets();
  PanelOrder(rect->gameObject());
  row->Init(info);
  // Held per ID so that RemoveListItem can drop the connection of a single row.
  favouriteConnections_[info->artifactID] =
      row->FavouriteEvent.Connect([this](ArtifactID id, bool sort) { OnListItemFavourite(id, sort); });
  // A new row goes first; the others move down one place.
  for (auto& [id, position] : positions_) ++position;
  positions_[info->artifactID] = 0;
  listItemTracker[info->artifactID] = row;
  // All rows are placed again because each position has changed: with A at 0 and B at 1, adding C
  // gives C 0, A 1 and B 2.
  for (const auto& [id, tracked] : listItemTracker) {
    if (SeasonalArtifactListItemScript* r = tracked.Get()) PlaceRow(r, positions_[id]);
  }
}

// An ID without a row is ignored. The iterator is used to destroy the row before it is erased,
// since erasing makes it invalid.
void SeasonalArtifactSubPanelScript::RemoveListItem(ArtifactID id) {
  auto found = listItemTracker.find(id);
  if (found == listItemTracker.end()) return;
  favouriteConnections_.erase(id);
  if (SeasonalArtifactListItemScript* row = found->second.Get()) {
    GameObject::Destroy(row->gameObject());
  }
  listItemTracker.erase(found);
  positions_.erase(id);
}

// Runs Init again on the existing row, so its position and its favourite connection are kept.
void SeasonalArtifactSubPanelScript::RefreshListItem(ArtifactInfo* info) {
  if (!info) return;
  auto found = listItemTracker.find(info->artifactID);
  if (found == listItemTracker.end()) return;
  if (SeasonalArtifactListItemScript* row = found->second.Get()) row->Init(info);
}

// Rows hang from the holder's top edge, so position 0 is at y 0 and position 2 is two row heights
// below it.
void SeasonalArtifactSubPanelScript::PlaceRow(SeasonalArtifactListItemScript* row, int position) {
  if (auto* rect = row->gameObject()->GetComponent<platform::RectTransform>()) {
    rect->anchoredPosition = {0, -static_cast<float>(position) * kRowHeight};
  }
}

// Starts from the model's order, moves maxed monuments that are not favourites to the end and
// renumbers the positions from 0 without gaps.
void SeasonalArtifactSubPanelScript::SortListItems() {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  if (!model) return;
  const std::vector<ArtifactInfo*> sorted = model->GetAllUnlockedArtifactInfosSorted();
  const int count = static_cast<int>(listItemTracker.size());
  std::vector<std::pair<int, ArtifactID>> order;
  for (size_t i = 0; i < sorted.size(); ++i) {
    ArtifactInfo* info = sorted[i];
    // The model may list a monument that has no row yet; it gets no position.
    if (!listItemTracker.count(info->artifactID)) continue;
    // Maxed monuments that are not favourites sink below every other row, in their order.
    const int key = static_cast<int>(i) + (info->isMaxed() && !info->Favourite ? count : 0);
    order.emplace_back(key, info->artifactID);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  positions_.clear();
  for (size_t i = 0; i < order.size(); ++i) positions_[order[i].second] = static_cast<int>(i);
  for (const auto& [id, tracked] : listItemTracker) {
    if (SeasonalArtifactListItemScript* r = tracked.Get()) PlaceRow(r, positions_[id]);
  }
}

// Gives the rows from top to bottom. The order comes from positions_, since the tracker's own
// order is not the one on screen, and rows that are destroyed or have no position are left out.
std::vector<SeasonalArtifactListItemScript*> SeasonalArtifactSubPanelScript::Rows() const {
  std::vector<std::pair<int, SeasonalArtifactListItemScript*>> placed;
  for (const auto& [id, tracked] : listItemTracker) {
    auto position = positions_.find(id);
    if (SeasonalArtifactListItemScript* r = tracked.Get(); r && position != positions_.end()) {
      placed.emplace_back(position->second, r);
    }
  }
  std::sort(placed.begin(), placed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<SeasonalArtifactListItemScript*> rows;
  for (const auto& [position, row] : placed) rows.push_back(row);
  return rows;
}

// The row says through sort whether the list should be reordered now. The bar is refreshed in
// either case, because its cost covers the favourites and that set has just changed.
void SeasonalArtifactSubPanelScript::OnListItemFavourite(ArtifactID, bool sort) {
  if (sort) SortListItems();
  UpdateUpgradeAllFavouriteText();
  UpdateUpgradeAllFavouriteButton();
}
