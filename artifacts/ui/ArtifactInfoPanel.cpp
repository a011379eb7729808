/*
 * Shows one artifact: its name and level, its damage and effect now and at the next level, and in
 * the full layout what giving it up costs and returns. Opening a panel runs one of the two
 * templates registered near the end; BuildLayout creates the widgets and stores their handles,
 * then Initialize finds the artifact and fills them. ShouldShowEnchantUI is asked again at each
 * step to choose between plain and enchanted wording. The salvage button checks the diamonds first
 * and then goes on to a plain confirmation or to the prestige panel, as the server setting
 * demands.
 */
#include "artifacts/ui/ArtifactInfoPanel.h"

#include "artifacts/ArtifactHooks.h"
#include "artifacts/ArtifactModel.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "server/ServerVarsModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace Kit = ArtifactUiKit;

std::string ArtifactInfoPanel::TextSprite() const {
  return ZVConst::TEXT_SPRITE_RELIC();
}
BonusType ArtifactInfoPanel::BonusDamageType() const {
  return BonusType::ArtifactDamage;
}
// From here down to SetUpDelayedDisenchantOrSalvage, these methods are the only ones in this code
// to touch ArtifactModel. Without a model the getters return null, zero or false and the actions
// do nothing, so callers need no test of their own.
ArtifactInfo* ArtifactInfoPanel::GetArtifactInfo(ArtifactID id) const {
  ArtifactModel* model = ArtifactModel::instance();
  return model ? model->GetArtifactInfo(id) : nullptr;
}
const ArtifactTierVisualData* ArtifactInfoPanel::GetVisualData(const ArtifactInfo& info) const {
  ArtifactModel* model = ArtifactModel::instance();
  return model ? model->GetArtifactVisualData(info) : nullptr;
}
// The flag separates two figures: the refund texts ask with false, the salvage value row of an
// enchanted artifact asks with true.
ZVDouble ArtifactInfoPanel::GetSalvageRelics(ArtifactID id, bool forceAddRelicsSpent) const {
  ArtifactModel* model = ArtifactModel::instance();
  return model ? model->GetSalvageRelics(id, forceAddRelicsSpent) : ZVDouble::Zero;
}
int ArtifactInfoPanel::GetSalvageCost(ArtifactID id, bool hasSalvageDiscount) const {
  ArtifactModel* model = ArtifactModel::instance();
  return model ? model->GetSalvageCost(id, hasSalvageDiscount) : 0;
}
bool ArtifactInfoPanel::DidDiscoverAll() const {
  ArtifactModel* model = ArtifactModel::instance();
  return model && model->DidDiscoverAll();
}
ZVDouble ArtifactInfoPanel::GetLifetimeRelics() const {
  ArtifactModel* model = ArtifactModel::instance();
  return model ? model->GetLifetimeRelics() : ZVDouble::Zero;
}
// Without a model onSuccess is dropped unrun, and the info panel, which closes through that
// callback, stays open.
void ArtifactInfoPanel::DisenchantArtifact(ArtifactID id, std::function<void()> onSuccess) {
  if (ArtifactModel* model = ArtifactModel::instance()) {
    model->DisenchantArtifact(id, std::move(onSuccess));
  }
}
void ArtifactInfoPanel::SalvageArtifact(ArtifactID id, std::function<void()> onSuccess) {
  if (ArtifactModel* model = ArtifactModel::instance()) {
    model->SalvageArtifact(id, std::move(onSuccess));
  }
}
void ArtifactInfoPanel::SetUpDelayedDisenchantOrSalvage(PrestigePanelType type) {
  ArtifactModel* model = ArtifactModel::instance();
  if (model && artifactInfo) model->SetUpDelayedDisenchantOrSalvage(artifactInfo->artifactID, type);
}

