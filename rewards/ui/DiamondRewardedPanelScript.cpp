/*
 * Builds the alert for granted diamonds and makes it reachable from the player model. Two statics
 * run at load time: one registers the builder under the panel's path, the other gives PlayerHooks
 * a function that opens the panel. A call then goes through the factory, which opens that path and
 * fills the panel with Initialize.
 */
#include "rewards/ui/DiamondRewardedPanelScript.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "player/model/PlayerHooks.h"
#include "rewards/ui/RevealKit.h"
#include "ui/CurrencyDisplay.h"
#include "ui/PanelTemplates.h"

void DiamondRewardedPanelScript::Initialize(int rewardedAmount) {
  SetTitle("DIAMOND_REWARDED_TITLE");
  // The amount and the diamond tag go in as one argument, separated by a space.
  SetDescription(LocalizationModel::GetLocalizedStringFormat(
      "DIAMOND_REWARDED", std::to_string(rewardedAmount) + " " + ZVConst::TEXT_SPRITE_DIAMOND()));
  SetYesButtonText("OKAY");
  // Challenge mode swaps the picture for the challenge sheet's; without an icon the texts still
  // stand.
  if (ZVConst::IsInChallengeMode()) {
    if (platform::Sprite* icon = headerIcon.Get()) {
      icon->SetSprite(platform::SpriteCollection::Get(std::string(CurrencySprites::kChallengeCollection)),
                      "diamondCT");
    }
  }
}

DiamondRewardedPanelScript* PanelFactory::CreateDiamondRewardedPanel(int amount) {
  return Open<DiamondRewardedPanelScript>(
      {.path = DiamondRewardedPanelScript::kPath},
      [amount](DiamondRewardedPanelScript& panel) { panel.Initialize(amount); });
}

namespace {

using platform::GameObject;

GameObject* BuildDiamondRewardedPanel(GameObject* parent) {
  // Holds back Awake until the whole panel is put together.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("DiamondRewardedPanel", parent);
  auto* panel = root->AddComponent<DiamondRewardedPanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.0f, 4.2f};
  // An alert of news: only its OKAY closes it, there is nothing to cancel.
  parts.noButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  platform::Sprite* icon = RevealKit::AddSprite(panel->panelGO.Get(), "HeaderIcon",
                                                {0, 2.1f, -0.2f}, {1.0f, 1.0f}, "diamondReward");
  icon->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // Initialize reaches the picture through this handle alone.
  panel->headerIcon = icon;
  return root;
}

const platform::TemplateRegistration kPanel(DiamondRewardedPanelScript::kPath,
                                            BuildDiamondRewardedPanel);

// The player model opens the alert when a diamond sync finds diamonds the server granted.
const bool kFilled = [] {
  // Through the hook the player model can open the alert without depending on this UI code.
  PlayerHooks::Get().openDiamondRewardPanel = [](int amount) {
    PanelFactory::CreateDiamondRewardedPanel(amount);
  };
  return true;
}();

}  // namespace
