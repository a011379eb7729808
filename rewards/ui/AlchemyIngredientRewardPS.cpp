/*
 * Dresses the reward reveal for an alchemy ingredient and switches its announcement panel on and
 * off. Build wires the parts and leaves the panel hidden; Start takes the ingredient's id from the
 * reward record, after which its colours can be looked up and the texts filled. From then on the
 * delegates connected in Awake drive it: the reveal shows the panel, the end of the effect hides
 * it and a language change rewrites the texts. The tints come from RewardRevealHooks, keyed by
 * that id.
 */
#include "rewards/ui/AlchemyIngredientRewardPS.h"

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/RevealKit.h"
#include "ui/RichTextLabel.h"

using platform::Color;
using platform::GameObject;

void AlchemyIngredientRewardPS::Awake() {
  // The handlers capture this, so their connections are kept in connections_ and dropped in
  // OnDestroy; one that outlived the component would call into a dead object.
  connections_.push_back(RevealRewardDelegate.Connect([this] { OnRevealReward(); }));
  connections_.push_back(HideRewardPSEndedDelegate.Connect([this] { OnPSEnded(); }));
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateLanguage(); }));
  }
}

void AlchemyIngredientRewardPS::OnDestroy() {
  connections_.clear();
}

void AlchemyIngredientRewardPS::Start() {
  auto* record = dynamic_cast<const AlchemyIngredientRewardAnimationInfo*>(info.get());
  // The cast gives null for a missing record as well as for one of another reward type. Returning
  // here leaves InitSetup uncalled and ingredientID empty.
  if (!record) {
    platform::LogWarning("rewards", "Alchemy Ingredient Reward PS not given ingredient info");
    return;
  }
  // The id has to be set before UpdateVisualData, which looks up both colours by it.
  ingredientID = record->ID;
  InitSetup();
  RevealKit::Show(detailsGroup, false);
  UpdateVisualData();
  UpdateLanguage();
}

void AlchemyIngredientRewardPS::UpdateVisualData() {
  const RewardRevealHooks& hooks = RewardRevealHooks::Get();
  const Color p = hooks.alchemyParticleColor(ingredientID);
  RevealKit::Tint(itemNameText.Get(), hooks.alchemyRewardTextColor(ingredientID));
  for (auto* part : {&outwardCircleEscape, &secondaryFlash}) {
    if (platform::Sprite* s = part->Get()) s->color = p;
  }
  SetGlowColor(p);
}

void AlchemyIngredientRewardPS::UpdateLanguage() {
  RevealKit::SetText(newIngredientUnlockedText, LocalizationModel::GetLocalizedString(
                                                    "ALCHEMY_REWARD_NEW_INGREDIENT_UNLOCKED"));
  RevealKit::SetText(disoveryBottomDesc,
                     LocalizationModel::GetLocalizedString("ALCHEMY_REWARD_BOTTOM_DESC"));
}

void AlchemyIngredientRewardPS::OnRevealReward() {
  RevealKit::Show(detailsGroup, true);
  if (platform::Sprite* ring = outwardCircles2.Get()) {
    ring->gameObject()->SetActive(true);
    RevealKit::Burst(ring->gameObject());
  }
  SetGlowColor(RewardRevealHooks::Get().alchemyParticleColor(ingredientID));
}

void AlchemyIngredientRewardPS::OnPSEnded() {
  RevealKit::Show(detailsGroup, false);
}

RewardPS::Dressing AlchemyIngredientRewardPS::SetTypeSpecificData(RewardAnimationType type) {
  Dressing d = RewardPS::SetTypeSpecificData(type);
  auto* record = dynamic_cast<const AlchemyIngredientRewardAnimationInfo*>(info.get());
  if (type != RewardAnimationType::AlchemyIngredientUnlock || !record) return d;
  // The id is read from the record and not from ingredientID, so this works whether or not Start
  // has filled the member.
  const Color p = RewardRevealHooks::Get().alchemyParticleColor(record->ID);
  SetGlowColor(p);
  // Only the middle ring set takes the ingredient's tint.
  if (platform::Sprite* ring = outwardCircles2.Get()) ring->color = {1, 0.8f, 0.8f, 1};
  d.imageCollection = 8;
  d.silhouetteCollection = 8;
  d.imageScale = {1.4f, 1.4f, 1};
  // An ID of "Moss" would ask for the sprite "MossWhite".
  d.whiteSpriteName = record->ID + "White";
  d.useBorder = false;
  d.shouldCrop = false;
  return d;
}

GameObject* AlchemyIngredientRewardPS::Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AlchemyIngredientRewardPS", parent);
  auto* ps = root->AddComponent<AlchemyIngredientRewardPS>();
  RewardPS::BuildParts(root, ps);
  // The ring, the flash and both texts hang under this one object, so OnRevealReward and OnPSEnded
  // switch all four by toggling detailsGroup.
  GameObject* details = RevealKit::Child(root, "Details", {0, 0, -0.2f});
  ps->detailsGroup = details;
  ps->outwardCircleEscape = RevealKit::AddSprite(details, "OutwardEscape", {0, 0, 0.5f}, {3, 3}, "ring3");
  ps->secondaryFlash = RevealKit::AddSprite(details, "SecondaryFlash", {0, 0, 0.5f}, {2, 2}, "glow");
  ps->newIngredientUnlockedText =
      RevealKit::AddText(details, "NewIngredient", {0, 1.7f, 0}, {4.6f, 0.5f}, 0.3f);
  ps->disoveryBottomDesc = RevealKit::AddText(details, "BottomDesc", {0, -1.8f, 0}, {4.6f, 0.6f}, 0.2f);
  RevealKit::Show(ps->detailsGroup, false);
  return root;
}

namespace {
// This runs during static initialisation, so TemplatePath must not lean on globals that another
// source file initialises at run time.
const platform::TemplateRegistration kIngredient(
    RewardPS::TemplatePath(RewardAnimationType::AlchemyIngredientUnlock),
    AlchemyIngredientRewardPS::Build);
}  // namespace