// Builds two keys from one type name. For a type named ArtifactDamage, the text of
// BONUS_DESC_ArtifactDamage is the pattern and the text of BONUS_ArtifactDamage is filled into it.
std::string ArtifactInfoPanel::GetBonusEffectString() const {
  if (!artifactInfo) return "";
  const std::string type(EnumName(artifactInfo->bonusType));
  return LocalizationModel::GetLocalizedStringFormat("BONUS_DESC_" + type, Kit::L("BONUS_" + type));
}

void ArtifactInfoPanel::Initialize(ArtifactID artifactID, bool preview) {
  artifactInfo = GetArtifactInfo(artifactID);
  // Set before any text is drawn, because the level, damage and enchant texts depend on it.
  isPreview = preview;
  // An id without an artifact closes this panel and shows an alert naming the id. The return
  // matters, since the code below reads artifactInfo.
  if (!artifactInfo) {
    DestroyPanel();
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("ERROR",
                               LocalizationModel::GetLocalizedStringFormat(
                                   "ARTIFACT_INFO_PANEL_NULL", std::string(EnumName(artifactID))),
                               {}, {}, true);
    }
    return;
  }
  if (platform::Button* b = favouriteButton.Get()) {
    favouriteClick_ = b->onClick.Connect([this] { FavouriteButtonHandler(); });
  }
  // The preview layout creates no salvage button, so its handle is empty there and nothing is
  // connected.
  if (platform::Button* b = salvageButton.Get()) {
    salvageClick_ = b->onClick.Connect([this] { SalvageButtonHandler(); });
  }
  // Holds the artifact's name even when no picture is found; a missing picture is logged and the
  // panel opens all the same.
  mainImageSprite = std::string(EnumName(artifactID));
  if (!Kit::SetArtifactIcon(mainImage.Get(), artifactID)) {
    platform::LogWarning("artifacts", "no picture for artifact " + mainImageSprite);
  }
  RefreshText();
  UpdateArtifactTier();
  UpdateFavouriteDisplay();
}

void ArtifactInfoPanel::OnDestroy() {
  PanelScript::OnDestroy();
  favouriteClick_ = {};
  salvageClick_ = {};
}

void ArtifactInfoPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  RefreshText();
}

// An enchanted artifact gives true in both layouts. Otherwise it takes a preview of an owned
// artifact after all have been discovered, which lets the player see the enchanted effect
// beforehand. An owned, unenchanted artifact in the full layout gives false.
bool ArtifactInfoPanel::ShouldShowEnchantUI() const {
  if (!artifactInfo) return false;
  if (artifactInfo->IsEnchanted()) return true;
  return DidDiscoverAll() && isPreview && artifactInfo->isUnlocked();
}

// The null test covers the helpers called below, which read artifactInfo without checking it, so
// they should be reached through here. UpdateLanguage calls this too, and artifactInfo is null
// until Initialize has found the artifact.
void ArtifactInfoPanel::RefreshText() {
  if (!artifactInfo) return;
  RefreshArtifactInfoText();
  RefreshDamageTexts();
  RefreshEffectTexts();
  RefreshSalvageTexts();
  RefreshRelicTexts();
  SetTitle("ARTIFACT_TITLE");
  enchantedBorderShown = ShouldShowEnchantUI();
}

void ArtifactInfoPanel::RefreshArtifactInfoText() {
  const std::string id(EnumName(artifactInfo->artifactID));
  Kit::SetText(nameText, Kit::L("ARTIFACT_NAME_" + id));
  std::string level;
  if (ShouldShowEnchantUI()) {
    level = std::string(ZVConst::COLORHEX_ENCHANTMENT_TITLE) + "<sprite name=enchant>" +
            Kit::L("ENCHANTED") + ", </color>";
  }
  // Only a preview of an artifact that is not owned shows level 1; a preview of an owned one shows
  // its real level.
  const bool ownedLevel = !(isPreview && !artifactInfo->isUnlocked());
  level += ownedLevel ? artifactInfo->GetLevelString() : artifactInfo->GetLevelString(ZVDouble(1));
  Kit::SetText(levelText, level);
  Kit::SetText(descText, Kit::L("ARTIFACT_DESC_" + id));
}

