/*
 * Lets the player pick one seasonal artifact from an offer made by the server and buy it.
 * RequestAndOpen asks for the offer, Parse turns the reply into ArtifactInfo pointers, and the
 * panel created from the registered template builds one row for each pointer. A row click travels
 * through the row's OnListitemSelected event to the panel, which updates the rows and then the
 * discover button. The choice lives only in the rows' Selected flags, so the button state and the
 * purchase both read it from there.
 */
#include "artifacts/ui/SeasonalArtifactDiscoverPanel.h"

#include "artifacts/ArtifactRewardAnimationInfo.h"
#include "artifacts/SeasonalArtifactModel.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusModel.h"
#include "rewards/ui/RewardAnimationController.h"
#include "server/ServerResponse.h"
#include "server/api/ArtifactsAPI.h"
#include "ui/PanelFactory.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace Kit = ArtifactUiKit;

namespace {
// Distance from one row to the next. Row buttons are 0.1 lower than this, which leaves a gap
// between neighbours.
constexpr float kRowHeight = 0.9f;
// A row has three looks: this one until a first choice is made, then the selected or the
// unselected colour. If the hex text does not parse, the default Color is used.
const platform::Color kFirstLook = platform::Color::FromHex("4F4F65").value_or(platform::Color{});
const platform::Color kSelected = platform::Color::FromHex("4C4C62").value_or(platform::Color{});
const platform::Color kUnselected =
    platform::Color::FromHex("616174").value_or(platform::Color{});

// Tints the sprite on the button's own object, and does nothing if the button or the sprite is
// missing.
void Background(const platform::Handle<platform::Button>& button, platform::Color colour) {
  if (platform::Button* b = button.Get()) {
    if (auto* s = b->gameObject()->GetComponent<platform::Sprite>()) s->color = colour;
  }
}
}  // namespace

void SeasonalArtifactDiscoverListitemScript::OnDestroy() {
  // The click handler holds the row as a raw pointer, so its connection is given up together with
  // the row.
  click_ = {};
}

// Fills the row for one offered artifact and puts it in the first look, neither selected nor
// greyed. With null info the row only forgets its artifact and selection, and its texts stay as
// they were.
void SeasonalArtifactDiscoverListitemScript::Init(ArtifactInfo* info) {
  artifactInfo = info;
  Selected = false;
  if (!info) return;
  const std::string id(EnumName(info->artifactID));
  iconSprite = id;
  Kit::SetArtifactIcon(icon.Get(), info->artifactID);
  nameAlpha = 1;
  Background(button, kFirstLook);
  Kit::SetText(nameText, Kit::L("ARTIFACT_NAME_" + id));
  Kit::SetText(artifactTypeText,
               Kit::L("SEASONAL_ARTIFACT_CATEGORY_" + std::string(EnumName(info->CategoryID))));
  if (BonusModel* bonuses = BonusModel::instance()) {
    Kit::SetText(damageText,
                 bonuses->GetBonusDisplayString(info->GetDamageBonus(ZVDouble(1)),
                                                BonusType::SeasonalArtifactDamage, ""));
    // An artifact without an effect bonus gets an empty text here instead of a bonus line.
    Kit::SetText(effectText, info->bonusType != BonusType::None
                                 ? bonuses->GetBonusDisplayString(
                                       info->GetEffectBonus(ZVDouble(1)), info->bonusType, "")
                                 : std::string());
  }
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  // The tier's name colour is applied to the type text, not to the name. Without a model or visual
  // data the label keeps the colour it has.
  if (const ArtifactTierVisualData* data = model ? model->GetArtifactVisualData(*info) : nullptr) {
    const auto& c = data->nameColor;
    if (RichTextLabel* t = artifactTypeText.Get()) t->label()->color = {c.r, c.g, c.b, c.a};
  }
}

// Switches between the selected look and the greyed one. The flag is set even for a row without an
// artifact, while the visuals need one. A deselected row gets the "Gray" icon name, a name alpha
// of 0.8 and the unselected background.
void SeasonalArtifactDiscoverListitemScript::UpdateSelection(bool selected) {
  Selected = selected;
  if (!artifactInfo) return;
  const std::string id(EnumName(artifactInfo->artifactID));
  iconSprite = selected ? id : id + "Gray";
  Kit::SetArtifactIcon(icon.Get(), artifactInfo->artifactID, !selected);
  nameAlpha = selected ? 1.0f : 0.8f;
  Background(button, selected ? kSelected : kUnselected);
  if (RichTextLabel* t = nameText.Get()) t->label()->color.a = nameAlpha;
}

