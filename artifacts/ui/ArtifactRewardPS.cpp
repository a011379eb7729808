/*
 * Builds two reward reveals and registers their templates, so that a reward type's path yields a
 * ready object tree. Build creates the component and its parts with the artifact panel hidden;
 * Awake connects the reveal, end and language delegates; Start resolves the record to an
 * ArtifactInfo and then fills in colours and texts. The handlers afterwards only show, hide or
 * recolour those parts. artifactInfo and visualData are the shared state: either may be null, and
 * each method that reads them checks first or runs after a check.
 */
#include "artifacts/ui/ArtifactRewardPS.h"

#include "artifacts/ArtifactInfo.h"
#include "artifacts/ArtifactModelBase.h"
#include "artifacts/ArtifactRewardAnimationInfo.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusModel.h"
#include "rewards/ui/RevealKit.h"
#include "ui/RichTextLabel.h"

using platform::Color;
using platform::GameObject;

namespace {

// Logged for both reveal classes through SetupArtifactInfo; the wrong-record test looks for this
// exact text.
constexpr const char* kWrongRecord = "Artifact Reward PS not given artifact info";

Color C(const ArtifactTierVisualData::Rgba& c) {
  return {c.r, c.g, c.b, c.a};
}
// Takes channels from 0 to 255 and gives an opaque colour with channels from 0 to 1: 204, 102, 102
// becomes 0.8, 0.4, 0.4.
Color Rgb(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}
std::string L(const std::string& id) {
  return LocalizationModel::GetLocalizedString(id);
}
// Gives an empty string when there is no BonusModel, so a label is then set to blank rather than
// the call failing.
std::string BonusText(const ZVDouble& amount, BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonusDisplayStringPrefix(amount, type, "", true) : std::string();
}
// Replaces the whole colour, alpha included, so nothing of the colour given at build time remains.
// An empty handle is skipped, which lets callers tint optional parts such as emblemBanner without
// asking whether they were built.
void Tint(const platform::Handle<platform::Sprite>& s, const Color& c) {
  if (platform::Sprite* sprite = s.Get()) sprite->color = c;
}

// The record's artifact, when the record is of the kind's records.
ArtifactID RecordedArtifact(const RewardAnimationInfo* record, bool seasonal) {
  // The two record classes are told apart by dynamic_cast, not by the record's type value. A null
  // record or one of the other class fails the cast and comes out as ArtifactID::None, which
  // SetupArtifactInfo treats as no artifact.
  if (seasonal) {
    auto* monument = dynamic_cast<const SeasonalArtifactRewardAnimationInfo*>(record);
    return monument ? monument->ID : ArtifactID::None;
  }
  auto* artifact = dynamic_cast<const ArtifactRewardAnimationInfo*>(record);
  return artifact ? artifact->ID : ArtifactID::None;
}

// The artifact kinds' shared dressing.
RewardPS::Dressing DressArtifact(RewardPS::Dressing d, int collection, float scale,
                                 const char* silhouette) {
  // Works on a copy of the dressing that the base class made, so fields not named here keep their
  // base values.
  d.imageCollection = collection;
  d.imageScale = {scale, scale, 1};
  d.whiteSpriteName = silhouette;
  d.useBorder = true;
  d.shouldCrop = false;
  return d;
}

}  // namespace

// ---- ArtifactRevealPS ----

void ArtifactRevealPS::Awake() {
  // OnRevealReward, OnPSEnded and UpdateLanguage are virtual, so these connections reach the
  // derived reveal's versions. A language change may arrive before Start has found the artifact;
  // both UpdateLanguage versions return early in that case.
  connections_.push_back(RevealRewardDelegate.Connect([this] { OnRevealReward(); }));
  connections_.push_back(HideRewardPSEndedDelegate.Connect([this] { OnPSEnded(); }));
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateLanguage(); }));
  }
}

// The connected lambdas capture this, so the connections are dropped together with the object
// rather than left to call into it.
void ArtifactRevealPS::OnDestroy() {
  connections_.clear();
}