void ArtifactInfoPanel::RefreshDamageTexts() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // A preview compares level 1 with level 2. The full panel compares the real level with the one
  // above it, say 7 with 8. A maxed artifact leaves the next column empty.
  const ZVDouble current = isPreview ? ZVDouble(1) : artifactInfo->level;
  const ZVDouble next = isPreview ? ZVDouble(2) : artifactInfo->level + ZVDouble(1);
  const bool maxed = artifactInfo->isMaxed();
  Kit::SetText(damageCurrent,
               bonuses->GetBonusDisplayStringPrefix(artifactInfo->GetDamageBonus(current),
                                                    BonusDamageType(), "", true));
  Kit::SetText(damageNext, maxed ? "" : bonuses->GetBonusDisplayStringPrefix(
                                            artifactInfo->GetDamageBonus(next), BonusDamageType(),
                                            "", true));
  Kit::SetText(damageTitle, Kit::L(BonusDamageKey()));
  Kit::SetText(damageNextLabel, maxed ? "" : Kit::L("ACTIVE_SKILL_PANEL_NEXT_LEVEL"));
}

void ArtifactInfoPanel::RefreshEffectTexts() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const bool enchant = ShouldShowEnchantUI();
  const bool hasType = artifactInfo->bonusType != BonusType::None;
  const bool maxed = artifactInfo->isMaxed();
  // These blanks remain for an artifact without a bonus type, and next also keeps its blank when
  // the artifact is maxed. Every label is still written, so no older text is left standing.
  std::string current = " ", title = " ", desc = " ", next = " ";
  if (hasType) {
    const std::string type(EnumName(artifactInfo->bonusType));
    // The enchant flag goes into the calculation as well as the colours, so a preview can show the
    // enchanted value before the artifact is enchanted.
    current = bonuses->GetBonusDisplayStringPrefix(
        artifactInfo->GetEffectBonus(artifactInfo->level, enchant), artifactInfo->bonusType, "",
        true);
    title = Kit::L("BONUS_" + type);
    desc = GetBonusEffectString();
    if (!maxed) {
      next = bonuses->GetBonusDisplayStringPrefix(
          artifactInfo->GetEffectBonus(artifactInfo->level + ZVDouble(1), enchant),
          artifactInfo->bonusType, "", true);
    }
  }
  std::string nextLabel = maxed ? "" : Kit::L("ACTIVE_SKILL_PANEL_NEXT_LEVEL");
  // The colour tags wrap finished strings, so this step follows all the text building. The current
  // value takes the title colour, the other three the stat colour; the description stays plain.
  if (enchant) {
    const std::string stat = ZVConst::COLORHEX_ENCHANTMENT_STAT;
    title = stat + title + "</color>";
    nextLabel = stat + nextLabel + "</color>";
    next = stat + next + "</color>";
    current = std::string(ZVConst::COLORHEX_ENCHANTMENT_TITLE) + current + "</color>";
  }
  Kit::SetText(effectCurrent, current);
  Kit::SetText(effectTitle, title);
  Kit::SetText(effectDesc, desc);
  Kit::SetText(effectNext, next);
  Kit::SetText(effectNextLabel, nextLabel);
  // Named after bonusIcon and not bonusType, so an artifact's icon can differ from the type its
  // texts describe.
  effectIconSprite = "Artifact-" + std::string(EnumName(artifactInfo->bonusIcon)) + "Icon";
}

bool ArtifactInfoPanel::HasSalvageDiscount() const {
  return ArtifactHooks::Get().haveArtifactSalvageDiscount();
}

// Asks for the same amount as the salvage row, so the confirmations repeat the figure the panel
// already shows.
std::string ArtifactInfoPanel::RefundText() const {
  return TextSprite() +
         ZVTool::ShowDoubleInShortString(GetSalvageRelics(artifactInfo->artifactID, false)) + " " +
         Kit::L(CurrencyKey());
}