void SeasonalArtifactDiscoverPanel::Awake() {
  PanelScript::Awake();
  // Connects only if discoverButton is already assigned, so the builder has to set it before Awake
  // runs.
  if (platform::Button* b = discoverButton.Get()) {
    discoverClick_ = b->onClick.Connect([this] { DiscoverButtonClicked(); });
  }
}

void SeasonalArtifactDiscoverPanel::OnDestroy() {
  PanelScript::OnDestroy();
  discoverClick_ = {};
  rowConnections_.clear();
}

// The rows must be built before the button is updated, because the button looks through them for a
// selection. Only the pointers are stored, so the ArtifactInfo objects must outlive the panel's
// use of them.
void SeasonalArtifactDiscoverPanel::Init(const std::vector<ArtifactInfo*>& offer) {
  savedDiscoverableList = offer;
  UpdateDiscoverList();
  UpdateDiscoverButton();
  UpdateCurrency();
}

void SeasonalArtifactDiscoverPanel::UpdateDiscoverList() {
  // Repeated calls rebuild the list from savedDiscoverableList: the connections to the old rows go
  // first, then the row objects, then their handles.
  rowConnections_.clear();
  for (auto& row : discoverableListItems) {
    if (auto* r = row.Get()) platform::GameObject::Destroy(r->gameObject());
  }
  discoverableListItems.clear();
  platform::GameObject* holder = listHolder.Get();
  if (!holder) return;
  for (size_t i = 0; i < savedDiscoverableList.size(); ++i) {
    // Rows run downwards from the holder: with a height of 0.9 the first is at 0, the second at
    // -0.9 and the third at -1.8.
    const float y = -static_cast<float>(i) * kRowHeight;
    platform::GameObject* go = PanelTemplates::AddButton(holder, "OfferRow", {0, y, -0.1f},
                                                         {5, kRowHeight - 0.1f}, kFirstLook);
    // The button template brings its own caption, which is hidden because the row has separate
    // texts.
    if (RichTextLabel* caption = go->GetComponentInChildren<RichTextLabel>()) {
      caption->gameObject()->SetActive(false);
    }
    auto* row = go->AddComponent<SeasonalArtifactDiscoverListitemScript>();
    row->button = go->GetComponent<platform::Button>();
    row->icon = Kit::AddIcon(go, {-2.3f, 0, -0.1f}, 0.6f);
    row->nameText = Kit::AddText(go, "Name", {-0.95f, 0.17f, -0.1f}, {1.9f, 0.35f}, 0.2f);
    row->artifactTypeText =
        Kit::AddText(go, "Type", {-0.95f, -0.17f, -0.1f}, {1.9f, 0.3f}, 0.16f);
    // Kept off the row's rounded right end.
    row->damageText = Kit::AddText(go, "Damage", {1.25f, 0.17f, -0.1f}, {2.2f, 0.3f}, 0.16f);
    row->effectText = Kit::AddText(go, "Effect", {1.25f, -0.17f, -0.1f}, {2.2f, 0.3f}, 0.16f);
    // A long bonus name shrinks to its line.
    for (RichTextLabel* t : {row->damageText.Get(), row->effectText.Get()}) {
      // The present size becomes the upper limit before auto sizing is switched on, so a short
      // text is not enlarged.
      t->label()->fontSizeMax = t->label()->fontSize;
      t->label()->enableAutoSizing = true;
    }
    row->click_ = row->button->onClick.Connect([row] {
      if (row->artifactInfo) row->OnListitemSelected.Invoke(row->artifactInfo);
    });
    row->Init(savedDiscoverableList[i]);
    rowConnections_.push_back(
        row->OnListitemSelected.Connect([this](ArtifactInfo* info) { OnSelectionSelected(info); }));
    discoverableListItems.push_back(row);
  }
  // The rows are made after the panel took its layer.
  if (platform::GameObject* rows = listHolder.Get()) Kit::MatchLayer(rows);
}

// Exactly the rows whose ID matches stay selected, so a new choice replaces the old one, and null
// info deselects every row. The button is refreshed last because it reads the flags set here.
void SeasonalArtifactDiscoverPanel::OnSelectionSelected(ArtifactInfo* info) {
  for (auto& row : discoverableListItems) {
    if (auto* r = row.Get()) r->UpdateSelection(info && r->ID() == info->artifactID);
  }
  UpdateDiscoverButton();
}

