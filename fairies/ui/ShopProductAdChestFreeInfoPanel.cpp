/*
 * Shows the free chest's rewards and picture and claims the chest when the collect button is
 * pressed. The template function at the end builds the parts, the factory opens the panel by the
 * same path and calls Init, and Init fills the parts from the tier model. A press sends the claim
 * to the model, whose callback hands the grant to the opening animation and then closes the panel.
 */
#include "fairies/ui/ShopProductAdChestFreeInfoPanel.h"

#include <utility>

#include "fairies/ui/AdChestAnimations.h"
#include "fairies/ui/ShopAdChestRewardList.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

void ShopProductAdChestFreeInfoPanel::Init() {
  SetTitle("FREE_AD_CHEST_TITLE");
  SetDescription("FREE_AD_CHEST_INFO_PANEL_DESC");
  const ShopAdChestTierModel* model = ShopAdChestTierModel::instance();
  // Without a model a default AdChestInfo supplies the tier, so the panel still opens.
  const AdChestInfo chest =
      model ? model->GetVideoChestInfo(VideoAdChestType::AdChestFree) : AdChestInfo{};
  if (ShopAdChestRewardListSubPanel* list = rewardList.Get()) {
    list->Init(VideoAdChestType::AdChestFree, chest.CurrentTier);
  }
  if (ShopAdChestAnimatedSpriteScript* picture = chestSprite.Get()) {
    picture->Init(chest.CurrentTier, VideoAdChestType::AdChestFree, false);
    picture->PlayOpenAnimation();
  }
  UpdateTexts();
}

void ShopProductAdChestFreeInfoPanel::UpdateTexts() {
  // Kept apart from Init so that a language change can set the text again.
  PanelKit::SetText(collectButtonText, PanelKit::L("FREE"));
}

void ShopProductAdChestFreeInfoPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateTexts();
}

void ShopProductAdChestFreeInfoPanel::YesButtonHandler() {
  ShopAdChestTierModel* model = ShopAdChestTierModel::instance();
  if (model == nullptr) return;
  PanelKit::PlayTap();
  // The tier is read again at the press, since the chest may have moved on after Init filled the
  // panel.
  const AdChestInfo chest = model->GetVideoChestInfo(VideoAdChestType::AdChestFree);
  // The callback may run after the panel is gone, so it holds a handle and checks it before
  // closing the panel.
  platform::Handle<ShopProductAdChestFreeInfoPanel> self(this);
  // The model sends one claim at a time, so a second press while it is out claims nothing more.
  model->ClaimAdChest(
      [self](ShopAdChestTierModel::Grant grant, int tier) {
        if (AdChestRewardAnimationScript* opening = AdChestRewardAnimationScript::CreateOpening()) {
          opening->StartAdChestSequence(std::move(grant), tier, VideoAdChestType::AdChestFree);
        } else if (grant) {
          // With no opening to carry it, the grant is run here so that the claim still pays.
          grant();
        }
        if (ShopProductAdChestFreeInfoPanel* panel = self.Get()) panel->DestroyPanel();
      },
      VideoAdChestType::AdChestFree, ZVTime::currentTimeUTC(), chest.CurrentTier);
}

ShopProductAdChestFreeInfoPanel* PanelFactory::CreateShopAdChestFreeInfoPanel() {
  return Open<ShopProductAdChestFreeInfoPanel>(
      {.path = ShopProductAdChestFreeInfoPanel::kTemplatePath},
      [](ShopProductAdChestFreeInfoPanel& panel) { panel.Init(); });
}

namespace {

using platform::GameObject;

GameObject* BuildFreeChestPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ShopAdChestFreeInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ShopProductAdChestFreeInfoPanel>();
  PanelTemplates::Parts parts;
  parts.size = {5.0f, 5.0f};
  parts.noButton = false;
  // Has to come before the lines below, which use the box, the description and the yes button's
  // text that the frame puts on the panel.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The line under the chest, the rewards under it.
  if (RichTextLabel* text = panel->description.Get()) {
    text->transform()->SetLocalPosition({0, 0.55f, -0.1f});
    text->label()->size = {4.6f, 0.44f};
    text->label()->fontSize = 0.17f;
  }
  panel->rewardList =
      ShopAdChestRewardListSubPanel::Build(PanelKit::AddGroup(box, "Rewards", {0, 0.1f, -0.1f}));
  // The chest on the panels' order, its parts (+0.3 to -0.4 deep) in front of the box by depth
  // alone: a panel opened over this one covers it.
  GameObject* picture = GameObject::Create("ChestPicture", box);
  picture->transform()->SetLocalPosition({0, 1.2f, -0.4f});
  // Only width and height shrink; depth keeps its scale of 1, so the chest's parts span -0.1 to
  // -0.8 in the box.
  picture->transform()->SetLocalScale({0.3f, 0.3f, 1});
  panel->chestSprite = ShopAdChestAnimatedSpriteScript::Build(picture);
  PanelTemplates::DrawWithPanel(picture);
  // The same label under a second name: UpdateTexts writes the collect text onto the frame's yes
  // button.
  panel->collectButtonText = panel->yesButtonText;
  // The collect button claims; the panel goes when the opening starts, not at the press.
  panel->pressButtonDestroyPanel = false;
  return root;
}

// Registers the builder during static initialization, under the path that
// CreateShopAdChestFreeInfoPanel opens.
const platform::TemplateRegistration kFreeChestPanel(ShopProductAdChestFreeInfoPanel::kTemplatePath,
                                                     BuildFreeChestPanel);

}  // namespace