void ArtifactInfoPanel::RefreshSalvageTexts() {
  // The preview layout has no salvage widgets to fill.
  if (isPreview) return;
  const bool enchant = ShouldShowEnchantUI();
  const ArtifactID id = artifactInfo->artifactID;
  Kit::SetText(salvageTitle, Kit::L(enchant ? "ARTIFACT_DISENCHANT" : "SALVAGE"));
  Kit::SetText(salvageAmount, TextSprite() + " " + ZVConst::COLORHEX_WHITE +
                                  ZVTool::ShowDoubleInShortString(GetSalvageRelics(id, false)) +
                                  "</color>");
  Kit::SetText(salvageDesc, LocalizationModel::GetLocalizedStringFormat(
                                enchant ? "ARTIFACT_DISENCHANT_DESC" : SalvageDescKey(), ""));
  // The prefix joins the key, not the finished text: with the setting on, an enchanted artifact
  // looks up PRESTIGE_AND_ARTIFACT_DISENCHANT and a plain one PRESTIGE_AND_SALVAGE.
  const std::string prefix =
      ServerVarsModel::needPrestigeBeforeSalvageDisenchant ? "PRESTIGE_AND_" : "";
  Kit::SetText(salvageButtonText,
               Kit::L(prefix + (enchant ? "ARTIFACT_DISENCHANT" : "SALVAGE")));
  // The price is worked out by the same call in the button handler and in both confirmations. A
  // change to how the discount enters has to reach all of them, or the button and the question
  // would name different prices.
  Kit::SetText(salvageButtonCost, std::string(ZVConst::TEXT_SPRITE_DIAMOND()) +
                                      std::to_string(GetSalvageCost(id, HasSalvageDiscount())));
  if (RichTextLabel* badge = salvageDiscount.Get()) {
    badge->gameObject()->SetActive(HasSalvageDiscount());
  }
}

void ArtifactInfoPanel::RefreshRelicTexts() {
  if (isPreview) return;
  Kit::SetText(lifetimeRelicsLabel, Kit::L(LifetimeRelicsKey()));
  const ZVDouble lifetime = GetLifetimeRelics();
  // The share of lifetime relics spent on this artifact: 50 of 200 gives 25%. The test keeps a
  // lifetime of zero out of the division and shows a plain 0.
  Kit::SetText(lifetimeRelicsAmount,
               lifetime > ZVDouble::Zero
                   ? ZVTool::ShowDoubleInShortString(artifactInfo->relicsSpent / lifetime *
                                                     ZVDouble(100)) +
                         "%"
                   : std::string("0"));
  // Previews have already returned, so this comes down to whether the artifact is enchanted. The
  // labels are switched both ways because the texts can be refreshed again later.
  salvageValueShown = ShouldShowEnchantUI();
  if (RichTextLabel* t = salvageValueLabel.Get()) t->gameObject()->SetActive(salvageValueShown);
  if (RichTextLabel* t = salvageValueAmount.Get()) t->gameObject()->SetActive(salvageValueShown);
  if (salvageValueShown) {
    Kit::SetText(salvageValueLabel, Kit::L("ARTIFACT_INFO_SALVAGE_VALUE"));
    Kit::SetText(salvageValueAmount, ZVTool::ShowDoubleInShortString(
                                         GetSalvageRelics(artifactInfo->artifactID, true)));
  }
}

void ArtifactInfoPanel::UpdateArtifactTier() {
  if (!artifactInfo) return;
  // Copied into the panel. When the model has no data for the artifact, tierVisualData keeps its
  // former value and the name is coloured from that.
  if (const ArtifactTierVisualData* data = GetVisualData(*artifactInfo)) tierVisualData = *data;
  tierIconSprite = Kit::TierSprite(artifactInfo->Tier, ShouldShowEnchantUI());
  Kit::SetTierBadge(tierIcon.Get(), artifactInfo->Tier, ShouldShowEnchantUI());
  const auto& c = tierVisualData.nameColor;
  if (RichTextLabel* t = nameText.Get()) t->label()->color = {c.r, c.g, c.b, c.a};
}

