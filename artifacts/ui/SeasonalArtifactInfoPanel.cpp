/*
 * Answers the base info panel's questions about costs, relics, damage and visuals from
 * SeasonalArtifactModel, so the inherited layout and flow run on seasonal data. The model is
 * looked up on each call and may be absent: queries then return zero, null, false or a default
 * bonus type, and actions do nothing. The effect line takes its number from StatsTrackedBonusModel
 * through Counted, and falls back to the base text for bonuses that count nothing. The template
 * registered near the end builds the widgets, and the factory function opens that template and
 * calls Initialize, which applies the category's colours.
 */
#include "artifacts/ui/SeasonalArtifactInfoPanel.h"

#include "artifacts/SeasonalArtifactModel.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/io/Templates.h"
#include "player/bonus/StatsTrackedBonusModel.h"
#include "prestige/PrestigePanelType.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"

namespace Kit = ArtifactUiKit;

namespace {

// Alpha is passed apart from the colour, so one visual colour can serve both at its own opacity
// and half transparent.
platform::Color ToColor(const ArtifactTierVisualData::Rgba& c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}

}  // namespace

std::string SeasonalArtifactInfoPanel::TextSprite() const {
  return ZVConst::TEXT_SPRITE_SEASONAL_RELIC();
}
// The model decides which bonus carries the damage; the constant is only the fallback while there
// is no model.
BonusType SeasonalArtifactInfoPanel::BonusDamageType() const {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  return model ? model->DamageBonusType() : BonusType::SeasonalArtifactDamage;
}
ArtifactInfo* SeasonalArtifactInfoPanel::GetArtifactInfo(ArtifactID id) const {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  return model ? model->GetArtifactInfo(id) : nullptr;
}
const ArtifactTierVisualData* SeasonalArtifactInfoPanel::GetVisualData(
    const ArtifactInfo& info) const {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  return model ? model->GetArtifactVisualData(info) : nullptr;
}
ZVDouble SeasonalArtifactInfoPanel::GetSalvageRelics(ArtifactID id,
                                                     bool forceAddRelicsSpent) const {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  return model ? model->GetSalvageRelics(id, forceAddRelicsSpent) : ZVDouble::Zero;
}
int SeasonalArtifactInfoPanel::GetSalvageCost(ArtifactID id, bool hasSalvageDiscount) const {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  return model ? model->GetSalvageCost(id, hasSalvageDiscount) : 0;
}
bool SeasonalArtifactInfoPanel::DidDiscoverAll() const {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  return model && model->DidDiscoverAll();
}
ZVDouble SeasonalArtifactInfoPanel::GetLifetimeRelics() const {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  return model ? model->GetLifetimeRelics() : ZVDouble::Zero;
}
// Without a model onSuccess is never run, so a caller must not count on it to finish its own work.
// SalvageArtifact behaves the same way.
void SeasonalArtifactInfoPanel::DisenchantArtifact(ArtifactID id,
                                                   std::function<void()> onSuccess) {
  if (SeasonalArtifactModel* model = SeasonalArtifactModel::instance()) {
    model->DisenchantArtifact(id, std::move(onSuccess));
  }
}
void SeasonalArtifactInfoPanel::SalvageArtifact(ArtifactID id, std::function<void()> onSuccess) {
  if (SeasonalArtifactModel* model = SeasonalArtifactModel::instance()) {
    model->SalvageArtifact(id, std::move(onSuccess));
  }
}
// Uses the monument the panel currently shows, so this has no effect before Initialize has found a
// record.
void SeasonalArtifactInfoPanel::SetUpDelayedDisenchantOrSalvage(PrestigePanelType type) {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  if (model && artifactInfo) model->SetUpDelayedDisenchantOrSalvage(artifactInfo->artifactID, type);
}

// Folds "counts nothing" into 0. Use Counted where a plain bonus must be told apart from a count
// that is still zero.
long long SeasonalArtifactInfoPanel::TrackedCount(BonusType type) {
  return Counted(type).value_or(0);
}