// Must succeed before LoadVisualData can do anything. Three cases end in the warning and false:
// the kind has no model, the record yields no ID, or the model has no info for that ID.
bool ArtifactRevealPS::SetupArtifactInfo() {
  ArtifactModelBase* model = kind.model();
  const ArtifactID id = RecordedArtifact(info.get(), kind.seasonal);
  // The conditional covers the whole && expression, so GetArtifactInfo is called only with a model
  // and a real ID. artifactInfo is assigned either way, and a failed lookup leaves it null rather
  // than stale.
  artifactInfo = model && id != ArtifactID::None ? model->GetArtifactInfo(id) : nullptr;
  if (!artifactInfo) {
    platform::LogWarning("artifacts", kWrongRecord);
    return false;
  }
  return true;
}

// Gives false both without an artifact and without colours for it; the UpdateVisualData methods
// then leave the parts in the colours they already have.
bool ArtifactRevealPS::LoadVisualData() {
  if (!artifactInfo) return false;
  ArtifactModelBase* model = kind.model();
  visualData = model ? model->GetArtifactVisualData(*artifactInfo) : nullptr;
  return visualData != nullptr;
}

// ---- ArtifactRewardPS ----

std::string ArtifactRewardPS::TierIconName() const {
  // Empty without an artifact. A plain artifact of tier letter C gives "iconArtifactTier-C";
  // enchantment inserts its word before the dash.
  if (!artifactInfo) return {};
  return std::string("iconArtifactTier") + (artifactInfo->IsEnchanted() ? "Enchanted" : "") + "-" +
         artifactInfo->TierLetter();
}

void ArtifactRewardPS::Start() {
  // Without its artifact the reveal still runs, as the plain reveal of the record.
  if (!SetupArtifactInfo()) return;
  InitSetup();
  for (auto* part : {&Border, &EnchantedBorder}) RevealKit::Show(*part, false);
  // Shown apart from the loop above because a braced list needs elements of one type, and these
  // handles point to a GameObject and a label, not to sprites.
  RevealKit::Show(ArtifactDetailsGroup, false);
  RevealKit::Show(enchantedText, false);
  // The badge is the artifact sheet's: the reveal's own sheet has none.
  ArtifactUiKit::SetTierBadge(iconTier.Get(), artifactInfo->Tier, artifactInfo->IsEnchanted());
  UpdateVisualData();
  UpdateLanguage();
}

// Runs from Start and again on each language change, so it must rebuild every text from
// artifactInfo and keep nothing from the previous language.
void ArtifactRewardPS::UpdateLanguage() {
  if (!artifactInfo) return;
  // The enum's name is part of the localization key, so renaming an ArtifactID value also changes
  // the key looked up here. The bonus type's name is used the same way below.
  const std::string id(EnumName(artifactInfo->artifactID));
  RevealKit::SetText(artifactDesc, L("ARTIFACT_DESC_" + id));
  RevealKit::SetText(effectAmountVal,
                     BonusText(artifactInfo->totalEffectBonus, artifactInfo->bonusType));
  RevealKit::SetText(effectAmountDesc, L("BONUS_" + std::string(EnumName(artifactInfo->bonusType))));
  RevealKit::SetText(enchantedText, L("ENCHANTED"));
  // From and To ask for the bonus at the same level and differ only in the enchantment flag, so
  // the pair shows what enchanting alone changes.
  RevealKit::SetText(enchantedTextFrom,
                     BonusText(artifactInfo->GetEffectBonus(artifactInfo->level, false),
                               artifactInfo->bonusType));
  RevealKit::SetText(enchantedTextTo,
                     BonusText(artifactInfo->GetEffectBonus(artifactInfo->level, true),
                               artifactInfo->bonusType));
}