// Shows the model's next artifact cost and enables the button when some row is selected. The
// balance plays no part in this.
void SeasonalArtifactDiscoverPanel::UpdateDiscoverButton() {
  Kit::SetText(discoverText, Kit::L("DISCOVER"));
  if (SeasonalArtifactModel* model = SeasonalArtifactModel::instance()) {
    Kit::SetText(discoverCostText, std::string(ZVConst::TEXT_SPRITE_SEASONAL_RELIC()) +
                                       ZVTool::ShowDoubleInShortString(model->nextArtifactCost));
  }
  discoverEnabled = false;
  for (auto& row : discoverableListItems) {
    if (auto* r = row.Get(); r && r->Selected) discoverEnabled = true;
  }
  if (platform::Button* b = discoverButton.Get()) {
    b->interactable = discoverEnabled;
    if (auto* s = b->gameObject()->GetComponent<platform::Sprite>()) {
      s->color = Kit::ButtonTint(discoverEnabled ? "buttonTealBig" : "grayButtonBig");
    }
  }
}

// The balance is rounded down before formatting, so 12.7 relics count as 12 and the text does not
// promise a relic the player lacks.
void SeasonalArtifactDiscoverPanel::UpdateCurrency() {
  if (SeasonalArtifactModel* model = SeasonalArtifactModel::instance()) {
    Kit::SetText(currencyText,
                 std::string(ZVConst::TEXT_SPRITE_SEASONAL_RELIC()) +
                     ZVTool::ShowDoubleInShortString(ZVDouble::Floor(model->GetCurrency())));
  }
}

// Buys the first selected row's artifact and stops there, so one click starts at most one
// purchase. Without a selection nothing is sent.
void SeasonalArtifactDiscoverPanel::DiscoverButtonClicked() {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  if (!model || !model->HasDiscoverableArtifacts()) return;
  for (auto& row : discoverableListItems) {
    SeasonalArtifactDiscoverListitemScript* r = row.Get();
    if (!r || !r->Selected) continue;
    // The callbacks may run after the panel is gone, so they keep a handle, and closing does
    // nothing once it no longer resolves.
    platform::Handle<SeasonalArtifactDiscoverPanel> self(this);
    auto close = [self] {
      if (auto* panel = self.Get()) panel->DestroyPanel();
    };
    // The bought monument is revealed; the panel stays under the reveal until it ends.
    auto bought = [close](ArtifactID id) {
      RewardAnimationController* reveals = RewardAnimationController::instance();
      // The reveal gets the close callback to run. If there is no controller or it refuses the
      // animation, nothing else would close the panel, so it is closed directly.
      if (!reveals || !reveals->QueueMultiRewardAnimation(
                          std::make_shared<SeasonalArtifactRewardAnimationInfo>(id, nullptr),
                          close, "")) {
        close();
      }
    };
    model->BuyArtifact(r->ID(), bought, [close](const std::string&) { close(); });
    return;
  }
}

// Returns nullopt when "options" is missing or is not an array, which differs from an empty offer.
// Entries that name no known artifact are logged and skipped: three entries with one unknown give
// two artifacts, in the server's order.
std::optional<std::vector<ArtifactInfo*>> SeasonalArtifactOffer::Parse(
    const platform::Json& body, const SeasonalArtifactModel& model) {
  auto found = body.find("options");
  if (found == body.end() || !found->is_array()) return std::nullopt;
  std::vector<ArtifactInfo*> offer;
  for (const platform::Json& entry : *found) {
    // An entry that is not a string is looked up by its JSON text, so the number 12 is tried as
    // "12".
    const std::string name = entry.is_string() ? entry.get<std::string>() : entry.dump();
    const ArtifactID id = ZVTool::GetEnum<ArtifactID>(name, true, false, ArtifactID::None);
    ArtifactInfo* info = id == ArtifactID::None ? nullptr : model.GetArtifactInfo(id);
    if (!info) {
      platform::LogError("artifacts", "The monument offer names no seasonal artifact: " + name);
      continue;
    }
    offer.push_back(info);
  }
  return offer;
}