void ArtifactInfoPanel::UpdateFavouriteDisplay() {
  if (!artifactInfo) return;
  Kit::SetText(favouriteIcon,
               "<sprite name=" + Kit::FavouriteSprite(artifactInfo->Favourite) + ">");
}

// artifactInfo points at the model's own entry, so the flag changes there and outlasts the panel.
// The icon is redrawn by hand because the panel listens to no event for it.
void ArtifactInfoPanel::FavouriteButtonHandler() {
  if (!artifactInfo) return;
  artifactInfo->Favourite = !artifactInfo->Favourite;
  UpdateFavouriteDisplay();
}

void ArtifactInfoPanel::SalvageButtonHandler() {
  if (!artifactInfo) return;
  Kit::PlayTap();
  const int price = GetSalvageCost(artifactInfo->artifactID, HasSalvageDiscount());
  PlayerModel* player = PlayerModel::instance();
  if (!player) return;
  // Challenge mode has a diamond balance of its own, held under currencies() and not wallet(). On
  // a shortfall the handler ends without asking for confirmation.
  const bool enough = ZVConst::IsInChallengeMode()
                          ? player->currencies().CheckEnoughCTDiamondsShowPanel(price)
                          : player->wallet().CheckEnoughDiamondsShowPanel(price);
  if (!enough) return;
  // Without the prestige rule the question and the act follow directly. With it, the act is left
  // to the model and this panel only prepares it.
  if (!ServerVarsModel::needPrestigeBeforeSalvageDisenchant) {
    CreateDefaultConfirmationPanel();
    return;
  }
  const PrestigePanelType type = ShouldShowEnchantUI() ? PrestigePanelType::ArtifactDisenchant
                                                       : PrestigePanelType::ArtifactSalvage;
  // The callbacks can run after the info panel has closed, so they hold a handle and do nothing
  // once it is empty.
  platform::Handle<ArtifactInfoPanel> self(this);
  // A salvage or disenchant that needs a prestige goes through the prestige panel.
  auto confirm = [self](PrestigePanelScript::Continuation yes) {
    if (ArtifactInfoPanel* panel = self.Get()) panel->CreateCustomConfirmationPanel(std::move(yes));
  };
  // The prestige panel gets two callbacks: confirm puts the question and receives what to run on a
  // yes, the other hands the artifact to the model and closes this panel. If no prestige panel can
  // be made, the failure is logged and nothing is salvaged.
  if (!PanelFactory::CreatePrestigePanel(type, confirm, [self, type] {
        if (ArtifactInfoPanel* panel = self.Get()) {
          // Reads artifactInfo through the panel, so it has to come before DestroyPanel.
          panel->SetUpDelayedDisenchantOrSalvage(type);
          panel->DestroyPanel();
        }
      })) {
    platform::LogError("artifacts", "No prestige panel to salvage or disenchant with");
  }
}