void ArtifactRewardPS::UpdateVisualData() {
  // Also fills visualData, which OnRevealReward later reads for the glow.
  if (!LoadVisualData()) return;
  Tint(frontDecorL, C(visualData->TopDecorLighterColor));
  Tint(frontDecorR, C(visualData->TopDecorLighterColor));
  Tint(backDecorL, C(visualData->TopDecorDarkerColor));
  Tint(backDecorR, C(visualData->TopDecorDarkerColor));
  RevealKit::Tint(effectAmountDesc.Get(), C(visualData->EffectDescTextColor));
  Tint(effectGroupBox, C(visualData->EffectDescTextColor));
  RevealKit::Tint(itemNameText.Get(), C(visualData->nameColor));
  Tint(borderJewels, C(visualData->nameColor));
  // Listed by pointer so that the loop reaches the handles themselves without copying them.
  for (auto* ps : {&artifactOutwardCircleEscape, &artifactSecondaryFlash,
                   &artifactEnchantedOutwardCircleEscape, &artifactEnchantedSecondaryFlash,
                   &artifactEnchantedSparkles}) {
    Tint(*ps, C(visualData->PSEffectsColor));
  }
  // The category emblem, tinted like the monument's name.
  Tint(emblemBanner, C(visualData->nameColor));
}

void ArtifactRewardPS::OnRevealReward() {
  // Without an artifact this is false, so the plain look is chosen.
  const bool enchanted = artifactInfo && artifactInfo->IsEnchanted();
  RevealKit::Show(ArtifactDetailsGroup, true);
  RevealKit::Show(Border, !enchanted);
  // The single effect value and the from-and-to pair exclude each other: an enchanted artifact
  // shows the change in its bonus instead of one number.
  RevealKit::Show(effectAmountVal, !enchanted);
  RevealKit::Show(EnchantedBorder, enchanted);
  RevealKit::Show(enchantedText, enchanted);
  RevealKit::Show(enchantedTextGroup, enchanted);
  RevealKit::Show(outwardCircles2, !enchanted);
  RevealKit::Show(outwardCircles3, enchanted);
  // The artifact's own glow takes over from the fixed colour chosen in SetTypeSpecificData;
  // without visualData the glow is left as it was.
  if (visualData) SetGlowColor(C(visualData->mainGlowColor));
}

void ArtifactRewardPS::OnPSEnded() {
  // The texts, tier badge and decorations are children of this group and vanish with it. The two
  // borders hang from the root, so they need hiding on their own.
  RevealKit::Show(ArtifactDetailsGroup, false);
  RevealKit::Show(Border, false);
  RevealKit::Show(EnchantedBorder, false);
}

RewardPS::Dressing ArtifactRewardPS::SetTypeSpecificData(RewardAnimationType type) {
  Dressing d = RewardPS::SetTypeSpecificData(type);
  // A type other than the kind's own keeps the base dressing and colours untouched. This makes
  // kind.reveal.type the link between the registered template and its look.
  if (type != kind.reveal.type) return d;
  SetGlowColor(Rgb(204, 102, 102));
  SetRingColor(Rgb(255, 204, 204));
  return DressArtifact(d, kind.reveal.imageCollection, kind.reveal.imageScale,
                       kind.reveal.silhouette);
}

