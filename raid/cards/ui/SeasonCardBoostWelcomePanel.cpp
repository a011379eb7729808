/*
 * Builds the panel in code, registers the builder under its path, and fills the panel with a row
 * per boosted card. The factory function opens it and calls Init, which destroys the panel when
 * the master tier model refuses the showing, and otherwise marks it seen, writes the texts and
 * makes the rows. Panel and rows rewrite their texts on a language change.
 */
#include "raid/cards/ui/SeasonCardBoostWelcomePanel.h"

#include <string>

#include "data/LocalizationModel.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "player/screens/ScreenKit.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using platform::GameObject;
constexpr const char* kPath = "Prefabs/SeasonCardBoostWelcomePanel";

GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SeasonCardBoostWelcomePanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SeasonCardBoostWelcomePanel>();
  PanelTemplates::Parts parts;
  parts.size = {5.0f, 6.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // The frame has to be built before this, as the label and the list are placed inside the box it
  // provides.
  GameObject* box = panel->panelGO.Get();
  panel->subTitleText =
      PanelTemplates::AddLabel(box, "SubTitle", {0, 2.1f, -0.1f}, {4.6f, 0.35f}, 0.18f)->GetComponent<RichTextLabel>();
  panel->cardListTransform = PanelKit::AddGroup(box, "CardList", {0, 1.5f, -0.1f});
  return root;
}

const platform::TemplateRegistration kTemplate(kPath, Build);

}  // namespace

void SeasonCardBoostWelcomeListItem::Awake() {
  if (LocalizationModel* localization = LocalizationModel::instance)
    language_ = localization->LanguageChangedDelegate.Connect([this](Language) { WriteTexts(); });
}

// Looks the card up afresh on each call, and counts a missing model as empty too.
bool SeasonCardBoostWelcomeListItem::IsEmpty() const {
  const RaidCardModel* model = RaidCardModel::instance();
  return !model || !model->GetRaidCardInfo(card, false);
}

// For a card the model does not know the icon and both labels are hidden, though their content is
// still written.
void SeasonCardBoostWelcomeListItem::Init(RaidCardID id, int boost) {
  card = id;
  boostAmount = boost;
  const RaidCardModel* model = RaidCardModel::instance();
  const bool known = model && model->GetRaidCardInfo(id, true);
  // The handles are of different types, so the pointers are cast to their common base to share one
  // loop; unset parts are null and skipped.
  for (platform::Component* part : {static_cast<platform::Component*>(cardIcon.Get()),
                                    static_cast<platform::Component*>(cardNameText.Get()),
                                    static_cast<platform::Component*>(boostAmountText.Get())}) {
    if (part) part->gameObject()->SetActive(known);
  }
  if (platform::Sprite* s = cardIcon.Get()) s->SetSprite(std::string(EnumName(id)));
  WriteTexts();
}

void SeasonCardBoostWelcomeListItem::WriteTexts() {
  // The key is built from the enum name in capitals: a card named MoonBeam would read
  // RAIDSKILL_MOONBEAM.
  PanelKit::SetText(cardNameText, PanelKit::L("RAIDSKILL_" + platform::ToUpperAscii(std::string(EnumName(card)))));
  PanelKit::SetText(boostAmountText, LocalizationModel::GetLocalizedStringFormat("RAIDSKILL_BOOST_LEVELS", boostAmount));
}

void SeasonCardBoostWelcomePanel::Awake() {
  PanelScript::Awake();
  if (RaidMasterTierModel* master = RaidMasterTierModel::instance()) {
    seasonUpdated_ = master->SeasonInfoUpdatedDelegate.Connect([this](bool changedTier) {
      if (changedTier) DestroyPanel(true);
    });
  }
}

void SeasonCardBoostWelcomePanel::OnDestroy() {
  // The handler captures this panel, so it is disconnected before the base teardown.
  seasonUpdated_.Disconnect();
  PanelScript::OnDestroy();
}

void SeasonCardBoostWelcomePanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  WriteTexts();
}

void SeasonCardBoostWelcomePanel::WriteTexts() {
  SetTitle("BOOSTED_CARDS");
  SetDescription("SEASON_CARD_BOOST_INFO_PANEL_DESC");
  SetYesButtonText("NICE");
  const RaidMasterTierModel* master = RaidMasterTierModel::instance();
  // Without the master tier model the season is written as 0.
  PanelKit::SetText(subTitleText, LocalizationModel::GetLocalizedStringFormat("SEASON_CARD_BOOST_INFO_PANEL_SUBTITLE",
                                                                              std::to_string(master ? master->GetSeasonNumber() : 0)));
}

bool SeasonCardBoostWelcomePanel::Init() {
  RaidMasterTierModel* master = RaidMasterTierModel::instance();
  if (!master || !master->CanShowSeasonCardBoostInfoPanel()) {
    DestroyPanel(true);
    return false;
  }
  // Comes only after the check has passed, so a refused panel is not marked.
  master->MarkSeasonCardBoostInfoPanelAsSeen();
  WriteTexts();
  // Rows of an earlier call go first, so a second Init does not stack two lists; a handle whose
  // row is gone gives null.
  for (const auto& handle : gridItems) {
    if (SeasonCardBoostWelcomeListItem* row = handle.Get()) GameObject::Destroy(row->gameObject());
  }
  gridItems.clear();
  GameObject* list = cardListTransform.Get();
  int index = 0;
  for (const auto& [card, boost] : master->GetAllActiveSeasonCardBoostInfo()) {
    if (!list) break;
    using namespace ScreenKit;
    platform::DeferAwakeScope defer;
    // Rows hang down from the list's origin in steps of 0.5: index 0 sits at y 0, index 3 at -1.5.
    GameObject* go = Child(list, "Row" + std::to_string(index), {0, -0.5f * static_cast<float>(index), -0.1f});
    auto* row = go->AddComponent<SeasonCardBoostWelcomeListItem>();
    GameObject* icon = Child(go, "Icon", {-1.8f, 0, 0});
    row->cardIcon = Box(icon, "RaidCardCollection", "MoonBeam", {0.36f, 0.42f}, platform::Color::White());
    row->cardNameText = Text(go, "Name", {-0.4f, 0, 0}, {2.2f, 0.3f}, 0.16f, platform::TextAnchor::MiddleLeft);
    row->boostAmountText = Text(go, "Boost", {1.5f, 0, 0}, {1.4f, 0.3f}, 0.16f, platform::TextAnchor::MiddleRight);
    // Init writes through the handles set above, so it has to follow them.
    row->Init(card, boost);
    gridItems.emplace_back(row);
    ++index;
  }
  return true;
}

SeasonCardBoostWelcomePanel* PanelFactory::CreateSeasonCardBoostWelcomePanel() {
  SeasonCardBoostWelcomePanel* shown = nullptr;
  // The callback writes to a local by reference, so this relies on Open running it before
  // returning; the result stays null when Init refuses.
  Open<SeasonCardBoostWelcomePanel>({.path = kPath, .title = "BOOSTED_CARDS"}, [&shown](SeasonCardBoostWelcomePanel& panel) {
    if (panel.Init()) shown = &panel;
  });
  return shown;
}