// Returns null when there is no panel model, no artifact or no confirmation panel. The panel is
// otherwise handed back with yes attached as the action of its confirm button.
AlertPanelScript* ArtifactInfoPanel::CreateCustomConfirmationPanel(
    std::function<void(PanelScript*)> yes) {
  PanelModel* panels = PanelModel::instance();
  if (!panels || !artifactInfo) return nullptr;
  const bool enchant = ShouldShowEnchantUI();
  const int price = GetSalvageCost(artifactInfo->artifactID, HasSalvageDiscount());
  const std::string text =
      LocalizationModel::GetLocalizedStringFormat(
          enchant ? "PRESTIGE_AND_DISENCHANT_CONFIRMATION_MESSAGE"
                  : "PRESTIGE_AND_SALVAGE_CONFIRMATION_MESSAGE",
          std::string(ZVConst::COLORHEX_ORANGE) + artifactInfo->GetLocalizedName() + "</color>") +
      "\n\n" +
      LocalizationModel::GetLocalizedStringFormat(
          "PRESTIGE_AND_X_CONFIRMATION_MESSAGE_2",
          std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + std::to_string(price), RefundText());
  // Calling an empty std::function throws, so a question asked without a continuation gets one
  // that opens an error panel.
  if (!yes) {
    yes = [](PanelScript*) {
      if (PanelModel* p = PanelModel::instance()) p->CreateGenericErrorPanel("");
    };
  }
  AlertPanelScript* panel = panels->CreateSmallConfirmationPanel("CONFIRMATION", text, std::move(yes));
  if (panel != nullptr) {
    panel->SetYesButtonText("PRESTIGE");
    panel->EnableHeaderIcon();
    // A long name or language shrinks the question to its box rather than spilling.
    if (RichTextLabel* d = panel->description.Get()) {
      // The present size becomes the upper limit, so auto sizing cannot enlarge a short question.
      d->label()->fontSizeMax = d->label()->fontSize;
      d->label()->enableAutoSizing = true;
    }
  }
  return panel;
}

// Reads artifactInfo without a test, so the caller has to check it first, as SalvageButtonHandler
// does.
void ArtifactInfoPanel::CreateDefaultConfirmationPanel() {
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  const bool enchant = ShouldShowEnchantUI();
  const int price = GetSalvageCost(artifactInfo->artifactID, HasSalvageDiscount());
  const std::string text = LocalizationModel::GetLocalizedStringFormat(
      enchant ? "DISENCHANT_CONFIRMATION_MESSAGE" : "SALVAGE_CONFIRMATION_MESSAGE",
      std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + std::to_string(price),
      std::string(ZVConst::COLORHEX_ORANGE) + artifactInfo->GetLocalizedName() + "</color>",
      RefundText());
  // The id and the enchant flag are copied now, so a yes does what the question said even if the
  // artifact changes while it is open. If the info panel is closed meanwhile, a yes does nothing.
  const ArtifactID id = artifactInfo->artifactID;
  platform::Handle<ArtifactInfoPanel> self(this);
  panels->CreateSmallConfirmationPanel(
      enchant ? "ARTIFACT_DISENCHANT" : "SALVAGE", text, [self, id, enchant](PanelScript*) {
        ArtifactInfoPanel* panel = self.Get();
        if (!panel) return;
        // Passed on as onSuccess, so the info panel stays open until the act has succeeded. It
        // goes through the handle again because the panel may be gone by then.
        auto closeInfo = [self] {
          if (ArtifactInfoPanel* p = self.Get()) p->BigCloseButtonHandler();
        };
        if (enchant) {
          panel->DisenchantArtifact(id, closeInfo);
        } else {
          panel->SalvageArtifact(id, closeInfo);
        }
      });
}

namespace {

using platform::GameObject;
using Kit::AddText;

// Both layouts share one width; the preview is 2.8 lower because it ends before the salvage rows.
constexpr platform::Vector2 kFullSize{5.6f, 8.2f};
constexpr platform::Vector2 kPreviewSize{5.6f, 5.4f};

}  // namespace