void ArtifactRewardPS::BuildArtifactParts(GameObject* root, ArtifactRewardPS* ps) {
  using RevealKit::AddSprite;
  using RevealKit::AddText;
  // Comes first so that the two sheet assignments below have the last word over whatever the base
  // sets up.
  RewardPS::BuildParts(root, ps);
  // The artifacts' and monuments' pictures are the artifact art's.
  ps->spriteCollections[1] = ArtifactUiKit::kArtifactCollection;
  ps->spriteCollections[9] = ArtifactUiKit::kArtifactCollection;
  ps->Border = AddSprite(root, "ArtifactBorder", {0, 0, -0.1f}, {1.6f, 1.6f}, "border");
  // Uses the same sprite as the plain border, set apart by a slightly larger size and its own
  // colour; OnRevealReward shows one of the two.
  ps->EnchantedBorder = AddSprite(root, "EnchantedBorder", {0, 0, -0.1f}, {1.7f, 1.7f}, "border",
                                  {0.85f, 0.55f, 1, 1});
  // Offsets of the children count from this group, which sits 2 below the root's centre: the tier
  // badge at 3.7 ends up 1.7 above the centre, and the description at 0.35 ends up 1.65 below it.
  GameObject* details = RevealKit::Child(root, "ArtifactDetails", {0, -2.0f, -0.2f});
  ps->ArtifactDetailsGroup = details;
  ps->frontDecorL = AddSprite(details, "FrontDecorL", {-2.1f, 0.1f, 0}, {0.4f, 0.9f}, "backingSquare");
  ps->frontDecorR = AddSprite(details, "FrontDecorR", {2.1f, 0.1f, 0}, {0.4f, 0.9f}, "backingSquare");
  ps->backDecorL = AddSprite(details, "BackDecorL", {-2.3f, 0.1f, 0.05f}, {0.3f, 0.7f}, "backingSquare");
  ps->backDecorR = AddSprite(details, "BackDecorR", {2.3f, 0.1f, 0.05f}, {0.3f, 0.7f}, "backingSquare");
  ps->iconTier = AddSprite(details, "IconTier", {0, 3.7f, 0}, {0.5f, 0.5f}, "backingCircle");
  ps->artifactDesc = AddText(details, "ArtifactDesc", {0, 0.35f, 0}, {4.0f, 0.6f}, 0.18f);
  ps->effectGroupBox = AddSprite(details, "EffectGroupBox", {0, -0.35f, 0.05f}, {3.8f, 0.5f},
                                 "backingSquare", {1, 1, 1, 0.35f});
  ps->borderJewels = AddSprite(details, "BorderJewels", {0, 3.0f, 0.05f}, {0.3f, 0.3f}, "backingCircle");
  ps->effectAmountVal = AddText(details, "EffectAmount", {-1.0f, -0.35f, 0}, {1.6f, 0.4f}, 0.22f);
  ps->effectAmountDesc = AddText(details, "EffectDesc", {0.8f, -0.35f, 0}, {2.2f, 0.4f}, 0.2f);
  ps->enchantedText = AddText(details, "EnchantedText", {0, 3.4f, 0}, {3, 0.4f}, 0.24f);
  // A group of its own lets OnRevealReward switch both values and the arrow with one call.
  GameObject* enchanted = RevealKit::Child(details, "EnchantedTextGroup", {0, -0.85f, 0});
  ps->enchantedTextGroup = enchanted;
  ps->enchantedTextFrom = AddText(enchanted, "From", {-1.0f, 0, 0}, {1.6f, 0.4f}, 0.2f);
  ps->enchantedArrow = AddSprite(enchanted, "Arrow", {0, 0, 0}, {0.3f, 0.3f}, "backingCircle");
  ps->enchantedTextTo = AddText(enchanted, "To", {1.0f, 0, 0}, {1.6f, 0.4f}, 0.2f);
  ps->artifactOutwardCircleEscape = AddSprite(root, "ArtifactEscape", {0, 0, 0.45f}, {3, 3}, "ring3");
  ps->artifactSecondaryFlash = AddSprite(root, "ArtifactFlash", {0, 0, 0.45f}, {2.2f, 2.2f}, "glow");
  ps->artifactEnchantedOutwardCircleEscape =
      AddSprite(root, "EnchantedEscape", {0, 0, 0.45f}, {3.2f, 3.2f}, "ring3");
  ps->artifactEnchantedSecondaryFlash =
      AddSprite(root, "EnchantedFlash", {0, 0, 0.45f}, {2.4f, 2.4f}, "glow");
  ps->artifactEnchantedSparkles = AddSprite(root, "EnchantedSparkles", {0, 0, 0.45f}, {2, 2}, "ring2");
  // Hidden here as well as in Start because Start returns early when the record gives no artifact,
  // and the parts must not be visible before the reveal then either.
  for (auto* part : {&ps->artifactOutwardCircleEscape, &ps->artifactSecondaryFlash,
                     &ps->artifactEnchantedOutwardCircleEscape,
                     &ps->artifactEnchantedSecondaryFlash, &ps->artifactEnchantedSparkles,
                     &ps->Border, &ps->EnchantedBorder}) {
    RevealKit::Show(*part, false);
  }
  RevealKit::Show(ps->ArtifactDetailsGroup, false);
}