void SeasonalArtifactOffer::RequestAndOpen() {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  if (!model) return;
  // The blocker's id is captured by the reply handler, which removes it before anything else, so
  // that every outcome unblocks the screen.
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::ArtifactPurchaseOptions(
      model->ServerPathURL(),
      [block](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        // The model is fetched again because the reply comes later than the check above.
        SeasonalArtifactModel* m = SeasonalArtifactModel::instance();
        std::optional<std::vector<ArtifactInfo*>> offer;
        if (m && reply.IsSuccess) offer = Parse(reply.GetData(), *m);
        if (reply.IsSuccess) {
          // A successful reply can still be unreadable; then offer is empty and an alert is shown
          // in place of the panel.
          if (offer) {
            PanelFactory::CreateSeasonalArtifactDiscoverPanel(*offer);
          } else if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateAlertPanel("ERROR", "UNABLE_TO_PURCHASE_ARTIFACT", {}, {}, true);
          }
          return;
        }
        // The list may have changed on the server; nothing left and too poor get a toast.
        if (m) m->SyncArtifactList();
        const std::string& code = reply.ErrorCode;
        NotificationModel* toasts = NotificationModel::instance();
        // The code is searched as text, so it may contain more than the number. Anything other
        // than 406 or 409 goes to an alert with the code appended in brackets.
        if (code.find("406") != std::string::npos) {
          if (toasts) toasts->ShowNotification(Kit::L("NO_MORE_ARTIFACTS"), 5);
        } else if (code.find("409") != std::string::npos) {
          if (toasts) toasts->ShowNotification(Kit::L("NOT_ENOUGH_SEASONAL_RELICS_2"), 5);
        } else if (PanelModel* panels = PanelModel::instance()) {
          panels->CreateAlertPanel("ERROR", Kit::L("UNABLE_TO_PURCHASE_ARTIFACT") + " (" + code + ")",
                                   {}, {}, true);
        }
      },
      model);
}

namespace {

using platform::GameObject;

GameObject* BuildDiscoverPanel(GameObject* parent) {
  // Holds back Awake while the parts are assembled, so the panel finds its discoverButton when it
  // connects the click.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SeasonalArtifactDiscoverPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SeasonalArtifactDiscoverPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.6f, 7.0f};
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  if (RichTextLabel* d = panel->description.Get()) {
    d->transform()->SetLocalPosition({0, 2.5f, -0.1f});
    d->label()->size = {5.2f, 0.6f};
    d->label()->fontSize = 0.2f;
  }
  panel->currencyText = Kit::AddText(box, "Currency", {0, 1.95f, -0.1f}, {5, 0.4f});
  // Rows hang from this holder: the fourth sits at 1.3 - 2.7 = -1.4 in the box, above the discover
  // button at -2.8.
  GameObject* holder = GameObject::Create("List", box);
  holder->transform()->SetLocalPosition({0, 1.3f, 0});
  panel->listHolder = holder;
  platform::Handle<RichTextLabel> caption;
  panel->discoverButton = Kit::AddButton(box, "DiscoverButton", {0, -2.8f, -0.1f}, {2.6f, 0.9f},
                                         Kit::ButtonTint("grayButtonBig"), &caption);
  panel->discoverText = caption;
  // The caption moves up to leave room for the cost line beneath it in the same button.
  if (RichTextLabel* c = caption.Get()) c->transform()->SetLocalPosition({0, 0.17f, -0.1f});
  panel->discoverCostText = Kit::AddText(panel->discoverButton->gameObject(), "Cost",
                                         {0, -0.2f, -0.1f}, {2.5f, 0.4f});
  return root;
}

// Registers the builder during static initialization under the same path that the factory function
// below opens.
const platform::TemplateRegistration kDiscoverPanel(SeasonalArtifactDiscoverPanel::kTemplatePath,
                                                    BuildDiscoverPanel);

}  // namespace

// The setup callback captures the offer by reference, so it must run while the caller's vector
// still exists. Init then copies the vector into the panel.
SeasonalArtifactDiscoverPanel* PanelFactory::CreateSeasonalArtifactDiscoverPanel(
    const std::vector<ArtifactInfo*>& offer, std::function<void(PanelScript*)> close) {
  return Open<SeasonalArtifactDiscoverPanel>(
      {.path = SeasonalArtifactDiscoverPanel::kTemplatePath,
       .title = "SEASONAL_ARTIFACTS",
       .description = "SEASONAL_ARTIFACT_DISCOVER_DESCR",
       .close = std::move(close)},
      [&](SeasonalArtifactDiscoverPanel& panel) { panel.Init(offer); });
}