// The rows of the panel top-down; the preview layout stops before the salvage section.
GameObject* ArtifactInfoPanel::BuildLayout(GameObject* parent, bool preview, const char* name,
                                           const std::function<ArtifactInfoPanel*(GameObject*)>& add) {
  // Declared before the root and the panel exist, so the scope covers the whole build up to any of
  // the returns. The panel has none of its widget handles yet when add creates it.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(name, parent);
  if (root == nullptr) return nullptr;
  // The caller decides which panel class is added; the layout only needs an ArtifactInfoPanel to
  // store the handles in.
  ArtifactInfoPanel* panel = add(root);
  PanelTemplates::Parts parts;
  // The frame's own buttons and description are turned off, as the rows below bring the panel's
  // texts and buttons.
  parts.noButton = false;
  parts.size = preview ? kPreviewSize : kFullSize;
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  // Valid only after BuildFrame, which is given the panel to work on; all rows hang under this
  // box.
  GameObject* box = panel->panelGO.Get();
  // The origin is the middle of the box and y walks down from its upper edge. The full layout has
  // top 4.1 and its first row at 3.0, the preview 2.7 and 1.6.
  const float top = parts.size.y / 2;
  float y = top - 1.1f;
  // The picture on the left of the name, its tier badge on its lower corner.
  panel->mainImage = Kit::AddIcon(box, {-2.3f, y, -0.1f}, 0.75f);
  panel->tierIcon = Kit::AddIcon(box, {-2.0f, y - 0.27f, -0.15f}, 0.34f);
  panel->tierIcon->gameObject()->SetActive(false);
  panel->nameText = AddText(box, "Name", {0, y, -0.1f}, {3.6f, 0.5f}, 0.3f);
  panel->favouriteButton =
      Kit::AddButton(box, "Favourite", {2.3f, y, -0.1f}, {0.6f, 0.6f}, {0.3f, 0.3f, 0.38f, 1},
                     &panel->favouriteIcon);
  y -= 0.5f;
  panel->levelText = AddText(box, "Level", {0, y, -0.1f}, {5, 0.4f});
  y -= 0.6f;
  panel->descText = AddText(box, "Description", {0, y, -0.1f}, {5.2f, 0.7f}, 0.2f);
  y -= 0.75f;
  panel->damageTitle = AddText(box, "DamageTitle", {-1.3f, y, -0.1f}, {2.6f, 0.4f});
  panel->damageNextLabel = AddText(box, "DamageNextLabel", {1.3f, y, -0.1f}, {2.6f, 0.4f});
  y -= 0.4f;
  panel->damageCurrent = AddText(box, "DamageCurrent", {-1.3f, y, -0.1f}, {2.6f, 0.4f});
  panel->damageNext = AddText(box, "DamageNext", {1.3f, y, -0.1f}, {2.6f, 0.4f});
  y -= 0.55f;
  panel->effectTitle = AddText(box, "EffectTitle", {-1.3f, y, -0.1f}, {2.6f, 0.4f});
  panel->effectNextLabel = AddText(box, "EffectNextLabel", {1.3f, y, -0.1f}, {2.6f, 0.4f});
  y -= 0.4f;
  panel->effectCurrent = AddText(box, "EffectCurrent", {-1.3f, y, -0.1f}, {2.6f, 0.4f});
  panel->effectNext = AddText(box, "EffectNext", {1.3f, y, -0.1f}, {2.6f, 0.4f});
  y -= 0.5f;
  // Half the panel's width each: a long bonus name shrinks to its line.
  for (RichTextLabel* t : {panel->damageTitle.Get(), panel->damageNextLabel.Get(),
                           panel->damageCurrent.Get(), panel->damageNext.Get(),
                           panel->effectTitle.Get(), panel->effectNextLabel.Get(),
                           panel->effectCurrent.Get(), panel->effectNext.Get()}) {
    if (t == nullptr) continue;
    t->label()->fontSizeMax = t->label()->fontSize;
    t->label()->enableAutoSizing = true;
  }
  panel->effectDesc = AddText(box, "EffectDesc", {0, y, -0.1f}, {5.2f, 0.5f}, 0.19f);
  // The last preview row lies 4.8 below the top, at -2.1 in a box that ends at -2.7. The handles
  // set further down stay empty in a preview, so code that uses them has to allow for that.
  if (preview) return root;
  y -= 0.6f;
  panel->lifetimeRelicsLabel = AddText(box, "LifetimeLabel", {-1.3f, y, -0.1f}, {2.6f, 0.4f});
  panel->lifetimeRelicsAmount = AddText(box, "LifetimeAmount", {1.3f, y, -0.1f}, {2.6f, 0.4f});
  y -= 0.4f;
  panel->salvageValueLabel = AddText(box, "SalvageValueLabel", {-1.3f, y, -0.1f}, {2.6f, 0.4f});
  panel->salvageValueAmount = AddText(box, "SalvageValueAmount", {1.3f, y, -0.1f}, {2.6f, 0.4f});
  y -= 0.55f;
  panel->salvageTitle = AddText(box, "SalvageTitle", {-1.3f, y, -0.1f}, {2.6f, 0.4f}, 0.26f);
  panel->salvageAmount = AddText(box, "SalvageAmount", {1.3f, y, -0.1f}, {2.6f, 0.4f});
  y -= 0.5f;
  panel->salvageDesc = AddText(box, "SalvageDesc", {0, y, -0.1f}, {5.2f, 0.5f}, 0.19f);
  // Measured from the lower edge and not from the row above: -4.1 + 0.6 = -3.5. The description is
  // centred at -2.75, and with heights of 0.5 and 0.8 only 0.1 is left between them, so another
  // row needs a taller kFullSize.
  y = -top + 0.6f;
  platform::Handle<RichTextLabel> caption;
  panel->salvageButton = Kit::AddButton(box, "SalvageButton", {0, y, -0.1f}, {3.6f, 0.8f},
                                        {0.7f, 0.3f, 0.3f, 1}, &caption);
  // The caption moves up and shrinks to make room for the cost line beneath it on the same button.
  if (RichTextLabel* c = caption.Get()) {
    c->transform()->SetLocalPosition({0, 0.15f, -0.1f});
    c->label()->size = {3.4f, 0.4f};
    c->label()->fontSize = 0.22f;
  }
  panel->salvageButtonText = caption;
  if (platform::Button* b = panel->salvageButton.Get()) {
    panel->salvageButtonCost =
        AddText(b->gameObject(), "Cost", {0, -0.2f, -0.1f}, {2.6f, 0.35f}, 0.2f);
    panel->salvageDiscount =
        AddText(b->gameObject(), "Discount", {1.6f, 0.3f, -0.1f}, {0.8f, 0.3f}, 0.16f);
    // Written once here; RefreshSalvageTexts only switches the badge on or off.
    Kit::SetText(panel->salvageDiscount, "VIP");
  }
  return root;
}