// The component keeps a reference to the kind, not a copy, so the kind must outlive the reveal.
GameObject* ArtifactRewardPS::Build(GameObject* parent, const ArtifactKind& kind) {
  // Lives until the function returns, so it spans both the component's creation and the filling of
  // its handles.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(kind.reveal.name, parent);
  auto* ps = root->AddComponent<ArtifactRewardPS>(kind);
  BuildArtifactParts(root, ps);
  // Has to follow BuildArtifactParts, which creates the details group used as the parent. As a
  // child of that group the emblem appears and disappears with the panel.
  if (kind.reveal.emblem) {
    ps->emblemBanner = RevealKit::AddSprite(ps->ArtifactDetailsGroup.Get(), "EmblemBanner",
                                            {0, 2.9f, 0}, {0.6f, 0.8f}, "backingSquare");
  }
  return root;
}

// ---- ArtifactBulkRewardPS ----

void ArtifactBulkRewardPS::Start() {
  if (!SetupArtifactInfo()) return;
  InitSetup();
  RevealKit::Show(artifactDetailsGroup, false);
  UpdateVisualData();
  UpdateLanguage();
}

void ArtifactBulkRewardPS::UpdateLanguage() {
  if (!artifactInfo) return;
  // One label carries both the value and the bonus name, joined by a space, where the single
  // reveal has a label for each.
  RevealKit::SetText(effectAmountVal,
                     BonusText(artifactInfo->totalEffectBonus, artifactInfo->bonusType) + " " +
                         L("BONUS_" + std::string(EnumName(artifactInfo->bonusType))));
}

void ArtifactBulkRewardPS::UpdateVisualData() {
  if (!LoadVisualData()) return;
  RevealKit::Tint(itemNameText.Get(), C(visualData->nameColor));
  Tint(border, C(visualData->nameColor));
  Tint(tierImage, C(visualData->nameColor));
  Tint(effectGroupBox, C(visualData->EffectDescTextColor));
  Tint(artifactOutwardCircleEscape, C(visualData->PSEffectsColor));
  Tint(artifactSecondaryFlash, C(visualData->PSEffectsColor));
}

void ArtifactBulkRewardPS::OnRevealReward() {
  RevealKit::Show(artifactDetailsGroup, true);
  // There is no plain counterpart to swap in: a row without enchantment, or without an artifact,
  // just leaves this border hidden.
  RevealKit::Show(artifactEnchantedBorder, artifactInfo && artifactInfo->IsEnchanted());
  if (visualData) SetGlowColor(C(visualData->mainGlowColor));
}

void ArtifactBulkRewardPS::OnPSEnded() {
  RevealKit::Show(artifactDetailsGroup, false);
  RevealKit::Show(artifactEnchantedBorder, false);
}

RewardPS::Dressing ArtifactBulkRewardPS::SetTypeSpecificData(RewardAnimationType type) {
  Dressing d = RewardPS::SetTypeSpecificData(type);
  // Accepts the single artifact type as well as the bulk one; both get the row's look.
  if (type != RewardAnimationType::Artifact && type != RewardAnimationType::ArtifactBulk) return d;
  SetGlowColor(Rgb(204, 102, 102));
  SetRingColor(Rgb(255, 204, 204));
  // The image scale is fixed at 1 instead of the kind's value, which the tests put at 1.78 for
  // regular artifacts, so the picture stays small enough for a row.
  return DressArtifact(d, 1, 1, "artifactSilhouette");
}