// Works in two passes. The first switch decides whether the type counts anything, which gives
// nullopt for a plain bonus and 0 for a counting bonus without the stats model. The second reads
// the matching counter. A new counting type belongs in both switches: listed only in the second it
// still gives nullopt, listed only in the first it gives 0.
std::optional<long long> SeasonalArtifactInfoPanel::Counted(BonusType type) {
  StatsTrackedBonusModel* stats = StatsTrackedBonusModel::instance();
  switch (type) {
    case BonusType::AllDamagePerSeasonDay:
    case BonusType::CritDamagePerSeasonDay:
    case BonusType::JackpotGoldPerSeasonDay:
    case BonusType::UltraDaggerDamagePerSeasonDay:
    case BonusType::CannonDamagePerSeasonGorak:
    case BonusType::ClanShipDamagePerSeasonGorak:
    case BonusType::DamagePerMaxStage:
    case BonusType::GoldAllPerPrestigeRadeduvoze:
    case BonusType::GoldAllPerPrestigeSecond:
    case BonusType::GoldAllPerSeasonRadeduvoze:
    case BonusType::GoldAllPerSeasonPrestige:
    case BonusType::TapDamagePerSeasonPrestige:
    case BonusType::JackpotGoldPerPrestigeFairy:
    case BonusType::PetDamagePerPrestigeTap:
    case BonusType::TwilightBoostPerSeasonFairy:
      if (!stats) return 0;
      break;
    default:
      return std::nullopt;
  }
  // stats is non-null from here on, because the first switch has returned in both other cases.
  switch (type) {
    case BonusType::AllDamagePerSeasonDay:
    case BonusType::CritDamagePerSeasonDay:
    case BonusType::JackpotGoldPerSeasonDay:
    case BonusType::UltraDaggerDamagePerSeasonDay:
      return stats->NumberOfSeasonDays();
    case BonusType::CannonDamagePerSeasonGorak:
    case BonusType::ClanShipDamagePerSeasonGorak:
      return stats->NumberOfGoraksDefeatedPerSeason();
    case BonusType::DamagePerMaxStage:
      return stats->MaxStageSeason();
    case BonusType::GoldAllPerPrestigeRadeduvoze:
      return stats->NumberOfRadeduvozePerPrestige();
    case BonusType::GoldAllPerPrestigeSecond:
      return stats->SecondsSincePrestige();
    case BonusType::GoldAllPerSeasonRadeduvoze:
      return stats->NumberOfRadeduvozeDefeatedPerSeason();
    case BonusType::GoldAllPerSeasonPrestige:
    case BonusType::TapDamagePerSeasonPrestige:
      return stats->NumberOfPrestigePerSeason();
    case BonusType::JackpotGoldPerPrestigeFairy:
      return stats->NumberOfFairyTappedPerPrestige();
    case BonusType::PetDamagePerPrestigeTap:
      return stats->NumberOfTapsPerPrestige();
    case BonusType::TwilightBoostPerSeasonFairy:
      return stats->NumberOfFairyTappedPerSeason();
    default:
      return 0;
  }
}

// The localization key is built from the bonus's enum name. A tracked count of 12 for
// AllDamagePerSeasonDay looks up "BONUS_DESC_AllDamagePerSeasonDay" and fills in 12 in the short
// number format.
std::string SeasonalArtifactInfoPanel::GetBonusEffectString() const {
  if (!artifactInfo) return "";
  // A monument of a plain bonus counts nothing: its line names the bonus, as a regular
  // artifact's does, where the count's 0 read "Multiplies 0".
  const std::optional<long long> count = Counted(artifactInfo->bonusType);
  if (!count) return ArtifactInfoPanel::GetBonusEffectString();
  const std::string type(EnumName(artifactInfo->bonusType));
  return LocalizationModel::GetLocalizedStringFormat(
      "BONUS_DESC_" + type, ZVTool::ShowDoubleInShortString(ZVDouble(static_cast<double>(*count))));
}