namespace {

GameObject* BuildInfoPanel(GameObject* parent, bool preview) {
  return ArtifactInfoPanel::BuildLayout(
      parent, preview, preview ? "ArtifactInfoPanelPreview" : "ArtifactInfoPanel",
      [](GameObject* root) { return root->AddComponent<ArtifactInfoPanel>(); });
}

// Exists for its constructor, which runs during static initialization and ties the path to its
// builder. kPreview does the same for the other layout.
const platform::TemplateRegistration kFull(ArtifactInfoPanel::kTemplatePath,
                                           [](GameObject* p) { return BuildInfoPanel(p, false); });
const platform::TemplateRegistration kPreview(ArtifactInfoPanel::kPreviewTemplatePath,
                                              [](GameObject* p) {
                                                return BuildInfoPanel(p, true);
                                              });

}  // namespace

ArtifactInfoPanel* PanelFactory::CreateArtifactInfoPanel(ArtifactID id, bool isPreview,
                                                         std::function<void(PanelScript*)> close) {
  // One flag picks the template and goes on to Initialize, so the widgets and the texts agree on
  // the layout. The lambda captures by reference and so relies on Open running it before this
  // function returns.
  return Open<ArtifactInfoPanel>(
      {.path = isPreview ? ArtifactInfoPanel::kPreviewTemplatePath
                         : ArtifactInfoPanel::kTemplatePath,
       .close = std::move(close)},
      [&](ArtifactInfoPanel& panel) { panel.Initialize(id, isPreview); });
}