GameObject* ArtifactBulkRewardPS::Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ArtifactBulkRewardPS", parent);
  auto* ps = root->AddComponent<ArtifactBulkRewardPS>();
  RewardPS::BuildParts(root, ps);
  ps->spriteCollections[1] = RevealKit::kCollection;
  // A row: the image on the left, the name and effect to its right.
  for (platform::Handle<platform::Sprite>* part :
       {&ps->whiteImageSprite, &ps->border, &ps->backgroundGlowSprite, &ps->outwardCircles,
        &ps->outwardCircles2, &ps->outwardCircles3, &ps->inwardCircles, &ps->flashCircleSprite}) {
    if (platform::Sprite* s = part->Get()) {
      // Only x changes; y and z are carried over so the layers keep their order in depth. The
      // scale is set outright to 0.7, not multiplied into the old one.
      platform::Vector3 at = s->transform()->localPosition();
      s->transform()->SetLocalPosition({-1.6f, at.y, at.z});
      s->transform()->SetLocalScale({0.7f, 0.7f, 1});
    }
  }
  if (RichTextLabel* name = ps->itemNameText.Get()) {
    name->transform()->SetLocalPosition({0.5f, 0.2f, -0.2f});
    name->label()->size = {3.2f, 0.4f};
  }
  GameObject* details = RevealKit::Child(root, "ArtifactDetails", {0.5f, -0.2f, -0.2f});
  ps->artifactDetailsGroup = details;
  ps->effectGroupBox = RevealKit::AddSprite(details, "EffectBox", {0, 0, 0.05f}, {3.2f, 0.4f},
                                            "backingSquare", {1, 1, 1, 0.3f});
  ps->effectAmountVal = RevealKit::AddText(details, "EffectAmount", {0, 0, 0}, {3.1f, 0.4f}, 0.18f);
  // Attached to the root rather than the details group, so hiding the panel does not hide it.
  ps->tierImage = RevealKit::AddSprite(root, "TierImage", {-2.2f, 0.35f, -0.2f}, {0.3f, 0.3f},
                                       "backingCircle");
  // Sits at x -1.6, the same place the image parts were moved to above, so that it frames the
  // picture.
  ps->artifactEnchantedBorder = RevealKit::AddSprite(root, "EnchantedBorder", {-1.6f, 0, -0.1f},
                                                     {1.1f, 1.1f}, "border", {0.85f, 0.55f, 1, 1});
  ps->artifactOutwardCircleEscape = RevealKit::AddSprite(root, "Escape", {-1.6f, 0, 0.45f}, {2, 2}, "ring3");
  ps->artifactSecondaryFlash = RevealKit::AddSprite(root, "Flash2", {-1.6f, 0, 0.45f}, {1.6f, 1.6f}, "glow");
  for (auto* part : {&ps->artifactEnchantedBorder, &ps->artifactOutwardCircleEscape,
                     &ps->artifactSecondaryFlash}) {
    RevealKit::Show(*part, false);
  }
  RevealKit::Show(ps->artifactDetailsGroup, false);
  return root;
}

namespace {
// These objects register the templates while the program's statics are initialised, so
// ArtifactKind::Regular() and Seasonal() must be usable that early. Each path is derived from the
// same reveal type that SetTypeSpecificData compares against.
const platform::TemplateRegistration kArtifact(
    RewardPS::TemplatePath(ArtifactKind::Regular().reveal.type),
    [](GameObject* parent) { return ArtifactRewardPS::Build(parent, ArtifactKind::Regular()); });
const platform::TemplateRegistration kSeasonal(
    RewardPS::TemplatePath(ArtifactKind::Seasonal().reveal.type),
    [](GameObject* parent) { return ArtifactRewardPS::Build(parent, ArtifactKind::Seasonal()); });
// Build can be passed directly because it takes only the parent; the two above need a lambda to
// supply their kind.
const platform::TemplateRegistration kBulk(
    RewardPS::TemplatePath(RewardAnimationType::ArtifactBulk), ArtifactBulkRewardPS::Build);
}  // namespace