// The base call comes first, since the colouring below reads artifactInfo. If the record or its
// visual data is missing, the colours keep the values they had, white on a new panel.
void SeasonalArtifactInfoPanel::Initialize(ArtifactID artifactID, bool preview) {
  ArtifactInfoPanel::Initialize(artifactID, preview);
  if (!artifactInfo) return;
  const ArtifactTierVisualData* visual = GetVisualData(*artifactInfo);
  if (!visual) return;
  // The banner, the name and the icon border share nameColor, but the banner is fixed at half
  // opacity while the others keep the visual's own alpha.
  titleBannerColor = ToColor(visual->nameColor, 0.5f);
  subTitleColor = ToColor(visual->nameBgColor, visual->nameBgColor.a);
  iconBorderColor = ToColor(visual->nameColor, visual->nameColor.a);
  if (RichTextLabel* t = artifactSubTitle.Get()) t->label()->color = subTitleColor;
  if (RichTextLabel* t = nameText.Get()) t->label()->color = iconBorderColor;
  emblemSprite = "iconSeasonalArtifactCatagory" + std::string(EnumName(artifactInfo->CategoryID));
}

// The subtitle is written after the base texts and again on each refresh. Its key ends in the
// category's enum name.
void SeasonalArtifactInfoPanel::RefreshArtifactInfoText() {
  ArtifactInfoPanel::RefreshArtifactInfoText();
  if (!artifactInfo) return;
  Kit::SetText(artifactSubTitle,
               Kit::L("SEASONAL_ARTIFACT_CATEGORY_" +
                      std::string(EnumName(artifactInfo->CategoryID))));
}

namespace {

// BuildLayout creates the shared widgets and calls the lambda to add the panel component. The
// lambda also stores the pointer in the local variable, which is how the code after the call can
// reach the seasonal panel.
platform::GameObject* BuildSeasonalInfoPanel(platform::GameObject* parent) {
  SeasonalArtifactInfoPanel* panel = nullptr;
  platform::GameObject* root = ArtifactInfoPanel::BuildLayout(
      parent, false, "SeasonalArtifactInfoPanel", [&panel](platform::GameObject* go) {
        panel = go->AddComponent<SeasonalArtifactInfoPanel>();
        return panel;
      });
  // Without the component there is nothing to attach a subtitle to, so whatever root was made is
  // returned as it is.
  if (!root || !panel) return root;
  // The category sits under the name.
  if (platform::GameObject* box = panel->panelGO.Get()) {
    if (RichTextLabel* name = panel->nameText.Get()) {
      const platform::Vector3 at = name->transform()->localPosition();
      // The place is derived from the name label, 0.28 lower at the same x and depth, so the
      // subtitle follows if the shared layout moves the name. A name at y 2.0 puts it at 1.72.
      panel->artifactSubTitle =
          Kit::AddText(box, "SubTitle", {at.x, at.y - 0.28f, at.z}, {3.6f, 0.26f}, 0.17f);
    }
  }
  return root;
}

// Ties the template path to its builder during static initialisation.
// CreateSeasonalArtifactInfoPanel opens by the same constant, so the two can't drift apart.
const platform::TemplateRegistration kSeasonalInfo(SeasonalArtifactInfoPanel::kSeasonalTemplatePath,
                                                   BuildSeasonalInfoPanel);

}  // namespace

SeasonalArtifactInfoPanel* PanelFactory::CreateSeasonalArtifactInfoPanel(
    ArtifactID id, std::function<void(PanelScript*)> close) {
  return Open<SeasonalArtifactInfoPanel>(
      {.path = SeasonalArtifactInfoPanel::kSeasonalTemplatePath, .close = std::move(close)},
      [&](SeasonalArtifactInfoPanel& panel) { panel.Initialize(id, false); });
}
